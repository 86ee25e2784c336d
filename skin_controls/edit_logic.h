// Edits and ComboBoxes decided apart from Win32 so that both builds test them: the border
// kind an Edit's styles give, the rectangles its border is drawn with in each state, the
// client rectangle inside its window (scrollbars counted as 17 pixels, the rest centred),
// what a ComboBox's painter does for each style, and the hover steps of both classes.
// Portable (no windows.h); skin_controls/edit_win32.cpp and combo_win32.cpp carry them out.
//
//   const EditBorder kind = edit_border_kind(style, ex_style);
//   for (const BorderStroke& s : edit_border_rects(kind, focused, hovered, w, h, theme_colour)) draw(s);
//   const Edges inner = edit_inner_rect({w, h, client_w, client_h, vscroll, hscroll});
//
// Every function is total: any input gives a defined result.
#pragma once

#include <cstdint>
#include <vector>

#include "skin/colour.h"
#include "skin/geometry.h"
#include "skin/layout.h"
#include "skin_controls/control_logic.h"

namespace bn::skin_controls {

using bn::skin::Box;
using bn::skin::Colorref;
using bn::skin::Edges;
using WindowKey = std::uintptr_t;

// Every scrollbar counts this wide (or high) when the client rectangle is placed.
inline constexpr int kAssumedScrollbarSize = 17;

// 0: no border; 1: WS_BORDER; 2: a modal frame, window edge or client edge (a static
// edge alone gives 0). WS_BORDER is tested first.
enum class EditBorder : int { none = 0, line = 1, edge = 2 };
EditBorder edit_border_kind(std::uint32_t style, std::uint32_t ex_style);

// One 1-pixel rectangle outline {x, y, width, height} in a colour at an alpha.
struct BorderStroke {
  Box box;
  Colorref colour = 0;
  int alpha = 0;
  bool operator==(const BorderStroke&) const = default;
};
// The outlines of a width x height Edit, first to last: three when hovered with an edge
// border, one in the theme when focused, one faint black line otherwise; none without a
// border.
std::vector<BorderStroke> edit_border_rects(EditBorder kind, bool focused, bool hovered, int width, int height,
                                            Colorref theme);

struct EditFacts {
  int window_width = 0, window_height = 0;
  int client_width = 0, client_height = 0;
  bool vscroll = false, hscroll = false;
};
// The client rectangle in window coordinates: client and scrollbars centred in the window
// (halves rounded down).
Edges edit_inner_rect(const EditFacts& facts);

// A mouse move over Edit `index` whose parent is `parent`: true when its hover look has to
// be painted (it is not the Edit painted hovered already, in this parent).
bool edit_hover_move(HoverPair& pair, WindowKey& painted_parent, int index, WindowKey parent);
// A mouse move over ComboBox `index`: true when its hover look has to be painted.
bool combo_hover_move(HoverPair& pair, int index);

// What the ComboBox painter does for the low style bits (1 simple, 2 drop-down, 3 list).
struct ComboPlan {
  bool key_every_child = false;  // simple and drop-down list; else only the first child
  bool drop_button = false;      // drop-down and drop-down list
  bool draws_text = false;       // drop-down list
  bool operator==(const ComboPlan&) const = default;
};
ComboPlan combo_plan(std::uint32_t style);
// The keyed area of a child at `area` (relative to the ComboBox): a list part 2 pixels
// inside its rectangle on every side, anything else as it is.
Box combo_key_area(const Box& area, bool list_part);

}  // namespace bn::skin_controls
