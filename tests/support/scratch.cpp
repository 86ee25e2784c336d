/*
 * Makes a randomly named folder under the temporary folder, reads and writes files in it by name,
 * and deletes it on destruction. Names are GBK text; fs_path and gbk_path are where they change to
 * and from the file system's encoding.
 */
#include "tests/support/scratch.h"

#include <fstream>
#include <iterator>
#include <random>

#include "platform/text/encoding.h"

namespace bn::test {

namespace fs = std::filesystem;

fs::path fs_path(std::string_view gbk) {
#ifdef _WIN32
  return fs::path(bn::text::gbk_to_wide(gbk));
#else
  return fs::path(bn::text::gbk_to_utf8(gbk));
#endif
}

std::string gbk_path(const fs::path& path) {
#ifdef _WIN32
  return bn::text::wide_to_gbk(path.wstring());
#else
  return bn::text::utf8_to_gbk(path.string());
#endif
}

ScratchDir::ScratchDir(std::string_view tag) {
  std::error_code ec;
  const fs::path base = fs::temp_directory_path(ec);
  std::random_device seed;
  std::mt19937 random(seed());
  for (int attempt = 0; attempt < 100; ++attempt) {
    path_ = base / ("bn-" + std::string(tag) + "-" + std::to_string(random() % 1000000000u));
    // False also when the folder already exists, so a name in use leads to another draw and two
    // objects never share a folder.
    if (fs::create_directory(path_, ec)) return;
  }
  path_.clear();  // no folder: every file path then fails to open, and the test with it
}

ScratchDir::~ScratchDir() {
  if (path_.empty()) return;
  std::error_code ec;
  fs::permissions(path_, fs::perms::owner_all, fs::perm_options::add, ec);
  // The iterator enters a folder only on increment, after the loop body has restored that folder's
  // permissions. Without them a locked folder could be neither listed nor emptied by remove_all.
  for (auto it = fs::recursive_directory_iterator(path_, ec); !ec && it != fs::recursive_directory_iterator();
       it.increment(ec))
    fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, ec);
  fs::remove_all(path_, ec);
}

std::string ScratchDir::text() const { return gbk_path(path_); }

std::string ScratchDir::file(std::string_view name_gbk) const {
  return text() + static_cast<char>(fs::path::preferred_separator) + std::string(name_gbk);
}

bool ScratchDir::write(std::string_view name_gbk, std::string_view bytes) const {
  std::ofstream out(fs_path(file(name_gbk)), std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  return static_cast<bool>(out.flush());
}

std::string ScratchDir::read(std::string_view name_gbk) const {
  std::ifstream in(fs_path(file(name_gbk)), std::ios::binary);
  if (!in) return {};
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace bn::test
