// The tab strip on a skinned window, in the shape of the program's skin window: looks read
// from the window (selected white, resting on the skin, the baseline open under the
// selected tab), hover and clicks through SendInput with the page control following, a
// press dragged off the window, the looks of other painter and frame styles, two strips
// with the first destroyed, bad input, and many strips without growth.
#include <gtest/gtest.h>
#include <windows.h>
// after windows.h
#include <commctrl.h>

#include <cstdio>
#include <cstdlib>
#include <functional>

#include "custom_controls/tab_strip.h"
#include "skin/teardown.h"
#include "tests/custom_controls/fixture.h"

namespace bn::custom_controls {
namespace {

using namespace bn::custom_controls::testing;

constexpr int kStripX = 16, kStripY = 32, kStripW = 576, kStripH = 32;

class TabStripTest : public HostedControlTest {
 protected:
  // The skin window's strip and page control; `attach` as the skin window does it.
  void make_skin_shape() {
    DestroyWindow(control_);  // the fixture's control would lie over the strip
    label_ = child(host_, kStripX, kStripY, kStripW, kStripH, SS_NOTIFY);
    pages_ = CreateWindowExA(0, WC_TABCONTROLA, "", WS_CHILD | WS_VISIBLE, 8, 63, 604, 288, host_, nullptr,
                             GetModuleHandleA(nullptr), nullptr);
    for (const char* text : {"一", "二"}) {
      TCITEMA item{};
      item.mask = TCIF_TEXT;
      item.pszText = const_cast<char*>(text);
      SendMessageA(pages_, TCM_INSERTITEMA, SendMessageA(pages_, TCM_GETITEMCOUNT, 0, 0), reinterpret_cast<LPARAM>(&item));
    }
    painted(host_);
  }
  void attach_skin_strip() {
    ASSERT_GT(strip_.attach(label_, 80, 3, 1, 1, 0xFFFFFF, 255, 0, 255, 0, 1, 1), 0);
    strip_.add_tab("推荐皮肤");
    strip_.add_tab("颜色换肤");
    strip_.set_selection_handler([this](std::span<const std::int32_t> a) {
      calls_.push_back(a[0]);
      SendMessageA(pages_, TCM_SETCURSEL, static_cast<WPARAM>(a[0] - 1), 0);
      return 0;
    });
    strip_.redraw();
    ASSERT_TRUE(painted(label_));
  }
  Argb shown(HWND hwnd, int x, int y) { return capture_window(hwnd).at(x, y); }
  // What the screen shows (a non-selectable strip's hot look is not kept in its cache).
  static Argb on_screen(HWND hwnd, int x, int y) {
    POINT p{x, y};
    ClientToScreen(hwnd, &p);
    return capture_screen(RECT{p.x, p.y, p.x + 1, p.y + 1}).at(0, 0);
  }
  // The skin behind the strip, read before the strip draws itself into the canvas.
  Argb skin(int x, int y) { return behind(kStripX + x, kStripY + y); }

