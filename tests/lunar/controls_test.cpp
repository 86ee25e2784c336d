// The lunar controls as forms' custom components, driven by real input under Wine: dates
// written and read, the user's clicks and keys told once each, the program's writes never,
// the range's ends refused; pictures of both calendar views and of the date box.
#include <gtest/gtest.h>
#include <windows.h>
#include <commctrl.h>

#include <vector>

#include "gdiplus/object.h"
#include "platform/forms/forms.h"
#include "platform/lunar/controls.h"
#include "platform/lunar/month_view.h"
#include "tests/support/census.h"
#include "tests/support/ui.h"

namespace bn::lunar {
namespace {

using forms::Event;
using forms::EventArgs;
using forms::Form;
using forms::FormDef;
using forms::Kind;
using text::make_date_time;

class LunarControlsTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    // The waiting helpers of the test support run this pump, so messages reach the controls
    // through the forms' own event processing.
    test::set_message_pump([] { forms::process_pending_events(); });
    ASSERT_NE(gdiplus::gdiplus_startup(), 0u);
    ASSERT_TRUE(forms::init());
    ASSERT_TRUE(register_lunar_controls());
  }
  static void TearDownTestSuite() {
    test::set_message_pump({});
    // Runs after the last test's TearDown has destroyed its form, so the controls are gone before
    // GDI+ is asked to stop.
    gdiplus::gdiplus_shutdown();
  }

  void SetUp() override {
    def_ = FormDef{.name = "农历时钟工具", .caption = "农历时钟工具", .width = 420, .height = 380, .x = 100, .y = 80,
                   .components = {
                       {.name = "农历月历1", .kind = Kind::Custom, .x = 10, .y = 10, .w = 380, .h = 300,
                        .class_name = kLunarMonthCalendarClass},
                       {.name = "农历日期框1", .kind = Kind::Custom, .x = 10, .y = 320, .w = 170, .h = 22,
                        .class_name = kLunarDateBoxClass},
                   }};
    form_ = std::make_unique<Form>(def_);
    // The handlers are attached before load, so an event raised while the form opens would be
    // counted too.
    form_->on("农历月历1", Event::DateChanged, [this](EventArgs&) { ++calendar_changes_; });
    form_->on("农历日期框1", Event::DateChanged, [this](EventArgs&) { ++box_changes_; });
    ASSERT_TRUE(form_->load());
    // Key presses go to the foreground window; without this they could land in another program.
    SetForegroundWindow(form_->hwnd());
  }
  // The window is destroyed before the object that wraps it. The leak test also calls this in the
  // middle of its body, so it must leave the fixture ready for another SetUp.
  void TearDown() override {
    form_->destroy();
    form_.reset();
  }

  forms::Component& calendar() { return (*form_)["农历月历1"]; }
  forms::Component& box() { return (*form_)["农历日期框1"]; }

  // Members are destroyed in reverse order, so the definition outlives the form built from it.
  FormDef def_;
  std::unique_ptr<Form> form_;
  int calendar_changes_ = 0, box_changes_ = 0;
};

// Equal means that no seconds lie between the two values, so a time of day left in one of them
// fails as well. That is why today's date is cut with date_only before it is compared.
bool same_day(double a, double b) { return text::seconds_between(a, b) == 0; }

TEST_F(LunarControlsTest, OpenOnTodayAndKeepTheDatesWritten) {
  const double today = text::date_only(text::now());
  EXPECT_TRUE(same_day(calendar().date(), today));
  EXPECT_TRUE(same_day(box().date(), today));
  EXPECT_EQ(month_calendar_view(calendar().hwnd()), 0);
  for (forms::Component* c : {&calendar(), &box()}) {
    c->set_date(make_date_time(2023, 3, 22));
    EXPECT_TRUE(same_day(c->date(), make_date_time(2023, 3, 22))) << c->name();
    // Outside the range: refused, the date kept.
    SYSTEMTIME st{1901, 2, 1, 18, 0, 0, 0, 0};
    // The third field of SYSTEMTIME is the weekday, so this is 18 February 1901, one day before
    // the first date accepted. The raw message is sent here because its result, 0, shows the
    // refusal directly.
    EXPECT_EQ(SendMessageA(c->hwnd(), DTM_SETSYSTEMTIME, GDT_VALID, reinterpret_cast<LPARAM>(&st)), 0);
    // One day past the last date, 31 December 2048. The read below must still give the date
    // written first.
    c->set_date(make_date_time(2049, 1, 1));
    EXPECT_TRUE(same_day(c->date(), make_date_time(2023, 3, 22))) << c->name();
  }
  // Covers opening the form, the accepted writes and the refused ones: none of them may raise
  // DateChanged.
  EXPECT_EQ(calendar_changes_ + box_changes_, 0);
}

