/*
 * Implements transforms and regions by forwarding to the flat GDI+ functions. Creation helpers put
 * a new native handle into a wrapper, and later methods borrow that handle for a single call.
 * Geometry is converted to native structures on the way in and back on the way out, while native
 * statuses become bool results or fall back to zero values. Regions use a matrix to be transformed
 * or cut into rectangles, and a graphics object for questions whose answer depends on its world
 * and page transforms.
 */
#include "gdiplus/region_matrix.h"

#include "gdiplus/detail.h"
#include "gdiplus/graphics.h"
#include "gdiplus/pen_path.h"

namespace bn::gdiplus {

using namespace detail;

namespace {
// Typed view of the handle a wrapper holds. The pointer is borrowed, so the wrapper must outlive
// the call and keeps ownership.
GpRegion* rg(const GdipObject& o) { return ptr<GpRegion>(o); }
GpGraphics* gr(const GdipObject& o) { return ptr<GpGraphics>(o); }
}  // namespace

// ---- GdipMatrix ----------------------------------------------------------------

GdipMatrix::~GdipMatrix() { dispose(); }

// The destructor calls this as well, so it also runs on a matrix that was already disposed
// explicitly.
bool GdipMatrix::dispose() { return dispose_native<GpMatrix>(*this, GdipDeleteMatrix); }

// The detail:: prefix is required: inside a member, plain `create` finds the class's own overload
// first and hides the helper, in spite of the using directive.
bool GdipMatrix::create() { return detail::create<GpMatrix>(*this, GdipCreateMatrix); }

// A point maps to x' = m11*x + m21*y + dx and y' = m12*x + m22*y + dy. With (2, 0, 0, 3, 10, 5),
// the point (1, 1) becomes (12, 8).
bool GdipMatrix::create_with_elements(float m11, float m12, float m21, float m22, float dx, float dy) {
  return detail::create<GpMatrix>(*this, GdipCreateMatrix2, m11, m12, m21, m22, dx, dy);
}

// The points are where the upper-left, upper-right and lower-left corners of rect must land; the
// fourth follows as b + c - a. A 10 by 10 rect at the origin with (0,0), (20,0), (0,10) gives a
// matrix that doubles x.
bool GdipMatrix::create_from_rect(const RectF& rect, const PointF& a, const PointF& b, const PointF& c) {
  const Gdiplus::RectF r = gp(rect);
  const Gdiplus::PointF pts[3] = {gp(a), gp(b), gp(c)};
  return detail::create<GpMatrix>(*this, GdipCreateMatrix3, &r, pts);
}

bool GdipMatrix::create_from_rect_i(const Rect& rect, const Point& a, const Point& b, const Point& c) {
  const Gdiplus::Rect r = gp(rect);
  const Gdiplus::Point pts[3] = {gp(a), gp(b), gp(c)};
  return detail::create<GpMatrix>(*this, GdipCreateMatrix3I, &r, pts);
}

bool GdipMatrix::clone_into(GdipMatrix& target) const {
  return detail::create<GpMatrix>(target, GdipCloneMatrix, mx(*this));
}

bool GdipMatrix::set_elements(float m11, float m12, float m21, float m22, float dx, float dy) {
  return call(GdipSetMatrixElements, mx(*this), m11, m12, m21, m22, dx, dy);
}

bool GdipMatrix::get_elements(std::vector<float>& elements) const {
  REAL e[6] = {};
  const bool ok = record(GdipGetMatrixElements(mx(*this), e));
  // Filling with zeros first means the caller gets six elements even on failure, whatever the
  // vector held before.
  elements.assign(6, 0.0f);
  if (ok) elements.assign(e, e + 6);
  return ok;
}

// Prepending makes other act on a point before the present transform, and appending makes it act
// after. The two differ unless the matrices commute.
bool GdipMatrix::multiply(const GdipMatrix& other, int order) {
  return call(GdipMultiplyMatrix, mx(*this), mx(other), ord(order));
}
// On a matrix that doubles x, translate(10, 0) prepended maps 1 to (1 + 10) * 2 = 22, whereas
// appended it maps 1 to 1 * 2 + 10 = 12.
bool GdipMatrix::translate(float dx, float dy, int order) {
  return call(GdipTranslateMatrix, mx(*this), dx, dy, ord(order));
}

float GdipMatrix::get_offset_x() const {
  REAL e[6] = {};
  // Element 4 is dx. Zero is returned for a failed read too, so the value alone does not show that
  // the call worked.
  return record(GdipGetMatrixElements(mx(*this), e)) ? e[4] : 0.0f;
}

float GdipMatrix::get_offset_y() const {
  REAL e[6] = {};
  return record(GdipGetMatrixElements(mx(*this), e)) ? e[5] : 0.0f;
}

bool GdipMatrix::rotate(float angle, int order) { return call(GdipRotateMatrix, mx(*this), angle, ord(order)); }

// The callbacks route each step through this object's own translate and rotate, with the order
// chosen by the helper. From identity, 90 degrees about (10, 0) leaves that point fixed and sends
// (20, 0) to (10, 10).
bool GdipMatrix::rotate_about(float angle, const PointF& c, int order) {
  return about(
      c, order, [&](float x, float y, int o) { return translate(x, y, o); }, [&](int o) { return rotate(angle, o); });
}

// Works in place and fails when m11*m22 - m12*m21 is zero, as after scale(0, 1). Test
// is_invertible first if that can occur.
bool GdipMatrix::invert() { return call(GdipInvertMatrix, mx(*this)); }
bool GdipMatrix::scale(float sx, float sy, int order) { return call(GdipScaleMatrix, mx(*this), sx, sy, ord(order)); }

bool GdipMatrix::scale_about(float sx, float sy, const PointF& c, int order) {
  return about(
      c, order, [&](float x, float y, int o) { return translate(x, y, o); }, [&](int o) { return scale(sx, sy, o); });
}

// x slides points sideways in proportion to their y, and y does the converse: from identity,
// shear(2, 0) sends (1, 3) to (7, 3).
bool GdipMatrix::shear(float x, float y, int order) { return call(GdipShearMatrix, mx(*this), x, y, ord(order)); }
// Writes the identity into the existing native matrix instead of making a new one, so the matrix
// must have been created already.
bool GdipMatrix::reset() { return set_elements(1, 0, 0, 1, 0, 0); }

// const covers the matrix, not the points, which are overwritten with their images. The adapter r
// has to live through the call because it supplies the array.
bool GdipMatrix::transform_points(std::vector<PointF>& points) const {
  Records<PointF> r(points);
  return call(GdipTransformMatrixPoints, mx(*this), r.data(), r.count());
}
bool GdipMatrix::transform_points_i(std::vector<Point>& points) const {
  Records<Point> r(points);
  return call(GdipTransformMatrixPointsI, mx(*this), r.data(), r.count());
}
// Vectors are directions, so the offset is left out. With a scale of 2 and dx 10, the point (3, 0)
// becomes (16, 0) but the vector (3, 0) becomes (6, 0).
bool GdipMatrix::transform_vectors(std::vector<PointF>& vectors) const {
  Records<PointF> r(vectors);
  return call(GdipVectorTransformMatrixPoints, mx(*this), r.data(), r.count());
}
bool GdipMatrix::transform_vectors_i(std::vector<Point>& vectors) const {
  Records<Point> r(vectors);
  return call(GdipVectorTransformMatrixPointsI, mx(*this), r.data(), r.count());
}

bool GdipMatrix::is_invertible() const { return get<BOOL>(GdipIsMatrixInvertible, mx(*this)) != FALSE; }
bool GdipMatrix::is_identity() const { return get<BOOL>(GdipIsMatrixIdentity, mx(*this)) != FALSE; }
bool GdipMatrix::equals(const GdipMatrix& other) const {
  return get<BOOL>(GdipIsMatrixEqual, mx(*this), mx(other)) != FALSE;
}

// ---- GdipRegion ----------------------------------------------------------------

GdipRegion::~GdipRegion() { dispose(); }

bool GdipRegion::dispose() { return dispose_native<GpRegion>(*this, GdipDeleteRegion); }

// A new GDI+ region is infinite, not empty. To collect shapes by union, call make_empty first, or
// the result stays infinite.
bool GdipRegion::create() { return detail::create<GpRegion>(*this, GdipCreateRegion); }

bool GdipRegion::create_from_rect(const RectF& rect) {
  const Gdiplus::RectF r = gp(rect);
  return detail::create<GpRegion>(*this, GdipCreateRegionRect, &r);
}

bool GdipRegion::create_from_rect_i(const Rect& rect) {
  const Gdiplus::Rect r = gp(rect);
  return detail::create<GpRegion>(*this, GdipCreateRegionRectI, &r);
}

bool GdipRegion::create_from_path(const GdipPath& path) {
  return detail::create<GpRegion>(*this, GdipCreateRegionPath, ptr<GpPath>(path));
}
// GDI+ copies the shape, so the caller still owns the HRGN and must delete it.
bool GdipRegion::create_from_hrgn(HRGN region) { return detail::create<GpRegion>(*this, GdipCreateRegionHrgn, region); }

bool GdipRegion::create_from_data(const Bytes& data, int size) {
  // The sign is tested first because a cast of -1 to size_t would become a huge length. The second
  // test compares the claimed size with the bytes present, as the native call trusts size when it
  // reads the buffer.
  if (size < 0 || refuse_short_pair(static_cast<std::size_t>(size), data.size())) {
    // A negative size skips the second test by short-circuit, so its status has to be recorded
    // here.
    if (size < 0) record(InvalidParameter);
    // A refused call also drops any region held before, so the old shape cannot be mistaken for
    // the new data.
    release_and_empty(*this);
    return false;
  }
  return detail::create<GpRegion>(*this, GdipCreateRegionRgnData, data.data(), size);
}

bool GdipRegion::clone_into(GdipRegion& target) const {
  return detail::create<GpRegion>(target, GdipCloneRegion, rg(*this));
}
bool GdipRegion::make_infinite() { return call(GdipSetInfinite, rg(*this)); }
bool GdipRegion::make_empty() { return call(GdipSetEmpty, rg(*this)); }

// This region is the left operand, which matters for the one-sided modes. If it spans x 0 to 10
// and rect spans 5 to 15, exclude leaves 0 to 5 and complement leaves 10 to 15.
bool GdipRegion::combine_rect(const RectF& rect, int mode) {
  const Gdiplus::RectF r = gp(rect);
  return call(GdipCombineRegionRect, rg(*this), &r, cm(mode));
}
bool GdipRegion::combine_rect_i(const Rect& rect, int mode) {
  const Gdiplus::Rect r = gp(rect);
  return call(GdipCombineRegionRectI, rg(*this), &r, cm(mode));
}
bool GdipRegion::combine_region(const GdipRegion& other, int mode) {
  return call(GdipCombineRegionRegion, rg(*this), rg(other), cm(mode));
}
bool GdipRegion::combine_path(const GdipPath& path, int mode) {
  return call(GdipCombineRegionPath, rg(*this), ptr<GpPath>(path), cm(mode));
}
bool GdipRegion::translate(float dx, float dy) { return call(GdipTranslateRegion, rg(*this), dx, dy); }
bool GdipRegion::translate_i(int dx, int dy) { return call(GdipTranslateRegionI, rg(*this), dx, dy); }
bool GdipRegion::transform(const GdipMatrix& matrix) { return call(GdipTransformRegion, rg(*this), mx(matrix)); }

// An empty rectangle can mean an empty region or a failed call; the recorded status tells them
// apart.
RectF GdipRegion::get_bounds(const GdipGraphics& graphics) const {
  Gdiplus::RectF r(0, 0, 0, 0);
  return record(GdipGetRegionBounds(rg(*this), gr(graphics), &r)) ? ours(r) : RectF{};
}
Rect GdipRegion::get_bounds_i(const GdipGraphics& graphics) const {
  Gdiplus::Rect r(0, 0, 0, 0);
  return record(GdipGetRegionBoundsI(rg(*this), gr(graphics), &r)) ? ours(r) : Rect{};
}

int GdipRegion::get_data_size() const { return get_as<int, UINT>(GdipGetRegionDataSize, rg(*this)); }

// Ask get_data_size for buffer_size first. The result keeps the requested length and is not cut to
// what was written: with a buffer of 100 and 60 bytes filled, the last 40 stay zero, so use filled
// for the real length.
Bytes GdipRegion::get_data(int buffer_size, int* filled) const {
  // A negative size is raised to 0, since converting it straight to size_t would request an
  // enormous buffer.
  Bytes buf(static_cast<std::size_t>(std::max(buffer_size, 0)), 0);
  UINT n = 0;
  record(GdipGetRegionData(rg(*this), buf.empty() ? nullptr : buf.data(), static_cast<UINT>(buf.size()), &n));
  if (filled) *filled = static_cast<int>(n);
  return buf;
}

// The returned HRGN is a new GDI object that the caller must delete. An infinite region has no
// such form and gives null.
HRGN GdipRegion::get_hrgn(const GdipGraphics& graphics) const {
  return get<HRGN>(GdipGetRegionHRgn, rg(*this), gr(graphics));
}
bool GdipRegion::is_empty(const GdipGraphics& g) const {
  return get<BOOL>(GdipIsEmptyRegion, rg(*this), gr(g)) != FALSE;
}
bool GdipRegion::is_infinite(const GdipGraphics& g) const {
  return get<BOOL>(GdipIsInfiniteRegion, rg(*this), gr(g)) != FALSE;
}
bool GdipRegion::equals(const GdipRegion& other, const GdipGraphics& g) const {
  return get<BOOL>(GdipIsEqualRegion, rg(*this), rg(other), gr(g)) != FALSE;
}
bool GdipRegion::is_visible_point(const PointF& p, Opt<GdipGraphics> g) const {
  return get<BOOL>(GdipIsVisibleRegionPoint, rg(*this), p.x, p.y, ptr<GpGraphics>(g)) != FALSE;
}
bool GdipRegion::is_visible_point_i(const Point& p, Opt<GdipGraphics> g) const {
  return get<BOOL>(GdipIsVisibleRegionPointI, rg(*this), p.x, p.y, ptr<GpGraphics>(g)) != FALSE;
}
// True as soon as some part of the rectangle overlaps the region; it need not lie wholly inside.
bool GdipRegion::is_visible_rect(const RectF& r, Opt<GdipGraphics> g) const {
  return get<BOOL>(GdipIsVisibleRegionRect, rg(*this), r.x, r.y, r.width, r.height, ptr<GpGraphics>(g)) != FALSE;
}
bool GdipRegion::is_visible_rect_i(const Rect& r, Opt<GdipGraphics> g) const {
  return get<BOOL>(GdipIsVisibleRegionRectI, rg(*this), r.x, r.y, r.width, r.height, ptr<GpGraphics>(g)) != FALSE;
}

int GdipRegion::get_scans_count(const GdipMatrix& matrix) const {
  UINT count = 0;
  // The native count parameter sits before the matrix, so the get helper, which adds its output
  // last, does not fit here.
  return record(GdipGetRegionScansCount(rg(*this), &count, mx(matrix))) ? static_cast<int>(count) : 0;
}

// Works in two passes with the same matrix: count the rectangles, then fetch them. If counting
// fails, it returns 0 and leaves rects untouched, so go by the return value rather than
// rects.size().
int GdipRegion::get_scans(const GdipMatrix& matrix, std::vector<RectF>& rects) const {
  UINT count = 0;
  if (!record(GdipGetRegionScansCount(rg(*this), &count, mx(matrix)))) return 0;
  // Sizing must come before r is built, because r takes its array and count from the vector.
  rects.assign(count, RectF{});
  Records<RectF> r(rects);
  // The native call takes the count by pointer and may write to it, so it gets a separate variable
  // and count keeps the first pass's figure.
  INT n = r.count();
  record(GdipGetRegionScans(rg(*this), r.data(), &n, mx(matrix)));
  return static_cast<int>(count);
}

// Same two passes for whole-number rectangles, so the array handed over must match the integer
// native call.
int GdipRegion::get_scans_i(const GdipMatrix& matrix, std::vector<Rect>& rects) const {
  UINT count = 0;
  if (!record(GdipGetRegionScansCount(rg(*this), &count, mx(matrix)))) return 0;
  rects.assign(count, Rect{});
  Records<Rect> r(rects);
  INT n = r.count();
  record(GdipGetRegionScansI(rg(*this), r.data(), &n, mx(matrix)));
  return static_cast<int>(count);
}

}  // namespace bn::gdiplus
