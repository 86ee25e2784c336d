// Pens and graphics paths.
#pragma once

#include <string>
#include <vector>

#include "gdiplus/object.h"

namespace bn::gdiplus {

// Declares pens and vector paths as wrappers over native GDI+ objects. A wrapper starts out
// holding nothing, so one of the create calls or a clone must fill it before the other methods
// have something to work on. A path is then built up by add calls that append to its point list,
// can be reshaped in place, and is measured or hit-tested, with a pen taking part where the stroke
// matters. Both types override the same release hook and route it to their own dispose. The
// classes named here appear below only by reference or inside Opt, so declaring them is enough.
class GdipBrush;
class GdipFontFamily;
class GdipGraphics;
class GdipMatrix;
class GdipStringFormat;

class GdipPen : public GdipObject {
 public:
  GdipPen() = default;
  ~GdipPen() override;

  bool dispose();
  bool create(Argb colour, float width, int unit = kUnitWorld);
  bool create_from_brush(const GdipBrush& brush, float width, int unit = kUnitWorld);
  // The receiver is const and the result goes into target, so the copy gets a native pen of its
  // own and the two can be changed separately.
  bool clone_into(GdipPen& target) const;
  float get_width() const;
  bool set_width(float width);
  int get_unit() const;
  bool set_unit(float unit);
  bool set_line_cap(int start_cap, int end_cap, int dash_cap);
  bool set_line_cap_197819(int start_cap, int end_cap, int dash_cap);
  bool set_start_cap(int cap);
  bool set_end_cap(int cap);
  bool set_dash_cap(int cap);
  int get_start_cap() const;
  int get_end_cap() const;
  int get_dash_cap() const;
  int get_dash_cap_197819() const;
  bool set_line_join(int join);
  int get_line_join() const;
  // Custom caps are any wrapper holding a native custom line cap.
  bool set_custom_start_cap(const GdipObject& cap);
  // The caller supplies the wrapper that receives the cap, because GDI+ hands back a new native
  // cap that then needs an owner.
  bool get_custom_start_cap(GdipObject& target) const;
  bool set_custom_end_cap(const GdipObject& cap);
  bool get_custom_end_cap(GdipObject& target) const;
  // The limit is a ratio of miter length to pen width, not a length: with width 4 and limit 10, a
  // sharp corner may reach 40 units.
  bool set_miter_limit(float limit);
  float get_miter_limit() const;
  bool set_alignment(int alignment);
  int get_alignment() const;
  // The pen's own transform; an order left out prepends. The "about a point" forms
  // translate to the centre, rotate or scale, and translate back.
  bool set_transform(const GdipMatrix& matrix);
  // The matrix is const because only its native contents are overwritten, not its handle. It must
  // therefore have been created before this call.
  bool get_transform(const GdipMatrix& matrix) const;
  bool reset_transform();
  bool multiply_transform(const GdipMatrix& matrix, int order = kMatrixOrderPrepend);
  bool rotate_transform(float angle, int order = kMatrixOrderPrepend);
  bool rotate_transform_about(float angle, const PointF& centre, int order = kMatrixOrderPrepend);
  bool scale_transform(float sx, float sy, int order = kMatrixOrderPrepend);
  bool scale_transform_about(float sx, float sy, const PointF& centre, int order = kMatrixOrderPrepend);
  bool translate_transform(float dx, float dy, int order = kMatrixOrderPrepend);
  Argb get_color() const;
  bool set_color(Argb colour);
  bool set_brush(const GdipBrush& brush);
  bool get_brush(GdipBrush& target) const;
  int get_fill_type() const;
  bool set_dash_style(int style);
  int get_dash_style() const;
  float get_dash_offset() const;
  // Measured in multiples of the pen width, like the dash lengths, so changing the width also
  // shifts where the pattern starts.
  bool set_dash_offset(float offset);
  int get_dash_array(std::vector<float>& dashes) const;
  // Entries alternate dash and gap in multiples of the pen width: {3, 1} at width 4 draws 12 units
  // and skips 4.
  bool set_dash_array(const std::vector<float>& dashes);
  // Entries are rising fractions of the width from 0 to 1, read in pairs as the start and end of a
  // stripe. At width 8, {0, 0.25, 0.75, 1} draws two stripes of 2 units with a gap of 4.
  bool set_compound_array(const std::vector<float>& widths);
  int get_compound_array(std::vector<float>& widths) const;

