/*
 * Keeps the time shown by the analog clock and checks typed fields before the machine's clock is
 * set. Starting or ending an edit only flips the live flag, which follow_clock does not test, so
 * callers must stop calling it during an edit. Typed boxes are stored unchecked for display, while
 * edited_time validates its text strictly.
 */
#include "calendar_tool/time_editor.h"

#include <algorithm>

#include "platform/text/gbk.h"

namespace bn::calendar_tool {
namespace {

// One or two digits within 0..max; -1 otherwise.
int field(std::string_view t, int max) {
  if (t.empty() || t.size() > 2 || !std::all_of(t.begin(), t.end(), [](char c) { return c >= '0' && c <= '9'; }))
    return -1;
  // With max 23, "7" and "07" both give 7, while "24" and "+7" give -1.
  const int v = t.size() == 1 ? t[0] - '0' : (t[0] - '0') * 10 + (t[1] - '0');
  return v <= max ? v : -1;
}

}  // namespace

EditorControls editor_controls(bool editing) {
  return {.edit_enabled = !editing, .cancel_enabled = editing, .confirm_enabled = editing, .date_enabled = editing,
          .boxes_read_only = !editing};
}

void begin_time_edit(TimeEditor& e) { e.live = false; }
void end_time_edit(TimeEditor& e) { e.live = true; }

void store_edited_time_part(TimeEditor& e, TimePart part, std::string_view t) {
  const int v = text::text_to_int(t);
  switch (part) {
    case TimePart::hour: e.hour = v; break;
    case TimePart::minute: e.minute = v; break;
    case TimePart::second: e.second = v; break;
  }
}

void follow_clock(TimeEditor& e, text::DateTime now) {
  const text::DateTimeParts p = text::date_time_parts(now);
  e.hour = p.hour;
  e.minute = p.minute;
  e.second = p.second;
}

bool edited_time(text::DateTime day, std::string_view hour, std::string_view minute, std::string_view second,
                 text::DateTime& instant) {
  const int h = field(hour, 23), m = field(minute, 59), s = field(second, 59);
  if (h < 0 || m < 0 || s < 0 || day == text::kZeroDateTime) return false;
  const text::DateTimeParts d = text::date_time_parts(day);
  if (!text::is_valid_date(d.year, d.month, d.day)) return false;
  instant = text::make_date_time(d.year, d.month, d.day, h, m, s);
  // The output has already been overwritten here, so it is meaningful only when the result is
  // true.
  return instant != text::kZeroDateTime;
}

}  // namespace bn::calendar_tool
