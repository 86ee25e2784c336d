// Registered containers (group boxes, tab controls and any window registered as one):
// the container procedure that paints them in full or from the control canvas and stands
// in for the skinned window towards their children, the removal of a registration, the
// docked children, and the painters of group boxes, tab controls and framed panels.
// install_container, uninstall_container and find_draw_panel_owner are declared in
// skin_controls/services.h. The decisions come from skin_controls/container_logic.h.
//
//   install_container(group_box, 1, GetSysColor(COLOR_BTNFACE), 0, 1);   // its children skinned too
//   ... WM_PAINT of the group box: full repaint when flagged, else copied from the canvas
//   DestroyWindow(group_box);   // WM_NCDESTROY removes the record, later ones renumbered
//
// Records are found through "Hw_FuID" and "Hw_lbID", range-checked and matched against
// the window; a container that names no record has every message passed on. Painters
// release what they took: a DC from background_dc through delete_memory_dc, a DC they
// got themselves with ReleaseDC (never a DC they were given), and BeginPaint is paired
// with EndPaint. The brush-and-bitmap pairs of the children's colour answers are freed
// once, by whoever frees them (bn::skin::free_control_colours clears both properties),
// at the container's WM_DESTROY at the latest. Windows build only; user-interface thread.
#pragma once

#include <windows.h>

#include "gdiplus/gdiplus.h"
#include "skin_controls/container_logic.h"
#include "skin_controls/records.h"

namespace bn::skin_controls {

// The class is "Button" and the style has the group-box bit (4).
bool is_group_box(HWND window);
// Whether the window is a registered container of that skinned window.
bool is_container_of(int window_index, HWND window);

LRESULT CALLBACK container_proc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam);
// Moves the docked children of that container record over its client area.
void layout_docked_children(int window_index, int record_index);

// The container's full repaint onto `target` (or its own DC with its opaque children
// clipped out, taken and released here), into the control canvas as well; clears its
// repaint flags and records its client size. Nothing when there is nothing behind it.
void paint_container(int window_index, int record_index, HDC target = nullptr);
// The frame and caption of a group box into `dc` (origin at its client origin).
void paint_group_box(int window_index, int record_index, HDC dc);
// A tab control's body, tabs and seam into `dc` (origin at its client origin).
void paint_tab_control(HWND tab_control, HDC dc);
// One tab (0-based) into `dc` at its place; without a DC over a background of its own,
// copied onto the tab control.
void paint_tab_item(HWND tab_control, HDC dc, int item, bool selected, TabSide side);

// The open tab outlines (the top one is bn::skin::add_tab_outline_top).
bool add_tab_outline_left(bn::gdiplus::GdipPath& path, int x, int y, int w, int h, int r);
bool add_tab_outline_bottom(bn::gdiplus::GdipPath& path, int x, int y, int w, int h, int r);
bool add_tab_outline_right(bn::gdiplus::GdipPath& path, int x, int y, int w, int h, int r);

}  // namespace bn::skin_controls
