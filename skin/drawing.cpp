/*
 * Averages a picture's colour, fades bands of it into a PNG, and builds outlines and draws glowing
 * or outlined text through GDI+. SkinSource decodes its picture once; the mean and the fade share
 * the cached pixels, but a fade empties that cache, so a later call reads them from the bitmap
 * again. The two text renderers set up one TextTools per call and paint from back to front, the
 * ink last. Path and text routines carry on after a failed step and report it in their result.
 */
#include "skin/drawing.h"

#include "skin/fade_bands.h"
#include "skin/png_writer.h"

namespace bn::skin {

using namespace bn::gdiplus;

namespace {

// The string format and font both text renderers draw with.
struct TextTools {
  GdipStringFormat format;
  GdipFont font;
  bool ready = false;

  TextTools(const std::string& name, int style, float size, int alignment, int line_alignment, int wrap, int ellipsis) {
    // Each call stands before the "&& ready", so it runs even after an earlier one failed; ready
    // ends true only if every one succeeded.
    ready = format.create(text_format_flags(wrap));
    if (ellipsis) ready = format.set_trimming(kStringTrimmingEllipsisCharacter) && ready;
    ready = format.set_alignment(alignment) && ready;
    ready = format.set_line_alignment(line_alignment) && ready;
    ready = font.create_from_name(name, size, style) && ready;
  }
};

bool draw_text_at(GdipGraphics& graphics, const std::string& text, const TextTools& tools, const GdipBrush& brush,
                  float x, float y, float width, float height) {
  return graphics.draw_string(text, tools.font, brush, {x, y, width, height}, tools.format);
}

}  // namespace

SkinSource::SkinSource(const Bytes& bytes, const std::string& file) {
  // A file name takes precedence: the bytes are looked at only when it is empty.
  loaded_ = file.empty() ? bitmap_.create_from_bytes(bytes) : bitmap_.create_from_file(file);
  // GDI+ loads as an image what it does not take for a bitmap (a metafile): it has no
  // pixels to average, but it can still be drawn.
  if (!loaded_)
    loaded_ = file.empty() ? image_.load_from_bytes(bytes) : image_.load_from_file(file);
  else
    bitmap_loaded_ = true;
  if (!loaded_) return;
  const GdipImage& source = bitmap_loaded_ ? bitmap_ : image_;
  width_ = source.get_width();
  height_ = source.get_height();
}

bool SkinSource::read_pixels() {
  if (!bitmap_loaded_) return false;
  // Empty means not read yet or taken by a fade. A failed read that leaves it empty is tried again
  // at the next call.
  if (pixels_.empty()) read_argb_pixels(bitmap_, width_, height_, pixels_);
  return !pixels_.empty();
}

// A picture that loaded only as an image is passed on as 0 x 0, since there are no pixels to
// sample. If the bulk read of a bitmap fails, each sample is fetched singly with get_pixel, slower
// but with the same colour conversion.
Colorref SkinSource::mean_colour(int samples) {
  const int width = bitmap_loaded_ ? width_ : 0, height = bitmap_loaded_ ? height_ : 0;
  if (!read_pixels())
    return mean_of_samples(
        width, height, [&](int x, int y) { return argb_to_colorref(bitmap_.get_pixel(x, y)); }, samples);
  // Rows lie one after another without padding: in a picture 100 wide, the sample (3, 2) is
  // element 2 * 100 + 3 = 203.
  return mean_of_samples(
      width, height, [&](int x, int y) { return argb_to_colorref(pixels_[static_cast<std::size_t>(y) * width + x]); },
      samples);
}

// Returns false before touching `faded` when nothing was loaded. When the GDI+ route fails,
// `faded` already has its size and pixels, so its contents count only after a true result.
bool SkinSource::faded_pixels(std::optional<int> band, Colorref colour, int side, DecodedPicture& faded) {
  if (!loaded_) return false;
  const int width = width_, height = height_;
  // An opaque picture drawn onto the transparent copy is the picture itself: its pixels
  // are taken as they are. Any other is drawn as GDI+ draws it.
  std::vector<std::uint32_t> pixels;
  const bool copied = read_pixels() && all_opaque(pixels_);
  if (copied)
    pixels = std::move(pixels_);
  else if (width > 0 && height > 0)
    pixels.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), 0);
  // A moved-from vector has no guaranteed contents; clearing it makes read_pixels fetch the pixels
  // again instead of trusting what is left.
  pixels_.clear();
  faded.width = width;
  faded.height = height;
  faded.pixels = std::move(pixels);
  // Over an opaque picture the bands are blended here (what GDI+ fills, much faster).
  const FadePlan plan = plan_fade_bands(width, height, band, side);
  // GDI+ takes over when the picture was not copied or the quick blend declines the plan. The
  // bitmap wraps the pixels of `faded`, so the drawing lands there, and both it and the graphics
  // are gone by the end of the block, before the opacity test reads those pixels.
  if (!(copied && fade_bands_quickly(faded, plan, colour))) {
    GdipBitmap bitmap;
    GdipGraphics graphics;
    if (!wrap_pixels(faded, bitmap) || !graphics.create_from_image(bitmap)) return false;
    graphics.set_compositing_quality(kCompositingQualityGammaCorrected);
    // Copied pixels are already in place; otherwise the picture has to be drawn before the bands,
    // which lie over it.
    if (!copied)
      graphics.draw_image_rect(bitmap_loaded_ ? static_cast<const GdipImage&>(bitmap_) : image_, 0, 0,
                               static_cast<float>(width), static_cast<float>(height));
    fade_bands_by_gdiplus(graphics, plan, colour);
  }
  faded.opaque = all_opaque(faded.pixels);
  return true;
}

