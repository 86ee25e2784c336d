// The calendar tool's 时间 page: the one-second tick and the time editor's buttons. The editor's
// state belongs to the window (start_clock_page starts it afresh, live). Windows build.
#pragma once

#include "calendar_tool/time_editor.h"
#include "platform/forms/forms.h"

namespace bn::calendar_tool {

void start_clock_page(bn::forms::Form& tool);
void clock_tick(bn::forms::Form& tool);
void draw_analog_clock(bn::forms::Form& tool);
void begin_time_edit(bn::forms::Form& tool);
void cancel_time_edit(bn::forms::Form& tool);
// 确认时间修改: checks the fields, sets the clock once, back to live mode; bad fields: a message,
// the edit stays open; a refused setting: a message, then live mode.
void set_system_time_from_tool(bn::forms::Form& tool);
void store_edited_time_part(bn::forms::Form& tool, TimePart part);
bool time_edit_live();

}  // namespace bn::calendar_tool
