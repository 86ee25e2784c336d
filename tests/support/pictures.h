// Encoded pictures made in memory for the tests, independently of the code under test:
// PNG (zlib), BMP (24-bit), JPEG (libjpeg) and GIF (one or more frames, with delays)
// from an Image (tests/support/image.h). Portable: the same bytes in both builds.
//
//   const Bytes png = png_bytes(two_tone(16, 16, kRed, kBlue));
//   const Bytes gif = gif_bytes({Image(1, 1, kRed), Image(1, 1, kBlue)}, {10, 20});
//
// Every builder returns the empty array when it cannot encode what it was given (an
// empty picture, a GIF with more than 256 colours or a delay list of another length).
#pragma once

#include <string_view>
#include <vector>

#include "tests/support/image.h"

namespace bn::test {

// RGBA, 8 bits a channel, alpha kept.
Bytes png_bytes(const Image& image);
// 24-bit, bottom-up rows; alpha dropped.
Bytes bmp_bytes(const Image& image);
// Baseline JPEG of the RGB channels at the given quality (1..100).
Bytes jpeg_bytes(const Image& image, int quality = 95);
// GIF89a of equally sized frames sharing one palette (at most 256 colours, alpha
// dropped); `delays` in hundredths of a second, one per frame (or none for a still).
// Pictures of more than one frame loop for ever. With `clear_transparent`, pixels of
// alpha 0 become the palette's transparent colour, so what lies behind shows there.
Bytes gif_bytes(const std::vector<Image>& frames, const std::vector<int>& delays = {},
                bool clear_transparent = false);

// The bytes seen as characters, for APIs that take a string of bytes.
inline std::string_view chars(const Bytes& bytes) {
  return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

}  // namespace bn::test
