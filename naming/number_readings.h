// The texts of the 81 numbers: what table N81 of the main database says about one grid
// number, as the name report shows it.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/db/database.h"

namespace bn::naming {

// One row of table N81: the fortune line (yy), the luck grade (jx), the foundation (as)
// and the meaning (content). A source gives the fields as stored; number_reading gives
// them as the report shows them.
struct NumberReading {
  std::string fortune, luck, foundation, meaning;
  bool operator==(const NumberReading&) const = default;
};

// Where the report reads the 81-number texts. One lookup per grid; nothing is cached.
// The number is data, never SQL text.
class NumberSource {
 public:
  virtual ~NumberSource() = default;
  // The row whose number is the text ("18"); nothing when there is none or the database
  // cannot be read.
  virtual std::optional<NumberReading> find_number(std::string_view number) = 0;
};

// One prepared query on the connection, bound to the number and run afresh for each lookup,
// serialised by the query's lock. Follows the connection through a close and a reopen.
// The connection must outlive the source.
class DbNumberSource : public NumberSource {
 public:
  explicit DbNumberSource(db::Connection& connection);
  DbNumberSource(const DbNumberSource&) = delete;
  DbNumberSource& operator=(const DbNumberSource&) = delete;

  std::optional<NumberReading> find_number(std::string_view number) override;

 private:
  db::Query query_;
};

// The reading of a grid number as the report shows it: in the fortune line every "<BR>"
// becomes CRLF, in the other three every "<BR>" is removed; all four empty without a row.
NumberReading number_reading(NumberSource& source, std::string_view number);

}  // namespace bn::naming
