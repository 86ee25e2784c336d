/*
 * Turns plain values into decisions about how list controls and headers are painted and react to
 * the mouse. For a list, the class name becomes a ListClass, which selects the erase answer and,
 * together with the result of paints_afresh, the paint route. The functions keep no state of their
 * own: the repaint flag, hover pair and header state belong to the caller and are updated by
 * reference. Where a hover or mouse-move step returns true, the caller has to repaint.
 */
#include "skin_controls/list_logic.h"

#include <string_view>
#include <utility>

namespace bn::skin_controls {

// The result lies between the two renderings, so a channel cannot spill into its neighbour. With
// 20 on black, 148 on white and 100 under, it is 20 + (12800 + 127) / 255 = 70. The 127 takes the
// sign of the difference because integer division truncates towards zero, so falling values round
// to nearest too.
std::uint32_t lay_over(std::uint32_t on_black, std::uint32_t on_white, std::uint32_t under) {
  std::uint32_t out = 0xFF000000u;
  for (int shift = 0; shift <= 16; shift += 8) {
    const auto b = static_cast<int>((on_black >> shift) & 0xFFu);
    const auto w = static_cast<int>((on_white >> shift) & 0xFFu);
    const auto u = static_cast<int>((under >> shift) & 0xFFu);
    const int channel = b + ((w - b) * u + (w >= b ? 127 : -127)) / 255;
    out |= static_cast<std::uint32_t>(channel) << shift;
  }
  return out;
}

namespace {

constexpr Colorref kWhite = 0xFFFFFF, kBlack = 0;
constexpr int kListHoverKind = 4;
constexpr int kFormatRight = 1, kFormatCentre = 2;

}  // namespace

ListClass list_class_of(std::string_view name) {
  static constexpr std::pair<std::string_view, ListClass> kClasses[] = {
      {"ListBox", ListClass::list_box},          {"ComboLBox", ListClass::combo_list},
      {"SysListView32", ListClass::list_view},   {"SysTreeView32", ListClass::tree_view},
      {"SysIPAddress32", ListClass::ip_address}, {"SysDateTimePick32", ListClass::date_time},
  };
  // Win32 class names compare without regard to case.
  const auto same = [](std::string_view a, std::string_view b) {
    // Equal lengths are required first, which keeps the index below within both names.
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
      const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
      if (lower(a[i]) != lower(b[i])) return false;
    }
    return true;
  };
  for (const auto& [known, cls] : kClasses)
    if (same(name, known)) return cls;
  return ListClass::other;
}

// Hover is tested before focus, so a focused control alone never gets the thick line. The sizes
// are reduced because an outline includes its far edge: at width 100 the thin line runs from x 0
// to 99.
FrameLine list_frame_line(bool hovered, bool focused, bool hover_frame_switch, int width, int height, Colorref theme) {
  if (hovered && hover_frame_switch) return {{1, 1, width - 2, height - 2}, 2, theme, 200};
  if (hovered || focused) return {{0, 0, width - 1, height - 1}, 1, theme, 200};
  return {{0, 0, width - 1, height - 1}, 1, kBlack, 90};
}

EraseAnswer list_erase_answer(ListClass cls, bool owner_drawn, bool transparency) {
  if (!transparency) return EraseAnswer::forward;
  switch (cls) {
    case ListClass::tree_view:
    case ListClass::list_view:
      return EraseAnswer::transparent;
    case ListClass::list_box:
      // An owner-drawn list box is left to its own erasing, though list_paint_route still sends it
      // through the snapshot.
      return owner_drawn ? EraseAnswer::forward : EraseAnswer::transparent;
    case ListClass::ip_address:
    case ListClass::date_time:
      return EraseAnswer::transparent_with_text_colour;
    default:
      return EraseAnswer::forward;
  }
}

// The flag is only ever raised here; the caller clears it after painting. During a drag without
// hover, a flag of 0 therefore means a copy, and a flag still at 1 means a fresh paint.
bool paints_afresh(int& needs_repaint, bool window_moving, bool hover_notified) {
  if (!window_moving || hover_notified) needs_repaint = 1;
  return needs_repaint != 0;
}

