// The tab strip's operations, window procedure and teardown on real windows.
#include <windowsx.h>

#include <utility>

#include "custom_controls/tab_strip.h"
#include "platform/win32/gdi.h"
#include "skin/memory_dc.h"
#include "skin/subclass.h"
#include "skin/teardown.h"
#include "skin/window_record.h"
#include "skin_controls/composition.h"
#include "skin_controls/services.h"

namespace bn::custom_controls {

namespace {

using bn::skin::kOwnerIndexProperty;
using bn::skin::kRecordIndexProperty;
using bn::skin::kReplacedProcProperty;

// The client rectangle's left edge is always 0, so its right edge is the width. If the call fails,
// the zeroed RECT gives 0.
int client_width(HWND hwnd) {
  RECT c{};
  GetClientRect(hwnd, &c);
  return c.right;
}

LRESULT forward(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
  // A selection handler run by apply may have destroyed the window before the message gets here,
  // and then there is nothing left to pass it to.
  if (!IsWindow(hwnd)) return 0;
  return bn::skin::call_replaced(hwnd, kReplacedProcProperty, tab_strip_wnd_proc, message, wparam, lparam);
}

// Every tab with a tooltip gets one tool, its id the tab's number.
void rebuild_tools(HWND hwnd, int old_count) {
  // A strip whose tooltip window does not exist has no tools to rebuild.
  TabStripRecord* s = tab_strip_record(hwnd);
  if (!s || !s->tooltip.get_hwnd()) return;
  // Tool ids are tab numbers, so the ids registered before a deletion no longer fit the tabs that
  // moved down. With four tabs before the deletion, ids 1 to 5 are removed and the three remaining
  // tabs are then registered afresh under 1 to 3, skipping those without text.
  for (int id = 1; id <= old_count + 1; ++id) s->tooltip.delete_tool(static_cast<UINT_PTR>(id));
  for (int k = 1; k <= s->count(); ++k) {
    if (s->tab(k).tooltip.empty()) continue;
    const Edges& e = s->tab(k).rect;
    s->tooltip.add_tool(RECT{e.left, e.top, e.right, e.bottom}, s->tab(k).tooltip, static_cast<UINT_PTR>(k));
  }
}

// Carries a decision out: the single-tab redraws, tracking and capture, then the handler
// (the record may be gone after it).
void apply(HWND hwnd, const TabEffects& fx) {
  // The handler comes last because it can run arbitrary code, including a detach or a
  // DestroyWindow. The drawing and mouse state must be settled by then.
  for (int k : fx.redraws) tab_strip_draw_tab(hwnd, k, nullptr);
  if (fx.track_leave) {
    // Windows cancels a TME_LEAVE request once it has posted WM_MOUSELEAVE, so a new one is needed
    // for the next time the pointer enters.
    TRACKMOUSEEVENT track{sizeof track, TME_LEAVE, hwnd, 0};
    TrackMouseEvent(&track);
  }
  // The capture is released only when this window holds it, so another window's capture stays
  // intact. ReleaseCapture sends WM_CAPTURECHANGED straight away, so the window procedure is
  // re-entered here before the handler runs.
  if (fx.release_capture && GetCapture() == hwnd) ReleaseCapture();
  if (fx.handler_tab > 0) {
    // Looked up afresh, since the steps above may have run code that changed the table.
    const TabStripRecord* s = tab_strip_record(hwnd);
    if (!s || !s->selection_handler) return;
    // The call uses a local copy, because the handler may replace itself or detach the strip, and
    // the record holding the original would change or vanish during the call.
    const StoredHandler handler = s->selection_handler;
    bn::skin::invoke_callback(handler, {fx.handler_tab});
  }
}

}  // namespace

// The window carries its record's position as a property, counted from 1, so property 3 leads to
// element 2 of the table. The handle comparison rejects a position that now belongs to another
// window. The pointer goes stale as soon as attach grows the table or detach erases from it, so
// fetch it again after any call that could do either.
TabStripRecord* tab_strip_record(HWND hwnd) {
  if (!hwnd) return nullptr;
  const int r = bn::skin::position_property(hwnd, kRecordIndexProperty);
  if (r < 1 || r > static_cast<int>(tab_strip_records.size())) return nullptr;
  TabStripRecord& record = tab_strip_records[static_cast<std::size_t>(r) - 1];
  return record.hwnd == hwnd ? &record : nullptr;
}

// --- Operations --------------------------------------------------------------------------
int tab_strip_attach(HWND window, int tab_width, int painter_style, int frame_style, int selectable,
                     Colorref colour1, int alpha1, Colorref colour2, int alpha2, int tab_gap, int tabs_reach_bottom,
                     int baseline) {
  // Returns the new record's position, counted from 1, or 0 when the handle is no window or
  // already has a strip.
  if (!window || !IsWindow(window)) return 0;
  for (const TabStripRecord& existing : tab_strip_records)
    if (existing.hwnd == window) return 0;  // a second subclassing would forward to itself
  tab_strip_records.emplace_back();
  const int position = static_cast<int>(tab_strip_records.size());
  TabStripRecord& s = tab_strip_records.back();
  s.hwnd = window;
  s.dirty = 1;
  bn::skin::set_position_property(window, kOwnerIndexProperty, bn::skin_controls::owner_window_index(window));
  // The property must be set before the subclassing below: the window procedure finds its record
  // through it, and without it would merely forward messages.
  bn::skin::set_position_property(window, kRecordIndexProperty, position);
  RECT client{};
  GetClientRect(window, &client);
  s.tooltip.create(window);
  s.frame_style = frame_style;
  s.tab_gap = tab_gap;
  s.selectable = selectable;
  s.colour1 = colour1;
  s.painter_style = painter_style;
  s.alpha1 = alpha1;
  s.colour2 = colour2;
  s.alpha2 = alpha2;
  s.tab_width = tab_width;
  s.tabs_reach_bottom = tabs_reach_bottom;
  s.baseline = baseline;
  // The client rectangle starts at 0, so bottom is the full height, and tabs begin as tall as the
  // window is now.
  s.tab_height = client.bottom;
  const WNDPROC old_proc = bn::skin::subclass(window, tab_strip_wnd_proc, kReplacedProcProperty);
  // The record is looked up again instead of going through s, which would dangle if the table had
  // changed meanwhile. WM_NCDESTROY and tab_strip_detach both depend on the procedure saved here.
  if (TabStripRecord* again = tab_strip_record(window)) again->old_proc = old_proc;
  return position;
}

// Returns 1 on success, not the new tab's number.
int tab_strip_add_tab(HWND hwnd, const std::string& caption, const Bytes& image, Colorref text_colour, int glow_colour,
                      const std::string& font_name, int font_size, int font_style, const std::string& tooltip) {
  TabStripRecord* s = tab_strip_record(hwnd);
  if (!s) return 0;
  RECT client{};
  GetClientRect(hwnd, &client);
  TabItem tab;
  tab.caption = caption;
  tab.image = image;
  tab.text_colour = text_colour;
  tab.glow_colour = glow_colour;
  tab.font_name = font_name;
  tab.font_size = font_size;
  tab.font_style = font_style;
  tab.tooltip = tooltip;
  const int n = add_tab(*s, std::move(tab), client.bottom, client.right);
  // The parameter is tested, not tab.tooltip, because tab has just been moved from. The tool needs
  // the rectangle that add_tab has given the stored tab.
  if (!tooltip.empty()) {
    const Edges& e = s->tab(n).rect;
    s->tooltip.add_tool(RECT{e.left, e.top, e.right, e.bottom}, tooltip, static_cast<UINT_PTR>(n));
  }
  return 1;
}

// A tab's stored text tells whether it has a tool: empty text removes the tool, new text over old
// text updates it, and the first text adds one at the tab's current rectangle.
int tab_strip_set_tab_tooltip(HWND hwnd, int index, const std::string& text) {
  TabStripRecord* s = tab_strip_record(hwnd);
  if (!s || !s->valid(index)) return 0;
  TabItem& tab = s->tab(index);
  const auto id = static_cast<UINT_PTR>(index);
  if (text.empty()) {
    tab.tooltip.clear();
    s->tooltip.delete_tool(id);
  } else if (!tab.tooltip.empty()) {
    tab.tooltip = text;
    s->tooltip.update_tool_text(id, text);
  } else {
    tab.tooltip = text;
    s->tooltip.add_tool(RECT{tab.rect.left, tab.rect.top, tab.rect.right, tab.rect.bottom}, text, id);
  }
  return 1;
}

// Index -1 addresses every tab, and an option left empty keeps the tab's present value. Index -1
// with just font_size 12 therefore resizes all captions and leaves fonts and colours alone. On a
// strip without tabs, -1 still succeeds.
int tab_strip_set_tab_text_style(HWND hwnd, int index, std::optional<std::string> font_name,
                                 std::optional<int> font_size, std::optional<int> font_style,
                                 std::optional<Colorref> text_colour, std::optional<int> glow_colour) {
  TabStripRecord* s = tab_strip_record(hwnd);
  if (!s || (index != -1 && !s->valid(index))) return 0;
  for (int k = 1; k <= s->count(); ++k) {
    if (index != -1 && k != index) continue;
    TabItem& tab = s->tab(k);
    if (font_name) tab.font_name = *font_name;
    if (font_size) tab.font_size = *font_size;
    if (font_style) tab.font_style = *font_style;
    if (text_colour) tab.text_colour = *text_colour;
    if (glow_colour) tab.glow_colour = *glow_colour;
  }
  tab_strip_invalidate(hwnd);
  return 1;
}

int tab_strip_delete_tab(HWND hwnd, int index) {
  TabStripRecord* s = tab_strip_record(hwnd);
  if (!s || !s->valid(index)) return 0;
  // Taken before the deletion, because rebuild_tools has to clear the ids that were in use until
  // now.
  const int old_count = s->count();
  delete_tab(*s, index, client_width(hwnd));
  rebuild_tools(hwnd, old_count);
  tab_strip_invalidate(hwnd);
  return 1;
}

int tab_strip_select_tab(HWND hwnd, int index) {
  TabStripRecord* s = tab_strip_record(hwnd);
  if (!s) return 0;
  TabEffects fx;
  // tab_select works on the record alone and lists the consequences in fx, which apply then
  // carries out. The result is kept in ok because s may be gone after the handler has run.
  const bool ok = tab_select(*s, index, static_cast<bool>(s->selection_handler), fx);
  apply(hwnd, fx);
  return ok ? 1 : 0;
}

// Gives 0 for an unknown window and for a strip that is not selectable. tab_strip_selected_index
// ignores the selectable setting and answers -1 for an unknown window.
int tab_strip_get_selected_tab(HWND hwnd) {
  const TabStripRecord* s = tab_strip_record(hwnd);
  return s && s->selectable ? tab_selected_index(*s) : 0;
}

// An empty handler switches the notifications off, since apply tests it before calling.
int tab_strip_set_selection_handler(HWND hwnd, StoredHandler handler) {
  TabStripRecord* s = tab_strip_record(hwnd);
  if (!s) return 0;
  s->selection_handler = std::move(handler);
  return 1;
}

// The record is updated before the paint is queued, because WM_PAINT decides from its dirty flag
// whether to draw anew or copy the cached picture. Nothing is drawn during this call.
void tab_strip_invalidate(HWND hwnd) {
  TabStripRecord* s = tab_strip_record(hwnd);
  if (!s) return;
  tab_invalidate(*s);
  InvalidateRect(hwnd, nullptr, FALSE);
}

int tab_strip_set_alpha(HWND hwnd, int alpha) {
  TabStripRecord* s = tab_strip_record(hwnd);
  if (!s) return 0;
  // This is the alpha that belongs to colour1, the same field tab_strip_set_colour1 writes.
  s->alpha1 = alpha;
  tab_strip_invalidate(hwnd);
  return 1;
}

// An unknown window or index gives an all-zero rectangle.
RECT tab_strip_get_tab_rect(HWND hwnd, int index) {
  const TabStripRecord* s = tab_strip_record(hwnd);
  if (!s || !s->valid(index)) return RECT{};
  const Edges& e = s->tab(index).rect;
  return RECT{e.left, e.top, e.right, e.bottom};
}

int tab_strip_set_auto_text_colour(HWND hwnd, int flag) {
  TabStripRecord* s = tab_strip_record(hwnd);
  if (!s) return 0;
  // Storing the flag requests no redraw here, unlike the colour setters.
  s->auto_text_colour = flag;
  return 1;
}

// The device context stays the property of the record, so the caller must not delete it or keep it
// beyond a detach.
HDC tab_strip_get_memory_dc(HWND hwnd) {
  const TabStripRecord* s = tab_strip_record(hwnd);
  return s ? s->cache_dc.get() : nullptr;
}

int tab_strip_set_colour1(HWND hwnd, std::optional<Colorref> colour, std::optional<int> alpha) {
  TabStripRecord* s = tab_strip_record(hwnd);
  if (!s) return 0;
  if (colour) s->colour1 = *colour;
  if (alpha) s->alpha1 = *alpha;
  tab_strip_invalidate(hwnd);
  return 1;
}

int tab_strip_set_colour2(HWND hwnd, std::optional<Colorref> colour, std::optional<int> alpha) {
  TabStripRecord* s = tab_strip_record(hwnd);
  if (!s) return 0;
  if (colour) s->colour2 = *colour;
  if (alpha) s->alpha2 = *alpha;
  tab_strip_invalidate(hwnd);
  return 1;
}

int tab_strip_set_auto_width(HWND hwnd, int flag) {
  TabStripRecord* s = tab_strip_record(hwnd);
  if (!s) return 0;
  s->auto_width = flag;
  // The widths have to be settled before the layout turns them into rectangles and moves the
  // tooltip areas. Both steps run for a zero flag too.
  tab_strip_auto_width(hwnd);
  tab_strip_layout(hwnd);
  tab_strip_invalidate(hwnd);
  return 1;
}

int tab_strip_selected_index(HWND hwnd) {
  const TabStripRecord* s = tab_strip_record(hwnd);
  return s ? tab_selected_index(*s) : -1;
}

// --- TabStrip's methods: the operations on the window the object holds ----------------------
int TabStrip::attach(HWND window, int tab_width, int painter_style, int frame_style, int selectable,
                     Colorref colour1, int alpha1, Colorref colour2, int alpha2, int tab_gap, int tabs_reach_bottom,
                     int baseline) {
  const int position = tab_strip_attach(window, tab_width, painter_style, frame_style, selectable, colour1,
                                        alpha1, colour2, alpha2, tab_gap, tabs_reach_bottom, baseline);
  // A failed attach leaves the object on its previous window. A successful one redirects it, while
  // a strip attached earlier stays on its own window.
  if (position) window_ = window;
  return position;
}

int TabStrip::add_tab(const std::string& caption, const Bytes& picture, Colorref colour, const std::string& font_name,
                      int size, int style, const std::string& tooltip, int glow_colour) {
  // The argument order differs: glow_colour comes last in the method but directly after the text
  // colour in the free function.
  return tab_strip_add_tab(window_, caption, picture, colour, glow_colour, font_name, size, style, tooltip);
}

int TabStrip::set_tab_tooltip(int index, const std::string& text) {
  return tab_strip_set_tab_tooltip(window_, index, text);
}

int TabStrip::set_tab_text_style(int index, std::optional<std::string> font_name, std::optional<int> font_size,
                                 std::optional<int> font_style, std::optional<Colorref> text_colour,
                                 std::optional<int> glow_colour) {
  return tab_strip_set_tab_text_style(window_, index, std::move(font_name), font_size, font_style, text_colour,
                                      glow_colour);
}

int TabStrip::delete_tab(int index) { return tab_strip_delete_tab(window_, index); }
int TabStrip::select_tab(int index) { return tab_strip_select_tab(window_, index); }
int TabStrip::get_selected_tab() const { return tab_strip_get_selected_tab(window_); }

int TabStrip::set_selection_handler(StoredHandler handler) {
  return tab_strip_set_selection_handler(window_, std::move(handler));
}

void TabStrip::redraw() { tab_strip_invalidate(window_); }
int TabStrip::set_alpha(int alpha) { return tab_strip_set_alpha(window_, alpha); }
RECT TabStrip::get_tab_rect(int index) const { return tab_strip_get_tab_rect(window_, index); }
int TabStrip::set_auto_text_colour(int flag) { return tab_strip_set_auto_text_colour(window_, flag); }
HDC TabStrip::get_memory_dc() const { return tab_strip_get_memory_dc(window_); }

int TabStrip::set_colour1(std::optional<Colorref> colour, std::optional<int> alpha) {
  return tab_strip_set_colour1(window_, colour, alpha);
}

int TabStrip::set_colour2(std::optional<Colorref> colour, std::optional<int> alpha) {
  return tab_strip_set_colour2(window_, colour, alpha);
}

int TabStrip::set_auto_width(int flag) { return tab_strip_set_auto_width(window_, flag); }
int TabStrip::selected_index() const { return tab_strip_selected_index(window_); }
// window_ keeps its value after this. Later calls through the object then find no record and
// return their failure values.
int TabStrip::detach() { return tab_strip_detach(window_); }

// --- Layout, hits and the window procedure ---------------------------------------------------
void tab_strip_layout(HWND hwnd) {
  TabStripRecord* s = tab_strip_record(hwnd);
  if (!s) return;
  tab_layout(*s);
  for (int k = 1; k <= s->count(); ++k) {
    const Edges& e = s->tab(k).rect;
    // The tooltip window keeps its own copy of the areas, so they must follow the tabs or tips
    // would appear over the old places.
    s->tooltip.set_tool_rect(static_cast<UINT_PTR>(k), RECT{e.left, e.top, e.right, e.bottom});
  }
}

void tab_strip_auto_width(HWND hwnd) {
  if (TabStripRecord* s = tab_strip_record(hwnd)) tab_auto_width(*s, client_width(hwnd));
}

int tab_strip_hit_test(HWND hwnd, LPARAM lparam) {
  const TabStripRecord* s = tab_strip_record(hwnd);
  // The macros keep the sign. While the mouse is captured the pointer can be left of the window,
  // and x = -5 would read as 65531 through LOWORD.
  return s ? tab_hit_test(*s, GET_X_LPARAM(lparam), GET_Y_LPARAM(lparam)) : 0;
}

// Shows the cached picture without redrawing it, and does nothing until there is one.
void tab_strip_present(HWND hwnd) {
  const TabStripRecord* s = tab_strip_record(hwnd);
  if (!s || !s->cache_dc) return;
  RECT client{};
  GetClientRect(hwnd, &client);
  {
    // The inner block ends the window's device context before the picture is copied on to the
    // owner's canvas.
    bn::win32::WindowDc dc(hwnd);
    BitBlt(dc, 0, 0, client.right, client.bottom, s->cache_dc, 0, 0, SRCCOPY);
  }
  if (bn::skin::window_record(bn::skin::position_property(hwnd, kOwnerIndexProperty)))
    bn::skin_controls::blit_to_canvas(hwnd, s->cache_dc);
}

int tab_strip_detach(HWND hwnd) {
  TabStripRecord* found = tab_strip_record(hwnd);
  if (!found) return 0;
  // The pointer difference counts from 0 and the table's positions from 1, so the third record
  // gives 2 here and is erased as 3. Erasing comes last because it invalidates found and shifts
  // the later records, whose windows need matching positions for tab_strip_record to accept them.
  const auto position = static_cast<std::size_t>(found - tab_strip_records.data());
  bn::skin::unsubclass(hwnd, tab_strip_wnd_proc, found->old_proc);
  found->tooltip.destroy_tooltip();
  bn::skin::erase_and_renumber(tab_strip_records, static_cast<int>(position) + 1, kRecordIndexProperty);
  return 1;
}

// Mouse messages are decided by the tab_on_ functions, which fill fx, and carried out by apply.
// Cases that break go on to the replaced procedure; those that return keep the message from it.
LRESULT CALLBACK tab_strip_wnd_proc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
  TabStripRecord* s = tab_strip_record(hwnd);
  if (!s) return forward(hwnd, message, wparam, lparam);
  TabEffects fx;
  const int x = GET_X_LPARAM(lparam), y = GET_Y_LPARAM(lparam);
  switch (message) {
    case WM_NCDESTROY: {
      // Copied first because the detach erases the record. This is the last message a window
      // receives, so the strip is taken down here and the message goes directly to the saved
      // procedure.
      const WNDPROC old = s->old_proc;
      tab_strip_detach(hwnd);
      return bn::skin::call_replaced(old, tab_strip_wnd_proc, hwnd, message, wparam, lparam);
    }
    case WM_WINDOWPOSCHANGING:
      bn::skin_controls::mark_container_dirty(hwnd);
      break;
    case WM_MOVE:
      s->dirty = 1;
      InvalidateRect(hwnd, nullptr, FALSE);
      break;
    case WM_ERASEBKGND:
      SetBkMode(reinterpret_cast<HDC>(wparam), TRANSPARENT);
      // Claiming the background as erased keeps the old picture on screen until WM_PAINT covers
      // it, which avoids flicker.
      return 1;
    case WM_PAINT: {
      // The scope spans both branches, so the update region is handled even when tab_strip_present
      // draws through a device context of its own.
      bn::win32::PaintScope paint(hwnd);
      if (s->dirty)
        tab_strip_paint(hwnd, paint);
      else
        tab_strip_present(hwnd);
      return 0;
    }
    case WM_SIZE:
      s->dirty = 1;
      // The tabs may move under the pointer, so the old hot tab no longer holds.
      s->hot_tab = 0;
      if (s->auto_width) {
        tab_strip_auto_width(hwnd);
        tab_strip_layout(hwnd);
      }
      break;
    case WM_MOUSEMOVE:
      tab_on_mouse_move(*s, x, y, fx);
      apply(hwnd, fx);
      break;
    case WM_MOUSELEAVE:
      tab_on_mouse_leave(*s, fx);
      apply(hwnd, fx);
      break;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:  // the second press of a quick pair is a press as well
      // Capture brings the button release here even when it happens outside the window. SetCapture
      // notifies the window losing the capture, which can run other code, hence the fresh lookup.
      SetCapture(hwnd);
      if ((s = tab_strip_record(hwnd))) {
        tab_on_button_down(*s, x, y, static_cast<bool>(s->selection_handler), fx);
        apply(hwnd, fx);  // the handler may destroy the strip: nothing of it is used after this
      }
      break;
    case WM_LBUTTONUP:
      tab_on_button_up(*s, fx);
      apply(hwnd, fx);
      break;
    case WM_CAPTURECHANGED:
      // lparam names the window gaining the capture. When that is this window, nothing was lost
      // and the press goes on.
      if (reinterpret_cast<HWND>(lparam) != hwnd) {
        tab_on_capture_lost(*s, fx);
        apply(hwnd, fx);
      }
      break;
    default:
      break;
  }
  return forward(hwnd, message, wparam, lparam);
}

}  // namespace bn::custom_controls
