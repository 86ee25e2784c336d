// Paths as the program builds them (GBK text with '\' separators) on the file system.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace bn::text {

// Windows: the path converted from GBK to UTF-16 (so it works whatever the ANSI code page).
// Elsewhere: '\' becomes '/', and the text is converted from GBK to UTF-8.
std::filesystem::path native_path(std::string_view gbk_path);

// Whole-file helpers; read gives false when the file cannot be read.
bool read_file(std::string_view gbk_path, std::string& out);
bool write_file(std::string_view gbk_path, std::string_view bytes);
// Replaces the file with the bytes in one step: the data goes to a temporary file of a
// unique name beside the target, created exclusively, is flushed to the disk, and then
// takes the target's place. A reader sees the old file or the new one, never a part.
// (Implementation and the full promise: files.cpp.)
bool write_file_replacing(std::string_view gbk_path, std::string_view bytes);
bool file_exists(std::string_view gbk_path);

}  // namespace bn::text
