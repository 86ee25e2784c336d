// The calendar tool's 时间 and 事务 pages in the test's process, with an injected clock and
// recording doubles for setting the clock and shutting down (the real ones are never bound
// here): the analog and world clocks, the time editor, the four timed tasks fired by direct
// ticks, their refusals and told-once failures, the state of a new window, pictures, and a
// leak loop over the tick.
#include <set>
#include <string>
#include <vector>

#include "calendar_tool/clock_window.h"
#include "calendar_tool/timed_tasks.h"
#include "skin/memory_dc.h"
#include "tests/calendar_tool/calendar_fixture.h"

namespace bn::calendar_tool {
namespace {

using namespace bn::test;
using text::DateTime;
using text::make_date_time;
using namespace names;

// A message box seen on this thread: its caption and its text.
struct SeenBox {
  std::string caption, text;
};

// Answers (OK) every message box opened on this thread while it lives, from a 20 ms thread
// timer that runs inside the boxes' own loops; each box is recorded, then `inside` runs once
// with it open (ticks of the clock inside the box), then it is ended.
class BoxAnswerer {
 public:
  explicit BoxAnswerer(std::function<void()> inside = {}) {
    current = this;
    inside_ = std::move(inside);
    timer_ = SetTimer(nullptr, 0, 20, on_timer);
  }
  ~BoxAnswerer() {
    KillTimer(nullptr, timer_);
    current = nullptr;
  }
  const std::vector<SeenBox>& boxes() const { return boxes_; }

 private:
  static std::string text_of_box(HWND box) {
    for (HWND c = FindWindowExA(box, nullptr, "Static", nullptr); c; c = FindWindowExA(box, c, "Static", nullptr))
      if (GetWindowTextLengthA(c) > 0) return window_text(c);
    return {};
  }
  static std::string window_text(HWND hwnd) {
    char buffer[512] = {};
    GetWindowTextA(hwnd, buffer, sizeof buffer);
    return buffer;
  }
  static void CALLBACK on_timer(HWND, UINT, UINT_PTR, DWORD) {
    BoxAnswerer* self = current;
    const HWND box = thread_message_box();
    if (!self || !box || self->busy_ || self->ended_.count(box)) return;
    self->busy_ = true;
    self->ended_.insert(box);
    self->boxes_.push_back({window_text(box), text_of_box(box)});
    if (self->inside_) self->inside_();
    EndDialog(box, IDOK);
    self->busy_ = false;
  }

  static inline BoxAnswerer* current = nullptr;
  std::function<void()> inside_;
  UINT_PTR timer_ = 0;
  bool busy_ = false;
  std::set<HWND> ended_;
  std::vector<SeenBox> boxes_;
};

class ClockTest : public CalendarToolTest {
 protected:
  void SetUp() override {
    CalendarToolTest::SetUp();
    calendar_services().utc_now = [] { return make_date_time(2013, 2, 21, 2, 0, 0); };
    calendar_services().set_local_time = [this](DateTime t) {
      clock_sets.push_back(t);
      return clock_set_works;
    };
    calendar_services().shut_down = [this] {
      ++shutdowns;
      return shut_down_works;
    };
  }
  void TearDown() override {
    CalendarToolTest::TearDown();
    calendar_services() = CalendarServices{};
    calendar_services().local_now = [] { return fixed_now; };
  }

  // Ticks the clock once at `t` (the window's own timer reads the same clock).
  void tick_at(DateTime t) {
    fixed_now = t;
    clock_tick(tool());
  }
  // Presses a button by message; boxes it opens are answered by `answerer`.
  void press(const char* button) { SendMessageA(at(button).hwnd(), BM_CLICK, 0, 0); }
  void set_task(const char* check, const char* box, DateTime t) {
    at(check).set_checked(true);
    at(box).set_text(text::format_date_time(t));
  }

