// A thousand navigation bars on one skinned window: attached, given nine items with page
// windows, painted, hovered, clicked and destroyed. The memory-DC registry, the engine's
// GDI objects, the live GDI+ objects, the bar records, the thread's top-level windows
// and (where Wine gives them) the GDI and USER objects end where they started; private
// bytes before and after are printed.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdio>
#include <cstdlib>

#include "custom_controls/nav_bar.h"
#include "tests/custom_controls/fixture.h"

namespace bn::custom_controls {
namespace {

using namespace bn::custom_controls::testing;

int leak_rounds() {
  const char* n = std::getenv("BN_NAV_LEAK_ROUNDS");
  return n ? std::atoi(n) : 1000;
}

class NavBarLeak : public HostedControlTest {};

void one_round(HWND host, const Bytes& picture) {
  const HWND box = CreateWindowExA(0, "STATIC", "", WS_CHILD | WS_VISIBLE | SS_NOTIFY, kBarX, kBarY, kBarWidth,
                                   kBarHeight, host, nullptr, GetModuleHandleA(nullptr), nullptr);
  HWND pages[3];
  IconNavBar bar;
  bar.attach(box, 80, 75, 0, 0, 255, 1);
  int clicked = 0;
  bar.set_click_handler([&](std::span<const std::int32_t>) { return ++clicked; });
  for (int k = 1; k <= 9; ++k) {
    NavItemOptions options;
    if (k <= 3) {
      pages[k - 1] = CreateWindowExA(0, "STATIC", "", WS_CHILD, 0, 0, 10, 10, host, nullptr, nullptr, nullptr);
      options.page_window = pages[k - 1];
    }
    options.has_dropdown = k == 9;
    bar.add_item(picture, "项目", kStyleStacked, "提示", options);
  }
  bar.set_item_disabled(6);
  UpdateWindow(box);
  SendMessageA(box, WM_MOUSEMOVE, 0, MAKELPARAM(100, 30));
  SendMessageA(box, WM_MOUSEHOVER, 0, MAKELPARAM(100, 30));
  for (int t = 0; t < 8; ++t) SendMessageA(box, WM_TIMER, reinterpret_cast<WPARAM>(box), 0);
  SendMessageA(box, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(100, 30));
  SendMessageA(box, WM_LBUTTONUP, 0, MAKELPARAM(100, 30));
  SendMessageA(box, WM_MOUSELEAVE, 0, 0);
  DestroyWindow(box);
  for (HWND page : pages) DestroyWindow(page);
}

TEST_F(NavBarLeak, AThousandBars) {
  add_control_counters();
  const Bytes picture = png_bytes(Image(48, 48, kRed));
  one_round(host_, picture);  // first-use allocations of the libraries
  pump_pending();
  const Census before = take_census();
  const std::size_t bytes_before = private_bytes();
  const int rounds = leak_rounds();
  for (int n = 0; n < rounds; ++n) {
    one_round(host_, picture);
    if (n % 50 == 0) pump_pending();
  }
  pump_pending();
  const Census after = take_census();
  std::printf("%d rounds: private bytes %zu -> %zu\n", rounds, bytes_before, private_bytes());
  for (const auto& [name, count] : after.counts) std::printf("  %s: %ld -> %ld\n", name.c_str(), before[name], count);
  EXPECT_TRUE(no_growth(before, after));
}

}  // namespace
}  // namespace bn::custom_controls
