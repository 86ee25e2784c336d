// Calls per second of the hot lunar calendar operations on 1,000,000 random
// date-times in range, after the tables are warm; also the tables' size, and the time to build
// one month grid of each view (goal: at most 50 us, the calendar builds one a frame).
#include <benchmark/benchmark.h>

#include <cstdint>
#include <random>
#include <vector>

#include "platform/lunar/lunar.h"
#include "platform/lunar/month_view.h"
#include "platform/lunar/tables.h"

namespace {

using bn::text::DateTime;

// Picked evenly on the linear scale, whole seconds.
std::vector<DateTime> random_datetimes() {
  std::int64_t first = 0, last = 0;
  bn::text::linear_seconds_of(bn::text::make_date_time(1901, 2, 19), first);
  bn::text::linear_seconds_of(bn::text::make_date_time(2048, 12, 31, 23, 59, 59), last);
  std::mt19937_64 rng(20240601);
  std::uniform_int_distribution<std::int64_t> pick(first, last);
  std::vector<DateTime> v(1'000'000);
  for (DateTime& t : v) t = bn::text::date_time_of_linear_seconds(pick(rng));
  return v;
}

const std::vector<DateTime>& inputs() {
  static const std::vector<DateTime> v = random_datetimes();
  return v;
}

void BM_FourPillars(benchmark::State& state) {
  const auto& v = inputs();
  benchmark::DoNotOptimize(bn::lunar::four_pillars(v[0]));  // warm-up
  for (auto _ : state)
    for (DateTime t : v) benchmark::DoNotOptimize(bn::lunar::four_pillars(t));
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(v.size()));
  state.counters["table_bytes"] = static_cast<double>(bn::lunar::detail::table_bytes());
}
BENCHMARK(BM_FourPillars)->Unit(benchmark::kMillisecond);

void BM_LunarDateOf(benchmark::State& state) {
  const auto& v = inputs();
  int y, m, d;
  bool leap;
  bn::lunar::lunar_date_of(v[0], y, m, d, leap);
  for (auto _ : state)
    for (DateTime t : v) {
      benchmark::DoNotOptimize(bn::lunar::lunar_date_of(t, y, m, d, leap));
      benchmark::DoNotOptimize(d);
    }
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(v.size()));
}
BENCHMARK(BM_LunarDateOf)->Unit(benchmark::kMillisecond);

void BM_SolarTermTime(benchmark::State& state) {
  for (auto _ : state)
    for (int year = 1880; year <= 2079; ++year)
      for (int n = 1; n <= 24; ++n) benchmark::DoNotOptimize(bn::lunar::solar_term_time(year, n));
  state.SetItemsProcessed(state.iterations() * 200 * 24);
}
BENCHMARK(BM_SolarTermTime);

// Both views' grids of months spread over the range, one grid per item.
void BM_MonthGrid(benchmark::State& state) {
  const auto kind = static_cast<bn::lunar::MonthViewKind>(state.range(0));
  const auto& v = inputs();
  std::size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(bn::lunar::month_view(kind, v[i]));
    i = (i + 7919) % v.size();
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_MonthGrid)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
