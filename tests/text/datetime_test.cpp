#include "platform/text/datetime.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace bn::text {
namespace {

DateTimeParts parts(int y, int mo, int d, int h, int mi, int s, int wd) { return {y, mo, d, h, mi, s, wd}; }

TEST(DateTime, OleValuesAndParts) {
  struct Case {
    DateTime value;
    DateTimeParts expected;
  };
  const Case cases[] = {
      {0.0, parts(1899, 12, 30, 0, 0, 0, 7)},     // the zero date-time, a Saturday
      {1.0, parts(1899, 12, 31, 0, 0, 0, 1)},
      {2.5, parts(1900, 1, 1, 12, 0, 0, 2)},
      {-1.25, parts(1899, 12, 29, 6, 0, 0, 6)},   // before the epoch the fraction still counts forward
      {36526.0, parts(2000, 1, 1, 0, 0, 0, 7)},
      {41326.0 + 10.0 / 24, parts(2013, 2, 21, 10, 0, 0, 5)},
      {2958465.0 + 86399.0 / 86400, parts(9999, 12, 31, 23, 59, 59, 6)},
      {-657434.0, parts(100, 1, 1, 0, 0, 0, 6)},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(date_time_parts(c.value), c.expected) << c.value;
    const DateTimeParts& e = c.expected;
    EXPECT_DOUBLE_EQ(make_date_time(e.year, e.month, e.day, e.hour, e.minute, e.second), c.value);
  }
  // Out of range and not-a-number values read as the zero date-time; they never crash.
  for (double bad : {1e300, -1e300, 2958466.0, -657435.0, std::numeric_limits<double>::quiet_NaN(),
                     std::numeric_limits<double>::infinity()})
    EXPECT_EQ(date_time_parts(bad), DateTimeParts{}) << bad;
  EXPECT_EQ(date_time_parts(0.99999999).day, 31);  // rounds to the nearest second
}

TEST(DateTime, BuildRejectsFieldsOutOfRange) {
  EXPECT_NE(make_date_time(2000, 2, 29), kZeroDateTime);  // leap year by 400
  EXPECT_EQ(make_date_time(1900, 2, 29), kZeroDateTime);  // not a leap year by 100
  EXPECT_NE(make_date_time(2024, 2, 29), kZeroDateTime);
  EXPECT_EQ(make_date_time(2023, 2, 29), kZeroDateTime);
  EXPECT_EQ(make_date_time(2023, 4, 31), kZeroDateTime);
  EXPECT_EQ(make_date_time(2023, 13, 1), kZeroDateTime);
  EXPECT_EQ(make_date_time(2023, 0, 1), kZeroDateTime);
  EXPECT_EQ(make_date_time(2023, 1, 1, 24), kZeroDateTime);
  EXPECT_EQ(make_date_time(2023, 1, 1, 0, 60), kZeroDateTime);
  EXPECT_EQ(make_date_time(2023, 1, 1, 0, 0, -1), kZeroDateTime);
  EXPECT_EQ(make_date_time(99, 1, 1), kZeroDateTime);
  EXPECT_EQ(make_date_time(10000, 1, 1), kZeroDateTime);
  EXPECT_EQ(days_in_month(2024, 2), 29);
  EXPECT_EQ(days_in_month(2100, 2), 28);
  EXPECT_EQ(days_in_month(2024, 13), 0);
}

TEST(DateTime, AddAcrossMonthAndYearEnds) {
  const DateTime new_year_eve = make_date_time(2012, 12, 31, 23, 59, 59);
  EXPECT_EQ(date_time_parts(add_seconds(new_year_eve, 1)), parts(2013, 1, 1, 0, 0, 0, 3));
  EXPECT_EQ(date_time_parts(add_days(make_date_time(2024, 2, 28), 1)).day, 29);
  EXPECT_EQ(date_time_parts(add_days(make_date_time(2023, 2, 28), 1)).month, 3);
  EXPECT_EQ(date_time_parts(add_hours(make_date_time(2013, 2, 21, 10), -16)), parts(2013, 2, 20, 18, 0, 0, 4));
  EXPECT_EQ(date_time_parts(add_minutes(make_date_time(2013, 3, 1), -1)), parts(2013, 2, 28, 23, 59, 0, 5));
  // Crossing the epoch, where OLE values change their sign convention.
  EXPECT_DOUBLE_EQ(add_hours(make_date_time(1899, 12, 30, 3), -9), -1.75);  // 12-29 18:00
  EXPECT_DOUBLE_EQ(add_hours(-1.25, 21), 0.125);
  EXPECT_DOUBLE_EQ(add_hours(-1.25, 9), -1.625);
  // Past the valid range, and huge amounts, give the zero date-time.
  EXPECT_EQ(add_days(make_date_time(9999, 12, 31), 1), kZeroDateTime);
  EXPECT_EQ(add_seconds(make_date_time(2000, 1, 1), std::numeric_limits<std::int64_t>::max()), kZeroDateTime);
  EXPECT_EQ(add_days(make_date_time(2000, 1, 1), std::numeric_limits<std::int64_t>::min()), kZeroDateTime);
}

TEST(DateTime, DifferenceInWholeSeconds) {
  const DateTime a = make_date_time(2013, 2, 21, 10, 0, 0);
  EXPECT_EQ(seconds_between(a, add_minutes(a, 60)), 3600);
  EXPECT_EQ(seconds_between(add_minutes(a, 60), a), -3600);
  EXPECT_EQ(seconds_between(make_date_time(2012, 2, 28), make_date_time(2012, 3, 1)), 2 * 86400);
  EXPECT_EQ(seconds_between(-1.25, 0.125), 21 * 3600);
  for (int k = 0; k < 500; ++k) EXPECT_EQ(seconds_between(a, add_seconds(a, k * 7919)), k * 7919);
}

// The linear scale orders date-times by time where the values themselves do not (before the
// epoch), and reads each one to the same second as date_time_parts, within half a second of a
// turn of the second too.
TEST(DateTime, LinearSecondsOrderAndReadAsThePartsDo) {
  struct Case {
    DateTime value;
    std::int64_t seconds;
  };
  const Case cases[] = {
      {-1.75, -6 * 3600},          // 1899-12-29 18:00
      {-1.25, -18 * 3600},         // 1899-12-29 06:00, earlier though numerically above
      {-0.5, 12 * 3600},           // the day of the epoch: -0.5 and 0.5 are the same noon
      {0.0, 0},
      {0.125, 3 * 3600},
      {make_date_time(1880, 2, 4, 17, 30, 30), -627978570},
      {make_date_time(100, 1, 1), -657434LL * 86400},
      {make_date_time(9999, 12, 31, 23, 59, 59), 2958466LL * 86400 - 1},
  };
  for (const Case& c : cases) {
    std::int64_t s = 12345;
    EXPECT_TRUE(linear_seconds_of(c.value, s)) << c.value;
    EXPECT_EQ(s, c.seconds) << c.value;
    EXPECT_EQ(date_time_parts(date_time_of_linear_seconds(c.seconds)), date_time_parts(c.value)) << c.value;
  }
  EXPECT_DOUBLE_EQ(date_time_of_linear_seconds(-6 * 3600), -1.75);
  EXPECT_DOUBLE_EQ(date_time_of_linear_seconds(-627978570), make_date_time(1880, 2, 4, 17, 30, 30));
  // Outside the valid range: no seconds, and the zero date-time back.
  for (double bad : {std::numeric_limits<double>::quiet_NaN(), 1e300, -657435.5}) {
    std::int64_t s = 7;
    EXPECT_FALSE(linear_seconds_of(bad, s)) << bad;
    EXPECT_EQ(s, 7);
  }
  EXPECT_EQ(date_time_of_linear_seconds(2958466LL * 86400), kZeroDateTime);
  EXPECT_EQ(date_time_of_linear_seconds(-657434LL * 86400 - 1), kZeroDateTime);
  EXPECT_EQ(date_time_of_linear_seconds(std::numeric_limits<std::int64_t>::min()), kZeroDateTime);

  // Fractions of a second on both sides of the epoch: each value is built the OLE way from a
  // whole second and an offset, and must read as that second rounded to the nearest.
  for (std::int64_t whole : {-86400LL * 7269 + 63030, -86400LL + 1, -3600LL, -1LL, 0LL, 1LL, 86399LL, 3155760000LL}) {
    for (double offset : {-0.5004, -0.4996, 0.0, 0.4996, 0.5004}) {
      const double instant = static_cast<double>(whole) + offset;
      const double day = std::floor(instant / 86400);
      const double since_midnight = instant - day * 86400;
      const DateTime t = day < 0 ? day - since_midnight / 86400 : day + since_midnight / 86400;
      const std::int64_t expected = whole + (offset > 0.5 ? 1 : offset < -0.5 ? -1 : 0);
      std::int64_t s = 0;
      ASSERT_TRUE(linear_seconds_of(t, s)) << whole << " " << offset;
      EXPECT_EQ(s, expected) << whole << " " << offset;
      EXPECT_EQ(date_time_parts(t), date_time_parts(date_time_of_linear_seconds(expected))) << whole << " " << offset;
    }
  }
}

TEST(DateTime, FormatDropsTrailingZeroParts) {
  struct Case {
    DateTime value;
    const char* text;
  };
  const Case cases[] = {
      {make_date_time(2013, 2, 21), "2013年2月21日"},
      {make_date_time(2013, 2, 21, 2), "2013年2月21日2时"},
      {make_date_time(2013, 2, 21, 0, 5), "2013年2月21日0时5分"},
      {make_date_time(2013, 2, 21, 9, 0, 7), "2013年2月21日9时0分7秒"},
      {kZeroDateTime, "1899年12月30日"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(format_date_time(c.value), c.text);
    EXPECT_DOUBLE_EQ(parse_date_time(c.text), c.value) << c.text;
  }
  EXPECT_EQ(format_date(make_date_time(2013, 2, 21, 9, 1, 7)), "2013年2月21日");
}

TEST(DateTime, ParseForms) {
  struct Case {
    const char* text;
    DateTime expected;
  };
  const Case cases[] = {
      {"2013年02月05日08时07分", make_date_time(2013, 2, 5, 8, 7)},
      {"2013年2月5日8时7分6秒", make_date_time(2013, 2, 5, 8, 7, 6)},
      {"2013年2月5日8时", make_date_time(2013, 2, 5, 8)},
      {" 2013年2月5日 ", make_date_time(2013, 2, 5)},
      {"2013年2月5日 8时7分", make_date_time(2013, 2, 5, 8, 7)},
      {"2013-2-5", make_date_time(2013, 2, 5)},
      {"2013/02/05 15:04:05", make_date_time(2013, 2, 5, 15, 4, 5)},
      {"2013-2-5 3:04", make_date_time(2013, 2, 5, 3, 4)},
      {"2024年2月29日", make_date_time(2024, 2, 29)},
      // Everything below does not parse.
      {"", kZeroDateTime},
      {"abc", kZeroDateTime},
      {"2023年2月29日", kZeroDateTime},
      {"2013年13月1日", kZeroDateTime},
      {"2013年2月5日25时", kZeroDateTime},
      {"2013年2月5日时5分0秒", kZeroDateTime},  // an empty hour field
      {"2013年2月5日8时7分6", kZeroDateTime},
      {"2013年2月", kZeroDateTime},
      {"2013年123月5日", kZeroDateTime},
      {"99999年1月1日", kZeroDateTime},
      {"2013-2/5", kZeroDateTime},
      {"2013-2-5x", kZeroDateTime},
      {"2013-2-515:04", kZeroDateTime},
      {"2013-2-5 15", kZeroDateTime},
      {"2013年2月5日\xB0", kZeroDateTime},
      {"2013年2月5\xC8", kZeroDateTime},  // the lead byte of 日 alone at the end
  };
  for (const Case& c : cases) EXPECT_DOUBLE_EQ(parse_date_time(c.text), c.expected) << c.text;
}

TEST(DateTime, NowIsAValidDateTimeOfWholeSeconds) {
  const DateTime t = now();
  const DateTimeParts p = date_time_parts(t);
  EXPECT_GE(p.year, 2020);
  EXPECT_DOUBLE_EQ(make_date_time(p.year, p.month, p.day, p.hour, p.minute, p.second), t);
  EXPECT_DOUBLE_EQ(date_only(t), make_date_time(p.year, p.month, p.day));
}

}  // namespace
}  // namespace bn::text
