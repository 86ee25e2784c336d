// The program's data files under the program folder, checked and installed at the main
// window's first activation: the main database "data\data.dll" and the unpacked skins
// "Dskin" (the list "Dskin\Dskin.xml" and one folder per skin it lists). Both are carried
// inside the program and written out when missing or damaged; each is checked on its own.
//
//   auto result = bn::shell::install_data_files(program_folder(), [](const std::string& m) {
//     show_message_box(m);  // GBK text naming the file at fault
//   });
//   if (result.database_ok) connection.open(program_folder() + "\\data\\data.dll");
#pragma once

#include <functional>
#include <string>

namespace bn::shell {

struct InstallResult {
  bool database_ok = false;  // "data\data.dll" is in place and opens with its tables
  bool skins_ok = false;     // every skin file the list names is in place
};

// Checks and installs "data\data.dll" and "Dskin" under `program_folder` (GBK path, no
// trailing backslash):
// - a missing database is written to a temporary file in "data" and renamed over, so an
//   interrupted start never leaves a partial file in its place;
// - one that does not open or lacks a table the program reads is damaged: it is renamed
//   to "data.dll.damaged" (replacing an older one), installed afresh, and the user told;
// - temporary files "data.dll.*.tmp" an interrupted install left in "data" are removed;
// - a skin list "Dskin\Dskin.xml" that is not readable XML is renamed to
//   "Dskin.xml.damaged" (replacing an older one), the shipped list written, and the user told;
// - missing skin files are unpacked from the archive held in memory (no "Dskin.zip" is
//   written); skin files already there, which the user may have changed, are kept;
// - the "data" folder is given the read-only, hidden and system attributes every time.
// Every failure is told once through `tell` (a Chinese GBK message naming the file); the
// program runs on without the database when database_ok is false. A start that finds
// everything in place writes nothing.
InstallResult install_data_files(const std::string& program_folder,
                                 const std::function<void(const std::string&)>& tell);

}  // namespace bn::shell
