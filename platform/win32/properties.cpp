/*
 * Caches window property values, per thread, for windows with at least one registered watcher. A
 * read fills the window's row on first use, absent results included; writes and removals go to the
 * window first and then update the row. Removing the last watcher or forgetting the window drops
 * the row with its values, so a later row starts empty.
 */
#include "platform/win32/properties.h"

#include <algorithm>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace bn::win32 {

namespace {

struct Row {
  std::vector<WNDPROC> watchers;
  // Name -> value, for each property read or written since the row was made (null: absent).
  std::vector<std::pair<std::string, HANDLE>> values;
};

std::unordered_map<HWND, Row>& rows() {
  thread_local std::unordered_map<HWND, Row> table;
  return table;
}

Row* row_of(HWND hwnd) {
  auto& table = rows();
  const auto found = table.find(hwnd);
  return found == table.end() ? nullptr : &found->second;
}

// Property names are atoms: compared without regard to (ASCII) case.
bool same_name(const std::string& kept, const char* name) {
  const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
  std::size_t i = 0;
  for (; name[i] && i < kept.size(); ++i)
    if (lower(kept[i]) != lower(name[i])) return false;
  // Both names must end together: kept "Hw" against "Hw_lbID" stops at i = 2 with '_' still
  // unread, so a prefix does not match.
  return i == kept.size() && !name[i];
}

// The pointer leads into row.values, so adding or erasing entries can invalidate it.
HANDLE* value_in(Row& row, const char* name) {
  for (auto& [kept, value] : row.values)
    if (same_name(kept, name)) return &value;
  return nullptr;
}

void keep(Row& row, const char* name, HANDLE value) {
  if (HANDLE* kept = value_in(row, name))
    *kept = value;
  else
    row.values.emplace_back(name, value);
}

}  // namespace

HANDLE window_property(HWND hwnd, const char* name) {
  Row* row = hwnd ? row_of(hwnd) : nullptr;
  if (!row) return GetPropA(hwnd, name);
  if (const HANDLE* kept = value_in(*row, name)) return *kept;
  const HANDLE value = GetPropA(hwnd, name);
  row->values.emplace_back(name, value);
  return value;
}

bool set_window_property(HWND hwnd, const char* name, HANDLE value) {
  const bool set = SetPropA(hwnd, name, value) != FALSE;
  if (Row* row = hwnd ? row_of(hwnd) : nullptr) {
    // After a failed SetPropA the entry is dropped instead of trusted, so the next read asks
    // GetPropA again.
    if (set)
      keep(*row, name, value);
    else
      row->values.erase(std::remove_if(row->values.begin(), row->values.end(),
                                       [name](const auto& v) { return same_name(v.first, name); }),
                        row->values.end());
  }
  return set;
}

HANDLE remove_window_property(HWND hwnd, const char* name) {
  const HANDLE removed = RemovePropA(hwnd, name);
  if (Row* row = hwnd ? row_of(hwnd) : nullptr) keep(*row, name, nullptr);
  return removed;
}

std::size_t watched_window_count() { return rows().size(); }

void watch_window(HWND hwnd, WNDPROC by) {
  if (!hwnd || !by) return;
  Row& row = rows()[hwnd];
  // A procedure is listed once however often it registers, so a single unwatch_window takes it
  // off.
  if (std::find(row.watchers.begin(), row.watchers.end(), by) == row.watchers.end()) row.watchers.push_back(by);
}

void unwatch_window(HWND hwnd, WNDPROC by) {
  Row* row = hwnd ? row_of(hwnd) : nullptr;
  if (!row) return;
  std::erase(row->watchers, by);
  // This destroys the Row that row points to; don't use it afterwards.
  if (row->watchers.empty()) rows().erase(hwnd);
}

void forget_window(HWND hwnd) {
  if (hwnd) rows().erase(hwnd);
}

}  // namespace bn::win32
