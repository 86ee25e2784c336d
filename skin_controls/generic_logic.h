// Generically skinned controls and custom-drawn labels decided apart from Win32, so that
// both builds test them: whether a control of a window being dragged or active is drawn
// afresh (window_background_flag's rule), how a generic control's messages move its
// full_repaint flag, which way its WM_PAINT goes by class, the geometry of the drop-down
// face, and a custom label's dirty flag, layout rectangle and string-format flags.
// Portable (no windows.h); skin_controls/generic_win32.cpp and label_win32.cpp carry them
// out on real windows.
//
//   if (background_flag(owner_found, record.moving, record.sizing, record.active)) ...
//   entry.full_repaint = full_repaint_after(GenericEvent::erase, entry.full_repaint, toolbar, transparency, flag);
//   switch (generic_paint_route(class_name_of(hwnd), skin_children_enabled, class_painter, entry.full_repaint))
//
// Every function is total: any input gives a defined result.
#pragma once

#include <string_view>

#include "skin/geometry.h"

namespace bn::skin_controls {

using bn::skin::Box;

inline constexpr const char* kToolbarClass = "ToolbarWindow32";

// The rule of window_background_flag: false when the owner index names no skinned window;
// else the owner's sizing flag while it is being moved, its active flag otherwise.
bool background_flag(bool owner_in_table, int moving, int sizing, int active);

// What reaches a generic control, as far as its full_repaint flag goes (it matters for
// toolbars only: their WM_PAINT draws every button afresh while it is 1, and copies the
// toolbar's image from the control canvas while it is 0).
enum class GenericEvent {
  installed,    // a toolbar starts at 1
  mouse_move,   // 1
  button_down,  // 1
  mouse_leave,  // 1
  size,         // a toolbar: 1
  erase,        // with transparency, a toolbar at 0 takes the background flag
  painted,      // paint_toolbar drew every button: 0
};
int full_repaint_after(GenericEvent event, int full_repaint, bool toolbar, bool transparency, bool background_flag);

// The way a generic control's WM_PAINT goes.
enum class GenericPaintRoute {
  forward,         // to the replaced procedure unchanged
  toolbar_full,    // every button painted afresh
  toolbar_cached,  // the toolbar's image copied from the control canvas
  keyed_snapshot,  // painted into a DC by the replaced procedure, keyed onto what lies behind
  keyed_screen,    // what the control shows on screen keyed onto what lies behind
};
// The class name (compared without case), whether child skinning is on, whether the
// control already has a painter of its own class (a record of another class of this
// subsystem names the control: that painter composes it itself) and the full_repaint flag.
GenericPaintRoute generic_paint_route(std::string_view class_name, bool children_skinned, bool class_painter,
                                      int full_repaint);
bool is_toolbar_class(std::string_view class_name);

// The drop-down face over a control's client area at (left, top) of w x h: a 3-pixel
// ring (outer less inner) cleared to white, two outlines, the button box and the arrow's
// top-left corner.
struct DropdownFace {
  Box ring_outer, ring_inner;
  Box dark_outline, faint_outline;  // black at alpha 120 and at alpha 10
  Box button_box;                   // 0xFF8800 at alpha 80, outlined black at alpha 100
  int arrow_x = 0, arrow_y = 0;
  bool operator==(const DropdownFace&) const = default;
};
DropdownFace dropdown_face(int left, int top, int width, int height);

// A custom label's dirty flag: 1 makes its next WM_PAINT draw it afresh, 0 copies its
// image from the control canvas.
enum class LabelEvent {
  moved,    // 1
  sized,    // 1
  shown,    // WM_SHOWWINDOW with wParam 1: 1
  hidden,   // WM_SHOWWINDOW with wParam 0: unchanged
  erase,    // at 0 it takes the background flag
  painted,  // 0
};
int label_dirty_after(LabelEvent event, int dirty, bool background_flag);
// The layout rectangle of a label of w x h: two pixels left of it, six past its right edge.
Box label_layout(int width, int height);
// StringFormatFlagsLineLimit, with NoWrap unless the label wraps.
int label_format_flags(int word_wrap);

}  // namespace bn::skin_controls
