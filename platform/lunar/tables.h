// Lazily built tables of solar term instants and lunar month starts.
// Internal to bn_lunar (tests and benchmarks include it too). Instants are whole seconds and
// days are day numbers, both in China time on the linear scale of platform/text/datetime.h
// (counted from 1899-12-30 00:00, negative before it).
#pragma once

#include <cstddef>
#include <cstdint>

namespace bn::lunar::detail {

inline constexpr std::int64_t kSecondsPerDay = 86'400;

// Integer division rounding towards minus infinity.
inline std::int64_t floor_div(std::int64_t a, std::int64_t b) {
  std::int64_t q = a / b;
  if ((a % b != 0) && ((a < 0) != (b < 0))) --q;
  return q;
}

// Years whose 24 terms are kept in the table; others are computed on demand.
inline constexpr int kFirstTableYear = 1880;
inline constexpr int kLastTableYear = 2100;

// Instant of solar term `index` (numbered as in astro::solar_term_seconds).
std::int64_t term_seconds(std::int64_t index);

// The month-opening term (小寒, 立春, 惊蛰, ..., 大雪: every second term)
// in force at an instant: returns j such that term 2j is at or before
// `seconds` and term 2j + 2 is after it.
std::int64_t opening_term_at_or_before(std::int64_t seconds);

struct LunarMonth {
  std::int32_t start_day;  // day number of day 1
  std::int16_t year;
  std::int8_t month;
  bool leap;
};

// The lunar month holding a day, for days 1901-02-19 .. 2048-12-31; nullptr outside.
const LunarMonth* lunar_month_of(std::int64_t day);

// The lunar month numbered (year, month, leap) among those that hold a day of that range
// (1901 正月 .. 2048 冬月); nullptr for any other. Its days run from start_day to the
// start_day of the month after it (the next element, which always exists), less one.
const LunarMonth* find_lunar_month(int year, int month, bool leap);

// The first and last day numbers lunar_month_of answers for.
inline constexpr std::int32_t kFirstLunarDay = 416;     // 1901-02-19
inline constexpr std::int32_t kLastLunarDay = 54'423;   // 2048-12-31

// Bytes held by the tables once built (builds them).
std::size_t table_bytes();

}  // namespace bn::lunar::detail
