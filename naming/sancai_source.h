// Where the scorer reads the three-talent verdicts: table SC of the main database.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace bn::naming {

// One row of table SC, fields as stored (GBK texts).
struct SancaiRow {
  std::string yy;       // short reading
  std::string jx;       // verdict: 吉, 平 or 凶
  std::string content;  // explanation, line breaks written "<br />" or "<BR>"
};

// Looks a three-talent combination up by its title (the elements of the 天, 人 and 地
// talents, e.g. "金金火"). One query per call and no caching: the table is the truth.
// score_name calls it from the user-interface thread and from worker threads at once,
// so an implementation must be safe for concurrent callers (a statement per call, or a
// lock held for the query and the reads). The title is data, never SQL text: an
// implementation binds it as a parameter.
class SancaiSource {
 public:
  virtual ~SancaiSource() = default;
  // The row whose title equals the text; nothing when there is none or the database
  // cannot be read.
  virtual std::optional<SancaiRow> find_sancai(std::string_view title) = 0;
};

}  // namespace bn::naming
