// The two English-name lists: their form, order and letter counts, each line's four fields
// against the reviewed sources, and the lines a family name's first letter picks.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "naming/char_tables.h"
#include "naming/english_names.h"
#include "platform/text/encoding.h"
#include "platform/text/files.h"
#include "platform/text/gbk.h"

using bn::text::split_text;

namespace {

// No entry is the start of another, so their order does not matter. The size must match the list:
// with fewer entries the rest would be null pointers, which split_line cannot turn into a
// string_view. The texts must be compiled as GBK, since they are compared byte by byte with GBK
// lines.
constexpr std::array<const char*, 21> kOrigins = {"希伯来", "拉丁",   "希腊",   "古英语", "凯尔特", "盖尔",   "爱尔兰",
                                                  "苏格兰", "威尔士", "日耳曼", "德语",   "法语",   "古法语", "古挪威",
                                                  "西班牙", "意大利", "斯拉夫", "亚兰",   "阿拉伯", "波斯",   "梵语"};

struct Fields {
  std::string name, transcription, origin, meaning;
};

// Works on UTF-16 because the range 4E00 to 9FFF can be tested there directly. Punctuation such as
// ， lies outside it and fails. Empty text is refused explicitly, as all_of would accept it.
bool chinese_only(std::string_view gbk) {
  const std::u16string wide = bn::text::gbk_to_utf16(gbk);
  return !wide.empty() && std::all_of(wide.begin(), wide.end(), [](char16_t c) { return c >= 0x4E00 && c <= 0x9FFF; });
}

// Splits a line with no separators: the ASCII letters, then the shortest run of Chinese
// characters that an origin of the list follows, the origin, and the rest as the meaning.
bool split_line(const std::string& line, Fields* f) {
  std::size_t i = 0;
  while (i < line.size() && ((line[i] >= 'A' && line[i] <= 'Z') || (line[i] >= 'a' && line[i] <= 'z'))) ++i;
  if (i == 0) return false;
  f->name = line.substr(0, i);
  // Starts one GBK pair after the name, so the transcription is never empty, and moves a pair at a
  // time. For Aaron艾伦希伯来 i is 5; 7 holds 伦, 9 matches 希伯来, and the meaning starts at 9 + 6 = 15.
  // As the earliest match wins, 古法语 is found before the 法语 inside it.
  for (std::size_t j = i + 2; j + 1 < line.size(); j += 2) {
    // Checks the pair just stepped over: a single-byte character there would put all later steps
    // out of phase with the pairs.
    if (!bn::text::is_lead_byte(static_cast<unsigned char>(line[j - 2]))) return false;
    for (const char* origin : kOrigins) {
      const std::string_view o(origin);
      // An origin at the very end of the line does not count, because the meaning would be empty.
      if (line.compare(j, o.size(), o) == 0 && line.size() > j + o.size()) {
        f->transcription = line.substr(i, j - i);
        f->origin = std::string(o);
        f->meaning = line.substr(j + o.size());
        return true;
      }
    }
  }
  return false;
}

// Pieces of a UTF-8 text between single-byte separators (the GBK helpers would read its
// bytes as GBK pairs); a trailing empty piece is dropped.
std::vector<std::string> split_bytes(std::string_view text, char separator) {
  std::vector<std::string> out;
  std::size_t start = 0;
  // Empty pieces in the middle are kept, so a row with an empty cell still has its four cells.
  while (start < text.size()) {
    std::size_t end = text.find(separator, start);
    if (end == std::string_view::npos) end = text.size();
    out.emplace_back(text.substr(start, end - start));
    start = end + 1;
  }
  return out;
}

// The reviewed UTF-8 source of a list, as GBK fields.
std::vector<Fields> source_fields(const std::string& file) {
  std::string utf8;
  // An unreadable file or a row without exactly four cells gives an empty list, which the caller's
  // size check then reports as a failure.
  if (!bn::text::read_file(std::string(BN_TEST_ENGLISH_DIR) + "/" + file, utf8)) return {};
  std::vector<Fields> out;
  for (const auto& row : split_bytes(utf8, '\n')) {
    const auto cells = split_bytes(row, '\t');
    if (cells.size() != 4) return {};
    out.push_back({bn::text::utf8_to_gbk(cells[0]), bn::text::utf8_to_gbk(cells[1]), bn::text::utf8_to_gbk(cells[2]),
                   bn::text::utf8_to_gbk(cells[3])});
  }
  return out;
}

struct ListCase {
  const char* label;
  std::string_view text;
  const char* source;
  std::size_t lines;
  bool crlf_after_last;
  // Holds a few chosen letters, not the whole alphabet.
  std::map<char, int> letter_counts;
};

const ListCase kLists[] = {
    {"male", bn::naming::english_male_names(), "male.tsv", 499, true, {{'A', 51}, {'B', 57}, {'X', 1}}},
    {"female", bn::naming::english_female_names(), "female.tsv", 390, false, {{'A', 31}, {'M', 43}}},
};

}  // namespace