TEST_F(LunarControlsTest, CalendarTellsEachClickAndKeyOnceAndStopsAtTheRangeEnds) {
  HWND h = calendar().hwnd();
  calendar().set_date(make_date_time(2023, 3, 22));  // 闰二月初一
  RECT cell{};
  // The cell is looked up from the control, so the click does not rely on a fixed layout.
  ASSERT_TRUE(month_calendar_cell_of(h, make_date_time(2023, 3, 25), cell));
  test::click(h, cell.left + 4, cell.top + 4);
  // The event arrives while messages are being pumped, so the test waits for the count before it
  // reads the date.
  ASSERT_TRUE(test::pump_until([&] { return calendar_changes_ == 1; }));
  EXPECT_TRUE(same_day(calendar().date(), make_date_time(2023, 3, 25)));
  // The click must also take the focus, because the key presses below go to the focused window.
  EXPECT_EQ(GetFocus(), h);

  test::press_key(VK_RIGHT);
  ASSERT_TRUE(test::pump_until([&] { return calendar_changes_ == 2; }));
  EXPECT_TRUE(same_day(calendar().date(), make_date_time(2023, 3, 26)));  // 闰二月初五
  // Page Down moves by a lunar month and keeps the lunar day. The leap month has 29 days, so 26
  // March leads to 24 April; a step by calendar month would give 26 April.
  test::press_key(VK_NEXT);
  ASSERT_TRUE(test::pump_until([&] { return calendar_changes_ == 3; }));
  EXPECT_TRUE(same_day(calendar().date(), make_date_time(2023, 4, 24)));  // 三月初五

  // The selected day's cell is filled with the selection colour.
  ASSERT_TRUE(month_calendar_cell_of(h, make_date_time(2023, 4, 24), cell));
  RedrawWindow(h, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
  test::pump_pending();
  const test::Image shot = test::capture_window(h);
  EXPECT_TRUE(test::flat_near(shot, cell.left + 4, cell.top + 4,
                              test::rgb(GetRValue(kCalendarSelectionColour), GetGValue(kCalendarSelectionColour),
                                        GetBValue(kCalendarSelectionColour))));
  test::save_png(shot, "lunar_month_lunar");
  set_month_calendar_view(h, 1);
  EXPECT_EQ(month_calendar_view(h), 1);
  RedrawWindow(h, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
  test::pump_pending();
  test::save_png(test::capture_window(h), "lunar_month_gregorian");
  // Back to the first view, so the checks at the range's ends run in the same view as the earlier
  // key steps.
  set_month_calendar_view(h, 0);

  // The range's ends: no key nor wheel leaves it, and nothing is told.
  const int told = calendar_changes_;
  calendar().set_date(make_date_time(1901, 2, 19));
  for (WORD vk : {VK_PRIOR, VK_LEFT, VK_UP}) test::press_key(vk);
  // A positive delta turns the wheel away from the user, towards earlier months, so it presses
  // against the lower end like the three keys.
  SendMessageA(h, WM_MOUSEWHEEL, MAKEWPARAM(0, WHEEL_DELTA), 0);
  calendar().set_date(make_date_time(2048, 12, 31));
  for (WORD vk : {VK_NEXT, VK_RIGHT, VK_DOWN}) test::press_key(vk);
  // An event that must not come cannot be waited for, so all input is processed before the date
  // and the count are read.
  test::settle_input();
  EXPECT_TRUE(same_day(calendar().date(), make_date_time(2048, 12, 31)));
  // One count covers both ends: a move at the lower end would have raised it, although the date
  // there has since been overwritten.
  EXPECT_EQ(calendar_changes_, told);
  // PageUp from there is a user's move again.
  test::press_key(VK_PRIOR);
  ASSERT_TRUE(test::pump_until([&] { return calendar_changes_ == told + 1; }));
}

TEST_F(LunarControlsTest, DateBoxStepsItsPartsThroughLeapMonths) {
  HWND h = box().hwnd();
  box().set_date(make_date_time(2023, 3, 22));  // 2023年闰二月初一
  test::click(h, 150, 10);  // well right of the text: the day part; left of the drop-down button
  test::settle_input();
  ASSERT_EQ(GetFocus(), h);
  test::press_key(VK_UP);
  ASSERT_TRUE(test::pump_until([&] { return box_changes_ == 1; }));
  EXPECT_TRUE(same_day(box().date(), make_date_time(2023, 3, 23)));  // 闰二月初二
  // Choosing another part changes no date, so the count rises only with the next key.
  test::press_key(VK_LEFT);  // the month part
  test::press_key(VK_DOWN);
  ASSERT_TRUE(test::pump_until([&] { return box_changes_ == 2; }));
  // The leap month counts as a step of its own: one month down from the second day of leap month
  // two is the second day of the ordinary month two, 21 February.
  EXPECT_TRUE(same_day(box().date(), make_date_time(2023, 2, 21)));  // 二月初二
  test::press_key(VK_UP);
  test::press_key(VK_UP);
  // Two steps up pass through the leap month again, 23 March, and reach month three. Each step is
  // told, so the count goes from 2 to 4.
  ASSERT_TRUE(test::pump_until([&] { return box_changes_ == 4; }));
  EXPECT_TRUE(same_day(box().date(), make_date_time(2023, 4, 21)));  // 三月初二
  test::save_png(test::capture_window(h), "lunar_date_box");
  // The first day of the range: no step below it.
  box().set_date(make_date_time(1901, 2, 19));
  test::press_key(VK_DOWN);
  test::settle_input();
  // Still 4: neither the program's write nor the refused step was told.
  EXPECT_EQ(box_changes_, 4);
}

}  // namespace
}  // namespace bn::lunar

