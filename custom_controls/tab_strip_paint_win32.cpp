// The tab strip's painting: the full repaint into the cached image (background, frame,
// baseline, separators, every tab), one tab alone, the tab looks and the caption.
#include "custom_controls/tab_strip.h"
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

// Draws the strip with GDI+, building the cached image and showing it on the window.
// tab_strip_paint starts a new cache from what lies behind the strip, adds fill, frame, baseline
// and separators, then has tab_strip_draw_tab put each tab on the same graphics. Called without a
// graphics, tab_strip_draw_tab instead builds a small image for one tab, repeats the background
// layers there and copies it out. Both ways share paint_look and paint_content, so a tab's look
// and caption come from the same decisions. The tab rectangles and total_width must be laid out
// beforehand.
constexpr Colorref kBlack = 0x000000, kWhite = 0xFFFFFF;

gp::PointF pt(float x, float y) { return {x, y}; }

// Creates the path itself, so callers hand in one they have not created yet.
void round_box(gp::GdipPath& path, const TabLookBox& b) {
  path.create();
  bn::skin::add_round_rect(path, b.x, b.y, b.width, b.height, b.radius);
}

// The points a and b fix where the two colours lie, independently of the path's own extent;
// callers running a plain vertical fade give both the same x.
void fill_gradient(gp::GdipGraphics& g, const gp::GdipPath& path, gp::PointF a, gp::PointF b, gp::Argb ca,
                   gp::Argb cb) {
  gp::GdipLinearGradientBrush brush;
  brush.create(a, b, ca, cb);
  g.fill_path(brush, path);
}

void fill_gradient_rect(gp::GdipGraphics& g, gp::PointF a, gp::PointF b, gp::Argb ca, gp::Argb cb, float x, float y,
                        float w, float h) {
  gp::GdipLinearGradientBrush brush;
  brush.create(a, b, ca, cb);
  g.fill_rectangle(brush, x, y, w, h);
}

void outline(gp::GdipGraphics& g, const gp::GdipPath& path, gp::Argb colour) {
  gp::GdipPen pen;
  pen.create(colour, 1);
  g.draw_path(pen, path);
}

void line(gp::GdipGraphics& g, gp::Argb colour, float x1, float y1, float x2, float y2, float width = 1) {
  gp::GdipPen pen;
  pen.create(colour, width);
  g.draw_line(pen, x1, y1, x2, y2);
}

// A sheen: a pen from a horizontal gradient outlines the path twice, the blend moved between.
void sheen(gp::GdipGraphics& g, const gp::GdipPath& path, float l, float y, float w, int to_alpha, float focus1,
           float focus2) {
  // The brush runs from fully transparent white at the left to white of to_alpha at the right,
  // before the blend reshapes it into a peak.
  gp::GdipLinearGradientBrush brush;
  brush.create(pt(l, y), pt(l + w, y), argb(kWhite, 0), argb(kWhite, to_alpha));
  for (float focus : {focus1, focus2}) {
    // The blend is set before the pen is made from the brush, so each pass has its own bright
    // spot. With focus 0.3 and then 0.7 the peaks lie at 30% and 70% of the width; at to_alpha 80
    // each reaches an alpha of about 76.
    brush.set_linear_blend(focus, 0.95f);
    gp::GdipPen pen;
    pen.create_from_brush(brush, 1);
    g.draw_path(pen, path);
  }
}

void paint_gloss(gp::GdipGraphics& g, TabLook look, const TabStripRecord& s, int l, int t, int w, int h) {
  const TabGloss gl = gloss_geometry(look, s.colour1, s.alpha1, s.reach(), l, t, w, h);
  gp::GdipPath path;
  round_box(path, gl.box);
  // Both fills use the same axis from the top to the bottom of the box. The second is blended over
  // the first, and the black outline goes last so that neither fill covers it.
  const gp::PointF a = pt(gl.box.x, gl.box.y), b = pt(gl.box.x, gl.box.y + gl.box.height);
  fill_gradient(g, path, a, b, argb(gl.from_colour, gl.from_alpha), argb(gl.to_colour, gl.to_alpha));
  fill_gradient(g, path, a, b, argb(gl.from2_colour, gl.from2_alpha), argb(gl.to2_colour, gl.to2_alpha));
  outline(g, path, argb(kBlack, gl.outline_alpha));
}

