/*
 * Decides from plain numbers how edits and combo boxes are bordered, hovered and keyed, without
 * calling Windows. The kind from edit_border_kind selects the strokes in edit_border_rects. Both
 * hover functions write to a HoverPair, whose kind makes a move from an edit to a combo repaint
 * even at an equal index.
 */
#include "skin_controls/edit_logic.h"

namespace bn::skin_controls {

namespace {

constexpr std::uint32_t kBorderStyle = 0x800000;              // WS_BORDER
constexpr std::uint32_t kEdgeExStyles = 0x1 | 0x100 | 0x200;  // modal frame, window edge, client edge
constexpr Colorref kWhite = 0xFFFFFF, kBlack = 0;
constexpr int kEditHoverKind = 1, kComboHoverKind = 3;

// Floor of a / 2 for any sign.
int half_down(int a) { return a >= 0 ? a / 2 : -((-a + 1) / 2); }

}  // namespace

EditBorder edit_border_kind(std::uint32_t style, std::uint32_t ex_style) {
  if (style & kBorderStyle) return EditBorder::line;
  return (ex_style & kEdgeExStyles) ? EditBorder::edge : EditBorder::none;
}

std::vector<BorderStroke> edit_border_rects(EditBorder kind, bool focused, bool hovered, int width, int height,
                                            Colorref theme) {
  if (kind == EditBorder::none) return {};
  const Box outer{0, 0, width - 1, height - 1};
  // Hover outranks focus, but only for an edge border; a hovered line border looks as it does
  // without the mouse.
  if (hovered && kind == EditBorder::edge)
    return {{outer, kWhite, 60}, {outer, theme, 90}, {Box{1, 1, width - 3, height - 3}, theme, 180}};
  if (focused) return {{outer, theme, 180}};
  return {{outer, kBlack, 80}};
}

Edges edit_inner_rect(const EditFacts& f) {
  // A window 204 wide with a client width of 200 and no scroll bar gives left 2 and right 202. The
  // difference can be negative when the assumed scroll bar size is too large: -3 gives -2, not -1.
  const int left = half_down(f.window_width - (f.client_width + (f.vscroll ? kAssumedScrollbarSize : 0)));
  const int top = half_down(f.window_height - (f.client_height + (f.hscroll ? kAssumedScrollbarSize : 0)));
  return {left, top, left + f.client_width, top + f.client_height};
}

bool edit_hover_move(HoverPair& pair, WindowKey& painted_parent, int index, WindowKey parent) {
  pair.current_index = index;
  if (pair.current_index == pair.painted_index && pair.kind == kEditHoverKind && parent == painted_parent) return false;
  pair.painted_index = index;
  pair.kind = kEditHoverKind;
  painted_parent = parent;
  return true;
}

bool combo_hover_move(HoverPair& pair, int index) {
  pair.current_index = index;
  // Index 0 asks for a repaint only when the kind changes, yet it is stored, so re-entering the
  // same combo repaints it.
  const bool repaint = (index > 0 && pair.painted_index != index) || pair.kind != kComboHoverKind;
  pair.painted_index = index;
  pair.kind = kComboHoverKind;
  return repaint;
}

ComboPlan combo_plan(std::uint32_t style) {
  ComboPlan plan;
  plan.key_every_child = (style & 1u) != 0;
  plan.drop_button = (style & 2u) != 0;
  plan.draws_text = plan.key_every_child && plan.drop_button;
  return plan;
}

Box combo_key_area(const Box& area, bool list_part) {
  if (!list_part) return area;
  return {area.x + 2, area.y + 2, area.width - 4, area.height - 4};
}

}  // namespace bn::skin_controls
