#include "platform/xls/workbook.h"

#include <exception>

#include "platform/text/files.h"
#include "platform/xls/biff.h"
#include "platform/xls/compound_file.h"

namespace bn::xls {

bool write_workbook(std::string_view gbk_path, const std::vector<std::string>& titles,
                    const std::vector<std::vector<std::string>>& rows, std::string_view sheet_name) {
  try {
    std::optional<std::string> file = detail::build_workbook_stream(titles, rows, sheet_name);
    return file && detail::make_compound_file(*file) && bn::text::write_file_replacing(gbk_path, *file);
  } catch (const std::exception&) {  // no memory for a table this large
    return false;
  }
}

}  // namespace bn::xls
