// The 时间 page's live side: the tick of 时钟1 (the editor's boxes in live mode, the analog
// clock, the card's time of day, the world clocks, the timed tasks), the time editor's buttons
// and the 事务 page's two buttons.
#include "calendar_tool/clock_window.h"

#include <algorithm>
#include <cstdio>

#include "calendar_tool/calendar_form.h"
#include "calendar_tool/clock_face.h"
#include "calendar_tool/services.h"
#include "calendar_tool/time_editor.h"
#include "calendar_tool/timed_tasks.h"
#include "calendar_tool/world_clock.h"
#include "skin/message_box.h"

namespace bn::calendar_tool {
namespace {

using bn::forms::Component;
using bn::forms::Form;
using namespace names;

// The editor and the tasks belong to the window: each new window starts them afresh (live,
// every task disarmed, k 0).
TimeEditor& editor() {
  static TimeEditor e;
  return e;
}
TasksState& tasks() {
  static TasksState t;
  return t;
}

constexpr const char* kSetClockFailed = "修改系统时间失败，可能没有相应的权限。";
constexpr const char* kShutDownFailed = "关机失败，可能没有相应的权限。";

void warn(Form& tool, const std::string& text) {
  bn::skin::show_message_box(tool.hwnd(), text, MB_OK | MB_ICONWARNING);
}

int bar_value(std::int64_t v) { return static_cast<int>(std::clamp<std::int64_t>(v, 0, 0x7FFFFFFF)); }

// The freeze's set of the clock; a refusal is told once and disarms it.
void freeze_clock(Form& tool) {
  TasksState& t = tasks();
  if (calendar_services().set_local_time(t.freeze_time)) return;
  disarm(t, Task::freeze);
  warn(tool, kSetClockFailed);
}

// The tasks' part of a tick. The due tasks were disarmed (the rest reminder's count advanced)
// before any box opens: ticks run on inside a box and must not fire them again. After a box
// the window is looked up again before anything of it is touched.
void run_timed_tasks(Form& tool, text::DateTime now) {
  TasksState& t = tasks();
  const TickResult r = tick(t, now);
  if (t.rest_armed) tool[kRestBar].set_position(bar_value(r.rest_position));
  if (t.event_armed) tool[kEventBar].set_position(bar_value(r.event_position));
  if (t.shutdown_armed) tool[kShutdownBar].set_position(bar_value(r.shutdown_position));
  if (r.rest_due) {
    bn::forms::message_box(tool.hwnd(),
                           "你已经在电脑前面连续工作" + std::to_string(t.minutes) +
                               "分钟了，为了保护眼睛\r\n和你的身体，请注意休息！",
                           "休息一会吧！", MB_OK | MB_ICONINFORMATION);
    if (!tool.exists()) return;
    tool[kRestBar].set_position(0);
  }
  if (r.event_due) {
    tool[kEventCheck].set_checked(false);
    bn::forms::message_box(tool.hwnd(), tool[kEventText].text(), "别忘了！", MB_OK | MB_ICONINFORMATION);
    if (!tool.exists()) return;
    tool[kEventBar].set_position(0);
  }
  if (r.shutdown_due) {
    tool[kShutdownBar].set_position(0);
    if (!calendar_services().shut_down()) warn(tool, kShutDownFailed);
    if (!tool.exists()) return;
  }
  if (r.set_clock && t.freeze_armed) freeze_clock(tool);
}

void show_editor_controls(Form& tool, bool editing) {
  const EditorControls c = editor_controls(editing);
  tool[kEditTimeButton].set_enabled(c.edit_enabled);
  tool[kCancelTimeButton].set_enabled(c.cancel_enabled);
  tool[kConfirmTimeButton].set_enabled(c.confirm_enabled);
  tool[kEditDateBox].set_enabled(c.date_enabled);
  for (const char* box : {kEditHour, kEditMinute, kEditSecond}) tool[box].set_read_only(c.boxes_read_only);
}

// The tick writes a text only when it changed: each write of a skinned label renders it
// anew, and most of the tick's texts change once a minute or an hour.
void show(Component& c, const std::string& text) {
  if (c.text() != text) c.set_text(text);
}

std::string two_digits(int v) {
  char s[8];
  std::snprintf(s, sizeof s, "%02d", v);
  return s;
}

}  // namespace

void start_clock_page(Form& tool) {
  editor() = TimeEditor{};
  tasks() = TasksState{};
  show_editor_controls(tool, false);
}

void draw_analog_clock(Form& tool) {
  Component& board = tool[kClockBoard];
  const bn::forms::BoardRepaint one_repaint(board);
  board.clear();
  const TimeEditor& e = editor();
  const ClockFace f = clock_face(board.width(), board.height(), e.hour, e.minute, e.second);
  for (const ClockHand* h : {&f.hour, &f.minute, &f.second, &f.tail}) {
    board.set_pen(h->colour, h->width);
    board.draw_line(h->from.x, h->from.y, h->to.x, h->to.y);
  }
  board.set_pen(f.hub_pen, 1);
  board.set_brush(f.hub_brush);
  board.draw_ellipse(f.hub_top_left.x, f.hub_top_left.y, f.hub_bottom_right.x, f.hub_bottom_right.y);
}

void clock_tick(Form& tool) {
  const text::DateTime now = calendar_services().local_now();
  TimeEditor& e = editor();
  if (e.live) {
    follow_clock(e, now);
    show(tool[kEditHour], std::to_string(e.hour));
    show(tool[kEditMinute], std::to_string(e.minute));
    show(tool[kEditSecond], std::to_string(e.second));
  }
  draw_analog_clock(tool);
  const text::DateTimeParts p = text::date_time_parts(now);
  show(tool[kCardLabels[3]], two_digits(p.hour) + ":" + two_digits(p.minute) + ":" + two_digits(p.second));
  const WorldClocks w = world_clocks(calendar_services().utc_now());
  show(tool[kBeijingClock], w.beijing);
  show(tool[kLondonClock], w.london);
  show(tool[kSeattleClock], w.seattle);
  show(tool[kNewYorkClock], w.new_york);
  run_timed_tasks(tool, now);
}

void begin_time_edit(Form& tool) {
  begin_time_edit(editor());
  // Today in the date box: after midnight an edit of the time alone would set yesterday.
  tool[kEditDateBox].set_date(text::date_only(calendar_services().local_now()));
  show_editor_controls(tool, true);
}

void cancel_time_edit(Form& tool) {
  end_time_edit(editor());
  show_editor_controls(tool, false);
}

void store_edited_time_part(Form& tool, TimePart part) {
  if (editor().live) return;  // the tick's own writes
  const char* box = part == TimePart::hour ? kEditHour : part == TimePart::minute ? kEditMinute : kEditSecond;
  store_edited_time_part(editor(), part, tool[box].text());
  draw_analog_clock(tool);
}

void set_system_time_from_tool(Form& tool) {
  text::DateTime instant = text::kZeroDateTime;
  if (!edited_time(tool[kEditDateBox].date(), tool[kEditHour].text(), tool[kEditMinute].text(),
                   tool[kEditSecond].text(), instant)) {
    // The edit stays open and the clock untouched.
    warn(tool, "时间不正确：时为0到23，分和秒为0到59，请重新输入！");
    return;
  }
  if (!calendar_services().set_local_time(instant)) warn(tool, kSetClockFailed);
  if (!tool.exists()) return;
  end_time_edit(editor());
  follow_clock(editor(), calendar_services().local_now());
  show_editor_controls(tool, false);
}

bool time_edit_live() { return editor().live; }

void arm_timed_tasks(Form& tool) {
  const TaskInputs in{.rest = tool[kRestCheck].checked(),
                      .event = tool[kEventCheck].checked(),
                      .shutdown = tool[kShutdownCheck].checked(),
                      .freeze = tool[kFreezeCheck].checked(),
                      .rest_start = tool[kRestStart].text(),
                      .rest_minutes = tool[kRestMinutes].text(),
                      .event_time = tool[kEventTime].text(),
                      .shutdown_time = tool[kShutdownTime].text(),
                      .freeze_time = tool[kFreezeTime].text()};
  TasksState& t = tasks();
  const ArmResult a = arm(t, in, calendar_services().local_now());
  if (!a.armed) {
    warn(tool, a.message);
    return;
  }
  if (t.rest_armed) tool[kRestBar].set_range(0, t.minutes * 60);
  if (t.event_armed) tool[kEventBar].set_range(0, bar_value(t.event_range));
  if (t.shutdown_armed) tool[kShutdownBar].set_range(0, bar_value(t.shutdown_range));
  // The freeze's first set is made now, so a refusal is told at once.
  if (t.freeze_armed) freeze_clock(tool);
}

void cancel_timed_tasks(Form& tool) {
  cancel(tasks());
  for (const char* box : {kFreezeCheck, kShutdownCheck, kEventCheck, kRestCheck}) tool[box].set_checked(false);
  for (const char* bar : {kRestBar, kEventBar, kShutdownBar}) tool[bar].set_position(0);
}

const TasksState& timed_tasks() { return tasks(); }

}  // namespace bn::calendar_tool
