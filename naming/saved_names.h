// The saved names: table mz of the main database (ID, 名字), the model of the list that
// shows them, and the texts of its eight columns.
//
//   SavedNamesStore store(connection);
//   SavedNamesList list;                               // one per shown list
//   for (const std::string& name : list.take(store.records()))
//     append(saved_name_columns(row++, name, source));
//   if (store.remove(list.ids_of(row))) list.remove_row(row);
//
// A row of the list stands for one name and keeps the IDs of every record of it met so
// far, so a delete takes the name out of the table wherever it was saved, and it never
// deletes a record by its position. The list keeps its own set of names: a name another
// list showed, or one deleted and saved again, still shows here. Portable; one thread.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "naming/sancai_source.h"
#include "platform/db/database.h"

namespace bn::naming {

struct SavedNameRecord {
  std::int64_t id = 0;
  std::string name;  // GBK; NULL reads as ""
  bool operator==(const SavedNameRecord&) const = default;
};

class SavedNamesStore {
 public:
  explicit SavedNamesStore(db::Connection& connection);

  // Every record in ID order; empty when the table cannot be read.
  std::vector<SavedNameRecord> records();
  // Appends the name; its new ID, or nothing when the insert was not committed (no
  // database, a read-only or locked file, a name over 20 characters).
  std::optional<std::int64_t> add(std::string_view name);
  // Deletes the records of these IDs; true when committed. An ID already gone counts as
  // removed.
  bool remove(const std::vector<std::int64_t>& ids);
  // Deletes every record; true when committed.
  bool remove_all();

 private:
  db::Connection& connection_;
  db::Query records_;
  db::Query add_;
  db::Query remove_all_;
};

class SavedNamesList {
 public:
  // The names of the rows to append, in order, for these records: records of IDs met
  // before and empty names are skipped; a record of a name shown adds its ID to that row.
  std::vector<std::string> take(const std::vector<SavedNameRecord>& records);
  // The IDs of the row's records; empty for a row that does not exist.
  std::vector<std::int64_t> ids_of(std::size_t row) const;
  // Removes the row; the rows after it move up one.
  void remove_row(std::size_t row);
  void clear();
  std::size_t size() const { return rows_.size(); }

 private:
  struct Row {
    std::string name;
    std::vector<std::int64_t> ids;
  };
  std::vector<Row> rows_;
  std::unordered_map<std::string, std::size_t> row_of_name_;
  std::unordered_set<std::int64_t> known_ids_;
};

// The eight texts of a row: 序号 (the row index), 名字, 汉字拼音, 汉字五行, 汉字笔画,
// 康熙笔画, 五格 (天, 人, 地, 外 and 总格 joined by ",") and 评分: the row every name list shows.
std::array<std::string, 8> saved_name_columns(std::size_t index, std::string_view name, SancaiSource& source);

}  // namespace bn::naming
