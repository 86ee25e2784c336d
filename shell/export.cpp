/*
 * Turns the list on the current page into a workbook file, or its entries into side box text, and
 * saves the side box as a text file. add_all_or_export picks the list by page, refuses an
 * unsuitable table, asks for a file and hands both to export_list, which checks, reads, builds and
 * writes in that order. Dialogs, file writing and messages go through the shared export_seams
 * object, so replacing a function there changes it for both the workbook and the text path.
 */
#include "shell/export.h"

#include <windows.h>

#include "platform/text/encoding.h"
#include "platform/text/files.h"
#include "platform/xls/workbook.h"
#include "shell/main_form.h"
#include "shell/main_window.h"
#include "shell/main_window_logic.h"
#include "shell/program_info.h"
#include "skin/message_box.h"

namespace bn::shell {
namespace {

using bn::forms::Component;
using bn::forms::Event;
using bn::forms::EventArgs;
namespace rm = result_menus;
namespace ro = report_openers;

Component& part(const char* name) { return main_window().form[name]; }

// A list view as export reads it: its cells in one pass past the subclasses.
struct ListGrid : GridReader {
  explicit ListGrid(Component& l) : list(l), cells(l) {}
  int column_count() const override { return list.column_count(); }
  std::string column_title(int c) const override { return list.column_title(c); }
  // Rows are counted on the same cells object that cell() reads, so the bound and the reads agree.
  int row_count() const override { return cells.rows(); }
  std::string cell(int r, int c) const override { return cells.cell(r, c); }
  Component& list;
  bn::forms::ListViewCells cells;
};

// The wait cursor while it lives.
struct WaitCursor {
  HCURSOR previous = SetCursor(LoadCursor(nullptr, IDC_WAIT));
  ~WaitCursor() { SetCursor(previous); }
};

// A path that does not exist yet is not read-only. Folders are left out because Windows does not
// use that attribute to forbid writing inside them.
bool marked_read_only(const std::string& path) {
  const DWORD a = GetFileAttributesW(bn::text::native_path(path).c_str());
  return a != INVALID_FILE_ATTRIBUTES && (a & FILE_ATTRIBUTE_READONLY) && !(a & FILE_ATTRIBUTE_DIRECTORY);
}

// What needs no file: the row count first (a list too long is never read), then the cells.
ExportProblem refusal_of(Component& list) {
  const int rows = list.item_count();
  if (check_export_rows(static_cast<std::size_t>(rows)) != ExportProblem::none) return ExportProblem::too_many_rows;
  return check_export_table(read_export_table(ListGrid(list), {}));
}

void tell_failure(const std::string& text) {
  if (export_seams().tell_failure) export_seams().tell_failure(text);
}

// Characters of the edit box that its GBK text holds as "?" or another stand-in.
std::size_t characters_without_gbk(HWND edit) {
  const int n = GetWindowTextLengthW(edit);
  // The extra unit holds the terminator GetWindowTextW writes; the resize then cuts the string to
  // the units actually copied.
  std::wstring wide(static_cast<std::size_t>(n) + 1, L'\0');
  wide.resize(static_cast<std::size_t>(GetWindowTextW(edit, wide.data(), n + 1)));
  std::size_t lost = 0;
  for (std::size_t i = 0; i < wide.size();) {
    // A surrogate pair is taken whole, so an emoji of two UTF-16 units counts as one lost
    // character, not two.
    const bool pair = IS_HIGH_SURROGATE(wide[i]) && i + 1 < wide.size() && IS_LOW_SURROGATE(wide[i + 1]);
    const std::wstring one = wide.substr(i, pair ? 2 : 1);
    if (bn::text::gbk_to_wide(bn::text::wide_to_gbk(one)) != one) ++lost;
    i += one.size();
  }
  return lost;
}

}  // namespace

ExportSeams& export_seams() {
  // Returned by reference and kept for the whole run, so a caller can swap a function; one left
  // empty is tested for before each call.
  static ExportSeams seams{
      .choose_file = [](Component& dialog) { return dialog.open_dialog(); },
      .write_file = [](const std::string& path, std::string_view bytes) {
        return bn::text::write_file_replacing(path, bytes);
      },
      .tell_success = [](const std::string& text) { bn::forms::message_box(main_window().form.hwnd(), text, kProductTitle); },
      .tell_failure = [](const std::string& text) {
        bn::skin::show_message_box(main_window().form.hwnd(), text, MB_OK | MB_ICONWARNING);
      },
  };
  return seams;
}

ExportProblem export_list(Component& list, const std::string& file, const std::vector<int>& columns,
                          std::string_view sheet, Component* progress) {
  // Checks run from cheap to costly: path, row count, then the cells, and the workbook is built
  // only once the table and target have passed. Each refusal returns before anything is written,
  // so an existing file stays as it was.
  if (const ExportProblem p = check_export_path(file); p != ExportProblem::none) return p;
  if (check_export_rows(static_cast<std::size_t>(list.item_count())) != ExportProblem::none)
    return ExportProblem::too_many_rows;
  WaitCursor wait;
  if (progress) progress->set_range(0, list.item_count());
  std::function<void(int)> step;
  // Without a progress bar, step stays an empty function.
  if (progress) step = [progress](int rows) { progress->set_position(rows); };
  const ExportTable table = read_export_table(ListGrid(list), columns, step);
  if (const ExportProblem p = check_export_table(table); p != ExportProblem::none) return p;
  // Windows refuses to replace a read-only file only after the write layer's retries.
  if (marked_read_only(file)) return ExportProblem::read_only;
  const std::optional<std::string> bytes = bn::xls::workbook_bytes(table.titles, table.rows, export_sheet_name(sheet));
  if (!bytes) return ExportProblem::cannot_write;
  const auto& write = export_seams().write_file;
  // A missing writer is reported the same way as a failed write.
  return write && write(file, *bytes) ? ExportProblem::none : ExportProblem::cannot_write;
}

bool export_list_to_excel(Component& list, const std::string& file, const std::vector<int>& columns,
                          std::string_view sheet, Component* progress) {
  return export_list(list, file, columns, sheet, progress) == ExportProblem::none;
}

void add_all_or_export() {
  const int page = part(ro::kPages).page();
  if (page == kPageNames) {
    const std::string text = all_entries_text(ListGrid(part(ro::kResults)));
    if (!text.empty()) part(rm::kSideBox).append_text(text);
    return;
  }
  if (page != kPageCombination && page != kPagePoems) return;
  Component& list = part(page == kPageCombination ? ro::kPairList : ro::kPoemList);
  // Refusing before the dialog spares the user choosing a file for a table that cannot be
  // exported; no file name exists yet, so the message gets an empty one.
  if (const ExportProblem p = refusal_of(list); p != ExportProblem::none) {
    tell_failure(export_message(p, "", static_cast<std::size_t>(list.item_count())));
    return;
  }
  Component& dialog = part(rm::kExportDialog);
  // A cancelled dialog ends the export silently, with no failure message.
  if (!export_seams().choose_file || !export_seams().choose_file(dialog)) return;
  const std::string file = dialog.file_name();
  const ExportProblem p = export_list(list, file);
  if (p == ExportProblem::none) {
    if (export_seams().tell_success) export_seams().tell_success("导出成功！");
  } else {
    tell_failure(export_message(p, file, static_cast<std::size_t>(list.item_count())));
  }
}

void save_saved_names_txt() {
  Component& dialog = part(rm::kSaveTextDialog);
  if (!export_seams().choose_file || !export_seams().choose_file(dialog)) return;
  const std::string file = dialog.file_name();
  Component& box = part(rm::kSideBox);
  const std::string text = box.text();
  const auto& write = export_seams().write_file;
  if (check_export_path(file) != ExportProblem::none || !write || !write(file, text)) {
    tell_failure(text_save_failed_message(file));
    return;
  }
  // The file is already written here, so this is a warning and not a refusal. The count is taken
  // from the control's own wide text because the GBK string just saved no longer shows which
  // characters were replaced.
  if (const std::size_t lost = characters_without_gbk(box.hwnd()); lost > 0)
    tell_failure(text_saved_with_losses_message(file, lost));
}

// The handlers find their controls through main_window(), not through the form given here, so that
// form has to be the main window's.
void bind_export(bn::forms::Form& form) {
  form.on(rm::kAddAllItem, Event::MenuChosen, [](EventArgs&) { add_all_or_export(); });
  form.on(rm::kExportButton, Event::Clicked, [](EventArgs&) { save_saved_names_txt(); });
}

}  // namespace bn::shell
