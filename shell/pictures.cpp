/*
 * Reads pictures embedded in the running program as byte copies, giving empty bytes when a lookup
 * or load fails.
 */
#include "shell/pictures.h"

#include <windows.h>

#include "resources/resource_ids.h"

namespace bn::shell {

bn::skin::Bytes resource_bytes(int id) {
  if (id <= 0) return {};
  const HMODULE module = GetModuleHandleA(nullptr);
  const HRSRC found = FindResourceA(module, MAKEINTRESOURCEA(id), MAKEINTRESOURCEA(10) /* RT_RCDATA */);
  if (!found) return {};
  const HGLOBAL loaded = LoadResource(module, found);
  const auto* bytes = static_cast<const std::uint8_t*>(loaded ? LockResource(loaded) : nullptr);
  if (!bytes) return {};
  // The resource's memory belongs to the module and needs no freeing; the caller gets its own
  // copy.
  return bn::skin::Bytes(bytes, bytes + SizeofResource(module, found));
}

bn::skin::Bytes skin_picture_bytes() { return resource_bytes(IDR_MAIN_SKIN_PICTURE); }
bn::skin::Bytes title_button_png() { return resource_bytes(IDR_SKIN_BUTTON_PICTURE); }
bn::skin::Bytes skin_tick_png() { return resource_bytes(IDR_SKIN_TICK_PICTURE); }
bn::skin::Bytes nav_item_png(int item) {
  // The navigation pictures' ids must be consecutive, as item 3 reads the first id plus 2.
  return item >= 1 && item <= 9 ? resource_bytes(IDR_NAV_PICTURE_1 + item - 1) : bn::skin::Bytes{};
}

}  // namespace bn::shell
