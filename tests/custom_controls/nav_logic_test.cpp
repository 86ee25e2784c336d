// The navigation bar's decisions: layout, hits, item geometry, separators, docking, the
// fade state machine, clicks and selections, item numbers across insertions and
// deletions, caption colour and the grey pixel rule.
#include <gtest/gtest.h>

#include "custom_controls/nav_bar_logic.h"

namespace bn::custom_controls {
namespace {

// Drives the navigation bar's state functions with plain integers and compares results, so no
// window is needed. The tests build a NavBarState with bar_of, feed it layout queries or mouse,
// timer and selection events, and check both the changed state and the NavEffects it reports:
// draws, timer requests, handlers to call and pages to show or hide. Events share state through
// the bar, so their order matters: a hover follows a move, and a release counts after a press.
// Item numbers start at 1, and 0 means none. Page windows are numbered from 101, which lets a test
// tell which item a page came from.
NavBarState bar_of(int n, int page_mode = 0, int orientation = kRow, float w = 80, float h = 75) {
  NavBarState bar;
  bar.item_width = static_cast<int>(w);
  bar.item_height = static_cast<int>(h);
  bar.page_mode = page_mode;
  bar.orientation = orientation;
  for (int i = 0; i < n; ++i) {
    NavItem item;
    item.caption = "项";
    item.page_window = static_cast<WindowId>(100 + i + 1);
    EXPECT_TRUE(insert_item(bar, item, {w, h}, std::nullopt).ok);
  }
  return bar;
}

TEST(NavLayout, RowColumnAndHiddenItems) {
  NavBarState row = bar_of(9);
  // Items are 80 wide with a gap of 5, so item k starts at 85 * (k - 1); item 9 runs from 680 to
  // 760.
  for (int k = 1; k <= 9; ++k) EXPECT_EQ(item_edges(row, k), (Edges{85 * (k - 1), 0, 85 * (k - 1) + 80, 75})) << k;
  EXPECT_EQ(item_edges(row, 9).right, 760);
  // Numbers outside 1 to the count give empty edges rather than a failure.
  for (int k : {0, -1, 10}) EXPECT_EQ(item_edges(row, k), Edges{}) << k;

  NavBarState column = bar_of(3, 0, kColumn);
  // In a column the step comes from the height: 75 + 5 = 80, so item 3 starts at 2 * 80 = 160.
  EXPECT_EQ(item_edges(column, 3), (Edges{0, 160, 80, 235}));

  ASSERT_TRUE(set_item_hidden(row, 3, 1));
  // A hidden item shrinks to zero width at its own start. Item 4 then begins at 170 + 0 + 5 = 175,
  // and returns to 255 once item 3 is shown again.
  EXPECT_EQ(item_edges(row, 3), (Edges{170, 0, 170, 0}));
  EXPECT_EQ(item_edges(row, 4).left, 175);  // the hidden item keeps its gap
  EXPECT_EQ(hit_test(row, 170, 10), 0);
  ASSERT_TRUE(set_item_hidden(row, 3, 0));
  EXPECT_EQ(item_edges(row, 4).left, 255);
  EXPECT_FALSE(set_item_hidden(row, 10, 1));

  NavBarState other = bar_of(2, 0, 2);  // no layout: both stay at the origin
  EXPECT_EQ(item_edges(other, 2), (Edges{0, 0, 80, 75}));
}

// The horizontal edges are exclusive and the vertical ones inclusive: x = 0 and x = 80 miss item 1
// while y = 0 and y = 75 hit it. Item 3 spans 170 to 250, so 249 hits and 250 misses.
TEST(NavLayout, HitTestEdgesGapsAndDisabledItems) {
  NavBarState bar = bar_of(3);
  struct Case {
    int x, y, item;
  } cases[] = {{0, 10, 0}, {1, 10, 1}, {79, 0, 1}, {79, 75, 1}, {80, 10, 0}, {82, 10, 0},
               {86, 10, 2}, {40, 76, 0}, {40, -1, 0}, {249, 30, 3}, {250, 30, 0}};
  for (const Case& c : cases) EXPECT_EQ(hit_test(bar, c.x, c.y), c.item) << c.x << "," << c.y;

  NavBarState stacked = bar_of(2, 0, 2);  // overlapping items: the first decides
  // The disabled first item still covers the second. The search ends there with 0 instead of going
  // on to item 2.
  stacked.item(1).disabled = 1;
  EXPECT_EQ(hit_test(stacked, 40, 30), 0);
}

TEST(NavLayout, DropDownRegion) {
  NavBarState bar;
  NavItem item;
  item.has_dropdown = 1;
  ASSERT_TRUE(insert_item(bar, item, {80, 75}, std::nullopt).ok);
  // The region is set during insertion, from the item's width: 80 - 15 = 65. The 120-wide items in
  // the geometry test get 105 by the same sum.
  EXPECT_EQ(bar.item(1).dropdown_x, 65);
  EXPECT_EQ(bar.item(1).dropdown_width, 13);
  // The region's left edge and top edge are exclusive, its bottom edge inclusive. At (79, 0)
  // hit_test still finds the item but the drop-down part is not hit, so that point belongs to the
  // ordinary part.
  for (const auto& [x, y, b] : {std::tuple{65, 30, 0}, {66, 30, 1}, {79, 30, 1}, {79, 0, 0}, {79, 75, 1}, {30, 30, 0}})
    EXPECT_EQ(dropdown_hit(bar, hit_test(bar, x, y), x, y), b) << x << "," << y;
}

TEST(NavPainting, ItemGeometry) {
  NavBarState bar = bar_of(1);
  auto plan = plan_item(bar, 1, 0, 0);
  ASSERT_TRUE(plan);
  EXPECT_FLOAT_EQ(plan->picture_size, 50.4f);
  // The picture is centred across the item: (80 - 50.4) / 2 = 14.8. The caption starts 3 below it,
  // at 3 + 50.4 + 3 = 56.4.
  EXPECT_FLOAT_EQ(plan->picture_x, 14.8f);
  EXPECT_FLOAT_EQ(plan->picture_y, 3);
  EXPECT_FLOAT_EQ(plan->caption_y, 56.4f);
  EXPECT_FLOAT_EQ(plan->caption_width, 80);
  EXPECT_FLOAT_EQ(plan->caption_height, 24.6f);
  EXPECT_EQ(plan->caption_alignment, 1);
  EXPECT_EQ(plan->caption_line_alignment, 0);
  EXPECT_FALSE(plan->divider);
  EXPECT_FALSE(plan->arrow);

  // Without a caption the picture grows and is centred both ways: (80 - 56) / 2 = 12 and (75 - 56)
  // / 2 = 9.5.
  bar.item(1).caption.clear();
  plan = plan_item(bar, 1, 0, 0);
  EXPECT_FLOAT_EQ(plan->picture_size, 56);
  EXPECT_FLOAT_EQ(plan->picture_x, 12);
  EXPECT_FLOAT_EQ(plan->picture_y, 9.5f);
  EXPECT_FALSE(plan->caption);

  NavBarState side;
  NavItem item;
  item.caption = "菜单";
  item.style = kStyleSideBySide;
  item.has_dropdown = 1;
  insert_item(side, item, {120, 30}, std::nullopt);
  insert_item(side, item, {120, 30}, std::nullopt);
  // Item 2 is planned so that the item's offset shows in the results: it starts at 120 + 5 = 125,
  // and its picture at 125 + 3 = 128. The picture size is the height less 3 at both ends, 30 - 6 =
  // 24.
  plan = plan_item(side, 2, 0, 0);
  EXPECT_FLOAT_EQ(plan->picture_size, 24);
  EXPECT_FLOAT_EQ(plan->picture_x, 128);
  EXPECT_FLOAT_EQ(plan->picture_y, 3);
  EXPECT_FLOAT_EQ(plan->caption_x, 151);
  EXPECT_FLOAT_EQ(plan->caption_width, 76);
  EXPECT_FLOAT_EQ(plan->caption_height, 28);
  EXPECT_EQ(side.item(2).dropdown_x, 105);
  // The arrow sits 2 inside the drop-down region: 105 + 2 = 107 from the item's start, 232 on the
  // bar.
  EXPECT_FLOAT_EQ(plan->arrow_x, 125 + 107);
  EXPECT_FLOAT_EQ(plan->arrow_y, 12.5f);
  EXPECT_FALSE(plan->divider);
  // The divider appears when either of the two state flags is set or the item is checked.
  // Disabling the item overrides all three, as the checked item 2 shows below.
  EXPECT_TRUE(plan_item(side, 2, 1, 0)->divider);
  EXPECT_TRUE(plan_item(side, 2, 0, 1)->divider);
  side.item(2).checked = 1;
  EXPECT_TRUE(plan_item(side, 2, 0, 0)->divider);
  side.item(2).disabled = 1;
  EXPECT_FALSE(plan_item(side, 2, 1, 0)->divider);
  EXPECT_EQ(look_of(side.item(2), 1), ItemLook::disabled);

  side.item(1).style = 7;  // neither picture nor caption
  // An unknown style still yields a plan, just one without picture and caption. A hidden or absent
  // item yields no plan at all, so callers must test the result before using it.
  EXPECT_FALSE(plan_item(side, 1, 0, 0)->picture);
  EXPECT_FALSE(plan_item(side, 1, 0, 0)->caption);
  side.item(1).hidden = 1;
  for (int k : {0, 1, 3}) EXPECT_FALSE(plan_item(side, k, 0, 0)) << k;
}

TEST(NavPainting, SeparatorsAndCaptionColour) {
  NavBarState row = bar_of(3);
  // Entries name the item a line follows; 0 and 4 match no item of this bar and are skipped
  // without an error.
  row.separators = {2, 0, 4};
  set_item_hidden(row, 3, 1);
  row.separators.push_back(3);
  // The line stands 3 past the item's right edge, 165 + 3 = 168, and is inset by 4 at both ends, 4
  // to 71. Hidden item 3 has zero width at 170 but keeps its line, at 173.
  EXPECT_EQ(plan_separators(row), (std::vector<SeparatorLine>{{168, 4, 168, 71}, {173, 4, 173, 71}}));
  NavBarState column = bar_of(2, 0, kColumn);
  column.separators = {1};
  EXPECT_EQ(plan_separators(column), (std::vector<SeparatorLine>{{4, 78, 76, 78}}));

  NavBarState bar;
  bar.caption_colour = 0x123456;
  EXPECT_EQ(caption_colour_of(bar, false, 0xFFFFFF), 0x123456u);
  // The disabled grey comes before the other rules: it replaces the bar's own colour here and the
  // automatic colour in the last check.
  EXPECT_EQ(caption_colour_of(bar, true, 0xFFFFFF), 0x606060u);
  bar.auto_text_colour = 1;
  EXPECT_EQ(caption_colour_of(bar, false, 0xFFFFFF), 0u);
  // The low 24 bits are black and the text comes out white, so the set top byte does not make the
  // background count as light.
  EXPECT_EQ(caption_colour_of(bar, false, 0xFF000000), 0xFFFFFFu);
  EXPECT_EQ(caption_colour_of(bar, true, 0), 0x606060u);
}

TEST(NavPages, DockingGeometry) {
  const Edges b{8, 37, 872, 114}, host{0, 0, 874, 726};
  DockPlan row = plan_dock(kRow, b, host, 24, HostKind::skinned_window);
  EXPECT_EQ((std::tuple{row.top, row.left, row.fill_width, row.move}), (std::tuple{114, 2, 1, true}));
  // The width leaves 2 at both sides, 874 - 4 = 870. On a skinned window the height also gives up
  // the 24 passed in and 2 more: 726 - 114 - 24 - 2 = 586. A container gives up neither, hence 726
  // - 114 = 612.
  EXPECT_EQ(row.place, (Box{2, 114, 870, 586}));
  EXPECT_EQ(plan_dock(kRow, b, host, 24, HostKind::container).place, (Box{2, 114, 870, 612}));
  DockPlan column = plan_dock(kColumn, {0, 10, 80, 400}, host, 24, HostKind::skinned_window);
  EXPECT_EQ((std::tuple{column.top, column.left, column.fill_width}), (std::tuple{10, 80, 0}));
  // A column's page starts at the bar's right edge and leaves 2 on the far side: 874 - 80 - 2 =
  // 792 wide.
  EXPECT_EQ(column.place, (Box{80, 10, 792, 690}));
  EXPECT_FALSE(plan_dock(2, b, host, 24, HostKind::skinned_window).move);
  EXPECT_FALSE(plan_dock(kRow, b, host, 24, HostKind::none).move);

  // For a row on a skinned window this is 2 lower in height than plan_dock's 586; the container
  // and column cases agree with plan_dock. Keep the two functions apart when changing either.
  EXPECT_EQ(plan_page_place(kRow, b, host, 24, HostKind::skinned_window), (Box{2, 114, 870, 584}));
  EXPECT_EQ(plan_page_place(kRow, b, host, 24, HostKind::container), (Box{2, 114, 870, 612}));
  EXPECT_EQ(plan_page_place(kColumn, {0, 10, 80, 400}, host, 24, HostKind::skinned_window), (Box{80, 10, 792, 690}));
}

// Runs n timer ticks with fresh effects for each and joins their draws in order. The stop flag is
// overwritten on each tick, so the caller sees the last tick's answer, and with n = 0 it is left
// as it was.
std::vector<DrawRequest> ticks(NavBarState& bar, int n, bool* stopped = nullptr) {
  std::vector<DrawRequest> draws;
  for (int i = 0; i < n; ++i) {
    NavEffects fx;
    on_timer(bar, fx);
    draws.insert(draws.end(), fx.draws.begin(), fx.draws.end());
    if (stopped) *stopped = fx.stop_timer;
  }
  return draws;
}

TEST(NavFade, InOutAndStop) {
  NavBarState bar = bar_of(4);
  NavEffects fx;
  on_mouse_move(bar, 10, 10, fx);
  EXPECT_TRUE(fx.track_mouse);
  on_mouse_hover(bar, fx);
  EXPECT_TRUE(fx.start_timer);
  // Starts true so that the later check for false proves the ticks wrote it.
  bool stopped = true;
  std::vector<DrawRequest> expected;
  // The fade takes eight steps of 20, ending at 160. In a draw request the item comes first, then
  // the hot and pressed flags, then this strength.
  for (int s = 1; s <= 8; ++s) expected.push_back({1, 1, 0, 20 * s});
  EXPECT_EQ(ticks(bar, 8, &stopped), expected);
  EXPECT_FALSE(stopped);
  EXPECT_EQ(ticks(bar, 1), std::vector<DrawRequest>{});  // held at full strength

  NavEffects leave;
  on_mouse_leave(bar, leave);
  // Leaving moves the item from the fade-in slot to the fade-out slot with its step count back at
  // 0.
  EXPECT_EQ(bar.fade_out, (NavFadeState{1, 0}));
  EXPECT_EQ(bar.hot_item, 0);
  expected.clear();
  // The way out runs from 140 down to 0. The eighth tick both draws the item at 0 and asks for the
  // timer to stop, and both slots end up empty.
  for (int s = 1; s <= 8; ++s) expected.push_back({1, 0, 0, 160 - 20 * s});
  EXPECT_EQ(ticks(bar, 8, &stopped), expected);
  EXPECT_TRUE(stopped);
  EXPECT_EQ(bar.fade_in, NavFadeState{});
  EXPECT_EQ(bar.fade_out, NavFadeState{});

  // Entering and leaving over no item: the timer stops at the next tick.
  NavEffects fx2;
  on_mouse_move(bar, 82, 10, fx2);
  on_mouse_hover(bar, fx2);
  on_mouse_leave(bar, fx2);
  ticks(bar, 1, &stopped);
  EXPECT_TRUE(stopped);
}

TEST(NavFade, QuickMovesHandOver) {
  NavBarState bar = bar_of(3);
  NavEffects fx;
  on_mouse_move(bar, 10, 10, fx);
  on_mouse_hover(bar, fx);
  ticks(bar, 8);
  NavEffects to2;
  on_mouse_move(bar, 100, 10, to2);
  EXPECT_TRUE(to2.draws.empty());
  // The move itself draws nothing; the next tick advances both fades, the incoming item before the
  // outgoing one.
  EXPECT_EQ(ticks(bar, 1), (std::vector<DrawRequest>{{2, 1, 0, 20}, {1, 0, 0, 140}}));
  NavEffects to3;
  on_mouse_move(bar, 200, 10, to3);
  // There is one fade-out slot. Item 2 needs it, so item 1, still fading, is finished with a
  // single draw at strength 0.
  EXPECT_EQ(to3.draws, (std::vector<DrawRequest>{{1, 0, 0, 0}}));  // item 1 at rest at once
  // Item 2 had reached just 20, yet its fade out begins at 140: the way out counts from full
  // strength, not from where the fade in stopped.
  EXPECT_EQ(ticks(bar, 1), (std::vector<DrawRequest>{{3, 1, 0, 20}, {2, 0, 0, 140}}));
}

// Presses at x1 and releases at x2 on the same bar. It returns the release's effects alone; those
// of the press are dropped, so tests about the press call on_button_down themselves.
NavEffects press_release(NavBarState& bar, int x1, int x2, int y = 30) {
  NavEffects fx;
  on_button_down(bar, x1, y, fx);
  NavEffects up;
  on_button_up(bar, x2, y, up);
  return up;
}

TEST(NavClick, PageModeChoosesShowsAndCallsOnce) {
  NavBarState bar = bar_of(5, 1);
  NavEffects fx = press_release(bar, 100, 100);
  // No page was open before, so there is nothing to hide and the last value is 0.
  EXPECT_EQ((std::tuple{fx.click_handler_item, fx.show_page_of, fx.hide_page_of}), (std::tuple{2, 2, 0}));
  EXPECT_EQ(bar.page_item, 2);
  EXPECT_EQ(bar.item(2).checked, 1);

  fx = press_release(bar, 100, 100);  // again: nothing
  EXPECT_EQ((std::tuple{fx.click_handler_item, fx.show_page_of, fx.hide_page_of}), (std::tuple{0, 0, 0}));

  fx = press_release(bar, 200, 380);  // pressed on 3, released on 5
  // The item under the release decides, not the one pressed. Item 2's page is hidden and its check
  // cleared, and it is redrawn before item 5.
  EXPECT_EQ((std::tuple{fx.click_handler_item, fx.show_page_of, fx.hide_page_of}), (std::tuple{5, 5, 2}));
  EXPECT_EQ(fx.draws, (std::vector<DrawRequest>{{2, 0, 0, 0}, {5, 1, 0, 0}}));
  EXPECT_EQ(bar.item(2).checked, 0);
  EXPECT_EQ(bar.button_down, 0);

  for (int x : {82, 900}) {  // a gap, outside
    fx = press_release(bar, 100, x);
    // The release finds no item, so the page chosen earlier stays at 5.
    EXPECT_EQ((std::tuple{fx.click_handler_item, fx.show_page_of, bar.page_item}), (std::tuple{0, 0, 5})) << x;
  }
  NavEffects none;
  on_button_up(bar, 100, 30, none);  // no press on the bar
  EXPECT_EQ(none.click_handler_item, 0);
}

TEST(NavClick, DropDownCheckableAndDisabled) {
  NavBarState bar = bar_of(3, 1);
  // Both fields are set by hand because insertion fills in the region just for items that already
  // have a drop-down.
  bar.item(3).has_dropdown = 1;
  bar.item(3).dropdown_x = 65;
  press_release(bar, 10, 10);
  // Item 3 starts at 170, so offset 70 lies in the drop-down part. It calls the second handler and
  // changes chosen_item, while the page and the check stay with item 1.
  NavEffects fx = press_release(bar, 170 + 70, 170 + 70);
  EXPECT_EQ((std::tuple{fx.click_handler_item, fx.second_handler_item, bar.page_item}), (std::tuple{0, 3, 1}));
  EXPECT_EQ(bar.item(1).checked, 1);
  EXPECT_EQ(bar.chosen_item, 3);
  fx = press_release(bar, 170 + 20, 170 + 20);  // the other part is an ordinary click
  EXPECT_EQ((std::tuple{fx.click_handler_item, fx.second_handler_item}), (std::tuple{3, 0}));

  NavBarState plain = bar_of(2);
  plain.item(1).checkable = 1;
  // Each click flips the check and also calls the handler, whichever way it flips.
  for (int expected : {1, 0, 1}) {
    fx = press_release(plain, 10, 10);
    EXPECT_EQ(plain.item(1).checked, expected);
    EXPECT_EQ(fx.click_handler_item, 1);
  }
  fx = press_release(plain, 100, 100);
  EXPECT_EQ(fx.click_handler_item, 2);
  EXPECT_EQ(plain.fade_in, (NavFadeState{2, 0}));  // a plain item fades in again
  plain.item(2).disabled = 1;
  fx = press_release(plain, 100, 100);
  EXPECT_EQ(fx.click_handler_item, 0);
  EXPECT_TRUE(fx.draws.empty());
}

TEST(NavClick, CaptureLostEndsThePress) {
  NavBarState bar = bar_of(3);
  NavEffects down;
  on_button_down(bar, 100, 30, down);
  EXPECT_EQ(down.draws, (std::vector<DrawRequest>{{2, 0, 1, 0}}));
  // Moves over item 3 while item 2 is held down. The lost capture must then redraw the pressed
  // item 2, not the item under the mouse, or item 2 would stay drawn as pressed.
  on_mouse_move(bar, 200, 30, down);
  NavEffects lost;
  on_capture_lost(bar, lost);
  EXPECT_EQ(lost.draws, (std::vector<DrawRequest>{{2, 0, 0, 0}}));
  EXPECT_EQ(bar.button_down, 0);
  NavEffects up;
  on_button_up(bar, 200, 30, up);
  // Losing the capture cleared button_down, so this late release counts as one without a press.
  EXPECT_EQ(up.click_handler_item, 0);
}

TEST(NavSelect, PageModeAndPlainItems) {
  NavBarState bar = bar_of(3, 1);
  NavEffects fx;
  ASSERT_TRUE(select_item(bar, 2, 1, true, fx));
  EXPECT_EQ((std::tuple{fx.click_handler_item, fx.show_page_of, bar.page_item, bar.chosen_item}),
            (std::tuple{2, 2, 2, 2}));
  NavEffects again;
  ASSERT_TRUE(select_item(bar, 2, 1, true, again));
  // Unlike a click on the current page item, selecting it again from code calls the handler and
  // redraws the item.
  EXPECT_EQ(again.click_handler_item, 2);
  EXPECT_EQ(again.draws, (std::vector<DrawRequest>{{2, 0, 0, 0}}));
  NavEffects quiet;
  ASSERT_TRUE(select_item(bar, 1, 1, false, quiet));
  // Passing false silences the handler but the page still changes: item 1's page is shown and item
  // 2's hidden.
  EXPECT_EQ((std::tuple{quiet.click_handler_item, quiet.show_page_of, quiet.hide_page_of}), (std::tuple{0, 1, 2}));
  EXPECT_EQ(bar.item(1).checked, 1);
  EXPECT_EQ(bar.item(2).checked, 0);
  // After the quiet selection, a click on item 2 acts again.
  EXPECT_EQ(press_release(bar, 100, 100).click_handler_item, 2);

  bar.item(3).disabled = 1;
  for (int k : {0, -1, 4, 3}) EXPECT_FALSE(select_item(bar, k, 1, true, fx)) << k;

  NavBarState plain = bar_of(2);
  plain.item(1).checked = 1;
  // A false result does not mean nothing changed. An item that is not checkable is refused a
  // check, yet chosen_item still becomes 2. Absent and disabled items are refused too.
  EXPECT_FALSE(select_item(plain, 2, 1, true, fx));
  EXPECT_EQ(plain.item(1).checked, 1);
  EXPECT_EQ(plain.chosen_item, 2);
  plain.item(2).checkable = 1;
  EXPECT_TRUE(select_item(plain, 2, 1, true, fx));
  EXPECT_EQ(plain.item(2).checked, 1);
}

TEST(NavItems, NumbersFollowInsertionsAndDeletions) {
  NavBarState bar = bar_of(4, 1);
  // The fields are set directly to give each kind of stored item number a value on one side or the
  // other of the changes below.
  bar.hot_item = bar.item_under_mouse = 2;
  bar.chosen_item = bar.page_item = 3;
  bar.fade_in = {2, 5};
  bar.fade_out = {4, 3};
  bar.separators = {1, 3};
  ASSERT_TRUE(insert_item(bar, NavItem{}, {80, 75}, 2).ok);
  // Inserting at 2 moves stored numbers from 2 upwards by one. The fades keep their step counts,
  // so a running fade goes on with the same item under its new number.
  EXPECT_EQ((std::tuple{bar.hot_item, bar.item_under_mouse, bar.chosen_item, bar.page_item}),
            (std::tuple{3, 3, 4, 4}));
  EXPECT_EQ(bar.fade_in, (NavFadeState{3, 5}));
  EXPECT_EQ(bar.fade_out, (NavFadeState{5, 3}));
  EXPECT_EQ(item_edges(bar, 5).left, 340);
  // An explicit position must name an existing item. With five items 6 is refused; appending is
  // asked for with no position.
  for (int p : {0, -1, 6}) EXPECT_FALSE(insert_item(bar, NavItem{}, {80, 75}, p).ok) << p;
  EXPECT_EQ(bar.count(), 5);

  ListChange gone = delete_item(bar, 4);  // the page item
  ASSERT_TRUE(gone.ok);
  // Item 4 is the former item 3, so its window is 103. The caller is handed it to hide, since the
  // item is gone from the bar by then.
  EXPECT_EQ(gone.hide_page, WindowId{103});
  // Numbers equal to the deleted one become 0, lower ones stay and higher ones drop by one, as
  // fade_out goes from 5 to 4.
  EXPECT_EQ((std::tuple{bar.chosen_item, bar.page_item, bar.hot_item}), (std::tuple{0, 0, 3}));
  EXPECT_EQ(bar.fade_out, (NavFadeState{4, 3}));
  // Separators are not renumbered as the other fields are: they kept 1 and 3 through the insertion
  // and this deletion, and 3 is still below the count of 4.
  EXPECT_EQ(bar.separators, (std::vector<int>{1, 3}));
  ASSERT_TRUE(delete_item(bar, 3).ok);  // under the mouse: hot and mouse go
  EXPECT_EQ((std::tuple{bar.hot_item, bar.item_under_mouse}), (std::tuple{0, 0}));
  EXPECT_EQ(bar.fade_in, NavFadeState{});
  EXPECT_EQ(bar.separators, (std::vector<int>{1}));  // entries not below the new count go
  for (int k : {0, 4}) EXPECT_FALSE(delete_item(bar, k).ok) << k;

  NavBarState one = bar_of(1);
  one.separators = {1};
  ASSERT_TRUE(delete_item(one, 1).ok);
  EXPECT_EQ(one.count(), 0);
  EXPECT_TRUE(one.separators.empty());
}

TEST(NavItems, AddRulesInPageModeAndOutside) {
  NavBarState bar = bar_of(2, 1);
  NavEffects fx;
  select_item(bar, 1, 1, false, fx);
  NavItem item;
  item.page_window = 999;
  // The last two arguments ask for a checkable and a checked item. In page mode a checked newcomer
  // becomes the page item and loses checkable; the old page item is unchecked, and its window and
  // number are returned for hiding and redrawing.
  const ListChange change = insert_item(bar, item, {80, 75}, std::nullopt, 1, 1);
  EXPECT_EQ((std::tuple{change.position, change.hide_page, change.redraw_item}), (std::tuple{3, WindowId{101}, 1}));
  EXPECT_EQ((std::tuple{bar.item(1).checked, bar.item(3).checked, bar.item(3).checkable, bar.page_item}),
            (std::tuple{0, 1, 0, 3}));

  NavBarState plain = bar_of(0);
  // Outside page mode a check is accepted just for a checkable item, so this one ends up unchecked
  // and the next one checked.
  insert_item(plain, NavItem{}, {80, 75}, std::nullopt, 0, 1);
  insert_item(plain, NavItem{}, {80, 75}, std::nullopt, 1, 1);
  EXPECT_EQ((std::tuple{plain.item(1).checked, plain.item(2).checkable, plain.item(2).checked}),
            (std::tuple{0, 1, 1}));
}

TEST(NavPictures, GreyPixelRule) {
  struct Case {
    // The composite is the pixel blended over white and own is its unblended colour. Equal values
    // therefore mean an opaque pixel, apart from white under the picture rule. Colours hold red in
    // the low byte. Greying spreads the channel average: red gives 255 / 3 = 85, 0x55. For
    // half-transparent red, (255 + 128 + 128) / 3 = 170 gives 0xAA, and the alpha is 255 - 170 =
    // 85.
    Colorref composite, own;
    GreyRule rule;
    bool greying;
    GreyPixel out;
  } cases[] = {
      {0xFFFFFF, 0x000000, GreyRule::icon, true, {0x000000, 0}},      // transparent icon pixel
      {0x0000FF, 0x0000FF, GreyRule::icon, false, {0x0000FF, 255}},   // opaque red kept
      {0x0000FF, 0x0000FF, GreyRule::icon, true, {0x555555, 255}},    // greyed
      {0xFFFFFF, 0xFFFFFF, GreyRule::picture, true, {0xFFFFFF, 0}},   // opaque white: transparent
      {0xFFFFFF, 0xFFFFFF, GreyRule::icon, true, {0xFFFFFF, 255}},    // but not in an icon
      {0x808080, 0x000000, GreyRule::picture, true, {0x7F7F7F, 127}}, // half-transparent black
      {0x8080FF, 0x0000FF, GreyRule::picture, true, {0xAAAAAA, 85}},  // half-transparent red
      {0x8080FF, 0x0000FF, GreyRule::icon, false, {0x8080FF, 85}},
      {0x000000, 0x000000, GreyRule::picture, true, {0x000000, 255}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(grey_pixel(c.composite, c.own, c.rule, c.greying), c.out) << std::hex << c.composite << " " << c.own;
}

}  // namespace
}  // namespace bn::custom_controls
