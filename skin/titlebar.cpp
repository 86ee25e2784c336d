/*
 * Turns the mouse and timer messages of a skinned window into title-button, drag, resize and
 * bottom-bar actions. handle_title_bar_message sends each message to a helper, which reads the
 * window's record, asks the pure decision functions what to do and carries the answer out through
 * window calls. Hover state lives in the record, while the last hit and the press flag live in a
 * map keyed by window handle. Records are looked up by number, and that number can change while a
 * nested move or size loop runs, so a pointer or number must not be kept across such a call.
 */
#include "skin/titlebar.h"

#include <unordered_map>
#include <vector>

#include "skin/callback.h"
#include "skin/frame.h"
#include "skin/teardown.h"
#include "skin/titlebar_logic.h"
#include "skin/window_proc.h"
#include "skin/window_record.h"

namespace bn::skin {

namespace {

// Per window: the last title button hit, and whether the last left press was on one;
// forgotten when the window is unskinned.
struct TitleState {
  int hit = 0;
  bool pressed = false;
};
// Keyed by handle and not by record number, because records are renumbered when another window
// closes.
std::unordered_map<HWND, TitleState>& title_states() {
  static std::unordered_map<HWND, TitleState> states;
  return states;
}
constexpr DWORD kHoverTimeMs = 1;

// The cast to short keeps the sign: a point one pixel left of the client area arrives as 0xFFFF
// and must read as -1, not 65535.
int x_of(LPARAM lparam) { return static_cast<short>(LOWORD(lparam)); }
int y_of(LPARAM lparam) { return static_cast<short>(HIWORD(lparam)); }

TitleStrip strip_of(const SkinWindowRecord& r) {
  return {r.title_strip_x, r.title_strip_y, r.title_strip_width, r.title_strip_height};
}

// Keeps the order of title_buttons, so the 1-based number a hit test returns on these rectangles
// also indexes the record's buttons.
std::vector<ButtonRect> button_rects(const SkinWindowRecord& r) {
  std::vector<ButtonRect> rects;
  for (const TitleButtonRecord& b : r.title_buttons) rects.push_back({b.rect.x, b.rect.y, b.rect.width, b.rect.height});
  return rects;
}

HoverState hover_of(const SkinWindowRecord& r) {
  return {r.hovered_button,
          {r.fade_in.button, r.fade_in.step},
          {r.fade_out.button, r.fade_out.step},
          r.fade_timer_on,
          r.mouse_inside};
}

// The mirror of hover_of: a field added to HoverState has to be copied in both, or its change is
// lost after each event.
void store(SkinWindowRecord& r, const HoverState& s) {
  r.hovered_button = s.hovered_button;
  r.fade_in = {s.fade_in.button, s.fade_in.step};
  r.fade_out = {s.fade_out.button, s.fade_out.step};
  r.fade_timer_on = s.fade_timer_on;
  r.mouse_inside = s.mouse_inside;
}

UINT_PTR fade_timer_id(HWND hwnd) { return reinterpret_cast<UINT_PTR>(hwnd); }

// Starting a timer whose id is already in use on the window replaces it, so a repeated start never
// leaves two timers. The kill comes last, after the final repaints of the fade.
void carry_out(int i, HWND hwnd, const HoverActions& actions) {
  if (actions.track_mouse) {
    TRACKMOUSEEVENT track{};
    track.cbSize = sizeof track;
    track.dwFlags = TME_HOVER | TME_LEAVE;
    track.hwndTrack = hwnd;
    track.dwHoverTime = kHoverTimeMs;
    TrackMouseEvent(&track);
  }
  if (actions.start_timer) SetTimer(hwnd, fade_timer_id(hwnd), kFadeTimerMs, nullptr);
  for (const ButtonRepaint& repaint : actions.repaints)
    paint_title_button(i, repaint.button, nullptr, false, false, repaint.alpha);
  if (actions.kill_timer) KillTimer(hwnd, fade_timer_id(hwnd));
}

// Runs one hover transition on the window's record and carries its actions out.
template <class Step>
void hover_step(int i, HWND hwnd, Step step) {
  // The step works on a copy, which is stored before any window call is made; the record pointer
  // is not used after that.
  SkinWindowRecord* record = window_record(i);
  if (!record) return;
  HoverState state = hover_of(*record);
  const HoverActions actions = step(state, *record);
  store(*record, state);
  carry_out(i, hwnd, actions);
}

void set_title_hit(HWND hwnd, int button) {
  if (hwnd) title_states()[hwnd].hit = button;
}
void set_title_pressed(HWND hwnd, bool pressed) {
  if (hwnd) title_states()[hwnd].pressed = pressed;
}

// A stored handler is copied first: it may destroy the window and with it the record.
void run_handler(const StoredHandler& stored, std::initializer_list<std::int32_t> arguments) {
  if (!stored) return;
  const StoredHandler handler = stored;
  invoke_callback(handler, arguments);
}

// The member pointer picks the click, double-click or right-click handler, so the three events
// share one path. Item 0, meaning no hit, calls nothing.
void bar_handler(int i, int item, StoredHandler SkinWindowRecord::*which) {
  const SkinWindowRecord* record = window_record(i);
  if (record && item > 0) run_handler(record->*which, {item});
}

// The system's caption and sizing messages expect screen coordinates. With the client origin at
// (-100, 50), client point (5, 4) becomes (-95, 54); the WORD casts keep the low 16 bits, from
// which a signed read restores the -95.
LPARAM screen_point(HWND hwnd, LPARAM lparam) {
  POINT pt{x_of(lparam), y_of(lparam)};
  ClientToScreen(hwnd, &pt);
  return MAKELPARAM(static_cast<WORD>(pt.x), static_cast<WORD>(pt.y));
}

LPCSTR cursor_name(ResizeCursor cursor) {
  switch (cursor) {
    case ResizeCursor::west_east:
      return IDC_SIZEWE;
    case ResizeCursor::north_south:
      return IDC_SIZENS;
    case ResizeCursor::northwest_southeast:
      return IDC_SIZENWSE;
    case ResizeCursor::northeast_southwest:
      return IDC_SIZENESW;
    case ResizeCursor::none:
      break;
  }
  return nullptr;
}

void show_cursor_of(ResizeZone zone) {
  // For no zone the name is null and the current cursor is left alone.
  if (const LPCSTR name = cursor_name(zone_cursor(zone))) SetCursor(LoadCursorA(nullptr, name));
}

RECT client_of(HWND hwnd) {
  RECT client{};
  GetClientRect(hwnd, &client);
  return client;
}

void on_mouse_move(int i, HWND hwnd, LPARAM lparam) {
  const SkinWindowRecord* record = window_record(i);
  if (!record) return;
  const int hit = record->custom_frame ? hit_title_button(i, x_of(lparam), y_of(lparam)) : 0;
  const bool in_strip = point_in_title_strip(i, lparam) != 0;
  // Without a custom frame the remembered hit is left as it was, since the hit test was not run.
  if (record->custom_frame) set_title_hit(hwnd, hit);
  hover_step(i, hwnd, [&](HoverState& s, const SkinWindowRecord& r) {
    return hover_on_move(s, r.custom_frame != 0, in_strip, hit);
  });
  // Fetched again because hover_step has changed the record and painted in between.
  record = window_record(i);
  if (record && record->custom_frame && !record->maximised) set_resize_cursor(i, lparam, client_of(hwnd));
}

void on_press(int i, HWND hwnd, LPARAM lparam) {
  SkinWindowRecord* record = window_record(i);
  if (!record) return;
  // An empty slot does not count as running, so the next timer tick cannot paint the fade-in over
  // the pressed look.
  record->fade_in.button = 0;
  set_title_pressed(hwnd, false);
  if (record->custom_frame) {
    if (!record->maximised && !record->minimised) start_drag_or_resize(i, lparam, client_of(hwnd));
    // The move or size loop has run, and other skinned windows may have closed meanwhile:
    // the record is found again by its window, its number may have changed.
    if (!IsWindow(hwnd) || !(i = find_window_record(hwnd))) return;
    const int hit = hit_title_button(i, x_of(lparam), y_of(lparam));
    set_title_hit(hwnd, hit);
    if (hit > 0) {
      set_title_pressed(hwnd, true);
      paint_title_button(i, hit, nullptr, false, true);
    }
  }
  bar_handler(i, hit_status_item(i, x_of(lparam), y_of(lparam)), &SkinWindowRecord::bar_click_handler);
}

void on_release(int i, HWND hwnd) {
  const SkinWindowRecord* record = window_record(i);
  const auto found = title_states().find(hwnd);
  const bool pressed_here = found != title_states().end() && found->second.pressed;
  // Cleared before the button runs: its action may close the window and drop its title state, and
  // a write after that would insert a fresh entry for a dead handle.
  set_title_pressed(hwnd, false);
  if (!record || !record->custom_frame || !pressed_here) return;
  // This is the button found by the latest press or move, so pressing on button 2 and sliding to 3
  // runs 3, and sliding off the buttons leaves 0, which the range test rejects.
  const int button = last_title_button_hit(hwnd);
  if (button >= 1 && button <= static_cast<int>(record->title_buttons.size())) select_title_button(i, button);
}

// A bottom-bar item takes the double click first; otherwise a point in the header acts exactly
// like choosing the maximise button, and nothing happens when there is none.
void on_double_click(int i, LPARAM lparam) {
  const int item = hit_status_item(i, x_of(lparam), y_of(lparam));
  if (item > 0) {
    bar_handler(i, item, &SkinWindowRecord::bar_double_click_handler);
    return;
  }
  const SkinWindowRecord* record = window_record(i);
  if (!record || y_of(lparam) > record->header_height || !record->resizable) return;
  if (const int button = find_maximise_button(i)) select_title_button(i, button);
}

}  // namespace

LRESULT handle_title_bar_message(int i, HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
  switch (message) {
    case WM_MOUSEMOVE:
      on_mouse_move(i, hwnd, lparam);
      break;
    case WM_MOUSEHOVER:
      // Once set, further moves stop asking for tracking; leaving the window clears it, so the
      // next move asks again, as the system drops a tracking request when it reports the leave.
      if (SkinWindowRecord* record = window_record(i)) record->mouse_inside = 1;
      break;
    case WM_MOUSELEAVE:
      hover_step(i, hwnd, [](HoverState& s, const SkinWindowRecord& r) { return hover_on_leave(s, r.custom_frame); });
      break;
    case WM_TIMER:
      // Other timers of the window also arrive here and only pass through.
      if (wparam == fade_timer_id(hwnd))
        hover_step(i, hwnd, [](HoverState& s, const SkinWindowRecord&) { return hover_on_tick(s); });
      break;
    case WM_LBUTTONDOWN:
      on_press(i, hwnd, lparam);
      break;
    case WM_LBUTTONUP:
      on_release(i, hwnd);
      break;
    case WM_RBUTTONDOWN:
      bar_handler(i, hit_status_item(i, x_of(lparam), y_of(lparam)), &SkinWindowRecord::bar_right_click_handler);
      break;
    case WM_LBUTTONDBLCLK:
      on_double_click(i, lparam);
      break;
    default:
      break;
  }
  // Uses the handle, not the record number, which may be out of date after a handler or a nested
  // loop above.
  return forward_to_replaced(hwnd, message, wparam, lparam);
}

int point_in_title_strip(int i, LPARAM lparam) {
  const SkinWindowRecord* record = window_record(i);
  return record && point_in_title_strip(strip_of(*record), x_of(lparam), y_of(lparam)) ? 1 : 0;
}

int hit_title_button(int i, int x, int y) {
  const SkinWindowRecord* record = window_record(i);
  return record ? hit_title_button(strip_of(*record), button_rects(*record), x, y) : 0;
}

int find_maximise_button(int i) {
  const SkinWindowRecord* record = window_record(i);
  if (!record) return 0;
  for (std::size_t g = 0; g < record->title_buttons.size(); ++g)
    if (record->title_buttons[g].kind == TitleButtonKind::maximise) return static_cast<int>(g) + 1;
  return 0;
}

int hit_status_item(int i, int x, int y) {
  const SkinWindowRecord* record = window_record(i);
  return record ? hit_status_item(record->bar_height, record->bar_rect, record->bar_item_rects, x, y) : 0;
}

// Applies the choice in a fixed order: record fields first, then the stored handler, then the
// system command. The command is sent synchronously, so the new state must already be in the
// record when the window handles it. Kinds that call a handler carry no command, so nothing is
// sent to a window its handler may have destroyed.
void select_title_button(int i, int button) {
  SkinWindowRecord* record = window_record(i);
  if (!record || button < 1 || button > static_cast<int>(record->title_buttons.size())) return;
  TitleButtonRecord& b = record->title_buttons[static_cast<std::size_t>(button) - 1];
  const ButtonChoice choice = choose_title_button(static_cast<int>(b.kind), record->maximised != 0);
  if (choice.needs_full_repaint) record->needs_full_repaint = 1;
  if (choice.set_state) {
    record->maximised = choice.maximised;
    record->minimised = choice.minimised;
  }
  if (choice.set_tooltip) b.tooltip_text = choice.tooltip;
  // Copied now because the record may be gone once a handler has run.
  const HWND hwnd = record->hwnd;
  switch (choice.handler) {
    case ButtonHandler::custom:
      run_handler(b.handler, {});
      break;
    case ButtonHandler::main_menu:
      run_handler(record->main_menu_handler, {});
      break;
    case ButtonHandler::help:
      run_handler(record->help_handler, {});
      break;
    case ButtonHandler::none:
      break;
  }
  if (choice.command) SendMessageA(hwnd, WM_SYSCOMMAND, choice.command, 0);
}

void set_resize_cursor(int i, LPARAM lparam, const RECT& client) {
  const SkinWindowRecord* record = window_record(i);
  if (!record || !record->resizable) return;
  show_cursor_of(resize_zone(x_of(lparam), y_of(lparam), client.right, client.bottom, frame_border_width));
}

void start_drag_or_resize(int i, LPARAM lparam, const RECT& client) {
  SkinWindowRecord* record = window_record(i);
  if (!record) return;
  PressContext context;
  // A client rectangle starts at (0, 0), so its right and bottom are the width and height.
  context.client_width = client.right;
  context.client_height = client.bottom;
  context.border = frame_border_width;
  context.strip = strip_of(*record);
  context.header_height = record->header_height;
  context.custom_frame = record->custom_frame != 0;
  context.resizable = record->resizable != 0;
  context.maximised = record->maximised != 0;
  context.minimised = record->minimised != 0;
  const PressDecision decision = decide_press(context, x_of(lparam), y_of(lparam));
  const HWND hwnd = record->hwnd;
  // The loops start from the pressed point on screen, as a press of the system's own
  // caption or border would.
  if (decision.action == PressAction::drag) {
    SendMessageA(hwnd, WM_NCLBUTTONDOWN, HTCAPTION, screen_point(hwnd, lparam));
  } else if (decision.action == PressAction::resize) {
    // Set before the send, which returns only when the size loop has ended; by then the record may
    // have moved or gone.
    record->needs_full_repaint = 1;
    show_cursor_of(decision.zone);
    SendMessageA(hwnd, WM_SYSCOMMAND, size_command(decision.zone), screen_point(hwnd, lparam));
  }
}

int last_title_button_hit(HWND hwnd) {
  // Looks up without inserting, so asking about an unknown window adds no entry.
  const auto found = title_states().find(hwnd);
  return found == title_states().end() ? 0 : found->second.hit;
}

// Windows may reuse a handle, and a new window would otherwise start with the old one's hit and
// press flag.
void forget_title_state(HWND hwnd) { title_states().erase(hwnd); }

}  // namespace bn::skin
