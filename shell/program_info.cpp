/*
 * Reads the running executable's version and builds the main window's caption from it.
 */
#include "shell/program_info.h"

#include <windows.h>

#include "platform/text/system.h"

namespace bn::shell {

std::string program_file_version() {
  char path[MAX_PATH] = {};
  const DWORD n = GetModuleFileNameA(nullptr, path, MAX_PATH);
  // A full buffer means the path was cut off, so it counts as failure.
  if (n == 0 || n >= MAX_PATH) return {};
  return text::file_version_text(path);
}

std::string main_window_caption() { return std::string(kProductTitle) + program_file_version(); }

}  // namespace bn::shell
