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
// every other line of the file. The file is read, changed and replaced (write_file_replacing)
// while holding its FileLock (files.h), so a reader sees the old or the new file whole, a
// crash never leaves a cut-off file, and of two processes or threads writing one file at
// once neither loses a change the other made. Returns false, writing nothing, when the
// lock is not had in time, the file is there but cannot be read, or it cannot be replaced.
// Section, key and value must not hold CR or LF, the section neither ']' nor a lone GBK
// lead byte at its end, and the key must not be empty, nor hold '=', nor start with '[':
// such a call writes nothing and returns false (the name would not read back, or the file
// would be garbled).
bool ini_write(std::string_view path, std::string_view section, std::string_view key,
               std::string_view value);

}  // namespace bn::text
