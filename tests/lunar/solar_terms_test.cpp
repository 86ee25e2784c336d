#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <thread>
#include <vector>

#include "platform/lunar/astro.h"
#include "platform/lunar/lunar.h"
#include "platform/lunar/tables.h"

namespace bn::lunar {
namespace {

using text::DateTime;
using text::make_date_time;
using text::seconds_between;

// The first calls of the process come from several threads at once while the
// tables are still cold; every thread must see the same answers.
TEST(LunarTables, ColdStartFromManyThreadsAgrees) {
  std::vector<std::thread> threads;
  std::vector<DateTime> terms(4);
  std::vector<std::string> pillars(4);
  for (int i = 0; i < 4; ++i)
    threads.emplace_back([&, i] {
      terms[i] = solar_term_time(2023, 1);
      pillars[i] = four_pillars(make_date_time(2023, 5, 1, 12)).month;
    });
  for (auto& t : threads) t.join();
  for (int i = 1; i < 4; ++i) {
    EXPECT_EQ(terms[i], terms[0]);
    EXPECT_EQ(pillars[i], pillars[0]);
  }
}

struct PublishedTerm {
  int year, n, month, day, hour, minute;
};

// Instants as published (China Standard Time, to the minute): the 24 terms of
// 2023, and the 小寒, 立春, equinoxes and solstices of other years, some before
// 1899-12-30 where date-times keep the time of day counting forward.
const PublishedTerm kPublished[] = {
    {2023, 23, 1, 5, 23, 5},    {2023, 24, 1, 20, 16, 30}, {2023, 1, 2, 4, 10, 43},    {2023, 2, 2, 19, 6, 34},
    {2023, 3, 3, 6, 4, 36},     {2023, 4, 3, 21, 5, 24},   {2023, 5, 4, 5, 9, 13},     {2023, 6, 4, 20, 16, 14},
    {2023, 7, 5, 6, 2, 19},     {2023, 8, 5, 21, 15, 9},   {2023, 9, 6, 6, 6, 18},     {2023, 10, 6, 21, 22, 58},
    {2023, 11, 7, 7, 16, 31},   {2023, 12, 7, 23, 9, 50},  {2023, 13, 8, 8, 2, 23},    {2023, 14, 8, 23, 17, 1},
    {2023, 15, 9, 8, 5, 27},    {2023, 16, 9, 23, 14, 50}, {2023, 17, 10, 8, 21, 16},  {2023, 18, 10, 24, 0, 21},
    {2023, 19, 11, 8, 0, 36},   {2023, 20, 11, 22, 22, 3}, {2023, 21, 12, 7, 17, 33},  {2023, 22, 12, 22, 11, 27},
    {2000, 4, 3, 20, 15, 35},   {2000, 10, 6, 21, 9, 48},  {2000, 16, 9, 23, 1, 27},   {2000, 22, 12, 21, 21, 37},
    {2010, 4, 3, 21, 1, 32},    {2010, 10, 6, 21, 19, 28}, {2010, 16, 9, 23, 11, 9},   {2010, 22, 12, 22, 7, 38},
    {2020, 4, 3, 20, 11, 50},   {2020, 10, 6, 21, 5, 44},  {2020, 16, 9, 22, 21, 31},  {2020, 22, 12, 21, 18, 2},
    {2024, 1, 2, 4, 16, 27},    {2024, 4, 3, 20, 11, 6},   {2024, 10, 6, 21, 4, 51},   {2024, 16, 9, 22, 20, 44},
    {2024, 22, 12, 21, 17, 20}, {2025, 4, 3, 20, 17, 1},   {2025, 10, 6, 21, 10, 42},  {2025, 16, 9, 23, 2, 19},
    {2025, 22, 12, 21, 23, 3},  {1880, 23, 1, 6, 5, 42},   {1880, 1, 2, 4, 17, 30},    {1880, 4, 3, 20, 13, 14},
    {1880, 10, 6, 21, 9, 32},   {1880, 16, 9, 23, 0, 7},   {1880, 22, 12, 21, 18, 18}, {1890, 23, 1, 5, 16, 2},
    {1890, 1, 2, 4, 3, 51},     {1890, 4, 3, 20, 23, 41},  {1890, 10, 6, 21, 19, 54},  {1890, 16, 9, 23, 10, 23},
    {1890, 22, 12, 22, 4, 45},  {1899, 23, 1, 5, 20, 17},  {1899, 1, 2, 4, 8, 7},      {1899, 4, 3, 21, 3, 46},
    {1899, 10, 6, 21, 23, 46},  {1899, 16, 9, 23, 14, 30}, {1899, 22, 12, 22, 8, 56},
};

TEST(SolarTerms, AgreeWithPublishedInstantsWithinAMinute) {
  for (const PublishedTerm& p : kPublished) {
    const DateTime published = make_date_time(p.year, p.month, p.day, p.hour, p.minute);
    EXPECT_LE(std::abs(seconds_between(solar_term_time(p.year, p.n), published)), 60)
        << p.year << " term " << p.n << ": " << text::format_date_time(solar_term_time(p.year, p.n));
  }
  // Read back in parts: 立春 of 1880 came at 17:30 China time on February 4.
  const text::DateTimeParts lichun = text::date_time_parts(solar_term_time(1880, 1));
  EXPECT_EQ((std::array{lichun.year, lichun.month, lichun.day, lichun.hour, lichun.minute}),
            (std::array{1880, 2, 4, 17, 30}));
}

// Every term of 1880-2079 against an independent high-precision computation
// (reference/make_solar_terms.py, seconds since 1899-12-30 00:00 China time), to
// well under a minute, read as the program reads a date-time.
TEST(SolarTerms, AgreeWithIndependentEphemerisForEveryYear) {
  std::ifstream in(LUNAR_REFERENCE_DIR "/solar_terms.txt");
  ASSERT_TRUE(in) << "missing reference file";
  std::int64_t index, seconds;
  int rows = 0;
  std::int64_t worst = 0;
  while (in >> index >> seconds) {
    const int year = 1880 + static_cast<int>(index / 24);
    const int j = static_cast<int>(index % 24);
    const int n = j >= 2 ? j - 1 : j + 23;
    const std::int64_t ours = seconds_between(text::kZeroDateTime, solar_term_time(year, n));
    const std::int64_t diff = std::abs(ours - seconds);
    worst = std::max(worst, diff);
    ASSERT_LE(diff, 20) << year << " term " << n;
    ++rows;
  }
  EXPECT_EQ(rows, 200 * 24);
  RecordProperty("worst_seconds", static_cast<int>(worst));
}

TEST(SolarTerms, YearsAndNumbersOutsideTheRangeGiveZero) {
  for (auto [year, n] :
       {std::pair{1879, 1}, {2080, 1}, {1880, 0}, {2000, 25}, {2000, -3}, {-2147483647 - 1, 1}, {2147483647, 24}})
    EXPECT_EQ(solar_term_time(year, n), text::kZeroDateTime) << year << " " << n;
  EXPECT_NE(solar_term_time(1880, 23), text::kZeroDateTime);
  EXPECT_NE(solar_term_time(2079, 22), text::kZeroDateTime);
}

// Within each year: 小寒, 大寒 in January, then 立春 .. 冬至 in order; from one term to the
// next 14-16 days, also from each 冬至 to the next 小寒 (across 1899-12-30 too).
TEST(SolarTerms, EveryYearRunsInOrderFromJanuaryToDecember) {
  DateTime previous = text::kZeroDateTime;
  for (int year = 1880; year <= 2079; ++year) {
    std::vector<DateTime> t = {solar_term_time(year, 23), solar_term_time(year, 24)};
    for (int n = 1; n <= 22; ++n) t.push_back(solar_term_time(year, n));
    const text::DateTimeParts first = text::date_time_parts(t.front()), last = text::date_time_parts(t.back());
    EXPECT_EQ((std::array{first.year, first.month, last.year, last.month}), (std::array{year, 1, year, 12}));
    EXPECT_GE(last.day, 21) << year;
    for (std::size_t i = 0; i < t.size(); ++i) {
      if (i == 0 && year == 1880) continue;
      const std::int64_t gap = seconds_between(i == 0 ? previous : t[i - 1], t[i]);
      EXPECT_GT(gap, 14 * 86400) << year << " " << i;
      EXPECT_LT(gap, 16 * 86400 + 43200) << year << " " << i;
    }
    previous = t.back();
  }
}

TEST(SolarTerms, TableAnswersMatchDirectComputation) {
  for (std::int64_t i : {0, 1, 2400, 3433, 200 * 24 - 1, 221 * 24 - 1})
    EXPECT_EQ(detail::term_seconds(i), astro::solar_term_seconds(i)) << i;
  // Past the table the pillars are computed directly and stay continuous.
  const DateTime last_in_table = text::date_time_of_linear_seconds(detail::term_seconds(221 * 24 - 1));  // 冬至 2100
  EXPECT_EQ(four_pillars(text::add_days(last_in_table, 10)).month,
            four_pillars(text::add_days(last_in_table, 1)).month);
  const DateTime xiaohan_2101 = text::date_time_of_linear_seconds(detail::term_seconds(221 * 24));
  EXPECT_NE(four_pillars(text::add_minutes(xiaohan_2101, -1)).month,
            four_pillars(text::add_minutes(xiaohan_2101, 1)).month);
}

TEST(SolarTerms, Names) {
  const std::pair<int, const char*> cases[] = {{1, "立春"},  {2, "雨水"},  {4, "春分"}, {22, "冬至"},
                                               {23, "小寒"}, {24, "大寒"}, {0, ""},     {25, ""}};
  for (auto [n, name] : cases) EXPECT_EQ(solar_term_names(n), name) << n;
}

}  // namespace
}  // namespace bn::lunar
