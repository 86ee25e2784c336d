// The database layer: a connection to one database file, record sets over it, in the
// shape the program's callers use (open on SQL text or on a table by name, exact record
// count, move, read a field as text, add, write, update, delete), and prepared queries
// for lookups run many times. The storage engine (SQLite) stays inside this layer.
//
// Texts on this side are GBK byte strings; inside the database they are UTF-8. SQL text,
// bound parameters, table and field names, paths and field values are converted on the
// way in and out. Outside text (typed, read from a file or a control) goes into SQL as a
// bound parameter ("?"), never pasted into the SQL text.
//
// Failures are results, never exceptions: false, 0 or the empty text. last_error() keeps
// the reason of the last failure for diagnostics, and a failed statement is written to
// the debug trace's channel "db" (platform/text/trace.h).
//
// Writes go to the file one statement at a time, each committed by itself or not at all
// (a rollback journal): a process killed in the middle of a write leaves every committed
// row readable.
//
// Threads: one connection may serve record sets and queries on several threads, each
// record set being used by one thread at a time; a query may be used by several threads
// at once. Opening and closing the connection is not safe while others use it. A
// connection must outlive the record sets and queries attached to it.
#pragma once

#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace bn::db {

// "'" + text with every "'" doubled + "'": an SQL string literal for a text the caller
// needs as a literal. The text is read by characters exactly as the conversion to UTF-8
// reads it (platform/text/gbk.h), so no text, stray lead bytes included, ends the
// literal early. Outside text is bound as a parameter instead.
std::string sql_quote(std::string_view text);
// The text with every "'" doubled, for pasting inside a literal the caller writes itself,
// e.g. "... like '%" + sql_escape(x) + "%'". "%" and "_" keep their LIKE meaning.
std::string sql_escape(std::string_view text);

class Connection {
 public:
  Connection() = default;
  ~Connection();
  Connection(const Connection&) = delete;
  Connection& operator=(const Connection&) = delete;

  // Opens an existing database file (GBK path). Closes the connection first when it is
  // open. A missing file, a file that is not a database, or one that cannot be read fails.
  // A file that cannot be written opens read-only: reads work, writes fail.
  bool open(std::string_view path);
  void close();
  bool is_open() const { return engine_ != nullptr; }
  bool is_read_only() const;
  const std::string& path() const { return path_; }

  // Runs one statement that returns no rows (GBK SQL, "?" parameters bound in order as
  // GBK texts). Returns whether it ran and was committed.
  bool execute(std::string_view sql, const std::vector<std::string>& params = {});
  // Rows changed by the last successful write of this connection.
  int64_t changes() const;

  // Milliseconds a statement waits for a lock held by another process before it fails.
  void set_busy_timeout(int ms);

  // With exclusive locking the connection keeps its file lock between statements, so a
  // read neither takes the lock again nor re-checks the file: many times faster for short
  // queries. Other connections to the same file then wait for it, so every user of the
  // file must share this connection. Takes effect from the next statement.
  bool set_exclusive_locking(bool on);

  std::string last_error() const {
    std::lock_guard lock(error_mutex_);
    return error_;
  }

 private:
  friend class RecordSet;
  friend class Query;
  struct Engine;  // the engine's connection, defined where the engine is known

  void set_error(std::string message) const {
    std::lock_guard lock(error_mutex_);
    error_ = std::move(message);
  }

  Engine* engine_ = nullptr;
  std::string path_;
  mutable std::mutex error_mutex_;
  mutable std::string error_;
};

// A record set holds the rows of one query or one table in memory once it is opened
// (a static cursor): the count is exact and moves are cheap. A set opened on a table by
// name can also add, write, update and delete rows; those go to the file at once.
class RecordSet {
 public:
  RecordSet() = default;
  explicit RecordSet(Connection& connection) : conn_(&connection) {}
  RecordSet(const RecordSet&) = delete;
  RecordSet& operator=(const RecordSet&) = delete;

  void attach(Connection& connection);
  Connection* connection() const { return conn_; }

