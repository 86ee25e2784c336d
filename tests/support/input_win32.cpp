/*
 * Turns test gestures into real system input through SendInput and clipboard text into a GBK
 * string. Client points become screen pixels, which travel either as the cursor position or inside
 * the event itself. Gestures queue their events and then call settle_input, so the next step of a
 * test starts after that call. Buttons and keys stay down system-wide until the matching release
 * is sent, so mouse_down and key_down need their counterparts.
 */
#include "tests/support/ui.h"

#include "platform/text/encoding.h"

namespace bn::test {
namespace {

void send_mouse(DWORD flags) {
  INPUT in{};
  in.type = INPUT_MOUSE;
  in.mi.dwFlags = flags;
  SendInput(1, &in, sizeof in);
}

void send_key(WORD vk, bool up) {
  INPUT in{};
  in.type = INPUT_KEYBOARD;
  in.ki.wVk = vk;
  // SendInput does not derive the scan code from the virtual key, so without this the key messages
  // would carry scan code 0.
  in.ki.wScan = static_cast<WORD>(MapVirtualKeyA(vk, MAPVK_VK_TO_VSC));
  in.ki.dwFlags = up ? KEYEVENTF_KEYUP : 0;
  SendInput(1, &in, sizeof in);
}

DWORD down_flag(Button b) {
  return b == Button::Left ? MOUSEEVENTF_LEFTDOWN : b == Button::Right ? MOUSEEVENTF_RIGHTDOWN : MOUSEEVENTF_MIDDLEDOWN;
}
DWORD up_flag(Button b) {
  return b == Button::Left ? MOUSEEVENTF_LEFTUP : b == Button::Right ? MOUSEEVENTF_RIGHTUP : MOUSEEVENTF_MIDDLEUP;
}

POINT to_screen(HWND hwnd, int x, int y) {
  POINT pt{x, y};
  ClientToScreen(hwnd, &pt);
  return pt;
}

}  // namespace

INPUT mouse_input_at(POINT screen, DWORD flags) {
  // The normalised position rounded up: it maps back onto this very pixel.
  const auto normalised = [](LONG v, int extent) { return static_cast<LONG>((v * 65536LL + extent - 1) / extent); };
  INPUT in{};
  in.type = INPUT_MOUSE;
  in.mi.dx = normalised(screen.x, GetSystemMetrics(SM_CXSCREEN));
  in.mi.dy = normalised(screen.y, GetSystemMetrics(SM_CYSCREEN));
  in.mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE | flags;
  return in;
}

// Returns false when the cursor was not seen on exactly this pixel, for instance because the
// system kept it inside the screen.
bool move_mouse(int screen_x, int screen_y) {
  SetCursorPos(screen_x, screen_y);
  // A zero relative move makes the position an input event the windows hear about.
  send_mouse(MOUSEEVENTF_MOVE);
  const bool there = pump_until([&] {
    POINT pt{};
    return GetCursorPos(&pt) && pt.x == screen_x && pt.y == screen_y;
  });
  settle_input();
  return there;
}

bool move_mouse_to(HWND hwnd, int client_x, int client_y) {
  const POINT pt = to_screen(hwnd, client_x, client_y);
  return move_mouse(pt.x, pt.y);
}

// Carries no position: the press lands wherever the cursor is, so move the mouse first.
void mouse_down(Button button) {
  send_mouse(down_flag(button));
  settle_input();
}

void mouse_up(Button button) {
  send_mouse(up_flag(button));
  settle_input();
}

// The press and the release carry the point themselves: under Wine another process may
// still turn pointer crossings it has not read yet into moves to where the cursor was, after
// the move here, and a press sent without a position would land there.
void click(HWND hwnd, int client_x, int client_y, Button button) {
  move_mouse_to(hwnd, client_x, client_y);
  // Taken after the move has settled, so a window that shifted meanwhile is still hit at the same
  // client point.
  const POINT at = to_screen(hwnd, client_x, client_y);
  for (const DWORD flag : {down_flag(button), up_flag(button)}) {
    INPUT in = mouse_input_at(at, flag);
    SendInput(1, &in, sizeof in);
    settle_input();
  }
}

void double_click(HWND hwnd, int client_x, int client_y) {
  move_mouse_to(hwnd, client_x, client_y);
  const POINT at = to_screen(hwnd, client_x, client_y);
  // All four events go in one SendInput call, so no other input can slip between them and the
  // clicks share one pixel.
  INPUT inputs[4]{};
  const DWORD flags[4] = {MOUSEEVENTF_LEFTDOWN, MOUSEEVENTF_LEFTUP, MOUSEEVENTF_LEFTDOWN, MOUSEEVENTF_LEFTUP};
  for (int i = 0; i < 4; ++i) inputs[i] = mouse_input_at(at, flags[i]);
  SendInput(4, inputs, sizeof(INPUT));
  settle_input();
}

void click_centre(HWND hwnd, Button button) {
  RECT rc{};
  GetClientRect(hwnd, &rc);
  click(hwnd, rc.right / 2, rc.bottom / 2, button);
}

void key_down(WORD vk) {
  send_key(vk, false);
  settle_input();
}

void key_up(WORD vk) {
  send_key(vk, true);
  settle_input();
}

void press_key(WORD vk) {
  send_key(vk, false);
  send_key(vk, true);
  settle_input();
}

// Released in reverse order, so modifiers enclose the key: {VK_CONTROL, 'C'} sends Ctrl down, C
// down, C up, Ctrl up.
void press_keys(const std::vector<WORD>& chord) {
  for (WORD vk : chord) send_key(vk, false);
  for (auto it = chord.rbegin(); it != chord.rend(); ++it) send_key(*it, true);
  settle_input();
}

bool type_text(const std::string& ascii) {
  // Every character is resolved before the first key is sent, so false means that nothing was
  // typed.
  std::vector<SHORT> keys;
  for (char c : ascii) {
    const SHORT key = VkKeyScanA(c);
    if (key == -1 || (key & 0xFF) == 0xFF) return false;
    keys.push_back(key);
  }
  for (SHORT key : keys) {
    const WORD vk = static_cast<WORD>(key & 0xFF);
    // The high byte holds the shift state, bit 0 being Shift: on a US layout 'A' gives 0x141, key
    // 0x41 with Shift.
    if (key & 0x100)
      press_keys({VK_SHIFT, vk});
    else
      press_key(vk);
  }
  return true;
}

// Empty when the clipboard cannot be opened or holds no text. The handle stays the clipboard's
// property, so it is unlocked but not freed.
std::string clipboard_unicode_text() {
  std::string out;
  if (!OpenClipboard(nullptr)) return out;
  if (HANDLE h = GetClipboardData(CF_UNICODETEXT)) {
    if (const auto* w = static_cast<const wchar_t*>(GlobalLock(h))) {
      out = bn::text::wide_to_gbk(w);
      GlobalUnlock(h);
    }
  }
  CloseClipboard();
  return out;
}

}  // namespace bn::test
