// Region and 3 x 2 affine matrix wrappers.
#pragma once

#include <vector>

#include "gdiplus/object.h"

namespace bn::gdiplus {

// A forward declaration is enough for these two: the signatures below take them by reference or
// inside Opt, so this header does not pull in the graphics and path headers.
class GdipGraphics;
class GdipPath;

class GdipMatrix : public GdipObject {
 public:
  GdipMatrix() = default;
  ~GdipMatrix() override;

  bool dispose();
  bool create();
  // In GDI+ order a point maps to x' = x * m11 + y * m21 + dx and y' = x * m12 + y * m22 + dy, so
  // m12 feeds y from x, and m21 feeds x from y.
  bool create_with_elements(float m11, float m12, float m21, float m22, float dx, float dy);
  // Three corners fix an affine map, so the fourth is implied: upper_right + lower_left -
  // upper_left. With (0, 0), (10, 0) and (2, 5) the lower right corner lands on (12, 5).
  bool create_from_rect(const RectF& rect, const PointF& upper_left, const PointF& upper_right,
                        const PointF& lower_left);
  bool create_from_rect_i(const Rect& rect, const Point& upper_left, const Point& upper_right, const Point& lower_left);
  bool clone_into(GdipMatrix& target) const;
  bool set_elements(float m11, float m12, float m21, float m22, float dx, float dy);
  // Six elements m11, m12, m21, m22, dx, dy (zeros when GDI+ fails).
  bool get_elements(std::vector<float>& elements) const;
  // Prepend means the new step acts on a point before what the matrix already holds. After a
  // translation by (10, 0), a prepended scale of 2 takes x = 3 to 16; appended, it gives 26.
  bool multiply(const GdipMatrix& other, int order = kMatrixOrderPrepend);
  bool translate(float dx, float dy, int order = kMatrixOrderPrepend);
  float get_offset_x() const;
  float get_offset_y() const;
  bool rotate(float angle, int order = kMatrixOrderPrepend);
  bool rotate_about(float angle, const PointF& centre, int order = kMatrixOrderPrepend);
  bool invert();
  bool scale(float sx, float sy, int order = kMatrixOrderPrepend);
  bool scale_about(float sx, float sy, const PointF& centre, int order = kMatrixOrderPrepend);
  bool shear(float shear_x, float shear_y, int order = kMatrixOrderPrepend);
  bool reset();
  bool transform_points(std::vector<PointF>& points) const;
  bool transform_points_i(std::vector<Point>& points) const;
  // Vectors are directions: GDI+ applies the 2 x 2 part to them and leaves out dx and dy, unlike
  // for points.
  bool transform_vectors(std::vector<PointF>& vectors) const;
  bool transform_vectors_i(std::vector<Point>& vectors) const;
  bool is_invertible() const;
  bool is_identity() const;
  bool equals(const GdipMatrix& other) const;

 protected:
  // By the time a base destructor runs, this override is out of reach, hence the destructor each
  // class here declares for itself.
  void release_held() override { dispose(); }
};

class GdipRegion : public GdipObject {
 public:
  GdipRegion() = default;
  ~GdipRegion() override;

  bool dispose();
  bool create();
  bool create_from_rect(const RectF& rect);
  bool create_from_rect_i(const Rect& rect);
  bool create_from_path(const GdipPath& path);
  bool create_from_hrgn(HRGN region);
  // Region data as GdipRegion::get_data gives it; at most the bytes there are.
  bool create_from_data(const Bytes& data, int size);
  bool clone_into(GdipRegion& target) const;
  bool make_infinite();
  bool make_empty();
  // Combine mode left out: intersect.
  bool combine_rect(const RectF& rect, int mode = kCombineModeIntersect);
  bool combine_rect_i(const Rect& rect, int mode = kCombineModeIntersect);
  bool combine_region(const GdipRegion& other, int mode = kCombineModeIntersect);
  bool combine_path(const GdipPath& path, int mode = kCombineModeIntersect);
  bool translate(float dx, float dy);
  bool translate_i(int dx, int dy);
  bool transform(const GdipMatrix& matrix);
  RectF get_bounds(const GdipGraphics& graphics) const;
  Rect get_bounds_i(const GdipGraphics& graphics) const;
  // The size to ask for before get_data; a change to the region in between can make it out of
  // date.
  int get_data_size() const;
  // A zeroed buffer of `buffer_size` bytes that GDI+ fills.
  Bytes get_data(int buffer_size, int* filled = nullptr) const;
  HRGN get_hrgn(const GdipGraphics& graphics) const;
  bool is_empty(const GdipGraphics& graphics) const;
  bool is_infinite(const GdipGraphics& graphics) const;
  bool equals(const GdipRegion& other, const GdipGraphics& graphics) const;
  bool is_visible_point(const PointF& point, Opt<GdipGraphics> graphics = {}) const;
  bool is_visible_point_i(const Point& point, Opt<GdipGraphics> graphics = {}) const;
  bool is_visible_rect(const RectF& rect, Opt<GdipGraphics> graphics = {}) const;
  bool is_visible_rect_i(const Rect& rect, Opt<GdipGraphics> graphics = {}) const;
  int get_scans_count(const GdipMatrix& matrix) const;
  int get_scans(const GdipMatrix& matrix, std::vector<RectF>& rects) const;
  int get_scans_i(const GdipMatrix& matrix, std::vector<Rect>& rects) const;

 protected:
  void release_held() override { dispose(); }
};

}  // namespace bn::gdiplus
