// The decisions of the Edit, ComboBox, painted scrollbar, list and header classes: border
// kinds and outlines, the client rectangle inside an Edit, the scrollbar parts and their
// hit test, what a ComboBox paints per style, the list frame, erase answers and paint
// routes, header items, stretch and icon place, and the hover steps of each class.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "skin_controls/edit_logic.h"
#include "skin_controls/list_logic.h"
#include "skin_controls/scrollbar_logic.h"

namespace bn::skin_controls {
namespace {

constexpr Colorref kTheme = 0xDDCA22;

TEST(EditDecisions, InnerRectangleCentresClientAndScrollbars) {
  EXPECT_EQ(edit_inner_rect({100, 60, 81, 39, true, true}), (Edges{1, 2, 82, 41}));
  EXPECT_EQ(edit_inner_rect({100, 60, 96, 56, false, false}), (Edges{2, 2, 98, 58}));
  // A client wider than the window (a bar counted that the system did not give) rounds down.
  EXPECT_EQ(edit_inner_rect({20, 20, 19, 20, true, false}), (Edges{-8, 0, 11, 20}));
}

TEST(EditDecisions, BorderKindsAndTheirOutlines) {
  struct Case {
    std::uint32_t style, ex_style;
    EditBorder kind;
  };
  const Case cases[] = {
      {0x800000, 0, EditBorder::line},     {0, 0x200, EditBorder::edge},   {0, 0x100, EditBorder::edge},
      {0, 0x1, EditBorder::edge},          {0, 0x20000, EditBorder::none},  // static edge alone
      {0x800000, 0x200, EditBorder::line}, {0, 0, EditBorder::none},
  };
  for (const Case& c : cases) EXPECT_EQ(edit_border_kind(c.style, c.ex_style), c.kind) << c.style << " " << c.ex_style;

  const auto hovered = edit_border_rects(EditBorder::edge, false, true, 100, 30, kTheme);
  EXPECT_EQ(hovered, (std::vector<BorderStroke>{
                         {{0, 0, 99, 29}, 0xFFFFFF, 60}, {{0, 0, 99, 29}, kTheme, 90}, {{1, 1, 97, 27}, kTheme, 180}}));
  EXPECT_EQ(edit_border_rects(EditBorder::edge, true, false, 100, 30, kTheme),
            (std::vector<BorderStroke>{{{0, 0, 99, 29}, kTheme, 180}}));
  const std::vector<BorderStroke> plain{{{0, 0, 99, 29}, 0, 80}};
  EXPECT_EQ(edit_border_rects(EditBorder::edge, false, false, 100, 30, kTheme), plain);
  EXPECT_EQ(edit_border_rects(EditBorder::line, false, true, 100, 30, kTheme), plain);  // a line border shows no hover
  EXPECT_TRUE(edit_border_rects(EditBorder::none, true, true, 100, 30, kTheme).empty());
}

TEST(EditDecisions, HoverPaintsOncePerEntryAndAgainInAnotherParent) {
  HoverPair pair;
  WindowKey parent = 0;
  EXPECT_TRUE(edit_hover_move(pair, parent, 1, 100));
  EXPECT_FALSE(edit_hover_move(pair, parent, 1, 100));
  EXPECT_TRUE(edit_hover_move(pair, parent, 1, 200));  // record 1 of a container's Edit
  EXPECT_TRUE(edit_hover_move(pair, parent, 2, 200));
  hover_leave(pair);
  EXPECT_TRUE(edit_hover_move(pair, parent, 2, 200));
  pair.kind = 3;  // a ComboBox was painted hovered since
  EXPECT_TRUE(edit_hover_move(pair, parent, 2, 200));
  EXPECT_EQ(pair, (HoverPair{2, 2, 1}));
}

TEST(ComboDecisions, PlanPerStyleAndHover) {
  EXPECT_EQ(combo_plan(1), (ComboPlan{true, false, false}));  // simple: every child keyed, no button
  EXPECT_EQ(combo_plan(2), (ComboPlan{false, true, false}));  // drop-down: its edit keyed, button
  EXPECT_EQ(combo_plan(3), (ComboPlan{true, true, true}));    // drop-down list: button and text
  EXPECT_EQ(combo_key_area({0, 20, 100, 80}, true), (Box{2, 22, 96, 76}));
  EXPECT_EQ(combo_key_area({3, 3, 80, 14}, false), (Box{3, 3, 80, 14}));

  HoverPair pair;
  EXPECT_TRUE(combo_hover_move(pair, 1));
  EXPECT_FALSE(combo_hover_move(pair, 1));
  EXPECT_TRUE(combo_hover_move(pair, 2));
  pair.kind = 4;
  EXPECT_TRUE(combo_hover_move(pair, 2));
  EXPECT_EQ(pair, (HoverPair{2, 2, 3}));
}

TEST(ScrollbarDecisions, VerticalBarOfSeventeenPixels) {
  const ScrollBarPlan plan =
      plan_scrollbar(ScrollOrientation::vertical, {17, 100, 17, 17, 40, false}, ScrollBarPart::first_arrow, 7, 4);
  EXPECT_EQ(plan.thumb_path, (RoundBox{1, 17, 14, 22, 5}));
  EXPECT_EQ(plan.first.glyph_x, 5);
  EXPECT_EQ(plan.first.glyph_y, 7);
  EXPECT_EQ(plan.second.glyph_y, 90);
  EXPECT_EQ(plan.parts, (ScrollParts{{1, 1, 15, 17}, {1, 83, 15, 99}, {1, 17, 18, 40}}));
  EXPECT_EQ(plan.second.path, (RoundBox{1, 83, 14, 15, 5}));
  EXPECT_TRUE(plan.thumb);
  EXPECT_TRUE(plan.first.hot);
  EXPECT_FALSE(plan.second.hot);
  EXPECT_EQ(plan.track_to, (FloatPoint{17, 0}));
}

TEST(ScrollbarDecisions, UnavailableBarHasNoThumbAndNoHotPart) {
  for (const ScrollBarPart hot : {ScrollBarPart::thumb, ScrollBarPart::first_arrow, ScrollBarPart::second_arrow}) {
    const ScrollBarPlan plan = plan_scrollbar(ScrollOrientation::vertical, {17, 100, 17, 0, 0, true}, hot, 7, 4);
    EXPECT_FALSE(plan.thumb || plan.thumb_hot || plan.first.hot || plan.second.hot);
  }
}

TEST(ScrollbarDecisions, HorizontalBarMirrorsTheVerticalOne) {
  const ScrollBarPlan plan =
      plan_scrollbar(ScrollOrientation::horizontal, {200, 17, 17, 30, 60, false}, ScrollBarPart::none, 4, 7);
  EXPECT_EQ(plan.parts, (ScrollParts{{1, 1, 17, 15}, {183, 1, 196, 16}, {30, 1, 60, 18}}));
  EXPECT_EQ(plan.thumb_path, (RoundBox{30, 1, 29, 14, 5}));
  EXPECT_EQ(plan.first.glyph_x, 7);
  EXPECT_EQ(plan.first.glyph_y, 5);
  EXPECT_EQ(plan.second.glyph_x, 188);
  EXPECT_EQ(plan.track_to, (FloatPoint{0, 17}));
}

TEST(ScrollbarDecisions, HitTestIsInclusiveAndOrdered) {
  const ScrollParts vertical =
      plan_scrollbar(ScrollOrientation::vertical, {17, 100, 17, 17, 40, false}, ScrollBarPart::none, 7, 4).parts;
  struct Case {
    int x, y;
    ScrollBarPart part;
  };
  const Case cases[] = {
      {15, 17, ScrollBarPart::first_arrow},  // right and bottom edges of the first arrow
      {1, 1, ScrollBarPart::first_arrow},   {8, 83, ScrollBarPart::second_arrow}, {15, 99, ScrollBarPart::second_arrow},
      {16, 17, ScrollBarPart::thumb},  // the arrow wins on y 17
      {8, 40, ScrollBarPart::thumb},        {8, 50, ScrollBarPart::none},         {0, 0, ScrollBarPart::none},
  };
  for (const Case& c : cases) EXPECT_EQ(hit_test_scroll_parts(vertical, c.x, c.y), c.part) << c.x << ", " << c.y;

  const ScrollParts horizontal =
      plan_scrollbar(ScrollOrientation::horizontal, {200, 17, 17, 30, 60, false}, ScrollBarPart::none, 4, 7).parts;
  EXPECT_EQ(hit_test_scroll_parts(horizontal, 196, 8), ScrollBarPart::second_arrow);
  for (int x = 197; x <= 199; ++x) EXPECT_EQ(hit_test_scroll_parts(horizontal, x, 8), ScrollBarPart::none) << x;
}

TEST(ListDecisions, FrameLinePerState) {
  EXPECT_EQ(list_frame_line(true, false, true, 120, 80, kTheme), (FrameLine{{1, 1, 118, 78}, 2, kTheme, 200}));
  EXPECT_EQ(list_frame_line(true, true, false, 120, 80, kTheme), (FrameLine{{0, 0, 119, 79}, 1, kTheme, 200}));
  EXPECT_EQ(list_frame_line(false, true, true, 120, 80, kTheme), (FrameLine{{0, 0, 119, 79}, 1, kTheme, 200}));
  EXPECT_EQ(list_frame_line(false, false, true, 120, 80, kTheme), (FrameLine{{0, 0, 119, 79}, 1, 0, 90}));
}

TEST(ListDecisions, ContentLaidOverTheSkinByItsTwoRenderings) {
  struct Case {
    std::uint32_t on_black, on_white, under, out;
  };
  const Case cases[] = {
      {0x000000, 0xFFFFFF, 0x80E0C0, 0xFF80E0C0},        // background: what lies under shows
      {0x102030, 0x102030, 0x80E0C0, 0xFF102030},        // text or a selected row: its own colour
      {0x000000, 0x808080, 0xE0E0E0, 0xFF707070},        // a black text edge of half coverage
      {0x400000, 0xC0FFFF, 0x00FF00, 0xFF40FF00},        // each channel by its own coverage (sub-pixel text)
      {0xFFFFFF, 0x000000, 0xE0E0C0, 0xFF1F1F3F},        // an inverting focus dot inverts the skin
      {0x7F000000, 0x00FFFFFF, 0x00FFFFFF, 0xFFFFFFFF},  // alpha bytes are ignored
  };
  for (const Case& c : cases)
    EXPECT_EQ(lay_over(c.on_black, c.on_white, c.under), c.out) << std::hex << c.on_black << " " << c.on_white;
  // No key tint can come into an edge: a half-covered black edge over grey stays grey.
  const std::uint32_t edge = lay_over(0x000000, 0x7F7F7F, 0xE0E0E0);
  EXPECT_EQ(edge & 0xFF, (edge >> 8) & 0xFF);
  EXPECT_EQ(edge & 0xFF, (edge >> 16) & 0xFF);
}

TEST(ListDecisions, EraseAnswerByClass) {
  struct Case {
    ListClass cls;
    bool owner_drawn;
    EraseAnswer answer;
  };
  const Case cases[] = {
      {ListClass::tree_view, false, EraseAnswer::transparent},
      {ListClass::list_view, false, EraseAnswer::transparent},
      {ListClass::list_box, false, EraseAnswer::transparent},
      {ListClass::list_box, true, EraseAnswer::forward},
      {ListClass::combo_list, false, EraseAnswer::forward},
      {ListClass::ip_address, false, EraseAnswer::transparent_with_text_colour},
      {ListClass::date_time, false, EraseAnswer::transparent_with_text_colour},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(list_erase_answer(c.cls, c.owner_drawn, true), c.answer) << static_cast<int>(c.cls);
    EXPECT_EQ(list_erase_answer(c.cls, c.owner_drawn, false), EraseAnswer::forward);
  }
  EXPECT_EQ(list_class_of("SysTreeView32"), ListClass::tree_view);
  EXPECT_EQ(list_class_of("listbox"), ListClass::list_box);
  EXPECT_EQ(list_class_of("Edit"), ListClass::other);
}

TEST(ListDecisions, DragCopiesUntouchedControlsAndPaintsChangedOnes) {
  int needs = 0;
  EXPECT_FALSE(paints_afresh(needs, true, false));  // dragged, no hover, painted before: copied
  EXPECT_EQ(needs, 0);
  needs = 1;  // a key or a scroll during the drag
  EXPECT_TRUE(paints_afresh(needs, true, false));
  needs = 0;
  EXPECT_TRUE(paints_afresh(needs, true, true));  // the control under the mouse
  EXPECT_EQ(needs, 1);
  needs = 0;
  EXPECT_TRUE(paints_afresh(needs, false, false));  // outside a drag every paint is fresh

  EXPECT_EQ(list_paint_route(ListClass::list_view, true, false, false), ListPaintRoute::from_canvas);
  EXPECT_EQ(list_paint_route(ListClass::tree_view, true, true, false), ListPaintRoute::tree_view);
  EXPECT_EQ(list_paint_route(ListClass::list_view, true, true, true), ListPaintRoute::wait_for_window);
  EXPECT_EQ(list_paint_route(ListClass::list_box, true, true, true), ListPaintRoute::snapshot);
  EXPECT_EQ(list_paint_route(ListClass::date_time, true, true, false), ListPaintRoute::snapshot);
  EXPECT_EQ(list_paint_route(ListClass::ip_address, true, true, false), ListPaintRoute::forward);
  EXPECT_EQ(list_paint_route(ListClass::combo_list, true, true, false), ListPaintRoute::forward);
  EXPECT_EQ(list_paint_route(ListClass::list_view, false, true, false), ListPaintRoute::forward);
}

TEST(ListDecisions, HoverPaintsOncePerEntry) {
  HoverPair pair;
  EXPECT_TRUE(list_hover_move(pair, 1));
  EXPECT_FALSE(list_hover_move(pair, 1));
  EXPECT_TRUE(list_hover_move(pair, 2));
  hover_leave(pair);
  EXPECT_TRUE(list_hover_move(pair, 2));
  pair.kind = 1;
  EXPECT_TRUE(list_hover_move(pair, 2));
  EXPECT_FALSE(list_hover_move(pair, 2));
}

TEST(HeaderDecisions, ItemsHaveADeadZoneAtEachDivider) {
  const std::vector<ItemSpan> items{{0, 100}, {100, 160}};
  struct Case {
    int x, item;
  };
  const Case cases[] = {{4, 0}, {5, 1}, {95, 1}, {96, 0}, {104, 0}, {105, 2}, {155, 2}, {156, 0}, {300, 0}};
  for (const Case& c : cases) EXPECT_EQ(header_item_at(items, c.x), c.item) << c.x;
  EXPECT_EQ(header_item_at({}, 10), 0);
}

TEST(HeaderDecisions, LastColumnStretchesOnlyInsideAListViewThatIsWider) {
  EXPECT_EQ(header_painted_width(true, true, 100, 60, 300), 200);
  EXPECT_EQ(header_painted_width(true, true, 100, 200, 300), 200);  // ends at the edge
  EXPECT_EQ(header_painted_width(true, true, 100, 250, 300), 250);  // ends beyond it
  EXPECT_EQ(header_painted_width(false, true, 0, 60, 300), 60);
  EXPECT_EQ(header_painted_width(true, false, 100, 60, 300), 60);  // a standalone header
}

TEST(HeaderDecisions, IconPlaceByAlignment) {
  EXPECT_EQ(header_icon_x(0, 100, 16, 6, 40), 6);
  EXPECT_EQ(header_icon_x(1, 100, 16, 6, 40), 44);
  EXPECT_EQ(header_icon_x(2, 100, 16, 6, 40), 19);
  EXPECT_EQ(header_icon_x(1, 100, 16, 6, 78), 6);  // 16 + 6 + 78 does not fit: the margin
  EXPECT_EQ(header_icon_x(2, 100, 0, 6, 94), 6);
}

TEST(HeaderDecisions, TileFillsPerState) {
  EXPECT_EQ(header_tile_fills(false, true, true, kTheme), (std::vector<TileFill>{{kTheme, 60, kTheme, 10}}));
  EXPECT_EQ(header_tile_fills(true, true, true, kTheme),
            (std::vector<TileFill>{{0xFFFFFF, 80, kTheme, 120}, {kTheme, 60, 0, 30}, {0, 30, 0xFFFFFF, 120}}));
}

TEST(HeaderDecisions, HoverRepaintsOncePerItemAndAtEveryDividerMove) {
  HeaderState s;
  s.buttons = true;
  EXPECT_TRUE(header_mouse_move(s, 1));
  EXPECT_FALSE(header_mouse_move(s, 1));
  EXPECT_TRUE(header_mouse_move(s, 0));  // a divider zone clears the look, every time
  EXPECT_FALSE(s.hovered);
  EXPECT_TRUE(header_mouse_move(s, 0));
  EXPECT_TRUE(header_mouse_move(s, 2));
  header_button_down(s);
  EXPECT_EQ(s.pressed_item, 2);
  EXPECT_FALSE(header_mouse_move(s, 1));  // held: no repaint onto another item
  EXPECT_EQ(s.hot_item, 1);
  EXPECT_TRUE(header_mouse_move(s, 0));
  header_button_up(s);
  EXPECT_EQ(s.pressed_item, 0);
  EXPECT_FALSE(s.pressed);
  header_mouse_leave(s);
  EXPECT_EQ(s, (HeaderState{true, false, 0, 0, false, 0}));
}

}  // namespace
}  // namespace bn::skin_controls
