// The main window in the test's own process, built as the program builds it, with
// recording doubles in place of the windows and services it reaches: navigation through
// real clicks on the bar, ignored clicks while a generation runs, the items that open
// windows acting on every click, the user's page change, the help menu with the contact
// window, the relayout, and page switching without growth.
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <string>

#include "custom_controls/controls.h"
#include "custom_controls/services.h"
#include "gdiplus/object.h"
#include "platform/forms/forms.h"
#include "shell/actions.h"
#include "shell/contact_window.h"
#include "shell/globals.h"
#include "shell/main_window.h"
#include "skin/memory_dc.h"
#include "skin/menu.h"
#include "skin/services.h"
#include "skin/theme.h"
#include "skin/window_record.h"
#include "platform/text/files.h"
#include "platform/text/ini.h"
#include "tests/shell/shell_environment.h"
#include "tests/support/support.h"

namespace bn::shell {
namespace {

using namespace bn::test;
namespace cc = bn::custom_controls;

const auto* const environment = ::testing::AddGlobalTestEnvironment(new ShellEnvironment);

// What the doubles saw: calls by action, and whether a window opener ran with the mouse
// captured by someone.
struct Seen {
  std::map<std::string, int> calls;
  int opened_under_capture = 0;
};
Seen seen;

std::function<void()> recorder(const char* name, bool opens_window) {
  return [name, opens_window] {
    ++seen.calls[name];
    if (opens_window && GetCapture()) ++seen.opened_under_capture;
  };
}

class MainWindowTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    ShellActions& a = shell_actions();
    a.open_name_test_window = recorder("name_test", true);
    a.open_birth_data_window = recorder("birth_data", true);
    a.open_calendar_tool = recorder("calendar", true);
    a.fill_saved_names_list = recorder("fill_saved", false);
    a.stop_timer_generation = recorder("stop_timers", false);
    a.fill_poet_list = recorder("fill_poets", false);
    a.check_latest_version = recorder("check_version", false);
    a.open_web_page = [](const std::string&) { ++seen.calls["web"]; };
    ASSERT_TRUE(load_main_window(false));
    // The data files are the real program's business (its own tests): this process carries
    // none to install.
    main().on(bn::forms::Event::FirstActivated, [](bn::forms::EventArgs&) {});
    ASSERT_TRUE(pump_until([] { return IsWindowVisible(main().hwnd()) && !GetUpdateRect(main().hwnd(), nullptr, 0); }));
  }
  void SetUp() override {
    generate().set_enabled(true);
    nav_select(1);
    select_nav_item_quietly();
    pump_pending();
    ASSERT_EQ(page(), 0);
    seen = {};
  }

  static bn::forms::Form& main() { return main_window().form; }
  static bn::forms::Component& generate() { return main()["按钮生成"]; }
  static int page() { return main()["高级选择夹1"].page(); }
  static HWND bar() { return cc::nav_bar_object.window(); }
  static int checked_item() {
    for (int k = 1; k <= 9; ++k)
      if (cc::nav_bar_object.is_item_checked(k)) return k;
    return 0;
  }
  // A real click on the item, the input pumped through.
  static void click_item(int item) {
    const RECT r = cc::nav_bar_object.get_item_rect(item);
    click(bar(), (r.left + r.right) / 2, (r.top + r.bottom) / 2);
    pump_pending();
  }
};

TEST_F(MainWindowTest, ItemsShowTheirPagesAndTheBarFollows) {
  const std::pair<int, int> item_page[] = {{3, 3}, {4, 1}, {5, 6}, {6, 5}, {7, 7}, {1, 0}, {2, 2}};
  for (const auto& [item, expected] : item_page) {
    click_item(item);
    EXPECT_TRUE(pump_until([&] { return page() == expected; })) << "item " << item;
    EXPECT_EQ(checked_item(), item == 2 ? 0 : item) << "item " << item;
  }
  // Every page change, the program's too, takes the user's route: the first page's
  // timers stop and the saved names are filled once.
  EXPECT_EQ(seen.calls["stop_timers"], 7);
  EXPECT_EQ(seen.calls["fill_saved"], 7);
  EXPECT_EQ(seen.calls["fill_poets"], 1);
  EXPECT_TRUE(pump_until([] { return seen.calls["name_test"] == 1; }));
  // An item of the page shown changes no page; 自选列表 still fills its list.
  click_item(3);
  nav_select(3);
  EXPECT_EQ(seen.calls["stop_timers"], 8);
  EXPECT_EQ(seen.calls["fill_saved"], 9);
  save_png(capture_window(main().hwnd()), "shell_pages");
}

