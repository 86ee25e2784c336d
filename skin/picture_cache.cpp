/*
 * Keeps a short list of decoded ARGB pictures, looked up by their complete encoded bytes, and
 * wraps their pixels in GDI+ bitmaps. bitmap_of is the main path: a hit wraps kept pixels, a miss
 * decodes, stores the outcome and returns the fresh bitmap. Callers that already have the pixels
 * can store them through keep_decoded_picture instead. Pixels are shared by reference count, so
 * eviction does not invalidate a picture a caller still holds.
 */
#include "skin/picture_cache.h"

#include <algorithm>
#include <cstring>
#include <list>
#include <utility>

namespace bn::skin {

using namespace bn::gdiplus;

namespace {

constexpr std::size_t kKeptPictures = 8;

struct Entry {
  Bytes bytes;
  PictureRef picture;  // null: the bytes decode to another format (or not at all)
};

// Most recently used first.
std::list<Entry>& entries() {
  static std::list<Entry> kept;
  return kept;
}

// Moves a match to the front, so a hit is returned as begin() and the back of the list is the
// least recently used entry.
std::list<Entry>::iterator find_entry(const Bytes& bytes) {
  auto& kept = entries();
  const auto it = std::find_if(kept.begin(), kept.end(), [&](const Entry& e) { return e.bytes == bytes; });
  if (it != kept.end() && it != kept.begin()) kept.splice(kept.begin(), kept, it);
  return it == kept.end() ? kept.end() : kept.begin();
}

void add_entry(const Bytes& bytes, PictureRef picture) {
  auto& kept = entries();
  const auto it = find_entry(bytes);
  // Replaces the picture in place so that the same bytes never occupy two entries. References
  // handed out earlier still own the old pixels.
  if (it != kept.end()) {
    it->picture = std::move(picture);
    return;
  }
  kept.push_front({bytes, std::move(picture)});
  // Each call adds at most one entry, so removing one is enough to restore the limit.
  if (kept.size() > kKeptPictures) kept.pop_back();
}

// The decoded form of a freshly decoded ARGB bitmap; none for any other format.
std::optional<DecodedPicture> pixels_of(GdipBitmap& bitmap) {
  if (bitmap.get_pixel_format() != kPixelFormat32bppArgb) return std::nullopt;
  DecodedPicture picture;
  picture.width = bitmap.get_width();
  picture.height = bitmap.get_height();
  if (!read_argb_pixels(bitmap, picture.width, picture.height, picture.pixels)) return std::nullopt;
  picture.opaque = all_opaque(picture.pixels);
  return picture;
}

// Copies the pixels out of the bitmap, so the result does not depend on the bitmap's lifetime.
// Null for another format or a failed read.
PictureRef decode_kept(GdipBitmap& bitmap) {
  std::optional<DecodedPicture> picture = pixels_of(bitmap);
  return picture ? std::make_shared<const DecodedPicture>(std::move(*picture)) : nullptr;
}

}  // namespace

bool all_opaque(const std::vector<std::uint32_t>& pixels) {
  // The alpha is the top byte: 0xFF102030 passes, 0x80102030 does not. An empty vector counts as
  // opaque.
  return std::all_of(pixels.begin(), pixels.end(), [](std::uint32_t p) { return (p >> 24) == 0xFF; });
}

// Tries up to three ways, from cheapest to most general: a direct read of an opaque format, a GDI+
// conversion into `pixels`, then a conversion into GDI+'s own buffer with a copy row by row. A
// failed attempt falls through to the next.
bool read_argb_pixels(GdipBitmap& bitmap, int width, int height, std::vector<std::uint32_t>& pixels) {
  pixels.clear();
  if (width <= 0 || height <= 0) return false;
  const Rect all{0, 0, width, height};
  const std::size_t count = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
  // Opaque formats are read as they are and given their alpha here (GDI+'s conversion
  // to ARGB does the same, pixel by pixel and much more slowly).
  const int format = bitmap.get_pixel_format();
  if (format == kPixelFormat24bppRgb || format == kPixelFormat32bppRgb) {
    BitmapData own;
    if (bitmap.lock_bits(all, kImageLockModeRead, format, own) && own.scan0) {
      pixels.resize(count);
      const int step = format == kPixelFormat24bppRgb ? 3 : 4;
      for (int y = 0; y < height; ++y) {
        // Rows are found by stride, not by width, because they may be padded: five 24-bit pixels
        // take 15 bytes in a 16-byte row.
        const auto* in = static_cast<const std::uint8_t*>(own.scan0) + static_cast<std::ptrdiff_t>(y) * own.stride;
        std::uint32_t* out = pixels.data() + static_cast<std::size_t>(y) * width;
        // The bytes lie in memory as blue, green, red, so 10 20 30 (hex) becomes 0xFF302010. The
        // fourth byte of the 32-bit format is skipped, as it holds no alpha.
        for (int x = 0; x < width; ++x, in += step)
          out[x] =
              0xFF000000u | static_cast<std::uint32_t>(in[2]) << 16 | static_cast<std::uint32_t>(in[1]) << 8 | in[0];
      }
      bitmap.unlock_bits(own);
      return true;
    }
  }
  pixels.resize(count);
  // GDI+ converts straight into our rows.
  BitmapData data;
  data.width = static_cast<std::uint32_t>(width);
  data.height = static_cast<std::uint32_t>(height);
  data.stride = width * 4;
  data.pixel_format = kPixelFormat32bppArgb;
  data.scan0 = pixels.data();
  // With the user-buffer flag GDI+ fills the memory described in `data`, so `pixels` must not be
  // resized between lock and unlock.
  if (bitmap.lock_bits(all, kImageLockModeRead | kImageLockModeUserInputBuf, kPixelFormat32bppArgb, data)) {
    bitmap.unlock_bits(data);
    return true;
  }
  // Else through GDI+'s own buffer.
  BitmapData own;
  if (!bitmap.lock_bits(all, kImageLockModeRead, kPixelFormat32bppArgb, own) || !own.scan0) {
    pixels.clear();
    return false;
  }
  for (int y = 0; y < height; ++y)
    std::memcpy(pixels.data() + static_cast<std::size_t>(y) * width,
                static_cast<const std::uint8_t*>(own.scan0) + static_cast<std::ptrdiff_t>(y) * own.stride,
                static_cast<std::size_t>(width) * 4);
  bitmap.unlock_bits(own);
  return true;
}

// The bitmap is only a by-product here; the returned reference keeps the pixels alive after it is
// gone.
PictureRef decoded_picture(const Bytes& bytes) {
  GdipBitmap bitmap;
  PictureRef kept;
  bitmap_of(bytes, bitmap, kept);
  return kept;
}

void keep_decoded_picture(const Bytes& bytes, DecodedPicture picture) {
  if (bytes.empty() || picture.width <= 0 || picture.height <= 0) return;
  add_entry(bytes, std::make_shared<const DecodedPicture>(std::move(picture)));
}

void keep_decoded_picture(const Bytes& bytes, PictureRef picture) {
  if (bytes.empty() || !picture || picture->width <= 0 || picture->height <= 0) return;
  add_entry(bytes, std::move(picture));
}

// Drops only the cache's own references; pixels still held by a caller live on until that caller
// lets go.
void release_decoded_pictures() { entries().clear(); }

// Touches no list entry, which is what lets it run outside the user-interface thread.
std::optional<DecodedPicture> decode_for_keeping(const Bytes& bytes) {
  GdipBitmap bitmap;
  if (bytes.empty() || !bitmap.create_from_bytes(bytes)) return std::nullopt;
  return pixels_of(bitmap);
}

// GDI+ takes a non-const pointer and uses the pixels in place, so the bitmap must only be read
// from: drawing into it would alter the picture for every holder.
bool wrap_pixels(const DecodedPicture& picture, GdipBitmap& bitmap) {
  return bitmap.create_from_scan0(picture.width, picture.height, picture.width * 4, kPixelFormat32bppArgb,
                                  const_cast<std::uint32_t*>(picture.pixels.data()));
}

bool bitmap_of(const Bytes& bytes, GdipBitmap& bitmap, PictureRef& kept) {
  kept = nullptr;
  if (bytes.empty()) return false;
  if (const auto it = find_entry(bytes); it != entries().end()) {
    kept = it->picture;
    // A null picture records that these bytes gave no ARGB pixels. They are decoded again at each
    // use, but the attempt to extract pixels is not repeated.
    return kept ? wrap_pixels(*kept, bitmap) : bitmap.create_from_bytes(bytes);
  }
  const bool decoded = bitmap.create_from_bytes(bytes);
  if (decoded) kept = decode_kept(bitmap);
  // Stored even when decoding failed, with a null picture. On this first use the caller gets the
  // freshly decoded bitmap, not one over the kept pixels.
  add_entry(bytes, kept);
  return decoded;
}

void copy_opaque_picture(HDC dc, const DecodedPicture& picture, int x, int y) {
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  info.bmiHeader.biWidth = picture.width;
  info.bmiHeader.biHeight = -picture.height;  // top-down
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  // SRCCOPY does no blending and ignores alpha, so the result matches a GDI+ draw only for an
  // opaque picture.
  StretchDIBits(dc, x, y, picture.width, picture.height, 0, 0, picture.width, picture.height, picture.pixels.data(),
                &info, DIB_RGB_COLORS, SRCCOPY);
}

}  // namespace bn::skin
