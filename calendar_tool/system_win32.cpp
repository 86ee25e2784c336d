// The real system actions of the calendar tool, thin: the program's entry binds them.
#include <windows.h>

#include "calendar_tool/services.h"
#include "platform/text/system.h"

namespace bn::calendar_tool {
namespace {

// Enables the shutdown privilege of the process; the token is closed on every path.
bool enable_shutdown_privilege() {
  HANDLE token = nullptr;
  if (!OpenProcessToken(GetCurrentProcess(), TOKEN_ADJUST_PRIVILEGES | TOKEN_QUERY, &token)) return false;
  TOKEN_PRIVILEGES privileges{};
  privileges.PrivilegeCount = 1;
  privileges.Privileges[0].Attributes = SE_PRIVILEGE_ENABLED;
  bool ok = LookupPrivilegeValueA(nullptr, "SeShutdownPrivilege", &privileges.Privileges[0].Luid) &&
            AdjustTokenPrivileges(token, FALSE, &privileges, 0, nullptr, nullptr) &&
            GetLastError() == ERROR_SUCCESS;
  CloseHandle(token);
  return ok;
}

bool shut_down_machine() {
  if (!enable_shutdown_privilege()) return false;
  // Applications that hang are ended; the others are asked, never forced.
  return ExitWindowsEx(EWX_POWEROFF | EWX_FORCEIFHUNG,
                       SHTDN_REASON_MAJOR_OTHER | SHTDN_REASON_MINOR_OTHER | SHTDN_REASON_FLAG_PLANNED) != FALSE;
}

}  // namespace

void bind_system_actions() {
  CalendarServices& s = calendar_services();
  s.set_local_time = [](text::DateTime local) { return text::set_system_clock(local); };
  s.shut_down = shut_down_machine;
}

}  // namespace bn::calendar_tool
