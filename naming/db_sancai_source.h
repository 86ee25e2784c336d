// The three-talent verdicts read from table SC of the main database.
#pragma once

#include <mutex>

#include "naming/sancai_source.h"
#include "platform/db/database.h"

struct sqlite3;
struct sqlite3_stmt;

namespace bn::naming {

// One prepared query on the given connection, run afresh for every lookup (nothing is
// cached) and serialised by a lock, so the user-interface thread and workers can score
// at once. Follows the connection: when it is closed or reopened the query is prepared
// again on the next lookup.
class DbSancaiSource : public SancaiSource {
 public:
  explicit DbSancaiSource(db::Connection& connection) : connection_(connection) {}
  ~DbSancaiSource() override;
  DbSancaiSource(const DbSancaiSource&) = delete;
  DbSancaiSource& operator=(const DbSancaiSource&) = delete;

  std::optional<SancaiRow> find_sancai(std::string_view title) override;

 private:
  bool prepare_locked();
  void finalize_locked();

  db::Connection& connection_;
  std::mutex mutex_;
  sqlite3* prepared_on_ = nullptr;
  sqlite3_stmt* statement_ = nullptr;
};

}  // namespace bn::naming
