// Skinned Edits: their installer (with the ComboBoxes'), procedure, frame, border, client
// background and the bitmap behind their text.
#include <algorithm>
#include <string>
#include <vector>

#include "platform/win32/gdi.h"
#include "skin/memory_dc.h"
#include "skin/paint_memo.h"
#include "skin/subclass.h"
#include "skin/teardown.h"
#include "skin/theme.h"
#include "skin_controls/composition.h"
#include "skin_controls/edit_logic.h"
#include "skin_controls/edits_lists.h"
#include "skin_controls/services.h"

namespace bn::skin_controls {

namespace {

using bn::gdiplus::GdipGraphics;
using bn::gdiplus::GdipPen;
using bn::gdiplus::GdipSolidBrush;

// Subclasses the Edits and ComboBoxes of a skinned window and paints the Edits' frame and
// background over what lies behind them. Installation gives a control a record in its window,
// keeps its former procedure there and puts the skin's own in place; from then on edit_proc sees
// the messages first and hands most of them on. Focus, button and hover state live in the window
// record, and the painters read them unless the caller passes a state. A background painted for an
// erase is offered for reuse by the text brush asked for next. Controls are named by 1-based
// positions, so 0 means no record.
constexpr const char* kEditClass = "Edit";
constexpr const char* kComboClass = "ComboBox";
constexpr Colorref kWhite = 0xFFFFFF;

std::uint32_t style_bits(HWND hwnd) { return static_cast<std::uint32_t>(GetWindowLongPtrA(hwnd, GWL_STYLE)); }
std::uint32_t ex_style_bits(HWND hwnd) { return static_cast<std::uint32_t>(GetWindowLongPtrA(hwnd, GWL_EXSTYLE)); }

// Null when the Edit names no record of its own, so callers test the result. The pointer leads
// into a vector that take_slot may grow; do not hold it across a registration.
EditSkinRecord* edit_record(HWND edit) { return record_of_control(&SkinWindowRecord::edit_records, edit); }

// Puts the Edit in the blank first record or a new one, with covers over its bars when
// `with_overlays`, and subclasses it.
void register_edit(int window_index, HWND edit, bool with_overlays) {
  // The covers are created before the window record is looked up, so no record pointer is held
  // while windows are being created.
  HWND vertical = nullptr, horizontal = nullptr;
  if (with_overlays) {
    const bool visible = has_visible_style(edit);
    if (has_vscroll_style(edit)) vertical = create_vscroll_overlay(edit, visible);
    if (has_hscroll_style(edit)) horizontal = create_hscroll_overlay(edit, visible);
  }
  SkinWindowRecord* window = bn::skin::window_record(window_index);
  if (!window) return;
  // take_slot gives a 1-based position, hence the minus one below. It may append to the vector,
  // which ends the validity of earlier references into edit_records.
  const std::size_t position = take_slot(window->edit_records);
  EditSkinRecord& record = window->edit_records[position - 1];
  record.hwnd = edit;
  record.vscroll_overlay = vertical;
  record.hscroll_overlay = horizontal;
  // Has to be read before subclass_control below; afterwards the current procedure would be
  // edit_proc itself.
  record.old_proc = bn::skin::current_procedure(edit);
  // A null property reads back as colour 0 in answer_text_background, so the text starts out
  // black.
  bn::win32::set_window_property(edit, kTextColourProperty, nullptr);
  subclass_control(edit, window_index, static_cast<int>(position), edit_proc);
}

// The ComboBox's window text made the selected item's (a failed length leaves it).
void take_selected_text(HWND combo) {
  const LRESULT selected = SendMessageA(combo, CB_GETCURSEL, 0, 0);
  // CB_GETCURSEL answers a negative value when nothing is selected; the window text then stays as
  // it is.
  if (selected < 0) return;
  const LRESULT length = SendMessageA(combo, CB_GETLBTEXTLEN, static_cast<WPARAM>(selected), 0);
  if (length < 0) return;
  // CB_GETLBTEXT also writes a terminating null, so a 5-character item needs 6 bytes; the resize
  // below takes the extra one off again.
  std::string text(static_cast<std::size_t>(length) + 1, '\0');
  if (SendMessageA(combo, CB_GETLBTEXT, static_cast<WPARAM>(selected), reinterpret_cast<LPARAM>(text.data())) < 0)
    return;
  text.resize(static_cast<std::size_t>(length));
  SendMessageA(combo, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()));
}

void register_combo(int window_index, HWND combo) {
  // Done before subclassing, so these messages do not pass through combo_proc.
  take_selected_text(combo);
  SkinWindowRecord* window = bn::skin::window_record(window_index);
  if (!window) return;
  const std::size_t position = take_slot(window->combo_records);
  ComboSkinRecord& record = window->combo_records[position - 1];
  record.hwnd = combo;
  record.old_proc = bn::skin::current_procedure(combo);
  subclass_control(combo, window_index, static_cast<int>(position), combo_proc);
  // The ComboBox's inner Edit is not a direct child of the skinned parent, so the Edit loop of
  // install_edits_and_combos does not reach it. It is registered here, without scrollbar covers,
  // and left out when transparent controls are off or its procedure is already replaced.
  const HWND edit = FindWindowExA(combo, nullptr, kEditClass, nullptr);
  if (edit && bn::skin::transparent_controls_enabled &&
      !bn::win32::window_property(edit, bn::skin::kReplacedProcProperty))
    register_edit(window_index, edit, false);
}

// TRUE asks for an erase as well, so a transparent Edit gets WM_ERASEBKGND and its background is
// laid down afresh before the text.
void invalidate(HWND hwnd) { InvalidateRect(hwnd, nullptr, TRUE); }

// The hover step: the frame painted hovered once per entry.
void edit_hover(HWND edit) {
  const int position = record_position_of(edit);
  const auto parent = reinterpret_cast<WindowKey>(GetParent(edit));
  // track_hover calls the step after it has found the window record and a record position, which
  // is why the lambda uses the window pointer untested.
  const bool repaint = track_hover(edit, 0, [&](HoverPair& pair) {
    SkinWindowRecord* window = bn::skin::window_record(owning_window_of(edit));
    auto painted_parent = reinterpret_cast<WindowKey>(window->hovered_edit_parent);
    const bool paint = edit_hover_move(pair, painted_parent, position, parent);
    // The parent is stored along with the pair, since edit_hover_move needs both to tell whether
    // this Edit is the one already painted hovered.
    window->hovered_edit_parent = reinterpret_cast<HWND>(painted_parent);
    return paint;
  });
  // Hover is passed in explicitly, so this paint does not depend on the record's hovered field;
  // focus still comes from the record.
  if (repaint) paint_edit_frame(edit, std::nullopt, true);
}

void hover_leave_edit(HWND edit) {
  // With the painted index at 0 the next mouse move counts as a new entry and paints the hover
  // look again.
  if (SkinWindowRecord* window = bn::skin::window_record(owning_window_of(edit))) window->hover_painted_index = 0;
}

void set_focus_flag(HWND edit, int focused) {
  if (EditSkinRecord* record = edit_record(edit)) record->focused = focused;
}

bool button_is_down(HWND edit) {
  const EditSkinRecord* record = edit_record(edit);
  return record && record->button_down;
}

void set_button_down(HWND edit, int down) {
  if (EditSkinRecord* record = edit_record(edit)) record->button_down = down;
}

}  // namespace

