// What every skinned control class shares, on real windows under Wine: the installer
// routine (slots, properties, subclassing, forwarding, installing twice, the child-skinning
// switch), the owning window found through real parents, class names and fonts, the
// container marked dirty by a moving child, the hover pair, refusals of properties that
// name no record, and the glow stroke.
#include <gtest/gtest.h>
#include <windows.h>

#include <commctrl.h>

#include <vector>

#include "platform/win32/gdi.h"
#include "skin/properties.h"
#include "skin_controls/composition.h"
#include "skin_controls/mechanics.h"
#include "skin_controls/services.h"
#include "tests/skin_controls/fixture.h"

namespace bn::skin_controls {
namespace {

using namespace testing;

std::vector<UINT> seen_by_test_proc;

LRESULT CALLBACK test_trackbar_proc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
  seen_by_test_proc.push_back(message);
  return forward_to_replaced(hwnd, message, wparam, lparam);
}

int install_test_trackbars(int window_index, HWND parent, bool without_switch = false) {
  ClassInstall<TrackbarSkinRecord> how{TRACKBAR_CLASSA, &SkinWindowRecord::trackbar_records, test_trackbar_proc};
  how.runs_without_child_skinning = without_switch;
  return install_class(window_index, parent, how);
}

int position(HWND hwnd, const char* name) { return static_cast<int>(reinterpret_cast<INT_PTR>(GetPropA(hwnd, name))); }

using MechanicsTest = ControlsTest;

TEST_F(MechanicsTest, InstallerTakesEachDirectChildOnceInTheBlankRecordFirst) {
  const HWND hwnd = form();
  bn::skin::skin_window(hwnd, 30);
  // Made after the window is skinned, so that only the test's installer takes them.
  const HWND first = child(hwnd, TRACKBAR_CLASSA, 10, 40, 150, 30);
  const HWND second = child(hwnd, TRACKBAR_CLASSA, 10, 80, 150, 30);
  const HWND other = child(hwnd, "STATIC", 10, 120, 150, 30);
  const HWND holder = child(hwnd, "STATIC", 200, 40, 200, 100);
  const HWND inside = child(holder, TRACKBAR_CLASSA, 5, 5, 150, 30);
  const int i = index_of(hwnd);
  const auto own_proc = GetWindowLongPtrA(first, GWLP_WNDPROC);
  // A blank first record, as a record that was given one holds.
  record_of(hwnd).trackbar_records.assign(1, {});

  bn::skin::set_engine_options(0, 0);  // child skinning off: only an installer that runs anyway acts
  EXPECT_EQ(install_test_trackbars(i, hwnd), 0);
  EXPECT_EQ(GetPropA(first, bn::skin::kReplacedProcProperty), nullptr);
  bn::skin::set_engine_options(1, 0);

  EXPECT_EQ(install_test_trackbars(i, hwnd), 2);
  const auto& list = record_of(hwnd).trackbar_records;
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(list[0].hwnd, first);
  EXPECT_EQ(list[1].hwnd, second);
  for (const auto& [control, expected] : {std::pair{first, 1}, std::pair{second, 2}}) {
    EXPECT_EQ(position(control, bn::skin::kRecordIndexProperty), expected);
    EXPECT_EQ(position(control, bn::skin::kOwnerIndexProperty), i);
    EXPECT_EQ(GetWindowLongPtrA(control, GWLP_WNDPROC), reinterpret_cast<LONG_PTR>(test_trackbar_proc));
  }
  EXPECT_EQ(reinterpret_cast<LONG_PTR>(GetPropA(first, bn::skin::kReplacedProcProperty)), own_proc);
  EXPECT_EQ(GetPropA(other, bn::skin::kReplacedProcProperty), nullptr);
  EXPECT_EQ(GetPropA(inside, bn::skin::kReplacedProcProperty), nullptr);  // direct children only

  // The class procedure passes the rest on to the trackbar's own procedure.
  SendMessageA(first, TBM_SETRANGE, FALSE, MAKELPARAM(0, 50));
  SendMessageA(first, TBM_SETPOS, TRUE, 30);
  seen_by_test_proc.clear();
  EXPECT_EQ(SendMessageA(first, TBM_GETPOS, 0, 0), 30);
  EXPECT_EQ(seen_by_test_proc, std::vector<UINT>{TBM_GETPOS});

  // Installing again takes nothing: a second subclass would forward to itself for ever.
  EXPECT_EQ(install_test_trackbars(i, hwnd), 0);
  EXPECT_EQ(record_of(hwnd).trackbar_records.size(), 2u);
  EXPECT_EQ(reinterpret_cast<LONG_PTR>(GetPropA(first, bn::skin::kReplacedProcProperty)), own_proc);
  EXPECT_EQ(SendMessageA(first, TBM_GETPOS, 0, 0), 30);

  // An installer that runs without child skinning, on the holder: an empty list's first
  // control gets position 1. A window index that names no record installs nothing.
  bn::skin::set_engine_options(0, 0);
  EXPECT_EQ(install_test_trackbars(i + 1, holder, true), 0);
  record_of(hwnd).trackbar_records.clear();
  EXPECT_EQ(install_test_trackbars(i, holder, true), 1);
  EXPECT_EQ(position(inside, bn::skin::kRecordIndexProperty), 1);
}

TEST_F(MechanicsTest, InstallChildrenRunsTheStaticsInstallerOnTheParent) {
  const HWND hwnd = form();
  static std::vector<std::pair<int, HWND>> calls;
  calls.clear();
  install_children(7, hwnd, [](int i, HWND parent) { calls.emplace_back(i, parent); });
  install_children(7, hwnd);
  EXPECT_EQ(calls, (std::vector<std::pair<int, HWND>>{{7, hwnd}}));
}

TEST_F(MechanicsTest, OwnerIsFoundThroughRealParentsOnly) {
  const HWND dialog = form();
  const HWND box = child(dialog, "BUTTON", 20, 40, 300, 200, BS_GROUPBOX);
  const HWND in_box = child(box, "EDIT", 10, 20, 100, 24);
  const HWND on_dialog = child(dialog, "EDIT", 10, 260, 100, 24);
  bn::skin::skin_window(dialog, 30);
  // An unskinned window owned by the skinned one, and a control on it.
  const HWND owned = CreateWindowExA(0, "STATIC", "", WS_POPUP, 0, 0, 100, 100, dialog, nullptr, nullptr, nullptr);
  const HWND on_owned = child(owned, "EDIT", 0, 0, 50, 20);
  ASSERT_EQ(GetParent(owned), dialog);  // what GetParent says of a popup: its owner

  const int i = index_of(dialog);
  ASSERT_GT(i, 0);
  EXPECT_EQ(owner_window_index(dialog), i);
  EXPECT_EQ(owner_window_index(on_dialog), i);
  EXPECT_EQ(owner_window_index(in_box), i);
  EXPECT_EQ(owner_window_index(owned), 0);
  EXPECT_EQ(owner_window_index(on_owned), 0);
  EXPECT_EQ(owner_window_index(nullptr), 0);
  DestroyWindow(owned);

  EXPECT_EQ(class_name_of(box), "Button");
  EXPECT_EQ(class_name_of(owned), "");  // destroyed
  const RECT in_parent = rect_in_parent(in_box), of_dialog = rect_in_parent(dialog);
  const RECT expected{10, 20, 110, 44}, empty{};
  EXPECT_TRUE(EqualRect(&in_parent, &expected));
  EXPECT_TRUE(EqualRect(&of_dialog, &empty));
}

TEST_F(MechanicsTest, ControlFontWithAndWithoutAFont) {
  const HWND hwnd = form();
  const HWND plain = child(hwnd, "STATIC", 10, 40, 100, 20);
  const ControlFont none = control_font(plain);
  EXPECT_EQ(none.name, "宋体");
  EXPECT_EQ(none.size, 12);
  EXPECT_EQ(none.style, 0);

  bn::win32::GdiObject<HFONT> font(CreateFontA(-20, 0, 0, 0, FW_BOLD, FALSE, FALSE, FALSE, GB2312_CHARSET, 0, 0, 0,
                                               0, "SimSun"));
  SendMessageA(plain, WM_SETFONT, reinterpret_cast<WPARAM>(font.get()), FALSE);
  const ControlFont set = control_font(plain);
  EXPECT_FALSE(set.name.empty());  // the face the system maps it to: not named here
  // Its size as GDI+ reads the font (Wine measures some heights a pixel smaller).
  bn::gdiplus::GdipFont read;
  ASSERT_TRUE(read.create_from_hdc_hfont(bn::win32::WindowDc(plain), font.get()));
  EXPECT_EQ(set.size, static_cast<int>(read.get_size()));
  EXPECT_NEAR(set.size, 20, 1);
  EXPECT_EQ(set.style & 1, 1);
  SendMessageA(plain, WM_SETFONT, 0, FALSE);
}

TEST_F(MechanicsTest, MovingChildMarksOnlyARegisteredContainerThatIsNoShapedPanel) {
  const HWND hwnd = form();
  const HWND group = child(hwnd, "STATIC", 10, 40, 200, 120);
  const HWND panel = child(hwnd, "STATIC", 220, 40, 200, 120);
  const HWND loose = child(hwnd, "STATIC", 10, 200, 200, 120);
  const HWND in_group = child(group, TRACKBAR_CLASSA, 5, 5, 150, 30);
  const HWND in_panel = child(panel, "STATIC", 5, 5, 50, 20);
  const HWND in_loose = child(loose, "STATIC", 5, 5, 50, 20);
  const HWND on_window = child(hwnd, "STATIC", 450, 40, 50, 20);
  bn::skin::skin_window(hwnd, 30);
  const int g = register_container(hwnd, group, ContainerKind::group_box, 0, 0);
  const int p = register_container(hwnd, panel, ContainerKind::other, 0, 0);
  set_property(panel, bn::skin::kPanelIndexProperty, 1);
  const auto moved = [&](int k) { return record_of(hwnd).container_records[static_cast<std::size_t>(k) - 1].child_moved; };

  for (const HWND control : {in_panel, in_loose, on_window}) mark_container_dirty(control);
  EXPECT_EQ(moved(g), 0);
  EXPECT_EQ(moved(p), 0);
  mark_container_dirty(in_group);
  EXPECT_EQ(moved(g), 1);

  // A class procedure marks it when the child moves.
  record_of(hwnd).container_records[0].child_moved = 0;
  record_of(hwnd).trackbar_records.clear();
  install_test_trackbars(index_of(hwnd), group);
  SetWindowPos(in_group, nullptr, 8, 8, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  EXPECT_EQ(moved(g), 1);

  // A container whose "Hw_FuID" names no window is left alone.
  set_property(group, bn::skin::kOwnerIndexProperty, 99);
  record_of(hwnd).container_records[0].child_moved = 0;
  mark_container_dirty(in_group);
  EXPECT_EQ(moved(g), 0);
}

TEST_F(MechanicsTest, HoverPairOfTheOwningWindow) {
  const HWND hwnd = shown_window();
  const HWND trackbar = child(hwnd, "STATIC", 10, 40, 100, 30);
  const HWND button = child(hwnd, "STATIC", 10, 80, 100, 30);
  for (const HWND control : {trackbar, button}) {
    set_property(control, bn::skin::kOwnerIndexProperty, index_of(hwnd));
    set_property(control, bn::skin::kRecordIndexProperty, 1);
  }
  EXPECT_TRUE(hover_enter(trackbar, ControlHoverKind::trackbar));
  EXPECT_FALSE(hover_enter(trackbar, ControlHoverKind::trackbar));
  EXPECT_TRUE(hover_enter(button, ControlHoverKind::button));
  const SkinWindowRecord& r = record_of(hwnd);
  EXPECT_EQ(r.hover_current_index, 1);
  EXPECT_EQ(r.hover_painted_index, 1);
  EXPECT_EQ(r.hovered_control_kind, ControlHoverKind::button);
  hover_leave(trackbar);
  EXPECT_EQ(record_of(hwnd).hover_painted_index, 0);
}

// Properties that name no record make every operation do nothing.
TEST_F(MechanicsTest, PropertiesThatNameNoRecordChangeNothing) {
  const HWND hwnd = shown_window();
  code_canvases(hwnd);
  struct Case {
    const char* name;
    INT_PTR owner;     // "Hw_FuID"; 0 leaves it out
    INT_PTR position;  // "Hw_lbID"
  };
  const Case cases[] = {{"Hw_FuID 99", 99, 1}, {"Hw_FuID -1", -1, 1}, {"no Hw_FuID, Hw_lbID 0", 0, 0},
                        {"no Hw_FuID, Hw_lbID of another window", 0, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const HWND control = child(hwnd, "STATIC", 50, 60, 100, 40);
    if (c.owner) set_property(control, bn::skin::kOwnerIndexProperty, c.owner);
    set_property(control, bn::skin::kRecordIndexProperty, c.position);
    SkinWindowRecord& r = record_of(hwnd);
    r.hover_painted_index = 5;
    const Image before = pixels(r.control_canvas_dc, kWidth, kHeight);
    RegisteredDc blue(100, 40);
    const RECT all{0, 0, 100, 40};
    FillRect(blue, &all, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));

    blit_to_canvas(control, blue, false, true);
    composite_keyed(control, blue);
    restore_from_canvas(control);
    restore_from_canvas(control, false, true);
    EXPECT_FALSE(hover_enter(control, ControlHoverKind::button));
    hover_leave(control);
    EXPECT_EQ(record_of(hwnd).hover_painted_index, 5);
    EXPECT_EQ(pixels(record_of(hwnd).control_canvas_dc, kWidth, kHeight).pixels, before.pixels);
    DestroyWindow(control);
  }
}

TEST_F(MechanicsTest, StyleTestsAndGlowStrokes) {
  const HWND hwnd = form();
  const HWND both = child(hwnd, "EDIT", 0, 0, 100, 60, WS_VSCROLL | WS_HSCROLL | ES_MULTILINE);
  const HWND none = child(hwnd, "STATIC", 0, 100, 100, 60);
  EXPECT_TRUE(has_vscroll_style(both) && has_hscroll_style(both) && has_scrollbar_style(both));
  EXPECT_FALSE(has_vscroll_style(none) || has_hscroll_style(none) || has_scrollbar_style(none));
  EXPECT_TRUE(has_visible_style(none));
  EXPECT_FALSE(has_visible_style(hwnd));

  // A horizontal line stroked five times at alpha 60 over white: darkest on the line,
  // lighter two pixels off it, untouched four pixels off.
  bn::gdiplus::GdipBitmap bitmap;
  ASSERT_TRUE(bitmap.create_blank(40, 40));
  {
    bn::gdiplus::GdipGraphics g;
    ASSERT_TRUE(g.create_from_image(bitmap));
    g.clear(0xFFFFFFFF);
    bn::gdiplus::GdipPath path;
    path.create();
    path.add_line(5, 20, 35, 20);
    draw_path_glow(g, path, 5, 0x000000, 60);
  }
  const Image image = bn::skin::testing::image_of(bitmap);
  save_png(image, "path_glow");
  const int on = image.at(20, 20) & 0xFF, beside = image.at(20, 22) & 0xFF, off = image.at(20, 25) & 0xFF;
  EXPECT_LT(on, beside);
  EXPECT_LT(beside, 0xFF);
  EXPECT_EQ(off, 0xFF);
}

}  // namespace
}  // namespace bn::skin_controls
