// The BIFF8 workbook stream of a one-sheet workbook of text cells.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace bn::xls::detail {

// Nothing when the table or the sheet name does not fit the format (see workbook.h).
std::optional<std::string> build_workbook_stream(const std::vector<std::string>& titles,
                                                 const std::vector<std::vector<std::string>>& rows,
                                                 std::string_view sheet_name);

}  // namespace bn::xls::detail
