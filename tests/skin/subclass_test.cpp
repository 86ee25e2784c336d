// Subclassing under Wine: the primitive keeps the replaced procedure, never forwards to
// itself and puts the old procedure back only while its own is on top; over each kind the
// skin takes (window, push button, container, navigation bar, tab strip, shaped panel) a
// foreign subclass installed later stays on top through the kind's teardown, and the
// window's destruction reaches both procedures.
#include <gtest/gtest.h>
#include <windows.h>

#include <map>
#include <vector>

#include "custom_controls/controls.h"
#include "custom_controls/shaped_panel.h"
#include "platform/win32/properties.h"
#include "skin/skinning.h"
#include "skin/subclass.h"
#include "skin/theme.h"
#include "skin/window_record.h"
#include "tests/skin/support.h"

namespace bn::skin {
namespace {

using namespace bn::test;
namespace cc = bn::custom_controls;

constexpr const char* kTestProperty = "BnTest_hProc";

// The foreign procedures' log and what each replaced.
std::map<HWND, WNDPROC> foreign_replaced;
std::vector<std::pair<HWND, UINT>> foreign_seen;
std::vector<std::pair<HWND, UINT>> ours_seen;

LRESULT CALLBACK foreign_proc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
  if (message == WM_NCDESTROY || message == WM_USER + 7) foreign_seen.push_back({hwnd, message});
  return CallWindowProcA(foreign_replaced[hwnd], hwnd, message, wparam, lparam);
}

void stack_foreign(HWND hwnd) {
  foreign_replaced[hwnd] = current_procedure(hwnd);
  SetWindowLongPtrA(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(foreign_proc));
}

LRESULT CALLBACK our_proc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
  if (message == WM_USER + 7) ours_seen.push_back({hwnd, message});
  return call_replaced(hwnd, kTestProperty, our_proc, message, wparam, lparam);
}

HWND make_child(HWND parent, const char* cls, DWORD style, int x, int y, int width, int height) {
  return CreateWindowExA(0, cls, "", WS_CHILD | WS_VISIBLE | style, x, y, width, height, parent, nullptr,
                         GetModuleHandleA(nullptr), nullptr);
}

TEST(Subclass, KeepsTheReplacedProcedureAndRestoresOnlyFromTheTop) {
  testing::HostWindow host(40, 40, 200, 100);
  const WNDPROC own = current_procedure(host);
  ASSERT_TRUE(own);
  EXPECT_EQ(subclass(host, our_proc, kTestProperty), own);
  EXPECT_EQ(replaced_procedure(host, kTestProperty), own);
  // A second subclass changes nothing: ours would forward to itself.
  EXPECT_EQ(subclass(host, our_proc, kTestProperty), own);
  EXPECT_EQ(replaced_procedure(host, kTestProperty), own);
  EXPECT_EQ(current_procedure(host), our_proc);

  foreign_seen.clear();
  ours_seen.clear();
  stack_foreign(host);
  EXPECT_FALSE(unsubclass(host, our_proc, kTestProperty));  // the later one stays on top
  EXPECT_EQ(current_procedure(host), foreign_proc);
  SendMessageA(host, WM_USER + 7, 0, 0);
  EXPECT_EQ(foreign_seen.size(), 1u);
  EXPECT_EQ(ours_seen.size(), 1u);  // still reached through the foreign one

  SetWindowLongPtrA(host, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(foreign_replaced[host.get()]));
  EXPECT_TRUE(unsubclass(host, our_proc, kTestProperty));
  EXPECT_EQ(current_procedure(host), own);
  EXPECT_FALSE(unsubclass(host, our_proc, kTestProperty));

  // A property naming ours (or nothing) ends at DefWindowProcA instead of recursing.
  SetPropA(host, kTestProperty, reinterpret_cast<HANDLE>(our_proc));
  EXPECT_EQ(call_replaced(host, kTestProperty, our_proc, WM_USER + 7, 0, 0), 0);
  RemovePropA(host, kTestProperty);
  EXPECT_EQ(call_replaced(host, kTestProperty, our_proc, WM_USER + 7, 0, 0), 0);
  EXPECT_EQ(ours_seen.size(), 1u);
}

