// The tab strip's decisions: layout and widths, hits, the mark state machine, deleting
// tabs, the look choice and geometry, baseline, separators, pictures and caption colour.
#include <gtest/gtest.h>

#include "custom_controls/tab_strip_logic.h"

namespace bn::custom_controls {
namespace {

// Frame style, height and reach are set before the first add_tab, because each added tab gets its
// rectangle from the fields as they stand at that moment. With selectable at 1 the first tab added
// also becomes the selected one; with 0 nothing is selected.
TabStripState strip_of(int n, int width, int gap, int reach, int height = 32, int selectable = 1) {
  TabStripState s;
  s.tab_width = width;
  s.tab_gap = gap;
  s.tabs_reach_bottom = reach;
  s.frame_style = kTabFrameNone;
  s.tab_height = height;
  s.selectable = selectable;
  TabItem tab;
  tab.caption = "页";
  for (int i = 0; i < n; ++i) add_tab(s, tab, height);
  return s;
}

TEST(TabLayout, RectanglesTotalWidthAndAutoWidth) {
  TabStripState s = strip_of(2, 80, 0, 1);
  // Tabs start 2 px in from the left and top. With no gap they share an edge: the first spans 2 to
  // 82 and the second 82 to 162. The total width is 5 px past the last right edge, 162 + 5 = 167.
  EXPECT_EQ(s.tab(1).rect, (Edges{2, 2, 82, 32}));
  EXPECT_EQ(s.tab(2).rect, (Edges{82, 2, 162, 32}));
  EXPECT_EQ(s.total_width, 167);
  TabStripState flat = strip_of(2, 80, 0, 0);
  // A tab that doesn't reach the bottom stops 3 px short of the client height: 32 - 3 = 29.
  EXPECT_EQ(flat.tab(2).rect.bottom, 29);
  TabStripState box = strip_of(2, 80, 0, 1);
  box.frame_style = kTabFrameBox;  // the rounded box never lets tabs reach the bottom
  // Writing frame_style directly moves nothing, so the layout has to be run again before the
  // rectangles are read.
  tab_layout(box);
  EXPECT_EQ(box.tab(1).rect.bottom, 29);

  // A tab added after a resize reaches the current client height, not the attach height.
  TabStripState grown = strip_of(1, 80, 0, 1);
  add_tab(grown, TabItem{}, 40);
  EXPECT_EQ(grown.tab(2).rect.bottom, 40);
  EXPECT_EQ(grown.tab(1).rect.bottom, 32);

  // A gap of 1 adds 3 px to the step from tab to tab, not 1: 60 + 3 = 63, so the second tab starts
  // at 2 + 63 = 65. Each separator lies 1 px past a tab's right edge, 62 + 1 and 125 + 1, and the
  // last tab has none after it.
  TabStripState gap = strip_of(3, 60, 1, 0);
  EXPECT_EQ(gap.tab(2).rect.left, 65);
  EXPECT_EQ(separator_xs(gap), (std::vector<int>{63, 126}));
  EXPECT_TRUE(separator_xs(strip_of(3, 60, 0, 0)).empty());

  // The two tabs share what is left after 2 px at each end: (576 - 4) / 2 = 286.
  tab_auto_width(s, 576);
  EXPECT_EQ(s.tab_width, 286);
  // With no tabs there is nothing to divide the width by, so the set width stays.
  TabStripState none;
  none.tab_width = 60;
  tab_auto_width(none, 576);
  EXPECT_EQ(none.tab_width, 60);

  // With auto_width on, adding a tab is enough to recompute the width from the client width passed
  // in. The second tab lands at 2 + 286 = 288.
  TabStripState automatic = strip_of(0, 80, 0, 1);
  automatic.auto_width = 1;
  add_tab(automatic, TabItem{}, 32, 576);
  add_tab(automatic, TabItem{}, 32, 576);
  EXPECT_EQ(automatic.tab(2).rect, (Edges{288, 2, 574, 32}));
}

TEST(TabLayout, HitTest) {
  const TabStripState s = strip_of(2, 80, 0, 1);
  const TabStripState gap = strip_of(2, 80, 1, 1);
  // Both edges of a rectangle count as inside and the lower tab number wins, so x = 82, shared by
  // two touching tabs, hits tab 1 and 83 hits tab 2. With a gap, tab 1 ends at 82 and tab 2 starts
  // at 85, so 84 hits nothing and gives 0.
  struct Case {
    const TabStripState* strip;
    int x, y, tab;
  } cases[] = {{&s, 82, 10, 1}, {&s, 83, 10, 2}, {&s, 2, 2, 1},   {&s, 162, 32, 2}, {&s, 40, 1, 0},
               {&s, 163, 10, 0}, {&gap, 84, 10, 0}, {&gap, 85, 10, 2}, {&s, -5, 10, 0}};
  for (const Case& c : cases) EXPECT_EQ(tab_hit_test(*c.strip, c.x, c.y), c.tab) << c.x << "," << c.y;
}

TEST(TabMarks, HoverMovesTheHotMarkAndLeaveClearsIt) {
  TabStripState s = strip_of(2, 80, 1, 1);
  TabEffects fx;
  tab_on_mouse_move(s, 10, 10, fx);
  EXPECT_EQ(fx.redraws, (std::vector<int>{1}));
  EXPECT_TRUE(fx.track_leave);
  // Emptied before each checked step, so that the redraw list below holds the tabs of that step
  // alone.
  fx = {};
  tab_on_mouse_move(s, 100, 10, fx);  // straight onto tab 2: tab 1 cleared first
  EXPECT_EQ(fx.redraws, (std::vector<int>{1, 2}));
  EXPECT_EQ(s.tab(1).hot, 0);
  EXPECT_EQ(s.hot_tab, 2);
  fx = {};
  // Tab 1 ends at 82 and tab 2 starts at 85, so 83 is over neither: the old hot tab is redrawn and
  // no new one is marked.
  tab_on_mouse_move(s, 83, 10, fx);  // the gap
  EXPECT_EQ(fx.redraws, (std::vector<int>{2}));
  EXPECT_EQ(s.hot_tab, 0);
  tab_on_mouse_move(s, 10, 10, fx);
  fx = {};
  tab_on_mouse_leave(s, fx);
  EXPECT_EQ(fx.redraws, (std::vector<int>{1}));
  EXPECT_TRUE(fx.release_capture);
  EXPECT_EQ(s.tab(1).hot, 0);
}

TEST(TabMarks, PressSelectsAndCallsTheHandlerEveryTime) {
  TabStripState s = strip_of(2, 80, 0, 1);
  EXPECT_EQ(s.selected_tab, 1);
  TabEffects fx;
  tab_on_button_down(s, 100, 10, true, fx);
  EXPECT_EQ(fx.redraws, (std::vector<int>{1, 2}));
  EXPECT_EQ(fx.handler_tab, 2);
  EXPECT_TRUE(fx.capture);
  EXPECT_EQ(tab_selected_index(s), 2);
  fx = {};
  tab_on_button_up(s, fx);
  // Drops the effects of the release, so that the empty redraw list below speaks for the second
  // press only.
  fx = {};
  tab_on_button_down(s, 100, 10, true, fx);  // again on the selected tab: handler, no mark change
  EXPECT_TRUE(fx.redraws.empty());
  EXPECT_EQ(fx.handler_tab, 2);

  // Outside every tab: the button is down, nothing called, hover frozen until release.
  tab_on_button_up(s, fx);
  fx = {};
  // The second tab ends at 162, so x = 300 hits no tab, yet the press still counts as a held
  // button.
  tab_on_button_down(s, 300, 10, true, fx);
  EXPECT_EQ(fx.handler_tab, 0);
  EXPECT_EQ(s.button_down, 1);
  tab_on_mouse_move(s, 10, 10, fx);
  EXPECT_EQ(s.tab(1).hot, 0);
  fx = {};
  tab_on_mouse_leave(s, fx);
  EXPECT_FALSE(fx.release_capture);  // the capture stays while the button is held
}

// In a non-selectable strip a press sets the tab's pressed mark and names it to the handler, but
// the selected index stays 0.
TEST(TabMarks, NonSelectablePressLastsUntilReleaseOrCaptureLoss) {
  TabStripState s = strip_of(2, 80, 0, 1, 32, 0);
  EXPECT_EQ(s.selected_tab, 0);
  EXPECT_EQ(tab_selected_index(s), 0);
  TabEffects fx;
  tab_on_button_down(s, 10, 10, true, fx);
  EXPECT_EQ(s.tab(1).pressed, 1);
  EXPECT_EQ(fx.handler_tab, 1);
  EXPECT_EQ(tab_selected_index(s), 0);
  fx = {};
  tab_on_button_up(s, fx);
  EXPECT_EQ(s.tab(1).pressed, 0);
  EXPECT_EQ(fx.redraws, (std::vector<int>{1}));

  tab_on_button_down(s, 100, 10, false, fx);
  fx = {};
  // Losing the capture must undo the press just as a release does; otherwise the tab would stay
  // drawn as pressed when the button-up message goes to another window.
  tab_on_capture_lost(s, fx);
  EXPECT_EQ(s.button_down, 0);
  EXPECT_EQ(s.tab(2).pressed, 0);
  EXPECT_EQ(fx.redraws, (std::vector<int>{2}));
}

TEST(TabMarks, SelectTab) {
  // Index -1 clears the selection and succeeds even in a non-selectable strip, while 0, numbers
  // past the count and those below -1 are refused and change nothing. Choosing the tab already
  // selected succeeds without a redraw or a handler call, unlike a mouse press on it.
  struct Case {
    int selectable, index;
    bool result;
    int selected, handler;
    std::vector<int> redraws;
  } cases[] = {
      {1, 2, true, 2, 2, {1, 2}}, {1, 1, true, 1, 0, {}},  {1, -1, true, 0, 0, {1}},
      {1, 0, false, 1, 0, {}},    {1, 3, false, 1, 0, {}}, {1, -2, false, 1, 0, {}},
      {0, 1, false, 0, 0, {}},    {0, -1, true, 0, 0, {}},
  };
  for (const Case& c : cases) {
    TabStripState s = strip_of(2, 80, 0, 1, 32, c.selectable);
    TabEffects fx;
    EXPECT_EQ(tab_select(s, c.index, true, fx), c.result) << c.selectable << " " << c.index;
    EXPECT_EQ(s.selected_tab, c.selected) << c.index;
    EXPECT_EQ(tab_selected_index(s), c.selected) << c.index;
    EXPECT_EQ(fx.handler_tab, c.handler) << c.index;
    EXPECT_EQ(fx.redraws, c.redraws) << c.index;
  }
}

TEST(TabDelete, RememberedNumbersFollowTheirTabs) {
  TabStripState s = strip_of(4, 60, 1, 0);
  TabEffects fx;
  // Tabs are 63 px apart here, so the fourth spans 191 to 251 and x = 200 falls in it. This sets
  // mouse_tab to 4 as well as hot_tab, and the two fare differently in the deletion.
  tab_on_mouse_move(s, 200, 10, fx);  // tab 4 hot
  tab_select(s, 3, false, fx);
  // Numbers above the deleted one drop by one: selected goes from 3 to 2 and the mouse tab from 4
  // to 3. A number equal to the deleted one becomes 0, as the next two deletions show.
  ASSERT_TRUE(delete_tab(s, 2));
  EXPECT_EQ(s.count(), 3);
  EXPECT_EQ(s.selected_tab, 2);
  EXPECT_EQ(s.mouse_tab, 3);
  EXPECT_EQ(s.hot_tab, 0);  // forgotten by the repaint the deletion asks for
  EXPECT_EQ(s.dirty, 1);
  for (int k = 1; k <= 3; ++k) EXPECT_EQ(s.tab(k).position, k);
  EXPECT_EQ(s.tab(3).rect.left, 2 + 2 * 63);
  ASSERT_TRUE(delete_tab(s, 2));  // the selected one
  EXPECT_EQ(s.selected_tab, 0);
  EXPECT_EQ(s.mouse_tab, 2);
  // The last tab going leaves no number past the list for the next press to read.
  ASSERT_TRUE(delete_tab(s, 2));
  EXPECT_EQ(s.mouse_tab, 0);
  tab_on_button_up(s, fx);
  for (int k : {0, -1, 2}) EXPECT_FALSE(delete_tab(s, k)) << k;
}

TEST(TabLooks, ChoiceByMarksAndStyle) {
  // Styles 1, 3 and 4 have looks of their own, while 0, 2 and 5 share the glow. Selected outranks
  // hot in style 4. In a non-selectable strip pressed outranks hot in style 1 and shows without
  // it, but in style 3 a pressed tab that isn't hot gets no look.
  struct Case {
    int selectable, style, hot, selected, pressed;
    TabLook look;
  } cases[] = {
      {1, 1, 1, 0, 0, TabLook::gloss_a}, {1, 1, 0, 1, 0, TabLook::gloss_a},       {1, 1, 0, 0, 0, TabLook::none},
      {1, 3, 0, 1, 0, TabLook::flat},    {1, 4, 1, 1, 0, TabLook::glass_selected}, {1, 4, 1, 0, 0, TabLook::glass_hot},
      {1, 2, 1, 0, 0, TabLook::glow},    {1, 0, 0, 1, 0, TabLook::glow},           {1, 5, 1, 0, 0, TabLook::glow},
      {1, 4, 0, 0, 0, TabLook::none},    {0, 1, 1, 0, 1, TabLook::gloss_p},        {0, 1, 0, 0, 1, TabLook::gloss_p},
      {0, 1, 1, 0, 0, TabLook::gloss_h}, {0, 3, 1, 0, 1, TabLook::flat},           {0, 3, 0, 0, 1, TabLook::none},
      {0, 4, 1, 0, 0, TabLook::glass_hot}, {0, 0, 1, 0, 1, TabLook::glow},         {0, 2, 0, 0, 0, TabLook::none},
  };
  for (const Case& c : cases) {
    TabStripState s;
    s.selectable = c.selectable;
    s.painter_style = c.style;
    TabItem t;
    t.hot = c.hot, t.selected = c.selected, t.pressed = c.pressed;
    EXPECT_EQ(choose_tab_look(s, t), c.look) << c.selectable << c.style << c.hot << c.selected << c.pressed;
  }
}

TEST(TabLooks, GlossAlphasAndBoxes) {
  // The alphas scale with the one passed in: 60% of 255 is 153 and 80% is 204; for 160 below they
  // are 96 and 128.
  const TabGloss a = gloss_geometry(TabLook::gloss_a, 0x123456, 255, true, 2, 2, 80, 30);
  EXPECT_EQ(a.box, (TabLookBox{3, 4, 76, 35, 2}));
  EXPECT_EQ(a.from_alpha, 153);
  EXPECT_EQ(a.to_alpha, 255);
  EXPECT_EQ(a.to_colour, 0x123456u);
  EXPECT_EQ(a.from2_alpha, 0);
  EXPECT_EQ(a.to2_alpha, 204);
  EXPECT_EQ(a.outline_alpha, 50);
  const TabGloss h = gloss_geometry(TabLook::gloss_h, 0x123456, 160, false, 0, 0, 80, 30);
  EXPECT_EQ(h.box.height, 26);
  EXPECT_EQ(h.from_alpha, 96);
  EXPECT_EQ(h.to2_alpha, 128);
  EXPECT_EQ(h.outline_alpha, 80);
  // Only the flag decides the height here: 34 with it and 26 without, for the same 30 px tab. The
  // taller box runs past the tab's lower edge.
  EXPECT_EQ(gloss_geometry(TabLook::gloss_h, 0, 160, true, 0, 0, 80, 30).box.height, 34);
  const TabGloss p = gloss_geometry(TabLook::gloss_p, 0x123456, 160, false, 0, 0, 80, 30);
  EXPECT_EQ(p.from_colour, 0x123456u);  // the hot look upside down
  EXPECT_EQ(p.from_alpha, 160);
  EXPECT_EQ(p.to_alpha, 128);
  EXPECT_EQ(p.from2_alpha, 96);
  EXPECT_EQ(p.to2_alpha, 0);

  EXPECT_EQ(flat_box(true, 2, 2, 80, 30), (TabLookBox{3, 3, 76, 35, 5}));
  EXPECT_EQ(flat_box(false, 2, 2, 80, 30).height, 28);
  EXPECT_EQ(glass_selected_outer(false, 0, 0, 80, 30), (TabLookBox{1, 0, 76, 29, 5}));
  EXPECT_EQ(glass_selected_inner(true, 0, 0, 80, 30), (TabLookBox{2, 1, 75, 33, 3}));
  EXPECT_EQ(glass_hot_box(false, 0, 0, 80, 30), (TabLookBox{1, 1, 76, 28, 6}));
}

TEST(TabPaintPlans, BaselinePictureAndCaptionColour) {
  TabStripState s = strip_of(2, 80, 0, 1);
  s.baseline = 1;
  BaselinePlan b = baseline_plan(s);
  EXPECT_TRUE(b.drawn);
  // The opening lies inside the selected tab, which spans 2 to 82: it starts 1 px in and is 3 px
  // narrower than the tab, 80 - 3 = 77. With nothing selected its width is 0, so the line is
  // unbroken.
  EXPECT_EQ(b.gap_x, 3);
  EXPECT_EQ(b.gap_width, 77);
  TabEffects fx;
  tab_select(s, -1, false, fx);
  EXPECT_EQ(baseline_plan(s).gap_width, 0);
  s.frame_style = kTabFrameBox;
  EXPECT_FALSE(baseline_plan(s).drawn);

  // A picture too tall for the tab shrinks to the height less 6, 30 - 6 = 24, keeping its shape.
  // The caption starts 2 px after it, 3 + 24 + 2 = 29, and takes the remaining 80 - 29 = 51.
  const TabContentPlan tall = plan_tab_content(0, 0, 80, 30, true, 64, 64, true);
  EXPECT_EQ(tall.image_width, 24);
  EXPECT_EQ(tall.image_height, 24);
  EXPECT_EQ(tall.image_x, 3);
  EXPECT_EQ(tall.image_y, 3);
  EXPECT_EQ(tall.text_x, 29);
  EXPECT_EQ(tall.text_width, 51);
  EXPECT_TRUE(tall.left_aligned);
  // Without a caption the picture is centred both ways and a small one keeps its size: 10 + (80 -
  // 16) / 2 = 42 across and (30 - 12) / 2 = 9 down.
  const TabContentPlan alone = plan_tab_content(10, 0, 80, 30, true, 16, 12, false);
  EXPECT_EQ(alone.image_x, 42);
  EXPECT_EQ(alone.image_y, 9);
  const TabContentPlan text = plan_tab_content(10, 2, 80, 30, false, 0, 0, true);
  EXPECT_EQ(text.text_x, 10);
  EXPECT_FALSE(text.left_aligned);

  TabItem t;
  t.text_colour = 0x102030;
  t.glow_colour = 0;
  s.auto_text_colour = 1;
  EXPECT_EQ(tab_caption_colour(s, t, 0xFFFFFF), 0u);
  // The automatic colour is the inverse of the colour passed in, channel by channel: 0xFF - 0x40 =
  // 0xBF. It replaces the tab's own text colour and also turns the glow off.
  EXPECT_EQ(tab_caption_colour(s, t, 0x404040), 0xBFBFBFu);
  EXPECT_FALSE(tab_caption_glows(s, t));
  s.auto_text_colour = 0;
  EXPECT_EQ(tab_caption_colour(s, t, 0xFFFFFF), 0x102030u);
  EXPECT_TRUE(tab_caption_glows(s, t));
  // No glow is marked by -1, because 0 is a valid glow colour, as the check above shows.
  t.glow_colour = -1;
  EXPECT_FALSE(tab_caption_glows(s, t));
}

}  // namespace
}  // namespace bn::custom_controls
