// Skinned buttons: the two installers, the procedure every skinned button runs and the
// repaint outside WM_PAINT. The looks are in button_looks_win32.cpp.
#include <windows.h>

#include <optional>
#include <string>

#include "skin/drawing.h"
#include "platform/win32/gdi.h"
#include "platform/win32/window.h"
#include "skin/message_box.h"
#include "skin/subclass.h"
#include "skin/window_record.h"
#include "skin_controls/buttons.h"
#include "skin_controls/edits_lists.h"
#include "skin_controls/mechanics.h"

namespace bn::skin_controls {

namespace {

std::uint32_t style_bits(HWND hwnd) { return static_cast<std::uint32_t>(GetWindowLongPtrA(hwnd, GWL_STYLE)); }

// What every installer stores of a button it takes.
void fill_common(HWND button, ButtonSkinRecord& record, ButtonKind kind) {
  record.kind = kind;
  record.old_proc = bn::skin::current_procedure(button);
  record.text_glow_colour = -1;
  record.text = bn::win32::window_text(button);
  const ControlFont font = control_font(button);
  record.font_name = font.name.empty() ? bn::skin::kDefaultFont : font.name;
  record.font_size = font.size ? font.size : 12;
  record.font_style = font.style;
}

std::optional<ButtonInput> input_of(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
  switch (message) {
    case WM_MOUSEMOVE: {
      RECT client{};
      GetClientRect(hwnd, &client);
      const POINT at{static_cast<short>(LOWORD(lparam)), static_cast<short>(HIWORD(lparam))};
      return ButtonInput{ButtonEvent::mouse_move, PtInRect(&client, at) != FALSE};
    }
    case WM_MOUSELEAVE: return ButtonInput{ButtonEvent::mouse_leave};
    case WM_LBUTTONDOWN: return ButtonInput{ButtonEvent::button_down};
    case WM_LBUTTONUP: return ButtonInput{ButtonEvent::button_up};
    case WM_LBUTTONDBLCLK: return ButtonInput{ButtonEvent::double_click};
    case WM_CAPTURECHANGED: return ButtonInput{ButtonEvent::capture_lost};
    case WM_SETFOCUS: return ButtonInput{ButtonEvent::set_focus};
    case WM_KILLFOCUS: return ButtonInput{ButtonEvent::kill_focus};
    case BM_SETSTATE: return ButtonInput{ButtonEvent::set_state, true, wparam != 0};
    case BM_SETCHECK: return ButtonInput{ButtonEvent::set_check};
    case WM_KEYDOWN:
      if (wparam == VK_SPACE) return ButtonInput{ButtonEvent::set_check};
      return std::nullopt;
    case WM_SETTEXT:
    case WM_ENABLE: return ButtonInput{ButtonEvent::redrawn};
    default: return std::nullopt;
  }
}

void draw_own_look(HWND hwnd, int kind, ButtonPaintState state) {
  if (kind == kAutoRadio) paint_radio_button(hwnd, state);
  if (kind == kCheckBox) paint_check_box(hwnd, state);
  if (kind == kPictureButton) paint_picture_button(hwnd, state);
}

// Runs the state machine on the button's flags and its window's hover pair.
ButtonReaction react(HWND hwnd, ButtonSkinRecord& record, const ButtonInput& input) {
  SkinWindowRecord* window = bn::skin::window_record(owning_window_of(hwnd));
  if (!window) return {};
  HoverPair pair{window->hover_current_index, window->hover_painted_index,
                 static_cast<int>(window->hovered_control_kind)};
  ButtonFlags flags{record.pressed, record.focused};
  const ButtonReaction reaction =
      button_reaction(flags, pair, static_cast<int>(record.kind), record_position_of(hwnd), input);
  record.pressed = flags.pressed;
  record.focused = flags.focused;
  window->hover_current_index = pair.current_index;
  window->hover_painted_index = pair.painted_index;
  window->hovered_control_kind = static_cast<ControlHoverKind>(pair.kind);
  return reaction;
}

// A button window that goes takes its record with it: the later buttons of its window move
// up one place ("Hw_lbID" follows; the earlier ones keep theirs), and the window's hover
// pair forgets or follows it, so buttons made and destroyed again and again (clones) leave
// the window's records as they were. The last record goes without renumbering anything.
void release_button_record(HWND hwnd) {
  SkinWindowRecord* window = bn::skin::window_record(owning_window_of(hwnd));
  const int position = record_position_of(hwnd);
  if (!window || !button_record(hwnd)) return;
  auto& records = window->button_records;
  records[static_cast<std::size_t>(position) - 1].tooltip.destroy_tooltip();
  records.erase(records.begin() + (position - 1));
  for (std::size_t p = static_cast<std::size_t>(position); p <= records.size(); ++p)
    bn::skin::set_position_property(records[p - 1].hwnd, bn::skin::kRecordIndexProperty, static_cast<int>(p));
  if (window->hovered_control_kind == ControlHoverKind::button) {
    for (int* index : {&window->hover_current_index, &window->hover_painted_index}) {
      if (*index == position) *index = 0;
      if (*index > position) --*index;
    }
  }
}

}  // namespace

bool is_push_button(HWND hwnd) { return is_push_button_style(style_bits(hwnd)); }
bool is_auto_radio_button(HWND hwnd) { return is_auto_radio_button_style(style_bits(hwnd)); }
bool is_checkbox(HWND hwnd) { return is_checkbox_style(style_bits(hwnd)); }

int find_button_record(int window_index, HWND hwnd) {
  const SkinWindowRecord* window = bn::skin::window_record(window_index);
  if (!window || !hwnd) return 0;
  for (std::size_t i = 0; i < window->button_records.size(); ++i)
    if (window->button_records[i].hwnd == hwnd) return static_cast<int>(i + 1);
  return 0;
}

ButtonSkinRecord* button_record(HWND hwnd) { return record_of_control(&SkinWindowRecord::button_records, hwnd); }

void install_push_buttons(int window_index, HWND parent) {
  install_class<ButtonSkinRecord>(
      window_index, parent,
      {"BUTTON", &SkinWindowRecord::button_records, button_wnd_proc,
       [window_index](HWND child) {
         return button_class_for_style(style_bits(child)) == ButtonClass::push &&
                !find_button_record(window_index, child);
       },
       [](HWND child, ButtonSkinRecord& record) {
         fill_common(child, record, ButtonKind::push_style0);
         // Owner-drawn from now on: the parent draws it through WM_DRAWITEM.
         SetWindowLongPtrA(child, GWL_STYLE, GetWindowLongPtrA(child, GWL_STYLE) | BS_OWNERDRAW);
       }});
}

namespace {

ClassInstall<ButtonSkinRecord> check_and_radio_install(HWND parent) {
  return {"BUTTON", &SkinWindowRecord::button_records, button_wnd_proc,
          [](HWND child) {
            const ButtonClass c = button_class_for_style(style_bits(child));
            return c == ButtonClass::check_box || c == ButtonClass::auto_radio;
          },
          [parent](HWND child, ButtonSkinRecord& record) {
            record.initially_checked = SendMessageA(child, BM_GETCHECK, 0, 0) == BST_CHECKED ? 1 : 0;
            record.parent = parent;
            fill_common(child, record, is_checkbox(child) ? ButtonKind::check_box : ButtonKind::auto_radio);
          }};
}

}  // namespace

void install_check_and_radio_buttons(int window_index, HWND parent) {
  install_class(window_index, parent, check_and_radio_install(parent));
}

void install_check_and_radio_buttons(int window_index, HWND parent, const std::vector<HWND>& children) {
  install_class_on(window_index, parent, children, check_and_radio_install(parent));
}

LRESULT CALLBACK button_wnd_proc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
  ButtonSkinRecord* record = button_record(hwnd);
  if (!record) return forward_to_replaced(hwnd, message, wparam, lparam);
  const int kind = static_cast<int>(record->kind);
  switch (message) {
    case WM_PAINT:
      if (paints_itself(kind)) {
        PAINTSTRUCT paint;
        BeginPaint(hwnd, &paint);
        draw_own_look(hwnd, kind, 0);
        EndPaint(hwnd, &paint);
        return 0;
      }
      break;
    case WM_ERASEBKGND: {
      const auto dc = reinterpret_cast<HDC>(wparam);
      SetBkMode(dc, TRANSPARENT);
      return static_cast<LRESULT>(SetTextColor(dc, caption_colour(hwnd)));
    }
    case WM_NCPAINT:
      return 1;
    case BM_SETSTYLE:
      wparam = style_to_set(kind, static_cast<std::uint32_t>(wparam));
      break;
    case WM_MOVE:
      InvalidateRect(hwnd, nullptr, TRUE);
      break;
    case WM_SETTEXT:
      // No text (lParam 0) is an empty caption.
      record->text = lparam ? std::string(reinterpret_cast<const char*>(lparam)) : std::string();
      break;
    case WM_DESTROY:
      // A button that goes before its container (a clone) frees its colour pair itself.
      bn::skin::free_control_colours(hwnd);
      break;
    case WM_NCDESTROY: {
      const LRESULT result = forward_to_replaced(hwnd, message, wparam, lparam);
      release_button_record(hwnd);
      return result;
    }
    default:
      break;
  }
  const std::optional<ButtonInput> input = input_of(hwnd, message, wparam, lparam);
  if (!input) return forward_to_replaced(hwnd, message, wparam, lparam);
  if (input->event == ButtonEvent::mouse_move && input->inside) track_mouse_leave(hwnd);
  const ButtonReaction reaction = react(hwnd, *record, *input);
  // A button not shown (its own or a parent's drawing held) is drawn by its WM_PAINT once
  // it shows: changes to hundreds of hidden boxes cost no drawing.
  const bool shown = IsWindowVisible(hwnd) != FALSE;
  if (reaction.paint_before && shown) paint_button(hwnd, *reaction.paint_before);
  if (!reaction.pass_on) return 0;
  const LRESULT result = forward_to_replaced(hwnd, message, wparam, lparam);
  // The native control may have drawn itself (or gone): the look again over it.
  if (reaction.look_after && shown && IsWindow(hwnd))
    if (const ButtonSkinRecord* again = button_record(hwnd))
      draw_own_look(hwnd, static_cast<int>(again->kind), *reaction.look_after);
  return result;
}

