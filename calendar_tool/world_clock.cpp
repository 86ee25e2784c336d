#include "calendar_tool/world_clock.h"

#include "calendar_tool/card.h"

namespace bn::calendar_tool {
namespace {

using text::DateTime;

// The day of the n-th Sunday of a month (n = 1, 2, ...), or of its last Sunday for n = 0.
int sunday_of(int year, int month, int n) {
  if (n == 0) {
    const int last = text::days_in_month(year, month);
    return last - (text::weekday_of(text::make_date_time(year, month, last)) - 1);
  }
  const int first_weekday = text::weekday_of(text::make_date_time(year, month, 1));  // 1 = Sunday
  return 1 + (8 - first_weekday) % 7 + (n - 1) * 7;
}

bool at_or_after(DateTime t, DateTime from) { return text::seconds_between(from, t) >= 0; }

// US rules: from 02:00 standard time on the second Sunday of March to 02:00 summer time
// (01:00 standard) on the first Sunday of November; `standard` is the zone's standard time.
bool us_summer(DateTime standard) {
  const int y = text::year_of(standard);
  const DateTime from = text::make_date_time(y, 3, sunday_of(y, 3, 2), 2);
  const DateTime until = text::make_date_time(y, 11, sunday_of(y, 11, 1), 1);
  return at_or_after(standard, from) && !at_or_after(standard, until);
}

DateTime us_time(DateTime utc, int standard_offset_hours) {
  const DateTime standard = text::add_hours(utc, standard_offset_hours);
  return us_summer(standard) ? text::add_hours(standard, 1) : standard;
}

}  // namespace

DateTime beijing_time(DateTime utc) { return text::add_hours(utc, 8); }

DateTime london_time(DateTime utc) {
  const int y = text::year_of(utc);
  const DateTime from = text::make_date_time(y, 3, sunday_of(y, 3, 0), 1);
  const DateTime until = text::make_date_time(y, 10, sunday_of(y, 10, 0), 1);
  return at_or_after(utc, from) && !at_or_after(utc, until) ? text::add_hours(utc, 1) : utc;
}

DateTime new_york_time(DateTime utc) { return us_time(utc, -5); }
DateTime seattle_time(DateTime utc) { return us_time(utc, -8); }

std::string clock_text(DateTime local) {
  return text::format_date_time(local) + " " + weekday_name(text::weekday_of(local));
}

WorldClocks world_clocks(DateTime utc) {
  return {clock_text(beijing_time(utc)), clock_text(london_time(utc)), clock_text(new_york_time(utc)),
          clock_text(seattle_time(utc))};
}

}  // namespace bn::calendar_tool
