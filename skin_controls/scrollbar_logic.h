// The painted scrollbar covers decided apart from Win32 so that both builds test them:
// from the cover's size, the arrow size and thumb span the system reports, and the
// orientation, where the part rectangles lie (kept for the hit test), where the thumb,
// the two arrow buttons with their inner highlights and the arrow pictures are drawn, and
// which part a point hits. Portable (no windows.h); skin_controls/scrollbar_win32.cpp
// paints the plan over the background.
//
//   const ScrollBarPlan plan = plan_scrollbar(ScrollOrientation::vertical, {w, h, d, top, bottom, false}, hot, 7, 4);
//   store(plan.parts);  ...  if (plan.thumb) fill(plan.thumb_path);
//   const ScrollBarPart part = hit_test_scroll_parts(stored_parts, x, y);
//
// Every function is total: any input gives a defined result.
#pragma once

#include "skin/layout.h"

namespace bn::skin_controls {

using bn::skin::Edges;

enum class ScrollOrientation { vertical, horizontal };

// The hot part, also the hit test's answer.
enum class ScrollBarPart : int { none = 0, thumb = 1, first_arrow = 3, second_arrow = 4 };

// The three part rectangles {left, top, right, bottom} in the cover's coordinates.
struct ScrollParts {
  Edges first_arrow, second_arrow, thumb;
  bool operator==(const ScrollParts&) const = default;
};

struct ScrollFacts {
  int width = 0, height = 0;           // the cover's size
  int arrow = 0;                       // the arrow-button size the system reports (d)
  int thumb_start = 0, thumb_end = 0;  // from the bar's start
  bool unavailable = false;            // the bar as a whole is unavailable: no thumb, no hot arrow
};

// A rounded-rectangle path {x, y, width, height, corner}.
struct RoundBox {
  float x = 0, y = 0, width = 0, height = 0;
  int corner = 0;
  bool operator==(const RoundBox&) const = default;
};
struct FloatPoint {
  float x = 0, y = 0;
  bool operator==(const FloatPoint&) const = default;
};

struct ArrowButton {
  RoundBox path, highlight;
  FloatPoint gradient_from, gradient_to;  // the hot fill's line
  int glyph_x = 0, glyph_y = 0;           // the arrow picture, unscaled
  bool hot = false;
  bool operator==(const ArrowButton&) const = default;
};

struct ScrollBarPlan {
  ScrollParts parts;
  FloatPoint track_to;  // the track gradient runs from (0, 0) to here
  bool thumb = false;
  bool thumb_hot = false;
  RoundBox thumb_path;
  FloatPoint thumb_gradient_from, thumb_gradient_to;
  ArrowButton first, second;
};

// `glyph_width` x `glyph_height` is the size of the first arrow's picture (the second
// has the same size).
ScrollBarPlan plan_scrollbar(ScrollOrientation orientation, const ScrollFacts& facts, ScrollBarPart hot,
                             int glyph_width, int glyph_height);

// The part whose rectangle holds (x, y), edges included, tried in the order first arrow,
// second arrow, thumb; none when no rectangle does.
ScrollBarPart hit_test_scroll_parts(const ScrollParts& parts, int x, int y);

}  // namespace bn::skin_controls
