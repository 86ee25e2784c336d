#include "tests/support/image.h"

#include <cstdio>
#include <cstdlib>

namespace bn::test {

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

Image two_tone(int w, int h, Argb left, Argb right) {
  Image image(w, h, left);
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

::testing::AssertionResult colour_near(Argb actual, Argb expected, int tolerance, bool mask_alpha) {
  if (colour_close(actual, expected, tolerance, !mask_alpha)) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << colour_text(actual) << " is not within " << tolerance << " of "
                                       << colour_text(expected) << (mask_alpha ? " (alpha masked)" : "");
}

::testing::AssertionResult flat_near(const Image& image, int x, int y, Argb expected, int tolerance, bool with_alpha) {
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
