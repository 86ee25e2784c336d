/*
 * Handles the messages of a skinned form and passes those it does not answer on to the procedure
 * it replaced. skinned_form_wnd_proc finds the window's record by index; the paint and size
 * handlers copy its flags into a PaintState, let a plan function decide, store the result and then
 * draw. A full repaint renders the frame, and the record's canvas then serves ordinary paints and
 * children that ask for their background. Handlers look the record up again by index after calls
 * that can remove it, because the old pointer may no longer hold.
 */
#include "skin/window_proc.h"

#include <commctrl.h>

#include <string>
#include <vector>

#include "platform/win32/gdi.h"
#include "platform/win32/window.h"
#include "skin/animation.h"
#include "skin/canvas.h"
#include "skin/frame.h"
#include "skin/menu.h"
#include "skin/services.h"
#include "skin/shadow.h"
#include "skin/subclass.h"
#include "skin/teardown.h"
#include "skin/theme.h"
#include "skin/titlebar.h"
#include "skin/trim.h"
#include "skin/window_logic.h"
#include "skin/window_record.h"

namespace bn::skin {

namespace {

constexpr const char* kTaskbarClass = "Shell_TrayWnd";

bool has_class(HWND hwnd, const char* name) {
  // lstrcmpiA ignores case, as Windows does when it matches class names. A null window belongs to
  // no class, so callers can pass the result of GetParent directly.
  return hwnd && lstrcmpiA(control_services().class_name_of(hwnd).c_str(), name) == 0;
}

PaintState paint_state_of(const SkinWindowRecord& r) {
  // The values are matched to PaintState's members by position. Nearly all are int, so a changed
  // order in either place would compile and silently swap flags.
  return {r.needs_full_repaint, r.keep_canvas_on_size, r.painted_since_show, r.hidden_once, r.erased_since_repaint,
          r.sizing,             r.minimised,           r.maximised,          r.restored_from_minimise};
}

void store(SkinWindowRecord& r, const PaintState& s) {
  // keep_canvas_on_size and sizing are not written back, because the plan functions only read
  // them. A step that changed either one would lose the change here.
  r.needs_full_repaint = s.needs_full_repaint;
  r.painted_since_show = s.painted_since_show;
  r.hidden_once = s.hidden_once;
  r.erased_since_repaint = s.erased_since_repaint;
  r.minimised = s.minimised;
  r.maximised = s.maximised;
  r.restored_from_minimise = s.restored_from_minimise;
}

// Runs one state transition on the window's record.
template <class Step>
auto with_state(SkinWindowRecord& record, Step step) {
  // The step works on a copy, and store then overwrites the record's fields with it. A step should
  // therefore only decide and leave drawing to the caller: flags changed directly in the record
  // meanwhile would be lost. It must also return a value, which is why void plans are wrapped in
  // lambdas that return 0.
  PaintState state = paint_state_of(record);
  auto result = step(state);
  store(record, state);
  return result;
}

// --- Paint cycle ---------------------------------------------------------------------------
LRESULT on_paint(int i, HWND hwnd, WPARAM wparam, LPARAM lparam) {
  {
    // The inner block ends this scope before DefWindowProcA receives WM_PAINT below.
    bn::win32::PaintScope paint(hwnd);
    SkinWindowRecord* record = window_record(i);
    const PaintPlan plan = with_state(*record, [](PaintState& s) { return plan_paint(s); });
    if (plan.step == PaintStep::full_repaint) {
      repaint_skinned_window(i, nullptr, true);
      if (plan.refresh_list_views) repaint_list_views(hwnd);
    } else if (plan.step == PaintStep::copy_canvas) {
      blit_canvas_to_window(i, paint.get());
      control_services().invalidate_transparent_children(hwnd);
    }
  }
  // The message goes to the default procedure and not to the replaced one, so the form's own
  // WM_PAINT code does not draw over the skin.
  return DefWindowProcA(hwnd, WM_PAINT, wparam, lparam);
}

void on_show(int i, HWND hwnd, bool shown) {
  SkinWindowRecord* record = window_record(i);
  const bool first_show = with_state(*record, [&](PaintState& s) { return plan_show(s, shown); });
  if (first_show) {
    bn::win32::PaintScope paint(hwnd);
    repaint_skinned_window(i, nullptr, true);
  }
  // The repaint above may have changed the records, so the pointer is fetched again and tested
  // before the shadow is touched.
  record = window_record(i);
  if (!record || !record->shadow_window) return;
  if (first_show && !record->maximised) {
    // SW_SHOWNA shows the shadow without activating it, so the form keeps the activation. A
    // maximised form gets no shadow on its first show.
    ShowWindow(record->shadow_window, SW_SHOWNA);
    place_shadow_window(i, std::nullopt);
  } else if (!first_show) {
    ShowWindow(record->shadow_window, SW_HIDE);
  }
}

void on_erase(int i, HWND hwnd, HDC dc) {
  SetBkMode(dc, TRANSPARENT);
  SkinWindowRecord* record = window_record(i);
  const bool canvas = record->control_canvas_dc != nullptr;
  // The state is stored before the canvas is put back, so an erase arriving during the restore
  // finds erased_since_repaint already set and does not restore a second time.
  if (with_state(*record, [&](PaintState& s) { return plan_erase(s, canvas); }))
    control_services().restore_from_canvas(hwnd, false, true, nullptr);
}

// A child that shows what lies behind it (the form run time's transparent label) asks its
// parent for it with WM_PRINTCLIENT into its own DC: it gets the frame's canvas, never the
// form's plain face. False before the first full repaint (nothing rendered yet).
bool print_canvas(int i, HWND hwnd, HDC dc) {
  const SkinWindowRecord* record = window_record(i);
  if (!record || !record->canvas_dc || !dc) return false;
  RECT client{};
  GetClientRect(hwnd, &client);
  // The canvas is copied from its origin to the DC's origin, so canvas and client coordinates are
  // the same. A child that wants only the part behind itself has to shift the DC's origin before
  // asking.
  BitBlt(dc, 0, 0, client.right, client.bottom, record->canvas_dc, 0, 0, SRCCOPY);
  return true;
}

void on_size(int i, HWND hwnd) {
  SkinWindowRecord* record = window_record(i);
  // While minimised the controls are not marked, as their layout is not on view. Marking can reach
  // other code, hence the second lookup below.
  if (!record->minimised) mark_window_controls_dirty(hwnd, false);
  record = window_record(i);
  if (!record) return;
  // The title buttons may move with the new size, so a remembered hover could name a button that
  // is no longer under the mouse.
  record->hovered_button = 0;
  RECT client{};
  GetClientRect(hwnd, &client);
  // Without a canvas there is nothing of an old size to show, so the answer is false. With an 800
  // x 600 canvas and a client area now 820 x 600 it is true, and even the first size then follows
  // the ordinary repaint rule.
  const bool canvas_size_differs =
      record->canvas_dc && (client.right != record->client_width || client.bottom != record->client_height);
  with_state(*record, [&](PaintState& s) {
    plan_size(s, first_size_pending, canvas_size_differs);
    return 0;
  });
  layout_docked_windows(i);
}

void show_shadow_for_state(const SkinWindowRecord& record) {
  if (record.shadow_window) ShowWindow(record.shadow_window, record.maximised ? SW_HIDE : SW_SHOWNA);
}

void on_system_command(int i, WPARAM command) {
  SkinWindowRecord* record = window_record(i);
  SystemCommand kind = SystemCommand::other;
  if (command == SC_MAXIMIZE) kind = SystemCommand::maximise;
  if (command == SC_RESTORE) kind = SystemCommand::restore;
  if (command == SC_MINIMIZE) kind = SystemCommand::minimise;
  // This runs before the message is forwarded, so the size and paint messages that the command
  // causes already find the new minimised and maximised flags.
  with_state(*record, [&](PaintState& s) {
    plan_system_command(s, kind);
    return 0;
  });
  if (!record->shadow_window) return;
  if (kind == SystemCommand::maximise || kind == SystemCommand::minimise) ShowWindow(record->shadow_window, SW_HIDE);
  if (kind == SystemCommand::restore) show_shadow_for_state(*record);
}

void on_query_open(int i) {
  SkinWindowRecord* record = window_record(i);
  // Windows asks this before it opens an icon. Clearing minimised now lets the paints that follow
  // draw again, and restored_from_minimise makes the next full repaint refresh the list views too.
  with_state(*record, [](PaintState& s) {
    plan_query_open(s);
    return 0;
  });
  show_shadow_for_state(*record);
}

// --- Size and place ------------------------------------------------------------------------
void on_window_pos_changed(int i, HWND hwnd) {
  SkinWindowRecord* record = window_record(i);
  RECT client{};
  GetClientRect(hwnd, &client);
  // A client area of exactly the screen's size is taken as maximised. SetWindowPos below sends
  // this message again: with a 40-pixel taskbar at the bottom of a 1920 x 1080 screen the window
  // becomes 1040 high, so the nested call fails this test and the nesting stops.
  if (record->has_maximise_box && client.right == GetSystemMetrics(SM_CXSCREEN) &&
      client.bottom == GetSystemMetrics(SM_CYSCREEN)) {
    record->maximised = 1;
    const RECT area = maximised_work_area();
    RECT now{};
    GetWindowRect(hwnd, &now);
    // The area may be the whole screen (a hidden taskbar): placing the window where it
    // already is would come straight back here.
    if (!EqualRect(&now, &area))
      SetWindowPos(hwnd, nullptr, area.left, area.top, area.right - area.left, area.bottom - area.top,
                   SWP_NOZORDER | SWP_NOOWNERZORDER);
  }
  layout_title_buttons(i);
  // The button layout may have changed the records, so the record is looked up again. A bar height
  // of 0 means there is no status bar to place.
  if (const SkinWindowRecord* after = window_record(i); after && after->bar_height > 0) layout_status_bar(i);
}

void on_get_min_max_info(int i, LPARAM lparam) {
  const SkinWindowRecord* record = window_record(i);
  auto* info = reinterpret_cast<MINMAXINFO*>(lparam);
  if (!info) return;
  // Starting from the values Windows supplied keeps the fields not set here, such as the maximised
  // position. The message is forwarded afterwards, so the replaced procedure can still change the
  // limits.
  MINMAXINFO copy = *info;
  copy.ptMinTrackSize = {record->min_track_width, record->min_track_height};
  if (record->maximised) {
    // Passing true makes a tall or missing taskbar count only when it is visible, unlike the call
    // that places the maximised window.
    const RECT area = maximised_work_area(true);
    copy.ptMaxTrackSize = {area.right - area.left, area.bottom - area.top};
  } else {
    copy.ptMaxTrackSize = {record->max_track_width, record->max_track_height};
  }
  *info = copy;
}

void on_window_pos_changing(int i, HWND hwnd, LPARAM lparam) {
  const SkinWindowRecord* record = window_record(i);
  const auto* pos = reinterpret_cast<const WINDOWPOS*>(lparam);
  if (!record->shadow_window || !pos) return;
  // A move alone (or a size alone) carries no size (or place): the window keeps its own.
  RECT now{};
  GetWindowRect(hwnd, &now);
  // The shadow is moved to where the window is about to be. For a window at {100, 100, 500, 400}
  // moved to 120, 110 with SWP_NOSIZE, the size stays 400 x 300 and the shadow is placed for {120,
  // 110, 520, 410}.
  const int x = (pos->flags & SWP_NOMOVE) ? now.left : pos->x;
  const int y = (pos->flags & SWP_NOMOVE) ? now.top : pos->y;
  const int cx = (pos->flags & SWP_NOSIZE) ? now.right - now.left : pos->cx;
  const int cy = (pos->flags & SWP_NOSIZE) ? now.bottom - now.top : pos->cy;
  if (cx >= 1 && cy >= 1) place_shadow_window(i, RECT{x, y, x + cx, y + cy});
}

// --- Control colours -----------------------------------------------------------------------
void prepare_colours(HWND control, HDC dc) {
  // The colour itself is stored as the property's handle value, so it is cast back and not
  // dereferenced.
  SetTextColor(
      dc, static_cast<COLORREF>(reinterpret_cast<UINT_PTR>(bn::win32::window_property(control, kTextColourProperty))));
  SetBkMode(dc, TRANSPARENT);
  // This has to run before the callers set the new brush and bitmap properties, or the new objects
  // would be the ones released.
  free_control_colours(control);
}

std::optional<LRESULT> control_colour_in_engine(UINT message, HDC dc, HWND control) {
  ColourQuery query;
  query.skin_children = skin_children_enabled;
  query.transparent_controls = transparent_controls_enabled;
  switch (message) {
    case WM_CTLCOLOREDIT:
      query.message = ColourMessage::edit;
      query.parent_is_combo_box = has_class(GetParent(control), "ComboBox");
      break;
    case WM_CTLCOLORSTATIC:
      query.message = ColourMessage::static_text;
      break;
    case WM_CTLCOLORBTN:
      query.message = ColourMessage::button;
      break;
    default:
      // Any message other than the three above is treated as a list box, so callers should pass
      // only the four colour messages. The drop-down list of a combo box has the class ComboLBox,
      // fails the name test and is forwarded.
      query.message = ColourMessage::list_box;
      query.is_list_box = has_class(control, "ListBox");
      query.owner_drawn = (GetWindowLongPtrA(control, GWL_STYLE) & (LBS_OWNERDRAWFIXED | LBS_OWNERDRAWVARIABLE)) != 0;
      break;
  }
  const ColourAnswer answer = control_colour_answer(query);
  // An empty result tells the window procedure to forward the message, so the control gets the
  // colours it would have without the skin.
  if (answer == ColourAnswer::forward || !control || keeps_image_list(control)) return std::nullopt;
  if (answer == ColourAnswer::hollow) {
    prepare_colours(control, dc);
    // The hollow brush leaves the background unpainted, so what is already there shows through. It
    // is a stock object and needs no deletion.
    const HGDIOBJ hollow = GetStockObject(NULL_BRUSH);
    bn::win32::set_window_property(control, kColourBrushProperty, hollow);
    return reinterpret_cast<LRESULT>(hollow);
  }
  // Nothing to paint the control's background from yet (no full repaint so far): the
  // control takes the default answer rather than no brush at all.
  bn::win32::GdiObject<HBITMAP> bitmap(control_services().make_background_bitmap(control));
  const HBRUSH brush = bitmap ? CreatePatternBrush(bitmap.get()) : nullptr;
  // If the brush cannot be made, the bitmap's wrapper releases it on return. The control's earlier
  // colours have not been freed yet, so they stay usable.
  if (!brush) return std::nullopt;
  prepare_colours(control, dc);
  // Windows does not delete a brush returned from a colour message, and the control goes on
  // painting with it after this call. Ownership therefore moves to the control's properties, and
  // release stops the wrapper from deleting the bitmap.
  bn::win32::set_window_property(control, kColourBrushProperty, brush);
  bn::win32::set_window_property(control, kColourBitmapProperty, bitmap.release());
  return reinterpret_cast<LRESULT>(brush);
}

// --- Commands and notifications ------------------------------------------------------------
void refresh_edit_scrollbars(HWND control) {
  const SkinWindowRecord* record = window_record(position_property(control, kOwnerIndexProperty));
  // Both properties hold 1-based positions, so position 3 is element 2 of the vector. The range
  // test covers a missing property that reads as 0 as well as a position past the end.
  const int p = position_property(control, kRecordIndexProperty);
  if (!record || p < 1 || p > static_cast<int>(record->edit_records.size())) return;
  const auto edit = record->edit_records[static_cast<std::size_t>(p) - 1];
  const LONG_PTR style = GetWindowLongPtrA(control, GWL_STYLE);
  const ControlServices& services = control_services();
  // A bar is drawn only if it has an overlay and the edit control has that scroll style at this
  // moment, since the style can change with the text.
  if (edit.vscroll_overlay && (style & WS_VSCROLL)) services.paint_vscrollbar(control, 0, 0);
  if (edit.hscroll_overlay && (style & WS_HSCROLL)) services.paint_hscrollbar(control, 0, 0);
}

void refresh_after_command_in_engine(WPARAM wparam, LPARAM lparam) {
  if (!transparent_controls_enabled || !skin_children_enabled || !lparam) return;
  const auto control = reinterpret_cast<HWND>(lparam);
  const int code = HIWORD(wparam);
  // The class is tested before the code because the numbers overlap: 3 is LBN_SELCANCEL from a
  // list box but CBN_SETFOCUS from a combo box.
  if (has_class(control, "Edit")) {
    // The whole control is erased and redrawn, because scrolled pixels would carry the background
    // along with the text.
    if (code == EN_VSCROLL || code == EN_HSCROLL || code == EN_UPDATE) InvalidateRect(control, nullptr, TRUE);
    if (code == EN_CHANGE) {
      InvalidateRect(control, nullptr, TRUE);
      refresh_edit_scrollbars(control);
    }
  } else if (has_class(control, "ListBox")) {
    if (code == LBN_SELCHANGE || code == LBN_SELCANCEL) InvalidateRect(control, nullptr, TRUE);
  } else if (has_class(control, "ComboBox")) {
    if (code == CBN_KILLFOCUS || code == CBN_SELCHANGE) InvalidateRect(control, nullptr, TRUE);
  }
}

void mark_container_for_repaint(HWND container) {
  SkinWindowRecord* record = window_record(position_property(container, kOwnerIndexProperty));
  const int p = position_property(container, kRecordIndexProperty);
  if (!record || p < 1 || p > static_cast<int>(record->container_records.size())) return;
  auto& entry = record->container_records[static_cast<std::size_t>(p) - 1];
  // A stored position can be out of date after other records were removed, so the handle is
  // compared before the entry is marked.
  if (entry.hwnd == container) entry.needs_full_repaint = 1;
}

void refresh_after_notification_in_engine(const NMHDR& header) {
  // Notification codes are negative numbers kept in an unsigned field, so both sides are cast to
  // int to compare alike.
  const int code = static_cast<int>(header.code);
  if (code == static_cast<int>(TVN_ITEMEXPANDEDA) || code == static_cast<int>(TVN_ITEMEXPANDINGA)) {
    InvalidateRect(header.hwndFrom, nullptr, TRUE);
  } else if (code == static_cast<int>(TCN_SELCHANGING)) {
    mark_container_for_repaint(header.hwndFrom);
  } else if (code == static_cast<int>(UDN_DELTAPOS)) {
    // A tab control with more tabs than fit holds an up-down control for scrolling them. Its
    // clicks shift the tabs, so the parent tab control is the one marked.
    const HWND parent = GetParent(header.hwndFrom);
    if (has_class(parent, "SysTabControl32")) mark_container_for_repaint(parent);
  }
}

void on_command(WPARAM wparam, LPARAM lparam) {
  // A menu command has lParam 0, so the refresh below returns at once for it. The message is still
  // forwarded after the handler has run.
  if (const auto command = menu_command(lparam, static_cast<std::uint32_t>(wparam), popup_menu_count()))
    run_menu_handler(command->menu, command->item);
  refresh_after_command_in_engine(wparam, lparam);
}

void on_notify(LPARAM lparam) {
  if (const auto header = copy_notification_header(lparam)) refresh_after_notification_in_engine(*header);
}

}  // namespace

std::optional<LRESULT> answer_control_colour(UINT message, HDC dc, HWND control) {
  return control_colour_in_engine(message, dc, control);
}
void refresh_after_command(WPARAM wparam, LPARAM lparam) { refresh_after_command_in_engine(wparam, lparam); }
void refresh_after_notification(const NMHDR& header) { refresh_after_notification_in_engine(header); }

std::optional<NMHDR> copy_notification_header(LPARAM lparam) {
  NMHDR header{};
  // If the header cannot be copied, the result is empty and on_notify skips its refresh.
  if (!bn::win32::copy_message_argument(lparam, &header, sizeof header)) return std::nullopt;
  return header;
}

LRESULT forward_to_replaced(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
  return call_replaced(hwnd, kReplacedProcProperty, skinned_form_wnd_proc, message, wparam, lparam);
}

LRESULT CALLBACK skinned_form_wnd_proc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
  const int i = window_index_of(hwnd);
  // Index 0 means the window has no record, so nothing of the skin applies and the message passes
  // straight through. In the switch, break leads to the same forwarding at the end, while return
  // gives the answer here.
  if (!i) return forward_to_replaced(hwnd, message, wparam, lparam);
  SkinWindowRecord* record = window_record(i);
  switch (message) {
    case WM_MEASUREITEM:
      // For WM_MEASUREITEM a wParam of 0 means that a menu sent it; controls send their own id.
      if (wparam == 0 && lparam) measure_menu_item(i, *reinterpret_cast<MEASUREITEMSTRUCT*>(lparam));
      break;
    case WM_CLOSE:
      if (record->shadow_window) {
        DestroyWindow(record->shadow_window);
        // Destroying the shadow sends messages, so the record is fetched again before its handle
        // is cleared. The animation then runs with the shadow gone and the form still in
        // existence, because WM_CLOSE has not been forwarded yet.
        if ((record = window_record(i))) record->shadow_window = nullptr;
      }
      run_close_animation(i);
      break;
    case WM_DESTROY:
      // A parent receives WM_DESTROY while its child windows still exist, so their colour
      // properties can still be reached here. By WM_NCDESTROY the children are gone.
      release_control_colour_pairs(hwnd);
      break;
    case WM_NCDESTROY:
      // This is the last message a window receives. The record pointer fetched above must not be
      // used after this call.
      unskin_window(hwnd);
      KillTimer(hwnd, reinterpret_cast<UINT_PTR>(hwnd));
      break;
    case WM_SIZING:
      record->sizing = 1;
      break;
    case WM_MOVING:
      record->moving = 1;
      break;
    case WM_EXITSIZEMOVE:
      record->moving = 0;
      record->sizing = 0;
      break;
    case WM_SHOWWINDOW:
      on_show(i, hwnd, wparam == TRUE);
      break;
    case WM_ERASEBKGND:
      on_erase(i, hwnd, reinterpret_cast<HDC>(wparam));
      // A non-zero answer tells Windows that the background is done, so the form's plain class
      // brush does not flash before the skin.
      return 1;
    case WM_PAINT:
      return on_paint(i, hwnd, wparam, lparam);
    case WM_PRINTCLIENT:
      if (print_canvas(i, hwnd, reinterpret_cast<HDC>(wparam))) return 0;
      break;
    case WM_MOUSEMOVE:
    case WM_MOUSEHOVER:
    case WM_MOUSELEAVE:
    case WM_TIMER:
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_RBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
      return title_bar_message(i, hwnd, message, wparam, lparam);
    case WM_GETMINMAXINFO:
      on_get_min_max_info(i, lparam);
      break;
    case WM_WINDOWPOSCHANGING:
      on_window_pos_changing(i, hwnd, lparam);
      break;
    case WM_WINDOWPOSCHANGED:
      on_window_pos_changed(i, hwnd);
      break;
    case WM_SIZE:
      on_size(i, hwnd);
      break;
    case WM_SYSCOMMAND:
      on_system_command(i, wparam);
      break;
    case WM_QUERYOPEN:
      on_query_open(i);
      break;
    case WM_SETTEXT:
      if (record->show_caption && record->custom_frame && lparam)
        paint_caption(i, nullptr, false, std::string(reinterpret_cast<const char*>(lparam)));
      break;
    case WM_DRAWITEM:
      if (lparam) dispatch_draw_item(i, *reinterpret_cast<const DRAWITEMSTRUCT*>(lparam));
      break;
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLORBTN:
      if (const auto brush =
              control_colour_in_engine(message, reinterpret_cast<HDC>(wparam), reinterpret_cast<HWND>(lparam)))
        return *brush;
      break;
    case WM_ACTIVATEAPP:
      record->active = wparam ? 1 : 0;
      if (!wparam) trim_working_set();
      break;
    case WM_ACTIVATE:
      // Only the low word holds the activation state; the high word says whether the window is
      // minimised.
      record->active = LOWORD(wparam) == WA_INACTIVE ? 0 : 1;
      break;
    case WM_COMMAND:
      on_command(wparam, lparam);
      break;
    case WM_NOTIFY:
      on_notify(lparam);
      break;
    default:
      break;
  }
  return forward_to_replaced(hwnd, message, wparam, lparam);
}

