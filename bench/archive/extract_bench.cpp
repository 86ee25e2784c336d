/*
 * Times unpacking a ZIP held in memory into a temporary folder and records the memory it takes.
 * The archive is built once per process from a fixed seed, before the memory baseline is taken, so
 * its own size does not count as growth.
 */
#include <benchmark/benchmark.h>

#include <filesystem>
#include <random>

#include "bench/archive/peak_memory.h"
#include "platform/archive/zip.h"
#include "tests/support/zip_builder.h"

namespace fs = std::filesystem;

namespace {

// About 50 MB of archive: 100 entries of 1 MB that pack to roughly half their size, in
// nested folders with Chinese names.
const std::string& big_archive() {
  static const std::string zip = [] {
    std::mt19937 rng(7);
    std::vector<bn::test::ZipEntry> entries;
    for (int i = 0; i < 100; ++i) {
      std::string data(1 << 20, '\0');
      // Sixteen letters carry 4 random bits in each 8-bit byte, which is why the data packs to
      // about half.
      for (char& c : data) c = static_cast<char>('A' + (rng() & 15));
      entries.push_back({"Dskin/皮肤" + std::to_string(i / 10) + "/图片" + std::to_string(i) + ".jpg", std::move(data)});
    }
    return bn::test::make_zip(entries);
  }();
  return zip;
}

void BM_ExtractZip(benchmark::State& state) {
  const std::string& zip = big_archive();
  const fs::path dir = fs::temp_directory_path() / ("bn-bench-zip-" + std::to_string(std::random_device{}()));
  bn::bench::PeakMemory memory;
  for (auto _ : state) {
    if (!bn::archive::extract_zip(zip, dir.string())) state.SkipWithError("extraction failed");
    // Deleting the files stays off the clock, and the next pass writes new files instead of
    // overwriting old ones.
    state.PauseTiming();
    fs::remove_all(dir);
    state.ResumeTiming();
  }
  memory.report(state);
  state.counters["archive_MB"] = static_cast<double>(zip.size()) / (1 << 20);
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(zip.size()));
}
BENCHMARK(BM_ExtractZip)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
