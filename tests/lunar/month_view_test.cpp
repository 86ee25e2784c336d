/*
 * Checks the month grids of month_view and the month steps of move_months, in both the Gregorian
 * and the lunar view. Each grid is tested twice: expect_cells_recomputed rebuilds its cells from
 * direct calls to the lunar and text facilities, then a few cells are compared with texts written
 * out by hand. The remaining tests cover dates just outside the covered range and moves that are
 * clamped or refused at its ends. Dates are compared through seconds_between or as unpadded text.
 */
#include "platform/lunar/month_view.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace bn::lunar {
namespace {

using text::make_date_time;

// Numbers are not padded, so expected strings must be written as "2024-1-6", not "2024-01-06".
std::string ymd(DateTime t) {
  return std::to_string(text::year_of(t)) + "-" + std::to_string(text::month_of(t)) + "-" + std::to_string(text::day_of(t));
}

// The term on a day, found by asking for every term of its year.
std::string term_on(DateTime day) {
  // Terms carry a time of day, so date_only is needed before comparing with a midnight date. The
  // search uses the day's own calendar year, January included: 小寒 on 2024-1-6 has to turn up under
  // 2024.
  for (int n = 1; n <= 24; ++n)
    if (text::seconds_between(day, text::date_only(solar_term_time(text::year_of(day), n))) == 0) return solar_term_names(n);
  return {};
}

// Recomputes every cell of a view by direct calls: consecutive days from a Sunday, the month's
// days marked, the texts as each view writes them, nothing outside the range.
void expect_cells_recomputed(const MonthView& v, DateTime selected) {
  int sy, sm, sd;
  bool sleap;
  // The selected date must be in range, as the lunar month bounds below are counted from sd. A
  // failed ASSERT leaves only this helper, and the calling test goes on.
  ASSERT_TRUE(lunar_date_of(selected, sy, sm, sd, sleap));
  EXPECT_EQ(text::weekday_of(v.cells[0].date), 1);
  int in_month = 0;
  for (std::size_t i = 0; i < v.cells.size(); ++i) {
    const MonthCell& c = v.cells[i];
    SCOPED_TRACE(ymd(c.date));
    if (i > 0) {
      EXPECT_EQ(text::seconds_between(v.cells[i - 1].date, c.date), 86'400);
    }
    int y, m, d;
    bool leap;
    const bool lunar_ok = lunar_date_of(c.date, y, m, d, leap);
    EXPECT_EQ(c.in_range, lunar_ok);
    // The lunar month runs from selected + (1 - sd) to selected + (length - sd). For 2023-3-22,
    // day 1 of a 29-day month, that is +0 to +28 days, or 3-22 to 4-19.
    const bool same_month = v.kind == MonthViewKind::gregorian
                                ? text::year_of(c.date) == text::year_of(selected) && text::month_of(c.date) == text::month_of(selected)
                                : text::seconds_between(text::add_days(selected, 1 - sd), c.date) >= 0 &&
                                      text::seconds_between(c.date, text::add_days(selected, lunar_month_days(sy, sm, sleap) - sd)) >= 0;
    EXPECT_EQ(c.in_month, same_month);
    // Counted before the range check because days outside the range can still belong to the month.
    // The lunar month from 2048-12-5 has 30 days, so its last three, 2049-1-1 to 1-3, are marked
    // but blank.
    in_month += c.in_month;
    if (!lunar_ok) {
      EXPECT_EQ(c.big + c.small, "");
      continue;
    }
    const std::string term = term_on(c.date);
    if (v.kind == MonthViewKind::gregorian) {
      EXPECT_EQ(c.big, std::to_string(text::day_of(c.date)));
      // A solar term wins over the lunar text, and the month name replaces the day only on day 1.
      // So 2024-2-4 shows 立春, 2024-2-10 shows 正月 and 2024-2-9 shows 三十.
      EXPECT_EQ(c.small, !term.empty() ? term : d == 1 ? (leap ? "闰" : "") + lunar_month_text(m) + "月" : lunar_day_text(d));
    } else {
      EXPECT_EQ(c.big, lunar_day_text(d));
      EXPECT_EQ(c.small, !term.empty() ? term
                                       : std::to_string(text::month_of(c.date)) + "月" + std::to_string(text::day_of(c.date)) + "日");
    }
  }
  // The loop sees only cells that are present; this total also catches a grid too short to hold
  // the whole month.
  EXPECT_EQ(in_month, v.kind == MonthViewKind::gregorian
                          ? text::days_in_month(text::year_of(selected), text::month_of(selected))
                          : lunar_month_days(sy, sm, sleap));
}

// The pointer refers into v.cells, so it is valid only while the view lives; null means the grid
// lacks that day.
const MonthCell* cell_of(const MonthView& v, DateTime day) {
  for (const MonthCell& c : v.cells)
    if (text::seconds_between(c.date, day) == 0) return &c;
  return nullptr;
}

// A cell looked up by its Gregorian date, in either view, with the two texts expected in it.
struct Shown {
  int y, m, d;
  const char* big;
  const char* small;
};

struct GridCase {
  MonthViewKind kind;
  int y, m, d;  // the selected date
  const char* title;
  bool has_previous, has_next;
  std::vector<Shown> shown;
};

TEST(MonthView, GridsOfBothViews) {
  constexpr auto G = MonthViewKind::gregorian;
  constexpr auto L = MonthViewKind::lunar;
  // The recomputation relies on lunar_date_of and solar_term_time, so an error in them could pass
  // it unseen; these literal texts do not depend on them.
  const std::vector<GridCase> cases = {
      {G, 1901, 2, 19, "1901年2月", false, true, {{1901, 2, 18, "", ""}, {1901, 2, 19, "19", "雨水"}, {1901, 2, 20, "20", "初二"}}},
      {G, 1916, 2, 10, "1916年2月", true, true, {{1916, 2, 2, "2", "廿九"}, {1916, 2, 3, "3", "正月"}}},
      {G, 1984, 11, 1, "1984年11月", true, true, {{1984, 11, 22, "22", "小雪"}, {1984, 11, 23, "23", "闰十月"}}},
      {G, 2020, 5, 31, "2020年5月", true, true, {{2020, 5, 23, "23", "闰四月"}}},
      {G, 2023, 3, 1, "2023年3月", true, true, {{2023, 3, 21, "21", "春分"}, {2023, 3, 22, "22", "闰二月"}, {2023, 3, 23, "23", "初二"}}},
      {G, 2024, 1, 6, "2024年1月", true, true, {{2024, 1, 6, "6", "小寒"}, {2024, 1, 11, "11", "腊月"}}},
      {G, 2024, 2, 1, "2024年2月", true, true,
       {{2024, 2, 4, "4", "立春"}, {2024, 2, 9, "9", "三十"}, {2024, 2, 10, "10", "正月"}, {2024, 3, 2, "2", "廿二"}}},
      {G, 2048, 12, 31, "2048年12月", true, false, {{2048, 12, 31, "31", "廿七"}, {2049, 1, 1, "", ""}}},
      {L, 1901, 2, 25, "1901年正月", false, true, {{1901, 2, 19, "初一", "雨水"}, {1901, 3, 19, "廿九", "3月19日"}}},
      {L, 2023, 3, 22, "2023年闰二月", true, true, {{2023, 3, 21, "三十", "春分"}, {2023, 3, 22, "初一", "3月22日"}, {2023, 4, 19, "廿九", "4月19日"}}},
      {L, 2033, 12, 22, "2033年闰十一月", true, true, {{2033, 12, 21, "三十", "冬至"}, {2033, 12, 22, "初一", "12月22日"}}},
      {L, 2048, 12, 31, "2048年十一月", true, false, {{2048, 12, 5, "初一", "12月5日"}, {2048, 12, 31, "廿七", "12月31日"}, {2049, 1, 1, "", ""}}},
  };
  for (const GridCase& c : cases) {
    const DateTime selected = make_date_time(c.y, c.m, c.d);
    SCOPED_TRACE(std::string(c.kind == G ? "gregorian " : "lunar ") + ymd(selected));
    const MonthView v = month_view(c.kind, selected);
    EXPECT_EQ(v.title, c.title);
    EXPECT_EQ(v.has_previous, c.has_previous);
    EXPECT_EQ(v.has_next, c.has_next);
    expect_cells_recomputed(v, selected);
    for (const Shown& s : c.shown) {
      const MonthCell* cell = cell_of(v, make_date_time(s.y, s.m, s.d));
      // Stops the test here, since the next lines dereference the cell.
      ASSERT_NE(cell, nullptr) << s.y << "-" << s.m << "-" << s.d;
      EXPECT_EQ(cell->big, s.big) << s.y << "-" << s.m << "-" << s.d;
      EXPECT_EQ(cell->small, s.small) << s.y << "-" << s.m << "-" << s.d;
    }
  }
}

TEST(MonthView, OutsideTheRangeIsEmpty) {
  for (DateTime t : {make_date_time(1901, 2, 18), make_date_time(2049, 1, 1), text::kZeroDateTime}) {
    const MonthView v = month_view(MonthViewKind::gregorian, t);
    EXPECT_EQ(v.title, "");
    EXPECT_FALSE(v.has_previous || v.has_next);
    // The value -5 is a marker: a refused move must leave its output untouched, unlike
    // lunar_date_of, which zeroes its outputs.
    DateTime moved = -5;
    EXPECT_FALSE(move_months(MonthViewKind::lunar, t, 1, moved));
    EXPECT_EQ(moved, -5);
  }
  EXPECT_EQ(ymd(first_calendar_date()), "1901-2-19");
  EXPECT_EQ(ymd(last_calendar_date()), "2048-12-31");
}

// Month moves keep the day, clamped to the month reached and to the range, and stop at its ends.
TEST(MonthView, MovesKeepTheDayAndStopAtTheRangeEnds) {
  constexpr auto G = MonthViewKind::gregorian;
  constexpr auto L = MonthViewKind::lunar;
  struct Move {
    MonthViewKind kind;
    int y, m, d, months;
    const char* to;  // nullptr: refused
  };
  // A month is refused only if no day of it is in range. From 1901-3-5 one month back gives 2-5,
  // which is raised to the first day, 2-19; from 1901-2-19 the target is January, so the move
  // fails.
  const Move moves[] = {
      {G, 2023, 12, 6, 1, "2024-1-6"},   {G, 2024, 1, 31, 1, "2024-2-29"},   {G, 2023, 3, 31, -1, "2023-2-28"},
      {G, 1901, 3, 5, -1, "1901-2-19"},  {G, 1901, 2, 19, -1, nullptr},      {G, 2048, 12, 1, 1, nullptr},
      {G, 2048, 11, 30, 1, "2048-12-30"}, {G, 2000, 6, 15, -12, "1999-6-15"},
      // 2033 十一月廿一 -> 闰十一月 (from 2033-12-22) -> 腊月 -> 2034 正月, and back.
      {L, 2033, 12, 12, 1, "2034-1-11"}, {L, 2033, 12, 12, 2, "2034-2-9"},  {L, 2033, 12, 12, 3, "2034-3-11"},
      {L, 2034, 3, 11, -3, "2033-12-12"},
      // 二月三十 of 2023 -> 闰二月 has 29 days.
      {L, 2023, 3, 21, 1, "2023-4-19"},  {L, 1901, 2, 25, -1, nullptr},      {L, 2048, 12, 31, 1, nullptr},
      {L, 2048, 12, 4, 1, "2048-12-31"},  // 十月廿九 -> 冬月廿九 would be past the end
  };
  for (const Move& m : moves) {
    DateTime moved = -5;
    const bool ok = move_months(m.kind, make_date_time(m.y, m.m, m.d), m.months, moved);
    SCOPED_TRACE(std::to_string(m.y) + "-" + std::to_string(m.m) + "-" + std::to_string(m.d) + " by " + std::to_string(m.months));
    ASSERT_EQ(ok, m.to != nullptr);
    if (ok) {
      EXPECT_EQ(ymd(moved), m.to);
    }
  }
  // The lunar months of 2033-34 around the leap month, each one step from the last.
  DateTime t = make_date_time(2033, 11, 22);  // 十一月初一
  // Starting on day 1 avoids clamping, so every step lands on a first day: 2033-11-22, 12-22,
  // 2034-1-20, 2-19.
  std::vector<std::string> titles;
  for (int i = 0; i < 4; ++i) {
    titles.push_back(month_view(L, t).title);
    ASSERT_TRUE(move_months(L, t, 1, t));
  }
  EXPECT_EQ(titles, (std::vector<std::string>{"2033年十一月", "2033年闰十一月", "2033年腊月", "2034年正月"}));
}

}  // namespace
}  // namespace bn::lunar
