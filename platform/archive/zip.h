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
// starts with a drive letter, holds a ":" or a ".." segment, or is otherwise unusable.
// Entries are first unpacked into a fresh staging folder inside `folder`; a damaged
// archive (bad structure, bad data, wrong CRC, unsupported method) removes the staging
// folder and leaves `folder` untouched. Only when every entry has been unpacked are the
// files moved into place; should a move fail (a file in use, a folder where a file must
// go), the result is false and the entries moved before it stay in place.
//
// Returns true when every entry is in place.
bool extract_zip(std::string_view data, const std::string& folder);

// Whether `name` (an entry name, GBK, "/" or "\" separated) stays inside the folder it is
// extracted into.
bool is_safe_entry_name(std::string_view name);

}  // namespace bn::archive
