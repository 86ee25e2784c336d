// The shaped panel's window procedure, teardown and painting: the full repaint into a new
// cached image, one picture or text alone, a rectangle restored, the cache presented.
// Geometry comes from shaped_panel_logic.h.
#include <mutex>

#include "custom_controls/shaped_panel.h"
#include "gdiplus/gdiplus.h"
#include "platform/win32/window.h"
#include "skin/canvas.h"
#include "skin/drawing.h"
#include "skin/frame.h"
#include "skin/memory_dc.h"
#include "skin/subclass.h"
#include "skin/teardown.h"
#include "skin/window_record.h"
#include "skin_controls/composition.h"
#include "skin_controls/services.h"

namespace bn::custom_controls {

namespace {

namespace gp = bn::gdiplus;
using bn::win32::client_size;
using bn::skin::argb;
using bn::skin::kOwnerIndexProperty;

constexpr int kGlowBlur = 4;
constexpr int kOutlineDistance = 1;

LRESULT forward(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
  if (!IsWindow(hwnd)) return 0;
  return bn::skin::call_replaced(hwnd, kPanelProcProperty, shaped_panel_wnd_proc, message, wparam, lparam);
}

bool owned_by_skinned_window(HWND hwnd) {
  return bn::skin::window_record(bn::skin::position_property(hwnd, kOwnerIndexProperty)) != nullptr;
}

// Something lies behind the panel: a skinned window above it or a panel it sits on.
bool has_background(HWND hwnd) {
  const HWND ancestor = bn::skin::panel_ancestor(hwnd);
  return bn::skin_controls::owner_window_index(hwnd) > 0 || (ancestor && IsWindow(ancestor));
}

void add_figure(gp::GdipPath& path, const PanelFigure& f) {
  switch (f.kind) {
    case FigureKind::rectangle: path.add_rectangle(f.box.x, f.box.y, f.box.width, f.box.height); break;
    case FigureKind::rounded: bn::skin::add_round_rect(path, f.box.x, f.box.y, f.box.width, f.box.height, f.corner); break;
    case FigureKind::ellipse: path.add_ellipse(f.box.x, f.box.y, f.box.width, f.box.height); break;
    case FigureKind::none: break;
  }
}

void stroke(gp::GdipGraphics& g, const PanelFigure& figure, ArgbValue colour) {
  gp::GdipPath path;
  gp::GdipPen pen;
  if (!path.create() || !pen.create(colour, 1)) return;
  add_figure(path, figure);
  g.draw_path(pen, path);
}

void line(gp::GdipGraphics& g, const PanelLine& l) {
  gp::GdipPen pen;
  if (pen.create(l.colour, 1)) g.draw_line(pen, l.x1, l.y1, l.x2, l.y2);
}

bool has_body_figure(int shape) {
  return shape == kShapeRectangle || shape == kShapeRounded || shape == kShapeEllipse;
}

// The background picture by its placement, under whatever clip the graphics holds.
void draw_background_picture(gp::GdipGraphics& g, const ShapedPanelRecord& p, const PanelBox& body) {
  if (p.background_image.empty() || !has_body_figure(p.shape)) return;
  gp::GdipBitmap picture;
  if (!picture.load_from_bytes(p.background_image)) return;
  const PlacedImage placed = place_background(p.image_placement, body, picture.get_width(), picture.get_height());
  const RealBox& b = placed.box;
  switch (placed.kind) {
    case PlacedImage::at:
    case PlacedImage::stretched: g.draw_image_rect(picture, b.x, b.y, b.width, b.height); break;
    case PlacedImage::tiled: {
      gp::GdipTextureBrush tiles;
      if (tiles.create(picture)) g.fill_rectangle(tiles, b.x, b.y, b.width, b.height);
      break;
    }
    case PlacedImage::none: break;
  }
}

// The cache's `rect` onto the window (its opaque children clipped out).
void copy_to_window(HWND hwnd, HDC cache, const RECT& rect) {
  if (!cache) return;
  const bn::skin::ClippedDc dc(hwnd);
  if (!dc) return;
  BitBlt(dc, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top, cache, rect.left, rect.top, SRCCOPY);
}

// What lies behind `rect` and the background picture inside it, into the cache. The
// caller holds the shared mutex.
void restore_into_cache(HWND hwnd, const ShapedPanelRecord& p, const RECT& rect) {
  bn::skin_controls::fill_background_from_canvas(hwnd, p.cache_dc, rect);
  gp::GdipGraphics g;
  gp::GdipPath figure;
  if (!g.create_from_hdc(p.cache_dc) || !figure.create()) return;
  const SIZE size = client_size(hwnd);
  const PanelBox body = panel_body(p.margin_side, size.cx, size.cy, p.margin_size);
  add_figure(figure, body_figure(p.shape, body, p.margin_size));
  g.set_clip_path(figure);
  g.set_clip_rect(static_cast<float>(rect.left), static_cast<float>(rect.top),
                  static_cast<float>(rect.right - rect.left), static_cast<float>(rect.bottom - rect.top),
                  gp::kCombineModeIntersect);
  draw_background_picture(g, p, body);
  g.reset_clip();
}

void draw_image_item(gp::GdipGraphics& g, const PanelImageItem& item) {
  gp::GdipBitmap picture;
  if (item.image.empty() || !picture.load_from_bytes(item.image)) return;
  g.draw_image_rect(picture, static_cast<float>(item.x), static_cast<float>(item.y), static_cast<float>(item.width),
                    static_cast<float>(item.height));
}

void draw_text_item(gp::GdipGraphics& g, const PanelTextItem& t) {
  const gp::RectF layout{static_cast<float>(t.box.left), static_cast<float>(t.box.top),
                         static_cast<float>(t.box.right - t.box.left), static_cast<float>(t.box.bottom - t.box.top)};
  const auto size = static_cast<float>(t.font_size);
  if (t.outline) {
    bn::skin::draw_text_plain(g, t.text, layout, t.colour, t.effect_colour, kOutlineDistance, t.font_name,
                              t.font_style, size, t.alignment, t.line_alignment, t.wrap, t.trimming);
    return;
  }
  if (t.glow) {
    bn::skin::draw_text_glow(g, t.text, layout, t.colour, t.effect_colour, kGlowBlur, t.font_name, t.font_style, size,
                             t.alignment, t.line_alignment, t.wrap, t.trimming);
    return;
  }
  gp::GdipFont font;
  gp::GdipStringFormat format;
  gp::GdipSolidBrush brush;
  int flags = gp::kStringFormatFlagsLineLimit;
  if (!t.wrap) flags |= gp::kStringFormatFlagsNoWrap;
  if (!font.create_from_name(t.font_name, size, t.font_style) || !format.create(flags) ||
      !brush.create(argb(t.colour, 255)))
    return;
  if (t.trimming) format.set_trimming(gp::kStringTrimmingEllipsisCharacter);
  format.set_alignment(t.alignment);
  format.set_line_alignment(t.line_alignment);
  g.draw_string(t.text, font, brush, layout, format);
}

// An item alone: its rectangle restored in the cache, the item drawn there, the rectangle
// onto the window; the control canvas is left as it is.
template <class Draw>
void draw_alone(HWND hwnd, const RECT& rect, Draw draw) {
  ShapedPanelRecord* p = shaped_panel_record(hwnd);
  if (!p || !p->cache_dc) return;
  std::lock_guard lock(p->shared->mutex);
  restore_into_cache(hwnd, *p, rect);
  {
    gp::GdipGraphics g;
    if (g.create_from_hdc(p->cache_dc)) draw(g, *p);
  }
  copy_to_window(hwnd, p->cache_dc, rect);
}

}  // namespace

// --- Window procedure ----------------------------------------------------------------------------
LRESULT CALLBACK shaped_panel_wnd_proc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
  ShapedPanelRecord* p = shaped_panel_record(hwnd);
  if (!p) return forward(hwnd, message, wparam, lparam);
  // Handlers get the handle as a 32-bit value (window handles fit; the receiver
  // sign-extends it back).
  const auto handle = static_cast<std::int32_t>(reinterpret_cast<INT_PTR>(hwnd));
  switch (message) {
    case WM_WINDOWPOSCHANGING:
      bn::skin_controls::mark_container_dirty(hwnd);
      break;
    case WM_NCDESTROY: {
      const WNDPROC own = p->own_proc;
      shaped_panel_detach(hwnd);
      return bn::skin::call_replaced(own, shaped_panel_wnd_proc, hwnd, message, wparam, lparam);
    }
    case WM_MOVE: {
      const LRESULT result = forward(hwnd, message, wparam, lparam);
      shaped_panel_invalidate(hwnd);
      return result;
    }
    case WM_ERASEBKGND:
      SetBkMode(reinterpret_cast<HDC>(wparam), TRANSPARENT);
      return 1;
    case WM_PAINT: {
      PAINTSTRUCT ps{};
      const HDC dc = BeginPaint(hwnd, &ps);
      if (p->dirty || p->owner_resized) {
        shaped_panel_paint(hwnd);
        if (ShapedPanelRecord* again = shaped_panel_record(hwnd)) again->dirty = again->owner_resized = 0;
        EndPaint(hwnd, &ps);
        bn::skin_controls::invalidate_transparent_children(hwnd);
      } else {
        shaped_panel_present(hwnd, dc);
        EndPaint(hwnd, &ps);
      }
      return 0;
    }
    case WM_MOUSEMOVE:
      if (!p->mouse_inside) {
        TRACKMOUSEEVENT track{sizeof track, TME_HOVER | TME_LEAVE, hwnd, 1};
        TrackMouseEvent(&track);
      }
      break;
    case WM_MOUSEHOVER: {
      p->mouse_inside = 1;
      const StoredHandler handler = p->enter_handler;
      if (handler) bn::skin::invoke_callback(handler, {handle});
      break;
    }
    case WM_MOUSELEAVE: {
      p->mouse_inside = 0;
      const StoredHandler handler = p->leave_handler;
      if (handler) bn::skin::invoke_callback(handler, {handle});
      break;
    }
    case WM_SIZE:
      p->dirty = 1;
      break;
    default:
      break;
  }
  return forward(hwnd, message, wparam, lparam);
}

