#include "shell/main_window.h"

#include <string>

#include "gdiplus/gdiplus.h"
#include "platform/win32/gdi.h"
#include "platform/win32/window.h"
#include "resources/resource_ids.h"
#include "shell/program_info.h"
#include "skin/colour.h"

namespace bn::shell {
namespace {

namespace gp = bn::gdiplus;

// The built-in skin's theme colour (a COLORREF: red in the low byte), the body and the
// header's lower colour, and the caption text.
constexpr COLORREF kThemeColour = 0x51AE51;
constexpr COLORREF kBodyColour = RGB(0xF3, 0xF8, 0xF4);
constexpr COLORREF kHeaderLowColour = RGB(0x8A, 0xCF, 0x8C);
constexpr COLORREF kCaptionTextColour = RGB(0xFF, 0xFF, 0xFF);
constexpr int kCaptionHeight = 30;
constexpr int kHeaderHeight = 120;
constexpr int kIconSize = 16;
constexpr int kIconLeft = 8;
// Where the caption text starts, beside the icon or without one.
constexpr int kTextLeftWithIcon = 30;
constexpr int kTextLeftAlone = 10;
constexpr float kCaptionFontPoints = 9.0f;

void paint_frame(gp::GdipGraphics& g, int w, int h) {
  g.set_smoothing_mode(gp::kSmoothingModeAntiAlias);
  g.set_text_rendering_hint(gp::kTextRenderingHintAntiAliasGridFit);

  gp::GdipSolidBrush body;
  body.create(bn::skin::argb(kBodyColour));
  g.fill_rectangle_i(body, 0, 0, w, h);
  gp::GdipLinearGradientBrush header;
  header.create_i(gp::Point{0, 0}, gp::Point{0, kHeaderHeight}, bn::skin::argb(kThemeColour), bn::skin::argb(kHeaderLowColour));
  g.fill_rectangle_i(header, 0, 0, w, kHeaderHeight);
  gp::GdipPen border;
  border.create(bn::skin::argb(kThemeColour), 1.0f);
  g.draw_rectangle_i(border, 0, 0, w - 1, h - 1);
}

// The program icon at the left of the caption strip; returns where the caption text starts.
int paint_icon(HDC dc) {
  HICON icon = static_cast<HICON>(
      LoadImageA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(IDI_APP_ICON), IMAGE_ICON, kIconSize, kIconSize, 0));
  if (!icon) return kTextLeftAlone;
  DrawIconEx(dc, kIconLeft, (kCaptionHeight - kIconSize) / 2, icon, kIconSize, kIconSize, 0, nullptr, DI_NORMAL);
  DestroyIcon(icon);
  return kTextLeftWithIcon;
}

void paint_caption(gp::GdipGraphics& g, const std::string& caption, int text_x, int w) {
  gp::GdipFont font;
  if (!font.create_from_name("宋体", kCaptionFontPoints, gp::kFontStyleRegular, gp::kUnitPoint))
    font.create_default_gui();
  gp::GdipSolidBrush text;
  text.create(bn::skin::argb(kCaptionTextColour));
  gp::GdipStringFormat format;
  format.create();
  format.set_line_alignment(gp::kStringAlignmentCenter);
  g.draw_string(
      caption, font, text,
      gp::RectF{static_cast<float>(text_x), 0, static_cast<float>(w - text_x), static_cast<float>(kCaptionHeight)},
      format);
}

void paint(HWND hwnd, HDC dc) {
  RECT rc;
  GetClientRect(hwnd, &rc);
  const int w = rc.right, h = rc.bottom;
  if (w <= 0 || h <= 0) return;

  // Compose off screen, then copy in one blit.
  bn::win32::MemoryDc mem(dc);
  bn::win32::GdiObject<HBITMAP> bitmap(CreateCompatibleBitmap(dc, w, h));
  if (!mem || !bitmap) return;
  bn::win32::Selection keep(mem, bitmap.get());
  {
    gp::GdipGraphics g;
    const bool drawn = g.create_from_hdc(mem);
    if (drawn) paint_frame(g, w, h);
    const int text_x = paint_icon(mem);
    if (drawn) paint_caption(g, bn::win32::window_text(hwnd), text_x, w);
  }
  BitBlt(dc, 0, 0, w, h, mem, 0, 0, SRCCOPY);
}

LRESULT CALLBACK main_window_proc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  switch (msg) {
    case WM_ERASEBKGND:
      return 1;
    case WM_PAINT: {
      bn::win32::PaintScope scope(hwnd);
      paint(hwnd, scope);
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

  const POINT at = bn::win32::centred_in_work_area(kMainWindowWidth, kMainWindowHeight);
  HWND hwnd = CreateWindowExA(WS_EX_APPWINDOW, kMainWindowClass, kProductTitle,
                              WS_POPUP | WS_SYSMENU | WS_MINIMIZEBOX | WS_CLIPCHILDREN, at.x, at.y, kMainWindowWidth,
                              kMainWindowHeight, nullptr, nullptr, instance, nullptr);
  if (!hwnd) return nullptr;
  SetWindowTextA(hwnd, main_window_caption().c_str());
  UpdateWindow(hwnd);
  ShowWindow(hwnd, SW_SHOW);
  return hwnd;
}

}  // namespace bn::shell
