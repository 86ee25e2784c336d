/*
 * Arming checks the typed inputs and turns them into targets and bar ranges; each tick then
 * compares those with the current time and reports what is due. Nothing is carried out here: the
 * caller acts on the TickResult, and can disarm a task whose action failed. All progress lives in
 * TasksState, so ticks may come late or irregularly.
 */
#include "calendar_tool/timed_tasks.h"

#include <algorithm>

namespace bn::calendar_tool {
namespace {

std::int64_t seconds(DateTime from, DateTime to) { return text::seconds_between(from, to); }

bool parsed(const std::string& t, DateTime& out) {
  out = text::parse_date_time(t);
  return out != text::kZeroDateTime;
}

std::string bad_time(const char* task) { return std::string("“") + task + "”的时间不正确或已经过去，请重新设置！"; }

// A one-shot task: due, and disarmed, at the first tick at or after its target; until then its
// bar follows the clock from the arming.
bool one_shot(bool& armed, DateTime target, std::int64_t range, DateTime now, std::int64_t since_arming,
              std::int64_t& position) {
  if (!armed) return false;
  if (seconds(target, now) >= 0) {
    armed = false;
    return true;
  }
  // The clamp keeps the bar at 0 if the clock is set back before the arming time.
  position = std::clamp<std::int64_t>(since_arming, 0, range);
  return false;
}

}  // namespace

int rest_minutes_of(std::string_view t) {
  if (t.empty() || t.size() > 4 || !std::all_of(t.begin(), t.end(), [](char c) { return c >= '0' && c <= '9'; }))
    return 0;
  // At most four digits reach std::stoi, so it can neither throw nor overflow.
  const int n = std::stoi(std::string(t));
  return n >= 1 && n <= 1440 ? n : 0;
}

ArmResult arm(TasksState& state, const TaskInputs& in, DateTime now) {
  // Work goes into a copy, so a refusal halfway through leaves the running tasks untouched.
  TasksState next = state;
  next.armed_at = now;
  if (in.rest) {
    next.minutes = rest_minutes_of(in.rest_minutes);
    if (next.minutes == 0) return {false, "“定时提醒保护视力”的间隔应为1到1440之间的整数分钟，请重新设置！"};
    if (!parsed(in.rest_start, next.rest_start)) return {false, bad_time("定时提醒保护视力")};
    const std::int64_t elapsed = seconds(next.rest_start, now);
    // Intervals already past are skipped: start 09:00, N = 30, armed at 10:10 gives 4200 / 1800 =
    // 2, so the next reminder comes at 10:30.
    next.k = elapsed > 0 ? elapsed / (std::int64_t{next.minutes} * 60) : 0;
  }
  if (in.event && (!parsed(in.event_time, next.event_time) || seconds(now, next.event_time) <= 0))
    return {false, bad_time("定时提醒事务处理")};
  if (in.shutdown && (!parsed(in.shutdown_time, next.shutdown_time) || seconds(now, next.shutdown_time) <= 0))
    return {false, bad_time("定时关机")};
  if (in.freeze && !parsed(in.freeze_time, next.freeze_time)) return {false, "“时间定身法”的时间不正确，请重新设置！"};
  next.rest_armed = in.rest;
  next.event_armed = in.event;
  next.shutdown_armed = in.shutdown;
  next.freeze_armed = in.freeze;
  next.event_range = in.event ? seconds(now, next.event_time) : 0;
  next.shutdown_range = in.shutdown ? seconds(now, next.shutdown_time) : 0;
  state = next;
  return {true, {}};
}

TickResult tick(TasksState& s, DateTime now) {
  TickResult r;
  if (s.rest_armed) {
    const std::int64_t interval = std::int64_t{s.minutes} * 60;
    const std::int64_t elapsed = seconds(s.rest_start, now);
    if (elapsed >= (s.k + 1) * interval) {
      r.rest_due = true;
      // Jumping to the current count merges missed reminders: with k = 0 and 5400 s elapsed at N =
      // 30, one fires and k becomes 3.
      s.k = elapsed / interval;
    }
    r.rest_position = std::clamp<std::int64_t>(elapsed - s.k * interval, 0, interval);
  }
  const std::int64_t since_arming = seconds(s.armed_at, now);
  r.event_due = one_shot(s.event_armed, s.event_time, s.event_range, now, since_arming, r.event_position);
  r.shutdown_due = one_shot(s.shutdown_armed, s.shutdown_time, s.shutdown_range, now, since_arming, r.shutdown_position);
  // Unlike the one-shot tasks, the freeze stays armed and asks for the clock at each tick until it
  // is cancelled or disarmed.
  r.set_clock = s.freeze_armed;
  return r;
}

void cancel(TasksState& s) { s.rest_armed = s.event_armed = s.shutdown_armed = s.freeze_armed = false; }

void disarm(TasksState& s, Task task) {
  switch (task) {
    case Task::rest: s.rest_armed = false; break;
    case Task::event: s.event_armed = false; break;
    case Task::shutdown: s.shutdown_armed = false; break;
    case Task::freeze: s.freeze_armed = false; break;
  }
}

}  // namespace bn::calendar_tool
