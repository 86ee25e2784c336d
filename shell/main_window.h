// The main window: a borderless top-level window of 874 x 726 pixels, centred on the
// work area, captioned with the product title and version, carrying the program icon.
// Until the skin engine draws its frame, the window paints its own caption strip (through
// the GDI+ layer, which the program entry has started). Closing it ends the message loop.
#pragma once
#include <windows.h>

namespace bn::shell {

// Registers the class, creates and shows the window; null when it cannot be made.
HWND create_main_window(HINSTANCE instance);

inline constexpr int kMainWindowWidth = 874;
inline constexpr int kMainWindowHeight = 726;
inline constexpr const char* kMainWindowClass = "BnMainWindow";

}  // namespace bn::shell
