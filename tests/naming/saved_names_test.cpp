// The saved names on scratch copies of the main database image: the table's reads and
// writes, the list's rows and their IDs, and a row's eight texts.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "naming/db_sancai_source.h"
#include "naming/saved_names.h"
#include "tests/db/scratch.h"

#ifndef _WIN32
#include <sys/wait.h>
#include <unistd.h>
#endif

namespace bn::naming {
namespace {

using Ids = std::vector<std::int64_t>;
using Names = std::vector<std::string>;

// 😀 (outside GBK) followed by 文, stored as UTF-8 the way another program would.
constexpr const char* kOutsideGbkInsert = "INSERT INTO mz (ID, 名字) VALUES (6, CAST(X'F09F9880E69687' AS TEXT))";

class SavedNames : public ::testing::Test {
 protected:
  void SetUp() override {
    path_ = dir_.file("data.dll");
    ASSERT_TRUE(db::testing::copy_image(path_));
    ASSERT_TRUE(db_.open(path_)) << db_.last_error();
  }
  void seed() {
    for (const char* sql : {"INSERT INTO mz (ID, 名字) VALUES (1, '文浩宇')", "INSERT INTO mz (ID, 名字) VALUES (2, '李白')",
                            "INSERT INTO mz (ID, 名字) VALUES (3, '文浩宇')", "INSERT INTO mz (ID, 名字) VALUES (4, '')",
                            "INSERT INTO mz (ID, 名字) VALUES (5, NULL)", kOutsideGbkInsert})
      ASSERT_TRUE(db_.execute(sql)) << sql << ": " << db_.last_error();
  }
  // The IDs in the table as another connection reads them.
  Ids ids_on_file() {
    db::Connection other;
    EXPECT_TRUE(other.open(path_));
    Ids ids;
    for (const auto& r : SavedNamesStore(other).records()) ids.push_back(r.id);
    return ids;
  }

