// The calendar tool's 时间 page: the one-second tick and the time editor's buttons. The editor's
// state and the timed tasks belong to the window (start_clock_page starts them afresh: live,
// nothing armed). Windows build.
#pragma once

#include <string_view>

#include "calendar_tool/time_editor.h"
#include "calendar_tool/timed_tasks.h"
#include "platform/forms/forms.h"

namespace bn::calendar_tool {

// The 140 x 140 JPEG behind the analog clock's hands.
std::string_view clock_face_jpeg();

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
// 开始执行设定事务: arms the ticked tasks (a refusal is told, nothing armed); the freeze sets
// the clock at once. 取消所有执行事务: every task disarmed and unticked, the bars at 0.
void arm_timed_tasks(bn::forms::Form& tool);
void cancel_timed_tasks(bn::forms::Form& tool);
// The window's tasks as armed.
const TasksState& timed_tasks();

}  // namespace bn::calendar_tool