void shaped_panel_detach(HWND hwnd) {
  ShapedPanelRecord* p = shaped_panel_record(hwnd);
  if (p) bn::skin::unsubclass(hwnd, shaped_panel_wnd_proc, kPanelProcProperty);
  if (!p) return;
  // The workers lose the cache and the window before anything is freed; then they are
  // told to stop and waited for.
  const std::shared_ptr<PanelShared> shared = p->shared;
  {
    std::lock_guard lock(shared->mutex);
    shared->alive = false;
    shared->cache_dc = nullptr;
  }
  shaped_panel_stop_threads(hwnd);
  p = shaped_panel_record(hwnd);
  if (!p) return;
  bn::skin::erase_and_renumber(shaped_panel_records, static_cast<int>(p - shaped_panel_records.data()) + 1,
                               kPanelIndexProperty);

  // The children are gone by WM_NCDESTROY: the mark set when the panel took them as a
  // container says whether there is a registration to undo.
  if (bn::skin::position_property(hwnd, kPanelHostProperty) == 1) {
    const int owner = bn::skin::position_property(hwnd, kOwnerIndexProperty);
    if (bn::skin::window_record(owner))
      if (const int c = bn::skin::find_container_record(owner, hwnd)) bn::skin_controls::uninstall_container(owner, c);
  }
}

