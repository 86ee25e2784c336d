#include "shell/program_entry.h"

#include <shellapi.h>

#include <utility>
#include <vector>

#include "custom_controls/nav_bar.h"
#include "custom_controls/shaped_panel.h"
#include "platform/forms/forms.h"
#include "shell/actions.h"
#include "shell/change_skin_window.h"
#include "shell/globals.h"
#include "shell/lifetime.h"
#include "shell/main_window.h"
#include "shell/main_window_logic.h"
#include "shell/pictures.h"
#include "shell/poem_browser.h"
#include "shell/server_link.h"
#include "skin/skinning.h"

namespace bn::shell {
namespace {

void open_in_browser(const std::string& address) {
  ShellExecuteA(nullptr, "open", address.c_str(), nullptr, nullptr, SW_SHOWNORMAL);
}

}  // namespace

int program_entry(HINSTANCE) {
  ProgramScope scope;
  if (!scope.started()) return 1;
  init_globals();
  scope.add_release(release_globals);
  shell_actions().open_web_page = open_in_browser;
  shell_actions().start_server_link = [](HWND hwnd) { start_server_link(hwnd); };
  shell_actions().check_latest_version = check_latest_version;
  shell_actions().open_skin_window = [] { open_skin_window(main_window().form); };
  shell_actions().fill_poet_list = fill_poet_list;
  // The skin picture is prepared on a worker while the main form's controls are made.
  bn::skin::prepare_skin(skin_picture_bytes(), std::nullopt, bn::skin::kPictureRightAligned);
  // The navigation pictures too, on a worker of their own.
  std::vector<bn::skin::Bytes> nav_pictures;
  for (int item = 1; item <= kNavItemCount; ++item) nav_pictures.push_back(nav_item_png(item));
  bn::custom_controls::decode_item_bytes_ahead(std::move(nav_pictures));
  // At the close, after the hooks added later (newest first): the panels' picture workers
  // end before the objects they draw with go. (The HTTP client's workers stop on their own
  // hooks; every request was given up when its wait met the loop's end.)
  add_closing_hook("shaped panels", [] { bn::custom_controls::shaped_panel_stop_threads(); });

  if (!load_main_window(true)) return 1;
  return bn::forms::run_message_loop();
}

}  // namespace bn::shell
