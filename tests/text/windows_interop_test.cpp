// Checks against Windows' own functions (run under Wine in the windows build): the profile
// functions read our settings files and we read theirs, the C runtime's rand matches ours,
// and our code page tables match the system's code page 936.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/text/encoding.h"
#include "platform/text/files.h"
#include "platform/text/ini.h"
#include "platform/text/random.h"
#include "platform/text/system.h"

namespace bn::text {
namespace {

std::string windows_read(const std::string& path, const char* section, const char* key) {
  char buf[512] = {};
  GetPrivateProfileStringA(section, key, "", buf, sizeof buf, path.c_str());
  return buf;
}

class ProfileInterop : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(GetACP(), 936u) << "the tests need the Chinese ANSI code page (LC_ALL=zh_CN.UTF-8)";
    folder_ = temp_folder() + "bn_ini_interop_" + std::to_string(GetCurrentProcessId());
    std::filesystem::remove_all(native_path(folder_));
    std::filesystem::create_directories(native_path(folder_));
    path_ = folder_ + "\\设置.ini";
  }
  void TearDown() override { std::filesystem::remove_all(native_path(folder_)); }
  std::string folder_;
  std::string path_;
};

TEST_F(ProfileInterop, WindowsReadsWhatWeWrite) {
  ASSERT_TRUE(ini_write(path_, "编辑框", "编辑框_姓1", "欧阳"));
  ASSERT_TRUE(ini_write(path_, "年月日", "月", "02"));
  ASSERT_TRUE(ini_write(path_, "Software", "SkinID", "3"));
  ASSERT_TRUE(ini_write(path_, "编辑框", "编辑框_姓1", "李"));
  ASSERT_TRUE(ini_write(path_, "\x81\x5D" "s", "k", "v"));  // ']' as the second byte of a character
  EXPECT_EQ(windows_read(path_, "编辑框", "编辑框_姓1"), "李");
  EXPECT_EQ(windows_read(path_, "\x81\x5D" "s", "k"), "v");
  EXPECT_EQ(windows_read(path_, "年月日", "月"), "02");
  EXPECT_EQ(windows_read(path_, "software", "skinid"), "3");
  EXPECT_EQ(windows_read(path_, "年月日", "日"), "");
}

TEST_F(ProfileInterop, WeReadWhatWindowsWrites) {
  ASSERT_TRUE(WritePrivateProfileStringA("编辑框", "编辑框_姓1", "王", path_.c_str()));
  ASSERT_TRUE(WritePrivateProfileStringA("年月日", "年", "2013", path_.c_str()));
  ASSERT_TRUE(WritePrivateProfileStringA("CONF", "Name", "蓝色天空", path_.c_str()));
  ASSERT_TRUE(WritePrivateProfileStringA("编辑框", "编辑框_姓1", "欧阳", path_.c_str()));
  ASSERT_TRUE(WritePrivateProfileStringA("\x81\x5D" "s", "k", "v", path_.c_str()));
  WritePrivateProfileStringA(nullptr, nullptr, nullptr, path_.c_str());  // flush the cache
  EXPECT_EQ(ini_read(path_, "\x81\x5D" "s", "k"), "v");
  EXPECT_EQ(ini_read(path_, "编辑框", "编辑框_姓1"), "欧阳");
  EXPECT_EQ(ini_read(path_, "年月日", "年"), "2013");
  EXPECT_EQ(ini_read(path_, "conf", "NAME"), "蓝色天空");
  // And a mixed file: we add to what Windows wrote, Windows reads all of it.
  ASSERT_TRUE(ini_write(path_, "年月日", "月", "12"));
  EXPECT_EQ(windows_read(path_, "年月日", "年"), "2013");
  EXPECT_EQ(windows_read(path_, "年月日", "月"), "12");
  EXPECT_EQ(windows_read(path_, "CONF", "Name"), "蓝色天空");
}

TEST_F(ProfileInterop, FolderAttributesAndFileVersions) {
  ASSERT_TRUE(set_file_attributes(folder_, FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM));
  const DWORD got = GetFileAttributesW(native_path(folder_).c_str());
  // Wine keeps hidden and system on folders but not read-only.
  EXPECT_EQ(got & 6u, 6u);
  EXPECT_TRUE(got & FILE_ATTRIBUTE_DIRECTORY);
  ASSERT_TRUE(set_file_attributes(folder_, FILE_ATTRIBUTE_NORMAL));
  EXPECT_FALSE(set_file_attributes(folder_ + "\\none", 7));

  EXPECT_EQ(file_version_text(folder_ + "\\none.exe"), "");
  wchar_t system_dir[MAX_PATH] = {};
  GetSystemDirectoryW(system_dir, MAX_PATH);
  const std::string version = file_version_text(wide_to_gbk(system_dir) + "\\kernel32.dll");
  int dots = 0;
  for (char c : version) dots += c == '.';
  EXPECT_EQ(dots, 3) << version;
}

