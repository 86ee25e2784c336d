/*
 * Keeps SQLite behind GBK strings: SQL, names and parameters are converted to UTF-8 on the way in,
 * and result texts back to GBK on the way out. Connection owns the engine handle, and RecordSet
 * and Query reach it through the connection at each use instead of keeping a handle of their own
 * for new work. RecordSet copies all result rows into memory, so reads and moves never touch the
 * file, while edits are collected first and sent as one statement by update(). Query keeps one
 * prepared statement across runs and prepares it again when the handle has changed. Statements are
 * built by prepare_one() and, where they take texts, filled by bind_all().
 */
#include "platform/db/database.h"

#include <sqlite3.h>

#include <cstdio>
#include <memory>
#include <optional>

#include "platform/text/encoding.h"
#include "platform/text/gbk.h"
#include "platform/text/trace.h"

namespace bn::db {

struct Connection::Engine {
  sqlite3* db = nullptr;
};

// The handle is stored beside the statement so that Query::run() can tell whether the connection
// has been closed or reopened since the statement was prepared.
struct Query::Statement {
  sqlite3* db = nullptr;  // the engine connection it was prepared on
  sqlite3_stmt* stmt = nullptr;
  ~Statement() { sqlite3_finalize(stmt); }
};

namespace {

using text::gbk_to_utf8;
using text::utf8_to_gbk;

// Lets a unique_ptr finalize a statement on every return path, so the early returns below need no
// cleanup of their own.
struct StmtDeleter {
  void operator()(sqlite3_stmt* s) const { sqlite3_finalize(s); }
};
using Stmt = std::unique_ptr<sqlite3_stmt, StmtDeleter>;

// Applied by each successful open(), so a value given to set_busy_timeout() lasts until the
// connection is closed and must be set again after a reopen.
constexpr int kDefaultBusyMs = 1000;

// The engine keeps one current message per handle, so callers copy it here before they finalize,
// reset or close anything that could change it.
std::string error_of(sqlite3* db) {
  return db ? std::string(sqlite3_errmsg(db)) : std::string("not open");
}

// The error of a failed statement, written to the debug trace with the statement's SQL.
std::string traced(std::string error, std::string_view sql_utf8) {
  // The error comes back unchanged, so callers can wrap it straight into fail() or set_error().
  // The joined text is built and converted only while the channel is on.
  if (text::trace_on("db")) text::trace("db", utf8_to_gbk(error + " -- " + std::string(sql_utf8)));
  return error;
}

// Prepares exactly one statement of UTF-8 SQL. Text after the first statement that holds
// another statement is refused, so a pasted value can never append a statement of its own.
Stmt prepare_one(sqlite3* db, std::string_view sql, std::string& error) {
  if (!db) {
    error = "not open";
    return nullptr;
  }
  sqlite3_stmt* raw = nullptr;
  const char* tail = nullptr;
  if (sqlite3_prepare_v2(db, sql.data(), static_cast<int>(sql.size()), &raw, &tail) != SQLITE_OK) {
    error = error_of(db);
    sqlite3_finalize(raw);
    return nullptr;
  }
  // Preparation succeeds with a null statement when the text is empty or holds just blanks or
  // comments; callers need something to step, so that counts as a failure.
  Stmt stmt(raw);
  if (!stmt) {
    error = "no statement";
    return nullptr;
  }
  const char* end = sql.data() + sql.size();
  // The rest of the text is compiled piece by piece, since a tail may hold harmless blanks,
  // comments or semicolons. For "SELECT 1; -- note" the tail yields no statement and is accepted;
  // for "SELECT 1; SELECT 2" it yields one and the text is refused. A tail that does not compile
  // is refused too. Nothing from the tail is ever stepped.
  while (tail && tail < end) {
    sqlite3_stmt* extra = nullptr;
    const char* next = nullptr;
    int rc = sqlite3_prepare_v2(db, tail, static_cast<int>(end - tail), &extra, &next);
    bool more = extra != nullptr;
    sqlite3_finalize(extra);
    if (rc != SQLITE_OK || more) {
      error = "more than one statement";
      return nullptr;
    }
    // Without progress the loop would compile the same tail forever.
    if (next == tail) break;
    tail = next;
  }
  return stmt;
}

// Binds every parameter as text, leaving number conversion to the column's affinity. The counts
// must match exactly, because the engine would silently treat an unbound "?" as NULL. An empty
// string is bound as an empty text, not as NULL. The statement must be fresh or reset.
bool bind_all(sqlite3* db, sqlite3_stmt* stmt, const std::vector<std::string>& params_gbk, std::string& error) {
  if (sqlite3_bind_parameter_count(stmt) != static_cast<int>(params_gbk.size())) {
    error = "parameter count does not match";
    return false;
  }
  for (size_t i = 0; i < params_gbk.size(); ++i) {
    std::string utf8 = gbk_to_utf8(params_gbk[i]);
    // Engine parameters count from 1. SQLITE_TRANSIENT makes the engine take its own copy, which
    // is needed because utf8 is destroyed at the end of each pass.
    if (sqlite3_bind_text(stmt, static_cast<int>(i + 1), utf8.data(), static_cast<int>(utf8.size()),
                          SQLITE_TRANSIENT) != SQLITE_OK) {
      error = error_of(db);
      return false;
    }
  }
  return true;
}

// Makes a double-quoted SQL identifier, doubling inner quotes so that a name cannot end early: a"b
// becomes "a""b". Needed because table and column names cannot be bound as parameters.
std::string quote_ident(std::string_view utf8) {
  std::string out = "\"";
  for (char c : utf8) {
    if (c == '"') out += '"';
    out += c;
  }
  out += '"';
  return out;
}

// A column of the current result row as GBK text: integers in decimal, reals with up to
// 15 significant digits, blobs as their bytes; nothing for NULL.
std::optional<std::string> column_text(sqlite3_stmt* stmt, int c) {
  switch (sqlite3_column_type(stmt, c)) {
    case SQLITE_NULL:
      return std::nullopt;
    case SQLITE_INTEGER:
      return std::to_string(sqlite3_column_int64(stmt, c));
    case SQLITE_FLOAT: {
      char buf[40];
      // 0.1 gives "0.1" and 2.0 gives "2". The longest form, a sign, 15 digits, a point and a
      // three-digit exponent, fits well within the buffer.
      std::snprintf(buf, sizeof buf, "%.15g", sqlite3_column_double(stmt, c));
      return std::string(buf);
    }
    case SQLITE_BLOB: {
      const void* p = sqlite3_column_blob(stmt, c);
      return std::string(static_cast<const char*>(p), static_cast<size_t>(sqlite3_column_bytes(stmt, c)));
    }
    default: {
      // The text is fetched before its length, so that the byte count is that of the UTF-8 form
      // just returned.
      const unsigned char* p = sqlite3_column_text(stmt, c);
      int n = sqlite3_column_bytes(stmt, c);
      return utf8_to_gbk(std::string_view(reinterpret_cast<const char*>(p), static_cast<size_t>(n)));
    }
  }
}

}  // namespace

// Doubles each "'" that is a character by itself, walking the text as the conversion to
// UTF-8 reads it; a "'" never ends a two-byte character, so every one is doubled.
std::string sql_escape(std::string_view text) {
  std::string out;
  out.reserve(text.size() + 2);
  for (std::size_t i = 0; i < text.size();) {
    const std::size_t n = text::char_size_at(text, i);
    out.append(text.substr(i, n));
    if (n == 1 && text[i] == '\'') out += '\'';
    i += n;
  }
  return out;
}

// The text it's becomes 'it''s', outer quotes included.
std::string sql_quote(std::string_view text) {
  std::string out(1, '\'');
  out += sql_escape(text);
  out += '\'';
  return out;
}

// ---------------------------------------------------------------- Connection

Connection::~Connection() { close(); }

// Builds and checks the new handle in a local variable and stores it in engine_ only at the end,
// so is_open() is true only for a file that passed the check. The earlier connection is already
// gone when opening fails.
bool Connection::open(std::string_view path) {
  close();
  const std::string utf8 = gbk_to_utf8(path);
  sqlite3* db = nullptr;
  // Without the CREATE flag a missing file is an error instead of a new empty database. FULLMUTEX
  // makes the engine serialise calls, which sharing one handle between threads relies on.
  int rc = sqlite3_open_v2(utf8.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_FULLMUTEX, nullptr);
  if (rc != SQLITE_OK) {
    set_error(error_of(db));
    // A failed open can still hand back a handle, which holds the error message and must be
    // released; closing a null handle does nothing.
    sqlite3_close_v2(db);
    return false;
  }
  sqlite3_busy_timeout(db, kDefaultBusyMs);
  // Reading the schema and the page count proves the file is a database: a file of other
  // bytes fails with "not a database", an empty file has no pages.
  std::string error;
  Stmt check = prepare_one(db, "PRAGMA page_count", error);
  int rc_step = check ? sqlite3_step(check.get()) : SQLITE_ERROR;
  if (rc_step != SQLITE_ROW || sqlite3_column_int64(check.get(), 0) <= 0) {
    // Three failures are told apart: the check could not be prepared, it ran but counted no pages,
    // or the step itself failed. The message is taken before the statement and handle go away.
    set_error(!check ? error : rc_step == SQLITE_ROW ? std::string("empty file") : error_of(db));
    check.reset();
    sqlite3_close_v2(db);
    return false;
  }
  check.reset();
  engine_ = new Engine{db};
  path_ = std::string(path);
  set_error({});
  return true;
}

// Can be called when already closed. Record sets keep their loaded rows, but they can no longer be
// written through this connection until it is open again.
void Connection::close() {
  if (engine_) {
    // A query's statement keeps a closed engine connection alive until the query lets
    // it go (at its next run or its end); the connection is then freed.
    sqlite3_close_v2(engine_->db);
    delete engine_;
    engine_ = nullptr;
  }
  path_.clear();
}

bool Connection::set_exclusive_locking(bool on) {
  if (!engine_) return false;
  char* message = nullptr;
  const char* sql = on ? "PRAGMA locking_mode = EXCLUSIVE" : "PRAGMA locking_mode = NORMAL";
  const int rc = sqlite3_exec(engine_->db, sql, nullptr, nullptr, &message);
  // The message is null on success, so this also clears an earlier error. It is copied here
  // because the engine's buffer is freed on the next line.
  set_error(message ? message : "");
  sqlite3_free(message);
  return rc == SQLITE_OK;
}

// The engine answers -1 for an unknown database name, hence the comparison with 1. A closed
// connection reports false.
bool Connection::is_read_only() const { return engine_ && sqlite3_db_readonly(engine_->db, "main") == 1; }

void Connection::set_busy_timeout(int ms) {
  if (engine_) sqlite3_busy_timeout(engine_->db, ms);
}

int64_t Connection::changes() const { return engine_ ? sqlite3_changes64(engine_->db) : 0; }

// A closed connection passes a null handle on, and prepare_one() turns it into "not open". Success
// leaves last_error() as it was, so the return value, not the message, tells whether this call
// worked.
bool Connection::execute(std::string_view sql, const std::vector<std::string>& params) {
  sqlite3* db = engine_ ? engine_->db : nullptr;
  const std::string sql_utf8 = gbk_to_utf8(sql);
  std::string error;
  Stmt stmt = prepare_one(db, sql_utf8, error);
  if (!stmt || !bind_all(db, stmt.get(), params, error)) {
    set_error(traced(error, sql_utf8));
    return false;
  }
  int rc;
  // Rows are discarded, but the statement must still be stepped to its end, since its own
  // transaction commits there.
  while ((rc = sqlite3_step(stmt.get())) == SQLITE_ROW) {
  }
  if (rc != SQLITE_DONE) {
    set_error(traced(error_of(db), sql_utf8));
    return false;
  }
  return true;
}

// ---------------------------------------------------------------- RecordSet

void RecordSet::attach(Connection& connection) {
  close();
  conn_ = &connection;
}

bool RecordSet::fail(std::string message) {
  error_ = std::move(message);
  return false;
}

// Drops a pending edit without writing it, unlike move_to(). The connection and the last error are
// kept, so the set can be opened again and a failure reported after closing stays readable.
void RecordSet::close() {
  open_ = false;
  table_mode_ = false;
  table_.clear();
  names_.clear();
  rows_.clear();
  rowids_.clear();
  pos_ = 0;
  cancel_update();
}

// Appends to names_, rows_ and rowids_, so callers must close() the set first. With with_rowid,
// column 0 of the result must be the rowid: it goes to rowids_ and is not counted as a field, so
// field 0 is result column 1.
bool RecordSet::load(std::string_view sql_utf8, const std::vector<std::string>& params_gbk, bool with_rowid) {
  if (!conn_ || !conn_->is_open()) return fail(traced("not open", sql_utf8));
  sqlite3* db = conn_->engine_->db;
  std::string error;
  Stmt stmt = prepare_one(db, sql_utf8, error);
  if (!stmt || !bind_all(db, stmt.get(), params_gbk, error)) return fail(traced(error, sql_utf8));

  const int first = with_rowid ? 1 : 0;
  const int columns = sqlite3_column_count(stmt.get());
  for (int c = first; c < columns; ++c) {
    const char* name = sqlite3_column_name(stmt.get(), c);
    names_.push_back(utf8_to_gbk(name ? name : ""));
  }
  int rc;
  while ((rc = sqlite3_step(stmt.get())) == SQLITE_ROW) {
    Row row;
    row.reserve(static_cast<size_t>(columns - first));
    for (int c = first; c < columns; ++c) {
      std::optional<std::string> t = column_text(stmt.get(), c);
      row.push_back(Cell{t.value_or(""), !t});
    }
    // rowids_ runs parallel to rows_: the same index means the same row, and every later insertion
    // or removal must change both.
    if (with_rowid) rowids_.push_back(sqlite3_column_int64(stmt.get(), 0));
    rows_.push_back(std::move(row));
  }
  if (rc != SQLITE_DONE) {
    std::string message = traced(error_of(db), sql_utf8);
    // Removes the names and rows read before the failure, so a half-read result is never shown.
    close();
    return fail(message);
  }
  open_ = true;
  pos_ = 0;
  error_.clear();
  return true;
}

// Leaves table_mode_ false, so the write methods refuse a set opened on SQL text, even one that
// reads a single table.
bool RecordSet::open(std::string_view sql, const std::vector<std::string>& params) {
  close();
  return load(gbk_to_utf8(sql), params, false);
}

bool RecordSet::open_table(std::string_view table) {
  close();
  std::string name = gbk_to_utf8(table);
  if (name.empty()) return fail("no table name");
  if (!load("SELECT rowid, * FROM " + quote_ident(name) + " ORDER BY rowid", {}, true)) return false;
  // Set only after loading succeeded, because writing relies on table_ and on a rowid for each
  // row.
  table_mode_ = true;
  table_ = name;
  return true;
}

// On an open, empty set this succeeds and leaves eof() true, since position 0 equals the row
// count. move_last() returns false there instead.
bool RecordSet::move_first() { return move_to(0); }
bool RecordSet::move_next() { return move_to(pos_ + 1); }
bool RecordSet::move_previous() { return pos_ > 0 && move_to(pos_ - 1); }
bool RecordSet::move_last() { return !rows_.empty() && move_to(static_cast<int64_t>(rows_.size()) - 1); }

// Positions from 0 to the row count are accepted, the count itself meaning past the end. With 3
// rows, 3 is valid and 4 fails. If writing the pending edit fails, the cursor and the edit stay as
// they were.
bool RecordSet::move_to(int64_t position) {
  if (!open_) return fail("not open");
  // A pending edit is written before the cursor leaves its row, as an editing cursor does.
  if (editing() && !update()) return false;
  // Counted after the edit is written, because inserting a new row makes the set one longer.
  const auto count = static_cast<int64_t>(rows_.size());
  if (position < 0 || position > count) return fail("position out of range");
  pos_ = position;
  return true;
}

std::string RecordSet::field_name(int index) const {
  if (index < 0 || index >= field_count()) return {};
  return names_[static_cast<size_t>(index)];
}

// When a query returns several columns of the same name, the first one wins.
int RecordSet::field_index(std::string_view name) const {
  for (size_t i = 0; i < names_.size(); ++i) {
    if (text::equal_ignoring_case(names_[i], name)) return static_cast<int>(i);
  }
  return -1;
}

std::string RecordSet::field(int index) const {
  if (!open_ || index < 0 || index >= field_count()) return {};
  const auto i = static_cast<size_t>(index);
  if (adding_) return new_row_[i].text;
  if (eof() || pos_ < 0) return {};
  // Searched from the newest entry, so the last of several writes to one field is shown. update()
  // agrees, as SQLite uses the rightmost of repeated assignments to a column.
  for (auto it = pending_.rbegin(); it != pending_.rend(); ++it) {
    if (it->first == index) return it->second;
  }
  return rows_[static_cast<size_t>(pos_)][i].text;
}

// An unknown name gives index -1, which the other overload answers with the empty text.
std::string RecordSet::field(std::string_view name) const { return field(field_index(name)); }

// Says whether the set may be written at all; a current row is checked separately where one is
// needed.
bool RecordSet::writable_row() const { return open_ && table_mode_ && conn_ && conn_->is_open(); }

// An edit still pending is written first, and if that fails no new row is started. The cells start
// as null, which update() reads as "not given".
bool RecordSet::add_new() {
  if (!writable_row()) return fail("not a table");
  if (editing() && !update()) return false;
  adding_ = true;
  new_row_.assign(names_.size(), Cell{});
  return true;
}

bool RecordSet::set_field(int index, std::string_view value) {
  if (!writable_row()) return fail("not a table");
  if (index < 0 || index >= field_count()) return fail("no such field");
  if (adding_) {
    // Clearing the null flag matters even for an empty value: the field is then inserted as empty
    // text instead of being left to its default.
    new_row_[static_cast<size_t>(index)] = Cell{std::string(value), false};
    return true;
  }
  if (eof() || pos_ < 0) return fail("no current row");
  pending_.emplace_back(index, std::string(value));
  return true;
}

bool RecordSet::set_field(std::string_view name, std::string_view value) {
  return set_field(field_index(name), value);
}

void RecordSet::cancel_update() {
  adding_ = false;
  new_row_.clear();
  pending_.clear();
}

// Sends the edit as one INSERT or UPDATE and takes the stored row back through RETURNING, so
// memory shows what the database kept, defaults included. On failure the pending edit stays, so
// the caller can try again or call cancel_update().
bool RecordSet::update() {
  if (!writable_row()) return fail("not a table");
  if (!editing()) return true;
  sqlite3* db = conn_->engine_->db;

  std::string sql;
  std::vector<std::string> params;
  if (adding_) {
    std::string cols, marks;
    for (size_t i = 0; i < new_row_.size(); ++i) {
      // Fields never set are left out so that the database fills in their defaults. With fields
      // id, name and age and only name set, the SQL is INSERT INTO "t" ("name") VALUES (?)
      // RETURNING rowid, *. With none set it uses DEFAULT VALUES.
      if (new_row_[i].null) continue;
      if (!cols.empty()) {
        cols += ',';
        marks += ',';
      }
      cols += quote_ident(gbk_to_utf8(names_[i]));
      marks += '?';
      params.push_back(new_row_[i].text);
    }
    sql = "INSERT INTO " + quote_ident(table_) +
          (cols.empty() ? std::string(" DEFAULT VALUES") : " (" + cols + ") VALUES (" + marks + ")") +
          " RETURNING rowid, *";
  } else {
    std::string sets;
    for (const auto& [index, value] : pending_) {
      if (!sets.empty()) sets += ',';
      sets += quote_ident(gbk_to_utf8(names_[static_cast<size_t>(index)])) + "=?";
      params.push_back(value);
    }
    // Must be added last, to match the "?" after WHERE. It is bound as text, but comparison with
    // the integer rowid converts it to a number.
    params.push_back(std::to_string(rowids_[static_cast<size_t>(pos_)]));
    sql = "UPDATE " + quote_ident(table_) + " SET " + sets + " WHERE rowid=? RETURNING rowid, *";
  }

  std::string error;
  Stmt stmt = prepare_one(db, sql, error);
  if (!stmt || !bind_all(db, stmt.get(), params, error)) return fail(traced(error, sql));
  Row row;
  int64_t rowid = 0;
  bool got = false;
  int rc;
  while ((rc = sqlite3_step(stmt.get())) == SQLITE_ROW) {
    got = true;
    rowid = sqlite3_column_int64(stmt.get(), 0);
    const int columns = sqlite3_column_count(stmt.get());
    row.clear();
    for (int c = 1; c < columns; ++c) {
      std::optional<std::string> t = column_text(stmt.get(), c);
      row.push_back(Cell{t.value_or(""), !t});
    }
  }
  // The statement's transaction commits when it runs to its end.
  if (rc != SQLITE_DONE) return fail(traced(error_of(db), sql));
  stmt.reset();
  // An UPDATE that matches no rowid still ends normally, so the absence of a returned row is the
  // sign that the row has gone from the table.
  if (!got) return fail("row no longer exists");
  // Keeps each row as wide as names_, which field() relies on when indexing, even if the table's
  // columns changed after the set was opened.
  row.resize(names_.size());

  if (adding_) {
    rows_.push_back(std::move(row));
    rowids_.push_back(rowid);
    pos_ = static_cast<int64_t>(rows_.size()) - 1;
  } else {
    rows_[static_cast<size_t>(pos_)] = std::move(row);
  }
  cancel_update();
  return true;
}

// A new row not yet written is merely dropped, and the row that was current before add_new() is
// current again. Otherwise the row is deleted by its rowid, and memory changes only after the
// statement has finished.
bool RecordSet::delete_current() {
  if (!writable_row()) return fail("not a table");
  if (adding_) {
    cancel_update();
    return true;
  }
  if (eof() || pos_ < 0) return fail("no current row");
  sqlite3* db = conn_->engine_->db;
  const std::string sql = "DELETE FROM " + quote_ident(table_) + " WHERE rowid=? RETURNING rowid";
  std::string error;
  Stmt stmt = prepare_one(db, sql, error);
  if (!stmt) return fail(traced(error, sql));
  sqlite3_bind_int64(stmt.get(), 1, rowids_[static_cast<size_t>(pos_)]);
  int deleted = 0;
  int rc;
  while ((rc = sqlite3_step(stmt.get())) == SQLITE_ROW) ++deleted;
  if (rc != SQLITE_DONE) return fail(traced(error_of(db), sql));
  if (deleted == 0) return fail("row no longer exists");
  // pos_ is left alone, so the following row slides into its place. Deleting the last of 3 rows
  // leaves position 2 with 2 rows, which is eof().
  pending_.clear();
  rows_.erase(rows_.begin() + pos_);
  rowids_.erase(rowids_.begin() + pos_);
  return true;
}

// A pending edit is dropped first, even if the deletion then fails. Field names and table mode
// survive, so add_new() works on the emptied set.
bool RecordSet::delete_all() {
  if (!writable_row()) return fail("not a table");
  cancel_update();
  sqlite3* db = conn_->engine_->db;
  const std::string sql = "DELETE FROM " + quote_ident(table_);
  std::string error;
  Stmt stmt = prepare_one(db, sql, error);
  if (!stmt) return fail(traced(error, sql));
  if (sqlite3_step(stmt.get()) != SQLITE_DONE) return fail(traced(error_of(db), sql));
  rows_.clear();
  rowids_.clear();
  pos_ = 0;
  return true;
}

// ---------------------------------------------------------------- Query

Query::Query(Connection& connection, std::string_view sql) : connection_(connection), sql_utf8_(gbk_to_utf8(sql)) {}

Query::~Query() { delete statement_; }

std::string Query::last_error() const {
  std::lock_guard lock(mutex_);
  return error_;
}

// No row and a failed run both give nothing; last_error() tells them apart, being empty when the
// run worked.
std::optional<Query::Row> Query::first_row(const std::vector<std::string>& params) {
  std::optional<std::vector<Row>> rows = run(params, 1);
  if (!rows || rows->empty()) return std::nullopt;
  return std::move(rows->front());
}

std::optional<std::vector<Query::Row>> Query::all_rows(const std::vector<std::string>& params) {
  // The largest size_t acts as no limit.
  return run(params, static_cast<std::size_t>(-1));
}

// Holds the lock from the handle check to the reset, because the statement, its bindings and its
// cursor are shared by all callers of this query.
std::optional<std::vector<Query::Row>> Query::run(const std::vector<std::string>& params, std::size_t max_rows) {
  std::lock_guard lock(mutex_);
  sqlite3* db = connection_.engine_ ? connection_.engine_->db : nullptr;
  // Comparing addresses is enough: an unfinalized statement keeps its closed handle allocated, so
  // a reopened connection cannot get the same address.
  if (statement_ && statement_->db != db) {  // the connection was closed or reopened
    delete statement_;
    statement_ = nullptr;
  }
  if (!db) {
    error_ = traced("not open", sql_utf8_);
    return std::nullopt;
  }
  if (!statement_) {
    Stmt stmt = prepare_one(db, sql_utf8_, error_);
    if (!stmt) {
      // Called for the trace alone; prepare_one() has already put the reason in error_.
      traced(error_, sql_utf8_);
      return std::nullopt;
    }
    statement_ = new Statement{db, stmt.release()};
  }
  sqlite3_stmt* stmt = statement_->stmt;
  std::string error;
  std::optional<std::vector<Row>> rows;
  if (bind_all(db, stmt, params, error)) {
    rows.emplace();
    const int columns = sqlite3_column_count(stmt);
    int rc = SQLITE_DONE;
    // The size is tested before stepping, so with max_rows 1 the statement is stepped once and rc
    // stays SQLITE_ROW. The check further down therefore accepts that code as success.
    while (rows->size() < max_rows && (rc = sqlite3_step(stmt)) == SQLITE_ROW) {
      Row row;
      row.reserve(static_cast<std::size_t>(columns));
      for (int c = 0; c < columns; ++c) row.push_back(column_text(stmt, c).value_or(""));
      rows->push_back(std::move(row));
    }
    // A write (INSERT ... RETURNING and the like) is run to its end even when fewer rows
    // are wanted: the rows past the last one read are the same statement's changes.
    if (rc == SQLITE_ROW && !sqlite3_stmt_readonly(stmt)) {
      while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
      }
    }
    if (rc != SQLITE_ROW && rc != SQLITE_DONE) {
      error = error_of(db);
      rows.reset();
    }
  }
  // Reset at once, so that no read is left open on the file between runs. A statement
  // stopped before its end commits here, and a commit that fails fails the run.
  if (sqlite3_reset(stmt) != SQLITE_OK && rows) {
    // Reached only if rows were still held, so a message saved from a failed step or binding is
    // not overwritten.
    error = error_of(db);
    rows.reset();
  }
  // A reset keeps bound values; clearing them releases the engine's copies of the parameter texts
  // until the next run binds new ones.
  sqlite3_clear_bindings(stmt);
  error_ = rows ? std::string() : traced(error, sql_utf8_);
  return rows;
}

}  // namespace bn::db