TEST_F(MainWindowTest, WhileGeneratingTheNamingItemsChangeNothing) {
  click_item(3);
  ASSERT_TRUE(pump_until([] { return page() == 3; }));
  generate().set_enabled(false);
  for (int item : {1, 4, 5, 6, 7}) {
    click_item(item);
    pump_pending();
    EXPECT_EQ(page(), 3) << "item " << item;
    EXPECT_EQ(checked_item(), 3) << "item " << item;
  }
  EXPECT_EQ(seen.calls["fill_poets"], 0);
  // The others still act.
  click_item(8);
  EXPECT_TRUE(pump_until([] { return seen.calls["birth_data"] == 1; }));
  generate().set_enabled(true);
  click_item(4);
  EXPECT_TRUE(pump_until([] { return page() == 1; }));
}

TEST_F(MainWindowTest, WindowItemsActOnEveryClickInARow) {
  const std::pair<int, const char*> items[] = {{2, "name_test"}, {8, "birth_data"}, {9, "calendar"}};
  for (const auto& [item, action] : items) {
    for (int round = 1; round <= 3; ++round) {
      click_item(item);
      EXPECT_TRUE(pump_until([&, action = action] { return seen.calls[action] == round; }))
          << "item " << item << ", click " << round;
    }
  }
  EXPECT_EQ(seen.opened_under_capture, 0);
}

TEST_F(MainWindowTest, UserPageChangeResetsTheButtonAndTheBar) {
  // The tab row lies under the details group, so the user turns pages with the keys.
  bn::forms::Component& tabs = main()["高级选择夹1"];
  tabs.set_page(4);
  generate().set_text("暂停");
  tabs.set_focus();
  press_key(VK_RIGHT);
  ASSERT_TRUE(pump_until([] { return page() == 5; }));
  EXPECT_EQ(generate().text(), "生成");
  EXPECT_EQ(seen.calls["fill_saved"], 1);
  EXPECT_EQ(seen.calls["stop_timers"], 1);
  EXPECT_EQ(checked_item(), 6);
  // A page no item stands for leaves none chosen, and every item acts afterwards.
  press_key(VK_LEFT);
  ASSERT_TRUE(pump_until([] { return page() == 4; }));
  EXPECT_EQ(checked_item(), 0);
  EXPECT_EQ(seen.calls["fill_saved"], 2);
  click_item(6);
  EXPECT_TRUE(pump_until([] { return page() == 5; }));
}

// The control's rectangle in its skinned window's client (= window) coordinates.
RECT rect_in(HWND window, HWND control) {
  RECT r{};
  GetWindowRect(control, &r);
  MapWindowPoints(nullptr, window, reinterpret_cast<POINT*>(&r), 2);
  return r;
}

