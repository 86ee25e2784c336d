// The one way a record leaves a 1-based record table (skin_window_table, a window's
// per-class lists, the custom controls' tables): the record at `position` is erased,
// the later ones move up, and every record left is told its position again, so the
// window properties that hold positions match the table. Portable; the Windows form
// that writes one position property is in skin/properties.h.
//
//   erase_and_renumber(table, 3, [](const Record& r, int p) { write_position(r, p); });
#pragma once

#include <cstddef>
#include <vector>

namespace bn::skin {

// False, changing nothing and calling nothing, for a position outside 1..size.
template <class Record, class Renumber>
bool erase_and_renumber(std::vector<Record>& table, int position, Renumber&& renumber) {
  if (position < 1 || position > static_cast<int>(table.size())) return false;
  table.erase(table.begin() + (position - 1));
  for (std::size_t p = 0; p < table.size(); ++p) renumber(static_cast<const Record&>(table[p]), static_cast<int>(p) + 1);
  return true;
}

}  // namespace bn::skin
