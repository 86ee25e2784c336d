// Title-bar interaction, close animations, the drop shadow and the working-set trim on
// real skinned windows under Wine, driven through SetCursorPos + SendInput: the buttons'
// actions and tips, header drags, edge and corner resizes, double clicks, presses and
// releases across buttons and windows, the hover fade and its timer, a hand-attached
// shadow, and the screenshot of a title strip.
#include <gtest/gtest.h>
#include <windows.h>

#include <tlhelp32.h>

#include <atomic>
#include <set>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "gdiplus/gdiplus.h"
#include "skin/frame.h"
#include "skin/frame_logic.h"
#include "skin/memory_dc.h"
#include "skin/shadow.h"
#include "skin/skinning.h"
#include "skin/titlebar.h"
#include "skin/window_proc.h"
#include "skin/window_record.h"
#include "tests/skin/support.h"

namespace bn::skin {
namespace {

using namespace bn::test;

constexpr int kWidth = 400, kHeight = 300, kHeader = 100;

// The class of the test's form windows: double clicks on, redrawn whole when resized (so
// that the frame and its region follow a maximise), and each destroy noting the window's
// extended style and place (what the close animation left).
struct DestroyNote {
  HWND hwnd = nullptr;
  LONG_PTR ex_style = 0;
  RECT rect{};
};
DestroyNote last_destroyed;

// A window that a size loop of any test window closes, as another window of the program
// may close while the user drags (the loop itself is left out: nothing else happens in it).
HWND closed_by_size_loop = nullptr;

LRESULT CALLBACK form_proc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
  if (message == WM_SYSCOMMAND && (wparam & 0xFFF0) == SC_SIZE && closed_by_size_loop) {
    DestroyWindow(std::exchange(closed_by_size_loop, nullptr));
    return 0;
  }
  if (message == WM_DESTROY) {
    last_destroyed.hwnd = hwnd;
    last_destroyed.ex_style = GetWindowLongPtrA(hwnd, GWL_EXSTYLE);
    GetWindowRect(hwnd, &last_destroyed.rect);
  }
  return DefWindowProcA(hwnd, message, wparam, lparam);
}

HWND create_window(int x, int y, DWORD style) {
  static const bool registered = [] {
    WNDCLASSEXA wc{};
    wc.cbSize = sizeof wc;
    wc.style = CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW;
    wc.lpfnWndProc = form_proc;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.hCursor = LoadCursorA(nullptr, IDC_ARROW);
    wc.lpszClassName = "BnTitleBarTestWindow";
    return RegisterClassExA(&wc) != 0;
  }();
  if (!registered) return nullptr;
  return CreateWindowExA(0, "BnTitleBarTestWindow", "标题", WS_POPUP | style, x, y, kWidth, kHeight, nullptr, nullptr,
                         GetModuleHandleA(nullptr), nullptr);
}

SkinWindowRecord& record_of(HWND hwnd) { return *window_record(window_index_of(hwnd)); }

RECT window_rect(HWND hwnd) {
  RECT rect{};
  GetWindowRect(hwnd, &rect);
  return rect;
}

bool same_rect(const RECT& a, const RECT& b) { return EqualRect(&a, &b) != 0; }

::testing::AssertionResult rect_is(const RECT& actual, int left, int top, int right, int bottom) {
  if (actual.left == left && actual.top == top && actual.right == right && actual.bottom == bottom)
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "(" << actual.left << ", " << actual.top << ", " << actual.right << ", "
                                       << actual.bottom << ") instead of (" << left << ", " << top << ", " << right
                                       << ", " << bottom << ")";
}

int button_of_kind(HWND hwnd, TitleButtonKind kind) {
  const auto& buttons = record_of(hwnd).title_buttons;
  for (std::size_t g = 0; g < buttons.size(); ++g)
    if (buttons[g].kind == kind) return static_cast<int>(g) + 1;
  return 0;
}

POINT button_centre(HWND hwnd, int button) {
  const auto& rect = record_of(hwnd).title_buttons[static_cast<std::size_t>(button) - 1].rect;
  return {static_cast<int>(rect.x + rect.width / 2), static_cast<int>(rect.y + rect.height / 2)};
}

POINT centre_of(HWND hwnd, TitleButtonKind kind) { return button_centre(hwnd, button_of_kind(hwnd, kind)); }

std::string tool_text(HWND hwnd, int button) {
  char text[80] = {};
  TTTOOLINFOA info{};
  info.cbSize = sizeof info;
  info.hwnd = hwnd;
  info.uId = static_cast<UINT_PTR>(button);
  info.lpszText = text;
  SendMessageA(record_of(hwnd).tooltip.get_hwnd(), TTM_GETTEXTA, sizeof text, reinterpret_cast<LPARAM>(&info));
  return text;
}

void send_buttons(std::initializer_list<DWORD> flags) {
  std::vector<INPUT> inputs;
  for (DWORD f : flags) {
    INPUT in{};
    in.type = INPUT_MOUSE;
    in.mi.dwFlags = f;
    inputs.push_back(in);
  }
  SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
}

// Presses at the client point and releases (dx, dy) further on. The press may start the
// system's move or size loop on this thread, so the move and the release come from a
// helper thread once the loop runs (or once it plainly has not started).
void drag(HWND hwnd, int x, int y, int dx, int dy) {
  move_mouse_to(hwnd, x, y);
  POINT to{x + dx, y + dy};
  ClientToScreen(hwnd, &to);
  const DWORD ui_thread = GetCurrentThreadId();
  std::thread helper([&] {
    const ULONGLONG start = GetTickCount64();
    for (;;) {
      GUITHREADINFO info{};
      info.cbSize = sizeof info;
      if (GetGUIThreadInfo(ui_thread, &info) && (info.flags & GUI_INMOVESIZE)) break;
      if (GetTickCount64() - start > 2000) break;
      Sleep(5);
    }
    SetCursorPos(to.x, to.y);
    send_buttons({MOUSEEVENTF_MOVE});
    Sleep(30);
    send_buttons({MOUSEEVENTF_LEFTUP});
  });
  send_buttons({MOUSEEVENTF_LEFTDOWN});
  // The loop (if any) runs inside this pump and ends at the release.
  pump_until([&] { return (GetAsyncKeyState(VK_LBUTTON) & 0x8000) == 0 && GetCapture() == nullptr; }, 5000);
  helper.join();
  settle_input();
  pump_pending();
}

class TitleBarTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!app_icon) init_skin_engine();
    // As in the running program, whose main window took the first size after start-up:
    // every size change from here on renders the frame anew.
    first_size_pending = 0;
    theme_colour = kDefaultThemeColour;
    skin_background_colour = 0x404040;
    skin_picture.clear();
    set_engine_options(1, 0);
  }
  void TearDown() override {
    for (HWND hwnd : windows_)
      if (IsWindow(hwnd)) DestroyWindow(hwnd);
    pump_pending();
    set_engine_options(1);
    move_mouse(GetSystemMetrics(SM_CXSCREEN) - 5, GetSystemMetrics(SM_CYSCREEN) - 5);
  }

  // A shown 400 x 300 skinned window with tips, a 100-px header and, by default, both
  // boxes, painted.
  HWND skinned(int x = 100, int y = 100, DWORD style = WS_MINIMIZEBOX | WS_MAXIMIZEBOX, int resizable = 1) {
    const HWND hwnd = create_window(x, y, style);
    windows_.push_back(hwnd);
    SkinWindowOptions options;
    options.custom_frame = 1;
    options.resizable = resizable;
    skin_window(hwnd, kHeader, options);
    ShowWindow(hwnd, SW_SHOW);
    SetForegroundWindow(hwnd);
    pump_until([&] { return GetUpdateRect(hwnd, nullptr, FALSE) == FALSE && record_of(hwnd).canvas_dc; });
    return hwnd;
  }

 private:
  testing::SavedTheme saved_;
  std::vector<HWND> windows_;
};

