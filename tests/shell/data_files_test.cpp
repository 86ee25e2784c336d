// What the program finds of its data files: the database missing, damaged or sound, and
// the skin files the list names that are not there.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/db/database.h"
#include "shell/data_files.h"
#include "tests/db/empty_database.h"
#include "tests/support/scratch.h"

namespace {

using bn::shell::check_database;
using bn::shell::DatabaseState;
using bn::shell::missing_skin_files;
using bn::test::ScratchDir;

// A database file holding empty tables of these names.
bool make_database(const ScratchDir& dir, const std::string& name, const std::vector<std::string>& tables) {
  // The file must hold a valid empty database before the connection opens it. Each table gets only
  // an ID column and no rows, so the states expected below can depend on table names but not on
  // contents.
  if (!dir.write(name, bn::db::testing::empty_database_bytes())) return false;
  bn::db::Connection connection;
  if (!connection.open(dir.file(name))) return false;
  for (const std::string& table : tables)
    if (!connection.execute("CREATE TABLE [" + table + "] (ID INTEGER)")) return false;
  return true;
}

TEST(DataFiles, DatabaseStateByWhatLiesThere) {
  ScratchDir dir("data-files");
  // whole.dll has 字典 and lower.dll does not, yet both are sound, so that table is not required.
  // lower.dll also shows that the case of table names does not matter.
  ASSERT_TRUE(make_database(dir, "whole.dll", {"诗词", "N81", "SC", "mz", "字典"}));
  ASSERT_TRUE(make_database(dir, "lower.dll", {"诗词", "n81", "sc", "MZ"}));
  ASSERT_TRUE(make_database(dir, "no_mz.dll", {"诗词", "N81", "SC"}));
  ASSERT_TRUE(make_database(dir, "no_poems.dll", {"N81", "SC", "mz"}));
  ASSERT_TRUE(dir.write("empty.dll", ""));
  ASSERT_TRUE(dir.write("no_tables.dll", bn::db::testing::empty_database_bytes()));
  ASSERT_TRUE(dir.write("garbage.dll", std::string(4096, '\x5A')));
  // A folder under the database's name counts as missing, whereas a file of zero bytes counts as
  // damaged.
  std::filesystem::create_directory(dir.path() / "folder.dll");
  // Kept to compare after the checks, since check_database must leave the bytes of a sound
  // database as they were.
  const std::string before = dir.read("whole.dll");

  const struct {
    const char* name;
    DatabaseState state;
  } cases[] = {
      {"whole.dll", DatabaseState::sound},     {"lower.dll", DatabaseState::sound},
      {"no_mz.dll", DatabaseState::damaged},   {"no_poems.dll", DatabaseState::damaged},
      {"empty.dll", DatabaseState::damaged},   {"garbage.dll", DatabaseState::damaged},
      {"no_tables.dll", DatabaseState::damaged},
      {"folder.dll", DatabaseState::missing},  {"absent.dll", DatabaseState::missing},
  };
  for (const auto& c : cases) EXPECT_EQ(check_database(dir.file(c.name)), c.state) << c.name;
  EXPECT_EQ(dir.read("whole.dll"), before) << "checking wrote to the file";
}

TEST(DataFiles, MissingSkinFilesFollowTheList) {
  ScratchDir dir("skin-files");
  // Results are paths below the program folder, each with a leading backslash. Without a readable
  // list no skin names are known, so the list itself is the one file reported.
  const std::string list = "\\Dskin\\Dskin.xml";
  EXPECT_EQ(missing_skin_files(dir.text()), std::vector<std::string>{list}) << "no list";

  std::filesystem::create_directories(dir.path() / "Dskin" / "a");
  std::filesystem::create_directories(dir.path() / "Dskin" / "b");
  // The root element is never closed, so this is not well-formed XML and gives the same answer as
  // having no list.
  ASSERT_TRUE(dir.write("Dskin/Dskin.xml", "<DSKIN><skin>a</skin>"));
  EXPECT_EQ(missing_skin_files(dir.text()), std::vector<std::string>{list}) << "unreadable list";

  // Spaces around a name are trimmed, so " b " means folder b. The entries "..", "c/d" and the
  // empty one add nothing to the result, which keeps the lookup to plain folder names directly
  // under Dskin.
  ASSERT_TRUE(dir.write("Dskin/Dskin.xml",
                        "<?xml version=\"1.0\" encoding=\"gb2312\"?>\n"
                        "<DSKIN><skin>a</skin><skin> b </skin><skin>..</skin><skin>c/d</skin><skin></skin></DSKIN>"));
  for (const char* leaf : {"bk.jpg", "small.jpg", "conf.ini"}) ASSERT_TRUE(dir.write(std::string("Dskin/a/") + leaf, "x"));
  // Skin a has its three files and b only the first, so just b's other two are reported, small.jpg
  // before conf.ini.
  ASSERT_TRUE(dir.write("Dskin/b/bk.jpg", "x"));
  EXPECT_EQ(missing_skin_files(dir.text()),
            (std::vector<std::string>{"\\Dskin\\b\\small.jpg", "\\Dskin\\b\\conf.ini"}));

  ASSERT_TRUE(dir.write("Dskin/b/small.jpg", "x"));
  ASSERT_TRUE(dir.write("Dskin/b/conf.ini", "x"));
  EXPECT_TRUE(missing_skin_files(dir.text()).empty());
}

}  // namespace