  // Runs one SQL statement (GBK; "?" parameters bound in order as GBK texts) and holds
  // its rows. A statement that returns no rows runs and leaves an open, empty set. More
  // than one statement in the text is refused. Closes the set first.
  bool open(std::string_view sql, const std::vector<std::string>& params = {});
  // Opens every row of a table, in the table's order, with its columns as fields;
  // the set can then be written.
  bool open_table(std::string_view table);
  void close();
  bool is_open() const { return open_; }

  int64_t record_count() const { return open_ ? static_cast<int64_t>(rows_.size()) : 0; }
  // 0-based position of the current row; record_count() when past the end.
  int64_t position() const { return pos_; }
  bool move_first();
  bool move_next();
  bool move_previous();
  bool move_last();
  bool move_to(int64_t position);  // 0-based
  bool eof() const { return !open_ || pos_ >= static_cast<int64_t>(rows_.size()); }
  bool bof() const { return !open_ || rows_.empty() || pos_ < 0; }

  int field_count() const { return static_cast<int>(names_.size()); }
  std::string field_name(int index) const;
  // Index of a field by name (ASCII letters match in any case), -1 when absent.
  int field_index(std::string_view name) const;
  // The field of the current row as text: integers in decimal, NULL as "", "" when there
  // is no current row or no such field. A row being added shows the values written so far.
  std::string field(int index) const;
  std::string field(std::string_view name) const;

  // Starts a new row; set_field() fills it and update() inserts it (a set opened on a
  // table only). After update() the new row, with the values the database gave it
  // (autonumbers), is the current row, at the end of the set.
  bool add_new();
  // Writes a field of the current or new row; takes effect at update().
  bool set_field(int index, std::string_view value);
  bool set_field(std::string_view name, std::string_view value);
  // Writes the pending new row or changes to the file. True only when committed.
  bool update();
  // Drops a pending new row or pending changes.
  void cancel_update();
  bool editing() const { return adding_ || !pending_.empty(); }
  // Deletes the current row from the file; the row after it becomes current.
  bool delete_current();
  // Deletes every row of the table from the file and empties the set.
  bool delete_all();

  std::string last_error() const { return error_; }

 private:
  struct Cell {
    std::string text;  // GBK
    bool null = true;
  };
  using Row = std::vector<Cell>;

  bool fail(std::string message);
  bool load(std::string_view sql_utf8, const std::vector<std::string>& params_gbk, bool with_rowid);
  bool writable_row() const;

  Connection* conn_ = nullptr;
  bool open_ = false;
  bool table_mode_ = false;
  std::string table_;               // UTF-8, as given
  std::vector<std::string> names_;  // GBK
  std::vector<Row> rows_;
  std::vector<int64_t> rowids_;
  int64_t pos_ = 0;
  bool adding_ = false;
  Row new_row_;
  std::vector<std::pair<int, std::string>> pending_;  // field index, GBK value
  std::string error_;
};

// A query prepared once and run many times: GBK SQL of one statement with "?" parameters,
// run with GBK parameter texts, its rows read as GBK texts (integers in decimal, NULL as
// ""). The statement is prepared at its first run and again after the connection was
// closed or reopened; it is reset after every run, failed or not, so it never holds the
// file between runs. A query that writes (INSERT ... RETURNING) runs to its end whatever
// rows are read, and a run whose changes were not committed fails. Runs are serialised by the query's own lock, so several threads may
// share one query.
class Query {
 public:
  using Row = std::vector<std::string>;

  Query(Connection& connection, std::string_view sql);
  ~Query();
  Query(const Query&) = delete;
  Query& operator=(const Query&) = delete;

  // The first row, or nothing when there is no row or the run failed.
  std::optional<Row> first_row(const std::vector<std::string>& params = {});
  // Every row in order (empty when there is none), or nothing when the run failed.
  std::optional<std::vector<Row>> all_rows(const std::vector<std::string>& params = {});

  // The reason of the last failed run or preparation, empty after a run that worked.
  std::string last_error() const;

 private:
  struct Statement;  // the prepared statement, defined where the engine is known

  // Runs the query and reads at most max_rows rows; nothing when it failed.
  std::optional<std::vector<Row>> run(const std::vector<std::string>& params, std::size_t max_rows);

  Connection& connection_;
  const std::string sql_utf8_;
  mutable std::mutex mutex_;
  Statement* statement_ = nullptr;
  std::string error_;
};

}  // namespace bn::db