TEST_F(TitleBarTest, CloseButtonDestroysTheWindowAfterItsShrink) {
  const HWND hwnd = skinned();
  ASSERT_TRUE(set_close_animation(hwnd, CloseAnimationKind::shrink_and_fade));
  const RECT before = window_rect(hwnd);
  const POINT close = centre_of(hwnd, TitleButtonKind::close);
  click(hwnd, close.x, close.y);
  ASSERT_TRUE(pump_until([&] { return !IsWindow(hwnd); }));
  EXPECT_EQ(last_destroyed.hwnd, hwnd);
  // Destroyed layered, shrunk about its centre (the empty last frame cannot be shown, so
  // the one before it is what is left).
  const RECT& last = last_destroyed.rect;
  EXPECT_TRUE(last_destroyed.ex_style & WS_EX_LAYERED);
  EXPECT_LE(last.right - last.left, kWidth / 10);
  EXPECT_LE(last.bottom - last.top, kHeight / 10);
  EXPECT_EQ(last.left + last.right, before.left + before.right);
  EXPECT_EQ(last.top + last.bottom, before.top + before.bottom);
}

TEST_F(TitleBarTest, MaximiseButtonFillsTheWorkAreaAndRestoresWithItsTip) {
  const HWND hwnd = skinned();
  const RECT before = window_rect(hwnd);
  const int button = button_of_kind(hwnd, TitleButtonKind::maximise);
  ASSERT_EQ(tool_text(hwnd, button), "最大化");
  POINT at = button_centre(hwnd, button);
  click(hwnd, at.x, at.y);
  const RECT area = maximised_work_area();
  ASSERT_TRUE(pump_until([&] { return same_rect(window_rect(hwnd), area) && record_of(hwnd).maximised; }));
  EXPECT_TRUE(rect_is(window_rect(hwnd), area.left, area.top, area.right, area.bottom));
  EXPECT_EQ(tool_text(hwnd, button), "还原");

  at = button_centre(hwnd, button);  // the strip moved with the right edge
  click(hwnd, at.x, at.y);
  ASSERT_TRUE(pump_until([&] { return record_of(hwnd).maximised == 0; }));
  EXPECT_TRUE(pump_until([&] { return same_rect(window_rect(hwnd), before); }));
  EXPECT_TRUE(rect_is(window_rect(hwnd), before.left, before.top, before.right, before.bottom));
  EXPECT_EQ(tool_text(hwnd, button), "最大化");
}

