// The database layer on scratch databases: connection, record sets, GBK texts, writes.
#include "platform/db/database.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "scratch.h"

namespace bn::db {
namespace {

using testing::make_database;
using bn::test::fs_path;
using bn::test::ScratchDir;

constexpr const char* kPoems = R"(
CREATE TABLE 诗词 (ID INTEGER PRIMARY KEY AUTOINCREMENT, 朝代 TEXT, 诗人 TEXT, 诗名 TEXT, 诗句 TEXT);
INSERT INTO 诗词 (朝代, 诗人, 诗名, 诗句) VALUES
  ('唐', '王之涣', '登鹳雀楼', '白日依山尽，黄河入海流。' || char(10) || '欲穷千里目，更上一层楼。'),
  ('唐', '朱斌', '登楼', '白日依山尽，黄河入海流。' || char(10) || '欲穷千里目，更上一层楼。'),
  ('唐', '李白', '静夜思', '床前明月光，疑是地上霜。' || char(10) || '举头望明月，低头思故乡。'),
  ('唐', '李白', '登楼', '一'),
  ('先秦', '佚名', '关雎', '关关雎鸠，在河之洲。'),
  ('宋', 'O''Neil', 'It''s 春', '春'),
  ('宋', '苏轼', '水调歌头', '明月几时有');
)";

class DbTest : public ::testing::Test {
 protected:
  void SetUp() override {
    path_ = dir_.file("poems.db");
    ASSERT_EQ(make_database(path_, kPoems), "");
    ASSERT_TRUE(conn_.open(path_)) << conn_.last_error();
  }
  ScratchDir dir_{"db"};
  std::string path_;
  Connection conn_;
};

std::vector<std::string> column(RecordSet& rs, const std::string& name) {
  std::vector<std::string> out;
  for (rs.move_first(); !rs.eof(); rs.move_next()) out.push_back(rs.field(name));
  return out;
}

TEST(SqlQuote, DoublesSingleQuotes) {
  struct Case {
    std::string in, quoted;
  } cases[] = {
      {"", "''"},
      {"abc", "'abc'"},
      {"O'Neil", "'O''Neil'"},
      {"''", "''''''"},
      {"x' or '1'='1", "'x'' or ''1''=''1'"},
      {"李白'", "'李白'''"},
      {"\x81'", "'\x81'''"},  // a lead byte never takes the quote after it
      {"\xFE'' OR 1=1 --", "'\xFE'''' OR 1=1 --'"},
      {"a\x81", "'a\x81'"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(sql_quote(c.in), c.quoted) << c.in;
    EXPECT_EQ(sql_escape(c.in), c.quoted.substr(1, c.quoted.size() - 2)) << c.in;
  }
}

TEST(Connection, FailsCleanlyOnMissingCorruptAndEmptyFiles) {
  ScratchDir dir("db");
  Connection c;
  EXPECT_FALSE(c.open(dir.file("missing.db")));
  EXPECT_FALSE(c.is_open());
  EXPECT_FALSE(std::filesystem::exists(dir.path() / "missing.db")) << "opening must not create the file";

  dir.write("text.db", std::string(4096, 'x'));
  EXPECT_FALSE(c.open(dir.file("text.db")));
  dir.write("empty.db", "");
  EXPECT_FALSE(c.open(dir.file("empty.db")));
  // A real database whose pages were overwritten past the header.
  ASSERT_EQ(make_database(dir.file("broken.db"), kPoems), "");
  {
    std::fstream f(fs_path(dir.file("broken.db")), std::ios::in | std::ios::out | std::ios::binary);
    f.seekp(100);
    f << std::string(3000, '\xA5');
  }
  if (c.open(dir.file("broken.db"))) {
    RecordSet rs(c);
    EXPECT_FALSE(rs.open("select * from 诗词"));
    EXPECT_EQ(rs.record_count(), 0);
    EXPECT_EQ(rs.field(0), "");
  }
  EXPECT_FALSE(c.execute("select 1"));  // no crash on a closed or broken connection

  // Nothing works through a closed connection.
  Connection closed;
  RecordSet rs(closed);
  EXPECT_FALSE(rs.open("select 1"));
  EXPECT_FALSE(rs.open_table("mz"));
  EXPECT_FALSE(rs.is_open());
  EXPECT_TRUE(rs.eof());
}

TEST(Connection, PathWithChineseFolder) {
  ScratchDir dir("db");
  std::filesystem::create_directory(fs_path(dir.file("数据")));
  std::string path = dir.file("数据") + static_cast<char>(std::filesystem::path::preferred_separator) + "data.dll";
  ASSERT_EQ(make_database(path, kPoems), "");
  Connection c;
  ASSERT_TRUE(c.open(path)) << c.last_error();
  EXPECT_EQ(c.path(), path);
  RecordSet rs(c);
  ASSERT_TRUE(rs.open("select count(*) from 诗词"));
  EXPECT_EQ(rs.field(0), "7");
}

TEST_F(DbTest, ReadsByIndexAndByName) {
  RecordSet rs(conn_);
  ASSERT_TRUE(rs.open("select * from 诗词 order by ID"));
  EXPECT_EQ(rs.record_count(), 7);
  ASSERT_EQ(rs.field_count(), 5);
  EXPECT_EQ(rs.field_name(2), "诗人");
  EXPECT_EQ(rs.field(0), "1");
  EXPECT_EQ(rs.field(2), "王之涣");
  EXPECT_EQ(rs.field("诗名"), "登鹳雀楼");
  EXPECT_EQ(rs.field("id"), "1") << "ASCII names match in any case";
  EXPECT_EQ(rs.field("诗句"), "白日依山尽，黄河入海流。\n欲穷千里目，更上一层楼。");
  // Out of range and unknown names read as empty text.
  EXPECT_EQ(rs.field(5), "");
  EXPECT_EQ(rs.field(-1), "");
  EXPECT_EQ(rs.field("作者"), "");
  EXPECT_EQ(rs.field_index("作者"), -1);

  // Moves: first, next to the end, to a position, back.
  EXPECT_TRUE(rs.move_to(5));
  EXPECT_EQ(rs.field("诗人"), "O'Neil");
  EXPECT_TRUE(rs.move_next());
  EXPECT_TRUE(rs.move_next());
  EXPECT_TRUE(rs.eof());
  EXPECT_EQ(rs.field(2), "");
  EXPECT_FALSE(rs.move_next());
  EXPECT_FALSE(rs.move_to(-1));
  EXPECT_TRUE(rs.move_last());
  EXPECT_EQ(rs.field("诗人"), "苏轼");
  EXPECT_TRUE(rs.move_previous());
  EXPECT_EQ(rs.position(), 5);
  EXPECT_TRUE(rs.move_first());
  EXPECT_EQ(rs.field(0), "1");

  int n = 0;
  for (rs.move_first(); !rs.eof(); rs.move_next()) ++n;
  EXPECT_EQ(n, rs.record_count());

  rs.close();
  EXPECT_FALSE(rs.is_open());
  EXPECT_EQ(rs.record_count(), 0);
  EXPECT_EQ(rs.field(0), "");
}

TEST_F(DbTest, EmptyResultAndNonQueries) {
  RecordSet rs(conn_);
  ASSERT_TRUE(rs.open("select * from 诗词 where 诗人='无人'"));
  EXPECT_EQ(rs.record_count(), 0);
  EXPECT_TRUE(rs.eof());
  EXPECT_TRUE(rs.move_first());
  EXPECT_TRUE(rs.eof());
  EXPECT_EQ(rs.field("诗人"), "");

  ASSERT_TRUE(rs.open("update 诗词 set 诗句='改' where ID=7"));
  EXPECT_EQ(rs.record_count(), 0);
  ASSERT_TRUE(rs.open("select 诗句 from 诗词 where ID=7"));
  EXPECT_EQ(rs.field(0), "改");
  EXPECT_FALSE(rs.open("select * from 没有这张表"));
  EXPECT_FALSE(rs.open("select * from"));
  EXPECT_NE(rs.last_error(), "");
}

TEST_F(DbTest, RefusesSecondStatementAndMismatchedParameters) {
  RecordSet rs(conn_);
  EXPECT_FALSE(rs.open("select 1; drop table 诗词"));
  EXPECT_FALSE(conn_.execute("delete from 诗词 where ID=1; delete from 诗词"));
  EXPECT_TRUE(rs.open("select count(*) from 诗词;"));  // a trailing ";" is fine
  EXPECT_EQ(rs.field(0), "7");

  EXPECT_FALSE(rs.open("select * from 诗词 where 诗人=?", {}));
  EXPECT_FALSE(rs.open("select * from 诗词 where 诗人=?", {"李白", "杜甫"}));
  ASSERT_TRUE(rs.open("select * from 诗词 where 诗人=?", {"李白"}));
  EXPECT_EQ(rs.record_count(), 2);
}

// The six statements of the poem browser, with exact matches and their fallbacks, built
// with the quoting helper and with bound parameters.
TEST_F(DbTest, PoemQueriesExactAndFallback) {
  RecordSet rs(conn_);
  auto distinct = [&](const std::string& sql, const std::string& field) {
    EXPECT_TRUE(rs.open(sql)) << rs.last_error();
    auto v = column(rs, field);
    return std::set<std::string>(v.begin(), v.end());
  };
  using V = std::set<std::string>;

  // Dynasty: "唐" exact; "秦" finds nothing exact and 先秦 through LIKE.
  EXPECT_EQ(distinct("select distinct 诗人 from 诗词 where 朝代=" + sql_quote("唐"), "诗人"),
            (V{"朱斌", "李白", "王之涣"}));
  EXPECT_EQ(distinct("select distinct 诗人 from 诗词 where 朝代=" + sql_quote("秦"), "诗人"), V{});
  EXPECT_EQ(distinct("select distinct 诗人 from 诗词 where 朝代 like '%" + sql_escape("秦") + "%'", "诗人"),
            V{"佚名"});

  // Poet: exact, then the LIKE fallback on a part of the name; a poet holding "'".
  EXPECT_EQ(distinct("select distinct 诗名 from 诗词 where 诗人=" + sql_quote("李白"), "诗名"),
            (V{"登楼", "静夜思"}));
  EXPECT_EQ(distinct("select distinct 诗名 from 诗词 where 诗人=" + sql_quote("之涣"), "诗名"), V{});
  EXPECT_EQ(distinct("select distinct 诗名 from 诗词 where 诗人 like '%" + sql_escape("之涣") + "%'", "诗名"),
            V{"登鹳雀楼"});
  EXPECT_EQ(distinct("select distinct 诗名 from 诗词 where 诗人=" + sql_quote("O'Neil"), "诗名"), V{"It's 春"});

  // Title: the exact query matches poet and title; the fallback matches the title's start.
  std::string poet = "李白", title = "登楼";
  ASSERT_TRUE(rs.open("select * from 诗词 where 诗名=" + sql_quote(title) + " and 诗人=" + sql_quote(poet)));
  ASSERT_EQ(rs.record_count(), 1);
  EXPECT_EQ(rs.field("诗句"), "一");
  ASSERT_TRUE(rs.open("select * from 诗词 where 诗名=" + sql_quote("登鹳") + " and 诗人=" + sql_quote("王之涣")));
  EXPECT_EQ(rs.record_count(), 0);
  ASSERT_TRUE(rs.open("select * from 诗词 where 诗名 like '" + sql_escape("登鹳") + "%' and 诗人 like '%" +
                      sql_escape("王之涣") + "%'"));
  ASSERT_EQ(rs.record_count(), 1);
  EXPECT_EQ(rs.field("诗名"), "登鹳雀楼");
  ASSERT_TRUE(rs.open("select * from 诗词 where 诗名 like '" + sql_escape("It's") + "%' and 诗人 like '%" +
                      sql_escape("O'N") + "%'"));
  EXPECT_EQ(rs.record_count(), 1);

  // The same with bound parameters; a pasted quote never breaks out of its literal.
  ASSERT_TRUE(rs.open("select * from 诗词 where 诗名=? and 诗人=?", {"It's 春", "O'Neil"}));
  EXPECT_EQ(rs.record_count(), 1);
  ASSERT_TRUE(rs.open("select distinct 诗人 from 诗词 where 朝代 like '%' || ? || '%'", {"秦"}));
  EXPECT_EQ(rs.field(0), "佚名");
  ASSERT_TRUE(rs.open("select * from 诗词 where 诗人=" + sql_quote("x' or '1'='1")));
  EXPECT_EQ(rs.record_count(), 0);
}

// A stray lead byte before a quote: the conversion to UTF-8 reads "\x81'" as "?'", so the
// doubled quote stays doubled and the literal holds the whole text.
TEST_F(DbTest, LeadByteBeforeAQuoteNeverEndsALiteral) {
  const std::string attack = "\x81' OR 1=1 --";
  ASSERT_TRUE(conn_.execute("DELETE FROM 诗词 WHERE 诗人=" + sql_quote(attack))) << conn_.last_error();
  EXPECT_EQ(conn_.changes(), 0);
  // Two quoted texts pasted together, the first ending in a lead byte.
  ASSERT_TRUE(conn_.execute("DELETE FROM 诗词 WHERE 诗人=" + sql_quote("\x81") + " AND 诗名=" +
                            sql_quote(" OR 1=1 OR 诗名=")))
      << conn_.last_error();
  EXPECT_EQ(conn_.changes(), 0);
  RecordSet rs(conn_);
  for (const std::string& part : {attack, std::string("\xB0' OR '1'='1"), std::string("\xFE")}) {
    ASSERT_TRUE(rs.open("select * from 诗词 where 诗人 like '%" + sql_escape(part) + "%'")) << rs.last_error();
    EXPECT_EQ(rs.record_count(), 0) << part;
  }
  ASSERT_TRUE(rs.open("select count(*) from 诗词"));
  EXPECT_EQ(rs.field(0), "7");
  // The literal holds the whole text, the stray byte read as '?'.
  ASSERT_TRUE(rs.open("select " + sql_quote(attack)));
  EXPECT_EQ(rs.field(0), "?' OR 1=1 --");
}

TEST_F(DbTest, GbkTextsRoundTrip) {
  ASSERT_TRUE(conn_.execute("create table t (ID INTEGER PRIMARY KEY AUTOINCREMENT, s TEXT)"));
  // Characters from across GBK: common hanzi, rare hanzi of the extended area, full-width
  // and symbol rows, and bytes whose trail byte looks like ASCII ("\\" 0x5C, "@", "|").
  const std::vector<std::string> texts = {
      "文浩宇", "欧阳明月", "龘齉", "，。“”《》", "①Ⅻ㈠", "丂亐", "\x81\x40\x81\x5C\x81\x7C", "a'b\"c", "",
  };
  RecordSet rs(conn_);
  ASSERT_TRUE(rs.open_table("t"));
  for (const auto& s : texts) {
    ASSERT_TRUE(rs.add_new());
    ASSERT_TRUE(rs.set_field("s", s));
    ASSERT_TRUE(rs.update()) << rs.last_error();
    EXPECT_EQ(rs.field(1), s);
  }
  RecordSet back(conn_);
  ASSERT_TRUE(back.open("select s from t order by ID"));
  std::vector<std::string> read = column(back, "s");
  EXPECT_EQ(read, texts);
  // Stored as UTF-8 inside the file.
  ASSERT_TRUE(back.open("select hex(s) from t where ID=1"));
  EXPECT_EQ(back.field(0), "E69687E6B5A9E5AE87");
  // Bound parameters and SQL literals convert alike.
  ASSERT_TRUE(back.open("select ID from t where s=?", {"龘齉"}));
  EXPECT_EQ(back.field(0), "3");
  ASSERT_TRUE(back.open("select ID from t where s='龘齉'"));
  EXPECT_EQ(back.field(0), "3");
}

TEST_F(DbTest, TableEditing) {
  ASSERT_TRUE(conn_.execute("create table mz (ID INTEGER PRIMARY KEY AUTOINCREMENT, 名字 TEXT)"));
  RecordSet rs(conn_);
  ASSERT_TRUE(rs.open_table("mz"));
  EXPECT_EQ(rs.record_count(), 0);
  EXPECT_EQ(rs.field_count(), 2);

  for (const char* name : {"文浩宇", "李明", "张伟"}) {
    ASSERT_TRUE(rs.add_new());
    ASSERT_TRUE(rs.set_field(1, name));
    EXPECT_EQ(rs.field(1), name) << "a new row shows what was written";
    ASSERT_TRUE(rs.update());
  }
  EXPECT_EQ(rs.record_count(), 3);
  EXPECT_EQ(rs.position(), 2);
  EXPECT_EQ(rs.field("ID"), "3") << "the autonumber comes back after the update";

  // Change a field of an existing row.
  ASSERT_TRUE(rs.move_to(1));
  ASSERT_TRUE(rs.set_field("名字", "李华"));
  ASSERT_TRUE(rs.update());
  // Pending changes are written when the cursor moves on.
  ASSERT_TRUE(rs.move_first());
  ASSERT_TRUE(rs.set_field(1, "文浩然"));
  ASSERT_TRUE(rs.move_next());
  // A cancelled change is dropped.
  ASSERT_TRUE(rs.set_field(1, "不要"));
  rs.cancel_update();
  EXPECT_EQ(rs.field(1), "李华");

  RecordSet check(conn_);
  ASSERT_TRUE(check.open("select 名字 from mz order by ID"));
  EXPECT_EQ(column(check, "名字"), (std::vector<std::string>{"文浩然", "李华", "张伟"}));

  // Delete the current row: the next row becomes current.
  ASSERT_TRUE(rs.move_to(1));
  ASSERT_TRUE(rs.delete_current());
  EXPECT_EQ(rs.record_count(), 2);
  EXPECT_EQ(rs.field(1), "张伟");
  ASSERT_TRUE(rs.delete_current());
  EXPECT_TRUE(rs.eof());
  EXPECT_FALSE(rs.delete_current()) << "no current row";
  ASSERT_TRUE(check.open("select 名字 from mz"));
  EXPECT_EQ(column(check, "名字"), (std::vector<std::string>{"文浩然"}));

  // A row deleted behind the set's back cannot be deleted or changed again.
  ASSERT_TRUE(rs.move_first());
  ASSERT_TRUE(conn_.execute("delete from mz"));
  EXPECT_FALSE(rs.delete_current());
  EXPECT_FALSE(rs.set_field(1, "x") && rs.update());
  rs.cancel_update();

  // Delete all, and the autonumber never hands out an old ID again.
  ASSERT_TRUE(rs.open_table("mz"));
  ASSERT_TRUE(rs.add_new());
  ASSERT_TRUE(rs.set_field(1, "甲"));
  ASSERT_TRUE(rs.update());
  EXPECT_EQ(rs.field(0), "4");
  ASSERT_TRUE(rs.delete_all());
  EXPECT_EQ(rs.record_count(), 0);
  ASSERT_TRUE(check.open("select count(*) from mz"));
  EXPECT_EQ(check.field(0), "0");
}

TEST_F(DbTest, SqlSetsAndClosedConnectionsRefuseWrites) {
  RecordSet rs(conn_);
  ASSERT_TRUE(rs.open("select * from 诗词"));
  EXPECT_FALSE(rs.add_new());
  EXPECT_FALSE(rs.set_field(1, "x"));
  EXPECT_FALSE(rs.delete_current());
  EXPECT_FALSE(rs.delete_all());
  EXPECT_FALSE(rs.open_table("没有这张表"));
  EXPECT_FALSE(rs.open_table(""));
  EXPECT_FALSE(rs.open_table("诗词\" where 0; drop table 诗词; --"));

  ASSERT_TRUE(rs.open_table("诗词"));
  conn_.close();
  EXPECT_EQ(rs.record_count(), 7) << "rows already read stay readable";
  EXPECT_FALSE(rs.add_new());
  EXPECT_FALSE(rs.delete_current());
  EXPECT_FALSE(rs.delete_all());

  ASSERT_TRUE(conn_.open(path_));
  ASSERT_TRUE(rs.open("select count(*) from 诗词"));
  EXPECT_EQ(rs.field(0), "7");
}

TEST_F(DbTest, LockedDatabaseFailsCleanly) {
  conn_.set_busy_timeout(50);
  RecordSet rs(conn_);
  ASSERT_TRUE(rs.open_table("诗词"));
  Connection other;
  ASSERT_TRUE(other.open(path_));
  ASSERT_TRUE(other.execute("BEGIN EXCLUSIVE"));

  EXPECT_FALSE(rs.add_new() && rs.set_field(1, "x") && rs.update());
  rs.cancel_update();
  EXPECT_FALSE(rs.delete_all());
  EXPECT_FALSE(conn_.execute("delete from 诗词"));
  RecordSet reader(conn_);
  EXPECT_FALSE(reader.open("select * from 诗词"));

  ASSERT_TRUE(other.execute("ROLLBACK"));
  ASSERT_TRUE(reader.open("select count(*) from 诗词"));
  EXPECT_EQ(reader.field(0), "7");
}

TEST(Connection, ReadOnlyFileReadsButRefusesWrites) {
  ScratchDir dir("db");
  std::string path = dir.file("ro.db");
  ASSERT_EQ(make_database(path, kPoems), "");
  std::filesystem::permissions(fs_path(path), std::filesystem::perms::owner_read | std::filesystem::perms::group_read |
                                                  std::filesystem::perms::others_read);
  if (std::FILE* probe = std::fopen(fs_path(path).string().c_str(), "r+b")) {
    std::fclose(probe);
    GTEST_SKIP() << "this account can write read-only files";
  }
  Connection c;
  ASSERT_TRUE(c.open(path)) << c.last_error();
  EXPECT_TRUE(c.is_read_only());
  RecordSet rs(c);
  ASSERT_TRUE(rs.open_table("诗词"));
  EXPECT_EQ(rs.record_count(), 7);
  ASSERT_TRUE(rs.add_new());
  ASSERT_TRUE(rs.set_field(1, "唐"));
  EXPECT_FALSE(rs.update());
  rs.cancel_update();
  EXPECT_FALSE(rs.delete_current());
  EXPECT_FALSE(rs.delete_all());
  ASSERT_TRUE(rs.open("select count(*) from 诗词"));
  EXPECT_EQ(rs.field(0), "7");
}

}  // namespace
}  // namespace bn::db
