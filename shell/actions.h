// What the main window does through other windows and services, as one table of
// replaceable actions: windows and services that later work provides bind themselves
// here, tests bind recording doubles. An action left unset does nothing.
//
//   shell_actions().open_calendar_tool = [] { calendar_form().load(); };
//   run(shell_actions().open_calendar_tool);
#pragma once

#include <windows.h>

#include <functional>
#include <string>

namespace bn::shell {

struct ShellActions {
  std::function<void()> open_name_test_window;   // 姓名评测, modal
  std::function<void()> open_birth_data_window;  // 生辰八字
  std::function<void()> open_calendar_tool;      // 万年历
  std::function<void()> fill_saved_names_list;   // 自选列表 and every page change
  std::function<void()> stop_timer_generation;   // every page change: the first page's timers
  std::function<void()> fill_poet_list;          // 诗词模式
  std::function<void()> end_naming_runs;         // the close, first: runs that use the window end
  std::function<void()> check_latest_version;    // 软件升级
  std::function<void()> open_skin_window;        // the title-bar button
  // Starts the server link for the main window; the program sets it only with an address.
  std::function<void(HWND)> start_server_link;
  // Opens a web address in the user's browser.
  std::function<void(const std::string&)> open_web_page;
};

ShellActions& shell_actions();

inline void run(const std::function<void()>& action) {
  if (action) action();
}

}  // namespace bn::shell
