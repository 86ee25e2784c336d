#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#ifndef _WIN32
#include <csignal>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

#include "platform/text/byte_order.h"
#include "platform/text/files.h"
#include "platform/xls/workbook.h"
#include "tests/support/scratch.h"

namespace fs = std::filesystem;
using Rows = std::vector<std::vector<std::string>>;

namespace {

#ifndef _WIN32
// tests/xls/check_workbook.py reads a workbook back with xlrd and compares every cell
// with the expected table (see the script for the table's form).

std::string python_with_xlrd() {
  for (const char* py : {"/usr/bin/python3", "python3"})
    if (std::system((std::string(py) + " -c 'import xlrd' >/dev/null 2>&1").c_str()) == 0) return py;
  return {};
}
#endif

using bn::text::get_le32;

// Checks the sector bookkeeping of a compound file: every FAT sector listed once (header
// and DIFAT chain) and marked as such, DIFAT sectors marked, the directory and the
// workbook chains complete, no sector used twice and none past the end. Empty when sound;
// the workbook stream is then left in `stream`.
std::string compound_file_problems(const std::string& b, std::string& stream) {
  constexpr std::uint32_t kEnd = 0xFFFFFFFE, kFree = 0xFFFFFFFF, kFatMark = 0xFFFFFFFD, kDifatMark = 0xFFFFFFFC;
  if (b.size() < 1024 || b.size() % 512 != 0) return "size is not a whole number of sectors";
  const std::uint32_t sectors = static_cast<std::uint32_t>(b.size() / 512 - 1);
  auto sector_at = [](std::uint32_t s) { return 512 + std::size_t{s} * 512; };
  std::vector<std::uint32_t> fat_list, difat_list;
  for (int i = 0; i < 109; ++i)
    if (get_le32(b, 76 + 4 * i) != kFree) fat_list.push_back(get_le32(b, 76 + 4 * i));
  for (std::uint32_t d = get_le32(b, 68); d != kEnd; d = get_le32(b, sector_at(d) + 508)) {
    if (d >= sectors || difat_list.size() > sectors) return "DIFAT chain leaves the file";
    difat_list.push_back(d);
    for (int i = 0; i < 127; ++i)
      if (get_le32(b, sector_at(d) + 4 * i) != kFree) fat_list.push_back(get_le32(b, sector_at(d) + 4 * i));
  }
  if (fat_list.size() != get_le32(b, 44) || difat_list.size() != get_le32(b, 72)) return "FAT or DIFAT count differs from the header";
  std::vector<std::uint32_t> fat;
  for (std::uint32_t s : fat_list) {
    if (s >= sectors) return "FAT sector past the end";
    for (int i = 0; i < 128; ++i) fat.push_back(get_le32(b, sector_at(s) + 4 * i));
  }
  if (fat.size() < sectors) return "FAT too short for the file";
  std::vector<int> uses(sectors, 0);
  for (std::uint32_t s : fat_list) uses[s] += fat[s] == kFatMark ? 1 : 100;
  for (std::uint32_t s : difat_list) uses[s] += fat[s] == kDifatMark ? 1 : 100;
  auto chain = [&](std::uint32_t start) {
    std::uint32_t length = 0;
    for (std::uint32_t s = start; s != kEnd && length <= sectors; s = fat[s], ++length) {
      if (s >= sectors) return sectors + 1;
      ++uses[s];
    }
    return length;
  };
  const std::size_t dir = sector_at(get_le32(b, 48));
  if (chain(get_le32(b, 48)) != 1) return "directory chain";
  const std::uint32_t stream_size = get_le32(b, dir + 128 + 120);
  if (chain(get_le32(b, dir + 128 + 116)) != (stream_size + 511) / 512) return "workbook chain length";
  for (std::uint32_t s = 0; s < sectors; ++s)
    if (uses[s] != 1) return "sector " + std::to_string(s) + " used " + std::to_string(uses[s]) + " times";
  stream.clear();
  for (std::uint32_t s = get_le32(b, dir + 128 + 116); s != kEnd; s = fat[s]) stream.append(b, sector_at(s), 512);
  stream.resize(stream_size);
  return {};
}

// Readers take records longer than Excel allows without a word: check the lengths here.
std::string record_problems(const std::string& stream) {
  for (std::size_t at = 0; at + 4 <= stream.size();) {
    const std::uint32_t type = bn::text::get_le16(stream, at), length = bn::text::get_le16(stream, at + 2);
    if (length > 8224) return "record " + std::to_string(type) + " of " + std::to_string(length) + " bytes";
    at += 4 + length;
  }
  return {};
}

class Workbook : public ::testing::Test {
 protected:
  static std::string read(const std::string& gbk_path) {
    std::string bytes;
    bn::text::read_file(gbk_path, bytes);
    return bytes;
  }
  std::vector<std::string> files() const {
    std::vector<std::string> names;
    for (auto& e : fs::directory_iterator(dir_.path())) names.push_back(bn::test::gbk_path(e.path().filename()));
    std::sort(names.begin(), names.end());
    return names;
  }