TEST(EnglishNames, LineCountsAndLineEnds) {
  for (const auto& c : kLists) {
    SCOPED_TRACE(c.label);
    const std::string text(c.text);
    // A list whose last line has no CRLF has one pair fewer than lines: 390 lines give 389.
    EXPECT_EQ(bn::text::count_substring(text, "\r\n"), c.lines - (c.crlf_after_last ? 0 : 1));
    EXPECT_EQ(text.size() >= 2 && text.compare(text.size() - 2, 2, "\r\n") == 0, c.crlf_after_last);
    // no CR or LF outside the CRLF pairs
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), std::count(text.begin(), text.end(), '\r'));
    // Equal counts alone would also accept a reversed LF CR; with the proper pairs removed, such a
    // stray byte would remain and be found.
    EXPECT_EQ(bn::text::remove_all(text, "\r\n").find_first_of("\r\n"), std::string::npos);
    EXPECT_EQ(split_text(text, "\r\n").size(), c.lines);
  }
}

TEST(EnglishNames, GroupedAToZWithTheLetterCounts) {
  for (const auto& c : kLists) {
    SCOPED_TRACE(c.label);
    const auto lines = split_text(c.text, "\r\n");
    std::map<char, int> counts;
    for (const auto& line : lines) ++counts[line[0]];
    // Must come before the loop below, since counts[letter] inserts a missing letter. An empty
    // line would count under the null character and make 27.
    EXPECT_EQ(counts.size(), 26u);
    for (char letter = 'A'; letter <= 'Z'; ++letter) EXPECT_GT(counts[letter], 0) << letter;
    for (const auto& [letter, n] : c.letter_counts) EXPECT_EQ(counts[letter], n) << letter;

    Fields prev, cur;
    for (std::size_t i = 0; i < lines.size(); ++i) {
      ASSERT_TRUE(split_line(lines[i], &cur)) << i;
      if (i > 0) {
        // Compares bytes, so capitals sort before small letters.
        EXPECT_LT(prev.name, cur.name) << "line " << i + 1 << " out of order";  // also: no name twice
      }
      prev = cur;
    }
  }
}

TEST(EnglishNames, TheDocumentedExampleLinesAreThere) {
  const auto male = split_text(bn::naming::english_male_names(), "\r\n");
  const auto female = split_text(bn::naming::english_female_names(), "\r\n");
  EXPECT_NE(std::find(male.begin(), male.end(), "Aaron艾伦希伯来巍然的高山；受神启示的。"), male.end());
  EXPECT_NE(std::find(female.begin(), female.end(), "Abigail艾比盖希伯来父亲很高兴；得意的父亲"), female.end());
}

