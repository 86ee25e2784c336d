/*
 * Checks the logic behind the clock window: hand geometry, world times, the time editor, timed
 * tasks and the service table. Apart from the last test, which reads the system clock, instants
 * are passed in as arguments, so seconds can be skipped or repeated at will. The timed tasks share
 * a TasksState: arm fills it from typed texts, tick compares it with the given time and reports
 * what is due, and cancel disarms it.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "calendar_tool/clock_face.h"
#include "calendar_tool/services.h"
#include "calendar_tool/time_editor.h"
#include "calendar_tool/timed_tasks.h"
#include "calendar_tool/world_clock.h"

namespace bn::calendar_tool {
namespace {

using text::make_date_time;

TEST(ClockFace, HandAnglesAndEnds) {
  struct Case {
    int hour, minute, angle;
  };
  // Angles are degrees clockwise from 3 o'clock, so 12:00 is 270. The hand moves 3 degrees per
  // full six minutes: 12:59 gives 270 + 59 / 6 * 3 = 297, and 3:05 is still 0.
  for (const Case& c : {Case{15, 0, 0}, Case{12, 0, 270}, Case{0, 0, 270}, Case{12, 59, 297}, Case{3, 5, 0},
                        Case{3, 6, 3}, Case{21, 30, 195}})
    EXPECT_EQ(hour_hand_angle(c.hour, c.minute), c.angle) << c.hour << ":" << c.minute;
  // On a 160 x 160 board the hands are 29, 41 and 47 pixels long; the tail 13.
  const ClockFace f = clock_face(160, 160, 3, 0, 30);
  // The centre is (80, 80) and y grows downwards, so the hour hand ends at 80 + 29 = 109 across
  // and the minute hand at 80 - 41 = 39 down. The tail points opposite to the second hand.
  EXPECT_EQ(f.hour.from, (ClockPoint{80, 80}));
  EXPECT_EQ(f.hour.to, (ClockPoint{109, 80}));     // right
  EXPECT_EQ(f.minute.to, (ClockPoint{80, 39}));    // up
  EXPECT_EQ(f.second.to, (ClockPoint{80, 127}));   // down
  EXPECT_EQ(f.tail.to, (ClockPoint{80, 67}));      // 13 px up, past the hub
  EXPECT_EQ(f.hour.width, 3);
  EXPECT_EQ(f.second.colour, 0x0080FFu);
  EXPECT_EQ(f.hub_top_left, (ClockPoint{77, 77}));
  EXPECT_EQ(f.hub_bottom_right, (ClockPoint{83, 83}));
}

TEST(WorldClock, FromUtcWithSummerTime) {
  // In February London is at UTC, New York 5 hours behind and Seattle 8, so 02:00 UTC falls on the
  // previous day in both American cities, and the weekday must change with it.
  const WorldClocks w = world_clocks(make_date_time(2013, 2, 21, 2, 0, 0));
  EXPECT_EQ(w.beijing, "2013年2月21日10时 星期四");
  EXPECT_EQ(w.london, "2013年2月21日2时 星期四");
  EXPECT_EQ(w.new_york, "2013年2月20日21时 星期三");
  EXPECT_EQ(w.seattle, "2013年2月20日18时 星期三");
  struct Case {
    text::DateTime utc;
    text::DateTime (*zone)(text::DateTime);
    const char* local;
  };
  // Each change is tested on the last second before it and the first second after. In autumn the
  // local hour from 1:00 repeats, so local time alone cannot tell the two apart; the zone
  // functions therefore start from UTC. The expected texts leave out zero minutes and seconds.
  const Case cases[] = {
      // London, 2024: 31 March and 27 October at 01:00 UTC.
      {make_date_time(2024, 3, 31, 0, 59, 59), london_time, "2024年3月31日0时59分59秒"},
      {make_date_time(2024, 3, 31, 1, 0, 0), london_time, "2024年3月31日2时"},
      {make_date_time(2024, 10, 27, 0, 59, 59), london_time, "2024年10月27日1时59分59秒"},
      {make_date_time(2024, 10, 27, 1, 0, 0), london_time, "2024年10月27日1时"},
      {make_date_time(2024, 7, 1, 12, 0, 0), london_time, "2024年7月1日13时"},
      // New York, 2024: 10 March 02:00 EST (07:00 UTC), 3 November 02:00 EDT (06:00 UTC).
      {make_date_time(2024, 3, 10, 6, 59, 59), new_york_time, "2024年3月10日1时59分59秒"},
      {make_date_time(2024, 3, 10, 7, 0, 0), new_york_time, "2024年3月10日3时"},
      {make_date_time(2024, 11, 3, 5, 59, 59), new_york_time, "2024年11月3日1时59分59秒"},
      {make_date_time(2024, 11, 3, 6, 0, 0), new_york_time, "2024年11月3日1时"},
      // Seattle: 10:00 and 09:00 UTC.
      {make_date_time(2024, 3, 10, 9, 59, 59), seattle_time, "2024年3月10日1时59分59秒"},
      {make_date_time(2024, 3, 10, 10, 0, 0), seattle_time, "2024年3月10日3时"},
      {make_date_time(2024, 11, 3, 8, 59, 59), seattle_time, "2024年11月3日1时59分59秒"},
      {make_date_time(2024, 11, 3, 9, 0, 0), seattle_time, "2024年11月3日1时"},
      {make_date_time(2024, 7, 1, 12, 0, 0), seattle_time, "2024年7月1日5时"},
  };
  for (const Case& c : cases) EXPECT_EQ(text::format_date_time(c.zone(c.utc)), c.local) << text::format_date_time(c.utc);
}

TEST(TimeEditor, FieldsAndStates) {
  const text::DateTime day = make_date_time(2013, 2, 23);
  struct Case {
    const char *h, *m, *s;
    bool ok;
  };
  // A box must hold one or two ASCII digits within range. The full-width 8 is two bytes long, so a
  // length check alone would let it through; \" 7\" shows that spaces are not skipped.
  const Case cases[] = {{"8", "5", "0", true},  {"23", "59", "59", true}, {"08", "05", "00", true},
                        {"", "0", "0", false},  {"ab", "0", "0", false},  {"\xa3\xb8", "0", "0", false},  // 全角 8
                        {"24", "0", "0", false}, {"0", "60", "0", false}, {"0", "0", "60", false},
                        {"-1", "0", "0", false}, {"123", "0", "0", false}, {" 7", "0", "0", false}};
  for (const Case& c : cases) {
    text::DateTime t = 0;
    EXPECT_EQ(edited_time(day, c.h, c.m, c.s, t), c.ok) << c.h << ":" << c.m << ":" << c.s;
  }
  text::DateTime t = 0;
  ASSERT_TRUE(edited_time(day, "8", "5", "0", t));
  EXPECT_EQ(text::format_date_time(t), "2013年2月23日8时5分");
  // Valid boxes are not enough: the zero date is refused as well.
  EXPECT_FALSE(edited_time(text::kZeroDateTime, "8", "5", "0", t));

  // While live is true the editor follows the clock. Beginning an edit clears it so that typed
  // parts can be stored, and ending the edit sets it again.
  TimeEditor e;
  EXPECT_TRUE(e.live);
  begin_time_edit(e);
  EXPECT_FALSE(e.live);
  store_edited_time_part(e, TimePart::hour, "8");
  // Storing a part is lenient where edited_time is strict: text that is no number becomes 0.
  store_edited_time_part(e, TimePart::minute, "x");
  EXPECT_EQ(e.hour, 8);
  EXPECT_EQ(e.minute, 0);
  end_time_edit(e);  // cancel
  EXPECT_TRUE(e.live);
  follow_clock(e, make_date_time(2013, 2, 23, 10, 8, 36));
  // Packs the three parts into one number, so 10:08:36 reads 100836.
  EXPECT_EQ(e.hour * 10000 + e.minute * 100 + e.second, 100836);
  EXPECT_FALSE(editor_controls(true).edit_enabled);
  EXPECT_TRUE(editor_controls(true).confirm_enabled && editor_controls(true).date_enabled);
  EXPECT_TRUE(editor_controls(false).boxes_read_only);
}

TEST(TimedTasks, RestReminderFiresOncePerIntervalFromTheClock) {
  const text::DateTime S = make_date_time(2013, 2, 23, 10, 0, 0);
  TasksState s;
  ASSERT_TRUE(arm(s, {.rest = true, .rest_start = text::format_date_time(S), .rest_minutes = "1"}, S).armed);
  struct Step {
    int at;           // seconds after S
    bool due;
    std::int64_t position;
  };
  // The position is the seconds since the start modulo the 60-second interval, and a reminder is
  // due when the count of whole intervals has risen since the last tick. At 121 the exact second
  // 120 was missed, yet it fires with position 1. From 181 to 600 several intervals pass but it
  // fires once.
  const Step steps[] = {{1, false, 1},   {59, false, 59}, {60, true, 0},   {61, false, 1},  {119, false, 59},
                        {121, true, 1},  {178, false, 58}, {181, true, 1},  {600, true, 0},  {601, false, 1},
                        {659, false, 59}, {660, true, 0}};
  for (const Step& st : steps) {
    const TickResult r = tick(s, text::add_seconds(S, st.at));
    EXPECT_EQ(r.rest_due, st.due) << st.at;
    EXPECT_EQ(r.rest_position, st.position) << st.at;
  }
  // 660 / 60 = 11: k holds the number of whole intervals passed, not the number of reminders
  // fired, which is lower here.
  EXPECT_EQ(s.k, 11);
  // Re-arming counts the intervals already past.
  ASSERT_TRUE(arm(s, {.rest = true, .rest_start = text::format_date_time(S), .rest_minutes = "1"},
                  text::add_seconds(S, 150)).armed);
  // 150 / 60 = 2, so the reminders for 60 and 120 are not made up for later; the next one falls at
  // 180.
  EXPECT_EQ(s.k, 2);
  EXPECT_TRUE(tick(s, text::add_seconds(S, 180)).rest_due);
}

TEST(TimedTasks, OneShotTasksFireOnceAtOrAfterTheirTime) {
  const text::DateTime now = make_date_time(2013, 2, 23, 10, 0, 0);
  const text::DateTime T = text::add_seconds(now, 100);
  TasksState s;
  // Both tasks share the time T, so one tick has to report both.
  ASSERT_TRUE(arm(s, {.event = true, .shutdown = true, .event_time = text::format_date_time(T),
                      .shutdown_time = text::format_date_time(T)}, now).armed);
  TickResult r = tick(s, text::add_seconds(T, -1));
  EXPECT_FALSE(r.event_due || r.shutdown_due);
  // The position counts seconds from arming: 100 - 1 = 99.
  EXPECT_EQ(r.event_position, 99);
  r = tick(s, text::add_seconds(T, 2));  // a skipped second: still fires
  EXPECT_TRUE(r.event_due && r.shutdown_due);
  r = tick(s, text::add_seconds(T, 3));  // a tick while the reminder's box is open
  EXPECT_FALSE(r.event_due || r.shutdown_due);

  // Cancelled after arming: nothing is due.
  ASSERT_TRUE(arm(s, {.shutdown = true, .shutdown_time = text::format_date_time(T)}, now).armed);
  cancel(s);
  EXPECT_FALSE(tick(s, text::add_seconds(T, 5)).shutdown_due);
  // The freeze sets the clock on every tick while armed.
  ASSERT_TRUE(arm(s, {.freeze = true, .freeze_time = text::format_date_time(now)}, now).armed);
  // Unlike the one-shot tasks, the freeze is not used up by firing, so a second tick asks for the
  // clock again.
  EXPECT_TRUE(tick(s, now).set_clock);
  EXPECT_TRUE(tick(s, text::add_seconds(now, 1)).set_clock);
  EXPECT_FALSE(TasksState{}.rest_armed || TasksState{}.event_armed || TasksState{}.shutdown_armed ||
               TasksState{}.freeze_armed);
}

TEST(TimedTasks, BadOrPastTargetsAndIntervalsArmNothing) {
  const text::DateTime now = make_date_time(2013, 2, 23, 10, 0, 0);
  const std::string past = text::format_date_time(text::add_seconds(now, -600));
  const std::string ahead = text::format_date_time(text::add_seconds(now, 600));
  // A rest start may lie in the past, so the first five rows fail on their minutes alone. 30
  // February 2024 is later than now and is refused because no such day exists. A shutdown time
  // equal to now shows that a target must be strictly later.
  const TaskInputs refused[] = {
      {.rest = true, .rest_start = past, .rest_minutes = ""},
      {.rest = true, .rest_start = past, .rest_minutes = "0"},
      {.rest = true, .rest_start = past, .rest_minutes = "-5"},
      {.rest = true, .rest_start = past, .rest_minutes = "abc"},
      {.rest = true, .rest_start = past, .rest_minutes = "99999"},
      {.rest = true, .rest_start = "", .rest_minutes = "50"},
      {.event = true, .event_time = ""},
      {.event = true, .event_time = "明天"},
      {.event = true, .event_time = "2024年2月30日"},
      {.event = true, .event_time = past},
      {.shutdown = true, .shutdown_time = text::format_date_time(now)},
      {.freeze = true, .freeze_time = "x"},
  };
  for (const TaskInputs& in : refused) {
    // A fresh state for each row, so an armed flag could come from this call alone.
    TasksState s;
    const ArmResult r = arm(s, in, now);
    EXPECT_FALSE(r.armed);
    EXPECT_FALSE(r.message.empty());
    EXPECT_FALSE(s.rest_armed || s.event_armed || s.shutdown_armed || s.freeze_armed);
  }
  TasksState s;
  const ArmResult r = arm(s, {.shutdown = true, .shutdown_time = past}, now);
  EXPECT_EQ(r.message, "“定时关机”的时间不正确或已经过去，请重新设置！");
  // The state that refused the last input can still be armed with a good one.
  EXPECT_TRUE(arm(s, {.event = true, .event_time = ahead}, now).armed);
}

// A table nobody bound refuses the system actions and does nothing; the UTC clock runs.
TEST(CalendarServices, SystemActionsRefuseUnlessTheProgramBindsThem) {
  const CalendarServices fresh;
  EXPECT_FALSE(fresh.set_local_time(make_date_time(2013, 2, 23, 10, 0, 0)));
  EXPECT_FALSE(fresh.shut_down());
  const text::DateTime utc = fresh.utc_now();
  // The fixed year catches a clock that returns zero or a canned date; the two seconds below allow
  // for the time between the two readings.
  EXPECT_GE(text::year_of(utc), 2024);
  EXPECT_LE(std::llabs(text::seconds_between(utc, system_utc_now())), 2);
}

}  // namespace
}  // namespace bn::calendar_tool
