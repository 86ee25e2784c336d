#include "platform/text/files.h"

#include <exception>
#include <fstream>
#include <iterator>
#include <system_error>

#include "platform/text/encoding.h"

namespace bn::text {

std::filesystem::path native_path(std::string_view gbk_path) {
#ifdef _WIN32
  return std::filesystem::path(gbk_to_wide(gbk_path));
#else
  // Only a '\' that stands as a character of its own is a separator: the second byte of
  // a GBK character may be 0x5C too.
  std::string p(gbk_path);
  for (std::size_t i = 0; i < p.size();) {
    const unsigned char b = static_cast<unsigned char>(p[i]);
    if (b >= 0x81 && b <= 0xFE && i + 1 < p.size()) {
      i += 2;
      continue;
    }
    if (p[i] == '\\') p[i] = '/';
    ++i;
  }
  return std::filesystem::path(gbk_to_utf8(p));
#endif
}

bool read_file(std::string_view gbk_path, std::string& out) {
  out.clear();
  std::ifstream in(native_path(gbk_path), std::ios::binary);
  if (!in) return false;
  // The stream buffer throws on a failed read (a folder opened as a file, an I/O error):
  // report it as a result like every other failure.
  try {
    out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  } catch (const std::exception&) {
    out.clear();
    return false;
  }
  return !in.bad();
}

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
