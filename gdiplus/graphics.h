// The drawing surface: a GDI+ graphics over a device context, a window or an image.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "gdiplus/object.h"

namespace bn::gdiplus {

class GdipBrush;
class GdipFont;
class GdipImage;
class GdipMatrix;
class GdipPath;
class GdipPen;
class GdipRegion;
class GdipStringFormat;

// A drawing surface declares no fields of its own: transform, clip and drawing modes live in the
// native graphics and stay in force for later draws until changed. A create_from_ call has to
// succeed before the drawing methods have something to draw on. The _i twins work in integer
// coordinates, the others in float.
class GdipGraphics : public GdipObject {
 public:
  GdipGraphics() = default;
  ~GdipGraphics() override;

  // Run this before the device context, window or image underneath goes away, since the native
  // graphics still refers to it.
  bool dispose();
  // No status is stored.
  void flush(int intention = kFlushIntentionFlush);
  // With `icm` set, the graphics is made with image colour management.
  bool create_from_hwnd(HWND window, bool icm = false);
  // The caller still owns the device context. It must outlive the graphics, because GDI+ draws
  // through it and does not free it.
  bool create_from_hdc(HDC dc, HANDLE device = nullptr);
  // Draws into the image itself, so the image has to outlive the graphics. GDI+ refuses bitmaps
  // with an indexed pixel format here.
  bool create_from_image(const GdipImage& image);
  // Pair this with release_dc() on the same handle. Between the two, GDI+ answers other calls on
  // this graphics with ObjectBusy, so do nothing but GDI drawing in that stretch.
  HDC get_dc();
  bool release_dc(HDC dc);
  int get_compositing_mode() const;
  // The mode decides whether a colour with alpha is blended over the pixels below or replaces
  // them, alpha included.
  bool set_compositing_mode(int mode);
  bool get_rendering_origin(int& x, int& y) const;
  // The origin shifts the pattern of hatch brushes and dithering. It does not move shapes.
  bool set_rendering_origin(int x, int y);
  int get_compositing_quality() const;
  bool set_compositing_quality(int quality);
  // Affects the edges of lines, curves and filled shapes. Text edges follow the text rendering
  // hint instead.
  bool set_smoothing_mode(int mode);
  int get_smoothing_mode() const;
  bool set_text_rendering_hint(int hint);
  int get_text_rendering_hint() const;
  // Matters when an image is scaled or rotated while being drawn.
  bool set_interpolation_mode(int mode);
  int get_interpolation_mode() const;
  bool set_pixel_offset_mode(int mode);
  int get_pixel_offset_mode() const;
  // Replaces the present transform as a whole. Use multiply_world_transform() to combine with it.
  bool set_world_transform(const GdipMatrix& matrix);
  // Copies the transform into the matrix the object already holds.
  bool get_world_transform(const GdipMatrix& matrix) const;
  bool reset_world_transform();
  // Prepend makes the new matrix act on points before the existing transform, append after it.
  // With a translation by (10, 0) in place, scaling by 2 takes x = 1 to 2 * 1 + 10 = 12 when
  // prepended, and to (1 + 10) * 2 = 22 when appended.
  bool multiply_world_transform(const GdipMatrix& matrix, int order = kMatrixOrderPrepend);
  bool translate_world_transform(float dx, float dy, int order = kMatrixOrderPrepend);
  bool scale_world_transform(float sx, float sy, int order = kMatrixOrderPrepend);
  bool scale_world_transform_about(float sx, float sy, const PointF& centre, int order = kMatrixOrderPrepend);
  // The angle is in degrees and turns clockwise while the y axis points down, as it does by
  // default.
  bool rotate_world_transform(float angle, int order = kMatrixOrderPrepend);
  bool rotate_world_transform_about(float angle, const PointF& centre, int order = kMatrixOrderPrepend);
  // The page unit and page scale act after the world transform, on the way from page to device
  // coordinates.
  bool set_page_unit(int unit);
  int get_page_unit() const;
  bool set_page_scale(float scale);
  float get_page_scale() const;
  float get_dpi_x() const;
  float get_dpi_y() const;
  // The points are rewritten in place, so keep a copy if the old coordinates are still needed.
  bool transform_points(int destination_space, int source_space, std::vector<PointF>& points) const;
  bool transform_points_i(int destination_space, int source_space, std::vector<Point>& points) const;
  // The answer differs from `colour` where the surface has a limited palette.
  Argb get_nearest_color(Argb colour) const;

