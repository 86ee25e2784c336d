// The report window 名字评分 and the commands that open it: a double click on a name of the
// first page, the pair list or the saved list, the menu items 名字评分 and 查看评分, and the
// typed-name window. Each puts the name in its list form into report_request and opens the
// window, which shows build_report's lines for that name and the birth boxes of the main
// window in its rich-edit box; the main window is hidden while it is open.
//
//   install_report_ui();             // from install_naming_ui(): binds the openers
//   open_name_report();              // what 名字评分 does on the page shown
//
// A request while the window is open empties it and shows the new name, in front. Nothing
// opens without a database: the user is told which file could not be opened.
// Windows build; user-interface thread.
#pragma once

#include <windows.h>

#include <string>

#include "naming/number_readings.h"
#include "naming/pillar_elements.h"
#include "platform/forms/forms.h"

namespace bn::naming {

namespace report_window {
inline constexpr const char* kBox = "超级编辑框1";
}  // namespace report_window

const forms::FormDef& report_form_def();
forms::Form& report_form();

// The program-wide source of the 81-number texts on the main window's connection.
NumberSource& number_source();

// Binds the openers onto the main form and the report window's handlers.
void install_report_ui();

// The main database open, opening it when it is not; false, after telling the user over
// `owner`, when it cannot be.
bool ensure_report_database(HWND owner);

// Shows the report of the request (a name in its list form) when the request names
// someone: report_request := request, then the window is opened or refilled. The database
// must be open.
void show_report(const std::string& request);

// The openers.
void open_name_report();
void open_report_for_pair();
void open_report_from_saved_list();

// The report window's handlers.
void build_name_report(forms::Form& report);
void resize_report(forms::Form& report);
void close_name_report();

// The five birth boxes of the main window, read into the program-wide birth texts.
BirthTexts read_birth_boxes();

}  // namespace bn::naming
