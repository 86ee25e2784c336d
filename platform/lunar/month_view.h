// The month grids behind the lunar month calendar: six weeks of seven days, Sunday first, for
// one Gregorian month (the Gregorian view) or one lunar month (the lunar view), with the texts
// each cell shows, the title, and the moves to the month before and after.
//
// The range is that of the lunar dates: 1901-02-19 .. 2048-12-31. A cell outside it keeps its
// date but shows nothing, and no move leaves it. GBK texts.
#pragma once

#include <array>
#include <string>

#include "platform/lunar/lunar.h"

namespace bn::lunar {

enum class MonthViewKind { lunar = 0, gregorian = 1 };

struct MonthCell {
  DateTime date = text::kZeroDateTime;  // 00:00 of the cell's day
  bool in_month = false;                // the day belongs to the month shown
  bool in_range = false;                // 1901-02-19 .. 2048-12-31
  std::string big;                      // the Gregorian view: the day; the lunar view: the lunar day
  std::string small;                    // the solar term of the day, else as the view writes it
  bool is_term = false;                 // `small` is the day's solar term
};

struct MonthView {
  MonthViewKind kind = MonthViewKind::lunar;
  std::string title;  // "2023年3月"; "2023年闰二月" (the lunar year in digits)
  std::array<MonthCell, 42> cells;
  bool has_previous = false, has_next = false;
};

// The first and last day of the range.
DateTime first_calendar_date();
DateTime last_calendar_date();
// True for a date-time whose day lies in the range.
bool in_calendar_range(DateTime date);

// The month holding `selected` (a date in the range) in the given view: the Gregorian view
// writes under each day its solar term, else on the first day of a lunar month that month's
// name ("闰" before a leap month, "月" after), else the lunar day; the lunar view writes the
// lunar day large and under it the solar term or "M月D日". A date outside the range gives an
// empty view (no title, every cell blank and out of range).
MonthView month_view(MonthViewKind kind, DateTime selected);

// The same day `months` months (Gregorian or lunar, leap months counted) away from `selected`,
// clamped to the length of the month reached and then to the range; false, and `moved`
// untouched, when that month holds no day of the range or `selected` is outside it.
bool move_months(MonthViewKind kind, DateTime selected, int months, DateTime& moved);

}  // namespace bn::lunar
