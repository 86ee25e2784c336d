// Window properties read from a table on the process's side. Under Wine every GetPropA is a
// round trip to the window server, and the skin and the form run time read their records'
// positions and replaced procedures on nearly every message to a control; this keeps those
// values beside the window's handle for the windows one of our subclasses watches.
//
//   bn::win32::set_window_property(control, "Hw_lbID", value);   // SetPropA, and the table
//   HANDLE v = bn::win32::window_property(control, "Hw_lbID");   // the table; GetPropA once
//
// The properties themselves are always written and removed as before: the table only
// mirrors them. A window has a row from the first `subclass` of ours over it until its
// WM_NCDESTROY passes `call_replaced`, or until the last of our procedures on it is taken off
// with `unsubclass` (from then on we see none of its messages, so none of its destruction);
// a window without a row is read with GetPropA every time. Every write of a property that is
// read through here must go through here too, or the row would keep the old value.
// Each thread has its own table (a window's messages run on its thread); user-interface
// thread in practice.
#pragma once

#include <windows.h>

#include <cstddef>

namespace bn::win32 {

// The property's value (null when absent).
HANDLE window_property(HWND hwnd, const char* name);
// SetPropA, and the window's row when it has one; SetPropA's answer.
bool set_window_property(HWND hwnd, const char* name, HANDLE value);
// RemovePropA, and the window's row when it has one; the value removed.
HANDLE remove_window_property(HWND hwnd, const char* name);

// The windows that have a row (a census: open/close loops leave it the same).
std::size_t watched_window_count();

// For the subclass routine: `by` now watches the window (its messages pass `by`); `by` no
// longer does (the row goes with the last watcher); the window is being destroyed.
void watch_window(HWND hwnd, WNDPROC by);
void unwatch_window(HWND hwnd, WNDPROC by);
void forget_window(HWND hwnd);

}  // namespace bn::win32
