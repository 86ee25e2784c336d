// The navigation bar on a skinned window under Wine: its looks read from the cached image,
// icon files, clicks and hover driven through SendInput, several bars renumbered when one
// goes, and every method refusing bad input.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdio>
#include <functional>
#include <vector>

#include "custom_controls/nav_bar.h"
#include "platform/win32/worker.h"
#include "skin/properties.h"
#include "skin/teardown.h"
#include "tests/custom_controls/fixture.h"

namespace bn::custom_controls {
namespace {

using namespace bn::custom_controls::testing;

// Items are 80 wide and start 85 apart, so item k begins at 85 * (k - 1). The ninth covers 680 to
// 759 and fits the bar's width of 864.
constexpr int kItems = 9;

// Holds one bar on the fixture's control and writes down the item numbers its two handlers
// receive, so that tests compare whole sequences of clicks. Tests call attach_nine themselves, as
// some need a different bar or none.
class NavBar : public HostedControlTest {
 protected:
  void SetUp() override {
    HostedControlTest::SetUp();
    add_control_counters();
    picture_ = png_bytes(Image(32, 32, kRed));
  }

  // Nine 80 x 75 items in page mode, the first three with a page window each.
  void attach_nine(int page_mode = 1) {
    const int position = bar_.attach(control_, 80, 75, 0, 0, 255, page_mode);
    // attach returns the bar's place in nav_bar_records counted from 1. A new bar goes to the end,
    // so its place equals the size.
    ASSERT_EQ(position, static_cast<int>(nav_bar_records.size()));
    for (int k = 1; k <= kItems; ++k) {
      NavItemOptions options;
      if (k <= 3) {
        pages_[k - 1] = child(host_, 0, 0, 50, 50);
        options.page_window = pages_[k - 1];
      }
      if (k == kItems) options.has_dropdown = 1;
      ASSERT_TRUE(bar_.add_item(picture_, "项目", kStyleStacked, "提示", options)) << k;
    }
    bar_.set_click_handler([this](std::span<const std::int32_t> a) {
      clicks_.push_back(a[0]);
      return 0;
    });
    bar_.set_second_click_handler([this](std::span<const std::int32_t> a) {
      drops_.push_back(a[0]);
      return 0;
    });
    // The memory DC comes into being with the first paint, and the pixel helpers below read from
    // it.
    ASSERT_TRUE(painted(control_));
    ASSERT_NE(bar_.get_memory_dc(), nullptr);
  }
  // The record is looked up afresh at each call, since a place in the registry can change. It may
  // be called only while control_ carries a bar, as the pointer is not tested.
  NavBarRecord& record() { return *nav_bar_record(control_); }
  // Each call copies the bar's pixels as they are now, so a value kept from an earlier call serves
  // as the state before a change.
  Image image() { return cached(bar_.get_memory_dc(), kBarWidth, kBarHeight); }
  // The bar's pixel at (x, y) of item k.
  Argb at(int k, int x, int y) { return image().at(85 * (k - 1) + x, y); }
  // The canvas is in host coordinates, so the bar's own offset is added: (6, 30) of item 4 is read
  // at x = 8 + 255 + 6 = 269 and y = 37 + 30 = 67.
  Argb behind_item(int k, int x, int y) { return behind(kBarX + 85 * (k - 1) + x, kBarY + y); }
  bool visible(HWND page) const { return IsWindowVisible(page) != FALSE; }

