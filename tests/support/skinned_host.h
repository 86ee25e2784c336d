// The fixture of the toolkit's Windows tests (header only; for test programs that link the
// skin engine): skinned host windows made and shown, every window made through it
// destroyed at the end, and the theme and the engine's switches put back.
//
//   class BarTest : public bn::test::SkinnedHostTest {};
//   TEST_F(BarTest, Paints) {
//     const HWND host = shown_window(874, 400);             // skinned, shown, painted once
//     const HWND box = child(host, "STATIC", 8, 37, 864, 77, SS_NOTIFY);
//     ...
//     EXPECT_TRUE(painted(box));
//     EXPECT_TRUE(record_of(host).control_canvas_dc);
//   }
//
// Each test starts on the default theme colour over a dark grey body (kHostBody), with no
// skin picture, child skinning on and no control wash.
#pragma once

#include <gtest/gtest.h>
#include <windows.h>

#include <vector>

#include "skin/skinning.h"
#include "skin/theme.h"
#include "skin/window_record.h"
#include "tests/skin/support.h"
#include "tests/support/support.h"

namespace bn::test {

// The body colour every test starts on: a dark grey.
inline constexpr bn::skin::Colorref kHostBody = 0x404040;

class SkinnedHostTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!bn::skin::app_icon) bn::skin::init_skin_engine();
    bn::skin::theme_colour = bn::skin::kDefaultThemeColour;
    bn::skin::skin_background_colour = kHostBody;
    bn::skin::skin_picture.clear();
    bn::skin::set_engine_options(1, 0);
  }
  void TearDown() override {
    for (auto it = windows_.rbegin(); it != windows_.rend(); ++it)
      if (IsWindow(*it)) DestroyWindow(*it);
    pump_pending();
    bn::skin::set_engine_options(1);
  }

  // A hidden borderless form window (what the form run time makes), destroyed at the end.
  HWND form(int width, int height, int x = 40, int y = 40) {
    const HWND hwnd = bn::skin::testing::create_form_window(width, height, WS_MINIMIZEBOX, "", x, y);
    windows_.push_back(hwnd);
    return hwnd;
  }
  // Shows a skinned window and waits for its first full repaint.
  static void show(HWND hwnd) {
    ShowWindow(hwnd, SW_SHOWNA);
    ASSERT_TRUE(pump_until([&] {
      const bn::skin::SkinWindowRecord* r = bn::skin::window_record(bn::skin::find_window_record(hwnd));
      return r && r->control_canvas_dc && !GetUpdateRect(hwnd, nullptr, FALSE);
    }));
  }
  // A form window skinned with a 30-pixel header, shown and painted.
  HWND shown_window(int width, int height, int x = 40, int y = 40) {
    const HWND hwnd = form(width, height, x, y);
    bn::skin::skin_window(hwnd, 30);
    show(hwnd);
    return hwnd;
  }
  // A visible child window of the class (it goes with its parent).
  static HWND child(HWND parent, const char* cls, int x, int y, int w, int h, DWORD style = 0, DWORD ex = 0) {
    return CreateWindowExA(ex, cls, "", WS_CHILD | WS_VISIBLE | style, x, y, w, h, parent, nullptr,
                           GetModuleHandleA(nullptr), nullptr);
  }
  // A visible STATIC child, destroyed at the end.
  HWND child(HWND parent, int x, int y, int w, int h, DWORD style = 0) {
    const HWND hwnd = child(parent, "STATIC", x, y, w, h, style);
    windows_.push_back(hwnd);
    return hwnd;
  }
  static bn::skin::SkinWindowRecord& record_of(HWND hwnd) {
    return *bn::skin::window_record(bn::skin::find_window_record(hwnd));
  }
  static int index_of(HWND hwnd) { return bn::skin::find_window_record(hwnd); }
  // Waits until the window has no update region left.
  static bool painted(HWND hwnd) {
    return pump_until([&] { return !GetUpdateRect(hwnd, nullptr, FALSE); });
  }

 private:
  bn::skin::testing::SavedTheme saved_;
  std::vector<HWND> windows_;
};

}  // namespace bn::test
