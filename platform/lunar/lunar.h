// Lunar calendar facility: solar terms, Chinese lunar dates, the four pillars
// (stem-branch pairs of year, month, day and hour), nayin and zodiac animals.
//
// Date-times are OLE Automation dates held in a double: days since
// 1899-12-30 00:00, the fractional part being the time of day, all in China
// Standard Time (UTC+8). The zero date-time is 0.0. Every text is GBK.
//
// Everything here is computed from astronomy (the apparent longitude of the
// Sun and the new moons); the tables behind the fast paths are filled lazily
// on first use, thread-safely, and give the same answers as the direct
// computation. No function throws; bad input gives the empty or failing result.
#pragma once

#include <string>
#include <string_view>

namespace bn::lunar {

// ---- OLE date-times -------------------------------------------------------

// The date-time of a Gregorian civil date and time of day; 0.0 when any part
// is out of range (years 100..9999, months 1..12, days of that month, hours
// 0..23, minutes and seconds 0..59).
double ole_datetime(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);

struct CivilDateTime {
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
};

// The civil date and time (rounded to the whole second) of a date-time;
// false (and all zeros) for values outside 100-01-01 .. 9999-12-31 or NaN.
bool civil_of(double datetime, CivilDateTime& out);

// ---- Solar terms ----------------------------------------------------------

// Name of solar term n = 1 (立春) .. 24 (大寒), in the order 立春, 雨水, ..., 冬至,
// 小寒, 大寒; the empty text for any other n.
std::string solar_term_names(int n);

// Instant (China time, to the second) of solar term n of Gregorian year `year`:
// n = 1 (立春) .. 22 (冬至) in the order of solar_term_names, n = 23 and 24 the
// 小寒 and 大寒 of January of that same year. Years 1880..2079; 0.0 otherwise.
double solar_term_time(int year, int n);

// ---- Lunar dates ----------------------------------------------------------

// Lunar year, month (1..12), day (1..30) and leap-month flag of the date part
// of `date`, for 1901-02-19 .. 2048-12-31. Outside that range (or for NaN)
// returns false with year, month, day 0 and leap false. Months start on the
// day of the new moon, reckoned in China time (in Beijing mean time, UTC+7:45:40,
// from 1912 to 1928, as the almanacs of those years did); the leap month is
// the first month without a principal term in a winter-solstice year of 13 months.
bool lunar_date_of(double date, int& year, int& month, int& day, bool& leap);

// Lunar numerals as the calendar writes them:
//   year digits one by one: 2013 -> "二零一三" (1..9999, else empty);
//   month: 1 "正", 2..10 "二".."十", 11 "十一", 12 "腊" (else empty);
//   day: "初一".."初十", "十一".."十九", "二十", "廿一".."廿九", "三十" (else empty).
std::string lunar_year_text(int year);
std::string lunar_month_text(int month);
std::string lunar_day_text(int day);

// ---- Stem-branch pairs ----------------------------------------------------

// The k-th pair of the sexagenary cycle, 1 = "甲子" .. 60 = "癸亥"; empty outside.
std::string stem_branch_name(int k);

// Year, month, day and hour pillars, two characters each.
struct FourPillars {
    std::string year, month, day, hour;
};

// The year pillar changes at the exact instant of 立春, the month pillar at
// each of the twelve month-opening terms (立春, 惊蛰, 清明, ...), the day
// pillar at 23:00; the month stem follows the five-tiger rule and the hour stem
// the five-rat rule. All four are empty for a date-time in a year up to 1900,
// outside the OLE range or NaN.
FourPillars four_pillars(double datetime);

// Nayin name of a stem-branch pair such as "甲子" (海中金); empty for any text
// that is not one of the 60 pairs.
std::string nayin_of(std::string_view pair);

// Zodiac animal (鼠 牛 虎 兔 龙 蛇 马 羊 猴 鸡 狗 猪) of the year pillar of the
// date-time; empty when the year pillar is.
std::string zodiac_of(double datetime);

}  // namespace bn::lunar
