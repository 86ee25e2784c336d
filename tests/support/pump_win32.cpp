#include <algorithm>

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
    const DWORD slice = static_cast<DWORD>(std::min<ULONGLONG>(10, static_cast<ULONGLONG>(cap_ms) - waited));
    MsgWaitForMultipleObjectsEx(0, nullptr, slice, QS_ALLINPUT, MWMO_INPUTAVAILABLE);
  }
  pump_once();
  return condition();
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
        if (lstrcmpA(name, "#32770") != 0 || !IsWindowVisible(hwnd) || !IsWindowEnabled(hwnd)) return TRUE;
        *reinterpret_cast<HWND*>(out) = hwnd;
        return FALSE;
      },
      reinterpret_cast<LPARAM>(&found));
  return found;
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
