// The four timed tasks of the calendar tool: a rest reminder every N minutes from a start, a
// one-shot reminder, a shutdown at a time and a time freeze. Their targets, N and the freeze
// time are taken when they are armed; each fires at the first tick at or after its target, once
// (a due task is disarmed, or the rest reminder's count advanced, before it is carried out), so
// a sleep or a skipped second gives one firing, not a burst, and a past target never fires.
#pragma once

#include <cstdint>
#include <string>

#include "platform/text/datetime.h"

namespace bn::calendar_tool {

using text::DateTime;

// What the 事务 page holds when 开始执行设定事务 is pressed.
struct TaskInputs {
  bool rest = false, event = false, shutdown = false, freeze = false;  // the four ticks
  std::string rest_start{}, rest_minutes{};  // 编辑框2, 编辑框3
  std::string event_time{};                  // 编辑框4
  std::string shutdown_time{};               // 编辑框6
  std::string freeze_time{};                 // 编辑框7
};

struct TasksState {
  bool rest_armed = false, event_armed = false, shutdown_armed = false, freeze_armed = false;
  std::int64_t k = 0;  // rest intervals already reminded of
  int minutes = 0;     // N
  DateTime rest_start = 0, event_time = 0, shutdown_time = 0, freeze_time = 0;
  DateTime armed_at = 0;
  std::int64_t event_range = 0, shutdown_range = 0;  // the bars' maxima: seconds from arming
};

struct ArmResult {
  bool armed = false;
  std::string message;  // why nothing was armed
};

// Arms each ticked task and disarms each unticked one; refuses (arming nothing, the state as it
// was) a ticked task whose time does not parse or, for the reminder and the shutdown, is not after
// `now`, or an N that is not a whole 1..1440.
ArmResult arm(TasksState& state, const TaskInputs& inputs, DateTime now);

struct TickResult {
  // Positions of 进度条1 (0..N·60), 进度条2 and 进度条3 (0..their ranges).
  std::int64_t rest_position = 0, event_position = 0, shutdown_position = 0;
  bool rest_due = false, event_due = false, shutdown_due = false;
  bool set_clock = false;  // the freeze: set the clock to state.freeze_time
};

TickResult tick(TasksState& state, DateTime now);

// Disarms every task (the bars go to 0).
void cancel(TasksState& state);

// Disarms one task after its action failed.
enum class Task { rest, event, shutdown, freeze };
void disarm(TasksState& state, Task task);

// N from its box: a whole number 1..1440 written in digits; 0 for anything else.
int rest_minutes_of(std::string_view text);

}  // namespace bn::calendar_tool
