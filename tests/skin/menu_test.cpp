// The engine's popup menus under Wine: ids and item data through appends, inserts and
// renumbering, checks, refusals, measured sizes, items painted through the WM_DRAWITEM
// dispatcher, and a real tracked menu over a skinned window answered with keys.
#include <gtest/gtest.h>
#include <windows.h>

#include <functional>

#include "skin/memory_dc.h"
#include "skin/menu.h"
#include "skin/properties.h"
#include "skin/services.h"
#include "skin/skinning.h"
#include "skin/window_proc.h"
#include "skin/window_record.h"
#include "tests/skin/support.h"

namespace bn::skin {
namespace {

using namespace bn::test;

// A solid square encoded as PNG, the form in which an item takes its icon. A 16 px one offers at
// most 256 pixels for the colour counts to find.
Bytes square(int size, Argb colour) { return png_bytes(Image(size, size, colour)); }

// Positions count from 1: at(1) puts the item in front of all others, and count + 1 appends it.
MenuItemOptions at(int position) {
  MenuItemOptions o;
  o.position = position;
  return o;
}
// `submenu` is the number create_popup_menu returned, counted from 1, not a menu handle.
MenuItemOptions opening(int submenu) {
  MenuItemOptions o;
  o.submenu = submenu;
  return o;
}
MenuItemOptions flags(bool separator, bool disabled, bool checked, Bytes icon = {}) {
  MenuItemOptions o;
  o.separator = separator;
  o.disabled = disabled;
  o.checked = checked;
  o.icon = std::move(icon);
  return o;
}

// `position` counts from 0 here, as Win32 does, while the engine's own item numbers count from 1.
// The structure starts zeroed, so a failed query reads as 0.
UINT_PTR data_of(HMENU menu, int position) {
  MENUITEMINFOA info{};
  info.cbSize = sizeof info;
  info.fMask = MIIM_DATA;
  GetMenuItemInfoA(menu, static_cast<UINT>(position), TRUE, &info);
  return info.dwItemData;
}

// Looks the item up by position because an item that opens a submenu has no usable id:
// GetMenuItemID gives -1 for it.
UINT type_of(HMENU menu, int position) {
  MENUITEMINFOA info{};
  info.cbSize = sizeof info;
  info.fMask = MIIM_FTYPE;
  GetMenuItemInfoA(menu, static_cast<UINT>(position), TRUE, &info);
  return info.fType;
}

// Engine state is global to the process and menus pile up from test to test, so the tests work
// from the numbers they are given and never assume that a menu is the first.
class MenuTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!app_icon) init_skin_engine();
    theme_colour = kDefaultThemeColour;
    skin_background_colour = 0xFFFFFF;
    skin_picture.clear();
    set_engine_options(1, 0);
  }
  // Tests that never call skinned() leave window_ null, which IsWindow rejects. Pumping afterwards
  // keeps messages left by the destruction out of the next test.
  void TearDown() override {
    if (IsWindow(window_)) DestroyWindow(window_);
    pump_pending();
    set_engine_options(1);
  }
  HWND skinned() {
    window_ = testing::create_form_window(400, 300, WS_MINIMIZEBOX, "菜单", 60, 60);
    skin_window(window_, 30);
    ShowWindow(window_, SW_SHOW);
    // SendInput delivers keys to the foreground window's thread, so the tracked menus depend on
    // this window being in front.
    SetForegroundWindow(window_);
    // An empty update region means that the first paint is over.
    pump_until([&] { return GetUpdateRect(window_, nullptr, FALSE) == FALSE; });
    return window_;
  }
  // A menu numbered 4 or later (menus are never removed).
  static int new_menu() {
    while (engine_popup_menus().size() < 3) create_popup_menu();
    return create_popup_menu();
  }

  HWND window_ = nullptr;
  testing::SavedTheme saved_;
};

