// Scratch databases for the database layer's tests (in a bn::test::ScratchDir): a database
// built from an SQL script, or a copy of the main database image.
#pragma once

#include <filesystem>
#include <fstream>
#include <string>

#include "empty_database.h"
#include "platform/db/database.h"
#include "platform/text/gbk.h"
#include "tests/support/scratch.h"

namespace bn::db::testing {

// Creates a database file and runs a GBK script of SQL statements in it, one statement
// at a time (statements end with ";" outside quotes). Returns the error text, empty on
// success.
inline std::string make_database(const std::string& path_gbk, const std::string& script_gbk) {
  {
    std::ofstream out(bn::test::fs_path(path_gbk), std::ios::binary);
    out << empty_database_bytes();
    if (!out) return "cannot write " + path_gbk;
  }
  Connection db;
  if (!db.open(path_gbk)) return db.last_error();
  std::string statement;
  auto run = [&] {
    const bool blank = statement.find_first_not_of(" \t\r\n;") == std::string::npos;
    const bool ok = blank || db.execute(statement);
    statement.clear();
    return ok;
  };
  char quote = 0;
  for (std::size_t i = 0; i < script_gbk.size();) {
    const std::size_t n = bn::text::char_size_at(script_gbk, i);
    const char c = script_gbk[i];
    statement.append(script_gbk, i, n);
    i += n;
    if (n == 2) continue;
    if (quote) {
      if (c == quote) quote = 0;
    } else if (c == '\'' || c == '"') {
      quote = c;
    } else if (c == ';' && !run()) {
      return db.last_error();
    }
  }
  return run() ? std::string() : db.last_error();
}

// The main database image made by the build, as a path the test program can open.
inline std::string image_path() { return BN_TEST_DB_IMAGE; }

inline bool copy_image(const std::string& to_gbk) {
  std::error_code ec;
  return std::filesystem::copy_file(bn::test::fs_path(image_path()), bn::test::fs_path(to_gbk),
                                    std::filesystem::copy_options::overwrite_existing, ec);
}

}  // namespace bn::db::testing