void paint_tab_style3(gp::GdipGraphics& g, const TabStripRecord& s, int l, int t, int w, int h) {
  gp::GdipPath path;
  round_box(path, flat_box(s.reach(), l, t, w, h));
  gp::GdipSolidBrush fill;
  // The mask keeps the alpha within one byte, so 255 stays opaque while 256 would become 0.
  fill.create(argb(s.colour1, s.alpha1 & 0xFF));
  g.fill_path(fill, path);
  outline(g, path, argb(kBlack, 80));
}

void paint_tab_style4_selected(gp::GdipGraphics& g, const TabStripRecord& s, int l, int t, int w, int h) {
  const TabLookBox outer = glass_selected_outer(s.reach(), l, t, w, h);
  gp::GdipPath box, inner;
  round_box(box, outer);
  gp::GdipSolidBrush fill;
  fill.create(argb(s.colour1, s.alpha1 & 0xFF));
  g.fill_path(fill, box);
  // A white veil over the colour, growing from alpha 100 at the top to 200 at the bottom, makes
  // the lower part of the tab paler.
  fill_gradient(g, box, pt(outer.x, outer.y), pt(outer.x, outer.y + outer.height), argb(kWhite, 100),
                argb(kWhite, 200));
  outline(g, box, argb(kBlack, 60));
  // The light inner outline and its sheen come after the fills and the dark outline, which would
  // otherwise tint them.
  round_box(inner, glass_selected_inner(s.reach(), l, t, w, h));
  outline(g, inner, argb(kWhite, 60));
  sheen(g, inner, static_cast<float>(l), static_cast<float>(t + 2), static_cast<float>(w), 80, 0.3f, 0.7f);
}

void paint_tab_style4_hot(gp::GdipGraphics& g, const TabStripRecord& s, int l, int t, int w, int h) {
  const TabLookBox b = glass_hot_box(s.reach(), l, t, w, h);
  gp::GdipPath box;
  round_box(box, b);
  gp::GdipSolidBrush fill;
  fill.create(argb(s.colour1, s.alpha1 & 0xFF));
  g.fill_path(fill, box);
  // The lower end of the fade is measured from the tab, not from the box. With reach the box ends
  // at t + h + 6 and the fade at t + h + 4, both below the visible tab.
  fill_gradient(g, box, pt(b.x, b.y), pt(b.x, static_cast<float>(t + h + (s.reach() ? 4 : 1))), argb(kWhite, 140),
                argb(kWhite, 100));
  outline(g, box, argb(kBlack, 20));
  sheen(g, box, static_cast<float>(l), static_cast<float>(t + 1), static_cast<float>(w), 255, 0.7f, 0.3f);
}

void glow_ellipse(gp::GdipGraphics& g, Colorref c1, float x, float y, float w, float h, gp::PointF centre) {
  gp::GdipPath path;
  path.create();
  path.add_ellipse(x, y, w, h);
  gp::GdipPathGradientBrush brush;
  brush.create_from_path(path);
  // The full colour sits at the given centre, which need not be the middle of the ellipse, and
  // fades to transparent white at the rim.
  brush.set_center_point(centre);
  brush.set_center_color(argb(c1, 255));
  brush.set_surround_colors({argb(kWhite, 0)});
  g.fill_path(brush, path);
}

