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
  return bn::skin::Bytes(bytes, bytes + SizeofResource(module, found));
}

bn::skin::Bytes skin_picture_bytes() { return {}; }
bn::skin::Bytes title_button_png() { return {}; }
bn::skin::Bytes nav_item_png(int) { return {}; }

}  // namespace bn::shell
