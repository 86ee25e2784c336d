#include "platform/text/files.h"

#include <fstream>
#include <system_error>

#include "platform/text/encoding.h"
#include "platform/text/gbk.h"

namespace bn::text {

std::filesystem::path native_path(std::string_view gbk_path) {
#ifdef _WIN32
  return std::filesystem::path(gbk_to_wide(gbk_path));
#else
  // Only a '\' that stands as a character of its own is a separator: the second byte of
  // a GBK character may be 0x5C too.
  std::string p(gbk_path);
  for (std::size_t i = 0; i < p.size();) {
    const std::size_t n = char_size_at(p, i);
    if (n == 1 && p[i] == '\\') p[i] = '/';
    i += n;
  }
  return std::filesystem::path(gbk_to_utf8(p));
#endif
}

// read_file, write_file_replacing and FileLock need the system's own calls: system_win32.cpp
// and system_posix.cpp.

bool write_file(std::string_view gbk_path, std::string_view bytes) {
  std::ofstream out(native_path(gbk_path), std::ios::binary | std::ios::trunc);
  if (!out) return false;
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  out.flush();
  return static_cast<bool>(out);
}

bool file_exists(std::string_view gbk_path) {
  std::error_code ec;
  return std::filesystem::is_regular_file(native_path(gbk_path), ec);
}

}  // namespace bn::text
