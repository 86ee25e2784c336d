/*
 * Ties skinned child controls to their records through window properties, chains their messages to
 * the procedures they replaced and answers the common paint messages. subclass_control writes the
 * owner index and record position that owning_window_of and record_position_of read back, and the
 * hover functions need both to reach the window's hover pair. In both numbers 0 means none. A
 * chain of FramePass objects, headed by innermost_pass, holds for the life of each object whether
 * its control's frame is current and one background DC kept for reuse.
 */
#include "skin_controls/mechanics.h"

#include <cmath>
#include <map>
#include <string>

#include "platform/win32/gdi.h"
#include "skin/drawing.h"
#include "skin/memory_dc.h"
#include "skin/subclass.h"
#include "skin_controls/services.h"

namespace bn::skin_controls {

namespace {

using bn::skin::kOwnerIndexProperty;
using bn::skin::kRecordIndexProperty;
using bn::skin::kReplacedProcProperty;
using bn::skin::position_property;

constexpr int kDefaultFontSize = 12;
constexpr float kNoSize = 1e-7f;

// A null window has no style bits, so the has_*_style tests below answer false for it.
LONG_PTR style_of(HWND hwnd) { return hwnd ? GetWindowLongPtrA(hwnd, GWL_STYLE) : 0; }

// The window's hover pair in the portable form and back.
HoverPair pair_of(const SkinWindowRecord& record) {
  return {record.hover_current_index, record.hover_painted_index, static_cast<int>(record.hovered_control_kind)};
}
void store(SkinWindowRecord& record, const HoverPair& pair) {
  record.hover_current_index = pair.current_index;
  record.hover_painted_index = pair.painted_index;
  record.hovered_control_kind = static_cast<ControlHoverKind>(pair.kind);
}

}  // namespace

int owning_window_of(HWND control, bool generic) {
  if (!control) return 0;
  const char* name = generic ? bn::skin::kGenericOwnerProperty : kOwnerIndexProperty;
  // One property read: each is a round trip to the window server under Wine.
  if (const int index = position_property(control, name)) {
    // A stored index is final: if its record is gone or has no window the answer is 0, and the
    // lookup below is not tried.
    const SkinWindowRecord* record = bn::skin::window_record(index);
    return record && record->hwnd ? index : 0;
  }
  return bn::skin::window_index_of(control);
}

// Negative property values count as none, so callers need only test for zero.
int record_position_of(HWND control) {
  const int position = control ? position_property(control, kRecordIndexProperty) : 0;
  return position > 0 ? position : 0;
}

void subclass_control(HWND control, int window_index, int position, WNDPROC procedure) {
  // The properties first, so the procedure finds its record from its first message.
  bn::skin::set_position_property(control, kRecordIndexProperty, position);
  bn::skin::set_position_property(control, kOwnerIndexProperty, window_index);
  bn::skin::subclass(control, procedure, kReplacedProcProperty);
}

void install_children(int window_index, HWND parent, void (*statics)(int, HWND)) {
  // The statics step calls the pointer unchecked, so the order must leave that step out when no
  // function is given.
  for (const Installer step : installer_order(statics != nullptr)) {
    switch (step) {
      case Installer::push_buttons: install_push_buttons(window_index, parent); break;
      case Installer::check_and_radio_buttons: install_check_and_radio_buttons(window_index, parent); break;
      case Installer::edits_and_combos: install_edits_and_combos(window_index, parent); break;
      case Installer::trackbars: install_trackbars(window_index, parent); break;
      case Installer::progress_bars: install_progress_bars(window_index, parent); break;
      case Installer::list_controls: install_list_controls(window_index, parent); break;
      case Installer::updowns: install_updowns(window_index, parent); break;
      case Installer::headers: install_headers(window_index, parent); break;
      case Installer::statics: statics(window_index, parent); break;
      case Installer::toolbars: install_toolbars(window_index, parent); break;
    }
  }
}

LRESULT forward_to_replaced(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam, bool marks_container) {
  // Marked before the message goes on, so the container is already dirty while the replaced
  // procedure handles the move.
  if (message == WM_WINDOWPOSCHANGING && marks_container) mark_container_dirty(hwnd);
  // Every class procedure comes here; subclass never keeps a procedure as its own replaced one.
  return bn::skin::call_replaced(hwnd, kReplacedProcProperty, nullptr, message, wparam, lparam);
}

// An empty result means the message is not finished here and the caller must still pass it on; a
// value is the final answer.
std::optional<LRESULT> answer_painting_message(HWND hwnd, UINT message, WPARAM wparam, void (*repaint)(HWND),
                                               bool paints_frame) {
  switch (message) {
    case WM_ERASEBKGND:
      SetBkMode(reinterpret_cast<HDC>(wparam), TRANSPARENT);
      // Nonzero tells Windows the background is dealt with, so it is not erased before the control
      // paints.
      return 1;
    case WM_PAINT: {
      PAINTSTRUCT paint;
      // BeginPaint validates the update region; without the pair WM_PAINT would keep coming. The
      // painter receives the window, not this DC, so it has to get its own.
      BeginPaint(hwnd, &paint);
      repaint(hwnd);
      EndPaint(hwnd, &paint);
      return 0;
    }
    // Answered even when paints_frame is false, which keeps the native frame from being drawn.
    case WM_NCPAINT:
      if (paints_frame) repaint(hwnd);
      return 1;
    // Repaints but leaves the switch without an answer, so the replaced procedure still learns of
    // the move.
    case WM_MOVE:
      repaint(hwnd);
      break;
    default:
      break;
  }
  return std::nullopt;
}

// Works on a portable copy of the record's hover pair and writes it back; the result tells the
// caller whether to repaint. Without an owner record or a position nothing is tracked or changed.
bool hover_enter(HWND control, ControlHoverKind kind) {
  SkinWindowRecord* record = bn::skin::window_record(owning_window_of(control));
  const int position = record_position_of(control);
  if (!record || !position) return false;
  track_mouse_leave(control);
  HoverPair pair = pair_of(*record);
  const bool repaint = hover_move(pair, static_cast<int>(kind), position);
  store(*record, pair);
  return repaint;
}

// Windows drops a leave request once it has posted WM_MOUSELEAVE, so it has to be made again at
// each entry.
void track_mouse_leave(HWND control) {
  TRACKMOUSEEVENT track{};
  track.cbSize = sizeof track;
  track.dwFlags = TME_LEAVE;
  track.hwndTrack = control;
  TrackMouseEvent(&track);
}

void hover_leave(HWND control) {
  SkinWindowRecord* record = bn::skin::window_record(owning_window_of(control));
  if (!record || !record_position_of(control)) return;
  HoverPair pair = pair_of(*record);
  // The qualified name picks the overload that takes a pair, which does the actual state change.
  bn::skin_controls::hover_leave(pair);
  store(*record, pair);
}

// Walks up from the window itself, so a skinned window gives its own index and a child gives that
// of its nearest skinned ancestor. The desktop ends the walk.
int owner_window_index(HWND hwnd) {
  const HWND desktop = GetDesktopWindow();
  // Real parents only: GetParent of a popup is its owner, which is no container of it.
  for (HWND at = hwnd; at && at != desktop; at = GetAncestor(at, GA_PARENT))
    if (const int index = bn::skin::find_window_record(at)) return index;
  return 0;
}

std::string class_name_of(HWND hwnd) {
  char name[256] = {};
  const int length = hwnd && IsWindow(hwnd) ? GetClassNameA(hwnd, name, sizeof name) : 0;
  return std::string(name, static_cast<std::size_t>(length > 0 ? length : 0));
}

// Falls back in steps: no font handle, or one GDI+ rejects, gives the default name, size 12 and
// style 0, while an empty family name replaces only the name.
ControlFont control_font(HWND hwnd) {
  ControlFont font{bn::skin::kDefaultFont, kDefaultFontSize, 0};
  const auto handle = hwnd ? reinterpret_cast<HFONT>(SendMessageA(hwnd, WM_GETFONT, 0, 0)) : nullptr;
  if (!handle) return font;
  LOGFONTA described{};
  const bool describable = GetObjectA(handle, sizeof described, &described) == sizeof described;
  // What GDI+ makes of a font depends on its description alone (every control's DC has the
  // screen's resolution), and asking it costs about a millisecond: each description is
  // asked once. The fonts of a program are few; the cache starts again past a bound.
  constexpr std::size_t kMostFonts = 64;
  static std::map<std::string, ControlFont> known;
  // The raw bytes of the LOGFONTA are the key. A font that cannot be described gets an empty key,
  // which is neither looked up nor stored.
  const std::string key(reinterpret_cast<const char*>(&described), describable ? sizeof described : 0);
  if (const auto found = known.find(key); describable && found != known.end()) return found->second;
  bn::win32::WindowDc dc(hwnd);
  bn::gdiplus::GdipFont gdip_font;
  bn::gdiplus::GdipFontFamily family;
  // This failure returns before the cache is filled, so the same font is tried again at the next
  // call.
  if (!gdip_font.create_from_hdc_hfont(dc, handle)) return font;
  const float size = gdip_font.get_size();
  // The fraction is cut off, so 13.8 becomes 13; a size of practically zero becomes 12.
  font.size = std::fabs(size) < kNoSize ? kDefaultFontSize : static_cast<int>(size);
  font.style = gdip_font.get_style();
  if (gdip_font.get_family(family)) {
    std::string name = family.get_family_name();
    if (!name.empty()) font.name = std::move(name);
  }
  if (!describable) return font;
  // With 64 descriptions stored, the next new one empties the map and becomes its only entry.
  if (known.size() >= kMostFonts) known.clear();
  known.emplace(key, font);
  return font;
}

void mark_container_dirty(HWND child) {
  const HWND parent = child ? GetAncestor(child, GA_PARENT) : nullptr;
  if (!parent) return;
  const int owner = position_property(parent, kOwnerIndexProperty);
  SkinWindowRecord* record = bn::skin::window_record(owner);
  const int k = record ? bn::skin::find_container_record(owner, parent) : 0;
  // k counts from 1, hence the - 1 below. It is 0 when there is no record, so this test also
  // guards the dereference. Parents with the panel property are left unmarked.
  if (k < 1 || bn::win32::window_property(parent, kPanelIndexProperty)) return;
  record->container_records[static_cast<std::size_t>(k) - 1].child_moved = 1;
}

// Measured from the parent's window rectangle, not its client area: a child at (110, 80) on screen
// in a parent at (100, 50) gives left 10 and top 30. A null window or one with its own window
// record gives an empty rectangle.
RECT rect_in_parent(HWND hwnd) {
  RECT rect{};
  if (!hwnd || bn::skin::find_window_record(hwnd)) return rect;
  RECT parent{};
  GetWindowRect(GetAncestor(hwnd, GA_PARENT), &parent);
  GetWindowRect(hwnd, &rect);
  OffsetRect(&rect, -parent.left, -parent.top);
  return rect;
}

namespace {
// Head of a linked stack of live passes; each links to the one that was innermost before it.
FramePass* innermost_pass = nullptr;

// Searches from the inside out, so with several passes for one control the newest answers.
FramePass* pass_of(HWND control, FramePass* from) {
  for (FramePass* pass = from; pass; pass = pass->outer)
    if (pass->control == control) return pass;
  return nullptr;
}

void drop_kept_background(FramePass& pass) {
  if (pass.kept_background) bn::skin::delete_memory_dc(pass.kept_background);
  pass.kept_background = nullptr;
}
}  // namespace

// Passes must end in the reverse order of their creation, as scoped locals do, because the
// destructor simply restores outer as the head.
FramePass::FramePass(HWND hwnd) : control(hwnd), outer(innermost_pass) { innermost_pass = this; }
FramePass::~FramePass() {
  drop_kept_background(*this);
  innermost_pass = outer;
}

bool in_frame_pass(HWND control) { return control && pass_of(control, innermost_pass); }

void frame_painted(HWND control, bool painted) {
  if (FramePass* pass = control ? pass_of(control, innermost_pass) : nullptr) pass->frame_current = painted;
}

bool frame_current(HWND control) {
  const FramePass* pass = control ? pass_of(control, innermost_pass) : nullptr;
  return pass && pass->frame_current;
}

// A message other than these two may change what lies on screen, so it makes the frame stale and
// frees the kept background.
void frame_pass_message(HWND control, UINT message) {
  if (message == WM_NCPAINT || message == WM_ERASEBKGND) return;
  frame_painted(control, false);
  if (FramePass* pass = control ? pass_of(control, innermost_pass) : nullptr) drop_kept_background(*pass);
}

// True means the pass now owns the DC and will delete it; on false it stays with the caller. A
// background kept earlier is deleted first.
bool keep_background(HWND control, HDC dc, const RECT& rect) {
  FramePass* pass = control && dc ? pass_of(control, innermost_pass) : nullptr;
  if (!pass) return false;
  drop_kept_background(*pass);
  pass->kept_background = dc;
  pass->kept_rect = rect;
  return true;
}

HDC take_kept_background(HWND control, const RECT& rect) {
  FramePass* pass = control ? pass_of(control, innermost_pass) : nullptr;
  // Only an exactly equal rectangle matches; otherwise the DC stays with the pass.
  if (!pass || !pass->kept_background || !EqualRect(&pass->kept_rect, &rect)) return nullptr;
  const HDC dc = pass->kept_background;
  // Cleared so the pass no longer deletes it: the caller now owns the DC.
  pass->kept_background = nullptr;
  return dc;
}

bool has_vscroll_style(HWND hwnd) { return (style_of(hwnd) & WS_VSCROLL) != 0; }
bool has_hscroll_style(HWND hwnd) { return (style_of(hwnd) & WS_HSCROLL) != 0; }
bool has_scrollbar_style(HWND hwnd) { return has_vscroll_style(hwnd) || has_hscroll_style(hwnd); }
// Tests the window's own bit only; unlike IsWindowVisible it ignores hidden ancestors.
bool has_visible_style(HWND hwnd) { return (style_of(hwnd) & WS_VISIBLE) != 0; }

// Strokes the path once for each width from 1 to count. With count 3 the pixels on the path are
// covered three times and the outermost only by the widest stroke, so a translucent alpha fades
// outwards.
void draw_path_glow(bn::gdiplus::GdipGraphics& graphics, const bn::gdiplus::GdipPath& path, int count,
                    Colorref colour, int alpha) {
  bn::gdiplus::GdipPen pen;
  if (count < 1 || !pen.create(bn::skin::argb(colour, alpha), 1.0f)) return;
  for (int width = 1; width <= count; ++width) {
    pen.set_width(static_cast<float>(width));
    graphics.draw_path(pen, path);
  }
}

}  // namespace bn::skin_controls
