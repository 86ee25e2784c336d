// Window chores that every part of the program needs the same way.
#pragma once

#include <windows.h>

#include <cstddef>
#include <string>

namespace bn::win32 {

// The window's text (GBK, through the ANSI API), whole whatever its length; the empty
// text for a window without text or a handle that is not a window.
std::string window_text(HWND hwnd);

// The size of the window's client area; zero for a handle that is not a window.
SIZE client_size(HWND hwnd);

// The work area (the screen without the taskbar) of the monitor nearest to the window,
// or of the primary monitor when the window is null.
RECT work_area(HWND near_window = nullptr);

// The top-left position that centres a width x height rectangle in the work area (of the
// primary monitor when near_window is null), kept inside it when the rectangle is larger.
POINT centred_in_work_area(int width, int height, HWND near_window = nullptr);

// Copies `size` bytes from a message's pointer argument when they lie in readable memory of
// this process; false (nothing copied) for null or anything else. Asks the process's own
// memory map: no call to the window server, as ReadProcessMemory would make under Wine.
bool copy_message_argument(LPARAM argument, void* out, std::size_t size);

}  // namespace bn::win32
