#include "skin/fade_bands.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace bn::skin {

using namespace bn::gdiplus;

namespace {

constexpr Colorref kWhite = 0xFFFFFF;

// The sample both ways are compared on: every alpha along a band, varied pixels under it.
constexpr int kSampleWidth = 256, kSampleHeight = 16;
constexpr Colorref kSampleColour = 0x2F9AD3;

Argb stop_colour(const FadeStop& stop, Colorref colour) { return argb(stop.white ? kWhite : colour, stop.alpha); }

bool band_brush(const FadeBand& b, Colorref colour, GdipLinearGradientBrush& brush) {
  const auto f = [](int v) { return static_cast<float>(v); };
  return brush.create({f(b.from_x), f(b.from_y)}, {f(b.to_x), f(b.to_y)}, stop_colour(b.start, colour),
                      stop_colour(b.end, colour));
}

bool along_x(const FadeBand& b) { return b.from_y == b.to_y; }
bool along_y(const FadeBand& b) { return b.from_x == b.to_x; }

// The brush's colour at each column (a band along x) or row (along y) of a picture of the
// given size, as GDI+ fills it into a one-pixel strip, copied as it is; 0 outside the band.
bool strip_colours(const FadeBand& b, Colorref colour, int width, int height, std::vector<std::uint32_t>& out) {
  const bool x_axis = along_x(b);
  DecodedPicture strip;
  strip.width = x_axis ? width : 1;
  strip.height = x_axis ? 1 : height;
  strip.pixels.assign(static_cast<std::size_t>(strip.width) * static_cast<std::size_t>(strip.height), 0);
  {
    GdipBitmap bitmap;
    GdipGraphics graphics;
    if (!wrap_pixels(strip, bitmap) || !graphics.create_from_image(bitmap)) return false;
    graphics.set_compositing_quality(kCompositingQualityGammaCorrected);
    graphics.set_compositing_mode(kCompositingModeSourceCopy);
    // A brush GDI+ refuses (a band of no width) fills nothing, as in fade_bands_by_gdiplus.
    GdipLinearGradientBrush brush;
    if (band_brush(b, colour, brush) && !(x_axis ? graphics.fill_rectangle_i(brush, b.fill.x, 0, b.fill.width, 1)
                                                 : graphics.fill_rectangle_i(brush, 0, b.fill.y, 1, b.fill.height)))
      return false;
  }
  out = std::move(strip.pixels);
  return true;
}

// `over` drawn over the opaque pixel `under`: each channel (under (255 - a) + over a) / 255.
inline std::uint32_t over_opaque(std::uint32_t under, std::uint32_t over) {
  const std::uint32_t a = over >> 24, rest = 255 - a;
  const auto channel = [&](int shift) {
    return (((under >> shift) & 0xFFu) * rest + ((over >> shift) & 0xFFu) * a) / 255 << shift;
  };
  return 0xFF000000u | channel(16) | channel(8) | channel(0);
}

void blend_band(DecodedPicture& picture, const FadeBand& b, const std::vector<std::uint32_t>& colours) {
  const int x0 = std::max(0, b.fill.x), x1 = std::min(picture.width, b.fill.x + b.fill.width);
  const int y0 = std::max(0, b.fill.y), y1 = std::min(picture.height, b.fill.y + b.fill.height);
  const bool x_axis = along_x(b);
  for (int y = y0; y < y1; ++y) {
    std::uint32_t* row = picture.pixels.data() + static_cast<std::size_t>(y) * picture.width;
    for (int x = x0; x < x1; ++x) row[x] = over_opaque(row[x], colours[x_axis ? x : y]);
  }
}

bool blend_bands(DecodedPicture& picture, const FadePlan& plan, Colorref colour) {
  std::vector<std::uint32_t> colours[2];
  for (std::size_t i = 0; i < plan.bands.size(); ++i)
    if (!strip_colours(plan.bands[i], colour, picture.width, picture.height, colours[i])) return false;
  for (std::size_t i = 0; i < plan.bands.size(); ++i) blend_band(picture, plan.bands[i], colours[i]);
  return true;
}

// Whether this GDI+ fills bands as blend_bands does: both ways on a small sample, once.
bool gdiplus_fills_as_here() {
  static const bool same = [] {
    for (const int side : {kFadeRightAndBottom, kFadeLeftAndBottom}) {
      DecodedPicture here;
      here.width = kSampleWidth;
      here.height = kSampleHeight;
      for (int y = 0; y < kSampleHeight; ++y)
        for (int x = 0; x < kSampleWidth; ++x)
          here.pixels.push_back(argb(static_cast<Colorref>((x * 7 + y * 31) & 0xFF) |
                                     static_cast<Colorref>((x * 13 + y * 59) & 0xFF) << 8 |
                                     static_cast<Colorref>((x * 3 + y * 101) & 0xFF) << 16));
      DecodedPicture there = here;
      const FadePlan plan = plan_fade_bands(kSampleWidth, kSampleHeight, kSampleWidth - 1, side);
      if (!blend_bands(here, plan, kSampleColour)) return false;
      {
        GdipBitmap bitmap;
        GdipGraphics graphics;
        if (!wrap_pixels(there, bitmap) || !graphics.create_from_image(bitmap)) return false;
        fade_bands_by_gdiplus(graphics, plan, kSampleColour);
      }
      if (here.pixels != there.pixels) return false;
    }
    return true;
  }();
  return same;
}

}  // namespace

void fade_bands_by_gdiplus(GdipGraphics& graphics, const FadePlan& plan, Colorref colour) {
  graphics.set_compositing_quality(kCompositingQualityGammaCorrected);
  for (const FadeBand& b : plan.bands) {
    GdipLinearGradientBrush brush;
    if (!band_brush(b, colour, brush)) continue;
    graphics.fill_rectangle_i(brush, b.fill.x, b.fill.y, b.fill.width, b.fill.height);
  }
}

bool fade_bands_quickly(DecodedPicture& picture, const FadePlan& plan, Colorref colour) {
  const bool axes = std::all_of(plan.bands.begin(), plan.bands.end(),
                                [](const FadeBand& b) { return along_x(b) || along_y(b); });
  if (!axes || picture.width <= 0 || picture.height <= 0 || !all_opaque(picture.pixels)) return false;
  return gdiplus_fills_as_here() && blend_bands(picture, plan, colour);
}

}  // namespace bn::skin
