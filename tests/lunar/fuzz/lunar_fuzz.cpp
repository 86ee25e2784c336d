// libFuzzer target over the date inputs of the lunar calendar facility.
// Build (clang only) from the top of the tree with one command such as
//   clang++ -std=c++20 -O1 -g -fsanitize=fuzzer,address,undefined -I. -o lunar_fuzz
//     tests/lunar/fuzz/lunar_fuzz.cpp platform/lunar/*.cpp platform/text/datetime.cpp
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "platform/lunar/lunar.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace bn::lunar;
  if (size < 8) return 0;
  double t;
  std::memcpy(&t, data, sizeof t);
  int ints[6] = {};
  std::memcpy(ints, data + 8, std::min(sizeof ints, size - 8));

  const FourPillars p = four_pillars(t);
  if (!p.year.empty() && (p.year.size() != 4 || p.hour.size() != 4)) __builtin_trap();
  // Pillars exist only from 1901, as the text facility reads the date-time.
  if (p.year.empty() != (bn::text::date_time_parts(t).year <= 1900)) __builtin_trap();
  (void)zodiac_of(t);
  int y, m, d;
  bool leap;
  if (lunar_date_of(t, y, m, d, leap) && (m < 1 || m > 12 || d < 1 || d > 30)) __builtin_trap();
  if (!lunar_date_of(t, y, m, d, leap) && (y | m | d | leap)) __builtin_trap();
  const DateTime built = bn::text::make_date_time(ints[0], ints[1], ints[2], ints[3], ints[4], ints[5]);
  (void)four_pillars(built);
  (void)lunar_date_of(built, y, m, d, leap);
  (void)solar_term_time(ints[0], ints[1]);
  (void)solar_term_names(ints[2]);
  (void)stem_branch_name(ints[3]);
  (void)lunar_year_text(ints[0]);
  (void)lunar_month_text(ints[1]);
  (void)lunar_day_text(ints[2]);
  (void)nayin_of(std::string_view(reinterpret_cast<const char*>(data) + 8, size - 8));
  return 0;
}
