// Skinned ComboBoxes: the procedure (hover, focus, the text background of their edit part)
// and the painter that draws the whole control over the skin, its child windows keyed in.
#include <string>

#include "skin/drawing.h"
#include "platform/win32/gdi.h"
#include "platform/win32/window.h"
#include "skin/memory_dc.h"
#include "skin/theme.h"
#include "skin_controls/composition.h"
#include "skin_controls/edit_logic.h"
#include "skin_controls/edits_lists.h"
#include "skin_controls/glyphs.h"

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
constexpr const char* kEditClass = "Edit";
constexpr const char* kListPartClass = "ComboLBox";
constexpr int kTextSize = 12;

ComboSkinRecord* combo_record(HWND combo) { return record_of_control(&SkinWindowRecord::combo_records, combo); }

// Clear obeys the clip, so only this area takes the key. The clip stays set on return;
// key_children resets it once its walk is over.
void clear_key(GdipGraphics& graphics, const Box& area) {
  graphics.set_clip_rect_i(area.x, area.y, area.width, area.height);
  graphics.clear(argb(kNativeContentKey));
}

// The child areas left to the children: every child (the list part 2 pixels inside) or
// only the first.
void key_children(HWND combo, GdipGraphics& graphics, bool every_child) {
  // Siblings come in z-order, topmost first, so without `every_child` the one area keyed is that
  // of the topmost child.
  for (HWND child = GetWindow(combo, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
    const RECT r = rect_in_parent(child);
    const Box area{r.left, r.top, r.right - r.left, r.bottom - r.top};
    clear_key(graphics, combo_key_area(area, class_name_of(child) == kListPartClass));
    if (!every_child) break;
  }
  // Without this the last child's clip would confine the frame, button and text that
  // paint_combobox draws next.
  graphics.reset_clip();
}

// A picture given to the record, stretched over the button; false when there is none.
bool draw_given_button(const ComboSkinRecord& record, bool hovered, GdipGraphics& graphics, const RECT& button) {
  GdipBitmap picture;
  bool loaded = false;
  // A file wins over picture bytes, and the hover picture is taken only from the same kind: a
  // record with a plain file and hover bytes shows the plain file when hovered.
  if (!record.button_picture_file.empty()) {
    const std::string& file = hovered && !record.button_hover_picture_file.empty() ? record.button_hover_picture_file
                                                                                   : record.button_picture_file;
    loaded = picture.create_from_file(file);
  } else if (!record.button_picture.empty()) {
    loaded = picture.create_from_bytes(hovered && !record.button_hover_picture.empty() ? record.button_hover_picture
                                                                                       : record.button_picture);
  } else {
    return false;
  }
  // A picture that fails to load still counts as given: nothing is drawn and the caller does not
  // turn to the built-in button.
  if (loaded)
    graphics.draw_image_rect_i(picture, button.left, button.top, button.right - button.left,
                               button.bottom - button.top);
  return true;
}

// Draws a rounded outline, then a gradient body one pixel inside it, then the arrow glyph. Each
// part is skipped on its own when its GDI+ object cannot be made, so a missing glyph leaves the
// button without an arrow.
void draw_builtin_button(bool hovered, GdipGraphics& graphics, const RECT& button) {
  const auto bx = static_cast<float>(button.left), by = static_cast<float>(button.top);
  const auto bw = static_cast<float>(button.right - button.left), bh = static_cast<float>(button.bottom - button.top);
  const Colorref theme = bn::skin::theme_colour;
  GdipPath outline, body;
  GdipPen pen;
  if (outline.create() && bn::skin::add_round_rect(outline, bx, by, bw - 1, bh - 1, 4) &&
      pen.create(hovered ? argb(theme, 200) : argb(kBlack, 80), 1.0f))
    graphics.draw_path(pen, outline);
  GdipLinearGradientBrush fill;
  const bool made = hovered ? fill.create({bx + 1, by}, {bx + 1, by + bh - 2}, argb(kWhite, 100), argb(theme, 150))
                            : fill.create({bx + 1, by}, {bx + 1, by + bh - 2}, argb(theme, 30), argb(theme, 100));
  if (made && body.create() && bn::skin::add_round_rect(body, bx + 1, by + 1, bw - 2, bh - 2, 1))
    graphics.fill_path(fill, body);
  GdipBitmap arrow;
  if (load_glyph(Glyph::down, arrow)) {
    const auto w = static_cast<float>(arrow.get_width()), h = static_cast<float>(arrow.get_height());
    // Centred by halving the spare room: a 9-pixel-wide arrow in a 17-pixel-wide button starts 4
    // pixels in.
    graphics.draw_image(arrow, bx + (bw - w) / 2, by + (bh - h) / 2);
  }
}

void draw_selected_text(HWND combo, GdipGraphics& graphics, int width, int height) {
  const std::string text = bn::win32::window_text(combo);
  if (text.empty()) return;
  // The property's handle value is the colour itself, not a pointer to one; null reads as 0,
  // black.
  const auto colour =
      static_cast<Colorref>(reinterpret_cast<UINT_PTR>(bn::win32::window_property(combo, kTextColourProperty)));
  GdipSolidBrush brush;
  bn::gdiplus::GdipFont font;
  if (!brush.create(argb(colour, 255)) || !font.create_from_name(bn::skin::kDefaultFont, kTextSize)) return;
  // The top is a float half, so an odd height is not rounded: height 20 puts the text at 4, height
  // 21 at 4.5.
  const bn::gdiplus::RectF layout{2, static_cast<float>(height - kTextSize) / 2, static_cast<float>(width - 17),
                                  static_cast<float>(height - 4)};
  graphics.draw_string(text, font, brush, layout);
}

void hover(HWND combo) {
  if (!combo_record(combo)) return;
  const int position = record_position_of(combo);
  // Painting waits on track_hover's answer, so a mouse move for which it returns false costs no
  // repaint.
  if (track_hover(combo, 0, [position](HoverPair& pair) { return combo_hover_move(pair, position); }))
    paint_combobox(owning_window_of(combo), position, true);
}

// An absent `hovered` means the plain look, while an absent `focused` means the flag kept in the
// record.
void repaint(HWND combo, std::optional<bool> hovered = std::nullopt, std::optional<bool> focused = std::nullopt) {
  if (combo_record(combo)) paint_combobox(owning_window_of(combo), record_position_of(combo), hovered, focused);
}

}  // namespace

