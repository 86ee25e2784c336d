#include "platform/lunar/lunar.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <random>
#include <set>
#include <string>
#include <tuple>
#include <vector>

namespace bn::lunar {
namespace {

using text::add_days;
using text::add_minutes;
using text::make_date_time;

struct Lunar {
  int year = 0, month = 0, day = 0;
  bool leap = false;
  bool ok = false;
};

Lunar lunar_of(int y, int m, int d) {
  Lunar l;
  l.ok = lunar_date_of(make_date_time(y, m, d), l.year, l.month, l.day, l.leap);
  return l;
}

TEST(LunarDates, KnownDates) {
  struct Case {
    int y, m, d;
    Lunar want;
  };
  const Case cases[] = {
      {1901, 2, 19, {1901, 1, 1, false, true}},  // first day covered
      // New moons just after midnight China time: the almanacs of 1912-1928
      // reckoned in Beijing mean time and began the month a day earlier; the Qing
      // almanac of 1906 did not.
      {1906, 4, 23, {1906, 3, 30, false, true}},
      {1906, 4, 24, {1906, 4, 1, false, true}},
      {1914, 11, 17, {1914, 10, 1, false, true}},
      {1916, 2, 2, {1915, 12, 29, false, true}},
      {1916, 2, 3, {1916, 1, 1, false, true}},
      {1916, 3, 4, {1916, 2, 1, false, true}},
      {1920, 11, 10, {1920, 10, 1, false, true}},
      {1949, 10, 1, {1949, 8, 10, false, true}},
      {1985, 2, 20, {1985, 1, 1, false, true}},
      {2000, 2, 5, {2000, 1, 1, false, true}},
      {2020, 1, 24, {2019, 12, 30, false, true}},
      {2020, 1, 25, {2020, 1, 1, false, true}},
      {2020, 5, 23, {2020, 4, 1, true, true}},  // 闰四月
      {2023, 1, 22, {2023, 1, 1, false, true}},
      {2023, 3, 22, {2023, 2, 1, true, true}},  // 闰二月
      {2023, 9, 29, {2023, 8, 15, false, true}},
      {2024, 2, 10, {2024, 1, 1, false, true}},
      {2033, 12, 22, {2033, 11, 1, true, true}},  // 闰十一月, the hard case
      {2034, 2, 19, {2034, 1, 1, false, true}},
      {1984, 11, 23, {1984, 10, 1, true, true}},    // 闰十月
      {2048, 12, 31, {2048, 11, 27, false, true}},  // last day covered
  };
  for (const Case& c : cases) {
    const Lunar got = lunar_of(c.y, c.m, c.d);
    EXPECT_EQ((std::tuple{got.ok, got.year, got.month, got.day, got.leap}),
              (std::tuple{c.want.ok, c.want.year, c.want.month, c.want.day, c.want.leap}))
        << c.y << "-" << c.m << "-" << c.d;
  }
}

TEST(LunarDates, OutsideTheRangeFailsWithZeros) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  for (double d : {make_date_time(1901, 2, 18), make_date_time(2049, 1, 1), 0.0, -1e300, 1e300, nan,
                   std::numeric_limits<double>::infinity(), make_date_time(2023, 13, 1)}) {
    int y = 7, m = 7, dd = 7;
    bool leap = true;
    EXPECT_FALSE(lunar_date_of(d, y, m, dd, leap)) << d;
    EXPECT_EQ((std::tuple{y, m, dd, leap}), (std::tuple{0, 0, 0, false})) << d;
  }
  // The time of day plays no role.
  const Lunar midnight = lunar_of(2023, 9, 29);
  int y, m, d;
  bool leap;
  ASSERT_TRUE(lunar_date_of(make_date_time(2023, 9, 29, 23, 59, 59), y, m, d, leap));
  EXPECT_EQ((std::tuple{y, m, d}), (std::tuple{midnight.year, midnight.month, midnight.day}));
}

// The leap months of the range as the almanacs give them (lunar year: month repeated).
const std::map<int, int> kExpectedLeaps = {
    {1903, 5}, {1906, 4}, {1909, 2}, {1911, 6},  {1914, 5}, {1917, 2}, {1919, 7}, {1922, 5}, {1925, 4},
    {1928, 2}, {1930, 6}, {1933, 5}, {1936, 3},  {1938, 7}, {1941, 6}, {1944, 4}, {1947, 2}, {1949, 7},
    {1952, 5}, {1955, 3}, {1957, 8}, {1960, 6},  {1963, 4}, {1966, 3}, {1968, 7}, {1971, 5}, {1974, 4},
    {1976, 8}, {1979, 6}, {1982, 4}, {1984, 10}, {1987, 6}, {1990, 5}, {1993, 3}, {1995, 8}, {1998, 5},
    {2001, 4}, {2004, 2}, {2006, 7}, {2009, 5},  {2012, 4}, {2014, 9}, {2017, 6}, {2020, 4}, {2023, 2},
    {2025, 6}, {2028, 5}, {2031, 3}, {2033, 11}, {2036, 6}, {2039, 5}, {2042, 2}, {2044, 7}, {2047, 5},
};

// Walks every day of the range: days count up within 29- or 30-day months,
// months follow in order with at most one leap month a year, each numbered as
// the month before it, and the leap months fall where the almanacs put them.
TEST(LunarDates, EveryDayOfTheRangeIsConsistent) {
  std::map<int, int> leaps;
  Lunar prev{};
  const DateTime first = make_date_time(1901, 2, 19), last = make_date_time(2048, 12, 31);
  for (DateTime t = first; text::seconds_between(t, last) >= 0; t = add_days(t, 1)) {
    Lunar l;
    l.ok = lunar_date_of(t, l.year, l.month, l.day, l.leap);
    ASSERT_TRUE(l.ok) << t;
    if (l.leap) leaps[l.year] = l.month;
    if (prev.ok) {
      if (l.day != 1) {
        ASSERT_EQ((std::tuple{l.year, l.month, l.leap, l.day}),
                  (std::tuple{prev.year, prev.month, prev.leap, prev.day + 1}))
            << t;
      } else {
        ASSERT_TRUE(prev.day == 29 || prev.day == 30) << t;
        if (l.leap) {
          ASSERT_EQ((std::tuple{l.year, l.month, prev.leap}), (std::tuple{prev.year, prev.month, false}));
        } else if (l.month == 1) {
          ASSERT_EQ((std::tuple{prev.month, l.year}), (std::tuple{12, prev.year + 1})) << t;
        } else {
          ASSERT_EQ((std::tuple{l.year, l.month}), (std::tuple{prev.year, prev.month + 1})) << t;
        }
      }
    }
    prev = l;
  }
  EXPECT_EQ(leaps, kExpectedLeaps);
}

// The facility reads a date-time once, to the nearest second, exactly as date_time_parts
// does: within half a second of the turn of an hour or a day that reading alone decides the
// hour and day pillars, the lunar date and whether the year is past 1900. Instants on both
// sides of such turns, random and at the edges of the range, read as their whole second.
// Every day of the range goes to its lunar date and back to itself.
TEST(LunarDates, EveryDayComesBackThroughDateOfLunar) {
  const DateTime first = make_date_time(1901, 2, 19), last = make_date_time(2048, 12, 31);
  for (DateTime t = first; text::seconds_between(t, last) >= 0; t = add_days(t, 1)) {
    Lunar l;
    ASSERT_TRUE(lunar_date_of(t, l.year, l.month, l.day, l.leap)) << t;
    DateTime back = -1;
    ASSERT_TRUE(date_of_lunar(l.year, l.month, l.day, l.leap, back)) << t;
    ASSERT_EQ(text::seconds_between(t, back), 0) << t;
  }
}

// Every candidate lunar date of 1900..2049 is accepted exactly when some day of the range has
// it; month lengths, year lengths and leap months agree with the forward conversion.
TEST(LunarDates, DateOfLunarAcceptsExactlyTheDatesThatExist) {
  std::set<std::tuple<int, int, bool, int>> existing;
  std::map<std::tuple<int, int, bool>, int> lengths;
  const DateTime first = make_date_time(1901, 2, 19), last = make_date_time(2048, 12, 31);
  for (DateTime t = first; text::seconds_between(t, last) >= 0; t = add_days(t, 1)) {
    Lunar l;
    ASSERT_TRUE(lunar_date_of(t, l.year, l.month, l.day, l.leap));
    existing.insert({l.year, l.month, l.leap, l.day});
    int& n = lengths[{l.year, l.month, l.leap}];
    n = std::max(n, l.day);
  }
  for (int year = 1900; year <= 2049; ++year)
    for (int month = 0; month <= 13; ++month)
      for (bool leap : {false, true})
        for (int day = 0; day <= 31; ++day) {
          DateTime date = -1;
          const bool ok = date_of_lunar(year, month, day, leap, date);
          ASSERT_EQ(ok, existing.count({year, month, leap, day}) == 1) << year << " " << month << leap << " " << day;
          if (!ok) {
            ASSERT_EQ(date, text::kZeroDateTime);
          }
        }
  // 2048 冬月 runs past the range: it is cut at 廿七 yet keeps its whole length.
  EXPECT_EQ((lengths[{2048, 11, false}]), 27);
  EXPECT_EQ(lunar_month_days(2048, 11, false), 30);
  lengths[std::tuple{2048, 11, false}] = 30;
  for (const auto& [key, days] : lengths) {
    const auto& [year, month, leap] = key;
    EXPECT_EQ(lunar_month_days(year, month, leap), days) << year << " " << month << leap;
  }
  for (int year = 1901; year <= 2048; ++year) {
    int total = 0;
    for (int month = 1; month <= 12; ++month)
      total += lunar_month_days(year, month, false) + lunar_month_days(year, month, true);
    if (year == 2048) continue;  // its 腊月 lies after the range
    EXPECT_TRUE((total >= 353 && total <= 355) || (total >= 383 && total <= 385)) << year << ": " << total;
  }
  for (int year = 1899; year <= 2050; ++year) {
    const auto it = kExpectedLeaps.find(year);
    EXPECT_EQ(leap_month_of(year), it == kExpectedLeaps.end() ? 0 : it->second) << year;
  }
  EXPECT_EQ(lunar_month_days(1900, 12, false), 0);
  EXPECT_EQ(lunar_month_days(2048, 12, false), 0);
  EXPECT_EQ(lunar_month_days(2023, 3, true), 0);
  EXPECT_EQ(lunar_month_days(2023, 2, true), 29);
}

TEST(DateTimeReading, AgreesWithTheTextFacilityAtEveryTurn) {
  std::int64_t first = 0, last = 0;
  ASSERT_TRUE(text::linear_seconds_of(make_date_time(1900, 12, 31, 23), first));
  ASSERT_TRUE(text::linear_seconds_of(make_date_time(2048, 12, 31, 23), last));
  std::vector<std::int64_t> turns = {first + 3600, last, last + 3600};  // 1901-01-01, the last hour
  std::mt19937_64 rng(20240601);
  std::uniform_int_distribution<std::int64_t> pick_hour(0, (last - first) / 3600);
  for (int i = 0; i < 20000; ++i) turns.push_back(first + pick_hour(rng) * 3600);
  // Seconds from the turn; all these date-times are positive, where the value is linear.
  const double offsets[] = {-1.0, -0.5004, -0.5, -0.4996, -0.0004, 0.0, 0.4996, 0.5, 0.5004};
  int mismatches = 0;
  for (std::int64_t turn : turns) {
    for (double offset : offsets) {
      const DateTime t = text::date_time_of_linear_seconds(turn) + offset / 86400.0;
      const text::DateTimeParts p = text::date_time_parts(t);
      const DateTime whole = make_date_time(p.year, p.month, p.day, p.hour, p.minute, p.second);
      Lunar got, want;
      got.ok = lunar_date_of(t, got.year, got.month, got.day, got.leap);
      want.ok = lunar_date_of(whole, want.year, want.month, want.day, want.leap);
      const FourPillars pillars = four_pillars(t), whole_pillars = four_pillars(whole);
      const bool same = std::tuple{got.ok, got.year, got.month, got.day, got.leap} ==
                            std::tuple{want.ok, want.year, want.month, want.day, want.leap} &&
                        std::tie(pillars.year, pillars.month, pillars.day, pillars.hour) ==
                            std::tie(whole_pillars.year, whole_pillars.month, whole_pillars.day, whole_pillars.hour);
      if (!same && ++mismatches <= 5)
        ADD_FAILURE() << "read apart from " << text::format_date_time(whole) << " at offset " << offset;
    }
  }
  EXPECT_EQ(mismatches, 0);
}

TEST(FourPillars, ChangesExactlyAtLichun) {
  const DateTime lichun = solar_term_time(2023, 1);  // 2023-02-04 10:42
  const FourPillars before = four_pillars(add_minutes(lichun, -1));
  const FourPillars after = four_pillars(add_minutes(lichun, 1));
  EXPECT_EQ(before.year, "壬寅");
  EXPECT_EQ(before.month, "癸丑");
  EXPECT_EQ(after.year, "癸卯");
  EXPECT_EQ(after.month, "甲寅");
  EXPECT_EQ(four_pillars(lichun).year, "癸卯");  // the instant itself belongs to the new year
  EXPECT_EQ(before.day, after.day);
  EXPECT_EQ(zodiac_of(add_minutes(lichun, -1)), "虎");
  EXPECT_EQ(zodiac_of(add_minutes(lichun, 1)), "兔");
  // Month-opening terms move the month pillar; the terms between them do not.
  const DateTime jingzhe = solar_term_time(2023, 3);
  EXPECT_EQ(four_pillars(add_minutes(jingzhe, -1)).month, "甲寅");
  EXPECT_EQ(four_pillars(add_minutes(jingzhe, 1)).month, "乙卯");
  const DateTime yushui = solar_term_time(2023, 2);
  EXPECT_EQ(four_pillars(add_minutes(yushui, -1)).month, four_pillars(add_minutes(yushui, 1)).month);
}

TEST(FourPillars, KnownDateTimes) {
  struct Case {
    DateTime t;
    const char *y, *m, *d, *h;
  };
  const Case cases[] = {
      {make_date_time(1949, 10, 1, 15), "己丑", "癸酉", "甲子", "壬申"},
      {make_date_time(2000, 1, 1, 22, 59), "己卯", "丙子", "戊午", "癸亥"},
      {make_date_time(2000, 1, 1, 23, 0), "己卯", "丙子", "己未", "甲子"},  // the day turns at 23:00
      {make_date_time(2000, 1, 2, 0, 59), "己卯", "丙子", "己未", "甲子"},
      {make_date_time(2000, 1, 2, 1, 0), "己卯", "丙子", "己未", "乙丑"},
      {make_date_time(2000, 1, 10, 12), "己卯", "丁丑", "丁卯", "丙午"},  // after 小寒, before 立春
      {make_date_time(1901, 1, 1), "庚子", "戊子", "己卯", "甲子"},       // first year covered
      {make_date_time(1984, 2, 5, 8), "甲子", "丙寅", "己巳", "戊辰"},
  };
  for (const Case& c : cases) {
    const FourPillars p = four_pillars(c.t);
    EXPECT_EQ((std::array{p.year, p.month, p.day, p.hour}), (std::array<std::string, 4>{c.y, c.m, c.d, c.h})) << c.t;
  }
}

TEST(FourPillars, BadInputAndYearsUpTo1900AreEmpty) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  for (double t : {make_date_time(1900, 12, 31, 23, 59, 59), 0.0, -1.25, 100.5, -1e300, 1e300, nan,
                   -std::numeric_limits<double>::infinity(), make_date_time(2023, 13, 1), make_date_time(2023, 2, 0)}) {
    const FourPillars p = four_pillars(t);
    EXPECT_TRUE(p.year.empty() && p.month.empty() && p.day.empty() && p.hour.empty()) << t;
    EXPECT_EQ(zodiac_of(t), "") << t;
  }
  // Late years are still answered.
  EXPECT_EQ(four_pillars(make_date_time(2200, 6, 1)).year, "庚子");
  EXPECT_EQ(four_pillars(make_date_time(9999, 12, 31, 23, 59, 59)).year.size(), 4u);
}

