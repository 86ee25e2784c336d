// The few services that need the operating system's own calls. The Windows build uses
// Win32; the native build has stand-ins good enough for tests.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/text/datetime.h"

namespace bn::text {

// The program folder, without a trailing separator, as GBK text: where the program keeps
// its settings, its `data` folder and its `Dskin` skins. It is the folder of the running
// executable unless set_program_folder chose another.
std::string program_folder();
// Points program_folder at `gbk_path` (trailing separators dropped); the empty text goes
// back to the executable's folder. Set it on the interface thread before the program's
// windows start (tests run the program's windows on a scratch folder this way).
//
//   bn::test::ScratchDir folder("settings");
//   bn::text::set_program_folder(folder.text());   // data\setsoft.ini now goes there
void set_program_folder(std::string_view gbk_path);
// The folder of the running executable, whatever set_program_folder said.
std::string executable_folder();
// The temporary folder, with a trailing separator, as GBK text.
std::string temp_folder();
// Sets the system clock to a local date-time; false when the date-time is the zero
// date-time or invalid, or the system refuses (missing rights). Always false natively.
bool set_system_clock(DateTime local);
// Sets the attributes of a file or folder (Windows FILE_ATTRIBUTE_* bits, e.g. 7 for
// read-only, hidden and system); false on failure. Natively there are none: false.
bool set_file_attributes(std::string_view gbk_path, unsigned attributes);
// The file version of a program file as four numbers joined by "." ("1.0.1.6"); the
// empty text when the file has no version information (always, natively).
std::string file_version_text(std::string_view gbk_path);
// A millisecond clock (wall clock natively, the tick count on Windows).
std::uint64_t clock_milliseconds();
// Moves `from` over `to`, replacing it in one step; false on failure. On Windows a target
// held open by another program is tried again for a few seconds. To write a file whole,
// use write_file_replacing (files.h).
bool replace_file(std::string_view from_gbk_path, std::string_view to_gbk_path);

}  // namespace bn::text
