// Date-times and the Windows SYSTEMTIME record (Windows builds only).
#pragma once

#include <windows.h>

#include "platform/text/datetime.h"

namespace bn::text {

// The date-time of a SYSTEMTIME (milliseconds dropped); the zero date-time when invalid.
DateTime date_time_of(const SYSTEMTIME& st);
// The SYSTEMTIME of a date-time, day of the week included; false for the zero date-time.
bool system_time_of(DateTime t, SYSTEMTIME& st);

}  // namespace bn::text
