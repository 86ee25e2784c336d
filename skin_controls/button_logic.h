// The decisions of skinned buttons, apart from Win32 so that both builds test them: which
// installer takes a "BUTTON" of a style and as what, what each message does to a button's
// pressed and focus flags and to its window's hover pair and which look it repaints in
// which state, the layers of the standard push look, the choices of the flat and the
// picture looks, the geometry of every look, and the recolouring of the check mark.
// Portable (no windows.h); skin_controls/buttons.h carries them out on real windows.
//
//   if (button_class_for_style(style) == ButtonClass::push) take_as_push_button(hwnd);
//   const ButtonReaction r = button_reaction(flags, pair, kind, index, {ButtonEvent::mouse_leave});
//   if (r.paint_before) paint_button(hwnd, *r.paint_before);
//   const Style0Layers layers = style0_layers(item_state);
//
// Every function is total: any input gives a defined result.
#pragma once

#include <cstdint>
#include <optional>

#include "skin/colour.h"
#include "skin_controls/control_logic.h"

namespace bn::skin_controls {

// The state bits every button look takes (the owner-draw item-state bits).
namespace button_paint {
inline constexpr unsigned pressed = 1;    // ODS_SELECTED
inline constexpr unsigned disabled = 4;   // ODS_DISABLED
inline constexpr unsigned focused = 16;   // ODS_FOCUS
inline constexpr unsigned hot = 64;       // ODS_HOTLIGHT
}  // namespace button_paint
using ButtonPaintState = unsigned;

// --- Which buttons are taken ----------------------------------------------------------------
// The tests on a button's style bits (its type is the low four bits).
bool is_push_button_style(std::uint32_t style);        // BS_PUSHBUTTON, BS_DEFPUSHBUTTON, BS_USERBUTTON
bool is_auto_radio_button_style(std::uint32_t style);  // BS_AUTORADIOBUTTON
bool is_checkbox_style(std::uint32_t style);           // BS_CHECKBOX, BS_AUTOCHECKBOX, BS_PUSHBOX
// Every bit of BS_OWNERDRAW (0xB) is set: owner-drawn already, never taken.
bool is_owner_drawn_style(std::uint32_t style);

enum class ButtonClass {
  none,        // left native: radio buttons that are not automatic, three-state, group boxes, owner-drawn
  push,        // made owner-drawn and drawn in the standard push look (kind 0)
  check_box,   // kind 5
  auto_radio,  // kind 4
};
ButtonClass button_class_for_style(std::uint32_t style);

// The button kinds as their numbers (records.h ButtonKind).
inline constexpr int kPushStyle0 = 0, kPushStyle1 = 1, kPushStyle3 = 3, kAutoRadio = 4, kCheckBox = 5,
                     kPictureButton = 7;
// Kinds drawn by the parent through WM_DRAWITEM (push looks) and kinds the button's own
// procedure draws.
bool drawn_by_parent(int kind);
bool paints_itself(int kind);
// The style a BM_SETSTYLE may give a button of `kind`: the dialog manager marks the
// default push button by its type, which would make an owner-drawn push button draw
// itself natively from then on; such a button keeps BS_OWNERDRAW and takes the other bits.
std::uint32_t style_to_set(int kind, std::uint32_t requested);

// --- The state machine ---------------------------------------------------------------------
enum class ButtonEvent {
  mouse_move,    // WM_MOUSEMOVE; `inside`: the point lies in the client area
  mouse_leave,   // WM_MOUSELEAVE
  button_down,   // WM_LBUTTONDOWN
  button_up,     // WM_LBUTTONUP
  double_click,  // WM_LBUTTONDBLCLK
  capture_lost,  // WM_CAPTURECHANGED
  set_focus,     // WM_SETFOCUS
  kill_focus,    // WM_KILLFOCUS
  set_state,     // BM_SETSTATE; `pushed`: wParam non-zero
  set_check,     // BM_SETCHECK, and WM_KEYDOWN with the space key
  redrawn,       // WM_SETTEXT, WM_ENABLE: the native control draws itself at once
};
struct ButtonInput {
  ButtonEvent event;
  bool inside = true;  // mouse_move
  bool pushed = false;  // set_state
};
// A button's own flags (ButtonSkinRecord.pressed and .focused).
struct ButtonFlags {
  int pressed = 0;
  int focused = 0;
  bool operator==(const ButtonFlags&) const = default;
};
struct ButtonReaction {
  bool pass_on = true;                        // false: answered 0 here, the native control never sees it
  std::optional<ButtonPaintState> paint_before;  // repaint through paint_button, before passing on
  std::optional<ButtonPaintState> look_after;    // a self-painting kind's look, after passing on
  bool operator==(const ButtonReaction&) const = default;
};
// What one message does to button `index` (its kind as a number) of a window with the hover
// pair `hover`. The hover look is painted once per entry; leaving paints the pressed look
// while the button is held, else the focus look when it has the focus, else the plain one; a
// release request while held is swallowed (the pressed look stays while the mouse is dragged
// off), and a lost capture clears the hold so the release goes through; a double click is
// swallowed (it acts as one click). The self-painting kinds draw their look again after the
// native control handled a press, a check, the space key, a state or focus change or a new
// text, on which it draws itself at once.
ButtonReaction button_reaction(ButtonFlags& flags, HoverPair& hover, int kind, int index, const ButtonInput& input);
// The state a self-painting kind's look is drawn in by the procedure: radio buttons 1, the
// others 0.
ButtonPaintState own_look_state(int kind);

// --- Shapes ------------------------------------------------------------------------------------
struct RectF4 {
  float x = 0, y = 0, width = 0, height = 0;
  bool operator==(const RectF4&) const = default;
};
// A rounded rectangle as skin/drawing.h add_round_rect builds it (corner = twice the radius).
struct RoundRect {
  RectF4 rect;
  int corner = 0;
  bool operator==(const RoundRect&) const = default;
};
struct PointF2 {
  float x = 0, y = 0;
  bool operator==(const PointF2&) const = default;
};

// --- The standard push look ------------------------------------------------------------------
// Which layers the state draws, in drawing order: the base always; when disabled the grey
// square, its sheen and outline and then only the caption; otherwise body and top highlight,
// then the hot layers (hover wins over focus), else the focus glow, else the plain outline,
// and the pressed face over any of them.
struct Style0Layers {
  bool disabled = false;
  bool body = false;  // body shading and top highlight
  bool hot = false;
  bool focus_glow = false;
  bool plain_outline = false;
  bool pressed_face = false;
  bool operator==(const Style0Layers&) const = default;
};
Style0Layers style0_layers(ButtonPaintState state);

// The shapes of the push look in a rectangle at (x, y) of w x h.
struct Style0Geometry {
  RoundRect body;                 // base, body, outlines and the disabled sheen: (x, y, w - 1, h - 1)
  RectF4 highlight;               // the open top outline: (x, y, w - 1, floor(h / 2)), corner 5
  PointF2 body_from, body_to;     // body gradients: (x, y) to (x, y + h - 1)
  PointF2 highlight_from, highlight_to;  // (x, y) to (x, y + h / 2)
  RectF4 disabled_square;         // (x, y, w, h)
  RoundRect pressed_face;         // (x + 2, y + 2, w - 3, h - 3)
  PointF2 pressed_from, pressed_to;  // (2, 2) to (2, h - 2)
  RectF4 caption;                 // (0, 2, w, h): centred, two pixels below the middle
};
Style0Geometry style0_geometry(int x, int y, int w, int h);
inline constexpr int kPushCorner = 5;
inline constexpr std::uint32_t kFocusGlowColour = 0xDDCA22;  // fixed, whatever the theme
inline constexpr int kFocusGlowStrokes = 3;

// --- The flat look with a picture -------------------------------------------------------------
struct Style1Layers {
  bool disabled = false;   // the grey well, then only the caption
  bool hot = false;        // the light face and the underline
  bool framed = false;     // the lit face and the two outlines (focus or hover)
  bool operator==(const Style1Layers&) const = default;
};
Style1Layers style1_layers(ButtonPaintState state);
// Where the picture and the caption go. Alignments are GDI+ StringAlignment (0 near,
// 1 centre, 2 far).
struct Style1Placement {
  bool picture = false;
  RectF4 picture_rect;
  RectF4 caption;
  int alignment = 1, line_alignment = 1;
  bool ellipsis = false;
  bool operator==(const Style1Placement&) const = default;
};
Style1Placement style1_placement(bool picture_beside_text, bool has_picture, bool has_caption, int w, int h,
                                 int client_w, int client_h, int font_size);

// --- The picture look --------------------------------------------------------------------------
enum class Style3Picture { normal, own_disabled, own_hover, own_pressed };
enum class Style3Frame { none, disabled, hot, pressed };
struct Style3Choice {
  Style3Picture picture = Style3Picture::normal;
  Style3Frame frame = Style3Frame::none;  // drawn first, under the normal picture
  bool operator==(const Style3Choice&) const = default;
};
// The first matching state of disabled, hot and pressed decides: its own picture when it has
// one, else the normal picture over that state's frame.
Style3Choice style3_choice(ButtonPaintState state, bool has_disabled, bool has_hover, bool has_pressed);
// The drawn size of a picture of iw x ih: its own, or w - 1 x h - 1 when stretched.
struct Size2 {
  int width = 0, height = 0;
  bool operator==(const Size2&) const = default;
};
Size2 style3_picture_size(bool stretch, int iw, int ih, int w, int h);
// The frame under the normal picture drawn at size (iw, ih).
RoundRect style3_frame(Style3Frame frame, int iw, int ih);

// --- Check boxes and radio buttons --------------------------------------------------------
inline constexpr int kMarkWidth = 13;
struct CheckGeometry {
  float y0 = 0;                 // top + (h - 12) / 2: the box centred on the client height
  RectF4 well;                  // check box fill (left + 3, y0 + 1, 11, 11)
  RectF4 box;                   // box or disc (left + 2, y0, 12, 12)
  RectF4 ring;                  // the hover ring's outer shape (left - 1, y0 - 3, 18, 18)
  RectF4 inner_edge;            // check box light edge (left + 4, y0 + 1, 9, 10)
  RectF4 radio_inner_edge;      // radio light edge (left + 3, top + (h - 11) / 2 + 1, 9, 9)
  RectF4 dot;                   // radio dot (left + 5, y0 + 3, 6, 6)
  PointF2 well_from, well_to;   // check box well gradient (left, y0) to (left, y0 + 12)
  PointF2 disc_from, disc_to;   // radio disc gradient (left + 3, y0 + 1) to (left + 10, y0 + 11)
  PointF2 hot_box_from, hot_box_to;   // check box hot fill (left, top + (h - 11) / 2) to (+12, +12)
  PointF2 hot_disc_from, hot_disc_to;  // radio hot fill (left + 3, y0 + 1) to (left + 11, y0 + 12)
  PointF2 mark;                 // the check mark's top-left (left + 2, y0)
};
CheckGeometry check_geometry(int left, int top, int w, int h);
// Where the caption starts: left + the mark width + 2.
int check_text_x(int left, int mark_width);
// The caption's layout: (text_x, 2, w - mark - 6, h) beside a box, (text_x, 2, w, h) beside a
// disc. Beside a box too narrow for one character of `font_px` pixels with its margins, the
// caption reaches the box's right edge.
RectF4 check_caption(int left, int mark_width, int w, int h, bool radio, int font_px = 0);
// A custom check picture of height ph at (left, top + (h - ph) / 2).
PointF2 check_picture_at(int left, int top, int h, int ph);

// --- The check mark -----------------------------------------------------------------------------
// One pixel (GDI+ ARGB) of the check-mark picture recoloured in the theme colour: exactly
// white stays as it is (the transparent ground); any other colour (R, G, B) becomes
// (R * TR / 255, G * TG / 255, B * TB / 255), rounded down, at alpha 255 - (R + G + B) / 3.
bn::skin::ArgbValue recolour_check_pixel(bn::skin::ArgbValue pixel, bn::skin::Colorref theme);

}  // namespace bn::skin_controls
