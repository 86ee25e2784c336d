/*
 * Turns a button's style bits into a class, its messages into repaint decisions, and its state
 * bits and size into layers, picture choices and float geometry; nothing is drawn here. Control
 * runs from the style tests, which settle how a button is taken, to button_reaction, whose
 * resulting state bits select the layers and pictures that the geometry functions place. Only
 * button_reaction changes anything: the caller's flags and hover pair, which must persist between
 * messages because each reaction depends on what earlier ones left there. The rest compute from
 * their arguments alone.
 */
#include "skin_controls/button_logic.h"

#include <algorithm>
#include <cmath>

namespace bn::skin_controls {

namespace {

constexpr std::uint32_t kBit0 = 1, kBit1 = 2, kBit2 = 4, kBit3 = 8;
constexpr std::uint32_t kOwnerDrawBits = 0xB;
constexpr int kButtonHoverKind = 0;  // ControlHoverKind::button

// True only when every bit of `bit` is set in `state`; other bits do not matter.
bool has(ButtonPaintState state, unsigned bit) { return (state | bit) == state; }

float f(int v) { return static_cast<float>(v); }

}  // namespace

// Leaves the types 0, 1 and 8. Bits above the low four are ignored, so a full window style can be
// passed.
bool is_push_button_style(std::uint32_t style) {
  if (style & kBit1) return false;
  if ((style & (kBit0 | kBit3)) == (kBit0 | kBit3)) return false;
  return (style & kBit2) == 0;
}

bool is_auto_radio_button_style(std::uint32_t style) {
  return (style & (kBit0 | kBit3)) == (kBit0 | kBit3) && (style & (kBit1 | kBit2)) == 0;
}

// Accepts the types 2, 3, 10 and also 11, which is the owner-draw type; callers must rule that one
// out first.
bool is_checkbox_style(std::uint32_t style) { return (style & kBit1) != 0 && (style & kBit2) == 0; }

bool is_owner_drawn_style(std::uint32_t style) { return (style & kOwnerDrawBits) == kOwnerDrawBits; }

ButtonClass button_class_for_style(std::uint32_t style) {
  // Has to come first: 0xB has bit 1 set and bit 2 clear, so the check box test below would claim
  // an owner-drawn button.
  if (is_owner_drawn_style(style)) return ButtonClass::none;
  if (is_push_button_style(style)) return ButtonClass::push;
  if (is_checkbox_style(style)) return ButtonClass::check_box;
  if (is_auto_radio_button_style(style)) return ButtonClass::auto_radio;
  return ButtonClass::none;
}

bool drawn_by_parent(int kind) { return kind == kPushStyle0 || kind == kPushStyle1 || kind == kPushStyle3; }
bool paints_itself(int kind) { return kind == kAutoRadio || kind == kCheckBox || kind == kPictureButton; }

std::uint32_t style_to_set(int kind, std::uint32_t requested) {
  constexpr std::uint32_t kTypeMask = 0xF;
  // For a push kind only the low four bits are replaced: a requested 0x50010001 becomes
  // 0x5001000B.
  return drawn_by_parent(kind) ? (requested & ~kTypeMask) | kOwnerDrawBits : requested;
}

ButtonPaintState own_look_state(int kind) { return kind == kAutoRadio ? button_paint::pressed : 0; }

ButtonReaction button_reaction(ButtonFlags& flags, HoverPair& hover, int kind, int index, const ButtonInput& input) {
  ButtonReaction r;
  const bool self = paints_itself(kind);
  // The hover and leave looks go through paint_button, which draws nothing for pictures.
  const bool hover_looks = kind != kPictureButton;
  const ButtonPaintState held = flags.pressed ? button_paint::pressed : 0;
  switch (input.event) {
    // The order of the tests matters: moves from outside never reach hover_move, while a picture
    // button does reach it, although it gets no look.
    case ButtonEvent::mouse_move:
      // While the button holds the capture, moves come from outside it too: those are no entry.
      if (input.inside && hover_move(hover, kButtonHoverKind, index) && hover_looks)
        r.paint_before = button_paint::hot | held;
      break;
    case ButtonEvent::mouse_leave:
      hover_leave(hover);
      // The bits combine: left while held and focused, the state is 1 | 16 = 17, which the
      // standard push look draws as focus glow plus pressed face.
      if (hover_looks) r.paint_before = held | (flags.focused ? button_paint::focused : 0);
      break;
    case ButtonEvent::button_down:
      flags.pressed = 1;
      break;
    case ButtonEvent::button_up:
      flags.pressed = 0;
      hover.painted_index = 0;  // the next move paints the hover look again
      return r;
    case ButtonEvent::double_click:
      r.pass_on = false;
      return r;
    case ButtonEvent::capture_lost:
      flags.pressed = 0;  // the release that follows goes through
      return r;
    case ButtonEvent::set_focus:
      flags.focused = 1;
      break;
    case ButtonEvent::kill_focus:
      flags.focused = 0;
      break;
    case ButtonEvent::set_state:
      // A release request that comes after button_up or capture_lost passes, since both have
      // already cleared `pressed`.
      if (!input.pushed && flags.pressed) {
        r.pass_on = false;  // dragged off while held: the pressed look stays
        return r;
      }
      break;
    case ButtonEvent::set_check:
    case ButtonEvent::redrawn:
      break;
  }
  // Releases, double clicks, lost captures and swallowed state changes have returned by now, so
  // they never set look_after. For a check box the look is 0 yet present, so callers must test
  // whether the optional holds a value, not whether it is non-zero.
  const bool native_draws = input.event != ButtonEvent::mouse_move && input.event != ButtonEvent::mouse_leave;
  if (self && native_draws) r.look_after = own_look_state(kind);
  return r;
}

Style0Layers style0_layers(ButtonPaintState state) {
  Style0Layers l;
  if (has(state, button_paint::disabled)) {
    l.disabled = true;
    return l;
  }
  l.body = true;
  // Exactly one of these three is chosen. State 81 (hot, focused, pressed) gives body, hot and
  // pressed face, without the glow.
  if (has(state, button_paint::hot))
    l.hot = true;
  else if (has(state, button_paint::focused))
    l.focus_glow = true;
  else
    l.plain_outline = true;
  l.pressed_face = has(state, button_paint::pressed);
  return l;
}

Style0Geometry style0_geometry(int x, int y, int w, int h) {
  Style0Geometry g;
  g.body = {{f(x), f(y), f(w - 1), f(h - 1)}, kPushCorner};
  // The shape's height is rounded down but its gradient below is not: for h = 25 the highlight is
  // 12 high and the gradient ends at y + 12.5.
  g.highlight = {f(x), f(y), f(w - 1), std::floor(f(h) * 0.5f)};
  g.body_from = {f(x), f(y)};
  g.body_to = {f(x), f(y + h - 1)};
  g.highlight_from = {f(x), f(y)};
  g.highlight_to = {f(x), f(y) + f(h) * 0.5f};
  g.disabled_square = {f(x), f(y), f(w), f(h)};
  g.pressed_face = {{f(x + 2), f(y + 2), f(w - 3), f(h - 3)}, kPushCorner};
  g.pressed_from = {2, 2};
  g.pressed_to = {2, f(h - 2)};
  g.caption = {0, 2, f(w), f(h)};
  return g;
}

Style1Layers style1_layers(ButtonPaintState state) {
  Style1Layers l;
  if (has(state, button_paint::disabled)) {
    l.disabled = true;
    return l;
  }
  l.hot = has(state, button_paint::hot);
  // Hover implies the frame. The pressed bit is not looked at, so state 17 gives the frame alone,
  // just as 16 does.
  l.framed = l.hot || has(state, button_paint::focused);
  return l;
}

Style1Placement style1_placement(bool picture_beside_text, bool has_picture, bool has_caption, int w, int h,
                                 int client_w, int client_h, int font_size) {
  Style1Placement p;
  p.picture = has_picture;
  if (picture_beside_text) {
    if (!has_picture) {
      p.caption = {0, 0, f(w), f(h)};
      return p;
    }
    // Four fifths of the client height, rounded down and never negative: 24 gives 19.
    const int s = std::max(0, static_cast<int>(std::floor(0.8 * client_h)));
    if (!has_caption) {
      p.picture_rect = {f(w - s) / 2, f(h - s) / 2, f(s), f(s)};
      p.caption = {0, 0, f(w), f(h)};
      return p;
    }
    p.picture_rect = {3, f(h - s) / 2, f(s), f(s)};
    // Starts two pixels after the picture and ends two before the client's right edge: with s = 19
    // and client_w = 100 it runs from 24 to 98.
    p.caption = {f(s + 5), 2, f(client_w - s - 7), f(client_h)};
    p.alignment = 0;
    return p;
  }
  // Picture above text: room for one line of text and two pixels is taken off before scaling. With
  // h = 60 and font_size = 12, s is 36, top 3 and the caption starts at 41. This is worked out
  // without a picture too, so the caption keeps its place.
  const int s = std::max(0, static_cast<int>(std::floor((h - font_size - 2) * 0.8)));
  const float top = f(h) * 0.05f;
  p.picture_rect = {f(w - s) / 2, top, f(s), f(s)};
  p.caption = {0, f(s) + top + 2, f(w), f(h - s)};
  p.line_alignment = 0;
  p.ellipsis = true;
  return p;
}

Style3Choice style3_choice(ButtonPaintState state, bool has_disabled, bool has_hover, bool has_pressed) {
  const auto pick = [](bool own, Style3Picture picture, Style3Frame frame) {
    return own ? Style3Choice{picture, Style3Frame::none} : Style3Choice{Style3Picture::normal, frame};
  };
  if (has(state, button_paint::disabled)) return pick(has_disabled, Style3Picture::own_disabled, Style3Frame::disabled);
  // Hover outranks pressed: state 65 without a hover picture gives the normal picture in the hot
  // frame, even when a pressed picture exists.
  if (has(state, button_paint::hot)) return pick(has_hover, Style3Picture::own_hover, Style3Frame::hot);
  if (has(state, button_paint::pressed)) return pick(has_pressed, Style3Picture::own_pressed, Style3Frame::pressed);
  return {};
}

Size2 style3_picture_size(bool stretch, int iw, int ih, int w, int h) {
  return stretch ? Size2{w - 1, h - 1} : Size2{iw, ih};
}

RoundRect style3_frame(Style3Frame frame, int iw, int ih) {
  switch (frame) {
    case Style3Frame::disabled:
      return {{0, 0, f(iw + 2), f(ih + 2)}, 5};
    case Style3Frame::hot:
    case Style3Frame::pressed:
      return {{0, 0, f(iw + 3), f(ih + 3)}, 3};
    case Style3Frame::none:
      break;
  }
  return {};
}

CheckGeometry check_geometry(int left, int top, int w, int h) {
  (void)w;
  CheckGeometry g;
  // Halves are kept, so the two anchors differ by half a pixel: for h = 21, y0 is top + 4.5 and
  // hot_top is top + 5. With h below 12 the box starts above `top`.
  const float y0 = f(top) + f(h - 12) / 2;
  const float hot_top = f(top) + f(h - 11) / 2;
  const float l = f(left);
  g.y0 = y0;
  g.well = {l + 3, y0 + 1, 11, 11};
  g.box = {l + 2, y0, 12, 12};
  // Three pixels wider than the box on every side, so it begins one pixel left of `left`.
  g.ring = {l - 1, y0 - 3, 18, 18};
  g.inner_edge = {l + 4, y0 + 1, 9, 10};
  g.radio_inner_edge = {l + 3, hot_top + 1, 9, 9};
  g.dot = {l + 5, y0 + 3, 6, 6};
  g.well_from = {l, y0};
  g.well_to = {l, y0 + 12};
  g.disc_from = {l + 3, y0 + 1};
  g.disc_to = {l + 10, y0 + 11};
  g.hot_box_from = {l, hot_top};
  g.hot_box_to = {l + 12, hot_top + 12};
  g.hot_disc_from = {l + 3, y0 + 1};
  g.hot_disc_to = {l + 11, y0 + 12};
  g.mark = {l + 2, y0};
  return g;
}

int check_text_x(int left, int mark_width) { return left + mark_width + 2; }

RectF4 check_caption(int left, int mark_width, int w, int h, bool radio, int font_px) {
  const int x = check_text_x(left, mark_width);
  // Beside a box, left = 2, mark_width = 13 and w = 30 give x = 17 and width 11. At font_px = 12
  // that is under four thirds of the em (33 < 48), so the width grows to 2 + 30 - 17 = 15.
  int width = radio ? w : w - mark_width - 6;
  // GDI+ leaves a sixth of the em free on each side; a layout narrower than that and one
  // character draws nothing at all.
  if (!radio && 3 * width < 4 * font_px) width = std::max(width, left + w - x);
  return {f(x), 2, f(width), f(h)};
}

PointF2 check_picture_at(int left, int top, int h, int ph) { return {f(left), f(top) + f(h - ph) / 2}; }

bn::skin::ArgbValue recolour_check_pixel(bn::skin::ArgbValue pixel, bn::skin::Colorref theme) {
  const bn::skin::Colorref colour = bn::skin::argb_to_colorref(pixel);
  // The comparison leaves out alpha, so a white pixel comes back with whatever alpha it had.
  if (colour == 0xFFFFFF) return pixel;
  const std::uint32_t r = colour & 0xFF, g = (colour >> 8) & 0xFF, b = (colour >> 16) & 0xFF;
  const std::uint32_t tr = theme & 0xFF, tg = (theme >> 8) & 0xFF, tb = (theme >> 16) & 0xFF;
  // Each product divided by 255 is at most 255, so no channel spills into the next after the
  // shift.
  const bn::skin::Colorref tinted = (r * tr / 255) | (g * tg / 255) << 8 | (b * tb / 255) << 16;
  // Darkness becomes opacity and the pixel's own alpha is dropped: grey 128 under a theme channel
  // of 200 gives 100 at alpha 127, while black stays black at 255.
  return bn::skin::argb(tinted, static_cast<int>(255 - (r + g + b) / 3));
}

}  // namespace bn::skin_controls
