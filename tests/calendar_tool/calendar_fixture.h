// The calendar tool's real form in the test's process, over a stand-in main window, with its
// clock fixed (fixed_now) and the program's life (a ProgramScope on a scratch folder), globals
// and message pump set up once for the executable. Windows build.
#pragma once

#include <gtest/gtest.h>
#include <windows.h>
#include <commctrl.h>

#include <memory>

#include "calendar_tool/calendar_form.h"
#include "calendar_tool/calendar_window.h"
#include "calendar_tool/services.h"
#include "gdiplus/object.h"
#include "platform/forms/forms.h"
#include "shell/globals.h"
#include "shell/lifetime.h"
#include "skin/services.h"
#include "skin/theme.h"
#include "tests/support/support.h"

namespace bn::calendar_tool {

// The clock installed by the environment reads this at each call, so a test moves the tool's time
// by assigning to it. Being inline, it is one variable for all files that include this header.
inline text::DateTime fixed_now = text::make_date_time(2013, 2, 23, 10, 8, 36);

// googletest calls SetUp once before the first test and TearDown once after the last. The folder
// has to exist before the scope that receives its path, and it outlives that scope when both are
// released.
class CalendarEnvironment : public ::testing::Environment {
 public:
  void SetUp() override {
    folder_ = std::make_unique<bn::test::ScratchDir>("calendar-tool");
    scope_ = std::make_unique<bn::shell::ProgramScope>(bn::shell::ProgramOptions{.program_folder = folder_->text()});
    ASSERT_TRUE(scope_->started());
    bn::shell::init_globals();
    scope_->add_release(bn::shell::release_globals);
    bn::test::set_message_pump([] { bn::forms::process_pending_events(); });
    calendar_services().local_now = [] { return fixed_now; };
  }
  void TearDown() override {
    // The form goes first, while the message pump and the program scope still exist, and the
    // messages its end leaves behind are handled before the pump is taken away.
    calendar_form().destroy();
    bn::test::pump_pending();
    bn::test::set_message_pump({});
    scope_.reset();
    folder_.reset();
  }

 private:
  std::unique_ptr<bn::test::ScratchDir> folder_;
  std::unique_ptr<bn::shell::ProgramScope> scope_;
};
// googletest takes ownership and deletes the object, so nothing here frees it. Initialising the
// variable registers the environment before main runs, and inline keeps that to one registration
// for the executable.
inline const auto* const environment = ::testing::AddGlobalTestEnvironment(new CalendarEnvironment);

inline const bn::forms::FormDef kStandIn{.name = "主窗口", .caption = "主窗口", .width = 300, .height = 200,
                                        .x = 40, .y = 40, .components = {}};

class CalendarToolTest : public ::testing::Test {
 protected:
  using Component = bn::forms::Component;
  using Form = bn::forms::Form;
  using Image = bn::test::Image;

  static void SetUpTestSuite() { ASSERT_TRUE(main_form.load()); }
  static void TearDownTestSuite() { main_form.destroy(); }

  void SetUp() override {
    // Tests move the clock, so it is set back before the tool opens and reads it.
    fixed_now = text::make_date_time(2013, 2, 23, 10, 8, 36);
    main_form.show();
    open();
  }
  void TearDown() override { close(); }

  static void open() {
    open_calendar_tool(main_form);
    ASSERT_TRUE(bn::test::pump_until([] { return tool().exists() && IsWindowVisible(tool().hwnd()); }));
    SetForegroundWindow(tool().hwnd());
  }
  static void close() {
    // Works as well when the test has already closed the tool. Waiting until the form is gone lets
    // a test call open again straight away.
    if (tool().exists()) tool().close();
    ASSERT_TRUE(bn::test::pump_until([] { return !tool().exists(); }));
  }
  static Form& tool() { return calendar_form(); }
  static Component& at(const char* name) { return tool()[name]; }

  // A real click on a tab of the page control.
  static void click_tab(int page) {
    HWND tabs = at(names::kPages).hwnd();
    RECT r{};
    TabCtrl_GetItemRect(tabs, page, &r);
    bn::test::click(tabs, (r.left + r.right) / 2, (r.top + r.bottom) / 2);
    ASSERT_TRUE(bn::test::pump_until([&] { return at(names::kPages).page() == page; })) << page;
  }
  static void click_button(const char* name) {
    bn::test::click_centre(at(name).hwnd());
    bn::test::settle_input();
  }
  // The window painted in full: what a user sees.
  static Image shot(HWND hwnd) {
    // RDW_UPDATENOW has the window and its children painted before the call returns, so the
    // capture does not catch a half-drawn state.
    RedrawWindow(hwnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    bn::test::pump_pending();
    return bn::test::capture_window(hwnd);
  }

  static inline Form main_form{kStandIn};
};

}  // namespace bn::calendar_tool
