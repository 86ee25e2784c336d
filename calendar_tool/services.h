// What the calendar tool asks of the world outside it, as a table of functions: tests replace
// an entry with a double (a fixed clock, a recorder) and put the table back afterwards. The
// system actions (setting the clock, shutting down) refuse by default, doing nothing: only the
// program's entry binds the real ones (bind_system_actions), so a test that forgets its double
// can never set the machine's clock or shut it down.
#pragma once

#include <functional>

#include "platform/text/datetime.h"

namespace bn::calendar_tool {

// The current instant in UTC, read from the system clock.
text::DateTime system_utc_now();

struct CalendarServices {
  // The local date-time, read for every "now" of the tool.
  std::function<text::DateTime()> local_now = [] { return text::now(); };
  // The current instant in UTC, for the world clocks.
  std::function<text::DateTime()> utc_now = system_utc_now;
  // Sets the machine's clock to a local date-time; whether it was set.
  std::function<bool(text::DateTime)> set_local_time = [](text::DateTime) { return false; };
  // Shuts the machine down; whether the request was accepted.
  std::function<bool()> shut_down = [] { return false; };
};

// The program-wide table.
CalendarServices& calendar_services();

// Binds the real system actions (Windows build; the program's entry only).
void bind_system_actions();

}  // namespace bn::calendar_tool
