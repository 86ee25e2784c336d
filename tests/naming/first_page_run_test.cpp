// The first page's run: 生成, 暂停, 继续 and 停止 through real clicks, the tracked generator
// and every page change stopping it.
#include "tests/naming/first_page_fixture.h"

#include <windows.h>

#include <set>
#include <string>

#include "custom_controls/controls.h"
#include "naming/first_page.h"
#include "naming/name_pools.h"
#include "naming/naming_ui.h"
#include "naming/scoring.h"
#include "platform/text/gbk.h"
#include "shell/globals.h"
#include "shell/main_window.h"
#include "shell/main_window_logic.h"
#include "tests/support/support.h"

namespace bn::naming::first_page_test {
namespace {

using namespace bn::test;
namespace cc = bn::custom_controls;

TEST_F(FirstPageTest, GeneratePauseContinueStop) {
  start_and_wait(12);
  EXPECT_EQ(running_timers(), 1);
  EXPECT_EQ(part(fp::kTimers[1]).period(), 30);
  EXPECT_EQ(shell::globals().current_surname, "李");

  press(fp::kGenerate);  // 暂停
  EXPECT_EQ(caption(), "继续");
  EXPECT_TRUE(all_timers_stopped());
  pump_some();
  const int paused = rows();
  pump_some();
  pump_some();
  EXPECT_EQ(rows(), paused);

  press(fp::kGenerate);  // 继续
  EXPECT_EQ(caption(), "暂停");
  EXPECT_TRUE(pump_until([&] { return rows() >= paused + 5; }, 30000));
  EXPECT_GT(rows(), paused);  // the list is kept

  press(fp::kStop);
  EXPECT_EQ(caption(), "生成");
  EXPECT_TRUE(all_timers_stopped());
  EXPECT_TRUE(shell::globals().generation_stop_flag);
  EXPECT_TRUE(part(fp::kGenerate).enabled());

  std::set<std::string> names;
  for (const Row& r : rows_from(0)) {
    EXPECT_EQ(r.name.size(), 6u) << r.name;
    EXPECT_EQ(r.name.substr(0, 2), "李");
    EXPECT_EQ(r.score, score_name(r.name, sancai_source())) << r.name;
    EXPECT_TRUE(names.insert(r.name).second) << r.name << " listed twice";
    EXPECT_TRUE(shell::globals().seen_names.contains(r.name));
  }
  // A new 生成 clears the list (a tick or two may list a name of the new run at once).
  const int before = rows();
  const std::string first = results().item_text(0);
  press(fp::kGenerate);
  EXPECT_LT(rows(), before);
  if (rows() > 0) {
    EXPECT_NE(results().item_text(0), first);
  }
  press(fp::kStop);
}

TEST_F(FirstPageTest, TwoCharacterNamesMayRepeatAndComeFromThePool) {
  part(fp::kLength).set_text("二字");
  part(fp::kFemale).set_checked(true);
  part(fp::kMale).set_checked(false);
  start_and_wait(10);
  EXPECT_EQ(part(fp::kTimers[2]).period(), 30);
  press(fp::kStop);
  for (const Row& r : rows_from(0)) {
    ASSERT_EQ(r.name.size(), 4u);
    EXPECT_TRUE(text::contains_text(female_name_pool(), r.name.substr(2))) << r.name;
  }
}

TEST_F(FirstPageTest, PauseAndContinueActOnTheTrackedGenerator) {
  start_and_wait(5);
  // The sex changed mid-run: 暂停 stops the boy generator, nothing runs.
  part(fp::kFemale).set_checked(true);
  part(fp::kMale).set_checked(false);
  press(fp::kGenerate);
  EXPECT_TRUE(all_timers_stopped());
  const int paused = rows();
  press(fp::kGenerate);  // 继续: the boy generator again
  EXPECT_EQ(running_timers(), 1);
  EXPECT_EQ(part(fp::kTimers[1]).period(), 30);
  ASSERT_TRUE(pump_until([&] { return rows() >= paused + 20; }, 30000));
  press(fp::kStop);
  for (const Row& r : rows_from(0)) {
    EXPECT_TRUE(text::contains_text(male_name_pool(), r.name.substr(2, 2))) << r.name;
    EXPECT_TRUE(text::contains_text(male_name_pool(), r.name.substr(4, 2))) << r.name;
  }
}

TEST_F(FirstPageTest, EveryPageChangeStopsIt) {
  // The user's: the tab row lies under the details group, so the keys turn it.
  start_and_wait(3);
  part(fp::kPages).set_focus();
  press_key(VK_RIGHT);
  ASSERT_TRUE(pump_until([] { return part(fp::kPages).page() == 1; }));
  EXPECT_TRUE(all_timers_stopped());
  EXPECT_EQ(caption(), "生成");
  EXPECT_FALSE(shell::globals().generation_stop_flag);  // the poem mode's flag is untouched
  EXPECT_EQ(generation_control().state(), GenerationState::idle);

  // The program's: a navigation item.
  shell::nav_select(1);
  ASSERT_EQ(part(fp::kPages).page(), 0);
  start_and_wait(3);
  const RECT r = cc::nav_bar_object.get_item_rect(3);
  click(cc::nav_bar_object.window(), (r.left + r.right) / 2, (r.top + r.bottom) / 2);
  ASSERT_TRUE(pump_until([] { return part(fp::kPages).page() == 3; }));
  EXPECT_TRUE(all_timers_stopped());
  EXPECT_EQ(caption(), "生成");
  const int count = rows();
  pump_some();
  EXPECT_EQ(rows(), count);
  shell::nav_select(1);
}

}  // namespace
}  // namespace bn::naming::first_page_test
