// Excel 97-2003 workbooks (BIFF8 in a compound file) holding one sheet of text cells.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace bn::xls {

// Limits of the file format.
inline constexpr std::size_t kMaxRows = 65536;        // the title row included
inline constexpr std::size_t kMaxColumns = 256;
inline constexpr std::size_t kMaxCellChars = 32767;  // characters of one cell

// The bytes of a workbook with one sheet, as write_workbook writes them; nothing when the
// table or the sheet name does not fit the format (see below) or there is no memory for it.
std::optional<std::string> workbook_bytes(const std::vector<std::string>& titles,
                                          const std::vector<std::vector<std::string>>& rows,
                                          std::string_view sheet_name = "Sheet1");

// Writes a workbook with one sheet: row 1 holds `titles`, the rows after it hold `rows` in
// order, every cell a text (GBK, stored as Unicode; an empty text leaves the cell blank).
// A row may be shorter or longer than the titles.
//
// The file takes its place whole in one step (write_file_replacing, files.h): a failed or
// interrupted write leaves no partial file under that name, and an earlier file stays as it
// was. Returns false, writing nothing, when the table does not fit the format (more rows,
// columns or cell characters than the limits above), when `sheet_name` is not a valid sheet
// name (1 to 31 characters, none of : \ / ? * [ ]), or when the file cannot be written.
bool write_workbook(std::string_view gbk_path, const std::vector<std::string>& titles,
                    const std::vector<std::vector<std::string>>& rows, std::string_view sheet_name = "Sheet1");

}  // namespace bn::xls
