#include "skin/frame.h"

#include <algorithm>
#include <cstdint>
#include <list>
#include <optional>
#include <string>

#include "platform/text/trace.h"
#include "platform/win32/gdi.h"
#include "platform/win32/window.h"
#include "skin/canvas.h"
#include "skin/drawing.h"
#include "skin/frame_logic.h"
#include "skin/memory_dc.h"
#include "skin/paint_memo.h"
#include "skin/picture_cache.h"
#include "skin/properties.h"
#include "skin/services.h"
#include "skin/theme.h"
#include "skin/window_record.h"

namespace bn::skin {

using namespace bn::gdiplus;
using bn::win32::client_size;
using bn::win32::window_text;

namespace {


constexpr int kCloseCorner = 5;
constexpr int kTabCorner = 1;
constexpr int kBarTopAlpha = 60, kBarBottomAlpha = 10;

float f(int v) { return static_cast<float>(v); }
Argb colour_of(const ColourStop& stop) { return argb(stop.colour, stop.alpha); }

FrameState frame_state(const SkinWindowRecord& record) {
  return {record.canvas_dc != nullptr, record.needs_full_repaint, record.client_width, record.client_height};
}

bool partial_possible(const SkinWindowRecord& record, HDC snapshot) {
  return partial_repaint_possible(frame_state(record), snapshot != nullptr);
}

bool fill_vertical(GdipGraphics& graphics, const GdipPath* path, const Box& box, int top, int bottom,
                   const GradientPlan& plan) {
  GdipLinearGradientBrush brush;
  if (!brush.create({f(box.x), f(top)}, {f(box.x), f(bottom)}, colour_of(plan.top), colour_of(plan.bottom)))
    return false;
  return path ? graphics.fill_path(brush, *path)
              : graphics.fill_rectangle_i(brush, box.x, box.y, box.width, box.height);
}

// Copies a canvas rectangle onto the window through a plain window DC.
void show_area(const SkinWindowRecord& record, const Box& area, bool clip_children) {
  if (clip_children) {
    if (const ClippedDc dc(record.hwnd); dc)
      BitBlt(dc, area.x, area.y, area.width, area.height, record.canvas_dc, area.x, area.y, SRCCOPY);
  } else if (const bn::win32::WindowDc dc(record.hwnd); dc.get()) {
    BitBlt(dc, area.x, area.y, area.width, area.height, record.canvas_dc, area.x, area.y, SRCCOPY);
  }
}

void draw_caption_text(GdipGraphics& graphics, const SkinWindowRecord& record, const std::string& text,
                       const RectF& layout) {
  const int style = record.caption_bold ? kFontStyleBold : kFontStyleRegular;
  const auto size = f(record.caption_font_size);
  if (record.caption_glow_colour == -1) {
    GdipSolidBrush brush;
    GdipFont font;
    if (brush.create(argb(record.caption_colour)) && font.create_from_name(record.caption_font, size, style))
      graphics.draw_string(text, font, brush, layout);
  } else if (record.caption_blur_glow) {
    draw_text_glow(graphics, text, layout, record.caption_colour, static_cast<Colorref>(record.caption_glow_colour),
                   kGlowScale, record.caption_font, style, size);
  } else {
    draw_text_plain(graphics, text, layout, record.caption_colour, static_cast<Colorref>(record.caption_glow_colour), 1,
                    record.caption_font, style, size);
  }
}

// Everything the caption's drawing depends on besides the pixels under it.
std::string caption_key(const SkinWindowRecord& record, const std::string& text, const RectF& layout) {
  std::string key = text;
  key += '\0';
  key += record.caption_font;
  const auto add = [&key](const auto& value) { append_key_bytes(key, value); };
  add(record.caption_font_size);
  add(record.caption_bold);
  add(record.caption_colour);
  add(record.caption_glow_colour);
  add(record.caption_blur_glow);
  add(layout);
  return key;
}

// A glowing caption is many strings drawn over each other: drawn once for the pixels under
// it, then copied while text, look and background stay the same. A window or two each.
PaintMemo& caption_memo() {
  static PaintMemo memo(8);
  return memo;
}

const Bytes& button_picture(const SkinWindowRecord& record, const TitleButtonRecord& button) {
  const bool restore = button.kind == TitleButtonKind::maximise && record.maximised && !button.restore_image.empty();
  return restore ? button.restore_image : button.image;
}

// The graphics a partial repaint draws with: its own on the canvas.
bool own_graphics(GdipGraphics& graphics, const SkinWindowRecord& record, bool antialias) {
  if (!graphics.create_from_hdc(record.canvas_dc)) return false;
  if (antialias) graphics.set_smoothing_mode(kSmoothingModeAntiAlias);
  return true;
}

// Every pixel of the 32-bit DIB section in `dc` set to the opaque colour: what a GDI+ clear
// of a graphics on that DC leaves there. False when the DC holds no such DIB.
bool fill_dib32(HDC dc, ArgbValue colour) {
  DIBSECTION dib{};
  const auto bitmap = static_cast<HBITMAP>(GetCurrentObject(dc, OBJ_BITMAP));
  if ((colour >> 24) != 0xFF || !bitmap || GetObjectA(bitmap, sizeof dib, &dib) != sizeof dib ||
      dib.dsBm.bmBitsPixel != 32 || !dib.dsBm.bmBits || dib.dsBm.bmWidthBytes != dib.dsBm.bmWidth * 4)
    return false;
  GdiFlush();
  auto* bits = static_cast<std::uint32_t*>(dib.dsBm.bmBits);
  std::fill(bits, bits + static_cast<std::size_t>(dib.dsBm.bmWidth) * static_cast<std::size_t>(dib.dsBm.bmHeight),
            colour);
  return true;
}

// paint_window_background; with the canvas DC, the canvas is filled directly and an opaque
// picture at its own size is copied there by GDI.
void paint_background(GdipGraphics& graphics, int window_index, HDC canvas = nullptr);

// A full repaint's background and border depend on the window's size, its picture and its
// looks alone: the pixels they leave are kept for a few windows and copied while all of
// those stay the same (GDI+ took 10 to 20 ms to wash and frame a dialog-sized window).
// An entry holds the decoded picture it was made from, so a picture changed in any way
// makes another key. Windows larger than the limit are drawn every time.
class FrameBases {
 public:
  // The key of the window's background and border, or none when its picture cannot be
  // told apart this way.
  static std::optional<std::string> key_of(const SkinWindowRecord& record, int w, int h, PictureRef& picture) {
    if (static_cast<long long>(w) * h > kMaxPixels) return std::nullopt;
    const bool own = !record.own_picture.empty();
    const Bytes& bytes = own ? record.own_picture : skin_picture;
    if (!bytes.empty() && !(picture = decoded_picture(bytes))) return std::nullopt;
    std::string key;
    const auto add = [&key](const auto& value) { append_key_bytes(key, value); };
    add(w);
    add(h);
    add(picture.get());
    add(own);
    add(own ? record.own_picture_colour : skin_background_colour);
    add(own ? record.own_picture_mode : skin_picture_mode);
    add(record.header_height);
    add(record.window_colour);
    add(record.window_alpha);
    add(record.header_wash);
    add(record.custom_frame);
    return key;
  }
  bool replay(HDC canvas, const std::string& key, int w, int h) {
    const auto it = std::find_if(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.key == key; });
    if (it == entries_.end() || !write_dib_area(canvas, {0, 0, w, h}, it->pixels)) return false;
    entries_.splice(entries_.begin(), entries_, it);
    return true;
  }
  void remember(HDC canvas, std::string key, PictureRef picture, int w, int h) {
    Entry entry{std::move(key), std::move(picture), {}};
    if (!read_dib_area(canvas, {0, 0, w, h}, entry.pixels)) return;
    entries_.push_front(std::move(entry));
    if (entries_.size() > kCapacity) entries_.pop_back();
  }

