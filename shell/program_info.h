// Facts about the running program: its title and version.
#pragma once
#include <string>

namespace bn::shell {

// The product title shown in the main window's caption.
inline constexpr const char* kProductTitle = "澜禾谷宝宝取名软件";

// The program's file version from its own version resource, as four numbers joined
// by "." ("1.2.1.6"); empty when the resource cannot be read.
std::string program_file_version();

// The main window's caption: the product title followed by the file version.
std::string main_window_caption();

}  // namespace bn::shell
