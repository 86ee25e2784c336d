// The shaped panel's decisions: bodies and figures, picture placements, dividers, the
// gradient's ends, the margin shadow, borders, text boxes, alphas, the frame schedule and
// the animated item's life.
#include <gtest/gtest.h>

#include "custom_controls/shaped_panel_logic.h"

namespace bn::custom_controls {
namespace {

using bn::skin::argb;

// Calls the panel's planning functions with literal sizes and compares each returned plan as a
// whole, so no window or drawing surface is needed. The functions chain: the box from panel_body
// is what body_figure and place_background take, and the plans carry colours already joined with
// an alpha by argb. Planners that may have nothing to draw return an empty optional, so most tests
// assert the plan before reading it. Cases that differ only in input run from a table, with the
// input printed on failure.
TEST(PanelBody, EachMarginSide) {
  struct Case {
    int side;
    PanelBox body;
  };
  // A margin of 6 on a 200 by 100 client area: the top side moves y to 6 and leaves 94 rows, the
  // right side only narrows the width to 194, and all sides take 12 from each dimension, giving
  // 188 by 88. A side value that is not supported gives an all-zero box, not the full area.
  const Case cases[] = {
      {kMarginNone, {0, 0, 200, 100}}, {kMarginTop, {0, 6, 200, 94}},   {kMarginBottom, {0, 0, 200, 94}},
      {kMarginLeft, {6, 0, 194, 100}}, {kMarginRight, {0, 0, 194, 100}}, {kMarginAll, {6, 6, 188, 88}},
      {3, {0, 0, 0, 0}},               {-1, {0, 0, 0, 0}},
  };
  for (const Case& c : cases) EXPECT_EQ(panel_body(c.side, 200, 100, 6), c.body) << "side " << c.side;
}

TEST(PanelBody, FigureByShape) {
  const PanelBox body{6, 6, 188, 88};
  const RealBox box{6, 6, 188, 88};
  // Only the rounded figure carries the corner radius; the other two must report 0, because the
  // whole figure is compared.
  EXPECT_EQ(body_figure(kShapeRectangle, body, 6), (PanelFigure{FigureKind::rectangle, box, 0}));
  EXPECT_EQ(body_figure(kShapeRounded, body, 6), (PanelFigure{FigureKind::rounded, box, 6}));
  EXPECT_EQ(body_figure(kShapeEllipse, body, 6), (PanelFigure{FigureKind::ellipse, box, 0}));
  // The braces convert the enumerators to int, so the list has one element type together with the
  // unknown shape 7. Only the kind is checked here.
  for (int shape : {int{kShapeHorizontalDivider}, int{kShapeVerticalDivider}, 7})
    EXPECT_EQ(body_figure(shape, body, 6).kind, FigureKind::none) << shape;
}

TEST(PanelBorder, TwoLinesOnlyForBorderOneAndABodyFigure) {
  const auto plan = border_plan(kShapeRounded, 1, {0, 0, 120, 60}, 6, 0x123456, 0x1FF);
  ASSERT_TRUE(plan);
  // The outer line is one pixel short of 120 by 60, so its right and bottom edges fall on 119 and
  // 59, inside the client area. The inner line starts at 1 and ends at 118 and 58, one pixel
  // inside it on every side.
  EXPECT_EQ(plan->outer, (PanelFigure{FigureKind::rounded, {0, 0, 119, 59}, 6}));
  EXPECT_EQ(plan->inner, (PanelFigure{FigureKind::rounded, {1, 1, 117, 57}, 6}));
  // The outer alpha keeps its low byte, so 0x1FF becomes 0xFF. The inner line is white at 120
  // whatever colour and alpha are passed.
  EXPECT_EQ(plan->outer_colour, argb(0x123456, 0xFF));
  EXPECT_EQ(plan->inner_colour, argb(0xFFFFFF, 120));
  EXPECT_FALSE(border_plan(kShapeRounded, 0, {0, 0, 120, 60}, 6, 0, 150));
  // The border value is compared with 1, not with zero: 2 draws no border either.
  EXPECT_FALSE(border_plan(kShapeRounded, 2, {0, 0, 120, 60}, 6, 0, 150));
  EXPECT_FALSE(border_plan(kShapeHorizontalDivider, 1, {0, 0, 120, 60}, 6, 0, 150));
}

TEST(PanelPicture, PlacementsOfA100By50PictureOnA200By100Body) {
  const PanelBox body{0, 0, 200, 100};
  struct Case {
    int placement;
    PlacedImage placed;
  };
  // Right-aligned x is 200 - 100 = 100; centred is (200 - 100) / 2 = 50 and (100 - 50) / 2 = 25.
  // Stretched and tiled both return the whole body and differ only in the kind. An unknown
  // placement gives a default PlacedImage.
  const Case cases[] = {
      {kPlaceCorner, {PlacedImage::at, {0, 0, 100, 50}}},
      {kPlaceRight, {PlacedImage::at, {100, 0, 100, 50}}},
      {kPlaceCentred, {PlacedImage::at, {50, 25, 100, 50}}},
      {kPlaceStretched, {PlacedImage::stretched, {0, 0, 200, 100}}},
      {kPlaceTiled, {PlacedImage::tiled, {0, 0, 200, 100}}},
      {5, {}},
  };
  for (const Case& c : cases) EXPECT_EQ(place_background(c.placement, body, 100, 50), c.placed) << c.placement;
  // A picture as wide as the body stays at the corner when right-aligned.
  EXPECT_EQ(place_background(kPlaceRight, body, 200, 50).box.x, 0);
}

TEST(PanelPicture, CentredWithAMarginIsMeasuredFromTheClientOrigin) {
  const int w = 300, h = 160;
  const PlacedImage placed = place_background(kPlaceCentred, panel_body(kMarginAll, w, h, 6), 100, 50);
  // With a 300 by 160 client area this is x = 94 and y = 49. The body is 288 by 148, so 94 is (288
  // - 100) / 2 without the body's own offset of 6 added.
  EXPECT_EQ(placed.box, (RealBox{(w - 112) / 2.0f, (h - 62) / 2.0f, 100, 50}));
}

TEST(PanelDivider, StripAndLines) {
  const auto h = divider_plan(kShapeHorizontalDivider, 120, 9, 0x0000FF);
  ASSERT_TRUE(h);
  // Across a thickness of 9 the 4-pixel strip starts at (9 - 4) / 2 = 2.5, the coloured line lies
  // at 9 / 2 = 4.5 and the highlight one pixel before it.
  EXPECT_EQ(h->strip, (RealBox{0, 2.5f, 120, 4}));
  EXPECT_EQ(h->line, (PanelLine{0, 4.5f, 120, 4.5f, argb(0x0000FF, 120)}));
  EXPECT_EQ(h->highlight, (PanelLine{0, 3.5f, 120, 3.5f, argb(0xFFFFFF, 100)}));
  const auto v = divider_plan(kShapeVerticalDivider, 9, 120, 0x00FF00);
  ASSERT_TRUE(v);
  EXPECT_EQ(v->strip, (RealBox{2.5f, 0, 4, 120}));
  EXPECT_EQ(v->line, (PanelLine{4.5f, 0, 4.5f, 120, argb(0x00FF00, 120)}));
  // The vertical plan swaps the axes, but its highlight has alpha 120 where the horizontal one has
  // 100, so the two cannot share one constant.
  EXPECT_EQ(v->highlight, (PanelLine{3.5f, 0, 3.5f, 120, argb(0xFFFFFF, 120)}));
  EXPECT_FALSE(divider_plan(kShapeRounded, 120, 9, 0));
}

TEST(PanelGradient, EndsByMode) {
  const RealBox b{10, 20, 100, 50};
  struct Case {
    int mode;
    float fx, fy, tx, ty;
    bool mirrored;
  };
  // The ends come from the box: down runs from y 20 to 20 + 50 = 70, right from x 10 to 10 + 100 =
  // 110, and the unused axis stays 0. The mirrored modes have the same ends as right and down and
  // differ only in the flag.
  const Case cases[] = {
      {kGradientDown, 0, 20, 0, 70, false},  {kGradientUp, 0, 70, 0, 20, false},
      {kGradientRight, 10, 0, 110, 0, false}, {kGradientLeft, 110, 0, 10, 0, false},
      {kGradientHorizontalMirrored, 10, 0, 110, 0, true}, {kGradientVerticalMirrored, 0, 20, 0, 70, true},
  };
  for (const Case& c : cases) {
    const auto plan = gradient_plan(c.mode, b, 0x0000FF, 300, 0x00FF00, 120);
    ASSERT_TRUE(plan) << c.mode;
    // The first alpha is 300 and keeps its low byte, 300 - 256 = 44.
    EXPECT_EQ(*plan, (GradientPlan{c.fx, c.fy, c.tx, c.ty, c.mirrored, argb(0x0000FF, 44), argb(0x00FF00, 120)}))
        << c.mode;
  }
  EXPECT_FALSE(gradient_plan(kGradientNone, b, 0, 0, 0, 0));
  EXPECT_FALSE(gradient_plan(7, b, 0, 0, 0, 0));
}

TEST(PanelShade, OutlineFocusAndClips) {
  const auto all = shade_plan(kShapeRounded, kMarginAll, 200, 100, 6, 0x202020, 0x180);
  ASSERT_TRUE(all);
  // The outline covers the whole client area with twice the radius, while the inner figure is the
  // body with radius 6 + 1 = 7. The ring clip is what lies between the two.
  EXPECT_EQ(all->outline, (PanelFigure{FigureKind::rounded, {0, 0, 200, 100}, 12}));
  EXPECT_EQ(all->clip, ShadePlan::ring);
  EXPECT_EQ(all->inner, (PanelFigure{FigureKind::rounded, {6, 6, 188, 88}, 7}));
  EXPECT_FLOAT_EQ(all->centre_x, 100);
  EXPECT_FLOAT_EQ(all->centre_y, 60);
  EXPECT_FLOAT_EQ(all->focus_x, 0.9f);
  EXPECT_FLOAT_EQ(all->focus_y, 0.8f);
  EXPECT_EQ(all->centre_colour, argb(0x202020, 0x80));

  const auto ellipse = shade_plan(kShapeEllipse, kMarginAll, 200, 100, 6, 0, 255);
  ASSERT_TRUE(ellipse);
  EXPECT_EQ(ellipse->outline, (PanelFigure{FigureKind::ellipse, {0, 0, 200, 100}, 0}));
  EXPECT_EQ(ellipse->inner, (PanelFigure{FigureKind::ellipse, {6, 6, 188, 88}, 0}));

  struct Case {
    int side;
    RealBox strip;
  };
  // A one-sided margin clips the shadow to a strip as thick as the margin along that edge; for the
  // bottom it starts at 100 - 6 = 94.
  const Case strips[] = {{kMarginTop, {0, 0, 200, 6}},
                         {kMarginBottom, {0, 94, 200, 6}},
                         {kMarginLeft, {0, 0, 6, 100}},
                         {kMarginRight, {194, 0, 6, 100}}};
  for (const Case& c : strips) {
    const auto plan = shade_plan(kShapeRectangle, c.side, 200, 100, 6, 0, 255);
    ASSERT_TRUE(plan) << c.side;
    EXPECT_EQ(plan->clip, ShadePlan::strip);
    EXPECT_EQ(plan->strip_box, c.strip) << c.side;
  }
  EXPECT_FALSE(shade_plan(kShapeRounded, 3, 200, 100, 6, 0, 255));
  // A client area too small for a size has no focus to divide by.
  EXPECT_EQ(shade_plan(kShapeRounded, kMarginAll, 0, 0, 6, 0, 255)->focus_x, 0);
}

TEST(PanelText, BoxFromArgumentsOrMeasure) {
  // The optional arguments are a width and a height, but the box holds right and bottom edges.
  // Without a width the measured 37 is added to x; without a height the font size plus 5 is added
  // to y, so size 12 ends at 17, and size 20 from y 5 ends at 30.
  EXPECT_EQ(text_box(0, 0, std::nullopt, std::nullopt, 37, 12), (TextBox{0, 0, 37, 17}));
  EXPECT_EQ(text_box(10, 5, 80, 30, 37, 12), (TextBox{10, 5, 90, 35}));
  EXPECT_EQ(text_box(10, 5, std::nullopt, 30, 37, 20), (TextBox{10, 5, 47, 35}));
  EXPECT_EQ(text_box(10, 5, 80, std::nullopt, 37, 20), (TextBox{10, 5, 90, 30}));
}

TEST(PanelAlpha, LowByteOnly) {
  // Values wrap and are not clamped: 256 turns fully transparent and -1 fully opaque.
  EXPECT_EQ(low_byte_alpha(300), 44);
  EXPECT_EQ(low_byte_alpha(255), 255);
  EXPECT_EQ(low_byte_alpha(256), 0);
  EXPECT_EQ(low_byte_alpha(-1), 255);
}

TEST(PanelAnimation, FrameSchedule) {
  struct Case {
    int frames;
    std::vector<std::int32_t> delays;
    std::vector<int> ms;
  };
  // Delays come in units of 10 ms, so 10 becomes 100 ms. The result has one entry per frame and at
  // least one frame.
  const Case cases[] = {
      {3, {10, 20, 30}, {100, 200, 300}},
      {3, {10}, {100, 100, 100}},         // a delay list shorter than the frames
      {0, {}, {100}},                     // no time frames: one frame
      {2, {0, -5}, {10, 10}},             // never a zero wait
      {1, {10, 20, 30}, {100}},           // extra delays are ignored
  };
  for (const Case& c : cases) EXPECT_EQ(frame_schedule(c.frames, c.delays).delays_ms, c.ms);
  const FrameSchedule s = frame_schedule(3, {10, 20, 30});
  // The schedule loops: after the last frame, index 2, comes frame 0.
  EXPECT_EQ(s.next(0), 1);
  EXPECT_EQ(s.next(1), 2);
  EXPECT_EQ(s.next(2), 0);
}

TEST(PanelAnimation, ItemLife) {
  // A failed item is neither stopped nor running. That third state lets resume start it again
  // while leaving a running item alone.
  const GifItemState running{false, true}, stopped{true, false}, failed{false, false};
  struct Case {
    GifItemState from;
    GifEvent event;
    GifStep step;
  };
  // Each row gives the expected state first, then the step's flags and wait. Replacing a stopped
  // item sets it running, but moving one leaves it stopped. Stopping a stopped item and resuming a
  // running one change nothing. The wait depends on the event alone: replace, move and destroy
  // carry theirs even when the item was already stopped.
  const Case cases[] = {
      {{}, GifEvent::append, {running, false, 0, false, true}},
      {running, GifEvent::replace, {running, true, kReplaceWaitMs, true, true}},
      {stopped, GifEvent::replace, {running, false, kReplaceWaitMs, false, true}},
      {running, GifEvent::move, {running, true, kStopWaitMs, true, true}},
      {stopped, GifEvent::move, {stopped, false, kStopWaitMs, true, false}},
      {running, GifEvent::stop, {stopped, true, 0, true, false}},
      {stopped, GifEvent::stop, {stopped, false, 0, false, false}},
      {stopped, GifEvent::resume, {running, false, 0, false, true}},
      {running, GifEvent::resume, {running, false, 0, false, false}},
      {failed, GifEvent::resume, {running, false, 0, false, true}},  // a failed start is tried again
      {running, GifEvent::destroy, {stopped, true, kStopWaitMs, false, false}},
      {stopped, GifEvent::destroy, {stopped, false, kStopWaitMs, false, false}},
  };
  // The label prints only the event and the stopped flag, so a failure in the resume row from
  // running reads the same as one from failed.
  for (const Case& c : cases)
    EXPECT_EQ(gif_step(c.from, c.event), c.step) << static_cast<int>(c.event) << " from " << c.from.stopped;
  EXPECT_TRUE(running.running());
  EXPECT_FALSE(stopped.running());
  EXPECT_FALSE(failed.running());
}

}  // namespace
}  // namespace bn::custom_controls