// --- Painting ------------------------------------------------------------------------------------------
void shaped_panel_paint(HWND hwnd) {
  ShapedPanelRecord* p = shaped_panel_record(hwnd);
  if (!p) return;
  const SIZE size = client_size(hwnd);
  const int w = size.cx, h = size.cy;
  // Without anything behind the panel there is nothing to draw on: the window keeps what it shows.
  const HDC cache = has_background(hwnd) ? bn::skin_controls::background_dc(hwnd, RECT{0, 0, w, h}) : nullptr;
  if (cache) {
    gp::GdipGraphics g;
    gp::GdipPath figure;
    if (g.create_from_hdc(cache) && figure.create()) {
      const PanelBox body = panel_body(p->margin_side, w, h, p->margin_size);
      if (p->margin_side != kMarginNone) shaped_panel_paint_shade(hwnd, g, p->margin_side);
      add_figure(figure, body_figure(p->shape, body, p->margin_size));
      if (!p->background_image.empty() && has_body_figure(p->shape)) {
        g.set_clip_path(figure);  // kept: the overlay, the items and the border stay inside the body
        draw_background_picture(g, *p, body);
      }
      if (const auto divider = divider_plan(p->shape, w, h, p->divider_colour)) {
        figure.reset();
        figure.add_rectangle(divider->strip.x, divider->strip.y, divider->strip.width, divider->strip.height);
        g.set_clip_path(figure);
        line(g, divider->line);
        line(g, divider->highlight);
      }
      if (p->gradient_mode != kGradientNone) shaped_panel_gradient(hwnd, g, figure);
      for (int k = 1; k <= static_cast<int>(p->images.size()); ++k) shaped_panel_draw_image(hwnd, k, &g);
      for (int k = 1; k <= static_cast<int>(p->texts.size()); ++k) shaped_panel_draw_text(hwnd, k, &g);
      if (const auto border = border_plan(p->shape, p->border, body, p->margin_size, p->border_colour,
                                          p->border_alpha)) {
        stroke(g, border->outer, border->outer_colour);
        stroke(g, border->inner, border->inner_colour);
      }
      g.flush(gp::kFlushIntentionSync);
    }
  }
  // The new cache goes to the workers in one step; the old one is freed under the same lock.
  {
    std::lock_guard lock(p->shared->mutex);
    p->cache_dc.reset(cache);
    p->shared->cache_dc = cache;
    p->shared->width = w;
    p->shared->height = h;
  }
  p->width = w;
  p->height = h;
  bn::win32::set_window_property(hwnd, kPanelCacheProperty, cache);
  if (!cache) return;
  if (owned_by_skinned_window(hwnd)) bn::skin_controls::blit_to_canvas(hwnd, cache);
  copy_to_window(hwnd, cache, RECT{0, 0, w, h});
}