TEST_F(MenuTest, IdsAndDataFollowAppendsAndInserts) {
  const int m = new_menu();
  // Menu numbers count from 1 and the table from 0, hence m - 1 throughout.
  const HMENU menu = engine_popup_menus()[m - 1].menu;
  for (const char* text : {"一", "二", "三"}) ASSERT_TRUE(add_menu_item(m, text));
  for (int k = 1; k <= 3; ++k) {
    // With m = 4 the three ids are 4001, 4002 and 4003, and the item data are 1, 2 and 3.
    EXPECT_EQ(GetMenuItemID(menu, k - 1), static_cast<UINT>(m * 1000 + k));
    EXPECT_EQ(data_of(menu, k - 1), static_cast<UINT_PTR>(k));
  }

  // An insert renumbers everything behind it: with m = 4, the item that had id 4001 and data 1 now
  // has id 4002 and data 2.
  ASSERT_TRUE(add_menu_item(m, "零", at(1)));
  ASSERT_EQ(GetMenuItemCount(menu), 4);
  EXPECT_EQ(GetMenuItemID(menu, 0), static_cast<UINT>(m * 1000 + 1));
  EXPECT_EQ(GetMenuItemID(menu, 1), static_cast<UINT>(m * 1000 + 2));  // the former first item
  EXPECT_EQ(data_of(menu, 1), 2u);
  EXPECT_EQ(engine_popup_menus()[m - 1].items[1].text, "一");

  // Positions outside 1..count + 1 change nothing.
  for (int bad : {0, -1, 6}) EXPECT_FALSE(add_menu_item(m, "坏", at(bad))) << bad;
  // The Win32 menu and the engine's own item list must stay the same length, so a refusal may
  // touch neither.
  EXPECT_EQ(GetMenuItemCount(menu), 4);
  EXPECT_EQ(engine_popup_menus()[m - 1].items.size(), 4u);
  // With four items, 5 is count + 1, the last position accepted.
  EXPECT_TRUE(add_menu_item(m, "末", at(5)));
  EXPECT_FALSE(add_menu_item(0, "无"));
  EXPECT_FALSE(add_menu_item(static_cast<int>(engine_popup_menus().size()) + 1, "无"));
}

TEST_F(MenuTest, SubmenuItemsSurviveRenumbering) {
  const int sub = new_menu();
  // Eight items: a count byte kept as flags would read as MF_SEPARATOR.
  for (int k = 0; k < 8; ++k) ASSERT_TRUE(add_menu_item(sub, "子"));
  // Created straight after `sub`, so m - 1 below is the number of `sub`.
  const int m = create_popup_menu();
  ASSERT_EQ(m, static_cast<int>(engine_popup_menus().size()));
  ASSERT_TRUE(add_menu_item(m, "项"));
  ASSERT_TRUE(add_menu_item(m, "子菜单", opening(m - 1)));
  ASSERT_TRUE(add_menu_item(m, "自身", opening(m)));  // the last index is accepted
  // Pushes the submenu item from position 1 to position 2, counted from 0. Its handle, data and
  // type must all come through the renumbering.
  ASSERT_TRUE(add_menu_item(m, "头", at(1)));
  const HMENU menu = engine_popup_menus()[m - 1].menu;
  EXPECT_EQ(GetSubMenu(menu, 2), engine_popup_menus()[sub - 1].menu);
  // A submenu item carries the full number, 5003 for m = 5, where a plain item carries only its
  // place, 3.
  EXPECT_EQ(data_of(menu, 2), static_cast<UINT_PTR>(m * 1000 + 3));
  EXPECT_EQ(type_of(menu, 2) & (MFT_SEPARATOR | MFT_OWNERDRAW), static_cast<UINT>(MFT_OWNERDRAW));
  EXPECT_EQ(GetMenuItemID(menu, 1), static_cast<UINT>(m * 1000 + 2));

  // For an item that opens a submenu, itemID holds the submenu's handle instead of a command id,
  // so the item can be found only through its data.
  MEASUREITEMSTRUCT measure{ODT_MENU, 0, static_cast<UINT>(reinterpret_cast<UINT_PTR>(GetSubMenu(menu, 2))), 0, 0,
                            data_of(menu, 2)};
  measure_menu_item(0, measure);
  EXPECT_EQ(measure.itemWidth, 150u);
  EXPECT_EQ(measure.itemHeight, 22u);
}