// Works on a copy of the window's hover state: the step changes the copy, and the copy is written
// back afterwards. Edits pass flags 0; other flags are added to TME_LEAVE.
bool track_hover(HWND control, DWORD flags, const std::function<bool(HoverPair&)>& step) {
  SkinWindowRecord* window = bn::skin::window_record(owning_window_of(control));
  if (!window || !record_position_of(control)) return false;
  TRACKMOUSEEVENT track{};
  track.cbSize = sizeof track;
  track.dwFlags = TME_LEAVE | flags;
  track.hwndTrack = control;
  // Windows drops the request once it has sent WM_MOUSELEAVE, so it is made again on every move
  // that gets this far.
  TrackMouseEvent(&track);
  HoverPair pair{window->hover_current_index, window->hover_painted_index,
                 static_cast<int>(window->hovered_control_kind)};
  const bool repaint = step(pair);
  // The step may read the record; look it up again before writing the pair back.
  window = bn::skin::window_record(owning_window_of(control));
  // If the record went away during the step there is nowhere to store the pair, and no hover look
  // is asked for.
  if (!window) return false;
  window->hover_current_index = pair.current_index;
  window->hover_painted_index = pair.painted_index;
  window->hovered_control_kind = static_cast<ControlHoverKind>(pair.kind);
  return repaint;
}

