#include "platform/text/encoding.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/text/gbk.h"

namespace bn::text {
namespace {

// Our sources are compiled with a GBK execution character set: "啊" is the bytes B0 A1.
TEST(Encoding, KnownCharactersBothWays) {
  struct Case {
    std::string gbk;
    std::u16string utf16;
  };
  const Case cases[] = {
      {"", u""},
      {"abc 123", u"abc 123"},
      {"\xB0\xA1", u"\u554A"},              // 啊, first GB2312 hanzi
      {"\xD6\xD0\xCE\xC4", u"\u4E2D\u6587"},  // 中文
      {"\x81\x40", u"\u4E02"},              // first GBK extension character
      {"\x80", u"\u20AC"},                  // euro sign, single byte
      {"\xA1\xA1", u"\u3000"},              // full-width blank
      {"\xA3\xC1", u"\uFF21"},              // full-width A
      {"\xA8\xBC", u"\uE7C7"},              // the code page's ḿ (private use area)
      {"\xA8\xBF", u"\uE7C8"},              // the code page's ǹ
  };
  for (const Case& c : cases) {
    EXPECT_EQ(gbk_to_utf16(c.gbk), c.utf16) << c.gbk;
    EXPECT_EQ(utf16_to_gbk(c.utf16), c.gbk) << c.gbk;
    EXPECT_EQ(utf8_to_gbk(gbk_to_utf8(c.gbk)), c.gbk) << c.gbk;
  }
  EXPECT_EQ(gbk_to_utf8("\xB0\xA1"), "\xE5\x95\x8A");
  EXPECT_EQ(gbk_to_utf8("\x80"), "\xE2\x82\xAC");
}

TEST(Encoding, StandardPinyinLettersWriteToTheirGbkPlaces) {
  EXPECT_EQ(utf16_to_gbk(u"\u1E3F"), "\xA8\xBC");  // ḿ
  EXPECT_EQ(utf16_to_gbk(u"\u01F9"), "\xA8\xBF");  // ǹ
  EXPECT_EQ(utf8_to_gbk("\xE1\xB8\xBF"), "\xA8\xBC");
}

TEST(Encoding, BadInputBecomesQuestionMarks) {
  // lone lead bytes, surrogates, characters outside GBK
  EXPECT_EQ(gbk_to_utf16("a\xB0"), u"a?");
  EXPECT_EQ(gbk_to_utf16("\xB0"), u"?");
  EXPECT_EQ(gbk_to_utf16("\x81\x7F" "b"), u"?\x7F" "b");  // 0x7F is no trail byte
  EXPECT_EQ(gbk_to_utf16("\x81\xFF"), u"?\xF8F5");
  EXPECT_EQ(gbk_to_utf16("\x81\x30"), u"?0");
  EXPECT_EQ(utf16_to_gbk(u"x\xD800y"), "x?y");
  EXPECT_EQ(utf16_to_gbk(u"\U0001F600"), "?");  // one '?' for the pair
  EXPECT_EQ(utf16_to_gbk(u"\u0E01"), "?");       // Thai
  EXPECT_EQ(utf8_to_gbk("\xE5\x95"), "??");      // truncated sequence
  EXPECT_EQ(utf8_to_gbk("\xC0\xAF"), "??");      // overlong
  EXPECT_EQ(utf8_to_gbk("\xED\xA0\x80"), "???"); // encoded surrogate
  EXPECT_EQ(utf8_to_gbk("\xF0\x9F\x98\x80z"), "?z");
  EXPECT_EQ(gbk_to_utf16(std::string("a\0b", 3)), std::u16string(u"a\0b", 3));
  EXPECT_EQ(utf16_to_gbk(std::u16string(u"a\0b", 3)), std::string("a\0b", 3));
}

// A lead byte before a byte that cannot be a trail byte stands alone: the byte after it
// is converted as itself, so a quote after a stray lead byte still closes an SQL literal.
// ("\\" and "]" are trail bytes: after a lead byte they end a two-byte character.)
TEST(Encoding, LoneLeadByteLeavesTheNextByteAlone) {
  const struct {
    std::string gbk;
    std::string utf8;
  } cases[] = {
      {"\x81'", "?'"},
      {"'\xFE'' OR 1=1 --'", "'?'' OR 1=1 --'"},
      {"\"\xB0\"", "\"?\""},
      {"(\xB0);", "(?);"},
      {"\x81=\x81 ", "?=? "},
      {std::string("\x81\0", 2), std::string("?\0", 2)},
      {"\x81\x81\x40", "\xE4\xBA\x96" "@"},  // 81 81 is a character: 0x81 is a trail byte
  };
  for (const auto& c : cases) EXPECT_EQ(gbk_to_utf8(c.gbk), c.utf8) << c.gbk;

  // The conversion and the text facility's walk split every text alike: each character
  // is one UTF-16 unit, and the last byte "'" always survives.
  for (int lead = 0x81; lead <= 0xFE; ++lead)
    for (int next = 0; next <= 0xFF; ++next) {
      const std::string gbk{static_cast<char>(lead), static_cast<char>(next), '\''};
      const std::u16string u = gbk_to_utf16(gbk);
      ASSERT_EQ(u.size(), char_count(gbk)) << std::hex << lead << " " << next;
      ASSERT_EQ(u.back(), u'\'') << std::hex << lead << " " << next;
      ASSERT_EQ(u.size(), is_trail_byte(static_cast<unsigned char>(next)) ? 2u : 3u);
    }
}

TEST(Encoding, EveryDefinedPairRoundTrips) {
  int defined = 0;
  for (int lead = 0x81; lead <= 0xFE; ++lead)
    for (int trail = 0x40; trail <= 0xFE; ++trail) {
      if (trail == 0x7F) continue;
      std::string g{static_cast<char>(lead), static_cast<char>(trail)};
      std::u16string u = gbk_to_utf16(g);
      ASSERT_EQ(u.size(), 1u);
      if (u == u"?") continue;
      ++defined;
      ASSERT_EQ(utf16_to_gbk(u), g) << std::hex << lead << " " << trail;
      ASSERT_EQ(utf8_to_gbk(gbk_to_utf8(g)), g);
    }
  EXPECT_EQ(defined, 23940);  // every double-byte character of code page 936
}

TEST(Encoding, WideTextMatchesUtf16) {
  const std::string gbk = "\xD6\xD0\xCE\xC4 ok";
  std::wstring w = gbk_to_wide(gbk);
  EXPECT_EQ(w, L"\u4E2D\u6587 ok");
  EXPECT_EQ(wide_to_gbk(w), gbk);
}

}  // namespace
}  // namespace bn::text
