/*
 * Builds small pixel pictures and measures them: channel distance, luminance contrast and flatness
 * around a point. Filling and copying write through Image::set, which drops points outside the
 * picture, so they need no clipping of their own. colour_close is the shared test of likeness: the
 * ink detection and both assertions rest on it, and the assertions add text showing the colours
 * that were off.
 */
#include "tests/support/image.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace bn::test {

// Negative sizes become 0 and give an empty picture. The pixel count uses the clamped members, so
// Image must declare width and height before pixels.
Image::Image(int w, int h, Argb fill)
    : width(w > 0 ? w : 0),
      height(h > 0 ? h : 0),
      pixels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), fill) {}

void Image::set(int x, int y, Argb colour) {
  if (contains(x, y)) pixels[static_cast<std::size_t>(y) * width + x] = colour;
}

void Image::fill(int x, int y, int w, int h, Argb colour) {
  for (int row = y; row < y + h; ++row)
    for (int col = x; col < x + w; ++col) set(col, row, colour);
}

Image Image::part(int x, int y, int w, int h) const {
  Image out(w, h);
  for (int row = 0; row < h; ++row)
    for (int col = 0; col < w; ++col) out.set(col, row, at(x + col, y + row));
  return out;
}

Image two_tone(int w, int h, Argb left, Argb right) {
  Image image(w, h, left);
  // An odd width gives its extra column to the right: w = 5 makes 2 columns left and 3 right.
  image.fill(w / 2, 0, w - w / 2, h, right);
  return image;
}

bool colour_close(Argb actual, Argb expected, int tolerance, bool with_alpha) {
  for (int shift = 0; shift < (with_alpha ? 32 : 24); shift += 8) {
    const int a = static_cast<int>((actual >> shift) & 0xFF), e = static_cast<int>((expected >> shift) & 0xFF);
    if (std::abs(a - e) > tolerance) return false;
  }
  return true;
}

std::string colour_text(Argb colour) {
  char text[16];
  std::snprintf(text, sizeof text, "0x%08X", static_cast<unsigned>(colour));
  return text;
}

double relative_luminance(Argb colour) {
  const auto linear = [](unsigned channel) {
    const double c = channel / 255.0;
    // Undoes the sRGB transfer curve, because the luminance weights below apply to linear light.
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
  };
  return 0.2126 * linear((colour >> 16) & 0xFF) + 0.7152 * linear((colour >> 8) & 0xFF) + 0.0722 * linear(colour & 0xFF);
}

// Luminances 0 and 1 give 1.05 / 0.05 = 21, equal ones give 1; the order of the arguments does not
// matter.
double contrast_ratio(double a, double b) { return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05); }

double text_contrast(const Image& shot, const Image& plain, Argb ink) {
  const auto is_ink = [&](int x, int y) {
    // The first test keeps out a ground that already resembles the ink: a pixel must differ from
    // plain by more than 12 in some channel as well as lie within 40 of the ink.
    return !colour_close(shot.at(x, y), plain.at(x, y), 12) && colour_close(shot.at(x, y), ink, 40);
  };
  constexpr int kRing = 2;
  double sum = 0;
  int count = 0;
  for (int y = 0; y < shot.height; ++y)
    for (int x = 0; x < shot.width; ++x) {
      if (is_ink(x, y)) continue;
      bool near_ink = false;
      for (int dy = -kRing; dy <= kRing && !near_ink; ++dy)
        for (int dx = -kRing; dx <= kRing && !near_ink; ++dx)
          near_ink = shot.contains(x + dx, y + dy) && is_ink(x + dx, y + dy);
      // Only non-ink pixels with ink in the 5 x 5 square around them count as ground, so distant
      // parts of the picture do not sway the mean.
      if (near_ink) sum += relative_luminance(shot.at(x, y)), ++count;
    }
  // With no ink found, or no ground beside it, the result is 1.0, the lowest possible ratio, so
  // missing text cannot look readable.
  return count ? contrast_ratio(relative_luminance(ink), sum / count) : 1.0;
}

::testing::AssertionResult colour_near(Argb actual, Argb expected, int tolerance, bool mask_alpha) {
  if (colour_close(actual, expected, tolerance, !mask_alpha)) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << colour_text(actual) << " is not within " << tolerance << " of "
                                       << colour_text(expected) << (mask_alpha ? " (alpha masked)" : "");
}

::testing::AssertionResult flat_near(const Image& image, int x, int y, Argb expected, int tolerance, bool with_alpha) {
  // Two opposite corners inside the picture put the whole 3 x 3 block inside.
  if (!image.contains(x - 1, y - 1) || !image.contains(x + 1, y + 1))
    return ::testing::AssertionFailure() << "(" << x << ", " << y << ") is not an interior point of a " << image.width
                                         << " x " << image.height << " picture";
  std::string off;
  for (int dy = -1; dy <= 1; ++dy)
    for (int dx = -1; dx <= 1; ++dx) {
      const Argb c = image.at(x + dx, y + dy);
      if (!colour_close(c, expected, tolerance, with_alpha))
        off += " (" + std::to_string(x + dx) + ", " + std::to_string(y + dy) + ") " + colour_text(c);
    }
  if (off.empty()) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "around (" << x << ", " << y << ") expected " << colour_text(expected)
                                       << " within " << tolerance << (with_alpha ? "" : " (alpha masked)")
                                       << "; off:" << off;
}

}  // namespace bn::test