// The program's main window has had no size since start-up when the user first maximises
// it: that first size still renders the frame at the new size, to its right and bottom
// edges.
TEST_F(TitleBarTest, AMaximiseAsTheFirstSizeRendersTheWholeWindow) {
  const HWND hwnd = skinned();
  const int button = button_of_kind(hwnd, TitleButtonKind::maximise);
  const auto whole_window_rendered = [&] {
    RECT client{};
    GetClientRect(hwnd, &client);
    const SkinWindowRecord& r = record_of(hwnd);
    if (r.client_width != client.right || r.client_height != client.bottom || GetUpdateRect(hwnd, nullptr, FALSE))
      return false;
    const Image shot = capture_window(hwnd);
    return flat_near(shot, client.right - 20, client.bottom - 20, rgb(0x40, 0x40, 0x40), 12) &&
           flat_near(shot, client.right / 2, client.bottom - 20, rgb(0x40, 0x40, 0x40), 12);
  };
  for (const bool by_double_click : {false, true}) {
    first_size_pending = 1;
    if (by_double_click) {
      move_mouse_to(hwnd, 150, 50);
      send_buttons({MOUSEEVENTF_LEFTDOWN, MOUSEEVENTF_LEFTUP, MOUSEEVENTF_LEFTDOWN, MOUSEEVENTF_LEFTUP});
      settle_input();
    } else {
      select_title_button(window_index_of(hwnd), button);
    }
    ASSERT_TRUE(pump_until([&] { return record_of(hwnd).maximised == 1; })) << by_double_click;
    EXPECT_TRUE(pump_until(whole_window_rendered)) << by_double_click;
    EXPECT_EQ(first_size_pending, 0);
    select_title_button(window_index_of(hwnd), button);
    ASSERT_TRUE(pump_until([&] { return record_of(hwnd).maximised == 0; }));
    EXPECT_TRUE(pump_until(whole_window_rendered)) << by_double_click;
  }
}

