// Installing the data files into a scratch program folder, in process, from the resources
// this test program carries as the program does: first start, a start that finds all in
// place, a damaged database, lost skins, and places that cannot be written.
#include <gtest/gtest.h>
#include <windows.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "resources/resource_ids.h"
#include "shell/data_files.h"
#include "shell/data_install.h"
#include "tests/support/scratch.h"

namespace {

namespace fs = std::filesystem;
using bn::shell::install_data_files;
using bn::shell::InstallResult;
using bn::test::ScratchDir;

std::string_view resource(int id) {
  HRSRC found = FindResourceA(nullptr, MAKEINTRESOURCEA(id), MAKEINTRESOURCEA(10));
  if (!found) return {};
  return {static_cast<const char*>(LockResource(LoadResource(nullptr, found))), SizeofResource(nullptr, found)};
}

// A program folder and the messages the installer told.
struct Install : ::testing::Test {
  ScratchDir dir{"install"};
  std::vector<std::string> told;

  InstallResult run() {
    return install_data_files(dir.text(), [this](const std::string& m) { told.push_back(m); });
  }
  std::set<std::string> names(const fs::path& folder) const {
    std::set<std::string> out;
    for (const auto& e : fs::directory_iterator(folder)) out.insert(e.path().filename().string());
    return out;
  }
  // Every file under the program folder with its size and last write time.
  std::map<std::string, std::pair<std::uintmax_t, fs::file_time_type>> files() const {
    std::map<std::string, std::pair<std::uintmax_t, fs::file_time_type>> out;
    for (const auto& e : fs::recursive_directory_iterator(dir.path()))
      if (e.is_regular_file()) out[e.path().string()] = {e.file_size(), e.last_write_time()};
    return out;
  }
};

TEST_F(Install, FirstStartWritesEverythingAndASecondNothing) {
  const std::string_view image = resource(IDR_MAIN_DATABASE);
  ASSERT_GT(image.size(), 1000000u);
  ASSERT_FALSE(resource(IDR_SKIN_ARCHIVE).empty());

  const InstallResult first = run();
  EXPECT_TRUE(first.database_ok);
  EXPECT_TRUE(first.skins_ok);
  EXPECT_TRUE(told.empty()) << told.front();
  EXPECT_TRUE(dir.read("data\\data.dll") == image) << "the database is not the embedded image";
  EXPECT_TRUE(bn::shell::missing_skin_files(dir.text()).empty());
  // Nothing else is left behind: no archive, no staging folder, no temporary file.
  EXPECT_EQ(names(dir.path()), (std::set<std::string>{"Dskin", "data"}));
  EXPECT_EQ(names(dir.path() / "data"), std::set<std::string>{"data.dll"});
  EXPECT_GT(names(dir.path() / "Dskin").size(), 2u);
  // Hidden and system; the read-only mark Wine does not keep on a folder.
  constexpr DWORD kHiddenSystem = FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM;
  const DWORD attributes = GetFileAttributesA(dir.file("data").c_str());
  EXPECT_EQ(attributes & kHiddenSystem, kHiddenSystem) << attributes;

  const auto before = files();
  const InstallResult second = run();
  EXPECT_TRUE(second.database_ok);
  EXPECT_TRUE(second.skins_ok);
  EXPECT_TRUE(told.empty()) << told.front();
  EXPECT_EQ(files(), before) << "a start that found everything in place wrote something";
  EXPECT_EQ(GetFileAttributesA(dir.file("data").c_str()) & kHiddenSystem, kHiddenSystem);
}

TEST_F(Install, DamagedDatabaseIsSetAsideAndInstalledAfresh) {
  const std::string garbage(70000, '\x17');
  fs::create_directory(dir.path() / "data");
  ASSERT_TRUE(dir.write("data\\data.dll", garbage));
  ASSERT_TRUE(dir.write("data\\data.dll.damaged", "an older one"));

  const InstallResult result = run();
  EXPECT_TRUE(result.database_ok);
  ASSERT_EQ(told.size(), 1u);
  EXPECT_NE(told[0].find(dir.file("data\\data.dll")), std::string::npos) << told[0];
  EXPECT_TRUE(dir.read("data\\data.dll.damaged") == garbage);
  EXPECT_TRUE(dir.read("data\\data.dll") == resource(IDR_MAIN_DATABASE));
  EXPECT_EQ(names(dir.path() / "data"), (std::set<std::string>{"data.dll", "data.dll.damaged"}));
}

// A skin list that is not XML is set aside and the shipped one written, told once; the
// next start finds everything in place. A temporary file a cut-off install left is removed.
TEST_F(Install, DamagedSkinListIsSetAsideAndLeftoversRemoved) {
  ASSERT_TRUE(run().skins_ok);
  const std::string list = dir.read("Dskin\\Dskin.xml");
  ASSERT_TRUE(dir.write("Dskin\\Dskin.xml", "<skins><oops"));
  ASSERT_TRUE(dir.write("Dskin\\Dskin.xml.damaged", "an older one"));
  ASSERT_TRUE(dir.write("data\\data.dll.1234.tmp", "cut off"));
  ASSERT_TRUE(dir.write("data\\data.dll.77-0badf00d.tmp", ""));
  ASSERT_TRUE(dir.write("data\\notes.tmp", "not ours"));

  const InstallResult result = run();
  EXPECT_TRUE(result.skins_ok);
  EXPECT_TRUE(result.database_ok);
  ASSERT_EQ(told.size(), 1u);
  EXPECT_NE(told[0].find(dir.file("Dskin\\Dskin.xml")), std::string::npos) << told[0];
  EXPECT_NE(told[0].find("Dskin.xml.damaged"), std::string::npos) << told[0];
  EXPECT_EQ(dir.read("Dskin\\Dskin.xml.damaged"), "<skins><oops");
  EXPECT_EQ(dir.read("Dskin\\Dskin.xml"), list);
  EXPECT_EQ(names(dir.path() / "data"), (std::set<std::string>{"data.dll", "notes.tmp"}));

  EXPECT_TRUE(run().skins_ok);
  EXPECT_EQ(told.size(), 1u);
}

TEST_F(Install, LostSkinFilesComeBackAndTheUsersAreKept) {
  ASSERT_TRUE(run().skins_ok);
  const fs::path skins = dir.path() / "Dskin";
  std::vector<fs::path> folders;
  for (const auto& e : fs::directory_iterator(skins))
    if (e.is_directory()) folders.push_back(e.path());
  ASSERT_GE(folders.size(), 2u);
  // One skin's colours changed by the user, another skin's background lost.
  std::ofstream(folders[0] / "conf.ini", std::ios::trunc) << "[CONF]\nTitleColor=255\n";
  const auto changed = fs::file_size(folders[0] / "conf.ini");
  fs::remove(folders[1] / "bk.jpg");
  EXPECT_TRUE(run().skins_ok);
  EXPECT_TRUE(fs::exists(folders[1] / "bk.jpg"));
  EXPECT_EQ(fs::file_size(folders[0] / "conf.ini"), changed);

  fs::remove_all(skins);
  const auto result = run();
  EXPECT_TRUE(result.skins_ok);
  EXPECT_TRUE(result.database_ok);
  EXPECT_TRUE(bn::shell::missing_skin_files(dir.text()).empty());
  EXPECT_EQ(names(dir.path()), (std::set<std::string>{"Dskin", "data"}));
  EXPECT_TRUE(told.empty()) << told.front();
}

// A file in the place of a folder, or a folder in the place of the database, stops that
// part only, told once, naming the place; it is left as it was and nothing is left beside
// it. (Tests may run as root, which ignores permissions.)
TEST_F(Install, APlaceThatCannotBeWrittenIsToldOnce) {
  const struct {
    const char* blocker;
    bool folder, database_ok, skins_ok;
  } cases[] = {{"data", false, false, true}, {"Dskin", false, true, false}, {"data\\data.dll", true, false, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.blocker);
    ScratchDir folder("install-blocked");
    if (c.folder) {
      fs::create_directories(bn::test::fs_path(folder.file(c.blocker)));
    } else {
      ASSERT_TRUE(folder.write(c.blocker, "not a folder"));
    }
    std::vector<std::string> messages;
    const InstallResult result =
        install_data_files(folder.text(), [&](const std::string& m) { messages.push_back(m); });
    EXPECT_EQ(result.database_ok, c.database_ok);
    EXPECT_EQ(result.skins_ok, c.skins_ok);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_NE(messages[0].find(folder.file(c.blocker)), std::string::npos) << messages[0];
    if (c.folder) {
      EXPECT_TRUE(fs::is_directory(bn::test::fs_path(folder.file(c.blocker))));
      EXPECT_EQ(names(folder.path() / "data"), std::set<std::string>{"data.dll"});
    } else {
      EXPECT_EQ(folder.read(c.blocker), "not a folder");
      EXPECT_TRUE(fs::is_regular_file(folder.path() / c.blocker));
    }
    EXPECT_FALSE(fs::exists(folder.path() / "Dskin.restore"));
  }
}

}  // namespace