void draw_owner_drawn_button(const DRAWITEMSTRUCT& item) {
  // The button's own owner and record, both range-checked: a button whose properties name
  // no record of its own is drawn by nothing here.
  const SkinWindowRecord* record = bn::skin::window_record(bn::skin::owner_position(item.hwndItem));
  const int position = bn::skin::record_position(item.hwndItem);
  if (!record || position < 1 || position > static_cast<int>(record->button_records.size())) return;
  if (record->button_records[position - 1].hwnd != item.hwndItem) return;
  const auto kind = record->button_records[position - 1].kind;
  if (kind == ButtonKind::push_style0)
    paint_push_button_style0(item.hwndItem, item.hDC, item.itemState, item.rcItem);
  else if (kind == ButtonKind::push_style1)
    paint_push_button_style1(item.hwndItem, item.hDC, item.itemState, item.rcItem);
  else if (kind == ButtonKind::push_style3)
    paint_push_button_style3(item.hwndItem, item.hDC, item.itemState, item.rcItem);
}

void paint_button(HWND hwnd, ButtonPaintState state, bool hovered) {
  const ButtonSkinRecord* record = button_record(hwnd);
  if (!record) return;
  if (hovered) state |= button_paint::hot;
  const int kind = static_cast<int>(record->kind);
  if (kind == kAutoRadio) return paint_radio_button(hwnd, state);
  if (kind == kCheckBox) return paint_check_box(hwnd, state);
  if (!drawn_by_parent(kind)) return;
  RECT client{};
  GetClientRect(hwnd, &client);
  const bn::win32::WindowDc dc(hwnd);
  if (!dc) return;
  if (kind == kPushStyle0) paint_push_button_style0(hwnd, dc, state, client);
  if (kind == kPushStyle1) paint_push_button_style1(hwnd, dc, state, client);
  if (kind == kPushStyle3) paint_push_button_style3(hwnd, dc, state, client);
}

}  // namespace bn::skin_controls
