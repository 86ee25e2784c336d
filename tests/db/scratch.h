// Scratch databases for the database layer's tests: a private temporary folder per test
// and a way to build a database from SQL with SQLite itself, independent of the layer.
#pragma once

#include <sqlite3.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/text/encoding.h"

namespace bn::db::testing {

class TempDir {
 public:
  TempDir() {
    static std::atomic<int> counter{0};
    auto base = std::filesystem::temp_directory_path();
    for (;;) {
      path_ = base / ("bn_db_test_" + std::to_string(std::rand()) + "_" + std::to_string(counter++));
      if (std::filesystem::create_directory(path_)) break;
    }
  }
  ~TempDir() {
    std::error_code ec;
    for (auto& entry : std::filesystem::recursive_directory_iterator(path_, ec))
      std::filesystem::permissions(entry.path(), std::filesystem::perms::owner_all,
                                   std::filesystem::perm_options::add, ec);
    std::filesystem::remove_all(path_, ec);
  }
  // A path inside the folder, as the program's GBK text. Folder names here are ASCII, so
  // the native path bytes are the same text.
  std::string file(const std::string& name_gbk) const {
    return path_.string() + static_cast<char>(std::filesystem::path::preferred_separator) + name_gbk;
  }
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

// The file system path of a GBK path string.
inline std::filesystem::path fs_path(const std::string& gbk) {
#ifdef _WIN32
  return std::filesystem::path(bn::text::gbk_to_wide(gbk));
#else
  return std::filesystem::path(bn::text::gbk_to_utf8(gbk));
#endif
}

// Creates a database file and runs a GBK script of SQL statements in it with SQLite
// directly. Returns the SQLite error text, empty on success.
inline std::string make_database(const std::string& path_gbk, const std::string& script_gbk) {
  sqlite3* db = nullptr;
  std::string error;
  if (sqlite3_open(bn::text::gbk_to_utf8(path_gbk).c_str(), &db) != SQLITE_OK) {
    error = sqlite3_errmsg(db);
  } else {
    char* msg = nullptr;
    if (sqlite3_exec(db, bn::text::gbk_to_utf8(script_gbk).c_str(), nullptr, nullptr, &msg) != SQLITE_OK) {
      error = msg ? msg : "error";
      sqlite3_free(msg);
    }
  }
  sqlite3_close(db);
  return error;
}

// The raw UTF-8 bytes stored in one cell, read with SQLite directly.
inline std::string raw_utf8(const std::string& path_gbk, const std::string& sql_utf8) {
  sqlite3* db = nullptr;
  std::string out;
  if (sqlite3_open_v2(bn::text::gbk_to_utf8(path_gbk).c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, sql_utf8.c_str(), -1, &st, nullptr) == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW)
      out.assign(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)),
                 static_cast<size_t>(sqlite3_column_bytes(st, 0)));
    sqlite3_finalize(st);
  }
  sqlite3_close(db);
  return out;
}

inline void write_bytes(const std::string& path_gbk, const std::string& bytes) {
  std::ofstream(fs_path(path_gbk), std::ios::binary) << bytes;
}

// The main database image made by the build, as a path the test program can open.
inline std::string image_path() { return BN_TEST_DB_IMAGE; }

inline bool copy_image(const std::string& to_gbk) {
  std::error_code ec;
  return std::filesystem::copy_file(fs_path(image_path()), fs_path(to_gbk),
                                    std::filesystem::copy_options::overwrite_existing, ec);
}

}  // namespace bn::db::testing
