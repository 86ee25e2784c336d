// Tearing a skinned window down under Wine: of three skinned windows with hand-added
// control records (a button with its tip, an Edit with two scrollbar overlays, a generic
// control) and a navigation bar in the third, destroying the first releases every handle
// the engine held for it and renumbers the others and all their controls; destroying the
// last rewrites the same positions.
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <utility>
#include <vector>

#include "custom_controls/controls.h"
#include "platform/win32/gdi.h"
#include "skin/memory_dc.h"
#include "skin/properties.h"
#include "skin/skinning.h"
#include "skin/teardown.h"
#include "skin/theme.h"
#include "skin/window_record.h"
#include "skin_controls/records.h"
#include "tests/skin/support.h"

namespace bn::skin {
namespace {

using namespace bn::test;

// Handles of one window's test children. owned() gives the four that carry kOwnerIndexProperty;
// generic is left out because its position sits under kGenericOwnerProperty, and label because it
// has no position and only serves the colour message.
struct Controls {
  HWND button = nullptr, edit = nullptr, vscroll = nullptr, hscroll = nullptr, generic = nullptr, label = nullptr;
  std::vector<HWND> owned() const { return {button, edit, vscroll, hscroll}; }
};

HWND make_child(HWND parent, const char* cls, int y) {
  // No test destroys these children itself: Windows destroys them along with their parent.
  return CreateWindowExA(0, cls, "", WS_CHILD | WS_VISIBLE, 20, y, 100, 20, parent, nullptr,
                         GetModuleHandleA(nullptr), nullptr);
}

// Controls of every kind the renumbering touches, entered in the window's record as their
// installers would.
Controls add_controls(HWND hwnd) {
  // Positions count from 1, so the first entry of an empty table has position 1.
  const int i = window_index_of(hwnd);
  Controls c{make_child(hwnd, "BUTTON", 40), make_child(hwnd, "EDIT", 70),  make_child(hwnd, "STATIC", 100),
             make_child(hwnd, "STATIC", 130), make_child(hwnd, "STATIC", 160), make_child(hwnd, "STATIC", 190)};
  SkinWindowRecord& record = *window_record(i);
  skin_controls::ButtonSkinRecord button;
  button.hwnd = c.button;
  button.tooltip.create(c.button);
  record.button_records.push_back(button);
  record.edit_records.push_back({c.edit, c.vscroll, c.hscroll});
  for (HWND control : c.owned()) set_position_property(control, kOwnerIndexProperty, i);
  // Each record list holds a single entry here, hence position 1. On a control this property is
  // the place in its own list; on the window itself it is the place in the window table.
  for (HWND control : {c.button, c.edit}) set_position_property(control, kRecordIndexProperty, 1);
  // The generic control goes through the engine's own entry point, so its position property is not
  // written by hand like the others.
  skin_control(c.generic);
  return c;
}

::testing::AssertionResult positions_are(HWND hwnd, const Controls& c, int p) {
  // Checks the window, its four owned controls and the generic one against the same position, and
  // names the first that differs.
  if (position_property(hwnd, kRecordIndexProperty) != p) return ::testing::AssertionFailure() << "window";
  for (HWND control : c.owned())
    if (position_property(control, kOwnerIndexProperty) != p)
      return ::testing::AssertionFailure() << "control " << control;
  if (position_property(c.generic, kGenericOwnerProperty) != p) return ::testing::AssertionFailure() << "generic";
  return ::testing::AssertionSuccess();
}

TEST(Teardown, ReleasesTheFirstAndRenumbersTheOthers) {
  if (!app_icon) init_skin_engine();
  set_engine_options(1, 0);
  // Every expected position is relative to this. With two records left over, the three windows
  // take 3, 4 and 5.
  const int base = static_cast<int>(skin_window_table().size());  // records other tests left
  SkinWindowOptions framed;
  framed.custom_frame = 1;
  framed.bar_height = 24;
  HWND windows[3];
  Controls controls[3];
  for (int n = 0; n < 3; ++n) {
    windows[n] = testing::create_form_window(300, 240, WS_MINIMIZEBOX, "窗口", 40 + 20 * n, 40);
    skin_window(windows[n], 30, framed);
    controls[n] = add_controls(windows[n]);
    ShowWindow(windows[n], SW_SHOWNA);
  }
  ASSERT_EQ(skin_window_table().size(), base + 3u);
  const HWND bar = make_child(windows[2], "STATIC", 210);
  auto& bars = custom_controls::nav_bar_records;
  custom_controls::nav_bar_object.attach(bar, 80, 75);
  // The bar belongs to the third window, so its position has to drop by one when the first window
  // goes.
  set_position_property(bar, kOwnerIndexProperty, base + 3);

  // Everything the first window holds.
  const HWND first = windows[0];
  // The canvas DC appears only once messages have been pumped, and its handle is needed below.
  ASSERT_TRUE(pump_until([&] { return window_record(base + 1)->canvas_dc != nullptr; }));
  const HMENU menu = CreateMenu();
  bn::win32::set_window_property(first, bn::skin::kMenuBarProperty, menu);
  // Answering these messages leaves a brush and a bitmap in properties of the label and the edit,
  // which are collected below.
  for (const auto& [message, control] : {std::pair{WM_CTLCOLORSTATIC, controls[0].label},
                                        std::pair{WM_CTLCOLOREDIT, controls[0].edit}}) {
    bn::win32::WindowDc dc(control);
    SendMessageA(first, message, reinterpret_cast<WPARAM>(dc.get()), reinterpret_cast<LPARAM>(control));
  }
  // This reference is good only while the first window's record exists, so all handles are copied
  // out before the window is destroyed.
  const SkinWindowRecord& r = *window_record(base + 1);
  const std::vector<HGDIOBJ> objects = {
      GetPropA(first, bn::skin::kCanvasBitmapProperty),      r.header_snapshot_dc.bitmap(), r.bar_snapshot_dc.bitmap(),
      GetPropA(controls[0].label, kColourBrushProperty), GetPropA(controls[0].label, kColourBitmapProperty),
      GetPropA(controls[0].edit, kColourBrushProperty),  GetPropA(controls[0].edit, kColourBitmapProperty)};
  const std::vector<HDC> dcs = {r.canvas_dc, r.header_snapshot_dc, r.bar_snapshot_dc, r.control_canvas_dc};
  const std::vector<HWND> tips = {r.tooltip.get_hwnd(), r.button_records[0].tooltip.get_hwnd()};
  // Each handle must be live now, or finding it dead afterwards would prove nothing.
  for (HGDIOBJ object : objects) ASSERT_NE(GetObjectType(object), 0u);
  for (HDC dc : dcs) ASSERT_NE(GetObjectType(dc), 0u);
  for (HWND tip : tips) ASSERT_TRUE(IsWindow(tip));
  const std::size_t registered = memory_dc_count();

  DestroyWindow(first);
  ASSERT_EQ(skin_window_table().size(), base + 2u);
  // GetObjectType returns 0 for a handle that no longer names a GDI object.
  for (HGDIOBJ object : objects) EXPECT_EQ(GetObjectType(object), 0u) << object;
  for (HDC dc : dcs) EXPECT_EQ(GetObjectType(dc), 0u) << dc;
  for (HWND tip : tips) EXPECT_FALSE(IsWindow(tip));
  EXPECT_FALSE(IsMenu(menu));
  // Four DCs are gone, yet the registered count falls by just one.
  EXPECT_EQ(memory_dc_count(), registered - 1);
  // With base 0, the second window moves from 2 to 1, and the third, with its bar, from 3 to 2.
  EXPECT_TRUE(positions_are(windows[1], controls[1], base + 1));
  EXPECT_TRUE(positions_are(windows[2], controls[2], base + 2));
  EXPECT_EQ(position_property(bar, kOwnerIndexProperty), base + 2);
  EXPECT_EQ(window_index_of(windows[2]), base + 2);

  // The last one: the positions of the others are written again, unchanged.
  const HWND last_tip = window_record(base + 2)->tooltip.get_hwnd();
  // Nothing follows the last record, so the remaining window must keep position base + 1.
  DestroyWindow(windows[2]);
  ASSERT_EQ(skin_window_table().size(), base + 1u);
  EXPECT_FALSE(IsWindow(last_tip));
  EXPECT_TRUE(positions_are(windows[1], controls[1], base + 1));
  DestroyWindow(windows[1]);
  EXPECT_EQ(skin_window_table().size(), static_cast<std::size_t>(base));
  // Keeps a record of the dead bar from reaching later tests; with none left, the list stays as it
  // is.
  bars.erase(std::remove_if(bars.begin(), bars.end(), [&](const auto& b) { return b.hwnd == bar; }), bars.end());
  pump_pending();
  set_engine_options(1);  // the start-up switches
}

}  // namespace
}  // namespace bn::skin