// Whether a see-through label shows the skin around its text: most of its pixels (all but
// its text's) on screen as the skin holds them there without the label: the frame's
// canvas for a label on the window, the control canvas (which holds the container's
// image) for one in a container.
::testing::AssertionResult shows_skin_behind(HWND window, HWND label) {
  const auto* record = bn::skin::window_record(bn::skin::window_index_of(window));
  if (!record || !record->control_canvas_dc || !label) return ::testing::AssertionFailure() << "no canvas or label";
  const HDC skin = GetParent(label) == window ? record->canvas_dc : record->control_canvas_dc;
  const RECT r = rect_in(window, label);
  const Image shot = capture_window(window);
  const Image behind = capture_dc(skin, r.left, r.top, r.right - r.left, r.bottom - r.top);
  int same = 0, first_off = -1;
  for (int y = 0; y < behind.height; ++y)
    for (int x = 0; x < behind.width; ++x) {
      if (colour_close(shot.at(r.left + x, r.top + y), behind.at(x, y), 6))
        ++same;
      else if (first_off < 0)
        first_off = y * behind.width + x;
    }
  const int all = behind.width * behind.height;
  if (same * 10 >= all * 6) return ::testing::AssertionSuccess();
  const int x = first_off % behind.width, y = first_off / behind.width;
  return ::testing::AssertionFailure() << same << " of " << all << " pixels show the skin; at (" << r.left + x << ", "
                                       << r.top + y << ") " << colour_text(shot.at(r.left + x, r.top + y))
                                       << " where the skin is " << colour_text(behind.at(x, y));
}

// Answers the contact window from inside its modal loop: notes whether the main window
// is hidden, then presses 关闭.
struct ContactProbe {
  static inline int opened = 0;
  static inline int main_hidden = 0;
  static inline int labels_on_a_box = 0;
  static void CALLBACK tick(HWND, UINT, UINT_PTR, DWORD) {
    bn::forms::Form& contact = contact_form();
    if (!contact.exists() || !contact.visible() || contact.caption() != "联系我们") return;
    if (contact["按钮1"].hwnd() == nullptr || !contact.is_modal() || GetUpdateRect(contact.hwnd(), nullptr, FALSE)) return;
    static std::uint64_t answered = 0;
    if (answered == contact.token().generation) return;
    answered = contact.token().generation;
    ++opened;
    if (!IsWindowVisible(main_window().form.hwnd())) ++main_hidden;
    if (opened == 1) {
      save_png(capture_window(contact.hwnd()), "shell_contact");
      for (const char* label : {"透明标签制作", "透明标签电话", "透明标签QQ", "透明标签主页", "透明标签下载"})
        if (const auto shown = shows_skin_behind(contact.hwnd(), contact[label].hwnd()); !shown) {
          ++labels_on_a_box;
          ADD_FAILURE() << label << ": " << shown.message();
        }
    }
    SendMessageA(contact["按钮1"].hwnd(), BM_CLICK, 0, 0);
  }
};

TEST_F(MainWindowTest, ContactWindowOpensOnEveryChoiceAndBringsTheMainWindowBack) {
  const int menu = main_window().help_menu;
  ASSERT_GT(menu, 0);
  const UINT_PTR timer = SetTimer(nullptr, 0, 20, ContactProbe::tick);
  for (int round = 1; round <= 3; ++round) {
    bn::skin::run_engine_menu_handler(menu, 1);
    EXPECT_TRUE(pump_until([&] { return ContactProbe::opened == round && !contact_form().exists(); }, 20000))
        << "choice " << round;
    EXPECT_TRUE(pump_until([] { return IsWindowVisible(main_window().form.hwnd()) != FALSE; }));
    EXPECT_FALSE(bn::skin::is_menu_item_checked(menu, 1));
  }
  KillTimer(nullptr, timer);
  EXPECT_EQ(ContactProbe::main_hidden, 3);
  EXPECT_EQ(ContactProbe::labels_on_a_box, 0);

  // The update check runs on each choice; with the double nothing is shown.
  const long windows = thread_windows();
  for (int round = 1; round <= 3; ++round) bn::skin::run_engine_menu_handler(menu, 2);
  pump_pending();
  EXPECT_EQ(seen.calls["check_version"], 3);
  EXPECT_EQ(thread_windows(), windows);
}

TEST_F(MainWindowTest, SettingsGoToTheProgramFolderAndNotBesideTheTest) {
  const std::string beside = bn::text::executable_folder() + "\\data\\setsoft.ini";
  std::string before, after;
  const bool was_there = bn::text::read_file(beside, before);
  bn::forms::Component& surname = main()["编辑框_姓1"];
  surname.set_text("欧阳");
  EXPECT_EQ(bn::text::ini_read(bn::forms::program_folder() + "\\data\\setsoft.ini", "编辑框", "编辑框_姓1"), "欧阳");
  EXPECT_EQ(bn::text::read_file(beside, after), was_there);
  EXPECT_EQ(after, before);
  surname.set_text("");
}

