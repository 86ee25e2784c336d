// The looks of skinned buttons: the three push looks (standard, flat with a picture,
// picture), the check box, the radio button and the picture button, and the check mark
// recoloured in the theme. Each draws one opaque image over what lies behind the button,
// composites it into the window's control canvas and copies it onto the button; every GDI+
// object is made for the paint and released before it ends.
#include <windows.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "gdiplus/gdiplus.h"
#include "platform/win32/gdi.h"
#include "skin/drawing.h"
#include "skin/memory_dc.h"
#include "skin/paint_memo.h"
#include "skin/theme.h"
#include "skin_controls/buttons.h"
#include "skin_controls/composition.h"
#include "skin_controls/edits_lists.h"
#include "skin_controls/mechanics.h"
#include "skin_controls/shape_layer.h"

namespace bn::skin_controls {

namespace {

namespace gp = bn::gdiplus;
using bn::skin::argb;

#include "resources/check_mark.inc"

constexpr Colorref kWhite = 0xFFFFFF, kBlack = 0x000000, kGrey = 0x808080, kDisabledGrey = 0xC0C0C0;
constexpr int kGlowBlur = 4;
constexpr int kRingCorner = 6;

Colorref theme() { return bn::skin::theme_colour; }

gp::PointF point(const PointF2& p) { return {p.x, p.y}; }
gp::RectF rect(const RectF4& r) { return {r.x, r.y, r.width, r.height}; }

// What a look reads of the record: a copy, since drawing may send messages.
struct Look {
  std::string text, font_name;
  int font_size = 12, font_style = 0;
  std::int32_t glow = -1;
  Colorref caption = 0;
};
Look look_of(HWND button, const ButtonSkinRecord& r) {
  return {r.text, r.font_name, r.font_size, r.font_style, r.text_glow_colour, caption_colour(button)};
}

// One image of the button: what lies behind `area` (client coordinates), `lay` and `draw`
// over it, into the control canvas and onto `target` (the window DC when null). `lay`
// works on the image's pixels before any GDI+ drawing.
void paint_image(HWND button, const RECT& area, HDC target, const std::function<void(gp::GdipGraphics&)>& draw,
                 const std::function<void(HDC)>& lay = nullptr) {
  const int w = area.right - area.left, h = area.bottom - area.top;
  const HDC image = background_dc(button, area);
  if (!image) return;
  if (lay) lay(image);
  {
    gp::GdipGraphics g;
    if (g.create_from_hdc(image)) draw(g);
  }
  blit_to_canvas(button, image);
  if (target) {
    BitBlt(target, 0, 0, w, h, image, 0, 0, SRCCOPY);
  } else if (const bn::win32::WindowDc dc(button); dc) {
    BitBlt(dc, 0, 0, w, h, image, 0, 0, SRCCOPY);
  }
  bn::skin::delete_memory_dc(image);
}

// --- Small drawing steps ----------------------------------------------------------------------
void fill(gp::GdipGraphics& g, const gp::GdipPath& path, gp::Argb colour) {
  gp::GdipSolidBrush brush;
  if (brush.create(colour)) g.fill_path(brush, path);
}
void fill(gp::GdipGraphics& g, const gp::GdipPath& path, const PointF2& from, const PointF2& to, gp::Argb a,
          gp::Argb b) {
  gp::GdipLinearGradientBrush brush;
  if (brush.create(point(from), point(to), a, b)) g.fill_path(brush, path);
}
void outline(gp::GdipGraphics& g, const gp::GdipPath& path, gp::Argb colour) {
  gp::GdipPen pen;
  if (pen.create(colour, 1.0f)) g.draw_path(pen, path);
}
// The paths a look fills and strokes, built into the caller's path object.
void round_path(gp::GdipPath& path, const RoundRect& r) {
  if (path.create()) bn::skin::add_round_rect(path, r.rect.x, r.rect.y, r.rect.width, r.rect.height, r.corner);
}
void rect_path(gp::GdipPath& path, const RectF4& r) {
  if (path.create()) path.add_rectangle(r.x, r.y, r.width, r.height);
}
void ellipse_path(gp::GdipPath& path, const RectF4& r) {
  if (path.create()) path.add_ellipse(r.x, r.y, r.width, r.height);
}
// A path object that takes its figure when made.
struct Shape : gp::GdipPath {
  explicit Shape(const RoundRect& r) { round_path(*this, r); }
  Shape(const RectF4& r, bool ellipse) { ellipse ? ellipse_path(*this, r) : rect_path(*this, r); }
};

// A path filled from its centre colour out to `surround`.
void fill_radial(gp::GdipGraphics& g, const gp::GdipPath& path, gp::Argb centre, gp::Argb surround,
                 std::optional<float> focus) {
  gp::GdipPathGradientBrush brush;
  if (!brush.create_from_path(path)) return;
  brush.set_center_color(centre);
  brush.set_surround_colors({surround});
  if (focus) brush.set_focus_scales(*focus, *focus);
  g.fill_path(brush, path);
}

bool load(const gp::Bytes& bytes, gp::GdipBitmap& picture) { return !bytes.empty() && picture.create_from_bytes(bytes); }

// The caption in plain text (GDI+ font of the record, `unit`) or over its glow.
void caption(gp::GdipGraphics& g, const Look& look, const RectF4& layout, const RectF4& glow_layout, int unit,
             int alignment, int line_alignment, bool ellipsis = false) {
  if (look.text.empty()) return;
  if (look.glow >= 0) {
    bn::skin::draw_text_glow(g, look.text, rect(glow_layout), look.caption, static_cast<Colorref>(look.glow),
                             kGlowBlur, look.font_name, look.font_style, static_cast<float>(look.font_size),
                             alignment, line_alignment, 1, ellipsis ? 1 : 0);
    return;
  }
  gp::GdipFont font;
  gp::GdipStringFormat format;
  gp::GdipSolidBrush brush;
  if (!font.create_from_name(look.font_name, static_cast<float>(look.font_size), look.font_style, unit) ||
      !format.create() || !brush.create(argb(look.caption)))
    return;
  format.set_alignment(alignment);
  format.set_line_alignment(line_alignment);
  // "&" marks a mnemonic, as in every Windows button caption: underline its letter.
  format.set_hotkey_prefix(gp::kHotkeyPrefixShow);
  if (ellipsis) format.set_trimming(gp::kStringTrimmingEllipsisCharacter);
  g.draw_string(look.text, font, brush, rect(layout), format);
}

// The disabled look of the standard push button over (x, y, w, h): a grey square, a
// three-stop sheen in the rounded rectangle and its outline.
void disabled_push_face(gp::GdipGraphics& g, int x, int y, int w, int h) {
  const Style0Geometry geo = style0_geometry(x, y, w, h);
  {
    gp::GdipSolidBrush grey;
    if (grey.create(argb(kDisabledGrey)))
      g.fill_rectangle(grey, geo.disabled_square.x, geo.disabled_square.y, geo.disabled_square.width,
                       geo.disabled_square.height);
  }
  const Shape body(geo.body);
  gp::GdipLinearGradientBrush sheen;
  if (sheen.create(point(geo.body_from), {static_cast<float>(x), static_cast<float>(y + h)}, argb(kWhite, 50),
                   argb(kWhite, 50)) &&
      sheen.set_preset_blend({argb(kWhite, 50), argb(kBlack, 10), argb(kWhite, 50)}, {0.0f, 0.6f, 1.0f}))
    g.fill_path(sheen, body);
  outline(g, body, argb(kBlack, 80));
}

// --- The check box and radio button ----------------------------------------------------------
struct CheckPictures {
  const gp::Bytes *unchecked, *unchecked_hover, *checked, *checked_hover;
};

// The steps of the check box's own look: its white well with the shading, the outline and
// the inner edge, the tick.
void check_well(gp::GdipGraphics& g, const CheckGeometry& geo) {
  const Shape well(geo.well, false);
  fill(g, well, argb(kWhite));
  fill(g, well, geo.well_from, geo.well_to, argb(kBlack, 70), argb(kWhite, 255));
}
void check_edges(gp::GdipGraphics& g, const gp::GdipPath& shape, const CheckGeometry& geo, bool radio) {
  outline(g, shape, argb(kBlack, radio ? 200 : 150));
  outline(g, Shape(radio ? geo.radio_inner_edge : geo.inner_edge, radio), argb(kWhite));
}
void check_tick(gp::GdipGraphics& g, const CheckGeometry& geo) {
  gp::GdipBitmap tick;
  if (tick.create_from_bytes(make_check_mark_image()))
    for (int pass = 0; pass < 2; ++pass) g.draw_image(tick, geo.mark.x, geo.mark.y);  // the second deepens the edges
}

// The look of a check box neither hovered nor disabled, without pictures of its own: the
// same shapes over whatever lies behind each box. A size and state painted again and again
// (a group of hundreds of boxes drew every shape of every box with GDI+) is learned as a
// layer, once per size, state, theme colour and background alpha, and laid over each box's
// background; learning costs some twenty drawings, so a box painted a few times is drawn.
bool plain_check(bool radio, bool custom, ButtonPaintState state) {
  return !radio && !custom && (state | button_paint::hot) != state && (state | button_paint::disabled) != state;
}

class PlainCheckLayers {
 public:
  // True when the shapes were laid over the image (w x h, the client area).
  bool lay(HDC image, int w, int h, bool checked) {
    std::vector<std::uint32_t> corner;
    if (!bn::skin::read_dib_area(image, {0, 0, 1, 1}, corner)) return false;
    const Key key{w, h, checked, theme(), static_cast<std::uint8_t>(corner[0] >> 24)};
    Entry* entry = nullptr;
    for (Entry& e : entries_)
      if (e.key == key) entry = &e;
    if (!entry) {
      if (entries_.size() >= kKept) entries_.clear();
      entry = &entries_.emplace_back(Entry{key, 0, {}});
    }
    if (++entry->paints == kLearnedAt) learn(entry->layer, key);
    return entry->layer.lay(image);
  }

