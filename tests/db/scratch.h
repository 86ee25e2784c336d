// Scratch databases for the database layer's tests: a private temporary folder per test
// and a way to build a database from an SQL script.
#pragma once

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "empty_database.h"
#include "platform/db/database.h"
#include "platform/text/encoding.h"
#include "platform/text/gbk.h"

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

// Creates a database file and runs a GBK script of SQL statements in it, one statement
// at a time (statements end with ";" outside quotes). Returns the error text, empty on
// success.
inline std::string make_database(const std::string& path_gbk, const std::string& script_gbk) {
  {
    std::ofstream out(fs_path(path_gbk), std::ios::binary);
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