  HWND label_ = nullptr, pages_ = nullptr;
  TabStrip strip_;  // drives label_ once attached
  std::vector<int> calls_;
};

TEST_F(TabStripTest, SkinWindowLooksHoverAndClicks) {
  make_skin_shape();
  const Argb tab2 = skin(100, 8), under2 = skin(120, 31), beside = skin(400, 31);
  attach_skin_strip();
  EXPECT_TRUE(colour_close(shown(label_, 8, 8), kWhite, 10)) << colour_text(shown(label_, 8, 8));
  EXPECT_TRUE(colour_close(shown(label_, 100, 8), tab2, 10)) << colour_text(shown(label_, 100, 8));
  EXPECT_LT(brightness(shown(label_, 120, 31)), brightness(under2));
  EXPECT_LT(brightness(shown(label_, 400, 31)), brightness(beside));
  EXPECT_TRUE(colour_close(shown(label_, 40, 31), kWhite, 10)) << colour_text(shown(label_, 40, 31));

  move_mouse_to(label_, 100, 8);
  EXPECT_TRUE(pump_until([&] { return colour_close(shown(label_, 100, 8), kWhite, 10); }));
  move_mouse_to(host_, 400, 300);
  EXPECT_TRUE(pump_until([&] { return colour_close(shown(label_, 100, 8), tab2, 10); }));

  bn::test::click(label_, 120, 16);
  ASSERT_TRUE(pump_until([&] { return calls_.size() == 1; }));
  EXPECT_EQ(calls_[0], 2);
  EXPECT_EQ(SendMessageA(pages_, TCM_GETCURSEL, 0, 0), 1);
  EXPECT_EQ(strip_.get_selected_tab(), 2);
  bn::test::click(label_, 120, 16);  // quickly after the first: the press comes as a double click
  ASSERT_TRUE(pump_until([&] { return calls_.size() == 2; }));
  EXPECT_EQ(calls_[1], 2);

  // Pressed on tab 1, dragged off the strip and released there.
  move_mouse_to(label_, 40, 16);
  mouse_down();
  ASSERT_TRUE(pump_until([&] { return calls_.size() == 3; }));
  move_mouse_to(host_, 700, 380);
  pump_pending();
  mouse_up();
  const TabStripRecord* s = tab_strip_record(label_);
  ASSERT_NE(s, nullptr);
  EXPECT_TRUE(pump_until([&] { return s->button_down == 0; }));
  EXPECT_NE(GetCapture(), label_);
  for (const TabItem& tab : s->tabs) EXPECT_EQ(tab.hot + tab.pressed, 0);
  EXPECT_EQ(s->hot_tab, 0);
}

TEST_F(TabStripTest, CaptureLossClearsThePress) {
  make_skin_shape();
  ASSERT_GT(strip_.attach(label_, 80, 1, 2, 0), 0);
  strip_.add_tab("甲");
  SendMessageA(label_, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(20, 10));
  EXPECT_EQ(tab_strip_record(label_)->tab(1).pressed, 1);
  SendMessageA(label_, WM_MOUSELEAVE, 0, 0);
  EXPECT_EQ(GetCapture(), label_);  // held: the capture stays
  SetCapture(host_);
  ReleaseCapture();
  EXPECT_EQ(tab_strip_record(label_)->tab(1).pressed, 0);
  EXPECT_EQ(tab_strip_record(label_)->button_down, 0);
}

TEST_F(TabStripTest, LooksOfOtherStylesDifferFromAPlainTab) {
  DestroyWindow(control_);
  label_ = child(host_, kStripX, 200, kStripW, 40, SS_NOTIFY);
  const Bytes picture = png_bytes(Image(64, 64, kRed));
  struct Case {
    int painter, frame;
  } cases[] = {{1, 2}, {2, 3}, {4, 4}, {0, 2}, {5, 1}, {3, 4}};
  for (const Case& c : cases) {
    ASSERT_GT(strip_.attach(label_, 70, c.painter, c.frame, 0, 0xFFFFFF, 255, 0, 255, 1, 1, 1), 0) << c.painter;
    strip_.add_tab("", picture);
    strip_.add_tab("乙");
    strip_.redraw();
    ASSERT_TRUE(painted(label_));
    TabStripRecord& s = *tab_strip_record(label_);
    EXPECT_EQ(s.tab(1).rect.bottom, c.frame == 3 ? 37 : 40);
    // A 64-high picture in a 38-high tab: 32 × 32 in the middle.
    EXPECT_TRUE(colour_close(shown(label_, 2 + 35, 2 + 19), kRed, 10));
    const Argb plain = on_screen(label_, 75 + 10, 12);
    s.tab(2).hot = 1;
    tab_strip_draw_tab(label_, 2, nullptr);
    EXPECT_TRUE(pump_until([&] { return brightness(on_screen(label_, 75 + 10, 12)) > brightness(plain) + 20; }))
        << c.painter << " " << colour_text(plain) << colour_text(on_screen(label_, 75 + 10, 12));
    if (c.painter == 1) {  // the pressed gloss lasts while held
      SendMessageA(label_, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(80, 12));
      EXPECT_EQ(s.tab(2).pressed, 1);
      SendMessageA(label_, WM_LBUTTONUP, 0, MAKELPARAM(80, 12));
      EXPECT_EQ(s.tab(2).pressed, 0);
    }
    save_png(capture_window(label_), "tab_strip");
    // Start over on a fresh window for the next style.
    DestroyWindow(label_);
    label_ = child(host_, kStripX, 200, kStripW, 40, SS_NOTIFY);
  }
}

TEST_F(TabStripTest, TwoStripsFirstDestroyed) {
  const HWND first = child(host_, 16, 150, 300, 30, SS_NOTIFY), second = child(host_, 16, 200, 300, 30, SS_NOTIFY);
  const std::size_t base = tab_strip_records.size();
  TabStrip one, two;
  ASSERT_EQ(one.attach(first, 80), static_cast<int>(base) + 1);
  EXPECT_EQ(TabStrip{}.attach(first, 80), 0);  // a second attach on one window
  ASSERT_EQ(two.attach(second, 80), static_cast<int>(base) + 2);
  one.add_tab("甲", {}, 0, "宋体", 12, 0, "提示");
  two.add_tab("乙");
  two.add_tab("丙");
  const HWND tip = tab_strip_record(first)->tooltip.get_hwnd();
  ASSERT_TRUE(IsWindow(tip));
  DestroyWindow(first);
  EXPECT_FALSE(IsWindow(tip));
  EXPECT_EQ(bn::skin::position_property(second, bn::skin::kRecordIndexProperty), static_cast<int>(base) + 1);
  EXPECT_EQ(tab_strip_records.size(), base + 1);
  EXPECT_EQ(two.select_tab(2), 1);
  SendMessageA(second, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(20, 10));
  SendMessageA(second, WM_LBUTTONUP, 0, MAKELPARAM(20, 10));
  EXPECT_EQ(two.selected_index(), 1);
  EXPECT_EQ(one.selected_index(), -1);
}

TEST_F(TabStripTest, BadInputIsRefused) {
  make_skin_shape();
  attach_skin_strip();
  const std::size_t records = tab_strip_records.size();
  for (int k : {0, -2, 3}) {
    EXPECT_EQ(strip_.set_tab_tooltip(k, "x"), 0) << k;
    EXPECT_EQ(strip_.set_tab_text_style(k, "黑体"), 0) << k;
    EXPECT_EQ(strip_.delete_tab(k), 0) << k;
    const RECT r = strip_.get_tab_rect(k);
    EXPECT_EQ(r.left | r.top | r.right | r.bottom, 0) << k;
  }
  EXPECT_EQ(strip_.select_tab(3), 0);
  EXPECT_EQ(strip_.select_tab(0), 0);
  EXPECT_TRUE(calls_.empty());
  // An object never attached, and one whose window is gone.
  TabStrip unattached, stale;
  const HWND gone = child(host_, 0, 0, 10, 10);
  ASSERT_GT(stale.attach(gone), 0);
  DestroyWindow(gone);
  for (TabStrip& w : {std::ref(unattached), std::ref(stale)}) {
    EXPECT_EQ(w.add_tab("x"), 0);
    EXPECT_EQ(w.selected_index(), -1);
    EXPECT_EQ(w.get_selected_tab(), 0);
    EXPECT_EQ(w.get_memory_dc(), nullptr);
    EXPECT_EQ(w.set_colour1(0xFF), 0);
    EXPECT_EQ(TabStrip{}.attach(w.window()), 0);
  }
  TabStrip never;
  never.redraw();
  never.add_tab("x");
  // Damaged picture bytes draw the caption alone; a face that is not installed no caption.
  strip_.add_tab("丁", Bytes{0x89, 'P', 'N', 'G', 1, 2, 3});
  strip_.add_tab("戊", {}, 0, "没有这种字体");
  strip_.redraw();
  EXPECT_TRUE(painted(label_));
  EXPECT_EQ(tab_strip_records.size(), records);
  EXPECT_EQ(strip_.delete_tab(4), 1);
  EXPECT_EQ(strip_.delete_tab(3), 1);
  EXPECT_TRUE(painted(label_));
}

void one_round(HWND host) {
  const HWND label = CreateWindowExA(0, "STATIC", "", WS_CHILD | WS_VISIBLE | SS_NOTIFY, kStripX, kStripY, kStripW,
                                     kStripH, host, nullptr, GetModuleHandleA(nullptr), nullptr);
  TabStrip strip;
  strip.attach(label, 80, 3, 1, 1, 0xFFFFFF, 255, 0, 255, 0, 1, 1);
  strip.add_tab("推荐皮肤");
  strip.add_tab("颜色换肤", {}, 0, "宋体", 12, 0, "提示");
  int calls = 0;
  strip.set_selection_handler([&](std::span<const std::int32_t>) { return ++calls; });
  strip.redraw();
  UpdateWindow(label);
  SendMessageA(label, WM_MOUSEMOVE, 0, MAKELPARAM(100, 10));
  SendMessageA(label, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(100, 10));
  SendMessageA(label, WM_LBUTTONUP, 0, MAKELPARAM(100, 10));
  SendMessageA(label, WM_MOUSELEAVE, 0, 0);
  DestroyWindow(label);
}

TEST_F(TabStripTest, ManyStripsWithoutGrowth) {
  add_control_counters();
  add_census_counter("tab strip records", [] { return static_cast<long>(tab_strip_records.size()); });
  one_round(host_);
  pump_pending();
  const Census before = take_census();
  const std::size_t bytes_before = private_bytes();
  const char* n = std::getenv("BN_TAB_LEAK_ROUNDS");
  const int rounds = n ? std::atoi(n) : 1000;
  for (int r = 0; r < rounds; ++r) {
    one_round(host_);
    if (r % 50 == 0) pump_pending();
  }
  pump_pending();
  const Census after = take_census();
  std::printf("%d rounds: private bytes %zu -> %zu\n", rounds, bytes_before, private_bytes());
  for (const auto& [name, count] : after.counts) std::printf("  %s: %ld -> %ld\n", name.c_str(), before[name], count);
  EXPECT_TRUE(no_growth(before, after));
  remove_census_counter("tab strip records");
}

}  // namespace
}  // namespace bn::custom_controls
