// A child window that a skinned window (or a container) stretches over its client area on
// every resize: with fill_width 1 to x 2, y top, the client width - 4 wide; otherwise from
// x left to 2 pixels before the right edge; in both cases down to the bottom bar. Windows
// build only.
#pragma once

#include <windows.h>

namespace bn::skin {

struct DockedWindowEntry {
  HWND hwnd = nullptr;
  int top = 0;
  int left = 0;
  int fill_width = 0;
};

}  // namespace bn::skin
