// The frame painter's portable decisions: picture placement by mode, window colour and
// header wash, the border, the caption's area, the title buttons' looks and separators, a
// bar item's icon and text, a child's clip rectangle and the repaint states.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "skin/frame_logic.h"

namespace bn::skin {
namespace {

TEST(FramePicture, PlacementOfEveryMode) {
  struct Case {
    int mode, pic_width, pic_height;
    std::optional<Box> at;
  };
  // A 600 x 400 client.
  const Case cases[] = {
      {0, 300, 200, Box{0, 0, 300, 200}},
      {1, 300, 200, Box{300, 0, 300, 200}},
      {1, 1024, 768, Box{-424, 0, 1024, 768}},  // wider than the client: right edges meet
      {2, 300, 200, Box{150, 100, 300, 200}},
      {2, 1024, 768, Box{-212, -184, 1024, 768}},
      {3, 300, 200, Box{0, 0, 600, 400}},
      {4, 600, 200, Box{0, 0, 600, 200}},
      {5, 300, 200, std::nullopt},
      {-1, 300, 200, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    EXPECT_EQ(place_picture(c.mode, 600, 400, c.pic_width, c.pic_height), c.at);
  }
  // Mode 4 tiles across the client width at the picture's own height; the others keep it.
  EXPECT_EQ(prepared_picture_size(4, 600, 64, 48), (Extent{600, 48}));
  EXPECT_EQ(prepared_picture_size(1, 600, 64, 48), (Extent{64, 48}));
}

TEST(FrameBackground, WindowColourAndHeaderWash) {
  // No colour, no wash: nothing over the picture.
  BackgroundPlan plain = plan_background(600, 400, 30, -1, 255, false);
  EXPECT_FALSE(plain.body);
  EXPECT_FALSE(plain.wash);

  // No colour with the wash: white 150 to 0 over the header, no fill.
  BackgroundPlan none = plan_background(600, 400, 30, -1, 255, true);
  EXPECT_FALSE(none.body);
  ASSERT_TRUE(none.wash);
  EXPECT_EQ(*none.wash, (Box{0, 0, 600, 30}));
  EXPECT_EQ(none.wash_top, (ColourStop{0xFFFFFF, 150}));
  EXPECT_EQ(none.wash_bottom, (ColourStop{0xFFFFFF, 0}));

  // Black takes the white wash too, but the body below the header is filled black.
  BackgroundPlan black = plan_background(600, 400, 30, 0, 200, true);
  ASSERT_TRUE(black.body);
  EXPECT_EQ(*black.body, (Box{0, 30, 600, 370}));
  EXPECT_EQ(black.body_colour, (ColourStop{0, 200}));
  EXPECT_EQ(black.wash_top, (ColourStop{0xFFFFFF, 150}));

  // A colour washes the header from a fifth of its alpha to its alpha.
  BackgroundPlan grey = plan_background(600, 400, 30, 0xECECEC, 150, true);
  EXPECT_EQ(grey.wash_top, (ColourStop{0xECECEC, 30}));
  EXPECT_EQ(grey.wash_bottom, (ColourStop{0xECECEC, 150}));
  EXPECT_EQ(grey.body_colour, (ColourStop{0xECECEC, 150}));

  // Without the wash the colour covers the whole client area.
  BackgroundPlan whole = plan_background(600, 400, 30, 0xECECEC, 150, false);
  EXPECT_EQ(*whole.body, (Box{0, 0, 600, 400}));
  EXPECT_FALSE(whole.wash);
}

TEST(FrameBorder, OuterDarkThenInnerLight) {
  const auto outlines = border_outlines(600, 400);
  EXPECT_EQ(outlines[0], (Outline{0, 0, 599, 399, 7, 2, {0, 180}}));
  EXPECT_EQ(outlines[1], (Outline{1, 1, 597, 397, 6, 1, {0xFFFFFF, 180}}));
}

// Stroked strip by strip, a pixel two strips share would be blended twice and a pixel no
// strip holds would lose its stroke: every pixel the outlines' arcs and pens can reach lies
// in exactly one strip, and a window too small for strips is one box.
TEST(FrameBorder, StripsHoldEveryStrokedPixelOnce) {
  for (const auto& [w, h] : {std::pair{874, 726}, std::pair{300, 40}, std::pair{30, 30}, std::pair{20, 400}}) {
    SCOPED_TRACE(std::to_string(w) + " x " + std::to_string(h));
    const std::vector<Box> strips = border_strips(w, h);
    ASSERT_FALSE(strips.empty());
    const auto holders = [&](int x, int y) {
      int n = 0;
      for (const Box& b : strips) n += x >= b.x && x < b.x + b.width && y >= b.y && y < b.y + b.height;
      return n;
    };
    // Pens reach a pixel past their line, corners their arc box inwards.
    const int reach = 7 + 2 + 1;
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        const bool near_edge = x < reach || y < reach || x >= w - reach || y >= h - reach;
        if (near_edge) ASSERT_EQ(holders(x, y), 1) << x << ", " << y;
        else ASSERT_LE(holders(x, y), 1) << x << ", " << y;
      }
  }
  EXPECT_EQ(border_strips(20, 400), (std::vector<Box>{{0, 0, 20, 400}}));
  EXPECT_TRUE(border_strips(0, 30).empty());
}

TEST(FrameCaption, AreaEndsBeforeTheStripAndInsideTheHeader) {
  // 600 wide, minimise, maximise and close: the strip (95 wide) starts at x = 506.
  const CaptionPlan plan = plan_caption(600, 40, 3, 506);
  ASSERT_TRUE(plan.visible);
  EXPECT_EQ(plan.area, (Box{9, 3, 497, 37}));  // x 9 .. 505, y 3 .. 39
  EXPECT_EQ(plan.icon_x, 9);
  EXPECT_EQ(plan.icon_y, 4);
  EXPECT_EQ(plan.icon_size, 17);
  EXPECT_EQ(plan.text_x, 29);
  EXPECT_EQ(plan.text_y, 6);
  EXPECT_EQ(plan.text_width, 489);  // 600 - 95 - 10 - 6: past the strip's left edge ...
  EXPECT_GT(plan.text_x + plan.text_width, 506.0f);
  EXPECT_EQ(plan.area.x + plan.area.width, 506);  // ... which the area stops at

  // A tall header keeps the area at the text's bottom.
  EXPECT_EQ(plan_caption(600, 120, 3, 506).area.height, 45);
  // A window too narrow for a caption has none.
  EXPECT_FALSE(plan_caption(100, 40, 3, 6).visible);
  EXPECT_EQ(plan_caption(100, 40, 3, 6).text_width, 0);
}

TEST(FrameTitleButtons, BoxesLooksAndHighlight) {
  EXPECT_EQ(title_button_box(562.0f, 0, 38, 18), (Box{561, 1, 38, 18}));
  EXPECT_EQ(title_button_box(508.7f, 0, 26, 18), (Box{507, 1, 26, 18}));

  EXPECT_EQ(pressed_gradient(true), (GradientPlan{{0x0000FF, 255}, {0xFFFFFF, 30}}));
  EXPECT_EQ(pressed_gradient(false), (GradientPlan{{0, 80}, {0xFFFFFF, 5}}));
  EXPECT_EQ(button_sheen(), (GradientPlan{{0xFFFFFF, 50}, {0, 0}}));

  const HighlightPlan lit = plan_highlight(535, 1, 26, 18, 200, 0x51AE51, false);
  EXPECT_EQ(lit.restore, (Edges{533, 1, 561, 20}));
  EXPECT_EQ(lit.shade, (GradientPlan{{0, 40}, {0xFFFFFF, 0}}));
  EXPECT_EQ(lit.tint, (GradientPlan{{0x51AE51, 200}, {0xFFFFFF, 0}}));
  EXPECT_EQ(lit.gradient_bottom, 20);
  EXPECT_EQ(lit.rim_width, 25);
  EXPECT_EQ(lit.rim_height, 14);
  EXPECT_EQ(lit.rim, (GradientPlan{{0xFFFFFF, 160}, {0xFFFFFF, 0}}));
  EXPECT_EQ(plan_highlight(562, 1, 38, 18, 240, 0x51AE51, true).tint.top, (ColourStop{0x0000FF, 240}));
  // Alpha 0 still restores the area under the button.
  EXPECT_EQ(plan_highlight(535, 1, 26, 18, 0, 0, false).restore, lit.restore);
}

TEST(FrameTitleButtons, SeparatorsFirstDarker) {
  const std::vector<float> xs{508, 535, 562};
  const auto first = button_separators(1, xs, 0, 22);
  ASSERT_EQ(first.size(), 2u);
  EXPECT_EQ(first[0], (SeparatorLine{506, 1, 18, 0, 19, 100}));
  EXPECT_EQ(first[1], (SeparatorLine{533, 1, 18, 0, 19, 60}));
  const auto last = button_separators(3, xs, 0, 22);
  ASSERT_EQ(last.size(), 1u);  // no button after the last
  EXPECT_EQ(last[0].x, 560);
  EXPECT_EQ(last[0].alpha, 60);
  EXPECT_TRUE(button_separators(0, xs, 0, 22).empty());
  EXPECT_TRUE(button_separators(4, xs, 0, 22).empty());
}

TEST(FrameStatusItem, IconSizesAndTextPlace) {
  const Box item{3, 371, 100, 25};
  // No icon: text three pixels in.
  const StatusItemPlan plain = plan_status_item(item, 25, 0, 0);
  EXPECT_FALSE(plain.icon);
  EXPECT_EQ(plain.text_x, 6);
  EXPECT_EQ(plain.text_y, 373);
  EXPECT_EQ(plain.text_width, 97);
  EXPECT_EQ(plain.text_height, 25);
  // A shorter icon keeps its size, centred.
  const StatusItemPlan small = plan_status_item(item, 25, 16, 12);
  EXPECT_EQ(small.icon, (Box{5, 377, 16, 12}));
  EXPECT_EQ(small.text_x, 24);
  EXPECT_EQ(small.text_width, 79);
  // A taller one (or as tall) is drawn square at 0.7 of the bar.
  EXPECT_EQ(plan_status_item(item, 25, 40, 32).icon, (Box{5, 375, 17, 17}));
  EXPECT_EQ(plan_status_item(item, 25, 10, 25).icon, (Box{5, 375, 17, 17}));

  EXPECT_EQ(auto_text_colour(0xFF51AE51), 0xAE51AEu);
}

TEST(FrameClip, ChildRectangles) {
  struct Case {
    Edges child;
    std::optional<Extent> bound;
    Edges out;
  };
  const Case cases[] = {
      {{10, 20, 110, 50}, std::nullopt, {10, 20, 110, 50}},
      {{-5, -8, 40, 30}, std::nullopt, {0, 0, 40, 30}},
      {{-50, -50, -10, -20}, std::nullopt, {0, 0, 0, 0}},  // wholly outside: excludes nothing
      {{550, 350, 650, 450}, Extent{600, 400}, {550, 350, 600, 400}},
      {{620, 420, 700, 500}, Extent{600, 400}, {620, 420, 620, 420}},
      {{10, 20, 110, 50}, Extent{0, 0}, {10, 20, 10, 20}},
  };
  for (const Case& c : cases) EXPECT_EQ(clip_child_rect(c.child, c.bound), c.out);
}

TEST(FrameStates, FullAndPartialRepaints) {
  const FrameState fresh;
  EXPECT_FALSE(partial_repaint_possible(fresh, true));  // nothing rendered yet

  // A zero-size client (a minimised window) renders nothing and keeps the request.
  EXPECT_EQ(after_full_repaint(fresh, 0, 0), fresh);
  EXPECT_EQ(after_full_repaint(fresh, 600, 0), fresh);

  const FrameState shown = after_full_repaint(fresh, 600, 400);
  EXPECT_EQ(shown, (FrameState{true, 0, 600, 400}));
  EXPECT_TRUE(partial_repaint_possible(shown, true));
  EXPECT_FALSE(partial_repaint_possible(shown, false));  // e.g. no header snapshot without a frame

  FrameState pending = shown;
  pending.needs_full_repaint = 1;
  EXPECT_EQ(after_full_repaint(pending, 0, 0), pending);  // minimised: the old canvas stays
  EXPECT_EQ(after_full_repaint(pending, 800, 500), (FrameState{true, 0, 800, 500}));
}

}  // namespace
}  // namespace bn::skin
