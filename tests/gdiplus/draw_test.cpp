// Graphics, brushes, pens and paths, checked by the interiors they paint and by the
// transforms and path data they leave.
#include <cmath>
#include <functional>

#include "tests/gdiplus/support.h"

namespace bn::gdiplus {
namespace {

using namespace testing;

// Gives each test its own 40 x 40 canvas and two ready brushes. The tests compare unpainted pixels
// with kWhite without clearing first, so they count on a canvas that starts out white.
class DrawTest : public ::testing::Test {
 protected:
  Canvas canvas{40, 40};
  GdipSolidBrush red, blue;
  // A failed assertion here is fatal, and the framework then skips the test body, so no test runs
  // with a brush that was not created.
  void SetUp() override {
    ASSERT_TRUE(red.create(kRed));
    ASSERT_TRUE(blue.create(kBlue));
  }
  // Covers the whole canvas through whatever clip the graphics has at that moment. The clip tests
  // rely on this: the pixels that change colour show the shape of the clip.
  void fill_all(const GdipBrush& b) { EXPECT_TRUE(canvas.graphics.fill_rectangle(b, 0, 0, 40, 40)); }
};

// The painters draw on memory device contexts holding 32-bit DIB sections.
TEST(GdipGraphicsOnDc, PaintsIntoADibSection) {
  BITMAPINFO bi{};
  bi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  bi.bmiHeader.biWidth = 40;
  // A negative height makes the rows run from the top down, so row y starts at pixel y * 40. With
  // +40 the first row in memory would be the bottom one and px below would read the picture upside
  // down.
  bi.bmiHeader.biHeight = -40;
  bi.bmiHeader.biPlanes = 1;
  bi.bmiHeader.biBitCount = 32;
  bi.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  // The pixel memory belongs to the DIB section: bits is filled in here and stays valid until dib
  // is deleted, so every px call has to come before that.
  HBITMAP dib = CreateDIBSection(nullptr, &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
  ASSERT_NE(dib, nullptr);
  HDC dc = CreateCompatibleDC(nullptr);
  // The bitmap selected before is kept, because a bitmap has to be out of its device context
  // before it can be deleted.
  HGDIOBJ old = SelectObject(dc, dib);
  {
    GdipGraphics g;
    ASSERT_TRUE(g.create_from_hdc(dc));
    EXPECT_TRUE(g.clear(kWhite));
    GdipPath frame;
    ASSERT_TRUE(frame.create());
    // At 20 % the corner ellipses are 6 x 6 (6.4 truncated). The frame starts at 4, so the pixel
    // at (1, 1) is outside both the fill and the outline.
    ASSERT_TRUE(frame.add_rounded_rectangle(4, 4, 32, 32, 20));
    GdipSolidBrush fill;
    ASSERT_TRUE(fill.create(kGreen));
    GdipPen outline;
    // The pen is centred on the edge: 3 wide on the line y = 4, it covers about 2.5 to 5.5, so
    // (20, 4) takes the outline colour and (20, 20) keeps the fill.
    ASSERT_TRUE(outline.create(kBlue, 3));
    EXPECT_TRUE(g.fill_path(fill, frame));
    EXPECT_TRUE(g.draw_path(outline, frame));
    g.flush(1);
  }  // the graphics goes before its device context
  // GDI may batch its drawing calls. They must be finished before the pixels are read straight
  // from memory, which GDI takes no part in.
  GdiFlush();
  // The top byte of a 32-bit BI_RGB pixel carries no defined alpha, so it is forced to 0xFF before
  // the pixel is compared with an opaque colour. Rows of 40 four-byte pixels need no padding,
  // hence y * 40 + x.
  auto px = [&](int x, int y) { return static_cast<const std::uint32_t*>(bits)[y * 40 + x] | 0xFF000000u; };
  EXPECT_TRUE(colour_near(px(20, 20), kGreen));
  EXPECT_TRUE(colour_near(px(20, 4), kBlue, 40));
  EXPECT_TRUE(colour_near(px(1, 1), kWhite));
  // Putting the old bitmap back releases the DIB section from the device context, so that
  // DeleteObject can free it.
  SelectObject(dc, old);
  DeleteDC(dc);
  DeleteObject(dib);
}

TEST_F(DrawTest, ClipReplaceXorAndReset) {
  GdipGraphics& g = canvas.graphics;
  ASSERT_TRUE(g.set_clip_rect(0, 0, 20, 40));
  fill_all(red);
  EXPECT_TRUE(colour_near(canvas.at(5, 20), kRed));
  EXPECT_TRUE(colour_near(canvas.at(35, 20), kWhite));
  // Replace, then exclusive or with an overlapping band.
  ASSERT_TRUE(g.set_clip_rect(0, 0, 20, 40));
  // The first band covers x from 0 to 20 and the second from 10 to 30. Exclusive or leaves 0 to 10
  // and 20 to 30, so the blue fill reaches x = 5 and 25, while 15 keeps the red of the first fill
  // and 35 was never painted.
  ASSERT_TRUE(g.set_clip_rect(10, 0, 20, 40, 3));
  fill_all(blue);
  EXPECT_TRUE(colour_near(canvas.at(5, 20), kBlue));
  EXPECT_TRUE(colour_near(canvas.at(15, 20), kRed));
  EXPECT_TRUE(colour_near(canvas.at(25, 20), kBlue));
  EXPECT_TRUE(colour_near(canvas.at(35, 20), kWhite));
  EXPECT_TRUE(g.is_visible_point(25, 20));
  EXPECT_FALSE(g.is_visible_point(15, 20));
  // A point outside the clip is an answer and not an error: the call returns false with an Ok
  // status, and the status is what tells the two apart.
  EXPECT_EQ(gdip_last_status(), kStatusOk);
  // After the reset even x = 35 can be painted, which neither of the bands covered.
  ASSERT_TRUE(g.reset_clip());
  EXPECT_TRUE(g.is_visible_point(15, 20));
  fill_all(red);
  EXPECT_TRUE(colour_near(canvas.at(35, 20), kRed));
}

TEST_F(DrawTest, ClipToAPathIntersectedWithARectangle) {
  GdipPath path;
  ASSERT_TRUE(path.create());
  ASSERT_TRUE(path.add_ellipse(0, 0, 40, 40));
  GdipGraphics& g = canvas.graphics;
  ASSERT_TRUE(g.set_clip_path(path));
  // Mode 1 intersects the rectangle with the clip already set, so the path has to be set first.
  // The result is the upper half of the ellipse.
  ASSERT_TRUE(g.set_clip_rect(0, 0, 40, 20, 1));
  fill_all(red);
  EXPECT_TRUE(colour_near(canvas.at(20, 10), kRed));
  EXPECT_TRUE(colour_near(canvas.at(20, 30), kWhite));  // below the rectangle
  EXPECT_TRUE(colour_near(canvas.at(1, 1), kWhite));    // outside the ellipse
  GdipRegion clip;
  ASSERT_TRUE(clip.create());
  EXPECT_TRUE(g.get_clip(clip));
  // A region that was never created has no GDI+ object to receive the clip, so the call is
  // refused. The line before succeeds because clip was created first.
  EXPECT_FALSE(g.get_clip(GdipRegion()));
  EXPECT_EQ(gdip_last_status(), kStatusInvalidParameter);
}

TEST_F(DrawTest, ScaleWorldTransformAboutAPoint) {
  GdipGraphics& g = canvas.graphics;
  // The same matrix is expected whether the scale is put before or after the existing transform,
  // since both passes start from the identity.
  for (int order : {0, 1}) {
    SCOPED_TRACE(order);
    // Scaling builds on the current transform. Without this reset the second pass would scale by 4
    // in all.
    ASSERT_TRUE(g.reset_world_transform());
    ASSERT_TRUE(g.scale_world_transform_about(2, 2, {10, 10}, order));
    std::vector<PointF> pts = {{10, 10}, {11, 10}};
    // The points are changed in place. Scaling by 2 about (10, 10) maps x to 2x - 10, so the fixed
    // point 10 stays at 10 and 11 moves to 12.
    ASSERT_TRUE(g.transform_points(2 /* device */, 0 /* world */, pts));
    EXPECT_EQ(pts[0], (PointF{10, 10}));
    EXPECT_EQ(pts[1], (PointF{12, 10}));
  }
  // The matrix is an output here but must still exist beforehand: one without create() is refused.
  GdipMatrix empty;
  EXPECT_FALSE(g.get_world_transform(empty));
  EXPECT_EQ(gdip_last_status(), kStatusInvalidParameter);
  GdipMatrix m;
  ASSERT_TRUE(m.create());
  ASSERT_TRUE(g.get_world_transform(m));
  std::vector<float> e;
  m.get_elements(e);
  // The last two elements are the offset, 10 - 2 * 10 = -10 on each axis. The values are small
  // whole numbers, which floats hold exactly, so an exact comparison works.
  EXPECT_EQ(e, (std::vector<float>{2, 0, 0, 2, -10, -10}));
  // Rotation about the centre of the canvas keeps a centred square in place.
  ASSERT_TRUE(g.reset_world_transform());
  // The square from 10 to 30 is centred on (20, 20) and a quarter turn maps it onto itself. A turn
  // about the origin would send it to negative x, off the canvas, and (20, 20) would stay white.
  ASSERT_TRUE(g.rotate_world_transform_about(90, {20, 20}));
  EXPECT_TRUE(g.fill_rectangle(red, 10, 10, 20, 20));
  g.reset_world_transform();
  EXPECT_TRUE(colour_near(canvas.at(20, 20), kRed));
  EXPECT_TRUE(colour_near(canvas.at(5, 5), kWhite));
}

// Every object with its own transform turns about a point the same way.
TEST(TransformAbout, BrushesAndPenKeepTheMatrixForEitherOrder) {
  GdipBitmap tile;
  ASSERT_TRUE(tile.create_blank(2, 2));
  // Wraps the calls of four unrelated classes in one shape, so that a single loop can check them
  // all. The lambdas hold references, so the brushes, the pen and the list must share this scope.
  struct Subject {
    const char* name;
    std::function<bool(int)> scale_about;
    std::function<bool(const GdipMatrix&)> get_transform;
  };
  GdipLinearGradientBrush line;
  ASSERT_TRUE(line.create({0, 0}, {10, 0}, kRed, kBlue));
  GdipTextureBrush texture;
  ASSERT_TRUE(texture.create(tile));
  GdipPathGradientBrush gradient;
  ASSERT_TRUE(gradient.create({{0, 0}, {10, 0}, {10, 10}}));
  GdipPen pen;
  ASSERT_TRUE(pen.create(kRed, 1));
  const std::vector<Subject> subjects = {
      {"line",
       [&](int o) {
         // Each scale_about starts with a reset, so the second order does not build on the matrix
         // left by the first.
         line.reset_transform();
         return line.scale_transform_about(2, 2, {10, 10}, o);
       },
       [&](const GdipMatrix& m) { return line.get_transform(m); }},
      {"texture",
       [&](int o) {
         texture.reset_transform();
         return texture.scale_transform_about(2, 2, {10, 10}, o);
       },
       [&](const GdipMatrix& m) { return texture.get_transform(m); }},
      {"path gradient",
       [&](int o) {
         gradient.reset_transform();
         return gradient.scale_transform_about(2, 2, {10, 10}, o);
       },
       [&](const GdipMatrix& m) { return gradient.get_transform(m); }},
      {"pen",
       [&](int o) {
         pen.reset_transform();
         return pen.scale_transform_about(2, 2, {10, 10}, o);
       },
       [&](const GdipMatrix& m) { return pen.get_transform(m); }},
  };
  for (const Subject& s : subjects)
    for (int order : {0, 1}) {
      // The trace names the subject and the order, as a failure inside the shared loop would not
      // show which object it came from.
      SCOPED_TRACE(std::string(s.name) + " order " + std::to_string(order));
      ASSERT_TRUE(s.scale_about(order));
      GdipMatrix m;
      ASSERT_TRUE(m.create());
      ASSERT_TRUE(s.get_transform(m));
      std::vector<float> e;
      m.get_elements(e);
      // The offset shows whether the order was respected. Moving by 10, scaling by 2 and moving by
      // -10 gives 2x - 10 when each step is prepended, but the same calls appended would give 2x +
      // 10.
      EXPECT_EQ(e, (std::vector<float>{2, 0, 0, 2, -10, -10}));
    }
}

TEST_F(DrawTest, ImagesAtTheirSizeScaledAndThroughThreePoints) {
  GdipBitmap image;
  ASSERT_TRUE(image.create_from_bytes(png_bytes(two_tone(16, 16))));
  GdipGraphics& g = canvas.graphics;
  // The 16 x 16 picture is doubled, so its seam moves from x = 8 to x = 16: 8 is in the red half,
  // 24 in the blue one and 36 beyond the picture.
  ASSERT_TRUE(g.draw_image_rect(image, 0, 0, 32, 32));
  EXPECT_TRUE(colour_near(canvas.at(8, 16), kRed));
  EXPECT_TRUE(colour_near(canvas.at(24, 16), kBlue));
  EXPECT_TRUE(colour_near(canvas.at(36, 16), kWhite));
  // Clearing between the draws keeps pixels of the previous one from satisfying the next checks.
  g.clear(kWhite);
  // The points are the top left, top right and bottom left corners, which stretch the picture to
  // 10 x 20. The seam is then at x = 5, between the samples at 2 and 8.
  ASSERT_TRUE(g.draw_image_points(image, 0, 0, 10, 0, 0, 20));
  EXPECT_TRUE(colour_near(canvas.at(2, 15), kRed));
  EXPECT_TRUE(colour_near(canvas.at(8, 15), kBlue));
  EXPECT_TRUE(colour_near(canvas.at(15, 5), kWhite));
  EXPECT_TRUE(colour_near(canvas.at(5, 25), kWhite));
  g.clear(kWhite);
  ASSERT_TRUE(g.draw_image(image, 20, 20));
  EXPECT_TRUE(colour_near(canvas.at(22, 30), kRed));
  EXPECT_TRUE(colour_near(canvas.at(10, 10), kWhite));
  // The first four numbers are the target and the last four the part of the picture to take. Only
  // the right half is taken, so even x = 2 is blue, where the whole picture would have given red.
  ASSERT_TRUE(g.draw_image_rect_rect(image, 0, 0, 10, 10, 8, 0, 8, 16));
  EXPECT_TRUE(colour_near(canvas.at(2, 5), kBlue));
  GdipImage none;
  EXPECT_FALSE(g.draw_image_rect(none, 0, 0, 10, 10));
  EXPECT_EQ(gdip_last_status(), kStatusInvalidParameter);
}

TEST_F(DrawTest, EmptyBrushPenOrPathDrawsNothing) {
  // These three objects are declared but never created, so they have no GDI+ object behind them.
  GdipSolidBrush no_brush;
  GdipPen no_pen;
  GdipPath no_path, path;
  ASSERT_TRUE(path.create());
  path.add_rectangle(0, 0, 40, 40);
  GdipPen pen;
  ASSERT_TRUE(pen.create(kRed, 4));
  GdipGraphics& g = canvas.graphics;
  EXPECT_FALSE(g.fill_rectangle(no_brush, 0, 0, 40, 40));
  EXPECT_FALSE(g.fill_path(no_brush, path));
  EXPECT_FALSE(g.fill_path(red, no_path));
  EXPECT_FALSE(g.draw_path(no_pen, path));
  EXPECT_FALSE(g.draw_rectangle(no_pen, 0, 0, 39, 39));
  EXPECT_FALSE(g.draw_line(no_pen, 0, 20, 40, 20));
  // The status is that of the latest call only, here the draw_line. The earlier calls are covered
  // by their return values.
  EXPECT_EQ(gdip_last_status(), kStatusInvalidParameter);
  // The centre would have been hit by the fills and the line, and (1, 1) by the fills, so both
  // staying white shows that the refused calls painted nothing.
  EXPECT_TRUE(colour_near(canvas.at(20, 20), kWhite));
  EXPECT_TRUE(colour_near(canvas.at(1, 1), kWhite));
  // The same calls with real objects paint.
  EXPECT_TRUE(g.draw_line(pen, 0, 20, 40, 20));
  EXPECT_TRUE(colour_near(canvas.at(20, 20), kRed));
  // The check works on both sides: a real brush does not help a graphics that was never created.
  GdipGraphics empty_graphics;
  EXPECT_FALSE(empty_graphics.fill_rectangle(red, 0, 0, 1, 1));
}

TEST_F(DrawTest, PainterStyleFillsWithAllFourBrushes) {
  GdipGraphics& g = canvas.graphics;
  EXPECT_TRUE(g.set_smoothing_mode(4));
  EXPECT_TRUE(g.set_compositing_quality(2));
  EXPECT_EQ(g.get_smoothing_mode(), 4);

  // A vertical preset blend red -> green -> blue.
  GdipLinearGradientBrush line;
  ASSERT_TRUE(line.create({0, 0}, {0, 40}, kRed, kBlue));
  // The number of colours decides how many positions are read, so the two 7s never reach GDI+.
  EXPECT_TRUE(line.set_preset_blend({kRed, kGreen, kBlue}, {0, 0.5f, 1, 7, 7}));  // extra positions unused
  std::vector<Argb> colours;
  std::vector<float> positions;
  EXPECT_EQ(line.get_preset_blend(colours, positions), 3);
  EXPECT_EQ(colours, (std::vector<Argb>{kRed, kGreen, kBlue}));
  // Here two positions face three colours. The call is refused and the earlier blend stays, as the
  // green middle of the fill below shows; plain red to blue would have no green there.
  EXPECT_FALSE(line.set_preset_blend({kRed, kGreen, kBlue}, {0, 1}));  // would be read past
  EXPECT_EQ(gdip_last_status(), kStatusInvalidParameter);
  fill_all(line);
  EXPECT_TRUE(colour_near(canvas.at(20, 0), kRed, 16));
  EXPECT_TRUE(colour_near(canvas.at(20, 20), kGreen, 16));
  // Row 39 lies at 39/40 of the way, which is still a twentieth of the step from blue back to
  // green, about 13 of 255. The tolerance of 16 allows for that.
  EXPECT_TRUE(colour_near(canvas.at(20, 39), kBlue, 16));
  EXPECT_TRUE(line.set_linear_blend(0.5f, 1));
  EXPECT_EQ(line.get_wrap_mode(), 0);
  Argb c1 = 0, c2 = 0;
  // The two end colours given to create() are still reported after the preset and linear blends
  // have been set.
  EXPECT_TRUE(line.get_colors(c1, c2));
  EXPECT_EQ(c1, kRed);
  EXPECT_EQ(c2, kBlue);

  // A path gradient from a rectangle: the centre takes the centre colour.
  GdipPath rect;
  ASSERT_TRUE(rect.create());
  rect.add_rectangle(0, 0, 40, 40);
  GdipPathGradientBrush gradient;
  ASSERT_TRUE(gradient.create_from_path(rect));
  EXPECT_TRUE(gradient.set_center_point({20, 20}));
  EXPECT_TRUE(gradient.set_center_color(kGreen));
  // The rectangle has four corners but only three colours are passed; the count comes from the
  // list when the caller gives none.
  EXPECT_TRUE(gradient.set_surround_colors({kRed, kRed, kRed}));  // count: the three colours
  // The focus scales make the inner half of the shape, from 10 to 30 on each axis, take the centre
  // colour in full, so (20, 20) is well inside it.
  EXPECT_TRUE(gradient.set_focus_scales(0.5f, 0.5f));
  fill_all(gradient);
  EXPECT_TRUE(colour_near(canvas.at(20, 20), kGreen, 24));
  EXPECT_EQ(gradient.get_center_point(), (PointF{20, 20}));

  // A texture tiles its picture from the origin.
  GdipBitmap tile;
  ASSERT_TRUE(tile.create_blank(2, 1));
  tile.set_pixel(0, 0, kRed);
  tile.set_pixel(1, 0, kBlue);
  GdipTextureBrush texture;
  ASSERT_TRUE(texture.create(tile));
  EXPECT_EQ(texture.get_wrap_mode(), 0);
  fill_all(texture);
  // The tile repeats every 2 pixels across and every pixel down: x = 10 is even and falls on the
  // red pixel, x = 11 on the blue one. Nothing is scaled or blended, so the colours must match
  // exactly.
  EXPECT_TRUE(colour_near(canvas.at(10, 7), kRed, 0));
  EXPECT_TRUE(colour_near(canvas.at(11, 7), kBlue, 0));
  GdipImage back;
  EXPECT_TRUE(texture.get_image(back));
  EXPECT_EQ(back.get_width(), 2);

  // A pen painting with a brush.
  GdipPen pen;
  ASSERT_TRUE(pen.create_from_brush(red, 2));
  // The width can change after the pen was made from a brush. At 6 the left edge covers x from
  // about 7 to 13, so (10, 20) is red and the middle of the rectangle stays white.
  EXPECT_TRUE(pen.set_width(6));
  EXPECT_FLOAT_EQ(pen.get_width(), 6);
  // The texture covered the whole canvas, so it has to be white again before an unpainted middle
  // can be checked.
  g.clear(kWhite);
  EXPECT_TRUE(g.draw_rectangle(pen, 10, 10, 20, 20));
  EXPECT_TRUE(colour_near(canvas.at(10, 20), kRed));
  EXPECT_TRUE(colour_near(canvas.at(20, 20), kWhite));
}

TEST(GdipBrush, DefaultsCountsAndEmptyObjects) {
  GdipPathGradientBrush clamp;
  ASSERT_TRUE(clamp.create({{0, 0}, {10, 0}, {10, 10}, {0, 10}}));
  EXPECT_EQ(clamp.get_wrap_mode(), 4);
  EXPECT_EQ(clamp.get_point_count(), 4);
  // The count works both ways: it says how many colours to use and returns how many were used. Two
  // of the three are passed on here.
  int count = 2;
  EXPECT_TRUE(clamp.set_surround_colors({kRed, kGreen, kBlue}, &count));
  EXPECT_EQ(count, 2);  // what GDI+ took
  count = 5;            // more than the three colours: refused
  EXPECT_FALSE(clamp.set_surround_colors({kRed, kGreen, kBlue}, &count));
  EXPECT_EQ(gdip_last_status(), kStatusInvalidParameter);
  std::vector<Argb> got;
  // The count is asked for first and then passed in as the number wanted; the list that comes back
  // may be longer, so only a lower limit is checked.
  count = clamp.get_surround_color_count();
  EXPECT_TRUE(clamp.get_surround_colors(got, count));
  EXPECT_GE(got.size(), static_cast<std::size_t>(count));

  GdipLinearGradientBrush empty;
  EXPECT_EQ(empty.get_rect(), RectF{});
  // The lists are filled beforehand to show that a failed get_blend returns 0 and leaves the
  // caller's data as it was.
  std::vector<float> f = {1, 2}, p = {3};
  EXPECT_EQ(empty.get_blend(f, p), 0);
  EXPECT_EQ(f, (std::vector<float>{1, 2}));
  EXPECT_EQ(p, (std::vector<float>{3}));
  EXPECT_EQ(gdip_last_status(), kStatusInvalidParameter);
  // dispose() returns false when there is nothing to free, both for an object never created and
  // for one already disposed.
  EXPECT_FALSE(empty.dispose());

  GdipSolidBrush solid;
  ASSERT_TRUE(solid.create(kRed));
  GdipSolidBrush copy;
  EXPECT_TRUE(solid.clone_into(copy));
  EXPECT_EQ(copy.get_color(), kRed);
  EXPECT_TRUE(solid.dispose());
  // The first dispose() clears the handle, so the second finds nothing and cannot free the same
  // brush twice.
  EXPECT_FALSE(solid.dispose());
  EXPECT_EQ(solid.get_handle(), nullptr);
}

TEST(GdipPen, DefaultsCapsAndDashes) {
  GdipPen pen;
  ASSERT_TRUE(pen.create(kRed, 2));
  EXPECT_EQ(pen.get_unit(), 0);
  // Dash lengths are multiples of the pen width: at width 2, {3, 1} draws 6 units and skips 2.
  // They are read back as the multiples that were set.
  EXPECT_TRUE(pen.set_dash_array({3, 1}));
  std::vector<float> dashes;
  EXPECT_EQ(pen.get_dash_array(dashes), 2);
  EXPECT_EQ(dashes, (std::vector<float>{3, 1}));
  // A second pen takes its caps through the other setter, and the loop then requires both pens to
  // report the same ones.
  GdipPen other;
  ASSERT_TRUE(other.create(kRed, 2));
  EXPECT_TRUE(pen.set_line_cap(2, 3, 2));
  EXPECT_TRUE(other.set_line_cap_197819(2, 3, 2));
  for (GdipPen* p : {&pen, &other}) {
    // Start and end caps are given different values, 2 and 3, so a mix-up of the two would show.
    EXPECT_EQ(p->get_start_cap(), 2);
    EXPECT_EQ(p->get_end_cap(), 3);
    EXPECT_EQ(p->get_dash_cap(), 2);
  }
  EXPECT_TRUE(pen.set_color(kBlue));
  EXPECT_EQ(pen.get_color(), kBlue);
  // The brush may be empty here: get_brush gives it its object, whose colour follows the pen's new
  // one.
  GdipSolidBrush fill;
  EXPECT_TRUE(pen.get_brush(fill));
  EXPECT_EQ(fill.get_color(), kBlue);
}

TEST(GdipPath, RoundedRectangleCorners) {
  struct Case {
    int percent;
    int same_as;  // percentage giving the same path
  };
  // Returns the points of the path for one percentage. Results of the calls are not checked, so a
  // failure would give an empty list.
  auto data_of = [](int percent) {
    GdipPath p;
    p.create();
    p.add_rounded_rectangle(0, 0, 100, 50, percent);
    std::vector<PointF> pts;
    p.get_points(pts);
    return pts;
  };
  // Percentages are held between 1 and 100: 0 and -5 act as 1, while 150 and 1000 act as 100.
  for (const Case c : {Case{0, 1}, Case{-5, 1}, Case{150, 100}, Case{1000, 100}})
    EXPECT_EQ(data_of(c.percent), data_of(c.same_as)) << c.percent;
  // At 0 % the corner ellipse is 1 x 0 (1 % of 100 by 50, truncated): the first arc
  // starts half a pixel left of the right edge. At 150 % (as 100 %) it is the whole
  // rectangle: the first arc starts at the top centre.
  const std::vector<PointF> sharp = data_of(0), round = data_of(150);
  // Two failed paths would both be empty and so compare as equal above. These checks rule that out
  // and make front() valid.
  ASSERT_FALSE(sharp.empty());
  ASSERT_FALSE(round.empty());
  EXPECT_NEAR(sharp.front().x, 99.5, 0.01);
  EXPECT_NEAR(sharp.front().y, 0, 0.01);
  EXPECT_NEAR(round.front().x, 50, 0.01);
  EXPECT_NEAR(round.front().y, 0, 0.01);

  GdipPath p;
  ASSERT_TRUE(p.create());
  ASSERT_TRUE(p.add_rounded_rectangle(0, 0, 100, 50, 20));
  PathData data;
  ASSERT_TRUE(p.get_path_data(data));
  // Arcs are stored as Bezier curves, so four corners need well over eight points. The assertion
  // also guards front() and back() below.
  ASSERT_GT(data.count, 8);
  // The 20 x 10 corner ellipses: the top-right arc starts at (90, 0), the
  // top-left one ends at (10, 0), and the figure is closed.
  EXPECT_NEAR(data.points.front().x, 90, 0.01);
  EXPECT_NEAR(data.points.front().y, 0, 0.01);
  EXPECT_NEAR(data.points.back().x, 10, 0.01);
  EXPECT_NEAR(data.points.back().y, 0, 0.01);
  // In GDI+ path data the bit 0x80 marks the last point of a closed figure. The low bits hold the
  // kind of point, so the flag is masked out before the comparison.
  EXPECT_EQ(data.types.back() & 0x80, 0x80);
  const RectF b = p.get_bounds();
  EXPECT_NEAR(b.x, 0, 0.01);
  EXPECT_NEAR(b.width, 100, 0.01);
  EXPECT_NEAR(b.height, 50, 0.01);
  // Width 10 at 15 %: a corner ellipse 1 wide (1.5 truncated).
  GdipPath narrow;
  narrow.create();
  narrow.add_rounded_rectangle(0, 0, 10, 100, 15);
  std::vector<PointF> pts;
  ASSERT_TRUE(narrow.get_points(pts));
  // The arc starts half an ellipse left of the edge: 10 - 0.5 = 9.5. Without truncation it would
  // be 10 - 0.75 = 9.25, which the tolerance tells apart.
  EXPECT_NEAR(pts.front().x, 9.5, 0.01);
}

TEST(GdipPath, FiguresBoundsAndData) {
  GdipPath p;
  ASSERT_TRUE(p.create());
  EXPECT_EQ(p.get_fill_mode(), 0);
  PathData data;
  // The list starts with three points so that the check below shows it is emptied, not merely left
  // alone.
  data.points.resize(3);
  EXPECT_FALSE(p.get_path_data(data));  // an empty path
  // An empty path has no data to give but is not an error, so false comes with an Ok status.
  EXPECT_EQ(gdip_last_status(), kStatusOk);
  EXPECT_TRUE(data.points.empty());
  std::vector<PointF> none;
  EXPECT_FALSE(p.get_points(none));

  ASSERT_TRUE(p.add_rectangle(10, 20, 30, 40));
  // A matrix and a pen without objects count as none given: the bounds are neither transformed nor
  // widened.
  EXPECT_EQ(p.get_bounds(GdipMatrix(), GdipPen()), (RectF{10, 20, 30, 40}));
  EXPECT_EQ(p.get_bounds_i(), (Rect{10, 20, 30, 40}));
  EXPECT_TRUE(p.is_visible_point(20, 30));
  EXPECT_FALSE(p.is_visible_point(5, 5));
  EXPECT_TRUE(p.add_line(0, 0, 5, 5));
  // The width is negative, and either outcome is accepted: the arc is added, or it is refused with
  // exactly this status. The status is looked at only when the call returned false.
  EXPECT_TRUE(p.add_arc(0, 0, -10, 10, 0, 90) || gdip_last_status() == kStatusInvalidParameter);
  EXPECT_TRUE(p.add_ellipse(50, 50, 10, 10));
  // Removes the figures added so far, so the points counted further down come from the text alone.
  EXPECT_TRUE(p.reset());
  EXPECT_EQ(p.get_point_count(), 0);

  GdipFontFamily family;
  ASSERT_TRUE(family.create_from_name("宋体"));
  GdipStringFormat format;
  ASSERT_TRUE(format.create());
  EXPECT_TRUE(p.add_string("宋体", family, 20, {0, 0, 100, 100}, 0, format));
  // Without a format Windows uses its default one; Wine refuses the call.
  if (!p.add_string("宋体", family, 20)) {
    EXPECT_EQ(gdip_last_status(), kStatusInvalidParameter);
  }
  EXPECT_GT(p.get_point_count(), 4);
  // The path holds the outlines of the characters, not the font, so the family can go before the
  // path is used further.
  family.dispose();

  std::vector<std::uint8_t> types;
  ASSERT_TRUE(p.get_point_types(types));
  // There is one type byte for each point, so the two counts must agree.
  EXPECT_EQ(static_cast<int>(types.size()), p.get_point_count());
  // Not every GDI+ offers this call. Failing is accepted only with the status that says so.
  if (!p.outline()) {
    EXPECT_EQ(gdip_last_status(), kStatusNotImplemented);
  }
  EXPECT_TRUE(p.flatten());
}

}  // namespace
}  // namespace bn::gdiplus