TEST(StemBranch, NamesNayinAndZodiac) {
  const std::pair<int, const char*> names[] = {{1, "甲子"},  {2, "乙丑"}, {11, "甲戌"}, {41, "甲辰"},
                                               {60, "癸亥"}, {0, ""},     {61, ""},     {-1, ""}};
  for (auto [k, name] : names) EXPECT_EQ(stem_branch_name(k), name) << k;

  const std::pair<const char*, const char*> nayin[] = {
      {"甲子", "海中金"}, {"乙丑", "海中金"}, {"甲辰", "佛灯火"}, {"乙巳", "佛灯火"}, {"戊寅", "城墙土"},
      {"己卯", "城墙土"}, {"庚午", "路边土"}, {"辛未", "路边土"}, {"壬寅", "金泊金"}, {"癸卯", "金泊金"},
      {"壬子", "桑松木"}, {"癸丑", "桑松木"}, {"丙午", "天河水"}, {"戊午", "天上火"}, {"壬戌", "大海水"},
      {"癸亥", "大海水"}, {"甲丑", ""},       {"", ""},           {"甲子 ", ""},      {"甲", ""},
      {"abcd", ""},
  };
  for (auto [pair, name] : nayin) EXPECT_EQ(nayin_of(pair), name) << pair;
  std::set<std::string> distinct;
  for (int k = 1; k <= 60; ++k) {
    const std::string n = nayin_of(stem_branch_name(k));
    EXPECT_EQ(n.size(), 6u) << k;
    distinct.insert(n);
  }
  EXPECT_EQ(distinct.size(), 30u);

  // Twelve successive years walk the animals in order.
  const char* animals[] = {"鼠", "牛", "虎", "兔", "龙", "蛇", "马", "羊", "猴", "鸡", "狗", "猪"};
  for (int i = 0; i < 12; ++i) EXPECT_EQ(zodiac_of(make_date_time(2020 + i, 6, 1)), animals[i]) << 2020 + i;
}

TEST(LunarNumerals, YearMonthAndDayTexts) {
  EXPECT_EQ(lunar_year_text(2013), "二零一三");
  EXPECT_EQ(lunar_year_text(1900), "一九零零");
  EXPECT_EQ(lunar_year_text(0), "");
  const std::pair<int, const char*> months[] = {{1, "正"},    {2, "二"},  {9, "九"}, {10, "十"},
                                                {11, "十一"}, {12, "腊"}, {0, ""},   {13, ""}};
  for (auto [m, text] : months) EXPECT_EQ(lunar_month_text(m), text) << m;
  const std::pair<int, const char*> days[] = {{1, "初一"},  {9, "初九"},  {10, "初十"}, {11, "十一"},
                                              {19, "十九"}, {20, "二十"}, {21, "廿一"}, {29, "廿九"},
                                              {30, "三十"}, {0, ""},      {31, ""}};
  for (auto [d, text] : days) EXPECT_EQ(lunar_day_text(d), text) << d;
}

}  // namespace
}  // namespace bn::lunar