 private:
  static constexpr long long kMaxPixels = 1024 * 768;
  static constexpr std::size_t kCapacity = 4;
  struct Entry {
    std::string key;
    PictureRef picture;
    std::vector<std::uint32_t> pixels;
  };
  std::list<Entry> entries_;  // most recently used first
};

FrameBases& frame_bases() {
  static FrameBases bases;
  return bases;
}

}  // namespace

bool repaint_skinned_window(int window_index, HDC dc, bool show) {
  SkinWindowRecord* record = window_record(window_index);
  if (!record || !record->hwnd) return false;
  const HWND hwnd = record->hwnd;
  const SIZE size = client_size(hwnd);
  const int w = size.cx, h = size.cy;
  // A minimised window has no client area: its canvas and request stay as they are.
  if (w <= 0 || h <= 0) return false;

  if (record->custom_frame && show) {
    set_round_region(hwnd);
    record = window_record(window_index);  // the region's messages ran through the procedures
    if (!record || record->hwnd != hwnd) return false;
  }

  // Everything below covers the whole canvas and both snapshots, so bitmaps of the same
  // size are drawn over where they are.
  if (!record->canvas_dc.fit(w, h, hwnd)) {
    bn::text::trace("skin", "no canvas bitmap for a full repaint");
    return false;
  }
  const HDC canvas = record->canvas_dc;

  {
    GdipGraphics graphics;
    graphics.create_from_hdc(canvas);
    PictureRef picture;
    const std::optional<std::string> key = FrameBases::key_of(*record, w, h, picture);
    if (!key || !frame_bases().replay(canvas, *key, w, h)) {
      paint_background(graphics, window_index, canvas);
      if (record->custom_frame) paint_window_border(window_index, graphics);
      graphics.flush(kFlushIntentionSync);
      if (key) frame_bases().remember(canvas, *key, std::move(picture), w, h);
    }
    if (record->custom_frame) record->header_snapshot_dc.copy_from(canvas, {0, 0, w, record->header_height});
    record->bar_snapshot_dc.copy_from(canvas, record->bar_rect);
    // The snapshots exist, so the parts below count as rendered for their restores.
    if (record->custom_frame) {
      if (record->show_caption) paint_caption(window_index, &graphics, true);
      for (int g = 1; g <= static_cast<int>(record->title_buttons.size()); ++g)
        paint_title_button(window_index, g, &graphics, true, false, 0);
    }
    if (record->bar_height > 0)
      for (int k = 1; k <= static_cast<int>(record->bar_item_rects.size()); ++k)
        paint_status_item(window_index, &graphics, true, k);
    graphics.flush(kFlushIntentionSync);
  }

  if (!holds_bitmap_of(record->control_canvas_dc, w, h)) {
    record->control_canvas_dc.reset();
    record->control_canvas_dc = RegisteredDc(w, h);
  }
  ++record->control_canvas_generation;
  SelectClipRgn(record->control_canvas_dc, nullptr);
  if (record->control_canvas_dc) BitBlt(record->control_canvas_dc, 0, 0, w, h, canvas, 0, 0, SRCCOPY);

  if (show) {
    if (const ClippedDc target(hwnd, dc); target) BitBlt(target, 0, 0, w, h, canvas, 0, 0, SRCCOPY);
  }
  const FrameState after = after_full_repaint(frame_state(*record), w, h);
  record->needs_full_repaint = after.needs_full_repaint;
  record->client_width = after.client_width;
  record->client_height = after.client_height;
  if (show) invalidate_window_tree(window_index);
  return true;
}

