// The bytes of an empty database file (one page, no tables), written in the engine's
// documented file format, so tests and benchmarks can make a database from nothing while
// going through the database layer alone (it opens only existing database files).
#pragma once

#include <cstdint>
#include <string>

namespace bn::db::testing {

inline std::string empty_database_bytes() {
  constexpr std::size_t kPageSize = 4096;
  std::string page(kPageSize, '\0');
  auto put32 = [&](std::size_t at, std::uint32_t v) {
    for (int k = 0; k < 4; ++k) page[at + k] = static_cast<char>(v >> (24 - 8 * k));
  };
  page.replace(0, 16, std::string("SQLite format 3\0", 16));
  page[16] = 0x10;  // page size 4096, big-endian
  page[18] = 1;     // file format versions: rollback journal
  page[19] = 1;
  page[21] = 64;  // payload fractions, fixed by the format
  page[22] = 32;
  page[23] = 32;
  put32(24, 1);   // change counter
  put32(28, 1);   // pages in the file
  put32(44, 4);   // schema format
  put32(56, 1);   // text encoding: UTF-8
  put32(92, 1);   // the page count above is valid for change 1
  put32(96, 3040001);
  page[100] = 0x0D;  // page 1: an empty table leaf (the schema table, no rows)
  page[105] = 0x10;  // its cell content starts at the end of the page
  return page;
}

}  // namespace bn::db::testing