  test::ScratchDir dir_{"saved"};
  std::string path_;
  db::Connection db_;
};

TEST_F(SavedNames, RowsStandForNamesAndKeepEveryIdOfThem) {
  seed();
  SavedNamesStore store(db_);
  const auto records = store.records();
  ASSERT_EQ(records.size(), 6u);
  EXPECT_EQ(records[3], (SavedNameRecord{4, ""}));
  EXPECT_EQ(records[4], (SavedNameRecord{5, ""}));
  EXPECT_EQ(records[5].name, "?文");

  SavedNamesList list;
  EXPECT_EQ(list.take(records), (Names{"文浩宇", "李白", "?文"}));
  EXPECT_EQ(list.ids_of(0), (Ids{1, 3}));
  EXPECT_EQ(list.ids_of(1), (Ids{2}));
  EXPECT_EQ(list.ids_of(2), (Ids{6}));
  EXPECT_EQ(list.ids_of(3), Ids{});
  EXPECT_EQ(list.take(store.records()), Names{});  // a fill again appends nothing

  // Row 2 is the record of ID 6, not the record at position 2 (ID 3).
  ASSERT_TRUE(store.remove(list.ids_of(2)));
  list.remove_row(2);
  EXPECT_EQ(ids_on_file(), (Ids{1, 2, 3, 4, 5}));
  // Row 0 takes both records of its name; the rows below move up.
  ASSERT_TRUE(store.remove(list.ids_of(0)));
  list.remove_row(0);
  EXPECT_EQ(ids_on_file(), (Ids{2, 4, 5}));
  ASSERT_EQ(list.size(), 1u);
  EXPECT_EQ(list.ids_of(0), (Ids{2}));

  // A name deleted and saved again shows again; a second save of a shown name joins its row.
  const auto again = store.add("文浩宇");
  ASSERT_TRUE(again.has_value());
  const auto twice = store.add("李白");
  ASSERT_TRUE(twice.has_value());
  EXPECT_EQ(list.take(store.records()), (Names{"文浩宇"}));
  EXPECT_EQ(list.ids_of(0), (Ids{2, *twice}));
  EXPECT_EQ(list.ids_of(1), (Ids{*again}));

  // After everything is deleted, names saved before show again.
  ASSERT_TRUE(store.remove_all());
  list.clear();
  EXPECT_EQ(ids_on_file(), Ids{});
  ASSERT_TRUE(store.add("李白").has_value());
  EXPECT_EQ(list.take(store.records()), (Names{"李白"}));
}

TEST_F(SavedNames, ColumnsOfARow) {
  DbSancaiSource source(db_);
  const auto c = saved_name_columns(0, "文浩宇", source);
  EXPECT_EQ(c[0], "0");
  EXPECT_EQ(c[1], "文浩宇");
  EXPECT_EQ(c[2], "wén hào yǔ ");
  EXPECT_EQ(c[3], "水-水-土");
  EXPECT_EQ(c[4], "4-10-6");
  EXPECT_EQ(c[5], "4-11-6");
  EXPECT_EQ(c[6], "5,15,17,7,21");  // 天, 人, 地, 外, 总
  EXPECT_EQ(c[7], "99");
  EXPECT_EQ(saved_name_columns(12, "李白", source)[0], "12");
  // A name with a character outside GBK is shown with "?" and still scored.
  EXPECT_FALSE(saved_name_columns(2, "?文", source)[7].empty());
}

TEST_F(SavedNames, WritesThatAreNotCommittedFail) {
  SavedNamesStore store(db_);
  std::string twenty;
  for (int i = 0; i < 20; ++i) twenty += "文";
  EXPECT_FALSE(store.add(twenty + "文").has_value());  // 21 characters: the table's check
  EXPECT_TRUE(store.add(twenty).has_value());
  EXPECT_EQ(ids_on_file().size(), 1u);

  // Another connection holds the write lock.
  db::Connection other;
  ASSERT_TRUE(other.open(path_));
  db_.set_busy_timeout(0);
  ASSERT_TRUE(other.execute("BEGIN IMMEDIATE"));
  EXPECT_FALSE(store.add("李白").has_value());
  EXPECT_FALSE(store.remove({1}));
  EXPECT_FALSE(store.remove_all());
  ASSERT_TRUE(other.execute("ROLLBACK"));
  EXPECT_EQ(ids_on_file().size(), 1u);

  // An ID already gone counts as removed; no IDs is nothing to do.
  EXPECT_TRUE(store.remove({999}));
  EXPECT_TRUE(store.remove({}));

  // No database: nothing is read, written or deleted.
  db::Connection closed;
  SavedNamesStore none(closed);
  EXPECT_TRUE(none.records().empty());
  EXPECT_FALSE(none.add("李白").has_value());
  EXPECT_FALSE(none.remove({1}));
  EXPECT_FALSE(none.remove_all());
}

TEST_F(SavedNames, ManyIdsGoInOneRemove) {
  ASSERT_TRUE(db_.execute("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 1200) "
                          "INSERT INTO mz (名字) SELECT '李白' FROM n"));
  SavedNamesStore store(db_);
  Ids ids;
  for (const auto& r : store.records()) ids.push_back(r.id);
  ASSERT_EQ(ids.size(), 1200u);
  SavedNamesList list;
  EXPECT_EQ(list.take(store.records()), (Names{"李白"}));
  EXPECT_EQ(list.ids_of(0), ids);
  EXPECT_TRUE(store.remove(list.ids_of(0)));
  EXPECT_TRUE(store.records().empty());
}

#ifndef _WIN32
// A file the process may not write: reads work, the writes fail.
int read_only_checks(const std::string& path) {
  db::Connection c;
  if (!c.open(path) || !c.is_read_only()) return 1;
  SavedNamesStore store(c);
  if (store.records().size() != 1) return 2;
  if (store.add("李白")) return 3;
  if (store.remove({store.records()[0].id})) return 4;
  if (store.remove_all()) return 5;
  return store.records().size() == 1 ? 0 : 6;
}

TEST_F(SavedNames, ReadOnlyFileRefusesWrites) {
  ASSERT_TRUE(SavedNamesStore(db_).add("文浩宇").has_value());
  db_.close();
  namespace fs = std::filesystem;
  fs::permissions(dir_.path(), fs::perms::others_read | fs::perms::others_exec, fs::perm_options::add);
  fs::permissions(fs::path(test::fs_path(path_)), fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  if (geteuid() != 0) {
    EXPECT_EQ(read_only_checks(path_), 0);
    return;
  }
  const pid_t pid = fork();  // the superuser writes any file: check as an unprivileged user
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    if (setgid(65534) != 0 || setuid(65534) != 0) _exit(100);
    _exit(read_only_checks(path_));
  }
  int status = 0;
  ASSERT_EQ(waitpid(pid, &status, 0), pid);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
}
#endif

}  // namespace
}  // namespace bn::naming