void glow_edge(gp::GdipGraphics& g, gp::Argb from, gp::Argb to, float l, float y, float w) {
  gp::GdipLinearGradientBrush brush;
  brush.create(pt(l, y), pt(l + w, y), from, to);
  // The line has the colour `from` at both ends and reaches 60% of the way to `to` in its middle.
  brush.set_linear_blend(0.5f, 0.6f);
  gp::GdipPen pen;
  pen.create_from_brush(brush, 2);
  g.draw_line(pen, l, y, l + w, y);
}

void paint_tab_style2(gp::GdipGraphics& g, const TabStripRecord& s, int li, int ti, int wi, int hi) {
  const auto l = static_cast<float>(li), t = static_cast<float>(ti), w = static_cast<float>(wi),
             h = static_cast<float>(hi);
  // The ellipses are larger than the tab and would spill over its neighbours. For t = 0 and h = 30
  // the upper one spans -15 to 33 and the lower one 15 to 45, with their brightest points on the
  // top and bottom edges.
  g.set_clip_rect(l, t, w, h);
  glow_ellipse(g, s.colour1, l, t - 0.5f * h, w, 1.6f * h, pt(l + w / 2, t));
  glow_edge(g, argb(s.colour1, 20), argb(kWhite, 250), l, t, w);
  glow_ellipse(g, s.colour1, l, t + 0.5f * h, w, h, pt(l + w / 2, t + h));
  glow_edge(g, argb(s.colour1, 0), argb(kWhite, 200), l, t + h - 1, w);
  // During a full repaint the same graphics goes on to the next tab, which this clip would cut
  // away.
  g.reset_clip();
}

void paint_look(gp::GdipGraphics& g, const TabStripRecord& s, const TabItem& tab, int l, int t, int w, int h) {
  switch (const TabLook look = choose_tab_look(s, tab)) {
    case TabLook::none:
      return;
    case TabLook::gloss_a:
    case TabLook::gloss_h:
    case TabLook::gloss_p:
      paint_gloss(g, look, s, l, t, w, h);
      return;
    case TabLook::flat:
      paint_tab_style3(g, s, l, t, w, h);
      return;
    case TabLook::glass_selected:
      paint_tab_style4_selected(g, s, l, t, w, h);
      return;
    case TabLook::glass_hot:
      paint_tab_style4_hot(g, s, l, t, w, h);
      return;
    case TabLook::glow:
      paint_tab_style2(g, s, l, t, w, h);
      return;
  }
}

void paint_content(gp::GdipGraphics& g, const TabStripRecord& s, const TabItem& tab, int l, int t, int w, int h) {
  gp::GdipBitmap picture;
  // Bytes that do not decode, or a picture without width, count as no picture: the caption then
  // gets the whole tab and is centred. The picture is decoded again on each draw.
  const bool has_image = !tab.image.empty() && picture.create_from_bytes(tab.image) && picture.get_width() > 0;
  const TabContentPlan p =
      plan_tab_content(static_cast<float>(l), static_cast<float>(t), static_cast<float>(w), static_cast<float>(h),
                       has_image, has_image ? static_cast<float>(picture.get_width()) : 0.0f,
                       has_image ? static_cast<float>(picture.get_height()) : 0.0f, !tab.caption.empty());
  if (has_image) g.draw_image_rect(picture, p.image_x, p.image_y, p.image_width, p.image_height);
  if (tab.caption.empty()) return;
  const int alignment = p.left_aligned ? gp::kStringAlignmentNear : gp::kStringAlignmentCenter;
  const gp::RectF box{p.text_x, p.text_y, p.text_width, p.text_height};
  const Colorref colour = tab_caption_colour(s, tab, bn::skin::skin_background_colour);
  gp::GdipFontFamily family;
  if (!family.create_from_name(tab.font_name)) return;  // a face that is not installed draws no caption
  // A glow colour is negative when there is none, so the cast to Colorref below is reached with
  // real colours alone.
  if (tab_caption_glows(s, tab)) {
    bn::skin::draw_text_glow(g, tab.caption, box, colour, static_cast<Colorref>(tab.glow_colour), 4, tab.font_name,
                             tab.font_style, static_cast<float>(tab.font_size), alignment, gp::kStringAlignmentCenter,
                             0, 1);
    return;
  }
  gp::GdipFont font;
  // The size is in pixels, so 12 means 12 pixels whatever the screen's resolution.
  font.create(family, static_cast<float>(tab.font_size), tab.font_style, gp::kUnitPixel);
  gp::GdipStringFormat format;
  // The caption stays on one line, and with the trimming below a text too long for its box ends in
  // an ellipsis.
  format.create(gp::kStringFormatFlagsNoWrap | gp::kStringFormatFlagsLineLimit);
  format.set_alignment(alignment);
  format.set_line_alignment(gp::kStringAlignmentCenter);
  format.set_trimming(gp::kStringTrimmingEllipsisCharacter);
  gp::GdipSolidBrush brush;
  brush.create(argb(colour, 255));
  g.draw_string(tab.caption, font, brush, box, format);
}

