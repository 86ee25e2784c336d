#pragma once
// Peak resident memory of the process during a benchmark (Linux: VmHWM, reset through
// /proc/self/clear_refs), reported as benchmark counters in MB: the peak, and the peak over
// what was resident when the measurement started (the inputs already built).
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <fstream>
#include <string>

namespace bn::bench {

inline double status_mb(const char* key) {
  std::ifstream in("/proc/self/status");
  std::string line;
  while (std::getline(in, line))
    if (line.rfind(key, 0) == 0) return std::stod(line.substr(line.find(':') + 1)) / 1024.0;  // kB
  return 0;
}

class PeakMemory {
 public:
  PeakMemory() {
    malloc_trim(0);  // freed memory of earlier runs would otherwise hide this run's growth
    std::ofstream("/proc/self/clear_refs") << "5";
    start_ = status_mb("VmRSS:");
  }
  void report(benchmark::State& state) const {
    const double peak = status_mb("VmHWM:");
    state.counters["peak_rss_MB"] = peak;
    state.counters["peak_over_start_MB"] = peak - start_;
  }

 private:
  double start_;
};

}  // namespace bn::bench