void shaped_panel_paint_shade(HWND hwnd, gp::GdipGraphics& g, int margin_side) {
  const ShapedPanelRecord* p = shaped_panel_record(hwnd);
  if (!p) return;
  const SIZE size = client_size(hwnd);
  const auto plan = shade_plan(p->shape, margin_side, size.cx, size.cy, p->margin_size, p->shade_colour,
                               p->shade_alpha);
  if (!plan) return;
  g.set_compositing_quality(gp::kCompositingQualityGammaCorrected);
  gp::GdipPath outline;
  gp::GdipPathGradientBrush brush;
  if (!outline.create()) return;
  add_figure(outline, plan->outline);
  if (!brush.create_from_path(outline)) return;
  brush.set_center_point(gp::PointF{plan->centre_x, plan->centre_y});
  brush.set_focus_scales(plan->focus_x, plan->focus_y);
  brush.set_center_color(plan->centre_colour);
  brush.set_surround_colors({argb(0, 0)});
  if (plan->clip == ShadePlan::strip) {
    g.set_clip_rect(plan->strip_box.x, plan->strip_box.y, plan->strip_box.width, plan->strip_box.height);
  } else {
    gp::GdipPath inner;
    if (!inner.create()) return;
    add_figure(inner, plan->inner);
    if (plan->inner.kind == FigureKind::ellipse)
      g.set_clip_path(outline);
    else
      g.set_clip_rect(0, 0, static_cast<float>(size.cx), static_cast<float>(size.cy));
    g.set_clip_path(inner, gp::kCombineModeXor);
  }
  g.fill_path(brush, outline);
  g.reset_clip();
}