 private:
  struct Key {
    int w, h;
    bool checked;
    Colorref theme;
    std::uint8_t alpha;
    bool operator==(const Key&) const = default;
  };
  struct Entry {
    Key key;
    int paints;
    ShapeLayer layer;
  };
  static constexpr std::size_t kKept = 16;
  static constexpr int kLearnedAt = 8;

  static void learn(ShapeLayer& layer, const Key& key) {
    const CheckGeometry geo = check_geometry(0, 0, key.w, key.h);
    layer.learn(key.w, key.h, key.alpha, [&](HDC dc) {
      gp::GdipGraphics g;
      if (!g.create_from_hdc(dc)) return;
      check_well(g, geo);
      check_edges(g, Shape(geo.box, false), geo, false);
      if (key.checked) check_tick(g, geo);
    });
  }
  std::vector<Entry> entries_;
};

PlainCheckLayers& plain_check_layers() {
  static PlainCheckLayers layers;  // user-interface thread only
  return layers;
}

// `laid`: the plain look's shapes are in the image already.
void draw_check(gp::GdipGraphics& g, const ButtonSkinRecord& r, const Look& look, ButtonPaintState state, bool checked,
                const RECT& client, bool radio, bool laid) {
  const int left = client.left, top = client.top, w = client.right - client.left, h = client.bottom - client.top;
  if ((state | button_paint::disabled) == state) {
    disabled_push_face(g, left, top, w, h);
    caption(g, look, check_caption(left, 0, w, h, radio), {static_cast<float>(check_text_x(left, 0)), 0,
                                                            static_cast<float>(w), static_cast<float>(h + 2)},
            gp::kUnitPixel, gp::kStringAlignmentNear, gp::kStringAlignmentCenter);
    return;
  }
  const bool hot = (state | button_paint::hot) == state;
  const bool custom = r.custom_check_images != 0;
  const CheckGeometry geo = check_geometry(left, top, w, h);
  int mark = 0;
  const auto picture = [&](const gp::Bytes& bytes) {
    gp::GdipBitmap image;
    if (!load(bytes, image)) return;
    const PointF2 at = check_picture_at(left, top, h, image.get_height());
    g.draw_image(image, at.x, at.y);
    mark = image.get_width();
  };
  const Shape shape(geo.box, radio);
  if (!custom) {
    if (radio) {
      g.set_smoothing_mode(gp::kSmoothingModeAntiAlias);
      fill(g, shape, argb(kWhite));
      fill(g, shape, geo.disc_from, geo.disc_to, argb(kBlack, 100), argb(kBlack, 0));
    } else if (!laid) {
      check_well(g, geo);
    }
    mark = kMarkWidth;
  }
  if (hot) {
    if (custom) {
      picture(checked ? r.image_checked_hover : r.image_unchecked_hover);
    } else {
      // A theme-coloured glow in the ring between the box and the outer shape.
      gp::GdipPath outer;
      if (radio)
        ellipse_path(outer, geo.ring);
      else
        round_path(outer, {geo.ring, kRingCorner});
      g.set_clip_path(shape);
      g.set_clip_path(outer, gp::kCombineModeXor);
      fill_radial(g, outer, argb(kWhite), argb(kWhite, 0), 0.4f);
      fill_radial(g, outer, argb(theme()), argb(kWhite, 0), 0.3f);
      g.reset_clip();
      if (radio)
        fill(g, shape, geo.hot_disc_from, geo.hot_disc_to, argb(theme(), 100), argb(kBlack, 0));
      else
        fill(g, shape, geo.hot_box_from, geo.hot_box_to, argb(theme(), 90), argb(kWhite, 30));
    }
  }
  if (!custom && !laid) check_edges(g, shape, geo, radio);
  if (checked && custom && !hot) picture(r.image_checked);
  if (!checked && custom && !hot) picture(r.image_unchecked);
  if (checked && !custom) {
    if (radio) {
      const Shape dot(geo.dot, true);
      outline(g, dot, argb(kBlack, 150));
      outline(g, dot, argb(theme(), 150));
      fill_radial(g, dot, argb(kWhite, 80), argb(theme(), 255), std::nullopt);
    } else if (!laid) {
      check_tick(g, geo);
    }
  }
  const RectF4 text = check_caption(left, mark, w, h, radio, look.font_size);
  caption(g, look, text, {text.x, 0, static_cast<float>(w), static_cast<float>(h + 2)}, gp::kUnitPixel,
          gp::kStringAlignmentNear, gp::kStringAlignmentCenter);
}

void paint_check(HWND hwnd, ButtonPaintState state, bool radio) {
  const ButtonSkinRecord* record = button_record(hwnd);
  if (!record) return;
  const ButtonSkinRecord copy = *record;
  const Look look = look_of(hwnd, copy);
  const bool checked = SendMessageA(hwnd, BM_GETCHECK, 0, 0) == BST_CHECKED;
  RECT client{};
  GetClientRect(hwnd, &client);
  bool laid = false;
  const auto lay = [&](HDC image) {
    laid = plain_check_layers().lay(image, client.right - client.left, client.bottom - client.top, checked);
  };
  paint_image(
      hwnd, client, nullptr, [&](gp::GdipGraphics& g) { draw_check(g, copy, look, state, checked, client, radio, laid); },
      plain_check(radio, copy.custom_check_images != 0, state) ? std::function<void(HDC)>(lay) : nullptr);
}

// The push looks read their record through the button; null when it names none.
const ButtonSkinRecord* push_record(HWND button) { return button_record(button); }

}  // namespace

Colorref caption_colour(HWND hwnd) {
  return static_cast<Colorref>(reinterpret_cast<UINT_PTR>(bn::win32::window_property(hwnd, kTextColourProperty)) &
                               0xFFFFFF);
}

// --- The standard push look ------------------------------------------------------------------
void paint_push_button_style0(HWND button, HDC dc, UINT item_state, const RECT& item_rect) {
  const ButtonSkinRecord* record = push_record(button);
  if (!record) return;
  const Look look = look_of(button, *record);
  const int x = item_rect.left, y = item_rect.top;
  const int w = item_rect.right - item_rect.left, h = item_rect.bottom - item_rect.top;
  paint_image(button, item_rect, dc, [&](gp::GdipGraphics& g) {
    const Style0Layers layers = style0_layers(item_state);
    const Style0Geometry geo = style0_geometry(x, y, w, h);
    const Shape body(geo.body);
    fill(g, body, argb(kWhite, 120));
    if (layers.disabled) {
      disabled_push_face(g, x, y, w, h);
    } else {
      fill(g, body, geo.body_from, geo.body_to, argb(kWhite, 0), argb(kGrey, 60));
      gp::GdipPath top;
      if (top.create() && bn::skin::add_tab_outline_top(top, x, y, w - 1, static_cast<int>(geo.highlight.height),
                                                        kPushCorner))
        fill(g, top, geo.highlight_from, geo.highlight_to, argb(kWhite, 50), argb(kWhite, 10));
      if (layers.hot) {
        fill(g, body, geo.body_from, geo.body_to, argb(theme(), 60), argb(kWhite, 80));
        fill(g, body, geo.body_from, geo.body_to, argb(kWhite, 100), argb(theme(), 30));
        outline(g, body, argb(kBlack, 150));
        outline(g, body, argb(theme(), 100));
      }
      if (layers.focus_glow) {
        // Only the inner half of each stroke shows inside the clip.
        g.set_clip_path(body);
        draw_path_glow(g, body, kFocusGlowStrokes, kFocusGlowColour, 120);
        g.reset_clip();
        outline(g, body, argb(kBlack, 80));
      }
      if (layers.plain_outline) outline(g, body, argb(kBlack, 120));
      if (layers.pressed_face)
        fill(g, Shape(geo.pressed_face), geo.pressed_from, geo.pressed_to, argb(theme(), 60), argb(kWhite, 100));
    }
    caption(g, look, geo.caption, {0, 0, static_cast<float>(w), static_cast<float>(h + 2)}, gp::kUnitWorld,
            gp::kStringAlignmentCenter, gp::kStringAlignmentCenter);
  });
}

// --- The flat look with a picture ------------------------------------------------------------
void paint_push_button_style1(HWND button, HDC dc, UINT item_state, const RECT& item_rect) {
  const ButtonSkinRecord* record = push_record(button);
  if (!record) return;
  const Look look = look_of(button, *record);
  const gp::Bytes image = record->image;
  const bool beside = record->picture_beside_text != 0;
  const int x = item_rect.left, y = item_rect.top;
  const int w = item_rect.right - item_rect.left, h = item_rect.bottom - item_rect.top;
  RECT client{};
  GetClientRect(button, &client);
  paint_image(button, item_rect, dc, [&](gp::GdipGraphics& g) {
    const auto fx = [](int v) { return static_cast<float>(v); };
    const Style1Layers layers = style1_layers(item_state);
    if (layers.disabled)
      fill(g, Shape(RoundRect{{fx(x + 2), fx(y + 2), fx(w - 6), fx(h - 6)}, 5}), {1, 1}, {1, fx(h)}, argb(kGrey, 50),
           argb(kWhite, 0));
    if (layers.hot) {
      fill(g, Shape(RoundRect{{fx(x + 2), fx(y + 1), fx(w - 5), fx(h - 4)}, 2}), {fx(x + 1), fx(y + 1)},
           {fx(x + 1), fx(y + h - 4)}, argb(kWhite, 50), argb(kWhite, 40));
      // An underline clear at both ends and opaque in the middle.
      gp::GdipLinearGradientBrush fade;
      gp::GdipPen pen;
      if (fade.create({fx(x + 1), fx(y + 1)}, {fx(w - 1), fx(y + 1)}, argb(kWhite, 0), argb(kWhite, 255)) &&
          fade.set_linear_blend(0.5f, 1.0f) && pen.create_from_brush(fade, 2.0f))
        g.draw_line(pen, fx(x + 1), fx(h - 3), fx(w - 1), fx(h - 3));
    }
    if (layers.framed) {
      fill(g, Shape(RoundRect{{fx(x + 2), fx(y + 2), fx(w - 5), fx(h - 5)}, 2}), {2, 3}, {2, fx(h)}, argb(kWhite, 60),
           argb(kWhite, 50));
      outline(g, Shape(RoundRect{{fx(x), fx(y), fx(w - 2), fx(h - 2)}, 5}), argb(kBlack, 60));
      outline(g, Shape(RoundRect{{fx(x + 1), fx(y + 1), fx(w - 4), fx(h - 4)}, 5}), argb(kWhite, 120));
    }
    gp::GdipBitmap picture;
    const bool has_picture = load(image, picture);
    const Style1Placement place = style1_placement(beside, has_picture, !look.text.empty(), w, h,
                                                   client.right - client.left, client.bottom - client.top,
                                                   look.font_size);
    if (place.picture)
      g.draw_image_rect(picture, place.picture_rect.x, place.picture_rect.y, place.picture_rect.width,
                        place.picture_rect.height);
    caption(g, look, place.caption, place.caption, gp::kUnitPixel, place.alignment, place.line_alignment,
            place.ellipsis);
  });
}

// --- The picture look -----------------------------------------------------------------------------
void paint_push_button_style3(HWND button, HDC dc, UINT item_state, const RECT& item_rect) {
  const ButtonSkinRecord* record = push_record(button);
  if (!record) return;
  const Look look = look_of(button, *record);
  const ButtonSkinRecord pictures = *record;
  const int w = item_rect.right - item_rect.left, h = item_rect.bottom - item_rect.top;
  paint_image(button, item_rect, dc, [&](gp::GdipGraphics& g) {
    const Style3Choice choice = style3_choice(item_state, !pictures.image_disabled.empty(),
                                              !pictures.image_hover.empty(), !pictures.image_pressed.empty());
    const gp::Bytes& bytes = choice.picture == Style3Picture::own_disabled ? pictures.image_disabled
                             : choice.picture == Style3Picture::own_hover  ? pictures.image_hover
                             : choice.picture == Style3Picture::own_pressed ? pictures.image_pressed
                                                                             : pictures.image;
    gp::GdipBitmap picture;
    const bool loaded = load(bytes, picture);
    const Size2 size = style3_picture_size(pictures.stretch_image != 0, loaded ? picture.get_width() : 0,
                                           loaded ? picture.get_height() : 0, w, h);
    if (choice.frame != Style3Frame::none) {
      const RoundRect frame = style3_frame(choice.frame, size.width, size.height);
      const Shape path(frame);
      const PointF2 to{0, frame.rect.height};
      if (choice.frame == Style3Frame::disabled) {
        outline(g, path, argb(kBlack, 80));
        fill(g, path, {0, 0}, to, argb(kWhite, 60), argb(kBlack, 100));
      } else {
        outline(g, path, argb(theme(), 250));
        if (choice.frame == Style3Frame::hot)
          fill(g, path, {0, 0}, to, argb(kWhite, 120), argb(theme(), 100));
        else
          fill(g, path, {0, 0}, to, argb(kBlack, 60), argb(kWhite, 100));
      }
    }
    if (loaded)
      g.draw_image_rect(picture, 2, 2, static_cast<float>(size.width), static_cast<float>(size.height));
    const auto fw = static_cast<float>(size.width), fh = static_cast<float>(size.height);
    caption(g, look, {2, 2, fw, fh}, {2, 2, fw, fh - 2}, gp::kUnitWorld, gp::kStringAlignmentCenter,
            gp::kStringAlignmentCenter);
  });
}

// --- Check boxes, radio buttons and picture buttons ----------------------------------------
void paint_check_box(HWND hwnd, ButtonPaintState state) { paint_check(hwnd, state, false); }
void paint_radio_button(HWND hwnd, ButtonPaintState state) { paint_check(hwnd, state, true); }

void paint_picture_button(HWND hwnd, ButtonPaintState state) {
  const ButtonSkinRecord* record = button_record(hwnd);
  if (!record) return;
  const bool checked = SendMessageA(hwnd, BM_GETCHECK, 0, 0) == BST_CHECKED;
  const gp::Bytes bytes = checked ? record->image_pressed : record->image;
  RECT client{};
  GetClientRect(hwnd, &client);
  paint_image(hwnd, client, nullptr, [&](gp::GdipGraphics& g) {
    if ((state | button_paint::disabled) == state) {
      gp::GdipSolidBrush wash;
      if (wash.create(argb(kDisabledGrey, 120)))
        g.fill_rectangle_i(wash, 0, 0, client.right - client.left, client.bottom - client.top);
      return;
    }
    gp::GdipBitmap picture;
    if (load(bytes, picture)) g.draw_image(picture, 0, 0);
  });
}

std::vector<std::uint8_t> make_check_mark_image() {
  // Recoloured pixel by pixel and encoded again: made once per theme colour, not per paint.
  static std::optional<Colorref> made_for;
  static gp::Bytes made;
  const Colorref colour = theme();
  if (made_for == colour) return made;
  gp::GdipBitmap mark;
  if (!mark.create_from_bytes(gp::Bytes(std::begin(kCheckMarkPng), std::end(kCheckMarkPng)))) return {};
  const int w = mark.get_width(), h = mark.get_height();
  for (int x = 0; x < w; ++x)
    for (int y = 0; y < h; ++y) mark.set_pixel(x, y, recolour_check_pixel(mark.get_pixel(x, y), colour));
  made = mark.save_to_bytes(gp::kFormatPng);
  made_for = made.empty() ? std::nullopt : std::optional<Colorref>(colour);
  return made;
}

}  // namespace bn::skin_controls
