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
#endif

}  // namespace bn::test
