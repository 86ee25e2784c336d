// The 时间 page's live side: the tick of 时钟1 (the editor's boxes in live mode, the analog
// clock, the card's time of day, the world clocks) and the time editor's buttons.
#include "calendar_tool/clock_window.h"

#include <cstdio>

#include "calendar_tool/calendar_form.h"
#include "calendar_tool/clock_face.h"
#include "calendar_tool/services.h"
#include "calendar_tool/time_editor.h"
#include "calendar_tool/world_clock.h"
#include "skin/message_box.h"

namespace bn::calendar_tool {
namespace {

using bn::forms::Component;
using bn::forms::Form;
using namespace names;

// The editor belongs to the window: each new window starts it afresh (live).
TimeEditor& editor() {
  static TimeEditor e;
  return e;
}

void show_editor_controls(Form& tool, bool editing) {
  const EditorControls c = editor_controls(editing);
  tool[kEditTimeButton].set_enabled(c.edit_enabled);
  tool[kCancelTimeButton].set_enabled(c.cancel_enabled);
  tool[kConfirmTimeButton].set_enabled(c.confirm_enabled);
  tool[kEditDateBox].set_enabled(c.date_enabled);
  for (const char* box : {kEditHour, kEditMinute, kEditSecond}) tool[box].set_read_only(c.boxes_read_only);
}

std::string two_digits(int v) {
  char s[8];
  std::snprintf(s, sizeof s, "%02d", v);
  return s;
}

}  // namespace

void start_clock_page(Form& tool) {
  editor() = TimeEditor{};
  show_editor_controls(tool, false);
}

void draw_analog_clock(Form& tool) {
  Component& board = tool[kClockBoard];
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
    tool[kEditHour].set_text(std::to_string(e.hour));
    tool[kEditMinute].set_text(std::to_string(e.minute));
    tool[kEditSecond].set_text(std::to_string(e.second));
  }
  draw_analog_clock(tool);
  const text::DateTimeParts p = text::date_time_parts(now);
  tool[kCardLabels[3]].set_text(two_digits(p.hour) + ":" + two_digits(p.minute) + ":" + two_digits(p.second));
  const WorldClocks w = world_clocks(calendar_services().utc_now());
  tool[kBeijingClock].set_text(w.beijing);
  tool[kLondonClock].set_text(w.london);
  tool[kSeattleClock].set_text(w.seattle);
  tool[kNewYorkClock].set_text(w.new_york);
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
    bn::skin::show_message_box(tool.hwnd(), "时间不正确：时为0到23，分和秒为0到59，请重新输入！", MB_OK | MB_ICONWARNING);
    return;
  }
  if (!calendar_services().set_local_time(instant))
    bn::skin::show_message_box(tool.hwnd(), "修改系统时间失败，可能没有相应的权限。", MB_OK | MB_ICONWARNING);
  if (!tool.exists()) return;
  end_time_edit(editor());
  follow_clock(editor(), calendar_services().local_now());
  show_editor_controls(tool, false);
}

bool time_edit_live() { return editor().live; }

}  // namespace bn::calendar_tool