TEST_F(MenuTest, ChecksSizesAndRefusals) {
  const int m = create_popup_menu(200, 30);
  ASSERT_TRUE(add_menu_item(m, "甲", flags(false, false, true)));
  ASSERT_TRUE(add_menu_item(m, "", flags(true, false, false)));
  EXPECT_TRUE(is_menu_item_checked(m, 1));
  EXPECT_TRUE(set_menu_item_checked(m, 1, false));
  EXPECT_FALSE(is_menu_item_checked(m, 1));
  // A separator takes a check mark like any other item.
  EXPECT_TRUE(set_menu_item_checked(m, 2, true));
  EXPECT_TRUE(is_menu_item_checked(m, 2));
  // 0 and 3 lie just outside the two items. Asking about them gives false, the same answer as for
  // an unchecked item.
  for (int bad : {0, 3}) {
    EXPECT_FALSE(set_menu_item_checked(m, bad, true)) << bad;
    EXPECT_FALSE(is_menu_item_checked(m, bad)) << bad;
  }
  EXPECT_FALSE(set_menu_callback(0, {}));
  EXPECT_EQ(find_engine_menu(engine_popup_menus()[m - 1].menu), m);
  // Menu numbers start at 1, which leaves 0 free to mean "not an engine menu".
  EXPECT_EQ(find_engine_menu(nullptr), 0);

  const int plain = create_popup_menu();
  ASSERT_TRUE(add_menu_item(plain, "乙"));
  ASSERT_TRUE(add_menu_item(plain, "", flags(true, false, false)));
  struct Case {
    int menu, item;
    UINT width, height;
  };
  // Text rows take the menu's own height, 22 by default or the 30 given at creation. Separators
  // are 12 high in both menus, and the width is the menu's for both kinds.
  for (const Case& c : {Case{plain, 1, 150, 22}, Case{plain, 2, 150, 12}, Case{m, 1, 200, 30}, Case{m, 2, 200, 12}}) {
    // Width and height go in as 0, so the expected sizes can only come from the call.
    MEASUREITEMSTRUCT measure{ODT_MENU, 0, static_cast<UINT>(c.menu * 1000 + c.item), 0, 0,
                              static_cast<ULONG_PTR>(c.item)};
    measure_menu_item(0, measure);
    EXPECT_EQ(measure.itemWidth, c.width) << c.menu << "/" << c.item;
    EXPECT_EQ(measure.itemHeight, c.height) << c.menu << "/" << c.item;
  }
  // An id naming no item leaves the structure alone.
  MEASUREITEMSTRUCT stray{ODT_MENU, 0, static_cast<UINT>(plain * 1000 + 9), 0, 0, 9};
  measure_menu_item(0, stray);
  EXPECT_EQ(stray.itemWidth, 0u);
}

// Paints item `k` of menu m into a fresh 150 x h picture through the dispatcher.
Image paint_item(int window_index, int m, int k, int height, UINT state = 0) {
  const HDC dc = CreateCompatibleDC(nullptr);
  const HBITMAP bitmap = create_dib32(150, height);
  const HGDIOBJ old = SelectObject(dc, bitmap);
  const EngineMenuRecord& record = engine_popup_menus()[m - 1];
  // For a menu item the hwndItem field carries the menu handle, which is why an HMENU is cast to
  // HWND.
  DRAWITEMSTRUCT item{ODT_MENU,
                      0,
                      static_cast<UINT>(m * 1000 + k),
                      ODA_DRAWENTIRE,
                      state,
                      reinterpret_cast<HWND>(record.menu),
                      dc,
                      {0, 0, 150, height},
                      static_cast<ULONG_PTR>(k)};
  dispatch_draw_item(window_index, item);
  Image image = capture_dc(dc, 0, 0, 150, height);
  // The bitmap has to leave the DC before it is deleted, since GDI does not delete a bitmap that
  // is still selected.
  SelectObject(dc, old);
  DeleteObject(bitmap);
  DeleteDC(dc);
  return image;
}