TEST(RuntimeRandom, MatchesTheCRuntime) {
  for (unsigned seed : {1u, 2u, 12345u, 0xFFFFFFFFu}) {
    std::srand(seed);
    srand_compat(seed);
    for (int i = 0; i < 10; ++i) ASSERT_EQ(rand_compat(), std::rand()) << "seed " << seed << " value " << i;
  }
}

TEST(CodePage936, DecodingMatchesMultiByteToWideChar) {
  for (int lead = 0x81; lead <= 0xFE; ++lead)
    for (int trail = 0x40; trail <= 0xFE; ++trail) {
      if (trail == 0x7F) continue;  // no trail byte: below
      const char g[2] = {static_cast<char>(lead), static_cast<char>(trail)};
      wchar_t w[4] = {};
      int n = MultiByteToWideChar(936, 0, g, 2, w, 4);
      std::u16string ours = gbk_to_utf16(std::string_view(g, 2));
      if (n == 1 && w[0] != 0x30FB && w[0] != u'?')  // the system's marks for an undefined pair
        ASSERT_EQ(ours, std::u16string(1, static_cast<char16_t>(w[0]))) << std::hex << lead << " " << trail;
      else
        ASSERT_EQ(ours, u"?") << std::hex << lead << " " << trail;
    }
  for (int b = 0; b < 0x100; ++b) {
    if (b >= 0x81 && b <= 0xFE) continue;
    const char g[1] = {static_cast<char>(b)};
    wchar_t w[2] = {};
    ASSERT_EQ(MultiByteToWideChar(936, 0, g, 1, w, 2), 1);
    ASSERT_EQ(gbk_to_utf16(std::string_view(g, 1)), std::u16string(1, static_cast<char16_t>(w[0]))) << b;
  }
}

std::u16string windows_decode(std::string_view gbk) {
  wchar_t w[8] = {};
  const int n = MultiByteToWideChar(936, 0, gbk.data(), static_cast<int>(gbk.size()), w, 8);
  return std::u16string(w, w + (n > 0 ? n : 0));
}

// A lead byte before a byte that cannot be a trail byte (below 0x40, 0x7F, 0xFF) or at the
// end stands alone. Windows reads it at the end as '?', and so do we; before another byte
// Windows reads both as one '?' (but for 0x00), where we read the lead byte as Windows
// reads it at the end and the byte after it as Windows reads that byte alone.
TEST(CodePage936, LoneLeadByteReadsAsWindowsReadsEachByteAlone) {
  for (int lead = 0x81; lead <= 0xFE; ++lead) {
    const std::string alone(1, static_cast<char>(lead));
    ASSERT_EQ(gbk_to_utf16(alone), windows_decode(alone)) << std::hex << lead;
    for (int next = 0; next <= 0xFF; ++next) {
      if (next >= 0x40 && next <= 0xFE && next != 0x7F) continue;
      const std::string pair{static_cast<char>(lead), static_cast<char>(next)};
      const std::u16string ours = gbk_to_utf16(pair);
      ASSERT_EQ(ours, windows_decode(alone) + windows_decode(pair.substr(1))) << std::hex << lead << " " << next;
      const std::u16string whole = windows_decode(pair);
      if (whole.size() == 2) {
        ASSERT_EQ(ours, whole) << std::hex << lead << " " << next;
      }
    }
  }
}

TEST(CodePage936, EncodingMatchesWideCharToMultiByte) {
  for (unsigned u = 1; u < 0x10000; ++u) {
    if (u >= 0xD800 && u <= 0xDFFF) continue;
    if (u == 0x1E3F || u == 0x01F9) continue;  // we also write the standard ḿ and ǹ
    const wchar_t w[1] = {static_cast<wchar_t>(u)};
    char g[4] = {};
    int n = WideCharToMultiByte(936, 0, w, 1, g, 4, nullptr, nullptr);
    ASSERT_EQ(utf16_to_gbk(std::u16string(1, static_cast<char16_t>(u))), std::string(g, n)) << std::hex << u;
  }
}

}  // namespace
}  // namespace bn::text
