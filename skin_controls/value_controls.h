// Skinned trackbars, progress bars and up-down controls: their class procedures and
// painters (the installers are declared in skin_controls/services.h). The native
// controls keep their behaviour (dragging, keys, auto-repeat, buddies, ranges and
// positions); only their painting is replaced, drawn from the state they report at each
// paint. The decisions come from skin_controls/trackbar_logic.h and updown_logic.h.
//
//   install_trackbars(i, hwnd);            // "msctls_trackbar32" children
//   install_progress_bars(i, hwnd);        // "msctls_progress32"
//   install_updowns(i, hwnd);              // "msctls_updown32"
//   paint_trackbar(i, k);                  // record k of window i, onto the control and the canvas
//
// Records are found through "Hw_FuID" and "Hw_lbID", range-checked and matched against the
// window: a control that names no record of its class gets nothing painted and its
// messages passed on. Every painter follows the painter's sequence of
// skin_controls/composition.h and releases what it took. Windows build only;
// user-interface thread.
#pragma once

#include <windows.h>

#include <optional>

namespace bn::skin_controls {

LRESULT CALLBACK trackbar_proc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam);
LRESULT CALLBACK progress_proc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam);
LRESULT CALLBACK updown_proc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam);

void paint_trackbar(int window_index, int record_index);
void paint_progress_bar(int window_index, int record_index);

// 1 when the client point in lParam lies in the second button of that up-down control,
// else 0 (also for a record that does not exist).
int updown_hit_half(int window_index, int record_index, LPARAM lparam);
// The up-down control with the given hover, press and point (absent: the record's).
void paint_updown(int window_index, int record_index, std::optional<bool> hovered = std::nullopt,
                  std::optional<bool> pressed = std::nullopt, std::optional<LPARAM> point = std::nullopt);

}  // namespace bn::skin_controls
