#pragma once
// The compound file (OLE2 structured storage, version 3, 512-byte sectors) that carries a
// workbook: one stream "Workbook" under the root.
#include <ostream>
#include <string_view>

namespace bn::xls::detail {

// Writes the compound file holding `workbook` as its "Workbook" stream. Streams shorter
// than 4,096 bytes are padded with zeros to that size so that no mini stream is needed
// (readers stop at the workbook's EOF record). False when `out` fails.
bool write_compound_file(std::ostream& out, std::string_view workbook);

}  // namespace bn::xls::detail
