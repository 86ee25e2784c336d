// The worker type and the closing hooks: a worker that hands its results to a form through
// post_to_ui is stopped and joined by the closing hooks, which run newest first and once;
// a worker that does not stop within its cap is let go and ends by itself later.
#include <gtest/gtest.h>

#include <windows.h>

#include <atomic>
#include <string>
#include <vector>

#include "platform/forms/forms.h"
#include "platform/win32/worker.h"
#include "tests/support/support.h"

using namespace bn::forms;
using namespace bn::win32;
using bn::test::pump_until;

namespace {

const FormDef kDef{.name = "工作窗口", .caption = "工作窗口", .width = 300, .height = 200, .x = 160, .y = 160,
                   .components = {
                       {.name = "列表框1", .kind = Kind::ListBox, .x = 10, .y = 10, .w = 200, .h = 120},
                   }};

class WorkerTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { ASSERT_TRUE(init()); }
  void SetUp() override {
    form = std::make_unique<Form>(kDef);
    ASSERT_TRUE(form->load());
    ASSERT_TRUE(closing_hook_names().empty());
  }
  void TearDown() override {
    run_closing_hooks();
    form.reset();
    process_pending_events();
  }
  std::unique_ptr<Form> form;
};

TEST_F(WorkerTest, AClosingHookStopsAndJoinsAWorkerThatPostsItsResults) {
  const int workers_before = live_workers();
  std::vector<std::string> order;
  add_closing_hook("record sets", [&] { order.push_back("record sets"); });
  Worker worker;
  std::atomic<int> made{0};
  std::atomic<bool> returned{false};
  ASSERT_TRUE(worker.start("generator", [&, token = form->token()](const StopSignal& stop) {
    // A few results, then it waits to be stopped.
    for (int i = 0; i < 20 && !stop.wait(1); ++i) {
      post_to_ui(token, [i](Form& f) { f["列表框1"].add_item("第" + std::to_string(i) + "行"); });
      ++made;
    }
    stop.wait(-1);
    returned = true;
  }));
  const ClosingHookId late = add_closing_hook("never", [&] { order.push_back("never"); });
  add_closing_hook("status", [&] { order.push_back("status"); });
  remove_closing_hook(late);
  EXPECT_EQ(closing_hook_names(), (std::vector<std::string>{"record sets", "generator", "status"}));
  EXPECT_TRUE(worker.running());
  EXPECT_FALSE(worker.start("second", [](const StopSignal&) {})) << "one body at a time";

  // Results arrive on the interface thread while it runs.
  ASSERT_TRUE(pump_until([&] { return (*form)["列表框1"].item_count() >= 3; }));
  EXPECT_EQ((*form)["列表框1"].item_text(0), "第0行");

  run_closing_hooks();
  EXPECT_TRUE(returned) << "the hook waited for the body";
  EXPECT_FALSE(worker.running());
  EXPECT_EQ(live_workers(), workers_before);
  EXPECT_EQ(order, (std::vector<std::string>{"status", "record sets"}));
  EXPECT_TRUE(closing_hook_names().empty());
  run_closing_hooks();
  EXPECT_EQ(order.size(), 2u) << "each hook runs once";

  // Whatever it posted before it stopped is handled, and the worker starts again.
  ASSERT_TRUE(pump_until([&] { return (*form)["列表框1"].item_count() == made; }));
  EXPECT_TRUE(worker.join(0));
  EXPECT_TRUE(worker.start("generator", [](const StopSignal& stop) { stop.wait(-1); }));
  EXPECT_EQ(closing_hook_names(), (std::vector<std::string>{"generator"}));
  EXPECT_TRUE(worker.stop_and_join());
  EXPECT_TRUE(closing_hook_names().empty()) << "a joined worker is no closing hook any more";
}

TEST_F(WorkerTest, AWorkerPastItsCapIsLetGoAndEndsByItself) {
  const int workers_before = live_workers();
  const HANDLE release = CreateEventA(nullptr, TRUE, FALSE, nullptr);
  ASSERT_NE(release, nullptr);
  std::atomic<bool> saw_stop{false};
  {
    Worker worker;
    // The body does not look at the stop until it is released.
    ASSERT_TRUE(worker.start(
        "stubborn",
        [release, &saw_stop](const StopSignal& stop) {
          WaitForSingleObject(release, INFINITE);
          saw_stop = stop.requested();
        },
        0));
    EXPECT_FALSE(worker.stop_and_join());
    EXPECT_FALSE(worker.started());
    EXPECT_TRUE(closing_hook_names().empty());
  }
  EXPECT_EQ(live_workers(), workers_before + 1);
  SetEvent(release);
  EXPECT_TRUE(pump_until([&] { return live_workers() == workers_before; }, 20000));
  EXPECT_TRUE(saw_stop);
  CloseHandle(release);
}

}  // namespace
