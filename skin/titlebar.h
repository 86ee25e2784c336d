// The mouse and timer side of a skinned window's procedure: hit tests of the title strip,
// its buttons and the bottom bar, the hover fade of the title buttons on a 20 ms timer
// whose id is the window handle, the pressed look, the button actions (close,
// maximise/restore with its tooltip text, minimise, main menu, help, custom buttons),
// dragging the window by its header, resizing it from its edges and corners, maximising
// by a double click on the header, and the bottom bar's click handlers.
//
//   case WM_MOUSEMOVE: ... return handle_title_bar_message(i, hwnd, message, wparam, lparam);
//
// The decisions are skin/titlebar_logic.h's. Each window keeps its own title-button hit
// (the last button its mouse messages found) and whether its last left press landed on one
// of its title buttons; a release runs the button under the mouse only in the window that
// took that press. Every message handled here is then passed to the replaced procedure.
// Stored handlers may destroy the window: nothing here touches a record after calling one.
// Failures are results (0, nothing done); user-interface thread only.
#pragma once

#include <windows.h>

namespace bn::skin {

// Mouse, hover, leave and timer messages and the presses; the result is the replaced
// procedure's.
LRESULT handle_title_bar_message(int window_index, HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam);

// 1 when the mouse point (client lParam) lies over the title strip; else 0.
int point_in_title_strip(int window_index, LPARAM lparam);
// The title button holding (x, y) strictly inside; 0 when none.
int hit_title_button(int window_index, int x, int y);
// The first maximise/restore button; 0 when none.
int find_maximise_button(int window_index);
// The bottom-bar item holding (x, y) strictly inside; 0 when none.
int hit_status_item(int window_index, int x, int y);
// Runs button `button`'s action; a number out of range does nothing.
void select_title_button(int window_index, int button);
// The size cursor of an edge or corner zone (resizable windows only).
void set_resize_cursor(int window_index, LPARAM lparam, const RECT& client);
// What a left press at the point starts: the system's move loop, its size loop, or nothing.
void start_drag_or_resize(int window_index, LPARAM lparam, const RECT& client);

// The title button this window's mouse messages last found (0: none).
int last_title_button_hit(HWND hwnd);
// Forgets the window's title-button state (unskin_window).
void forget_title_state(HWND hwnd);

}  // namespace bn::skin
