#include "naming/db_sancai_source.h"

namespace bn::naming {

DbSancaiSource::DbSancaiSource(db::Connection& connection)
    : connection_(connection), query_(connection, "select yy, jx, content from SC where title = ?") {}

std::optional<SancaiRow> DbSancaiSource::find_sancai(std::string_view title) {
  std::lock_guard lock(mutex_);
  if (generation_ != connection_.generation()) {
    answers_.clear();
    generation_ = connection_.generation();
  }
  if (const auto known = answers_.find(title); known != answers_.end()) return known->second;
  std::optional<db::Query::Row> row = query_.first_row({std::string(title)});
  if (!row && !query_.last_error().empty()) return std::nullopt;  // failed: nothing to keep
  std::optional<SancaiRow> answer;
  if (row && row->size() == 3) answer = SancaiRow{std::move((*row)[0]), std::move((*row)[1]), std::move((*row)[2])};
  answers_.emplace(std::string(title), answer);
  return answer;
}

}  // namespace bn::naming