TEST_F(TitleBarTest, HeaderDoubleClickTogglesMaximiseOnlyWithAMaximiseButton) {
  const HWND hwnd = skinned();
  const RECT before = window_rect(hwnd);
  move_mouse_to(hwnd, 150, 50);
  send_buttons({MOUSEEVENTF_LEFTDOWN, MOUSEEVENTF_LEFTUP, MOUSEEVENTF_LEFTDOWN, MOUSEEVENTF_LEFTUP});
  settle_input();
  ASSERT_TRUE(pump_until([&] { return record_of(hwnd).maximised == 1; }));
  const RECT area = maximised_work_area();
  EXPECT_TRUE(pump_until([&] { return same_rect(window_rect(hwnd), area); }));

  move_mouse_to(hwnd, 150, 50);
  send_buttons({MOUSEEVENTF_LEFTDOWN, MOUSEEVENTF_LEFTUP, MOUSEEVENTF_LEFTDOWN, MOUSEEVENTF_LEFTUP});
  settle_input();
  ASSERT_TRUE(pump_until([&] { return record_of(hwnd).maximised == 0; }));
  EXPECT_TRUE(pump_until([&] { return same_rect(window_rect(hwnd), before); }));

  const HWND plain = skinned(600, 100, WS_MINIMIZEBOX);
  const RECT plain_before = window_rect(plain);
  move_mouse_to(plain, 150, 50);
  send_buttons({MOUSEEVENTF_LEFTDOWN, MOUSEEVENTF_LEFTUP, MOUSEEVENTF_LEFTDOWN, MOUSEEVENTF_LEFTUP});
  settle_input();
  pump_pending();
  EXPECT_EQ(record_of(plain).maximised, 0);
  EXPECT_TRUE(
      rect_is(window_rect(plain), plain_before.left, plain_before.top, plain_before.right, plain_before.bottom));
}

TEST_F(TitleBarTest, HeaderDragsAndEdgesAndCornersResize) {
  const HWND hwnd = skinned();
  drag(hwnd, 150, 50, 40, 30);
  EXPECT_TRUE(rect_is(window_rect(hwnd), 140, 130, 140 + kWidth, 130 + kHeight));

  drag(hwnd, kWidth - 2, 150, 50, 0);  // the right edge
  EXPECT_TRUE(rect_is(window_rect(hwnd), 140, 130, 140 + kWidth + 50, 130 + kHeight));

  drag(hwnd, kWidth + 50 - 2, kHeight - 2, 30, 20);  // the bottom-right corner
  EXPECT_TRUE(rect_is(window_rect(hwnd), 140, 130, 140 + kWidth + 80, 130 + kHeight + 20));

  // Not resizable: the left edge of the header drags instead.
  const HWND fixed = skinned(700, 400, WS_MINIMIZEBOX | WS_MAXIMIZEBOX, 0);
  drag(fixed, 2, 50, 40, 30);
  EXPECT_TRUE(rect_is(window_rect(fixed), 740, 430, 740 + kWidth, 430 + kHeight));
}

TEST_F(TitleBarTest, AMaximisedWindowNeitherMovesNorResizes) {
  const HWND hwnd = skinned();
  select_title_button(window_index_of(hwnd), button_of_kind(hwnd, TitleButtonKind::maximise));
  const RECT area = maximised_work_area();
  ASSERT_TRUE(pump_until([&] { return same_rect(window_rect(hwnd), area); }));
  drag(hwnd, 150, 50, 40, 30);
  EXPECT_TRUE(rect_is(window_rect(hwnd), area.left, area.top, area.right, area.bottom));
  drag(hwnd, area.right - area.left - 2, 150, -50, 0);
  EXPECT_TRUE(rect_is(window_rect(hwnd), area.left, area.top, area.right, area.bottom));
}