void shaped_panel_gradient(HWND hwnd, gp::GdipGraphics& g, const gp::GdipPath& path) {
  const ShapedPanelRecord* p = shaped_panel_record(hwnd);
  if (!p) return;
  const gp::RectF b = path.get_bounds();
  const auto plan = gradient_plan(p->gradient_mode, RealBox{b.x, b.y, b.width, b.height}, p->gradient_colour1,
                                  p->gradient_alpha1, p->gradient_colour2, p->gradient_alpha2);
  if (!plan) return;
  gp::GdipLinearGradientBrush brush;
  if (!brush.create(gp::PointF{plan->from_x, plan->from_y}, gp::PointF{plan->to_x, plan->to_y}, plan->colour1,
                    plan->colour2))
    return;
  if (plan->mirrored) brush.set_linear_blend(0.5f, 0.5f);
  g.fill_path(brush, path);
}

void shaped_panel_draw_image(HWND hwnd, int index, gp::GdipGraphics* graphics) {
  const ShapedPanelRecord* p = shaped_panel_record(hwnd);
  if (!p || index < 1 || index > static_cast<int>(p->images.size())) return;
  const PanelImageItem& item = p->images[static_cast<std::size_t>(index) - 1];
  if (graphics) return draw_image_item(*graphics, item);
  draw_alone(hwnd, RECT{item.x, item.y, item.x + item.width, item.y + item.height},
             [index](gp::GdipGraphics& g, const ShapedPanelRecord& r) {
               draw_image_item(g, r.images[static_cast<std::size_t>(index) - 1]);
             });
}

void shaped_panel_draw_text(HWND hwnd, int index, gp::GdipGraphics* graphics) {
  const ShapedPanelRecord* p = shaped_panel_record(hwnd);
  if (!p || index < 1 || index > static_cast<int>(p->texts.size())) return;
  const PanelTextItem& item = p->texts[static_cast<std::size_t>(index) - 1];
  if (graphics) return draw_text_item(*graphics, item);
  draw_alone(hwnd, item.box, [index](gp::GdipGraphics& g, const ShapedPanelRecord& r) {
    draw_text_item(g, r.texts[static_cast<std::size_t>(index) - 1]);
  });
}

int shaped_panel_restore_rect(HWND hwnd, const RECT& rect, bool to_window) {
  ShapedPanelRecord* p = shaped_panel_record(hwnd);
  if (!p || !p->cache_dc) return 0;
  std::lock_guard lock(p->shared->mutex);
  restore_into_cache(hwnd, *p, rect);
  if (to_window) copy_to_window(hwnd, p->cache_dc, rect);
  return 1;
}

void shaped_panel_present(HWND hwnd, HDC paint_dc) {
  const ShapedPanelRecord* p = shaped_panel_record(hwnd);
  if (!p || !p->cache_dc) return;
  const SIZE size = client_size(hwnd);
  {
    const bn::skin::ClippedDc target(hwnd, paint_dc);
    if (!target) return;
    BitBlt(target, 0, 0, size.cx, size.cy, p->cache_dc, 0, 0, SRCCOPY);
  }
  if (owned_by_skinned_window(hwnd)) bn::skin_controls::blit_to_canvas(hwnd, p->cache_dc);
}

}  // namespace bn::custom_controls