  IconNavBar bar_;
  Bytes picture_;
  // Children of the host and not of the bar. The entries stay null until attach_nine fills them.
  HWND pages_[3] = {};
  std::vector<int> clicks_, drops_;
};

TEST_F(NavBar, LooksOnTheSkin) {
  attach_nine();
  // At rest: the skin behind, picture in the middle.
  EXPECT_TRUE(flat_near(image(), 6, 30, behind_item(1, 6, 30)));
  EXPECT_TRUE(flat_near(image(), 40, 28, kRed));
  // Brightness adds three channels, so the margin of 60 used below is an average of 20 per
  // channel.
  const int rest = brightness(at(4, 6, 8));

  // Drawing the item directly with the full fade alpha gives the finished hover look without mouse
  // or timer.
  nav_bar_draw_item(control_, 4, nullptr, 1, 0, kFadeFullAlpha);
  EXPECT_GT(brightness(at(4, 6, 8)), rest + 60) << colour_text(at(4, 6, 8));
  nav_bar_draw_item(control_, 4, nullptr, 0, 1, 0);  // pressed
  EXPECT_GT(brightness(at(4, 6, 60)), brightness(behind_item(4, 6, 60)) + 40);
  ASSERT_TRUE(bar_.select_item(2, 1, false));
  EXPECT_GT(brightness(at(2, 6, 8)), rest + 60);
  EXPECT_TRUE(visible(pages_[1]));

  ASSERT_TRUE(bar_.set_item_disabled(5));
  ASSERT_TRUE(bar_.select_item(5, 1, false) == false);
  const Argb grey = at(5, 40, 28);
  EXPECT_TRUE(flat_near(image(), 85 * 4 + 40, 28, grey));
  // Equal red, green and blue make a neutral grey, whatever its lightness.
  EXPECT_EQ((grey >> 16) & 0xFF, grey & 0xFF);
  EXPECT_EQ((grey >> 8) & 0xFF, grey & 0xFF);
  EXPECT_TRUE(colour_near(at(5, 0, 37), behind_item(5, 0, 37), 2, true));  // no frame
  // select_item has just refused the disabled item, so the mark is set in the record itself to
  // show that a checked but disabled item still gets no frame.
  record().item(5).checked = 1;
  nav_bar_redraw_item(control_, 5, 0);
  EXPECT_TRUE(colour_near(at(5, 0, 37), behind_item(5, 0, 37), 2, true));

  // Separator after item 1, arrow of the last item.
  bar_.add_separator(1);
  bar_.redraw();
  ASSERT_TRUE(painted(control_));
  // x = 83 lies in the gap of 80 to 84 after item 1, where the separator is drawn.
  EXPECT_LT(brightness(image().at(83, 40)), brightness(behind(kBarX + 83, kBarY + 40)) - 20);
  EXPECT_TRUE(colour_near(image().at(85 * 8 + 70, 36), rgb(0x33, 0x33, 0x33), 12, false));

  // From here on the states are only arranged for the saved picture: 5 enabled again, 7 and 9
  // hovered, 6 disabled.
  bar_.set_item_disabled(5, 0);
  nav_bar_draw_item(control_, 7, nullptr, 1, 0, kFadeFullAlpha);
  nav_bar_draw_item(control_, 9, nullptr, 1, 0, kFadeFullAlpha);
  bar_.set_item_disabled(6);
  save_png(image(), "nav_bar");  // the bar's image as it is copied onto the window
}

TEST_F(NavBar, PicturesFromFilesAndIcons) {
  attach_nine();
  ScratchDir dir("nav");
  Image red(32, 32, kRed);
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 32; ++x) red.set(x, y, 0);  // a transparent band
  const std::string icon = dir.file("red.ico"), text = dir.file("text.ico"), missing = dir.file("none.png");
  ASSERT_TRUE(write_icon_file(icon, red));
  // The name ends in .ico but the content is plain text, so is_icon_file has to look at the
  // content. The temporary stream closes at the end of the statement, which completes the file
  // before it is read.
  std::ofstream(text) << "no icon";
  {
    // The result is printed only; no expectation depends on whether GDI+ opens the file by itself.
    bn::gdiplus::GdipImage probe;
    const bool opened = probe.load_from_file(icon);
    std::printf("GDI+ opens the .ico: %s, raw format %s\n", opened ? "yes" : "no", probe.get_raw_format().c_str());
  }
  EXPECT_TRUE(is_icon_file(icon));
  EXPECT_FALSE(is_icon_file(text));
  HICON handle = load_icon_file(icon);
  ASSERT_NE(handle, nullptr);
  const Bytes greyed = icon_to_png_bytes(handle, 1);
  // The PNG bytes do not depend on the icon, so the handle, which belongs to the caller, can go
  // before they are decoded.
  DestroyIcon(handle);
  bn::gdiplus::GdipBitmap decoded;
  ASSERT_TRUE(decoded.create_from_bytes(greyed));
  // Greying takes the plain mean of the channels: (255 + 0 + 0) / 3 = 85. A weighting by luminance
  // would give about 76, outside the tolerance of 2.
  EXPECT_TRUE(colour_near(decoded.get_pixel(16, 16), rgb(85, 85, 85), 2, false));
  EXPECT_EQ(decoded.get_pixel(16, 1) >> 24, 0u);
  EXPECT_EQ(load_icon_file(text), nullptr);

