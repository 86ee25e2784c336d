// The naming engine's windows on the main form: one call binds them all.
//
//   bn::naming::install_naming_ui();      // WinMain, before program_entry; tests, before
//   bn::shell::load_main_window(...);     // they load the main window
//
// The shell never links the naming engine: this library binds its handlers onto
// shell::main_window().form and fills shell::shell_actions(). Later naming windows add
// their bindings to install_naming_ui(). Windows build; user-interface thread.
#pragma once

#include <windows.h>

#include <functional>

#include "naming/db_sancai_source.h"
#include "naming/pillar_elements.h"

namespace bn::naming {

// Binds the naming handlers onto the main form and the shell's actions. Safe to call
// again (binding again replaces).
void install_naming_ui();

// The program-wide three-talent source on the main window's connection, shared by the
// first page, the report and the other naming modes. Made after the main window object,
// so it goes before it.
DbSancaiSource& sancai_source();

// The skin of a naming window: a header washed over the window colour 0xECECEC at alpha
// 150, no bottom bar, the shrink-and-fade close, child controls skinned without a wash;
// `custom_frame` for the resizable windows with a frame of their own.
void skin_naming_window(HWND hwnd, int header_height, bool custom_frame);

// The five birth texts the naming windows last read from the main window's boxes.
BirthTexts& birth_texts();

// What 生成 starts on the pages other than the first: each mode's window code fills its
// entry. An entry left unset does nothing, as do pages 2 to 4.
struct PageModes {
  std::function<void()> start_combination_mode;  // page 1, 组合模式
  std::function<void()> stop_combination_mode;   // 停止 reaches the combination run too
  std::function<void()> list_english_names;      // page 5, 取英文名
  std::function<void()> start_poem_mode;         // page 6, 诗词模式
  std::function<void()> start_nicknames;         // page 7, 取小名
};
PageModes& page_modes();

}  // namespace bn::naming