TEST_F(TitleBarTest, ReleaseRunsTheButtonUnderTheMouseOnlyInThePressedWindow) {
  // Within one window: pressed on minimise, released on maximise, maximise runs.
  const HWND hwnd = skinned();
  POINT from = centre_of(hwnd, TitleButtonKind::minimise), to = centre_of(hwnd, TitleButtonKind::maximise);
  move_mouse_to(hwnd, from.x, from.y);
  mouse_down();
  move_mouse_to(hwnd, to.x, to.y);
  mouse_up();
  ASSERT_TRUE(pump_until([&] { return record_of(hwnd).maximised == 1; }));
  EXPECT_FALSE(IsIconic(hwnd));
  select_title_button(window_index_of(hwnd), button_of_kind(hwnd, TitleButtonKind::maximise));
  ASSERT_TRUE(pump_until([&] { return record_of(hwnd).maximised == 0; }));

  // Across windows: pressed in A's strip, released over B's close, B stays. X keeps the
  // pointer with the window it was pressed in until the release, so B is sent what Windows
  // delivers to the window under the mouse: the moves onto its close button and the release.
  const HWND a = hwnd;
  const HWND b = skinned(600, 100);
  from = centre_of(a, TitleButtonKind::minimise);
  to = centre_of(b, TitleButtonKind::close);
  move_mouse_to(a, from.x, from.y);
  mouse_down();
  const LPARAM over_close = MAKELPARAM(to.x, to.y);
  SendMessageA(b, WM_MOUSEMOVE, MK_LBUTTON, over_close);
  ASSERT_EQ(last_title_button_hit(b), button_of_kind(b, TitleButtonKind::close));
  SendMessageA(b, WM_LBUTTONUP, 0, over_close);
  // The real pointer ends over B's close as well, so whichever window the release reaches
  // sees it away from A's minimise button.
  move_mouse_to(b, to.x, to.y);
  mouse_up();
  pump_pending();
  EXPECT_TRUE(IsWindow(b));
  EXPECT_FALSE(IsIconic(a));
  EXPECT_FALSE(IsIconic(b));
}

// The pixels of a title button's box as on screen.
Image button_pixels(HWND hwnd, int button) {
  const SkinWindowRecord& record = record_of(hwnd);
  const TitleButtonRecord& b = record.title_buttons[static_cast<std::size_t>(button) - 1];
  const Box box = title_button_box(b.rect.x, record.title_strip_y, b.width, b.height);
  const Image shot = capture_window(hwnd);
  Image part(box.width, box.height);
  for (int y = 0; y < box.height; ++y)
    for (int x = 0; x < box.width; ++x) part.set(x, y, shot.at(box.x + x, box.y + y));
  return part;
}

// Pixels whose colour differs by more than a few levels in a channel.
int differing(const Image& a, const Image& b) {
  int count = 0;
  for (int y = 0; y < a.height; ++y)
    for (int x = 0; x < a.width; ++x) {
      const Argb p = a.at(x, y), q = b.at(x, y);
      for (int shift : {0, 8, 16}) {
        const int d = static_cast<int>((p >> shift) & 0xFF) - static_cast<int>((q >> shift) & 0xFF);
        if (d > 6 || d < -6) {
          ++count;
          break;
        }
      }
    }
  return count;
}

// A title button's box as its window's canvas holds it.
Image canvas_button(HWND hwnd, int button) {
  const SkinWindowRecord& record = record_of(hwnd);
  const TitleButtonRecord& b = record.title_buttons[static_cast<std::size_t>(button) - 1];
  const Box box = title_button_box(b.rect.x, record.title_strip_y, b.width, b.height);
  return capture_dc(record.canvas_dc, box.x, box.y, box.width, box.height);
}

TEST_F(TitleBarTest, PressAfterALoopThatClosedAnEarlierWindowPaintsItsOwnButton) {
  // Three windows; the press in the middle one's top edge, over its minimise button, starts
  // a size loop during which the first one closes: the table moves up by one, and the
  // pressed look belongs to the middle window's button, not to the third window's.
  const HWND first = skinned(40, 40);
  const HWND middle = skinned(100, 100);
  const HWND third = skinned(600, 100);
  const int button = button_of_kind(middle, TitleButtonKind::minimise);
  const Image middle_before = canvas_button(middle, button), third_before = canvas_button(third, button);
  closed_by_size_loop = first;
  SendMessageA(middle, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(button_centre(middle, button).x, 2));
  EXPECT_FALSE(IsWindow(first));
  EXPECT_EQ(closed_by_size_loop, nullptr);
  EXPECT_EQ(last_title_button_hit(middle), button);
  EXPECT_GT(differing(canvas_button(middle, button), middle_before), 0);
  EXPECT_EQ(differing(canvas_button(third, button), third_before), 0);
}