void paint_combobox(int window_index, int record_index, std::optional<bool> hovered, std::optional<bool> focused) {
  SkinWindowRecord* window = bn::skin::window_record(window_index);
  if (!window || record_index < 1 || record_index > static_cast<int>(window->combo_records.size())) return;
  // A copy, since the message sent below runs window procedures: were combo_records to grow
  // meanwhile, a reference into it would dangle.
  const ComboSkinRecord record = window->combo_records[static_cast<std::size_t>(record_index) - 1];
  const HWND combo = record.hwnd;
  if (!combo || !IsWindow(combo)) return;
  const bool is_hovered = hovered.value_or(false);
  const bool is_focused = focused.value_or(record.focused != 0);
  COMBOBOXINFO info{};
  info.cbSize = sizeof info;
  // `info` starts zeroed, so if the combo does not fill it in, the button rectangle is empty.
  SendMessageA(combo, CB_GETCOMBOBOXINFO, 0, reinterpret_cast<LPARAM>(&info));
  const ComboPlan plan = combo_plan(static_cast<std::uint32_t>(GetWindowLongPtrA(combo, GWL_STYLE)));
  const RECT whole = whole_rect_of(combo);
  const int W = whole.right, H = whole.bottom;
  // From here on this function owns the DC and must reach delete_memory_dc; the returns above come
  // before it exists.
  const HDC dc = background_dc(combo, whole);
  if (!dc) return;
  {
    // The Graphics lives in a block of its own so that it is gone, its drawing finished, before
    // GDI copies from the same DC.
    GdipGraphics graphics;
    if (graphics.create_from_hdc(dc)) {
      GdipSolidBrush wash;
      if (wash.create(bn::skin::transparent_controls_enabled ? argb(kWhite, bn::skin::control_wash_alpha)
                                                             : argb(kWhite)))
        graphics.fill_rectangle_i(wash, 0, 0, W, H);
      // After the wash, which would otherwise blend into the key colour and spoil the match, and
      // before the frame, button and text, which must stay visible where they cross a child.
      key_children(combo, graphics, plan.key_every_child);
      GdipPen frame;
      if (frame.create(is_hovered || is_focused ? argb(bn::skin::theme_colour, 200) : argb(kBlack, 80), 1.0f))
        graphics.draw_rectangle_i(frame, 0, 0, W - 1, H - 1);
      if (plan.drop_button && !draw_given_button(record, is_hovered, graphics, info.rcButton))
        draw_builtin_button(is_hovered, graphics, info.rcButton);
      if (plan.draws_text) draw_selected_text(combo, graphics, W, H);
    }
  }
  if (const bn::win32::WindowDc window_dc(combo, GetWindowDC(combo)); window_dc) {
    // Keyed by colour bits: the key filled through GDI+ is opaque.
    copy_keyed(window_dc, 0, 0, W, H, dc, kNativeContentKey);
    // Key pixels leave the canvas as it was, just as the copy above leaves the children's own
    // pixels on screen.
    composite_keyed(combo, dc, kNativeContentKey);
  }
  bn::skin::delete_memory_dc(dc);
}

