// The combination mode (组合模式) and the poem mode (诗词模式) on the main form.
//
//   install_pair_modes_ui();   // from install_naming_ui(): 生成's page-1 and page-6 entries,
//                              // 停止's reach into the combination run, the close's end
//
// The combination mode makes its rows on a worker (a CombinationRun scoring on the main
// connection) and hands them to the list in batches through the form's task queue; the
// worker touches no control. The poem mode runs on the user-interface thread and lets
// pending events run after each row, so 停止 and the close reach it. Both are ended, the
// worker cancelled and joined, before the main window and its connection go
// (ShellActions::end_naming_runs). Windows build; user-interface thread.
#pragma once

#include "naming/name_row.h"
#include "naming/sancai_source.h"
#include "platform/forms/forms.h"

namespace bn::naming {

void install_pair_modes_ui();

// Page 1: the pairs of 编辑框名字's Chinese characters after the family name, listed in
// 组合模式_超级列表框 by a worker; 按钮生成 disabled until the last rows are in.
void start_combination_mode();
// 停止: the run ends after its current row, the rows made so far are listed.
void stop_combination_mode();

// Page 6: the ticked poem characters confirmed, then, with 编辑框诗内容 not empty, the
// list cleared, 按钮生成 disabled and generate_poem_names run. Refused while a run is on.
void start_poem_mode();
// The pairs of the poem characters in element order, one row at a time, pending events
// run after each; returns when done, stopped, or the main window is going.
void generate_poem_names();
bool poem_mode_running();
// The poem loop told to leave at its next look, touching nothing more.
void end_poem_mode();

// Ends both modes before the main window closes: the poem loop leaves at its next look,
// the combination worker is cancelled and joined.
void end_pair_mode_runs();

// Where both modes score: the program-wide source on the main connection unless a test
// puts its own (nullptr: back to the program's).
void set_pair_modes_source(SancaiSource* source);
SancaiSource& pair_modes_source();

// Appends the row's eight texts as a new last row of the list; its index, -1 when the list
// refused it.
int append_name_row(bn::forms::Component& list, const NameRow& row);

}  // namespace bn::naming
