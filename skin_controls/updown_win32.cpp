// Skinned up-down controls: installer, procedure with hover, hot half and press, and the
// painter of the two buttons.
#include <windows.h>

#include <commctrl.h>

#include "skin/drawing.h"
#include "skin/subclass.h"
#include "skin/theme.h"
#include "skin_controls/composition.h"
#include "skin_controls/edits_lists.h"
#include "skin_controls/glyphs.h"
#include "skin_controls/updown_logic.h"
#include "skin_controls/value_controls.h"

namespace bn::skin_controls {

namespace {

using bn::gdiplus::GdipBitmap;
using bn::gdiplus::GdipGraphics;
using bn::gdiplus::GdipLinearGradientBrush;
using bn::gdiplus::GdipPath;
using bn::gdiplus::GdipPen;
using bn::gdiplus::GdipSolidBrush;
using bn::skin::argb;

constexpr Colorref kWhite = 0xFFFFFF, kBlack = 0;

// Null for an unknown window, an index outside 1..size or a control that no longer exists. The
// result points into the window's vector, so paint_updown copies it before drawing.
const UpDownSkinRecord* updown_at(int window_index, int record_index) {
  const SkinWindowRecord* window = bn::skin::window_record(window_index);
  if (!window || record_index < 1 || record_index > static_cast<int>(window->updown_records.size())) return nullptr;
  const UpDownSkinRecord& record = window->updown_records[static_cast<std::size_t>(record_index) - 1];
  return record.hwnd && IsWindow(record.hwnd) ? &record : nullptr;
}

UpDownSkinRecord* own_record(HWND hwnd) { return record_of_control(&SkinWindowRecord::updown_records, hwnd); }

// The cast to short keeps the sign. While the mouse is captured a point can lie left of or above
// the control, and 0xFFFF must then read as -1 and not as 65535, which would land in the second
// half.
int point_x(LPARAM lparam) { return static_cast<short>(LOWORD(lparam)); }
int point_y(LPARAM lparam) { return static_cast<short>(HIWORD(lparam)); }

// Paints the fill, then the arrow, then the outline, so the translucent fill does not tint the
// arrow. Without a shape nothing is drawn; a missing brush, picture or pen leaves out just its own
// layer.
void draw_button(GdipGraphics& graphics, const UpDownButton& b, const UpDownLook& look, Glyph glyph) {
  const Colorref theme = bn::skin::theme_colour;
  GdipPath shape;
  if (!shape.create() || !bn::skin::add_round_rect(shape, b.x, b.y, b.width, b.height, 3)) return;
  GdipLinearGradientBrush fill;
  if (fill.create({b.gx1, b.gy1}, {b.gx2, b.gy2}, argb(look.from_theme ? theme : kWhite, look.from_alpha),
                  argb(look.to_theme ? theme : kWhite, look.to_alpha)))
    graphics.fill_path(fill, shape);
  GdipBitmap arrow;
  if (load_glyph(glyph, arrow)) graphics.draw_image(arrow, b.arrow_x, b.arrow_y);
  GdipPen pen;
  if (pen.create(argb(look.theme_pen ? theme : kBlack, look.pen_alpha), 1.0f)) graphics.draw_path(pen, shape);
}

// Passes no overrides, so the picture comes from the hover, press and point last stored in the
// record. This is why updown_proc keeps those fields current.
void repaint(HWND hwnd) { paint_updown(owning_window_of(hwnd), record_position_of(hwnd)); }

}  // namespace

void install_updowns(int window_index, HWND parent) {
  install_class<UpDownSkinRecord>(
      window_index, parent,
      {UPDOWN_CLASSA, &SkinWindowRecord::updown_records, updown_proc, {}, [](HWND control, UpDownSkinRecord& r) {
         // Clears the whole record, so it has to precede the fields filled in below.
         r = {};
         r.hwnd = control;
         r.old_proc = bn::skin::current_procedure(control);
         r.horizontal = (GetWindowLongPtrA(control, GWL_STYLE) & UDS_HORZ) != 0;
       }});
}

int updown_hit_half(int window_index, int record_index, LPARAM lparam) {
  const UpDownSkinRecord* record = updown_at(window_index, record_index);
  if (!record) return 0;
  RECT r{};
  GetWindowRect(record->hwnd, &r);
  // Just the size is taken from the screen rectangle; the point stays in client coordinates and is
  // compared with the midline by the overload in updown_logic.
  return updown_hit_half(r.right - r.left, r.bottom - r.top, record->horizontal != 0, point_x(lparam),
                         point_y(lparam));
}

void paint_updown(int window_index, int record_index, std::optional<bool> hovered, std::optional<bool> pressed,
                  std::optional<LPARAM> point) {
  const UpDownSkinRecord* found = updown_at(window_index, record_index);
  if (!found) return;
  // A copy, since painting can send the control messages that change its record or the vector
  // holding it.
  const UpDownSkinRecord record = *found;
  // An override wins over the stored value for this one paint and is not written back; the caller
  // updates the record itself.
  const bool is_hovered = hovered.value_or(record.hovered != 0);
  const bool is_pressed = pressed.value_or(record.pressed != 0);
  const LPARAM at = point.value_or(record.last_point);
  const RECT rect = whole_rect_of(record.hwnd);
  const int W = rect.right, H = rect.bottom;
  const bool horizontal = record.horizontal != 0;
  paint_control_image(record.hwnd, rect, [&](HDC, GdipGraphics& graphics) {
    graphics.set_smoothing_mode(bn::gdiplus::kSmoothingModeAntiAlias);
    graphics.set_compositing_quality(bn::gdiplus::kCompositingQualityHighQuality);
    // Gives none when the control is not hovered, so after the mouse leaves neither button is lit,
    // even if the record still says pressed.
    const UpDownPart part = updown_part(W, H, horizontal, is_hovered, point_x(at), point_y(at));
    GdipPath ground;
    GdipSolidBrush pale;
    // A pale ground under both buttons. Their fills are translucent, so it shows through and
    // lightens them.
    if (ground.create() &&
        bn::skin::add_round_rect(ground, 0, 0, static_cast<float>(W - 1), static_cast<float>(H - 1), 3) &&
        pale.create(argb(kWhite, 160)))
      graphics.fill_path(pale, ground);
    // The arrow sizes must match the pictures chosen below, 4 x 7 for left and right and 7 x 4 for
    // up and down, or the arrows would sit off centre.
    const UpDownLayout layout = horizontal ? updown_layout(W, H, true, 4, 7) : updown_layout(W, H, false, 7, 4);
    const bool lit = is_hovered || is_pressed;
    // The press is handed to both buttons, but updown_look ignores it for one that is not active,
    // so just the button under the mouse looks pressed.
    draw_button(graphics, layout.first, updown_look(lit && part == UpDownPart::first, is_pressed, !horizontal),
                horizontal ? Glyph::left : Glyph::up);
    draw_button(graphics, layout.second, updown_look(lit && part == UpDownPart::second, is_pressed, false),
                horizontal ? Glyph::right : Glyph::down);
  });
}

LRESULT CALLBACK updown_proc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
  switch (message) {
    case WM_MOUSEMOVE: {
      const int window_index = owning_window_of(hwnd), position = record_position_of(hwnd);
      UpDownSkinRecord* record = own_record(hwnd);
      if (!record) break;
      const int half = updown_hit_half(window_index, position, lparam);
      // Kept aside before anything is painted, because the record is looked up afresh afterwards
      // and its hot_half is overwritten below.
      const int previous_half = record->hot_half;
      // The hover pair says whether this control was painted hovered already; a new half
      // repaints as well.
      const bool entered = hover_enter(hwnd, ControlHoverKind::updown);
      // Repaints on entering and on crossing the midline, not on each move. In a vertical control
      // 23 high, going from y = 5 to y = 15 changes half from 0 to 1 and repaints; going on to y =
      // 18 does not.
      if (entered || half != previous_half) {
        // Hover and point are passed in because the record does not hold them yet. It is fetched
        // again after the paint, since the earlier pointer may no longer be valid.
        paint_updown(window_index, position, true, std::nullopt, lparam);
        if ((record = own_record(hwnd))) record->hovered = 1;
      }
      // The point moves with the mouse too: a repaint the native control makes of its own
      // (its hot tracking, a repeat) keeps lighting the half under the mouse.
      if ((record = own_record(hwnd))) {
        record->hot_half = half;
        record->last_point = lparam;
      }
      break;
    }
    case WM_MOUSELEAVE:
      hover_leave(hwnd);
      if (UpDownSkinRecord* record = own_record(hwnd)) record->hovered = 0;
      // Hover is given as false outright, so both buttons are drawn plain even though last_point
      // still lies within the control.
      paint_updown(owning_window_of(hwnd), record_position_of(hwnd), false);
      break;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
      if (UpDownSkinRecord* record = own_record(hwnd)) {
        // Stores the press and its point without painting. The message then goes on to the
        // replaced procedure, and the new look appears with the next paint.
        record->pressed = message == WM_LBUTTONDOWN;
        record->last_point = lparam;
      }
      break;
    default:
      // Reached just for messages not handled above; one that is answered here does not go on to
      // the replaced procedure.
      if (const auto answer = answer_painting_message(hwnd, message, wparam, repaint, false)) return *answer;
      break;
  }
  return forward_to_replaced(hwnd, message, wparam, lparam);
}

}  // namespace bn::skin_controls
