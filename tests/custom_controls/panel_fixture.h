// What the shaped panel's Windows tests share: panels made on the skinned host window,
// attached and painted; pixels of the screen, of the panel's cache and of the host's
// canvas behind the panel; the process's thread count (Toolhelp); test pictures.
#pragma once

#include <windows.h>
// after windows.h
#include <tlhelp32.h>

#include "custom_controls/shaped_panel.h"
#include "tests/custom_controls/fixture.h"

namespace bn::custom_controls::testing {

using bn::test::process_threads;

inline Image solid(int w, int h, Argb colour) { return Image(w, h, colour); }

// A w x h GIF of one colour per frame, with its delays (hundredths of a second).
inline Bytes colour_gif(int size, const std::vector<Argb>& colours, const std::vector<int>& delays) {
  std::vector<Image> frames;
  for (Argb c : colours) frames.push_back(Image(size, size, c));
  return gif_bytes(frames, delays);
}

class PanelTest : public HostedControlTest {
 protected:
  void SetUp() override {
    HostedControlTest::SetUp();
    DestroyWindow(control_);
    control_ = nullptr;
  }

  // A child window of the host at (x, y), attached and painted once.
  HWND attached(ShapedPanel& panel, int x, int y, int w, int h, int shape = kShapeRounded, int side = kMarginNone,
                int border = 0, Colorref divider = 0, const Bytes& background = {}, int placement = 0) {
    const HWND hwnd = child(host_, x, y, w, h, SS_NOTIFY);
    EXPECT_GT(panel.attach(hwnd, shape, side, border, divider, background, placement), 0);
    EXPECT_TRUE(repainted(panel));
    return hwnd;
  }
  static bool repainted(ShapedPanel& panel) {
    panel.redraw();
    return painted(panel.get_hwnd());
  }
  // The host's canvas behind a point of the panel.
  Argb back(HWND panel, int x, int y) const {
    RECT r{};
    GetWindowRect(panel, &r);
    POINT origin{0, 0};
    ClientToScreen(host_, &origin);
    return behind(r.left - origin.x + x, r.top - origin.y + y);
  }
  // What the screen shows at a point of a window.
  static Argb on_screen(HWND hwnd, int x, int y) {
    const HDC dc = GetDC(hwnd);
    const Argb p = pixel_of(dc, x, y);
    ReleaseDC(hwnd, dc);
    return p;
  }
  static Argb cached_at(const ShapedPanel& panel, int x, int y) { return pixel_of(panel.get_memory_dc(), x, y); }
  // Pixels inside the box that differ from the host's canvas behind them.
  int changed_in(HWND panel, const Image& shot, const RECT& box, int tolerance = 24) const {
    int changed = 0;
    for (int y = box.top; y < box.bottom; ++y)
      for (int x = box.left; x < box.right; ++x)
        if (!colour_close(shot.at(x, y), back(panel, x, y), tolerance)) ++changed;
    return changed;
  }
};

}  // namespace bn::custom_controls::testing
