// The program's entry: starts the form run time and the skin engine, makes the
// program-wide objects, loads the main window and runs the message loop until the main
// window is gone; then frees the program-wide objects and shuts GDI+ down, once, after
// every window and wrapper object has gone.
#pragma once
#include <windows.h>

namespace bn::shell {

// The process exit code: 0, or 1 when start-up failed.
int program_entry(HINSTANCE instance);

}  // namespace bn::shell
