// Shared between the two lunar controls (internal to bn_lunar_controls).
#pragma once

#include <windows.h>

#include "platform/lunar/lunar.h"

namespace bn::lunar::detail {

// Messages the calendar answers besides DTM_GET/SETSYSTEMTIME.
inline constexpr UINT kSetViewMessage = WM_USER + 0x301;     // wParam: 0 lunar, 1 Gregorian
inline constexpr UINT kGetViewMessage = WM_USER + 0x302;
inline constexpr UINT kSetNotifyMessage = WM_USER + 0x303;   // lParam: the window told of changes

// A user's change told to `target` by WM_NOTIFY from `from` with `code` (MCN_SELCHANGE,
// MCN_SELECT or DTN_DATETIMECHANGE), carrying the date.
void notify_date(HWND from, HWND target, UINT code, DateTime date);

// The date kept by a date control's DTM_ answers.
bool read_date(LPARAM system_time, DateTime& date);
void write_date(DateTime date, LPARAM system_time);

// Registers the date box's class (the calendar's registration calls it).
bool register_date_box_class();

}  // namespace bn::lunar::detail
