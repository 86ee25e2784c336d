/*
 * Turns date-times into lunar dates, solar term instants and stem-branch pillars, and lunar dates
 * back into date-times. Date-times first become whole seconds on the linear scale; days come from
 * flooring those seconds, and months and terms are looked up through the helpers of tables.h. The
 * pillars and the zodiac animal share pillar_position, which finds the month-opening term in
 * force. Names are cut from constant texts by index, after range checks or modulo steps that keep
 * the index inside them.
 */
#include "platform/lunar/lunar.h"

#include <array>
#include <cstdint>

#include "platform/lunar/tables.h"

namespace bn::lunar {
namespace {

using detail::floor_div;
using detail::kSecondsPerDay;
using std::int64_t;

// GBK texts, two bytes a character.
constexpr std::string_view kStems = "甲乙丙丁戊己庚辛壬癸";
constexpr std::string_view kBranches = "子丑寅卯辰巳午未申酉戌亥";
constexpr std::string_view kAnimals = "鼠牛虎兔龙蛇马羊猴鸡狗猪";
// Index 10 holds 十, so months and days up to ten need no special case.
constexpr std::string_view kDigits = "零一二三四五六七八九十";

// Nayin of pairs 2i and 2i+1 of the cycle.
constexpr std::array<std::string_view, 30> kNayin = {
    "海中金", "炉中火", "大林木", "路边土", "剑锋金", "山头火", "涧下水", "城墙土", "白蜡金", "杨柳木",
    "泉中水", "屋上土", "霹雳火", "松柏木", "长流水", "沙中金", "山下火", "平地木", "壁上土", "金泊金",
    "佛灯火", "天河水", "大驿土", "钗钏金", "桑松木", "大溪水", "沙中土", "天上火", "石榴木", "大海水",
};

constexpr std::array<std::string_view, 24> kTermNames = {
    "立春", "雨水", "惊蛰", "春分", "清明", "谷雨", "立夏", "小满", "芒种", "夏至", "小暑", "大暑",
    "立秋", "处暑", "白露", "秋分", "寒露", "霜降", "立冬", "小雪", "大雪", "冬至", "小寒", "大寒",
};

// `i` counts characters, not bytes, and must lie inside the text: substr throws for a start beyond
// the end.
std::string_view char_at(std::string_view s, int i) { return s.substr(static_cast<std::size_t>(i) * 2, 2); }

// Gives 0..b-1 for a positive b even when `a` is negative, where % alone would not: mod(-50, 60)
// is 10.
int mod(int64_t a, int b) {
  const auto r = static_cast<int>(a % b);
  return r < 0 ? r + b : r;
}

// The first second whose four pillars are given: 1901-01-01 00:00.
int64_t first_pillar_second() {
  static const int64_t first = [] {
    int64_t s = 0;
    text::linear_seconds_of(text::make_date_time(1901, 1, 1), s);
    return s;
  }();
  return first;
}

std::string pair_name(int k0) {
  std::string s;
  s.reserve(4);
  s.append(char_at(kStems, k0 % 10));
  s.append(char_at(kBranches, k0 % 12));
  return s;
}

// The 0-based cycle index of the day pillar of 1899-12-30, day 0 of the linear scale: 壬申.
constexpr int kPairOfDayZero = 8;

// The 0-based cycle index of a stem and a branch of the same parity.
int pair_index(int stem, int branch) { return mod(6 * stem - 5 * branch, 60); }

}  // namespace

// ---- Solar terms ----------------------------------------------------------

std::string solar_term_names(int n) {
  if (n < 1 || n > 24) return {};
  return std::string(kTermNames[static_cast<std::size_t>(n - 1)]);
}

DateTime solar_term_time(int year, int n) {
  if (year < 1880 || year > 2079 || n < 1 || n > 24) return text::kZeroDateTime;
  // The index counts from 小寒 in January, but n counts from 立春, so n = 23 and 24 map to 0 and 1 and
  // the others to n + 1. 立春 of 2000 is 120 * 24 + 2 = 2882.
  const int64_t index = static_cast<int64_t>(year - 1880) * 24 + (n <= 22 ? n + 1 : n - 23);
  return text::date_time_of_linear_seconds(detail::term_seconds(index));
}

// ---- Lunar dates ----------------------------------------------------------

bool lunar_date_of(DateTime date, int& year, int& month, int& day, bool& leap) {
  year = month = day = 0;
  leap = false;
  int64_t seconds;
  if (!text::linear_seconds_of(date, seconds)) return false;
  // Flooring keeps the time of day out and also puts instants before day 0 on the right day.
  const int64_t d = floor_div(seconds, kSecondsPerDay);
  const detail::LunarMonth* m = detail::lunar_month_of(d);
  if (m == nullptr) return false;
  year = m->year;
  month = m->month;
  day = static_cast<int>(d - m->start_day) + 1;
  leap = m->leap;
  return true;
}

bool date_of_lunar(int year, int month, int day, bool leap, DateTime& date) {
  date = text::kZeroDateTime;
  const detail::LunarMonth* m = detail::find_lunar_month(year, month, leap);
  // A month's length is the distance to the next entry's start, so an entry that is found must
  // have a successor in the table.
  if (m == nullptr || day < 1 || day > (m + 1)->start_day - m->start_day) return false;
  const int64_t d = int64_t{m->start_day} + day - 1;
  // Needed besides the length check, because the last month runs past the range: 2048 冬月廿八 exists
  // but lies after 2048-12-31.
  if (d < detail::kFirstLunarDay || d > detail::kLastLunarDay) return false;
  date = text::date_time_of_linear_seconds(d * kSecondsPerDay);
  return true;
}

int lunar_month_days(int year, int month, bool leap) {
  const detail::LunarMonth* m = detail::find_lunar_month(year, month, leap);
  return m == nullptr ? 0 : (m + 1)->start_day - m->start_day;
}

int leap_month_of(int year) {
  for (int month = 1; month <= 12; ++month)
    if (detail::find_lunar_month(year, month, true) != nullptr) return month;
  return 0;
}

std::string lunar_year_text(int year) {
  if (year < 1 || year > 9999) return {};
  std::string s;
  for (char c : std::to_string(year)) s.append(char_at(kDigits, c - '0'));
  return s;
}

std::string lunar_month_text(int month) {
  if (month < 1 || month > 12) return {};
  if (month == 1) return "正";
  if (month == 11) return "十一";
  if (month == 12) return "腊";
  return std::string(char_at(kDigits, month));
}

std::string lunar_day_text(int day) {
  if (day < 1 || day > 30) return {};
  if (day <= 10) return "初" + std::string(char_at(kDigits, day));
  if (day < 20) return "十" + std::string(char_at(kDigits, day - 10));
  // Day 20 has its own text, as the rule for the teens would give 十十.
  if (day == 20) return "二十";
  if (day < 30) return "廿" + std::string(char_at(kDigits, day - 20));
  return "三十";
}

// ---- Stem-branch pairs ----------------------------------------------------

std::string stem_branch_name(int k) {
  if (k < 1 || k > 60) return {};
  return pair_name(k - 1);
}

namespace {

struct YearPillarPos {
  int solar_year;  // the year whose 立春 opened the pillar year
  int month;       // 0 = 寅 month (from 立春) .. 11 = 丑 month (from 小寒)
};

// Locates a date-time among the month-opening terms, giving its linear seconds
// too; false for years up to 1900 and outside the valid range.
bool pillar_position(DateTime datetime, int64_t& seconds, YearPillarPos& pos) {
  if (!text::linear_seconds_of(datetime, seconds) || seconds < first_pillar_second()) return false;
  // Opening terms are counted twelve to a year from 小寒 of 1880, so j = 252 is 小寒 of 1901.
  const int64_t j = detail::opening_term_at_or_before(seconds);
  const int jj = mod(j, 12);  // 0 = 小寒, 1 = 立春, ..., 11 = 大雪
  const int y = 1880 + static_cast<int>(floor_div(j, 12));
  // Between 小寒 and 立春 the old pillar year still runs: j = 252 gives jj = 0, solar_year 1900 and
  // month 11.
  pos.solar_year = jj >= 1 ? y : y - 1;
  pos.month = (jj + 11) % 12;
  return true;
}

}  // namespace

FourPillars four_pillars(DateTime datetime) {
  int64_t seconds;
  YearPillarPos pos;
  if (!pillar_position(datetime, seconds, pos)) return {};
  FourPillars p;
  // Year 4 opens a cycle, so 1984 gives 1980 mod 60 = 0, 甲子.
  const int year_k = mod(pos.solar_year - 4, 60);
  p.year = pair_name(year_k);
  const int year_stem = year_k % 10;
  // 寅 is branch 2, hence the 2 added to both numbers, which also keeps their parity equal for
  // pair_index. Year stem 0 and month 0 give stem 2 and branch 2, 丙寅.
  p.month = pair_name(pair_index((year_stem % 5 * 2 + 2 + pos.month) % 10, (2 + pos.month) % 12));

  int64_t day = floor_div(seconds, kSecondsPerDay);
  const int hour = static_cast<int>((seconds - day * kSecondsPerDay) / 3600);
  // Must come before day_k is taken, since the hour stem at 23:00 follows the new day's stem.
  if (hour >= 23) ++day;
  const int day_k = mod(day + kPairOfDayZero, 60);
  p.day = pair_name(day_k);
  // Double hours start at odd hours: 23 and 0 both give 0 (子), 13 and 14 give 7 (未).
  const int hour_branch = (hour + 1) / 2 % 12;
  p.hour = pair_name(pair_index((day_k % 10 % 5 * 2 + hour_branch) % 10, hour_branch));
  return p;
}

std::string nayin_of(std::string_view pair) {
  if (pair.size() != 4) return {};
  // Searching the whole cycle also rejects a stem and branch that never meet, such as 甲丑.
  for (int k = 0; k < 60; ++k)
    if (char_at(kStems, k % 10) == pair.substr(0, 2) && char_at(kBranches, k % 12) == pair.substr(2, 2))
      return std::string(kNayin[static_cast<std::size_t>(k / 2)]);
  return {};
}

std::string zodiac_of(DateTime datetime) {
  int64_t seconds;
  YearPillarPos pos;
  if (!pillar_position(datetime, seconds, pos)) return {};
  return std::string(char_at(kAnimals, mod(pos.solar_year - 4, 12)));
}

}  // namespace bn::lunar