  bool draw_line(const GdipPen& pen, float x1, float y1, float x2, float y2);
  bool draw_line_i(const GdipPen& pen, int x1, int y1, int x2, int y2);
  // The points form one joined, open line: 4 points give 3 segments.
  bool draw_lines(const GdipPen& pen, const std::vector<PointF>& points);
  bool draw_lines_i(const GdipPen& pen, const std::vector<Point>& points);
  // The rectangle bounds the full ellipse from which the arc is cut. Angles are in degrees,
  // clockwise from the positive x axis, and `sweep` is relative to `start`: 90 and 45 end at 135.
  bool draw_arc(const GdipPen& pen, float x, float y, float width, float height, float start, float sweep);
  bool draw_arc_i(const GdipPen& pen, int x, int y, int width, int height, float start, float sweep);
  bool draw_bezier(const GdipPen& pen, float x1, float y1, float x2, float y2, float x3, float y3, float x4, float y4);
  bool draw_bezier_i(const GdipPen& pen, int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4);
  // Each curve after the first starts at the end point of the one before, so the count must be 1
  // plus a multiple of 3: 4 points give one curve, 7 give two.
  bool draw_beziers(const GdipPen& pen, const std::vector<PointF>& points);
  bool draw_beziers_i(const GdipPen& pen, const std::vector<Point>& points);
  // The outline runs along the right and bottom edges too, so with a one-pixel pen a width of 10
  // touches 11 pixel columns, where fill_rectangle() covers 10.
  bool draw_rectangle(const GdipPen& pen, float x, float y, float width, float height);
  bool draw_rectangle_i(const GdipPen& pen, int x, int y, int width, int height);
  bool draw_rectangles(const GdipPen& pen, const std::vector<RectF>& rects);
  bool draw_rectangles_i(const GdipPen& pen, const std::vector<Rect>& rects);
  bool draw_ellipse(const GdipPen& pen, float x, float y, float width, float height);
  bool draw_ellipse_i(const GdipPen& pen, int x, int y, int width, int height);
  bool draw_pie(const GdipPen& pen, float x, float y, float width, float height, float start, float sweep);
  bool draw_pie_i(const GdipPen& pen, int x, int y, int width, int height, float start, float sweep);
  // GDI+ joins the last point to the first, so the first need not be repeated.
  bool draw_polygon(const GdipPen& pen, const std::vector<PointF>& points);
  bool draw_polygon_i(const GdipPen& pen, const std::vector<Point>& points);
  bool draw_path(const GdipPen& pen, const GdipPath& path);
  // A cardinal spline that passes through the given points, drawn with the default tension.
  bool draw_curve(const GdipPen& pen, const std::vector<PointF>& points);
  bool draw_curve_i(const GdipPen& pen, const std::vector<Point>& points);
  // A tension of 0 gives straight segments; larger values bend the curve more.
  bool draw_curve_tension(const GdipPen& pen, const std::vector<PointF>& points, float tension);
  bool draw_curve_tension_i(const GdipPen& pen, const std::vector<Point>& points, float tension);
  // `offset` is the index of the starting point and `segments` the number of stretches drawn. With
  // 5 points, offset 1 and 2 segments, the curve runs from point 1 to point 3, while points 0 and
  // 4 still shape its ends.
  bool draw_curve_segment(const GdipPen& pen, const std::vector<PointF>& points, int offset, int segments,
                          float tension);
  bool draw_curve_segment_i(const GdipPen& pen, const std::vector<Point>& points, int offset, int segments,
                            float tension);
  // Closing the spline takes at least 3 points.
  bool draw_closed_curve(const GdipPen& pen, const std::vector<PointF>& points);
  bool draw_closed_curve_i(const GdipPen& pen, const std::vector<Point>& points);
  bool draw_closed_curve_tension(const GdipPen& pen, const std::vector<PointF>& points, float tension);
  bool draw_closed_curve_tension_i(const GdipPen& pen, const std::vector<Point>& points, float tension);

