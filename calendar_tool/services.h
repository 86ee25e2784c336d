// What the calendar tool asks of the world outside it, as a table of functions: tests replace
// an entry with a double (a fixed clock, a recorder) and put the table back afterwards.
#pragma once

#include <functional>

#include "platform/text/datetime.h"

namespace bn::calendar_tool {

struct CalendarServices {
  // The local date-time, read for every "now" of the tool.
  std::function<text::DateTime()> local_now = [] { return text::now(); };
};

// The program-wide table.
CalendarServices& calendar_services();

}  // namespace bn::calendar_tool
