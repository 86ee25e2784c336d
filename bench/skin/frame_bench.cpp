// Times the frame painter under Wine: the full repaint of an 874 x 726 skinned window
// (a 1024 x 768 picture right-aligned, a 120-pixel header, a glowing caption, three title
// buttons, a two-item bottom bar), one title button repainted alone, and the repaint of a
// plain window of the same size as the floor. Run by hand:
//
//   wine build/frame-win/bench/skin/frame_bench.exe [rounds]
//
// Prints the median and the worst time of each in milliseconds. Goals: full repaint
// median <= 80 ms and worst <= 200 ms; title button median <= 5 ms.
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <vector>

#include "bench/support/win_timing.h"
#include "gdiplus/gdiplus.h"
#include "skin/frame.h"
#include "skin/skinning.h"
#include "skin/theme.h"
#include "skin/window_record.h"

namespace {

using namespace bn::bench;

using namespace bn::gdiplus;

constexpr int kWidth = 874, kHeight = 726;
constexpr const char* kClass = "bn_frame_bench";

// A 1024 x 768 landscape of gradients and soft shapes, as PNG bytes.
bn::skin::Bytes make_picture() {
  GdipBitmap bitmap;
  if (!bitmap.create_blank(1024, 768)) return {};
  {
    GdipGraphics g;
    g.create_from_image(bitmap);
    g.set_smoothing_mode(kSmoothingModeAntiAlias);
    GdipLinearGradientBrush sky;
    sky.create({0, 0}, {0, 768}, 0xFF3A7BD5, 0xFFB8E0A8);
    g.fill_rectangle_i(sky, 0, 0, 1024, 768);
    for (int k = 0; k < 12; ++k) {
      GdipSolidBrush blob;
      blob.create(static_cast<Argb>(0x40FFFFFFu - static_cast<unsigned>(k) * 0x00101010u));
      g.fill_ellipse_i(blob, 80 * k - 60, 420 - 20 * (k % 4), 260, 200);
    }
  }
  return bitmap.save_to_bytes(kFormatPng);
}

HWND make_window(bool skinned) {
  HWND hwnd = CreateWindowExA(0, kClass, "澜禾谷宝宝取名软件", WS_POPUP | WS_MINIMIZEBOX | WS_MAXIMIZEBOX, 20, 20,
                              kWidth, kHeight, nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
  if (skinned) {
    bn::skin::SkinWindowOptions options;
    options.custom_frame = 1;
    options.bar_height = 25;
    options.bar_items = std::vector<bn::skin::StatusBarItem>{{200, "欢迎使用", {}, 0}, {-1, "澜禾谷", {}, 0}};
    bn::skin::skin_window(hwnd, 120, options);
    bn::skin::CaptionStyle style;
    style.blur_glow = 1;
    bn::skin::set_caption_style(hwnd, style);
  }
  ShowWindow(hwnd, SW_SHOWNOACTIVATE);
  UpdateWindow(hwnd);
  pump();
  return hwnd;
}

// The repaint a window gets through its messages: invalidated and painted at once.
void repaint_through_messages(HWND hwnd) {
  InvalidateRect(hwnd, nullptr, TRUE);
  UpdateWindow(hwnd);
}

}  // namespace

int main(int argc, char** argv) {
  const int rounds = argc > 1 ? std::max(5, std::atoi(argv[1])) : 60;
  if (gdiplus_startup() == 0) return 1;
  bn::skin::init_skin_engine();
  WNDCLASSEXA wc{};
  wc.cbSize = sizeof wc;
  wc.lpfnWndProc = DefWindowProcA;
  wc.hInstance = GetModuleHandleA(nullptr);
  wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
  wc.lpszClassName = kClass;
  RegisterClassExA(&wc);

  bn::skin::set_skin("", make_picture(), std::nullopt, 0x51AE51, bn::skin::kPictureRightAligned);
  const HWND skinned = make_window(true);
  const int i = bn::skin::window_index_of(skinned);
  if (i == 0 || bn::skin::skin_picture.empty()) {
    std::printf("set-up failed\n");
    return 1;
  }
  const HWND plain = make_window(false);

  std::printf("frame painting, %d rounds, %d x %d\n", rounds, kWidth, kHeight);
  report("full repaint (repaint_skinned_window)",
         time_rounds(rounds, [&] { bn::skin::repaint_skinned_window(i, nullptr, true); }));
  report("full repaint through WM_PAINT", time_rounds(rounds, [&] {
           bn::skin::window_record(i)->needs_full_repaint = 1;
           repaint_through_messages(skinned);
         }));
  report("one title button (highlight 120)",
         time_rounds(rounds * 4, [&] { bn::skin::paint_title_button(i, 1, nullptr, false, false, 120); }));
  report("plain window repaint (floor)", time_rounds(rounds, [&] { repaint_through_messages(plain); }));

  DestroyWindow(plain);
  DestroyWindow(skinned);
  pump();
  gdiplus_shutdown();
  return 0;
}
