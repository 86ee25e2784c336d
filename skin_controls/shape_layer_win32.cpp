#include "skin_controls/shape_layer.h"

#include <algorithm>
#include <array>
#include <cstddef>

#include "skin/canvas.h"
#include "skin/geometry.h"
#include "skin/paint_memo.h"

namespace bn::skin_controls {

namespace {

// The uniform backgrounds drawn over: 0 and 255 give each channel's blend weight, the small
// values pin its rounding for weights whose steps repeat every 15 or more values (a
// 150-alpha stroke is one), the rest check the blend across the range.
constexpr std::array<int, 21> kProbes{0, 255, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 64, 128, 192};

int blend(int in, int keep, int bias) { return (in * keep + bias) / 255; }

std::uint8_t byte_of(std::uint32_t pixel, int channel) { return static_cast<std::uint8_t>(pixel >> (8 * channel)); }

// The size of the bitmap selected into `dc`; {0, 0} when it holds none.
SIZE bitmap_size(HDC dc) {
  BITMAP bitmap{};
  const HGDIOBJ selected = dc ? GetCurrentObject(dc, OBJ_BITMAP) : nullptr;
  if (!selected || GetObjectA(selected, sizeof bitmap, &bitmap) != sizeof bitmap) return {0, 0};
  return {bitmap.bmWidth, bitmap.bmHeight < 0 ? -bitmap.bmHeight : bitmap.bmHeight};
}

}  // namespace

bool ShapeLayer::learn(int width, int height, std::uint8_t alpha, const std::function<void(HDC)>& draw) {
  channels_.clear();
  alpha_out_.clear();
  if (width <= 0 || height <= 0) return false;
  const std::size_t count = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
  // results[i][p]: pixel p after the step over probe i, drawn into the kind of image a
  // control paints into.
  const bn::skin::Box area{0, 0, width, height};
  std::vector<std::vector<std::uint32_t>> results;
  for (const int value : kProbes) {
    const auto v = static_cast<std::uint32_t>(value);
    const bn::skin::RegisteredDc probe(width, height);
    if (!probe ||
        !bn::skin::write_dib_area(
            probe, area, std::vector<std::uint32_t>(count, static_cast<std::uint32_t>(alpha) << 24 | v << 16 | v << 8 | v)))
      return false;
    draw(probe);
    GdiFlush();
    if (!bn::skin::read_dib_area(probe, area, results.emplace_back()) || results.back().size() != count) return false;
  }
  std::vector<Channel> channels(count * 3);
  std::vector<std::uint8_t> alpha_out(count);
  for (std::size_t p = 0; p < count; ++p) {
    alpha_out[p] = byte_of(results[0][p], 3);
    for (const auto& out : results)
      if (byte_of(out[p], 3) != alpha_out[p]) return false;
    for (int c = 0; c < 3; ++c) {
      const int low = byte_of(results[0][p], c), high = byte_of(results[1][p], c);
      if (high < low) return false;
      const int keep = high - low;
      // The bias lies where every probe's result comes out of the blend.
      int least = 0, most = 255 * 255 + 254;
      for (std::size_t i = 0; i < kProbes.size(); ++i) {
        const int from = 255 * byte_of(results[i][p], c) - kProbes[i] * keep;
        least = std::max(least, from);
        most = std::min(most, from + 254);
      }
      if (least > most) return false;
      for (int in = 0; in < 256; ++in)
        if (blend(in, keep, least) != blend(in, keep, most)) return false;
      channels[p * 3 + static_cast<std::size_t>(c)] = {static_cast<std::uint8_t>(keep),
                                                       static_cast<std::uint16_t>(least)};
    }
  }
  width_ = width;
  height_ = height;
  alpha_in_ = alpha;
  channels_ = std::move(channels);
  alpha_out_ = std::move(alpha_out);
  return true;
}

bool ShapeLayer::lay(HDC image) const {
  if (!learned()) return false;
  const SIZE size = bitmap_size(image);
  if (size.cx != width_ || size.cy != height_) return false;
  const bn::skin::Box area{0, 0, width_, height_};
  std::vector<std::uint32_t> pixels;
  GdiFlush();
  if (!bn::skin::read_dib_area(image, area, pixels)) return false;
  for (const std::uint32_t pixel : pixels)
    if (byte_of(pixel, 3) != alpha_in_) return false;
  for (std::size_t p = 0; p < pixels.size(); ++p) {
    std::uint32_t out = static_cast<std::uint32_t>(alpha_out_[p]) << 24;
    for (int c = 0; c < 3; ++c) {
      const Channel& ch = channels_[p * 3 + static_cast<std::size_t>(c)];
      out |= static_cast<std::uint32_t>(blend(byte_of(pixels[p], c), ch.keep, ch.bias)) << (8 * c);
    }
    pixels[p] = out;
  }
  return bn::skin::write_dib_area(image, area, pixels);
}

}  // namespace bn::skin_controls
