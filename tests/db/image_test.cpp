// The main database image made by the build: tables, columns, rows and texts; and the
// saved-names table on a copy of it.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/db/database.h"
#include "scratch.h"

namespace bn::db {
namespace {

// Each test gets a new fixture object and so its own connection to the built image, which these
// tests only read; the test that writes uses its own copy instead of this fixture.
class ImageTest : public ::testing::Test {
 protected:
  // A fatal failure here makes the framework skip the test body, so no test runs its queries on a
  // connection that did not open.
  void SetUp() override { ASSERT_TRUE(conn_.open(testing::image_path())) << testing::image_path(); }

  std::vector<std::string> columns_of(const std::string& table) {
    RecordSet rs(conn_);
    EXPECT_TRUE(rs.open("select name from pragma_table_info(?) order by cid", {table}));
    std::vector<std::string> out;
    for (rs.move_first(); !rs.eof(); rs.move_next()) out.push_back(rs.field(0));
    return out;
  }
  // A table name cannot be bound as a parameter, so it goes into the SQL as a quoted identifier.
  // The -1 for a failed query fails every comparison in RowCounts, including the one that expects
  // 0 rows.
  int64_t count(const std::string& table) {
    RecordSet rs(conn_);
    if (!rs.open("select count(*) from \"" + table + "\"")) return -1;
    return std::stoll(rs.field(0));
  }

