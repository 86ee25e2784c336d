// The navigation bar's painting: the full repaint into the cached image, the separator
// lines and one item in its look (resting at a highlight strength, checked, pressed,
// disabled) with its picture, caption and drop-down arrow.
#include "custom_controls/nav_bar.h"
#include "platform/win32/gdi.h"
#include "skin/drawing.h"
#include "skin/memory_dc.h"
#include "skin/teardown.h"
#include "skin/theme.h"
#include "skin/window_record.h"
#include "skin_controls/composition.h"
#include "skin_controls/services.h"

namespace bn::custom_controls {

namespace {

namespace gp = bn::gdiplus;
using bn::skin::argb;

constexpr Colorref kBlack = 0x000000, kWhite = 0xFFFFFF;

// The window carries the position of its owner's record as a property; no record at that position
// means there is no skinned owner, and nav_bar_paint then leaves out the copy to the canvas.
bool owner_is_skinned(HWND hwnd) {
  return bn::skin::window_record(bn::skin::position_property(hwnd, bn::skin::kOwnerIndexProperty)) != nullptr;
}

// The gradient runs between absolute y1 and y2, not between the path's own bounds, so a caller may
// let it end beyond the shape. Both points share x, which makes it purely vertical.
void fill_vertical(gp::GdipGraphics& g, const gp::GdipPath& path, float x, float y1, float y2, gp::Argb c1,
                   gp::Argb c2) {
  gp::GdipLinearGradientBrush brush;
  brush.create({x, y1}, {x, y2}, c1, c2);
  g.fill_path(brush, path);
}

void stroke(gp::GdipGraphics& g, const gp::GdipPath& path, gp::Argb colour) {
  gp::GdipPen pen;
  pen.create(colour, 1);
  g.draw_path(pen, path);
}

// Creates the path itself, so callers pass an empty one. They give W - 1 and H - 1 because a
// one-pixel pen also covers the end coordinate: with X = 10 and W = 50 the outline runs from 10 to
// 59, the item's last column.
void round_rect(gp::GdipPath& path, float x, float y, float w, float h, int corner) {
  path.create();
  bn::skin::add_round_rect(path, x, y, w, h, corner);
}

// The band under the item: a soft shadow below its rounded outline.
void shadow_band(gp::GdipGraphics& g, int X, int Y, int W, int H, int alpha) {
  // The second outline reaches three pixels lower than the first: with Y = 0 and H = 40 they end
  // at 39 and 42. Combining both by XOR clips away what they share, so only the strip below and
  // slivers at the corners get painted. The final reset removes all clipping from g, so a clip set
  // by the caller does not outlive this call.
  gp::GdipPath t, s;
  round_rect(t, X, Y, W - 1, H - 1, 5);
  round_rect(s, X, Y, W - 1, H + 2, 8);
  g.set_clip_path(s);
  g.set_clip_path(t, gp::kCombineModeXor);
  gp::GdipPathGradientBrush brush;
  brush.create_from_path(s);
  brush.set_center_color(argb(kBlack, alpha));
  brush.set_surround_colors({argb(kWhite, 0)});
  // The centre colour holds over the inner 80 percent in each direction, and the fade to
  // transparent takes place in the rest.
  brush.set_focus_scales(0.8f, 0.8f);
  g.fill_path(brush, s);
  g.reset_clip();
}

// A dark line with a light one a pixel to its right reads as a groove. Both fade from alpha 100 at
// the top to 10 at the bottom.
void draw_divider(gp::GdipGraphics& g, const ItemPlan& plan) {
  for (const auto& [dx, colour] : {std::pair{0.0f, kBlack}, std::pair{1.0f, kWhite}}) {
    const float x = plan.divider_x + dx;
    gp::GdipLinearGradientBrush brush;
    brush.create({x, plan.divider_top}, {x, plan.divider_bottom}, argb(colour, 100), argb(colour, 10));
    gp::GdipPen pen;
    pen.create_from_brush(brush, 1);
    g.draw_line(pen, x, plan.divider_top, x, plan.divider_bottom);
  }
}

// The strength a is used directly as the alpha of the strokes and strongest fills; weaker ends are
// integer fractions of it. With a = 100 the glass fades from 100 to 10, and below 10 its lower end
// is 0.
void draw_resting(gp::GdipGraphics& g, const ItemPlan& p, int style, int a) {
  if (a <= 0) return;  // every stroke and fill would be fully transparent
  const int X = p.x, Y = p.y, W = p.width, H = p.height;
  if (style == kStyleSideBySide) {  // glass
    // The graphics may belong to the caller and serves the later parts of the item too, so its
    // smoothing mode is put back after the glass.
    const int smoothing = g.get_smoothing_mode();
    g.set_smoothing_mode(gp::kSmoothingModeAntiAlias);
    gp::GdipPath glass;
    round_rect(glass, X + 1, Y + 1, W - 3, H - 3, 5);
    fill_vertical(g, glass, X + 1, Y + 1, Y + H - 2, argb(kWhite, a), argb(kWhite, a / 10));
    g.set_smoothing_mode(smoothing);
  } else {  // gloss and glow
    gp::GdipPath gloss;
    gloss.create();
    // The gloss covers the upper half: H = 40 gives a height of 19, from Y + 1 to Y + 20, while
    // its gradient ends slightly lower, at Y + 21.
    bn::skin::add_tab_outline_top(gloss, X + 1, Y + 1, W - 3, static_cast<int>((H - 2) * 0.5), 5);
    fill_vertical(g, gloss, X + 1, Y + 1, Y + 1 + 0.5f * H, argb(kWhite, a), argb(kWhite, a / 20));
    gp::GdipPath glow;
    glow.create();
    // The arc is the upper half of an ellipse, closed along its middle. With H = 40 it rises to Y
    // + 26 and closes at Y + 39, and the brush centre at the bottom makes the glow weaken upwards.
    glow.add_arc(X + 1, Y + 0.65f * H, W - 3, 0.65f * H, 180, 180);
    glow.close_figure();
    gp::GdipPathGradientBrush brush;
    brush.create_from_path(glow);
    brush.set_center_point({X + W / 2.0f, static_cast<float>(Y + H)});
    brush.set_center_color(argb(kWhite, a));
    brush.set_surround_colors({argb(kWhite, 0)});
    g.fill_path(brush, glow);
  }
  shadow_band(g, X, Y, W, H, a);
  gp::GdipPath outer, inner;
  round_rect(outer, X, Y, W - 1, H - 1, 5);
  stroke(g, outer, argb(kBlack, a));
  round_rect(inner, X + 1, Y + 1, W - 3, H - 3, 5);
  stroke(g, inner, argb(kWhite, a));
}

// Serves both the checked and the pressed look. The fills run in opposite directions: pressed
// grows from transparent to alpha 100 downwards, checked falls from 100 to 10. Only a row gets the
// shadow band.
void draw_chosen(gp::GdipGraphics& g, const ItemPlan& p, bool pressed, int orientation) {
  const int X = p.x, Y = p.y, W = p.width, H = p.height;
  gp::GdipPath outer, inner;
  round_rect(outer, X, Y, W - 1, H - 1, 5);
  stroke(g, outer, argb(kBlack, 120));
  if (orientation == kRow) shadow_band(g, X, Y, W, H, 250);
  round_rect(inner, X + 1, Y + 1, W - 3, H - 3, 5);
  stroke(g, inner, argb(kWhite, 150));
  gp::GdipPath fill;
  if (pressed) {
    fill.create();
    bn::skin::add_tab_outline_top(fill, X + 1, Y + 1, W - 3, H - 2, 5);
    fill_vertical(g, fill, X + 1, Y + 1, Y + H - 1, argb(kWhite, 0), argb(kWhite, 100));
  } else {
    round_rect(fill, X + 1, Y + 1, W - 3, H, 5);
    fill_vertical(g, fill, X + 1, Y + 1, Y + H + 2, argb(kWhite, 100), argb(kWhite, 10));
  }
}

// What every item of a paint draws with alike: the plain caption's font and format, made
// again only when an item asks for another face, size or alignment, and the drop-down arrow.
class ItemTools {
 public:
  void prepare_caption(const std::string& face, float size, int alignment, int line_alignment) {
    // made_ is tested first because the initial empty face, zero size and zero alignments could
    // equal a real request before any font exists.
    if (made_ && face == face_ && size == size_ && alignment == alignment_ && line_alignment == line_alignment_) return;
    made_ = true;
    face_ = face;
    size_ = size;
    alignment_ = alignment;
    line_alignment_ = line_alignment;
    font.create_from_name(face, size);
    format.create(0);
    format.set_alignment(alignment);
    format.set_line_alignment(line_alignment);
  }
  const gp::GdipBitmap& arrow() {
    if (!arrow_made_) {
      // The flag is set before decoding, so a failed decode is not tried again for each item; the
      // drawing code checks the width instead.
      arrow_made_ = true;
      arrow_.create_from_bytes(nav_arrow_png());
    }
    return arrow_;
  }

