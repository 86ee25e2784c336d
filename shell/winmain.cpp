#include <windows.h>

#include "calendar_tool/calendar_window.h"
#include "calendar_tool/services.h"
#include "naming/naming_ui.h"
#include "shell/program_entry.h"

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
  bn::naming::install_naming_ui();
  bn::calendar_tool::install_calendar_tool_ui();
  bn::calendar_tool::bind_system_actions();  // the real clock setting and shutdown: here only
  return bn::shell::program_entry(instance);
}
