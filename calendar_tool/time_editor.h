// The time editor of the 时间 page: live mode (the tick writes the time into the boxes) or an
// edit (the boxes take the user's time, the clock shows it), the buttons' states of each, and the
// check of the typed fields before the clock is set.
#pragma once

#include <string_view>

#include "platform/text/datetime.h"

namespace bn::calendar_tool {

struct TimeEditor {
  bool live = true;  // a new window starts live
  int hour = 0, minute = 0, second = 0;  // what the analog clock shows
};

// What the page's controls show in each state.
struct EditorControls {
  bool edit_enabled;      // 按钮11 修改时间
  bool cancel_enabled;    // 按钮1 取消时间修改
  bool confirm_enabled;   // 按钮9 确认时间修改
  bool date_enabled;      // 公历日期框1
  bool boxes_read_only;   // the three time boxes
};
EditorControls editor_controls(bool editing);

// 修改时间: live mode off, an edit begins.
void begin_time_edit(TimeEditor& e);
// 取消时间修改, a confirmed edit, selecting page 时间: the edit ends, live mode on.
void end_time_edit(TimeEditor& e);
// A typed box: the clock shows the number in it (non-numbers 0).
enum class TimePart { hour, minute, second };
void store_edited_time_part(TimeEditor& e, TimePart part, std::string_view text);
// The tick in live mode: the clock follows now.
void follow_clock(TimeEditor& e, text::DateTime now);

// The instant to set from the date box's day and the three fields: each one or two ASCII digits,
// hour 0..23, minute and second 0..59; false for anything else.
bool edited_time(text::DateTime day, std::string_view hour, std::string_view minute, std::string_view second,
                 text::DateTime& instant);

}  // namespace bn::calendar_tool
