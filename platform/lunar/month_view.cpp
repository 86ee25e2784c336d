/*
 * Works in day numbers, so grids and moves reduce to integer arithmetic and dates are rebuilt only
 * for display. month_view finds the first day and length of the month around the selected date,
 * backs up to the start of that week and fills 42 consecutive cells. It then calls move_months one
 * step each way, just to learn whether a neighbouring month can be reached. Both functions refuse
 * a date outside the lunar range before doing any other work.
 */
#include "platform/lunar/month_view.h"

#include <algorithm>
#include <cstdint>

#include "platform/lunar/tables.h"

namespace bn::lunar {
namespace {

using std::int64_t;

// The conversion result is not checked here, so callers pass a date already tested or built from
// valid parts. Flooring drops the time of day: second 86,399 is still day 0, and second -1 is day
// -1.
int64_t day_number(DateTime t) {
  int64_t seconds = 0;
  text::linear_seconds_of(t, seconds);
  return detail::floor_div(seconds, detail::kSecondsPerDay);
}

DateTime date_of_day(int64_t day) { return text::date_time_of_linear_seconds(day * detail::kSecondsPerDay); }

bool day_in_range(int64_t day) { return day >= detail::kFirstLunarDay && day <= detail::kLastLunarDay; }

// The solar terms falling on the days of a grid, looked up by day number.
class TermDays {
 public:
  TermDays(int64_t first_day, int64_t last_day) {
    // A grid around New Year touches two years, so the terms of both are scanned.
    const int y0 = text::year_of(date_of_day(first_day)), y1 = text::year_of(date_of_day(last_day));
    for (int y = y0; y <= y1; ++y)
      for (int n = 1; n <= 24; ++n) {
        const DateTime t = solar_term_time(y, n);
        if (t == text::kZeroDateTime) continue;
        const int64_t d = day_number(t);
        // Terms lie about 15 days apart, so 42 days hold three at most and the eight slots
        // suffice.
        if (d >= first_day && d <= last_day && count_ < days_.size()) days_[count_++] = {d, n};
      }
  }
  // The term of a day, 0 for none.
  int term_on(int64_t day) const {
    for (std::size_t i = 0; i < count_; ++i)
      if (days_[i].first == day) return days_[i].second;
    return 0;
  }

