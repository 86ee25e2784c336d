// What the program's data files under the program folder look like: whether the main
// database is missing, damaged or sound, and which skin files are missing. Reading only;
// no Win32 (install_data_files in data_install.h does the writing).
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace bn::shell {

// Paths under the program folder.
inline constexpr std::string_view kDataFolder = "\\data";
inline constexpr std::string_view kDatabaseFile = "\\data\\data.dll";
inline constexpr std::string_view kDamagedSuffix = ".damaged";
inline constexpr std::string_view kSkinFolder = "\\Dskin";
inline constexpr std::string_view kSkinList = "\\Dskin\\Dskin.xml";

// The tables the program reads from the main database.
inline constexpr std::string_view kDatabaseTables[] = {"诗词", "N81", "SC", "mz"};

enum class DatabaseState {
  missing,  // no file of that name (a folder of that name counts as missing)
  damaged,  // a file that does not open as a database or lacks one of the tables
  sound,
};

// The state of the database file at `path` (GBK). The file is opened and read, never
// written.
DatabaseState check_database(std::string_view path);

// The skin files missing under `program_folder`, as paths relative to it (each starting
// with "\"): the list "\Dskin\Dskin.xml" alone when it is missing or not readable XML;
// otherwise "bk.jpg", "small.jpg" and "conf.ini" of every listed skin that lacks them
// ("\Dskin\<id>\bk.jpg" ...), in list order. A listed id that is no plain folder name
// (is_skin_id in skin_choice.h) names no folder and is passed over.
// Empty when the skins are whole.
std::vector<std::string> missing_skin_files(std::string_view program_folder);

}  // namespace bn::shell
