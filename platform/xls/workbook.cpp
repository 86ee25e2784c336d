/*
 * Builds a workbook in memory and, for write_workbook, passes the finished bytes on to be written.
 * One string carries the data: the stream is built in it and then becomes the compound file in
 * place.
 */
#include "platform/xls/workbook.h"

#include <exception>

#include "platform/text/files.h"
#include "platform/xls/biff.h"
#include "platform/xls/compound_file.h"

namespace bn::xls {

std::optional<std::string> workbook_bytes(const std::vector<std::string>& titles,
                                          const std::vector<std::vector<std::string>>& rows,
                                          std::string_view sheet_name) {
  try {
    std::optional<std::string> file = detail::build_workbook_stream(titles, rows, sheet_name);
    if (!file || !detail::make_compound_file(*file)) return std::nullopt;
    return file;
  } catch (const std::exception&) {  // no memory for a table this large
    return std::nullopt;
  }
}

bool write_workbook(std::string_view gbk_path, const std::vector<std::string>& titles,
                    const std::vector<std::vector<std::string>>& rows, std::string_view sheet_name) {
  const std::optional<std::string> file = workbook_bytes(titles, rows, sheet_name);
  // Without bytes the && stops here, so a refused table never reaches the file system.
  return file && bn::text::write_file_replacing(gbk_path, *file);
}

}  // namespace bn::xls
