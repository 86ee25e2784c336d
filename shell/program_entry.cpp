#include "shell/program_entry.h"

#include <shellapi.h>

#include "custom_controls/services.h"
#include "custom_controls/shaped_panel.h"
#include "gdiplus/gdiplus.h"
#include "platform/forms/forms.h"
#include "platform/win32/worker.h"
#include "shell/actions.h"
#include "shell/change_skin_window.h"
#include "shell/globals.h"
#include "shell/http_client.h"
#include "shell/main_window.h"
#include "shell/pictures.h"
#include "shell/server_link.h"
#include "skin/services.h"
#include "skin/skinning.h"
#include "skin/theme.h"

namespace bn::shell {
namespace {

constexpr DWORD kHttpShutdownCapMs = 2000;

void open_in_browser(const std::string& address) {
  ShellExecuteA(nullptr, "open", address.c_str(), nullptr, nullptr, SW_SHOWNORMAL);
}

}  // namespace

int program_entry(HINSTANCE) {
  if (!bn::forms::init()) return 1;
  init_globals();
  shell_actions().open_web_page = open_in_browser;
  shell_actions().start_server_link = [](HWND hwnd) { start_server_link(hwnd); };
  shell_actions().check_latest_version = check_latest_version;
  shell_actions().open_skin_window = [] { open_skin_window(main_window().form); };
  // The skin engine reaches the controls only through the table the controls fill.
  bn::custom_controls::register_control_services();
  bn::skin::init_skin_engine();
  // The skin picture is prepared on a worker while the main form's controls are made.
  bn::skin::prepare_skin(skin_picture_bytes(), std::nullopt, bn::skin::kPictureRightAligned);

  int exit_code = 1;
  if (load_main_window(true)) exit_code = bn::forms::run_message_loop();
  // Every subsystem's workers and closing work end first, newest first.
  bn::win32::run_closing_hooks();
  // Requests still waited for are given up; their workers write nothing more and end as
  // their handles close or their timeouts run out (the wait is bounded).
  cancel_http_exchanges(kHttpShutdownCapMs);
  // The panels' picture workers end before the objects they draw with go.
  bn::custom_controls::shaped_panel_stop_threads();
  bn::skin::drop_prepared_skin();
  release_globals();
  // Every window, and with it every GDI+ object, is gone once the loop has ended.
  bn::gdiplus::gdiplus_shutdown();
  bn::forms::shutdown();
  return exit_code;
}

}  // namespace bn::shell
