#include "platform/text/gbk.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <string>
#include <vector>

namespace bn::text {
namespace {

using Pieces = std::vector<std::string>;

TEST(GbkWalk, CountsCharactersNotBytes) {
  EXPECT_EQ(char_count(""), 0u);
  EXPECT_EQ(char_count("李a"), 2u);
  EXPECT_EQ(char_count("文浩宇"), 3u);
  EXPECT_EQ(char_count("a\xB0"), 2u);          // lone lead byte at the end is one character
  EXPECT_EQ(char_count("{|}~\x7F"), 5u);       // bytes 123..127 are one-byte characters
  EXPECT_EQ(char_count("\x80\xFF"), 2u);       // neither is a lead byte
  EXPECT_EQ(chars_of("李a\xB0"), (Pieces{"李", "a", "\xB0"}));
  EXPECT_EQ(chars_of("{a"), (Pieces{"{", "a"}));
}

// A lead byte takes the byte after it only when that byte can be a trail byte.
TEST(GbkWalk, LoneLeadByteNeverTakesTheByteAfterIt) {
  const struct {
    std::string text;
    Pieces chars;
  } cases[] = {
      {"\x81'", {"\x81", "'"}},
      {"\xB0\\", {"\xB0\\"}},  // 0x5C is a trail byte: one character
      {"\xB0]", {"\xB0]"}},
      {"\xB0=", {"\xB0", "="}},
      {"\xB0 a", {"\xB0", " ", "a"}},
      {"\xFE\x7F", {"\xFE", "\x7F"}},
      {"\xFE\xFF", {"\xFE", "\xFF"}},
      {"\x81\x80", {"\x81\x80"}},
      {"\x81\x81\x81", {"\x81\x81", "\x81"}},
      {std::string("\xB0\0a", 3), {"\xB0", std::string(1, '\0'), "a"}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(chars_of(c.text), c.chars) << c.text;
    EXPECT_EQ(char_count(c.text), c.chars.size()) << c.text;
  }
  // Searches and edits see the byte after a lone lead byte as a character of its own.
  EXPECT_EQ(find_text("\x81'x", "'"), 2u);
  EXPECT_EQ(split_text("\xB0,a", ","), (Pieces{"\xB0", "a"}));
  EXPECT_EQ(remove_blanks("\xB0 "), "\xB0");
  EXPECT_EQ(to_upper_ascii("\xB0 a"), "\xB0 A");
  EXPECT_EQ(right_chars("\x81'", 1), "'");
}

TEST(GbkCompare, EqualIgnoringAsciiCase) {
  const struct {
    const char* a;
    const char* b;
    bool equal;
  } cases[] = {
      {"", "", true},
      {"ID", "id", true},
      {"诗人", "诗人", true},
      {"诗人a", "诗人A", true},
      {"ID", "IDs", false},
      {"\xB0" "A", "\xB0" "a", false},  // the trail byte is compared exactly
      {"\xB0=A", "\xB0=a", true},       // a lone lead byte leaves the letter a letter
      {"诗人", "诗名", false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(equal_ignoring_case(c.a, c.b), c.equal) << c.a << " / " << c.b;
    EXPECT_EQ(equal_ignoring_case(c.b, c.a), c.equal) << c.b << " / " << c.a;
  }
}

TEST(GbkFind, MatchesOnlyOnCharacterBoundaries) {
  // "说明" is CB B5 C3 F7; its middle bytes B5 C3 are "得" ... take a real straddle:
  // "中文" = D6 D0 CE C4: the bytes D0 CE are "形" (D0 CE), which must not be found.
  struct Case {
    const char* text;
    const char* part;
    std::size_t start;
    bool ignore_case;
    std::size_t expected;
  };
  const Case cases[] = {
      {"中文", "形", 1, false, 0},
      {"中文形", "形", 1, false, 5},
      {"abcabc", "c", 1, false, 3},
      {"abcabc", "c", 4, false, 6},
      {"abcabc", "c", 0, false, 3},
      {"abc", "c", 4, false, 0},
      {"abc", "", 1, false, 0},
      {"", "a", 1, false, 0},
      {"Hello", "LLO", 1, true, 3},
      {"Hello", "LLO", 1, false, 0},
      {"\xB0" "A", "a", 1, true, 0},     // 'A' here is the trail byte of one character
      {"x\xB0" "A", "\xB0" "a", 1, true, 0},  // the trail byte is compared exactly
      {"\xB0" "A" "a", "a", 1, true, 3},
      {"啊b", "\xB0", 1, false, 0},      // a lone lead byte never matches half a character
      {"a\xB0", "\xB0", 1, false, 2},    // ... but matches a lone lead byte at the end
      {"中文中", "中", 2, false, 5},     // a start inside a character moves to the next one
  };
  for (const Case& c : cases)
    EXPECT_EQ(find_text(c.text, c.part, c.start, c.ignore_case), c.expected)
        << c.text << " / " << c.part << " from " << c.start;
  EXPECT_TRUE(contains_text("张三李四", "李"));
  EXPECT_FALSE(contains_text("中文", "形"));
}

// From every start position the search finds what a walk from the text's start finds,
// over texts that mix pairs, lone lead bytes and runs of bytes that can be lead or trail.
TEST(GbkFind, EveryStartAgreesWithAWalkFromTheStart) {
  const std::vector<std::string> texts = {
      "\xB0\xA1\xB0\xA1\xB0\xA1,\xB0\xA1",  // 啊啊啊,啊: every byte may be lead or trail
      "\xD6\xD0\x81\x40\xB0\xB0\xB0\xB0,",  // 中 with a trail byte below 0x80
      "\xB0,\xB0\xB0\xA1\xFF\xB0\xB0\x7F\xB0",  // lone leads before ',', 0xFF, 0x7F and at the end
      "\x81\x81\x81\x81\x81\x81\x81,",       // pairs of one byte repeated
  };
  const std::vector<std::string> parts = {",", "\xB0\xA1", "\xB0\xB0", "\x81\x81", "\xB0", "\xA1\xB0"};
  for (const std::string& text : texts) {
    std::vector<std::size_t> starts;  // character starts, by a walk from the beginning
    for (std::size_t i = 0; i < text.size(); i += char_size_at(text, i)) starts.push_back(i);
    for (const std::string& part : parts)
      for (std::size_t start = 1; start <= text.size(); ++start) {
        std::size_t expected = 0;
        for (std::size_t s : starts)
          if (s + 1 >= start && text.compare(s, part.size(), part) == 0 &&
              (s + part.size() == text.size() ||
               std::find(starts.begin(), starts.end(), s + part.size()) != starts.end())) {
            expected = s + 1;
            break;
          }
        EXPECT_EQ(find_text(text, part, start), expected) << ::testing::PrintToString(text) << " / "
                                                           << ::testing::PrintToString(part) << " from " << start;
      }
  }
}

TEST(GbkReplace, ReplacesRemovesAndCounts) {
  EXPECT_EQ(replace_all("中文形文", "形", "X"), "中文X文");
  EXPECT_EQ(replace_all("中文", "形", "X"), "中文");
  EXPECT_EQ(replace_all("aaa", "a", "aa"), "aaaaaa");  // no rescanning of replacements
  EXPECT_EQ(replace_all("abc", "", "x"), "abc");
  EXPECT_EQ(replace_all("aBc", "b", "-", true), "a-c");
  EXPECT_EQ(remove_all("一，二，三", "，"), "一二三");
  EXPECT_EQ(remove_blanks(" 李　 四 "), "李四");
  EXPECT_TRUE(is_blank(" 　"));
  EXPECT_TRUE(is_blank(""));
  EXPECT_FALSE(is_blank(" a"));

  EXPECT_EQ(count_substring("ababab", "ab"), 3u);
  EXPECT_EQ(count_substring("aaaaa", "aa"), 2u);
  EXPECT_EQ(count_substring("ABab", "ab", true), 2u);
  EXPECT_EQ(count_substring("ABab", "ab", false), 1u);
  EXPECT_EQ(count_substring("中文形", "形"), 1u);
  EXPECT_EQ(count_substring("中文", "形"), 0u);
  EXPECT_EQ(count_substring("金木金水", "金"), 2u);
  EXPECT_EQ(count_substring("abc", ""), 0u);
}

TEST(GbkReplace, ReplacePairsInOrderIgnoringAsciiCase) {
  EXPECT_EQ(replace_pairs("a<br>b<BR>c<Br />d", {{"<BR>", "\r\n"}, {"<br />", "\r\n"}}), "a\r\nb\r\nc\r\nd");
  EXPECT_EQ(replace_pairs("abc", {{"a", "b"}, {"b", "c"}}), "ccc");  // each pair sees the previous result
  EXPECT_EQ(replace_pairs("天，地。", {{"，", ""}, {"。", ""}, {"x", "y"}}), "天地");
  EXPECT_EQ(replace_pairs("abc", {{"", "z"}}), "abc");
  EXPECT_EQ(replace_pairs("中文", {{"形", "X"}}), "中文");
}

TEST(GbkSplit, PiecesAndTrailingSeparator) {
  struct Case {
    const char* text;
    const char* sep;
    Pieces expected;
  };
  const Case cases[] = {
      {"a,b,c", ",", {"a", "b", "c"}},
      {"a,b,", ",", {"a", "b"}},            // trailing empty piece dropped
      {",a", ",", {"", "a"}},
      {"a,,b", ",", {"a", "", "b"}},
      {"a,,", ",", {"a", ""}},              // only the last empty piece goes
      {"", ",", {}},
      {",", ",", {""}},
      {"abc", "", {"abc"}},
      {"李\r\n王\r\n", "\r\n", {"李", "王"}},
      {"中文形", "形", {"中文"}},
      {"中文", "形", {"中文"}},             // no split inside characters
      {"文浩宇【 99分】", "【", {"文浩宇", " 99分】"}},
  };
  for (const Case& c : cases) EXPECT_EQ(split_text(c.text, c.sep), c.expected) << c.text;
  const Pieces pieces{"金", "木", "", "水"};
  EXPECT_EQ(join_text(pieces, "-"), "金-木--水");
  EXPECT_EQ(join_text(Pieces{}, "-"), "");
}

TEST(GbkCase, LeftRightCaseAndWidth) {
  EXPECT_EQ(left_chars("李a四", 2), "李a");
  EXPECT_EQ(left_chars("李", 5), "李");
  EXPECT_EQ(right_chars("李a四", 2), "a四");
  EXPECT_EQ(right_chars("李a四", 0), "");
  EXPECT_EQ(right_chars("ab", 9), "ab");

  EXPECT_EQ(to_upper_ascii("abc中z"), "ABC中Z");
  EXPECT_EQ(to_lower_ascii("ABC中Z"), "abc中z");
  EXPECT_EQ(to_lower_ascii("\xB0" "A"), "\xB0" "A");  // the trail byte is not a letter
  EXPECT_EQ(to_upper_ascii("\xB0" "a"), "\xB0" "a");

  EXPECT_EQ(to_full_width("a1 ~$"), "ａ１　～＄");
  EXPECT_EQ(to_half_width("ａ１　～＄中"), "a1 ~$中");
  EXPECT_EQ(to_half_width(to_full_width("Hello, World!")), "Hello, World!");
  EXPECT_EQ(to_full_width("中\xB0"), "中\xB0");
}

TEST(Numbers, TextToNumber) {
  struct Case {
    const char* text;
    double expected;
  };
  const Case cases[] = {
      {"", 0},        {"21", 21},       {"  7", 7},       {"\t-3.5x", -3.5}, {"+4", 4},
      {"12abc", 12},  {"abc", 0},       {"3.", 3},        {".5", 0.5},       {".", 0},
      {"-", 0},       {"1e3", 1000},    {"1e", 1},        {"2E-2", 0.02},    {"99分", 99},
      {"1e999", std::numeric_limits<double>::max()},     {"-1e999", -std::numeric_limits<double>::max()},
      {"1e-999", 0},  {"0.000001e-400", 0},
      {"123456789012345678901234567890", 1.2345678901234568e29},
  };
  for (const Case& c : cases) EXPECT_DOUBLE_EQ(text_to_number(c.text), c.expected) << c.text;
  EXPECT_EQ(text_to_int("42.9"), 42);
  EXPECT_EQ(text_to_int("-42.9"), -42);
  EXPECT_EQ(text_to_int("1e30"), std::numeric_limits<int>::max());
}

TEST(Numbers, NumberToText) {
  EXPECT_EQ(number_to_text(99.0), "99");
  EXPECT_EQ(number_to_text(-3.0), "-3");
  EXPECT_EQ(number_to_text(0.5), "0.5");
  EXPECT_EQ(number_to_text(-0.0), "0");
  EXPECT_EQ(number_to_text(1e20), "1e+20");
  EXPECT_EQ(number_to_text(std::numeric_limits<double>::quiet_NaN()), "0");
  EXPECT_EQ(number_to_text(100), "100");
  EXPECT_EQ(text_to_number(number_to_text(0.1 + 0.2)), 0.1 + 0.2);
}

TEST(Numbers, ToleranceComparisons) {
  EXPECT_TRUE(num_equal(1.0, 1.0 + 5e-8));
  EXPECT_FALSE(num_equal(1.0, 1.0 + 2e-7));
  EXPECT_FALSE(num_less(99.99999995, 100));
  EXPECT_TRUE(num_less(99.9, 100));
  EXPECT_TRUE(num_greater(100, 99.9));
  EXPECT_TRUE(num_greater_equal(100, 100.00000005));
  EXPECT_TRUE(num_less_equal(9.00000005, 9));
}

}  // namespace
}  // namespace bn::text
