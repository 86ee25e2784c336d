// The skin archive that the first start unpacks: its entry names, and what it unpacks to
// (the skin list, and per skin a background, a thumbnail and its settings).
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <random>
#include <set>
#include <string>
#include <vector>

#include <unzip.h>

#include "platform/archive/zip.h"
#include "platform/forms/logic/jpeg.h"
#include "platform/text/encoding.h"
#include "platform/text/files.h"
#include "platform/text/gbk.h"
#include "platform/text/ini.h"
#include "platform/xml/xml_reader.h"

namespace fs = std::filesystem;

namespace {

// Decodes every scanline; false on any error.
bool decode_jpeg(const std::string& bytes, int* width, int* height) {
  std::vector<unsigned char> pixels;
  return bn::forms::decode_jpeg_bgra(bytes, pixels, *width, *height);
}

// The archive's entry names as stored.
std::vector<std::string> entry_names(const std::string& path) {
  std::vector<std::string> names;
  unzFile zip = unzOpen64(path.c_str());
  // An archive that cannot be opened gives an empty list, which the test of the names refuses.
  if (!zip) return names;
  // The end of the list and a read error both end the loop, and the names read so far are
  // returned.
  for (int rc = unzGoToFirstFile(zip); rc == UNZ_OK; rc = unzGoToNextFile(zip)) {
    char name[512] = {};
    if (unzGetCurrentFileInfo64(zip, nullptr, name, sizeof name, nullptr, 0, nullptr, 0) != UNZ_OK) break;
    names.emplace_back(name);
  }
  unzClose(zip);
  return names;
}

// The archive is unpacked once for the whole suite, and the tests only read the result. The state
// is static because the suite's set-up and tear-down run without a fixture object.
class SkinArchive : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    // The random suffix keeps test programs that run at the same time out of each other's folder.
    base_ = new fs::path(fs::temp_directory_path() / ("bn-skins-" + std::to_string(std::random_device{}())));
    fs::create_directories(*base_);
    std::string zip;
    // A failure here leaves the function at once with extracted_ still false, which both tests
    // check.
    ASSERT_TRUE(bn::text::read_file(BN_TEST_SKIN_ARCHIVE, zip));
    extracted_ = bn::archive::extract_zip(zip, base_->string());
  }
  static void TearDownTestSuite() {
    std::error_code ec;
    // The overload with an error code does not throw when a file cannot be deleted.
    fs::remove_all(*base_, ec);
    delete base_;
  }
  // A path under the unpacked program folder, as the GBK text the program builds.
  static std::string at(const std::string& relative) { return base_->string() + "\\" + relative; }

  static fs::path* base_;
  static bool extracted_;
};
fs::path* SkinArchive::base_ = nullptr;
bool SkinArchive::extracted_ = false;

}  // namespace

TEST_F(SkinArchive, EntryNamesAreGbkSafeAndPassTheExtractorsChecks) {
  const auto names = entry_names(BN_TEST_SKIN_ARCHIVE);
  ASSERT_FALSE(names.empty());
  std::set<std::string> files;
  for (const auto& name : names) {
    SCOPED_TRACE(name);
    EXPECT_TRUE(bn::archive::is_safe_entry_name(name));
    // rfind from position 0 can only match at the start, so this is a test for the prefix.
    EXPECT_EQ(name.rfind("Dskin/", 0), 0u);
    // A name must survive the way to UTF-8 and back byte for byte.
    EXPECT_EQ(bn::text::utf8_to_gbk(bn::text::gbk_to_utf8(name)), name);
    // Conversions commonly put a question mark for a character they cannot express, and Windows
    // allows none in file names.
    EXPECT_EQ(name.find('?'), std::string::npos);
    EXPECT_TRUE(files.insert(name).second);
  }
  EXPECT_TRUE(files.count("Dskin/Dskin.xml"));
  EXPECT_TRUE(extracted_);
}

TEST_F(SkinArchive, TheListNamesNineteenSkinsEachWithItsThreeFiles) {
  ASSERT_TRUE(extracted_);
  bn::xml::XmlTree list;
  ASSERT_TRUE(list.load_file(at("Dskin\\Dskin.xml")));
  ASSERT_EQ(list.child_count("@1/"), 19);
  std::set<std::string> ids;
  for (int i = 1; i <= 19; ++i) {
    // Places count from 1: for i = 3 the path is "@1/@3".
    const std::string id = list.text("@1/@" + std::to_string(i));
    SCOPED_TRACE(id);
    ASSERT_FALSE(id.empty());
    // The id is also the folder's name, so a repeated id would have one folder checked twice and
    // another never.
    EXPECT_TRUE(ids.insert(id).second);
    const std::string folder = "Dskin\\" + id + "\\";
    std::string bk, small;
    ASSERT_TRUE(bn::text::read_file(at(folder + "bk.jpg"), bk));
    ASSERT_TRUE(bn::text::read_file(at(folder + "small.jpg"), small));
    int w = 0, h = 0;
    EXPECT_TRUE(decode_jpeg(bk, &w, &h));
    EXPECT_EQ(w, 1024);
    EXPECT_EQ(h, 768);
    // w and h are used again. If this decoding left them alone they would still hold 1024 and 768,
    // which the next two checks refuse.
    EXPECT_TRUE(decode_jpeg(small, &w, &h));
    EXPECT_EQ(w, 95);
    EXPECT_EQ(h, 60);

    const std::string conf = at(folder + "conf.ini");
    ASSERT_TRUE(bn::text::file_exists(conf));
    EXPECT_EQ(bn::text::ini_read(conf, "conf", "ID"), id);  // the section name in any case
    const std::string name = bn::text::ini_read(conf, "CONF", "Name");
    EXPECT_GE(bn::text::char_count(name), 2u);
    // For an empty name, name[0] is the closing zero of the string, which is no lead byte.
    EXPECT_TRUE(bn::text::is_lead_byte(static_cast<unsigned char>(name[0])));  // a Chinese name
    for (const char* key : {"TitleColor", "SongColor", "TimeColor", "PartColor"}) {
      const std::string value = bn::text::ini_read(conf, "CONF", key);
      ASSERT_FALSE(value.empty()) << key;
      // Digits alone rule out a sign, a hexadecimal prefix and blanks around the number.
      EXPECT_EQ(value.find_first_not_of("0123456789"), std::string::npos) << key;
      const double colour = bn::text::text_to_number(value);
      // The upper bound is 16777215, the largest value that fits three bytes of colour.
      EXPECT_TRUE(colour >= 0 && colour <= 0xFFFFFF) << key << "=" << value;
    }
  }
}
