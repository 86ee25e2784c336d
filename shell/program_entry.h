// The program's entry: a ProgramScope (shell/lifetime.h) starts the form run time and the
// skin engine; the entry makes the shell's program-wide objects, loads the main window and
// runs the message loop until the main window is gone; the scope then ends it all in
// order, GDI+ last but the form run time, after every window and wrapper object has gone.
#pragma once
#include <windows.h>

namespace bn::shell {

// The process exit code: 0, or 1 when start-up failed.
int program_entry(HINSTANCE instance);

}  // namespace bn::shell
