/*
 * Wraps a native GDI+ graphics object and forwards drawing, text, image, metafile, clipping and
 * state calls to the flat GDI+ functions. Arguments are turned into native types first: wrappers
 * become native pointers, ints become enums, vectors pass through Records and text becomes UTF-16.
 * The call then goes through the helpers from detail, which turn the GDI+ status into a bool or a
 * value. A create function has to succeed before drawing, and dispose or the destructor ends the
 * object's life. Transforms, clip and quality modes live in the native object, so a setter affects
 * later drawing until it is changed or an earlier state is restored.
 */
#include "gdiplus/graphics.h"

#include "gdiplus/brush.h"
#include "gdiplus/detail.h"
#include "gdiplus/image.h"
#include "gdiplus/pen_path.h"
#include "gdiplus/region_matrix.h"
#include "gdiplus/text.h"

namespace bn::gdiplus {

using namespace detail;

namespace {
// The parameter is the base wrapper type, so the compiler does not check here that o is a brush.
// Callers in this code pass a GdipBrush.
GpBrush* br(const GdipObject& o) { return ptr<GpBrush>(o); }
// The cast does no range check, so a value outside the Unit enum reaches GDI+ unchanged.
Unit un(int u) { return static_cast<Unit>(u); }
// The handle carries no type, so the argument has to wrap image attributes. GDI+ reads a null
// pointer as "no attributes".
const GpImageAttributes* attrs(const Opt<GdipObject>& a) { return static_cast<const GpImageAttributes*>(a.handle()); }
// A downcast from the image pointer without a runtime check: m has to hold a metafile, not a
// bitmap.
const GpMetafile* meta(const GdipImage& m) { return static_cast<const GpMetafile*>(ptr<GpImage>(m)); }
// The callback arrives as an untyped pointer and must have exactly the signature and calling
// convention of EnumerateMetafileProc, because GDI+ calls it directly for the metafile's records.
EnumerateMetafileProc proc(void* callback) { return reinterpret_cast<EnumerateMetafileProc>(callback); }
}  // namespace

// Fetches the native pointer from this wrapper at the point of use, in const methods too. It needs
// a member function around it, which is why the free helpers below take a GpGraphics* instead.
#define G ptr<GpGraphics>(*this)

GdipGraphics::~GdipGraphics() { dispose(); }

// The destructor runs this as well, so after an explicit dispose() it runs a second time on the
// same wrapper.
bool GdipGraphics::dispose() { return dispose_native<GpGraphics>(*this, GdipDeleteGraphics); }

// Intention 0 starts pending drawing and returns, while 1 also waits for it to finish. The status
// is dropped, so a caller learns nothing about failure from this call.
void GdipGraphics::flush(int intention) { GdipFlush(G, static_cast<FlushIntention>(intention)); }

bool GdipGraphics::create_from_hwnd(HWND w, bool icm) {
  // Both native functions have the same signature, so the flag only picks which one is called; the
  // ICM one turns on colour management.
  return create<GpGraphics>(*this, icm ? GdipCreateFromHWNDICM : GdipCreateFromHWND, w);
}
bool GdipGraphics::create_from_hdc(HDC dc, HANDLE device) {
  // The two-argument native call is used only when a device handle is given; a null device takes
  // the plain route below.
  if (device) return create<GpGraphics>(*this, GdipCreateFromHDC2, dc, device);
  return create<GpGraphics>(*this, GdipCreateFromHDC, dc);
}
bool GdipGraphics::create_from_image(const GdipImage& image) {
  // The new graphics draws into the image's own pixels, so the image must stay alive as long as
  // the graphics is used. GDI+ refuses some images, such as bitmaps with an indexed pixel format.
  return create<GpGraphics>(*this, GdipGetImageGraphicsContext, img(image));
}
// While the DC is out, GDI+ answers other calls on this graphics with a busy status. Pass the same
// DC to release_dc before drawing through the wrapper again.
HDC GdipGraphics::get_dc() { return get<HDC>(GdipGetDC, G); }
bool GdipGraphics::release_dc(HDC dc) { return call(GdipReleaseDC, G, dc); }
// GDI+ writes through a pointer to its own enum type, so the value is fetched as that enum and
// then converted to int. The other get_as getters do the same.
int GdipGraphics::get_compositing_mode() const { return get_as<int, CompositingMode>(GdipGetCompositingMode, G); }
// An int outside the enum is not caught here; it is left to GDI+ to reject it, and the returned
// bool carries the answer.
bool GdipGraphics::set_compositing_mode(int m) {
  return call(GdipSetCompositingMode, G, static_cast<CompositingMode>(m));
}
bool GdipGraphics::get_rendering_origin(int& x, int& y) const {
  // Both outputs are assigned whatever the status is. Starting from zero means that a failed call
  // which writes nothing gives (0, 0) and not stale values.
  INT a = 0, b = 0;
  const bool ok = record(GdipGetRenderingOrigin(G, &a, &b));
  x = a;
  y = b;
  return ok;
}
bool GdipGraphics::set_rendering_origin(int x, int y) { return call(GdipSetRenderingOrigin, G, x, y); }
int GdipGraphics::get_compositing_quality() const {
  return get_as<int, CompositingQuality>(GdipGetCompositingQuality, G);
}
bool GdipGraphics::set_compositing_quality(int q) {
  return call(GdipSetCompositingQuality, G, static_cast<CompositingQuality>(q));
}
bool GdipGraphics::set_smoothing_mode(int m) { return call(GdipSetSmoothingMode, G, static_cast<SmoothingMode>(m)); }
int GdipGraphics::get_smoothing_mode() const { return get_as<int, SmoothingMode>(GdipGetSmoothingMode, G); }
bool GdipGraphics::set_text_rendering_hint(int h) {
  return call(GdipSetTextRenderingHint, G, static_cast<TextRenderingHint>(h));
}
int GdipGraphics::get_text_rendering_hint() const {
  return get_as<int, TextRenderingHint>(GdipGetTextRenderingHint, G);
}
bool GdipGraphics::set_interpolation_mode(int m) {
  return call(GdipSetInterpolationMode, G, static_cast<InterpolationMode>(m));
}
int GdipGraphics::get_interpolation_mode() const { return get_as<int, InterpolationMode>(GdipGetInterpolationMode, G); }
bool GdipGraphics::set_pixel_offset_mode(int m) {
  return call(GdipSetPixelOffsetMode, G, static_cast<PixelOffsetMode>(m));
}
int GdipGraphics::get_pixel_offset_mode() const { return get_as<int, PixelOffsetMode>(GdipGetPixelOffsetMode, G); }
// Replaces the whole transform, unlike the multiply, translate, scale and rotate methods, which
// combine with the one already set.
bool GdipGraphics::set_world_transform(const GdipMatrix& m) { return call(GdipSetWorldTransform, G, mx(m)); }
// The result is written into the native matrix behind m, so m must already hold one. The reference
// can be const because the wrapper itself does not change.
bool GdipGraphics::get_world_transform(const GdipMatrix& m) const { return call(GdipGetWorldTransform, G, mx(m)); }
bool GdipGraphics::reset_world_transform() { return call(GdipResetWorldTransform, G); }
bool GdipGraphics::multiply_world_transform(const GdipMatrix& m, int o) {
  return call(GdipMultiplyWorldTransform, G, mx(m), ord(o));
}
// The order decides whether the offset is scaled by what is already set. With a scale of 2 in
// place, prepending a move by 10 sends x = 0 to (0 + 10) * 2 = 20, while appending it sends x = 0
// to 0 * 2 + 10 = 10.
bool GdipGraphics::translate_world_transform(float dx, float dy, int o) {
  return call(GdipTranslateWorldTransform, G, dx, dy, ord(o));
}
bool GdipGraphics::scale_world_transform(float sx, float sy, int o) {
  return call(GdipScaleWorldTransform, G, sx, sy, ord(o));
}
// Scaling around a point needs translations besides the scale itself: doubling with x = 10 held
// fixed is x * 2 - 10, so 10 stays 10 and 15 becomes 20. The lambdas let about run these steps
// through the methods above, and they use the order k it passes for a step, not o directly.
bool GdipGraphics::scale_world_transform_about(float sx, float sy, const PointF& c, int o) {
  return about(
      c, o, [&](float x, float y, int k) { return translate_world_transform(x, y, k); },
      [&](int k) { return scale_world_transform(sx, sy, k); });
}
// The angle is in degrees, and a positive one turns clockwise on a surface whose y axis points
// down.
bool GdipGraphics::rotate_world_transform(float a, int o) { return call(GdipRotateWorldTransform, G, a, ord(o)); }
// Uses the same helper as the scaling version, so the two share one rule for how c and o are
// turned into steps. Only the middle operation differs.
bool GdipGraphics::rotate_world_transform_about(float a, const PointF& c, int o) {
  return about(
      c, o, [&](float x, float y, int k) { return translate_world_transform(x, y, k); },
      [&](int k) { return rotate_world_transform(a, k); });
}
// The page unit and page scale act after the world transform. With inches, a scale of 2 and 96
// dpi, a length of 0.5 becomes 0.5 * 2 * 96 = 96 pixels.
bool GdipGraphics::set_page_unit(int u) { return call(GdipSetPageUnit, G, un(u)); }
int GdipGraphics::get_page_unit() const { return get_as<int, Unit>(GdipGetPageUnit, G); }
bool GdipGraphics::set_page_scale(float s) { return call(GdipSetPageScale, G, s); }
float GdipGraphics::get_page_scale() const { return get<REAL>(GdipGetPageScale, G); }
float GdipGraphics::get_dpi_x() const { return get<REAL>(GdipGetDpiX, G); }
float GdipGraphics::get_dpi_y() const { return get<REAL>(GdipGetDpiY, G); }
// The destination space comes first and the source second: d = 2 and s = 0 turn world coordinates
// into device coordinates. The results come back in the caller's vector, which is why it is not
// const.
bool GdipGraphics::transform_points(int d, int s, std::vector<PointF>& points) const {
  Records<PointF> r(points);
  return call(GdipTransformPoints, G, static_cast<CoordinateSpace>(d), static_cast<CoordinateSpace>(s), r.data(),
              r.count());
}
// The results are whole numbers here, so the fractions a transform produces are lost; use the
// float version when they matter.
bool GdipGraphics::transform_points_i(int d, int s, std::vector<Point>& points) const {
  Records<Point> r(points);
  return call(GdipTransformPointsI, G, static_cast<CoordinateSpace>(d), static_cast<CoordinateSpace>(s), r.data(),
              r.count());
}
Argb GdipGraphics::get_nearest_color(Argb colour) const {
  // GDI+ reads the wanted colour from c and overwrites it with the nearest one. Zero is returned
  // on failure, but it is also the valid colour of fully transparent black.
  ARGB c = colour;
  return record(GdipGetNearestColor(G, &c)) ? c : 0;
}

// ---- Outlines ------------------------------------------------------------------

bool GdipGraphics::draw_line(const GdipPen& p, float x1, float y1, float x2, float y2) {
  return call(GdipDrawLine, G, pn(p), x1, y1, x2, y2);
}
// The _i methods take whole numbers but still go through the world and page transforms, so 10
// means ten world units and not necessarily ten pixels.
bool GdipGraphics::draw_line_i(const GdipPen& p, int x1, int y1, int x2, int y2) {
  return call(GdipDrawLineI, G, pn(p), x1, y1, x2, y2);
}
// s is the start angle and e the sweep from there, not the end angle, both in degrees. A start of
// 90 with a sweep of 90 ends at 180. The rectangle bounds the full ellipse from which the arc is
// cut.
bool GdipGraphics::draw_arc(const GdipPen& p, float x, float y, float w, float h, float s, float e) {
  return call(GdipDrawArc, G, pn(p), x, y, w, h, s, e);
}
bool GdipGraphics::draw_arc_i(const GdipPen& p, int x, int y, int w, int h, float s, float e) {
  return call(GdipDrawArcI, G, pn(p), x, y, w, h, s, e);
}
// The first and last pairs are the end points of the curve. The two in the middle are control
// points, which pull the curve but are usually not on it.
bool GdipGraphics::draw_bezier(const GdipPen& p, float x1, float y1, float x2, float y2, float x3, float y3, float x4,
                               float y4) {
  return call(GdipDrawBezier, G, pn(p), x1, y1, x2, y2, x3, y3, x4, y4);
}
bool GdipGraphics::draw_bezier_i(const GdipPen& p, int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4) {
  return call(GdipDrawBezierI, G, pn(p), x1, y1, x2, y2, x3, y3, x4, y4);
}
// The outline is centred on the edges, so with a one-pixel pen a width of 10 from x = 0 touches
// columns 0 to 10, whereas fill_rectangle with the same numbers covers 0 to 9.
bool GdipGraphics::draw_rectangle(const GdipPen& p, float x, float y, float w, float h) {
  return call(GdipDrawRectangle, G, pn(p), x, y, w, h);
}
bool GdipGraphics::draw_rectangle_i(const GdipPen& p, int x, int y, int w, int h) {
  return call(GdipDrawRectangleI, G, pn(p), x, y, w, h);
}
bool GdipGraphics::draw_ellipse(const GdipPen& p, float x, float y, float w, float h) {
  return call(GdipDrawEllipse, G, pn(p), x, y, w, h);
}
bool GdipGraphics::draw_ellipse_i(const GdipPen& p, int x, int y, int w, int h) {
  return call(GdipDrawEllipseI, G, pn(p), x, y, w, h);
}
// The angles work as in draw_arc, but the two lines from the arc's ends to the centre are drawn as
// well.
bool GdipGraphics::draw_pie(const GdipPen& p, float x, float y, float w, float h, float s, float e) {
  return call(GdipDrawPie, G, pn(p), x, y, w, h, s, e);
}
bool GdipGraphics::draw_pie_i(const GdipPen& p, int x, int y, int w, int h, float s, float e) {
  return call(GdipDrawPieI, G, pn(p), x, y, w, h, s, e);
}
bool GdipGraphics::draw_path(const GdipPen& p, const GdipPath& path) {
  return call(GdipDrawPath, G, pn(p), ptr<GpPath>(path));
}

// Record-array operations: one line each through the marshal.
#define BN_ARRAY_OP(name, Tool, tool, Type, Fn)                            \
  bool GdipGraphics::name(const Tool& t, const std::vector<Type>& items) { \
    Records<Type> r(items);                                                \
    return call(Fn, G, tool(t), r.data(), r.count());                      \
  }
// Same shape as BN_ARRAY_OP with a trailing tension, kept as a separate macro because the native
// function takes one more argument. A tension of 0 gives straight segments, and larger values bend
// the curve more.
#define BN_ARRAY_TENSION_OP(name, Tool, tool, Type, Fn)                                   \
  bool GdipGraphics::name(const Tool& t, const std::vector<Type>& items, float tension) { \
    Records<Type> r(items);                                                               \
    return call(Fn, G, tool(t), r.data(), r.count(), tension);                            \
  }

BN_ARRAY_OP(draw_lines, GdipPen, pn, PointF, GdipDrawLines)
BN_ARRAY_OP(draw_lines_i, GdipPen, pn, Point, GdipDrawLinesI)
BN_ARRAY_OP(draw_beziers, GdipPen, pn, PointF, GdipDrawBeziers)
BN_ARRAY_OP(draw_beziers_i, GdipPen, pn, Point, GdipDrawBeziersI)
BN_ARRAY_OP(draw_rectangles, GdipPen, pn, RectF, GdipDrawRectangles)
BN_ARRAY_OP(draw_rectangles_i, GdipPen, pn, Rect, GdipDrawRectanglesI)
BN_ARRAY_OP(draw_polygon, GdipPen, pn, PointF, GdipDrawPolygon)
BN_ARRAY_OP(draw_polygon_i, GdipPen, pn, Point, GdipDrawPolygonI)
BN_ARRAY_OP(draw_curve, GdipPen, pn, PointF, GdipDrawCurve)
BN_ARRAY_OP(draw_curve_i, GdipPen, pn, Point, GdipDrawCurveI)
BN_ARRAY_OP(draw_closed_curve, GdipPen, pn, PointF, GdipDrawClosedCurve)
BN_ARRAY_OP(draw_closed_curve_i, GdipPen, pn, Point, GdipDrawClosedCurveI)
BN_ARRAY_TENSION_OP(draw_curve_tension, GdipPen, pn, PointF, GdipDrawCurve2)
BN_ARRAY_TENSION_OP(draw_curve_tension_i, GdipPen, pn, Point, GdipDrawCurve2I)
BN_ARRAY_TENSION_OP(draw_closed_curve_tension, GdipPen, pn, PointF, GdipDrawClosedCurve2)
BN_ARRAY_TENSION_OP(draw_closed_curve_tension_i, GdipPen, pn, Point, GdipDrawClosedCurve2I)
BN_ARRAY_OP(fill_rectangles, GdipBrush, br, RectF, GdipFillRectangles)
BN_ARRAY_OP(fill_rectangles_i, GdipBrush, br, Rect, GdipFillRectanglesI)
BN_ARRAY_OP(fill_closed_curve, GdipBrush, br, PointF, GdipFillClosedCurve)
BN_ARRAY_OP(fill_closed_curve_i, GdipBrush, br, Point, GdipFillClosedCurveI)

bool GdipGraphics::draw_curve_segment(const GdipPen& p, const std::vector<PointF>& pts, int offset, int n,
                                      float tension) {
  // The whole array is passed even though only part is drawn, because the points outside the
  // segment still shape the curve. With 5 points, offset 1 and n = 2, the curve runs from point 1
  // to point 3.
  Records<PointF> r(pts);
  return call(GdipDrawCurve3, G, pn(p), r.data(), r.count(), offset, n, tension);
}
bool GdipGraphics::draw_curve_segment_i(const GdipPen& p, const std::vector<Point>& pts, int offset, int n,
                                        float tension) {
  Records<Point> r(pts);
  return call(GdipDrawCurve3I, G, pn(p), r.data(), r.count(), offset, n, tension);
}

// ---- Fills ---------------------------------------------------------------------

bool GdipGraphics::clear(Argb colour) { return call(GdipGraphicsClear, G, ARGB{colour}); }
// The corner and size are subject to the current transform and clip, so the area painted can be
// rotated, scaled or cut.
bool GdipGraphics::fill_rectangle(const GdipBrush& b, float x, float y, float w, float h) {
  return call(GdipFillRectangle, G, br(b), x, y, w, h);
}
bool GdipGraphics::fill_rectangle_rect(const GdipBrush& b, const RectF& r) {
  return fill_rectangle(b, r.x, r.y, r.width, r.height);
}
bool GdipGraphics::fill_rectangle_i(const GdipBrush& b, int x, int y, int w, int h) {
  return call(GdipFillRectangleI, G, br(b), x, y, w, h);
}
// The mode decides what happens where the outline crosses itself: on a five-pointed star drawn in
// one stroke, 0 (alternate) leaves the centre empty and 1 (winding) fills it. GDI+ joins the last
// point to the first, so the start need not be repeated.
bool GdipGraphics::fill_polygon(const GdipBrush& b, const std::vector<PointF>& pts, int mode) {
  Records<PointF> r(pts);
  return call(GdipFillPolygon, G, br(b), r.data(), r.count(), static_cast<FillMode>(mode));
}
bool GdipGraphics::fill_polygon_i(const GdipBrush& b, const std::vector<Point>& pts, int mode) {
  Records<Point> r(pts);
  return call(GdipFillPolygonI, G, br(b), r.data(), r.count(), static_cast<FillMode>(mode));
}
bool GdipGraphics::fill_ellipse(const GdipBrush& b, float x, float y, float w, float h) {
  return call(GdipFillEllipse, G, br(b), x, y, w, h);
}
bool GdipGraphics::fill_ellipse_i(const GdipBrush& b, int x, int y, int w, int h) {
  return call(GdipFillEllipseI, G, br(b), x, y, w, h);
}
bool GdipGraphics::fill_pie(const GdipBrush& b, float x, float y, float w, float h, float s, float e) {
  return call(GdipFillPie, G, br(b), x, y, w, h, s, e);
}
bool GdipGraphics::fill_pie_i(const GdipBrush& b, int x, int y, int w, int h, float s, float e) {
  return call(GdipFillPieI, G, br(b), x, y, w, h, s, e);
}
// There is no fill mode argument because a GDI+ path carries its own.
bool GdipGraphics::fill_path(const GdipBrush& b, const GdipPath& path) {
  return call(GdipFillPath, G, br(b), ptr<GpPath>(path));
}
// Takes tension and fill mode together, whereas fill_closed_curve leaves both to GDI+.
bool GdipGraphics::fill_closed_curve_tension(const GdipBrush& b, const std::vector<PointF>& pts, float t, int mode) {
  Records<PointF> r(pts);
  return call(GdipFillClosedCurve2, G, br(b), r.data(), r.count(), t, static_cast<FillMode>(mode));
}
bool GdipGraphics::fill_closed_curve_tension_i(const GdipBrush& b, const std::vector<Point>& pts, float t, int mode) {
  Records<Point> r(pts);
  return call(GdipFillClosedCurve2I, G, br(b), r.data(), r.count(), t, static_cast<FillMode>(mode));
}
bool GdipGraphics::fill_region(const GdipBrush& b, const GdipRegion& rgn) {
  return call(GdipFillRegion, G, br(b), ptr<GpRegion>(rgn));
}

// ---- Text ----------------------------------------------------------------------

namespace {
// Both draw_string forms end here once their text is wide. The length goes along with the pointer,
// so GDI+ does not have to look for a terminator. A null format makes GDI+ use its default layout.
bool draw_text(GpGraphics* g, const std::wstring& w, const GdipFont& font, const GdipBrush& brush, const RectF& layout,
               void* format) {
  const Gdiplus::RectF r = gp(layout);
  return call(GdipDrawString, g, w.c_str(), wide_length(w), static_cast<const GpFont*>(ptr<GpFont>(font)), &r,
              static_cast<const GpStringFormat*>(format), static_cast<const GpBrush*>(br(brush)));
}
// A layout width or height of 0 means no limit in that direction, so such a rectangle measures
// text without wrapping. The two null arguments decline the counts of characters and lines that
// fit. On failure bounds is reset to an empty rectangle, so no earlier measurement remains in it.
bool measure_text(GpGraphics* g, const std::wstring& w, const GdipFont& font, const RectF& layout, void* format,
                  RectF& bounds) {
  const Gdiplus::RectF r = gp(layout);
  Gdiplus::RectF out(0, 0, 0, 0);
  const bool ok = record(GdipMeasureString(g, w.c_str(), wide_length(w), ptr<GpFont>(font), &r,
                                           static_cast<const GpStringFormat*>(format), &out, nullptr, nullptr));
  bounds = ok ? ours(out) : RectF{};
  return ok;
}
// Works in three steps: create count native regions, let GDI+ fill them, then hand them to
// wrappers. Every failure returns before the swap, so the caller's regions are then unchanged. The
// count should match the measurable ranges set on the format.
bool measure_ranges(GpGraphics* g, const std::wstring& w, const GdipFont& font, const RectF& layout,
                    const GdipStringFormat& format, int count, std::vector<GdipRegion>& regions) {
  // This has to come before the cast to size_t, which would turn -1 into an enormous vector size.
  if (count < 1) return fail(InvalidParameter);
  // The null entries mark regions not created yet, which is how the cleanup knows what to delete.
  std::vector<GpRegion*> made(static_cast<std::size_t>(count), nullptr);
  // Until they are put into wrappers, the native regions belong to this function, so both failure
  // paths have to run this. If the second of three creations fails, the list is {r0, null, null}
  // and only r0 is deleted.
  auto release_made = [&] {
    for (GpRegion* r : made)
      if (r) GdipDeleteRegion(r);
  };
  for (GpRegion*& r : made)
    if (!record(GdipCreateRegion(&r))) {
      // The failing status is read before the cleanup and recorded again after it, so that the
      // caller finds the reason for the failure and not a result of the cleanup.
      const int status = gdip_last_status();
      release_made();
      record(status);
      return false;
    }
  const Gdiplus::RectF r = gp(layout);
  // GDI+ writes one region per range into handles that must already exist, which is why the
  // creation loop runs first.
  if (!record(GdipMeasureCharacterRanges(g, w.c_str(), wide_length(w), ptr<GpFont>(font), r,
                                         ptr<GpStringFormat>(format), count, made.data()))) {
    const int status = gdip_last_status();
    release_made();
    record(status);
    return false;
  }
  // The wrappers are built in a separate vector and swapped in, so the caller's earlier regions
  // move to fresh and go away when the function ends. The result has exactly count entries,
  // whatever size the vector had before.
  std::vector<GdipRegion> fresh(static_cast<std::size_t>(count));
  regions.swap(fresh);
  // From here on the wrappers hold the native regions, so release_made must not run any more; it
  // would delete handles still in use.
  for (int i = 0; i < count; ++i) regions[i].set_handle(made[i]);
  return true;
}
// The positions belong to UTF-16 units, so a character outside the basic plane takes two entries.
// Unless flags ask for a character lookup, GDI+ reads the values in the text as glyph indices.
bool driver_string(GpGraphics* g, const std::wstring& w, const GdipFont& font, const GdipBrush& brush,
                   const std::vector<PointF>& positions, int flags, void* matrix) {
  // GDI+ reads one position per character.
  if (refuse_short_pair(w.size(), positions.size())) return false;
  Records<PointF> r(positions);
  // Only the text length is passed, never the number of positions, so GDI+ cannot notice a list
  // that is too short; the check at the top has to do that. The cast to UINT16 relies on wchar_t
  // being 16 bits wide, as it is on Windows.
  return call(GdipDrawDriverString, g, reinterpret_cast<const UINT16*>(w.c_str()), wide_length(w),
              static_cast<const GpFont*>(ptr<GpFont>(font)), static_cast<const GpBrush*>(br(brush)),
              static_cast<const Gdiplus::PointF*>(r.data()), flags, static_cast<const GpMatrix*>(matrix));
}
}  // namespace

bool GdipGraphics::draw_string(const std::string& text, const GdipFont& font, const GdipBrush& brush,
                               const RectF& layout, Opt<GdipStringFormat> format) {
  // The wide string is a temporary that lives until the call returns, which is long enough because
  // the text pointer is needed only while drawing.
  return draw_text(G, wide_of(text), font, brush, layout, format.handle());
}
// The _w forms differ from their plain partners only in the conversion: the bytes already hold
// wide text and go through wide_from_bytes instead of wide_of.
bool GdipGraphics::draw_string_w(const Bytes& text, const GdipFont& font, const GdipBrush& brush, const RectF& layout,
                                 Opt<GdipStringFormat> format) {
  return draw_text(G, wide_from_bytes(text), font, brush, layout, format.handle());
}
bool GdipGraphics::measure_string(const std::string& text, const GdipFont& font, const RectF& layout,
                                  Opt<GdipStringFormat> format, RectF& bounds) const {
  return measure_text(G, wide_of(text), font, layout, format.handle(), bounds);
}
bool GdipGraphics::measure_string_w(const Bytes& text, const GdipFont& font, const RectF& layout,
                                    Opt<GdipStringFormat> format, RectF& bounds) const {
  return measure_text(G, wide_from_bytes(text), font, layout, format.handle(), bounds);
}
bool GdipGraphics::measure_character_ranges(const std::string& text, const GdipFont& font, const RectF& layout,
                                            const GdipStringFormat& format, int count,
                                            std::vector<GdipRegion>& regions) const {
  return measure_ranges(G, wide_of(text), font, layout, format, count, regions);
}
bool GdipGraphics::measure_character_ranges_w(const Bytes& text, const GdipFont& font, const RectF& layout,
                                              const GdipStringFormat& format, int count,
                                              std::vector<GdipRegion>& regions) const {
  return measure_ranges(G, wide_from_bytes(text), font, layout, format, count, regions);
}
bool GdipGraphics::draw_driver_string(const std::string& text, const GdipFont& font, const GdipBrush& brush,
                                      const std::vector<PointF>& positions, int flags, Opt<GdipMatrix> matrix) {
  return driver_string(G, wide_of(text), font, brush, positions, flags, matrix.handle());
}
bool GdipGraphics::draw_driver_string_w(const Bytes& text, const GdipFont& font, const GdipBrush& brush,
                                        const std::vector<PointF>& positions, int flags, Opt<GdipMatrix> matrix) {
  return driver_string(G, wide_from_bytes(text), font, brush, positions, flags, matrix.handle());
}
// A negative contrast would turn into a very large unsigned number in this cast, so c should not
// be below zero.
bool GdipGraphics::set_text_contrast(int c) { return call(GdipSetTextContrast, G, static_cast<UINT>(c)); }
int GdipGraphics::get_text_contrast() const { return get_as<int, UINT>(GdipGetTextContrast, G); }

// ---- Images --------------------------------------------------------------------

bool GdipGraphics::draw_image(const GdipImage& i, float x, float y) { return call(GdipDrawImage, G, img(i), x, y); }
// With only a position given, as in draw_image, GDI+ takes the size from the image's own
// resolution: 200 pixels at 192 dpi cover 100 pixels on a 96 dpi surface. Use a rectangle version
// for a fixed size.
bool GdipGraphics::draw_image_i(const GdipImage& i, int x, int y) { return call(GdipDrawImageI, G, img(i), x, y); }
bool GdipGraphics::draw_cached_bitmap(const GdipObject& c, float x, float y) {
  // The native function takes whole coordinates only, so fractions are cut off towards zero: 3.9
  // becomes 3 and -1.5 becomes -1.
  return call(GdipDrawCachedBitmap, G, ptr<GpCachedBitmap>(c), static_cast<INT>(x), static_cast<INT>(y));
}
bool GdipGraphics::draw_image_rect(const GdipImage& i, float x, float y, float w, float h, int unit) {
  // The full image is the source, from (0, 0) to its width and height, and is stretched into the
  // target rectangle. The unit applies to these source numbers and not to the target.
  const float sw = static_cast<float>(i.get_width()), sh = static_cast<float>(i.get_height());
  return call(GdipDrawImageRectRect, G, img(i), x, y, w, h, 0.0f, 0.0f, sw, sh, un(unit),
              static_cast<const GpImageAttributes*>(nullptr), DrawImageAbort{}, static_cast<VOID*>(nullptr));
}
bool GdipGraphics::draw_image_rect_i(const GdipImage& i, int x, int y, int w, int h, int unit) {
  const int sw = i.get_width(), sh = i.get_height();
  return call(GdipDrawImageRectRectI, G, img(i), x, y, w, h, 0, 0, sw, sh, un(unit),
              static_cast<const GpImageAttributes*>(nullptr), DrawImageAbort{}, static_cast<VOID*>(nullptr));
}
bool GdipGraphics::draw_image_points(const GdipImage& i, float x1, float y1, float x2, float y2, float x3, float y3) {
  // The points are where the upper-left, upper-right and lower-left corners of the image land, and
  // GDI+ works out the fourth. (0, 0), (10, 0) and (0, 5) put the last corner at (10, 5); other
  // choices skew, rotate or mirror the image.
  const Gdiplus::PointF p[3] = {{x1, y1}, {x2, y2}, {x3, y3}};
  return call(GdipDrawImagePoints, G, img(i), p, 3);
}
bool GdipGraphics::draw_image_points_i(const GdipImage& i, int x1, int y1, int x2, int y2, int x3, int y3) {
  const Gdiplus::Point p[3] = {{x1, y1}, {x2, y2}, {x3, y3}};
  return call(GdipDrawImagePointsI, G, img(i), p, 3);
}
// x and y place the result, while the s values choose the part of the image, measured in unit.
// With no target size there is no explicit stretching.
bool GdipGraphics::draw_image_point_rect(const GdipImage& i, float x, float y, float sx, float sy, float sw, float sh,
                                         int unit) {
  return call(GdipDrawImagePointRect, G, img(i), x, y, sx, sy, sw, sh, un(unit));
}
bool GdipGraphics::draw_image_point_rect_i(const GdipImage& i, int x, int y, int sx, int sy, int sw, int sh, int unit) {
  return call(GdipDrawImagePointRectI, G, img(i), x, y, sx, sy, sw, sh, un(unit));
}
// The target rectangle comes first, then the source. The ratio sets the scale: w = 100 with sw =
// 50 doubles the width. Attributes such as colour changes or wrapping apply to this call only.
bool GdipGraphics::draw_image_rect_rect(const GdipImage& i, float x, float y, float w, float h, float sx, float sy,
                                        float sw, float sh, int unit, Opt<GdipObject> a) {
  return call(GdipDrawImageRectRect, G, img(i), x, y, w, h, sx, sy, sw, sh, un(unit), attrs(a), DrawImageAbort{},
              static_cast<VOID*>(nullptr));
}
bool GdipGraphics::draw_image_rect_rect_i(const GdipImage& i, int x, int y, int w, int h, int sx, int sy, int sw,
                                          int sh, int unit, Opt<GdipObject> a) {
  return call(GdipDrawImageRectRectI, G, img(i), x, y, w, h, sx, sy, sw, sh, un(unit), attrs(a), DrawImageAbort{},
              static_cast<VOID*>(nullptr));
}
bool GdipGraphics::draw_image_points_rect(const GdipImage& i, float x1, float y1, float x2, float y2, float x3,
                                          float y3, float sx, float sy, float sw, float sh, int unit,
                                          Opt<GdipObject> a) {
  // Combines the three-corner target of draw_image_points with a source rectangle: the corners now
  // belong to the chosen part and not to the full image.
  const Gdiplus::PointF p[3] = {{x1, y1}, {x2, y2}, {x3, y3}};
  return call(GdipDrawImagePointsRect, G, img(i), p, 3, sx, sy, sw, sh, un(unit), attrs(a), DrawImageAbort{},
              static_cast<VOID*>(nullptr));
}
bool GdipGraphics::draw_image_points_rect_i(const GdipImage& i, int x1, int y1, int x2, int y2, int x3, int y3, int sx,
                                            int sy, int sw, int sh, int unit, Opt<GdipObject> a) {
  const Gdiplus::Point p[3] = {{x1, y1}, {x2, y2}, {x3, y3}};
  return call(GdipDrawImagePointsRectI, G, img(i), p, 3, sx, sy, sw, sh, un(unit), attrs(a), DrawImageAbort{},
              static_cast<VOID*>(nullptr));
}

// ---- Metafile enumerations -----------------------------------------------------

bool GdipGraphics::enumerate_metafile_dest_point(const GdipImage& m, const PointF& d, void* cb, void* data,
                                                 Opt<GdipObject> a) {
  // GDI+ hands data back to the callback untouched as its last argument, and a callback that
  // returns FALSE stops the enumeration. Both pointers must stay valid until this call returns.
  return call(GdipEnumerateMetafileDestPoint, G, meta(m), gp(d), proc(cb), data, attrs(a));
}
bool GdipGraphics::enumerate_metafile_dest_point_i(const GdipImage& m, const Point& d, void* cb, void* data,
                                                   Opt<GdipObject> a) {
  return call(GdipEnumerateMetafileDestPointI, G, meta(m), gp(d), proc(cb), data, attrs(a));
}
bool GdipGraphics::enumerate_metafile_dest_points(const GdipImage& m, const std::vector<PointF>& d, void* cb,
                                                  void* data, Opt<GdipObject> a) {
  // The points play the same part as the corners in draw_image_points, so three are expected. The
  // vector's length is passed on unchecked, which leaves a wrong count for GDI+ to refuse.
  Records<PointF> r(d);
  return call(GdipEnumerateMetafileDestPoints, G, meta(m), static_cast<const Gdiplus::PointF*>(r.data()), r.count(),
              proc(cb), data, attrs(a));
}
bool GdipGraphics::enumerate_metafile_dest_points_i(const GdipImage& m, const std::vector<Point>& d, void* cb,
                                                    void* data, Opt<GdipObject> a) {
  Records<Point> r(d);
  return call(GdipEnumerateMetafileDestPointsI, G, meta(m), static_cast<const Gdiplus::Point*>(r.data()), r.count(),
              proc(cb), data, attrs(a));
}
bool GdipGraphics::enumerate_metafile_dest_rect(const GdipImage& m, const RectF& d, void* cb, void* data,
                                                Opt<GdipObject> a) {
  return call(GdipEnumerateMetafileDestRect, G, meta(m), gp(d), proc(cb), data, attrs(a));
}
bool GdipGraphics::enumerate_metafile_dest_rect_i(const GdipImage& m, const Rect& d, void* cb, void* data,
                                                  Opt<GdipObject> a) {
  return call(GdipEnumerateMetafileDestRectI, G, meta(m), gp(d), proc(cb), data, attrs(a));
}
// The src_rect versions play only the part s of the metafile. The unit u describes s, while the
// target d is in world coordinates.
bool GdipGraphics::enumerate_metafile_src_rect_dest_point(const GdipImage& m, const PointF& d, const RectF& s, int u,
                                                          void* cb, void* data, Opt<GdipObject> a) {
  return call(GdipEnumerateMetafileSrcRectDestPoint, G, meta(m), gp(d), gp(s), un(u), proc(cb), data, attrs(a));
}
bool GdipGraphics::enumerate_metafile_src_rect_dest_point_i(const GdipImage& m, const Point& d, const Rect& s, int u,
                                                            void* cb, void* data, Opt<GdipObject> a) {
  return call(GdipEnumerateMetafileSrcRectDestPointI, G, meta(m), gp(d), gp(s), un(u), proc(cb), data, attrs(a));
}
bool GdipGraphics::enumerate_metafile_src_rect_dest_points(const GdipImage& m, const std::vector<PointF>& d,
                                                           const RectF& s, int u, void* cb, void* data,
                                                           Opt<GdipObject> a) {
  Records<PointF> r(d);
  return call(GdipEnumerateMetafileSrcRectDestPoints, G, meta(m), static_cast<const Gdiplus::PointF*>(r.data()),
              r.count(), gp(s), un(u), proc(cb), data, attrs(a));
}
bool GdipGraphics::enumerate_metafile_src_rect_dest_points_i(const GdipImage& m, const std::vector<Point>& d,
                                                             const Rect& s, int u, void* cb, void* data,
                                                             Opt<GdipObject> a) {
  Records<Point> r(d);
  return call(GdipEnumerateMetafileSrcRectDestPointsI, G, meta(m), static_cast<const Gdiplus::Point*>(r.data()),
              r.count(), gp(s), un(u), proc(cb), data, attrs(a));
}
bool GdipGraphics::enumerate_metafile_src_rect_dest_rect(const GdipImage& m, const RectF& d, const RectF& s, int u,
                                                         void* cb, void* data, Opt<GdipObject> a) {
  return call(GdipEnumerateMetafileSrcRectDestRect, G, meta(m), gp(d), gp(s), un(u), proc(cb), data, attrs(a));
}
bool GdipGraphics::enumerate_metafile_src_rect_dest_rect_i(const GdipImage& m, const Rect& d, const Rect& s, int u,
                                                           void* cb, void* data, Opt<GdipObject> a) {
  return call(GdipEnumerateMetafileSrcRectDestRectI, G, meta(m), gp(d), gp(s), un(u), proc(cb), data, attrs(a));
}

// ---- Clipping and state --------------------------------------------------------

bool GdipGraphics::set_clip_graphics(const GdipGraphics& o, int m) {
  // Takes the clip from the other graphics and combines it with this one's by mode m; o itself is
  // not changed.
  return call(GdipSetClipGraphics, G, ptr<GpGraphics>(o), cm(m));
}
bool GdipGraphics::set_clip_path(const GdipPath& p, int m) { return call(GdipSetClipPath, G, ptr<GpPath>(p), cm(m)); }
// The mode is what keeps or drops the existing clip: replacing ignores it, while intersecting can
// only make it smaller.
bool GdipGraphics::set_clip_rect(float x, float y, float w, float h, int m) {
  return call(GdipSetClipRect, G, x, y, w, h, cm(m));
}
bool GdipGraphics::set_clip_rect_i(int x, int y, int w, int h, int m) {
  return call(GdipSetClipRectI, G, x, y, w, h, cm(m));
}
bool GdipGraphics::set_clip_region(const GdipRegion& r, int m) {
  return call(GdipSetClipRegion, G, ptr<GpRegion>(r), cm(m));
}
// Nothing here deletes the HRGN, so that stays the caller's job.
bool GdipGraphics::set_clip_hrgn(HRGN r, int m) { return call(GdipSetClipHrgn, G, r, cm(m)); }
// Makes the clip infinite rather than empty, so drawing is limited only by the surface, and the
// clip bounds then come back as a very large rectangle.
bool GdipGraphics::reset_clip() { return call(GdipResetClip, G); }
bool GdipGraphics::translate_clip(float dx, float dy) { return call(GdipTranslateClip, G, dx, dy); }
bool GdipGraphics::translate_clip_i(int dx, int dy) { return call(GdipTranslateClipI, G, dx, dy); }
// Writes into the native region behind r, which must exist beforehand; its earlier content is
// replaced.
bool GdipGraphics::get_clip(const GdipRegion& r) const { return call(GdipGetClip, G, ptr<GpRegion>(r)); }
// An empty rectangle can mean either an empty clip or a failed call, so only the recorded status
// tells them apart.
RectF GdipGraphics::get_clip_bounds() const {
  Gdiplus::RectF r(0, 0, 0, 0);
  return record(GdipGetClipBounds(G, &r)) ? ours(r) : RectF{};
}
Rect GdipGraphics::get_clip_bounds_i() const {
  Gdiplus::Rect r(0, 0, 0, 0);
  return record(GdipGetClipBoundsI(G, &r)) ? ours(r) : Rect{};
}
// Unlike get_clip_bounds, this is the clip cut down to the drawing surface, so it stays finite
// even after reset_clip.
RectF GdipGraphics::get_visible_clip_bounds() const {
  Gdiplus::RectF r(0, 0, 0, 0);
  return record(GdipGetVisibleClipBounds(G, &r)) ? ours(r) : RectF{};
}
Rect GdipGraphics::get_visible_clip_bounds_i() const {
  Gdiplus::Rect r(0, 0, 0, 0);
  return record(GdipGetVisibleClipBoundsI(G, &r)) ? ours(r) : Rect{};
}
bool GdipGraphics::is_clip_empty() const { return get<BOOL>(GdipIsClipEmpty, G) != FALSE; }
// This can be true while is_clip_empty is false: a clip that lies wholly outside the surface has
// an area, but none of it can be seen.
bool GdipGraphics::is_visible_clip_empty() const { return get<BOOL>(GdipIsVisibleClipEmpty, G) != FALSE; }
bool GdipGraphics::is_visible_point(float x, float y) const { return get<BOOL>(GdipIsVisiblePoint, G, x, y) != FALSE; }
bool GdipGraphics::is_visible_point_i(int x, int y) const { return get<BOOL>(GdipIsVisiblePointI, G, x, y) != FALSE; }
// A rectangle counts as visible as soon as part of it lies in the visible clip; it need not fit
// inside.
bool GdipGraphics::is_visible_rect(float x, float y, float w, float h) const {
  return get<BOOL>(GdipIsVisibleRect, G, x, y, w, h) != FALSE;
}
bool GdipGraphics::is_visible_rect_i(int x, int y, int w, int h) const {
  return get<BOOL>(GdipIsVisibleRectI, G, x, y, w, h) != FALSE;
}
// Keep the returned token, as it is the only way back to this state. It covers settings such as
// transforms, clip and quality modes, not the pixels already drawn.
unsigned GdipGraphics::save() { return get<GraphicsState>(GdipSaveGraphics, G); }
// Going back to an outer state also drops those saved after it: after saving A and then B,
// restoring A makes B's token useless.
bool GdipGraphics::restore(unsigned state) { return call(GdipRestoreGraphics, G, GraphicsState{state}); }
// Sets up a nested coordinate system that maps s, measured in unit, onto d. With s 100 by 100 and
// d 200 by 100, x is doubled and y is unchanged. Close it with end_container.
unsigned GdipGraphics::begin_container(const RectF& d, const RectF& s, int unit) {
  // GDI+ takes the rectangles by address, so the converted values need named locals.
  const Gdiplus::RectF a = gp(d), b = gp(s);
  return get<GraphicsContainer>(GdipBeginContainer, G, &a, &b, un(unit));
}
unsigned GdipGraphics::begin_container_i(const Rect& d, const Rect& s, int unit) {
  const Gdiplus::Rect a = gp(d), b = gp(s);
  return get<GraphicsContainer>(GdipBeginContainerI, G, &a, &b, un(unit));
}
// Opens a container without an extra mapping, for when only the isolation of settings is wanted.
unsigned GdipGraphics::begin_container_plain() { return get<GraphicsContainer>(GdipBeginContainer2, G); }
// Expects the token from a begin_container call. Tokens from save are plain unsigned numbers too,
// so the compiler will not notice a mix-up.
bool GdipGraphics::end_container(unsigned state) { return call(GdipEndContainer, G, GraphicsContainer{state}); }
bool GdipGraphics::comment(const Bytes& data) {
  // The bytes become a record in the metafile that this graphics is recording. The length is
  // passed separately, so the data may contain zero bytes.
  return call(GdipComment, G, static_cast<UINT>(data.size()), data_or_null(data));
}

#undef G

}  // namespace bn::gdiplus