ListPaintRoute list_paint_route(ListClass cls, bool transparency, bool afresh, bool window_restoring) {
  // Tested before transparency, so the canvas copy is also used when transparency is off.
  if (!afresh) return ListPaintRoute::from_canvas;
  if (!transparency) return ListPaintRoute::forward;
  switch (cls) {
    case ListClass::tree_view:
      return ListPaintRoute::tree_view;
    case ListClass::list_view:
      return window_restoring ? ListPaintRoute::wait_for_window : ListPaintRoute::snapshot;
    case ListClass::list_box:
    case ListClass::date_time:
      return ListPaintRoute::snapshot;
    default:
      return ListPaintRoute::forward;
  }
}

bool list_hover_move(HoverPair& pair, int index) {
  pair.current_index = index;
  // A pair last used for another kind counts as changed even when the index matches. With 3
  // painted, a further move over 3 returns false and a move to 5 returns true.
  if (!((index > 0 && pair.painted_index != index) || pair.kind != kListHoverKind)) return false;
  pair.painted_index = index;
  pair.kind = kListHoverKind;
  return true;
}

int header_item_at(const std::vector<ItemSpan>& items, int x) {
  // For spans 0 to 100 and 100 to 200, x from 96 to 104 hits neither. A span narrower than 10
  // pixels can never be hit.
  for (std::size_t i = 0; i < items.size(); ++i)
    if (items[i].left + kHeaderDeadZone <= x && x <= items[i].right - kHeaderDeadZone) return static_cast<int>(i) + 1;
  return 0;
}

int header_painted_width(bool last_item, bool in_list_view, int left, int width, int list_client_right) {
  if (last_item && in_list_view && left + width < list_client_right) return list_client_right - left;
  return width;
}

int header_icon_x(int format, int width, int icon_width, int margin, int text_width) {
  // The fit is strict. With icon 16, margin 4 and text 40, a width of 100 gives x 44 right-aligned
  // and 20 centred, while a width of 60 falls back to the margin. If both format bits are set,
  // right wins.
  const bool fits = icon_width + margin + text_width < width;
  if ((format & kFormatRight) && fits) return width - icon_width - text_width;
  if ((format & kFormatCentre) && fits) return (width - icon_width - margin - text_width) / 2;
  return margin;
}

std::vector<TileFill> header_tile_fills(bool buttons, bool hot, bool pressed, Colorref theme) {
  std::vector<TileFill> fills;
  // The base comes first because later fills are laid over it; a header that is both hot and
  // pressed gets all three.
  fills.push_back(buttons ? TileFill{kWhite, 80, theme, 120} : TileFill{theme, 60, theme, 10});
  if (buttons && hot) fills.push_back({theme, 60, kBlack, 30});
  if (buttons && pressed) fills.push_back({kBlack, 30, kWhite, 120});
  return fills;
}

bool header_mouse_move(HeaderState& s, int item) {
  s.hovered = true;
  s.hot_item = item;
  // While a button is held, hot_item still follows the mouse but the painted item stays, so the
  // highlight does not wander during a press.
  if (item != s.painted_hot_item && item > 0 && !s.pressed) {
    s.painted_hot_item = item;
    return true;
  }
  if (item == 0) {
    s.painted_hot_item = 0;
    s.hovered = false;
    return true;
  }
  return false;
}

// The press state is kept: a button held as the mouse leaves stays recorded until
// header_button_up.
void header_mouse_leave(HeaderState& s) {
  s.painted_hot_item = 0;
  s.hot_item = 0;
  s.hovered = false;
}

void header_button_down(HeaderState& s) {
  s.pressed = true;
  // A press in a dead zone sets pressed but names no new item.
  if (s.hot_item > 0) s.pressed_item = s.hot_item;
}

void header_button_up(HeaderState& s) {
  s.pressed = false;
  s.pressed_item = 0;
}

}  // namespace bn::skin_controls
