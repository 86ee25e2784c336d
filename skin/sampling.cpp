/*
 * Averages a picture's colour over a repeatable scatter of points: the averaging function has the
 * position function lay out the points, then calls the caller's reader once for each, in order.
 */
#include "skin/sampling.h"

#include "platform/text/random.h"

namespace bn::skin {

namespace {
constexpr Colorref kOpaqueBlack = 0xFF000000u;
}

std::vector<SamplePoint> mean_colour_samples(int width, int height, int n) {
  std::vector<SamplePoint> points;
  if (width <= 0 || height <= 0 || n <= 0) return points;
  points.reserve(static_cast<std::size_t>(n));
  bn::text::RandomGenerator generator;
  // Reseeding before both draws makes a point depend on i and the size alone, so a larger n only
  // appends points.
  for (int i = 1; i <= n; ++i) {
    generator.seed(3u * static_cast<std::uint32_t>(i));
    const int x = generator.next() % width;
    generator.seed(static_cast<std::uint32_t>(i));
    const int y = generator.next() % height;
    points.push_back({x, y});
  }
  return points;
}

Colorref mean_of_samples(int width, int height, const std::function<Colorref(int x, int y)>& colour_at, int n) {
  if (width <= 0 || height <= 0 || n <= 0) return kOpaqueBlack;
  std::uint64_t red = 0, green = 0, blue = 0;
  for (const SamplePoint& p : mean_colour_samples(width, height, n)) {
    const Colorref c = colour_at(p.x, p.y);
    red += static_cast<std::uint64_t>(red_of(c));
    green += static_cast<std::uint64_t>(green_of(c));
    blue += static_cast<std::uint64_t>(blue_of(c));
  }
  // Past the guard the list holds exactly n points, so n is the divisor; reds 10 and 13 give 23 /
  // 2 = 11.
  const auto count = static_cast<std::uint64_t>(n);
  return kOpaqueBlack | static_cast<Colorref>(red / count) | static_cast<Colorref>(green / count) << 8 |
         static_cast<Colorref>(blue / count) << 16;
}

}  // namespace bn::skin
