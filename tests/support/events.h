// An ordered record of what happened (messages a window received, events a form raised,
// calls a fake saw) checked against a table of what should have happened, in order, in
// the manner of Wine's message-sequence tests. A mismatch prints both lists side by side
// and marks the first line where they part.
//
//   bn::test::EventRecorder seen;
//   ... seen.record("WM_LBUTTONDOWN", x, y);  (from a window procedure or a handler)
//   EXPECT_TRUE(seen.matches({{"WM_LBUTTONDOWN", 10, 5}, {"WM_LBUTTONUP"}, {"clicked", kAny, kAny, true}}));
//
// Each expected line names the event and, optionally, its two arguments (kAny, or left
// out: not compared). An optional line may be missing from what was recorded. Recording
// is safe from several threads.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <mutex>
#include <string>
#include <vector>

namespace bn::test {

inline constexpr std::int64_t kAny = std::numeric_limits<std::int64_t>::min();

struct Event {
  std::string what;
  std::int64_t a = 0, b = 0;
};

struct Expected {
  std::string what;
  std::int64_t a = kAny, b = kAny;
  bool optional = false;
};

class EventRecorder {
 public:
  void record(std::string what, std::int64_t a = 0, std::int64_t b = 0);
  std::vector<Event> events() const;
  // How many recorded events carry this name.
  int count(const std::string& what) const;
  void clear();

  // The recorded events are exactly the expected lines, in order (optional lines may be
  // skipped). `context` heads the failure report.
  ::testing::AssertionResult matches(const std::vector<Expected>& expected, const std::string& context = {}) const;

 private:
  mutable std::mutex mutex_;
  std::vector<Event> events_;
};

// The comparison behind EventRecorder::matches, for a list kept elsewhere.
::testing::AssertionResult sequence_matches(const std::vector<Event>& actual, const std::vector<Expected>& expected,
                                            const std::string& context = {});

}  // namespace bn::test