// An empty result means that loading, fading or encoding failed. `kept` receives the decoded
// pixels only along with a PNG that is not empty, and is otherwise left as it was; the move comes
// after the encoding because that still reads them.
Bytes SkinSource::faded_picture(std::optional<int> band, Colorref colour, int side, DecodedPicture* kept) {
  DecodedPicture faded;
  if (!faded_pixels(band, colour, side, faded)) return {};
  Bytes png = png_of_argb(faded.pixels.data(), faded.width, faded.height);
  if (kept && !png.empty()) *kept = std::move(faded);
  return png;
}

Colorref mean_colour(const Bytes& bytes, int samples, const std::string& file) {
  return SkinSource(bytes, file).mean_colour(samples);
}

Bytes build_skin_picture(const Bytes& bytes, std::optional<int> band, Colorref colour, int side,
                         const std::string& file) {
  return SkinSource(bytes, file).faded_picture(band, colour, side);
}

// The arcs are added in the order given and GDI+ joins each to the one before with a straight
// line, so only the last side needs close_figure.
bool add_round_rect(GdipPath& path, float x, float y, float width, float height, int corner) {
  bool ok = true;
  for (const PathStep& arc : round_rect_arcs(x, y, width, height, corner))
    ok = path.add_arc(arc.x, arc.y, arc.width, arc.height, arc.start, arc.sweep) && ok;
  return path.close_figure() && ok;
}

// The figure is left open, unlike the rounded rectangle, so a caller can go on adding to it.
bool add_tab_outline_top(GdipPath& path, int x, int y, int width, int height, int corner) {
  bool ok = true;
  for (const PathStep& step : tab_outline_top(x, y, width, height, corner)) {
    ok = (step.kind == PathStep::kLine
              ? path.add_line(step.x, step.y, step.x2, step.y2)
              : path.add_arc(step.x, step.y, step.width, step.height, step.start, step.sweep)) &&
         ok;
  }
  return ok;
}

