// Lunar calendar facility: solar terms, Chinese lunar dates, the four pillars
// (stem-branch pairs of year, month, day and hour), nayin and zodiac animals.
//
// Date-times are the text facility's (platform/text/datetime.h: OLE Automation
// dates, built with make_date_time and read with date_time_parts), all in China
// Standard Time (UTC+8); every reading rounds to the second as date_time_parts
// does, and all arithmetic on them is done on that facility's linear scale.
// The zero date-time is 0.0. Every text is GBK.
//
// Everything here is computed from astronomy (the apparent longitude of the
// Sun and the new moons); the tables behind the fast paths are filled lazily
// on first use, thread-safely, and give the same answers as the direct
// computation. No function throws; bad input gives the empty or failing result.
#pragma once

#include <string>
#include <string_view>

#include "platform/text/datetime.h"

namespace bn::lunar {

using text::DateTime;

// ---- Solar terms ----------------------------------------------------------

// Name of solar term n = 1 (立春) .. 24 (大寒), in the order 立春, 雨水, ..., 冬至,
// 小寒, 大寒; the empty text for any other n.
std::string solar_term_names(int n);

// Instant (China time, to the second) of solar term n of Gregorian year `year`:
// n = 1 (立春) .. 22 (冬至) in the order of solar_term_names, n = 23 and 24 the
// 小寒 and 大寒 of January of that same year. Years 1880..2079; the zero
// date-time otherwise.
DateTime solar_term_time(int year, int n);

// ---- Lunar dates ----------------------------------------------------------

// Lunar year, month (1..12), day (1..30) and leap-month flag of the date part
// of `date`, for 1901-02-19 .. 2048-12-31. Outside that range (or for NaN)
// returns false with year, month, day 0 and leap false. Months start on the
// day of the new moon, reckoned in China time (in Beijing mean time, UTC+7:45:40,
// from 1912 to 1928, as the almanacs of those years did); the leap month is
// the first month without a principal term in a winter-solstice year of 13 months.
bool lunar_date_of(DateTime date, int& year, int& month, int& day, bool& leap);

// The way back: the date (at 00:00) of lunar day `day` of lunar month `month` (1..12, `leap`
// for the leap month after it) of lunar year `year`. False, with `date` the zero date-time,
// for a lunar date that does not exist or lies outside 1901 正月初一 (1901-02-19) ..
// 2048 冬月廿七 (2048-12-31).
bool date_of_lunar(int year, int month, int day, bool leap, DateTime& date);

// Days of a lunar month (29 or 30); 0 for a month that does not exist or holds no day of
// 1901-02-19 .. 2048-12-31 (the last, 2048 冬月, counts its whole length).
int lunar_month_days(int year, int month, bool leap);

// The month that lunar year `year` repeats as a leap month (1..12); 0 for none and for years
// outside 1901..2048.
int leap_month_of(int year);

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
// outside the valid range of date-times or NaN.
FourPillars four_pillars(DateTime datetime);

// Nayin name of a stem-branch pair such as "甲子" (海中金); empty for any text
// that is not one of the 60 pairs.
std::string nayin_of(std::string_view pair);

// Zodiac animal (鼠 牛 虎 兔 龙 蛇 马 羊 猴 鸡 狗 猪) of the year pillar of the
// date-time; empty when the year pillar is.
std::string zodiac_of(DateTime datetime);

}  // namespace bn::lunar