 protected:
  // Lets code that knows just the base class release a pen. A base destructor cannot reach this
  // override, since the derived part is already gone by then.
  void release_held() override { dispose(); }
};

// Snapshot of a path as parallel arrays: types[i] says how points[i] is joined to its predecessor,
// so the two vectors must keep the same length and order.
struct PathData {
  std::int32_t count = 0;
  std::vector<PointF> points;
  std::vector<std::uint8_t> types;
};

class GdipPath : public GdipObject {
 public:
  GdipPath() = default;
  ~GdipPath() override;

  bool dispose();
  bool create(int fill_mode = kFillModeAlternate);
  // Points and types must be of equal length (else InvalidParameter).
  bool create_from_points(const std::vector<PointF>& points, const std::vector<std::uint8_t>& types,
                          int fill_mode = kFillModeAlternate);
  bool create_from_points_i(const std::vector<Point>& points, const std::vector<std::uint8_t>& types,
                            int fill_mode = kFillModeAlternate);
  bool clone_into(GdipPath& target) const;
  bool reset();
  int get_fill_mode() const;
  bool set_fill_mode(int mode);
  bool get_path_data(PathData& data) const;
  // Count left out (negative): the path's point count; an empty path is a failure.
  bool get_point_types(std::vector<std::uint8_t>& types, int count = -1) const;
  bool get_points(std::vector<PointF>& points, int count = -1) const;
  bool get_points_i(std::vector<Point>& points, int count = -1) const;
  // Begins a new figure and leaves the current one open. Without it, the next line or curve is
  // joined to the last point by a straight segment.
  bool start_figure();
  // Joins the current point back to the start of its figure, and later additions begin a new one.
  // Earlier open figures stay open.
  bool close_figure();
  bool close_all_figures();
  bool set_marker();
  bool clear_markers();
  bool reverse();
  PointF get_last_point() const;
  bool add_line(float x1, float y1, float x2, float y2);
  bool add_line_i(int x1, int y1, int x2, int y2);
  bool add_lines(const std::vector<PointF>& points);
  bool add_lines_i(const std::vector<Point>& points);
  // Angles are degrees clockwise from the x axis, and sweep is an extent rather than an end angle:
  // start 90 with sweep 90 ends at 180.
  bool add_arc(float x, float y, float width, float height, float start, float sweep);
  bool add_arc_i(int x, int y, int width, int height, float start, float sweep);
  bool add_bezier(float x1, float y1, float x2, float y2, float x3, float y3, float x4, float y4);
  bool add_bezier_i(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4);
  // The first curve takes four points and each further one three, as it starts where the last
  // ended. The count must be 3n + 1, so 7 points give two curves.
  bool add_beziers(const std::vector<PointF>& points);
  bool add_beziers_i(const std::vector<Point>& points);
  bool add_curve(const std::vector<PointF>& points);
  bool add_curve_tension(const std::vector<PointF>& points, float tension);
  // Draws `segments` pieces starting at points[offset], so offset + segments must stay below the
  // point count. Of 5 points, offset 1 with 2 segments runs from points[1] to points[3], and the
  // neighbours still shape the bend.
  bool add_curve_segment(const std::vector<PointF>& points, int offset, int segments, float tension);
  bool add_curve_i(const std::vector<Point>& points);
  bool add_curve_tension_i(const std::vector<Point>& points, float tension);
  bool add_curve_segment_i(const std::vector<Point>& points, int offset, int segments, float tension);
  bool add_closed_curve(const std::vector<PointF>& points);
  bool add_closed_curve_tension(const std::vector<PointF>& points, float tension);
  bool add_closed_curve_i(const std::vector<Point>& points);
  bool add_closed_curve_tension_i(const std::vector<Point>& points, float tension);
  bool add_rectangle(float x, float y, float width, float height);
  // Four quarter arcs whose ellipse is `percent` (clamped to 1..100) of the size.
  bool add_rounded_rectangle(float x, float y, float width, float height, int percent);
  bool add_rectangles(const std::vector<RectF>& rects);
  bool add_rectangle_i(int x, int y, int width, int height);
  bool add_rectangles_i(const std::vector<Rect>& rects);
  bool add_ellipse(float x, float y, float width, float height);
  bool add_ellipse_i(int x, int y, int width, int height);
  bool add_pie(float x, float y, float width, float height, float start, float sweep);
  bool add_pie_i(int x, int y, int width, int height, float start, float sweep);
  bool add_polygon(const std::vector<PointF>& points);
  bool add_polygon_i(const std::vector<Point>& points);
  // With connect set, the first figure of other is joined to the last figure here, provided that
  // one is still open.
  bool add_path(const GdipPath& other, bool connect = false);
  bool add_string(const std::string& text, const GdipFontFamily& family, int em_size, const RectF& layout = {},
                  int style = kFontStyleRegular, Opt<GdipStringFormat> format = {});
  bool add_string_w(const Bytes& text, const GdipFontFamily& family, int em_size, const RectF& layout = {},
                    int style = kFontStyleRegular, Opt<GdipStringFormat> format = {});
  bool add_string_i(const std::string& text, const GdipFontFamily& family, int em_size, const Rect& layout = {},
                    int style = kFontStyleRegular, Opt<GdipStringFormat> format = {});
  bool add_string_w_i(const Bytes& text, const GdipFontFamily& family, int em_size, const Rect& layout = {},
                      int style = kFontStyleRegular, Opt<GdipStringFormat> format = {});
  bool transform(const GdipMatrix& matrix);
  // Replaces curves by line segments for good. Flatness is the largest permitted gap between curve
  // and segments, so a smaller value yields more points.
  bool flatten(Opt<GdipMatrix> matrix = {}, float flatness = 0.25f);
  // Replaces the path with the outline of the area the pen would cover, so clone first if the
  // original centre line is still needed.
  bool widen(const GdipPen& pen, Opt<GdipMatrix> matrix = {}, float flatness = 0.25f);
  bool outline(Opt<GdipMatrix> matrix = {}, float flatness = 0.25f);
  // Destination holds the images of the corners of source: three points define a parallelogram,
  // four a free quadrilateral.
  bool warp(const std::vector<PointF>& destination, const RectF& source, Opt<GdipMatrix> matrix = {},
            int warp_mode = kWarpModePerspective, float flatness = 0.25f);
  int get_point_count() const;
  // A pen makes the box allow for the stroke, and a matrix is applied for the measurement alone,
  // leaving the path as it was.
  RectF get_bounds(Opt<GdipMatrix> matrix = {}, Opt<GdipPen> pen = {}) const;
  Rect get_bounds_i(Opt<GdipMatrix> matrix = {}, Opt<GdipPen> pen = {}) const;
  bool is_visible_point(float x, float y, Opt<GdipGraphics> graphics = {}) const;
  bool is_visible_point_i(int x, int y, Opt<GdipGraphics> graphics = {}) const;
  // Tests the stroke that the pen would draw, not the interior: the middle of a large rectangle is
  // inside the path but misses its outline.
  bool is_outline_visible_point(float x, float y, const GdipPen& pen, Opt<GdipGraphics> graphics = {}) const;
  bool is_outline_visible_point_i(int x, int y, const GdipPen& pen, Opt<GdipGraphics> graphics = {}) const;

 protected:
  void release_held() override { dispose(); }
};

}  // namespace bn::gdiplus
