#include "calendar_tool/tab_layout.h"

namespace bn::calendar_tool {
namespace {

// The window adds its borders and caption to the page control's size.
constexpr int kWindowExtraWidth = 14;
constexpr int kWindowExtraHeight = 38;

constexpr std::array<Place, kCalendarPageCount> kPageControl = {{
    {4, 20, 380, 326},  // 农历
    {4, 20, 287, 218},  // 公历
    {4, 20, 250, 290},  // 日历牌
    {4, 20, 410, 312},  // 时间
    {4, 20, 380, 286},  // 事务
}};

}  // namespace

TabLayout tab_layout(int page) {
  if (page < 0 || page >= kCalendarPageCount) page = kLunarPage;
  TabLayout layout;
  layout.page_control = kPageControl[static_cast<std::size_t>(page)];
  layout.window_width = layout.page_control.width + kWindowExtraWidth;
  layout.window_height = layout.page_control.height + kWindowExtraHeight;
  return layout;
}

const std::array<Place, 6>& card_label_places() {
  static constexpr std::array<Place, 6> kPlaces = {{
      {8, 24, 168, 32},   // 透明标签1: year and month
      {52, 54, 81, 58},   // 透明标签2: day of the month
      {35, 113, 113, 32}, // 透明标签3: weekday
      {9, 144, 168, 24},  // 透明标签4: time of day
      {0, 168, 179, 22},  // 透明标签5: lunar date
      {8, 189, 168, 18},  // 透明标签6: pillars
  }};
  return kPlaces;
}

}  // namespace bn::calendar_tool
