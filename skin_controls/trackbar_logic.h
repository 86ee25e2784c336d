// Skinned trackbars and progress bars decided apart from Win32, so that both builds test
// them: where the ticks sit by style, and what a trackbar draws (its channel, the
// selection mark, the value line, the thumb) and how long a progress bar's bar is.
// Portable (no windows.h); skin_controls/trackbar_win32.cpp reads the facts from the
// native controls and draws the plans.
//
//   TrackbarFacts facts{...};                          // TBM_GETCHANNELRECT, TBM_GETTHUMBRECT, range, ...
//   const TrackbarGeometry g = trackbar_geometry(facts);
//   if (g.selection) draw_rectangle(*g.selection);
//   const auto bar = progress_bar_rect(200, 20, false, 50, 0, 100);   // {1, 1, 97, 17}
//
// Every function is total: an empty range draws no selection mark and gives an empty
// progress bar, so nothing divides by zero.
#pragma once

#include <cstdint>
#include <optional>

#include "skin/layout.h"

namespace bn::skin_controls {

using bn::skin::Edges;

// Where a trackbar's ticks sit: 3 none (TBS_NOTICKS), 0 top or left (TBS_TOP), 2 both
// (TBS_BOTH), 1 below or right (the default); tested in that order.
enum class TrackbarTickPlacement : int { top_left = 0, bottom_right = 1, both = 2, none = 3 };
TrackbarTickPlacement tick_placement(std::uint32_t style);

struct RectF32 {
  float x = 0, y = 0, width = 0, height = 0;
  bool operator==(const RectF32&) const = default;
};

struct TrackbarFacts {
  bool vertical = false;
  TrackbarTickPlacement ticks = TrackbarTickPlacement::bottom_right;
  bool selection_range = false;  // TBS_ENABLESELRANGE
  bool hovered = false;
  Edges channel;  // TBM_GETCHANNELRECT as the control gives it
  Edges thumb;    // TBM_GETTHUMBRECT
  int pos = 0, min = 0, max = 0;
  int selection_start = 0, selection_end = 0;
};

struct TrackbarGeometry {
  RectF32 channel;              // the shaded channel
  float gradient_x2 = 0, gradient_y2 = 0;  // its gradient runs from its corner to here
  std::optional<RectF32> selection;        // outline of the selection mark
  RectF32 value_line;                      // outline of the theme-coloured line
  RectF32 thumb;                           // the thumb's circle
};

// The channel comes horizontal-shaped from some systems and already turned for a vertical
// trackbar from others: it is taken as along x across y when it is at least as wide as
// tall, else turned. The selection mark is (s - min) / (max - min) of the channel along,
// and absent for an empty range.
TrackbarGeometry trackbar_geometry(const TrackbarFacts& facts);

// A progress bar's bar of W x H: the rounded shape inside it and its gradient's end points
// (from the first to the second), or nothing when the bar has no length. The fraction
// (pos - low) / (high - low) is kept within 0..1; an empty range (low = high) is 0. A
// vertical bar grows from the bottom.
struct ProgressBar {
  RectF32 shape;
  float x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  bool operator==(const ProgressBar&) const = default;
};
std::optional<ProgressBar> progress_bar_rect(int W, int H, bool vertical, int pos, int low, int high);

}  // namespace bn::skin_controls
