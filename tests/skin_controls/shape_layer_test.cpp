// A learned drawing step laid over images against the same step drawn with GDI+: every
// pixel alike over backgrounds that give every pixel every channel value, and what makes a
// layer refuse an image or a step.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdint>
#include <functional>
#include <vector>

#include "gdiplus/gdiplus.h"
#include "skin/canvas.h"
#include "skin/colour.h"
#include "skin/geometry.h"
#include "skin/memory_dc.h"
#include "skin/paint_memo.h"
#include "skin_controls/shape_layer.h"

namespace bn::skin_controls {
namespace {

namespace gp = bn::gdiplus;
using bn::skin::argb;

constexpr int kW = 32, kH = 16;
constexpr std::uint8_t kAlpha = 0xFF;

// A check box's kind of box: an opaque well with a half-transparent shading, a
// half-transparent outline around it over the background, an opaque inner edge, and an
// anti-aliased half-transparent stroke across.
void box_step(HDC dc) {
  gp::GdipGraphics g;
  ASSERT_TRUE(g.create_from_hdc(dc));
  gp::GdipPath well, box, edge, stroke;
  ASSERT_TRUE(well.create() && well.add_rectangle(3, 2, 11, 11));
  ASSERT_TRUE(box.create() && box.add_rectangle(2, 1, 12, 12));
  ASSERT_TRUE(edge.create() && edge.add_rectangle(4, 2, 9, 10));
  gp::GdipSolidBrush white;
  gp::GdipLinearGradientBrush shading;
  gp::GdipPen outline, inner;
  ASSERT_TRUE(white.create(argb(0xFFFFFF)) && shading.create({0, 1}, {0, 13}, argb(0, 70), argb(0xFFFFFF, 255)));
  ASSERT_TRUE(outline.create(argb(0, 150), 1.0f) && inner.create(argb(0xFFFFFF), 1.0f));
  g.fill_path(white, well);
  g.fill_path(shading, well);
  g.draw_path(outline, box);
  g.draw_path(inner, edge);
  ASSERT_TRUE(stroke.create() && stroke.add_ellipse(16, 2, 14, 11));
  gp::GdipPen ring;
  ASSERT_TRUE(ring.create(argb(0x2040C0, 120), 2.0f));
  g.set_smoothing_mode(gp::kSmoothingModeAntiAlias);
  g.draw_path(ring, stroke);
}

// A w x h image of the kind controls paint into, each channel of each pixel from `value`.
bn::skin::RegisteredDc image_of(int w, int h, const std::function<std::uint32_t(int x, int y)>& value) {
  bn::skin::RegisteredDc dc(w, h);
  std::vector<std::uint32_t> pixels;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) pixels.push_back(value(x, y));
  EXPECT_TRUE(bn::skin::write_dib_area(dc, {0, 0, w, h}, pixels));
  return dc;
}

std::vector<std::uint32_t> pixels_of(HDC dc, int w, int h) {
  GdiFlush();
  std::vector<std::uint32_t> pixels;
  EXPECT_TRUE(bn::skin::read_dib_area(dc, {0, 0, w, h}, pixels));
  return pixels;
}

TEST(ShapeLayerTest, LaysWhatDrawingGivesOverEveryChannelValue) {
  ShapeLayer layer;
  ASSERT_TRUE(layer.learn(kW, kH, kAlpha, box_step));
  // Shifted 256 times, the background gives each channel of each pixel every value.
  for (std::uint32_t shift = 0; shift < 256; ++shift) {
    const auto background = [shift](int x, int y) {
      const auto channel = [&](std::uint32_t c) { return (shift + 7u * x + 31u * y + 85u * c) & 0xFFu; };
      return std::uint32_t{kAlpha} << 24 | channel(2) << 16 | channel(1) << 8 | channel(0);
    };
    const bn::skin::RegisteredDc drawn = image_of(kW, kH, background), laid = image_of(kW, kH, background);
    box_step(drawn);
    ASSERT_TRUE(layer.lay(laid));
    const std::vector<std::uint32_t> want = pixels_of(drawn, kW, kH), got = pixels_of(laid, kW, kH);
    for (std::size_t p = 0; p < want.size(); ++p)
      ASSERT_EQ(got[p], want[p]) << "shift " << shift << ", pixel (" << p % kW << ", " << p / kW << ")";
  }
}

TEST(ShapeLayerTest, RefusesImagesItWasNotLearnedFor) {
  ShapeLayer layer;
  ASSERT_TRUE(layer.learn(kW, kH, kAlpha, box_step));
  const auto grey = [](int, int) { return std::uint32_t{kAlpha} << 24 | 0x808080u; };
  const struct {
    const char* what;
    int w, h;
    std::function<std::uint32_t(int, int)> value;
  } cases[] = {
      {"another size", kW + 1, kH, grey},
      {"one pixel of another alpha", kW, kH,
       [&](int x, int y) { return x == 20 && y == 9 ? 0x00808080u : grey(x, y); }},
  };
  for (const auto& c : cases) {
    const bn::skin::RegisteredDc image = image_of(c.w, c.h, c.value);
    const std::vector<std::uint32_t> before = pixels_of(image, c.w, c.h);
    EXPECT_FALSE(layer.lay(image)) << c.what;
    EXPECT_EQ(pixels_of(image, c.w, c.h), before) << c.what;
  }
  EXPECT_FALSE(ShapeLayer().lay(image_of(kW, kH, grey))) << "nothing learned";
}

TEST(ShapeLayerTest, AStepThatIsNoBlendOverTheBackgroundIsNotLearned) {
  ShapeLayer layer;
  EXPECT_FALSE(layer.learn(kW, kH, kAlpha, [](HDC dc) { PatBlt(dc, 4, 4, 8, 8, DSTINVERT); }));
  EXPECT_FALSE(layer.learned());
  const long dcs = static_cast<long>(bn::skin::memory_dc_count());
  ASSERT_TRUE(layer.learn(kW, kH, kAlpha, box_step));
  EXPECT_EQ(static_cast<long>(bn::skin::memory_dc_count()), dcs) << "probe images freed";
}

}  // namespace
}  // namespace bn::skin_controls
