// The compound file (OLE2 structured storage, version 3, 512-byte sectors) that carries a
// workbook: one stream "Workbook" under the root.
#pragma once

#include <cstddef>
#include <string>

namespace bn::xls::detail {

// Turns `workbook` (the stream's bytes) in place into the bytes of the compound file that
// holds it as its "Workbook" stream. Streams shorter than 4,096 bytes are padded with zeros
// to that size so that no mini stream is needed (readers stop at the workbook's EOF
// record). False, leaving `workbook` as it was, when the stream is too large for the format.
bool make_compound_file(std::string& workbook);

// How many bytes make_compound_file adds to a stream of that size (0 when it refuses it),
// so that the stream can be built with room to become the file where it is.
std::size_t compound_file_overhead(std::size_t workbook_size);

}  // namespace bn::xls::detail
