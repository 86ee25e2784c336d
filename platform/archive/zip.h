#pragma once
// Extraction of a ZIP archive held in memory.
#include <string>
#include <string_view>

namespace bn::archive {

// Writes every entry of the ZIP archive `data` under `folder` (a GBK path; created when
// missing), keeping the entries' GBK names and their folder structure, replacing files of
// the same name. A name that the archive marks as UTF-8 is written as its GBK form.
//
// The whole archive is refused, and nothing is written, when an entry name is absolute,
// starts with a drive letter, holds a ":" or a ".." segment, a segment ending in a dot or
// a blank, or a segment that Windows takes for a device (CON, PRN, AUX, NUL, COM1-9,
// LPT1-9, CONIN$, CONOUT$, in any case and with any extension); when two entries share or
// overlap their local data; when the entries would unpack to more than the free space of
// the folder's volume; or when a record cannot be read. An archive of no entries (only its
// end record) succeeds and writes nothing.
// Entries are then unpacked into a fresh staging folder inside `folder`; a damaged
// archive (bad data, wrong CRC, sizes that lie, unsupported method) removes the staging
// folder and leaves `folder` untouched. Only when every entry has been unpacked are the
// files moved into place; should a move fail (a file in use, a folder where a file must
// go), the result is false and the entries moved before it stay in place.
//
// Returns true when every entry is in place.
bool extract_zip(std::string_view data, const std::string& folder);

// Whether `name` (an entry name, GBK, "/" or "\" separated) stays inside the folder it is
// extracted into and names a plain file or folder there on Windows.
bool is_safe_entry_name(std::string_view name);

}  // namespace bn::archive
