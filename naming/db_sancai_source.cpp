#include "naming/db_sancai_source.h"

#include <sqlite3.h>

#include "platform/text/encoding.h"

namespace bn::naming {

DbSancaiSource::~DbSancaiSource() {
  std::lock_guard lock(mutex_);
  finalize_locked();
}

void DbSancaiSource::finalize_locked() {
  // The connection closes with sqlite3_close_v2, which keeps a closed connection alive
  // until its last statement is finalised: finalising is always right and frees it.
  if (statement_) sqlite3_finalize(statement_);
  statement_ = nullptr;
  prepared_on_ = nullptr;
}

bool DbSancaiSource::prepare_locked() {
  sqlite3* db = connection_.handle();
  if (statement_ && prepared_on_ == db) return true;
  finalize_locked();
  if (!db) return false;
  if (sqlite3_prepare_v2(db, "select yy, jx, content from SC where title = ?", -1, &statement_, nullptr) !=
      SQLITE_OK) {
    statement_ = nullptr;
    return false;
  }
  prepared_on_ = db;
  return true;
}

std::optional<SancaiRow> DbSancaiSource::find_sancai(std::string_view title) {
  const std::string key = text::gbk_to_utf8(title);
  std::lock_guard lock(mutex_);
  if (!prepare_locked()) return std::nullopt;
  sqlite3_bind_text(statement_, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
  std::optional<SancaiRow> row;
  if (sqlite3_step(statement_) == SQLITE_ROW) {
    auto column = [&](int i) {
      const auto* s = reinterpret_cast<const char*>(sqlite3_column_text(statement_, i));
      return s ? text::utf8_to_gbk(s) : std::string();
    };
    row = SancaiRow{column(0), column(1), column(2)};
  }
  sqlite3_reset(statement_);
  sqlite3_clear_bindings(statement_);
  return row;
}

}  // namespace bn::naming
