// PNG bytes of a 32-bit ARGB picture, written here rather than by GDI+'s encoder, which
// takes several times longer for the same picture: RGBA at 8 bits a channel and 96 dots
// per inch, as GDI+ writes a 32-bit ARGB bitmap, so GDI+ decodes the bytes to the very same
// pixels in the same format and at the same resolution. Rows are unfiltered and stored
// uncompressed: about four bytes a pixel, made in a fraction of a deflate's time.
//
//   const Bytes png = bn::skin::png_of_argb(pixels.data(), width, height);
//
// Empty when a side is not positive or the picture is too large to deflate.
#pragma once

#include <cstdint>

#include "skin/theme.h"

namespace bn::skin {

// `pixels`: width * height ARGB values (not premultiplied), top-down rows.
Bytes png_of_argb(const std::uint32_t* pixels, int width, int height);

}  // namespace bn::skin
