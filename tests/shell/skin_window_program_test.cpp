// The skin window in the real program, from a scratch copy: the title-bar button opens it,
// a thumbnail on its second page makes that skin the main window's and the settings name
// it; at the next start the main window wears the built-in skin again and the gallery's
// second page shows the tick on the chosen skin.
#include <gtest/gtest.h>
#include <windows.h>

#include <commctrl.h>

#include <string>

#include "platform/text/ini.h"
#include "skin/layout.h"
#include "tests/support/program.h"
#include "tests/support/support.h"

namespace {

using namespace bn::test;

constexpr const char* kFormClass = "BnForm";
constexpr int kCap = 30000;
// The page control's place in the skin window; the gallery panel's on its page.
constexpr int kPagesLeft = 8, kPagesTop = 63, kPanelInset = 6;

// The custom button stands first in the title strip, in front of minimise, maximise and close.
void click_skin_button(HWND main) {
  RECT rc{};
  GetClientRect(main, &rc);
  const int left = rc.right - bn::skin::kCloseButtonWidth - 3 * (bn::skin::kTitleButtonWidth + 1);
  click(main, left + bn::skin::kTitleButtonWidth / 2, 1 + bn::skin::kTitleButtonHeight / 2);
}

// A point of the skin window given on the page control's page.
void click_on_page(HWND window, int x, int y) { click(window, kPagesLeft + x, kPagesTop + y); }

// 下一页, and the page label's "2/2" waited for.
bool turn_to_second_page(HWND window) {
  click_on_page(window, 550 + 20, 264 + 8);
  settle_input();
  return pump_until([&] {
    const HWND label = control_at(window, "BnLabel", kPagesLeft + 460, kPagesTop + 264);
    return label && text_of(label) == "2/2";
  }, kCap);
}

// The share of the header's sample points whose colour differs from `other`'s.
double header_changed(const Image& a, const Image& b) {
  int changed = 0, all = 0;
  for (int y = 30; y < 115; y += 7)
    for (int x = 10; x < a.width - 200; x += 13) {
      ++all;
      if (!colour_close(a.at(x, y), b.at(x, y), 12)) ++changed;
    }
  return all ? static_cast<double>(changed) / all : 0;
}

Image painted_shot(HWND hwnd) {
  pump_until([hwnd] { return painted_through(hwnd); });
  return capture_window(hwnd);
}

TEST(SkinWindowProgram, AChosenSkinShowsAtOnceAndIsTickedAtTheNextStartOnTheBuiltInSkin) {
  ScratchDir folder("shell-skins");
  const std::string settings = folder.file("Data\\config.ini");
  Image first_start;
  {
    ProgramRun run(folder, BN_PROGRAM_EXE);
    const HWND main = run.main_window();
    ASSERT_NE(main, nullptr);
    ASSERT_TRUE(pump_until([&] { return !folder.read("Dskin/aurora/bk.jpg").empty(); }, kCap)) << "skins installed";
    first_start = painted_shot(main);
    click_skin_button(main);
    const HWND window = run.window(kFormClass, "更换皮肤");
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(pump_until([&] { return !GetUpdateRect(window, nullptr, FALSE); }));
    ASSERT_TRUE(turn_to_second_page(window));
    click_on_page(window, kPanelInset + 47, kPanelInset + 30);  // the first thumbnail: aurora
    EXPECT_TRUE(pump_until([&] {
      return bn::text::ini_read(settings, "Software", "SkinID") == "aurora" &&
             bn::text::ini_read(settings, "Software", "SkinLx") == "0";
    }, kCap));
    PostMessageA(window, WM_CLOSE, 0, 0);
    ASSERT_TRUE(pump_until([&] { return !IsWindow(window); }, kCap));
    const Image chosen = painted_shot(main);
    EXPECT_GT(header_changed(chosen, first_start), 0.5);
    save_png(chosen, "skin_chosen_in_program");
    PostMessageA(main, WM_CLOSE, 0, 0);
    EXPECT_EQ(run.exit_code(), 0);
  }
  {
    ProgramRun run(folder, BN_PROGRAM_EXE);
    const HWND main = run.main_window();
    ASSERT_NE(main, nullptr);
    EXPECT_LT(header_changed(painted_shot(main), first_start), 0.05) << "the built-in skin at the start";
    click_skin_button(main);
    const HWND window = run.window(kFormClass, "更换皮肤");
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(pump_until([&] { return !GetUpdateRect(window, nullptr, FALSE); }));
    ASSERT_TRUE(turn_to_second_page(window));
    // The tick on the first cell's thumbnail.
    EXPECT_TRUE(pump_until([&] {
      const HWND tick = control_at(window, "Button", kPagesLeft + 79, kPagesTop + 44);
      return tick && IsWindowVisible(tick);
    }, kCap));
    save_png(painted_shot(window), "skin_window_in_program");
    PostMessageA(window, WM_CLOSE, 0, 0);
    ASSERT_TRUE(pump_until([&] { return !IsWindow(window); }, kCap));
    PostMessageA(main, WM_CLOSE, 0, 0);
    EXPECT_EQ(run.exit_code(), 0);
  }
}

}  // namespace
