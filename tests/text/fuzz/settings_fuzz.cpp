// libFuzzer target for settings files: the input is a file's contents followed by a
// section, a key and a value, each after a 0x00 byte (the last three 0x00 bytes split
// them; missing parts are empty). The file is written, read and changed through the
// settings functions:
// - a key read from any contents is a value (no crash, no read past the end);
// - a value written reads back as written when it has nothing a read would drop (blanks
//   or quotes at its ends), and writing it again leaves the file byte for byte the same.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>

#include <unistd.h>

#include "platform/text/files.h"
#include "platform/text/ini.h"

using namespace bn::text;

namespace {

// The settings file of this process, removed when it ends.
struct ScratchFile {
  std::string path = (std::filesystem::temp_directory_path() /
                      ("bn-settings-fuzz-" + std::to_string(getpid()) + ".ini")).string();
  ~ScratchFile() {
    std::error_code ec;
    std::filesystem::remove(path, ec);
  }
};

bool reads_back_whole(std::string_view v) {
  if (v.empty()) return true;
  auto dropped = [](char c) { return c == ' ' || c == '\t' || c == '"' || c == '\''; };
  return !dropped(v.front()) && !dropped(v.back());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string input(reinterpret_cast<const char*>(data), size);
  std::string_view rest(input), parts[3];
  for (int i = 2; i >= 0; --i) {
    const std::size_t zero = rest.rfind('\0');
    if (zero == std::string_view::npos) break;
    parts[i] = rest.substr(zero + 1);
    rest = rest.substr(0, zero);
  }
  const std::string_view contents = rest, section = parts[0], key = parts[1], value = parts[2];
  static const ScratchFile scratch;
  const std::string& path = scratch.path;
  if (!write_file(path, contents)) std::abort();

  (void)ini_read(path, section, key);
  if (!ini_write(path, section, key, value)) return 0;
  if (reads_back_whole(value) && ini_read(path, section, key) != value) std::abort();
  std::string once, twice;
  if (!read_file(path, once) || !ini_write(path, section, key, value) || !read_file(path, twice) || once != twice)
    std::abort();
  return 0;
}
