// Decoded pictures kept for the painters that draw the same encoded picture again and
// again: the skin picture, a window's own picture and the title buttons' pictures. A kept
// picture is found only for the very bytes it was decoded from (a copy of them is kept
// with it), so a skin_picture or own picture that changes, by set_skin or by any other
// assignment, is decoded anew at its next use.
//
//   GdipBitmap bitmap;
//   PictureRef kept;
//   if (bitmap_of(skin_picture, bitmap, kept)) graphics.draw_image_rect_i(bitmap, x, y, w, h);
//
// Only pictures GDI+ decodes to 32-bit ARGB are kept (PNGs with alpha, among them every
// picture set_skin makes): a GDI+ bitmap over the kept pixels is then the bitmap a fresh
// decode gives, pixel for pixel and in the same format, so whatever is drawn from it
// looks the same. Other pictures are decoded at every use, as before. Bitmaps made over
// kept pixels are meant for drawing into a given rectangle (their resolution is GDI+'s
// default). The cache holds memory only (no GDI or GDI+ object), at most a few pictures,
// the least recently used going first; it lives until release_decoded_pictures or the
// program's end. User-interface thread only.
#pragma once

#include <windows.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "gdiplus/gdiplus.h"
#include "skin/theme.h"

namespace bn::skin {

struct DecodedPicture {
  int width = 0, height = 0;
  std::vector<std::uint32_t> pixels;  // ARGB (not premultiplied), top-down rows of `width`
  bool opaque = false;                // every pixel's alpha is 255
};
using PictureRef = std::shared_ptr<const DecodedPicture>;

// Whether every pixel of the picture is opaque.
bool all_opaque(const std::vector<std::uint32_t>& pixels);
// The bitmap's pixels converted to 32-bit ARGB, top-down (what get_pixel gives for each);
// false, `pixels` empty, when they cannot be read.
bool read_argb_pixels(bn::gdiplus::GdipBitmap& bitmap, int width, int height, std::vector<std::uint32_t>& pixels);

// The kept decoded form of `bytes`, decoding and keeping it on first use; null when the
// bytes are empty, cannot be decoded or decode to another format than 32-bit ARGB.
PictureRef decoded_picture(const Bytes& bytes);
// Keeps `picture` as the decoded form of `bytes` (an ARGB picture just encoded into those
// bytes by the caller, which then needs no decode at its first paint).
void keep_decoded_picture(const Bytes& bytes, DecodedPicture picture);
// The same for pixels shared with their maker, which keeps them too.
void keep_decoded_picture(const Bytes& bytes, PictureRef picture);
// What decoded_picture would keep for `bytes`, decoded without the cache (on any thread,
// for keep_decoded_picture later); none when the bytes cannot be decoded or decode to
// another format than 32-bit ARGB.
std::optional<DecodedPicture> decode_for_keeping(const Bytes& bytes);
// Forgets every kept picture.
void release_decoded_pictures();

// A GDI+ bitmap of the picture in `bytes`: over the kept pixels when the picture is kept
// (`kept` then holds them, and the bitmap must not outlive `kept`), else decoded afresh
// (`kept` null). False when the bytes cannot be decoded.
bool bitmap_of(const Bytes& bytes, bn::gdiplus::GdipBitmap& bitmap, PictureRef& kept);
// A 32-bit ARGB GDI+ bitmap over the picture's pixels (no copy); valid while they live.
bool wrap_pixels(const DecodedPicture& picture, bn::gdiplus::GdipBitmap& bitmap);

// Copies the opaque picture unscaled into a 32-bit DC at (x, y), clipped by the DC: what a
// GDI+ draw of it at its own size gives there.
void copy_opaque_picture(HDC dc, const DecodedPicture& picture, int x, int y);

}  // namespace bn::skin
