/*
 * Turns an instant into the texts and colours of the calendar card, the pillar lines and the
 * solar-term rows. It holds no state and touches no window: the date arithmetic comes from the
 * text and lunar helpers, and callers put the results into controls. Dates the lunar helpers
 * cannot handle produce shorter texts, not errors.
 */
#include "calendar_tool/card.h"

#include <array>

#include "platform/lunar/lunar.h"
#include "platform/text/gbk.h"

namespace bn::calendar_tool {
namespace {

// COLORREF order is blue, green, red from the high byte down, so 0x0000FF is pure red and 0x808000
// mixes blue and green.
constexpr std::uint32_t kRed = 0x0000FF;
constexpr std::uint32_t kTeal = 0x808000;
constexpr std::uint32_t kBlack = 0x000000;

}  // namespace

std::string weekday_name(int weekday) {
  static constexpr std::array<const char*, 7> kNames = {"星期日", "星期一", "星期二", "星期三",
                                                         "星期四", "星期五", "星期六"};
  if (weekday < 1 || weekday > 7) return {};
  return kNames[static_cast<std::size_t>(weekday - 1)];
}

CalendarCard calendar_card(DateTime now) {
  CalendarCard card;
  const text::DateTimeParts p = text::date_time_parts(now);
  card.year_month = std::to_string(p.year) + "年" + std::to_string(p.month) + "月";
  card.day = std::to_string(p.day);
  const int weekday = text::weekday_of(now);
  card.weekday = weekday_name(weekday);
  // Sunday is 1 and Saturday 7, so the weekend lies at both ends of the range.
  const bool weekend = weekday == 1 || weekday == 7;
  card.day_colour = weekend ? kRed : kTeal;
  card.weekday_colour = weekend ? kRed : kBlack;

  card.lunar = "农历:";
  int ly = 0, lm = 0, ld = 0;
  bool leap = false;
  if (lunar::lunar_date_of(now, ly, lm, ld, leap))
    card.lunar += lunar::lunar_year_text(ly) + "年" + lunar::lunar_month_text(lm) + "月" + lunar::lunar_day_text(ld);
  card.pillars = "四柱:" + pillars_text(now);
  return card;
}

std::string era_year_month(DateTime now) {
  return "公元" + std::to_string(text::year_of(now)) + "年" + std::to_string(text::month_of(now)) + "月";
}

std::string pillars_text(DateTime instant) {
  const lunar::FourPillars p = lunar::four_pillars(instant);
  // An empty year pillar stands for "no pillars"; without this test the result would be three
  // blanks.
  if (p.year.empty()) return {};
  return p.year + " " + p.month + " " + p.day + " " + p.hour;
}

// Any time of day inside `day` is dropped: 2013-02-23 with "9", "5" and "0" gives the pillars of
// 9:05:00 that day.
std::string pillars_text(DateTime day, std::string_view hour, std::string_view minute, std::string_view second) {
  const int h = text::text_to_int(hour), m = text::text_to_int(minute), s = text::text_to_int(second);
  if (h < 0 || h > 23 || m < 0 || m > 59 || s < 0 || s > 59) return {};
  const text::DateTimeParts d = text::date_time_parts(day);
  if (!text::is_valid_date(d.year, d.month, d.day)) return {};
  return pillars_text(text::make_date_time(d.year, d.month, d.day, h, m, s));
}

std::string lunar_date_line(DateTime day) {
  std::string line = "农历日期:";
  int ly = 0, lm = 0, ld = 0;
  bool leap = false;
  if (lunar::lunar_date_of(day, ly, lm, ld, leap))
    line += std::to_string(ly) + "年" + std::to_string(lm) + "月" + std::to_string(ld) + "日";
  return line;
}

std::vector<std::string> solar_term_rows(int year) {
  std::vector<std::string> rows;
  rows.reserve(24);
  for (int n = 1; n <= 24; ++n) {
    // kZeroDateTime means no time is known; the row is still added, so the list keeps its 24 rows.
    const DateTime t = lunar::solar_term_time(year, n);
    rows.push_back(lunar::solar_term_names(n) + ":" + (t == text::kZeroDateTime ? std::string() : text::format_date_time(t)));
  }
  return rows;
}

}  // namespace bn::calendar_tool
