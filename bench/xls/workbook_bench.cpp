#include <benchmark/benchmark.h>

#include <filesystem>
#include <random>

#include "bench/archive/peak_memory.h"
#include "platform/xls/workbook.h"

namespace fs = std::filesystem;

namespace {

// A result list as the naming modes produce it: numbered rows of Chinese names, pinyin,
// elements, stroke counts, grids and scores, many of them repeated.
void BM_WriteWorkbook(benchmark::State& state) {
  const auto row_count = static_cast<std::size_t>(state.range(0));
  const std::vector<std::string> titles = {"序号", "名字", "汉字拼音", "汉字五行", "汉字笔画", "康熙笔画", "五格", "评分"};
  const char* given[] = {"明", "轩", "子", "涵", "浩", "宇", "欣", "怡", "梓", "萱", "俊", "杰"};
  std::vector<std::vector<std::string>> rows;
  rows.reserve(row_count);
  std::mt19937 rng(11);
  for (std::size_t i = 0; i < row_count; ++i) {
    const std::string name = std::string("李") + given[rng() % 12] + given[rng() % 12];
    rows.push_back({std::to_string(i + 1), name, "li ming xuan", "木 水 土", std::to_string(rng() % 20) + " 8 10",
                    "7 8 " + std::to_string(rng() % 30), std::to_string(rng() % 81) + " 18 25 24 8",
                    std::to_string(60 + rng() % 40)});
  }
  const fs::path file = fs::temp_directory_path() / ("bn-bench-" + std::to_string(std::random_device{}()) + ".xls");
  bn::bench::PeakMemory memory;
  for (auto _ : state)
    if (!bn::xls::write_workbook(file.string(), titles, rows)) state.SkipWithError("write failed");
  memory.report(state);
  state.counters["file_MB"] = static_cast<double>(fs::file_size(file)) / (1 << 20);
  state.counters["rows_per_s"] =
      benchmark::Counter(static_cast<double>(state.iterations() * row_count), benchmark::Counter::kIsRate);
  fs::remove(file);
}
// The largest sheet the format holds: 65,535 rows under the title row.
BENCHMARK(BM_WriteWorkbook)->Arg(5000)->Arg(65535)->Unit(benchmark::kMillisecond);

}  // namespace
