// Export from the main window: 全部加入 collects the first page's results into the side
// box or exports the combination and poem lists as Excel 97-2003 workbooks; 导出 saves the
// side box as a text file. The workbook is written directly (platform/xls), whole or not
// at all, and every failure is told with its reason.
//
//   bind_export(form);                                  // from the main window's bindings
//   export_seams().choose_file = [](Component&) { return false; };   // tests: no dialogs
//   export_list_to_excel(form["组合模式_超级列表框"], "D:\\名单.xls");
//
// Windows build; user-interface thread.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/forms/forms.h"
#include "shell/export_logic.h"

namespace bn::shell {

// What export does outside the program: the save dialogs, the file write and the boxes
// that tell the result. The program keeps the real ones; tests bind recording doubles.
struct ExportSeams {
  std::function<bool(bn::forms::Component& dialog)> choose_file;             // Component::open_dialog
  std::function<bool(const std::string& path, std::string_view bytes)> write_file;  // write_file_replacing
  std::function<void(const std::string& text)> tell_success;  // the plain box, the product's caption
  std::function<void(const std::string& text)> tell_failure;  // the skinned box over the main window
};
ExportSeams& export_seams();

// Binds 全部加入 and 导出 onto the main form.
void bind_export(bn::forms::Form& form);

// The handlers.
void add_all_or_export();
void save_saved_names_txt();

// Writes the list's given columns (all when none) as a workbook with one sheet; the list is
// read on this thread, `progress` (when given) ranging over its rows. none when written,
// else why not.
ExportProblem export_list(bn::forms::Component& list, const std::string& file, const std::vector<int>& columns = {},
                          std::string_view sheet = "Sheet1", bn::forms::Component* progress = nullptr);
bool export_list_to_excel(bn::forms::Component& list, const std::string& file, const std::vector<int>& columns = {},
                          std::string_view sheet = "Sheet1", bn::forms::Component* progress = nullptr);

}  // namespace bn::shell