TEST_F(TitleBarTest, HoverFadesInAndOutAndItsTimerStops) {
  const HWND hwnd = skinned();
  const int button = button_of_kind(hwnd, TitleButtonKind::minimise);
  const Image plain = button_pixels(hwnd, button);
  const POINT at = button_centre(hwnd, button);
  move_mouse_to(hwnd, at.x, at.y);
  ASSERT_TRUE(
      pump_until([&] { return record_of(hwnd).fade_in.button == button && record_of(hwnd).fade_in.step == 8; }, 2000));
  EXPECT_TRUE(
      pump_until([&] { return differing(button_pixels(hwnd, button), plain) > plain.width * plain.height / 10; }));

  move_mouse(GetSystemMetrics(SM_CXSCREEN) - 5, GetSystemMetrics(SM_CYSCREEN) - 5);
  ASSERT_TRUE(pump_until(
      [&] {
        const SkinWindowRecord& r = record_of(hwnd);
        return r.fade_timer_on == 0 && r.hovered_button == 0 && r.fade_out.button == 0 && r.mouse_inside == 0;
      },
      2000));
  EXPECT_TRUE(pump_until([&] { return differing(button_pixels(hwnd, button), plain) == 0; }));
  EXPECT_FALSE(KillTimer(hwnd, reinterpret_cast<UINT_PTR>(hwnd)));  // the fade timer is gone
}

TEST_F(TitleBarTest, TwoWindowsKeepTheirOwnHoveredButton) {
  const HWND a = skinned(100, 100);
  const HWND b = skinned(600, 100);
  const int a_button = button_of_kind(a, TitleButtonKind::minimise);
  const int b_button = button_of_kind(b, TitleButtonKind::close);
  POINT at = button_centre(a, a_button);
  move_mouse_to(a, at.x, at.y);
  ASSERT_TRUE(pump_until([&] { return record_of(a).hovered_button == a_button; }));
  at = button_centre(b, b_button);
  move_mouse_to(b, at.x, at.y);
  ASSERT_TRUE(pump_until([&] { return record_of(b).hovered_button == b_button; }));
  EXPECT_EQ(last_title_button_hit(a), a_button);
  EXPECT_EQ(last_title_button_hit(b), b_button);
  // A's own fade runs out on its own timer.
  EXPECT_TRUE(pump_until([&] { return record_of(a).fade_timer_on == 0 && record_of(a).fade_out.button == 0; }, 2000));
  EXPECT_EQ(record_of(b).hovered_button, b_button);
}

std::set<std::string> windows_folder_files() {
  char folder[MAX_PATH] = {};
  GetWindowsDirectoryA(folder, MAX_PATH);
  std::set<std::string> names;
  WIN32_FIND_DATAA found{};
  const HANDLE find = FindFirstFileA((std::string(folder) + "\\*").c_str(), &found);
  if (find == INVALID_HANDLE_VALUE) return names;
  do names.insert(found.cFileName);
  while (FindNextFileA(find, &found));
  FindClose(find);
  return names;
}

int child_processes() {
  const HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
  if (snapshot == INVALID_HANDLE_VALUE) return -1;
  PROCESSENTRY32 entry{};
  entry.dwSize = sizeof entry;
  int children = 0;
  for (BOOL ok = Process32First(snapshot, &entry); ok; ok = Process32Next(snapshot, &entry))
    if (entry.th32ParentProcessID == GetCurrentProcessId()) ++children;
  CloseHandle(snapshot);
  return children;
}

TEST_F(TitleBarTest, LosingActivationTrimsInPlace) {
  const HWND hwnd = skinned();
  record_of(hwnd).active = 1;
  const std::set<std::string> before = windows_folder_files();
  const int children = child_processes();
  SendMessageA(hwnd, WM_ACTIVATEAPP, 0, 0);
  EXPECT_EQ(record_of(hwnd).active, 0);
  EXPECT_EQ(windows_folder_files(), before);
  EXPECT_EQ(before.count("empty.exe"), 0u);
  EXPECT_EQ(child_processes(), children);
}

