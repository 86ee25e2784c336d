#include <windows.h>

#include "shell/program_entry.h"

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) { return bn::shell::program_entry(instance); }