void install_edits_and_combos(int window_index, HWND parent) {
  if (!bn::skin::skin_children_enabled || !parent || !bn::skin::window_record(window_index)) return;
  // FindWindowExA continues after the child passed to it, so the loop walks the direct children of
  // this class; deeper descendants are not visited.
  for (HWND edit = FindWindowExA(parent, nullptr, kEditClass, nullptr); edit;
       edit = FindWindowExA(parent, edit, kEditClass, nullptr)) {
    // Either sign of an earlier installation skips the Edit, so calling the installer again picks
    // up controls added since without subclassing the old ones twice.
    if (find_edit_record(window_index, edit) || bn::win32::window_property(edit, bn::skin::kReplacedProcProperty))
      continue;
    register_edit(window_index, edit, true);
  }
  for (HWND combo = FindWindowExA(parent, nullptr, kComboClass, nullptr); combo;
       combo = FindWindowExA(parent, combo, kComboClass, nullptr)) {
    if (bn::win32::window_property(combo, bn::skin::kReplacedProcProperty)) continue;
    register_combo(window_index, combo);
  }
}

int find_edit_record(int window_index, HWND control) {
  const SkinWindowRecord* window = bn::skin::window_record(window_index);
  // The null test matters: a blank record holds a null hwnd and would otherwise match a null
  // control.
  if (!window || !control) return 0;
  for (std::size_t p = 0; p < window->edit_records.size(); ++p)
    if (window->edit_records[p].hwnd == control) return static_cast<int>(p) + 1;
  return 0;
}

// Computed from sizes, not from the real client origin. A 100 x 30 window with a 79 x 26 client
// and a vertical scrollbar has 100 - 79 - 17 = 4 pixels left across and 4 down, so the result is
// left 2, top 2, right 81, bottom 28.
RECT edit_inner_rect(HWND hwnd) {
  RECT window{}, client{};
  GetWindowRect(hwnd, &window);
  GetClientRect(hwnd, &client);
  const Edges e =
      bn::skin_controls::edit_inner_rect({window.right - window.left, window.bottom - window.top, client.right,
                                          client.bottom, has_vscroll_style(hwnd), has_hscroll_style(hwnd)});
  return {e.left, e.top, e.right, e.bottom};
}

int edit_border_kind(HWND hwnd) {
  return static_cast<int>(bn::skin_controls::edit_border_kind(style_bits(hwnd), ex_style_bits(hwnd)));
}

// Needs an owning skinned window but no Edit record: without a record, absent states count as
// false and the border is still drawn.
void draw_edit_border(HWND edit, std::optional<bool> focused, std::optional<bool> hovered, GdipGraphics& graphics) {
  if (!owner_window_index(edit)) return;
  const int i = owner_window_index(edit);
  const int position = find_edit_record(i, edit);
  const EditSkinRecord* record =
      position ? &bn::skin::window_record(i)->edit_records[static_cast<std::size_t>(position) - 1] : nullptr;
  const bool is_focused = focused.value_or(record && record->focused);
  const bool is_hovered = hovered.value_or(record && record->hovered);
  const RECT whole = whole_rect_of(edit);
  const auto kind = static_cast<EditBorder>(edit_border_kind(edit));
  for (const BorderStroke& stroke :
       edit_border_rects(kind, is_focused, is_hovered, whole.right, whole.bottom, bn::skin::theme_colour)) {
    GdipPen pen;
    // A pen that cannot be created drops its own outline; the remaining ones are still drawn.
    if (pen.create(bn::skin::argb(stroke.colour, stroke.alpha), 1.0f))
      graphics.draw_rectangle_i(pen, stroke.box.x, stroke.box.y, stroke.box.width, stroke.box.height);
  }
}

