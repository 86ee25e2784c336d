// Waiting and typing for the form run time's tests. Waits pump through the run time's own
// loop (process_pending_events), as the program's message loop does: keys reach the
// dialog manager (Tab, arrows, Enter, Esc) only there, and components a handler destroyed
// are freed only there. Keys go in through SendInput, one event each, never pumped here.
#pragma once

#include <windows.h>

#include <functional>

#include "platform/forms/forms.h"

namespace bn::forms::test {

// Pumps the run time's loop until `done` holds or `cap_ms` has passed; whether it held.
inline bool pump_until(const std::function<bool()>& done, int cap_ms = 5000) {
  const ULONGLONG start = GetTickCount64();
  for (;;) {
    process_pending_events();
    if (done()) return true;
    if (GetTickCount64() - start >= static_cast<ULONGLONG>(cap_ms)) return false;
    MsgWaitForMultipleObjectsEx(0, nullptr, 10, QS_ALLINPUT, MWMO_INPUTAVAILABLE);
  }
}

// Lets what is queued now run: pumps until the queue holds no input any more.
inline void settle() {
  pump_until([] { return (HIWORD(GetQueueStatus(QS_ALLINPUT)) & QS_INPUT) == 0; });
  process_pending_events();
}

inline void key_event(WORD vk, bool up) {
  INPUT in{};
  in.type = INPUT_KEYBOARD;
  in.ki.wVk = vk;
  in.ki.wScan = static_cast<WORD>(MapVirtualKeyA(vk, MAPVK_VK_TO_VSC));
  in.ki.dwFlags = up ? KEYEVENTF_KEYUP : 0;
  SendInput(1, &in, sizeof in);
}

// A key pressed and released (with Shift held when asked), then let run.
inline void press(WORD vk, bool shift = false) {
  if (shift) key_event(VK_SHIFT, false);
  key_event(vk, false);
  key_event(vk, true);
  if (shift) key_event(VK_SHIFT, true);
  settle();
}

}  // namespace bn::forms::test
