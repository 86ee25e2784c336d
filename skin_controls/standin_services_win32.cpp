// Stand-ins for the skinned standard controls' services until their classes' own work
// lands: the installers, painters and the container and label services do nothing (the
// children of a skinned window stay plain), the generic procedure forwards to the
// replaced one, and the inner rectangle comes from the system's scrollbar sizes. Replace
// this file piece by piece; nothing else depends on it being a stand-in.
#include <string>

#include "skin_controls/services.h"

namespace bn::skin_controls {

void install_push_buttons(int, HWND) {}
void install_check_and_radio_buttons(int, HWND) {}

void paint_push_button_style0(HWND, HDC, UINT, const RECT&) {}
void paint_push_button_style1(HWND, HDC, UINT, const RECT&) {}
void paint_push_button_style3(HWND, HDC, UINT, const RECT&) {}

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

}  // namespace bn::skin_controls