// The properties our subclasses read are kept beside the window while one of ours is on it:
// written and removed through to the window, read without asking it, forgotten when the
// last of ours leaves or the window goes.
TEST(Subclass, KeptPropertiesFollowTheWindowAndGoWithIt) {
  using bn::win32::remove_window_property;
  using bn::win32::set_window_property;
  using bn::win32::watched_window_count;
  using bn::win32::window_property;
  const std::size_t before = watched_window_count();
  const auto value = [](INT_PTR v) { return reinterpret_cast<HANDLE>(v); };
  {
    testing::HostWindow host(40, 40, 200, 100);
    set_window_property(host, "BnTest_n", value(3));  // not ours yet: the window alone
    EXPECT_EQ(watched_window_count(), before);
    const WNDPROC own = current_procedure(host);
    subclass(host, our_proc, kTestProperty);
    EXPECT_EQ(watched_window_count(), before + 1);
    EXPECT_EQ(window_property(host, "BnTest_n"), value(3));
    EXPECT_EQ(replaced_procedure(host, kTestProperty), own);
    // Names are atoms: any case is the same property.
    set_window_property(host, "bntest_N", value(5));
    EXPECT_EQ(window_property(host, "BnTest_n"), value(5));
    EXPECT_EQ(GetPropA(host, "BnTest_n"), value(5));
    EXPECT_EQ(remove_window_property(host, "BnTest_n"), value(5));
    EXPECT_EQ(window_property(host, "BnTest_n"), nullptr);
    EXPECT_EQ(GetPropA(host, "BnTest_n"), nullptr);
    // Taken off: the row goes, the window keeps the property.
    EXPECT_TRUE(unsubclass(host, our_proc, kTestProperty));
    EXPECT_EQ(watched_window_count(), before);
    EXPECT_EQ(GetPropA(host, kTestProperty), reinterpret_cast<HANDLE>(own));
    // Two of ours: the row stays until both are off or the window goes.
    subclass(host, our_proc, kTestProperty);
    subclass(host, foreign_proc, "BnTest_hProc2");
    foreign_replaced[host.get()] = our_proc;
    EXPECT_TRUE(unsubclass(host, foreign_proc, "BnTest_hProc2"));
    EXPECT_EQ(watched_window_count(), before + 1);
    subclass(host, foreign_proc, "BnTest_hProc2");
  }
  EXPECT_EQ(watched_window_count(), before);
  foreign_replaced.clear();
}

TEST(Subclass, AForeignSubclassOverEachKindSeesTheTeardownAndPassesItOn) {
  const std::size_t watched_before = bn::win32::watched_window_count();
  if (!app_icon) init_skin_engine();
  set_engine_options(1, 0);
  const HWND hwnd = testing::create_form_window(400, 300, WS_MINIMIZEBOX, "窗口", 60, 60);
  const HWND button = make_child(hwnd, "BUTTON", BS_PUSHBUTTON, 10, 40, 80, 24);
  const HWND group = make_child(hwnd, "BUTTON", BS_GROUPBOX, 10, 80, 150, 80);
  const HWND bar = make_child(hwnd, "STATIC", 0, 180, 40, 200, 80);
  const HWND strip = make_child(hwnd, "STATIC", 0, 180, 130, 200, 24);
  const HWND panel = make_child(hwnd, "STATIC", 0, 180, 170, 200, 100);
  skin_window(hwnd, 30);
  skin_container(group, 1, 0, 255, 0);
  ASSERT_TRUE(window_index_of(hwnd));
  ASSERT_TRUE(find_container_record(window_index_of(hwnd), group));
  cc::IconNavBar nav;
  cc::TabStrip tabs;
  ASSERT_TRUE(nav.attach(bar, 80, 75));
  ASSERT_TRUE(tabs.attach(strip));
  ASSERT_TRUE(cc::shaped_panel_attach(panel));
  const std::vector<HWND> kinds = {hwnd, button, group, bar, strip, panel};

  foreign_seen.clear();
  for (HWND k : kinds) stack_foreign(k);
  // A detach while the foreign procedure is on top leaves it there and it still forwards.
  EXPECT_EQ(tabs.detach(), 1);
  EXPECT_EQ(current_procedure(strip), foreign_proc);
  SendMessageA(strip, WM_USER + 7, 0, 0);
  EXPECT_EQ(foreign_seen.size(), 1u);

  foreign_seen.clear();
  DestroyWindow(hwnd);
  for (HWND k : kinds) {
    int seen = 0;
    for (const auto& [w, m] : foreign_seen) seen += w == k && m == WM_NCDESTROY;
    EXPECT_EQ(seen, 1) << k;
  }
  // Our procedures had it too: every record of the window is gone.
  EXPECT_EQ(find_window_record(hwnd), 0);
  for (const auto& r : cc::nav_bar_records) EXPECT_NE(r.hwnd, bar);
  for (const auto& r : cc::tab_strip_records) EXPECT_NE(r.hwnd, strip);
  for (const auto& r : cc::shaped_panel_records) EXPECT_NE(r.hwnd, panel);
  EXPECT_EQ(bn::win32::watched_window_count(), watched_before);
  foreign_replaced.clear();
}

}  // namespace
}  // namespace bn::skin
