// The one stand-in left among the skinned standard controls' services: the inner
// rectangle of a control, from the system's scrollbar sizes.
#include <string>

#include "skin_controls/services.h"

namespace bn::skin_controls {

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

}  // namespace bn::skin_controls
