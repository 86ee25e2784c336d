// The frames of the close animations and the drop shadow's geometry, decided apart from
// the windows so that both builds test them. Portable (no windows.h); skin/animation.h
// and skin/shadow.h play and paint them.
//
// Shrink: ten frames, each a tenth of the starting size smaller (truncated), moved by
// half of that towards the centre, alpha 230 down to 5 in steps of 25, the k-th frame
// shown for 20 - k ms. Pulse: the step is 2 % of the size; five frames shrink and five
// grow back, alpha as the shrink's, the k-th shown for 20 - 2k ms.
//
// Shadow: the clip rectangles the blurred outline is drawn through for a set of sides,
// and where the shadow window's picture goes.
#pragma once

#include <optional>
#include <vector>

#include "skin/frame_logic.h"
#include "skin/geometry.h"

namespace bn::skin {

struct AnimationFrame {
  int x = 0, y = 0, width = 0, height = 0;  // screen position and size of the window
  int alpha = 0;
  int sleep_ms = 0;  // shown this long before the next frame
  bool operator==(const AnimationFrame&) const = default;
};

inline constexpr int kAnimationFrames = 10;
inline constexpr int kAnimationAlphaStep = 25;

// From a window at (x, y) of width x height.
std::vector<AnimationFrame> shrink_frames(int x, int y, int width, int height);
std::vector<AnimationFrame> pulse_frames(int x, int y, int width, int height);

// --- Drop shadow ---------------------------------------------------------------------------
// Sides as a bit set: 1 top, 2 bottom, 4 left, 8 right; 15 all round with the inner rounded
// rectangle cut out; 16 the whole picture unclipped.
inline constexpr int kShadowTop = 1, kShadowBottom = 2, kShadowLeft = 4, kShadowRight = 8;
inline constexpr int kShadowAllRound = 15, kShadowWhole = 16;
inline constexpr int kShadowInnerCorner = 10;

struct ShadowClip {
  Box rect;
  bool cut_inner = false;  // xor with the rounded rectangle `inner` (corner size 10)
  Box inner;
  bool operator==(const ShadowClip&) const = default;
};
// The clips of a shadow of depth `depth` at (x, y, width, height), in drawing order; the
// shadow is drawn once through each. None for a depth below 1 (no shadow is drawn).
std::vector<ShadowClip> shadow_clips(int sides, int depth, int x, int y, int width, int height);

// The outline drawn before the blur: the whole area for sides 16, else inset by the depth
// (r = depth x 0.15 rounded: (F + 2, F + r, w - 2F - 4, h - 2F - 2 - r)).
Box shadow_outline(int sides, int depth, int width, int height);
// The blur's small picture: the size divided by 0.6 x depth, floored; 0 x 0 (no blur
// possible, nothing drawn) for a depth below 1.
Extent shadow_blur_size(int depth, int width, int height);

// Where the picture goes on a width x height shadow window of depth `depth`: mode 1 at
// (x, y); mode 0 anchored by the signs (a negative x counts from the right edge less
// twice the depth, a negative y from the bottom edge likewise); none for other modes.
struct PicturePoint {
  int x = 0, y = 0;
  bool operator==(const PicturePoint&) const = default;
};
std::optional<PicturePoint> shadow_picture_at(int mode, int x, int y, int width, int height, int depth);

}  // namespace bn::skin
