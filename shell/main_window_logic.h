// The main window's decisions, apart from any window: where the lists go when the window
// is resized, what each navigation item does, which item stands for the page shown, and
// the birth boxes' texts for a date and time. Portable; the Windows side carries them out.
//
//   const RelayoutPlan plan = plan_relayout({.width = 1000, .height = 800, ...});
//   if (auto step = nav_step(item)) ...               // nothing for a number outside 1..9
//   nav_bar.select_item(nav_item_for_page(page), 1, false);
#pragma once

#include <array>
#include <optional>
#include <string>

namespace bn::shell {

// The sizes the relayout reads: the window's and those of the controls it sizes from.
struct RelayoutInput {
  int width = 0, height = 0;
  int picture_box_height = 0;   // 图片框1
  int options_height = 0;       // 分组框18
  int side_group_width = 0;     // 分组框13
  int names_edit_width = 0;     // 编辑框名字
  int poem_text_height = 0;     // 编辑框诗内容
  int poem_titles_width = 0;    // 超级列表框诗词标题
};

struct Extent {
  int width = 0, height = 0;
  bool operator==(const Extent&) const = default;
};

// What the relayout sets; no size is below 0.
struct RelayoutPlan {
  int options_width = 0;            // 分组框18
  Extent pages;                     // 高级选择夹1
  Extent results;                   // 超级列表框1
  int side_group_left = 0;          // 分组框13
  int side_group_height = 0;
  int side_box_height = 0;          // 编辑框1
  Extent nicknames;                 // 超级列表框取小名
  Extent english_group;             // 分组框5
  Extent english_list;              // 超级列表框取英文名
  Extent saved_list;                // 超级列表框3
  Extent combination_list;          // 组合模式_超级列表框
  int poet_lists_height = 0;        // 超级列表框诗人, 超级列表框诗词标题
  Extent poem_results;              // 超级列表框诗词模式
};

RelayoutPlan plan_relayout(const RelayoutInput& in);

// The help label's left edge: the form's place (x 706), unless the title buttons, which
// start at `title_strip_x`, reach into it (the skin's 换皮肤 button widens the strip);
// then it ends a few pixels before them.
int help_label_left(int label_width, int title_strip_x);

// The pages of 高级选择夹1.
inline constexpr int kPageNames = 0, kPageCombination = 1, kPageScore = 2, kPageSaved = 3, kPageFun = 4,
                     kPageEnglish = 5, kPagePoems = 6, kPageNicknames = 7;
inline constexpr int kNavItemCount = 9;

// The window a navigation item opens.
enum class NavOpens { nothing, name_test, birth_data, calendar };

struct NavStep {
  int page = -1;                 // the page selected; -1 none
  bool ignored_while_busy = false;  // does nothing while 按钮生成 is disabled
  bool fill_saved_first = false;    // refresh the saved-names list before the page
  bool fill_poets_after = false;    // fill the poet list after the page
  NavOpens opens = NavOpens::nothing;
  bool operator==(const NavStep&) const = default;
};

// The navigation items' captions, in order.
inline constexpr std::array<const char*, kNavItemCount> kNavCaptions = {
    "宝宝取名", "姓名评测", "自选列表", "组合模式", "诗词模式", "取英文名", "取小名", "生辰八字", "万年历"};

// What item 1..9 does; nothing for other numbers.
std::optional<NavStep> nav_step(int item);
// The navigation item that stands for the page; 0 for the pages no item shows alone (2, 4)
// and for numbers that are no page.
int nav_item_for_page(int page);

// The five birth boxes' texts (year, month, day, hour, minute): the year in decimal, the
// others two digits wide.
std::array<std::string, 5> birth_texts(int year, int month, int day, int hour, int minute);

}  // namespace bn::shell
