#pragma once
// The file-system path of a GBK path text, as the rest of the program forms it: on Windows
// the text converted to UTF-16; elsewhere converted to UTF-8 with "\" read as "/".
#include <filesystem>
#include <string_view>

namespace bn::archive {

std::filesystem::path fs_path(std::string_view gbk);

}  // namespace bn::archive
