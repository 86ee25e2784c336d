// The settings file data\setsoft.ini under the program folder: the family name and the
// birth date and time as the user last typed them. Each value is written at once on each
// change; nothing is written at exit. A missing file, section or key reads as empty.
// Portable (the INI layer of platform/text).
#pragma once

#include <string>
#include <string_view>

namespace bn::shell {

// program folder + "\data\setsoft.ini".
std::string settings_file(std::string_view program_folder);

// "编辑框" / "编辑框_姓1".
std::string read_surname(std::string_view program_folder);
bool save_surname(std::string_view program_folder, std::string_view surname);

// The birth boxes' keys in section "年月日".
enum class BirthField { year, month, day, hour, minute };
bool save_birth(std::string_view program_folder, BirthField field, std::string_view text);

}  // namespace bn::shell