  // The default 0 is a fully transparent ARGB value, so on a bitmap with alpha a plain clear()
  // wipes to transparent, not to opaque black. The clip limits the cleared area.
  bool clear(Argb colour = 0);
  bool fill_rectangle(const GdipBrush& brush, float x, float y, float width, float height);
  bool fill_rectangle_rect(const GdipBrush& brush, const RectF& rect);
  bool fill_rectangle_i(const GdipBrush& brush, int x, int y, int width, int height);
  bool fill_rectangles(const GdipBrush& brush, const std::vector<RectF>& rects);
  bool fill_rectangles_i(const GdipBrush& brush, const std::vector<Rect>& rects);
  // The fill mode matters where the outline crosses itself: alternate leaves areas unfilled that
  // are enclosed an even number of times, winding can fill them.
  bool fill_polygon(const GdipBrush& brush, const std::vector<PointF>& points, int fill_mode = kFillModeAlternate);
  bool fill_polygon_i(const GdipBrush& brush, const std::vector<Point>& points, int fill_mode = kFillModeAlternate);
  bool fill_ellipse(const GdipBrush& brush, float x, float y, float width, float height);
  bool fill_ellipse_i(const GdipBrush& brush, int x, int y, int width, int height);
  bool fill_pie(const GdipBrush& brush, float x, float y, float width, float height, float start, float sweep);
  bool fill_pie_i(const GdipBrush& brush, int x, int y, int width, int height, float start, float sweep);
  // There is no fill mode parameter because the path carries its own.
  bool fill_path(const GdipBrush& brush, const GdipPath& path);
  bool fill_closed_curve(const GdipBrush& brush, const std::vector<PointF>& points);
  bool fill_closed_curve_tension(const GdipBrush& brush, const std::vector<PointF>& points, float tension,
                                 int fill_mode = kFillModeAlternate);
  bool fill_closed_curve_i(const GdipBrush& brush, const std::vector<Point>& points);
  bool fill_closed_curve_tension_i(const GdipBrush& brush, const std::vector<Point>& points, float tension,
                                   int fill_mode = kFillModeAlternate);
  bool fill_region(const GdipBrush& brush, const GdipRegion& region);

  // Text is GBK (the _w twins take UTF-16 bytes); a format left out is GDI+'s default.
  bool draw_string(const std::string& text, const GdipFont& font, const GdipBrush& brush, const RectF& layout,
                   Opt<GdipStringFormat> format = {});
  // The text counts in bytes here, two for each UTF-16 unit, so an odd length cannot be whole
  // text.
  bool draw_string_w(const Bytes& text, const GdipFont& font, const GdipBrush& brush, const RectF& layout,
                     Opt<GdipStringFormat> format = {});
  // A zero layout rectangle measures without limit.
  bool measure_string(const std::string& text, const GdipFont& font, const RectF& layout, Opt<GdipStringFormat> format,
                      RectF& bounds) const;
  // The result comes back through `bounds`, while the return value tells success. Measure with the
  // same font, format and layout as the later draw, or the two will not agree.
  bool measure_string_w(const Bytes& text, const GdipFont& font, const RectF& layout, Opt<GdipStringFormat> format,
                        RectF& bounds) const;
  // One region per measurable range of the format; on success `regions` holds
  // `count` new region objects owning them.
  bool measure_character_ranges(const std::string& text, const GdipFont& font, const RectF& layout,
                                const GdipStringFormat& format, int count, std::vector<GdipRegion>& regions) const;
  bool measure_character_ranges_w(const Bytes& text, const GdipFont& font, const RectF& layout,
                                  const GdipStringFormat& format, int count, std::vector<GdipRegion>& regions) const;
  // One position per character (else InvalidParameter).
  bool draw_driver_string(const std::string& text, const GdipFont& font, const GdipBrush& brush,
                          const std::vector<PointF>& positions, int flags = kDriverStringOptionsCmapLookup,
                          Opt<GdipMatrix> matrix = {});
  // `flags` decides how the text units are read: with the character map lookup of the default they
  // are characters, without it glyph indices.
  bool draw_driver_string_w(const Bytes& text, const GdipFont& font, const GdipBrush& brush,
                            const std::vector<PointF>& positions, int flags = kDriverStringOptionsCmapLookup,
                            Opt<GdipMatrix> matrix = {});
  // Applies to antialiased and ClearType text. GDI+ accepts 0 to 12.
  bool set_text_contrast(int contrast);
  int get_text_contrast() const;

