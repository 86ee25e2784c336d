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

// OLE day numbers of the first and last day lunar_month_of answers for
// (1901-02-19 and 2048-12-31).
constexpr std::int32_t kFirstLunarDay = 416;
constexpr std::int32_t kLastLunarDay = 54423;

struct Tables {
    std::vector<int64_t> terms;        // kTableTerms instants
    std::vector<LunarMonth> months;    // consecutive months, plus one sentinel start
};

constexpr int64_t kMsPerDay = 86'400'000;

// The almanacs of 1912-1928 were reckoned in the local mean time of Beijing (116°25' E,
// UTC+7:45:40); from 1929 on they use China Standard Time (UTC+8). A new moon or a term
// in the first 14 min 20 s after midnight China time thus fell on the day before in those
// years (the first month of 1916, 十月 of 1914 and of 1920). The Qing almanacs of
// 1901-1911 had their own, older reckoning, whose months China time reproduces (among
// them 四月 of 1906, whose new moon came 6 minutes after midnight China time).
constexpr int64_t kBeijingMeanTimeFromMs = int64_t{4'384} * kMsPerDay;    // 1912-01-01 00:00
constexpr int64_t kBeijingMeanTimeUntilMs = int64_t{10'594} * kMsPerDay;  // 1929-01-01 00:00
constexpr int64_t kBeijingMeanTimeLagMs = (14 * 60 + 20) * int64_t{1000};

// The almanac day (OLE day number) of an instant given in China time.
std::int32_t calendar_day_of(int64_t china_ms) {
    if (china_ms >= kBeijingMeanTimeFromMs && china_ms < kBeijingMeanTimeUntilMs) china_ms -= kBeijingMeanTimeLagMs;
    return static_cast<std::int32_t>(floor_div(china_ms, kMsPerDay));
}

std::int32_t calendar_day_of_jd(double jd_ut) {
    const double china_days = jd_ut - astro::kOleEpochJd + astro::kChinaOffsetDays;
    return calendar_day_of(static_cast<int64_t>(std::floor(china_days * static_cast<double>(kMsPerDay))));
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
    const double first_jd = terms[static_cast<std::size_t>(solstice_index(1900))] / 86'400'000.0 +
                            astro::kOleEpochJd - astro::kChinaOffsetDays - 40.0;
    const double last_jd = terms[static_cast<std::size_t>(solstice_index(2049))] / 86'400'000.0 +
                           astro::kOleEpochJd - astro::kChinaOffsetDays + 40.0;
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
        for (int64_t i = 0; i < kTableTerms; ++i) built.terms[static_cast<std::size_t>(i)] = astro::solar_term_ms(i);
        built.months = build_months(built.terms);
        return built;
    }();
    return t;
}

}  // namespace

int64_t term_ms(int64_t index) {
    if (index >= 0 && index < kTableTerms) return tables().terms[static_cast<std::size_t>(index)];
    return astro::solar_term_ms(index);
}

int64_t opening_term_at_or_before(int64_t ms) {
    // The 小寒 of 1880 is near OLE day -7298; opening terms come every twelfth of a year.
    constexpr double kFirstMs = -7297.8 * 86'400'000.0;
    constexpr double kSpacingMs = 365.2422 / 12.0 * 86'400'000.0;
    auto j = static_cast<int64_t>(std::floor((static_cast<double>(ms) - kFirstMs) / kSpacingMs));
    while (term_ms(2 * j) > ms) --j;
    while (term_ms(2 * j + 2) <= ms) ++j;
    return j;
}

const LunarMonth* lunar_month_of(int64_t ole_day) {
    if (ole_day < kFirstLunarDay || ole_day > kLastLunarDay) return nullptr;
    const std::vector<LunarMonth>& months = tables().months;
    auto it = std::upper_bound(months.begin(), months.end(), ole_day,
                               [](int64_t day, const LunarMonth& m) { return day < m.start_day; });
    if (it == months.begin() || it == months.end()) return nullptr;
    return &*(it - 1);
}

std::size_t table_bytes() {
    const Tables& t = tables();
    return t.terms.capacity() * sizeof(int64_t) + t.months.capacity() * sizeof(LunarMonth);
}

}  // namespace bn::lunar::detail
