// Creates, uses and disposes every wrapper class many times and checks that neither
// the process's private bytes nor the number of live GDI+ objects grow; then the
// once-only shutdown that waits for the last wrapper.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdio>
#include <cstdlib>

#include "gdiplus/gdiplus.h"
#include "tests/support/census.h"
#include "tests/gdiplus/support.h"

namespace bn::gdiplus {
namespace {

using namespace testing;
using bn::test::private_bytes;

// One round of every class: made, used a little, disposed (or destroyed).
void one_round(const Bytes& png, const Bytes& gif) {
  GdipBitmap bitmap;
  bitmap.create_blank(16, 16);
  GdipGraphics g;
  g.create_from_image(bitmap);
  g.set_smoothing_mode(4);
  GdipSolidBrush solid;
  solid.create(kRed);
  GdipLinearGradientBrush line;
  line.create({0, 0}, {16, 0}, kRed, kBlue);
  line.set_preset_blend({kRed, kGreen, kBlue}, {0, 0.5f, 1});
  GdipPath path;
  path.create();
  path.add_rounded_rectangle(1, 1, 14, 14, 20);
  GdipPathGradientBrush radial;
  radial.create_from_path(path);
  radial.set_center_color(kGreen);
  GdipTextureBrush texture;
  texture.create(bitmap);
  GdipPen pen;
  pen.create_from_brush(line, 2);
  g.fill_path(radial, path);
  g.draw_path(pen, path);
  g.fill_rectangle(texture, 0, 0, 4, 4);
  GdipMatrix matrix;
  matrix.create();
  matrix.scale_about(2, 2, {8, 8});
  GdipRegion region;
  region.create_from_rect({0, 0, 8, 8});
  region.combine_rect({4, 4, 8, 8});
  g.set_clip_region(region);
  g.reset_clip();
  GdipFont font;
  font.create_from_name("宋体", 9);
  GdipFontFamily family;
  font.get_family(family);
  family.dispose();
  GdipStringFormat format;
  format.create();
  RectF bounds;
  g.measure_string("宋体", font, {}, format, bounds);
  g.draw_string("宋", font, solid, {0, 0, 16, 16}, format);
  GdipImage image;
  image.load_from_bytes(png);
  g.draw_image(image, 0, 0);
  GdipImage animated;
  animated.load_from_bytes(gif);
  animated.select_active_frame(kFrameDimensionTime, 2);
  HBITMAP hbm = bitmap.get_hbitmap();
  DeleteObject(hbm);
  g.dispose();
  const Bytes out = bitmap.save_to_bytes(kFormatPng);
  bitmap.dispose();
  image.dispose();
  path.dispose();
  solid.dispose();
  // The rest are released by their destructors.
}

TEST(Leaks, EveryClassTenThousandTimes) {
  ASSERT_NE(gdiplus_startup(), 0u);
  const Bytes png = png_bytes(two_tone(16, 16));
  const Bytes gif = three_frame_gif();
  int rounds = 10000;
  if (const char* n = std::getenv("BN_GDIPLUS_LEAK_ROUNDS")) rounds = std::atoi(n);
  for (int i = 0; i < 200; ++i) one_round(png, gif);  // settle caches and heaps
  const long objects_before = gdip_live_objects();
  const std::size_t bytes_before = private_bytes();
  for (int i = 0; i < rounds; ++i) one_round(png, gif);
  const long objects_after = gdip_live_objects();
  const std::size_t bytes_after = private_bytes();
  const long long growth = static_cast<long long>(bytes_after) - static_cast<long long>(bytes_before);
  std::printf("rounds %d: private bytes %zu -> %zu (%+lld), live GDI+ objects %ld -> %ld\n", rounds, bytes_before,
              bytes_after, growth, objects_before, objects_after);
  EXPECT_GT(bytes_before, 0u);
  EXPECT_EQ(objects_after, objects_before);
  // A single leaked object per round would add several hundred kilobytes.
  EXPECT_LT(growth, 256 * 1024);
}

TEST(Shutdown, HappensOnceAfterTheLastWrapper) {
  ASSERT_NE(gdiplus_startup(), 0u);
  {
    GdipBitmap program_wide;
    ASSERT_TRUE(program_wide.create_blank(2, 2));
    gdiplus_shutdown();
    EXPECT_NE(gdiplus_token(), 0u);  // waits for the object
    EXPECT_TRUE(program_wide.set_pixel(0, 0, kRed));
    EXPECT_EQ(program_wide.get_pixel(0, 0), kRed);
  }
  EXPECT_EQ(gdiplus_token(), 0u);
  gdiplus_shutdown();  // once only
  EXPECT_EQ(gdiplus_token(), 0u);

  // Starting again while a shutdown waits calls the shutdown off: the token stays good.
  const std::uintptr_t token = gdiplus_startup();
  ASSERT_NE(token, 0u);
  {
    GdipBitmap held;
    ASSERT_TRUE(held.create_blank(2, 2));
    gdiplus_shutdown();
    EXPECT_EQ(gdiplus_startup(), token);
  }
  EXPECT_EQ(gdiplus_token(), token);
  GdipBitmap after;
  EXPECT_TRUE(after.create_blank(2, 2));
}

}  // namespace
}  // namespace bn::gdiplus