void blit_canvas_to_window(int window_index, HDC paint_dc) {
  const SkinWindowRecord* record = window_record(window_index);
  if (!record || !record->canvas_dc) return;
  const HWND hwnd = record->hwnd;
  RECT window{};
  GetWindowRect(hwnd, &window);
  // A DC from BeginPaint is clipped to the update region, so the caller's DC is used only when
  // painted_since_show is clear; otherwise ClippedDc gets null in its place.
  const bool own_dc = record->painted_since_show || !paint_dc;
  const ClippedDc dc(hwnd, own_dc ? nullptr : paint_dc);
  BitBlt(dc, 0, 0, window.right - window.left, window.bottom - window.top, record->canvas_dc, 0, 0, SRCCOPY);
}

void repaint_list_views(HWND hwnd) {
  SkinWindowRecord* record = window_record(window_index_of(hwnd));
  if (!record) return;
  for (auto& list : record->list_records) {
    if (!list.hwnd || !IsWindowVisible(list.hwnd) || !has_class(list.hwnd, "SysListView32")) continue;
    // The flag is set before the invalidation, so the list view's next paint already finds it.
    list.needs_repaint = 1;
    InvalidateRect(list.hwnd, nullptr, TRUE);
  }
}

void layout_docked_windows(int window_index) {
  const SkinWindowRecord* record = window_record(window_index);
  if (!record) return;
  RECT client{};
  GetClientRect(record->hwnd, &client);
  const int bar_height = record->bar_height;
  const std::vector<DockedWindowEntry> docked = record->docked_windows;  // moving may reach other records
  for (const DockedWindowEntry& entry : docked) {
    if (!entry.hwnd) continue;
    const Box box = docked_window_box(entry.top, entry.left, entry.fill_width, client.right, client.bottom, bar_height);
    MoveWindow(entry.hwnd, box.x, box.y, box.width, box.height, TRUE);
  }
}

