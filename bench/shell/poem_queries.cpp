// Timing of the poem page's lookups through PoemLibrary on the built database image (run by
// hand, natively and cross-built under Wine): every dynasty label's query (14), every
// poet's titles and every poem by its poet and title, each timed alone. Per kind: the
// median, the 99th percentile and the worst, the worst named. Natively, Google Benchmark
// then times one query of each kind in its own loop.
#ifdef _WIN32
#include <windows.h>
#else
#include <time.h>
#endif

#include <algorithm>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#ifdef BN_WITH_GOOGLE_BENCHMARK
#include <benchmark/benchmark.h>
#endif

#include "platform/db/database.h"
#include "shell/poem_library.h"

namespace {

using bn::shell::PoemLibrary;
using bn::shell::PoemQueryStatus;

// The queries of the 14 dynasty labels, in the page's order.
const char* const kDynasties[14] = {"秦", "汉", "魏晋", "南北朝", "隋", "唐", "宋",
                                    "元", "辽", "金", "明", "清", "现当代", "不详"};

// A monotonic clock in milliseconds (<chrono> does not build with the GBK execution
// character set of the Windows build).
double now_ms() {
#ifdef _WIN32
  LARGE_INTEGER f, t;
  QueryPerformanceFrequency(&f);
  QueryPerformanceCounter(&t);
  return 1000.0 * static_cast<double>(t.QuadPart) / static_cast<double>(f.QuadPart);
#else
  timespec t{};
  clock_gettime(CLOCK_MONOTONIC, &t);
  return 1000.0 * static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e6;
#endif
}

struct Lookup {
  std::string dynasty, poet, title;
  std::string label() const { return dynasty + poet + (title.empty() ? "" : " / " + title); }
};

// Times each lookup alone (once each after one untimed pass) and prints the kind's figures.
bool time_kind(PoemLibrary& poems, const char* kind, const std::vector<Lookup>& lookups) {
  std::vector<std::pair<double, std::size_t>> times;
  for (const Lookup& l : lookups) poems.query_poems(l.dynasty, l.poet, l.title);
  std::size_t rows = 0;
  for (std::size_t i = 0; i < lookups.size(); ++i) {
    const Lookup& l = lookups[i];
    const double start = now_ms();
    const auto result = poems.query_poems(l.dynasty, l.poet, l.title);
    const double took = now_ms() - start;
    if (result.status != PoemQueryStatus::ok) {
      std::printf("%s: %s failed\n", kind, l.label().c_str());
      return false;
    }
    rows += result.rows.size();
    times.emplace_back(took, i);
  }
  std::sort(times.begin(), times.end());
  const auto at = [&](double q) { return times[std::min(times.size() - 1, static_cast<std::size_t>(q * times.size()))]; };
  std::printf("%-22s %6zu lookups, %7zu rows: median %7.3f ms  p99 %7.3f ms  worst %7.3f ms (%s)\n", kind,
              times.size(), rows, at(0.5).first, at(0.99).first, times.back().first,
              lookups[times.back().second].label().c_str());
  return true;
}

// Every poet and every (poet, title) of the table, read directly.
std::vector<Lookup> rows_of(bn::db::Connection& db, const char* sql, bool with_title) {
  std::vector<Lookup> out;
  bn::db::RecordSet set(db);
  if (!set.open(sql)) return out;
  for (set.move_first(); !set.eof(); set.move_next()) {
    Lookup l{"", set.field(0), with_title ? set.field(1) : std::string()};
    // A row without a poet (or title) is no lookup the page makes.
    if (!l.poet.empty() && (!with_title || !l.title.empty())) out.push_back(std::move(l));
  }
  return out;
}

#ifdef BN_WITH_GOOGLE_BENCHMARK
PoemLibrary* library = nullptr;
void BM_Dynasty(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(library->query_poems("唐", "", ""));
}
void BM_PoetTitles(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(library->query_poems("", "李白", ""));
}
void BM_PoemByTitle(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(library->query_poems("", "王之涣", "登鹳雀楼"));
}
BENCHMARK(BM_Dynasty)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PoetTitles)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PoemByTitle)->Unit(benchmark::kMillisecond);
#endif

}  // namespace

int main(int argc, char** argv) {
  bn::db::Connection db;
  if (!db.open(BN_BENCH_DB_IMAGE)) {
    std::printf("cannot open %s\n", BN_BENCH_DB_IMAGE);
    return 1;
  }
  PoemLibrary poems(db);
  std::vector<Lookup> dynasties;
  for (const char* d : kDynasties) dynasties.push_back({d, "", ""});
  const std::vector<Lookup> poets = rows_of(db, "SELECT DISTINCT 诗人 FROM 诗词", false);
  const std::vector<Lookup> titles = rows_of(db, "SELECT 诗人, 诗名 FROM 诗词", true);
  const bool ok = time_kind(poems, "dynasty (poets)", dynasties) && time_kind(poems, "poet (titles)", poets) &&
                  time_kind(poems, "poet and title (poem)", titles);
  if (!ok) return 1;
#ifdef BN_WITH_GOOGLE_BENCHMARK
  library = &poems;
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
#else
  (void)argc;
  (void)argv;
#endif
  return 0;
}
