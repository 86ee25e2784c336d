/*
 * Wraps the GDI+ flat brush functions in classes that each hold one native brush handle. A create
 * method converts the program's points, rectangles and colours to GDI+ types and stores the new
 * handle in the object; later calls cast that handle to the brush's kind and pass it on. Statuses
 * go through shared helpers that turn them into a bool, so a getter returning a plain value shows
 * failure only as a default value. Linear and path gradients get their common methods from one
 * macro, expanded once for each with its own set of flat functions.
 */
#include "gdiplus/brush.h"

#include "gdiplus/detail.h"
#include "gdiplus/image.h"
#include "gdiplus/pen_path.h"
#include "gdiplus/region_matrix.h"

// Definitions of BN_GDIP_BLEND_DECLS and BN_GDIP_PRESET_BLEND_DECLS over one gradient kind's flat functions.
#define BN_GDIP_GRADIENT_OPS(Class, self, SetGamma, GetGamma, SetBlend, BlendCount, GetBlend, SetPreset, PresetCount, \
                             GetPreset, Sigma, Linear, GetWrap, SetWrap)                                              \
  bool Class::set_gamma_correction(bool on) { return call(SetGamma, self, BOOL{on}); }                                \
  bool Class::get_gamma_correction() const { return get<BOOL>(GetGamma, self) != FALSE; }                             \
  bool Class::set_blend(const std::vector<float>& f, const std::vector<float>& p) {                                   \
    return set_pair(self, SetBlend, f, p);                                                                            \
  }                                                                                                                   \
  int Class::get_blend(std::vector<float>& f, std::vector<float>& p) const {                                          \
    return get_pair(self, BlendCount, GetBlend, f, p);                                                                \
  }                                                                                                                   \
  int Class::get_blend_count() const { return get<INT>(BlendCount, self); }                                           \
  bool Class::set_preset_blend(const std::vector<Argb>& c, const std::vector<float>& p) {                             \
    return set_pair(self, SetPreset, c, p);                                                                           \
  }                                                                                                                   \
  int Class::get_preset_blend(std::vector<Argb>& c, std::vector<float>& p) const {                                    \
    return get_pair(self, PresetCount, GetPreset, c, p);                                                              \
  }                                                                                                                   \
  bool Class::set_sigma_blend(float f, float s) { return call(Sigma, self, f, s); }                                   \
  bool Class::set_linear_blend(float f, float s) { return call(Linear, self, f, s); }                                 \
  int Class::get_wrap_mode() const { return get_as<int, WrapMode>(GetWrap, self); }                                   \
  bool Class::set_wrap_mode(int m) { return call(SetWrap, self, static_cast<WrapMode>(m)); }

