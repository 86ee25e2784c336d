// The main window: its state (the form, the database connection and record sets it owns,
// the help menu), its building when the form is created, and what it does with the
// navigation bar, its pages, the help menu and resizing.
//
//   load_main_window(true);                 // the program: the loop ends with the window
//   forms::run_message_loop();
//
// Windows that a click opens (the typed-name window, the birth-data window, the calendar
// tool, the contact window) are opened from a posted call, after the click that asked for
// them has ended: the navigation bar holds the mouse capture while it reports a click.
// After every navigation and every page the user turns, the bar comes back, quietly (no
// handler call), to the item of the page shown, so every item can be clicked again.
// Windows build; user-interface thread.
#pragma once

#include <windows.h>

#include "platform/db/database.h"
#include "platform/forms/forms.h"
#include "shell/poem_library.h"

namespace bn::shell {

struct MainWindow {
  bn::forms::Form form;
  bn::db::Connection connection;      // 数据库连接1: main_database
  bn::db::RecordSet record_set1;      // 记录集1
  bn::db::RecordSet talents;          // 记录集2
  PoemLibrary poems{connection};      // 记录集_诗词: the poem table's lookups
  int help_menu = 0;                  // the engine menu's index
  bool handlers_bound = false;
  MainWindow();
};

MainWindow& main_window();

// Binds the handlers (once) and loads the window; false when it could not be made.
bool load_main_window(bool quit_on_destroy);

// The handlers, callable on their own.
void init_main_window();
void setup_main_window_ui();
void relayout_main_window();
void nav_select(int item);
// Every page change, the user's and the program's: stops the first page's generation,
// resets 按钮生成 and refreshes the saved names.
void main_tab_changed();
void show_help_menu();
void title_menu_select(int item);
void close_main_window();
// Puts the navigation bar back on the item of the page shown (none for pages no item
// stands for), without calling its handler.
void select_nav_item_quietly();
// Group boxes of the form show their captions at the left, as the skin draws them.
void left_align_group_captions(bn::forms::Form& form);
// Opens main_database when it is there and readable; whether it is open.
bool open_main_database();
// Where main_database lives: the program folder + "\data\data.dll".
std::string main_database_path();

}  // namespace bn::shell