  // Writes the table, checks the container and has xlrd read every cell back. The reader
  // runs in the native build only: the Windows build writes the same bytes from the same
  // code, and a Windows program under Wine cannot start Debian's Python.
  void round_trip(const std::vector<std::string>& titles, const Rows& rows, const std::string& sheet = "Sheet1") {
    const std::string xls = dir_.file("out.xls");
    ASSERT_TRUE(bn::xls::write_workbook(xls, titles, rows, sheet));
    expect_sound_container(xls);
#ifndef _WIN32
    const std::string python = python_with_xlrd();
    ASSERT_FALSE(python.empty()) << "no independent reader to read the workbook back: the test needs python3 with "
                                    "xlrd (Debian package python3-xlrd)";
    std::string want = sheet + '\x1e';
    for (std::size_t r = 0; r <= rows.size(); ++r) {
      for (const std::string& cell : r == 0 ? titles : rows[r - 1]) want += cell + '\x1f';
      want += '\x1e';
    }
    dir_.write("want.txt", want);
    const std::string cmd = python + " " + BN_CHECK_WORKBOOK_PY + " " + xls + " " + dir_.file("want.txt");
    EXPECT_EQ(std::system(cmd.c_str()), 0);
#endif
  }
  void expect_sound_container(const std::string& gbk_path) {
    std::string stream;
    EXPECT_EQ(compound_file_problems(read(gbk_path), stream), "");
    EXPECT_EQ(record_problems(stream), "");
  }
  bn::test::ScratchDir dir_{"xls"};
};

const std::vector<std::string> kTitles = {"序号", "名字", "汉字拼音", "汉字五行", "汉字笔画", "康熙笔画", "五格", "评分"};

TEST_F(Workbook, TitlesOnly) { round_trip(kTitles, {}); }

TEST_F(Workbook, OneRow) {
  round_trip(kTitles, {{"1", "李明轩", "li ming xuan", "木 水 土", "7 8 10", "7 8 10", "14 18 25 24 8", "95"}});
}

TEST_F(Workbook, ManyRowsWithQuotesLongTextsAndChinese) {
  // Long texts run over several continuation records of the string table, both as one-byte
  // and as two-byte characters, and make the file big enough to need DIFAT sectors.
  std::string chinese_block;
  for (int i = 0; i < 40; ++i) chinese_block += "床前明月光疑是地上霜举头望明月低头思故乡";
  Rows rows;
  for (int i = 0; i < 5000; ++i) {
    const std::string n = std::to_string(i + 1);
    rows.push_back({n, "王" + n + "号", "it's \"quoted\", 'twice'", i % 3 ? "金木" : "", "温度 30° ± 2",
                    n + chinese_block + n, std::string(9000 + i % 7, 'a' + i % 26), "line one\r\nline two"});
  }
  rows[7].resize(3);  // a short row
  rows[4999].push_back("第九列");
  round_trip(kTitles, rows);
  EXPECT_GT(fs::file_size(dir_.path() / "out.xls"), 7u * 1024 * 1024 + 128 * 1024);  // more than 109 FAT sectors
}

TEST_F(Workbook, StringsThatMeetTheEdgesOfTheirRecords) {
  // The string table starts with its two counts and the title "t" (12 bytes); a record holds
  // 8,224 bytes; each string has a 3-byte head, then one byte per character when all its
  // characters fit a byte, else two.
  auto repeat = [](const std::string& s, int n) {
    std::string out;
    for (int i = 0; i < n; ++i) out += s;
    return out;
  };
  round_trip({"t"}, {
                        {std::string(8209, 'a')},   // ends exactly where its record ends
                        {std::string(8218, 'b')},   // leaves room for a head but no character
                        {repeat("中", 4200)},       // 4,110 characters, one byte left over, the rest goes on
                        {std::string(19999, 'c')},  // over three records
                        {repeat("文", 2242)},       // ends exactly where the third of those ends
                        {std::string(8216, 'd')},   // leaves room for a head and one character
                        {"字母"},                   // so one character here and one in the next record
                        {"e"},
                    });
}

TEST_F(Workbook, AChineseSheetName) { round_trip({"名字"}, {{"张三"}}, "名单"); }

TEST_F(Workbook, ReplacesAnEarlierFileAndLeavesNoTemporaryFile) {
  dir_.write("名单.xls", "old");
  ASSERT_TRUE(bn::xls::write_workbook(dir_.file("名单.xls"), kTitles, {{"1", "李明"}}));
  const std::string bytes = read(dir_.file("名单.xls"));
  EXPECT_EQ(bytes.substr(0, 8), "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1");
  expect_sound_container(dir_.file("名单.xls"));
  EXPECT_EQ(files().size(), 1u);
}

TEST_F(Workbook, RefusesWhatTheFormatCannotHoldAndKeepsTheEarlierFile) {
  const std::string xls = dir_.file("keep.xls");
  dir_.write("keep.xls", "earlier");
  Rows too_many_rows(bn::xls::kMaxRows, {"x"});
  Rows most_rows(bn::xls::kMaxRows - 1, {"x"});
  const std::vector<std::string> too_many_columns(bn::xls::kMaxColumns + 1, "x");
  const std::vector<std::string> most_columns(bn::xls::kMaxColumns, "x");
  const Rows long_cell = {{std::string(bn::xls::kMaxCellChars + 1, 'x')}};
  const Rows longest_cell = {{std::string(bn::xls::kMaxCellChars / 2, 'x') + std::string(bn::xls::kMaxCellChars / 2, 'x')}};

  EXPECT_FALSE(bn::xls::write_workbook(xls, {"t"}, too_many_rows));
  EXPECT_FALSE(bn::xls::write_workbook(xls, too_many_columns, {}));
  EXPECT_FALSE(bn::xls::write_workbook(xls, {"t"}, long_cell));
  for (const char* bad_sheet : {"", "a:b", "a/b", "[x]", "q?", "star*", "'quoted'", "12345678901234567890123456789012"})
    EXPECT_FALSE(bn::xls::write_workbook(xls, {"t"}, {}, bad_sheet)) << bad_sheet;
  EXPECT_FALSE(bn::xls::write_workbook(dir_.file("no such folder/x.xls"), {"t"}, {}));
  EXPECT_FALSE(bn::xls::write_workbook(dir_.text(), {"t"}, {}));  // a folder in the way
  EXPECT_EQ(read(xls), "earlier");
  EXPECT_EQ(files(), std::vector<std::string>{"keep.xls"});

  EXPECT_TRUE(bn::xls::write_workbook(xls, {"t"}, most_rows));
  EXPECT_TRUE(bn::xls::write_workbook(xls, most_columns, {}));
  EXPECT_TRUE(bn::xls::write_workbook(xls, {"t"}, longest_cell));
}

TEST_F(Workbook, BytesAreWhatTheWriterWrites) {
  const Rows rows = {{"1", "文浩宇", "wén hào yǔ "}, {"2", "李白's", ""}};
  const auto bytes = bn::xls::workbook_bytes(kTitles, rows);
  ASSERT_TRUE(bytes.has_value());
  ASSERT_TRUE(bn::xls::write_workbook(dir_.file("a.xls"), kTitles, rows));
  EXPECT_EQ(read(dir_.file("a.xls")), *bytes);
  EXPECT_FALSE(bn::xls::workbook_bytes({"t"}, Rows(bn::xls::kMaxRows, {"x"})).has_value());
  EXPECT_FALSE(bn::xls::workbook_bytes({"t"}, {}, "a/b").has_value());
}

#ifndef _WIN32
// A full disk: the child may write no file beyond 64 KB (SIGXFSZ ignored, so the write
// fails instead of ending the process). Both writers fail, the earlier file stays byte
// for byte, and no temporary file is left. Exit code 0 when all of that holds.
TEST_F(Workbook, AFullDiskKeepsTheEarlierFile) {
  const std::string earlier(1000, 'e');
  ASSERT_TRUE(dir_.write("名单.xls", earlier));
  Rows rows;
  for (int i = 0; i < 10000; ++i) rows.push_back({std::to_string(i), "文浩宇", "wén hào yǔ ", "水-水-土"});
  const auto bytes = bn::xls::workbook_bytes(kTitles, rows);
  ASSERT_TRUE(bytes.has_value());
  ASSERT_GT(bytes->size(), 64u * 1024);
  const std::string target = dir_.file("名单.xls");
  const pid_t pid = fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    signal(SIGXFSZ, SIG_IGN);
    const rlimit limit{64 * 1024, 64 * 1024};
    if (setrlimit(RLIMIT_FSIZE, &limit) != 0) _exit(100);
    if (bn::xls::write_workbook(target, kTitles, rows)) _exit(1);
    if (bn::text::write_file_replacing(target, *bytes)) _exit(2);
    _exit(0);
  }
  int status = 0;
  ASSERT_EQ(waitpid(pid, &status, 0), pid);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_EQ(read(target), earlier);
  EXPECT_EQ(files(), std::vector<std::string>{"名单.xls"});
}
#endif

}  // namespace