// Paints in two steps: the bands around the middle are drawn with wash and outlines, then copied
// to the window and composited; the middle is composited without drawing on it. Without a record
// or a background nothing is painted.
void paint_edit_frame(HWND edit, std::optional<bool> focused, std::optional<bool> hovered) {
  const EditSkinRecord* record = edit_record(edit);
  if (!record) return;
  const bool is_focused = focused.value_or(record->focused != 0);
  const bool is_hovered = hovered.value_or(record->hovered != 0);
  const RECT whole = whole_rect_of(edit);
  const RECT inner = edit_inner_rect(edit);
  const int kind = edit_border_kind(edit);
  // No border, or no owning window, leaves the list empty; the wash around the client rectangle is
  // painted all the same.
  const std::vector<BorderStroke> strokes =
      kind && owner_window_index(edit)
          ? edit_border_rects(static_cast<EditBorder>(kind), is_focused, is_hovered, whole.right, whole.bottom,
                              bn::skin::theme_colour)
          : std::vector<BorderStroke>{};
  // Inside the inner rectangle and out of the strokes' reach the image is the background
  // as it came: the frame is drawn over the bands around that middle only.
  RECT middle = inner;
  for (const BorderStroke& stroke : strokes) {
    // Keeps two clear pixels between an outline and the middle. For a box at 0 with width 99 the
    // lines fall on columns 0 and 99; the middle then runs from 3 up to but not including 97, so
    // columns 1, 2, 97 and 98 stay with the bands.
    middle.left = std::max<LONG>(middle.left, stroke.box.x + 3);
    middle.top = std::max<LONG>(middle.top, stroke.box.y + 3);
    middle.right = std::min<LONG>(middle.right, stroke.box.x + stroke.box.width - 2);
    middle.bottom = std::min<LONG>(middle.bottom, stroke.box.y + stroke.box.height - 2);
  }
  // In a small Edit the limits can cross; an empty rectangle then stands for no middle, and the
  // last compositing step is skipped.
  if (!IntersectRect(&middle, &middle, &whole)) middle = {};
  const HDC dc = background_dc(edit, whole);
  if (!dc) return;
  const auto draw = [&](GdipGraphics& graphics) {
    graphics.set_clip_rect_i(0, 0, whole.right, whole.bottom);
    // Whole combined with inner by XOR leaves the ring between them. The client part stays
    // unwashed here because paint_edit_background washes it itself.
    graphics.set_clip_rect_i(inner.left, inner.top, inner.right - inner.left, inner.bottom - inner.top,
                             bn::gdiplus::kCombineModeXor);
    if (bn::skin::transparent_controls_enabled) {
      GdipSolidBrush wash;
      if (wash.create(bn::skin::argb(kWhite, bn::skin::control_wash_alpha)))
        graphics.fill_rectangle_i(wash, 0, 0, whole.right, whole.bottom);
    } else {
      // Clearing respects the clip, so the opaque white also stays in the ring.
      graphics.clear(bn::skin::argb(kWhite));
    }
    // The outlines are not limited to the ring, so the clip has to go before they are drawn.
    graphics.reset_clip();
    for (const BorderStroke& stroke : strokes) {
      GdipPen pen;
      if (pen.create(bn::skin::argb(stroke.colour, stroke.alpha), 1.0f))
        graphics.draw_rectangle_i(pen, stroke.box.x, stroke.box.y, stroke.box.width, stroke.box.height);
    }
  };
  if (const bn::win32::WindowDc window_dc(edit, GetWindowDC(edit)); window_dc) {
    // The window DC covers the client area too; without this exclusion the bands could overwrite
    // the text.
    ExcludeClipRect(window_dc, inner.left, inner.top, inner.right, inner.bottom);
    const std::vector<RECT> bands = bands_around(whole.right, whole.bottom, middle);
    // The key holds what the drawing depends on: both rectangles, the mode, the wash alpha and the
    // outlines. Anything new that draw reads has to be added, or different pictures would share a
    // key.
    std::string key("edit frame");
    for (const RECT& part : {whole, inner}) bn::skin::append_key_bytes(key, part);
    bn::skin::append_key_bytes(key, bn::skin::transparent_controls_enabled);
    bn::skin::append_key_bytes(key, bn::skin::control_wash_alpha);
    for (const BorderStroke& stroke : strokes) bn::skin::append_key_bytes(key, stroke);
    draw_in_bands(
        dc, bands, draw,
        [&](HDC band_dc, const RECT& band) {
          // A band's DC has its origin at the band's own corner, hence source (0, 0) while the
          // target uses window coordinates.
          BitBlt(window_dc, band.left, band.top, band.right - band.left, band.bottom - band.top, band_dc, 0, 0,
                 SRCCOPY);
          composite_keyed_part(edit, band_dc, band, 0, 0, kNativeContentKey);
        },
        key);
    // The middle, unless drawn with the rest, goes to the control canvas as it came.
    if (!IsRectEmpty(&middle) && !(bands.size() == 1 && EqualRect(&bands.front(), &whole)))
      composite_keyed_part(edit, dc, middle, middle.left, middle.top, kNativeContentKey);
  }
  bn::skin::delete_memory_dc(dc);
}

