// What the Windows timing programs under bench/ share: a millisecond clock, a message pump,
// and the median and worst of a step run many times. Header-only; Windows build only.
#pragma once

#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <utility>
#include <vector>

namespace bn::bench {

inline double now_ms() {
  static const LARGE_INTEGER frequency = [] {
    LARGE_INTEGER f;
    QueryPerformanceFrequency(&f);
    return f;
  }();
  LARGE_INTEGER t;
  QueryPerformanceCounter(&t);
  return 1000.0 * static_cast<double>(t.QuadPart) / static_cast<double>(frequency.QuadPart);
}

inline void pump() {
  MSG msg;
  while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
  }
}

struct Figures {
  double median = 0, worst = 0;
};

// The median and worst of timed runs (at least one).
inline Figures figures(std::vector<double> times) {
  std::sort(times.begin(), times.end());
  return {times[times.size() / 2], times.back()};
}

// Runs the step once to warm up, then `rounds` times (at least once), timing each run.
inline Figures time_rounds(int rounds, const std::function<void()>& step) {
  std::vector<double> times;
  step();
  for (int k = 0; k < std::max(rounds, 1); ++k) {
    const double start = now_ms();
    step();
    times.push_back(now_ms() - start);
  }
  return figures(std::move(times));
}

inline void report(const char* what, const Figures& f) {
  std::printf("%-48s median %8.3f ms  worst %8.3f ms\n", what, f.median, f.worst);
}

}  // namespace bn::bench
