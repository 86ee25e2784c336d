/*
 * Turns style bits, client sizes and tab rectangles into plain rectangles, fills and path steps,
 * without drawing or calling a window. A tab control's style is first mapped to a side, and that
 * side then picks the case in the body, fill and outline functions, so a change to one side
 * usually has to be followed through all of them. The outline boxes are made to be passed to
 * tab_outline_pieces, which turns them into lines and arcs. Nothing is kept between calls: each
 * result depends on the arguments alone.
 */
#include "skin_controls/container_logic.h"

namespace bn::skin_controls {

namespace {

constexpr Colorref kWhite = 0xFFFFFF;
constexpr std::uint32_t kVertical = 0x80, kRightOrBottom = 0x2;
constexpr std::uint32_t kAlignLeft = 0x100, kAlignRight = 0x200;
constexpr int kCaptionInset = 10;

float f(int v) { return static_cast<float>(v); }
PathStep line(float x1, float y1, float x2, float y2) { return {PathStep::kLine, x1, y1, 0, 0, 0, 0, x2, y2}; }
PathStep arc(float x, float y, float size, float start) { return {PathStep::kArc, x, y, size, size, start, 90}; }

TabFill gradient(int x1, int y1, int x2, int y2, Colorref c1, int a1, Colorref c2, int a2) {
  return {true, f(x1), f(y1), f(x2), f(y2), c1, c2, a1, a2};
}

}  // namespace

TabSide tab_orientation(std::uint32_t style) {
  const bool vertical = (style & kVertical) != 0, second = (style & kRightOrBottom) != 0;
  if (vertical) return second ? TabSide::right : TabSide::left;
  return second ? TabSide::bottom : TabSide::top;
}

TabFrame tab_body_and_seam(TabSide side, int R, int B, int rows, const Edges& s, bool has_selection) {
  const Edges sel = has_selection ? s : Edges{};
  const int iw = sel.right - sel.left, ih = sel.bottom - sel.top;
  TabFrame frame;
  switch (side) {
    case TabSide::top:
      // With a selected tab of {2, 2, 62, 22} and 2 rows, ih is 20: the body starts at 41 and the
      // seam is {3, 21, 61, 24}. The seam stays 1 pixel inside the tab at both ends, so the tab's
      // side lines are not wiped.
      frame.body = {0, ih * rows + 1, R, B};
      frame.seam = {sel.left + 1, sel.bottom - 1, sel.right - 1, sel.bottom + 2};
      break;
    case TabSide::left:
      frame.body = {iw * rows + 1, 0, R, B};
      frame.seam = {sel.right - 1, sel.top + 1, sel.right + 2, sel.bottom - 1};
      break;
    case TabSide::right:
      frame.body = {0, 0, R - iw * rows - 1, B};
      frame.seam = {sel.left - 1, sel.top + 1, sel.left + 2, sel.bottom - 1};
      break;
    case TabSide::bottom:
      frame.body = {0, 0, R, B - ih * rows - 1};
      frame.seam = {sel.left + 1, sel.top - 1, sel.right - 1, sel.top + 1};
      break;
  }
  // A tab 2 pixels wide or less leaves no strip: left 10 and right 12 give a seam from 11 to 11,
  // which is set to zeros here.
  if (!has_selection || !frame.has_seam()) frame.seam = {};
  return frame;
}

std::vector<TabFill> tab_fills(TabSide side, bool selected, bool coloured, Colorref container_colour,
                               int container_alpha, Colorref theme, int L, int T, int W, int H) {
  // On a selected tab the white is strongest at the outer edge and fades to alpha 0 towards the
  // body, so the gradient's direction changes with the side.
  if (selected) {
    switch (side) {
      case TabSide::top:
        if (coloured) return {};
        return {gradient(L, T, L, T + H, kWhite, 150, kWhite, 0)};
      case TabSide::left:
        return {gradient(L, T, L + W, T, kWhite, 200, theme, 0)};
      case TabSide::bottom:
        return {gradient(L, T, L, T + H, kWhite, 0, kWhite, 200)};
      case TabSide::right:
        return {gradient(L, T, L + W, T, kWhite, 0, kWhite, 200)};
    }
    return {};
  }
  std::vector<TabFill> fills{TabFill{false, 0, 0, 0, 0, kWhite, 0, 80, 0}};
  TabFill second;
  switch (side) {
    case TabSide::top:
      second = gradient(L, T, L, T + H, kWhite, 80, theme, 10);
      break;
    case TabSide::left:
      second = gradient(L, T, L + W, T, kWhite, 80, theme, 10);
      break;
    case TabSide::bottom:
      second = gradient(L, T, L, T + H, theme, 10, kWhite, 80);
      break;
    case TabSide::right:
      second = gradient(L + 1, T, L + W - 1, T, theme, 10, kWhite, 80);
      break;
  }
  // Equal colours and alphas at both ends make the gradient a flat tint over the white fill below
  // it. The mask keeps the low 8 bits, so an alpha of 300 becomes 44.
  if (coloured) {
    second.colour1 = second.colour2 = container_colour;
    second.alpha1 = second.alpha2 = container_alpha & 0xFF;
  }
  fills.push_back(second);
  return fills;
}

std::vector<PathStep> tab_outline_pieces(TabOutline outline, int xi, int yi, int wi, int hi, int ri) {
  const float x = f(xi), y = f(yi), w = f(wi), h = f(hi), r = f(ri), half = r / 2;
  switch (outline) {
    case TabOutline::top: {
      const auto steps = bn::skin::tab_outline_top(xi, yi, wi, hi, ri);
      return {steps.begin(), steps.end()};
    }
    case TabOutline::right:
      return {line(x, y, x + w - r, y), arc(x + w - r, y, r, 270), line(x + w, y + r, x + w, y + h - r),
              arc(x + w - r - 1, y + h - r - 1, r + 1, 0), line(x + w - r, y + h, x, y + h)};
    case TabOutline::left:
      // The side next to the body is left open. For a 60 x 20 box at the origin with r 5, the
      // first line stops at x 2.5 and the next starts at y 2.5, which leaves the gap that becomes
      // the cut corner.
      return {line(x + w, y, x + half, y), line(x, y + half, x, y + h - half), line(x + half, y + h, x + w, y + h)};
    case TabOutline::bottom:
      return {line(x, y, x, y + h - half), line(x + half, y + h, x + w - half, y + h),
              line(x + w, y + h - half, x + w, y)};
  }
  return {};
}

TabOutlineBox tab_outline_box(TabSide side, int L, int T, int W, int H) {
  switch (side) {
    case TabSide::left:
      return {TabOutline::left, L, T, W - 1, H - 1};
    case TabSide::bottom:
      return {TabOutline::bottom, L, T, W - 1, H - 1};
    case TabSide::right:
      return {TabOutline::right, L + 1, T, W, H - 1};
    case TabSide::top:
      break;
  }
  return {TabOutline::top, L, T, W - 1, H - 1};
}

TabOutlineBox tab_inner_outline_box(TabSide side, int L, int T, int W, int H) {
  switch (side) {
    case TabSide::left:
      // One pixel inside the outer outline on the closed sides: T + 1 with H - 3 ends at T + H -
      // 2, where the outer one ends at T + H - 1.
      return {TabOutline::left, L + 1, T + 1, W - 1, H - 3};
    case TabSide::bottom:
      return {TabOutline::bottom, L + 1, T + 1, W - 3, H - 3};
    case TabSide::right:
      return {TabOutline::right, L + 1, T + 1, W - 3, H - 3};
    case TabSide::top:
      break;
  }
  return {TabOutline::top, L + 1, T + 1, W - 3, H - 1};
}

CaptionPlace group_box_caption_box(int W, std::uint32_t style, int tw, int font_size) {
  const bool left = (style & kAlignLeft) != 0, right = (style & kAlignRight) != 0;
  int x = W - tw - kCaptionInset;
  if (left && right)
    x = (W - tw) / 2;
  else if (left)
    x = kCaptionInset;
  // The same strip in two forms, as x, y, width, height and as edges. With W 200, tw 60 and font
  // size 12, a centred caption has x 70 and both cover y 1 to 16.
  return {{x, 1, tw, font_size + 3}, {x, 1, x + tw, font_size + 4}};
}

int erase_sets_full_repaint(int needs_full_repaint, bool moving, bool sizing, bool active) {
  if (needs_full_repaint == 1) return 1;
  if (moving) return sizing ? needs_full_repaint : 0;
  return active ? 1 : 0;
}

Box docked_child_rect(int top, int left, bool fill_width, int R, int B) {
  if (fill_width) return {2, top, R - 4, B - top};
  return {left, top, R - left - 2, B - top - 2};
}

}  // namespace bn::skin_controls
