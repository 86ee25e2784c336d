// What the skin engine's Windows tests share beyond bn_test_support: plain host windows
// and GDI+ bitmaps read as test pictures.
#pragma once

#include <windows.h>

#include "gdiplus/gdiplus.h"
#include "skin/theme.h"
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

// A hidden borderless form window (WS_POPUP plus `style`) of a plain class whose procedure
// is DefWindowProcA, at (x, y): what the form run time has made when a creation handler
// skins it. The caller destroys it.
inline HWND create_form_window(int width, int height, DWORD style = WS_MINIMIZEBOX | WS_MAXIMIZEBOX,
                               const char* caption = "", int x = 40, int y = 40) {
  static const bool registered = [] {
    WNDCLASSEXA wc{};
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = DefWindowProcA;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.hCursor = LoadCursorA(nullptr, IDC_ARROW);
    wc.lpszClassName = "BnTestFormWindow";
    return RegisterClassExA(&wc) != 0;
  }();
  if (!registered) return nullptr;
  return CreateWindowExA(0, "BnTestFormWindow", caption, WS_POPUP | style, x, y, width, height, nullptr, nullptr,
                         GetModuleHandleA(nullptr), nullptr);
}

// The skin theme as it was when made, put back when destroyed (a test's fixture member).
class SavedTheme {
 public:
  SavedTheme()
      : theme_(theme_colour), background_(skin_background_colour), picture_(skin_picture), mode_(skin_picture_mode) {}
  ~SavedTheme() {
    theme_colour = theme_;
    skin_background_colour = background_;
    skin_picture = picture_;
    skin_picture_mode = mode_;
  }
  SavedTheme(const SavedTheme&) = delete;
  SavedTheme& operator=(const SavedTheme&) = delete;

 private:
  Colorref theme_, background_;
  Bytes picture_;
  int mode_;
};

// The bitmap's pixels as a test picture (straight ARGB, as GDI+ holds them).
inline bn::test::Image image_of(const bn::gdiplus::GdipBitmap& bitmap) {
  bn::test::Image image(bitmap.get_width(), bitmap.get_height());
  for (int y = 0; y < image.height; ++y)
    for (int x = 0; x < image.width; ++x) image.set(x, y, bitmap.get_pixel(x, y));
  return image;
}

}  // namespace bn::skin::testing
