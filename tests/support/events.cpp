/*
 * Records events under a mutex and compares a list of them with a table of expected lines.
 * EventRecorder::matches copies the events out under the lock and hands the copy to
 * sequence_matches, which takes no lock itself. One forward walk decides the result; on a
 * mismatch, the two positions where it stopped steer the side-by-side report.
 */
#include "tests/support/events.h"

#include <algorithm>
#include <sstream>

namespace bn::test {
namespace {

// kAny is a wildcard only on the expected side; the name is compared in every case.
bool fits(const Event& e, const Expected& x) {
  return e.what == x.what && (x.a == kAny || x.a == e.a) && (x.b == kAny || x.b == e.b);
}

std::string text_of(const Event& e) { return e.what + "(" + std::to_string(e.a) + ", " + std::to_string(e.b) + ")"; }

std::string text_of(const Expected& x) {
  auto arg = [](std::int64_t v) { return v == kAny ? std::string("*") : std::to_string(v); };
  return x.what + "(" + arg(x.a) + ", " + arg(x.b) + ")" + (x.optional ? " [optional]" : "");
}

}  // namespace

void EventRecorder::record(std::string what, std::int64_t a, std::int64_t b) {
  std::lock_guard<std::mutex> lock(mutex_);
  events_.push_back({std::move(what), a, b});
}

std::vector<Event> EventRecorder::events() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return events_;
}

int EventRecorder::count(const std::string& what) const {
  std::lock_guard<std::mutex> lock(mutex_);
  return static_cast<int>(
      std::count_if(events_.begin(), events_.end(), [&](const Event& e) { return e.what == what; }));
}

void EventRecorder::clear() {
  std::lock_guard<std::mutex> lock(mutex_);
  events_.clear();
}

::testing::AssertionResult EventRecorder::matches(const std::vector<Expected>& expected,
                                                  const std::string& context) const {
  return sequence_matches(events(), expected, context);
}

::testing::AssertionResult sequence_matches(const std::vector<Event>& actual, const std::vector<Expected>& expected,
                                            const std::string& context) {
  // Walk both lists; an optional line that does not fit the current event is skipped.
  std::size_t i = 0, j = 0;
  // Expected A, optional B, C against actual A, C: B does not fit C and is passed over, then C
  // fits and both indexes reach their ends. The walk does not go back: an optional line that fits
  // takes the event, so optional A followed by required A needs two A events.
  while (i < expected.size() && j < actual.size()) {
    if (fits(actual[j], expected[i])) {
      ++i;
      ++j;
    } else if (expected[i].optional) {
      ++i;
    } else {
      break;
    }
  }
  while (i < expected.size() && expected[i].optional) ++i;
  // Both lists must be used up: a leftover event fails just as an unmet required line does.
  if (i == expected.size() && j == actual.size()) return ::testing::AssertionSuccess();

  std::ostringstream report;
  if (!context.empty()) report << context << ": ";
  report << "the sequence parts at expected line " << i << ", actual line " << j << "\n";
  const std::size_t rows = std::max(expected.size(), actual.size());
  // 8 is the length of "expected", so the padding of width - 8 in the heading cannot go below
  // zero.
  std::size_t width = 8;
  for (const Expected& x : expected) width = std::max(width, text_of(x).size());
  report << "     " << std::string("expected").append(width - 8, ' ') << " | actual\n";
  for (std::size_t r = 0; r < rows; ++r) {
    const std::string left = r < expected.size() ? text_of(expected[r]) : "";
    const std::string right = r < actual.size() ? text_of(actual[r]) : "";
    // The indexes differ once an optional line has been skipped, so two rows may be marked.
    const bool mark = r == i || r == j;
    report << (mark ? "  >> " : "     ") << left << std::string(width - left.size(), ' ') << " | " << right << "\n";
  }
  return ::testing::AssertionFailure() << report.str();
}

}  // namespace bn::test
