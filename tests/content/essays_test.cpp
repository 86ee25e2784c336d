// The calendar tool's two essays: paragraphs, the blanks and line ends around them, and
// their lengths.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "calendar_tool/essays.h"
#include "platform/text/encoding.h"
#include "platform/text/files.h"
#include "platform/text/gbk.h"

using bn::calendar_tool::lunar_essay;
using bn::calendar_tool::solar_essay;

namespace {

// The essay cut after each paragraph's line ends: every piece is one paragraph with them.
std::vector<std::string> paragraphs(const std::string& text) {
  std::vector<std::string> out;
  std::size_t start = 0;
  // "a\r\n\r\nb" gives the pieces "a\r\n\r\n" and "b". A third line end in a row is not taken
  // along: it becomes a piece of its own, which then fails the checks on the count and the indent.
  while (start < text.size()) {
    std::size_t end = text.find("\r\n", start);
    if (end == std::string::npos) {
      out.push_back(text.substr(start));
      break;
    }
    end += 2;
    // After a match, end is at most text.size(), and compare accepts a position equal to the size,
    // so a text that stops after one line end does not throw.
    if (text.compare(end, 2, "\r\n") == 0) end += 2;
    out.push_back(text.substr(start, end - start));
    start = end;
  }
  return out;
}

bool ends_with(const std::string& s, const std::string& tail) {
  // The size test comes first because the subtraction is unsigned and would wrap for a tail longer
  // than s.
  return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

}  // namespace

TEST(CalendarEssays, LunarEssayHasTenParagraphsAndClosesWithThreeBlanks) {
  const std::string& text = lunar_essay();
  ASSERT_TRUE(ends_with(text, "\r\n\r\n   "));
  EXPECT_NE(text[text.size() - 4], ' ');
  // The closing blanks are cut off first, as they would otherwise count as an eleventh piece.
  const auto parts = paragraphs(text.substr(0, text.size() - 3));
  ASSERT_EQ(parts.size(), 10u);
  for (const auto& p : parts) {
    EXPECT_EQ(p.compare(0, 4, "    "), 0);
    EXPECT_NE(p[4], ' ');
    EXPECT_TRUE(ends_with(p, "\r\n\r\n"));
    EXPECT_FALSE(ends_with(p, "\r\n\r\n\r\n"));
  }
}

TEST(CalendarEssays, SolarEssayHasSixParagraphsTheSecondWithOneLineEnd) {
  const auto parts = paragraphs(solar_essay());
  ASSERT_EQ(parts.size(), 6u);
  for (std::size_t i = 0; i < parts.size(); ++i) {
    SCOPED_TRACE(i + 1);
    EXPECT_EQ(parts[i].compare(0, 4, "    "), 0);
    EXPECT_NE(parts[i][4], ' ');
    // A double line end also ends in a single one, so the second paragraph needs the further check
    // below.
    EXPECT_TRUE(ends_with(parts[i], i == 1 ? "\r\n" : "\r\n\r\n"));
    if (i == 1) {
      EXPECT_FALSE(ends_with(parts[i], "\r\n\r\n"));
    }
  }
}

TEST(CalendarEssays, LengthsAreNearTheirFiguresAndTheTextIsCleanGbk) {
  const struct {
    const std::string& text;
    const char* source;
    double figure;
  } cases[] = {{lunar_essay(), "lunar.txt", 1680}, {solar_essay(), "solar.txt", 1540}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.source);
    // characters of the whole text, and those of the prose alone
    const auto all = static_cast<double>(bn::text::char_count(c.text));
    const std::string prose = bn::text::remove_all(bn::text::remove_blanks(c.text), "\r\n");
    const auto words = static_cast<double>(bn::text::char_count(prose));
    // Both counts must lie within a tenth of the figure: 1512 to 1848 for 1680, and 1386 to 1694
    // for 1540.
    EXPECT_NEAR(all, c.figure, c.figure * 0.1);
    EXPECT_NEAR(words, c.figure, c.figure * 0.1);
    EXPECT_EQ(prose.find_first_of("\r\n\t"), std::string::npos);

    std::string utf8;
    ASSERT_TRUE(bn::text::read_file(std::string(BN_TEST_ESSAY_DIR) + "/" + c.source, utf8));
    // In UTF-8 the bytes of a multi-byte character are all 0x80 or above, so removing these two
    // values byte by byte cannot cut a character.
    std::erase_if(utf8, [](char ch) { return ch == '\n' || ch == '\r'; });  // bytes, not GBK pairs
    EXPECT_EQ(bn::text::gbk_to_utf8(prose), utf8);
  }
}
