// The shaped panel's decisions, apart from any window: where the body lies inside the
// margin and what figure it has, where the background picture goes, the divider strip and
// its two lines, the ends of the gradient overlay, the margin shadow's outline and clip,
// the border's two figures, the box of a text item, the animation's frame schedule and
// what each operation on an animated item does to it. Portable (no windows.h); the
// Windows side (custom_controls/shaped_panel.h) carries these plans out with GDI+.
//
//   const PanelBox body = panel_body(kMarginAll, 200, 100, 6);       // {6, 6, 188, 88}
//   const PanelFigure figure = body_figure(kShapeRounded, body, 6);  // add_round_rect(.., 6)
//   const PlacedImage at = place_background(kPlaceCentred, body, 100, 50);
//   const FrameSchedule s = frame_schedule(3, {10, 20, 30});         // 100, 200, 300 ms
//
// Coordinates are client pixels; figures, lines and gradient points are reals, so halves
// are not rounded.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "skin/colour.h"

namespace bn::custom_controls {

using bn::skin::ArgbValue;
using bn::skin::Colorref;

enum PanelShape { kShapeRectangle = 0, kShapeRounded = 1, kShapeHorizontalDivider = 2, kShapeVerticalDivider = 3,
                  kShapeEllipse = 4 };
enum PanelMarginSide { kMarginNone = 0, kMarginTop = 1, kMarginBottom = 2, kMarginLeft = 4, kMarginRight = 8,
                       kMarginAll = 15 };
enum PanelImagePlacement { kPlaceCorner = 0, kPlaceRight = 1, kPlaceCentred = 2, kPlaceStretched = 3, kPlaceTiled = 4 };
enum PanelGradientMode { kGradientNone = 0, kGradientDown = 1, kGradientUp = 2, kGradientRight = 3, kGradientLeft = 4,
                         kGradientHorizontalMirrored = 5, kGradientVerticalMirrored = 6 };

inline constexpr int kDefaultMarginSize = 6;
inline constexpr int kDividerAlpha = 120;
inline constexpr int kBorderInnerAlpha = 120;

struct PanelBox {
  int x = 0, y = 0, width = 0, height = 0;
  bool operator==(const PanelBox&) const = default;
};

struct RealBox {
  float x = 0, y = 0, width = 0, height = 0;
  bool operator==(const RealBox&) const = default;
};

// The part of a W x H client area the shape occupies, by margin side and size; all zero
// for a side value that is none of the six.
PanelBox panel_body(int margin_side, int client_width, int client_height, int margin);

// The body's figure: a rectangle, a rounded rectangle (corner size = the margin size) or
// an ellipse; none for the dividers and unknown shapes.
enum class FigureKind { none, rectangle, rounded, ellipse };
struct PanelFigure {
  FigureKind kind = FigureKind::none;
  RealBox box;
  int corner = 0;  // rounded only
  bool operator==(const PanelFigure&) const = default;
};
PanelFigure body_figure(int shape, const PanelBox& body, int margin);

// The border: the body figure through (x, y, w - 1, h - 1) in the border colour, then
// through (x + 1, y + 1, w - 3, h - 3) in white at alpha 120; only with border exactly 1
// and a shape that has a body figure.
struct PanelBorder {
  PanelFigure outer, inner;
  ArgbValue outer_colour = 0, inner_colour = 0;
};
std::optional<PanelBorder> border_plan(int shape, int border, const PanelBox& body, int margin, Colorref colour,
                                       int alpha);

// Where the background picture (iw x ih) goes on the body. `tiled` fills `box` with a
// texture brush aligned to the client origin; `stretched` scales the picture into `box`;
// `at` draws it at its own size.
struct PlacedImage {
  enum Kind { none, at, stretched, tiled } kind = none;
  RealBox box;
  bool operator==(const PlacedImage&) const = default;
};
PlacedImage place_background(int placement, const PanelBox& body, int image_width, int image_height);

// A divider shape: the 4-pixel strip the rest of the repaint is clipped to, the coloured
// line and the white line above (or left of) it.
struct PanelLine {
  float x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  ArgbValue colour = 0;
  bool operator==(const PanelLine&) const = default;
};
struct DividerPlan {
  RealBox strip;
  PanelLine line, highlight;
};
std::optional<DividerPlan> divider_plan(int shape, int client_width, int client_height, Colorref colour);

// The gradient overlay over the bounds of the body figure (or the divider strip): colour
// 1 at `from`, colour 2 at `to`; `mirrored` puts colour 1 at both ends and an even mix in
// the middle (a triangular blend, focus 0.5, scale 0.5). None for mode 0 and unknown modes.
struct GradientPlan {
  float from_x = 0, from_y = 0, to_x = 0, to_y = 0;
  bool mirrored = false;
  ArgbValue colour1 = 0, colour2 = 0;
  bool operator==(const GradientPlan&) const = default;
};
std::optional<GradientPlan> gradient_plan(int mode, const RealBox& bounds, Colorref colour1, int alpha1,
                                          Colorref colour2, int alpha2);

// The margin shadow: a path-gradient over `outline` (an ellipse for shape 4, else a
// rounded rectangle of corner 2m over the whole client area) from the shade colour at
// `centre` to transparent black, the focus scales keeping the colour 10 pixels in; filled
// only inside the clip. A one-side clip is a strip of the margin's width; all four sides
// clip to the ring between the outline and `inner` (corner m + 1 for the rounded form).
struct ShadePlan {
  PanelFigure outline;
  float centre_x = 0, centre_y = 0, focus_x = 0, focus_y = 0;
  ArgbValue centre_colour = 0;
  enum Clip { strip, ring } clip = strip;
  RealBox strip_box;
  PanelFigure inner;
};
std::optional<ShadePlan> shade_plan(int shape, int margin_side, int client_width, int client_height, int margin,
                                    Colorref colour, int alpha);

// Only the low byte of an alpha is ever used.
constexpr int low_byte_alpha(int alpha) { return alpha & 0xFF; }

// A text item's box (left, top, right, bottom): the width given or the measured one, the
// height given or font size + 5.
struct TextBox {
  int left = 0, top = 0, right = 0, bottom = 0;
  bool operator==(const TextBox&) const = default;
};
TextBox text_box(int x, int y, std::optional<int> width, std::optional<int> height, int measured_width, int font_size);

// The frames an animation shows and how long each stays: one entry per frame, in
// milliseconds. No frames in the time dimension is one frame; a frame without a delay in
// the list stays 100 ms; a delay of 0 stays 10 ms (never a busy loop).
struct FrameSchedule {
  std::vector<int> delays_ms;
  int frames() const { return static_cast<int>(delays_ms.size()); }
  int next(int frame) const { return frames() > 0 ? (frame + 1) % frames() : 0; }
};
inline constexpr int kMissingDelayMs = 100;
inline constexpr int kShortestDelayMs = 10;
FrameSchedule frame_schedule(int frame_count, const std::vector<std::int32_t>& delays_hundredths);

// An animated item's life: whether it is told to stop and whether a worker plays it
// (running = not stopped and a worker). What an operation does to it, in order: end the
// old worker (waiting up to `wait_ms` for it), clear the old rectangle on the window from
// the cache, start a new worker.
struct GifItemState {
  bool stopped = false;
  bool has_worker = false;
  bool running() const { return !stopped && has_worker; }
  bool operator==(const GifItemState&) const = default;
};
enum class GifEvent { append, replace, move, stop, resume, destroy };
struct GifStep {
  GifItemState after;
  bool end_worker = false;
  int wait_ms = 0;
  bool clear_old_place = false;
  bool start_worker = false;
  bool operator==(const GifStep&) const = default;
};
inline constexpr int kReplaceWaitMs = 20;
inline constexpr int kStopWaitMs = 200;
GifStep gif_step(GifItemState state, GifEvent event);

}  // namespace bn::custom_controls
