// What the calendar tool's 日历牌 page shows for an instant: the calendar card's texts and
// colours, the four-pillars lines of the pillars panel and a year's solar-term rows. GBK texts.
// A date outside the lunar facility's ranges leaves the empty text after a line's label.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/text/datetime.h"

namespace bn::calendar_tool {

using text::DateTime;

// 1 = "星期日" .. 7 = "星期六"; the empty text otherwise.
std::string weekday_name(int weekday);

struct CalendarCard {
  std::string year_month;  // "2013年2月"
  std::string day;         // "23"
  std::string weekday;     // "星期六"
  std::string lunar;       // "农历:二零一三年正月十四" (a leap month unmarked); "农历:" alone outside the range
  std::string pillars;     // "四柱:癸巳 甲寅 丙申 癸巳"; "四柱:" alone when there are none
  std::uint32_t day_colour = 0, weekday_colour = 0;  // COLORREF values: red at the weekend
};

CalendarCard calendar_card(DateTime now);

// "公元2013年2月": the year-month label while the Gregorian essay is toggled.
std::string era_year_month(DateTime now);

// The four pillars of an instant, blank-joined ("癸巳 甲寅 丙申 癸巳"); empty when there are none.
std::string pillars_text(DateTime instant);

// The pillars of a day at a time typed into three boxes (read as numbers: anything else is 0);
// empty for an hour outside 0..23, a minute or second outside 0..59 or a day without pillars.
std::string pillars_text(DateTime day, std::string_view hour, std::string_view minute, std::string_view second);

// "农历日期:2013年1月14日", the lunar date of a day in decimal; "农历日期:" alone outside the range.
std::string lunar_date_line(DateTime day);

// The 24 rows of the solar-term list of a year: "立春:2013年2月4日0时13分" .. "冬至:...",
// "小寒:...", "大寒:..." (the last two of January); outside 1880..2079 each name with ":" alone.
std::vector<std::string> solar_term_rows(int year);

}  // namespace bn::calendar_tool
