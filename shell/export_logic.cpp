/*
 * Copies a list's text into a plain table through GridReader, so the checks on row count and cell
 * length work on the copy without calling the list again. A check answers with an ExportProblem,
 * which export_message turns into text for the user. Nothing is kept between calls.
 */
#include "shell/export_logic.h"

#include "platform/text/encoding.h"
#include "platform/xls/workbook.h"

namespace bn::shell {
namespace {

// The limit counts UTF-16 units, not GBK bytes: 40,000 bytes of two-byte characters make 20,000
// units and pass, while 40,000 ASCII bytes are refused.
bool too_long(const std::string& cell) {
  // Two bytes make at least one character, so only a long text needs counting.
  return cell.size() > xls::kMaxCellChars && text::gbk_to_utf16(cell).size() > xls::kMaxCellChars;
}

std::string quoted(std::string_view file) { return "“" + std::string(file) + "”"; }

}  // namespace

ExportTable read_export_table(const GridReader& grid, const std::vector<int>& columns,
                              const std::function<void(int)>& progress) {
  std::vector<int> chosen = columns;
  // No choice means every column: a grid of three gives 0, 1, 2.
  if (chosen.empty())
    for (int c = 0; c < grid.column_count(); ++c) chosen.push_back(c);
  ExportTable table;
  for (const int c : chosen) table.titles.push_back(grid.column_title(c));
  const int rows = grid.row_count();
  // A negative count cast to size_t would become huge and make reserve throw; taken as zero, it
  // gives a table without rows.
  table.rows.reserve(static_cast<std::size_t>(rows > 0 ? rows : 0));
  for (int r = 0; r < rows; ++r) {
    std::vector<std::string>& row = table.rows.emplace_back();
    row.reserve(chosen.size());
    for (const int c : chosen) row.push_back(grid.cell(r, c));
    if (progress) progress(r + 1);
  }
  return table;
}

ExportProblem check_export_rows(std::size_t rows) {
  // The title row takes one of the sheet's 65,536 rows, so 65,535 data rows pass and one more is
  // refused.
  return rows > xls::kMaxRows - 1 ? ExportProblem::too_many_rows : ExportProblem::none;
}

ExportProblem check_export_table(const ExportTable& table) {
  // The cheap count comes first, so an oversized table is refused before its cells are measured.
  if (check_export_rows(table.rows.size()) != ExportProblem::none) return ExportProblem::too_many_rows;
  for (const std::string& title : table.titles)
    if (too_long(title)) return ExportProblem::cell_too_long;
  for (const auto& row : table.rows)
    for (const std::string& cell : row)
      if (too_long(cell)) return ExportProblem::cell_too_long;
  return ExportProblem::none;
}

std::string export_sheet_name(std::string_view given) {
  // The size test keeps front() and back() off an empty view. One pair of brackets goes, so
  // "[[a]]" gives "[a]", and "[]" ends as "Sheet1".
  if (given.size() >= 2 && given.front() == '[' && given.back() == ']') given = given.substr(1, given.size() - 2);
  return given.empty() ? std::string("Sheet1") : std::string(given);
}

std::string all_entries_text(const GridReader& grid) {
  std::string text;
  const int rows = grid.row_count();
  // An empty cell still gives a blank line.
  for (int r = 0; r < rows; ++r) text += grid.cell(r, 0) + "\r\n";
  return text;
}

ExportProblem check_export_path(std::string_view path) {
  // "?" is a single byte below the trail bytes' range: it never stands inside a character.
  return path.empty() || path.find('?') != std::string_view::npos ? ExportProblem::unusable_path : ExportProblem::none;
}

std::string export_message(ExportProblem problem, std::string_view file, std::size_t rows) {
  switch (problem) {
    case ExportProblem::none: return {};
    case ExportProblem::too_many_rows:
      return "列表共有 " + std::to_string(rows) + " 行，超过了 Excel 工作表能容纳的 " +
             std::to_string(xls::kMaxRows - 1) + " 行，无法导出。";
    case ExportProblem::cell_too_long:
      return "列表中有文字超过 " + std::to_string(xls::kMaxCellChars) + " 个字符的单元格，Excel 工作表放不下，无法导出。";
    case ExportProblem::unusable_path:
      return "文件名" + quoted(file) + "中有无法使用的字符，请换一个文件名再导出。";
    case ExportProblem::read_only:
      return "文件" + quoted(file) + "是只读文件，无法覆盖。请换一个文件名，或去掉该文件的只读属性。";
    case ExportProblem::cannot_write:
      return "无法写入文件" + quoted(file) + "，导出失败。请确认磁盘空间足够、文件没有被其他程序打开。";
  }
  return {};
}

std::string text_save_failed_message(std::string_view file) {
  return "保存失败：无法写入文件" + quoted(file) + "。请确认磁盘空间足够、文件没有被其他程序打开。";
}

std::string text_saved_with_losses_message(std::string_view file, std::size_t lost_chars) {
  return "文件" + quoted(file) + "已保存，但其中 " + std::to_string(lost_chars) +
         " 个字符无法按 GBK 编码保存，已写为“?”。";
}

}  // namespace bn::shell
