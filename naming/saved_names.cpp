/*
 * Keeps the saved names in table mz and groups them into a list with one row per distinct name.
 * SavedNamesStore runs the SQL; SavedNamesList holds rows, a name index and the known IDs, which
 * must change together. The two do not call each other: the caller hands records to take, and the
 * IDs from ids_of to remove before remove_row forgets them.
 */
#include "naming/saved_names.h"

#include <algorithm>
#include <cstdlib>

#include "naming/name_row.h"

namespace bn::naming {
namespace {

// IDs per DELETE statement, well below the engine's limit of bound parameters.
constexpr std::size_t kIdsPerDelete = 500;

// Text without a leading number gives 0, and a value out of range is clamped.
std::int64_t to_id(const std::string& text) { return std::strtoll(text.c_str(), nullptr, 10); }

}  // namespace

SavedNamesStore::SavedNamesStore(db::Connection& connection)
    : connection_(connection),
      records_(connection, "SELECT ID, 名字 FROM mz ORDER BY ID"),
      add_(connection, "INSERT INTO mz (名字) VALUES (?) RETURNING ID"),
      remove_all_(connection, "DELETE FROM mz") {}

std::vector<SavedNameRecord> SavedNamesStore::records() {
  std::vector<SavedNameRecord> out;
  // A closed connection and a failed read both give an empty list, just as an empty table does.
  if (!connection_.is_open()) return out;
  const auto rows = records_.all_rows();
  if (!rows) return out;
  out.reserve(rows->size());
  for (const auto& row : *rows)
    if (row.size() >= 2) out.push_back({to_id(row[0]), row[1]});
  return out;
}

std::optional<std::int64_t> SavedNamesStore::add(std::string_view name) {
  if (!connection_.is_open()) return std::nullopt;
  // all_rows: the run goes to the statement's end, where the commit is judged.
  const auto rows = add_.all_rows({std::string(name)});
  if (!rows || rows->empty() || rows->front().empty()) return std::nullopt;
  return to_id(rows->front()[0]);
}

bool SavedNamesStore::remove(const std::vector<std::int64_t>& ids) {
  if (!connection_.is_open()) return false;
  // 1,200 IDs go in statements of 500, 500 and 200. No IDs at all means no statement and true. On
  // failure the loop stops, with the earlier statements already run.
  for (std::size_t start = 0; start < ids.size(); start += kIdsPerDelete) {
    const std::size_t n = std::min(kIdsPerDelete, ids.size() - start);
    std::string sql = "DELETE FROM mz WHERE ID IN (";
    std::vector<std::string> params;
    params.reserve(n);
    for (std::size_t i = 0; i < n; ++i) {
      sql += i ? ",?" : "?";
      params.push_back(std::to_string(ids[start + i]));
    }
    sql += ") RETURNING ID";
    db::Query query(connection_, sql);
    if (!query.all_rows(params)) return false;
  }
  return true;
}

// The DELETE returns no rows, so success is whether there is a result, not its size.
bool SavedNamesStore::remove_all() { return connection_.is_open() && remove_all_.all_rows().has_value(); }

// Records (1, A), (2, B), (3, A) give rows A with IDs 1 and 3 and B with 2, and return A and B. A
// later (4, A) joins the first row and returns nothing; known IDs are skipped.
std::vector<std::string> SavedNamesList::take(const std::vector<SavedNameRecord>& records) {
  std::vector<std::string> added;
  for (const SavedNameRecord& r : records) {
    if (r.name.empty() || !known_ids_.insert(r.id).second) continue;
    // The size before the push is the index the new row will get; a known name keeps its old
    // index.
    const auto [it, fresh] = row_of_name_.try_emplace(r.name, rows_.size());
    if (fresh) {
      rows_.push_back({r.name, {r.id}});
      added.push_back(r.name);
    } else {
      rows_[it->second].ids.push_back(r.id);
    }
  }
  return added;
}

std::vector<std::int64_t> SavedNamesList::ids_of(std::size_t row) const {
  return row < rows_.size() ? rows_[row].ids : std::vector<std::int64_t>{};
}

void SavedNamesList::remove_row(std::size_t row) {
  if (row >= rows_.size()) return;
  // The name and IDs are dropped while the row still exists to supply them.
  row_of_name_.erase(rows_[row].name);
  for (const std::int64_t id : rows_[row].ids) known_ids_.erase(id);
  rows_.erase(rows_.begin() + static_cast<std::ptrdiff_t>(row));
  // Rows behind the gap moved up by one: after removing row 1 of A, B, C, the index of C goes from
  // 2 to 1.
  for (std::size_t i = row; i < rows_.size(); ++i) row_of_name_[rows_[i].name] = i;
}

void SavedNamesList::clear() {
  rows_.clear();
  row_of_name_.clear();
  known_ids_.clear();
}

std::array<std::string, 8> saved_name_columns(std::size_t index, std::string_view name, SancaiSource& source) {
  return name_row(index, name, source);
}

}  // namespace bn::naming