// The frame repeated behind a tab drawn alone at the origin of its own image.
void frame_behind_tab(gp::GdipGraphics& g, const TabStripRecord& s, float w, float h) {
  // The small image begins at the tab's top, which is origin_y + margin, exactly where paint_frame
  // starts the bar; so the bar starts at 0 here. For a strip 32 high with margin 2 and tabs not
  // reaching the bottom, h is 27 and full is 32, the strip's height.
  if (s.frame_style == kTabFrameBar) {
    const float full = h + static_cast<float>(s.margin) + 3;
    fill_gradient_rect(g, pt(0, 0), pt(0, h), argb(kWhite, 100), argb(kBlack, 10), 0, 0, w, full);
    fill_gradient_rect(g, pt(0, 0), pt(0, h), argb(kWhite, 0), argb(kWhite, 80), 0, 0, w, full);
    line(g, argb(kBlack, 60), 0, 0, w, 0);
    line(g, argb(kWhite, 100), 0, 1, w, 1);
  } else if (s.frame_style != kTabFrameNone) {
    // Box and outline frames repeat just their gloss: with origin 0 and margin 2 their top lines
    // at y 0 and 1 lie above the tab, which starts at 2.
    fill_gradient_rect(g, pt(0, 0), pt(0, h), argb(kWhite, 120), argb(kWhite, 0), 0, 0, w, h);
  }
}

void paint_frame(gp::GdipGraphics& g, const TabStripRecord& s, int W) {
  const auto x0 = static_cast<float>(s.origin_x), y0 = static_cast<float>(s.origin_y),
             m = static_cast<float>(s.margin), TH = static_cast<float>(s.tab_height),
             TW = static_cast<float>(s.total_width);
  if (s.frame_style == kTabFrameNone) return;
  if (s.frame_style == kTabFrameBar) {
    // The two fills end with the tabs' total width, while the dark and light lines below them run
    // across the whole client width W.
    fill_gradient_rect(g, pt(x0, y0 + m), pt(x0, y0 + m + TH), argb(kWhite, 100), argb(kBlack, 10), x0, y0 + m, TW,
                       TH + 2);
    fill_gradient_rect(g, pt(x0, y0 + m), pt(x0, y0 + m + TH), argb(kWhite, 0), argb(kWhite, 80), x0, y0 + m, TW,
                       TH + 2);
    line(g, argb(kBlack, 60), x0, y0 + m, static_cast<float>(W), y0 + m);
    line(g, argb(kWhite, 100), x0, y0 + m + 1, static_cast<float>(W), y0 + m + 1);
    return;
  }
  const auto outline_of = [&](gp::GdipPath& path, float x, float y, float w, float h) {
    path.create();
    if (s.frame_style == kTabFrameBox)
      bn::skin::add_round_rect(path, x, y, w, h, 5);
    else
      bn::skin::add_tab_outline_top(path, static_cast<int>(x), static_cast<int>(y), static_cast<int>(w),
                                    static_cast<int>(h), 5);
  };
  if (s.frame_style == kTabFrameBox || s.frame_style == kTabFrameOutline) {
    gp::GdipPath outer, inner;
    // The light outline lies one pixel inside the dark one. For a total width of 190 and a height
    // of 32 the outer box is 188 × 31 at (0, 0) and the inner one 186 × 29 at (1, 1).
    outline_of(outer, x0, y0, TW - 2, TH - 1);
    outline(g, outer, argb(kBlack, 40));
    outline_of(inner, x0 + 1, y0 + 1, TW - 4, TH - 3);
    outline(g, inner, argb(kWhite, 130));
  }
  // Frame styles outside the named four skip the outlines but still arrive here.
  gp::GdipPath gloss;
  round_box(gloss, TabLookBox{x0 + 2, y0 + 1, TW - 4, TH - 4, 3});
  fill_gradient(g, gloss, pt(x0 + 2, y0 + 1), pt(x0 + 2, y0 + 1 + TH - 4), argb(kWhite, 120), argb(kWhite, 0));
}

