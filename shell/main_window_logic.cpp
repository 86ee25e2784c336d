/*
 * Works out the main window's layout and navigation from plain numbers, with no window calls and
 * no state kept between calls. The window side measures its controls, passes the numbers in and
 * applies the plan that comes back. A clicked item becomes a step to carry out, and the page then
 * shown is mapped back to the item to highlight.
 */
#include "shell/main_window_logic.h"

#include <algorithm>
#include <cstdio>

namespace bn::shell {
namespace {

int at_least_zero(int v) { return std::max(v, 0); }
Extent extent(int w, int h) { return {at_least_zero(w), at_least_zero(h)}; }

// Pads to at least two digits, so 5 gives "05"; 16 bytes hold any 32-bit int.
std::string two_digits(int v) {
  char text[16];
  std::snprintf(text, sizeof text, "%02d", v);
  return text;
}

}  // namespace

// With a label 80 wide, a strip at 900 leaves it at 706, while one at 760 moves it to 676; it
// never goes below 0.
int help_label_left(int label_width, int title_strip_x) {
  constexpr int kFormLeft = 706, kGap = 4;
  return std::max(0, std::min(kFormLeft, title_strip_x - kGap - label_width));
}

RelayoutPlan plan_relayout(const RelayoutInput& in) {
  RelayoutPlan p;
  p.options_width = at_least_zero(in.width);
  p.pages.width = p.options_width;
  // Each size is read as the earlier steps left it.
  p.results.width = at_least_zero(p.pages.width - in.side_group_width - 28);
  // With width 1000 and a side group 200 wide, the list gets 772 and the group spans 788 to 988.
  p.side_group_left = p.results.width + 16;
  p.pages.height = at_least_zero(in.height - in.picture_box_height - in.options_height - 25);
  // Read only after both page sizes are set, since the sizes below derive from them.
  const int t_w = p.pages.width, t_h = p.pages.height;
  p.side_group_height = at_least_zero(t_h - 40);
  p.results.height = at_least_zero(t_h - 45);
  p.side_box_height = at_least_zero(p.side_group_height - 15);
  p.nicknames = extent(t_w - 15, t_h - 120);
  p.english_group = extent(t_w - 10, t_h - 50);
  p.english_list = extent(p.english_group.width - 10, p.english_group.height - 20);
  p.saved_list = extent(t_w - 10, t_h - 50);
  p.combination_list = extent(t_w - in.names_edit_width - 30, t_h - 50);
  p.poet_lists_height = at_least_zero(t_h - 78);
  p.poem_results = extent(t_w - 2 * in.poem_titles_width, t_h - in.poem_text_height - 80);
  return p;
}

std::optional<NavStep> nav_step(int item) {
  switch (item) {
    case 1: return NavStep{.page = kPageNames, .ignored_while_busy = true};
    case 2: return NavStep{.page = kPageScore, .opens = NavOpens::name_test};
    case 3: return NavStep{.page = kPageSaved, .fill_saved_first = true};
    case 4: return NavStep{.page = kPageCombination, .ignored_while_busy = true};
    case 5: return NavStep{.page = kPagePoems, .ignored_while_busy = true, .fill_poets_after = true};
    case 6: return NavStep{.page = kPageEnglish, .ignored_while_busy = true};
    case 7: return NavStep{.page = kPageNicknames, .ignored_while_busy = true};
    case 8: return NavStep{.opens = NavOpens::birth_data};
    case 9: return NavStep{.opens = NavOpens::calendar};
    default: return std::nullopt;
  }
}

// The score page gives 0 although item 2 leads there, so no item stays chosen on it.
int nav_item_for_page(int page) {
  switch (page) {
    case kPageNames: return 1;
    case kPageSaved: return 3;
    case kPageCombination: return 4;
    case kPagePoems: return 5;
    case kPageEnglish: return 6;
    case kPageNicknames: return 7;
    default: return 0;
  }
}

std::array<std::string, 5> birth_texts(int year, int month, int day, int hour, int minute) {
  return {std::to_string(year), two_digits(month), two_digits(day), two_digits(hour), two_digits(minute)};
}

}  // namespace bn::shell
