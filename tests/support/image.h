// Pixels as the tests see them: a plain 32-bit ARGB picture (0xAARRGGBB, rows top
// down), whatever it was read from (a canvas, a bitmap, the screen) or is about to be
// encoded into (PNG, BMP, JPEG, GIF bytes), and the colour checks made on it.
//
// Checks look at flat interior points only: `flat_near` wants the point and its eight
// neighbours within the tolerance, so a point that strays onto an edge, a glyph or a
// gradient fails loudly instead of passing by luck. Alpha is left out of the comparison
// by default, because GDI writes none and GDI+ on a DIB writes it premultiplied.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace bn::test {

using Argb = std::uint32_t;
using Bytes = std::vector<std::uint8_t>;

inline constexpr Argb kRed = 0xFFFF0000u;
inline constexpr Argb kGreen = 0xFF00FF00u;
inline constexpr Argb kBlue = 0xFF0000FFu;
inline constexpr Argb kWhite = 0xFFFFFFFFu;
inline constexpr Argb kBlack = 0xFF000000u;

// An opaque ARGB colour from its channels.
constexpr Argb rgb(unsigned r, unsigned g, unsigned b) { return 0xFF000000u | (r << 16) | (g << 8) | b; }

struct Image {
  int width = 0, height = 0;
  std::vector<Argb> pixels;  // width * height, row by row from the top

  Image() = default;
  Image(int w, int h, Argb fill = 0);
  bool empty() const { return pixels.empty(); }
  bool contains(int x, int y) const { return x >= 0 && y >= 0 && x < width && y < height; }
  // The pixel, or 0 outside the picture.
  Argb at(int x, int y) const { return contains(x, y) ? pixels[static_cast<std::size_t>(y) * width + x] : 0; }
  void set(int x, int y, Argb colour);
  // Fills the rectangle's part that lies inside the picture.
  void fill(int x, int y, int w, int h, Argb colour);
  // The w x h piece whose top left is (x, y); 0 where it reaches outside the picture.
  Image part(int x, int y, int w, int h) const;
};

// A w x h picture, left half `left`, right half `right` (the right half has the odd column).
Image two_tone(int w, int h, Argb left = kRed, Argb right = kBlue);

// Whether every channel is within `tolerance` of the expected colour; alpha is compared
// only when `with_alpha` is set.
bool colour_close(Argb actual, Argb expected, int tolerance = 8, bool with_alpha = false);

// "0xAARRGGBB" for messages.
std::string colour_text(Argb colour);

// The colour's relative luminance (sRGB channels linearised, 0 black .. 1 white), and the
// contrast ratio of two luminances ((lighter + 0.05) / (darker + 0.05), 1 .. 21).
double relative_luminance(Argb colour);
double contrast_ratio(double a, double b);

// How well text reads where it was drawn: `shot` with the text, `plain` the same area
// without it, `ink` the text colour. Ink pixels are those the text changed (by more than
// a few levels) to within 40 of the ink colour in every channel; the text's surroundings
// are the other pixels within 2 pixels of ink (a glow or halo round the strokes included).
// The result is the contrast of the ink colour against the surroundings' mean luminance;
// 1 when no ink shows.
double text_contrast(const Image& shot, const Image& plain, Argb ink);

// colour_close as a gtest assertion that prints both colours. (The GDI+ tests call it
// with alpha included by default: their bitmaps hold straight alpha.)
::testing::AssertionResult colour_near(Argb actual, Argb expected, int tolerance = 8, bool mask_alpha = false);

// The 3 x 3 block around (x, y) all within the tolerance of `expected` (alpha masked
// unless asked for); the point must lie one pixel inside the picture. The failure names
// every pixel that is off.
::testing::AssertionResult flat_near(const Image& image, int x, int y, Argb expected, int tolerance = 8,
                                     bool with_alpha = false);

}  // namespace bn::test
