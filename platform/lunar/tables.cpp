#include "platform/lunar/tables.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/lunar/astro.h"

namespace bn::lunar::detail {
namespace {

using std::int64_t;

constexpr int64_t kTermsPerYear = 24;
constexpr int64_t kTableTerms = (kLastTableYear - kFirstTableYear + 1) * kTermsPerYear;

struct Tables {
  std::vector<int64_t> terms;      // kTableTerms instants, in seconds
  std::vector<LunarMonth> months;  // consecutive months, plus one sentinel start
};

// The almanacs of 1912-1928 were reckoned in the local mean time of Beijing (116°25' E,
// UTC+7:45:40); from 1929 on they use China Standard Time (UTC+8). A new moon or a term
// in the first 14 min 20 s after midnight China time thus fell on the day before in those
// years (the first month of 1916, 十月 of 1914 and of 1920). The Qing almanacs of
// 1901-1911 had their own, older reckoning, whose months China time reproduces (among
// them 四月 of 1906, whose new moon came 6 minutes after midnight China time).
constexpr int64_t kBeijingMeanTimeFrom = int64_t{4'384} * kSecondsPerDay;    // 1912-01-01 00:00
constexpr int64_t kBeijingMeanTimeUntil = int64_t{10'594} * kSecondsPerDay;  // 1929-01-01 00:00
constexpr int64_t kBeijingMeanTimeLag = 14 * 60 + 20;

// The almanac day of an instant given in China time.
std::int32_t calendar_day_of(int64_t china_seconds) {
  if (china_seconds >= kBeijingMeanTimeFrom && china_seconds < kBeijingMeanTimeUntil)
    china_seconds -= kBeijingMeanTimeLag;
  return static_cast<std::int32_t>(floor_div(china_seconds, kSecondsPerDay));
}

std::int32_t calendar_day_of_jd(double jd_ut) {
  return calendar_day_of(static_cast<int64_t>(std::floor(astro::china_seconds_of_jd(jd_ut))));
}

std::int32_t term_day(const std::vector<int64_t>& terms, int64_t index) {
  return calendar_day_of(terms[static_cast<std::size_t>(index)]);
}

// Months from the winter-solstice month of 1900 to that of 2049: for each
// solstice-to-solstice span, a 13-month span gets a leap month, the first
// month after the solstice month that holds no principal term.
std::vector<LunarMonth> build_months(const std::vector<int64_t>& terms) {
  auto solstice_index = [](int year) { return int64_t{year - kFirstTableYear} * kTermsPerYear + 23; };

  // Days of the principal terms (odd indexes: 大寒, 雨水, ..., 冬至).
  std::vector<std::int32_t> principal;
  for (int64_t i = solstice_index(1899); i <= solstice_index(2050); i += 2) principal.push_back(term_day(terms, i));

  // New moon days from before the solstice of 1900 to after that of 2049.
  std::vector<std::int32_t> moons;
  auto jd_of_term = [&](int64_t index) {
    return astro::jd_of_china_seconds(static_cast<double>(terms[static_cast<std::size_t>(index)]));
  };
  const double first_jd = jd_of_term(solstice_index(1900)) - 40.0;
  const double last_jd = jd_of_term(solstice_index(2049)) + 40.0;
  for (int64_t k = astro::new_moon_index_after(first_jd);; ++k) {
    const double jd = astro::new_moon_jd(k);
    if (jd > last_jd) break;
    moons.push_back(calendar_day_of_jd(jd));
  }
  // Index of the month holding a day.
  auto month_holding = [&](std::int32_t day) {
    return static_cast<std::size_t>(std::upper_bound(moons.begin(), moons.end(), day) - moons.begin() - 1);
  };
  auto has_principal_term = [&](std::int32_t from, std::int32_t to) {
    auto it = std::lower_bound(principal.begin(), principal.end(), from);
    return it != principal.end() && *it < to;
  };

  std::vector<LunarMonth> months;
  for (int s = 1901; s <= 2049; ++s) {
    const std::size_t i0 = month_holding(term_day(terms, solstice_index(s - 1)));
    const std::size_t i1 = month_holding(term_day(terms, solstice_index(s)));
    std::size_t leap = 0;
    if (i1 - i0 == 13) {
      for (std::size_t i = i0 + 1; i < i1; ++i) {
        if (!has_principal_term(moons[i], moons[i + 1])) {
          leap = i;
          break;
        }
      }
    }
    int number = 11;
    int year = s - 1;
    for (std::size_t i = i0; i < i1; ++i) {
      const bool is_leap = i == leap;
      if (i > i0 && !is_leap) {
        number = number % 12 + 1;
        if (number == 1) year = s;
      }
      months.push_back({moons[i], static_cast<std::int16_t>(year), static_cast<std::int8_t>(number), is_leap});
    }
    if (s == 2049) months.push_back({moons[i1], 0, 0, false});  // end of the last month
  }
  return months;
}

const Tables& tables() {
  static const Tables t = [] {
    Tables built;
    built.terms.resize(static_cast<std::size_t>(kTableTerms));
    for (int64_t i = 0; i < kTableTerms; ++i) built.terms[static_cast<std::size_t>(i)] = astro::solar_term_seconds(i);
    built.months = build_months(built.terms);
    return built;
  }();
  return t;
}

}  // namespace

int64_t term_seconds(int64_t index) {
  if (index >= 0 && index < kTableTerms) return tables().terms[static_cast<std::size_t>(index)];
  return astro::solar_term_seconds(index);
}

int64_t opening_term_at_or_before(int64_t seconds) {
  // The 小寒 of 1880 is near day -7298; opening terms come every twelfth of a year.
  constexpr double kFirst = -7297.8 * kSecondsPerDay;
  constexpr double kSpacing = 365.2422 / 12.0 * kSecondsPerDay;
  auto j = static_cast<int64_t>(std::floor((static_cast<double>(seconds) - kFirst) / kSpacing));
  while (term_seconds(2 * j) > seconds) --j;
  while (term_seconds(2 * j + 2) <= seconds) ++j;
  return j;
}

const LunarMonth* lunar_month_of(int64_t day) {
  if (day < kFirstLunarDay || day > kLastLunarDay) return nullptr;
  const std::vector<LunarMonth>& months = tables().months;
  auto it = std::upper_bound(months.begin(), months.end(), day,
                             [](int64_t day, const LunarMonth& m) { return day < m.start_day; });
  if (it == months.begin() || it == months.end()) return nullptr;
  return &*(it - 1);
}

const LunarMonth* find_lunar_month(int year, int month, bool leap) {
  const std::vector<LunarMonth>& months = tables().months;
  // The months run in order of (year, month, leap): a leap month follows the month it repeats.
  auto key = [](int y, int m, bool l) { return (static_cast<int64_t>(y) * 16 + m) * 2 + (l ? 1 : 0); };
  const int64_t wanted = key(year, month, leap);
  auto it = std::lower_bound(months.begin(), months.end() - 1, wanted,
                             [&](const LunarMonth& m, int64_t k) { return key(m.year, m.month, m.leap) < k; });
  if (it == months.end() - 1 || key(it->year, it->month, it->leap) != wanted) return nullptr;
  if ((it + 1)->start_day <= kFirstLunarDay || it->start_day > kLastLunarDay) return nullptr;
  return &*it;
}

std::size_t table_bytes() {
  const Tables& t = tables();
  return t.terms.capacity() * sizeof(int64_t) + t.months.capacity() * sizeof(LunarMonth);
}

}  // namespace bn::lunar::detail
