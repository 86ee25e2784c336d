/*
 * Turns sizes into plain numbers for the painters: gradient bands, path steps, picture sizes and
 * text offsets. Each function works from its arguments and the constants alone, so calls need no
 * order. round_rect_arcs clamps its corner, while tab_outline_top takes its corner as given.
 */
#include "skin/geometry.h"

#include <algorithm>
#include <cmath>

namespace bn::skin {

namespace {
constexpr double kDefaultBandShare = 0.3;
constexpr int kMinCorner = 1;
constexpr int kMaxCorner = 100;
constexpr int kFormatLineLimit = 0x2000;
constexpr int kFormatNoWrap = 0x1000;
}  // namespace

FadePlan plan_fade_bands(int width, int height, std::optional<int> band, int side) {
  FadePlan plan;
  // Without a given band, a width of 205 gives floor(61.5) = 61.
  const int a = band ? *band : static_cast<int>(std::floor(kDefaultBandShare * width));
  plan.band = a;
  // The bottom band is the same for both sides: the colour fading in towards the bottom.
  const FadeBand bottom{0, height - a, 0, height, {false, 0}, {false, 255}, {0, height - a + 1, width, a}};
  if (side == kFadeLeftAndBottom) {
    plan.bands[0] = {0, 0, a, 0, {false, 255}, {true, 0}, {0, 0, a, height}};
  } else {
    // Any side but 0 lands here. With width 205 and band 61 the gradient starts at x = 144 and the
    // fill one pixel later, at 145.
    plan.bands[0] = {width - a, 0, width, 0, {true, 0}, {false, 255}, {width - a + 1, 0, a, height}};
  }
  plan.bands[1] = bottom;
  return plan;
}

int clamp_corner(int corner) { return std::clamp(corner, kMinCorner, kMaxCorner); }

std::array<PathStep, 4> round_rect_arcs(float x, float y, float width, float height, int corner) {
  const float d = static_cast<float>(clamp_corner(corner));
  const float right = x + width, bottom = y + height;
  const auto arc = [](float ax, float ay, float size, float start) {
    return PathStep{PathStep::kArc, ax, ay, size, size, start, 90};
  };
  // The larger arc starts one pixel earlier and so ends on the same edges: with right = 100 and d
  // = 10, 90 + 10 and 89 + 11 both reach 100.
  return {arc(right - d, y, d, 270), arc(right - d - 1, bottom - d - 1, d + 1, 0), arc(x, bottom - d, d, 90),
          arc(x, y, d, 180)};
}

std::array<PathStep, 5> tab_outline_top(int x, int y, int width, int height, int corner) {
  const auto f = [](int v) { return static_cast<float>(v); };
  const auto line = [&](int x1, int y1, int x2, int y2) {
    return PathStep{PathStep::kLine, f(x1), f(y1), 0, 0, 0, 0, f(x2), f(y2)};
  };
  const auto arc = [&](int ax, int ay, float start) {
    return PathStep{PathStep::kArc, f(ax), f(ay), f(corner), f(corner), start, 90};
  };
  const int r = corner;
  return {line(x, y + height, x, y + r), arc(x, y, 180), line(x + r, y, x + width - r, y),
          arc(x + width - r, y, 270), line(x + width, y + r, x + width, y + height)};
}

GlowPlan plan_glow(float layout_width, float layout_height, int scale) {
  GlowPlan plan;
  // Tested before the divisions, so a scale of 0 never divides.
  if (scale < 1) return plan;
  plan.valid = true;
  plan.full_width = static_cast<int>(std::trunc(layout_width));
  plan.full_height = static_cast<int>(std::trunc(layout_height));
  // A layout width of 103.7 becomes 103 and, at scale 4, 25; a width below the scale gives 0 with
  // `valid` still true.
  plan.small_width = plan.full_width / scale;
  plan.small_height = plan.full_height / scale;
  return plan;
}

// The four direct neighbours of (1, 1), where the text itself goes: left, right, above, below.
std::array<Offset, 4> glow_halo_offsets() { return {Offset{0, 1}, Offset{2, 1}, Offset{1, 0}, Offset{1, 2}}; }

std::array<Offset, 4> outline_offsets(int width) {
  const float t = static_cast<float>(width);
  return {Offset{t, 0}, Offset{-t, 0}, Offset{0, t}, Offset{0, -t}};
}

int text_format_flags(int wrap) { return wrap == 0 ? (kFormatNoWrap | kFormatLineLimit) : kFormatLineLimit; }

}  // namespace bn::skin
