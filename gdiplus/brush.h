// Brushes: solid, linear gradient, texture and path gradient.
#pragma once

#include <vector>

#include "gdiplus/object.h"

// What both gradient brushes offer besides their transform, in two runs (the path
// gradient puts its preset count and focus scales between them): gamma correction and
// blend factors; then preset colour blends (each paired array at least as long as the
// first, else InvalidParameter), sigma and linear blends, and the wrap mode.
#define BN_GDIP_BLEND_DECLS                                                               \
  bool set_gamma_correction(bool on);                                                     \
  bool get_gamma_correction() const;                                                      \
  bool set_blend(const std::vector<float>& factors, const std::vector<float>& positions); \
  int get_blend(std::vector<float>& factors, std::vector<float>& positions) const;        \
  int get_blend_count() const;
#define BN_GDIP_PRESET_BLEND_DECLS                                                              \
  bool set_preset_blend(const std::vector<Argb>& colours, const std::vector<float>& positions); \
  int get_preset_blend(std::vector<Argb>& colours, std::vector<float>& positions) const;        \
  bool set_sigma_blend(float focus, float scale);                                               \
  bool set_linear_blend(float focus, float scale);                                              \
  int get_wrap_mode() const;                                                                    \
  bool set_wrap_mode(int mode);

// The transform of the brushes that have one: the brush's own transform, with an order
// left out prepending and the two "about a point" forms (translate to the centre, scale
// or rotate, translate back).
#define BN_GDIP_TRANSFORM_DECLS                                                                          \
  bool get_transform(const GdipMatrix& matrix) const;                                                    \
  bool set_transform(const GdipMatrix& matrix);                                                          \
  bool reset_transform();                                                                                \
  bool multiply_transform(const GdipMatrix& matrix, int order = kMatrixOrderPrepend);                    \
  bool translate_transform(float dx, float dy, int order = kMatrixOrderPrepend);                         \
  bool scale_transform(float sx, float sy, int order = kMatrixOrderPrepend);                             \
  bool scale_transform_about(float sx, float sy, const PointF& centre, int order = kMatrixOrderPrepend); \
  bool rotate_transform(float angle, int order = kMatrixOrderPrepend);                                   \
  bool rotate_transform_about(float angle, const PointF& centre, int order = kMatrixOrderPrepend);

namespace bn::gdiplus {

class GdipImage;
class GdipMatrix;
class GdipPath;

class GdipBrush : public GdipObject {
 public:
  ~GdipBrush() override;
  bool dispose();
  bool clone_into(GdipBrush& target) const;
  int get_brush_type() const;

 protected:
  GdipBrush() = default;
  void release_held() override { dispose(); }
};

class GdipSolidBrush : public GdipBrush {
 public:
  bool create(Argb colour);
  bool set_color(Argb colour);
  Argb get_color() const;

 protected:
  void after_native_ptr_set(void* native) override { solid_ = native; }

 private:
  void* solid_ = nullptr;
};

class GdipLinearGradientBrush : public GdipBrush {
 public:
  bool create(const PointF& p1, const PointF& p2, Argb colour1, Argb colour2);
  bool create_i(const Point& p1, const Point& p2, Argb colour1, Argb colour2);
  bool create_from_rect(const RectF& rect, Argb colour1, Argb colour2, int mode = kLinearGradientModeHorizontal);
  bool create_from_rect_i(const Rect& rect, Argb colour1, Argb colour2, int mode = kLinearGradientModeHorizontal);
  bool create_from_rect_angle(const RectF& rect, Argb colour1, Argb colour2, float angle, bool scalable = false);
  bool create_from_rect_angle_i(const Rect& rect, Argb colour1, Argb colour2, float angle, bool scalable = false);
  bool get_colors(Argb& colour1, Argb& colour2) const;
  bool set_colors(Argb colour1, Argb colour2);
  RectF get_rect() const;
  Rect get_rect_i() const;
  BN_GDIP_BLEND_DECLS
  BN_GDIP_PRESET_BLEND_DECLS
  BN_GDIP_TRANSFORM_DECLS

 protected:
  void after_native_ptr_set(void* native) override { line_ = native; }

 private:
  void* line_ = nullptr;
};

class GdipTextureBrush : public GdipBrush {
 public:
  bool create(const GdipImage& image, int wrap_mode = kWrapModeTile);
  bool create_from_rect(const GdipImage& image, float x, float y, float width, float height,
                        int wrap_mode = kWrapModeTile);
  bool create_from_rect_i(const GdipImage& image, int x, int y, int width, int height, int wrap_mode = kWrapModeTile);
  // The attributes object is any wrapper holding a native image-attributes object.
  bool create_with_attributes(const GdipImage& image, float x, float y, float width, float height,
                              Opt<GdipObject> attributes = {});
  bool create_with_attributes_i(const GdipImage& image, int x, int y, int width, int height,
                                Opt<GdipObject> attributes = {});
  BN_GDIP_TRANSFORM_DECLS
  int get_wrap_mode() const;
  bool set_wrap_mode(int mode);
  bool get_image(GdipImage& target) const;

 protected:
  void after_native_ptr_set(void* native) override { texture_ = native; }

 private:
  void* texture_ = nullptr;
};

class GdipPathGradientBrush : public GdipBrush {
 public:
  // Wrap mode left out: clamp, unlike every other create.
  bool create(const std::vector<PointF>& points, int wrap_mode = kWrapModeClamp);
  bool create_i(const std::vector<Point>& points, int wrap_mode = kWrapModeClamp);
  bool create_from_path(const GdipPath& path);
  Argb get_center_color() const;
  bool set_center_color(Argb colour);
  int get_point_count() const;
  int get_surround_color_count() const;
  // `colours` is grown to `count` when shorter, so GDI+ never writes past it.
  bool get_surround_colors(std::vector<Argb>& colours, int& count) const;
  // Count left out: the number of colours; a count beyond them is refused. GDI+ leaves
  // the number of colours it took in `count`.
  bool set_surround_colors(const std::vector<Argb>& colours, int* count = nullptr);
  bool get_path(const GdipPath& path) const;
  bool copy_path_to(const GdipPath& path) const;
  PointF get_center_point() const;
  Point get_center_point_i() const;
  bool set_center_point(const PointF& centre);
  bool set_center_point_i(const Point& centre);
  RectF get_rect() const;
  Rect get_rect_i() const;
  BN_GDIP_BLEND_DECLS
  int get_preset_blend_count() const;
  bool get_focus_scales(float& x_scale, float& y_scale) const;
  bool set_focus_scales(float x_scale, float y_scale);
  BN_GDIP_PRESET_BLEND_DECLS
  BN_GDIP_TRANSFORM_DECLS

 protected:
  void after_native_ptr_set(void* native) override { gradient_ = native; }

 private:
  void* gradient_ = nullptr;
};

}  // namespace bn::gdiplus
