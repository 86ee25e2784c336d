/*
 * Turns the state of a trackbar or progress bar into plain float rectangles and gradient end
 * points, without drawing or asking a window. Trackbar geometry is worked out as if the control
 * lay flat, along x and across y, and oriented() swaps the axes back for a vertical one. Nothing
 * is kept between calls, so the same input gives the same plan.
 */
#include "skin_controls/trackbar_logic.h"

#include <algorithm>
#include <cmath>

namespace bn::skin_controls {

namespace {

constexpr std::uint32_t kTop = 0x4, kBoth = 0x8, kNoTicks = 0x10;
constexpr float kNarrowChannel = 4;
constexpr float kHoveredThumb = 11, kThumb = 6;

float f(int v) { return static_cast<float>(v); }

// The rectangle along x (length) and across y, turned back for a vertical trackbar.
RectF32 oriented(bool vertical, float along, float across, float length, float thickness) {
  return vertical ? RectF32{across, along, thickness, length} : RectF32{along, across, length, thickness};
}

}  // namespace

TrackbarTickPlacement tick_placement(std::uint32_t style) {
  if (style & kNoTicks) return TrackbarTickPlacement::none;
  if (style & kTop) return TrackbarTickPlacement::top_left;
  if (style & kBoth) return TrackbarTickPlacement::both;
  return TrackbarTickPlacement::bottom_right;
}

TrackbarGeometry trackbar_geometry(const TrackbarFacts& in) {
  // ch: the channel along x (left..right) and across y (top..bottom).
  Edges ch = in.channel;
  const bool turned = (ch.bottom - ch.top) > (ch.right - ch.left);
  // A vertical channel of {8, 10, 12, 110} becomes {10, 8, 110, 12}: along 10..110, across 8..12.
  // The thumb is not swapped with it, so the code below reads the thumb's top edge for a vertical
  // control.
  if (in.vertical && turned) ch = {in.channel.top, in.channel.left, in.channel.bottom, in.channel.right};
  const bool v = in.vertical;
  const float narrow_across = f(ch.top) + f(ch.bottom - ch.top - 4) / 2;

  TrackbarGeometry g;
  float across = f(ch.top), thickness = f(ch.bottom - ch.top);
  if (in.selection_range) {
    across = narrow_across;
    thickness = kNarrowChannel;
  }
  g.channel = oriented(v, f(ch.left), across, f(ch.right - ch.left), thickness);
  g.gradient_x2 = v ? g.channel.x + g.channel.width : g.channel.x;
  g.gradient_y2 = v ? g.channel.y : g.channel.y + g.channel.height;

  const int range = in.max - in.min;
  if (in.selection_range && range != 0) {
    const float length = f(ch.right - ch.left);
    // With a channel along 10..110, a range of 0..100 and a selection of 20..60, start is 29 and
    // span 40, so the mark begins at 31 and is 37 long.
    const float start = f(ch.left) - 1 + f(in.selection_start - in.min) * length / f(range);
    const float span = f(in.selection_end - in.selection_start) * length / f(range);
    g.selection = oriented(v, start + 2, narrow_across + 1, span - 3, 1);
  }

  const bool at_max = in.pos == in.max;
  const float line_across = in.selection_range ? narrow_across + 1 : f(ch.top) + 1;
  float length = f((v ? in.thumb.top : in.thumb.left) - ch.left - 1);
  // An idle thumb at the maximum is drawn 8 further on, so the line grows by 10 to still reach it;
  // a hovered thumb is wide enough to cover the longer line.
  if (at_max) length += 10;
  g.value_line = oriented(v, f(ch.left) + 1, line_across, length - 1, 1);

  const float along = f(v ? in.thumb.top : in.thumb.left);
  if (in.hovered) {
    // Before the shift for ticks, both thumb sizes centre on across + 1.5, the middle of the value
    // line: the 11 wide one starts 4 earlier, the 6 wide one 1.5.
    float cross = across - (kHoveredThumb - 3) / 2;
    if (in.ticks == TrackbarTickPlacement::top_left) cross += 2;
    if (in.ticks == TrackbarTickPlacement::both) cross += 1;
    g.thumb = oriented(v, along, cross, kHoveredThumb, kHoveredThumb);
  } else {
    g.thumb = oriented(v, along + (at_max ? 8.0f : 0.0f), across - (kThumb - 3) / 2, kThumb, kThumb);
  }
  return g;
}

std::optional<ProgressBar> progress_bar_rect(int W, int H, bool vertical, int pos, int low, int high) {
  // Widened to double before subtracting, so limits far apart cannot overflow int.
  double fraction = high == low ? 0.0 : (static_cast<double>(pos) - low) / (static_cast<double>(high) - low);
  fraction = std::clamp(fraction, 0.0, 1.0);
  int x = 0, y = 0, w = W, h = H;
  if (vertical) {
    h = static_cast<int>(H * fraction);
    y = H - h;
  } else {
    w = static_cast<int>(W * fraction);
  }
  if ((vertical ? h : w) <= 0) return std::nullopt;
  ProgressBar bar;
  bar.shape = {f(x + 1), f(y + 1), f(w - 3), f(h - 3)};
  bar.x1 = f(x);
  bar.y1 = f(y);
  bar.x2 = vertical ? f(x + w - 1) : f(x);
  bar.y2 = vertical ? f(y) : f(y + h - 1);
  return bar;
}

}  // namespace bn::skin_controls
