// Custom-drawn labels: registration, the procedure that draws them afresh or copies them
// from the control canvas, and their text drawn plain or over a glow.
#include <windows.h>

#include "skin/drawing.h"
#include "platform/win32/window.h"
#include "skin/canvas.h"
#include "skin/frame.h"
#include "skin/memory_dc.h"
#include "skin/message_box.h"
#include "skin/window_record.h"
#include "skin_controls/composition.h"
#include "skin_controls/edits_lists.h"
#include "skin_controls/generic_controls.h"
#include "skin_controls/generic_logic.h"

namespace bn::skin_controls {

namespace {

namespace gp = bn::gdiplus;

constexpr int kGlowSoftness = 4;

// The window's background flag is looked up only for an erase event on a clean record. For other
// events, and for a label already dirty, the last argument is false without that call.
void set_dirty(HWND label, LabelEvent event) {
  if (LabelSkinRecord* record = label_record(label))
    record->dirty = label_dirty_after(
        event, record->dirty, event == LabelEvent::erase && record->dirty == 0 && window_background_flag(label, false));
}

// If the font, format or brush cannot be made, nothing is drawn and the caller still copies the
// bare background to the screen.
void draw_plain(gp::GdipGraphics& g, const std::string& text, const gp::RectF& layout, const LabelSkinRecord& look) {
  gp::GdipFont font;
  gp::GdipStringFormat format;
  gp::GdipSolidBrush brush;
  if (!font.create_from_name(look.font_name, static_cast<float>(look.font_size), look.font_style) ||
      !format.create(label_format_flags(look.word_wrap)) || !brush.create(bn::skin::argb(look.text_colour)))
    return;
  format.set_alignment(look.text_align);
  format.set_line_alignment(look.line_align);
  g.draw_string(text, font, brush, layout, format);
}

}  // namespace

LabelSkinRecord* label_record(HWND label) { return record_of_control(&SkinWindowRecord::label_records, label); }

int add_custom_label(HWND label, const CustomLabelOptions& options) {
  const int owner = label && IsWindow(label) ? owner_window_index(label) : 0;
  SkinWindowRecord* window = bn::skin::window_record(owner);
  if (!window) return 0;
  auto& list = window->label_records;
  // The search counts from 0, but positions handed on count from 1: a match at index 2 becomes
  // position 3, and list[position - 1] finds it again.
  std::size_t position = 0;
  while (position < list.size() && list[position].hwnd != label) ++position;
  const bool recorded = position < list.size();
  position = recorded ? position + 1 : take_slot(list);
  LabelSkinRecord& entry = list[position - 1];
  entry.hwnd = label;
  entry.font_name = options.font_name;
  entry.font_size = options.font_size;
  entry.font_style = options.font_style;
  entry.text_colour = options.text_colour;
  entry.glow = options.glow_colour.has_value() ? 1 : 0;
  // The -1 only fills the field when there is no glow. Painting tests the glow flag, not this
  // value.
  entry.glow_colour = options.glow_colour ? static_cast<std::int32_t>(*options.glow_colour) : -1;
  entry.text_align = options.text_align;
  entry.line_align = options.line_align;
  entry.word_wrap = options.word_wrap;
  // Marks the label dirty, so its next WM_PAINT draws it with the new options instead of copying
  // the old image from the canvas.
  entry.dirty = 1;
  if (recorded) {
    // Subclassed once: a second time the procedure would be its own replaced procedure.
    InvalidateRect(label, nullptr, FALSE);
    return 1;
  }
  // The record must be filled before this call: without one, custom_label_proc only passes
  // messages on.
  subclass_control(label, owner, static_cast<int>(position), custom_label_proc);
  return 1;
}

LRESULT CALLBACK custom_label_proc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
  if (!label_record(hwnd)) return forward_to_replaced(hwnd, message, wparam, lparam);
  switch (message) {
    case WM_PAINT: {
      PAINTSTRUCT paint;
      const HDC dc = BeginPaint(hwnd, &paint);
      // Read after BeginPaint, which can send WM_ERASEBKGND and so change the flag through
      // set_dirty.
      if (label_record(hwnd)->dirty)
        paint_custom_label(hwnd);
      else if (dc)
        restore_from_canvas(hwnd, false, false, dc);
      EndPaint(hwnd, &paint);
      // BeginPaint has already validated the update region, so the default procedure finds nothing
      // left to paint. The replaced procedure does not get this message and cannot draw its own
      // text over the label.
      return DefWindowProcA(hwnd, message, wparam, lparam);
    }
    case WM_ERASEBKGND:
      SetBkMode(reinterpret_cast<HDC>(wparam), TRANSPARENT);
      set_dirty(hwnd, LabelEvent::erase);
      return 1;
    case WM_SETTEXT:
      // The window still holds its old text until the message is forwarded below, so the new text
      // is handed over directly. A null pointer counts as empty text.
      paint_custom_label(hwnd, lparam ? std::string(reinterpret_cast<const char*>(lparam)) : std::string());
      break;
    case WM_MOVE:
      set_dirty(hwnd, LabelEvent::moved);
      InvalidateRect(hwnd, nullptr, FALSE);
      break;
    case WM_SIZE:
      set_dirty(hwnd, LabelEvent::sized);
      break;
    case WM_SHOWWINDOW:
      set_dirty(hwnd, wparam ? LabelEvent::shown : LabelEvent::hidden);
      break;
    default:
      break;
  }
  return forward_to_replaced(hwnd, message, wparam, lparam);
}

// Draws the text over a copy of what lies behind the label, then copies the result to the control
// canvas, where later clean paints fetch it, and to the screen. Without a text argument the
// window's own text is used.
void paint_custom_label(HWND label, const std::optional<std::string>& text) {
  const LabelSkinRecord* record = label_record(label);
  if (!record) return;
  const LabelSkinRecord look = *record;  // reading the window text sends a message
  const std::string shown = text ? *text : bn::win32::window_text(label);
  const RECT inner = rect_inside_border(label);
  const int w = inner.right - inner.left, h = inner.bottom - inner.top;
  const HDC dc = background_dc(label, inner);
  // Leaves the dirty flag as it was, so a label waiting to be drawn is tried again at its next
  // paint.
  if (!dc) return;
  {
    // The inner scope ends the GDI+ graphics object before plain GDI reads the DC and before the
    // DC is deleted.
    gp::GdipGraphics g;
    if (g.create_from_hdc(dc)) {
      const Box box = label_layout(w, h);
      const gp::RectF layout{static_cast<float>(box.x), static_cast<float>(box.y), static_cast<float>(box.width),
                             static_cast<float>(box.height)};
      if (look.glow)
        bn::skin::draw_text_glow(g, shown, layout, look.text_colour, static_cast<Colorref>(look.glow_colour),
                                 kGlowSoftness, look.font_name, look.font_style, static_cast<float>(look.font_size),
                                 look.text_align, look.line_align, look.word_wrap);
      else
        draw_plain(g, shown, layout, look);
    }
  }
  blit_to_canvas(label, dc, false, false);
  if (const bn::skin::ClippedDc window_dc(label); window_dc) BitBlt(window_dc, 0, 0, w, h, dc, 0, 0, SRCCOPY);
  bn::skin::delete_memory_dc(dc);
  // Looked up again because the messages sent since the first lookup may have changed the records.
  if (LabelSkinRecord* again = label_record(label))
    again->dirty = label_dirty_after(LabelEvent::painted, again->dirty, false);
}

}  // namespace bn::skin_controls