TEST_F(TitleBarTest, HandAttachedShadowFollowsItsWindowAndPaintsFlat) {
  const HWND hwnd = skinned(200, 200);
  const HWND shadow =
      CreateWindowExA(WS_EX_LAYERED | WS_EX_TOOLWINDOW | WS_EX_NOACTIVATE, kShadowClassName, "", WS_POPUP | WS_VISIBLE,
                      0, 0, 10, 10, nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
  ASSERT_TRUE(shadow);
  SetPropA(shadow, kShadowOwnerProperty, hwnd);
  SetPropA(shadow, kShadowSidesProperty, reinterpret_cast<HANDLE>(15));
  SetPropA(shadow, kShadowDepthProperty, reinterpret_cast<HANDLE>(8));
  SetPropA(shadow, kShadowColourProperty, reinterpret_cast<HANDLE>(0));
  SetPropA(shadow, kShadowAlphaProperty, reinterpret_cast<HANDLE>(140));
  record_of(hwnd).shadow_window = shadow;
  record_of(hwnd).shadow_margin = 10;
  const std::size_t dcs = memory_dc_count();
  const long objects = engine_gdi_objects();

  SetWindowPos(hwnd, nullptr, 150, 120, 420, 310, SWP_NOZORDER | SWP_NOACTIVATE);
  EXPECT_TRUE(rect_is(window_rect(shadow), 140, 110, 150 + 420 + 10, 120 + 310 + 10));
  SetWindowPos(hwnd, nullptr, 160, 130, 0, 0, SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOSIZE);
  EXPECT_TRUE(rect_is(window_rect(shadow), 150, 120, 160 + 420 + 10, 130 + 310 + 10));
  EXPECT_EQ(memory_dc_count(), dcs);
  EXPECT_EQ(engine_gdi_objects(), objects);

  // Depth 0: painting draws nothing and fails nowhere.
  SetPropA(shadow, kShadowDepthProperty, nullptr);
  paint_shadow_window(shadow);
  EXPECT_EQ(memory_dc_count(), dcs);
  record_of(hwnd).shadow_window = nullptr;
  DestroyWindow(shadow);

  bn::gdiplus::GdipBitmap target;
  ASSERT_TRUE(target.create_blank(120, 80));
  bn::gdiplus::GdipGraphics graphics;
  ASSERT_TRUE(graphics.create_from_image(target));
  EXPECT_FALSE(render_shadow(graphics, 15, 0, 0x000000, 200, 0, 0, 120, 80));
  EXPECT_FALSE(render_shadow(graphics, 15, 10, 0x000000, 200, 0, 0, 4, 4));  // smaller than the blur's step
  graphics.flush();
  EXPECT_EQ(target.get_pixel(4, 40) >> 24, 0u);
  EXPECT_TRUE(render_shadow(graphics, 15, 10, 0x000000, 200, 0, 0, 120, 80));
  graphics.flush();
  EXPECT_GT(target.get_pixel(7, 40) >> 24, 0u);   // the left side of the outline, blurred
  EXPECT_EQ(target.get_pixel(60, 40) >> 24, 0u);  // the inner area is cut out
}

TEST_F(TitleBarTest, ScreenshotOfTheTitleStrip) {
  const HWND hwnd = skinned();
  const int i = window_index_of(hwnd);
  const int minimise = button_of_kind(hwnd, TitleButtonKind::minimise);
  const int close = button_of_kind(hwnd, TitleButtonKind::close);
  const Image plain_minimise = button_pixels(hwnd, minimise);
  const Image plain_close = button_pixels(hwnd, close);
  paint_title_button(i, minimise, nullptr, false, false, 240);
  paint_title_button(i, close, nullptr, false, true);
  EXPECT_TRUE(pump_until([&] {
    return differing(button_pixels(hwnd, minimise), plain_minimise) > 0 &&
           differing(button_pixels(hwnd, close), plain_close) > 0;
  }));
  EXPECT_FALSE(save_png(capture_window(hwnd), "title_bar").empty());
}

}  // namespace
}  // namespace bn::skin
