/*
 * Puts a procedure in front of a window's current one and routes messages on to the one behind it.
 * The window property links the two: subclass() writes it, while the overloads taking a property
 * name look it up for call_replaced() and unsubclass(). One subclass must therefore use the same
 * property name throughout.
 */
#include "platform/win32/subclass.h"

#include "platform/win32/properties.h"

namespace bn::win32 {

WNDPROC current_procedure(HWND hwnd) {
  return hwnd ? reinterpret_cast<WNDPROC>(GetWindowLongPtrA(hwnd, GWLP_WNDPROC)) : nullptr;
}

WNDPROC replaced_procedure(HWND hwnd, const char* replaced_property) {
  return reinterpret_cast<WNDPROC>(window_property(hwnd, replaced_property));
}

WNDPROC subclass(HWND hwnd, WNDPROC ours, const char* replaced_property) {
  const WNDPROC current = current_procedure(hwnd);
  if (!current) return nullptr;
  // Watched first, so the table keeps the procedure written next.
  watch_window(hwnd, ours);
  if (current == ours) return replaced_procedure(hwnd, replaced_property);
  set_window_property(hwnd, replaced_property, reinterpret_cast<HANDLE>(current));
  if (!SetWindowLongPtrA(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(ours))) unwatch_window(hwnd, ours);
  return current;
}

LRESULT call_replaced(WNDPROC replaced, WNDPROC ours, HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
  // CallWindowProcA is used because the stored value may be a special handle instead of a callable
  // address, as when ANSI and Unicode procedures meet.
  const LRESULT result = !replaced || replaced == ours ? DefWindowProcA(hwnd, message, wparam, lparam)
                                                       : CallWindowProcA(replaced, hwnd, message, wparam, lparam);
  // Every subclass of ours passes the window's last message on through here: its row goes.
  if (message == WM_NCDESTROY) forget_window(hwnd);
  return result;
}

LRESULT call_replaced(HWND hwnd, const char* replaced_property, WNDPROC ours, UINT message, WPARAM wparam,
                      LPARAM lparam) {
  // The procedure is looked up before the message goes on, so a row dropped during WM_NCDESTROY by
  // a subclass further down no longer matters here.
  return call_replaced(replaced_procedure(hwnd, replaced_property), ours, hwnd, message, wparam, lparam);
}

bool unsubclass(HWND hwnd, WNDPROC ours, WNDPROC replaced) {
  if (!replaced || replaced == ours || current_procedure(hwnd) != ours) return false;
  SetWindowLongPtrA(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(replaced));
  unwatch_window(hwnd, ours);
  return true;
}

bool unsubclass(HWND hwnd, WNDPROC ours, const char* replaced_property) {
  return unsubclass(hwnd, ours, replaced_procedure(hwnd, replaced_property));
}

}  // namespace bn::win32