TEST_F(MainWindowTest, DownloadLabelOpensThePageThroughTheOpener) {
  open_download_page();
  EXPECT_EQ(seen.calls["web"], 1);
}

TEST_F(MainWindowTest, RelayoutFollowsTheWindowSize) {
  bn::forms::Form& form = main();
  const int left = form.left(), top = form.top();
  form.move(left, top, 1000, 800);
  ASSERT_TRUE(pump_until([&] { return main()["高级选择夹1"].width() == 1000; }));
  EXPECT_EQ(main()["高级选择夹1"].height(), 554);
  EXPECT_EQ(main()["分组框13"].height(), 514);
  EXPECT_EQ(main()["超级列表框1"].height(), 509);
  EXPECT_EQ(main()["分组框13"].left(), main()["超级列表框1"].width() + 16);
  form.move(left, top, 874, 726);
  EXPECT_TRUE(pump_until([&] { return main()["高级选择夹1"].height() == 480; }));
}

TEST_F(MainWindowTest, TransparentLabelsShowTheSkinBehindThem) {
  click_item(5);  // 诗词模式: the dynasty labels in their group
  ASSERT_TRUE(pump_until([] { return page() == 6 && !GetUpdateRect(main().hwnd(), nullptr, 0); }));
  for (const char* label : {"透明标签_先秦", "透明标签_唐", "透明标签_不详"}) {
    const HWND hwnd = main()[label].hwnd();
    EXPECT_TRUE(pump_until([&] { return !GetUpdateRect(hwnd, nullptr, 0); }));
    EXPECT_TRUE(shows_skin_behind(main().hwnd(), hwnd)) << label;
  }
  save_png(capture_window(main().hwnd()), "shell_poem_page");
}

// The share of a label's top and bottom rows that show what lies just above and just below
// it on screen: a see-through label's edges carry on the look around it, an opaque box's do not.
int edges_carried_on(HWND window, HWND label) {
  const RECT r = rect_in(window, label);
  const Image shot = capture_window(window);
  int same = 0;
  for (int x = r.left; x < r.right; ++x)
    same += colour_close(shot.at(x, r.top), shot.at(x, r.top - 1), 6) +
            colour_close(shot.at(x, r.bottom - 1), shot.at(x, r.bottom), 6);
  return static_cast<int>(100 * same / (2 * (r.right - r.left)));
}

// The labels in the skinned groups, the red hint over the page control's hidden tab row
// included, show the groups' look around their text, not boxes of the form's face colour.
TEST_F(MainWindowTest, LabelsInTheGroupsShowTheSkinAroundTheirText) {
  const HWND hwnd = main().hwnd();
  ASSERT_TRUE(pump_until([&] { return !GetUpdateRect(hwnd, nullptr, FALSE); }));
  for (const char* label : {"标签姓氏", "标签出生时间", "标签年", "标签分", "标签不建议勾选", "标签说明"})
    EXPECT_GE(edges_carried_on(hwnd, main()[label].hwnd()), 90) << label;
  click_item(4);  // 组合模式
  ASSERT_TRUE(pump_until([&] { return page() == 1 && !GetUpdateRect(hwnd, nullptr, FALSE); }));
  EXPECT_GE(edges_carried_on(hwnd, main()["标签组合模式说明"].hwnd()), 90);
}

