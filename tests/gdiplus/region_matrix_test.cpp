// Regions (combination, bounds, scans, data) and matrices (elements, transforms
// about a point).
#include "tests/gdiplus/support.h"

namespace bn::gdiplus {
namespace {

using namespace testing;

TEST(GdipMatrix, ElementsOffsetsAndReset) {
  GdipMatrix m;
  // The stale single entry shows that get_elements resizes the caller's vector to six and writes
  // zeros over it even when the wrapper holds no matrix.
  std::vector<float> e = {9};
  EXPECT_FALSE(m.get_elements(e));
  EXPECT_EQ(e, std::vector<float>(6, 0.0f));
  EXPECT_EQ(gdip_last_status(), kStatusInvalidParameter);

  ASSERT_TRUE(m.create());
  EXPECT_TRUE(m.is_identity());
  EXPECT_TRUE(m.translate(5, 7));
  EXPECT_FLOAT_EQ(m.get_offset_x(), 5);
  EXPECT_FLOAT_EQ(m.get_offset_y(), 7);
  EXPECT_FALSE(m.is_identity());
  EXPECT_TRUE(m.reset());
  EXPECT_TRUE(m.is_identity());
  // The first dispose gives back the native matrix; the second finds nothing held and answers
  // false.
  EXPECT_TRUE(m.dispose());
  EXPECT_FALSE(m.dispose());
}

TEST(GdipMatrix, ScaleAndRotateAboutAPointInEitherOrder) {
  for (int order : {0, 1}) {
    SCOPED_TRACE(order);
    GdipMatrix m;
    ASSERT_TRUE(m.create());
    // The matrix starts as identity, so both orders must give the same result: a point p maps to 2
    // * p - 10, and (10, 10) stays where it is. The inner steps have to be reversed for one of the
    // orders; left unreversed they would give 2 * p + 10, an offset of +10.
    EXPECT_TRUE(m.scale_about(2, 2, {10, 10}, order));
    std::vector<float> e;
    ASSERT_TRUE(m.get_elements(e));
    EXPECT_EQ(e, (std::vector<float>{2, 0, 0, 2, -10, -10}));

    GdipMatrix r;
    ASSERT_TRUE(r.create());
    EXPECT_TRUE(r.rotate_about(90, {10, 10}, order));
    std::vector<PointF> pts = {{10, 10}, {20, 10}};
    // With y pointing down, (20, 10) lies 10 to the right of the centre and turns to 10 below it,
    // (10, 20). The checks allow a tolerance because a quarter turn in floats is not exact.
    ASSERT_TRUE(r.transform_points(pts));
    EXPECT_NEAR(pts[0].x, 10, 1e-4);
    EXPECT_NEAR(pts[0].y, 10, 1e-4);
    EXPECT_NEAR(pts[1].x, 10, 1e-4);  // turned a quarter about the centre
    EXPECT_NEAR(pts[1].y, 20, 1e-4);
  }
}

TEST(GdipMatrix, TransformsPointsAndVectorsInPlace) {
  GdipMatrix m;
  ASSERT_TRUE(m.create_with_elements(1, 0, 0, 1, 3, 4));
  std::vector<Point> p = {{1, 1}};
  // No scaling, only the offset (3, 4), so (1, 1) becomes (4, 5).
  ASSERT_TRUE(m.transform_points_i(p));
  EXPECT_EQ(p[0], (Point{4, 5}));
  std::vector<PointF> v = {{1, 1}};
  ASSERT_TRUE(m.transform_vectors(v));  // vectors ignore the offset
  EXPECT_EQ(v[0], (PointF{1, 1}));
  GdipMatrix inverse;
  // Inverting a clone keeps m unchanged for the comparison below. The inverse of a shift by (3, 4)
  // is a shift by (-3, -4).
  ASSERT_TRUE(m.clone_into(inverse));
  EXPECT_TRUE(inverse.invert());
  EXPECT_FLOAT_EQ(inverse.get_offset_x(), -3);
  EXPECT_FALSE(inverse.equals(m));
}

class RegionTest : public ::testing::Test {
 protected:
  // GDI+ works out a region's bounds, emptiness and equality against a graphics, so each test gets
  // one.
  Canvas canvas{20, 20};
};

TEST_F(RegionTest, CombineDefaultsToIntersection) {
  GdipRegion r;
  ASSERT_TRUE(r.create_from_rect({0, 0, 10, 10}));
  // With no mode given, the squares (0, 0)-(10, 10) and (5, 5)-(15, 15) are intersected, which
  // leaves (5, 5)-(10, 10).
  EXPECT_TRUE(r.combine_rect({5, 5, 10, 10}));
  EXPECT_EQ(r.get_bounds(canvas.graphics), (RectF{5, 5, 5, 5}));
  EXPECT_TRUE(r.is_visible_point({7, 7}));
  EXPECT_FALSE(r.is_visible_point({2, 2}));
  // A failed query would also answer false, so the status proves that (2, 2) really was tested and
  // lies outside.
  EXPECT_EQ(gdip_last_status(), kStatusOk);
  GdipRegion other;
  ASSERT_TRUE(other.create_from_rect_i({0, 0, 3, 3}));
  // The two squares do not touch, yet the bounds span both, from (0, 0) to (10, 10).
  EXPECT_TRUE(r.combine_region(other, 2 /* union */));
  EXPECT_EQ(r.get_bounds_i(canvas.graphics), (Rect{0, 0, 10, 10}));
  EXPECT_TRUE(r.make_empty());
  EXPECT_TRUE(r.is_empty(canvas.graphics));
  EXPECT_TRUE(r.make_infinite());
  EXPECT_TRUE(r.is_infinite(canvas.graphics));
}

TEST_F(RegionTest, ScansOfARectangleAreTheRectangle) {
  GdipRegion r;
  ASSERT_TRUE(r.create_from_rect({2, 3, 4, 5}));
  GdipMatrix identity;
  ASSERT_TRUE(identity.create());
  // Three entries for one scan: the call must shrink the array, not just fill its front.
  std::vector<RectF> scans = {{}, {}, {}};
  EXPECT_EQ(r.get_scans(identity, scans), 1);
  ASSERT_EQ(scans.size(), 1u);
  EXPECT_EQ(scans[0], (RectF{2, 3, 4, 5}));
  std::vector<Rect> scans_i;
  EXPECT_EQ(r.get_scans_i(identity, scans_i), 1);
  EXPECT_EQ(scans_i.at(0), (Rect{2, 3, 4, 5}));
  EXPECT_EQ(r.get_scans_count(identity), 1);
  // Without a matrix GDI+ refuses, and the caller's array stays.
  EXPECT_EQ(r.get_scans(GdipMatrix(), scans), 0);
  EXPECT_EQ(scans.size(), 1u);
}

TEST_F(RegionTest, DataRoundTripAndShortBuffers) {
  GdipRegion r;
  ASSERT_TRUE(r.create_from_rect({1, 2, 3, 4}));
  const int size = r.get_data_size();
  // Ensures that the four-byte buffers used below are too short for this region.
  ASSERT_GT(size, 8);
  int filled = 0;
  const Bytes data = r.get_data(size, &filled);
  EXPECT_EQ(filled, size);
  GdipRegion copy;
  ASSERT_TRUE(copy.create_from_data(data, size));
  // The copy is a separate native object, so equality here is about the area covered.
  EXPECT_TRUE(copy.equals(r, canvas.graphics));
  // A buffer smaller than the data comes back zeroed with a failure.
  const Bytes small = r.get_data(4);
  EXPECT_EQ(small, Bytes(4, 0));
  EXPECT_NE(gdip_last_status(), kStatusOk);
  // A size beyond the bytes given is refused before GDI+ reads them.
  EXPECT_FALSE(copy.create_from_data(Bytes(4, 0), size));
  EXPECT_EQ(gdip_last_status(), kStatusInvalidParameter);
  // The copy held a region until this call; a refused create does not keep the old one.
  EXPECT_EQ(copy.get_handle(), nullptr);
}

TEST_F(RegionTest, FromPathAndGdiRegion) {
  GdipPath path;
  ASSERT_TRUE(path.create());
  path.add_rectangle(0, 0, 6, 6);
  GdipRegion r;
  ASSERT_TRUE(r.create_from_path(path));
  EXPECT_EQ(r.get_bounds(canvas.graphics), (RectF{0, 0, 6, 6}));
  HRGN h = r.get_hrgn(canvas.graphics);
  ASSERT_NE(h, nullptr);
  GdipRegion back;
  EXPECT_TRUE(back.create_from_hrgn(h));
  // The HRGN belongs to the caller. Deleting it before the comparison shows that the new region
  // does not depend on it.
  DeleteObject(h);
  EXPECT_TRUE(back.equals(r, canvas.graphics));
  EXPECT_TRUE(r.dispose());
  EXPECT_FALSE(r.dispose());
}

}  // namespace
}  // namespace bn::gdiplus
