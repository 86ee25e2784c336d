// Date-times as OLE Automation dates: a double counting days since 1899-12-30 00:00, the
// fraction being the time of day (for days before 1899-12-30 the whole part is negative
// and the fraction still counts forward from midnight, as OLE does). 0.0 is the zero
// date-time, which also stands for "no date-time" (a text that does not parse).
// Valid date-times lie from 100-01-01 to 9999-12-31 23:59:59 and are resolved to the
// second; an operation whose result would fall outside gives the zero date-time.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace bn::text {

using DateTime = double;
inline constexpr DateTime kZeroDateTime = 0.0;

struct DateTimeParts {
  int year = 1899, month = 12, day = 30;
  int hour = 0, minute = 0, second = 0;
  int weekday = 7;  // 1 = Sunday .. 7 = Saturday
  friend bool operator==(const DateTimeParts&, const DateTimeParts&) = default;
};

// The current local date-time.
DateTime now();

// The parts, rounded to the nearest second. A value outside the valid range (or not a
// number) gives the parts of the zero date-time.
DateTimeParts date_time_parts(DateTime t);
int year_of(DateTime t);
int month_of(DateTime t);
int day_of(DateTime t);
int hour_of(DateTime t);
int minute_of(DateTime t);
int second_of(DateTime t);
int weekday_of(DateTime t);  // 1 = Sunday .. 7 = Saturday

// Builds a date-time; fields out of their ranges (month 13, 30 February, hour 24, year
// below 100 or above 9999, ...) give the zero date-time.
DateTime make_date_time(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);
bool is_valid_date(int year, int month, int day);
bool is_leap_year(int year);
int days_in_month(int year, int month);  // 0 for a month outside 1..12

// The date part only (midnight of the same day).
DateTime date_only(DateTime t);

enum class TimeUnit { second, minute, hour, day };
DateTime add_time(DateTime t, TimeUnit unit, std::int64_t amount);
inline DateTime add_seconds(DateTime t, std::int64_t n) { return add_time(t, TimeUnit::second, n); }
inline DateTime add_minutes(DateTime t, std::int64_t n) { return add_time(t, TimeUnit::minute, n); }
inline DateTime add_hours(DateTime t, std::int64_t n) { return add_time(t, TimeUnit::hour, n); }
inline DateTime add_days(DateTime t, std::int64_t n) { return add_time(t, TimeUnit::day, n); }

// Whole seconds from `from` to `to` (negative when `to` is earlier).
std::int64_t seconds_between(DateTime from, DateTime to);

// The linear time scale: whole seconds since 1899-12-30 00:00, negative before it. Date-times
// themselves are not linear there (-1.75, 1899-12-29 18:00, is below -1.25 yet later), so every
// sum, difference, comparison or sort of date-times, and every exchange with another time scale
// (Julian days, milliseconds, ...), goes through these two.
// The seconds of a date-time, rounded to the nearest second exactly as date_time_parts reads it;
// false (and `seconds` untouched) outside the valid range or for a value that is not a number.
bool linear_seconds_of(DateTime t, std::int64_t& seconds);
// The date-time of a second count; the zero date-time outside the valid range.
DateTime date_time_of_linear_seconds(std::int64_t seconds);

// "%d年%d月%d日", then "%d时%d分%d秒" when the second is not 0, else "%d时%d分" when the
// minute is not 0, else "%d时" when the hour is not 0, else nothing. GBK text.
std::string format_date_time(DateTime t);
// "%d年%d月%d日" only.
std::string format_date(DateTime t);

// Reads the forms
//   Y年M月D日  Y年M月D日H时  Y年M月D日H时M分  Y年M月D日H时M分S秒  (also "H时M分S秒" after 日
//   with the minute or second left out only from the end), and
//   Y-M-D, Y/M/D, each optionally followed by blanks and H:M or H:M:S,
// with one- or two-digit month, day, hour, minute and second, a year of up to four digits,
// and blanks allowed around the whole text and between the date and the time. Anything
// else, and fields out of range, give the zero date-time.
DateTime parse_date_time(std::string_view text);

}  // namespace bn::text
