// Registered containers decided apart from Win32, so that both builds test them: the side
// a tab control shows its tabs on, its body and the seam strip where the selected tab
// joins the body, how a tab is filled, the tab outlines as lines and arcs for a GDI+
// path, where a group box's caption sits, when an erase request asks for a full repaint,
// where docked children go, and removing a record from a list. Portable (no windows.h);
// skin_controls/container_win32.cpp and container_paint_win32.cpp carry them out.
//
//   const TabSide side = tab_orientation(style);
//   const TabFrame frame = tab_body_and_seam(side, client_right, client_bottom, rows, selected_rect, has_selection);
//   for (const PathStep& p : tab_outline_pieces(TabOutline::top, x, y, w, h, 5)) add_to_path(p);
//   flag = erase_sets_full_repaint(flag, moving, sizing, active);
//
// Rectangles are {left, top, right, bottom}, boxes {x, y, width, height}. Every function
// is total: any input gives a defined result.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "skin/colour.h"
#include "skin/geometry.h"
#include "skin/layout.h"

namespace bn::skin_controls {

using bn::skin::Box;
using bn::skin::Colorref;
using bn::skin::Edges;

// --- Tab controls --------------------------------------------------------------------------
// The side of the tab row: TCS_VERTICAL (0x80) with TCS_RIGHT (0x2) right, 0x2 alone
// bottom, 0x80 alone left, neither top.
enum class TabSide : int { top = 0, left = 1, right = 2, bottom = 3 };
TabSide tab_orientation(std::uint32_t style);

// The body (the client area less the tab rows) and the seam strip of the selected tab,
// from the client's right and bottom, the number of rows and the selected tab's
// rectangle. Without a selection the seam is empty and the body is figured with a tab of
// no size. The seam is 2 pixels across for bottom rows, 3 for the others.
struct TabFrame {
  Edges body;
  Edges seam;  // empty (all 0) when there is nothing to wipe
  bool has_seam() const { return seam.right > seam.left && seam.bottom > seam.top; }
};
TabFrame tab_body_and_seam(TabSide side, int client_right, int client_bottom, int rows, const Edges& selected,
                           bool has_selection);

// One fill of a tab: solid (colour1 only) or a linear gradient from p1 to p2.
struct TabFill {
  bool gradient = false;
  float x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  Colorref colour1 = 0, colour2 = 0;
  int alpha1 = 0, alpha2 = 0;
  bool operator==(const TabFill&) const = default;
};
// The fills of the tab at (L, T, W, H), in order. `coloured`: the container has a colour
// and its parent is not a registered container, so unselected tabs take that colour and
// a selected top tab shows the background.
std::vector<TabFill> tab_fills(TabSide side, bool selected, bool coloured, Colorref container_colour,
                               int container_alpha, Colorref theme, int L, int T, int W, int H);

// The pieces of an open tab outline (lines and arcs, bn::skin::PathStep), in order; GDI+
// joins each piece to the next with a straight line, so left and bottom tabs get corners
// cut at 45 degrees and top and right tabs rounded ones.
using bn::skin::PathStep;
enum class TabOutline { top, left, right, bottom };
std::vector<PathStep> tab_outline_pieces(TabOutline outline, int x, int y, int w, int h, int r);
// The outline of a tab on `side` and, for the selected tab, its inner outline.
struct TabOutlineBox {
  TabOutline outline = TabOutline::top;
  int x = 0, y = 0, w = 0, h = 0;
  bool operator==(const TabOutlineBox&) const = default;
};
TabOutlineBox tab_outline_box(TabSide side, int L, int T, int W, int H);
TabOutlineBox tab_inner_outline_box(TabSide side, int L, int T, int W, int H);

// --- Group boxes ---------------------------------------------------------------------------
// The caption of a group box W wide whose text measures `text_width`: BS_LEFT (0x100)
// with BS_RIGHT (0x200) centred, BS_LEFT alone 10 from the left, otherwise 10 from the
// right. `box` is where the text goes, `rub_out` the strip of the frame wiped under it.
struct CaptionPlace {
  Box box;
  Edges rub_out;
  bool operator==(const CaptionPlace&) const = default;
};
CaptionPlace group_box_caption_box(int W, std::uint32_t style, int text_width, int font_size);

// --- Repaint flags -------------------------------------------------------------------------
// A container's needs_full_repaint after an erase request, from the owning window's state:
// kept at 1; while the window is dragged 0 (kept while it is also sized); otherwise 1
// while the window is active, 0 while it is not.
int erase_sets_full_repaint(int needs_full_repaint, bool moving, bool sizing, bool active);

// --- Docked children -----------------------------------------------------------------------
// Where a docked child goes in a client area right x bottom: with fill_width from x 2 to
// 2 short of the right edge and down to the bottom; otherwise from (left, top) with a
// 2-pixel margin at the right and the bottom.
Box docked_child_rect(int top, int left, bool fill_width, int client_right, int client_bottom);
// Where each docked child of a list goes, by its position in the list; an entry that
// names no window (the blank first one) is skipped.
struct DockedPlace {
  std::size_t entry = 0;
  Box box;
  bool operator==(const DockedPlace&) const = default;
};
template <class Entry>
std::vector<DockedPlace> docked_layout(const std::vector<Entry>& list, int client_right, int client_bottom) {
  std::vector<DockedPlace> places;
  for (std::size_t i = 0; i < list.size(); ++i)
    if (list[i].hwnd)
      places.push_back({i, docked_child_rect(list[i].top, list[i].left, list[i].fill_width != 0, client_right,
                                             client_bottom)});
  return places;
}

// --- Records -------------------------------------------------------------------------------
// Removes the record at a 1-based position; later records move up by one. False, changing
// nothing, for a position outside the list.
template <class Record>
bool remove_record(std::vector<Record>& list, int position) {
  if (position < 1 || position > static_cast<int>(list.size())) return false;
  list.erase(list.begin() + (position - 1));
  return true;
}

}  // namespace bn::skin_controls