// The background DC covers just the inner rectangle, so its (0, 0) is the client origin: a given
// client DC takes it unshifted, while the window DC needs the inner offset.
void paint_edit_background(HWND edit, HDC dc, bool into_given_dc) {
  const RECT inner = edit_inner_rect(edit);
  const int w = inner.right - inner.left, h = inner.bottom - inner.top;
  const HDC background = background_dc(edit, inner);
  if (!background) return;
  wash_white(background, {0, 0, w, h});
  if (into_given_dc) {
    // With a null DC nothing is copied, but the picture is still made and offered to
    // keep_background.
    if (dc) BitBlt(dc, 0, 0, w, h, background, 0, 0, SRCCOPY);
  } else if (const bn::win32::WindowDc window_dc(edit, GetWindowDC(edit)); window_dc) {
    BitBlt(window_dc, inner.left, inner.top, w, h, background, 0, 0, SRCCOPY);
  }
  // The text background asked for next in this paint is the same picture.
  if (!keep_background(edit, background, inner)) bn::skin::delete_memory_dc(background);
}

HBITMAP make_background_bitmap(HWND control) {
  const SkinWindowRecord* window = bn::skin::window_record(owner_window_index(control));
  // Nothing to copy before the owner's first full repaint.
  if (!window || !window->canvas_dc) return nullptr;
  const RECT inner = edit_inner_rect(control);
  const int w = inner.right - inner.left, h = inner.bottom - inner.top;
  // The kept picture was washed by paint_edit_background, so it is used as it is; a second wash
  // would make it whiter than the erased background around the text.
  if (const HDC kept = take_kept_background(control, inner)) return dc_to_bitmap(kept, w, h);
  const HDC dc = background_dc(control, inner);
  if (!dc) return nullptr;
  wash_white(dc, {0, 0, w, h});
  return dc_to_bitmap(dc, w, h);
}

HBRUSH answer_text_background(HWND control, HDC dc) {
  // The property holds the colour itself in the handle's bits, not a pointer; an absent property
  // gives 0, black.
  SetTextColor(
      dc, static_cast<COLORREF>(reinterpret_cast<UINT_PTR>(bn::win32::window_property(control, kTextColourProperty))));
  SetBkMode(dc, TRANSPARENT);
  // The old pair goes first, so a failure further down leaves the control with no pair instead of
  // an outdated one.
  bn::skin::free_control_colours(control);
  bn::win32::GdiObject<HBITMAP> bitmap(make_background_bitmap(control));
  const HBRUSH brush = bitmap ? CreatePatternBrush(bitmap.get()) : nullptr;
  // The bitmap is still owned by its wrapper here and is freed on this return.
  if (!brush) return nullptr;
  bn::win32::set_window_property(control, bn::skin::kColourBrushProperty, brush);
  // Ownership of the bitmap passes to the property; from here free_control_colours is what frees
  // brush and bitmap together.
  bn::win32::set_window_property(control, bn::skin::kColourBitmapProperty, bitmap.release());
  return brush;
}

