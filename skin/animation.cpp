/*
 * Plays a close animation by copying the window's picture once, stretching that copy into a second
 * DC for each planned frame and passing it to the layered window with the frame's alpha and place.
 * The two close functions differ only in the plan they give to play, which blocks its thread in
 * Sleep between frames.
 */
#include "skin/animation.h"

#include <vector>

#include "platform/win32/gdi.h"
#include "skin/animation_logic.h"
#include "skin/canvas.h"
#include "skin/memory_dc.h"
#include "skin/window_record.h"

namespace bn::skin {

namespace {

using FramePlan = std::vector<AnimationFrame> (*)(int, int, int, int);

void play(HWND hwnd, FramePlan plan) {
  if (!IsWindow(hwnd)) return;
  // Windows refuses UpdateLayeredWindow after SetLayeredWindowAttributes until the style has been
  // cleared and set again, so it is removed here and added back before the first frame.
  clear_layered_style(hwnd);
  RECT client{};
  GetClientRect(hwnd, &client);
  const int cw = client.right, ch = client.bottom;
  if (cw <= 0 || ch <= 0) return;
  const bn::win32::WindowDc window_dc(hwnd);
  const RegisteredDc captured(cw, ch);
  const RegisteredDc frame(cw, ch);
  if (window_dc.get() && captured && frame) {
    // Every frame is stretched from this one copy, so scaling losses do not build up from frame to
    // frame.
    BitBlt(captured, 0, 0, cw, ch, window_dc, 0, 0, SRCCOPY);
    RECT window{};
    GetWindowRect(hwnd, &window);
    const int w0 = window.right - window.left, h0 = window.bottom - window.top;
    set_layered_style(hwnd);
    // The default mode combines dropped pixels with kept ones and would darken the shrinking
    // picture; this mode simply drops them.
    SetStretchBltMode(frame, COLORONCOLOR);
    for (const AnimationFrame& f : plan(window.left, window.top, w0, h0)) {
      StretchBlt(frame, 0, 0, f.width, f.height, captured, 0, 0, w0, h0, SRCCOPY);
      update_layered(hwnd, frame, f.alpha, POINT{f.x, f.y}, SIZE{f.width, f.height});
      // A negative time converted to DWORD would become a wait of many days, hence the floor at 0.
      Sleep(static_cast<DWORD>(f.sleep_ms > 0 ? f.sleep_ms : 0));
    }
  }
}

}  // namespace

void set_layered_style(HWND hwnd, bool click_through) {
  const LONG_PTR style = GetWindowLongPtrA(hwnd, GWL_EXSTYLE);
  if (!click_through) {
    if (!(style & WS_EX_LAYERED)) SetWindowLongPtrA(hwnd, GWL_EXSTYLE, style | WS_EX_LAYERED);
  } else if (!(style & (WS_EX_LAYERED | WS_EX_TRANSPARENT))) {
    SetWindowLongPtrA(hwnd, GWL_EXSTYLE, style | WS_EX_LAYERED | WS_EX_TRANSPARENT);
  }
}

void clear_layered_style(HWND hwnd) {
  const LONG_PTR style = GetWindowLongPtrA(hwnd, GWL_EXSTYLE);
  if (style & WS_EX_LAYERED) SetWindowLongPtrA(hwnd, GWL_EXSTYLE, style & ~static_cast<LONG_PTR>(WS_EX_LAYERED));
}

void update_layered(HWND hwnd, HDC source, int alpha, std::optional<POINT> at, std::optional<SIZE> size,
                    POINT source_at) {
  if (!source) {
    const SkinWindowRecord* record = window_record(window_index_of(hwnd));
    source = record ? record->canvas_dc.dc() : nullptr;
  }
  // Reached with null when no source was passed and the window has no record or its canvas has no
  // DC; the window then stays unchanged.
  if (!source) return;
  RECT window{};
  GetWindowRect(hwnd, &window);
  POINT destination = at.value_or(POINT{window.left, window.top});
  SIZE extent = size.value_or(SIZE{window.right - window.left, window.bottom - window.top});
  // Clamped before the narrowing cast, which would otherwise wrap 256 round to 0, fully
  // transparent.
  BLENDFUNCTION blend{AC_SRC_OVER, 0, static_cast<BYTE>(alpha < 0 ? 0 : alpha > 255 ? 255 : alpha), AC_SRC_ALPHA};
  UpdateLayeredWindow(hwnd, nullptr, &destination, &extent, source, &source_at, 0, &blend, ULW_ALPHA);
}

void animate_close_shrink(HWND hwnd) { play(hwnd, shrink_frames); }
void animate_close_pulse(HWND hwnd) { play(hwnd, pulse_frames); }

}  // namespace bn::skin
