/*
 * Reads one row of table N81 by its number and prepares it for the report: find_number returns the
 * fields as stored, and number_reading alone handles their "<BR>" marks, so this holds for
 * whichever NumberSource it is given.
 */
#include "naming/number_readings.h"

#include "platform/text/gbk.h"

namespace bn::naming {

// "as" is a keyword of SQL: the column is named in quotes.
DbNumberSource::DbNumberSource(db::Connection& connection)
    : query_(connection, "select yy, jx, \"as\", content from N81 where num = ?") {}

std::optional<NumberReading> DbNumberSource::find_number(std::string_view number) {
  std::optional<db::Query::Row> row = query_.first_row({std::string(number)});
  // The moves below index four columns in the order of the select, so a row of another width
  // counts as none.
  if (!row || row->size() != 4) return std::nullopt;
  return NumberReading{std::move((*row)[0]), std::move((*row)[1]), std::move((*row)[2]), std::move((*row)[3])};
}

NumberReading number_reading(NumberSource& source, std::string_view number) {
  std::optional<NumberReading> row = source.find_number(number);
  if (!row) return {};
  return {text::replace_all(row->fortune, "<BR>", "\r\n"), text::remove_all(row->luck, "<BR>"),
          text::remove_all(row->foundation, "<BR>"), text::remove_all(row->meaning, "<BR>")};
}

}  // namespace bn::naming
