// Shared fixtures of the GDI+ layer tests: GDI+ started once per program, canvases
// and pixel checks that look only at flat interiors, with alpha masked where GDI is
// involved.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "gdiplus/gdiplus.h"

namespace bn::gdiplus::testing {

inline constexpr Argb kRed = 0xFFFF0000u;
inline constexpr Argb kGreen = 0xFF00FF00u;
inline constexpr Argb kBlue = 0xFF0000FFu;
inline constexpr Argb kWhite = 0xFFFFFFFFu;

// Each channel within `tolerance` of the expected colour; alpha ignored when asked.
inline ::testing::AssertionResult colour_near(Argb actual, Argb expected, int tolerance = 8, bool mask_alpha = false) {
  for (int shift = 0; shift < (mask_alpha ? 24 : 32); shift += 8) {
    const int a = static_cast<int>((actual >> shift) & 0xFF), e = static_cast<int>((expected >> shift) & 0xFF);
    if (std::abs(a - e) > tolerance)
      return ::testing::AssertionFailure() << std::hex << "0x" << actual << " is not near 0x" << expected;
  }
  return ::testing::AssertionSuccess();
}

// A blank 32-bit ARGB bitmap cleared to `background`, with a graphics drawing on it.
struct Canvas {
  GdipBitmap bitmap;
  GdipGraphics graphics;
  Canvas(int width, int height, Argb background = kWhite) {
    EXPECT_TRUE(bitmap.create_blank(width, height));
    EXPECT_TRUE(graphics.create_from_image(bitmap));
    EXPECT_TRUE(graphics.clear(background));
  }
  Argb at(int x, int y) {
    graphics.flush(1);
    return bitmap.get_pixel(x, y);
  }
};

// Encoded picture bytes of a w x h bitmap, left half `left`, right half `right`.
inline Bytes two_tone_picture(const std::string& format, int w = 16, int h = 16, Argb left = kRed, Argb right = kBlue) {
  Canvas c(w, h, left);
  GdipSolidBrush b;
  b.create(right);
  c.graphics.fill_rectangle(b, static_cast<float>(w / 2), 0, static_cast<float>(w - w / 2), static_cast<float>(h));
  c.graphics.dispose();
  return c.bitmap.save_to_bytes(format);
}

// A 1 x 1 GIF of three frames (red, blue, red) with delays of 10, 20 and 30
// hundredths of a second.
inline Bytes three_frame_gif() {
  Bytes g = {'G', 'I', 'F', '8', '9', 'a', 1, 0, 1, 0, 0x80, 0, 0, 0xFF, 0, 0, 0, 0, 0xFF};
  const std::uint8_t delays[3] = {10, 20, 30};
  const std::uint8_t pixel_code[3] = {0x44, 0x4C, 0x44};  // LZW of index 0, 1, 0
  for (int i = 0; i < 3; ++i) {
    const Bytes frame = {0x21, 0xF9, 4, 0x04, delays[i], 0, 0, 0,        // graphic control: delay
                         0x2C, 0, 0, 0, 0, 1, 0, 1, 0, 0,                 // image descriptor
                         2, 2, pixel_code[i], 0x01, 0};                   // image data
    g.insert(g.end(), frame.begin(), frame.end());
  }
  g.push_back(0x3B);
  return g;
}

// Runs a call that fails in GDI+ so that the last status is InvalidParameter.
inline void make_status_invalid_parameter() {
  GdipSolidBrush empty;
  empty.set_color(kRed);
}

}  // namespace bn::gdiplus::testing
