// The tab strip on real windows: its operations taking the strip's window (TabStrip's
// methods forward to them with the window they hold), the window procedure (hover, leave, press, release, capture loss,
// painting from the cache, teardown on WM_NCDESTROY) and the painting of the whole strip
// into a cached image and of one tab alone. Decisions come from tab_strip_logic.h.
//
//   const int n = tab_strip_object.attach(label, 80, 3, 1, 1, 0xFFFFFF, 255);
//   tab_strip_object.add_tab("推荐皮肤");  tab_strip_object.redraw();
//   tab_strip_object.select_tab(2);              // 1; the handler gets 2
//
// Every routine acts only when the window's "Hw_lbID" is in range and that record names
// the window; otherwise it fails (0, -1 for the selected index, a zero rectangle). The
// handler runs last and the record is looked up again after it. The cached image goes to
// the owning window's canvas only when "Hw_FuID" names a skinned window. Windows build
// only; user-interface thread.
#pragma once

#include <windows.h>

#include <optional>
#include <string>
#include <vector>

#include "custom_controls/controls.h"
#include "custom_controls/tab_strip_logic.h"
#include "gdiplus/gdiplus.h"

namespace bn::custom_controls {

// The record of the strip's window; null when "Hw_lbID" names none.
TabStripRecord* tab_strip_record(HWND hwnd);

// 0 for no window or a window that is a strip already.
int tab_strip_attach(HWND window, int tab_width = 60, int painter_style = 1, int frame_style = 3,
                     int selectable = 1, Colorref colour1 = 0xDDCA22, int alpha1 = 160, Colorref colour2 = 0,
                     int alpha2 = 255, int tab_gap = 1, int tabs_reach_bottom = 0, int baseline = 0);
int tab_strip_add_tab(HWND hwnd, const std::string& caption, const Bytes& image = {}, Colorref text_colour = 0,
                      int glow_colour = -1, const std::string& font_name = "宋体", int font_size = 12,
                      int font_style = 0, const std::string& tooltip = {});
int tab_strip_set_tab_tooltip(HWND hwnd, int index, const std::string& text);
// -1: every tab; absent values are kept.
int tab_strip_set_tab_text_style(HWND hwnd, int index, std::optional<std::string> font_name = {},
                                 std::optional<int> font_size = {}, std::optional<int> font_style = {},
                                 std::optional<Colorref> text_colour = {}, std::optional<int> glow_colour = {});
int tab_strip_delete_tab(HWND hwnd, int index);
// 1 or 0; -1 clears the selection without calling the handler.
int tab_strip_select_tab(HWND hwnd, int index);
int tab_strip_get_selected_tab(HWND hwnd);
int tab_strip_set_selection_handler(HWND hwnd, StoredHandler handler);
// Asks for a full repaint and forgets the hot tab.
void tab_strip_invalidate(HWND hwnd);
int tab_strip_set_alpha(HWND hwnd, int alpha);
RECT tab_strip_get_tab_rect(HWND hwnd, int index);
int tab_strip_set_auto_text_colour(HWND hwnd, int flag = 1);
HDC tab_strip_get_memory_dc(HWND hwnd);
int tab_strip_set_colour1(HWND hwnd, std::optional<Colorref> colour = {}, std::optional<int> alpha = {});
int tab_strip_set_colour2(HWND hwnd, std::optional<Colorref> colour = {}, std::optional<int> alpha = {});
int tab_strip_set_auto_width(HWND hwnd, int flag = 1);
// The first selected tab, 0 when none, -1 without a record.
int tab_strip_selected_index(HWND hwnd);

LRESULT CALLBACK tab_strip_wnd_proc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam);
void tab_strip_layout(HWND hwnd);
void tab_strip_auto_width(HWND hwnd);
int tab_strip_hit_test(HWND hwnd, LPARAM lparam);
void tab_strip_present(HWND hwnd);
// Gives the window its old procedure back, frees the cache, destroys the tooltip window
// and removes the record; later strips get their new positions. 1 when a record went.
int tab_strip_detach(HWND hwnd);

// Full repaint into a new cached image, shown on `dc` (or the window's own DC); clears dirty.
void tab_strip_paint(HWND hwnd, HDC dc = nullptr);
// One tab: into `graphics` during a full repaint, or alone (null) on its own
// background-sized image, copied into the cache (selectable strips, after a first full
// repaint) and onto the window.
void tab_strip_draw_tab(HWND hwnd, int index, bn::gdiplus::GdipGraphics* graphics);

}  // namespace bn::custom_controls
