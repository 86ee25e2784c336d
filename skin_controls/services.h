// What the skin engine uses of the skinned standard controls: the nine installers it runs
// on a skinned window's children (in this order, install_children runs them all), the
// container installer, the generic control procedure, custom labels, and the painting
// and geometry routines the engine borrows. The engine reaches the controls only through
// this header; the bodies come from this folder's library (skin_controls/mechanics.h and
// skin_controls/composition.h hold what every class shares). The engine itself calls them
// through the table of skin/services.h, which control_services() fills with these
// functions and custom_controls/services.h completes with the custom-drawn controls'
// record tables; the program and every test register it once at start:
//
//   bn::custom_controls::register_control_services();
//   bn::skin_controls::install_push_buttons(i, hwnd);   // direct calls work as well
//
// Windows build only; user-interface thread.
//
// Every installer but install_toolbars returns at once, touching nothing, while
// skin_children_enabled is 0; an installer leaves alone a control installed before.
#pragma once

#include <windows.h>

#include <optional>
#include <string>
#include <vector>

#include "skin/canvas.h"
#include "skin/colour.h"
#include "skin/services.h"

namespace bn::skin_controls {

using bn::skin::Colorref;

void install_push_buttons(int window_index, HWND window);
void install_check_and_radio_buttons(int window_index, HWND window);
// The same for the given children of `window` only (controls it has just made).
void install_check_and_radio_buttons(int window_index, HWND window, const std::vector<HWND>& children);
void install_edits_and_combos(int window_index, HWND window);
void install_trackbars(int window_index, HWND window);
void install_progress_bars(int window_index, HWND window);
void install_list_controls(int window_index, HWND window);
void install_updowns(int window_index, HWND window);
void install_headers(int window_index, HWND window);
void install_toolbars(int window_index, HWND window);

void install_container(HWND container, int custom_painting, Colorref background_colour, int alpha = 255,
                       int option = 0);
// Undoes a container's registration (1-based record index in the window's
// container_records): its own procedure back, its record removed, the later containers of
// the window renumbered in "Hw_lbID".
void uninstall_container(int window_index, int record_index);
// The nearest ancestor, from the parent upward, whose "Wxk_Zpf" is 1; 0 when none.
HWND find_draw_panel_owner(HWND window);

LRESULT CALLBACK generic_control_proc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam);

// The look of a custom-drawn label.
struct CustomLabelOptions {
  std::string font_name = "宋体";
  int font_size = 12;
  int font_style = 0;  // GDI+ FontStyle bits
  Colorref text_colour = 0;
  std::optional<Colorref> glow_colour;  // none: plain text
  int text_align = 0;                   // GDI+ StringAlignment: 0 near, 1 centre, 2 far
  int line_align = 1;
  int word_wrap = 0;  // 0: one line
};
// Registers the label as a custom-drawn label of its skinned owner window and subclasses
// it: 1, or 0 when no skinned window owns it. A label registered already keeps its record
// and subclassing and takes the new options (1).
int add_custom_label(HWND label, const CustomLabelOptions& options = {});

// The index of the skinned window that is the window itself or its nearest skinned
// ancestor, walking real parents (never owners); 0 when none.
int owner_window_index(HWND hwnd);
// GetClassNameA (at most 255 characters); empty for an invalid window.
std::string class_name_of(HWND hwnd);

// The window's font: {"宋体", 12, 0} without one; else its family ("宋体" when GDI+ gives
// none), its size (12 when 0) and GDI+ style bits.
using ControlFont = bn::skin::ControlFont;
ControlFont control_font(HWND hwnd);

// A registered memory DC of the rectangle's size (a rectangle in the control's window
// coordinates) holding what lies behind the control; the caller frees it with
// delete_memory_dc. 0 for an empty rectangle or when nothing lies behind the control.
HDC background_dc(HWND control, const RECT& rect);
// The same picture drawn into a canvas kept between paints: its bitmap kept (cleared to
// what a new one holds) while the size stays, its DC's state as when it was made. With
// `within` (in the canvas's coordinates) the DC is clipped to that part, which alone is
// drawn, until the next use. False, the canvas left empty or as it was, when nothing lies
// behind the control.
bool background_into(HWND control, const RECT& rect, bn::skin::Canvas& canvas, const RECT* within = nullptr);
// A new bitmap of the control's client rectangle (edit_inner_rect) holding what lies
// behind it under the white wash, so a pattern brush made from it lines up with the
// client area the control paints; the caller owns it. 0 before the owner's first full
// repaint.
HBITMAP make_background_bitmap(HWND control);
// Copies the control's inner rectangle from its owner's control canvas onto it; the
// owner is "Hw_FuID" (or "Kj_FuID" with `generic`), else the window itself when it is
// skinned. A given DC is clipped (children without "Hw_FuID" with `clip_unskinned_only`,
// else every visible opaque child) and handed back as it came; only a DC taken here is
// released. Nothing happens before the owner has a control canvas.
void restore_from_canvas(HWND hwnd, bool generic = false, bool clip_unskinned_only = false, HDC dc = nullptr);
// Invalidates, without erasing, every direct child with WS_EX_TRANSPARENT.
void invalidate_transparent_children(HWND hwnd);

void paint_vscrollbar(HWND control, int part_state, int unused = 0);
void paint_hscrollbar(HWND control, int part_state, int unused = 0);
void paint_push_button_style0(HWND button, HDC dc, UINT item_state, const RECT& item_rect);
void paint_push_button_style1(HWND button, HDC dc, UINT item_state, const RECT& item_rect);
void paint_push_button_style3(HWND button, HDC dc, UINT item_state, const RECT& item_rect);
// An owner-drawn button's WM_DRAWITEM: the look of its kind, when its "Hw_FuID" and
// "Hw_lbID" name its own button record (else nothing is drawn).
void draw_owner_drawn_button(const DRAWITEMSTRUCT& item);

// Sets child_moved of the child's parent when that is a registered container of the
// window its "Hw_FuID" names, and no shaped panel.
void mark_container_dirty(HWND child);
// The window's rectangle relative to its parent's window rectangle; empty for a skinned
// top-level window.
RECT rect_in_parent(HWND hwnd);
// The check-mark picture's bytes recoloured in theme_colour.
std::vector<std::uint8_t> make_check_mark_image();
bool has_visible_style(HWND hwnd);

// The installers in their one order on `parent`; the statics' installer, when given,
// between install_headers and install_toolbars.
void install_children(int window_index, HWND parent, void (*statics)(int, HWND) = nullptr);

// The engine's table filled with the functions above and the custom-drawn controls'
// record tables.
const bn::skin::ControlServices& control_services();

}  // namespace bn::skin_controls
