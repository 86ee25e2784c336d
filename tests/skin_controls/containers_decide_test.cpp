// The portable decisions of skinned trackbars, progress bars, up-down controls and
// containers: tick placement, the trackbar's channel, selection mark, value line and
// thumb, the progress bar's bar, the up-down's halves and buttons, tab sides, bodies,
// seams, fills and outlines, group-box captions, the erase rule, docked children and
// removing a record.
#include <gtest/gtest.h>

#include <vector>

#include "skin_controls/container_logic.h"
#include "skin_controls/trackbar_logic.h"
#include "skin_controls/updown_logic.h"

namespace bn::skin_controls {
namespace {

// The styles are TBS_TOP 0x4, TBS_BOTH 0x8 and TBS_NOTICKS 0x10. The cases fix their priority:
// 0x10 beats the other two, 0x4 beats 0x8, and with none of them set the ticks lie at the bottom
// or right. TBS_VERT, 0x2, has no say in it.
TEST(TrackbarDecide, TickPlacementIsTestedInItsOrder) {
  struct Case {
    std::uint32_t style;
    TrackbarTickPlacement expected;
  };
  const Case cases[] = {
      {0x0, TrackbarTickPlacement::bottom_right},  {0x4, TrackbarTickPlacement::top_left},
      {0x8, TrackbarTickPlacement::both},          {0x4 | 0x8, TrackbarTickPlacement::top_left},
      {0x10 | 0x4 | 0x8, TrackbarTickPlacement::none}, {0x2, TrackbarTickPlacement::bottom_right},
  };
  for (const Case& c : cases) EXPECT_EQ(tick_placement(c.style), c.expected) << c.style;
}

// A horizontal trackbar 200 wide: channel (8, 10)-(192, 14), thumb 11 wide at x 60.
TrackbarFacts horizontal_facts() {
  // The position, 30 of 100, need not match the thumb at x 60: the geometry takes the thumb's
  // place from its rectangle. Hover, ticks and selection stay at the struct's defaults until a
  // test sets them.
  TrackbarFacts facts;
  facts.channel = {8, 10, 192, 14};
  facts.thumb = {60, 4, 71, 22};
  facts.pos = 30;
  facts.min = 0;
  facts.max = 100;
  return facts;
}

TEST(TrackbarDecide, HoveredThumbMovesAcrossByTickPlacement) {
  struct Case {
    TrackbarTickPlacement ticks;
    float across;
  };
  // The channel's cross position 10, less 4, plus 2 (ticks on top) or 1 (both sides).
  const Case cases[] = {{TrackbarTickPlacement::top_left, 10 - 4 + 2.0f},
                        {TrackbarTickPlacement::both, 10 - 4 + 1.0f},
                        {TrackbarTickPlacement::bottom_right, 10 - 4.0f},
                        {TrackbarTickPlacement::none, 10 - 4.0f}};
  for (const Case& c : cases) {
    TrackbarFacts facts = horizontal_facts();
    facts.ticks = c.ticks;
    // Hovered, the thumb is a square as wide as the thumb rectangle, 71 - 60 = 11. The ticks shift
    // it across only: y 8 with ticks on top, 7 with both, 6 otherwise.
    facts.hovered = true;
    const TrackbarGeometry g = trackbar_geometry(facts);
    EXPECT_EQ(g.thumb, (RectF32{60, c.across, 11, 11})) << static_cast<int>(c.ticks);
    facts.hovered = false;
    EXPECT_EQ(trackbar_geometry(facts).thumb, (RectF32{60, 10 - 1.5f, 6, 6})) << "no tick shift when not hovered";
  }
}

TEST(TrackbarDecide, AtTheMaximumTheSmallThumbAndValueLineReachFurther) {
  TrackbarFacts facts = horizontal_facts();
  const TrackbarGeometry below = trackbar_geometry(facts);
  // The thumb rectangle stays put, so the differences below come from pos equalling max: the small
  // thumb goes from x 60 to 68, and the value line grows from 50 to 60 pixels, which takes its end
  // from 59 to 69, still reaching the thumb.
  facts.pos = facts.max;
  const TrackbarGeometry at_max = trackbar_geometry(facts);
  EXPECT_EQ(at_max.thumb.x, below.thumb.x + 8);
  EXPECT_EQ(at_max.value_line.width, below.value_line.width + 10);
  // The line runs from one pixel past the channel's start to the thumb.
  EXPECT_EQ(below.value_line, (RectF32{9, 11, 60 - 8 - 1 - 1, 1}));
  facts.hovered = true;
  EXPECT_EQ(trackbar_geometry(facts).thumb.x, 60) << "the hovered thumb stays on the thumb rectangle";
}

TEST(TrackbarDecide, SelectionMarkCountsFromTheRangeMinimum) {
  TrackbarFacts facts = horizontal_facts();
  facts.selection_range = true;
  facts.min = 20;
  facts.max = 120;
  // The channel is 192 - 8 = 184 long, a quarter of it 46. The start is (45 - 20) / 100 of the way
  // in, so the mark begins at 8 - 1 + 46 + 2 = 55 and is 46 - 3 = 43 long. Counted from zero, the
  // start would be at 45 / 100 instead.
  facts.selection_start = 45;  // a quarter of the range in
  facts.selection_end = 70;    // a quarter of the range long
  const TrackbarGeometry g = trackbar_geometry(facts);
  ASSERT_TRUE(g.selection);
  const float length = 192 - 8;
  EXPECT_FLOAT_EQ(g.selection->x, 8 - 1 + length / 4 + 2);
  EXPECT_FLOAT_EQ(g.selection->width, length / 4 - 3);
  EXPECT_FLOAT_EQ(g.selection->y, 10 + 0 / 2.0f + 1);  // the 4-pixel channel of a 4-pixel rectangle
  EXPECT_EQ(g.selection->height, 1);
  EXPECT_EQ(g.channel.height, 4);

  facts.min = facts.max = 0;  // an empty range: no mark, nothing divided
  facts.pos = 0;
  EXPECT_FALSE(trackbar_geometry(facts).selection);
}

TEST(TrackbarDecide, VerticalChannelIsTurnedOnlyWhenItComesWide) {
  TrackbarFacts facts;
  facts.vertical = true;
  facts.thumb = {4, 50, 22, 61};
  // Raised so that the position, left at its default, is not at the maximum, which would move the
  // thumb and lengthen the line.
  facts.max = 100;
  // Turned already (taller than wide, as Wine gives it) and horizontal-shaped (as Windows does).
  for (const Edges channel : {Edges{10, 8, 14, 192}, Edges{8, 10, 192, 14}}) {
    // The first rectangle, 4 x 184, is used as it comes; the second, 184 x 4, has x and y swapped.
    // Both must give the same result, with a value line of 50 - 8 - 1 - 1 = 40 pixels.
    facts.channel = channel;
    const TrackbarGeometry g = trackbar_geometry(facts);
    EXPECT_EQ(g.channel, (RectF32{10, 8, 4, 184}));
    EXPECT_EQ(g.gradient_x2, 14);  // shaded left to right
    EXPECT_EQ(g.gradient_y2, 8);
    EXPECT_EQ(g.thumb, (RectF32{10 - 1.5f, 50, 6, 6}));
    EXPECT_EQ(g.value_line, (RectF32{11, 9, 1, 50 - 8 - 1 - 1}));
  }
}

TEST(ProgressDecide, BarFromTheFractionOfTheRange) {
  struct Case {
    bool vertical;
    int pos, low, high;
    bool drawn;
    RectF32 shape;
  };
  // The shape starts one pixel in and is 3 smaller than the filled part: 50 of 100 over 200 pixels
  // fills 100, so it is 97 wide. The vertical case fills 10 of the 20 pixels of height, so its
  // shape starts at 20 - 10 + 1 = 11 and is 10 - 3 = 7 high.
  const Case cases[] = {
      {false, 50, 0, 100, true, {1, 1, 97, 17}},     // 100 of 200 wide, before the rounding
      {false, 100, 0, 100, true, {1, 1, 197, 17}},
      {false, 0, 0, 100, false, {}},                 // frame and inner gradient only
      {false, 5, 5, 5, false, {}},                   // an empty range counts as 0
      {false, 150, 0, 100, true, {1, 1, 197, 17}},   // kept within the range
      {false, -20, 0, 100, false, {}},
      {true, 50, 0, 100, true, {1, 11, 197, 7}},     // from the bottom up
  };
  for (const Case& c : cases) {
    const auto bar = progress_bar_rect(200, 20, c.vertical, c.pos, c.low, c.high);
    ASSERT_EQ(bar.has_value(), c.drawn) << c.pos << " of " << c.low << ".." << c.high;
    if (bar) {
      EXPECT_EQ(bar->shape, c.shape) << c.pos;
    }
  }
  // A quarter of 200 fills 50, so the filled part and its gradient start at 150, the shape at 151.
  const auto vertical = progress_bar_rect(20, 200, true, 25, 0, 100);
  ASSERT_TRUE(vertical);
  EXPECT_EQ(vertical->shape, (RectF32{1, 151, 17, 47}));
  EXPECT_EQ(vertical->y1, 150);
  EXPECT_EQ(vertical->x2, 19);  // the gradient runs across
}

TEST(UpDownDecide, MidlineBelongsToTheFirstButton) {
  // 18 x 31: the midline is y 15; 20 x 18 horizontal: x 10.
  EXPECT_EQ(updown_hit_half(18, 31, false, 5, 15), 0);
  // One pixel past the midline is the second half. A point outside is not turned away, as y -3
  // still gives the first half; updown_part names a part only with its fourth argument true.
  EXPECT_EQ(updown_hit_half(18, 31, false, 5, 16), 1);
  EXPECT_EQ(updown_hit_half(18, 31, false, 5, -3), 0);
  EXPECT_EQ(updown_hit_half(20, 18, true, 10, 5), 0);
  EXPECT_EQ(updown_hit_half(20, 18, true, 11, 5), 1);
  EXPECT_EQ(updown_part(18, 31, false, true, 5, 15), UpDownPart::first);
  EXPECT_EQ(updown_part(18, 31, false, true, 5, 16), UpDownPart::second);
  EXPECT_EQ(updown_part(18, 31, false, false, 5, 16), UpDownPart::none);
}

TEST(UpDownDecide, ButtonsArrowsAndLooks) {
  // Each half is 31 / 2 = 15 in whole numbers. The 7 x 4 arrow is centred in its button: (18 - 7)
  // / 2 = 5.5 across and (15 - 4) / 2 = 5.5 down.
  const UpDownLayout v = updown_layout(18, 31, false, 7, 4);
  EXPECT_EQ(v.button_height, 15);
  EXPECT_EQ(v.second.y, 15);
  EXPECT_EQ(v.second.y + v.second.height, 29) << "odd height: the second button ends a row above the last";
  EXPECT_EQ(updown_layout(18, 30, false, 7, 4).second.y + 14, 29) << "even height: on the last row";
  EXPECT_FLOAT_EQ(v.first.arrow_x, 5.5f);
  EXPECT_FLOAT_EQ(v.second.arrow_y, 15 + 5.5f);
  // Side by side, the width is halved instead. The second button's gradient begins one pixel
  // before the button, at 14, and runs to the full width.
  const UpDownLayout h = updown_layout(30, 18, true, 4, 7);
  EXPECT_EQ(h.second.x, 15);
  EXPECT_FLOAT_EQ(h.second.arrow_x, 15 + 5.5f);
  EXPECT_EQ(h.second.gx1, 14);
  EXPECT_EQ(h.second.gx2, 30);

  EXPECT_EQ(updown_look(false, true, true), (UpDownLook{false, 100, false, 60, true, 100})) << "pressed, not hovered";
  EXPECT_EQ(updown_look(false, false, false).from_alpha, 20);
  // The alphas 200, 100 and 150 come with the first argument; adding the second leaves them alone
  // and swaps the flags of the two ends.
  EXPECT_EQ(updown_look(true, false, false), (UpDownLook{true, 200, false, 100, true, 150}));
  EXPECT_EQ(updown_look(true, true, false), (UpDownLook{true, 200, true, 100, false, 150}));
}

// The bit 0x2 means bottom by itself and right together with TCS_VERTICAL, 0x80, so neither bit
// can be judged alone.
TEST(ContainerDecide, TabOrientationFromStyle) {
  EXPECT_EQ(tab_orientation(0), TabSide::top);
  EXPECT_EQ(tab_orientation(0x2), TabSide::bottom);
  EXPECT_EQ(tab_orientation(0x80), TabSide::left);
  EXPECT_EQ(tab_orientation(0x80 | 0x2), TabSide::right);
}

TEST(ContainerDecide, BodyAndSeamBySide) {
  const Edges selected{10, 2, 70, 22};  // 60 x 20
  struct Case {
    TabSide side;
    Edges body, seam;
  };
  const Case cases[] = {
      {TabSide::top, {0, 21, 300, 200}, {11, 21, 69, 24}},
      {TabSide::left, {61, 0, 300, 200}, {69, 3, 72, 21}},
      {TabSide::right, {0, 0, 239, 200}, {9, 3, 12, 21}},
      {TabSide::bottom, {0, 0, 300, 179}, {11, 1, 69, 3}},
  };
  for (const Case& c : cases) {
    // On the tab side the body gives up the tab's thickness times the rows, plus one pixel: 20 * 1
    // + 1 = 21 at the top, 300 - 60 - 1 = 239 at the right. The seam lies over that edge, one
    // pixel inside the selected tab at both ends, x 11 to 69 or y 3 to 21.
    const TabFrame frame = tab_body_and_seam(c.side, 300, 200, 1, selected, true);
    EXPECT_EQ(frame.body, c.body) << static_cast<int>(c.side);
    EXPECT_EQ(frame.seam, c.seam) << static_cast<int>(c.side);
    const Edges& s = frame.seam;
    EXPECT_EQ(c.side == TabSide::top || c.side == TabSide::bottom ? s.bottom - s.top : s.right - s.left,
              c.side == TabSide::bottom ? 2 : 3);
  }
  const TabFrame none = tab_body_and_seam(TabSide::top, 300, 200, 1, selected, false);
  EXPECT_FALSE(none.has_seam());
  EXPECT_EQ(none.body, (Edges{0, 1, 300, 200})) << "no selection: one pixel off on the tab side";
  EXPECT_EQ(tab_body_and_seam(TabSide::top, 300, 200, 2, selected, true).body.top, 41);
}

TEST(ContainerDecide, TabFillsBySelectionAndColour) {
  constexpr Colorref theme = 0x2288CC, colour = 0x00FF00;
  // An unselected tab without a colour gets two layers: an even one at alpha 80, then white
  // running to the theme colour from its top, 2, to its bottom, 22, while alpha falls from 80 to
  // 10.
  const auto unselected = tab_fills(TabSide::top, false, false, colour, 128, theme, 10, 2, 60, 20);
  ASSERT_EQ(unselected.size(), 2u);
  EXPECT_FALSE(unselected[0].gradient);
  EXPECT_EQ(unselected[0].alpha1, 80);
  EXPECT_EQ(unselected[1], (TabFill{true, 10, 2, 10, 22, 0xFFFFFF, theme, 80, 10}));
  const auto even = tab_fills(TabSide::right, false, true, colour, 128, theme, 10, 2, 60, 20);
  EXPECT_EQ(even[1], (TabFill{true, 11, 2, 69, 2, colour, colour, 128, 128})) << "coloured: even fill, same ends";
  EXPECT_TRUE(tab_fills(TabSide::top, true, true, colour, 128, theme, 10, 2, 60, 20).empty())
      << "selected top tab of a coloured container shows the background";
  EXPECT_EQ(tab_fills(TabSide::top, true, false, colour, 128, theme, 10, 2, 60, 20),
            (std::vector<TabFill>{{true, 10, 2, 10, 22, 0xFFFFFF, 0xFFFFFF, 150, 0}}));
  EXPECT_EQ(tab_fills(TabSide::left, true, true, colour, 128, theme, 10, 2, 60, 20),
            (std::vector<TabFill>{{true, 10, 2, 70, 2, 0xFFFFFF, theme, 200, 0}}));
}

TEST(ContainerDecide, TabOutlinesAsLinesAndArcs) {
  using K = PathStep::Kind;
  // For a line, the first two numbers are the start and the last two the end; the zeros between
  // are an arc's size and angles. The box spans 10 to 50 across, so with a corner of 5 the top
  // line stops at 45 and an arc takes over.
  const auto right = tab_outline_pieces(TabOutline::right, 10, 20, 40, 30, 5);
  ASSERT_EQ(right.size(), 5u);
  EXPECT_EQ(right[0], (PathStep{K::kLine, 10, 20, 0, 0, 0, 0, 45, 20}));
  EXPECT_EQ(right[1], (PathStep{K::kArc, 45, 20, 5, 5, 270, 90}));
  EXPECT_EQ(right[3], (PathStep{K::kArc, 44, 44, 6, 6, 0, 90})) << "the bottom corner one pixel larger";
  EXPECT_EQ(right[4], (PathStep{K::kLine, 45, 50, 0, 0, 0, 0, 10, 50}));
  // Three lines and no arcs: the corners are left open by half their size, 10 + 5 / 2 = 12.5.
  const auto left = tab_outline_pieces(TabOutline::left, 10, 20, 40, 30, 5);
  EXPECT_EQ(left, (std::vector<PathStep>{{K::kLine, 50, 20, 0, 0, 0, 0, 12.5f, 20},
                                         {K::kLine, 10, 22.5f, 0, 0, 0, 0, 10, 47.5f},
                                         {K::kLine, 12.5f, 50, 0, 0, 0, 0, 50, 50}}));
  const auto bottom = tab_outline_pieces(TabOutline::bottom, 10, 20, 40, 30, 5);
  ASSERT_EQ(bottom.size(), 3u);
  EXPECT_EQ(bottom[1], (PathStep{K::kLine, 12.5f, 50, 0, 0, 0, 0, 47.5f, 50}));
  EXPECT_EQ(tab_outline_pieces(TabOutline::top, 10, 20, 40, 30, 5).size(), 5u);
  EXPECT_EQ(tab_outline_box(TabSide::right, 10, 2, 60, 20), (TabOutlineBox{TabOutline::right, 11, 2, 60, 19}));
  // The inner box moves in by one pixel each way and is 1 narrower and 3 lower than the tab: 60 -
  // 1 = 59, 20 - 3 = 17.
  EXPECT_EQ(tab_inner_outline_box(TabSide::left, 10, 2, 60, 20), (TabOutlineBox{TabOutline::left, 11, 3, 59, 17}));
}

TEST(ContainerDecide, GroupBoxCaptionPlace) {
  struct Case {
    std::uint32_t style;
    int tw, x;
  };
  // BS_CENTER is the bits of BS_LEFT and BS_RIGHT together, so the two must be compared as a pair.
  // Centred, x is (200 - 40) / 2 = 80.
  const Case cases[] = {
      {0x7, 40, 200 - 40 - 10},         // no alignment bits: at the right
      {0x7 | 0x200, 40, 200 - 40 - 10},  // BS_RIGHT
      {0x7 | 0x100, 40, 10},            // BS_LEFT
      {0x7 | 0x300, 40, 80},            // BS_CENTER
      {0x7, 1, 200 - 1 - 10},           // an empty caption measures 1
  };
  for (const Case& c : cases) {
    const CaptionPlace place = group_box_caption_box(200, c.style, c.tw, 12);
    EXPECT_EQ(place.box, (Box{c.x, 1, c.tw, 15})) << c.style;
    EXPECT_EQ(place.rub_out, (Edges{c.x, 1, c.x + c.tw, 16})) << c.style;
  }
}

TEST(ContainerDecide, EraseRuleFollowsTheWindowsDragAndActivation) {
  struct Case {
    int flag;
    bool moving, sizing, active;
    int expected;
  };
  // A flag of 1 wins over the rest. Moving alone turns another flag into 0, moving with sizing
  // keeps it, and at rest a flag of 0 becomes 1 only for an active window.
  const Case cases[] = {
      {1, true, false, false, 1},  // a pending full repaint stays
      {0, true, false, true, 0},  {2, true, false, true, 0},  // dragged: from the canvas
      {0, true, true, true, 0},   {2, true, true, false, 2},  // dragged and sized: left as it is
      {0, false, false, true, 1}, {0, false, false, false, 0},
  };
  for (const Case& c : cases)
    EXPECT_EQ(erase_sets_full_repaint(c.flag, c.moving, c.sizing, c.active), c.expected)
        << c.flag << c.moving << c.sizing << c.active;
}

TEST(ContainerDecide, DockedChildMargins) {
  struct Entry {
    const void* hwnd;
    int top, left, fill_width;
  };
  const int a = 0, b = 0;
  // A handle matters here only as null or not, so the addresses of two ints serve. The blank entry
  // gets no place but still counts, hence positions 1 and 2. Filling the width ignores the left of
  // 99; otherwise the width is 400 - 12 - 2 = 386.
  const std::vector<Entry> list{{nullptr, 0, 0, 0}, {&a, 30, 99, 1}, {&b, 30, 12, 0}};
  EXPECT_EQ(docked_layout(list, 400, 300),
            (std::vector<DockedPlace>{{1, {2, 30, 396, 270}},     // full width: 2 each side, to the bottom
                                      {2, {12, 30, 386, 268}}}));  // 2 short at the right and bottom
}

TEST(ContainerDecide, RemovingTheFirstOfThreeMovesTheOthersUp) {
  std::vector<int> records{11, 12, 13};
  // Positions are one-based. Zero, or a position past the end, returns false and leaves the list
  // as it was.
  EXPECT_TRUE(remove_record(records, 1));
  EXPECT_EQ(records, (std::vector<int>{12, 13}));  // now at positions 1 and 2
  EXPECT_FALSE(remove_record(records, 3));
  EXPECT_FALSE(remove_record(records, 0));
  EXPECT_EQ(records.size(), 2u);
}

}  // namespace
}  // namespace bn::skin_controls
