/*
 * Builds one list row by working out all eight texts from the name and number given; the five
 * grids share one cell, and `source` serves the score alone.
 */
#include "naming/name_row.h"

#include "naming/char_tables.h"
#include "naming/scoring.h"

namespace bn::naming {

NameRow name_row(std::size_t number, std::string_view name, SancaiSource& source) {
  const FiveGrids g = five_grids(name);
  return {std::to_string(number),
          std::string(name),
          pinyin_of_text(name, true),
          elements_of_text(name),
          table_strokes_of_text(name),
          strokes_of_text(name),
          g.tian + "," + g.ren + "," + g.di + "," + g.wai + "," + g.zong,
          score_name(name, source)};
}

}  // namespace bn::naming
