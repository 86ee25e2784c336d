// The first page's leak loop: 生成, 暂停, 继续 and 停止 with 20 rows a round; the census
// (GDI, USER, GDI+ objects, memory DCs, kernel handles, windows, threads, workers, private bytes)
// stays flat and every timer is stopped.
#include "tests/naming/first_page_fixture.h"

#include "tests/support/support.h"

namespace bn::naming::first_page_test {
namespace {

using namespace bn::test;

TEST_F(FirstPageTest, GeneratingLeavesNothingBehind) {
  const RunCounters counters;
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
}

}  // namespace
}  // namespace bn::naming::first_page_test
