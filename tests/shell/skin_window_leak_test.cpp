// The skin window over the in-process main window: a picture of the main window under each
// of the real skins, and a leak loop over open, turn, choose, slide and close.
#include "tests/shell/skin_window_fixture.h"

namespace bn::shell {
namespace {
// The main window under each of the skins, scaled down and named, side by side.
TEST_F(SkinWindowTest, PictureOfTheMainWindowUnderEachSkin) {
  const std::vector<std::string> listed = ids();
  constexpr int kColumns = 5, kScale = 4, kNameHeight = 18;
  const HWND main = main_form().hwnd();
  RECT rc{};
  GetClientRect(main, &rc);
  const int w = rc.right / kScale, h = rc.bottom / kScale;
  const int rows = (static_cast<int>(listed.size()) + kColumns - 1) / kColumns;
  const HDC screen = GetDC(nullptr);
  const HDC sheet = CreateCompatibleDC(screen);
  const HBITMAP bitmap = CreateCompatibleBitmap(screen, kColumns * (w + 8), rows * (h + kNameHeight + 8));
  const HGDIOBJ old = SelectObject(sheet, bitmap);
  RECT all{0, 0, kColumns * (w + 8), rows * (h + kNameHeight + 8)};
  FillRect(sheet, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
  SetStretchBltMode(sheet, HALFTONE);
  for (std::size_t i = 0; i < listed.size(); ++i) {
    const std::string picture = file("Dskin/" + listed[i] + "/bk.jpg");
    bn::skin::set_skin("", bn::skin::Bytes(picture.begin(), picture.end()), std::nullopt, std::nullopt, 0);
    painted(main);
    const int x = static_cast<int>(i % kColumns) * (w + 8), y = static_cast<int>(i / kColumns) * (h + kNameHeight + 8);
    const HDC window_dc = GetDC(main);
    StretchBlt(sheet, x, y, w, h, window_dc, 0, 0, rc.right, rc.bottom, SRCCOPY);
    ReleaseDC(main, window_dc);
    const std::string name = read_skin_conf(dir_->file("Dskin\\" + listed[i] + "\\conf.ini")).name + " " + listed[i];
    TextOutA(sheet, x + 4, y + h + 2, name.c_str(), static_cast<int>(name.size()));
  }
  save_png(capture_dc(sheet, 0, 0, all.right, all.bottom), "skins_on_main_window");
  SelectObject(sheet, old);
  DeleteObject(bitmap);
  DeleteDC(sheet);
  ReleaseDC(nullptr, screen);
}

// Open, turn the pages, choose a skin, move a slider, close: nothing left behind.
TEST_F(SkinWindowTest, OpenTurnApplyMoveAndCloseLeaveNothingBehind) {
  add_census_counter("memory DCs", [] { return static_cast<long>(bn::skin::memory_dc_count()); });
  add_census_counter("skin windows", [] { return static_cast<long>(bn::skin::skin_window_table().size()); });
  add_census_counter("tab strips", [] { return static_cast<long>(bn::custom_controls::tab_strip_records.size()); });
  add_census_counter("thread windows", [] { return thread_windows(); });
  add_census_counter("live GDI handles", [] { return live_gdi_handles(); });
  int round_number = 0;
  const auto round = [&] {
    const bool plum = ++round_number % 2 == 0;
    with_skin_window([plum] {
      next_gallery_page();
      previous_gallery_page();
      apply_picture_skin(plum ? "plum" : "meadow");
      at(kSliders[1]).set_position(plum ? 200 : 100);
      preview_slider_changed();
      RedrawWindow(skin().hwnd(), nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    });
  };
  for (int i = 0; i < 3; ++i) round();
  LeakCheck check;
  const int rounds = leak_rounds("BN_SKIN_WINDOW_LEAK_ROUNDS", 500);
  for (int i = 0; i < rounds; ++i) round();
  EXPECT_TRUE(check.finish(rounds));
  for (const char* counter : {"memory DCs", "skin windows", "tab strips", "thread windows", "live GDI handles"})
    remove_census_counter(counter);
}

}  // namespace
}  // namespace bn::shell
