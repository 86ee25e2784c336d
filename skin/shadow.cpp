/*
 * Positions a layered shadow window around its owner and paints it into a memory DC that is then
 * handed to the layered window. Painting takes sides, depth, colour and alpha from the shadow
 * window's own properties, and the on/off flag and picture from the owner's record. Moving the
 * shadow leads to a paint through WM_SIZE when its size changes, or directly when the caller asks
 * for one.
 */
#include "skin/shadow.h"

#include "skin/animation.h"
#include "skin/animation_logic.h"
#include "skin/canvas.h"
#include "skin/drawing.h"
#include "skin/memory_dc.h"
#include "skin/teardown.h"
#include "skin/window_record.h"

namespace bn::skin {

using namespace bn::gdiplus;

namespace {

constexpr float kOutlinePen = 10;
constexpr int kOutlineCorner = 1;
constexpr int kPictureInset = 3;

// Goes from the shadow's owner property to a window index and then to the record; callers must
// check the result for null.
const SkinWindowRecord* owner_record(HWND shadow) {
  return window_record(
      window_index_of(reinterpret_cast<HWND>(bn::win32::window_property(shadow, kShadowOwnerProperty))));
}

void draw_picture(GdipGraphics& graphics, const SkinWindowRecord& owner, int width, int height, int depth) {
  GdipBitmap picture;
  if (!picture.create_from_bytes(owner.shadow_picture)) return;
  const auto at = shadow_picture_at(owner.shadow_picture_mode, owner.shadow_picture_x, owner.shadow_picture_y, width,
                                    height, depth);
  if (!at) return;
  if (owner.shadow_picture_outside_only) {
    RECT client{};
    GetClientRect(owner.hwnd, &client);
    graphics.set_clip_rect_i(0, 0, width, height);
    // The XOR punches a hole in the full-size clip, leaving a frame for the picture. With depth 10
    // and a 200 x 100 client area the hole starts at (13, 13) and measures 194 x 94, so the
    // picture may reach 3 pixels over each client edge.
    graphics.set_clip_rect_i(depth + kPictureInset, depth + kPictureInset, client.right - 2 * kPictureInset,
                             client.bottom - 2 * kPictureInset, kCombineModeXor);
  }
  // Passing the picture's own pixel size keeps GDI+ from scaling it by its stored resolution.
  graphics.draw_image_rect_i(picture, at->x, at->y, picture.get_width(), picture.get_height());
  graphics.reset_clip();
}

}  // namespace

void place_shadow(int window_index, const std::optional<RECT>& rect, bool repaint) {
  const SkinWindowRecord* record = window_record(window_index);
  if (!record || !record->shadow_window) return;
  const HWND shadow = record->shadow_window;
  if (!(GetWindowLongPtrA(shadow, GWL_STYLE) & WS_VISIBLE)) return;
  RECT place{};
  if (rect)
    place = *rect;
  else
    GetWindowRect(record->hwnd, &place);
  // The margin is added on both sides: a window from x = 100 to 300 with margin 10 gets a shadow
  // at x = 90 that is 220 wide.
  const int m = record->shadow_margin;
  MoveWindow(shadow, place.left - m, place.top - m, place.right - place.left + 2 * m, place.bottom - place.top + 2 * m,
             FALSE);
  // A move without a size change sends no WM_SIZE, so only this flag brings a fresh paint then.
  if (repaint) paint_shadow_window(shadow);
}

void paint_shadow_window(HWND shadow) {
  RECT client{};
  GetClientRect(shadow, &client);
  const int w = client.right, h = client.bottom;
  if (w <= 0 || h <= 0) return;
  const RegisteredDc dc(w, h);
  if (!dc) return;
  const int depth = position_property(shadow, kShadowDepthProperty);
  {
    GdipGraphics graphics;
    if (graphics.create_from_hdc(dc)) {
      const SkinWindowRecord* owner = owner_record(shadow);
      // A shadow whose owner has no record is still rendered from its properties; shadow_off
      // suppresses the blur but not the picture.
      if (!owner || !owner->shadow_off)
        render_shadow(graphics, position_property(shadow, kShadowSidesProperty), depth,
                      static_cast<Colorref>(position_property(shadow, kShadowColourProperty)),
                      position_property(shadow, kShadowAlphaProperty), 0, 0, w, h);
      if (owner && !owner->shadow_picture.empty()) draw_picture(graphics, *owner, w, h, depth);
      // Drawing has to be finished, and the graphics object gone, before the DC's pixels are
      // handed over below.
      graphics.flush(kFlushIntentionSync);
    }
  }
  update_layered(shadow, dc, 255);
}

// Blurs by scaling: a rounded outline is drawn at full size, shrunk, stacked on itself to
// strengthen it, enlarged again with smoothing, and copied through each side's clip. Every failure
// return comes before `graphics` is touched, so false leaves the target as it was. On success its
// clip is reset, so a caller with a clip of its own must set it again.
bool render_shadow(GdipGraphics& graphics, int sides, int depth, Colorref colour, int alpha, int x, int y, int width,
                   int height) {
  // The blur divides by 0.6 x depth: without a depth there is no shadow to draw.
  const std::vector<ShadowClip> clips = shadow_clips(sides, depth, x, y, width, height);
  const Extent small = shadow_blur_size(depth, width, height);
  if (clips.empty() || small.width < 1 || small.height < 1) return false;

  GdipBitmap outline;
  if (!outline.create_blank(width, height)) return false;
  {
    // In each stage the block ends the Graphics before the next stage reads the bitmap it drew on.
    GdipGraphics g;
    GdipPath path;
    GdipPen pen;
    const Box box = shadow_outline(sides, depth, width, height);
    if (!g.create_from_image(outline) || !path.create() || !pen.create(argb(colour, alpha), kOutlinePen)) return false;
    add_round_rect(path, static_cast<float>(box.x), static_cast<float>(box.y), static_cast<float>(box.width),
                   static_cast<float>(box.height), kOutlineCorner);
    g.draw_path(pen, path);
  }
  GdipBitmap shrunk, blurred;
  if (!shrunk.create_blank(small.width, small.height) || !blurred.create_blank(small.width, small.height)) return false;
  {
    GdipGraphics g;
    if (!g.create_from_image(shrunk)) return false;
    g.set_smoothing_mode(kSmoothingModeAntiAlias);
    g.set_compositing_quality(kCompositingQualityGammaCorrected);
    g.set_interpolation_mode(kInterpolationModeHighQualityBilinear);
    g.set_pixel_offset_mode(kPixelOffsetModeNone);
    g.draw_image_rect_i(outline, 0, 0, small.width, small.height);
  }
  {
    GdipGraphics g;
    if (!g.create_from_image(blurred)) return false;
    // Blending four copies over each other raises the faint alpha left by shrinking: a pixel at
    // 0.5 ends at 1 - 0.5^4, about 0.94.
    for (int k = 0; k < 4; ++k) g.draw_image_i(shrunk, 0, 0);
  }
  GdipBitmap shadow;
  if (!shadow.create_blank(width, height)) return false;
  {
    GdipGraphics g;
    if (!g.create_from_image(shadow)) return false;
    g.set_interpolation_mode(kInterpolationModeHighQuality);
    g.draw_image_rect_i(blurred, 0, 0, width, height);
  }
  for (const ShadowClip& clip : clips) {
    graphics.set_clip_rect_i(clip.rect.x, clip.rect.y, clip.rect.width, clip.rect.height);
    // XOR with the inner shape removes it from the side's rectangle, keeping the shadow off the
    // middle. If the path can't be built, the plain rectangle stays as the clip.
    if (clip.cut_inner) {
      GdipPath inner;
      if (inner.create() && add_round_rect(inner, static_cast<float>(clip.inner.x), static_cast<float>(clip.inner.y),
                                           static_cast<float>(clip.inner.width), static_cast<float>(clip.inner.height),
                                           kShadowInnerCorner))
        graphics.set_clip_path(inner, kCombineModeXor);
    }
    graphics.draw_image_i(shadow, x, y);
  }
  graphics.reset_clip();
  return true;
}

LRESULT CALLBACK shadow_window_proc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
  if (message == WM_SIZE) {
    paint_shadow_window(hwnd);
  } else if (message == WM_LBUTTONDOWN) {
    const SkinWindowRecord* owner = owner_record(hwnd);
    // The casts to short keep the sign of the coordinates; screen positions left of or above the
    // primary monitor are negative and survive the 16-bit packing below.
    POINT pt{static_cast<short>(LOWORD(lparam)), static_cast<short>(HIWORD(lparam))};
    ClientToScreen(hwnd, &pt);
    // A caption press makes the owner start its ordinary title-bar move. The send may not return
    // until the drag ends, and the record pointer is not used after it.
    if (owner && owner->shadow_drags_owner)
      SendMessageA(owner->hwnd, WM_NCLBUTTONDOWN, HTCAPTION,
                   MAKELPARAM(static_cast<WORD>(pt.x), static_cast<WORD>(pt.y)));
  }
  return DefWindowProcA(hwnd, message, wparam, lparam);
}

}  // namespace bn::skin
