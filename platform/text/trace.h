// A debug trace for the places that fail without telling anyone (an unknown component
// name, a failed query, a GDI+ call that did not return Ok). It is off unless the
// environment variable BN_DEBUG names the channel, in the manner of Wine's WINEDEBUG:
//   BN_DEBUG=forms,db    only those channels
//   BN_DEBUG=all         every channel
// Lines go to stderr (and, in the Windows build, to OutputDebugStringA) as
// "bn:<channel>: <message>". The variable is read once, at the first trace call.
//
// Channels in use: "forms", "db", "gdiplus", "skin", "text".
#pragma once

#include <string_view>

namespace bn::text {

// Whether the channel is on. Cheap after the first call: test it before building a
// message that costs something.
bool trace_on(std::string_view channel);

// Writes one line when the channel is on; nothing otherwise.
void trace(std::string_view channel, std::string_view message);

// Re-reads BN_DEBUG (tests that set the variable after the first call use it).
void trace_reload();

}  // namespace bn::text
