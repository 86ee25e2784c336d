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
// A millisecond clock (wall clock natively, the tick count on Windows).
std::uint64_t clock_milliseconds();
// Moves `from` over `to`, replacing it in one step; false on failure.
bool replace_file(std::string_view from_gbk_path, std::string_view to_gbk_path);

}  // namespace bn::text