// Counts columns from x0 up to but not including x1. Both are clipped to the image, so the large
// default means the full width.
int count_near(const Image& image, Argb colour, int tolerance, int x0 = 0, int x1 = 1 << 20) {
  int n = 0;
  for (int y = 0; y < image.height; ++y)
    for (int x = std::max(x0, 0); x < std::min(x1, image.width); ++x) n += colour_close(image.at(x, y), colour, tolerance);
  return n;
}

// Pixels of the controls' check mark: a green tick tinted by the theme colour (blue-green
// by default), where nothing else of an item is green.
int count_tick(const Image& image, int x0 = 0, int x1 = 1 << 20) {
  int n = 0;
  for (int y = 0; y < image.height; ++y)
    for (int x = std::max(x0, 0); x < std::min(x1, image.width); ++x) {
      const Argb p = image.at(x, y);
      // White, grey and black have equal green and red and give 0. The casts to int matter: where
      // red exceeds green, an unsigned difference would wrap to a huge value and count as a tick.
      n += static_cast<int>((p >> 8) & 0xFF) - static_cast<int>((p >> 16) & 0xFF) > 0x40;
    }
  return n;
}

// Reads the blue channel alone, enough for black, grey and white. Columns are not clipped here, so
// x0 and x1 must lie within the image; an empty range gives 255.
int darkest(const Image& image, int x0, int x1) {
  int low = 255;
  for (int y = 0; y < image.height; ++y)
    for (int x = x0; x < x1; ++x) low = std::min<int>(low, image.at(x, y) & 0xFF);
  return low;
}

TEST_F(MenuTest, ItemsPaintedThroughTheDispatcher) {
  const HWND window = skinned();
  const int i = window_index_of(window);
  const int m = create_popup_menu();
  const Bytes blue = square(16, kBlue);
  ASSERT_TRUE(add_menu_item(m, "正常项目", flags(false, false, false, blue)));
  ASSERT_TRUE(add_menu_item(m, "禁用项目", flags(false, true, false)));
  ASSERT_TRUE(add_menu_item(m, "选中项目", flags(false, false, true, blue)));
  ASSERT_TRUE(add_menu_item(m, "", flags(true, false, false)));
  // Taken before any painting, so the comparison at the end shows whether painting left a memory
  // DC registered.
  const std::size_t dcs = memory_dc_count();

  const Image normal = paint_item(i, m, 1, 22);
  EXPECT_GT(count_near(normal, kBlue, 20), 100);
  EXPECT_EQ(count_tick(normal), 0);
  // Starting at column 22 leaves out the icon, so only the text is measured.
  EXPECT_LT(darkest(normal, 22, 150), 0x40);  // black text

  const Image disabled = paint_item(i, m, 2, 22, ODS_DISABLED | ODS_GRAYED);
  EXPECT_NEAR(darkest(disabled, 22, 150), 0x80, 0x10);  // grey text, nothing darker

  const Image checked = paint_item(i, m, 3, 22);
  EXPECT_GT(count_tick(checked, 3, 17), 8);
  EXPECT_EQ(count_tick(checked, 17), 0);  // nowhere but in its place
  // This item has the blue icon too, but the check mark takes its place.
  EXPECT_EQ(count_near(checked, kBlue, 60), 0);

  const Image separator = paint_item(i, m, 4, 12);
  EXPECT_LT(separator.at(80, 6) & 0xFF, 0xF0);         // the dark line
  EXPECT_GE(separator.at(80, 7) & 0xFF, 0xF8);         // the light line over white
  EXPECT_GE(separator.at(80, 2) & 0xFF, 0xF8);         // nothing else
  EXPECT_GE(darkest(separator, 150 - 3, 150), 0xF8);  // the lines stop 4 px from the right

  // Stray numbers and a menu handle that is not the engine's paint nothing.
  const Image stray = paint_item(i, m, 9, 22);
  // Colour 0 with tolerance 0 matches only untouched pixels, so all 3300 of them must still be as
  // the bitmap was created.
  EXPECT_EQ(count_near(stray, 0, 0), 150 * 22);
  EXPECT_EQ(memory_dc_count(), dcs);
}