void paint_baseline(gp::GdipGraphics& g, const TabStripRecord& s, int W, int H) {
  const BaselinePlan plan = baseline_plan(s);
  if (!plan.drawn) return;
  if (plan.gap_width > 0) {
    g.set_clip_rect_i(0, 0, W, H);
    // Xor with a row that lies inside the current clip takes that row out, so the single line
    // drawn next leaves the opening under the selected tab. The whole client area has to be set
    // first for this.
    g.set_clip_rect_i(plan.gap_x, H - 1, plan.gap_width, 1, gp::kCombineModeXor);
  }
  line(g, argb(kBlack, 50), 0, static_cast<float>(H - 1), static_cast<float>(W), static_cast<float>(H - 1));
  // The separators and tabs are drawn with the same graphics, so the clip must not outlast the
  // line.
  g.reset_clip();
}

void paint_separators(gp::GdipGraphics& g, const TabStripRecord& s) {
  // With origin 0, margin 2 and height 32 the lines run from y 7 to 26, short of both strip edges.
  // The light line right beside the dark one gives the look of a groove.
  const auto top = static_cast<float>(s.origin_y + s.margin + 5),
             bottom = static_cast<float>(s.origin_y + s.margin + s.tab_height - 8);
  for (int x : separator_xs(s)) {
    line(g, argb(kBlack, 60), static_cast<float>(x), top, static_cast<float>(x), bottom);
    line(g, argb(kWhite, 100), static_cast<float>(x + 1), top, static_cast<float>(x + 1), bottom);
  }
}

}  // namespace

void tab_strip_paint(HWND hwnd, HDC dc) {
  TabStripRecord* s = tab_strip_record(hwnd);
  if (!s) return;
  s->cache_dc.reset();
  RECT client{};
  GetClientRect(hwnd, &client);
  // The record's cache_dc takes over the new DC, which holds the background the translucent layers
  // are blended onto. Starting afresh each time keeps those layers from adding up over repeated
  // paints.
  s->cache_dc.reset(bn::skin_controls::background_dc(hwnd, client));
  // Cleared before the check, so a strip without a background also counts as painted.
  s->dirty = 0;
  if (!s->cache_dc) return;  // nothing lies behind the strip: nothing to draw on
  const int W = client.right, H = client.bottom;
  {
    // The block ends the graphics before GDI copies from cache_dc, so that the GDI+ drawing is
    // finished by then.
    gp::GdipGraphics g;
    g.create_from_hdc(s->cache_dc);
    // A colour2 of 0 means no fill, so pure black cannot be used as a fill whatever alpha2 is.
    if (s->colour2) {
      gp::GdipSolidBrush fill;
      fill.create(argb(s->colour2, s->alpha2 & 0xFF));
      g.fill_rectangle_i(fill, 0, 0, W, H);
    }
    paint_frame(g, *s, W);
    paint_baseline(g, *s, W, H);
    paint_separators(g, *s);
    // Tabs go last, over the frame, baseline and separators. Handing over the graphics makes each
    // tab draw at its place in the client area and skip its own background and copying.
    for (int k = 1; k <= s->count(); ++k) tab_strip_draw_tab(hwnd, k, &g);
  }
  if (bn::skin::window_record(bn::skin::position_property(hwnd, bn::skin::kOwnerIndexProperty)))
    bn::skin_controls::blit_to_canvas(hwnd, s->cache_dc);
  if (dc) {
    BitBlt(dc, 0, 0, W, H, s->cache_dc, 0, 0, SRCCOPY);
  } else {
    bn::win32::WindowDc own(hwnd);
    BitBlt(own, 0, 0, W, H, s->cache_dc, 0, 0, SRCCOPY);
  }
}

