// The navigation bar's window procedure: hover and fading, press and click, presenting
// the cached image, page windows following the bar, and the teardown.
#include <windowsx.h>

#include "custom_controls/nav_bar.h"
#include "platform/win32/gdi.h"
#include "skin/memory_dc.h"
#include "skin/subclass.h"
#include "skin/teardown.h"
#include "skin/window_record.h"
#include "skin_controls/composition.h"
#include "skin_controls/services.h"

namespace bn::custom_controls {

namespace {

// The window handle serves as timer id, which lets WM_TIMER tell the fade timer from other timers
// on the same window.
UINT_PTR fade_timer_id(HWND hwnd) { return reinterpret_cast<UINT_PTR>(hwnd); }

LRESULT forward(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
  // An event handler may have destroyed the window before the message is passed on.
  if (!IsWindow(hwnd)) return 0;
  return bn::skin::call_replaced(hwnd, bn::skin::kReplacedProcProperty, nav_bar_wnd_proc, message, wparam, lparam);
}

// Looks the record up afresh, so a bar that has gone in the meantime yields null and no window is
// touched.
HWND page_window_of(HWND hwnd, int item) {
  const NavBarRecord* bar = nav_bar_record(hwnd);
  return bar && bar->valid(item) ? reinterpret_cast<HWND>(bar->item(item).page_window) : nullptr;
}

void call_handler(HWND hwnd, StoredHandler NavBarRecord::*which, int item) {
  const NavBarRecord* bar = nav_bar_record(hwnd);
  if (!bar || !item || !(bar->*which)) return;
  const StoredHandler handler = bar->*which;  // the record may go while it runs
  bn::skin::invoke_callback(handler, {item});
}

}  // namespace

// Carries out what the bar logic has collected. The handlers come last because they may destroy
// the bar, and each step finds the record again through hwnd. If the first handler removes the
// bar, the second is not called.
void nav_bar_apply(HWND hwnd, const NavEffects& fx) {
  for (const DrawRequest& draw : fx.draws) nav_bar_draw_item(hwnd, draw.item, nullptr, draw.hot, draw.pressed, draw.alpha);
  if (const HWND page = page_window_of(hwnd, fx.hide_page_of)) ShowWindow(page, SW_HIDE);
  if (const HWND page = page_window_of(hwnd, fx.show_page_of)) ShowWindow(page, SW_SHOWNA);
  if (fx.start_timer) SetTimer(hwnd, fade_timer_id(hwnd), kFadeTimerMs, nullptr);
  if (fx.stop_timer) KillTimer(hwnd, fade_timer_id(hwnd));
  if (fx.track_mouse) {
    // The hover time is 1 ms, so WM_MOUSEHOVER follows almost as soon as the pointer rests.
    // Windows ends the tracking once it has reported, so it must be requested anew.
    TRACKMOUSEEVENT track{sizeof track, TME_HOVER | TME_LEAVE, hwnd, 1};
    TrackMouseEvent(&track);
  }
  call_handler(hwnd, &NavBarRecord::click_handler, fx.click_handler_item);
  call_handler(hwnd, &NavBarRecord::second_click_handler, fx.second_handler_item);
}

int nav_bar_hit_test(HWND hwnd, LPARAM lparam) {
  const NavBarRecord* bar = nav_bar_record(hwnd);
  // The macros keep the sign: with the mouse captured, coordinates left of or above the bar are
  // negative.
  return bar ? hit_test(*bar, GET_X_LPARAM(lparam), GET_Y_LPARAM(lparam)) : 0;
}

void nav_bar_track_hot(HWND hwnd, LPARAM lparam) {
  NavBarRecord* bar = nav_bar_record(hwnd);
  if (!bar) return;
  NavEffects fx;
  on_mouse_move(*bar, GET_X_LPARAM(lparam), GET_Y_LPARAM(lparam), fx);
  nav_bar_apply(hwnd, fx);
}

// The logic finishes with the record before any effect is applied, since applying may run a
// handler that invalidates the pointer.
void nav_bar_click(HWND hwnd, LPARAM lparam) {
  NavBarRecord* bar = nav_bar_record(hwnd);
  if (!bar) return;
  NavEffects fx;
  click(*bar, GET_X_LPARAM(lparam), GET_Y_LPARAM(lparam), fx);
  nav_bar_apply(hwnd, fx);
}

// Copies the existing image without drawing items, and does nothing while there is none.
void nav_bar_present(HWND hwnd) {
  const NavBarRecord* bar = nav_bar_record(hwnd);
  if (!bar || !bar->memory_dc) return;
  RECT client{};
  GetClientRect(hwnd, &client);
  {
    bn::win32::WindowDc dc(hwnd);
    BitBlt(dc, 0, 0, client.right, client.bottom, bar->memory_dc, 0, 0, SRCCOPY);
  }
  if (bn::skin::window_record(bn::skin::position_property(hwnd, bn::skin::kOwnerIndexProperty)))
    bn::skin_controls::blit_to_canvas(hwnd, bar->memory_dc);
}

int nav_bar_detach(HWND hwnd) {
  NavBarRecord* found = nav_bar_record(hwnd);
  if (!found) return 0;
  // Kept as an index because a pointer into the vector may dangle if records move while the pages
  // are undocked; the record is fetched again by position afterwards.
  const auto position = static_cast<std::size_t>(found - nav_bar_records.data());
  KillTimer(hwnd, fade_timer_id(hwnd));
  bn::skin::unsubclass(hwnd, nav_bar_wnd_proc, found->old_proc);
  undock_pages(hwnd, *found);
  NavBarRecord& bar = nav_bar_records[position];
  bar.tooltip.destroy_tooltip();
  // This call counts from 1, so position 0 is passed as 1. Removing a record shifts those behind
  // it, and the index properties of their windows must follow.
  bn::skin::erase_and_renumber(nav_bar_records, static_cast<int>(position) + 1, bn::skin::kRecordIndexProperty);
  return 1;
}

// Most messages are handled and then still passed to the replaced procedure; painting and
// background erasing end here.
LRESULT CALLBACK nav_bar_wnd_proc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
  NavBarRecord* bar = nav_bar_record(hwnd);
  if (!bar) return forward(hwnd, message, wparam, lparam);
  NavEffects fx;
  switch (message) {
    case WM_WINDOWPOSCHANGING:
      bn::skin_controls::mark_container_dirty(hwnd);
      break;
    case WM_MOVE:
      // The image contains what lies behind the bar, so a new position makes it stale.
      bar->dirty = 1;
      InvalidateRect(hwnd, nullptr, FALSE);
      nav_bar_place_pages(hwnd);
      break;
    case WM_NCDESTROY: {
      // Detaching erases the record, so the old procedure is saved first and then called directly.
      const WNDPROC old = bar->old_proc;
      nav_bar_detach(hwnd);
      return bn::skin::call_replaced(old, nav_bar_wnd_proc, hwnd, message, wparam, lparam);
    }
    case WM_PAINT: {
      // Spans both branches: the update region must be validated even when nav_bar_present draws
      // through its own DC, or Windows would keep sending WM_PAINT.
      bn::win32::PaintScope paint(hwnd);
      if (bar->dirty)
        nav_bar_paint(hwnd, paint);
      else
        nav_bar_present(hwnd);
      return 0;
    }
    case WM_MOUSEMOVE:
      nav_bar_track_hot(hwnd, lparam);
      break;
    case WM_MOUSEHOVER:
      on_mouse_hover(*bar, fx);
      nav_bar_apply(hwnd, fx);
      break;
    case WM_MOUSELEAVE:
      on_mouse_leave(*bar, fx);
      nav_bar_apply(hwnd, fx);
      break;
    case WM_TIMER:
      if (wparam != fade_timer_id(hwnd)) break;
      on_timer(*bar, fx);
      nav_bar_apply(hwnd, fx);
      break;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:  // a quick second press, on a window whose class has double clicks
      // Capture brings the button release here even when it happens outside the bar.
      SetCapture(hwnd);
      on_button_down(*bar, GET_X_LPARAM(lparam), GET_Y_LPARAM(lparam), fx);
      nav_bar_apply(hwnd, fx);
      break;
    case WM_LBUTTONUP:
      on_button_up(*bar, GET_X_LPARAM(lparam), GET_Y_LPARAM(lparam), fx);
      // This sends WM_CAPTURECHANGED back into this procedure before returning, so on_button_up
      // must already have settled the press and stored its effects in fx.
      ReleaseCapture();
      nav_bar_apply(hwnd, fx);  // the handler may destroy the bar: nothing of it is used after this
      break;
    case WM_CAPTURECHANGED:
      // The capture taken again by this window (a procedure under the bar's does so on a
      // press) is no loss.
      if (reinterpret_cast<HWND>(lparam) == hwnd) break;
      on_capture_lost(*bar, fx);
      nav_bar_apply(hwnd, fx);
      break;
    case WM_SIZE:
      // The cached image still has the old client size, so the next WM_PAINT must rebuild it.
      bar->dirty = 1;
      break;
    case WM_ERASEBKGND:
      SetBkMode(reinterpret_cast<HDC>(wparam), TRANSPARENT);
      // Reports the background as erased, which avoids a flash before the cached image is copied
      // over it.
      return 1;
    default:
      break;
  }
  return forward(hwnd, message, wparam, lparam);
}

}  // namespace bn::custom_controls
