#pragma once
#include <windows.h>

namespace bn::shell {

// Starts the program-wide services, loads the main window and runs the message loop
// until the program ends; returns the process exit code.
int program_entry(HINSTANCE instance);

}  // namespace bn::shell
