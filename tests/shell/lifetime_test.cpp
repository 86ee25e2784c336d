// The program's scope: what it starts, and the order in which it ends things.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "custom_controls/controls.h"
#include "platform/text/system.h"
#include "shell/lifetime.h"
#include "skin/window_record.h"
#include "tests/support/support.h"

namespace bn::shell {
namespace {

TEST(ProgramScope, EndsHooksNewestFirstThenReleasesThenTheTablesAndGivesTheFolderBack) {
  bn::test::ScratchDir folder("lifetime");
  std::vector<std::string> order;
  const auto note = [&order](const std::string& what) {
    order.push_back(what + ", workers " + std::to_string(bn::win32::live_workers()));
  };
  {
    ProgramScope scope(ProgramOptions{.program_folder = folder.text()});
    ASSERT_TRUE(scope.started());
    EXPECT_EQ(bn::text::program_folder(), folder.text());
    scope.add_release([&] { note("release 1"); });
    scope.add_release([&] { note("release 2"); });
    add_closing_hook("hook 1", [&] { note("hook 1"); });
    // A worker still running at the end is stopped by its own hook, the newest.
    bn::win32::Worker worker;
    add_closing_hook("hook 2", [&] { note("hook 2"); });
    worker.start("waits for the stop", [](const bn::win32::StopSignal& stop) { stop.wait(-1); });
    // Records the libraries' own releases empty.
    bn::custom_controls::nav_bar_records.emplace_back();
    bn::skin::skin_window_table().emplace_back();
  }
  const std::vector<std::string> expected{"hook 2, workers 0", "hook 1, workers 0", "release 2, workers 0",
                                          "release 1, workers 0"};
  EXPECT_EQ(order, expected);
  EXPECT_TRUE(bn::custom_controls::nav_bar_records.empty());
  EXPECT_TRUE(bn::skin::skin_window_table().empty());
  EXPECT_TRUE(bn::win32::closing_hook_names().empty());
  EXPECT_EQ(bn::text::program_folder(), bn::text::executable_folder());
}

}  // namespace
}  // namespace bn::shell
