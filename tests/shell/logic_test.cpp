// The main window's decisions: the relayout's sizes, the navigation items' steps and the
// item that stands for each page, the birth boxes' texts.
#include <gtest/gtest.h>

#include "shell/main_window_logic.h"

namespace bn::shell {
namespace {

// Checks the window's layout, navigation and birth-text decisions as plain function calls, with no
// window created. The relayout tests vary the width and height passed here and keep the control
// sizes fixed. The navigation tests pin nav_step to a table, then use it to check
// nav_item_for_page in reverse.
RelayoutInput form_at(int w, int h) {
  return {.width = w, .height = h, .picture_box_height = 77, .options_height = 144, .side_group_width = 220,
          .names_edit_width = 200, .poem_text_height = 40, .poem_titles_width = 200};
}

TEST(Relayout, SizesFollowTheWindow) {
  const RelayoutPlan p = plan_relayout(form_at(1000, 800));
  EXPECT_EQ(p.options_width, 1000);
  // The fixed heights 77 and 144 leave 579 of 800, and the page area is expected 25 lower, at 554;
  // the side group's 514 is 40 less again.
  EXPECT_EQ(p.pages, (Extent{1000, 554}));
  EXPECT_EQ(p.side_group_height, 514);
  EXPECT_EQ(p.results, (Extent{1000 - 220 - 28, 509}));
  EXPECT_EQ(p.side_group_left, 752 + 16);
  EXPECT_EQ(p.side_box_height, 499);
  EXPECT_EQ(p.nicknames, (Extent{985, 434}));
  EXPECT_EQ(p.english_group, (Extent{990, 504}));
  EXPECT_EQ(p.english_list, (Extent{980, 484}));
  EXPECT_EQ(p.saved_list, (Extent{990, 504}));
  EXPECT_EQ(p.combination_list, (Extent{770, 504}));
  EXPECT_EQ(p.poet_lists_height, 476);
  EXPECT_EQ(p.poem_results, (Extent{600, 434}));
}

TEST(Relayout, HelpLabelEndsBeforeTheTitleButtons) {
  struct Case {
    int strip_x, left;
  };
  // The left edge rests at 706 until the strip is nearer than 60, the 56 passed in plus a gap of
  // 4: 766 gives 706, 765 gives 705. At 30 the result would be -30, so 0 is expected.
  for (const Case& c : {Case{1100, 706}, Case{766, 706}, Case{765, 705}, Case{752, 692}, Case{30, 0}})
    EXPECT_EQ(help_label_left(56, c.strip_x), c.left) << c.strip_x;
}

TEST(Relayout, NoSizeBelowZeroInATinyWindow) {
  // Height 250 leaves the pages just 4 high, less than the 40 the side group gives up, so the
  // derived sizes need their own floor at zero.
  for (const auto& [w, h] : {std::pair{0, 0}, std::pair{100, 100}, std::pair{-5, 250}, std::pair{30, 260}}) {
    const RelayoutPlan p = plan_relayout(form_at(w, h));
    for (const Extent& e : {p.pages, p.results, p.nicknames, p.english_group, p.english_list, p.saved_list,
                            p.combination_list, p.poem_results}) {
      EXPECT_GE(e.width, 0) << w << "x" << h;
      EXPECT_GE(e.height, 0) << w << "x" << h;
    }
    EXPECT_GE(p.options_width, 0);
    EXPECT_GE(p.side_group_height, 0);
    EXPECT_GE(p.side_box_height, 0);
    EXPECT_GE(p.poet_lists_height, 0);
    EXPECT_EQ(p.side_group_left, p.results.width + 16);
  }
}

TEST(Navigation, EachItemsStep) {
  struct Case {
    int item;
    NavStep step;
  };
  const Case cases[] = {
      {1, {.page = 0, .ignored_while_busy = true}},
      {2, {.page = 2, .opens = NavOpens::name_test}},
      {3, {.page = 3, .fill_saved_first = true}},
      {4, {.page = 1, .ignored_while_busy = true}},
      {5, {.page = 6, .ignored_while_busy = true, .fill_poets_after = true}},
      {6, {.page = 5, .ignored_while_busy = true}},
      {7, {.page = 7, .ignored_while_busy = true}},
      {8, {.opens = NavOpens::birth_data}},
      {9, {.opens = NavOpens::calendar}},
  };
  // The whole step is compared, so a field left out of a row must hold its default.
  for (const Case& c : cases) {
    const auto step = nav_step(c.item);
    ASSERT_TRUE(step) << c.item;
    EXPECT_EQ(*step, c.step) << c.item;
  }
  for (int outside : {0, 10, -1}) EXPECT_FALSE(nav_step(outside)) << outside;
}

TEST(Navigation, TheItemOfEveryPageLeadsBackToIt) {
  for (int page = -1; page <= 8; ++page) {
    const int item = nav_item_for_page(page);
    // Two pages inside 0 to 7 have no item and expect 0, as do -1 and 8. They skip the way back
    // because nav_step(0) is empty.
    if (page == kPageScore || page == kPageFun || page < 0 || page > 7) {
      EXPECT_EQ(item, 0) << page;
      continue;
    }
    ASSERT_GE(item, 1) << page;
    EXPECT_EQ(nav_step(item)->page, page);
  }
}

TEST(BirthTexts, YearPlainTheRestTwoDigits) {
  using T = std::array<std::string, 5>;
  // Zero is a real hour and must give "00", not an empty text.
  EXPECT_EQ(birth_texts(2026, 5, 9, 0, 7), (T{"2026", "05", "09", "00", "07"}));
  EXPECT_EQ(birth_texts(2026, 10, 31, 23, 59), (T{"2026", "10", "31", "23", "59"}));
}

}  // namespace
}  // namespace bn::shell