namespace bn::gdiplus {

using namespace detail;

namespace {
// These give the stored handle the type the flat functions expect. The cast checks nothing, so the
// object must really hold a brush of that kind.
GpLineGradient* line(const GdipObject& o) { return ptr<GpLineGradient>(o); }
GpTexture* tex(const GdipObject& o) { return ptr<GpTexture>(o); }
GpPathGradient* pg(const GdipObject& o) { return ptr<GpPathGradient>(o); }
// The number is not checked here; GDI+ receives whatever the caller passed.
WrapMode wrap(int m) { return static_cast<WrapMode>(m); }
}  // namespace

// ---- GdipBrush -----------------------------------------------------------------

GdipBrush::~GdipBrush() { dispose(); }

// GdipDeleteBrush accepts every kind of brush, so the derived classes need no deletion of their
// own. The destructor runs this again after an explicit dispose.
bool GdipBrush::dispose() { return dispose_native<GpBrush>(*this, GdipDeleteBrush); }

// The copy is a separate native brush of the source's kind. Pass a target of the matching class,
// because its methods cast the handle to their own kind without checking.
bool GdipBrush::clone_into(GdipBrush& target) const {
  return create<GpBrush>(target, GdipCloneBrush, ptr<GpBrush>(*this));
}
// The flat function writes a BrushType, so the value is read as that enum and then converted to
// int.
int GdipBrush::get_brush_type() const { return get_as<int, BrushType>(GdipGetBrushType, ptr<GpBrush>(*this)); }

// ---- GdipSolidBrush ------------------------------------------------------------

bool GdipSolidBrush::create(Argb colour) {
  // The detail:: prefix is needed because the member named create hides the helper of the same
  // name.
  return detail::create<GpSolidFill>(*this, GdipCreateSolidFill, ARGB{colour});
}
bool GdipSolidBrush::set_color(Argb colour) {
  return call(GdipSetSolidFillColor, static_cast<GpSolidFill*>(solid_), ARGB{colour});
}
Argb GdipSolidBrush::get_color() const { return get<ARGB>(GdipGetSolidFillColor, static_cast<GpSolidFill*>(solid_)); }

// ---- GdipLinearGradientBrush ---------------------------------------------------

bool GdipLinearGradientBrush::create(const PointF& p1, const PointF& p2, Argb c1, Argb c2) {
  // The flat function takes pointers, so the converted points need locals that live until the call
  // returns. New linear gradients start with tiling; set_wrap_mode changes it afterwards.
  const Gdiplus::PointF a = gp(p1), b = gp(p2);
  return detail::create<GpLineGradient>(*this, GdipCreateLineBrush, &a, &b, ARGB{c1}, ARGB{c2}, WrapModeTile);
}
bool GdipLinearGradientBrush::create_i(const Point& p1, const Point& p2, Argb c1, Argb c2) {
  const Gdiplus::Point a = gp(p1), b = gp(p2);
  return detail::create<GpLineGradient>(*this, GdipCreateLineBrushI, &a, &b, ARGB{c1}, ARGB{c2}, WrapModeTile);
}
// The two colours run across the rectangle in the direction mode names. mode is cast to the GDI+
// enum unchecked.
bool GdipLinearGradientBrush::create_from_rect(const RectF& rect, Argb c1, Argb c2, int mode) {
  const Gdiplus::RectF r = gp(rect);
  return detail::create<GpLineGradient>(*this, GdipCreateLineBrushFromRect, &r, ARGB{c1}, ARGB{c2},
                                        static_cast<LinearGradientMode>(mode), WrapModeTile);
}
bool GdipLinearGradientBrush::create_from_rect_i(const Rect& rect, Argb c1, Argb c2, int mode) {
  const Gdiplus::Rect r = gp(rect);
  return detail::create<GpLineGradient>(*this, GdipCreateLineBrushFromRectI, &r, ARGB{c1}, ARGB{c2},
                                        static_cast<LinearGradientMode>(mode), WrapModeTile);
}
// The angle is in degrees, clockwise from the x-axis. With scalable set, GDI+ adapts it to the
// rectangle's proportions, so on a rectangle that is not square the same number gives a different
// direction.
bool GdipLinearGradientBrush::create_from_rect_angle(const RectF& rect, Argb c1, Argb c2, float angle, bool scalable) {
  const Gdiplus::RectF r = gp(rect);
  return detail::create<GpLineGradient>(*this, GdipCreateLineBrushFromRectWithAngle, &r, ARGB{c1}, ARGB{c2}, angle,
                                        BOOL{scalable}, WrapModeTile);
}
bool GdipLinearGradientBrush::create_from_rect_angle_i(const Rect& rect, Argb c1, Argb c2, float angle, bool scalable) {
  const Gdiplus::Rect r = gp(rect);
  return detail::create<GpLineGradient>(*this, GdipCreateLineBrushFromRectWithAngleI, &r, ARGB{c1}, ARGB{c2}, angle,
                                        BOOL{scalable}, WrapModeTile);
}

bool GdipLinearGradientBrush::get_colors(Argb& c1, Argb& c2) const {
  // GDI+ fills both colours through one pointer, so the array needs exactly two places. c1 and c2
  // are overwritten even on failure, and come back as 0 if nothing was written.
  ARGB c[2] = {0, 0};
  const bool ok = record(GdipGetLineColors(line(*this), c));
  c1 = c[0];
  c2 = c[1];
  return ok;
}
bool GdipLinearGradientBrush::set_colors(Argb c1, Argb c2) {
  return call(GdipSetLineColors, line(*this), ARGB{c1}, ARGB{c2});
}

// A failed call gives an empty rectangle instead of whatever the local holds.
RectF GdipLinearGradientBrush::get_rect() const {
  Gdiplus::RectF r(0, 0, 0, 0);
  return record(GdipGetLineRect(line(*this), &r)) ? ours(r) : RectF{};
}
Rect GdipLinearGradientBrush::get_rect_i() const {
  Gdiplus::Rect r(0, 0, 0, 0);
  return record(GdipGetLineRectI(line(*this), &r)) ? ours(r) : Rect{};
}

// The macro pastes line(*this) into each method, so the handle is read anew at every call and a
// brush created again is picked up. The order of the arguments matters: the sigma and linear
// functions have the same signature, as do the two count functions, so a swapped pair would
// compile and act on the wrong setting.
BN_GDIP_GRADIENT_OPS(GdipLinearGradientBrush, line(*this), GdipSetLineGammaCorrection, GdipGetLineGammaCorrection,
                     GdipSetLineBlend, GdipGetLineBlendCount, GdipGetLineBlend, GdipSetLinePresetBlend,
                     GdipGetLinePresetBlendCount, GdipGetLinePresetBlend, GdipSetLineSigmaBlend, GdipSetLineLinearBlend,
                     GdipGetLineWrapMode, GdipSetLineWrapMode)

BN_GDIP_TRANSFORM_OPS(GdipLinearGradientBrush, line(*this), GdipGetLineTransform, GdipSetLineTransform,
                      GdipResetLineTransform, GdipMultiplyLineTransform, GdipTranslateLineTransform,
                      GdipScaleLineTransform, GdipRotateLineTransform)

// ---- GdipTextureBrush ----------------------------------------------------------

bool GdipTextureBrush::create(const GdipImage& image, int wrap_mode) {
  // The image must already hold a native image, whose handle is passed to GDI+ along with the wrap
  // mode.
  return detail::create<GpTexture>(*this, GdipCreateTexture, ptr<GpImage>(image), wrap(wrap_mode));
}
// The rectangle selects the part of the image that is repeated: x = 10, y = 0, w = 16, h = 16
// tiles a 16 by 16 piece starting ten units from the left.
bool GdipTextureBrush::create_from_rect(const GdipImage& image, float x, float y, float w, float h, int wrap_mode) {
  return detail::create<GpTexture>(*this, GdipCreateTexture2, ptr<GpImage>(image), wrap(wrap_mode), x, y, w, h);
}
bool GdipTextureBrush::create_from_rect_i(const GdipImage& image, int x, int y, int w, int h, int wrap_mode) {
  return detail::create<GpTexture>(*this, GdipCreateTexture2I, ptr<GpImage>(image), wrap(wrap_mode), x, y, w, h);
}
// This flat function has no wrap mode argument; set_wrap_mode can set one after creation.
bool GdipTextureBrush::create_with_attributes(const GdipImage& image, float x, float y, float w, float h,
                                              Opt<GdipObject> attributes) {
  return detail::create<GpTexture>(*this, GdipCreateTextureIA, ptr<GpImage>(image),
                                   static_cast<const GpImageAttributes*>(attributes.handle()), x, y, w, h);
}
bool GdipTextureBrush::create_with_attributes_i(const GdipImage& image, int x, int y, int w, int h,
                                                Opt<GdipObject> attributes) {
  return detail::create<GpTexture>(*this, GdipCreateTextureIAI, ptr<GpImage>(image),
                                   static_cast<const GpImageAttributes*>(attributes.handle()), x, y, w, h);
}

// Texture brushes have no blends or gamma correction, so they take just the transform macro and
// define their wrap mode methods by hand.
BN_GDIP_TRANSFORM_OPS(GdipTextureBrush, tex(*this), GdipGetTextureTransform, GdipSetTextureTransform,
                      GdipResetTextureTransform, GdipMultiplyTextureTransform, GdipTranslateTextureTransform,
                      GdipScaleTextureTransform, GdipRotateTextureTransform)

int GdipTextureBrush::get_wrap_mode() const { return get_as<int, WrapMode>(GdipGetTextureWrapMode, tex(*this)); }
bool GdipTextureBrush::set_wrap_mode(int m) { return call(GdipSetTextureWrapMode, tex(*this), wrap(m)); }
// target receives a native image of its own through the same helper that the create methods use.
bool GdipTextureBrush::get_image(GdipImage& target) const {
  return detail::create<GpImage>(target, GdipGetTextureImage, tex(*this));
}

// ---- GdipPathGradientBrush -----------------------------------------------------

bool GdipPathGradientBrush::create(const std::vector<PointF>& points, int wrap_mode) {
  // Records holds the points as the contiguous GDI+ array the flat function reads, together with
  // its length. It must stay alive until the call returns.
  Records<PointF> r(points);
  return detail::create<GpPathGradient>(*this, GdipCreatePathGradient, static_cast<const Gdiplus::PointF*>(r.data()),
                                        r.count(), wrap(wrap_mode));
}
bool GdipPathGradientBrush::create_i(const std::vector<Point>& points, int wrap_mode) {
  Records<Point> r(points);
  return detail::create<GpPathGradient>(*this, GdipCreatePathGradientI, static_cast<const Gdiplus::Point*>(r.data()),
                                        r.count(), wrap(wrap_mode));
}
// The cast to a const pointer matches the parameter type of the flat function.
bool GdipPathGradientBrush::create_from_path(const GdipPath& path) {
  return detail::create<GpPathGradient>(*this, GdipCreatePathGradientFromPath,
                                        static_cast<const GpPath*>(ptr<GpPath>(path)));
}

Argb GdipPathGradientBrush::get_center_color() const { return get<ARGB>(GdipGetPathGradientCenterColor, pg(*this)); }
bool GdipPathGradientBrush::set_center_color(Argb c) {
  return call(GdipSetPathGradientCenterColor, pg(*this), ARGB{c});
}
// Number of points in the boundary path, which can differ from the number of surround colours
// reported below.
int GdipPathGradientBrush::get_point_count() const { return get<INT>(GdipGetPathGradientPointCount, pg(*this)); }
int GdipPathGradientBrush::get_surround_color_count() const {
  return get<INT>(GdipGetPathGradientSurroundColorCount, pg(*this));
}

// count is both input and output: it goes in as the number of places offered and comes back as the
// number GDI+ reports. Take it from get_surround_color_count beforehand, and read just the first
// count entries afterwards.
bool GdipPathGradientBrush::get_surround_colors(std::vector<Argb>& colours, int& count) const {
  // Refused before the conversion to size_t, where -1 would become a huge size to allocate.
  if (count < 0) return fail(InvalidParameter);
  // The vector grows when needed but does not shrink: count 3 turns one entry into three, while
  // five entries stay five.
  if (colours.size() < static_cast<std::size_t>(count)) colours.resize(static_cast<std::size_t>(count), 0);
  INT n = count;
  const bool ok = record(GdipGetPathGradientSurroundColorsWithCount(pg(*this), data_or_null(colours), &n));
  // Written back on failure too, so check the result before using count.
  count = n;
  return ok;
}

bool GdipPathGradientBrush::set_surround_colors(const std::vector<Argb>& colours, int* count) {
  // Without count the whole vector is used; with it, a caller can pass just the first entries.
  INT n = count ? *count : count_of(colours);
  // GDI+ trusts n and would read past the end if *count were 5 with two colours, so both sizes are
  // compared first. A negative n ends the condition before its cast to size_t and is recorded as
  // an invalid parameter in the block.
  if (n < 0 || refuse_short_pair(static_cast<std::size_t>(n), colours.size())) {
    if (n < 0) record(InvalidParameter);
    return false;
  }
  // n is passed by address because GDI+ can change it; the caller's count then receives the new
  // value whether or not the call succeeded.
  const bool ok = record(GdipSetPathGradientSurroundColorsWithCount(pg(*this), data_or_null(colours), &n));
  if (count) *count = n;
  return ok;
}

// The flat function is given the handle of an existing path, so path must have been created first.
// The const reference covers the wrapper, not the native path behind it.
bool GdipPathGradientBrush::get_path(const GdipPath& path) const {
  return call(GdipGetPathGradientPath, pg(*this), ptr<GpPath>(path));
}
bool GdipPathGradientBrush::copy_path_to(const GdipPath& path) const { return get_path(path); }

// A failure gives (0, 0), which is also a valid centre, so the result alone cannot tell the two
// apart.
PointF GdipPathGradientBrush::get_center_point() const {
  Gdiplus::PointF p(0, 0);
  return record(GdipGetPathGradientCenterPoint(pg(*this), &p)) ? ours(p) : PointF{};
}
Point GdipPathGradientBrush::get_center_point_i() const {
  Gdiplus::Point p(0, 0);
  return record(GdipGetPathGradientCenterPointI(pg(*this), &p)) ? ours(p) : Point{};
}
// A newly created path gradient has its centre point at the centroid of its boundary; this moves
// it.
bool GdipPathGradientBrush::set_center_point(const PointF& c) {
  const Gdiplus::PointF p = gp(c);
  return call(GdipSetPathGradientCenterPoint, pg(*this), &p);
}
bool GdipPathGradientBrush::set_center_point_i(const Point& c) {
  const Gdiplus::Point p = gp(c);
  return call(GdipSetPathGradientCenterPointI, pg(*this), &p);
}
RectF GdipPathGradientBrush::get_rect() const {
  Gdiplus::RectF r(0, 0, 0, 0);
  return record(GdipGetPathGradientRect(pg(*this), &r)) ? ours(r) : RectF{};
}
Rect GdipPathGradientBrush::get_rect_i() const {
  Gdiplus::Rect r(0, 0, 0, 0);
  return record(GdipGetPathGradientRectI(pg(*this), &r)) ? ours(r) : Rect{};
}
// The shared macro uses the preset count inside get_preset_blend but declares no method for it, so
// it is defined here.
int GdipPathGradientBrush::get_preset_blend_count() const {
  return get<INT>(GdipGetPathGradientPresetBlendCount, pg(*this));
}
bool GdipPathGradientBrush::get_focus_scales(float& x, float& y) const {
  // GDI+ writes REAL values, so they pass through locals. x and y are assigned on failure too, as
  // 0 if nothing was written.
  REAL a = 0, b = 0;
  const bool ok = record(GdipGetPathGradientFocusScales(pg(*this), &a, &b));
  x = a;
  y = b;
  return ok;
}
// The scales are fractions of the boundary's size: 0.5 for both keeps the centre colour over an
// inner area half as wide and half as high.
bool GdipPathGradientBrush::set_focus_scales(float x, float y) {
  return call(GdipSetPathGradientFocusScales, pg(*this), x, y);
}

// Blend positions run from 0 to 1, and factors and positions share one count, so both vectors need
// equal lengths. In a path gradient position 0 is the boundary and 1 the centre: factors 0, 1, 0
// at positions 0, 0.5, 1 put the centre colour on a ring halfway in.
BN_GDIP_GRADIENT_OPS(GdipPathGradientBrush, pg(*this), GdipSetPathGradientGammaCorrection,
                     GdipGetPathGradientGammaCorrection, GdipSetPathGradientBlend, GdipGetPathGradientBlendCount,
                     GdipGetPathGradientBlend, GdipSetPathGradientPresetBlend, GdipGetPathGradientPresetBlendCount,
                     GdipGetPathGradientPresetBlend, GdipSetPathGradientSigmaBlend, GdipSetPathGradientLinearBlend,
                     GdipGetPathGradientWrapMode, GdipSetPathGradientWrapMode)

BN_GDIP_TRANSFORM_OPS(GdipPathGradientBrush, pg(*this), GdipGetPathGradientTransform, GdipSetPathGradientTransform,
                      GdipResetPathGradientTransform, GdipMultiplyPathGradientTransform,
                      GdipTranslatePathGradientTransform, GdipScalePathGradientTransform,
                      GdipRotatePathGradientTransform)

}  // namespace bn::gdiplus
