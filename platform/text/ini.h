// Settings files in the format of Windows' profile functions (GetPrivateProfileStringA /
// WritePrivateProfileStringA): GBK text, "[section]" lines and "key=value" lines, CRLF line
// ends. Section and key names are matched without regard to ASCII letter case. A file
// written here reads back through Windows' functions and the other way round.
//
// Paths are GBK texts as the program builds them ("...\data\setsoft.ini"); see
// native_path() in files.h for how they reach the file system.
#pragma once

#include <string>
#include <string_view>

namespace bn::text {

// The value of key in section; the empty text when the file, the section or the key is
// missing. Blanks around the value are dropped, and one pair of matching quotes around
// it, as Windows does.
std::string ini_read(std::string_view path, std::string_view section, std::string_view key);

// Sets key in section to value, creating the file and the section when missing, and keeps
// every other line of the file. The new content goes to a fresh file beside the old one,
// which then replaces it, so a crash mid-write never leaves a cut-off settings file.
// Returns false when the file cannot be written. Section, key and value must not hold CR
// or LF, nor the key '=' nor the section ']', and the key must not be empty: such a call
// writes nothing and returns false (it would garble the file).
bool ini_write(std::string_view path, std::string_view section, std::string_view key,
               std::string_view value);

}  // namespace bn::text
