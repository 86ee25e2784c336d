#include "shell/main_window.h"

#include <string>

#include "gdiplus/gdiplus.h"

#include "resources/resource_ids.h"
#include "shell/program_info.h"

namespace bn::shell {
namespace {

// The built-in skin's theme colour (a COLORREF: red in the low byte).
constexpr COLORREF kThemeColour = 0x51AE51;
constexpr int kCaptionHeight = 30;
constexpr int kHeaderHeight = 120;

namespace gp = bn::gdiplus;

// A COLORREF as a GDI+ ARGB value.
gp::Argb to_argb(COLORREF c, unsigned alpha = 255) {
  return (alpha << 24) | (GetRValue(c) << 16) | (GetGValue(c) << 8) | GetBValue(c);
}

void paint(HWND hwnd, HDC dc) {
  RECT rc;
  GetClientRect(hwnd, &rc);
  const int w = rc.right, h = rc.bottom;

  // Compose off screen, then copy in one blit.
  HDC mem = CreateCompatibleDC(dc);
  HBITMAP bmp = CreateCompatibleBitmap(dc, w, h);
  HGDIOBJ old = SelectObject(mem, bmp);
  {
    gp::GdipGraphics g;
    if (g.create_from_hdc(mem)) {
      g.set_smoothing_mode(4);       // anti-alias
      g.set_text_rendering_hint(3);  // anti-alias, grid fit

      gp::GdipSolidBrush body;
      body.create(to_argb(RGB(0xF3, 0xF8, 0xF4)));
      g.fill_rectangle_i(body, 0, 0, w, h);
      gp::GdipLinearGradientBrush header;
      header.create_i(gp::Point{0, 0}, gp::Point{0, kHeaderHeight}, to_argb(kThemeColour),
                      to_argb(RGB(0x8A, 0xCF, 0x8C)));
      g.fill_rectangle_i(header, 0, 0, w, kHeaderHeight);
      gp::GdipPen border;
      border.create(to_argb(kThemeColour), 1.0f);
      g.draw_rectangle_i(border, 0, 0, w - 1, h - 1);
    }

    int text_x = 10;
    if (HICON icon = static_cast<HICON>(
            LoadImageA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(IDI_APP_ICON), IMAGE_ICON, 16, 16, 0))) {
      DrawIconEx(mem, 8, (kCaptionHeight - 16) / 2, icon, 16, 16, 0, nullptr, DI_NORMAL);
      DestroyIcon(icon);
      text_x = 30;
    }

    char caption[256] = {};
    GetWindowTextA(hwnd, caption, sizeof caption);
    gp::GdipFont font;
    if (!font.create_from_name("宋体", 9.0f, 0, 3 /* points */)) font.create_default_gui();
    gp::GdipSolidBrush text;
    text.create(0xFFFFFFFFu);
    gp::GdipStringFormat format;
    format.create();
    format.set_line_alignment(1);  // centre
    g.draw_string(caption, font, text,
                  gp::RectF{static_cast<float>(text_x), 0, static_cast<float>(w - text_x),
                            static_cast<float>(kCaptionHeight)},
                  format);
  }
  BitBlt(dc, 0, 0, w, h, mem, 0, 0, SRCCOPY);
  SelectObject(mem, old);
  DeleteObject(bmp);
  DeleteDC(mem);
}

LRESULT CALLBACK main_window_proc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  switch (msg) {
    case WM_ERASEBKGND:
      return 1;
    case WM_PAINT: {
      PAINTSTRUCT ps;
      HDC dc = BeginPaint(hwnd, &ps);
      paint(hwnd, dc);
      EndPaint(hwnd, &ps);
      return 0;
    }
    case WM_SETTEXT: {
      const LRESULT r = DefWindowProcA(hwnd, msg, wp, lp);
      InvalidateRect(hwnd, nullptr, FALSE);
      return r;
    }
    case WM_NCHITTEST: {
      // Until the skin engine takes over, the caption strip moves the window.
      POINT pt{static_cast<short>(LOWORD(lp)), static_cast<short>(HIWORD(lp))};
      ScreenToClient(hwnd, &pt);
      if (pt.y >= 0 && pt.y < kCaptionHeight) return HTCAPTION;
      return HTCLIENT;
    }
    case WM_DESTROY:
      PostQuitMessage(0);
      return 0;
    default:
      return DefWindowProcA(hwnd, msg, wp, lp);
  }
}

}  // namespace

HWND create_main_window(HINSTANCE instance) {
  WNDCLASSEXA wc{};
  wc.cbSize = sizeof wc;
  wc.lpfnWndProc = main_window_proc;
  wc.hInstance = instance;
  wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
  wc.hIcon = LoadIconA(instance, MAKEINTRESOURCEA(IDI_APP_ICON));
  wc.hIconSm = static_cast<HICON>(LoadImageA(instance, MAKEINTRESOURCEA(IDI_APP_ICON), IMAGE_ICON, 16, 16, 0));
  wc.lpszClassName = kMainWindowClass;
  if (!RegisterClassExA(&wc) && GetLastError() != ERROR_CLASS_ALREADY_EXISTS) return nullptr;

  RECT work{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
  SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
  const int x = work.left + ((work.right - work.left) - kMainWindowWidth) / 2;
  const int y = work.top + ((work.bottom - work.top) - kMainWindowHeight) / 2;

  HWND hwnd = CreateWindowExA(WS_EX_APPWINDOW, kMainWindowClass, kProductTitle,
                              WS_POPUP | WS_SYSMENU | WS_MINIMIZEBOX | WS_CLIPCHILDREN, x < 0 ? 0 : x, y < 0 ? 0 : y,
                              kMainWindowWidth, kMainWindowHeight, nullptr, nullptr, instance, nullptr);
  if (!hwnd) return nullptr;
  SetWindowTextA(hwnd, main_window_caption().c_str());
  UpdateWindow(hwnd);
  ShowWindow(hwnd, SW_SHOW);
  return hwnd;
}

}  // namespace bn::shell
