// Skinned buttons on real windows: push buttons made owner-drawn and drawn by their parent's
// WM_DRAWITEM in one of three push looks, check boxes, automatic radio buttons and picture
// buttons drawn by their own procedure, all keeping their native behaviour (press, capture,
// click notification, keyboard). The decisions come from skin_controls/button_logic.h.
//
//   install_push_buttons(i, hwnd);             // run by the skin engine when it skins a window
//   install_check_and_radio_buttons(i, hwnd);
//   paint_button(button, button_paint::hot);   // the hover look, outside WM_PAINT
//
// Records are found through "Hw_FuID" and "Hw_lbID", range-checked: a button whose
// properties name no record of its own is passed on untouched and drawn by nothing here.
// Windows build only; user-interface thread.
#pragma once

#include <windows.h>

#include <cstdint>
#include <vector>

#include "skin_controls/button_logic.h"
#include "skin_controls/records.h"

namespace bn::skin_controls {

// The style tests on the window's GWL_STYLE.
bool is_push_button(HWND hwnd);
bool is_auto_radio_button(HWND hwnd);
bool is_checkbox(HWND hwnd);
// The 1-based position of the button's record in window `window_index`; 0 when none.
int find_button_record(int window_index, HWND hwnd);
// The button's own record through its properties; null when they name none of its own.
ButtonSkinRecord* button_record(HWND hwnd);

// The caption colour: the button's "Kj_Ztys", black when absent.
bn::skin::Colorref caption_colour(HWND hwnd);

LRESULT CALLBACK button_wnd_proc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam);

// Repaints one button outside WM_PAINT in its kind's look (picture buttons draw nothing).
void paint_button(HWND hwnd, ButtonPaintState state = 0, bool hovered = false);

// The looks that take the window DC themselves (the push looks are in services.h).
void paint_check_box(HWND hwnd, ButtonPaintState state);
void paint_radio_button(HWND hwnd, ButtonPaintState state);
void paint_picture_button(HWND hwnd, ButtonPaintState state);

}  // namespace bn::skin_controls
