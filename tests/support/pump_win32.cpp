#include "tests/support/ui.h"

namespace bn::test {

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
    pump_pending();
    if (condition()) return true;
    const ULONGLONG waited = GetTickCount64() - start;
    if (waited >= static_cast<ULONGLONG>(cap_ms < 0 ? 0 : cap_ms)) break;
    const DWORD slice = static_cast<DWORD>(std::min<ULONGLONG>(10, static_cast<ULONGLONG>(cap_ms) - waited));
    MsgWaitForMultipleObjectsEx(0, nullptr, slice, QS_ALLINPUT, MWMO_INPUTAVAILABLE);
  }
  pump_pending();
  return condition();
}

void settle_input(int cap_ms) {
  pump_until([] { return (HIWORD(GetQueueStatus(QS_INPUT)) & QS_INPUT) == 0; }, cap_ms);
}

}  // namespace bn::test
