// The window procedure of every skinned window (skin_window installs it; the replaced one
// is in the window's "Hw_hProc"): the paint and size cycle that decides when the frame is
// rendered anew, the work-area fit of a maximised borderless window, the tracking sizes,
// the control-colour answers for the skinned children, popup-menu commands, refreshes
// after control notifications, and the teardown at WM_NCDESTROY.
//
//   skin_window(hwnd, 30);        // installs skinned_form_wnd_proc
//   ... the window's messages arrive here; what is not handled goes to "Hw_hProc"
//
// Every handler looks the record up from the window's "Hw_lbID" and never keeps it across
// a call that may destroy windows; a window without a record is passed straight on. Only
// WM_ERASEBKGND, WM_PAINT and the answered control-colour messages are not forwarded.
// GDI+ is never shut down here: the program does that once, after its message loop.
// The control-colour brushes and bitmaps a window's controls hold are freed at the
// window's WM_DESTROY, while the controls still exist. User-interface thread only.
#pragma once

#include <windows.h>

#include <optional>

namespace bn::skin {

LRESULT CALLBACK skinned_form_wnd_proc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam);

// Calls the procedure kept in "Hw_hProc" (DefWindowProcA when none) with the message.
LRESULT forward_to_replaced(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam);

// What skinned windows and registered containers share towards their children: the
// answer to a child's control-colour message (a pattern brush over what lies behind it,
// or the hollow brush; the pair the child held before freed), or nothing when the message
// goes on to the replaced procedure; the repaints after a child's WM_COMMAND (Edits, list
// boxes, ComboBoxes) and WM_NOTIFY (tree expansion, a tab control's page change); and
// the notification header copied from lParam by a read that fails instead of faulting
// (nothing for 0 or unreadable memory).
std::optional<LRESULT> answer_control_colour(UINT message, HDC dc, HWND control);
void refresh_after_command(WPARAM wparam, LPARAM lparam);
void refresh_after_notification(const NMHDR& header);
std::optional<NMHDR> copy_notification_header(LPARAM lparam);

// Copies the canvas onto the window, children clipped out: through `paint_dc`, or through
// a new window DC when the window was painted by its first show (the copy is then not
// limited to the update region) or no DC is given.
void blit_canvas_to_window(int window_index, HDC paint_dc);
// Flags the window's visible list views for repainting and invalidates them.
void repaint_list_views(HWND hwnd);
// Stretches the window's docked windows over its client area.
void layout_docked_windows(int window_index);
// The area a maximised window fills: beside the taskbar ("Shell_TrayWnd"), at the area's
// origin. With `for_tracking` an invisible side taskbar takes nothing.
RECT maximised_work_area(bool for_tracking = false);

// --- Entry points of the later pieces ---------------------------------------------------------
// Each is what the procedure calls for its row; until its own work fills it, it does nothing
// (or forwards, where the row forwards).
// Title-bar mouse and the fade timer: WM_MOUSEMOVE, WM_MOUSEHOVER, WM_MOUSELEAVE, WM_TIMER,
// WM_LBUTTONDOWN, WM_LBUTTONUP, WM_RBUTTONDOWN, WM_LBUTTONDBLCLK.
LRESULT title_bar_message(int window_index, HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam);
// The close animation of the window's record.
void run_close_animation(int window_index);
// The working-set trim when the program loses activation.
void trim_working_set();
// An owner-drawn menu item's size (WM_MEASUREITEM with wParam 0).
void measure_menu_item(int window_index, MEASUREITEMSTRUCT& item);
// An owner-drawn control or menu item (WM_DRAWITEM), from a copy of the structure.
void dispatch_draw_item(int window_index, const DRAWITEMSTRUCT& item);
// The engine's popup menus: how many there are, and running menu `menu`'s handler.
int popup_menu_count();
void run_menu_handler(int menu, int item);
// The drop shadow's place (none given: from the window's own rectangle).
void place_shadow_window(int window_index, const std::optional<RECT>& rect);

}  // namespace bn::skin
