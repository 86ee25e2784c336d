// The four world clocks, each from UTC whatever zone the computer is set to: Beijing UTC+8;
// London UTC+0 with summer time (+1) from 01:00 UTC on the last Sunday of March to 01:00 UTC
// on the last Sunday of October; New York UTC-5 and Seattle UTC-8 with summer time (+1) from
// 02:00 local standard time on the second Sunday of March to 02:00 local summer time on the
// first Sunday of November. Each is written as the date-time text, a blank and the weekday.
#pragma once

#include <string>

#include "platform/text/datetime.h"

namespace bn::calendar_tool {

struct WorldClocks {
  std::string beijing, london, new_york, seattle;
};

// The local time in each zone of an instant given in UTC.
text::DateTime beijing_time(text::DateTime utc);
text::DateTime london_time(text::DateTime utc);
text::DateTime new_york_time(text::DateTime utc);
text::DateTime seattle_time(text::DateTime utc);

// "2013年2月21日10时 星期四".
std::string clock_text(text::DateTime local);

WorldClocks world_clocks(text::DateTime utc);

}  // namespace bn::calendar_tool