  // Usable only after prepare_caption has run for the current item.
  gp::GdipFont font;
  gp::GdipStringFormat format;

 private:
  bool made_ = false, arrow_made_ = false;
  std::string face_;
  float size_ = 0;
  int alignment_ = 0, line_alignment_ = 0;
  gp::GdipBitmap arrow_;
};

// text_plain wins over text_styled when both are set. The last branch ignores the two colours
// chosen above it and takes its colour from caption_colour_of.
void draw_caption(gp::GdipGraphics& g, ItemTools& tools, const NavBarRecord& bar, const NavItem& item,
                  const ItemPlan& p) {
  const gp::RectF box{p.caption_x, p.caption_y, p.caption_width, p.caption_height};
  const bool disabled = item.disabled != 0;
  const Colorref text = disabled ? kDisabledCaptionColour : bar.text_colour;
  const Colorref effect = disabled ? kWhite : bar.text_effect_colour;
  const auto size = static_cast<float>(bar.font_size);
  if (bar.text_plain) {
    bn::skin::draw_text_plain(g, item.caption, box, text, effect, 1, bar.font_name, 0, size, 1, 0);
  } else if (bar.text_styled) {
    bn::skin::draw_text_glow(g, item.caption, box, text, effect, bn::skin::kGlowScale, bar.font_name, 0, size,
                             p.caption_alignment, p.caption_line_alignment);
  } else {
    tools.prepare_caption(bar.font_name, size, p.caption_alignment, p.caption_line_alignment);
    gp::GdipSolidBrush brush;
    brush.create(argb(caption_colour_of(bar, disabled, bn::skin::skin_background_colour)));
    g.draw_string(item.caption, tools.font, brush, box, tools.format);
  }
}

// Draws from back to front: divider, look, picture, caption, arrow. The caller supplies the plan
// and has already prepared the background.
void draw_item_into(const NavBarRecord& bar, int k, gp::GdipGraphics& g, ItemTools& tools, int pressed, int alpha,
                    const ItemPlan& p) {
  const NavItem& item = bar.item(k);
  if (p.divider) draw_divider(g, p);
  switch (look_of(item, pressed)) {
    case ItemLook::resting:
      draw_resting(g, p, item.style, alpha);
      break;
    case ItemLook::checked:
    case ItemLook::pressed:
      draw_chosen(g, p, pressed != 0, bar.orientation);
      break;
    case ItemLook::disabled:
      break;
  }
  // A disabled item skips the decoded picture because it needs the grey version that
  // load_item_picture makes. A decoded picture of zero width draws nothing and is not loaded
  // again.
  const gp::GdipBitmap* decoded = p.picture && !item.disabled ? decoded_picture(item) : nullptr;
  if (decoded) {
    if (decoded->get_width() > 0) g.draw_image_rect(*decoded, p.picture_x, p.picture_y, p.picture_size, p.picture_size);
  } else if (p.picture) {
    ItemPicture picture;
    load_item_picture(item, picture);
    if (picture.icon) {
      // DrawIconEx writes to the DC through GDI, past the GDI+ graphics, so pending GDI+ drawing
      // must land first or it could cover the icon.
      g.flush();
      const int size = static_cast<int>(p.picture_size);
      DrawIconEx(bar.memory_dc, static_cast<int>(p.picture_x), static_cast<int>(p.picture_y), picture.icon, size, size,
                 0, nullptr, DI_NORMAL);
    } else if (picture.bitmap.get_width() > 0) {
      g.draw_image_rect(picture.bitmap, p.picture_x, p.picture_y, p.picture_size, p.picture_size);
    }
  }
  if (p.caption && !item.caption.empty()) draw_caption(g, tools, bar, item, p);
  if (p.arrow) {
    const gp::GdipBitmap& arrow = tools.arrow();
    if (arrow.get_width() > 0)
      g.draw_image_rect(arrow, p.arrow_x, p.arrow_y, static_cast<float>(kArrowWidth), static_cast<float>(kArrowHeight));
  }
}

}  // namespace

void nav_bar_paint_separators(HWND hwnd, gp::GdipGraphics& graphics) {
  const NavBarRecord* bar = nav_bar_record(hwnd);
  if (!bar) return;
  gp::GdipPen dark, light;
  dark.create(argb(kBlack, 60), 1);
  light.create(argb(kWhite, 150), 1);
  // The light line is shifted one pixel across the separator: right in a row (1, 0), down
  // otherwise (0, 1).
  const int dx = bar->orientation == kRow ? 1 : 0, dy = 1 - dx;
  for (const SeparatorLine& line : plan_separators(*bar)) {
    graphics.draw_line_i(dark, line.x1, line.y1, line.x2, line.y2);
    graphics.draw_line_i(light, line.x1 + dx, line.y1 + dy, line.x2 + dx, line.y2 + dy);
  }
}

// Rebuilds the whole cached image from the background upwards, then copies it to the skinned
// owner's canvas and to the given DC, or to the window's own DC when dc is null.
void nav_bar_paint(HWND hwnd, HDC dc) {
  NavBarRecord* bar = nav_bar_record(hwnd);
  if (!bar) return;
  RECT client{};
  GetClientRect(hwnd, &client);
  bar->memory_dc.reset();
  bar->memory_dc.reset(bn::skin_controls::background_dc(hwnd, client));
  // Cleared even if no background is obtained, so later WM_PAINT messages go to nav_bar_present,
  // which does nothing without an image, until a move, a resize or other code sets the flag again.
  bar->dirty = 0;
  if (!bar->memory_dc) return;  // nothing lies behind the bar: nothing to draw on
  {
    // This graphics lives in an inner scope so that it is finished before GDI copies the image
    // out.
    gp::GdipGraphics g;
    g.create_from_hdc(bar->memory_dc);
    // A colour of 0 means no tint, so pure black cannot be chosen here.
    if (bar->background_colour) {
      gp::GdipSolidBrush fill;
      fill.create(argb(bar->background_colour, bar->background_alpha));
      g.fill_rectangle_i(fill, 0, 0, client.right, client.bottom);
    }
    nav_bar_paint_separators(hwnd, g);
    ItemTools tools;
    // Items count from 1, and one without a plan is skipped. Strength 0 leaves resting items
    // without highlight in the fresh image.
    for (int k = 1; k <= bar->count(); ++k)
      if (const auto plan = plan_item(*bar, k, 0, 0)) draw_item_into(*bar, k, g, tools, 0, 0, *plan);
  }
  if (owner_is_skinned(hwnd)) bn::skin_controls::blit_to_canvas(hwnd, bar->memory_dc);
  if (dc) {
    BitBlt(dc, 0, 0, client.right, client.bottom, bar->memory_dc, 0, 0, SRCCOPY);
  } else {
    bn::win32::WindowDc own(hwnd);
    BitBlt(own, 0, 0, client.right, client.bottom, bar->memory_dc, 0, 0, SRCCOPY);
  }
}

// With a graphics given, only draws into it. Without one, restores the item's background in the
// cached image, draws the item there and copies that part to the window.
void nav_bar_draw_item(HWND hwnd, int k, gp::GdipGraphics* graphics, int hot, int pressed, int alpha) {
  const NavBarRecord* bar = nav_bar_record(hwnd);
  if (!bar) return;
  const auto plan = plan_item(*bar, k, hot, pressed);
  if (!plan) return;
  ItemTools tools;
  if (graphics) {
    draw_item_into(*bar, k, *graphics, tools, pressed, alpha, *plan);
    return;
  }
  if (!bar->memory_dc) return;  // before the first full repaint there is no image to draw into
  const int X = plan->x, Y = plan->y, W = plan->width, H = plan->height;
  // The three extra rows hold the shadow band: with Y = 4 and H = 40 rows 4 to 46 are restored.
  // Without this, translucent strokes would build up with each fade step.
  bn::skin_controls::fill_background_from_canvas(hwnd, bar->memory_dc, RECT{X, Y, X + W, Y + H + 3});
  {
    gp::GdipGraphics g;
    g.create_from_hdc(bar->memory_dc);
    // The restored background lacks the bar's tint, so it is laid on again over the same rows.
    if (bar->background_colour) {
      gp::GdipSolidBrush fill;
      fill.create(argb(bar->background_colour, bar->background_alpha));
      g.fill_rectangle_i(fill, X, Y, W, H + 3);
    }
    g.set_clip_rect_i(X, Y, W, H);
    draw_item_into(*bar, k, g, tools, pressed, alpha, *plan);
  }
  const NavItemRect& r = bar->rect(k);
  bn::win32::WindowDc dc(hwnd);
  BitBlt(dc, static_cast<int>(r.x), static_cast<int>(r.y), W, static_cast<int>(H + 3), bar->memory_dc, X, Y, SRCCOPY);
}

void nav_bar_redraw_item(HWND hwnd, int item, int hot) { nav_bar_draw_item(hwnd, item, nullptr, hot, 0, 0); }

}  // namespace bn::custom_controls