// Cases that break go on to the replaced procedure at the end, so their work happens before the
// native handling. Cases that need the native result first, such as scrolling, forward the message
// themselves and return.
LRESULT CALLBACK edit_proc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
  frame_pass_message(hwnd, message);
  const bool transparent = bn::skin::transparent_controls_enabled != 0;
  switch (message) {
    case WM_DESTROY:
      // The owner may have freed the pair already; freeing clears the properties.
      bn::skin::free_control_colours(hwnd);
      break;
    case WM_MOUSEMOVE:
      edit_hover(hwnd);
      // A move with the button held may be changing the selection, so the text is repainted along
      // with the covers.
      if (button_is_down(hwnd)) {
        if (!has_scrollbar_style(hwnd)) invalidate(hwnd);
        repaint_scroll_overlays(hwnd);
      }
      break;
    case WM_MOUSELEAVE:
      hover_leave_edit(hwnd);
      // No states are passed, so the frame returns to the look held in the record.
      paint_edit_frame(hwnd);
      break;
    case WM_SHOWWINDOW:
    case WM_WINDOWPOSCHANGED:
    case WM_GETMINMAXINFO:
      place_scroll_overlays(hwnd);
      break;
    case WM_MOVE:
      // What lies behind the Edit changes with its position, so the old background no longer fits.
      if (transparent) invalidate(hwnd);
      place_scroll_overlays(hwnd);
      break;
    case WM_ERASEBKGND:
      if (!transparent) break;
      SetBkMode(reinterpret_cast<HDC>(wparam), TRANSPARENT);
      paint_edit_background(hwnd, reinterpret_cast<HDC>(wparam), true);
      // Nonzero tells Windows the background is erased; the native procedure does not see the
      // message and cannot fill over it.
      return 1;
    case WM_PAINT: {
      paint_edit_frame(hwnd);
      // The WM_NCPAINT that BeginPaint sends first finds this frame current.
      const FramePass pass(hwnd);
      frame_painted(hwnd);
      // Forwarded inside the block so that pass lives until the native painting has finished.
      return forward_to_replaced(hwnd, message, wparam, lparam);
    }
    case WM_SETFOCUS:
      // Sets the flag without painting; later frame paints that are given no focus state read it.
      set_focus_flag(hwnd, 1);
      break;
    case WM_KILLFOCUS:
      set_focus_flag(hwnd, 0);
      if (record_position_of(hwnd) >= 1) {
        // An Edit inside a ComboBox has its frame redrawn at once, with hover forced off; other
        // Edits are invalidated and get theirs with the next WM_PAINT.
        if (class_name_of(GetParent(hwnd)) == kComboClass)
          paint_edit_frame(hwnd, std::nullopt, false);
        else
          invalidate(hwnd);
      }
      break;
    case WM_SETTEXT:
    case WM_MOUSEWHEEL:
    case WM_NCLBUTTONDOWN:
      repaint_scroll_overlays(hwnd);
      break;
    case WM_KEYDOWN:
      if (transparent && !has_scrollbar_style(hwnd)) invalidate(hwnd);
      repaint_scroll_overlays(hwnd);
      break;
    case WM_LBUTTONDOWN:
      set_button_down(hwnd, 1);
      if (transparent && !has_scrollbar_style(hwnd)) invalidate(hwnd);
      break;
    case WM_LBUTTONUP:
      set_button_down(hwnd, 0);
      break;
    case WM_VSCROLL:
    case WM_HSCROLL: {
      if (transparent) invalidate(hwnd);
      // The native scroll runs first, so the covers are repainted from the position after it, and
      // just for the bar that scrolled.
      const LRESULT result = forward_to_replaced(hwnd, message, wparam, lparam);
      repaint_scroll_overlays(hwnd, message == WM_VSCROLL, message == WM_HSCROLL);
      return result;
    }
    case WM_NCPAINT:
      // Skipped when the frame was painted just before, as in WM_PAINT, which saves drawing it
      // twice.
      if (!frame_current(hwnd)) paint_edit_frame(hwnd);
      // The native frame is drawn over it below.
      frame_painted(hwnd, false);
      if (has_scrollbar_style(hwnd)) repaint_scroll_overlays(hwnd);
      // Goes straight to DefWindowProcA, past the replaced procedure, with -1 in place of the
      // update region that came with the message.
      return DefWindowProcA(hwnd, WM_NCPAINT, static_cast<WPARAM>(-1), lparam);
    case WM_NCMOUSELEAVE: {
      // As a list's: the native bars drawn again at the pointer's leaving go under the covers.
      const LRESULT result = forward_to_replaced(hwnd, message, wparam, lparam);
      if (has_scrollbar_style(hwnd)) repaint_scroll_overlays(hwnd);
      return result;
    }
    case WM_NCMOUSEMOVE:
      if (const EditSkinRecord* record = edit_record(hwnd)) {
        // Both handles are copied before painting, so the record is not read again after the first
        // bar has been painted.
        const HWND vertical = record->vscroll_overlay, horizontal = record->hscroll_overlay;
        if (vertical) paint_vscrollbar(hwnd, hit_test_vscroll(hwnd, lparam));
        if (horizontal) paint_hscrollbar(hwnd, hit_test_hscroll(hwnd, lparam));
      }
      break;
    default:
      break;
  }
  return forward_to_replaced(hwnd, message, wparam, lparam);
}

}  // namespace bn::skin_controls
