// The program's entry: starts the program-wide services (common controls, GDI+, whose
// only owner it is), loads the main window, runs the message loop and shuts down.
#pragma once
#include <windows.h>

namespace bn::shell {

// Starts the program-wide services, loads the main window and runs the message loop
// until the program ends; returns the process exit code (1 when start-up failed).
int program_entry(HINSTANCE instance);

}  // namespace bn::shell
