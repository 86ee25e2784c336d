// The saved-names list 超级列表框3 and the popup menus of the result lists: 右键菜单 over
// 超级列表框1, 组合模式_超级列表框 and 超级列表框诗词模式 (复制此名, 加入列表, 查看自选; 名字评分
// is the report's, 全部加入 the export's), 右键菜单1 over 超级列表框3 (删除此名, 删除全部;
// 查看评分 is the report's).
//
//   install_saved_names_ui();   // from install_naming_ui(): binds the menus and the fill
//   add_to_saved_list();        // what 加入列表 does on the page shown
//
// The list's rows are the model's (saved_names_list()): a row is one name with the IDs of
// its records, so a delete takes every record of the name and a row goes only once its
// delete was committed. Without a database the list stays empty and every write fails.
// Windows build; user-interface thread.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "naming/saved_names.h"

namespace bn::naming {

void install_saved_names_ui();

// The model of 超级列表框3 and the table on the main window's connection.
SavedNamesList& saved_names_list();
SavedNamesStore& saved_names_store();

// How a command tells the user its result: text and caption (none: the box's default),
// over the main window. The program shows the skinned message box; tests record.
using TellUser = std::function<void(const std::string& text, const std::optional<std::string>& caption)>;
void set_saved_names_tell(TellUser tell);

// Appends the saved names not shown yet; list_row_counter := the last appended row.
void fill_saved_names_list();
// Appends the name to the table; true only for a committed insert.
bool add_name_to_saved_table(const std::string& name);

// The right-press handlers: the menu at the mouse.
void show_result_menu();
void show_saved_list_menu();

// The menu commands.
void copy_selected_name();
void copy_poem_name();
void add_to_saved_list();
void save_combination_name();
void save_poem_name();
void show_saved_names();
void delete_saved_name();
void delete_all_saved_names();

}  // namespace bn::naming