  Connection conn_;
};

using Names = std::vector<std::string>;

TEST_F(ImageTest, TablesAndColumns) {
  EXPECT_EQ(columns_of("诗词"), (Names{"ID", "朝代", "诗人", "诗名", "诗句"}));
  EXPECT_EQ(columns_of("N81"), (Names{"num", "yy", "jx", "as", "content"}));
  EXPECT_EQ(columns_of("SC"), (Names{"title", "yy", "jx", "content", "jcy", "jx1", "cgy", "jx2", "rjgx", "jx3", "xg"}));
  EXPECT_EQ(columns_of("mz"), (Names{"ID", "名字"}));
  EXPECT_EQ(columns_of("字典"), (Names{"zi", "pinyin", "bihua"}));
  EXPECT_EQ(columns_of("姓氏起源"), (Names{"ID", "姓氏", "起源"}));
}

TEST_F(ImageTest, RowCounts) {
  EXPECT_EQ(count("诗词"), 13427);
  EXPECT_EQ(count("mz"), 0);
  EXPECT_EQ(count("N81"), 81);
  EXPECT_EQ(count("SC"), 125);
  EXPECT_GT(count("字典"), 6000) << "the character table has not reached the image";
  EXPECT_GE(count("姓氏起源"), 50);
}

TEST_F(ImageTest, PoemsHaveTheTestPoemAndUniquePoetTitles) {
  RecordSet rs(conn_);
  ASSERT_TRUE(rs.open("select * from 诗词 where 诗句 like '白日依山尽，黄河入海流。%'"));
  EXPECT_GE(rs.record_count(), 1);
  ASSERT_TRUE(rs.open("select * from 诗词 where 诗名='登鹳雀楼' and 诗人='王之涣'"));
  ASSERT_EQ(rs.record_count(), 1);
  EXPECT_EQ(rs.field("朝代"), "唐");
  EXPECT_EQ(rs.field("诗句"), "白日依山尽，黄河入海流。\n欲穷千里目，更上一层楼。");

  // The inner query gives one row for each poet and title pair that occurs more than once, so the
  // outer count is the number of repeated pairs.
  ASSERT_TRUE(rs.open("select count(*) from (select 1 from 诗词 group by 诗人, 诗名 having count(*) > 1)"));
  EXPECT_EQ(rs.field(0), "0");
  // Verses break their lines with "\n" alone, as in the poem above; char(13) finds a stray
  // carriage return.
  ASSERT_TRUE(rs.open("select count(*) from 诗词 where 诗句 like '%' || char(13) || '%' or 诗句 = '' or 诗人 = ''"
                      " or 诗名 = ''"));
  EXPECT_EQ(rs.field(0), "0");

  // Every dynasty is one of the browser's fourteen, and the main ones are there.
  const std::set<std::string> labels = {"先秦", "汉", "魏晋", "南北朝", "隋", "唐", "宋",
                                        "元",   "辽", "金",   "明",     "清", "现当代", "不详"};
  std::map<std::string, int> per;
  ASSERT_TRUE(rs.open("select 朝代, count(*) from 诗词 group by 朝代"));
  for (rs.move_first(); !rs.eof(); rs.move_next()) per[rs.field(0)] = std::stoi(rs.field(1));
  for (const auto& [d, n] : per) EXPECT_TRUE(labels.count(d)) << d;
  // Indexing a missing dynasty inserts it with 0, which then fails the check; the label loop has
  // already run, so such an entry cannot disturb it.
  for (const char* d : {"先秦", "汉", "唐", "宋", "元", "清"}) EXPECT_GT(per[d], 0) << d;
  EXPECT_GT(per["唐"], 5000);
  EXPECT_GT(per["宋"], 4000);
}

// Grades of the numbers 1..81 by the luck lists (55 grades 半吉).
std::string grade_of(int n) {
  // The five sets share no number and together hold 81, so each of 1 to 81 has exactly one grade
  // and the order of the search does not matter.
  static const std::map<std::string, std::set<int>> lists = {
      {"大吉", {1, 3, 5, 11, 13, 15, 16, 18, 21, 23, 24, 25, 31, 32, 33, 35, 37, 39, 41, 45, 47, 48, 52, 57, 61, 63,
               65, 67, 81}},
      {"半吉", {6, 17, 26, 27, 29, 30, 38, 49, 51, 55, 58, 71, 72, 75, 77}},
      {"吉", {7, 8}},
      {"凶", {4, 9, 10, 12, 14, 19, 20, 22, 28, 36, 40, 42, 43, 44, 46, 50, 53, 54, 56, 59, 60, 62, 64, 66, 68, 69,
             70, 73, 74, 76, 78, 79, 80}},
      {"大凶", {2, 34}},
  };
  for (const auto& [grade, numbers] : lists)
    if (numbers.count(n)) return grade;
  return "";
}

TEST_F(ImageTest, N81RowsCompleteWithTheirGrades) {
  RecordSet rs(conn_);
  for (int n = 1; n <= 81; ++n) {
    ASSERT_TRUE(rs.open("select * from N81 where num= '" + std::to_string(n) + "'"));
    ASSERT_EQ(rs.record_count(), 1) << n;
    // Field 2 is jx, following the column order checked in TablesAndColumns.
    EXPECT_EQ(rs.field(2), grade_of(n)) << n;
    for (int f = 1; f <= 4; ++f) EXPECT_NE(rs.field(f), "") << n << " field " << f;
    // Searching backwards from position 0 can match only at the very start, so this is a prefix
    // test.
    EXPECT_EQ(rs.field(1).rfind("（", 0), 0u) << n << ": the fortune line starts with its title";
  }
  ASSERT_TRUE(rs.open("select yy from N81 where num='18'"));
  EXPECT_EQ(rs.field(0), "（铁镜重磨）权威显达，博得名利，且养柔德，功成名就。");
  // The numbers are stored as text without leading zeros: in an integer column '01' would be
  // converted to 1 and find a row.
  ASSERT_TRUE(rs.open("select count(*) from N81 where num in ('0', '82', '01')"));
  EXPECT_EQ(rs.field(0), "0");
}

TEST_F(ImageTest, ScRowsCompleteWithTheirVerdicts) {
  const std::string good =
      "金金土、金水金、金土金、金土土、木木木、木木火、木木土、木水木、木火木、木火土、水金土、水木木、水木土、"
      "火木木、火木火、火木土、火火木、火土火、火土土、土金金、土金土、土火木、土火土、土土金、土土火、土土土";
  const std::string fair = "金土木、金土火、木水水、木火火、木土火、水金金、水木火、火火火、火土木、土木木、土木火、土火金、"
                           "土火火";
  const std::vector<std::string> elements = {"金", "木", "水", "火", "土"};
  std::map<std::string, int> verdicts;
  RecordSet rs(conn_);
  for (const auto& a : elements)
    for (const auto& b : elements)
      for (const auto& c : elements) {
        // Three nested loops over five elements give 125 titles, the row count expected of SC;
        // finding each once leaves no room for other rows.
        const std::string title = a + b + c;
        ASSERT_TRUE(rs.open("select * from SC where title= '" + title + "'"));
        ASSERT_EQ(rs.record_count(), 1) << title;
        // The separator between entries keeps a three-character title from matching across two of
        // them. A title in neither list, such as 金金金, must be 凶.
        const std::string want = good.find(title) != std::string::npos   ? "吉"
                                 : fair.find(title) != std::string::npos ? "平"
                                                                         : "凶";
        EXPECT_EQ(rs.field(2), want) << title;
        // The tally uses the verdict read from the table, not the expected one; 26 + 13 + 86
        // accounts for all 125 titles.
        ++verdicts[rs.field(2)];
        for (int f = 0; f < rs.field_count(); ++f) EXPECT_NE(rs.field(f), "") << title << " field " << f;
      }
  EXPECT_EQ(verdicts["吉"], 26);
  EXPECT_EQ(verdicts["平"], 13);
  EXPECT_EQ(verdicts["凶"], 86);
}

TEST(ImageCopy, SavedNamesRoundTrip) {
  bn::test::ScratchDir dir("db");
  const std::string path = dir.file("data.dll");
  ASSERT_TRUE(testing::copy_image(path));
  Connection conn;
  ASSERT_TRUE(conn.open(path));
  RecordSet rs(conn);

  const std::vector<std::string> names = {"文浩宇", "欧阳明月", "李白"};
  for (const auto& name : names) {
    // The ID is never set, only field 1, so the database assigns it; the check after reopening
    // expects 1, 2 and 3.
    ASSERT_TRUE(rs.open_table("mz"));
    ASSERT_TRUE(rs.add_new());
    ASSERT_TRUE(rs.set_field(1, name));
    ASSERT_TRUE(rs.update()) << rs.last_error();
  }
  // A name longer than the column's 20 characters is refused at the update.
  ASSERT_TRUE(rs.add_new());
  std::string long_name;
  // Twenty-one characters is the shortest name over the limit.
  for (int i = 0; i < 21; ++i) long_name += "名";
  ASSERT_TRUE(rs.set_field("名字", long_name));
  // Setting the field succeeds, and only the update enforces the length; the pending row is then
  // cancelled so that it does not linger in the record set.
  EXPECT_FALSE(rs.update());
  rs.cancel_update();

  // Reopening the file shows that the names were stored in it and not just held by the first
  // connection.
  conn.close();
  ASSERT_TRUE(conn.open(path));
  ASSERT_TRUE(rs.open_table("mz"));
  ASSERT_EQ(rs.record_count(), 3);
  std::vector<std::string> ids;
  for (rs.move_first(); !rs.eof(); rs.move_next()) {
    // Positions count from 0, so the row at position 0 must be the first name added.
    EXPECT_EQ(rs.field(1), names[static_cast<size_t>(rs.position())]);
    ids.push_back(rs.field(0));
  }
  EXPECT_EQ(ids, (std::vector<std::string>{"1", "2", "3"}));

  // Delete by the record's ID, not by its position in a list.
  ASSERT_TRUE(rs.move_first());
  while (!rs.eof() && rs.field("ID") != "2") rs.move_next();
  // The loop stopped on ID 2, the second name, so the first and third must remain.
  ASSERT_TRUE(rs.delete_current());
  // The table is opened again to read its rows afresh, and the record set then starts on the first
  // one without a move_first.
  ASSERT_TRUE(rs.open_table("mz"));
  ASSERT_EQ(rs.record_count(), 2);
  EXPECT_EQ(rs.field(1), "文浩宇");
  ASSERT_TRUE(rs.move_next());
  EXPECT_EQ(rs.field(1), "李白");

  ASSERT_TRUE(rs.delete_all());
  ASSERT_TRUE(rs.open_table("mz"));
  EXPECT_EQ(rs.record_count(), 0);
}

}  // namespace
}  // namespace bn::db
