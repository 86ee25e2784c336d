/*
 * Works out a panel's geometry, colours and animation decisions as plain values, without drawing
 * or touching a window, a record or a thread. The box from panel_body has the form that the
 * figure, border and background functions take, and the optional plans come back empty when there
 * is nothing to draw. For animated pictures, the worker follows the delays of frame_schedule, and
 * the ShapedPanel operations carry out what gif_step decides. No state is kept between calls.
 */
#include "custom_controls/shaped_panel_logic.h"

#include <algorithm>
#include <cstddef>

namespace bn::custom_controls {

namespace {

constexpr Colorref kWhite = 0xFFFFFF;
constexpr int kDividerHighlightAlpha[2] = {100, 120};  // horizontal, vertical
constexpr float kShadeInset = 20;
constexpr float kShadeCentreX = 0.5f, kShadeCentreY = 0.6f;

RealBox real(const PanelBox& b) {
  return {static_cast<float>(b.x), static_cast<float>(b.y), static_cast<float>(b.width),
          static_cast<float>(b.height)};
}

// Only the rounded figure carries the margin, as its third value. An unknown shape, dividers
// included, gets the default figure, which border_plan checks for.
PanelFigure figure_at(int shape, RealBox box, int margin) {
  switch (shape) {
    case kShapeRectangle: return {FigureKind::rectangle, box, 0};
    case kShapeRounded: return {FigureKind::rounded, box, margin};
    case kShapeEllipse: return {FigureKind::ellipse, box, 0};
    default: return {};
  }
}

}  // namespace

// Takes the margin off the named side, or off all four: 200 by 100 with a margin of 8 all round
// leaves {8, 8, 184, 84}. Sizes are not clamped, so the margin has to fit the panel.
PanelBox panel_body(int margin_side, int w, int h, int m) {
  switch (margin_side) {
    case kMarginNone: return {0, 0, w, h};
    case kMarginTop: return {0, m, w, h - m};
    case kMarginBottom: return {0, 0, w, h - m};
    case kMarginLeft: return {m, 0, w - m, h};
    case kMarginRight: return {0, 0, w - m, h};
    case kMarginAll: return {m, m, w - 2 * m, h - 2 * m};
    default: return {};
  }
}

PanelFigure body_figure(int shape, const PanelBox& body, int margin) { return figure_at(shape, real(body), margin); }

std::optional<PanelBorder> border_plan(int shape, int border, const PanelBox& body, int margin, Colorref colour,
                                       int alpha) {
  if (border != 1) return std::nullopt;
  const RealBox b = real(body);
  PanelBorder plan;
  // An outline drawn along a box also covers the pixels at x + width and y + height, hence the 1
  // taken off. For a 100 by 50 body at the origin the outer line ends at 99, 49 and the inner one,
  // starting at 1, 1 with size 97 by 47, at 98, 48, so the two lie side by side.
  plan.outer = figure_at(shape, {b.x, b.y, b.width - 1, b.height - 1}, margin);
  if (plan.outer.kind == FigureKind::none) return std::nullopt;
  plan.inner = figure_at(shape, {b.x + 1, b.y + 1, b.width - 3, b.height - 3}, margin);
  plan.outer_colour = bn::skin::argb(colour, low_byte_alpha(alpha));
  plan.inner_colour = bn::skin::argb(kWhite, kBorderInnerAlpha);
  return plan;
}

PlacedImage place_background(int placement, const PanelBox& body, int iw, int ih) {
  const auto f = [](int v) { return static_cast<float>(v); };
  switch (placement) {
    case kPlaceCorner: return {PlacedImage::at, {f(body.x), f(body.y), f(iw), f(ih)}};
    case kPlaceRight:
      // A narrower picture is pushed to the right edge: 50 wide in a body at x 8 and 184 wide, it
      // starts at 142. One as wide as the body or wider starts at the left edge instead.
      return {PlacedImage::at, {iw < body.width ? f(body.x + body.width - iw) : f(body.x), f(body.y), f(iw), f(ih)}};
    case kPlaceCentred:
      // Centred on the body's size but measured from the client origin, as the panel always drew it.
      return {PlacedImage::at, {f(body.width - iw) / 2, f(body.height - ih) / 2, f(iw), f(ih)}};
    case kPlaceStretched: return {PlacedImage::stretched, real(body)};
    case kPlaceTiled: return {PlacedImage::tiled, real(body)};
    default: return {};
  }
}

// The strip is four units thick around the middle, with the coloured line on the middle and the
// white highlight one unit before it. At a height of 20 the strip runs from 8 to 12, the line lies
// at 10 and the highlight at 9.
std::optional<DividerPlan> divider_plan(int shape, int w, int h, Colorref colour) {
  const float fw = static_cast<float>(w), fh = static_cast<float>(h);
  const ArgbValue line = bn::skin::argb(colour, kDividerAlpha);
  if (shape == kShapeHorizontalDivider) {
    const float mid = fh / 2;
    return DividerPlan{{0, mid - 2, fw, 4},
                       {0, mid, fw, mid, line},
                       {0, mid - 1, fw, mid - 1, bn::skin::argb(kWhite, kDividerHighlightAlpha[0])}};
  }
  if (shape == kShapeVerticalDivider) {
    const float mid = fw / 2;
    return DividerPlan{{mid - 2, 0, 4, fh},
                       {mid, 0, mid, fh, line},
                       {mid - 1, 0, mid - 1, fh, bn::skin::argb(kWhite, kDividerHighlightAlpha[1])}};
  }
  return std::nullopt;
}

std::optional<GradientPlan> gradient_plan(int mode, const RealBox& b, Colorref colour1, int alpha1, Colorref colour2,
                                          int alpha2) {
  GradientPlan plan;
  plan.colour1 = bn::skin::argb(colour1, low_byte_alpha(alpha1));
  plan.colour2 = bn::skin::argb(colour2, low_byte_alpha(alpha2));
  const auto ends = [&](float fx, float fy, float tx, float ty) {
    plan.from_x = fx, plan.from_y = fy, plan.to_x = tx, plan.to_y = ty;
  };
  // The axis the gradient does not run along stays 0 at both ends. The mirrored modes use the same
  // end points as right and down; the flag alone sets them apart.
  switch (mode) {
    case kGradientDown: ends(0, b.y, 0, b.y + b.height); break;
    case kGradientUp: ends(0, b.y + b.height, 0, b.y); break;
    case kGradientRight: ends(b.x, 0, b.x + b.width, 0); break;
    case kGradientLeft: ends(b.x + b.width, 0, b.x, 0); break;
    case kGradientHorizontalMirrored: ends(b.x, 0, b.x + b.width, 0), plan.mirrored = true; break;
    case kGradientVerticalMirrored: ends(0, b.y, 0, b.y + b.height), plan.mirrored = true; break;
    default: return std::nullopt;
  }
  return plan;
}

std::optional<ShadePlan> shade_plan(int shape, int side, int w, int h, int m, Colorref colour, int alpha) {
  const float fw = static_cast<float>(w), fh = static_cast<float>(h), fm = static_cast<float>(m);
  ShadePlan plan;
  const bool ellipse = shape == kShapeEllipse;
  plan.outline = ellipse ? PanelFigure{FigureKind::ellipse, {0, 0, fw, fh}, 0}
                         : PanelFigure{FigureKind::rounded, {0, 0, fw, fh}, 2 * m};
  plan.centre_x = kShadeCentreX * fw;
  plan.centre_y = kShadeCentreY * fh;
  // Leaves out the same 20 units whatever the panel's size: a width of 200 gives 0.9, which is 180
  // of 200. A zero size would divide by zero, so it gives 0.
  plan.focus_x = fw > 0 ? (fw - kShadeInset) / fw : 0;
  plan.focus_y = fh > 0 ? (fh - kShadeInset) / fh : 0;
  plan.centre_colour = bn::skin::argb(colour, low_byte_alpha(alpha));
  switch (side) {
    case kMarginTop: plan.strip_box = {0, 0, fw, fm}; break;
    case kMarginBottom: plan.strip_box = {0, fh - fm, fw, fm}; break;
    case kMarginLeft: plan.strip_box = {0, 0, fm, fh}; break;
    case kMarginRight: plan.strip_box = {fw - fm, 0, fm, fh}; break;
    case kMarginAll: {
      // The inner figure has the same box as panel_body gives for this side, so the ring covers
      // just the margin around the body. The single sides need only a strip and keep the plan's
      // default clip.
      plan.clip = ShadePlan::ring;
      const RealBox inner{fm, fm, fw - 2 * fm, fh - 2 * fm};
      plan.inner = ellipse ? PanelFigure{FigureKind::ellipse, inner, 0} : PanelFigure{FigureKind::rounded, inner, m + 1};
      break;
    }
    default: return std::nullopt;
  }
  return plan;
}

// Returns edges, not a size. With y 8, font size 12 and no height given, the bottom is 8 + 17 =
// 25.
TextBox text_box(int x, int y, std::optional<int> width, std::optional<int> height, int measured_width,
                 int font_size) {
  const int w = width.value_or(measured_width);
  const int h = height.value_or(font_size + 5);
  return {x, y, x + w, y + h};
}

FrameSchedule frame_schedule(int frame_count, const std::vector<std::int32_t>& delays) {
  FrameSchedule schedule;
  // At least one entry is produced even for a count of 0, because the worker reads the delay of
  // frame 0 before it steps on.
  const int frames = std::max(frame_count, 1);
  for (int k = 0; k < frames; ++k) {
    const auto at = static_cast<std::size_t>(k);
    // GIF delays are in hundredths of a second, so 5 becomes 50 ms. Negative values count as 0,
    // frames beyond the list get the default, and the shortest delay is then applied to both.
    const int ms = at < delays.size() ? std::max(delays[at], 0) * 10 : kMissingDelayMs;
    schedule.delays_ms.push_back(std::max(ms, kShortestDelayMs));
  }
  return schedule;
}

// Only decides; the caller acts. The old worker has to be ended and its place cleared before the
// item's rectangle changes, because the place to clear is read from the item.
GifStep gif_step(GifItemState s, GifEvent event) {
  GifStep step;
  switch (event) {
    case GifEvent::append:
      step.after = {false, true};
      step.start_worker = true;
      break;
    // The new picture plays even if the item was stopped before.
    case GifEvent::replace:
      step.end_worker = s.has_worker;
      step.wait_ms = kReplaceWaitMs;
      step.clear_old_place = s.has_worker;
      step.after = {false, true};
      step.start_worker = true;
      break;
    // A worker keeps its own copy of the rectangle, so a playing picture must be ended and started
    // again to move. A stopped one moves and stays stopped.
    case GifEvent::move:
      step.end_worker = s.has_worker;
      step.wait_ms = kStopWaitMs;
      step.clear_old_place = true;
      step.start_worker = !s.stopped;
      step.after = {s.stopped, !s.stopped};
      break;
    case GifEvent::stop:
      step.end_worker = s.has_worker;
      step.clear_old_place = s.has_worker;
      step.after = {true, false};
      break;
    // An item that still has a worker gets no second one; an item whose worker failed to start is
    // tried again here.
    case GifEvent::resume:
      step.start_worker = !s.has_worker;
      step.after = {false, true};
      break;
    // Asks for no clearing, as the list of pictures is being emptied, but does wait for the
    // worker.
    case GifEvent::destroy:
      step.end_worker = s.has_worker;
      step.wait_ms = kStopWaitMs;
      step.after = {true, false};
      break;
  }
  return step;
}

}  // namespace bn::custom_controls
