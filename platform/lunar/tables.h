// Lazily built tables of solar term instants and lunar month starts.
// Internal to bn_lunar (tests and benchmarks include it too).
#pragma once

#include <cstddef>
#include <cstdint>

namespace bn::lunar::detail {

// Integer division rounding towards minus infinity.
inline std::int64_t floor_div(std::int64_t a, std::int64_t b) {
    std::int64_t q = a / b;
    if ((a % b != 0) && ((a < 0) != (b < 0))) --q;
    return q;
}

// Years whose 24 terms are kept in the table; others are computed on demand.
inline constexpr int kFirstTableYear = 1880;
inline constexpr int kLastTableYear = 2100;

// Instant of solar term `index` (numbered as in astro::solar_term_ms) in
// milliseconds of China time since the OLE origin.
std::int64_t term_ms(std::int64_t index);

// The month-opening term (小寒, 立春, 惊蛰, ..., 大雪: every second term)
// in force at a local instant: returns j such that term 2j is at or before
// `ms` and term 2j + 2 is after it.
std::int64_t opening_term_at_or_before(std::int64_t ms);

struct LunarMonth {
    std::int32_t start_day;  // OLE day number of day 1
    std::int16_t year;
    std::int8_t month;
    bool leap;
};

// The lunar month holding an OLE day, for days 1901-02-19 .. 2048-12-31;
// nullptr outside.
const LunarMonth* lunar_month_of(std::int64_t ole_day);

// Bytes held by the tables once built (builds them).
std::size_t table_bytes();

}  // namespace bn::lunar::detail
