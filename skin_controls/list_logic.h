// List-type controls and headers decided apart from Win32 so that both builds test them:
// the frame line of a list control in each state, how it answers WM_ERASEBKGND by class,
// which way its WM_PAINT goes (copied from the control canvas while the window is dragged,
// painted afresh, or left to the control), the hover step, and for headers the item under
// the mouse (with a dead zone at each divider), the last column's stretch, the icon's x and
// the hover and press steps. Portable (no windows.h); skin_controls/list_win32.cpp and
// header_win32.cpp carry them out.
//
//   const FrameLine line = list_frame_line(hovered, focused, list_focus_frame_enabled, w, h, theme_colour);
//   if (list_paint_route(cls, transparent, paints_afresh(needs_repaint, moving, notified), restoring) == ...)
//   const int item = header_item_at(item_spans, x);
//
// Every function is total: any input gives a defined result.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "skin/colour.h"
#include "skin/geometry.h"
#include "skin_controls/control_logic.h"

namespace bn::skin_controls {

using bn::skin::Box;
using bn::skin::Colorref;

// A pixel of what a native control draws laid over what lies behind it, from two
// renderings of the control, one over black and one over white (pixels 0x??RRGGBB): per
// channel on_black + (on_white - on_black) x under / 255, opaque. A pixel the control
// covers fully keeps its colour, one it leaves free shows `under`, and an anti-aliased
// text edge blends with `under` by its coverage instead of with a key colour (an inverting
// focus rectangle comes out inverted).
std::uint32_t lay_over(std::uint32_t on_black, std::uint32_t on_white, std::uint32_t under);

enum class ListClass { list_box, combo_list, list_view, tree_view, ip_address, date_time, other };
ListClass list_class_of(std::string_view class_name);

// The frame line: a rectangle outline {x, y, width, height} of a pen width, colour and
// alpha.
struct FrameLine {
  Box box;
  int pen_width = 1;
  Colorref colour = 0;
  int alpha = 0;
  bool operator==(const FrameLine&) const = default;
};
// Hovered with the hover-frame switch on: 2 pixels in the theme at (1, 1); hovered with it
// off, or focused: 1 pixel in the theme; else 1 faint black pixel.
FrameLine list_frame_line(bool hovered, bool focused, bool hover_frame_switch, int width, int height, Colorref theme);

// WM_ERASEBKGND: passed on; answered 1 with a transparent background mode; or answered
// with the previous text colour after setting the control's own.
enum class EraseAnswer { forward, transparent, transparent_with_text_colour };
EraseAnswer list_erase_answer(ListClass cls, bool owner_drawn, bool transparency);

// WM_PAINT's first step: needs_repaint becomes 1 unless the owning window is being dragged
// and the control has had no hover notification (then it keeps its value); true when the
// control is to be painted afresh.
bool paints_afresh(int& needs_repaint, bool window_moving, bool hover_notified);

enum class ListPaintRoute {
  from_canvas,      // copy the control's image from the control canvas
  tree_view,        // the tree drawn over black and over white, laid over what lies behind it
  snapshot,         // the control drawn into what lies behind it (a list box laid over it as a tree)
  wait_for_window,  // a list view of a window being restored: painted after the window
  forward,          // left to the control
};
ListPaintRoute list_paint_route(ListClass cls, bool transparency, bool afresh, bool window_restoring);

// A mouse move over list control `index`: true when its hovered frame has to be painted
// (the pair changes only then).
bool list_hover_move(HoverPair& pair, int index);

// --- Headers ----------------------------------------------------------------------------
inline constexpr int kHeaderDeadZone = 5;

struct ItemSpan {
  int left = 0, right = 0;
};
// The 1-based item whose span holds x at least 5 pixels from either edge; 0 for none.
int header_item_at(const std::vector<ItemSpan>& items, int x);
// The painted width of an item: the last item of a list view's header that ends left of the
// list view's client right edge reaches that edge; any other keeps its width.
int header_painted_width(bool last_item, bool in_list_view, int left, int width, int list_client_right);
// The x of an item's icon (and with it its caption): right-aligned (format bit 1) and
// centred (bit 2) captions that fit beside the icon and margin are placed so, anything
// else starts at the margin.
int header_icon_x(int format, int width, int icon_width, int margin, int text_width);

// An item's gradients, {top colour, alpha, bottom colour, alpha}, first to last: the base
// (white to theme with button style, theme 60 to 10 without), then the hot and pressed
// fills of a button-style header.
struct TileFill {
  Colorref top = 0;
  int top_alpha = 0;
  Colorref bottom = 0;
  int bottom_alpha = 0;
  bool operator==(const TileFill&) const = default;
};
std::vector<TileFill> header_tile_fills(bool buttons, bool hot, bool pressed, Colorref theme);

// The hover and press state of one header.
struct HeaderState {
  bool buttons = false;
  bool hovered = false;
  int hot_item = 0;
  int painted_hot_item = 0;
  bool pressed = false;
  int pressed_item = 0;
  bool operator==(const HeaderState&) const = default;
};
// A mouse move onto `item` (0: a dead zone or past the last item): true when the header
// repaints.
bool header_mouse_move(HeaderState& state, int item);
void header_mouse_leave(HeaderState& state);
void header_button_down(HeaderState& state);
void header_button_up(HeaderState& state);

}  // namespace bn::skin_controls
