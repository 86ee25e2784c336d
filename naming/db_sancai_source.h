// The three-talent verdicts read from table SC of the main database.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

#include "naming/sancai_source.h"
#include "platform/db/database.h"

namespace bn::naming {

// One prepared query on the given connection, serialised by a lock of its own so that the
// user-interface thread and workers can score at once. The table has few rows and its
// titles repeat: every answer read (a row, or no row) is kept by its title and given again,
// until the connection is closed or reopened, when the answers are dropped and the query is
// prepared again on the next lookup. A failed run keeps nothing. The connection must outlive
// the source.
class DbSancaiSource : public SancaiSource {
 public:
  explicit DbSancaiSource(db::Connection& connection);
  DbSancaiSource(const DbSancaiSource&) = delete;
  DbSancaiSource& operator=(const DbSancaiSource&) = delete;

  std::optional<SancaiRow> find_sancai(std::string_view title) override;

 private:
  db::Connection& connection_;
  db::Query query_;
  std::mutex mutex_;
  std::uint64_t generation_ = 0;  // the connection's, when the answers were read
  std::map<std::string, std::optional<SancaiRow>, std::less<>> answers_;
};

}  // namespace bn::naming
