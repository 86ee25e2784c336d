// Export's rules apart from any window: the table a list gives, what the workbook format
// refuses, the sheet's name, the side box's text of a whole list, the path check and the
// messages that tell the user why an export failed. Portable; shell/export.h carries
// them out on the main window.
//
//   ExportTable t = read_export_table(grid, {});         // every column
//   if (ExportProblem p = check_export_table(t); p != ExportProblem::none)
//     tell(export_message(p, "", grid.row_count()));
//   xls::workbook_bytes(t.titles, t.rows, export_sheet_name("[Sheet1]"));
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace bn::shell {

// What export reads of a list (a list view on Windows, a table in the tests). Texts are
// GBK; indexes are 0-based.
struct GridReader {
  virtual ~GridReader() = default;
  virtual int column_count() const = 0;
  virtual std::string column_title(int column) const = 0;
  virtual int row_count() const = 0;
  virtual std::string cell(int row, int column) const = 0;
};

struct ExportTable {
  std::vector<std::string> titles;
  std::vector<std::vector<std::string>> rows;
  bool operator==(const ExportTable&) const = default;
};

// The titles and rows of the given columns in their order, or of every column when none
// is given. `progress` (when set) hears the number of rows read after each row.
ExportTable read_export_table(const GridReader& grid, const std::vector<int>& columns,
                              const std::function<void(int)>& progress = {});

enum class ExportProblem {
  none,
  too_many_rows,   // more rows than a sheet holds below its title row
  cell_too_long,   // a cell over the format's characters
  unusable_path,   // empty, or a "?" where the save dialog lost a character
  read_only,       // the target is marked read-only
  cannot_write,    // the file could not be written
};

// More than 65,535 rows: too_many_rows; a title or cell over 32,767 characters:
// cell_too_long. The row count alone can be checked before the list is read.
ExportProblem check_export_rows(std::size_t rows);
ExportProblem check_export_table(const ExportTable& table);

// The sheet of a given name: brackets around it go ("[Sheet1]" is "Sheet1"); an empty
// name is "Sheet1".
std::string export_sheet_name(std::string_view given);

// Column 0 of every row, each followed by CRLF, as one text.
std::string all_entries_text(const GridReader& grid);

// An empty path, or one holding "?" (the save dialog's stand-in for a character outside
// GBK): unusable_path; otherwise none.
ExportProblem check_export_path(std::string_view path);

// The message of a problem, naming the file (`rows` for too_many_rows).
std::string export_message(ExportProblem problem, std::string_view file, std::size_t rows = 0);
// The side box's text file: a write that failed, and a text with characters written as "?".
std::string text_save_failed_message(std::string_view file);
std::string text_saved_with_losses_message(std::string_view file, std::size_t lost_chars);

}  // namespace bn::shell