RECT maximised_work_area(bool for_tracking) {
  TaskbarRect taskbar;
  bool visible = false;
  // Without a taskbar the rectangle stays all zeros, and work_area then returns the whole screen.
  if (const HWND tray = FindWindowA(kTaskbarClass, nullptr)) {
    RECT rect{};
    GetWindowRect(tray, &rect);
    taskbar = {rect.left, rect.top, rect.right, rect.bottom};
    visible = (GetWindowLongPtrA(tray, GWL_STYLE) & WS_VISIBLE) != 0;
  }
  const Box area = work_area(GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN), taskbar, visible,
                             for_tracking);
  // Box holds a size and RECT holds edges: {0, 40, 1920, 1040} becomes {0, 40, 1920, 1080}.
  return {area.x, area.y, area.x + area.width, area.y + area.height};
}

// --- Entry points of the later pieces ---------------------------------------------------------
LRESULT title_bar_message(int window_index, HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
  return handle_title_bar_message(window_index, hwnd, message, wparam, lparam);
}
void run_close_animation(int window_index) {
  const SkinWindowRecord* record = window_record(window_index);
  if (!record) return;
  // A form with neither kind of animation returns at once, and closing goes on without delay.
  if (record->close_animation == CloseAnimationKind::shrink_and_fade) animate_close_shrink(record->hwnd);
  if (record->close_animation == CloseAnimationKind::pulse_and_fade) animate_close_pulse(record->hwnd);
}
void trim_working_set() { empty_working_set(); }
void measure_menu_item(int, MEASUREITEMSTRUCT& item) { measure_engine_menu_item(item); }
void dispatch_draw_item(int window_index, const DRAWITEMSTRUCT& item) {
  if (item.CtlType == ODT_BUTTON)
    control_services().draw_owner_drawn_button(item);
  else if (item.CtlType == ODT_MENU && find_engine_menu(reinterpret_cast<HMENU>(item.hwndItem)) > 0)
    paint_menu_item(window_index, item);
}
int popup_menu_count() { return static_cast<int>(engine_popup_menus().size()); }
void run_menu_handler(int menu, int item) { run_engine_menu_handler(menu, item); }
void place_shadow_window(int window_index, const std::optional<RECT>& rect) { place_shadow(window_index, rect); }

}  // namespace bn::skin