// Shows menu m over the window and, once its popup has painted, runs `at_open` (with the
// popup) and sends the keys; the menu is then closed by them.
struct Tracked {
  bool shown = false;
  // Set once the watcher has seen a visible popup carrying the engine's property. The fields after
  // it mean nothing while this is false.
  bool reached = false;
  bool subclassed = false;
  BYTE alpha = 0;
  bool region = false;
};

// A key pressed and released without pumping: the menu's own loop must read it.
void tap(WORD vk) {
  INPUT in[2]{};
  for (INPUT& i : in) {
    i.type = INPUT_KEYBOARD;
    i.ki.wVk = vk;
  }
  in[1].ki.dwFlags = KEYEVENTF_KEYUP;
  // Both events go in one call, so no other input can come between the press and the release.
  SendInput(2, in, sizeof(INPUT));
}

// A timer procedure takes no user pointer, so track() hands its state over through these globals.
// They serve one tracked menu at a time.
Tracked* tracked_now = nullptr;
std::vector<WORD> keys_now;
std::function<void(HWND)> at_open_now;

void CALLBACK run_at_open(HWND, UINT, UINT_PTR id, DWORD) {
  KillTimer(nullptr, id);
  // "#32768" is the system's window class for popup menus. If the menu has closed in the meantime,
  // nothing runs.
  if (const HWND popup = FindWindowA("#32768", nullptr); popup && at_open_now) at_open_now(popup);
}

int ticks_now = 0;

void CALLBACK watch_popup(HWND, UINT, UINT_PTR id, DWORD) {
  const HWND popup = FindWindowA("#32768", nullptr);
  if (!popup || !IsWindowVisible(popup) || !GetPropA(popup, kReplacedProcProperty)) {
    // At 50 ms a tick, 200 ticks give the popup about 10 seconds. Escape then ends the menu's
    // loop, which would otherwise hold the test for good.
    if (++ticks_now == 200) {  // never painted by the engine: close it, the test fails
      KillTimer(nullptr, id);
      tap(VK_ESCAPE);
    }
    return;
  }
  // Stopped before the keys are sent, so that they go out only once.
  KillTimer(nullptr, id);
  Tracked& t = *tracked_now;
  t.reached = true;
  t.subclassed = GetWindowLongPtrA(popup, GWLP_WNDPROC) == reinterpret_cast<LONG_PTR>(menu_popup_proc);
  DWORD flags = 0;
  GetLayeredWindowAttributes(popup, nullptr, &t.alpha, &flags);
  // GetWindowRgn copies into a region that must already exist, and returns ERROR when the window
  // has none.
  const HRGN region = CreateRectRgn(0, 0, 0, 0);
  t.region = GetWindowRgn(popup, region) != ERROR;
  DeleteObject(region);
  for (WORD key : keys_now) tap(key);
  // The capture waits for the menu's own loop to repaint the row the keys highlighted.
  if (at_open_now) SetTimer(nullptr, 0, 300, run_at_open);
}

Tracked track(int m, HWND window, std::vector<WORD> keys, std::function<void(HWND)> at_open = {}) {
  Tracked t;
  tracked_now = &t;
  ticks_now = 0;
  keys_now = std::move(keys);
  at_open_now = std::move(at_open);
  // Set before the menu opens, because popup_engine_menu stays in the menu's loop until the menu
  // closes. That loop dispatches the timer.
  const UINT_PTR timer = SetTimer(nullptr, 0, 50, watch_popup);
  RECT r{};
  GetWindowRect(window, &r);
  t.shown = popup_engine_menu(m, window, r.left + 50, r.top + 60);
  KillTimer(nullptr, timer);
  tracked_now = nullptr;
  // A run_at_open timer that fires late finds this empty and does nothing, so it cannot call a
  // lambda whose captured locals are gone.
  at_open_now = nullptr;
  return t;
}

