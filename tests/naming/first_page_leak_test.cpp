// The first page's leak loop: 生成, 暂停, 继续 and 停止 with 20 rows a round; the census
// (GDI, USER, GDI+ objects, memory DCs, kernel handles, windows, threads, private bytes)
// stays flat and every timer is stopped.
#include "tests/naming/first_page_fixture.h"

#include <functional>
#include <utility>

#include "skin/memory_dc.h"
#include "tests/support/support.h"

namespace bn::naming::first_page_test {
namespace {

using namespace bn::test;

TEST_F(FirstPageTest, GeneratingLeavesNothingBehind) {
  const std::pair<const char*, std::function<long()>> counters[] = {
      {"memory DCs", [] { return static_cast<long>(bn::skin::memory_dc_count()); }},
      {"kernel handles", live_kernel_handles},
      {"live GDI handles", live_gdi_handles},
      {"windows", thread_windows},
      {"threads", process_threads},
  };
  for (const auto& [name, count] : counters) add_census_counter(name, count);
  const auto round = [] {
    press(fp::kGenerate);
    ASSERT_TRUE(pump_until([] { return rows() >= 10; }, 30000));
    press(fp::kGenerate);
    press(fp::kGenerate);
    ASSERT_TRUE(pump_until([] { return rows() >= 20; }, 30000));
    press(fp::kStop);
    ASSERT_TRUE(all_timers_stopped());
  };
  for (int i = 0; i < 5; ++i) round();
  LeakCheck check;
  const int rounds = leak_rounds("BN_FIRST_PAGE_ROUNDS");
  for (int i = 0; i < rounds; ++i) round();
  EXPECT_TRUE(check.finish(rounds));
  EXPECT_TRUE(all_timers_stopped());
  for (const auto& [name, count] : counters) remove_census_counter(name);
}

}  // namespace
}  // namespace bn::naming::first_page_test
