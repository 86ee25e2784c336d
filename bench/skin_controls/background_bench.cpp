// Times the background composition under Wine: background_dc and blit_to_canvas of a
// 200 x 100 control on a 600 x 400 skinned window, the same for a control inside a
// painted container (a fill over the copy), the keyed composite, and the whole painter's
// sequence with a GDI+ drawing and the copy to the screen. Run by hand:
//
//   wine build/ctl-win/bench/skin_controls/background_bench.exe [rounds]
//
// Prints the median and the worst time of each in milliseconds. Goal: background_dc and
// blit of the plain control, median <= 2 ms.
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <vector>

#include "bench/support/win_timing.h"
#include "custom_controls/services.h"
#include "gdiplus/gdiplus.h"
#include "skin/memory_dc.h"
#include "skin/properties.h"
#include "skin/skinning.h"
#include "skin/theme.h"
#include "skin/window_record.h"
#include "skin_controls/composition.h"
#include "skin_controls/records.h"
#include "skin_controls/services.h"

namespace {

using namespace bn::bench;

constexpr int kWidth = 600, kHeight = 400;
constexpr const char* kClass = "bn_background_bench";

HWND make_child(HWND parent, int x, int y, int w, int h) {
  return CreateWindowExA(0, "STATIC", "", WS_CHILD | WS_VISIBLE, x, y, w, h, parent, nullptr,
                         GetModuleHandleA(nullptr), nullptr);
}

}  // namespace

int main(int argc, char** argv) {
  using namespace bn::skin_controls;
  const int rounds = argc > 1 ? std::max(5, std::atoi(argv[1])) : 500;
  if (bn::gdiplus::gdiplus_startup() == 0) return 1;
  bn::custom_controls::register_control_services();
  bn::skin::init_skin_engine();
  WNDCLASSEXA wc{};
  wc.cbSize = sizeof wc;
  wc.lpfnWndProc = DefWindowProcA;
  wc.hInstance = GetModuleHandleA(nullptr);
  wc.lpszClassName = kClass;
  RegisterClassExA(&wc);

  const HWND hwnd = CreateWindowExA(0, kClass, "", WS_POPUP | WS_MINIMIZEBOX, 20, 20, kWidth, kHeight, nullptr,
                                    nullptr, GetModuleHandleA(nullptr), nullptr);
  const HWND control = make_child(hwnd, 40, 60, 200, 100);
  const HWND holder = make_child(hwnd, 260, 60, 300, 300);
  const HWND inside = make_child(holder, 20, 20, 200, 100);
  bn::skin::skin_window(hwnd, 30);
  ShowWindow(hwnd, SW_SHOWNOACTIVATE);
  UpdateWindow(hwnd);
  pump();
  const int i = bn::skin::window_index_of(hwnd);
  bn::skin::SkinWindowRecord* record = bn::skin::window_record(i);
  if (!record || !record->control_canvas_dc) {
    std::printf("set-up failed\n");
    return 1;
  }
  ContainerSkinRecord container;
  container.hwnd = holder;
  container.background_colour = 0x00FF00;
  container.background_alpha = 128;
  container.skin_painted = 1;
  record->container_records.push_back(container);
  bn::skin::set_position_property(holder, bn::skin::kOwnerIndexProperty, i);
  bn::skin::set_position_property(holder, bn::skin::kRecordIndexProperty,
                                  static_cast<int>(record->container_records.size()));
  for (const HWND c : {control, inside}) bn::skin::set_position_property(c, bn::skin::kOwnerIndexProperty, i);

  const auto dc_and_blit = [](HWND c, bool keyed) {
    return [c, keyed] {
      const HDC dc = background_dc(c, whole_rect_of(c));
      if (keyed)
        composite_keyed(c, dc);
      else
        blit_to_canvas(c, dc, false, true);
      bn::skin::delete_memory_dc(dc);
    };
  };
  std::printf("background composition, %d rounds, 200 x 100 controls on a %d x %d window\n", rounds, kWidth,
              kHeight);
  report("background_dc + blit, on the window", time_rounds(rounds, dc_and_blit(control, false)));
  report("background_dc + blit, in a painted container", time_rounds(rounds, dc_and_blit(inside, false)));
  report("background_dc + keyed composite", time_rounds(rounds, dc_and_blit(control, true)));
  report("painter's sequence (draw, composite, show)", time_rounds(rounds, [&] {
           paint_control_image(control, whole_rect_of(control), [](HDC, bn::gdiplus::GdipGraphics& g) {
             bn::gdiplus::GdipSolidBrush brush;
             brush.create(0xFF3070C0);
             g.fill_rectangle_i(brush, 10, 10, 180, 80);
           });
         }));

  DestroyWindow(hwnd);
  pump();
  bn::gdiplus::gdiplus_shutdown();
  return 0;
}
