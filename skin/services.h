// The services of the skinned standard controls and of the custom-drawn controls that the
// engine calls, as one table of function pointers.
//
// Layering rule: the engine (bn_skin, skin/) never links the controls' libraries;
// bn_skin_controls and bn_custom_controls link bn_skin. The engine therefore calls the
// controls only through this table. Its defaults do nothing (installers, painters) or
// answer "nothing there" (no owner, empty class name, no bitmap, no panel), so the engine
// runs on its own. The controls provide the filled table and the program (and each test
// program) registers it once at start, before init_skin_engine:
//
//   bn::custom_controls::register_control_services();
//   bn::skin::init_skin_engine();
//   ...
//   const auto& services = bn::skin::control_services();
//   services.install_push_buttons(i, hwnd);
//   services.mark_custom_controls_dirty(i);
//
// The standard controls' records a skinned window holds are the engine's own
// (skin/control_records.h); the custom-drawn controls keep their tables to themselves and
// answer the engine through the hooks below. Every member of a registered table is
// callable: a null member is replaced by the default. User-interface thread only.
#pragma once

#include <windows.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "skin/colour.h"

namespace bn::skin {

// A window's font as WM_GETFONT gives it: family name (empty when it has none), size (12
// when the font reports 0) and style bits (1 bold, 2 italic, 4 underline, 8 strike-out).
struct ControlFont {
  std::string name;  // "宋体" when the window has no font
  int size = 12;
  int style = 0;
};

struct ControlServices {
  // The installers skin_window runs on a window's direct children, in this order.
  void (*install_push_buttons)(int window_index, HWND window);
  void (*install_check_and_radio_buttons)(int window_index, HWND window);
  void (*install_edits_and_combos)(int window_index, HWND window);
  void (*install_trackbars)(int window_index, HWND window);
  void (*install_progress_bars)(int window_index, HWND window);
  void (*install_list_controls)(int window_index, HWND window);
  void (*install_updowns)(int window_index, HWND window);
  void (*install_headers)(int window_index, HWND window);
  void (*install_toolbars)(int window_index, HWND window);
  // The nine installers above in their order on `parent`, with `statics` (when not null)
  // between install_headers and install_toolbars: what skin_window and skin_dialog run.
  void (*install_children)(int window_index, HWND parent, void (*statics)(int, HWND));
  // Registers a container with its skinned owner, installs on its children, subclasses it.
  void (*install_container)(HWND container, int custom_painting, Colorref background_colour, int alpha, int option);
  // The procedure skin_control installs on a control; null in the defaults (the engine
  // then leaves the control's procedure alone).
  WNDPROC generic_control_proc;

  // The index of the skinned window that is the window or its nearest skinned ancestor.
  int (*owner_window_index)(HWND window);
  // GetClassNameA; empty for an invalid window.
  std::string (*class_name_of)(HWND window);
  ControlFont (*control_font)(HWND window);
  // A registered memory DC holding what lies behind the control; null when nothing does.
  HDC (*background_dc)(HWND control, const RECT& rect);
  // A new bitmap of the control's client rectangle holding what lies behind it (the
  // caller owns it); null when there is none.
  HBITMAP (*make_background_bitmap)(HWND control);
  // Copies the owning skinned window's canvas under the window onto it.
  void (*restore_from_canvas)(HWND window, bool generic, bool clip_unskinned_only, HDC dc);
  void (*invalidate_transparent_children)(HWND window);
  void (*mark_container_dirty)(HWND child);

  void (*paint_vscrollbar)(HWND control, int part_state, int unused);
  void (*paint_hscrollbar)(HWND control, int part_state, int unused);
  // An owner-drawn button's WM_DRAWITEM, drawn in its skinned look when its properties
  // name its own button record.
  void (*draw_owner_drawn_button)(const DRAWITEMSTRUCT& item);
  std::vector<std::uint8_t> (*make_check_mark_image)();

  // The custom-drawn controls' hooks. After a skinned window's record went: every
  // navigation bar's, tab strip's and shaped panel's "Hw_FuID" written again from its
  // ancestry.
  void (*renumber_custom_owners)();
  // The bars, strips and panels whose "Hw_FuID" is `window_index`, marked for a full
  // repaint (a panel also as resized with its owner).
  void (*mark_custom_controls_dirty)(int window_index);
  // The client size a shaped panel recorded, by its position in "Wxk_LBID"; none for a
  // position outside the panels' table.
  std::optional<SIZE> (*panel_extent)(int panel);
};

// The engine's own table: every member set, doing nothing.
const ControlServices& default_control_services();
// The table in use (the defaults until one is registered).
const ControlServices& control_services();
// Registers a table; its null members take the defaults.
void set_control_services(const ControlServices& services);

}  // namespace bn::skin
