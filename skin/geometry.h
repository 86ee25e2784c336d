// The geometry of the engine's drawing primitives, decided apart from the drawing so that
// both builds test it: the faded edge bands of a skin picture, the arcs and lines of the
// two path outlines, the sizes of the glow text's off-screen pictures and the offsets at
// which both text renderers draw their copies of the text. Portable (no windows.h); the
// Windows part (skin/drawing.h) carries these plans out through the GDI+ layer.
#pragma once

#include <array>
#include <optional>
#include <vector>

namespace bn::skin {

struct Box {
  int x = 0, y = 0, width = 0, height = 0;
  bool operator==(const Box&) const = default;
};

struct Offset {
  float dx = 0, dy = 0;
  bool operator==(const Offset&) const = default;
};

// --- Skin picture with faded edges ------------------------------------------------------
// One end of a band's gradient: the band colour, or white, at an alpha.
struct FadeStop {
  bool white = false;
  int alpha = 0;
  bool operator==(const FadeStop&) const = default;
};

struct FadeBand {
  int from_x = 0, from_y = 0, to_x = 0, to_y = 0;  // the gradient's line
  FadeStop start, end;
  Box fill;  // the rectangle filled with it
  bool operator==(const FadeBand&) const = default;
};

inline constexpr int kFadeRightAndBottom = 1;  // the default side
inline constexpr int kFadeLeftAndBottom = 0;

// The band width (the given one, else floor(0.3 x width)) and the two bands of a
// width x height picture: right and bottom for side 1, left and bottom for side 0.
struct FadePlan {
  int band = 0;
  std::array<FadeBand, 2> bands;
};
FadePlan plan_fade_bands(int width, int height, std::optional<int> band, int side = kFadeRightAndBottom);

// --- Path outlines ------------------------------------------------------------------------
struct PathStep {
  enum Kind { kLine, kArc } kind = kLine;
  // A line from (x, y) to (x2, y2); an arc in the box (x, y, width, height) from `start`
  // sweeping `sweep` degrees.
  float x = 0, y = 0, width = 0, height = 0, start = 0, sweep = 0, x2 = 0, y2 = 0;
  bool operator==(const PathStep&) const = default;
};

// The corner size add_round_rect uses: clamped to 1..100.
int clamp_corner(int corner);
// The four corner arcs of the closed rounded rectangle, in path order (top right, bottom
// right one pixel larger, bottom left, top left); the figure is closed after them.
std::array<PathStep, 4> round_rect_arcs(float x, float y, float width, float height, int corner);
// The open outline with two rounded top corners: line, arc, line, arc, line.
std::array<PathStep, 5> tab_outline_top(int x, int y, int width, int height, int corner);

// --- Text renderers ---------------------------------------------------------------------
inline constexpr int kGlowScale = 4;

// What draw_text_glow makes off screen for a layout of that size: the full picture
// (trunc of the layout's size), the shrunk one (its size divided by the scale, truncated)
// and where the enlarged copy is drawn back on its own bitmap (at (1, 1) in full size).
// `valid` is false for a scale below 1, which the renderer refuses.
struct GlowPlan {
  bool valid = false;
  int full_width = 0, full_height = 0;
  int small_width = 0, small_height = 0;
  Offset enlarged_at{1, 1};
};
GlowPlan plan_glow(float layout_width, float layout_height, int scale = kGlowScale);

// The glow's faint halo: four copies at alpha 60, in drawing order; then the text at (1, 1).
std::array<Offset, 4> glow_halo_offsets();
inline constexpr Offset kGlowTextOffset{1, 1};
inline constexpr int kGlowHaloAlpha = 60;

// The outline of draw_text_plain: four copies at alpha 150 shifted by the outline width,
// right, left, down and up in drawing order; then the text unshifted.
std::array<Offset, 4> outline_offsets(int width = 1);
inline constexpr int kOutlineAlpha = 150;

// The string-format flags both renderers use: LineLimit, with NoWrap when wrap is 0.
int text_format_flags(int wrap);

}  // namespace bn::skin