  std::vector<DateTime> clock_sets;
  bool clock_set_works = true;
  int shutdowns = 0;
  bool shut_down_works = true;
};

bool same_instant(DateTime a, DateTime b) { return text::seconds_between(a, b) == 0; }

// The tick at 3:00:30: the hour hand right of the hub in black, the second hand below it in
// orange, the face behind them, the card's time and the world clocks; 修改时间 and a typed hour
// move the hour hand; page 时间 ends the edit; a bad field is told and sets nothing; a valid
// edit sets the clock once and brings live mode back.
TEST_F(ClockTest, TheClockTicksAndTheEditorMovesItsHands) {
  click_tab(3);
  tick_at(make_date_time(2013, 2, 21, 3, 0, 30));
  Component& board = at(kClockBoard);
  EXPECT_TRUE(board.has_picture());
  EXPECT_EQ(board.pixel(100, 80), RGB(0, 0, 0));
  EXPECT_EQ(board.pixel(80, 110), RGB(255, 128, 0));
  EXPECT_EQ(at(kCardLabels[3]).text(), "03:00:30");
  EXPECT_EQ(at(kEditHour).text(), "3");
  EXPECT_EQ(at(kBeijingClock).text(), "2013年2月21日10时 星期四");
  EXPECT_EQ(at(kLondonClock).text(), "2013年2月21日2时 星期四");
  EXPECT_EQ(at(kNewYorkClock).text(), "2013年2月20日21时 星期三");
  EXPECT_EQ(at(kSeattleClock).text(), "2013年2月20日18时 星期三");

  click_button(kEditTimeButton);
  EXPECT_FALSE(time_edit_live());
  EXPECT_TRUE(at(kConfirmTimeButton).enabled());
  EXPECT_FALSE(at(kEditHour).read_only());
  at(kEditHour).set_text("9");  // 9:00: the hour hand points left
  clock_tick(tool());
  EXPECT_EQ(at(kEditHour).text(), "9");
  EXPECT_EQ(board.pixel(60, 80), RGB(0, 0, 0));
  EXPECT_NE(board.pixel(100, 80), RGB(0, 0, 0));
  click_tab(4);
  click_tab(3);  // page 时间 ends the edit
  EXPECT_TRUE(time_edit_live());
  EXPECT_TRUE(at(kEditTimeButton).enabled());
  EXPECT_FALSE(at(kConfirmTimeButton).enabled());

  // "25": the skinned message, the edit stays open, the clock untouched.
  click_button(kEditTimeButton);
  EXPECT_TRUE(same_instant(at(kEditDateBox).date(), make_date_time(2013, 2, 21)));
  at(kEditHour).set_text("25");
  {
    BoxAnswerer answerer;
    press(kConfirmTimeButton);
    ASSERT_EQ(answerer.boxes().size(), 1u);
    EXPECT_EQ(answerer.boxes()[0].text, "时间不正确：时为0到23，分和秒为0到59，请重新输入！");
  }
  EXPECT_TRUE(clock_sets.empty());
  EXPECT_FALSE(time_edit_live());

  // A valid edit: the clock is set once, to that instant, and live mode comes back.
  at(kEditHour).set_text("8");
  at(kEditMinute).set_text("5");
  at(kEditSecond).set_text("0");
  press(kConfirmTimeButton);
  ASSERT_EQ(clock_sets.size(), 1u);
  EXPECT_TRUE(same_instant(clock_sets[0], make_date_time(2013, 2, 21, 8, 5, 0)));
  EXPECT_TRUE(time_edit_live());

  // A refused setting is told once, and live mode comes back all the same.
  clock_set_works = false;
  click_button(kEditTimeButton);
  {
    BoxAnswerer answerer;
    press(kConfirmTimeButton);
    ASSERT_EQ(answerer.boxes().size(), 1u);
    EXPECT_EQ(answerer.boxes()[0].text, "修改系统时间失败，可能没有相应的权限。");
  }
  EXPECT_EQ(clock_sets.size(), 2u);
  EXPECT_TRUE(time_edit_live());
}

// The share of a label's pixels that show what its group shows just left of it (only its
// text differs), and that colour.
struct LabelGround {
  int percent;
  Argb group;
};
LabelGround ground_of(const Image& shot, HWND window, HWND label) {
  RECT r{};
  GetWindowRect(label, &r);
  MapWindowPoints(nullptr, window, reinterpret_cast<POINT*>(&r), 2);
  const Argb group = shot.at(r.left - 3, (r.top + r.bottom) / 2);
  int same = 0;
  for (int y = r.top; y < r.bottom; ++y)
    for (int x = r.left; x < r.right; ++x) same += colour_close(shot.at(x, y), group, 6);
  return {static_cast<int>(100 * same / ((r.right - r.left) * (r.bottom - r.top))), group};
}

TEST_F(ClockTest, ThePicturesOfTheClockAndTheTasks) {
  click_tab(3);
  tick_at(make_date_time(2013, 2, 23, 10, 8, 36));
  const Image clock = shot(tool().hwnd());
  save_png(clock, "clock");
  // The world clocks lie on their group's white, not on bars of the window's frame.
  for (const char* label : {"标签1", "标签2", "标签3", "标签4", kBeijingClock, kLondonClock, kSeattleClock,
                            kNewYorkClock}) {
    const LabelGround ground = ground_of(clock, tool().hwnd(), at(label).hwnd());
    EXPECT_GE(ground.percent, 60) << label << " on " << colour_text(ground.group);
    EXPECT_TRUE(colour_close(ground.group, rgb(255, 255, 255), 12)) << label << " on " << colour_text(ground.group);
  }

  const DateTime s = make_date_time(2013, 2, 23, 10, 0, 0);
  click_tab(4);
  set_task(kRestCheck, kRestStart, s);
  at(kRestMinutes).set_text("10");
  set_task(kEventCheck, kEventTime, make_date_time(2013, 2, 23, 11, 0, 0));
  set_task(kShutdownCheck, kShutdownTime, make_date_time(2013, 2, 23, 10, 30, 0));
  fixed_now = s;
  press(kArmButton);
  tick_at(make_date_time(2013, 2, 23, 10, 6, 0));
  EXPECT_EQ(at(kRestBar).position(), 360);
  EXPECT_EQ(at(kEventBar).position(), 360);
  EXPECT_EQ(at(kShutdownBar).position(), 360);
  save_png(shot(tool().hwnd()), "tasks");
  press(kCancelTasksButton);
}

// The one-shot reminder: nothing a second before, one box on the first tick after (a tick
// was skipped), with the reminder's text and caption; ticks inside the open box fire nothing;
// the box closed, 选择框2 is unticked and the bar back at 0.
TEST_F(ClockTest, TheEventReminderOpensOnceWhileTheClockRunsPastIt) {
  const DateTime t = make_date_time(2013, 2, 23, 11, 0, 0);
  click_tab(4);
  set_task(kEventCheck, kEventTime, t);
  at(kEventText).set_text("给宝宝打疫苗");
  press(kArmButton);
  ASSERT_TRUE(timed_tasks().event_armed);
  BoxAnswerer answerer([&] {
    for (int s = 3; s <= 6; ++s) tick_at(text::add_seconds(t, s));
  });
  tick_at(text::add_seconds(t, -1));
  EXPECT_TRUE(answerer.boxes().empty());
  EXPECT_GT(at(kEventBar).position(), 0);
  tick_at(text::add_seconds(t, 2));
  ASSERT_EQ(answerer.boxes().size(), 1u);
  EXPECT_EQ(answerer.boxes()[0].caption, "别忘了！");
  EXPECT_EQ(answerer.boxes()[0].text, "给宝宝打疫苗");
  tick_at(text::add_seconds(t, 7));
  EXPECT_EQ(answerer.boxes().size(), 1u);
  EXPECT_FALSE(at(kEventCheck).checked());
  EXPECT_EQ(at(kEventBar).position(), 0);
}

// The rest reminder every minute from S: its bar follows the clock, the box at S+60 with the
// minutes in its text, the bar back at 0; the next one at S+120, not before.
TEST_F(ClockTest, TheRestReminderComesEveryIntervalAndItsBarStartsAgain) {
  const DateTime s = fixed_now;
  click_tab(4);
  set_task(kRestCheck, kRestStart, s);
  at(kRestMinutes).set_text("1");
  press(kArmButton);
  BoxAnswerer answerer;
  tick_at(text::add_seconds(s, 30));
  EXPECT_EQ(at(kRestBar).position(), 30);
  EXPECT_TRUE(answerer.boxes().empty());
  tick_at(text::add_seconds(s, 60));
  ASSERT_EQ(answerer.boxes().size(), 1u);
  EXPECT_EQ(answerer.boxes()[0].caption, "休息一会吧！");
  EXPECT_EQ(answerer.boxes()[0].text, "你已经在电脑前面连续工作1分钟了，为了保护眼睛\r\n和你的身体，请注意休息！");
  EXPECT_EQ(at(kRestBar).position(), 0);
  tick_at(text::add_seconds(s, 119));
  EXPECT_EQ(answerer.boxes().size(), 1u);
  tick_at(text::add_seconds(s, 121));
  EXPECT_EQ(answerer.boxes().size(), 2u);
}

// The shutdown: one call at its time, none after; armed again and cancelled: none at all.
// The freeze: its first set at arming, then one a tick; a refusing double: told once,
// disarmed.
TEST_F(ClockTest, ShutdownAndFreezeCallTheSystemOnceEachAsDue) {
  const DateTime t = text::add_seconds(fixed_now, 5 * 60);
  click_tab(4);
  set_task(kShutdownCheck, kShutdownTime, t);
  press(kArmButton);
  tick_at(text::add_seconds(t, -1));
  EXPECT_EQ(shutdowns, 0);
  tick_at(t);
  tick_at(text::add_seconds(t, 1));
  EXPECT_EQ(shutdowns, 1);

  const DateTime t2 = text::add_seconds(t, 60);
  set_task(kShutdownCheck, kShutdownTime, t2);
  press(kArmButton);
  press(kCancelTasksButton);
  EXPECT_FALSE(at(kShutdownCheck).checked());
  tick_at(text::add_seconds(t2, 1));
  EXPECT_EQ(shutdowns, 1);

  const DateTime frozen = make_date_time(2013, 1, 1, 8, 0, 0);
  set_task(kFreezeCheck, kFreezeTime, frozen);
  press(kArmButton);
  EXPECT_EQ(clock_sets.size(), 1u);
  tick_at(text::add_seconds(t2, 2));
  tick_at(text::add_seconds(t2, 3));
  ASSERT_EQ(clock_sets.size(), 3u);
  for (DateTime set : clock_sets) EXPECT_TRUE(same_instant(set, frozen));
  press(kCancelTasksButton);

  clock_set_works = false;
  shut_down_works = false;
  clock_sets.clear();
  {
    BoxAnswerer answerer;
    set_task(kFreezeCheck, kFreezeTime, frozen);
    press(kArmButton);
    tick_at(text::add_seconds(t2, 4));
    ASSERT_EQ(answerer.boxes().size(), 1u);
    EXPECT_EQ(answerer.boxes()[0].text, "修改系统时间失败，可能没有相应的权限。");
    EXPECT_EQ(clock_sets.size(), 1u);
    EXPECT_FALSE(timed_tasks().freeze_armed);

    const DateTime t3 = text::add_seconds(t2, 60);
    at(kFreezeCheck).set_checked(false);
    set_task(kShutdownCheck, kShutdownTime, t3);
    press(kArmButton);
    tick_at(text::add_seconds(t3, 1));
    tick_at(text::add_seconds(t3, 2));
    EXPECT_EQ(shutdowns, 2);
    ASSERT_EQ(answerer.boxes().size(), 2u);
    EXPECT_EQ(answerer.boxes()[1].text, "关机失败，可能没有相应的权限。");
  }
}

// A refused arming names the task and arms nothing; a new window after one with armed tasks
// starts with none.
TEST_F(ClockTest, BadTargetsAreRefusedAndANewWindowStartsDisarmed) {
  click_tab(4);
  const DateTime t = text::add_seconds(fixed_now, 600);
  set_task(kShutdownCheck, kShutdownTime, t);
  set_task(kFreezeCheck, kFreezeTime, fixed_now);
  struct Bad {
    const char *check, *box, *text, *message;
  };
  const Bad bad[] = {
      {kEventCheck, kEventTime, "明天", "“定时提醒事务处理”的时间不正确或已经过去，请重新设置！"},
      {kEventCheck, kEventTime, "2013年2月23日10时8分36秒", "“定时提醒事务处理”的时间不正确或已经过去，请重新设置！"},
      {kRestCheck, kRestMinutes, "0", "“定时提醒保护视力”的间隔应为1到1440之间的整数分钟，请重新设置！"},
  };
  for (const Bad& b : bad) {
    at(kEventCheck).set_checked(false);
    at(kRestCheck).set_checked(false);
    at(b.check).set_checked(true);
    at(b.box).set_text(b.text);
    BoxAnswerer answerer;
    press(kArmButton);
    ASSERT_EQ(answerer.boxes().size(), 1u) << b.text;
    EXPECT_EQ(answerer.boxes()[0].text, b.message);
    EXPECT_FALSE(timed_tasks().shutdown_armed) << b.text;
    EXPECT_TRUE(clock_sets.empty()) << b.text;
  }
  at(kEventCheck).set_checked(false);
  at(kRestCheck).set_checked(false);
  press(kArmButton);
  ASSERT_TRUE(timed_tasks().shutdown_armed);
  ASSERT_TRUE(timed_tasks().freeze_armed);
  clock_sets.clear();

  close();
  open();
  EXPECT_FALSE(timed_tasks().shutdown_armed);
  EXPECT_FALSE(timed_tasks().freeze_armed);
  tick_at(text::add_seconds(t, 5));
  EXPECT_EQ(shutdowns, 0);
  EXPECT_TRUE(clock_sets.empty());
}

// Direct ticks with the clock advancing, the shutdown and the freeze armed against the
// doubles and the reminders due only after the loop: nothing left behind.
TEST_F(ClockTest, TicksLeaveNothingBehind) {
  add_census_counter("memory DCs", [] { return static_cast<long>(bn::skin::memory_dc_count()); });
  add_census_counter("live GDI handles", [] { return live_gdi_handles(); });
  click_tab(3);
  const DateTime start = fixed_now;
  const int rounds = leak_rounds("BN_CALENDAR_TICK_ROUNDS", 10'000);
  const DateTime after_loop = text::add_seconds(start, rounds + 3600);
  set_task(kShutdownCheck, kShutdownTime, after_loop);
  set_task(kFreezeCheck, kFreezeTime, start);
  set_task(kEventCheck, kEventTime, after_loop);
  set_task(kRestCheck, kRestStart, start);
  at(kRestMinutes).set_text("1440");
  press(kArmButton);
  ASSERT_TRUE(timed_tasks().shutdown_armed && timed_tasks().freeze_armed);
  int second = 0;
  for (; second < 100; ++second) tick_at(text::add_seconds(start, second));
  LeakCheck check;
  for (int i = 0; i < rounds; ++i, ++second) tick_at(text::add_seconds(start, second));
  EXPECT_TRUE(check.finish(rounds));
  EXPECT_EQ(shutdowns, 0);
  EXPECT_EQ(clock_sets.size(), static_cast<std::size_t>(second + 1));
  press(kCancelTasksButton);
  remove_census_counter("memory DCs");
  remove_census_counter("live GDI handles");
}

}  // namespace
}  // namespace bn::calendar_tool
