/*
 * Keeps a process-wide table of named counting functions and turns it into snapshots that can be
 * compared by name. In the Windows build a snapshot starts with the system's own counts; the
 * registered functions then run under the mutex that also guards adding and removing them. The
 * comparison works on two finished snapshots and touches no shared state.
 */
#include "tests/support/census.h"

#include <mutex>

namespace bn::test {

#ifdef _WIN32
// The counters of the Windows build (census_win32.cpp).
void add_system_counts(Census& census);
#endif

namespace {

std::mutex& registry_mutex() {
  static std::mutex m;
  return m;
}
std::map<std::string, std::function<long()>>& registry() {
  static std::map<std::string, std::function<long()>> counters;
  return counters;
}

}  // namespace

long Census::operator[](const std::string& name) const {
  const auto it = counts.find(name);
  return it == counts.end() ? 0 : it->second;
}

void add_census_counter(const std::string& name, std::function<long()> count) {
  std::lock_guard<std::mutex> lock(registry_mutex());
  registry()[name] = std::move(count);
}

void remove_census_counter(const std::string& name) {
  std::lock_guard<std::mutex> lock(registry_mutex());
  registry().erase(name);
}

Census take_census() {
  Census census;
#ifdef _WIN32
  add_system_counts(census);
#endif
  std::lock_guard<std::mutex> lock(registry_mutex());
  // Counters run with the registry locked, so one that adds or removes a counter, or takes a
  // census, would lock the same mutex twice.
  for (const auto& [name, count] : registry()) census.counts[name] = count();
  return census;
}

::testing::AssertionResult no_growth(const Census& before, const Census& after, long slack) {
  bool grew = false;
  std::string table;
  for (const auto& [name, was] : before.counts) {
    if (!after.has(name)) continue;
    const long now = after[name];
    // With a slack of 2, 5 -> 7 passes and 5 -> 8 is marked.
    const bool over = now - was > slack;
    grew = grew || over;
    table += (over ? "  >> " : "     ") + name + ": " + std::to_string(was) + " -> " + std::to_string(now) + "\n";
  }
  if (!grew) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "counts grew by more than " << slack << ":\n" << table;
}

}  // namespace bn::test
