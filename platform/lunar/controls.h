// The lunar calendar facility's two controls, for forms' Kind::Custom components:
//
//   kLunarMonthCalendarClass  a month calendar of six weeks with a lunar view (one lunar month,
//                             the lunar day large) and a Gregorian view (one Gregorian month,
//                             under each day its solar term, lunar month or lunar day);
//   kLunarDateBoxClass        a date box showing the lunar date ("2023年闰二月初一"), whose parts
//                             change with the arrow keys, with a drop-down lunar calendar.
//
// Both keep a Gregorian date (00:00), read and written with DTM_GETSYSTEMTIME and
// DTM_SETSYSTEMTIME (which answers 0 and changes nothing for a date outside 1901-02-19 ..
// 2048-12-31); they open on today and report only the user's changes to their parent, the
// calendar with MCN_SELCHANGE, the date box with DTN_DATETIMECHANGE. Windows build; the
// user-interface thread.
#pragma once

#include <windows.h>

namespace bn::lunar {

inline constexpr const char* kLunarMonthCalendarClass = "BnLunarMonthCalendar";
inline constexpr const char* kLunarDateBoxClass = "BnLunarDateBox";

// Registers both classes (once; later calls only answer). False when registering failed.
bool register_lunar_controls();

// The calendar's view: 0 the lunar view (the start), 1 the Gregorian view. Other values are
// ignored; the calendar repaints when the view changes.
void set_month_calendar_view(HWND calendar, int view);
int month_calendar_view(HWND calendar);

// Where the calendar draws a day (client coordinates); false when its grid does not show it.
bool month_calendar_cell_of(HWND calendar, double date, RECT& cell);

// Colours of the calendar, for its users' checks.
inline constexpr COLORREF kCalendarSelectionColour = RGB(49, 106, 197);  // the selected day's cell
inline constexpr COLORREF kCalendarWeekendColour = RGB(220, 0, 0);      // Saturday and Sunday
inline constexpr COLORREF kCalendarTodayColour = RGB(255, 128, 0);      // today's outline

}  // namespace bn::lunar
