/*
 * Keeps the test thread's message queue moving while a test waits. pump_until is the centre: it
 * runs a pump step, tests a condition and sleeps briefly, and the marker and input waits are
 * conditions handed to it. The step is pump_pending unless set_message_pump replaces it.
 * NextBoxAnswer works from a timer instead, because a message box runs its own loop.
 */
#include <algorithm>
#include <utility>

#include "tests/support/ui.h"

namespace bn::test {
namespace {

std::function<void()>& pump_step() {
  static std::function<void()> step;
  return step;
}

void pump_once() {
  if (pump_step())
    pump_step()();
  else
    pump_pending();
}

}  // namespace

void set_message_pump(std::function<void()> step) { pump_step() = std::move(step); }

void pump_pending() {
  MSG msg;
  while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
    // A window under test may post WM_QUIT; it is dropped so that the test goes on pumping.
    if (msg.message == WM_QUIT) continue;
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
  }
}

bool pump_until(const std::function<bool()>& condition, int cap_ms) {
  const ULONGLONG start = GetTickCount64();
  for (;;) {
    pump_once();
    if (condition()) return true;
    const ULONGLONG waited = GetTickCount64() - start;
    if (waited >= static_cast<ULONGLONG>(cap_ms < 0 ? 0 : cap_ms)) break;
    // With cap_ms 25 and prompt wake-ups the slices are 10, 10 and 5. The check above ensures
    // waited < cap_ms, so the subtraction cannot wrap.
    const DWORD slice = static_cast<DWORD>(std::min<ULONGLONG>(10, static_cast<ULONGLONG>(cap_ms) - waited));
    MsgWaitForMultipleObjectsEx(0, nullptr, slice, QS_ALLINPUT, MWMO_INPUTAVAILABLE);
  }
  // One last pump and test catch what arrived during the final slice.
  pump_once();
  return condition();
}

// Posted messages come out in order, so the marker's arrival shows that those posted earlier to
// this thread were taken out first.
bool pump_past_marker(int cap_ms) {
  static bool arrived = false;
  static const HWND target = [] {
    WNDCLASSA wc{};
    wc.lpfnWndProc = [](HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) -> LRESULT {
      if (message == WM_APP) arrived = true;
      return DefWindowProcA(hwnd, message, wparam, lparam);
    };
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.lpszClassName = "BnTestMarker";
    RegisterClassA(&wc);
    return CreateWindowExA(0, wc.lpszClassName, "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, wc.hInstance, nullptr);
  }();
  arrived = false;
  if (!target || !PostMessageA(target, WM_APP, 0, 0)) return false;
  return pump_until([] { return arrived; }, cap_ms);
}

void settle_input(int cap_ms) {
  pump_until([] { return (HIWORD(GetQueueStatus(QS_INPUT)) & QS_INPUT) == 0; }, cap_ms);
}

HWND thread_message_box() {
  HWND found = nullptr;
  EnumThreadWindows(
      GetCurrentThreadId(),
      [](HWND hwnd, LPARAM out) {
        char name[16] = {};
        GetClassNameA(hwnd, name, sizeof name);
        // A disabled box has another modal window over it and cannot be answered yet.
        if (lstrcmpA(name, "#32770") != 0 || !IsWindowVisible(hwnd) || !IsWindowEnabled(hwnd)) return TRUE;
        *reinterpret_cast<HWND*>(out) = hwnd;
        return FALSE;
      },
      reinterpret_cast<LPARAM>(&found));
  return found;
}

NextBoxAnswer::NextBoxAnswer(By by, std::function<bool(HWND)> ready) : by_(by), ready_(std::move(ready)) {
  current_ = this;
  // A timer without a window is dispatched by whichever loop runs on this thread, the message
  // box's included.
  timer_ = SetTimer(nullptr, 0, 30, &tick);
}

NextBoxAnswer::~NextBoxAnswer() {
  KillTimer(nullptr, timer_);
  current_ = nullptr;
}

void CALLBACK NextBoxAnswer::tick(HWND, UINT, UINT_PTR, DWORD) {
  NextBoxAnswer* self = current_;
  if (!self || self->answered_) return;
  const HWND box = thread_message_box();
  if (!box) return;
  // Keys go to the foreground window, so a later tick tries again.
  if (self->by_ == By::enter_key && GetForegroundWindow() != box) return;
  if (self->ready_ && !self->ready_(box)) return;
  char text[512] = {};
  GetDlgItemTextA(box, 0xFFFF, text, sizeof text);
  self->text_ = text;
  self->answered_ = true;
  if (self->by_ == By::posted_ok) {
    PostMessageA(box, WM_COMMAND, IDOK, 0);
    return;
  }
  // Pressed and released in one batch, not pumped: the box's own loop reads them.
  INPUT keys[2]{};
  keys[0].type = keys[1].type = INPUT_KEYBOARD;
  keys[0].ki.wVk = keys[1].ki.wVk = VK_RETURN;
  keys[1].ki.dwFlags = KEYEVENTF_KEYUP;
  SendInput(2, keys, sizeof(INPUT));
}

// No update region left on the window or any of its visible descendants.
bool painted_through(HWND main) {
  if (GetUpdateRect(main, nullptr, FALSE)) return false;
  bool pending = false;
  EnumChildWindows(
      main,
      [](HWND w, LPARAM p) -> BOOL {
        if (IsWindowVisible(w) && GetUpdateRect(w, nullptr, FALSE)) *reinterpret_cast<bool*>(p) = true;
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&pending));
  return !pending;
}

}  // namespace bn::test
