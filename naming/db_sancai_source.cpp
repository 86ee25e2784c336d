/*
 * Looks up a three-talent title in table SC and returns the first matching row; no row, or one
 * without exactly three columns, gives nullopt.
 */
#include "naming/db_sancai_source.h"

namespace bn::naming {

DbSancaiSource::DbSancaiSource(db::Connection& connection)
    : query_(connection, "select yy, jx, content from SC where title = ?") {}

std::optional<SancaiRow> DbSancaiSource::find_sancai(std::string_view title) {
  std::optional<db::Query::Row> row = query_.first_row({std::string(title)});
  if (!row || row->size() != 3) return std::nullopt;
  return SancaiRow{std::move((*row)[0]), std::move((*row)[1]), std::move((*row)[2])};
}

}  // namespace bn::naming
