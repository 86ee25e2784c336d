// The pages 取小名 and 取英文名 on the main form. install_nicknames_ui() binds them;
// install_naming_ui() calls it.
//
// A nickname list is computed on one worker from copies of the family name and the
// pattern and handed to the user-interface thread in batches through the main form's
// token; 生成 and 自定义测算 stay disabled from the start of a fill to its last batch, and
// come back when the worker cannot start or the window closes. Windows build;
// user-interface thread.
#pragma once

namespace bn::naming {

void install_nicknames_ui();

// The handlers, callable on their own.
void start_nicknames();     // 生成 on page 7
void evaluate_nickname();   // 自定义测算
void copy_nickname_row();   // a double click on the nickname list
void list_english_names();  // 生成 on page 5

// Stops and joins a running nickname fill (the main window's close); its batches not yet
// applied are dropped.
void end_nickname_run();
// A nickname fill has started and its last batch is not applied yet.
bool nickname_fill_running();

}  // namespace bn::naming
