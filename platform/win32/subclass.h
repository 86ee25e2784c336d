// Subclassing through SetWindowLongPtrA(GWLP_WNDPROC), the one way the form run time and
// every skinned kind take a window's procedure over: the procedure it replaces is kept in
// a window property (the subclass's own name: "BnForms_OldProc", "Hw_hProc", "Kj_hProc",
// ...), every message ours does not answer goes on to it, and the window gets it back only
// while ours is still the one on top, so a subclass installed later over ours is never
// cut out.
//
//   record.old_proc = bn::win32::subclass(hwnd, our_proc, kReplacedProcProperty);
//   ...
//   LRESULT CALLBACK our_proc(HWND h, UINT m, WPARAM w, LPARAM l) {
//     ...
//     return bn::win32::call_replaced(h, kReplacedProcProperty, our_proc, m, w, l);
//   }
//   bn::win32::unsubclass(hwnd, our_proc, kReplacedProcProperty);  // at detach
//
// The property stays after unsubclass: a procedure still reached through a later
// subclass keeps forwarding. The property is read through the table of
// platform/win32/properties.h: a window gets its row at our first subclass and loses it at
// its WM_NCDESTROY (which every subclass of ours passes on through call_replaced) or when
// the last of ours is taken off. User-interface thread only.
#pragma once

#include <windows.h>

namespace bn::win32 {

// The window's procedure now (null for no window).
WNDPROC current_procedure(HWND hwnd);
// The procedure kept in the property (null when none).
WNDPROC replaced_procedure(HWND hwnd, const char* replaced_property);

// Makes `ours` the window's procedure, keeping the one it replaces in the property
// (stored before the switch, so ours finds it from its first message), and returns it.
// Over a window whose procedure is `ours` already, nothing changes and the kept one is
// returned: a second subclass would make ours forward to itself.
WNDPROC subclass(HWND hwnd, WNDPROC ours, const char* replaced_property);

// Passes the message to `replaced`; DefWindowProcA when it is null or `ours` (never
// calls itself).
LRESULT call_replaced(WNDPROC replaced, WNDPROC ours, HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam);
// The same with the procedure kept in the property.
LRESULT call_replaced(HWND hwnd, const char* replaced_property, WNDPROC ours, UINT message, WPARAM wparam,
                      LPARAM lparam);

// Gives the window `replaced` back while `ours` is its procedure; true when it did.
bool unsubclass(HWND hwnd, WNDPROC ours, WNDPROC replaced);
// The same with the procedure kept in the property.
bool unsubclass(HWND hwnd, WNDPROC ours, const char* replaced_property);

}  // namespace bn::win32