// Draws nothing and returns false when the plan is not valid. Otherwise the halo is prepared in
// three offscreen bitmaps, and the target is touched only once these are done. Each stage has its
// own block so that its graphics is destroyed before the next stage reads the bitmap it drew on.
bool draw_text_glow(GdipGraphics& graphics, const std::string& text, const RectF& layout, Colorref text_colour,
                    Colorref glow_colour, int scale, const std::string& font, int style, float size, int alignment,
                    int line_alignment, int wrap, int ellipsis) {
  const GlowPlan plan = plan_glow(layout.width, layout.height, scale);
  if (!plan.valid) return false;
  const TextTools tools(font, style, size, alignment, line_alignment, wrap, ellipsis);
  const float w = static_cast<float>(plan.full_width), h = static_cast<float>(plan.full_height);
  bool ok = tools.ready;

  // The text in the glow colour, shrunk and enlarged back into a soft halo.
  GdipBitmap glow, shrunk, enlarged;
  {
    GdipSolidBrush brush;
    GdipGraphics g;
    ok = glow.create_blank(plan.full_width, plan.full_height) && g.create_from_image(glow) &&
         brush.create(argb(glow_colour)) && g.draw_string(text, tools.font, brush, {0, 0, w, h}, tools.format) && ok;
  }
  {
    GdipGraphics g;
    ok = shrunk.create_blank(plan.small_width, plan.small_height) && g.create_from_image(shrunk) && ok;
    g.set_interpolation_mode(kInterpolationModeHighQualityBicubic);
    g.set_compositing_quality(kCompositingQualityHighQuality);
    g.set_pixel_offset_mode(kPixelOffsetModeNone);
    // Shrinking averages neighbouring pixels and enlarging spreads them, which makes the blur:
    // with a full size of 200 x 40 and scale 4, the text is drawn at 50 x 10 and then stretched
    // back to 200 x 40.
    ok = g.draw_image_rect(glow, 0, 0, w / static_cast<float>(scale), h / static_cast<float>(scale)) && ok;
  }
  {
    GdipGraphics g;
    ok = enlarged.create_blank(plan.full_width, plan.full_height) && g.create_from_image(enlarged) && ok;
    g.set_compositing_quality(kCompositingQualityGammaCorrected);
    g.set_interpolation_mode(kInterpolationModeHighQualityBicubic);
    g.set_smoothing_mode(kSmoothingModeAntiAlias);
    ok = g.draw_image_rect(shrunk, plan.enlarged_at.dx, plan.enlarged_at.dy, w, h) && ok;
  }
  // The offscreen pictures start at (0, 0); the layout's position comes in only here and in the
  // text drawn below.
  ok = graphics.draw_image_rect(enlarged, layout.x, layout.y, w, h) && ok;

  GdipSolidBrush halo, ink;
  ok = halo.create(argb(glow_colour, kGlowHaloAlpha)) && ink.create(argb(text_colour)) && ok;
  // The translucent copies go over the blurred halo and under the ink, which is drawn last so that
  // the glow does not tint the letters.
  for (const Offset& o : glow_halo_offsets())
    ok = draw_text_at(graphics, text, tools, halo, layout.x + o.dx, layout.y + o.dy, w, h) && ok;
  return draw_text_at(graphics, text, tools, ink, layout.x + kGlowTextOffset.dx, layout.y + kGlowTextOffset.dy, w, h) &&
         ok;
}

bool draw_text_plain(GdipGraphics& graphics, const std::string& text, const RectF& layout, Colorref text_colour,
                     Colorref outline_colour, int outline, const std::string& font, int style, float size,
                     int alignment, int line_alignment, int wrap, int ellipsis) {
  const TextTools tools(font, style, size, alignment, line_alignment, wrap, ellipsis);
  GdipSolidBrush edge, ink;
  bool ok = tools.ready && edge.create(argb(outline_colour, kOutlineAlpha)) && ink.create(argb(text_colour));
  // The edge is the same text repeated at small offsets in the translucent outline colour; the ink
  // then covers the middle, leaving only what sticks out around the letters.
  for (const Offset& o : outline_offsets(outline))
    ok = draw_text_at(graphics, text, tools, edge, layout.x + o.dx, layout.y + o.dy, layout.width, layout.height) && ok;
  return draw_text_at(graphics, text, tools, ink, layout.x, layout.y, layout.width, layout.height) && ok;
}

}  // namespace bn::skin
