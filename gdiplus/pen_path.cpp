#include "gdiplus/pen_path.h"

#include "gdiplus/brush.h"
#include "gdiplus/detail.h"
#include "gdiplus/graphics.h"
#include "gdiplus/region_matrix.h"
#include "gdiplus/text.h"

namespace bn::gdiplus {

using namespace detail;

namespace {
GpPath* ph(const GdipObject& o) { return ptr<GpPath>(o); }
LineCap cap(int c) { return static_cast<LineCap>(c); }
DashCap dcap(int c) { return static_cast<DashCap>(c); }
FillMode fm(int m) { return static_cast<FillMode>(m); }

// A pen's real array getter: the count, then the array re-made and filled.
template <class CountF, class GetF>
int get_reals(GpPen* p, CountF count_f, GetF get_f, std::vector<float>& out) {
  INT n = 0;
  if (!record(count_f(p, &n))) return 0;
  out.assign(static_cast<std::size_t>(std::max(n, 0)), 0.0f);
  record(get_f(p, data_or_null(out), n));
  return n;
}
}  // namespace

// ---- GdipPen -------------------------------------------------------------------

GdipPen::~GdipPen() { dispose(); }

bool GdipPen::dispose() { return dispose_native<GpPen>(*this, GdipDeletePen); }

bool GdipPen::create(Argb colour, float width, int unit) {
  return detail::create<GpPen>(*this, GdipCreatePen1, ARGB{colour}, width, static_cast<Unit>(unit));
}
bool GdipPen::create_from_brush(const GdipBrush& brush, float width, int unit) {
  return detail::create<GpPen>(*this, GdipCreatePen2, ptr<GpBrush>(brush), width, static_cast<Unit>(unit));
}
bool GdipPen::clone_into(GdipPen& target) const { return detail::create<GpPen>(target, GdipClonePen, pn(*this)); }
float GdipPen::get_width() const { return get<REAL>(GdipGetPenWidth, pn(*this)); }
bool GdipPen::set_width(float w) { return call(GdipSetPenWidth, pn(*this), w); }
int GdipPen::get_unit() const { return get_as<int, Unit>(GdipGetPenUnit, pn(*this)); }
bool GdipPen::set_unit(float unit) {
  return call(GdipSetPenUnit, pn(*this), static_cast<Unit>(static_cast<int>(unit)));
}
bool GdipPen::set_line_cap(int s, int e, int d) {
  return call(GdipSetPenLineCap197819, pn(*this), cap(s), cap(e), dcap(d));
}
bool GdipPen::set_line_cap_197819(int s, int e, int d) { return set_line_cap(s, e, d); }
bool GdipPen::set_start_cap(int c) { return call(GdipSetPenStartCap, pn(*this), cap(c)); }
bool GdipPen::set_end_cap(int c) { return call(GdipSetPenEndCap, pn(*this), cap(c)); }
bool GdipPen::set_dash_cap(int c) { return call(GdipSetPenDashCap197819, pn(*this), dcap(c)); }
int GdipPen::get_start_cap() const { return get_as<int, LineCap>(GdipGetPenStartCap, pn(*this)); }
int GdipPen::get_end_cap() const { return get_as<int, LineCap>(GdipGetPenEndCap, pn(*this)); }
int GdipPen::get_dash_cap() const { return get_as<int, DashCap>(GdipGetPenDashCap197819, pn(*this)); }
int GdipPen::get_dash_cap_197819() const { return get_dash_cap(); }
bool GdipPen::set_line_join(int j) { return call(GdipSetPenLineJoin, pn(*this), static_cast<LineJoin>(j)); }
int GdipPen::get_line_join() const { return get_as<int, LineJoin>(GdipGetPenLineJoin, pn(*this)); }
bool GdipPen::set_custom_start_cap(const GdipObject& c) {
  return call(GdipSetPenCustomStartCap, pn(*this), ptr<GpCustomLineCap>(c));
}
bool GdipPen::get_custom_start_cap(GdipObject& target) const {
  return detail::create<GpCustomLineCap>(target, GdipGetPenCustomStartCap, pn(*this));
}
bool GdipPen::set_custom_end_cap(const GdipObject& c) {
  return call(GdipSetPenCustomEndCap, pn(*this), ptr<GpCustomLineCap>(c));
}
bool GdipPen::get_custom_end_cap(GdipObject& target) const {
  return detail::create<GpCustomLineCap>(target, GdipGetPenCustomEndCap, pn(*this));
}
bool GdipPen::set_miter_limit(float l) { return call(GdipSetPenMiterLimit, pn(*this), l); }
float GdipPen::get_miter_limit() const { return get<REAL>(GdipGetPenMiterLimit, pn(*this)); }
bool GdipPen::set_alignment(int a) { return call(GdipSetPenMode, pn(*this), static_cast<PenAlignment>(a)); }
int GdipPen::get_alignment() const { return get_as<int, PenAlignment>(GdipGetPenMode, pn(*this)); }

BN_GDIP_TRANSFORM_OPS(GdipPen, pn(*this), GdipGetPenTransform, GdipSetPenTransform, GdipResetPenTransform,
                      GdipMultiplyPenTransform, GdipTranslatePenTransform, GdipScalePenTransform,
                      GdipRotatePenTransform)

Argb GdipPen::get_color() const { return get<ARGB>(GdipGetPenColor, pn(*this)); }
bool GdipPen::set_color(Argb c) { return call(GdipSetPenColor, pn(*this), ARGB{c}); }
bool GdipPen::set_brush(const GdipBrush& b) { return call(GdipSetPenBrushFill, pn(*this), ptr<GpBrush>(b)); }
bool GdipPen::get_brush(GdipBrush& target) const {
  return detail::create<GpBrush>(target, GdipGetPenBrushFill, pn(*this));
}
int GdipPen::get_fill_type() const { return get_as<int, PenType>(GdipGetPenFillType, pn(*this)); }
bool GdipPen::set_dash_style(int s) { return call(GdipSetPenDashStyle, pn(*this), static_cast<DashStyle>(s)); }
int GdipPen::get_dash_style() const { return get_as<int, DashStyle>(GdipGetPenDashStyle, pn(*this)); }
float GdipPen::get_dash_offset() const { return get<REAL>(GdipGetPenDashOffset, pn(*this)); }
bool GdipPen::set_dash_offset(float o) { return call(GdipSetPenDashOffset, pn(*this), o); }
int GdipPen::get_dash_array(std::vector<float>& d) const {
  return get_reals(pn(*this), GdipGetPenDashCount, GdipGetPenDashArray, d);
}
bool GdipPen::set_dash_array(const std::vector<float>& d) {
  return call(GdipSetPenDashArray, pn(*this), data_or_null(d), count_of(d));
}
bool GdipPen::set_compound_array(const std::vector<float>& w) {
  return call(GdipSetPenCompoundArray, pn(*this), data_or_null(w), count_of(w));
}
int GdipPen::get_compound_array(std::vector<float>& w) const {
  return get_reals(pn(*this), GdipGetPenCompoundCount, GdipGetPenCompoundArray, w);
}

// ---- GdipPath ------------------------------------------------------------------

GdipPath::~GdipPath() { dispose(); }

bool GdipPath::dispose() { return dispose_native<GpPath>(*this, GdipDeletePath); }

bool GdipPath::create(int fill_mode) { return detail::create<GpPath>(*this, GdipCreatePath, fm(fill_mode)); }

bool GdipPath::create_from_points(const std::vector<PointF>& points, const std::vector<std::uint8_t>& types,
                                  int fill_mode) {
  if (points.size() != types.size()) {
    record(InvalidParameter);
    release_and_empty(*this);
    return false;
  }
  Records<PointF> r(points);
  return detail::create<GpPath>(*this, GdipCreatePath2, static_cast<const Gdiplus::PointF*>(r.data()),
                                data_or_null(types), r.count(), fm(fill_mode));
}

bool GdipPath::create_from_points_i(const std::vector<Point>& points, const std::vector<std::uint8_t>& types,
                                    int fill_mode) {
  if (points.size() != types.size()) {
    record(InvalidParameter);
    release_and_empty(*this);
    return false;
  }
  Records<Point> r(points);
  return detail::create<GpPath>(*this, GdipCreatePath2I, static_cast<const Gdiplus::Point*>(r.data()),
                                data_or_null(types), r.count(), fm(fill_mode));
}

bool GdipPath::clone_into(GdipPath& target) const { return detail::create<GpPath>(target, GdipClonePath, ph(*this)); }
bool GdipPath::reset() { return call(GdipResetPath, ph(*this)); }
int GdipPath::get_fill_mode() const { return get_as<int, FillMode>(GdipGetPathFillMode, ph(*this)); }
bool GdipPath::set_fill_mode(int m) { return call(GdipSetPathFillMode, ph(*this), fm(m)); }

bool GdipPath::get_path_data(PathData& data) const {
  INT count = 0;
  if (!record(GdipGetPointCount(ph(*this), &count))) return false;
  count = std::max(count, 0);
  data.points.assign(static_cast<std::size_t>(count), PointF{});
  data.types.assign(static_cast<std::size_t>(count), 0);
  if (count == 0) return false;
  auto* pts = static_cast<Gdiplus::PointF*>(gdip_alloc(sizeof(Gdiplus::PointF) * count));
  auto* types = static_cast<BYTE*>(gdip_alloc(static_cast<std::size_t>(count)));
  if (!pts || !types) {
    gdip_free(pts);
    gdip_free(types);
    return fail(OutOfMemory);
  }
  Gdiplus::PathData block;
  block.Count = count;
  block.Points = pts;
  block.Types = types;
  const bool ok = record(GdipGetPathData(ph(*this), reinterpret_cast<GpPathData*>(&block)));
  if (ok) {
    data.count = block.Count;
    const INT n = std::min(block.Count, count);
    for (INT i = 0; i < n; ++i) {
      data.points[i] = ours(pts[i]);
      data.types[i] = types[i];
    }
  }
  block.Points = nullptr;  // our buffers, freed here rather than by the record
  block.Types = nullptr;
  gdip_free(pts);
  gdip_free(types);
  return ok;
}

namespace {
// Count left out: the path's own, and an empty path is a failure without a call.
bool count_for(GpPath* p, int& count) {
  if (count >= 0) return true;
  INT n = 0;
  if (!record(GdipGetPointCount(p, &n)) || n == 0) return false;
  count = n;
  return true;
}
}  // namespace

bool GdipPath::get_point_types(std::vector<std::uint8_t>& types, int count) const {
  if (!count_for(ph(*this), count)) return false;
  types.assign(static_cast<std::size_t>(count), 0);
  return call(GdipGetPathTypes, ph(*this), data_or_null(types), count);
}

bool GdipPath::get_points(std::vector<PointF>& points, int count) const {
  if (!count_for(ph(*this), count)) return false;
  points.assign(static_cast<std::size_t>(count), PointF{});
  Records<PointF> r(points);
  return call(GdipGetPathPoints, ph(*this), r.data(), r.count());
}

bool GdipPath::get_points_i(std::vector<Point>& points, int count) const {
  if (!count_for(ph(*this), count)) return false;
  points.assign(static_cast<std::size_t>(count), Point{});
  Records<Point> r(points);
  return call(GdipGetPathPointsI, ph(*this), r.data(), r.count());
}

bool GdipPath::start_figure() { return call(GdipStartPathFigure, ph(*this)); }
bool GdipPath::close_figure() { return call(GdipClosePathFigure, ph(*this)); }
bool GdipPath::close_all_figures() { return call(GdipClosePathFigures, ph(*this)); }
bool GdipPath::set_marker() { return call(GdipSetPathMarker, ph(*this)); }
bool GdipPath::clear_markers() { return call(GdipClearPathMarkers, ph(*this)); }
bool GdipPath::reverse() { return call(GdipReversePath, ph(*this)); }

PointF GdipPath::get_last_point() const {
  Gdiplus::PointF p(0, 0);
  return record(GdipGetPathLastPoint(ph(*this), &p)) ? ours(p) : PointF{};
}

bool GdipPath::add_line(float x1, float y1, float x2, float y2) {
  return call(GdipAddPathLine, ph(*this), x1, y1, x2, y2);
}
bool GdipPath::add_line_i(int x1, int y1, int x2, int y2) { return call(GdipAddPathLineI, ph(*this), x1, y1, x2, y2); }

#define BN_PATH_POINTS_OP(name, Type, Fn)                \
  bool GdipPath::name(const std::vector<Type>& points) { \
    Records<Type> r(points);                             \
    return call(Fn, ph(*this), r.data(), r.count());     \
  }
#define BN_PATH_POINTS_TENSION_OP(name, Type, Fn)                       \
  bool GdipPath::name(const std::vector<Type>& points, float tension) { \
    Records<Type> r(points);                                            \
    return call(Fn, ph(*this), r.data(), r.count(), tension);           \
  }

BN_PATH_POINTS_OP(add_lines, PointF, GdipAddPathLine2)
BN_PATH_POINTS_OP(add_lines_i, Point, GdipAddPathLine2I)
BN_PATH_POINTS_OP(add_beziers, PointF, GdipAddPathBeziers)
BN_PATH_POINTS_OP(add_beziers_i, Point, GdipAddPathBeziersI)
BN_PATH_POINTS_OP(add_curve, PointF, GdipAddPathCurve)
BN_PATH_POINTS_OP(add_curve_i, Point, GdipAddPathCurveI)
BN_PATH_POINTS_OP(add_closed_curve, PointF, GdipAddPathClosedCurve)
BN_PATH_POINTS_OP(add_closed_curve_i, Point, GdipAddPathClosedCurveI)
BN_PATH_POINTS_OP(add_polygon, PointF, GdipAddPathPolygon)
BN_PATH_POINTS_OP(add_polygon_i, Point, GdipAddPathPolygonI)
BN_PATH_POINTS_TENSION_OP(add_curve_tension, PointF, GdipAddPathCurve2)
BN_PATH_POINTS_TENSION_OP(add_curve_tension_i, Point, GdipAddPathCurve2I)
BN_PATH_POINTS_TENSION_OP(add_closed_curve_tension, PointF, GdipAddPathClosedCurve2)
BN_PATH_POINTS_TENSION_OP(add_closed_curve_tension_i, Point, GdipAddPathClosedCurve2I)

bool GdipPath::add_curve_segment(const std::vector<PointF>& points, int offset, int segments, float tension) {
  Records<PointF> r(points);
  return call(GdipAddPathCurve3, ph(*this), r.data(), r.count(), offset, segments, tension);
}
bool GdipPath::add_curve_segment_i(const std::vector<Point>& points, int offset, int segments, float tension) {
  Records<Point> r(points);
  return call(GdipAddPathCurve3I, ph(*this), r.data(), r.count(), offset, segments, tension);
}

bool GdipPath::add_arc(float x, float y, float w, float h, float s, float e) {
  return call(GdipAddPathArc, ph(*this), x, y, w, h, s, e);
}
bool GdipPath::add_arc_i(int x, int y, int w, int h, float s, float e) {
  return call(GdipAddPathArcI, ph(*this), x, y, w, h, s, e);
}
bool GdipPath::add_bezier(float x1, float y1, float x2, float y2, float x3, float y3, float x4, float y4) {
  return call(GdipAddPathBezier, ph(*this), x1, y1, x2, y2, x3, y3, x4, y4);
}
bool GdipPath::add_bezier_i(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4) {
  return call(GdipAddPathBezierI, ph(*this), x1, y1, x2, y2, x3, y3, x4, y4);
}
bool GdipPath::add_rectangle(float x, float y, float w, float h) {
  return call(GdipAddPathRectangle, ph(*this), x, y, w, h);
}

bool GdipPath::add_rounded_rectangle(float x, float y, float width, float height, int percent) {
  const int p = std::clamp(percent, 1, 100);
  const float aw = static_cast<float>(static_cast<int>(width * p / 100));
  const float ah = static_cast<float>(static_cast<int>(height * p / 100));
  const float right = x + width, bottom = y + height;
  GpPath* path = ph(*this);
  GdipAddPathArc(path, right - aw, y, aw, ah, 270, 90);
  GdipAddPathArc(path, right - aw, bottom - ah, aw, ah, 0, 90);
  GdipAddPathArc(path, x, bottom - ah, aw, ah, 90, 90);
  GdipAddPathArc(path, x, y, aw, ah, 180, 90);
  return call(GdipClosePathFigure, path);
}

bool GdipPath::add_rectangles(const std::vector<RectF>& rects) {
  Records<RectF> r(rects);
  return call(GdipAddPathRectangles, ph(*this), r.data(), r.count());
}
bool GdipPath::add_rectangle_i(int x, int y, int w, int h) {
  return call(GdipAddPathRectangleI, ph(*this), x, y, w, h);
}
bool GdipPath::add_rectangles_i(const std::vector<Rect>& rects) {
  Records<Rect> r(rects);
  return call(GdipAddPathRectanglesI, ph(*this), r.data(), r.count());
}
bool GdipPath::add_ellipse(float x, float y, float w, float h) {
  return call(GdipAddPathEllipse, ph(*this), x, y, w, h);
}
bool GdipPath::add_ellipse_i(int x, int y, int w, int h) { return call(GdipAddPathEllipseI, ph(*this), x, y, w, h); }
bool GdipPath::add_pie(float x, float y, float w, float h, float s, float e) {
  return call(GdipAddPathPie, ph(*this), x, y, w, h, s, e);
}
bool GdipPath::add_pie_i(int x, int y, int w, int h, float s, float e) {
  return call(GdipAddPathPieI, ph(*this), x, y, w, h, s, e);
}
bool GdipPath::add_path(const GdipPath& other, bool connect) {
  return call(GdipAddPathPath, ph(*this), static_cast<const GpPath*>(ph(other)), BOOL{connect});
}

namespace {
bool add_string_to(GpPath* path, const std::wstring& w, const GdipFontFamily& family, int em, const Gdiplus::RectF& r,
                   int style, void* format) {
  return call(GdipAddPathString, path, w.c_str(), wide_length(w),
              static_cast<const GpFontFamily*>(ptr<GpFontFamily>(family)), style, static_cast<REAL>(em), &r,
              static_cast<const GpStringFormat*>(format));
}
bool add_string_to_i(GpPath* path, const std::wstring& w, const GdipFontFamily& family, int em, const Gdiplus::Rect& r,
                     int style, void* format) {
  return call(GdipAddPathStringI, path, w.c_str(), wide_length(w),
              static_cast<const GpFontFamily*>(ptr<GpFontFamily>(family)), style, static_cast<REAL>(em), &r,
              static_cast<const GpStringFormat*>(format));
}
}  // namespace

bool GdipPath::add_string(const std::string& text, const GdipFontFamily& family, int em, const RectF& layout, int style,
                          Opt<GdipStringFormat> format) {
  return add_string_to(ph(*this), wide_of(text), family, em, gp(layout), style, format.handle());
}
bool GdipPath::add_string_w(const Bytes& text, const GdipFontFamily& family, int em, const RectF& layout, int style,
                            Opt<GdipStringFormat> format) {
  return add_string_to(ph(*this), wide_from_bytes(text), family, em, gp(layout), style, format.handle());
}
bool GdipPath::add_string_i(const std::string& text, const GdipFontFamily& family, int em, const Rect& layout,
                            int style, Opt<GdipStringFormat> format) {
  return add_string_to_i(ph(*this), wide_of(text), family, em, gp(layout), style, format.handle());
}
bool GdipPath::add_string_w_i(const Bytes& text, const GdipFontFamily& family, int em, const Rect& layout, int style,
                              Opt<GdipStringFormat> format) {
  return add_string_to_i(ph(*this), wide_from_bytes(text), family, em, gp(layout), style, format.handle());
}

bool GdipPath::transform(const GdipMatrix& m) { return call(GdipTransformPath, ph(*this), ptr<GpMatrix>(m)); }
bool GdipPath::flatten(Opt<GdipMatrix> m, float f) { return call(GdipFlattenPath, ph(*this), ptr<GpMatrix>(m), f); }
bool GdipPath::widen(const GdipPen& pen, Opt<GdipMatrix> m, float f) {
  return call(GdipWidenPath, ph(*this), pn(pen), ptr<GpMatrix>(m), f);
}
bool GdipPath::outline(Opt<GdipMatrix> m, float f) {
  return call(GdipWindingModeOutline, ph(*this), ptr<GpMatrix>(m), f);
}
bool GdipPath::warp(const std::vector<PointF>& dest, const RectF& src, Opt<GdipMatrix> m, int mode, float f) {
  Records<PointF> r(dest);
  return call(GdipWarpPath, ph(*this), ptr<GpMatrix>(m), static_cast<const Gdiplus::PointF*>(r.data()), r.count(),
              src.x, src.y, src.width, src.height, static_cast<WarpMode>(mode), f);
}
int GdipPath::get_point_count() const { return get<INT>(GdipGetPointCount, ph(*this)); }

RectF GdipPath::get_bounds(Opt<GdipMatrix> m, Opt<GdipPen> pen) const {
  Gdiplus::RectF r(0, 0, 0, 0);
  return record(GdipGetPathWorldBounds(ph(*this), &r, ptr<GpMatrix>(m), ptr<GpPen>(pen))) ? ours(r) : RectF{};
}
Rect GdipPath::get_bounds_i(Opt<GdipMatrix> m, Opt<GdipPen> pen) const {
  Gdiplus::Rect r(0, 0, 0, 0);
  return record(GdipGetPathWorldBoundsI(ph(*this), &r, ptr<GpMatrix>(m), ptr<GpPen>(pen))) ? ours(r) : Rect{};
}
bool GdipPath::is_visible_point(float x, float y, Opt<GdipGraphics> g) const {
  return get<BOOL>(GdipIsVisiblePathPoint, ph(*this), x, y, ptr<GpGraphics>(g)) != FALSE;
}
bool GdipPath::is_visible_point_i(int x, int y, Opt<GdipGraphics> g) const {
  return get<BOOL>(GdipIsVisiblePathPointI, ph(*this), x, y, ptr<GpGraphics>(g)) != FALSE;
}
bool GdipPath::is_outline_visible_point(float x, float y, const GdipPen& pen, Opt<GdipGraphics> g) const {
  return get<BOOL>(GdipIsOutlineVisiblePathPoint, ph(*this), x, y, pn(pen), ptr<GpGraphics>(g)) != FALSE;
}
bool GdipPath::is_outline_visible_point_i(int x, int y, const GdipPen& pen, Opt<GdipGraphics> g) const {
  return get<BOOL>(GdipIsOutlineVisiblePathPointI, ph(*this), x, y, pn(pen), ptr<GpGraphics>(g)) != FALSE;
}

}  // namespace bn::gdiplus
