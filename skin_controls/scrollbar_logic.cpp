/*
 * Turns a scrollbar's size, arrow size and thumb span into the rectangles and paths to paint, and
 * finds the part under a point. plan_scrollbar does the layout, and the parts it returns are what
 * hit_test_scroll_parts expects later. Nothing is stored here, so the caller must keep those parts
 * and plan again when the facts change.
 */
#include "skin_controls/scrollbar_logic.h"

namespace bn::skin_controls {

namespace {

constexpr int kButtonLength = 15;  // an arrow button's path along the bar
constexpr int kButtonCorner = 5, kHighlightCorner = 3, kThumbCorner = 5;

// Cuts toward zero, so a picture offset of -0.5 becomes 0, not -1.
int trunc_of(float v) { return static_cast<int>(v); }

// Right and bottom count as inside, unlike in PtInRect.
bool inside(const Edges& r, int x, int y) { return x >= r.left && x <= r.right && y >= r.top && y <= r.bottom; }

}  // namespace

ScrollBarPlan plan_scrollbar(ScrollOrientation orientation, const ScrollFacts& f, ScrollBarPart hot, int glyph_width,
                             int glyph_height) {
  const int W = f.width, H = f.height, d = f.arrow, tT = f.thumb_start, tB = f.thumb_end;
  const float w = static_cast<float>(glyph_width), h = static_cast<float>(glyph_height);
  const float fd = static_cast<float>(d), fL = static_cast<float>(tB - tT);
  const float ft = static_cast<float>(tT);
  const float button = static_cast<float>(kButtonLength);
  ScrollBarPlan plan;
  // An unavailable bar only clears these flags; the thumb's rectangle and path are still filled
  // in, so painters must check plan.thumb.
  plan.thumb = !f.unavailable;
  plan.thumb_hot = plan.thumb && hot == ScrollBarPart::thumb;
  plan.first.hot = !f.unavailable && hot == ScrollBarPart::first_arrow;
  plan.second.hot = !f.unavailable && hot == ScrollBarPart::second_arrow;
  if (orientation == ScrollOrientation::vertical) {
    const float fW = static_cast<float>(W), fH = static_cast<float>(H);
    // For a 17 x 200 bar with arrow 17 and thumb 40 to 90: first arrow {1, 1, 15, 17}, second {1,
    // 183, 15, 199}, thumb {1, 40, 18, 90}.
    plan.parts = {{1, 1, W - 2, 17}, {1, H - 17, W - 2, H - 1}, {1, tT, d + 1, tB}};
    plan.track_to = {fW, 0};
    // Only the thumb is centred across the bar: with width 21 and arrow 17 it starts at x = 3,
    // while the arrow buttons stay at 1.
    plan.thumb_path = {(fW - fd) / 2 + 1, ft, fd - 3, fL - 1, kThumbCorner};
    plan.thumb_gradient_from = {1, ft};
    plan.thumb_gradient_to = {fd - 2, ft};
    plan.first.path = {1, 1, fd - 3, button, kButtonCorner};
    plan.first.highlight = {2, 2, fd - 5, 12, kHighlightCorner};
    plan.first.gradient_from = {1, 1};
    plan.first.gradient_to = {fd - 2, 1};
    plan.first.glyph_x = trunc_of((fd - w) / 2);
    // A picture 4 high gives (15 - 4) / 2 + 2 = 7.5, so 7; the second button's at height 200 gives
    // 190.
    plan.first.glyph_y = trunc_of((button - h) / 2 + 2);
    plan.second.path = {1, fH - 17, fd - 3, button, kButtonCorner};
    plan.second.highlight = {2, fH - 15, fd - 5, 12, kHighlightCorner};
    plan.second.gradient_from = {1, fH - 17};
    plan.second.gradient_to = {fd - 2, fH - 17};
    plan.second.glyph_x = trunc_of((fd - w) / 2);
    plan.second.glyph_y = trunc_of(fH - 15 + (button - h) / 2);
  } else {
    const float fW = static_cast<float>(W), fH = static_cast<float>(H);
    plan.parts = {{1, 1, 17, H - 2}, {W - 17, 1, W - 4, H - 1}, {tT, 1, tB, d + 1}};
    // The gradients run across the bar, so here they go from top to bottom.
    plan.track_to = {0, fH};
    plan.thumb_path = {ft, (fH - fd) / 2 + 1, fL - 1, fd - 3, kThumbCorner};
    plan.thumb_gradient_from = {ft, 1};
    plan.thumb_gradient_to = {ft, fd - 2};
    plan.first.path = {1, 1, button, fd - 3, kButtonCorner};
    plan.first.highlight = {2, 2, 12, fd - 5, kHighlightCorner};
    plan.first.gradient_from = {1, 1};
    plan.first.gradient_to = {1, fd - 2};
    plan.first.glyph_x = trunc_of((button - w) / 2 + 2);
    plan.first.glyph_y = trunc_of((fd - h) / 2);
    plan.second.path = {fW - 17, 1, button, fd - 3, kButtonCorner};
    plan.second.highlight = {fW - 15, 2, 12, fd - 5, kHighlightCorner};
    plan.second.gradient_from = {fW - 17, 1};
    plan.second.gradient_to = {fW - 17, fd - 2};
    plan.second.glyph_x = trunc_of(fW - 17 + (button - w) / 2);
    plan.second.glyph_y = trunc_of((fd - h) / 2);
  }
  return plan;
}

ScrollBarPart hit_test_scroll_parts(const ScrollParts& parts, int x, int y) {
  // The order settles shared edges: if the first arrow ends at 17 and the thumb starts there, a
  // point at 17 is the arrow's.
  if (inside(parts.first_arrow, x, y)) return ScrollBarPart::first_arrow;
  if (inside(parts.second_arrow, x, y)) return ScrollBarPart::second_arrow;
  if (inside(parts.thumb, x, y)) return ScrollBarPart::thumb;
  return ScrollBarPart::none;
}

}  // namespace bn::skin_controls
