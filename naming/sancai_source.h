// Where the scorer reads the three-talent verdicts: table SC of the main database.
#pragma once

#include <map>
#include <mutex>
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
// talents, e.g. "金金火"). One query per call and no caching: the table is the truth
// (PassSancaiSource below keeps rows for one pass only).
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

// One pass over many names at once (a list filled in one go): each title is asked of the
// table once for the pass, and its row kept until the pass ends, so the pass reads the
// table as one snapshot. Under Wine every query of the shared connection takes and drops
// its file lock through the window server: a list of 2,000 names spent most of its texts'
// time there. A title not found is asked again. Make one per pass, not for the program.
class PassSancaiSource : public SancaiSource {
 public:
  explicit PassSancaiSource(SancaiSource& table) : table_(table) {}

  std::optional<SancaiRow> find_sancai(std::string_view title) override {
    std::lock_guard lock(mutex_);
    if (const auto it = rows_.find(title); it != rows_.end()) return it->second;
    std::optional<SancaiRow> row = table_.find_sancai(title);
    if (row) rows_.emplace(std::string(title), *row);
    return row;
  }

 private:
  SancaiSource& table_;
  std::mutex mutex_;
  std::map<std::string, SancaiRow, std::less<>> rows_;
};

}  // namespace bn::naming