// A see-through label repainted alone (its text changed while its group stays as it is)
// asks the group for what lies behind it: emptied, it shows the group's look and nothing of
// its old text (the screen under it still holds that text).
TEST_F(MainWindowTest, ALabelRepaintedAloneLeavesNoTraceOfItsOldText) {
  const HWND hwnd = main().hwnd();
  const auto* record = bn::skin::window_record(bn::skin::window_index_of(hwnd));
  ASSERT_TRUE(record && record->control_canvas_dc);
  ASSERT_TRUE(pump_until([&] { return !GetUpdateRect(hwnd, nullptr, FALSE); }));
  for (const char* name : {"标签姓氏", "标签说明"}) {
    bn::forms::Component& label = main()[name];
    const std::string text = label.text();
    label.set_text("");
    ASSERT_TRUE(pump_until([&] { return !GetUpdateRect(label.hwnd(), nullptr, FALSE); }));
    const RECT r = rect_in(hwnd, label.hwnd());
    const Image shot = capture_window(hwnd);
    const Image behind = capture_dc(record->control_canvas_dc, r.left, r.top, r.right - r.left, r.bottom - r.top);
    int off = 0;
    for (int y = 0; y < behind.height; ++y)
      for (int x = 0; x < behind.width; ++x) off += !colour_close(shot.at(r.left + x, r.top + y), behind.at(x, y), 6);
    EXPECT_EQ(off, 0) << name << ": pixels that are not the group's look";
    label.set_text(text);
    pump_until([&] { return !GetUpdateRect(label.hwnd(), nullptr, FALSE); });
  }
}

Argb argb_of(COLORREF c) { return rgb(GetRValue(c), GetGValue(c), GetBValue(c)); }

// The caption (white with its dark glow, as the Parts give it) and the help label read on
// the program's own skin picture: each text against what surrounds it on screen.
TEST_F(MainWindowTest, CaptionAndHelpLabelReadWellOnTheSkin) {
  const HWND hwnd = main().hwnd();
  const auto* record = bn::skin::window_record(bn::skin::window_index_of(hwnd));
  ASSERT_NE(record, nullptr);
  ASSERT_TRUE(pump_until([&] { return !GetUpdateRect(hwnd, nullptr, FALSE); }));
  const Image shot = capture_window(hwnd);
  const auto part = [](const Image& image, const RECT& r) {
    return image.part(r.left, r.top, r.right - r.left, r.bottom - r.top);
  };
  // The caption's text starts at (B + 26, B + 3); the help label and the bar lie right of
  // and below the part looked at.
  const int B = bn::skin::frame_border_width;
  const RECT caption{B + 26, B + 1, 690, 36};
  const Image header = capture_dc(record->header_snapshot_dc, 0, 0, record->client_width, record->header_height);
  const double caption_contrast = text_contrast(part(shot, caption), part(header, caption), argb_of(record->caption_colour));
  const HWND help = main()["透明标签使用帮助"].hwnd();
  const RECT label = rect_in(hwnd, help);
  // No title button covers the label: the 换皮肤 button widens the strip over the form's
  // place for it, and the label moves left of the strip.
  ASSERT_FALSE(record->title_buttons.empty());
  EXPECT_LE(label.right, static_cast<LONG>(record->title_buttons.front().rect.x));
  const Image frame = capture_dc(record->canvas_dc, 0, 0, record->client_width, record->client_height);
  const double label_contrast =
      text_contrast(part(shot, label), part(frame, label), argb_of(main()["透明标签使用帮助"].text_colour()));
  std::printf("contrast on the skin: caption %.2f : 1, help label %.2f : 1\n", caption_contrast, label_contrast);
  // The header's white wash (alpha 150 at the top edge) leaves white text at most about
  // 3.6 : 1 against the plain background even over black; the glow and the night-blue top
  // of the picture bring the text to over 3 : 1 (the pale sky gave about 2).
  EXPECT_GE(caption_contrast, 3.0);
  EXPECT_GE(label_contrast, 3.0);
  save_png(shot, "shell_main_window");
}