void tab_strip_draw_tab(HWND hwnd, int index, gp::GdipGraphics* graphics) {
  const TabStripRecord* s = tab_strip_record(hwnd);
  if (!s || !s->valid(index)) return;
  const TabItem& tab = s->tab(index);
  const Edges& r = tab.rect;
  const int w = r.right - r.left, h = r.bottom - r.top;
  if (graphics) {
    paint_look(*graphics, *s, tab, r.left, r.top, w, h);
    paint_content(*graphics, *s, tab, r.left, r.top, w, h);
    return;
  }
  if (w <= 0 || h <= 0) return;
  // This image has its origin at the tab's corner, hence the drawing at (0, 0) below and the
  // offsets in the copies. This function owns the DC and deletes it at the end.
  const HDC tab_dc = bn::skin_controls::background_dc(hwnd, RECT{r.left, r.top, r.right, r.bottom});
  if (!tab_dc) return;
  {
    // The graphics goes before its DC does.
    gp::GdipGraphics g;
    g.create_from_hdc(tab_dc);
    // The layers follow the order of the full repaint, so a tab redrawn alone blends in with its
    // surroundings.
    if (s->colour2) {
      gp::GdipSolidBrush fill;
      fill.create(argb(s->colour2, s->alpha2 & 0xFF));
      g.fill_rectangle_i(fill, 0, 0, w, h);
    }
    frame_behind_tab(g, *s, static_cast<float>(w), static_cast<float>(h));
    paint_look(g, *s, tab, 0, 0, w, h);
    // The background just built has no baseline, so the tab's share is drawn again. A selected tab
    // 60 wide gets columns 0 and 58 to 59, matching the opening of baseline_plan; others get the
    // whole row.
    if (s->selectable && baseline_plan(*s).drawn) {
      const auto y = static_cast<float>(h - 1);
      if (tab.selected) {
        line(g, argb(kBlack, 50), 0, y, 1, y);
        line(g, argb(kBlack, 50), static_cast<float>(w - 2), y, static_cast<float>(w), y);
      } else {
        line(g, argb(kBlack, 50), 0, y, static_cast<float>(w), y);
      }
    }
    paint_content(g, *s, tab, 0, 0, w, h);
  }
  // Keeps the cache in step with the window, so a later paint from it shows the tab's new look.
  // Before the first full repaint there is no cache to update, and the window alone gets the
  // image.
  if (s->selectable && s->cache_dc) BitBlt(s->cache_dc, r.left, r.top, w, h, tab_dc, 0, 0, SRCCOPY);
  {
    bn::win32::WindowDc dc(hwnd);
    BitBlt(dc, r.left, r.top, w, h, tab_dc, 0, 0, SRCCOPY);
  }
  // Comes after both copies, which read from this DC, and after the graphics drawing on it has
  // ended.
  bn::skin::delete_memory_dc(tab_dc);
}

}  // namespace bn::custom_controls