  // Taken with the bar already built and painted, so the comparison at the end covers just the
  // exchange of pictures.
  const Census before = take_census();
  NavItemChange change;
  change.image_file = icon;
  ASSERT_TRUE(bar_.set_item(1, change));
  EXPECT_TRUE(flat_near(image(), 40, 30, kRed));
  bar_.set_item_disabled(1);
  const Argb grey = at(1, 40, 30);
  EXPECT_TRUE(colour_near(grey, rgb(85, 85, 85), 6, false)) << colour_text(grey);

  // New bytes take the place of the file.
  NavItemChange bytes;
  bytes.image = png_bytes(Image(32, 32, kBlue));
  // The item gets the file first so that the bytes have something to displace; the record's file
  // name must then be empty.
  ASSERT_TRUE(bar_.set_item(2, change));
  ASSERT_TRUE(bar_.set_item(2, bytes));
  EXPECT_TRUE(record().item(2).image_file.empty());
  EXPECT_TRUE(flat_near(image(), 85 + 40, 28, kBlue));

  // Pictures that cannot be read leave their place empty.
  for (const std::string& file : {text, missing}) {
    NavItemChange bad;
    bad.image_file = file;
    // An unreadable picture is not an error for set_item: it returns true and the skin shows where
    // the picture would be.
    ASSERT_TRUE(bar_.set_item(3, bad));
    EXPECT_TRUE(flat_near(image(), 170 + 40, 28, behind_item(3, 40, 28))) << file;
    // Switching to disabled and back takes the unreadable picture through the greyed drawing as
    // well.
    bar_.set_item_disabled(3);
    bar_.set_item_disabled(3, 0);
  }
  NavItemChange damaged;
  Bytes broken = picture_;
  // Half of a PNG keeps its valid signature but loses the rest of its data, unlike the text file
  // above, which is no picture from its first byte.
  broken.resize(broken.size() / 2);
  damaged.image = broken;
  ASSERT_TRUE(bar_.set_item(4, damaged));
  bar_.set_item_disabled(4);
  EXPECT_TRUE(flat_near(image(), 255 + 40, 28, behind_item(4, 40, 28)));
  bar_.redraw();
  ASSERT_TRUE(painted(control_));
  EXPECT_TRUE(no_growth(before, take_census()));
}

// Pictures given as bytes are decoded once, ahead of their first paint, and kept with
// their items: new bytes, a new place in the list and a round through disabled show each
// item's own picture, at once and after a full repaint.
// Pictures decoded ahead go each to the first item that brings the same bytes; an item
// whose bytes were not among them, or came again, decodes its own; the worker is gone.
TEST_F(NavBar, PicturesDecodedAheadGoToTheItemsWithTheirBytes) {
  const Bytes blue = png_bytes(Image(32, 32, kBlue)), green = png_bytes(Image(32, 32, kGreen));
  const int workers = bn::win32::live_workers();
  decode_item_bytes_ahead({blue, green});
  ASSERT_GT(bar_.attach(control_, 80, 75, 0, 0, 255, 0), 0);
  // Item 1 takes the green decoded ahead and item 3 the blue. Red was never handed over and the
  // second green finds its picture already taken, so items 2 and 4 decode their own. The cast
  // gives the list one pointer type, without which it would not compile.
  for (const Bytes* bytes : {&green, static_cast<const Bytes*>(&picture_), &blue, &green})
    ASSERT_TRUE(bar_.add_item(*bytes, "项目", kStyleStacked));
  ASSERT_TRUE(painted(control_));
  const Argb expected[] = {kGreen, kRed, kBlue, kGreen};
  for (int k = 0; k < 4; ++k) EXPECT_TRUE(flat_near(image(), 85 * k + 40, 28, expected[k])) << "item " << k + 1;
  EXPECT_EQ(bn::win32::live_workers(), workers);
}

TEST_F(NavBar, DecodedPicturesFollowTheirItems) {
  attach_nine();
  const Bytes blue = png_bytes(Image(32, 32, kBlue)), green = png_bytes(Image(32, 32, kGreen));
  NavItemChange to_blue;
  to_blue.image = blue;
  NavItemOptions first;
  first.position = 1;
  // The steps build on each other: the insertion moves blue from place 2 to 3, the deletion brings
  // it back to 2, and the last step disables and enables it there. Their order must stay.
  const struct {
    const char* step;
    std::function<bool()> act;
    bool drawn_at_once;          // the item is redrawn before the next full repaint
    std::vector<Argb> pictures;  // items 1, 2, ...
  } steps[] = {
      {"new bytes", [&] { return bar_.set_item(2, to_blue); }, true, {kRed, kBlue, kRed}},
      {"inserted first", [&] { return bar_.add_item(green, "项目", kStyleStacked, {}, first); }, false,
       {kGreen, kRed, kBlue, kRed}},
      {"first deleted", [&] { return bar_.delete_item(1); }, false, {kRed, kBlue, kRed}},
      {"disabled and back", [&] { return bar_.set_item_disabled(2) && bar_.set_item_disabled(2, 0); }, true,
       {kRed, kBlue, kRed}},
  };
  for (const auto& s : steps) {
    ASSERT_TRUE(s.act()) << s.step;
    for (const bool repainted : {false, true}) {
      if (repainted) {
        bar_.redraw();
        ASSERT_TRUE(painted(control_)) << s.step;
      } else if (!s.drawn_at_once) {
        // After an insertion or deletion the cached image still shows the old arrangement, so it
        // is compared only once repainted.
        continue;
      }
      for (std::size_t k = 0; k < s.pictures.size(); ++k)
        EXPECT_TRUE(flat_near(image(), 85 * static_cast<int>(k) + 40, 28, s.pictures[k]))
            << s.step << (repainted ? ", repainted" : "") << ", item " << k + 1;
    }
  }
}

TEST_F(NavBar, ClicksInPageMode) {
  attach_nine();
  bn::test::click(control_, 85 + 40, 30);
  // Input from SendInput arrives through the message queue, so messages must be pumped before the
  // click can be seen.
  ASSERT_TRUE(pump_until([&] { return !clicks_.empty(); }));
  EXPECT_EQ(clicks_, std::vector<int>{2});
  EXPECT_TRUE(visible(pages_[1]));
  EXPECT_FALSE(visible(pages_[0]));
  EXPECT_TRUE(bar_.is_item_checked(2));

  bn::test::click(control_, 85 + 40, 30);  // the chosen item again: nothing
  bn::test::click(control_, 82, 30);       // a gap
  // Nothing is checked here. The exact list {2, 5} further down shows that neither of these two
  // clicks reached the handler.
  pump_pending();

  // Press on 3, release on 5.
  move_mouse_to(control_, 170 + 40, 30);
  mouse_down();
  // The press has to be handled while the pointer is still over item 3; the release over item 5
  // then decides which item is clicked.
  settle_input();
  move_mouse_to(control_, 340 + 40, 30);
  mouse_up();
  settle_input();
  ASSERT_TRUE(pump_until([&] { return clicks_.size() == 2; }));
  EXPECT_EQ(clicks_, (std::vector<int>{2, 5}));
  // Item 5 has no page of its own, yet choosing it hides the page of item 2.
  EXPECT_FALSE(visible(pages_[1]));

  // Released outside the bar: nothing.
  move_mouse_to(control_, 40, 30);
  mouse_down();
  settle_input();
  move_mouse_to(control_, 40, 200);
  mouse_up();
  settle_input();
  // y = 200 is below the bar, which is 77 high, and the release must still reach it to end the
  // press.
  EXPECT_EQ(record().button_down, 0);

  // The drop-down region calls only the second handler.
  bn::test::click(control_, 680 + 72, 30);
  ASSERT_TRUE(pump_until([&] { return !drops_.empty(); }));
  EXPECT_EQ(drops_, std::vector<int>{9});
  EXPECT_EQ(clicks_, (std::vector<int>{2, 5}));
  // A click on the drop-down region leaves the choice alone: item 5 stays checked and not 9.
  EXPECT_TRUE(bar_.is_item_checked(5));

  // A handler that quietly goes back to item 1 keeps item 1 chosen with its page shown.
  bar_.set_click_handler([this](std::span<const std::int32_t> a) {
    clicks_.push_back(a[0]);
    // The last argument keeps the handler from being called again for this choice. The list
    // reaching exactly three entries confirms it.
    bar_.select_item(1, 1, false);
    return 0;
  });
  bn::test::click(control_, 85 + 40, 30);
  ASSERT_TRUE(pump_until([&] { return clicks_.size() == 3; }));
  EXPECT_TRUE(bar_.is_item_checked(1));
  EXPECT_FALSE(bar_.is_item_checked(2));
  EXPECT_EQ(record().page_item, 1);
  EXPECT_TRUE(visible(pages_[0]));
  EXPECT_FALSE(visible(pages_[1]));
}

// The record disappears while the click is still being handled, so the bar's code must not go back
// to it after the handler returns.
TEST_F(NavBar, HandlerMayDestroyTheBar) {
  attach_nine();
  bar_.set_click_handler([this](std::span<const std::int32_t>) {
    DestroyWindow(control_);
    return 0;
  });
  const std::size_t records = nav_bar_records.size();
  bn::test::click(control_, 85 + 40, 30);
  ASSERT_TRUE(pump_until([&] { return !IsWindow(control_); }));
  EXPECT_EQ(nav_bar_records.size(), records - 1);
}

TEST_F(NavBar, HoverFadesInAndOut) {
  attach_nine();
  const Argb rest = at(4, 6, 8);
  move_mouse_to(control_, 255 + 40, 30);
  move_mouse_to(control_, 255 + 41, 31);
  // The hover is complete when the fade-in state stands at item 4, step 8.
  ASSERT_TRUE(pump_until([&] { return record().fade_in == NavFadeState{4, 8}; }, 2000));
  EXPECT_GT(brightness(at(4, 6, 8)), brightness(rest) + 60);
  move_mouse_to(control_, 40, 300);
  // Two default states mean that no fade is left running in either direction.
  ASSERT_TRUE(pump_until([&] { return record().fade_out == NavFadeState{} && record().fade_in == NavFadeState{}; },
                         2000));
  EXPECT_TRUE(colour_near(at(4, 6, 8), rest, 2, false));
  // KillTimer fails when there is no such timer, which shows that the bar has stopped its own. The
  // timer's id is the window handle.
  EXPECT_FALSE(KillTimer(control_, reinterpret_cast<UINT_PTR>(control_)));
}

// The procedure under the bar sees every fade tick as well: a handled message is passed on.
WNDPROC under_bar = nullptr;
// Kept outside the fixture because a window procedure is a plain function; the test sets it to
// zero before it counts.
int ticks_seen_under_bar = 0;
LRESULT CALLBACK count_ticks(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
  if (message == WM_TIMER && wparam == reinterpret_cast<WPARAM>(hwnd)) ++ticks_seen_under_bar;
  return CallWindowProcA(under_bar, hwnd, message, wparam, lparam);
}

TEST_F(NavBar, FadeTicksArePassedOn) {
  // Must come before attach_nine, so that the bar's procedure lies on top and this one sees only
  // what the bar passes on. Installed afterwards it would see the ticks first and prove nothing.
  under_bar = reinterpret_cast<WNDPROC>(
      SetWindowLongPtrA(control_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(count_ticks)));
  attach_nine();
  ticks_seen_under_bar = 0;
  move_mouse_to(control_, 255 + 40, 30);
  move_mouse_to(control_, 255 + 41, 31);
  ASSERT_TRUE(pump_until([&] { return record().fade_in == NavFadeState{4, 8}; }, 2000));
  // The fade-in takes eight steps, one for each tick, so fewer would mean that some were
  // swallowed.
  EXPECT_GE(ticks_seen_under_bar, 8);
  move_mouse_to(control_, 40, 300);
  ASSERT_TRUE(pump_until([&] { return record().fade_out == NavFadeState{}; }, 2000));
}

TEST_F(NavBar, CaptureLossEndsThePress) {
  attach_nine();
  const Argb rest = at(3, 6, 60);
  SendMessageA(control_, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(170 + 40, 30));
  EXPECT_EQ(record().button_down, 1);
  EXPECT_NE(at(3, 6, 60), rest);
  // Windows answers this with WM_CAPTURECHANGED, which ends the press without a click.
  ReleaseCapture();
  pump_pending();
  EXPECT_EQ(record().button_down, 0);
  EXPECT_TRUE(colour_near(at(3, 6, 60), rest, 2, false));
  // The release that arrives after the loss belongs to no press and must not count.
  SendMessageA(control_, WM_LBUTTONUP, 0, MAKELPARAM(170 + 40, 30));
  EXPECT_TRUE(clicks_.empty());

  // The bar's own window taking the capture again (as the picture box under it does on a
  // press) is no loss: the click still comes.
  SendMessageA(control_, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(170 + 40, 30));
  SetCapture(control_);
  SendMessageA(control_, WM_CAPTURECHANGED, 0, reinterpret_cast<LPARAM>(control_));
  EXPECT_EQ(record().button_down, 1);
  SendMessageA(control_, WM_LBUTTONUP, 0, MAKELPARAM(170 + 40, 30));
  EXPECT_EQ(clicks_.size(), 1u);
  // A quick second press on a window with double clicks is a press.
  SendMessageA(control_, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(85 + 40, 30));
  SendMessageA(control_, WM_LBUTTONUP, 0, MAKELPARAM(85 + 40, 30));
  // On a window class with double clicks, Windows sends this message in place of the second
  // button-down.
  SendMessageA(control_, WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(170 + 40, 30));
  SendMessageA(control_, WM_LBUTTONUP, 0, MAKELPARAM(170 + 40, 30));
  // The clicks go to items 3, 2 and 3 in turn. A click on the item already chosen does nothing, so
  // repeating one item would not raise the count.
  EXPECT_EQ(clicks_.size(), 3u);
}

TEST_F(NavBar, ThreeBarsTheFirstDestroyed) {
  const HWND second = child(host_, 8, 150, 300, 77, SS_NOTIFY), third = child(host_, 8, 240, 300, 77, SS_NOTIFY);
  const std::size_t base = nav_bar_records.size();
  IconNavBar bars[3];
  std::vector<int> seen;
  HWND windows[3] = {control_, second, third};
  for (int n = 0; n < 3; ++n) {
    // The positions continue after the bars already registered: base + 1, base + 2 and base + 3.
    ASSERT_EQ(bars[n].attach(windows[n], 80, 75), static_cast<int>(base) + n + 1);
    ASSERT_TRUE(bars[n].add_item(picture_, "甲", kStyleStacked, "提示"));
    bars[n].set_click_handler([&seen, n](std::span<const std::int32_t>) {
      seen.push_back(n);
      return 0;
    });
  }
  EXPECT_EQ(bars[0].attach(control_, 80, 75), 0);  // a bar already: refused
  EXPECT_EQ(nav_bar_records.size(), base + 3);
  // Read before the window is destroyed, as the record that holds the tooltip goes with it.
  const HWND tip = nav_bar_record(control_)->tooltip.get_hwnd();
  ASSERT_TRUE(IsWindow(tip));
  DestroyWindow(control_);
  EXPECT_FALSE(IsWindow(tip));
  EXPECT_EQ(nav_bar_records.size(), base + 2);
  // Removing the first record moves the later ones down by one, and the number stored on each
  // window must follow, since a bar object finds its record through it.
  EXPECT_EQ(bn::skin::position_property(second, bn::skin::kRecordIndexProperty), static_cast<int>(base) + 1);
  EXPECT_EQ(bn::skin::position_property(third, bn::skin::kRecordIndexProperty), static_cast<int>(base) + 2);
  EXPECT_FALSE(bars[0].redraw());
  // A copy refers to the same bar and has no record of its own.
  IconNavBar copy = bars[2];
  EXPECT_TRUE(copy.set_item_hidden(1, 0));
  ASSERT_TRUE(painted(second) && painted(third));
  bn::test::click(second, 40, 30);
  bn::test::click(third, 40, 30);
  ASSERT_TRUE(pump_until([&] { return seen.size() == 2; }));
  // The numbers are those captured by the handlers, so each bar has kept its own handler through
  // the renumbering.
  EXPECT_EQ(seen, (std::vector<int>{1, 2}));
}

TEST_F(NavBar, PagesLeaveTheDockedListAndFollowDeletions) {
  attach_nine();
  // A reference to the host's own list, so the checks below see each change as it happens.
  auto& docked = record_of(host_).docked_windows;
  const auto docked_has = [&](HWND page) {
    return std::any_of(docked.begin(), docked.end(), [&](const auto& e) { return e.hwnd == page; });
  };
  for (HWND page : pages_) EXPECT_TRUE(docked_has(page));
  RECT placed{};
  GetWindowRect(pages_[0], &placed);
  EXPECT_EQ(placed.right - placed.left, kHostWidth - 4);
  ASSERT_TRUE(bar_.select_item(2, 1, false));
  // Deleting the chosen item takes its page off the list and hides it, but does not destroy the
  // window: the same page is given to a new item below.
  ASSERT_TRUE(bar_.delete_item(2));
  EXPECT_FALSE(docked_has(pages_[1]));
  EXPECT_FALSE(visible(pages_[1]));
  EXPECT_EQ(record().page_item, 0);
  EXPECT_EQ(record().tooltip.get_tool_count(), kItems - 1);
  NavItemOptions first;
  first.checked = 1;
  first.page_window = pages_[1];
  first.position = 1;
  ASSERT_TRUE(bar_.add_item(picture_, "新", kStyleStacked, "提示", first));
  // An item added as checked shows its page at once, with no call to select_item.
  EXPECT_TRUE(visible(pages_[1]));
  EXPECT_EQ(record().page_item, 1);
  EXPECT_EQ(record().tooltip.get_tool_count(), kItems);
  ASSERT_TRUE(bar_.select_item(2, 1, false));  // the old first item
  EXPECT_FALSE(visible(pages_[1]));
  EXPECT_TRUE(visible(pages_[0]));
  DestroyWindow(control_);
  for (HWND page : pages_) EXPECT_FALSE(docked_has(page));
}

TEST_F(NavBar, BadInputFails) {
  IconNavBar never;
  // True only if each method turns item k down: false from the actions and queries, a rectangle of
  // zeros and an empty caption.
  const auto refused = [](IconNavBar& bar, int k) {
    NavItemChange change;
    change.caption = "x";
    const RECT r = bar.get_item_rect(k);
    return !bar.select_item(k, 1) && !bar.is_item_checked(k) && !bar.is_item_hidden(k) && !bar.is_item_disabled(k) &&
           r.left == 0 && r.top == 0 && r.right == 0 && r.bottom == 0 && !bar.set_item(k, change) &&
           bar.get_item_caption(k).empty() && !bar.set_item_disabled(k) && !bar.set_item_hidden(k) &&
           !bar.delete_item(k);
  };
  EXPECT_TRUE(refused(never, 1));
  EXPECT_FALSE(never.add_item(picture_, "x"));
  EXPECT_FALSE(never.set_click_handler({}));
  EXPECT_FALSE(never.redraw());
  EXPECT_FALSE(never.add_separator(1));
  EXPECT_FALSE(never.set_font());
  EXPECT_FALSE(never.set_auto_text_colour());
  EXPECT_EQ(never.get_memory_dc(), nullptr);
  EXPECT_EQ(never.attach(nullptr, 80, 75), 0);

  attach_nine();
  const Census before = take_census();
  for (int k : {0, -1, kItems + 1}) EXPECT_TRUE(refused(bar_, k)) << k;
  // With nine items even place 10 is refused. Appending is done by leaving the position unset, as
  // attach_nine does.
  for (int p : {0, -1, kItems + 1}) {
    NavItemOptions at;
    at.position = p;
    EXPECT_FALSE(bar_.add_item(picture_, "x", kStyleStacked, {}, at)) << p;
  }
  EXPECT_EQ(record().count(), kItems);
  // These calls return nothing to check, so the census below shows that they leave no objects
  // behind.
  nav_bar_draw_item(control_, 0);
  nav_bar_draw_item(control_, kItems + 1, nullptr, 1, 0, 160);
  EXPECT_TRUE(no_growth(before, take_census()));

  // A skinned control's "Hw_lbID" names no bar: the object does nothing through it.
  IconNavBar stranger = bar_;
  // A number three past the end of the registry stands for a property written by something other
  // than a bar.
  bn::win32::set_window_property(control_, bn::skin::kRecordIndexProperty,
                                 reinterpret_cast<HANDLE>(static_cast<INT_PTR>(nav_bar_records.size() + 3)));
  EXPECT_FALSE(stranger.redraw());
  // This bar was registered last, so its true number equals the size. It is put back before the
  // window is destroyed.
  bn::win32::set_window_property(control_, bn::skin::kRecordIndexProperty,
                                 reinterpret_cast<HANDLE>(static_cast<INT_PTR>(nav_bar_records.size())));

  DestroyWindow(control_);
  EXPECT_TRUE(refused(bar_, 1));
  EXPECT_FALSE(bar_.redraw());
}

TEST_F(NavBar, DrawBeforeTheFirstPaintDoesNothing) {
  ASSERT_GT(bar_.attach(control_, 80, 75), 0);
  ASSERT_TRUE(bar_.add_item(picture_, "甲"));
  // There is no cached image to draw into yet, and the draw call must not create one; the first
  // paint does.
  nav_bar_draw_item(control_, 1, nullptr, 1, 0, 160);
  EXPECT_EQ(bar_.get_memory_dc(), nullptr);
  ASSERT_TRUE(painted(control_));
  EXPECT_NE(bar_.get_memory_dc(), nullptr);
}

}  // namespace
}  // namespace bn::custom_controls
