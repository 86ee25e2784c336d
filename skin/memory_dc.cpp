#include "skin/memory_dc.h"

#include <algorithm>
#include <vector>

#include "skin/registry.h"

namespace bn::skin {

namespace {

// Never destroyed: records that own registered DCs may be freed by static destructors
// at the program's end, in any order with this.
MemoryDcRegistry<HDC, HBITMAP, HGDIOBJ>& registry() {
  static auto* instance = new MemoryDcRegistry<HDC, HBITMAP, HGDIOBJ>;
  return *instance;
}

// Handles of the engine's GDI objects. Callers delete create_dib32's bitmaps themselves,
// so dead handles are dropped whenever the count is read and whenever the list has doubled.
std::vector<HGDIOBJ>& tracked() {
  static auto* handles = new std::vector<HGDIOBJ>;
  return *handles;
}

void drop_dead() {
  auto& handles = tracked();
  handles.erase(std::remove_if(handles.begin(), handles.end(), [](HGDIOBJ h) { return GetObjectType(h) == 0; }),
                handles.end());
}

void track(HGDIOBJ object) {
  static std::size_t prune_at = 64;
  auto& handles = tracked();
  if (!object || std::find(handles.begin(), handles.end(), object) != handles.end()) return;
  handles.push_back(object);
  if (handles.size() >= prune_at) {
    drop_dead();
    prune_at = std::max<std::size_t>(64, 2 * handles.size());
  }
}

}  // namespace

HBITMAP create_dib32(int width, int height) {
  if (width <= 0 || height <= 0) return nullptr;
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  info.bmiHeader.biWidth = width;
  info.bmiHeader.biHeight = height;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  HBITMAP bitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, nullptr, nullptr, 0);
  track(bitmap);
  return bitmap;
}

void register_memory_dc(HDC dc, HBITMAP bitmap, HGDIOBJ previous) {
  if (!registry().enter(dc, bitmap, previous)) return;
  track(dc);
  track(bitmap);
}

bool delete_memory_dc(HDC dc) {
  const auto entry = registry().take(dc);
  if (!entry) return false;
  if (HGDIOBJ held = SelectObject(dc, entry->previous); held && held != HGDI_ERROR) DeleteObject(held);
  DeleteDC(dc);
  return true;
}

std::size_t memory_dc_count() { return registry().size(); }

long engine_gdi_objects() {
  drop_dead();
  return static_cast<long>(tracked().size());
}

HDC new_registered_dc(int width, int height) {
  const HBITMAP bitmap = create_dib32(width, height);
  if (!bitmap) return nullptr;
  const HDC dc = CreateCompatibleDC(nullptr);
  if (!dc) {
    DeleteObject(bitmap);
    return nullptr;
  }
  register_memory_dc(dc, bitmap, SelectObject(dc, bitmap));
  return dc;
}

}  // namespace bn::skin
