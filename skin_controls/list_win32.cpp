// Skinned list-type controls (list boxes, simple ComboBoxes' lists, list views, tree views,
// IP-address fields and date-time pickers): installer, procedure, frame and the snapshot of
// what lies behind them.
#include <windows.h>

#include <commctrl.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/forms/forms.h"
#include "platform/win32/gdi.h"
#include "skin/canvas.h"
#include "skin/frame.h"
#include "skin/memory_dc.h"
#include "skin/paint_memo.h"
#include "skin/subclass.h"
#include "skin/theme.h"
#include "skin_controls/composition.h"
#include "skin_controls/edit_logic.h"
#include "skin_controls/edits_lists.h"
#include "skin_controls/glyphs.h"
#include "skin_controls/list_logic.h"

namespace bn::skin_controls {

namespace {

using bn::gdiplus::GdipGraphics;
using bn::gdiplus::GdipPen;
using bn::gdiplus::GdipSolidBrush;
using bn::skin::argb;

constexpr Colorref kWhite = 0xFFFFFF;
constexpr LONG_PTR kOwnerDrawBit = 0x10;  // LBS_OWNERDRAWFIXED, and LVS_SORTASCENDING on a list view

ListSkinRecord* list_record(HWND control) { return record_of_control(&SkinWindowRecord::list_records, control); }

ListClass class_of(HWND control) { return list_class_of(class_name_of(control)); }

void register_list(int window_index, HWND control, bool with_overlays) {
  HWND vertical = nullptr, horizontal = nullptr;
  if (with_overlays) {
    const bool visible = has_visible_style(control);
    vertical = create_vscroll_overlay(control, has_vscroll_style(control) && visible);
    horizontal = create_hscroll_overlay(control, has_hscroll_style(control) && visible);
  }
  SkinWindowRecord* window = bn::skin::window_record(window_index);
  if (!window) return;
  const std::size_t position = take_slot(window->list_records);
  ListSkinRecord& record = window->list_records[position - 1];
  record.hwnd = control;
  record.vscroll_overlay = vertical;
  record.hscroll_overlay = horizontal;
  record.needs_repaint = 1;
  record.old_proc = bn::skin::current_procedure(control);
  subclass_control(control, window_index, static_cast<int>(position), list_control_proc);
}

bool taken(HWND control) { return bn::win32::window_property(control, bn::skin::kReplacedProcProperty) != nullptr; }
bool owner_draw_bit(HWND control) { return (GetWindowLongPtrA(control, GWL_STYLE) & kOwnerDrawBit) != 0; }

// The window record of the control's owner; null when "Hw_FuID" names none.
SkinWindowRecord* owner_of(HWND control) { return bn::skin::window_record(owning_window_of(control)); }

// The frame as it would be painted now; none when the control has no record or owner.
std::optional<bn::skin::ListFrameStamp> frame_stamp_now(HWND control, bool hovered, bool focused) {
  const SkinWindowRecord* window = owner_of(control);
  if (!window || !window->hwnd) return std::nullopt;
  bn::skin::ListFrameStamp stamp;
  RECT place{}, origin{};
  GetWindowRect(control, &place);
  GetWindowRect(window->hwnd, &origin);
  OffsetRect(&place, -origin.left, -origin.top);
  stamp.place = place;
  stamp.inner = edit_inner_rect(control);
  stamp.hovered = hovered;
  stamp.focused = focused;
  stamp.canvas_generation = window->control_canvas_generation;
  stamp.theme_colour = bn::skin::theme_colour;
  stamp.wash_alpha = bn::skin::control_wash_alpha;
  stamp.transparent = bn::skin::transparent_controls_enabled;
  stamp.focus_frame = bn::skin::list_focus_frame_enabled;
  return stamp;
}

bool same_stamp(const bn::skin::ListFrameStamp& a, const bn::skin::ListFrameStamp& b) {
  return EqualRect(&a.place, &b.place) && EqualRect(&a.inner, &b.inner) && a.hovered == b.hovered &&
         a.focused == b.focused && a.canvas_generation == b.canvas_generation && a.theme_colour == b.theme_colour &&
         a.wash_alpha == b.wash_alpha && a.transparent == b.transparent && a.focus_frame == b.focus_frame;
}

// A container without WS_CLIPCHILDREN paints over its children's frames and invalidates
// only their client areas: there the frame goes with every client paint. The skinned window
// itself leaves its controls out of what it paints, or copies them from the control canvas.
bool frame_shielded(HWND control) {
  const SkinWindowRecord* window = owner_of(control);
  if (!window) return false;
  for (HWND at = GetAncestor(control, GA_PARENT); at; at = GetAncestor(at, GA_PARENT)) {
    if (at == window->hwnd) return true;
    if ((GetWindowLongPtrA(at, GWL_STYLE) & WS_CLIPCHILDREN) == 0) return false;
  }
  return false;
}

// True when the frame on screen and in the control canvas is the one a paint would draw now.
bool frame_still_current(HWND control) {
  const ListSkinRecord* record = list_record(control);
  if (!record || !record->painted_frame || !frame_shielded(control)) return false;
  const auto now = frame_stamp_now(control, record->hovered != 0, record->focused != 0);
  return now && same_stamp(*now, *record->painted_frame);
}

// True when a WM_NCPAINT region (screen coordinates; 1 for the whole window) lies within
// the client area.
bool inside_client(HWND control, WPARAM region) {
  RECT box{}, client{};
  if (region <= 1 || GetRgnBox(reinterpret_cast<HRGN>(region), &box) == ERROR) return false;
  GetClientRect(control, &client);
  MapWindowPoints(control, nullptr, reinterpret_cast<POINT*>(&client), 2);
  return IsRectEmpty(&box) ||
         (box.left >= client.left && box.top >= client.top && box.right <= client.right && box.bottom <= client.bottom);
}

void repaint_frame(HWND control, std::optional<bool> hovered = std::nullopt) {
  if (list_record(control)) paint_list_frame(owning_window_of(control), record_position_of(control), hovered);
}

void hover(HWND control) {
  const ListSkinRecord* record = list_record(control);
  if (!record) return;
  const int position = record_position_of(control);
  const DWORD flags = record->hover_notified ? 0 : TME_HOVER;
  if (!track_hover(control, flags, [position](HoverPair& pair) { return list_hover_move(pair, position); })) return;
  if (ListSkinRecord* again = list_record(control)) again->hovered = 1;
  repaint_frame(control, true);
}

// The tree laid over what lies behind it: drawn over black and over white (its background
// colour set to each in turn, then back to the key it keeps between paints), so its
// anti-aliased text blends with the skin rather than with the key.
void paint_tree(HWND control) {
  RECT client{};
  GetClientRect(control, &client);
  const HDC snapshot = list_background_snapshot(control);
  if (!snapshot) return;
  lay_native_content(snapshot, client.right, client.bottom, [control](HDC dc, COLORREF ground) {
    SendMessageA(control, TVM_SETBKCOLOR, 0, static_cast<LPARAM>(ground));
    forward_to_replaced(control, WM_PAINT, reinterpret_cast<WPARAM>(dc), 0);
  });
  SendMessageA(control, TVM_SETBKCOLOR, 0, static_cast<LPARAM>(kNativeContentKey));
  if (const bn::skin::ClippedDc dc(control); dc) {
    BitBlt(dc, 0, 0, client.right, client.bottom, snapshot, 0, 0, SRCCOPY);
    blit_to_canvas(control, snapshot);
  }
  bn::skin::delete_memory_dc(snapshot);
}

// A list box fills its rows and the space below them with the DC's background colour
// whatever the background mode: it is drawn over black and over white and laid over the
// snapshot, so its rows, and their anti-aliased text, lie on the skin as a list view's do.
void paint_list_box_over(HWND control, HDC snapshot, const RECT& client) {
  lay_native_content(snapshot, client.right, client.bottom, [control](HDC dc, COLORREF) {
    forward_to_replaced(control, WM_PAINT, reinterpret_cast<WPARAM>(dc), 0);
  });
}

// The control's visible children keep their own image when the control is copied to the
// screen: opaque ones are left out of the copy, see-through ones paint again over it.
void spare_children(HWND control, HDC dc) {
  for (HWND child = GetWindow(control, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
    if (!has_visible_style(child)) continue;
    if (bn::skin::has_transparent_exstyle(child)) {
      InvalidateRect(child, nullptr, TRUE);
      continue;
    }
    RECT r{};
    GetWindowRect(child, &r);
    MapWindowPoints(nullptr, control, reinterpret_cast<POINT*>(&r), 2);
    ExcludeClipRect(dc, r.left, r.top, r.right, r.bottom);
  }
}

// The control drawn into what lies behind it, inside BeginPaint and EndPaint. The picture
// is made in `kept`, the canvas the list keeps between paints (a bitmap of the list's size
// made and freed at every paint was a good part of a paint's cost), and only over the part
// to be painted: a new row draws and copies its own strip, not the whole list.
// False when nothing lay behind the list yet (its window's first full repaint is to come):
// the list painted itself then, as it does unskinned.
bool paint_into_snapshot(HWND control, bn::skin::Canvas& kept) {
  RECT client{}, part{};
  GetClientRect(control, &client);
  PAINTSTRUCT paint;
  const HDC dc = BeginPaint(control, &paint);
  // Nothing to paint (WM_PAINT sent without an update region) paints the whole.
  if (!dc || !IntersectRect(&part, &paint.rcPaint, &client)) part = client;
  const RECT inner = edit_inner_rect(control);
  if (!background_into(control, inner, kept, &part)) {
    forward_to_replaced(control, WM_PAINT, reinterpret_cast<WPARAM>(dc), 0);
    EndPaint(control, &paint);
    return false;
  }
  const HDC snapshot = kept.dc();
  wash_white(snapshot, {0, 0, inner.right - inner.left, inner.bottom - inner.top});
  if (class_of(control) == ListClass::list_box && !is_owner_draw_listbox(control))
    paint_list_box_over(control, snapshot, client);
  else
    forward_to_replaced(control, WM_PAINT, reinterpret_cast<WPARAM>(snapshot), 0);
  if (dc) {
    spare_children(control, dc);
    BitBlt(dc, part.left, part.top, part.right - part.left, part.bottom - part.top, snapshot, part.left, part.top,
           SRCCOPY);
  }
  blit_part_to_canvas(control, snapshot, part);
  EndPaint(control, &paint);
  return true;
}

LRESULT on_paint(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
  // Moving the covers may have brought the frame's WM_NCPAINT; a frame still current is
  // not painted again, nor one painted earlier for what the control shows now: painting it
  // at every client paint cost most of the paint and drew over the scrollbar covers.
  const FramePass pass(hwnd);
  place_scroll_overlays(hwnd);
  if (!frame_current(hwnd) && !frame_still_current(hwnd)) repaint_frame(hwnd);
  ListSkinRecord* record = list_record(hwnd);
  const SkinWindowRecord* window = owner_of(hwnd);
  if (!record || !window) return forward_to_replaced(hwnd, message, wparam, lparam);
  const bool afresh = paints_afresh(record->needs_repaint, window->moving != 0, record->hover_notified != 0);
  const ListPaintRoute route = list_paint_route(class_of(hwnd), bn::skin::transparent_controls_enabled != 0, afresh,
                                                window->restored_from_minimise != 0);
  switch (route) {
    case ListPaintRoute::from_canvas: {
      // The copy goes through a DC of its own; the update region is validated here.
      restore_from_canvas(hwnd);
      ValidateRect(hwnd, nullptr);
      return 0;
    }
    case ListPaintRoute::tree_view:
      paint_tree(hwnd);
      if (ListSkinRecord* again = list_record(hwnd)) again->needs_repaint = 0;
      return DefWindowProcA(hwnd, message, wparam, lparam);
    case ListPaintRoute::wait_for_window: {
      PAINTSTRUCT paint;
      BeginPaint(hwnd, &paint);
      EndPaint(hwnd, &paint);
      return 0;
    }
    case ListPaintRoute::snapshot: {
      // The canvas is the paint's own while it runs, and goes back to the record after it
      // (freed with it when the record went meanwhile).
      bn::skin::Canvas kept = std::move(record->paint_snapshot);
      if (!paint_into_snapshot(hwnd, kept)) return 0;
      if (ListSkinRecord* again = list_record(hwnd)) {
        again->needs_repaint = 0;
        if (!again->paint_snapshot) again->paint_snapshot = std::move(kept);
      }
      return 0;
    }
    case ListPaintRoute::forward:
      break;
  }
  return forward_to_replaced(hwnd, message, wparam, lparam);
}

LRESULT on_erase(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
  const auto dc = reinterpret_cast<HDC>(wparam);
  switch (list_erase_answer(class_of(hwnd), is_owner_draw_listbox(hwnd), bn::skin::transparent_controls_enabled)) {
    case EraseAnswer::transparent:
      SetBkMode(dc, TRANSPARENT);
      return 1;
    case EraseAnswer::transparent_with_text_colour:
      SetBkMode(dc, TRANSPARENT);
      return static_cast<LRESULT>(SetTextColor(dc, static_cast<COLORREF>(reinterpret_cast<UINT_PTR>(
                                                       bn::win32::window_property(hwnd, kTextColourProperty)))));
    case EraseAnswer::forward:
      break;
  }
  return forward_to_replaced(hwnd, message, wparam, lparam);
}

// The frame is painted again at the next paint (shown, hidden, moved or restyled).
void forget_frame(HWND hwnd) {
  if (ListSkinRecord* record = list_record(hwnd)) record->painted_frame.reset();
}

void set_needs_repaint(HWND hwnd) {
  if (ListSkinRecord* record = list_record(hwnd)) record->needs_repaint = 1;
}

LRESULT scrolled(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam, bool vertical, bool horizontal) {
  set_needs_repaint(hwnd);
  if (bn::skin::transparent_controls_enabled) InvalidateRect(hwnd, nullptr, TRUE);
  const LRESULT result = forward_to_replaced(hwnd, message, wparam, lparam);
  repaint_scroll_overlays(hwnd, vertical, horizontal);
  return result;
}

}  // namespace

void install_list_controls(int window_index, HWND parent) {
  if (!bn::skin::skin_children_enabled || !parent || !bn::skin::window_record(window_index)) return;
  const bool transparent = bn::skin::transparent_controls_enabled != 0;
  const auto each = [parent](const char* cls, auto&& take) {
    for (HWND child = FindWindowExA(parent, nullptr, cls, nullptr); child;
         child = FindWindowExA(parent, child, cls, nullptr))
      take(child);
  };
  each("ListBox", [&](HWND c) {
    if (!taken(c)) register_list(window_index, c, true);
  });
  each("ComboBox", [&](HWND combo) {
    const HWND c = FindWindowExA(combo, nullptr, "ComboLBox", nullptr);
    if (c && !taken(c) && !owner_draw_bit(c)) register_list(window_index, c, false);
  });
  each(WC_LISTVIEWA, [&](HWND c) {
    if (taken(c) || owner_draw_bit(c)) return;
    if (transparent) SendMessageA(c, LVM_SETTEXTBKCOLOR, 0, static_cast<LPARAM>(CLR_NONE));
    register_list(window_index, c, true);
  });
  each(WC_TREEVIEWA, [&](HWND c) {
    if (taken(c)) return;
    if (transparent) SendMessageA(c, TVM_SETBKCOLOR, 0, static_cast<LPARAM>(kNativeContentKey));
    register_list(window_index, c, true);
  });
  each(WC_IPADDRESSA, [&](HWND c) {
    if (!taken(c)) register_list(window_index, c, false);
  });
  each(DATETIMEPICK_CLASSA, [&](HWND c) {
    if (!taken(c)) register_list(window_index, c, false);
  });
}

bool is_owner_draw_listbox(HWND control) {
  return class_name_of(control) == "ListBox" &&
         (GetWindowLongPtrA(control, GWL_STYLE) & (LBS_OWNERDRAWFIXED | LBS_OWNERDRAWVARIABLE)) != 0;
}

HDC list_background_snapshot(HWND control) {
  const RECT inner = edit_inner_rect(control);
  const HDC dc = background_dc(control, inner);
  wash_white(dc, {0, 0, inner.right - inner.left, inner.bottom - inner.top});
  return dc;
}

void paint_list_frame(int window_index, int record_index, std::optional<bool> hovered, std::optional<bool> focused) {
  const SkinWindowRecord* window = bn::skin::window_record(window_index);
  if (!window || record_index < 1 || record_index > static_cast<int>(window->list_records.size())) return;
  const ListSkinRecord& record = window->list_records[static_cast<std::size_t>(record_index) - 1];
  const HWND control = record.hwnd;
  if (!control || !IsWindow(control)) return;
  const bool is_hovered = hovered.value_or(record.hovered != 0);
  const bool is_focused = focused.value_or(record.focused != 0);
  const auto forget_or_keep = [&](std::optional<bn::skin::ListFrameStamp> stamp) {
    SkinWindowRecord* again = bn::skin::window_record(window_index);
    if (again && record_index <= static_cast<int>(again->list_records.size()))
      if (ListSkinRecord& entry = again->list_records[static_cast<std::size_t>(record_index) - 1]; entry.hwnd == control)
        entry.painted_frame = stamp;
  };
  forget_or_keep(std::nullopt);
  const RECT whole = whole_rect_of(control);
  const int w = whole.right, h = whole.bottom;
  const RECT inner = edit_inner_rect(control);
  const bool keyed_whole = class_of(control) == ListClass::combo_list || edit_border_kind(control) == 0;
  const FrameLine line =
      list_frame_line(is_hovered, is_focused, bn::skin::list_focus_frame_enabled != 0, w, h, bn::skin::theme_colour);
  // Inside the inner rectangle and out of the line's reach the image is all key colour,
  // left out of both copies: only the bands around that middle are drawn and copied.
  const int reach_left = line.box.x + line.pen_width + 1, reach_top = line.box.y + line.pen_width + 1;
  const int reach_right = w - (line.box.x + line.box.width) + line.pen_width + 1;
  const int reach_bottom = h - (line.box.y + line.box.height) + line.pen_width + 1;
  const RECT middle = keyed_whole ? RECT{}
                                  : RECT{std::max<LONG>(inner.left, reach_left), std::max<LONG>(inner.top, reach_top),
                                         std::min<LONG>(inner.right, w - reach_right),
                                         std::min<LONG>(inner.bottom, h - reach_bottom)};
  const HDC dc = background_dc(control, whole);
  if (!dc) return;
  const auto draw = [&](GdipGraphics& graphics) {
    if (keyed_whole) {
      graphics.clear(argb(kNativeContentKey));
      return;
    }
    graphics.set_clip_rect_i(0, 0, w, h);
    graphics.set_clip_rect_i(inner.left, inner.top, inner.right - inner.left, inner.bottom - inner.top,
                             bn::gdiplus::kCombineModeXor);
    GdipSolidBrush wash;
    if (!bn::skin::transparent_controls_enabled)
      graphics.clear(argb(kWhite));
    else if (wash.create(argb(kWhite, bn::skin::control_wash_alpha)))
      graphics.fill_rectangle_i(wash, 0, 0, w, h);
    graphics.reset_clip();
    graphics.set_clip_rect_i(inner.left, inner.top, inner.right - inner.left, inner.bottom - inner.top);
    graphics.clear(argb(kNativeContentKey));
    graphics.reset_clip();
    GdipPen pen;
    if (pen.create(argb(line.colour, line.alpha), static_cast<float>(line.pen_width)))
      graphics.draw_rectangle_i(pen, line.box.x, line.box.y, line.box.width, line.box.height);
  };
  if (const bn::win32::WindowDc window_dc(control, GetWindowDC(control)); window_dc) {
    ExcludeClipRect(window_dc, inner.left, inner.top, inner.right, inner.bottom);
    std::string key("list frame");
    bn::skin::append_key_bytes(key, keyed_whole);
    for (const RECT& part : {whole, inner}) bn::skin::append_key_bytes(key, part);
    bn::skin::append_key_bytes(key, bn::skin::transparent_controls_enabled);
    bn::skin::append_key_bytes(key, bn::skin::control_wash_alpha);
    bn::skin::append_key_bytes(key, line);
    draw_in_bands(
        dc, bands_around(w, h, middle), draw,
        [&](HDC band_dc, const RECT& band) {
          copy_keyed(window_dc, band.left, band.top, band.right - band.left, band.bottom - band.top, band_dc,
                     kNativeContentKey);
          composite_keyed_part(control, band_dc, band, 0, 0, kNativeContentKey);
        },
        key);
    forget_or_keep(frame_stamp_now(control, is_hovered, is_focused));
  }
  bn::skin::delete_memory_dc(dc);
}

namespace {

// The messages whose handling below reads the control's record. Finding it reads two window
// properties, each a round trip to the window server under Wine: the item messages of a long
// fill (thousands of them) are passed on without it.
bool reads_record(UINT message) {
  switch (message) {
    case WM_MOUSEHOVER:
    case WM_MOUSELEAVE:
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
    case WM_KEYDOWN:
    case WM_KEYUP:
    case WM_NCMOUSEMOVE:
    case WM_DESTROY: return true;
    case bn::forms::kControlTickMessage: return bn::skin::transparent_controls_enabled != 0;
    default: return false;
  }
}

}  // namespace

LRESULT CALLBACK list_control_proc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
  frame_pass_message(hwnd, message);
  ListSkinRecord* record = reads_record(message) ? list_record(hwnd) : nullptr;
  switch (message) {
    case WM_MOUSEMOVE:
      hover(hwnd);
      break;
    case WM_MOUSEHOVER:
      if (record) record->hover_notified = 1;
      break;
    case WM_MOUSELEAVE:
      if (record) record->hover_notified = 0;
      if (SkinWindowRecord* window = owner_of(hwnd)) window->hover_painted_index = 0;
      if (record) {
        record->hovered = 0;
        // A frame never drawn hovered (the pointer came and went without a hover paint)
        // is left as it stands: painting it again drew the same pixels.
        if (!frame_still_current(hwnd)) repaint_frame(hwnd, false);
      }
      break;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
      if (record) {
        record->focused = message == WM_SETFOCUS;
        repaint_frame(hwnd);
      }
      break;
    case WM_DESTROY:
      // A list that goes before its window (a clone) frees its kept canvas itself.
      if (record) record->paint_snapshot.reset();
      break;
    case WM_SHOWWINDOW:
      forget_frame(hwnd);
      place_scroll_overlays(hwnd);
      break;
    case WM_WINDOWPOSCHANGING:
      // A frame painted from here on is painted for the new place and style: the
      // non-client paint of a restyle (the list dropping its bar) comes before
      // WM_WINDOWPOSCHANGED, and a frame it painted is current.
      forget_frame(hwnd);
      break;
    case WM_WINDOWPOSCHANGED:
      if (!lparam || (reinterpret_cast<const WINDOWPOS*>(lparam)->flags & SWP_NOSENDCHANGING)) forget_frame(hwnd);
      [[fallthrough]];
    case WM_GETMINMAXINFO:
      place_scroll_overlays(hwnd);
      set_needs_repaint(hwnd);
      break;
    case WM_MOVE:
      if (bn::skin::transparent_controls_enabled) InvalidateRect(hwnd, nullptr, TRUE);
      break;
    case WM_SETTEXT:
      set_needs_repaint(hwnd);
      break;
    case WM_ERASEBKGND:
      return on_erase(hwnd, message, wparam, lparam);
    case WM_PAINT:
      return on_paint(hwnd, message, wparam, lparam);
    case WM_NCPAINT:
      // A frame still current is left alone when the region (a cover hidden over what is
      // client area now, as the list drops its bar) reaches none of the non-client area.
      if (inside_client(hwnd, wparam) && frame_still_current(hwnd)) return 0;
      DefWindowProcA(hwnd, message, wparam, lparam);
      repaint_frame(hwnd);
      frame_painted(hwnd);
      if (has_scrollbar_style(hwnd)) repaint_scroll_overlays(hwnd);
      return 0;
    case WM_VSCROLL:
      return scrolled(hwnd, message, wparam, lparam, true, false);
    case WM_HSCROLL:
      return scrolled(hwnd, message, wparam, lparam, false, true);
    case WM_MOUSEWHEEL:
      return scrolled(hwnd, message, wparam, lparam, true, true);
    case WM_KEYDOWN:
      if (record) {
        record->needs_repaint = 1;
        if (wparam >= VK_LEFT && wparam <= VK_DOWN) {
          record->arrow_key_down = 1;
          repaint_scroll_overlays(hwnd);
        }
      }
      break;
    case WM_KEYUP:
      if (record) {
        record->needs_repaint = 1;
        record->arrow_key_down = 0;
      }
      break;
    case bn::forms::kControlTickMessage:
      // An owner index outside the table names no record: the tick is only passed on.
      if (record && owner_of(hwnd) && bn::skin::transparent_controls_enabled && record->arrow_key_down) {
        record->needs_repaint = 1;
        InvalidateRect(hwnd, nullptr, FALSE);
      }
      break;
    case WM_NCLBUTTONDOWN:
      if (wparam == HTVSCROLL) repaint_scroll_overlays(hwnd, true, false);
      if (wparam == HTHSCROLL) repaint_scroll_overlays(hwnd, false, true);
      break;
    case WM_NCMOUSELEAVE: {
      // The native bars take their hot part off at the pointer's leaving by drawing
      // themselves again, over the covers: the covers are drawn back on top.
      const LRESULT result = forward_to_replaced(hwnd, message, wparam, lparam);
      if (has_scrollbar_style(hwnd)) repaint_scroll_overlays(hwnd);
      return result;
    }
    case WM_NCMOUSEMOVE:
      if (wparam == HTVSCROLL && has_vscroll_style(hwnd) && record && record->vscroll_overlay)
        paint_vscrollbar(hwnd, hit_test_vscroll(hwnd, lparam));
      if (wparam == HTHSCROLL && has_hscroll_style(hwnd) && record && record->hscroll_overlay)
        paint_hscrollbar(hwnd, hit_test_hscroll(hwnd, lparam));
      break;
    default:
      break;
  }
  return forward_to_replaced(hwnd, message, wparam, lparam);
}

}  // namespace bn::skin_controls