// The darkest pixel (channel sum) of a ComboBox's text area on screen.
int darkest_text(HWND window, HWND combo) {
  COMBOBOXINFO info{};
  info.cbSize = sizeof info;
  SendMessageA(combo, CB_GETCOMBOBOXINFO, 0, reinterpret_cast<LPARAM>(&info));
  RECT r = info.rcItem;
  MapWindowPoints(combo, window, reinterpret_cast<POINT*>(&r), 2);
  const Image shot = capture_window(window);
  int darkest = 3 * 255;
  for (int y = r.top; y < r.bottom; ++y)
    for (int x = r.left; x < r.right; ++x) {
      const Argb p = shot.at(x, y);
      darkest = std::min<int>(darkest, static_cast<int>(((p >> 16) & 0xFF) + ((p >> 8) & 0xFF) + (p & 0xFF)));
    }
  return darkest;
}

TEST_F(MainWindowTest, BirthBoxesReadEnabledAsTheDropDownListDoesAndADisabledOneGrey) {
  const HWND hwnd = main().hwnd();
  ASSERT_TRUE(pump_until([&] { return !GetUpdateRect(hwnd, nullptr, FALSE); }));
  const int list = darkest_text(hwnd, main()["组合框设置名字个数"].hwnd());
  for (const char* box : {"组合框年1", "组合框月1", "组合框日1", "组合框时1", "组合框分1"})
    EXPECT_LE(darkest_text(hwnd, main()[box].hwnd()), list + 60) << box << " against " << list;
  bn::forms::Component& year = main()["组合框年1"];
  year.set_enabled(false);
  EXPECT_TRUE(pump_until([&] { return darkest_text(hwnd, year.hwnd()) > 250; })) << darkest_text(hwnd, year.hwnd());
  year.set_enabled(true);
  EXPECT_TRUE(pump_until([&] { return darkest_text(hwnd, year.hwnd()) <= list + 60; }));
}

TEST_F(MainWindowTest, BottomBarLaysItsBandAlongTheEdge) {
  const auto* record = bn::skin::window_record(bn::skin::window_index_of(main().hwnd()));
  ASSERT_NE(record, nullptr);
  ASSERT_EQ(record->bar_items.size(), 1u);
  ASSERT_EQ(record->bar_item_rects.size(), 1u);
  EXPECT_GT(record->bar_item_rects[0].width, record->bar_rect.width / 2);
  // The band's top row is lighter than what lies under it.
  const int x = record->bar_rect.x + record->bar_rect.width / 2, y = record->bar_rect.y;
  const Argb band = pixel_of(record->canvas_dc, x, y);
  const Argb under = pixel_of(record->bar_snapshot_dc, x - record->bar_rect.x, 0);
  const auto sum = [](Argb p) { return ((p >> 16) & 0xFF) + ((p >> 8) & 0xFF) + (p & 0xFF); };
  EXPECT_GT(sum(band), sum(under) + 12) << colour_text(band) << " over " << colour_text(under);
}

TEST_F(MainWindowTest, PageSwitchingLeavesNothingBehind) {
  add_census_counter("memory DCs", [] { return static_cast<long>(bn::skin::memory_dc_count()); });
  add_census_counter("handles", [] {
    DWORD n = 0;
    GetProcessHandleCount(GetCurrentProcess(), &n);
    return static_cast<long>(n);
  });
  add_census_counter("live GDI handles", [] { return live_gdi_handles(); });
  const int rounds = leak_rounds("BN_SHELL_SWITCH_ROUNDS", 50);
  const int items[] = {1, 3, 4, 5, 6, 7};
  const auto switch_page = [&](int i) {
    const int item = items[i % 6];
    click_item(item);
    ASSERT_TRUE(pump_until([&] { return checked_item() == item && !GetUpdateRect(main().hwnd(), nullptr, 0); }));
  };
  for (int i = 0; i < 6; ++i) switch_page(i);  // every page painted once
  const std::size_t memory_before = private_bytes();
  const Census before = take_census();
  for (int i = 0; i < rounds; ++i) switch_page(i);
  const Census after = take_census();
  EXPECT_TRUE(no_growth(before, after, 2));
  std::printf("%d page switches: private bytes %zu -> %zu\n", rounds, memory_before, private_bytes());
  remove_census_counter("memory DCs");
  remove_census_counter("handles");
  remove_census_counter("live GDI handles");
}

}  // namespace
}  // namespace bn::shell
