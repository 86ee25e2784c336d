// A census of what a test may leave behind: named counts taken before and after, and a
// check that none grew. In the Windows build every census holds the process's GDI and
// USER object counts (GetGuiResources, where Wine gives them) and the live GDI+ objects
// held by wrappers (gdiplus/object.h); later libraries add their own registries (memory
// DCs, record tables, ...) with add_census_counter.
//
//   bn::test::add_census_counter("skin windows", [] { return skin_window_count(); });
//   const bn::test::Census before = bn::test::take_census();
//   ... make and destroy windows ...
//   EXPECT_TRUE(bn::test::no_growth(before, bn::test::take_census()));
#pragma once

#include <gtest/gtest.h>

#include <cstddef>
#include <functional>
#include <map>
#include <string>

namespace bn::test {

// The names of the counters every Windows census holds.
inline constexpr const char* kGdiObjects = "GDI objects";
inline constexpr const char* kUserObjects = "USER objects";
inline constexpr const char* kGdiplusObjects = "GDI+ objects";

struct Census {
  // Counter name -> count. A counter the system cannot give (GetGuiResources under some
  // Wine versions) is left out rather than reported as 0.
  std::map<std::string, long> counts;
  long operator[](const std::string& name) const;
  bool has(const std::string& name) const { return counts.count(name) != 0; }
};

// Registers (or replaces) a named counter read by every later census.
void add_census_counter(const std::string& name, std::function<long()> count);
void remove_census_counter(const std::string& name);

Census take_census();

// No counter present in both censuses grew by more than `slack`; the failure lists every
// counter with both values.
::testing::AssertionResult no_growth(const Census& before, const Census& after, long slack = 0);

#ifdef _WIN32
// Committed private memory of the process, summed over its address space (the process
// counters report 0 under Wine): what leak loops print before and after.
std::size_t private_bytes();
// Live GDI objects of the process, every handle index asked in turn (Wine accepts a
// handle's table index alone; GetGuiResources answers 0 there): a leak of ten brushes
// shows as ten more.
long live_gdi_handles();
// The calling thread's windows, their child windows included.
long thread_windows();
// Threads of this process (a Toolhelp snapshot); -1 when none can be taken.
long process_threads();
// Open kernel handles of the process (events, threads, sockets, files), every handle value
// asked in turn: GetProcessHandleCount answers 0 under Wine.
long live_kernel_handles();

// Whether the named counter sees ten brushes made and not yet deleted (they are deleted
// again before it returns): the proof that a count can catch a leak.
::testing::AssertionResult counter_sees_ten_brushes(const std::string& counter);

// The rounds a leak loop runs: the positive number in the environment variable (a suite's
// lower count, set in the test's CMakeLists), else `full` (the count run by hand).
int leak_rounds(const char* variable, int full = 1000);

// A leak loop's two censuses: the first taken when made, the second by finish, which
// prints both, counter by counter and with the committed private bytes, under the number
// of rounds, and reports whether no counter grew.
//
//   for (int i = 0; i < 20; ++i) round(i);                 // caches and heaps settle first
//   LeakCheck check;
//   const int rounds = leak_rounds("BN_X_LEAK_ROUNDS");
//   for (int i = 0; i < rounds; ++i) round(i);
//   EXPECT_TRUE(check.finish(rounds));
class LeakCheck {
 public:
  LeakCheck();
  ::testing::AssertionResult finish(int rounds);
  const Census& before() const { return before_; }
  const Census& after() const { return after_; }

 private:
  Census before_, after_;
  std::size_t bytes_before_ = 0;
};
#endif

}  // namespace bn::test