namespace bn::lunar {
namespace {

// Made, painted in both views, dropped down and destroyed: nothing left behind.
TEST_F(LunarControlsTest, MadePaintedAndDestroyedLeaveNothingBehind) {
  // Added before the LeakCheck is made, so that handles and windows are counted from its starting
  // point on.
  test::add_census_counter("live GDI handles", [] { return test::live_gdi_handles(); });
  test::add_census_counter("thread windows", [] { return test::thread_windows(); });
  const auto round = [&] {
    // SetUp has already made a form by the time the test body runs, so a round first destroys the
    // old one and then makes the next. After each round exactly one form is alive, which keeps the
    // counts comparable.
    TearDown();
    SetUp();
    for (int view : {1, 0}) {
      set_month_calendar_view(calendar().hwnd(), view);
      // The calendar is a child of the form, so the redraw must include children. It paints at
      // once, before the loop switches to the other view.
      RedrawWindow(form_->hwnd(), nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    }
    SetFocus(box().hwnd());
    // Sent straight to the box, so it is handled before the call returns. Nothing in the round
    // closes the drop-down, so the next TearDown meets the box in that state.
    SendMessageA(box().hwnd(), WM_KEYDOWN, VK_F4, 0);
    test::pump_pending();
  };
  // Warm-up rounds: whatever is allocated once and kept must not count as growth.
  for (int i = 0; i < 3; ++i) round();
  test::LeakCheck check;
  const int rounds = test::leak_rounds("BN_LUNAR_CONTROLS_LEAK_ROUNDS", 200);
  for (int i = 0; i < rounds; ++i) round();
  EXPECT_TRUE(check.finish(rounds));
  // The counters were added from this test's body, so it takes them out again before later tests
  // run.
  test::remove_census_counter("live GDI handles");
  test::remove_census_counter("thread windows");
}

}  // namespace
}  // namespace bn::lunar
