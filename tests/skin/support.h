// What the skin engine's Windows tests share beyond bn_test_support: plain host windows
// and GDI+ bitmaps read as test pictures.
#pragma once

#include <windows.h>

#include "gdiplus/gdiplus.h"
#include "tests/support/support.h"

namespace bn::skin::testing {

// A visible WS_POPUP window (no frame: the client area is the whole window), or a child
// of `parent` at (x, y) when a parent is given; destroyed at the end.
class HostWindow {
 public:
  HostWindow(int x, int y, int width, int height, HWND parent = nullptr, DWORD ex_style = 0) {
    const DWORD style = parent ? (WS_CHILD | WS_VISIBLE) : (WS_POPUP | WS_VISIBLE);
    hwnd_ = CreateWindowExA(ex_style, "STATIC", "", style, x, y, width, height, parent, nullptr,
                            GetModuleHandleA(nullptr), nullptr);
  }
  ~HostWindow() {
    if (hwnd_) DestroyWindow(hwnd_);
  }
  HostWindow(const HostWindow&) = delete;
  HostWindow& operator=(const HostWindow&) = delete;
  HWND get() const { return hwnd_; }
  operator HWND() const { return hwnd_; }

 private:
  HWND hwnd_ = nullptr;
};

// The bitmap's pixels as a test picture (straight ARGB, as GDI+ holds them).
inline bn::test::Image image_of(const bn::gdiplus::GdipBitmap& bitmap) {
  bn::test::Image image(bitmap.get_width(), bitmap.get_height());
  for (int y = 0; y < image.height; ++y)
    for (int x = 0; x < image.width; ++x) image.set(x, y, bitmap.get_pixel(x, y));
  return image;
}

}  // namespace bn::skin::testing
