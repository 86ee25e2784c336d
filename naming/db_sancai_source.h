// The three-talent verdicts read from table SC of the main database.
#pragma once

#include "naming/sancai_source.h"
#include "platform/db/database.h"

namespace bn::naming {

// One prepared query on the given connection, run afresh for every lookup (nothing is
// cached) and serialised by the query's lock, so the user-interface thread and workers
// can score at once. Follows the connection: when it is closed or reopened the query is
// prepared again on the next lookup. The connection must outlive the source.
class DbSancaiSource : public SancaiSource {
 public:
  explicit DbSancaiSource(db::Connection& connection);
  DbSancaiSource(const DbSancaiSource&) = delete;
  DbSancaiSource& operator=(const DbSancaiSource&) = delete;

  std::optional<SancaiRow> find_sancai(std::string_view title) override;

 private:
  db::Query query_;
};

}  // namespace bn::naming
