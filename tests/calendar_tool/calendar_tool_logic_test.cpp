/*
 * Runs fixed instants through the functions that produce the calendar tool's texts, colours and
 * layout, with no window open. Most tests walk a table of inputs and compare each result with
 * strings or numbers written out beside it. The tables mix ordinary days with values at or past
 * the edge of a range, where the functions give a bare label or an empty string.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "calendar_tool/card.h"
#include "calendar_tool/tab_layout.h"

namespace bn::calendar_tool {
namespace {

using text::make_date_time;

TEST(CalendarCard, TextsAndColoursOfAnInstant) {
  struct Case {
    DateTime now;
    const char *year_month, *day, *weekday, *lunar, *pillars;
    std::uint32_t day_colour, weekday_colour;
  };
  // The first two rows are a Saturday and a Sunday, where both colours are red (0x0000FF,
  // blue-green-red byte order). On other days the day number is 0x808000 and the weekday black.
  const Case cases[] = {
      {make_date_time(2013, 2, 23, 10, 8, 36), "2013年2月", "23", "星期六", "农历:二零一三年正月十四",
       "四柱:癸巳 甲寅 庚申 辛巳", 0x0000FF, 0x0000FF},
      {make_date_time(2013, 2, 24, 0, 0, 0), "2013年2月", "24", "星期日", "农历:二零一三年正月十五",
       "四柱:癸巳 甲寅 辛酉 戊子", 0x0000FF, 0x0000FF},
      {make_date_time(2013, 2, 20, 12, 0, 0), "2013年2月", "20", "星期三", "农历:二零一三年正月十一",
       "四柱:癸巳 甲寅 丁巳 丙午", 0x808000, 0x000000},
      // 闰二月初一 is written without its leap mark.
      {make_date_time(2023, 3, 22, 8, 0, 0), "2023年3月", "22", "星期三", "农历:二零二三年二月初一",
       "四柱:癸卯 乙卯 己卯 戊辰", 0x808000, 0x000000},
      // Outside the lunar range and before the pillars: the labels alone.
      {make_date_time(1900, 6, 1, 12, 0, 0), "1900年6月", "1", "星期五", "农历:", "四柱:", 0x808000, 0x000000},
  };
  for (const Case& c : cases) {
    const CalendarCard card = calendar_card(c.now);
    SCOPED_TRACE(c.year_month + std::string(c.day));
    EXPECT_EQ(card.year_month, c.year_month);
    EXPECT_EQ(card.day, c.day);
    EXPECT_EQ(card.weekday, c.weekday);
    EXPECT_EQ(card.lunar, c.lunar);
    EXPECT_EQ(card.pillars, c.pillars);
    EXPECT_EQ(card.day_colour, c.day_colour);
    EXPECT_EQ(card.weekday_colour, c.weekday_colour);
  }
  EXPECT_EQ(era_year_month(make_date_time(2013, 2, 23, 10, 8, 36)), "公元2013年2月");
  // Weekdays count from 1 for Sunday to 7 for Saturday; 0 and 8 check both sides of that range.
  EXPECT_EQ(weekday_name(1), "星期日");
  EXPECT_EQ(weekday_name(7), "星期六");
  EXPECT_EQ(weekday_name(0), "");
  EXPECT_EQ(weekday_name(8), "");
}

// The boxes' texts are read as numbers; a field out of range or a day without pillars gives
// nothing rather than the pillars of another instant.
TEST(CalendarCard, PillarsOfTypedTimes) {
  const DateTime day = make_date_time(2013, 2, 23);
  struct Case {
    DateTime day;
    const char *hour, *minute, *second, *expected;
  };
  // Each hour pillar spans two hours: 10 gives (10 + 1) / 2 = 5, the sixth branch 巳, and 7 gives
  // the fifth, 辰. Leading spaces are accepted here, though edited_time refuses them.
  const Case cases[] = {
      {day, "10", "8", "36", "癸巳 甲寅 庚申 辛巳"},
      {day, "23", "0", "0", "癸巳 甲寅 辛酉 戊子"},  // the day pillar turns at 23:00
      {day, "ab", "", "x", "癸巳 甲寅 庚申 丙子"},   // letters and empty boxes read 0
      {day, "  7", "0", "0", "癸巳 甲寅 庚申 庚辰"},
      {day, "24", "0", "0", ""},
      {day, "25", "0", "0", ""},
      {day, "10", "61", "0", ""},
      {day, "10", "0", "60", ""},
      {day, "-1", "0", "0", ""},
      {day, "12345678901234567890", "0", "0", ""},
      {make_date_time(1900, 12, 31), "12", "0", "0", ""},
      {text::kZeroDateTime, "12", "0", "0", ""},
  };
  for (const Case& c : cases)
    EXPECT_EQ(pillars_text(c.day, c.hour, c.minute, c.second), c.expected)
        << c.hour << ":" << c.minute << ":" << c.second;
}

TEST(CalendarCard, LunarDateLine) {
  EXPECT_EQ(lunar_date_line(make_date_time(2013, 2, 23)), "农历日期:2013年1月14日");
  EXPECT_EQ(lunar_date_line(make_date_time(2023, 3, 22)), "农历日期:2023年2月1日");
  // This day lies just before the lunar new year of 1901, so it has no lunar date to show.
  EXPECT_EQ(lunar_date_line(make_date_time(1901, 2, 18)), "农历日期:");
  EXPECT_EQ(lunar_date_line(text::kZeroDateTime), "农历日期:");
}

TEST(SolarTermRows, AYearEndsWithJanuarysTerms) {
  const std::vector<std::string> rows = solar_term_rows(2013);
  ASSERT_EQ(rows.size(), 24u);
  // rfind(text, 0) == 0 tests how the row starts, so whatever follows the date is left unchecked.
  EXPECT_EQ(rows[0].rfind("立春:2013年2月4日", 0), 0u) << rows[0];
  EXPECT_EQ(rows[21].rfind("冬至:2013年12月22日", 0), 0u) << rows[21];
  // Rows 22 and 23 belong to January of the same year, so the list is not in date order.
  EXPECT_EQ(rows[22].rfind("小寒:2013年1月5日", 0), 0u) << rows[22];
  EXPECT_EQ(rows[23].rfind("大寒:2013年1月20日", 0), 0u) << rows[23];
  // A year without data still gives 24 rows, each index keeping its term.
  const std::vector<std::string> outside = solar_term_rows(1879);
  ASSERT_EQ(outside.size(), 24u);
  EXPECT_EQ(outside[0], "立春:");
  EXPECT_EQ(outside[23], "大寒:");
}

TEST(TabLayout, PagesSizeTheWindow) {
  struct Case {
    int page, width, height;
  };
  for (const Case& c : {Case{0, 394, 364}, Case{1, 301, 256}, Case{2, 264, 328}, Case{3, 424, 350}, Case{4, 394, 324},
                        Case{7, 394, 364}}) {
    // Page 7 does not exist and gets the size of page 0.
    const TabLayout l = tab_layout(c.page);
    EXPECT_EQ(l.window_width, c.width) << c.page;
    EXPECT_EQ(l.window_height, c.height) << c.page;
    EXPECT_EQ(l.page_control.left, 4);
    EXPECT_EQ(l.page_control.top, 20);
  }
  EXPECT_EQ(card_label_places()[3], (Place{9, 144, 168, 24}));
}

}  // namespace
}  // namespace bn::calendar_tool
