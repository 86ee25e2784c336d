// Stand-ins for the skinned standard controls' services until their own work lands: the
// installers, painters and the container, label and background-DC services do nothing
// (the children of a skinned window stay plain), the generic procedure forwards to the
// replaced one, a control's background bitmap is a plain copy of its owner's control
// canvas, and the small window chores do what their lines say. Replace this file piece
// by piece; nothing else depends on it being a stand-in.
#include <string>

#include "platform/win32/gdi.h"
#include "skin/frame.h"
#include "skin/memory_dc.h"
#include "skin/window_record.h"
#include "skin_controls/services.h"

namespace bn::skin_controls {

void install_push_buttons(int, HWND) {}
void install_check_and_radio_buttons(int, HWND) {}
void install_edits_and_combos(int, HWND) {}
void install_trackbars(int, HWND) {}
void install_progress_bars(int, HWND) {}
void install_list_controls(int, HWND) {}
void install_updowns(int, HWND) {}
void install_headers(int, HWND) {}
void install_toolbars(int, HWND) {}
void install_container(HWND, int, Colorref, int, int) {}

LRESULT CALLBACK generic_control_proc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
  const auto replaced = reinterpret_cast<WNDPROC>(GetPropA(hwnd, "Kj_hProc"));
  return replaced ? CallWindowProcA(replaced, hwnd, message, wparam, lparam)
                  : DefWindowProcA(hwnd, message, wparam, lparam);
}

bool add_custom_label(HWND, const std::string&, int, int) { return false; }

int owner_window_index(HWND hwnd) {
  for (HWND at = hwnd; at; at = GetAncestor(at, GA_PARENT)) {
    if (const int index = bn::skin::find_window_record(at)) return index;
    if (at == GetAncestor(at, GA_ROOTOWNER)) break;
  }
  return 0;
}

std::string class_name_of(HWND hwnd) {
  char name[256] = {};
  const int length = IsWindow(hwnd) ? GetClassNameA(hwnd, name, 256) : 0;
  return std::string(name, static_cast<std::size_t>(length > 0 ? length : 0));
}

ControlFont control_font(HWND hwnd) {
  ControlFont font;
  const auto handle = reinterpret_cast<HFONT>(SendMessageA(hwnd, WM_GETFONT, 0, 0));
  LOGFONTA logfont{};
  if (!handle || !GetObjectA(handle, sizeof logfont, &logfont)) return font;
  font.name = logfont.lfFaceName;
  if (logfont.lfHeight != 0) font.size = logfont.lfHeight < 0 ? -logfont.lfHeight : logfont.lfHeight;
  font.style = (logfont.lfWeight >= FW_BOLD ? 1 : 0) | (logfont.lfItalic ? 2 : 0) | (logfont.lfUnderline ? 4 : 0) |
               (logfont.lfStrikeOut ? 8 : 0);
  return font;
}

namespace {

// The window's rectangle in the client coordinates of the skinned window `owner`.
RECT rect_in_owner(HWND hwnd, HWND owner) {
  RECT rect{};
  GetWindowRect(hwnd, &rect);
  MapWindowPoints(nullptr, owner, reinterpret_cast<POINT*>(&rect), 2);
  return rect;
}

}  // namespace

HDC background_dc(HWND, const RECT&) { return nullptr; }

HBITMAP make_background_bitmap(HWND control) {
  const bn::skin::SkinWindowRecord* record = bn::skin::window_record(owner_window_index(control));
  if (!record || !record->control_canvas_dc) return nullptr;
  const RECT place = rect_in_owner(control, record->hwnd);
  HBITMAP bitmap = bn::skin::create_dib32(place.right - place.left, place.bottom - place.top);
  if (!bitmap) return nullptr;
  bn::win32::MemoryDc dc;
  bn::win32::Selection selected(dc, bitmap);
  BitBlt(dc, 0, 0, place.right - place.left, place.bottom - place.top, record->control_canvas_dc, place.left,
         place.top, SRCCOPY);
  return bitmap;
}

void restore_from_canvas(HWND hwnd, bool generic, bool clip_unskinned_only, HDC dc) {
  const auto position = [hwnd](const char* name) {
    return static_cast<int>(reinterpret_cast<INT_PTR>(GetPropA(hwnd, name)));
  };
  int owner = position(generic ? "Kj_FuID" : bn::skin::kOwnerIndexProperty);
  if (!owner) owner = position(bn::skin::kRecordIndexProperty);
  const bn::skin::SkinWindowRecord* record = bn::skin::window_record(owner);
  if (!record || !record->canvas_dc) return;
  const RECT place = record->hwnd == hwnd ? RECT{} : rect_in_owner(hwnd, record->hwnd);
  RECT size{};
  GetWindowRect(hwnd, &size);
  HDC target = nullptr;
  if (clip_unskinned_only) {
    target = GetDC(hwnd);
    for (HWND child = GetWindow(hwnd, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
      if (!IsWindowVisible(child) || GetPropA(child, bn::skin::kOwnerIndexProperty)) continue;
      const RECT r = bn::skin::rect_in_parent_client(child);
      ExcludeClipRect(target, r.left, r.top, r.right, r.bottom);
    }
  } else {
    target = bn::skin::window_dc_clipped(hwnd, dc);
  }
  BitBlt(target, 0, 0, size.right - size.left, size.bottom - size.top, record->canvas_dc, place.left, place.top,
         SRCCOPY);
  // Only a DC taken here is released; a caller's DC stays the caller's.
  if (clip_unskinned_only || !dc) ReleaseDC(hwnd, target);
}

void invalidate_transparent_children(HWND hwnd) {
  for (HWND child = GetWindow(hwnd, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
    if (bn::skin::has_transparent_exstyle(child)) InvalidateRect(child, nullptr, FALSE);
}

void paint_vscrollbar(HWND, int, int) {}
void paint_hscrollbar(HWND, int, int) {}
void paint_push_button_style0(HWND, HDC, UINT, const RECT&) {}
void paint_push_button_style1(HWND, HDC, UINT, const RECT&) {}
void paint_push_button_style3(HWND, HDC, UINT, const RECT&) {}
void mark_container_dirty(HWND) {}

RECT rect_in_parent(HWND hwnd) {
  RECT rect{};
  if (bn::skin::find_window_record(hwnd)) return rect;
  RECT parent{};
  GetWindowRect(GetAncestor(hwnd, GA_PARENT), &parent);
  GetWindowRect(hwnd, &rect);
  OffsetRect(&rect, -parent.left, -parent.top);
  return rect;
}

RECT control_rect_without_scrollbars(HWND hwnd) {
  RECT window{}, client{};
  GetWindowRect(hwnd, &window);
  GetClientRect(hwnd, &client);
  const LONG_PTR style = GetWindowLongPtrA(hwnd, GWL_STYLE);
  const int width = client.right + ((style & WS_VSCROLL) ? GetSystemMetrics(SM_CXVSCROLL) : 0);
  const int height = client.bottom + ((style & WS_HSCROLL) ? GetSystemMetrics(SM_CYHSCROLL) : 0);
  const int left = (window.right - window.left - width) / 2;
  const int top = (window.bottom - window.top - height) / 2;
  return {left, top, left + width, top + height};
}

std::vector<std::uint8_t> make_check_mark_image() { return {}; }

bool has_visible_style(HWND hwnd) { return (GetWindowLongPtrA(hwnd, GWL_STYLE) & WS_VISIBLE) != 0; }

}  // namespace bn::skin_controls
