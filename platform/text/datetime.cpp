/*
 * Converts between OLE date-time doubles, calendar fields and GBK text. Most of the work goes
 * through a whole-second count since 1899-12-30: to_seconds decodes and rounds the double, and
 * from_seconds encodes it again, because doubles before that day do not run in time order.
 * Calendar fields come from 1970-based day numbers shifted by kEpoch. The parser gathers fields
 * with a small scanner and leaves range checks to make_date_time. No function keeps state, and
 * failure is the zero date-time, or false from the second-count reader.
 */
#include "platform/text/datetime.h"

#include <cmath>
#include <ctime>

namespace bn::text {
namespace {

constexpr std::int64_t kSecondsPerDay = 86400;
// The date and time marks 年 月 日 时 分 秒 in GBK, written as bytes so that the file reads
// the same whatever the compiler's execution character set.
constexpr char kYear[] = "\xC4\xEA";
constexpr char kMonth[] = "\xD4\xC2";
constexpr char kDay[] = "\xC8\xD5";
constexpr char kHour[] = "\xCA\xB1";
constexpr char kMinute[] = "\xB7\xD6";
constexpr char kSecond[] = "\xC3\xEB";


// Days since 1970-01-01 of a proleptic Gregorian date (H. Hinnant's algorithm).
constexpr std::int64_t days_from_civil(std::int64_t y, unsigned m, unsigned d) {
  // January and February count as months of the previous year, so a leap day is the last day of
  // its March-based year.
  y -= m <= 2;
  // Subtracting 399 first makes the truncating division round down, which keeps yoe in 0..399 for
  // negative years.
  const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
  const unsigned yoe = static_cast<unsigned>(y - era * 400);
  // Months run from March = 0 to February = 11. (153 * mp + 2) / 5 is the number of days before
  // the month: 0 for March, 31 for April, 61 for May.
  const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

constexpr void civil_from_days(std::int64_t z, int& y, int& m, int& d) {
  z += 719468;
  const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const unsigned doe = static_cast<unsigned>(z - era * 146097);
  // Takes out the leap days before dividing by 365. The last term keeps the final day of an era,
  // 146096, in year 399 instead of 400.
  const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const unsigned mp = (5 * doy + 2) / 153;
  d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  // Reads the m assigned just above, so month must be set before year.
  y = static_cast<int>(static_cast<std::int64_t>(yoe) + era * 400 + (m <= 2));
}

// Day numbers relative to the OLE epoch 1899-12-30.
constexpr std::int64_t kEpoch = days_from_civil(1899, 12, 30);
constexpr std::int64_t kFirstDay = days_from_civil(100, 1, 1) - kEpoch;    // -657434
constexpr std::int64_t kLastDay = days_from_civil(9999, 12, 31) - kEpoch;  // 2958465
constexpr std::int64_t kFirstSecond = kFirstDay * kSecondsPerDay;
// The range ends at 23:59:59 of the last day, not at its midnight.
constexpr std::int64_t kLastSecond = kLastDay * kSecondsPerDay + kSecondsPerDay - 1;

// Seconds since the epoch, rounded to the nearest second; false outside the valid range.
bool to_seconds(DateTime t, std::int64_t& out) {
  // One day of slack on both sides, because the whole part alone does not settle the range:
  // -657434.75 is 18:00 on the first valid day yet lies below kFirstDay. The test also keeps the
  // integer conversions below within range.
  if (!std::isfinite(t) || t < static_cast<double>(kFirstDay) - 1 || t > static_cast<double>(kLastDay) + 1)
    return false;
  const double day = std::trunc(t);
  const double frac = std::fabs(t - day);
  // The fraction is added even for negative days: -1.25 gives -86400 + 21600 = -64800, which is
  // 1899-12-29 06:00.
  const std::int64_t s = static_cast<std::int64_t>(day) * kSecondsPerDay + std::llround(frac * kSecondsPerDay);
  // Rounding can carry into the next day, so the exact limits are checked only now: 2958465.999999
  // rounds to midnight after the last day and is refused.
  if (s < kFirstSecond || s > kLastSecond) return false;
  out = s;
  return true;
}

DateTime from_seconds(std::int64_t s) {
  if (s < kFirstSecond || s > kLastSecond) return kZeroDateTime;
  std::int64_t day = s / kSecondsPerDay;
  std::int64_t sod = s % kSecondsPerDay;
  // Division truncates toward zero, so times before the epoch need a step down: -64800 gives day 0
  // and remainder -64800, corrected to day -1 and 21600.
  if (sod < 0) {
    sod += kSecondsPerDay;
    --day;
  }
  const double frac = static_cast<double>(sod) / kSecondsPerDay;
  // On negative days the time of day moves the double away from zero, the reverse of what
  // to_seconds undoes: day -1 at 06:00 becomes -1.25.
  return day >= 0 ? static_cast<double>(day) + frac : static_cast<double>(day) - frac;
}

}  // namespace

bool is_leap_year(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int days_in_month(int year, int month) {
  static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  // Must come before the table is indexed; the 0 it returns also makes is_valid_date refuse a bad
  // month.
  if (month < 1 || month > 12) return 0;
  return month == 2 && is_leap_year(year) ? 29 : kDays[month - 1];
}

bool is_valid_date(int year, int month, int day) {
  // No month test is needed here: a bad month has 0 days, so no day can pass.
  return year >= 100 && year <= 9999 && day >= 1 && day <= days_in_month(year, month);
}

DateTime make_date_time(int year, int month, int day, int hour, int minute, int second) {
  // The date is checked before month and day are cast to unsigned. Midnight of 1899-12-30 is valid
  // and also gives 0.0, so the result alone cannot tell it from a refusal.
  if (!is_valid_date(year, month, day) || hour < 0 || hour > 23 || minute < 0 || minute > 59 ||
      second < 0 || second > 59)
    return kZeroDateTime;
  const std::int64_t days = days_from_civil(year, static_cast<unsigned>(month), static_cast<unsigned>(day)) - kEpoch;
  return from_seconds(days * kSecondsPerDay + hour * 3600 + minute * 60 + second);
}

DateTime now() {
  const std::time_t t = std::time(nullptr);
  std::tm tm{};
#ifdef _WIN32
  localtime_s(&tm, &t);
#else
  localtime_r(&t, &tm);
#endif
  // tm counts years from 1900 and months from 0. A leap second, reported as 60, becomes 59, since
  // make_date_time would otherwise return the zero date-time.
  return make_date_time(tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min,
                        tm.tm_sec > 59 ? 59 : tm.tm_sec);
}

DateTimeParts date_time_parts(DateTime t) {
  std::int64_t s;
  // The default field values are those of the zero date-time, so a refused value reads like 0.0.
  if (!to_seconds(t, s)) return DateTimeParts{};
  std::int64_t day = s / kSecondsPerDay;
  std::int64_t sod = s % kSecondsPerDay;
  if (sod < 0) {
    sod += kSecondsPerDay;
    --day;
  }
  DateTimeParts p;
  // civil_from_days expects days since 1970-01-01, hence the shift by kEpoch.
  civil_from_days(day + kEpoch, p.year, p.month, p.day);
  p.hour = static_cast<int>(sod / 3600);
  p.minute = static_cast<int>(sod / 60 % 60);
  p.second = static_cast<int>(sod % 60);
  // 1899-12-30 was a Saturday.
  p.weekday = static_cast<int>(((day % 7) + 7 + 6) % 7) + 1;
  return p;
}

// Each of these accessors repeats the whole conversion; code that needs several fields can call
// date_time_parts once.
int year_of(DateTime t) { return date_time_parts(t).year; }
int month_of(DateTime t) { return date_time_parts(t).month; }
int day_of(DateTime t) { return date_time_parts(t).day; }
int hour_of(DateTime t) { return date_time_parts(t).hour; }
int minute_of(DateTime t) { return date_time_parts(t).minute; }
int second_of(DateTime t) { return date_time_parts(t).second; }
int weekday_of(DateTime t) { return date_time_parts(t).weekday; }

// Rounding to the second comes first, so a time within half a second of midnight gives the next
// day.
DateTime date_only(DateTime t) {
  const DateTimeParts p = date_time_parts(t);
  return make_date_time(p.year, p.month, p.day);
}

DateTime add_time(DateTime t, TimeUnit unit, std::int64_t amount) {
  std::int64_t s;
  if (!to_seconds(t, s)) return kZeroDateTime;
  std::int64_t per = 1;
  switch (unit) {
    case TimeUnit::second: per = 1; break;
    case TimeUnit::minute: per = 60; break;
    case TimeUnit::hour: per = 3600; break;
    case TimeUnit::day: per = kSecondsPerDay; break;
  }
  // Anything beyond the valid span lands outside the range anyway; clamping avoids overflow.
  constexpr std::int64_t kSpan = kLastSecond - kFirstSecond + 1;
  // For days the limit is 3615900, the number of valid days. An amount that passes may still land
  // outside, which from_seconds then catches.
  if (amount > kSpan / per || amount < -kSpan / per) return kZeroDateTime;
  // Adding on the second scale keeps early dates right: -1.75 (18:00) plus 6 hours is -21600 +
  // 21600 = 0, the epoch, while adding 0.25 to the double would give -1.5, an earlier time.
  return from_seconds(s + amount * per);
}

bool linear_seconds_of(DateTime t, std::int64_t& seconds) { return to_seconds(t, seconds); }

DateTime date_time_of_linear_seconds(std::int64_t seconds) { return from_seconds(seconds); }

std::int64_t seconds_between(DateTime from, DateTime to) {
  std::int64_t a = 0, b = 0;
  // A value that to_seconds refuses counts as the epoch, second 0.
  if (!to_seconds(from, a)) a = 0;
  if (!to_seconds(to, b)) b = 0;
  return b - a;
}

std::string format_date(DateTime t) {
  const DateTimeParts p = date_time_parts(t);
  return std::to_string(p.year) + kYear + std::to_string(p.month) + kMonth + std::to_string(p.day) + kDay;
}

// The last nonzero field decides how much is written: 10:00:05 keeps its zero minute, 10:00:00
// shows the hour alone, and midnight adds nothing to the date.
std::string format_date_time(DateTime t) {
  const DateTimeParts p = date_time_parts(t);
  std::string out = format_date(t);
  if (p.second != 0)
    out += std::to_string(p.hour) + kHour + std::to_string(p.minute) + kMinute + std::to_string(p.second) + kSecond;
  else if (p.minute != 0)
    out += std::to_string(p.hour) + kHour + std::to_string(p.minute) + kMinute;
  else if (p.hour != 0)
    out += std::to_string(p.hour) + kHour;
  return out;
}

namespace {

// A forward-only cursor over text it does not own. i_ never passes the end, which the substr calls
// rely on. A failed literal leaves the cursor where it was, but a failed number may already have
// consumed digits, so the parser gives up instead of trying another form.
class Scanner {
 public:
  explicit Scanner(std::string_view s) : s_(s) {}
  bool at_end() const { return i_ >= s_.size(); }
  void skip_blanks() {
    for (;;) {
      if (i_ < s_.size() && (s_[i_] == ' ' || s_[i_] == '\t')) {
        ++i_;
      } else if (s_.substr(i_).starts_with("\xA1\xA1")) {
        i_ += 2;
      } else {
        return;
      }
    }
  }
  // One to max_digits decimal digits.
  bool number(int max_digits, int& out) {
    int n = 0, v = 0;
    while (i_ < s_.size() && s_[i_] >= '0' && s_[i_] <= '9' && n < max_digits) {
      v = v * 10 + (s_[i_] - '0');
      ++i_;
      ++n;
    }
    // A further digit after max_digits is a failure, not the start of the next field: "12345" is
    // no four-digit year.
    if (n == 0 || (i_ < s_.size() && s_[i_] >= '0' && s_[i_] <= '9')) return false;
    out = v;
    return true;
  }
  bool literal(std::string_view lit) {
    if (!s_.substr(i_).starts_with(lit)) return false;
    i_ += lit.size();
    return true;
  }
  char peek() const { return at_end() ? '\0' : s_[i_]; }

 private:
  std::string_view s_;
  std::size_t i_ = 0;
};

}  // namespace

DateTime parse_date_time(std::string_view text) {
  Scanner in(text);
  in.skip_blanks();
  int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0;
  if (!in.number(4, y)) return kZeroDateTime;
  if (in.literal(kYear)) {
    if (!in.number(2, mo) || !in.literal(kMonth) || !in.number(2, d) || !in.literal(kDay)) return kZeroDateTime;
    in.skip_blanks();
    // The nesting lets fields be missing only from the end: a second is looked for only after an
    // hour and a minute.
    if (!in.at_end()) {
      if (!in.number(2, h) || !in.literal(kHour)) return kZeroDateTime;
      in.skip_blanks();
      if (!in.at_end()) {
        if (!in.number(2, mi) || !in.literal(kMinute)) return kZeroDateTime;
        in.skip_blanks();
        if (!in.at_end() && (!in.number(2, s) || !in.literal(kSecond))) return kZeroDateTime;
      }
    }
  } else {
    const char sep = in.peek();
    if (sep != '-' && sep != '/') return kZeroDateTime;
    // sep is consumed here and required again after the month, so "2024-1/2" is refused.
    in.literal(std::string_view(&sep, 1));
    if (!in.number(2, mo) || !in.literal(std::string_view(&sep, 1)) || !in.number(2, d)) return kZeroDateTime;
    const bool had_blank = in.peek() == ' ' || in.peek() == '\t';
    in.skip_blanks();
    if (!in.at_end()) {
      // Unlike the form with marks, an hour here needs its minute: "2024-1-2 10" is refused.
      if (!had_blank || !in.number(2, h) || !in.literal(":") || !in.number(2, mi)) return kZeroDateTime;
      // Seconds are optional, but a second colon without digits after it fails.
      if (in.literal(":") && !in.number(2, s)) return kZeroDateTime;
    }
  }
  in.skip_blanks();
  if (!in.at_end()) return kZeroDateTime;
  // The scanner checks only the digits' count; a date such as "2024-2-30" is turned into the zero
  // date-time here.
  return make_date_time(y, mo, d, h, mi, s);
}

}  // namespace bn::text
