// What the GDI+ layer's tests share beyond bn_test_support (colours, colour checks and
// picture bytes come from there): a canvas drawn through the layer itself, and a call
// that leaves InvalidParameter as the last status.
#pragma once

#include <gtest/gtest.h>

#include "gdiplus/gdiplus.h"
#include "tests/support/support.h"

namespace bn::gdiplus::testing {

using namespace bn::test;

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
    graphics.flush(kFlushIntentionSync);
    return bitmap.get_pixel(x, y);
  }
};

// A 1 x 1 GIF of three frames (red, blue, red) with delays of 10, 20 and 30
// hundredths of a second.
inline Bytes three_frame_gif() {
  return gif_bytes({Image(1, 1, kRed), Image(1, 1, kBlue), Image(1, 1, kRed)}, {10, 20, 30});
}

// Runs a call that fails in GDI+ so that the last status is InvalidParameter.
inline void make_status_invalid_parameter() {
  GdipSolidBrush empty;
  empty.set_color(kRed);
}

}  // namespace bn::gdiplus::testing