TEST(EnglishNames, EveryLineSplitsIntoTheFourFieldsOfItsSource) {
  for (const auto& c : kLists) {
    SCOPED_TRACE(c.label);
    const auto lines = split_text(c.text, "\r\n");
    const auto source = source_fields(c.source);
    // Stops the test here on a mismatch, because the loop indexes source by the line number.
    ASSERT_EQ(source.size(), lines.size());
    std::set<std::string> seen;
    for (std::size_t i = 0; i < lines.size(); ++i) {
      Fields f;
      ASSERT_TRUE(split_line(lines[i], &f)) << i;
      EXPECT_TRUE(f.name[0] >= 'A' && f.name[0] <= 'Z') << f.name;
      EXPECT_TRUE(chinese_only(f.transcription)) << f.name;
      EXPECT_FALSE(f.meaning.empty()) << f.name;
      EXPECT_EQ(f.name, source[i].name);
      EXPECT_EQ(f.transcription, source[i].transcription) << f.name;
      EXPECT_EQ(f.origin, source[i].origin) << f.name;
      EXPECT_EQ(f.meaning, source[i].meaning) << f.name;
      EXPECT_TRUE(seen.insert(lines[i]).second) << "repeated: " << f.name;
    }
  }
}

TEST(EnglishNames, TextsSurviveAGbkRoundTrip) {
  for (const auto& c : kLists) {
    SCOPED_TRACE(c.label);
    const std::string utf8 = bn::text::gbk_to_utf8(c.text);
    EXPECT_EQ(utf8.find('?'), std::string::npos);  // every pair is a defined character
    EXPECT_EQ(bn::text::utf8_to_gbk(utf8), c.text);
  }
}

TEST(EnglishNames, AFamilyNamesFirstLetterPicksItsGroupInOrder) {
  const std::string key_text = bn::text::to_upper_ascii(bn::naming::pinyin_of_text("文", true));
  // Guards the [0] below against a character without a reading.
  ASSERT_FALSE(key_text.empty());
  const char key = key_text[0];
  EXPECT_EQ(key, 'W');
  for (const auto& c : kLists) {
    SCOPED_TRACE(c.label);
    const auto lines = split_text(c.text, "\r\n");
    std::vector<std::string> picked;
    for (const auto& line : lines)
      if (line[0] == key) picked.push_back(line);
    ASSERT_FALSE(picked.empty());
    EXPECT_TRUE(std::is_sorted(picked.begin(), picked.end()));
    // the picked lines stand together in the list, the first of them first
    const auto first = std::find(lines.begin(), lines.end(), picked.front());
    // Needed before equal, which reads as many lines from first as were picked. It cannot run past
    // the end, since the picked lines all stand at or after first.
    ASSERT_NE(first, lines.end());
    EXPECT_TRUE(std::equal(picked.begin(), picked.end(), first));
  }
}

TEST(EnglishNames, KeyIsTheFirstLetterWithoutItsToneMark) {
  // 欧 and 艾 begin with a vowel that carries the tone mark, so the mark has to go before the letter
  // can be a key. A two-character surname uses its first character, and text without a Chinese
  // character at the front gives 0.
  const std::pair<const char*, char> keys[] = {
      {"文", 'W'}, {"欧", 'O'}, {"艾", 'A'}, {"鄂", 'E'}, {"欧阳", 'O'}, {"", 0}, {"ab", 0}, {"，", 0}};
  for (const auto& [surname, key] : keys) EXPECT_EQ(bn::naming::english_name_key(surname), key) << surname;
}

TEST(EnglishNames, FilterKeepsTheKeysLinesInOrderAndNoEmptyOne) {
  for (const auto& c : kLists) {
    SCOPED_TRACE(c.label);
    // X is the thinnest group checked, with a single male name.
    for (const char key : {'W', 'O', 'A', 'E', 'X'}) {
      std::vector<std::string> expected;
      for (const auto& line : split_text(c.text, "\r\n"))
        if (line[0] == key) expected.push_back(line);
      EXPECT_EQ(bn::naming::filter_english_names(c.text, key), expected) << key;
    }
    // Z is the last group, next to the male list's closing CRLF, where an empty last piece could
    // slip in.
    for (const auto& line : bn::naming::filter_english_names(c.text, 'Z')) EXPECT_FALSE(line.empty());
    EXPECT_TRUE(bn::naming::filter_english_names(c.text, 0).empty());
    // The line-end byte is no key either: a CR must not match the separators.
    EXPECT_TRUE(bn::naming::filter_english_names(c.text, '\r').empty());
  }
}