  // Without a size, GDI+ keeps the physical size given by the image resolution: 300 pixels at 150
  // dpi are 2 inches, which is 192 pixels on a 96 dpi surface. Use draw_image_rect() when the
  // pixel size has to be fixed.
  bool draw_image(const GdipImage& image, float x, float y);
  bool draw_image_i(const GdipImage& image, int x, int y);
  // Any wrapper holding a native cached bitmap; x and y truncated toward zero.
  bool draw_cached_bitmap(const GdipObject& cached, float x, float y);
  // The whole image scaled into the rectangle.
  bool draw_image_rect(const GdipImage& image, float x, float y, float width, float height, int unit = kUnitPixel);
  bool draw_image_rect_i(const GdipImage& image, int x, int y, int width, int height, int unit = kUnitPixel);
  // Destination upper-left, upper-right and lower-left corners.
  bool draw_image_points(const GdipImage& image, float x1, float y1, float x2, float y2, float x3, float y3);
  bool draw_image_points_i(const GdipImage& image, int x1, int y1, int x2, int y2, int x3, int y3);
  // The source rectangle cuts out a part of the image, measured in `unit`; the destination gives
  // just a position.
  bool draw_image_point_rect(const GdipImage& image, float x, float y, float src_x, float src_y, float src_width,
                             float src_height, int unit = kUnitPixel);
  bool draw_image_point_rect_i(const GdipImage& image, int x, int y, int src_x, int src_y, int src_width,
                               int src_height, int unit = kUnitPixel);
  // Maps the source part onto the destination rectangle, stretching if their proportions differ.
  // `unit` measures the source rectangle, and `attributes` stands for a wrapper holding native
  // image attributes.
  bool draw_image_rect_rect(const GdipImage& image, float x, float y, float width, float height, float src_x,
                            float src_y, float src_width, float src_height, int unit = kUnitPixel,
                            Opt<GdipObject> attributes = {});
  bool draw_image_rect_rect_i(const GdipImage& image, int x, int y, int width, int height, int src_x, int src_y,
                              int src_width, int src_height, int unit = kUnitPixel, Opt<GdipObject> attributes = {});
  // The three corners define a parallelogram and the fourth follows from them: (0, 0), (10, 0) and
  // (2, 5) put the last corner at (12, 5). This allows shear and rotation without touching the
  // world transform.
  bool draw_image_points_rect(const GdipImage& image, float x1, float y1, float x2, float y2, float x3, float y3,
                              float src_x, float src_y, float src_width, float src_height, int unit = kUnitPixel,
                              Opt<GdipObject> attributes = {});
  bool draw_image_points_rect_i(const GdipImage& image, int x1, int y1, int x2, int y2, int x3, int y3, int src_x,
                                int src_y, int src_width, int src_height, int unit = kUnitPixel,
                                Opt<GdipObject> attributes = {});

