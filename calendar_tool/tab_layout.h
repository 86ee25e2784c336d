// Where the calendar tool's page control, window and card labels go on each page.
#pragma once

#include <array>

namespace bn::calendar_tool {

struct Place {
  int left = 0, top = 0, width = 0, height = 0;
  friend bool operator==(const Place&, const Place&) = default;
};

// The pages of 万年历选择夹.
enum CalendarPage { kLunarPage = 0, kSolarPage = 1, kCardPage = 2, kClockPage = 3, kTasksPage = 4 };
inline constexpr int kCalendarPageCount = 5;

struct TabLayout {
  Place page_control;
  int window_width = 0, window_height = 0;  // the page control's size plus the window's borders
};

// The layout of a page; page 0's for a page outside 0..4.
TabLayout tab_layout(int page);

// The card labels 透明标签1 .. 透明标签6 in their places on the card panel (index 0 = 透明标签1),
// and the 1 x 1 place at (1, 1) they shrink to while the card is not shown.
const std::array<Place, 6>& card_label_places();
inline constexpr Place kShrunkLabel{1, 1, 1, 1};

// The card panel, the pillars panel and the solar-term list on the 日历牌 page.
inline constexpr Place kCardPanelPlace{36, 49, 183, 213};
inline constexpr Place kPillarsPanelPlace{36, 49, 183, 213};
inline constexpr Place kTermListPlace{34, 48, 202, 217};

}  // namespace bn::calendar_tool
