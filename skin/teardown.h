// The end of a skinned window: unskin_window, run from the window's WM_NCDESTROY, releases
// what the engine made for it (menu bar, canvas and snapshots, control canvas, the tooltip
// windows of the record and its button records), gives the window its own procedure back
// while the skin's is still on top (skin/subclass.h), forgets its title-button state,
// removes its record and writes the new positions of every later record into its window's
// "Hw_lbID", its controls' "Hw_FuID" (or "Kj_FuID") and, through the control services'
// hook, the custom-drawn controls' "Hw_FuID". The control-colour brushes and bitmaps ("Kj_dxjb", "Kj_wtjb") are freed
// earlier, at the window's WM_DESTROY, while its controls still exist.
//
//   case WM_DESTROY:   release_control_colour_pairs(hwnd); ...
//   case WM_NCDESTROY: unskin_window(hwnd); KillTimer(hwnd, (UINT_PTR)hwnd); ...
//
// A window without a record skips the release and is renumbered around; absent handles are
// skipped. No window property is removed except the freed control-colour pairs. Nothing
// throws; user-interface thread only.
#pragma once

#include <windows.h>

#include "skin/properties.h"

namespace bn::skin {

void unskin_window(HWND hwnd);

// Deletes the brush (unless it is the stock hollow brush) and the bitmap of the control's
// last control-colour answer and removes both properties; a toolbar's "Kj_wtjb" is its
// image list, which stays.
void free_control_colours(HWND control);
// Whether "Kj_wtjb" on the control holds an image list it does not own (a toolbar's):
// no control-colour answer or clean-up may delete or replace it.
bool keeps_image_list(HWND control);
// free_control_colours for every window below `hwnd`.
void release_control_colour_pairs(HWND hwnd);

}  // namespace bn::skin