TEST_F(MenuTest, TrackedMenuCallsTheHandlerWithTheItem) {
  const HWND window = skinned();
  const int m = create_popup_menu();
  for (const char* text : {"第一", "第二", "第三"}) ASSERT_TRUE(add_menu_item(m, text));
  EventRecorder calls;
  ASSERT_TRUE(set_menu_callback(m, [&](std::span<const std::int32_t> args) {
    calls.record("item", args[0]);
    return 0;
  }));
  ASSERT_EQ(GetMenu(window), nullptr);

  // No row is highlighted at first: the first Down goes to row 1, the second to row 2, and Return
  // chooses it.
  const Tracked t = track(m, window, {VK_DOWN, VK_DOWN, VK_RETURN});
  EXPECT_TRUE(t.shown);
  ASSERT_TRUE(t.reached);
  EXPECT_TRUE(t.subclassed);
  EXPECT_EQ(t.alpha, 240);
  EXPECT_TRUE(t.region);
  // The handler's call may arrive only after the menu has closed, so messages are pumped until it
  // does.
  ASSERT_TRUE(pump_until([&] { return calls.count("item") == 1; }));
  // The handler gets the item's place in the menu, 2, not its id m * 1000 + 2.
  EXPECT_EQ(calls.events().front().a, 2);

  // The empty menu bar is added once and kept.
  const HANDLE bar = GetPropA(window, bn::skin::kMenuBarProperty);
  ASSERT_NE(bar, nullptr);
  EXPECT_EQ(GetMenu(window), static_cast<HMENU>(bar));
  EXPECT_TRUE(track(m, window, {VK_ESCAPE}).reached);
  // Gives a late handler call the chance to arrive before the count below shows that Escape chose
  // nothing.
  pump_pending();
  EXPECT_EQ(GetPropA(window, bn::skin::kMenuBarProperty), bar);
  EXPECT_EQ(GetMenu(window), static_cast<HMENU>(bar));
  EXPECT_EQ(calls.count("item"), 1);

  EXPECT_FALSE(popup_engine_menu(m, nullptr, 0, 0));
  EXPECT_FALSE(popup_engine_menu(0, window, 0, 0));
}

TEST_F(MenuTest, Screenshot) {
  const HWND window = skinned();
  const int sub = create_popup_menu();
  ASSERT_TRUE(add_menu_item(sub, "子项"));
  const int m = create_popup_menu();
  ASSERT_TRUE(add_menu_item(m, "带图标", flags(false, false, false, square(16, rgb(0x30, 0x90, 0xE0)))));
  ASSERT_TRUE(add_menu_item(m, "已选中", flags(false, false, true)));
  ASSERT_TRUE(add_menu_item(m, "不可用", flags(false, true, false)));
  ASSERT_TRUE(add_menu_item(m, "", flags(true, false, false)));
  ASSERT_TRUE(add_menu_item(m, "子菜单", opening(sub)));
  std::string saved;
  // The first row highlighted.
  const Tracked t = track(m, window, {VK_DOWN}, [&](HWND popup) {
    RECT r{};
    GetWindowRect(popup, &r);
    // Taken from the screen rather than from the popup's DC, so it shows the popup as it is
    // composed there, with its transparency and shape.
    saved = save_png(capture_screen(r), "popup_menu");
    tap(VK_ESCAPE);
  });
  EXPECT_TRUE(t.reached);
  // Stays empty if the callback never ran, as well as when saving gives no path.
  EXPECT_FALSE(saved.empty());
}

}  // namespace
}  // namespace bn::skin
