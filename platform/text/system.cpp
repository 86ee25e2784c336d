// The program folder: the executable's, or the one a test chose.
#include "platform/text/system.h"

namespace bn::text {

namespace {

std::string& chosen_program_folder() {
  static std::string folder;
  return folder;
}

}  // namespace

void set_program_folder(std::string_view gbk_path) {
  while (!gbk_path.empty() && (gbk_path.back() == '\\' || gbk_path.back() == '/')) gbk_path.remove_suffix(1);
  chosen_program_folder() = std::string(gbk_path);
}

std::string program_folder() {
  const std::string& chosen = chosen_program_folder();
  return chosen.empty() ? executable_folder() : chosen;
}

}  // namespace bn::text