  // Metafile enumerations: the callback is a routine address passed unchanged.
  bool enumerate_metafile_dest_point(const GdipImage& metafile, const PointF& dest, void* callback,
                                     void* data = nullptr, Opt<GdipObject> attributes = {});
  // GDI+ runs the callback during the call, once per metafile record, so `data` has to stay valid
  // just until the call returns. A callback that returns FALSE stops the enumeration.
  bool enumerate_metafile_dest_point_i(const GdipImage& metafile, const Point& dest, void* callback,
                                       void* data = nullptr, Opt<GdipObject> attributes = {});
  // The destination points are the upper-left, upper-right and lower-left corners of a
  // parallelogram.
  bool enumerate_metafile_dest_points(const GdipImage& metafile, const std::vector<PointF>& dest, void* callback,
                                      void* data = nullptr, Opt<GdipObject> attributes = {});
  bool enumerate_metafile_dest_points_i(const GdipImage& metafile, const std::vector<Point>& dest, void* callback,
                                        void* data = nullptr, Opt<GdipObject> attributes = {});
  bool enumerate_metafile_dest_rect(const GdipImage& metafile, const RectF& dest, void* callback, void* data = nullptr,
                                    Opt<GdipObject> attributes = {});
  bool enumerate_metafile_dest_rect_i(const GdipImage& metafile, const Rect& dest, void* callback, void* data = nullptr,
                                      Opt<GdipObject> attributes = {});
  // `src` selects the part of the metafile to play and is measured in `src_unit`.
  bool enumerate_metafile_src_rect_dest_point(const GdipImage& metafile, const PointF& dest, const RectF& src,
                                              int src_unit, void* callback, void* data = nullptr,
                                              Opt<GdipObject> attributes = {});
  bool enumerate_metafile_src_rect_dest_point_i(const GdipImage& metafile, const Point& dest, const Rect& src,
                                                int src_unit, void* callback, void* data = nullptr,
                                                Opt<GdipObject> attributes = {});
  bool enumerate_metafile_src_rect_dest_points(const GdipImage& metafile, const std::vector<PointF>& dest,
                                               const RectF& src, int src_unit, void* callback, void* data = nullptr,
                                               Opt<GdipObject> attributes = {});
  bool enumerate_metafile_src_rect_dest_points_i(const GdipImage& metafile, const std::vector<Point>& dest,
                                                 const Rect& src, int src_unit, void* callback, void* data = nullptr,
                                                 Opt<GdipObject> attributes = {});
  bool enumerate_metafile_src_rect_dest_rect(const GdipImage& metafile, const RectF& dest, const RectF& src,
                                             int src_unit, void* callback, void* data = nullptr,
                                             Opt<GdipObject> attributes = {});
  bool enumerate_metafile_src_rect_dest_rect_i(const GdipImage& metafile, const Rect& dest, const Rect& src,
                                               int src_unit, void* callback, void* data = nullptr,
                                               Opt<GdipObject> attributes = {});

  // Combine mode left out: replace.
  bool set_clip_graphics(const GdipGraphics& other, int mode = kCombineModeReplace);
  // Modes other than replace combine the new shape with the clip already set, so the result then
  // depends on the order of the calls.
  bool set_clip_path(const GdipPath& path, int mode = kCombineModeReplace);
  bool set_clip_rect(float x, float y, float width, float height, int mode = kCombineModeReplace);
  bool set_clip_rect_i(int x, int y, int width, int height, int mode = kCombineModeReplace);
  bool set_clip_region(const GdipRegion& region, int mode = kCombineModeReplace);
  // The caller keeps ownership of the GDI region and still has to delete it.
  bool set_clip_hrgn(HRGN region, int mode = kCombineModeReplace);
  // Makes the clip infinite again, which also drops a clip set earlier by other code using this
  // graphics.
  bool reset_clip();
  bool translate_clip(float dx, float dy);
  bool translate_clip_i(int dx, int dy);
  // Copies the clip into the region the object already holds.
  bool get_clip(const GdipRegion& region) const;
  // Bounds are in world coordinates, so the same clip reads differently after a transform change.
  RectF get_clip_bounds() const;
  Rect get_clip_bounds_i() const;
  // The visible clip is the clip intersected with the area of the surface itself, so it stays
  // finite even when no clip is set.
  RectF get_visible_clip_bounds() const;
  Rect get_visible_clip_bounds_i() const;
  bool is_clip_empty() const;
  bool is_visible_clip_empty() const;
  bool is_visible_point(float x, float y) const;
  bool is_visible_point_i(int x, int y) const;
  bool is_visible_rect(float x, float y, float width, float height) const;
  bool is_visible_rect_i(int x, int y, int width, int height) const;
  // Keep the returned value for restore(). States nest: after saving A and then B, restoring A
  // also discards B.
  unsigned save();
  bool restore(unsigned state);
  // Inside the container, coordinates map `source` onto `destination`: a source 100 wide into a
  // destination 50 wide halves x distances. Pass the returned value to end_container(), which
  // brings back the earlier transform, clip and modes.
  unsigned begin_container(const RectF& destination, const RectF& source, int unit = kUnitWorld);
  unsigned begin_container_i(const Rect& destination, const Rect& source, int unit = kUnitWorld);
  // Opens a container without an extra mapping between rectangles.
  unsigned begin_container_plain();
  bool end_container(unsigned state);
  // Has a use while recording a metafile, where the bytes are stored as a comment record.
  bool comment(const Bytes& data);

 protected:
  // Lets the base class give up the native graphics through dispose(); the result is dropped
  // because this hook returns nothing.
  void release_held() override { dispose(); }
};

}  // namespace bn::gdiplus
