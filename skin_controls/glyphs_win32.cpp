#include "skin_controls/glyphs.h"

#include <cstdint>
#include <cstring>
#include <vector>

#include "platform/win32/gdi.h"
#include "skin/memory_dc.h"
#include "skin_controls/list_logic.h"

namespace bn::skin_controls {

namespace {

// A top-down 32-bit DIB section of w x h selected into a memory DC of its own, its pixels
// readable as 0x??RRGGBB.
struct Scratch {
  bn::win32::MemoryDc dc;
  bn::win32::GdiObject<HBITMAP> bitmap;
  std::uint32_t* pixels = nullptr;
  HGDIOBJ previous = nullptr;

  Scratch(int w, int h) {
    BITMAPINFO info{};
    info.bmiHeader = {sizeof info.bmiHeader, w, -h, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    void* bits = nullptr;
    bitmap.reset(CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
    if (bitmap && bits && dc) {
      pixels = static_cast<std::uint32_t*>(bits);
      previous = SelectObject(dc, bitmap.get());
    }
  }
  ~Scratch() {
    if (previous) SelectObject(dc, previous);
  }
  Scratch(const Scratch&) = delete;
  Scratch& operator=(const Scratch&) = delete;
  explicit operator bool() const { return pixels != nullptr; }
};

#include "resources/scroll_arrows.inc"

template <std::size_t N>
bn::gdiplus::Bytes bytes_of(const unsigned char (&data)[N]) {
  return bn::gdiplus::Bytes(data, data + N);
}

bool decode_png(Glyph glyph, bn::gdiplus::GdipBitmap& bitmap) {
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

// A glyph's picture as decoded from its PNG: pixels in the decoder's format, kept for the
// program's life (memory only, no GDI+ object), with the resolution the size it is drawn
// at comes from. Width 0 until a decode succeeds.
struct DecodedGlyph {
  int width = 0, height = 0, stride = 0, format = 0;
  float dpi_x = 0, dpi_y = 0;
  std::vector<std::uint8_t> pixels;
};

const DecodedGlyph& decoded(Glyph glyph) {
  static DecodedGlyph table[4];
  DecodedGlyph& d = table[static_cast<int>(glyph) & 3];
  if (d.width > 0) return d;
  bn::gdiplus::GdipBitmap png;
  if (!decode_png(glyph, png)) return d;
  const int w = static_cast<int>(png.get_width()), h = static_cast<int>(png.get_height());
  const int format = png.get_pixel_format();
  // Only a 32-bit format without a palette is kept this way.
  constexpr int kIndexed = 0x10000;
  if ((format & kIndexed) || ((format >> 8) & 0xFF) != 32) return d;
  bn::gdiplus::BitmapData data;
  if (w <= 0 || h <= 0 || !png.lock_bits({0, 0, w, h}, bn::gdiplus::kImageLockModeRead, format, data)) return d;
  const int stride = data.stride < 0 ? -data.stride : data.stride;
  std::vector<std::uint8_t> pixels(static_cast<std::size_t>(stride) * static_cast<std::size_t>(h));
  for (int row = 0; row < h; ++row)
    std::memcpy(pixels.data() + static_cast<std::size_t>(row) * static_cast<std::size_t>(stride),
                static_cast<const std::uint8_t*>(data.scan0) + static_cast<std::ptrdiff_t>(row) * data.stride,
                static_cast<std::size_t>(stride));
  png.unlock_bits(data);
  d = {w, h, stride, format, png.get_horizontal_resolution(), png.get_vertical_resolution(), std::move(pixels)};
  return d;
}

}  // namespace

bool load_glyph(Glyph glyph, bn::gdiplus::GdipBitmap& bitmap) {
  // A bitmap over the kept pixels (GDI+ only reads them) draws as the decoded one did.
  const DecodedGlyph& d = decoded(glyph);
  if (d.width <= 0) return decode_png(glyph, bitmap);
  return bitmap.create_from_scan0(d.width, d.height, d.stride, d.format, const_cast<std::uint8_t*>(d.pixels.data())) &&
         bitmap.set_resolution(d.dpi_x, d.dpi_y);
}

void copy_keyed(HDC target, int x, int y, int w, int h, HDC source, bn::skin::Colorref key, int source_x,
                int source_y) {
  if (!target || !source || w <= 0 || h <= 0) return;
  // GDI's keyed copy compares the alpha byte too: make every key pixel exactly the key
  // with alpha 0 in a copy first.
  Scratch copy(w, h);
  if (!copy) return;
  BitBlt(copy.dc, 0, 0, w, h, source, source_x, source_y, SRCCOPY);
  GdiFlush();
  const std::uint32_t dib_key = (key & 0xFFu) << 16 | (key & 0xFF00u) | ((key >> 16) & 0xFFu);
  const std::size_t count = static_cast<std::size_t>(w) * static_cast<std::size_t>(h);
  for (std::size_t p = 0; p < count; ++p)
    if ((copy.pixels[p] & 0xFFFFFFu) == dib_key) copy.pixels[p] = dib_key;
  GdiTransparentBlt(target, x, y, w, h, copy.dc, 0, 0, w, h, key);
}

void lay_native_content(HDC target, int w, int h, const std::function<void(HDC dc, COLORREF ground)>& render) {
  if (!target || w <= 0 || h <= 0) return;
  Scratch on_black(w, h), on_white(w, h), under(w, h);
  if (!on_black || !on_white || !under) return;
  const RECT all{0, 0, w, h};
  for (Scratch* scratch : {&on_black, &on_white}) {
    const COLORREF ground = scratch == &on_black ? RGB(0, 0, 0) : RGB(255, 255, 255);
    if (const bn::win32::GdiObject<HBRUSH> brush(CreateSolidBrush(ground)); brush) FillRect(scratch->dc, &all, brush.get());
    SetBkColor(scratch->dc, ground);
    render(scratch->dc, ground);
  }
  BitBlt(under.dc, 0, 0, w, h, target, 0, 0, SRCCOPY);
  GdiFlush();
  const std::size_t count = static_cast<std::size_t>(w) * static_cast<std::size_t>(h);
  for (std::size_t p = 0; p < count; ++p)
    under.pixels[p] = lay_over(on_black.pixels[p], on_white.pixels[p], under.pixels[p]);
  BitBlt(target, 0, 0, w, h, under.dc, 0, 0, SRCCOPY);
}

}  // namespace bn::skin_controls
