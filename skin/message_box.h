// The skinned message box: the system's own message box (MessageBoxExA) given the skin's
// look while it opens. A thread hook set for the call catches the dialog when it is
// activated; the engine then gives it a skinned record, a rounded region, a glowing
// caption and one close button, repaints its statics and lets it fade in to alpha 240 on a
// worker thread. The system dialog keeps its behaviour: buttons, keys, the modal loop.
//
//   const int answer = bn::skin::show_message_box(main_window, "确定要删除这个名字吗？",
//                                                 MB_YESNO | MB_ICONQUESTION);   // 5 Yes, 6 No
//
// The answer is the pressed button's id minus 1 (0 OK, 1 Cancel, 2 Abort, 3 Retry, 4 Ignore,
// 5 Yes, 6 No); -1 when the system box could not be shown. The hook belongs to its call: the
// box's first activation removes it, else the call does once the box has returned; never
// twice. The fade state belongs to each box: every box fades in, a box opened inside
// another leaves the outer one alone, and a fade stops at the box's destruction. The box's
// record leaves skin_window_table when it is destroyed. User-interface thread only, apart
// from the fade thread, which only sets the box's alpha. Nothing throws.
#pragma once

#include <windows.h>

#include <optional>
#include <string>

#include "gdiplus/gdiplus.h"
#include "platform/win32/gdi.h"
#include "skin/colour.h"

namespace bn::skin {

int show_message_box(HWND owner, const std::string& text, UINT style,
                     const std::optional<std::string>& caption = std::nullopt);

// The pieces the box is made of.
LRESULT CALLBACK message_box_cbt_hook(int code, WPARAM wparam, LPARAM lparam);
// Skins a dialog that has no record yet; nothing for one that has.
void skin_dialog(HWND dialog);
void layout_dialog_close_button(int window_index);
// Skins the dialog's "Static" children not yet skinned, text statics widened by `widening`
// (only while child skinning is on).
void install_static_controls(int window_index, HWND dialog, int widening);
// The static's 1-based position in the window's static_records; 0 when absent.
int find_static_record(int window_index, HWND static_window);
LRESULT CALLBACK dialog_proc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam);
LRESULT CALLBACK static_proc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam);
// HTCLOSE, HTCLIENT or HTCAPTION for a WM_NCHITTEST lParam (screen coordinates).
LRESULT dialog_hit_test(HWND dialog, LPARAM lparam);
void paint_dialog(HWND dialog);
void paint_dialog_close_button(int window_index, int button, bn::gdiplus::GdipGraphics* graphics, bool in_full_paint,
                               bool hot);
void paint_dialog_static(int window_index, int position);
// Text over a blurred glow built from its outline path, at the rectangle's corner.
bool draw_glow_path_text(bn::gdiplus::GdipGraphics& graphics, const std::string& text,
                         const bn::gdiplus::RectF& layout, Colorref text_colour, Colorref glow_colour, int scale,
                         const std::string& font = "宋体", int style = 0, int size = 13, int alignment = 0,
                         int line_alignment = 0);
// GetWindowDC with every visible child clipped out, released at the end.
bn::win32::WindowDc window_dc_excluding_children(HWND hwnd);

}  // namespace bn::skin
