#include "platform/lunar/lunar.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <vector>

#include "platform/lunar/astro.h"
#include "platform/lunar/tables.h"

namespace bn::lunar {
namespace {

using std::int64_t;
using detail::floor_div;

constexpr int64_t kMsPerDay = 86'400'000;

// GBK texts, two bytes a character.
constexpr std::string_view kStems = "甲乙丙丁戊己庚辛壬癸";
constexpr std::string_view kBranches = "子丑寅卯辰巳午未申酉戌亥";
constexpr std::string_view kAnimals = "鼠牛虎兔龙蛇马羊猴鸡狗猪";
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

std::string_view char_at(std::string_view s, int i) { return s.substr(static_cast<std::size_t>(i) * 2, 2); }

int mod(int64_t a, int b) {
    const auto r = static_cast<int>(a % b);
    return r < 0 ? r + b : r;
}

// Days from 1970-01-01 of a proleptic Gregorian date (H. Hinnant's algorithm).
int64_t days_from_civil(int64_t y, int m, int d) {
    y -= m <= 2;
    const int64_t era = floor_div(y, 400);
    const int64_t yoe = y - era * 400;
    const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

void civil_from_days(int64_t z, int& y, int& m, int& d) {
    z += 719468;
    const int64_t era = floor_div(z, 146097);
    const int64_t doe = z - era * 146097;
    const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const int64_t mp = (5 * doy + 2) / 153;
    d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    y = static_cast<int>(yoe + era * 400 + (m <= 2));
}

const int64_t kOleDay0 = days_from_civil(1899, 12, 30);

int days_in_month(int y, int m) {
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (m == 2 && ((y % 4 == 0 && y % 100 != 0) || y % 400 == 0)) return 29;
    return kDays[m - 1];
}

// The OLE range: 100-01-01 .. 9999-12-31 23:59:59.
constexpr double kOleMin = -657434.0;
constexpr double kOleMax = 2958466.0;

// A date-time as milliseconds on a continuous local timeline from 1899-12-30
// 00:00 (OLE values before that origin carry the time of day as a positive
// fraction after a negative day count).
bool timeline_ms(double t, int64_t& ms) {
    if (!std::isfinite(t) || t <= kOleMin - 1.0 || t >= kOleMax) return false;
    const double day = t >= 0 ? std::floor(t) : std::ceil(t);
    const double frac = std::fabs(t - day);
    ms = static_cast<int64_t>(day) * kMsPerDay + std::llround(frac * static_cast<double>(kMsPerDay));
    return true;
}

int year_of_day(int64_t ole_day) {
    int y, m, d;
    civil_from_days(ole_day + kOleDay0, y, m, d);
    return y;
}

std::string pair_name(int k0) {
    std::string s;
    s.reserve(4);
    s.append(char_at(kStems, k0 % 10));
    s.append(char_at(kBranches, k0 % 12));
    return s;
}

// The 0-based cycle index of a stem and a branch of the same parity.
int pair_index(int stem, int branch) { return mod(6 * stem - 5 * branch, 60); }

}  // namespace

// ---- OLE date-times -------------------------------------------------------

double ole_datetime(int year, int month, int day, int hour, int minute, int second) {
    if (year < 100 || year > 9999 || month < 1 || month > 12 || day < 1 || day > days_in_month(year, month) ||
        hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59)
        return 0.0;
    const auto d = static_cast<double>(days_from_civil(year, month, day) - kOleDay0);
    const double frac = (hour * 3600.0 + minute * 60.0 + second) / 86400.0;
    return d < 0 ? d - frac : d + frac;
}

bool civil_of(double datetime, CivilDateTime& out) {
    out = CivilDateTime{};
    int64_t ms;
    if (!timeline_ms(datetime, ms)) return false;
    const int64_t secs = floor_div(ms + 500, 1000);
    const int64_t day = floor_div(secs, 86400);
    const int64_t sod = secs - day * 86400;
    CivilDateTime c;
    civil_from_days(day + kOleDay0, c.year, c.month, c.day);
    if (c.year < 100 || c.year > 9999) return false;
    c.hour = static_cast<int>(sod / 3600);
    c.minute = static_cast<int>(sod / 60 % 60);
    c.second = static_cast<int>(sod % 60);
    out = c;
    return true;
}

// ---- Solar terms ----------------------------------------------------------

std::string solar_term_names(int n) {
    if (n < 1 || n > 24) return {};
    return std::string(kTermNames[static_cast<std::size_t>(n - 1)]);
}

double solar_term_time(int year, int n) {
    if (year < 1880 || year > 2079 || n < 1 || n > 24) return 0.0;
    const int64_t index = static_cast<int64_t>(year - 1880) * 24 + (n <= 22 ? n + 1 : n - 23);
    return static_cast<double>(detail::term_ms(index)) / static_cast<double>(kMsPerDay);
}

// ---- Lunar dates ----------------------------------------------------------

bool lunar_date_of(double date, int& year, int& month, int& day, bool& leap) {
    year = month = day = 0;
    leap = false;
    int64_t ms;
    if (!timeline_ms(date, ms)) return false;
    const int64_t d = floor_div(ms, kMsPerDay);
    const detail::LunarMonth* m = detail::lunar_month_of(d);
    if (m == nullptr) return false;
    year = m->year;
    month = m->month;
    day = static_cast<int>(d - m->start_day) + 1;
    leap = m->leap;
    return true;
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

// Locates a local timeline instant among the month-opening terms; false for
// years up to 1900 and outside the OLE range.
bool pillar_position(double datetime, int64_t& ms, YearPillarPos& pos) {
    if (!timeline_ms(datetime, ms)) return false;
    if (year_of_day(floor_div(ms, kMsPerDay)) <= 1900) return false;
    const int64_t j = detail::opening_term_at_or_before(ms);
    const int jj = mod(j, 12);  // 0 = 小寒, 1 = 立春, ..., 11 = 大雪
    const int y = 1880 + static_cast<int>(floor_div(j, 12));
    pos.solar_year = jj >= 1 ? y : y - 1;
    pos.month = (jj + 11) % 12;
    return true;
}

}  // namespace

FourPillars four_pillars(double datetime) {
    int64_t ms;
    YearPillarPos pos;
    if (!pillar_position(datetime, ms, pos)) return {};
    FourPillars p;
    const int year_k = mod(pos.solar_year - 4, 60);
    p.year = pair_name(year_k);
    const int year_stem = year_k % 10;
    p.month = pair_name(pair_index((year_stem % 5 * 2 + 2 + pos.month) % 10, (2 + pos.month) % 12));

    int64_t day = floor_div(ms, kMsPerDay);
    const int hour = static_cast<int>((ms - day * kMsPerDay) / 3'600'000);
    if (hour >= 23) ++day;
    const int day_k = mod(day + 2415019 + 49, 60);  // via the Julian Day Number
    p.day = pair_name(day_k);
    const int hour_branch = (hour + 1) / 2 % 12;
    p.hour = pair_name(pair_index((day_k % 10 % 5 * 2 + hour_branch) % 10, hour_branch));
    return p;
}

std::string nayin_of(std::string_view pair) {
    if (pair.size() != 4) return {};
    for (int k = 0; k < 60; ++k)
        if (char_at(kStems, k % 10) == pair.substr(0, 2) && char_at(kBranches, k % 12) == pair.substr(2, 2))
            return std::string(kNayin[static_cast<std::size_t>(k / 2)]);
    return {};
}

std::string zodiac_of(double datetime) {
    int64_t ms;
    YearPillarPos pos;
    if (!pillar_position(datetime, ms, pos)) return {};
    return std::string(char_at(kAnimals, mod(pos.solar_year - 4, 12)));
}

}  // namespace bn::lunar
