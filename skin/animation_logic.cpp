/*
 * Works out the numbers behind the close animations and window shadows without touching a window
 * or keeping state. The frame functions return a complete list in playing order, each frame built
 * from the one before it. The shadow functions turn a depth and a size into clips, an outline, a
 * blur size and a picture position.
 */
#include "skin/animation_logic.h"

#include <cmath>

namespace bn::skin {

namespace {

constexpr int kOpaqueAlpha = 255;
constexpr int kSleepBase = 20;
constexpr double kPulseShare = 0.02;
constexpr double kBlurShare = 0.6;
constexpr double kOutlineInset = 0.15;
constexpr int kSideGap = 5;

// A clip through a plain rectangle.
ShadowClip plain(int x, int y, int w, int h) { return {{x, y, w, h}, false, {}}; }

}  // namespace

std::vector<AnimationFrame> shrink_frames(int x, int y, int width, int height) {
  // The steps are taken once from the starting size, so each frame shrinks by the same amount.
  // Halving an odd step rounds down: with dw = 31 the left edge moves 15 pixels and the right edge
  // 16.
  const int dw = width / kAnimationFrames, dh = height / kAnimationFrames;
  std::vector<AnimationFrame> frames;
  int alpha = kOpaqueAlpha;
  for (int i = 1; i <= kAnimationFrames; ++i) {
    x += dw / 2;
    y += dh / 2;
    width -= dw;
    height -= dh;
    alpha -= kAnimationAlphaStep;
    frames.push_back({x, y, width, height, alpha, kSleepBase - i});
  }
  return frames;
}

std::vector<AnimationFrame> pulse_frames(int x, int y, int width, int height) {
  // A 400-pixel width changes by 8 a frame; below 50 pixels the step truncates to 0 and that
  // dimension stays fixed while the window fades.
  const int dw = static_cast<int>(width * kPulseShare), dh = static_cast<int>(height * kPulseShare);
  std::vector<AnimationFrame> frames;
  int alpha = kOpaqueAlpha;
  for (int i = 1; i <= kAnimationFrames; ++i) {
    alpha -= kAnimationAlphaStep;
    // The sign reverses both the move and the resize after half the frames, while alpha keeps
    // falling throughout.
    const int sign = i <= kAnimationFrames / 2 ? 1 : -1;
    x += sign * (dw / 2);
    y += sign * (dh / 2);
    width -= sign * dw;
    height -= sign * dh;
    frames.push_back({x, y, width, height, alpha, kSleepBase - 2 * i});
  }
  return frames;
}

std::vector<ShadowClip> shadow_clips(int sides, int depth, int x, int y, int w, int h) {
  const int f = depth;
  if (f < 1) return {};
  if (sides == kShadowWhole) return {plain(x, y, w, h)};
  if (sides == kShadowAllRound) return {{{x, y, w, h}, true, {x + f, y + f, w - 2 * f, h - 2 * f}}};
  std::vector<ShadowClip> clips;
  const bool top = sides & kShadowTop, bottom = sides & kShadowBottom;
  // The strips start at x + f, leaving the left corners to the left side. With w = 100 and f = 10,
  // a right shadow makes them 90 long, reaching the right edge; without one they are 80 and stop
  // 10 short.
  const int strip = (sides & kShadowRight) ? w - f : w - 2 * f;
  if (top) clips.push_back(plain(x + f, y, strip, f));
  if (bottom) clips.push_back(plain(x + f, y + h - f, strip, f));
  if (sides & kShadowLeft) {
    // For h = 100 and f = 10 the left clip covers 0 to 100 with both strips, 15 to 100 with the
    // bottom only, 0 to 80 with the top only, and 15 to 90 with neither.
    if (top && bottom)
      clips.push_back(plain(x, y, f, h));
    else if (bottom)
      clips.push_back(plain(x, y + f + kSideGap, f, h - f - kSideGap));
    else if (top)
      clips.push_back(plain(x, y, f, h - 2 * f));
    else
      clips.push_back(plain(x, y + f + kSideGap, f, h - 2 * f - kSideGap));
  }
  if (sides & kShadowRight) {
    // Both forms end at h - f, above the bottom strip, which already holds the right corner.
    // Without a top strip the clip starts 5 pixels lower.
    if (top)
      clips.push_back(plain(x + w - f, y + f, f, h - 2 * f));
    else
      clips.push_back(plain(x + w - f, y + f + kSideGap, f, h - 2 * f - kSideGap));
  }
  return clips;
}

Box shadow_outline(int sides, int depth, int width, int height) {
  if (sides == kShadowWhole) return {0, 0, width, height};
  const int f = depth;
  // Depth 8 gives r = 1, so a 100 x 100 window gets the box (10, 9, 80, 81): 10 pixels free at the
  // left, right and bottom, 9 at the top.
  const int r = static_cast<int>(std::lround(f * kOutlineInset));
  return {f + 2, f + r, width - 2 * f - 4, height - 2 * f - 2 - r};
}

Extent shadow_blur_size(int depth, int width, int height) {
  // Also keeps the divisor below above zero. Depth 10 makes it 6, so 300 x 150 becomes 50 x 25.
  if (depth < 1 || width <= 0 || height <= 0) return {};
  const double s = depth * kBlurShare;
  return {static_cast<int>(std::floor(width / s)), static_cast<int>(std::floor(height / s))};
}

std::optional<PicturePoint> shadow_picture_at(int mode, int x, int y, int width, int height, int depth) {
  if (mode == 1) return PicturePoint{x, y};
  if (mode != 0) return std::nullopt;
  // A negative coordinate counts back from the far edge less twice the depth: x = -5 with width
  // 300 and depth 10 gives 275. Zero counts from the near edge.
  return PicturePoint{x >= 0 ? x : width + x - 2 * depth, y >= 0 ? y : height + y - 2 * depth};
}

}  // namespace bn::skin