LRESULT CALLBACK combo_proc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
  // The frame has its own answer below; erase, paint and move are every self-drawn class's.
  if (message != WM_NCPAINT) {
    // A WM_NCPAINT sent from BeginPaint paints nothing: the whole image follows it.
    const std::optional<FramePass> pass = message == WM_PAINT ? std::optional<FramePass>(std::in_place, hwnd)
                                                              : std::nullopt;
    // The pass ends with this block, so a WM_NCPAINT arriving after the paint draws the combo
    // again.
    if (const auto answer = answer_painting_message(hwnd, message, wparam, [](HWND h) { repaint(h); }, false))
      return *answer;
  }
  switch (message) {
    case WM_MOUSEMOVE:
      hover(hwnd);
      break;
    case WM_MOUSELEAVE:
      repaint(hwnd, false);
      // Record positions start at 1, so 0 stands for no control under the pointer.
      if (SkinWindowRecord* window = bn::skin::window_record(owning_window_of(hwnd))) window->hover_painted_index = 0;
      break;
    case WM_SETFOCUS:
      // Kept in the record as well as passed on, so later repaints that name no focus state still
      // draw the focused frame.
      if (ComboSkinRecord* record = combo_record(hwnd)) record->focused = 1;
      repaint(hwnd, std::nullopt, true);
      break;
    case WM_KILLFOCUS:
      if (ComboSkinRecord* record = combo_record(hwnd)) record->focused = 0;
      break;
    case WM_SETTEXT:
      // This runs before the text is set, but WM_PAINT is only generated later, so the painting
      // sees the new text.
      if (FindWindowExA(hwnd, nullptr, kEditClass, nullptr)) InvalidateRect(hwnd, nullptr, TRUE);
      break;
    case WM_CTLCOLOREDIT:
      if (bn::skin::transparent_controls_enabled && lparam) {
        // A null brush falls through to the replaced procedure, which then chooses the background.
        if (const HBRUSH brush = answer_text_background(reinterpret_cast<HWND>(lparam), reinterpret_cast<HDC>(wparam)))
          return reinterpret_cast<LRESULT>(brush);
      }
      break;
    case WM_COMMAND: {
      const int code = HIWORD(wparam);
      const auto sender = reinterpret_cast<HWND>(lparam);
      if (bn::skin::transparent_controls_enabled && bn::skin::skin_children_enabled && sender &&
          class_name_of(sender) == kEditClass &&
          (code == EN_VSCROLL || code == EN_HSCROLL || code == EN_CHANGE || code == EN_UPDATE))
        InvalidateRect(sender, nullptr, TRUE);
      break;
    }
    case WM_NCPAINT:
      // Outside a pass no full image is sure to follow, so the combo is drawn here.
      if (!in_frame_pass(hwnd)) repaint(hwnd);
      return DefWindowProcA(hwnd, WM_NCPAINT, static_cast<WPARAM>(-1), lparam);
    default:
      break;
  }
  // Cases that break arrive here after the skin's own work, so native focus, text and mouse
  // handling still runs.
  return forward_to_replaced(hwnd, message, wparam, lparam);
}

}  // namespace bn::skin_controls
