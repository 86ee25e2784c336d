#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <fstream>
#include <thread>
#include <vector>

#include "platform/lunar/astro.h"
#include "platform/lunar/lunar.h"
#include "platform/lunar/tables.h"

namespace bn::lunar {
namespace {

double seconds_between(double a, double b) { return std::fabs(a - b) * 86400.0; }

// The first calls of the process come from several threads at once while the
// tables are still cold; every thread must see the same answers.
TEST(LunarTables, ColdStartFromManyThreadsAgrees) {
    std::vector<std::thread> threads;
    std::vector<double> terms(4);
    std::vector<std::string> pillars(4);
    for (int i = 0; i < 4; ++i)
        threads.emplace_back([&, i] {
            terms[i] = solar_term_time(2023, 1);
            pillars[i] = four_pillars(ole_datetime(2023, 5, 1, 12)).month;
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
// 2023, and equinoxes and solstices of other years.
const PublishedTerm kPublished[] = {
    {2023, 23, 1, 5, 23, 5},   {2023, 24, 1, 20, 16, 30}, {2023, 1, 2, 4, 10, 43},  {2023, 2, 2, 19, 6, 34},
    {2023, 3, 3, 6, 4, 36},    {2023, 4, 3, 21, 5, 24},   {2023, 5, 4, 5, 9, 13},   {2023, 6, 4, 20, 16, 14},
    {2023, 7, 5, 6, 2, 19},    {2023, 8, 5, 21, 15, 9},   {2023, 9, 6, 6, 6, 18},   {2023, 10, 6, 21, 22, 58},
    {2023, 11, 7, 7, 16, 31},  {2023, 12, 7, 23, 9, 50},  {2023, 13, 8, 8, 2, 23},  {2023, 14, 8, 23, 17, 1},
    {2023, 15, 9, 8, 5, 27},   {2023, 16, 9, 23, 14, 50}, {2023, 17, 10, 8, 21, 16}, {2023, 18, 10, 24, 0, 21},
    {2023, 19, 11, 8, 0, 36},  {2023, 20, 11, 22, 22, 3}, {2023, 21, 12, 7, 17, 33}, {2023, 22, 12, 22, 11, 27},
    {2000, 4, 3, 20, 15, 35},  {2000, 10, 6, 21, 9, 48},  {2000, 16, 9, 23, 1, 27},  {2000, 22, 12, 21, 21, 37},
    {2010, 4, 3, 21, 1, 32},   {2010, 10, 6, 21, 19, 28}, {2010, 16, 9, 23, 11, 9},  {2010, 22, 12, 22, 7, 38},
    {2020, 4, 3, 20, 11, 50},  {2020, 10, 6, 21, 5, 44},  {2020, 16, 9, 22, 21, 31}, {2020, 22, 12, 21, 18, 2},
    {2024, 1, 2, 4, 16, 27},   {2024, 4, 3, 20, 11, 6},   {2024, 10, 6, 21, 4, 51},  {2024, 16, 9, 22, 20, 44},
    {2024, 22, 12, 21, 17, 20}, {2025, 4, 3, 20, 17, 1},  {2025, 10, 6, 21, 10, 42}, {2025, 16, 9, 23, 2, 19},
    {2025, 22, 12, 21, 23, 3},
};

TEST(SolarTerms, AgreeWithPublishedInstantsWithinAMinute) {
    for (const PublishedTerm& p : kPublished) {
        const double published = ole_datetime(p.year, p.month, p.day, p.hour, p.minute);
        EXPECT_LE(seconds_between(solar_term_time(p.year, p.n), published), 60.0)
            << p.year << " term " << p.n;
    }
}

// Every term of 1880-2079 against an independent high-precision computation
// (reference/make_solar_terms.py), to well under a minute.
TEST(SolarTerms, AgreeWithIndependentEphemerisForEveryYear) {
    std::ifstream in(LUNAR_REFERENCE_DIR "/solar_terms.txt");
    ASSERT_TRUE(in) << "missing reference file";
    std::int64_t index, seconds;
    int rows = 0;
    double worst = 0;
    while (in >> index >> seconds) {
        const int year = 1880 + static_cast<int>(index / 24);
        const int j = static_cast<int>(index % 24);
        const int n = j >= 2 ? j - 1 : j + 23;
        const double ours = solar_term_time(year, n);
        const double diff = std::fabs(ours * 86400.0 - static_cast<double>(seconds));
        worst = std::max(worst, diff);
        ASSERT_LE(diff, 20.0) << year << " term " << n;
        ++rows;
    }
    EXPECT_EQ(rows, 200 * 24);
    RecordProperty("worst_seconds", static_cast<int>(worst));
}

TEST(SolarTerms, YearsAndNumbersOutsideTheRangeGiveZero) {
    for (auto [year, n] : {std::pair{1879, 1}, {2080, 1}, {1880, 0}, {2000, 25}, {2000, -3}, {-2147483647 - 1, 1},
                           {2147483647, 24}})
        EXPECT_EQ(solar_term_time(year, n), 0.0) << year << " " << n;
    EXPECT_NE(solar_term_time(1880, 23), 0.0);
    EXPECT_NE(solar_term_time(2079, 22), 0.0);
}

// Within each year: 小寒, 大寒 in January, then 立春 .. 冬至 in order, 14-16 days apart.
TEST(SolarTerms, EveryYearRunsInOrderFromJanuaryToDecember) {
    for (int year = 1880; year <= 2079; ++year) {
        std::vector<double> t = {solar_term_time(year, 23), solar_term_time(year, 24)};
        for (int n = 1; n <= 22; ++n) t.push_back(solar_term_time(year, n));
        CivilDateTime first, last;
        ASSERT_TRUE(civil_of(t.front(), first));
        ASSERT_TRUE(civil_of(t.back(), last));
        EXPECT_EQ(first.month, 1) << year;
        EXPECT_EQ(last.month, 12) << year;
        EXPECT_GE(last.day, 21) << year;
        for (std::size_t i = 1; i < t.size(); ++i) {
            EXPECT_GT(t[i] - t[i - 1], 14.0) << year << " " << i;
            EXPECT_LT(t[i] - t[i - 1], 16.5) << year << " " << i;
        }
    }
}

TEST(SolarTerms, TableAnswersMatchDirectComputation) {
    for (std::int64_t i : {0, 1, 2400, 3433, 200 * 24 - 1, 221 * 24 - 1})
        EXPECT_EQ(detail::term_ms(i), astro::solar_term_ms(i)) << i;
    // Past the table the pillars are computed directly and stay continuous.
    const double last_in_table = static_cast<double>(detail::term_ms(221 * 24 - 1)) / 86'400'000.0;  // 冬至 2100
    EXPECT_EQ(four_pillars(last_in_table + 10).month, four_pillars(last_in_table + 1).month);
    const double xiaohan_2101 = static_cast<double>(detail::term_ms(221 * 24)) / 86'400'000.0;
    EXPECT_NE(four_pillars(xiaohan_2101 - 1.0 / 1440).month, four_pillars(xiaohan_2101 + 1.0 / 1440).month);
}

TEST(SolarTerms, Names) {
    const std::pair<int, const char*> cases[] = {{1, "立春"}, {2, "雨水"}, {4, "春分"},  {22, "冬至"},
                                                 {23, "小寒"}, {24, "大寒"}, {0, ""},      {25, ""}};
    for (auto [n, name] : cases) EXPECT_EQ(solar_term_names(n), name) << n;
}

}  // namespace
}  // namespace bn::lunar
