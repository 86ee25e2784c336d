// Stand-ins for the native build, where the program never runs for users.
#include <time.h>

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "platform/text/encoding.h"
#include "platform/text/files.h"
#include "platform/text/system.h"

namespace bn::text {

std::string program_folder() {
  std::error_code ec;
  std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (ec) return ".";
  return utf8_to_gbk(exe.parent_path().string());
}

std::string temp_folder() {
  const char* dir = std::getenv("TMPDIR");
  std::string d = dir && *dir ? dir : "/tmp";
  if (d.back() != '/') d += '/';
  return utf8_to_gbk(d);
}

bool set_system_clock(DateTime) { return false; }

bool set_file_attributes(std::string_view, unsigned) { return false; }

std::string file_version_text(std::string_view) { return {}; }

std::uint64_t clock_milliseconds() {
  timespec ts{};
  clock_gettime(CLOCK_REALTIME, &ts);
  return static_cast<std::uint64_t>(ts.tv_sec) * 1000u + static_cast<std::uint64_t>(ts.tv_nsec) / 1000000u;
}

bool replace_file(std::string_view from_gbk_path, std::string_view to_gbk_path) {
  std::error_code ec;
  std::filesystem::rename(native_path(from_gbk_path), native_path(to_gbk_path), ec);
  return !ec;
}

}  // namespace bn::text