void set_round_region(HWND hwnd) {
  // A window shown for the first time has no region to take off (under Wine each change of
  // region or place is a trip through the window server and the procedures, about 2 ms).
  if (RECT box{}; GetWindowRgnBox(hwnd, &box) != ERROR) {
    SetWindowRgn(hwnd, nullptr, FALSE);
    // No activation: a window repainting itself must not take the focus from another.
    SetWindowPos(hwnd, nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  }
  const SIZE size = client_size(hwnd);
  const HRGN region = CreateRoundRectRgn(0, 0, size.cx + 1, size.cy + 1, kRegionCorner, kRegionCorner);
  bn::win32::set_window_region(hwnd, region);
}

void paint_window_background(GdipGraphics& graphics, int window_index) { paint_background(graphics, window_index); }

namespace {

void paint_background(GdipGraphics& graphics, int window_index, HDC canvas) {
  const SkinWindowRecord* record = window_record(window_index);
  if (!record) return;
  const SIZE size = client_size(record->hwnd);
  const bool own = !record->own_picture.empty();
  const ArgbValue background = argb(own ? record->own_picture_colour : skin_background_colour);
  if (!canvas || !fill_dib32(canvas, background)) graphics.clear(background);

  const Bytes& picture = own ? record->own_picture : skin_picture;
  const int mode = own ? record->own_picture_mode : skin_picture_mode;
  if (!picture.empty()) {
    GdipBitmap bitmap;
    PictureRef kept;
    const RECT client{0, 0, size.cx, size.cy};
    const bool prepared = mode == kPictureRepeated ? prepare_window_picture(window_index, client, bitmap)
                                                   : mode >= kPictureTopLeft && mode <= kPictureStretched &&
                                                         bitmap_of(picture, bitmap, kept);
    if (prepared) {
      if (const auto at = place_picture(mode, size.cx, size.cy, bitmap.get_width(), bitmap.get_height())) {
        // An opaque picture at its own size covers what it is drawn on: copied by GDI.
        if (canvas && kept && kept->opaque && at->width == kept->width && at->height == kept->height) {
          graphics.flush(kFlushIntentionSync);
          copy_opaque_picture(canvas, *kept, at->x, at->y);
        } else {
          graphics.draw_image_rect_i(bitmap, at->x, at->y, at->width, at->height);
        }
      }
    }
  }

  const BackgroundPlan plan = plan_background(size.cx, size.cy, record->header_height, record->window_colour,
                                              record->window_alpha, record->header_wash != 0);
  if (plan.body) {
    GdipSolidBrush brush;
    if (brush.create(colour_of(plan.body_colour)))
      graphics.fill_rectangle_i(brush, plan.body->x, plan.body->y, plan.body->width, plan.body->height);
  }
  if (plan.wash && plan.wash->height > 0)
    fill_vertical(graphics, nullptr, *plan.wash, 0, plan.wash->height, {plan.wash_top, plan.wash_bottom});
}

}  // namespace

bool prepare_window_picture(int window_index, const RECT& client, GdipBitmap& bitmap) {
  const SkinWindowRecord* record = window_record(window_index);
  if (!record) return false;
  const bool own = !record->own_picture.empty();
  const Bytes& picture = own ? record->own_picture : skin_picture;
  const int mode = own ? record->own_picture_mode : skin_picture_mode;
  if (picture.empty()) return false;
  if (mode >= kPictureTopLeft && mode <= kPictureStretched) return bitmap.create_from_bytes(picture);
  if (mode != kPictureRepeated) return false;

  GdipBitmap decoded;
  GdipImage loaded;
  PictureRef kept;
  const GdipImage* image = &decoded;
  if (!bitmap_of(picture, decoded, kept)) {
    if (!loaded.load_from_bytes(picture)) return false;
    image = &loaded;  // what GDI+ loads only as an image
  }
  const Extent size = prepared_picture_size(mode, client.right - client.left, image->get_width(), image->get_height());
  if (size.width <= 0 || size.height <= 0 || !bitmap.create_blank(size.width, size.height)) return false;
  GdipGraphics graphics;
  GdipTextureBrush tiles;
  return graphics.create_from_image(bitmap) && tiles.create(*image, kWrapModeTileFlipX) &&
         graphics.fill_rectangle_i(tiles, 0, 0, size.width, size.height);
}

void paint_window_border(int window_index, GdipGraphics& graphics) {
  const SkinWindowRecord* record = window_record(window_index);
  if (!record) return;
  const SIZE size = client_size(record->hwnd);
  const std::array<Outline, 2> outlines = border_outlines(size.cx, size.cy);
  GdipPath paths[2];
  GdipPen pens[2];
  for (std::size_t k = 0; k < outlines.size(); ++k) {
    const Outline& o = outlines[k];
    if (!paths[k].create() || !add_round_rect(paths[k], o.x, o.y, o.width, o.height, o.corner) ||
        !pens[k].create(colour_of(o.pen), o.pen_width))
      return;
  }
  // A stroke around the whole window costs GDI+ the whole window's area: stroked into a
  // copy of one edge strip at a time and copied back, each pixel gets the same stroke for
  // a fraction of the work.
  const HDC canvas = record->canvas_dc;
  const std::vector<Box> strips = border_strips(size.cx, size.cy);
  if (!canvas || strips.size() < 2) {
    for (std::size_t k = 0; k < outlines.size(); ++k) graphics.draw_path(pens[k], paths[k]);
    return;
  }
  graphics.flush(kFlushIntentionSync);
  for (const Box& strip : strips) {
    const RegisteredDc part(strip.width, strip.height);
    if (!part) continue;
    BitBlt(part, 0, 0, strip.width, strip.height, canvas, strip.x, strip.y, SRCCOPY);
    {
      GdipGraphics g;
      if (!g.create_from_hdc(part)) continue;
      g.translate_world_transform(static_cast<float>(-strip.x), static_cast<float>(-strip.y));
      for (std::size_t k = 0; k < outlines.size(); ++k) g.draw_path(pens[k], paths[k]);
    }
    BitBlt(canvas, strip.x, strip.y, strip.width, strip.height, part, 0, 0, SRCCOPY);
  }
}

void paint_caption(int window_index, GdipGraphics* graphics, bool in_full_repaint,
                   const std::optional<std::string>& text) {
  const SkinWindowRecord* record = window_record(window_index);
  if (!record || !record->canvas_dc) return;
  if (!in_full_repaint && !partial_possible(*record, record->header_snapshot_dc)) return;
  const SIZE size = client_size(record->hwnd);
  const CaptionPlan plan = plan_caption(size.cx, record->header_height, frame_border_width, record->title_strip_x);
  if (!plan.visible) return;
  const Box& area = plan.area;

  GdipGraphics own;
  GdipGraphics* g = in_full_repaint ? graphics : nullptr;
  if (!g) {
    restore_header_area(window_index, {area.x, area.y, area.x + area.width, area.y + area.height});
    if (!own_graphics(own, *record, false)) return;
    g = &own;
  }

  g->flush(kFlushIntentionSync);
  if (app_icon) {
    bn::win32::SavedDc saved(record->canvas_dc);
    IntersectClipRect(record->canvas_dc, area.x, area.y, area.x + area.width, area.y + area.height);
    DrawIconEx(record->canvas_dc, plan.icon_x, plan.icon_y, app_icon, plan.icon_size, plan.icon_size, 0, nullptr,
               DI_NORMAL);
  }

  const std::string caption = text ? *text : window_text(record->hwnd);
  if (!caption.empty() && plan.text_width > 0) {
    const RectF layout{plan.text_x, plan.text_y, plan.text_width, plan.text_height};
    const std::string key = caption_key(*record, caption, layout);
    std::vector<std::uint32_t> before;
    if (!caption_memo().replay(record->canvas_dc, area, key, before)) {
      g->set_clip_rect_i(area.x, area.y, area.width, area.height);
      draw_caption_text(*g, *record, caption, layout);
      g->reset_clip();
      g->flush(kFlushIntentionSync);
      caption_memo().remember(record->canvas_dc, area, key, std::move(before));
    }
  }
  g->flush(kFlushIntentionSync);

  if (!in_full_repaint) show_area(*record, area, true);
}

void restore_header_area(int window_index, const RECT& area) {
  const SkinWindowRecord* record = window_record(window_index);
  if (!record || !record->canvas_dc || !record->header_snapshot_dc) return;
  BitBlt(record->canvas_dc, area.left, area.top, area.right - area.left, area.bottom - area.top,
         record->header_snapshot_dc, area.left, area.top, SRCCOPY);
}

void paint_title_button(int window_index, int button, GdipGraphics* graphics, bool in_full_repaint, bool pressed,
                        std::optional<int> highlight_alpha) {
  const SkinWindowRecord* record = window_record(window_index);
  if (!record || !record->canvas_dc || button < 1 || button > static_cast<int>(record->title_buttons.size())) return;
  if (!in_full_repaint && !partial_possible(*record, record->header_snapshot_dc)) return;
  const TitleButtonRecord& b = record->title_buttons[static_cast<std::size_t>(button) - 1];
  const Box box = title_button_box(b.rect.x, record->title_strip_y, b.width, b.height);
  const bool close = b.kind == TitleButtonKind::close;
  GdipBitmap picture;
  PictureRef kept;
  const bool has_picture = bitmap_of(button_picture(*record, b), picture, kept);

  if (pressed) {
    GdipGraphics g;
    if (!own_graphics(g, *record, false)) return;
    restore_header_area(window_index, {box.x, box.y, box.x + box.width, box.y + box.height});
    GdipPath path;
    if (path.create() &&
        (close ? add_outline_top_right_rounded(path, f(box.x), f(box.y), f(box.width), f(box.height), kCloseCorner)
               : path.add_rectangle_i(box.x, box.y, box.width, box.height)))
      fill_vertical(g, &path, box, box.y, box.y + box.height, pressed_gradient(close));
    if (has_picture) g.draw_image_rect_i(picture, box.x, box.y, box.width - 1, box.height);
    g.flush(kFlushIntentionSync);
    show_area(*record, box, false);
    return;
  }

  GdipGraphics own;
  GdipGraphics* g = in_full_repaint ? graphics : nullptr;
  if (!g) {
    if (!own_graphics(own, *record, true)) return;
    g = &own;
  }
  paint_title_button_highlight(*g, window_index, button, highlight_alpha.value_or(0));
  GdipPath sheen;
  if (sheen.create() && sheen.add_rectangle_i(box.x - 1, box.y, box.width + 1, box.height - 1))
    fill_vertical(*g, &sheen, box, box.y, box.y + box.height, button_sheen());
  if (has_picture) g->draw_image_rect_i(picture, box.x, box.y, box.width, box.height);
  paint_title_button_separators(window_index, button, *g);
  if (!in_full_repaint) {
    g->flush(kFlushIntentionSync);
    show_area(*record, box, false);
  }
}

void paint_title_button_highlight(GdipGraphics& graphics, int window_index, int button, int alpha) {
  const SkinWindowRecord* record = window_record(window_index);
  if (!record || button < 1 || button > static_cast<int>(record->title_buttons.size())) return;
  const TitleButtonRecord& b = record->title_buttons[static_cast<std::size_t>(button) - 1];
  const bool close = b.kind == TitleButtonKind::close;
  const HighlightPlan plan = plan_highlight(b.rect.x, b.rect.y, b.width, b.height, alpha, theme_colour, close);
  graphics.flush(kFlushIntentionSync);
  restore_header_area(window_index, {plan.restore.left, plan.restore.top, plan.restore.right, plan.restore.bottom});
  // At alpha 0 every fill and stroke below is fully transparent: the restore is the look.
  if (alpha <= 0) return;

  const int x = static_cast<int>(b.rect.x) - 1, y = static_cast<int>(b.rect.y);
  const Box at{x, y, b.width, b.height};
  GdipPath tab;
  if (tab.create() && add_tab_outline_top(tab, x, y, b.width, b.height, kTabCorner)) {
    fill_vertical(graphics, &tab, at, y, plan.gradient_bottom, plan.shade);
    if (!close) fill_vertical(graphics, &tab, at, y, plan.gradient_bottom, plan.tint);
  }
  if (close) {
    GdipPath rounded;
    if (rounded.create() && add_outline_top_right_rounded(rounded, f(x), f(y), f(b.width), f(b.height), kCloseCorner))
      fill_vertical(graphics, &rounded, at, y, plan.gradient_bottom, plan.tint);
  }

  GdipPath rim;
  const bool shaped =
      rim.create() &&
      (close ? add_outline_top_right_rounded(rim, f(x), f(y), f(plan.rim_width), f(plan.rim_height), kCloseCorner)
             : add_tab_outline_top(rim, x, y, plan.rim_width, plan.rim_height, kTabCorner));
  GdipLinearGradientBrush rim_brush;
  GdipPen pen;
  if (shaped &&
      rim_brush.create({f(x), f(y)}, {f(x), f(plan.gradient_bottom)}, colour_of(plan.rim.top),
                       colour_of(plan.rim.bottom)) &&
      pen.create_from_brush(rim_brush, 1))
    graphics.draw_path(pen, rim);
}

void paint_title_button_separators(int window_index, int button, GdipGraphics& graphics) {
  const SkinWindowRecord* record = window_record(window_index);
  if (!record) return;
  std::vector<float> xs;
  for (const TitleButtonRecord& b : record->title_buttons) xs.push_back(b.rect.x);
  for (const SeparatorLine& line : button_separators(button, xs, record->title_strip_y, record->title_strip_height)) {
    GdipLinearGradientBrush brush;
    GdipPen pen;
    if (brush.create({f(line.x), f(line.gradient_top)}, {f(line.x), f(line.gradient_bottom)},
                     argb(kFrameBlack, line.alpha), argb(kFrameBlack, 0)) &&
        pen.create_from_brush(brush, 1))
      graphics.draw_line_i(pen, line.x, line.y1, line.x, line.y2);
  }
}

bool add_outline_top_right_rounded(GdipPath& path, float x, float y, float width, float height, float r) {
  bool ok = path.add_line(x, y + height, x, y);
  ok = path.add_line(x, y, x + width - r, y) && ok;
  ok = path.add_arc(x + width - r, y, r, r, 270, 90) && ok;
  return path.add_line(x + width, y + r, x + width, y + height) && ok;
}

void paint_status_item(int window_index, GdipGraphics* graphics, bool in_full_repaint, std::optional<int> item) {
  const SkinWindowRecord* record = window_record(window_index);
  const int k = item.value_or(1);
  if (!record || !record->canvas_dc || k < 1 || k > static_cast<int>(record->bar_item_rects.size()) ||
      k > static_cast<int>(record->bar_items.size()))
    return;
  if (!in_full_repaint && !partial_possible(*record, record->bar_snapshot_dc)) return;
  const Box box = record->bar_item_rects[static_cast<std::size_t>(k) - 1];
  const StatusBarItem& entry = record->bar_items[static_cast<std::size_t>(k) - 1];
  if (box.width <= 0 || box.height <= 0) return;

  GdipGraphics own;
  GdipGraphics* g = in_full_repaint ? graphics : nullptr;
  if (!g) {
    if (!own_graphics(own, *record, false)) return;
    restore_status_bar_area(window_index, {box.x, box.y, box.x + box.width, box.y + box.height});
    g = &own;
  }
  fill_vertical(*g, nullptr, box, box.y, box.y + box.height,
                {{kFrameWhite, kBarTopAlpha}, {kFrameWhite, kBarBottomAlpha}});

  GdipImage icon;
  const bool has_icon = !entry.icon.empty() && icon.load_from_bytes(entry.icon);
  const StatusItemPlan plan =
      plan_status_item(box, record->bar_height, has_icon ? icon.get_width() : 0, has_icon ? icon.get_height() : 0);
  if (has_icon && plan.icon)
    g->draw_image_rect_i(icon, plan.icon->x, plan.icon->y, plan.icon->width, plan.icon->height);

  const RectF layout{plan.text_x, plan.text_y, plan.text_width, plan.text_height};
  if (!entry.text.empty() && plan.text_width > 0) {
    if (record->bar_glow) {
      draw_text_glow(*g, entry.text, layout, record->bar_text_colour, record->bar_glow_colour, kGlowScale,
                     record->bar_font, kFontStyleRegular, f(record->bar_font_size), kStringAlignmentNear,
                     kStringAlignmentCenter);
    } else {
      const Colorref colour = record->bar_auto_text_colour ? auto_text_colour(skin_background_colour) : entry.colour;
      GdipSolidBrush brush;
      GdipFont font;
      GdipStringFormat format;
      if (brush.create(argb(colour)) &&
          font.create_from_name(record->bar_font, f(record->bar_font_size), kFontStyleRegular, kUnitPixel) &&
          format.create() && format.set_alignment(kStringAlignmentNear) &&
          format.set_line_alignment(kStringAlignmentCenter))
        g->draw_string(entry.text, font, brush, layout, format);
    }
  }
  if (!in_full_repaint) {
    g->flush(kFlushIntentionSync);
    show_area(*record, box, false);
  }
}

void restore_status_bar_area(int window_index, const RECT& area) {
  const SkinWindowRecord* record = window_record(window_index);
  if (!record || !record->canvas_dc || !record->bar_snapshot_dc) return;
  BitBlt(record->canvas_dc, area.left, area.top, area.right - area.left, area.bottom - area.top,
         record->bar_snapshot_dc, area.left - record->bar_rect.x, area.top - record->bar_rect.y, SRCCOPY);
}

HDC window_dc_clipped(HWND hwnd, HDC dc) {
  const HDC out = dc ? dc : GetDC(hwnd);
  if (!out) return nullptr;

  std::optional<Extent> bound;
  if (const SkinWindowRecord* record = window_record(window_index_of(hwnd))) {
    bound = Extent{record->client_width, record->client_height};
  } else if (const int panel = position_property(hwnd, kPanelIndexProperty); panel > 0) {
    if (const std::optional<SIZE> extent = control_services().panel_extent(panel)) bound = Extent{extent->cx, extent->cy};
  } else if (const int owner = position_property(hwnd, kOwnerIndexProperty); window_record(owner)) {
    if (const int c = find_container_record(owner, hwnd)) {
      const auto& container = window_record(owner)->container_records[static_cast<std::size_t>(c) - 1];
      bound = Extent{container.client_width, container.client_height};
    }
  }

  return window_dc_clipped_to(hwnd, out, bound);
}

HDC window_dc_clipped_to(HWND hwnd, HDC dc, std::optional<Extent> bound) {
  const HDC out = dc ? dc : GetDC(hwnd);
  if (!out) return nullptr;
  POINT origin{0, 0};
  ClientToScreen(hwnd, &origin);
  for (HWND child = FindWindowExA(hwnd, nullptr, nullptr, nullptr); child;
       child = FindWindowExA(hwnd, child, nullptr, nullptr)) {
    if (!(GetWindowLongPtrA(child, GWL_STYLE) & WS_VISIBLE) || has_transparent_exstyle(child)) continue;
    RECT r{};
    GetWindowRect(child, &r);
    OffsetRect(&r, -origin.x, -origin.y);
    const Edges e = clip_child_rect({r.left, r.top, r.right, r.bottom}, bound);
    ExcludeClipRect(out, e.left, e.top, e.right, e.bottom);
  }
  return out;
}

void invalidate_window_tree(int window_index) {
  const SkinWindowRecord* record = window_record(window_index);
  if (!record) return;
  const HWND hwnd = record->hwnd;
  const auto on_window = [&](HWND control) { return control && GetAncestor(control, GA_PARENT) == hwnd; };
  const auto invalidate = [&](HWND control, bool erase) {
    if (on_window(control)) InvalidateRect(control, nullptr, erase ? TRUE : FALSE);
  };
  for (const auto& list : record->list_records) {
    if (!on_window(list.hwnd)) continue;
    InvalidateRect(list.hwnd, nullptr, TRUE);
    for (HWND child = GetWindow(list.hwnd, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
      if (IsWindowVisible(child)) InvalidateRect(child, nullptr, TRUE);
  }
  for (const auto& combo : record->combo_records) invalidate(combo.hwnd, true);
  for (const auto& edit : record->edit_records) invalidate(edit.hwnd, true);
  for (const auto& button : record->button_records) invalidate(button.hwnd, false);
  for (const auto& trackbar : record->trackbar_records) invalidate(trackbar.hwnd, false);
  for (const auto& progress : record->progress_records) invalidate(progress.hwnd, false);
  for (const auto& updown : record->updown_records) invalidate(updown.hwnd, false);
}

void invalidate_with_children(HWND hwnd, bool children) {
  InvalidateRect(hwnd, nullptr, TRUE);
  if (children) invalidate_visible_children(hwnd);
}

void mark_window_controls_dirty(HWND hwnd, bool containers_only) {
  const int i = window_index_of(hwnd);
  SkinWindowRecord* record = window_record(i);
  if (!record) return;
  for (auto& container : record->container_records) {
    container.needs_full_repaint = 1;
    container.child_moved = 1;
  }
  if (containers_only) return;
  for (auto& generic : record->generic_records) generic.full_repaint = 1;
  for (auto& label : record->label_records) label.dirty = 1;
  for (auto& list : record->list_records) list.needs_repaint = 1;
  control_services().mark_custom_controls_dirty(i);
}

void invalidate_visible_children(HWND hwnd) {
  for (HWND child = GetWindow(hwnd, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
    if (GetWindowLongPtrA(child, GWL_STYLE) & WS_VISIBLE) InvalidateRect(child, nullptr, TRUE);
}

}  // namespace bn::skin
