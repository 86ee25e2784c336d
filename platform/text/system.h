// The few services that need the operating system's own calls. The Windows build uses
// Win32; the native build has stand-ins good enough for tests.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/text/datetime.h"

namespace bn::text {

// The folder of the running program, without a trailing separator, as GBK text.
std::string program_folder();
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
