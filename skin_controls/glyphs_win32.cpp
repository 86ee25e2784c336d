#include "skin_controls/glyphs.h"

#include <cstdint>
#include <vector>

#include "platform/win32/gdi.h"
#include "skin/memory_dc.h"

namespace bn::skin_controls {

namespace {

#include "resources/scroll_arrows.inc"

template <std::size_t N>
bn::gdiplus::Bytes bytes_of(const unsigned char (&data)[N]) {
  return bn::gdiplus::Bytes(data, data + N);
}

}  // namespace

bool load_glyph(Glyph glyph, bn::gdiplus::GdipBitmap& bitmap) {
  switch (glyph) {
    case Glyph::up:
      return bitmap.create_from_bytes(bytes_of(kUpArrowPng));
    case Glyph::down:
      return bitmap.create_from_bytes(bytes_of(kDownArrowPng));
    case Glyph::left:
      return bitmap.create_from_bytes(bytes_of(kLeftArrowPng));
    case Glyph::right:
      return bitmap.create_from_bytes(bytes_of(kRightArrowPng));
  }
  return false;
}

void copy_keyed(HDC target, int x, int y, int w, int h, HDC source, bn::skin::Colorref key) {
  if (!target || !source || w <= 0 || h <= 0) return;
  // GDI's keyed copy compares the alpha byte too: make every key pixel exactly the key
  // with alpha 0 in a copy first.
  BITMAPINFO info{};
  info.bmiHeader = {sizeof info.bmiHeader, w, -h, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
  void* bits = nullptr;
  bn::win32::GdiObject<HBITMAP> bitmap(CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
  bn::win32::MemoryDc copy;
  if (!bitmap || !bits || !copy) return;
  bn::win32::Selection selected(copy, bitmap.get());
  BitBlt(copy, 0, 0, w, h, source, 0, 0, SRCCOPY);
  GdiFlush();
  const std::uint32_t dib_key = (key & 0xFFu) << 16 | (key & 0xFF00u) | ((key >> 16) & 0xFFu);
  auto* pixels = static_cast<std::uint32_t*>(bits);
  const std::size_t count = static_cast<std::size_t>(w) * static_cast<std::size_t>(h);
  for (std::size_t p = 0; p < count; ++p)
    if ((pixels[p] & 0xFFFFFFu) == dib_key) pixels[p] = dib_key;
  GdiTransparentBlt(target, x, y, w, h, copy, 0, 0, w, h, key);
}

}  // namespace bn::skin_controls
