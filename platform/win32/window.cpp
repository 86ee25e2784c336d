/*
 * Reads text and geometry from windows and monitors, and copies memory that a message argument
 * points to. Failures come back as plain values (empty text, a zero size, false), so callers need
 * no error code. Centring builds on the work area and inherits its choice of monitor.
 */
#include "platform/win32/window.h"

#include <algorithm>

namespace bn::win32 {

std::string window_text(HWND hwnd) {
  if (!hwnd || !IsWindow(hwnd)) return {};
  // The length is in characters of the ANSI text, which may be counted before a
  // conversion: leave room for every character to take two bytes.
  const int n = GetWindowTextLengthA(hwnd);
  if (n <= 0) return {};
  // A reported length of 3 gives 8 bytes, including room for the terminating null; the resize
  // below drops what was not filled.
  std::string text(static_cast<std::size_t>(n) * 2 + 2, '\0');
  const int got = GetWindowTextA(hwnd, text.data(), static_cast<int>(text.size()));
  text.resize(got > 0 ? static_cast<std::size_t>(got) : 0);
  return text;
}

SIZE client_size(HWND hwnd) {
  RECT client{};
  if (!GetClientRect(hwnd, &client)) return {0, 0};
  return {client.right, client.bottom};
}

RECT work_area(HWND near_window) {
  // The whole primary screen is the starting value, left in place if both queries below fail.
  RECT work{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
  HMONITOR monitor = near_window ? MonitorFromWindow(near_window, MONITOR_DEFAULTTONEAREST)
                                 : MonitorFromPoint(POINT{0, 0}, MONITOR_DEFAULTTOPRIMARY);
  MONITORINFO info{};
  info.cbSize = sizeof info;
  if (monitor && GetMonitorInfoA(monitor, &info))
    work = info.rcWork;
  else
    SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
  return work;
}

POINT centred_in_work_area(int width, int height, HWND near_window) {
  const RECT work = work_area(near_window);
  // With a work area from 0 to 1920, a width of 800 gives 560; a width of 2000 gives -40, which
  // the max below raises to 0.
  const LONG x = work.left + (work.right - work.left - width) / 2;
  const LONG y = work.top + (work.bottom - work.top - height) / 2;
  return POINT{std::max(x, work.left), std::max(y, work.top)};
}

namespace {
bool readable(DWORD protection) {
  // PAGE_GUARD is a modifier that accompanies a readable protection, so it must be ruled out
  // before the readable flags are tested.
  if (protection & (PAGE_GUARD | PAGE_NOACCESS)) return false;
  return (protection & (PAGE_READONLY | PAGE_READWRITE | PAGE_WRITECOPY | PAGE_EXECUTE_READ | PAGE_EXECUTE_READWRITE |
                        PAGE_EXECUTE_WRITECOPY)) != 0;
}
}  // namespace

bool copy_message_argument(LPARAM argument, void* out, std::size_t size) {
  const auto* from = reinterpret_cast<const char*>(argument);
  if (!from) return false;
  // Every region the bytes span must be committed and readable.
  for (const char* at = from; at < from + size;) {
    MEMORY_BASIC_INFORMATION info;
    if (VirtualQuery(at, &info, sizeof info) != sizeof info || info.State != MEM_COMMIT || !readable(info.Protect))
      return false;
    // Steps to the end of the region, so a buffer crossing into pages with another protection
    // takes a further round.
    at = static_cast<const char*>(info.BaseAddress) + info.RegionSize;
  }
  CopyMemory(out, from, size);
  return true;
}

}  // namespace bn::win32