 private:
  std::array<std::pair<int64_t, int>, 8> days_{};
  std::size_t count_ = 0;
};

struct LunarMonthKey {
  int year = 0, month = 0;
  bool leap = false;
};

// A leap month directly follows the month whose number it repeats: 2023 month 2 steps to leap
// month 2, and that to month 3.
LunarMonthKey next_lunar_month(LunarMonthKey k) {
  if (!k.leap && leap_month_of(k.year) == k.month) return {k.year, k.month, true};
  if (k.month == 12) return {k.year + 1, 1, false};
  return {k.year, k.month + 1, false};
}

LunarMonthKey previous_lunar_month(LunarMonthKey k) {
  if (k.leap) return {k.year, k.month, false};
  // Stepping back from an ordinary month lands on the leap twin of the month before, if it has
  // one: 2023 month 3 gives leap month 2.
  const LunarMonthKey p = k.month == 1 ? LunarMonthKey{k.year - 1, 12, false} : LunarMonthKey{k.year, k.month - 1, false};
  return {p.year, p.month, leap_month_of(p.year) == p.month};
}

std::string lunar_month_name(int month, bool leap) {
  return (leap ? "闰" : "") + lunar_month_text(month) + "月";
}

}  // namespace

DateTime first_calendar_date() { return date_of_day(detail::kFirstLunarDay); }
DateTime last_calendar_date() { return date_of_day(detail::kLastLunarDay); }

bool in_calendar_range(DateTime date) {
  int64_t seconds = 0;
  return text::linear_seconds_of(date, seconds) && day_in_range(detail::floor_div(seconds, detail::kSecondsPerDay));
}

MonthView month_view(MonthViewKind kind, DateTime selected) {
  MonthView view;
  view.kind = kind;
  int ly = 0, lm = 0, ld = 0;
  bool leap = false;
  if (!in_calendar_range(selected) || !lunar_date_of(selected, ly, lm, ld, leap)) return view;
  const int64_t day = day_number(selected);

  // The first day of the month shown and its length.
  int64_t first = 0;
  int length = 0;
  if (kind == MonthViewKind::gregorian) {
    const int y = text::year_of(selected), m = text::month_of(selected);
    first = day - (text::day_of(selected) - 1);
    length = text::days_in_month(y, m);
    view.title = std::to_string(y) + "年" + std::to_string(m) + "月";
  } else {
    first = day - (ld - 1);
    length = lunar_month_days(ly, lm, leap);
    view.title = std::to_string(ly) + "年" + lunar_month_name(lm, leap);
  }
  // Weekdays count from 1 for Sunday. 2023-03-01, a Wednesday, is 4, so its grid starts three days
  // earlier, on 02-26. At most six leading days plus 31 make 37, so any month fits in 42 cells.
  const int64_t grid_start = first - (text::weekday_of(date_of_day(first)) - 1);
  const TermDays terms(grid_start, grid_start + 41);

  for (int i = 0; i < 42; ++i) {
    MonthCell& cell = view.cells[static_cast<std::size_t>(i)];
    const int64_t d = grid_start + i;
    cell.date = date_of_day(d);
    cell.in_month = d >= first && d < first + length;
    cell.in_range = day_in_range(d);
    // Must come before the lunar lookup below, whose result is not checked.
    if (!cell.in_range) continue;
    int cy = 0, cm = 0, cd = 0;
    bool cleap = false;
    lunar_date_of(cell.date, cy, cm, cd, cleap);
    const int term = terms.term_on(d);
    cell.is_term = term != 0;
    if (kind == MonthViewKind::gregorian) {
      cell.big = std::to_string(text::day_of(cell.date));
      // A solar term takes precedence, so one falling on the first lunar day hides the month name.
      cell.small = term != 0 ? solar_term_names(term) : cd == 1 ? lunar_month_name(cm, cleap) : lunar_day_text(cd);
    } else {
      cell.big = lunar_day_text(cd);
      cell.small = term != 0 ? solar_term_names(term)
                             : std::to_string(text::month_of(cell.date)) + "月" + std::to_string(text::day_of(cell.date)) + "日";
    }
  }
  DateTime unused;
  view.has_previous = move_months(kind, selected, -1, unused);
  view.has_next = move_months(kind, selected, 1, unused);
  return view;
}

bool move_months(MonthViewKind kind, DateTime selected, int months, DateTime& moved) {
  int ly = 0, lm = 0, ld = 0;
  bool leap = false;
  if (!in_calendar_range(selected) || !lunar_date_of(selected, ly, lm, ld, leap)) return false;
  int64_t first = 0, day = 0;
  int length = 0;
  if (kind == MonthViewKind::gregorian) {
    // Months are counted in one running index so that year changes need no special case: 2023-01
    // less one is 24275, which splits into year 2022 and month 12.
    const int64_t index = int64_t{text::year_of(selected)} * 12 + (text::month_of(selected) - 1) + months;
    const int y = static_cast<int>(detail::floor_div(index, 12)), m = static_cast<int>(index - int64_t{y} * 12) + 1;
    if (y < 1901 || y > 2048) return false;
    length = text::days_in_month(y, m);
    first = day_number(text::make_date_time(y, m, 1));
    // 31 January moved one month on in 2023 becomes min(31, 28), the 28th.
    day = first + std::min(text::day_of(selected), length) - 1;
  } else {
    LunarMonthKey k{ly, lm, leap};
    // Lunar years have 12 or 13 months, so the move goes month by month; the sign of `months`
    // decides which loop runs.
    for (int i = 0; i < months; ++i) k = next_lunar_month(k);
    for (int i = 0; i > months; --i) k = previous_lunar_month(k);
    length = lunar_month_days(k.year, k.month, k.leap);
    DateTime start;
    if (length == 0 || !date_of_lunar(k.year, k.month, 1, k.leap, start)) return false;
    first = day_number(start);
    day = first + std::min(ld, length) - 1;
  }
  // The month reached must hold a day of the range; the day is then kept inside it.
  if (first + length - 1 < detail::kFirstLunarDay || first > detail::kLastLunarDay) return false;
  // Going back one Gregorian month from 1901-03-05 reaches 02-05, which is raised to 02-19.
  // `moved` is written only here, after every check has passed.
  moved = date_of_day(std::clamp<int64_t>(day, detail::kFirstLunarDay, detail::kLastLunarDay));
  return true;
}

}  // namespace bn::lunar
