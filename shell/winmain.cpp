#include <windows.h>

#include "naming/naming_ui.h"
#include "shell/program_entry.h"

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
  bn::naming::install_naming_ui();
  return bn::shell::program_entry(instance);
}
