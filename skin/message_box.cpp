/*
 * Shows the system message box and reskins it through a thread hook just before it is first
 * activated. show_message_box registers its call, the hook passes the dialog to skin_dialog, and
 * that adds a window record and a BoxState and subclasses the dialog and its statics. From then on
 * dialog_proc and static_proc paint from the records, and the first paint starts a worker that
 * fades the box in from alpha 0. Records live in vectors that can grow, so they are found by
 * 1-based index and looked up again after calls that may run other code. The box's end stops the
 * worker before its state is erased.
 */
#include "skin/message_box.h"

#include <algorithm>
#include <iterator>
#include <map>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

#include "platform/win32/window.h"
#include "platform/win32/worker.h"
#include "skin/animation.h"
#include "skin/canvas.h"
#include "skin/drawing.h"
#include "skin/frame.h"
#include "skin/memory_dc.h"
#include "skin/menu.h"
#include "skin/menu_logic.h"
#include "skin/services.h"
#include "skin/subclass.h"
#include "skin/teardown.h"
#include "skin/theme.h"
#include "skin/window_proc.h"
#include "skin/window_record.h"

namespace bn::skin {

using namespace bn::gdiplus;

namespace {

constexpr const char* kDialogClass = "#32770";
constexpr Colorref kWhite = 0xFFFFFF, kBlack = 0, kRed = 0x0000FF;
constexpr int kBoxCloseWidth = 38, kBoxCloseHeight = 18, kCloseZoneWidth = 36, kCloseZoneHeight = 22;
constexpr int kStripWidth = 41, kStripHeight = 22;
constexpr int kGlowAlpha = 150;  // the caption's glow before it is blurred

#include "resources/box_close.inc"

float f(int v) { return static_cast<float>(v); }

// One call of show_message_box: its hook, removed once.
struct BoxCall {
  HHOOK hook = nullptr;
  void unhook() {
    // The handle is cleared as it is used, so dialog_proc can unhook at the first WM_ACTIVATE and
    // show_message_box can call this again at the end without effect.
    if (hook) UnhookWindowsHookEx(std::exchange(hook, nullptr));
  }
};

// What the fade worker shares with its box. The lock is held by the worker while it looks
// at the stop and sets the alpha, and by the box while it asks the stop as it is destroyed:
// no alpha is set on a handle that may by then name another window.
struct FadeGate {
  HWND dialog = nullptr;
  std::mutex alpha_lock;
};

// What one skinned box owns.
struct BoxState {
  HWND dialog = nullptr;
  BoxCall* call = nullptr;
  bool fade_started = false;
  // The worker's function holds its own reference, so the mutex it locks stays alive even if this
  // state is erased first.
  std::shared_ptr<FadeGate> gate = std::make_shared<FadeGate>();
  bn::win32::Worker fade;
  bool ending = false;  // while the box's own procedure answers a command, which ends it
};

// The calls in progress on this thread, innermost last.
std::vector<BoxCall*>& calls() {
  static std::vector<BoxCall*> list;
  return list;
}

std::map<HWND, std::shared_ptr<BoxState>>& boxes() {
  static std::map<HWND, std::shared_ptr<BoxState>> map;
  return map;
}

// The pointer is good until end_box erases the entry. Code that sends a message which may destroy
// the dialog has to ask again afterwards.
BoxState* box_of(HWND dialog) {
  const auto it = boxes().find(dialog);
  return it == boxes().end() ? nullptr : it->second.get();
}


RECT window_rect(HWND hwnd) {
  RECT r{};
  GetWindowRect(hwnd, &r);
  return r;
}

void set_dialog_region(HWND dialog) {
  const RECT r = window_rect(dialog);
  // The right and bottom edges of a GDI region are exclusive, hence the extra pixel each way. A
  // region does not follow its window's size, so this runs again at each WM_SIZE.
  bn::win32::set_window_region(dialog,
                               CreateRoundRectRgn(0, 0, r.right - r.left + 1, r.bottom - r.top + 1, kBoxCorner, kBoxCorner));
}

bool fill(GdipGraphics& g, Argb colour, int x, int y, int w, int h) {
  GdipSolidBrush brush;
  return brush.create(colour) && g.fill_rectangle_i(brush, x, y, w, h);
}

bool fill_vertical(GdipGraphics& g, int from_y, Argb top, int to_y, Argb bottom, int x, int y, int w, int h) {
  GdipLinearGradientBrush brush;
  return brush.create({0, f(from_y)}, {0, f(to_y)}, top, bottom) && g.fill_rectangle_i(brush, x, y, w, h);
}

// The background the caption and the close button sit on: colour, picture and two washes.
void paint_box_background(GdipGraphics& g, int width, int height) {
  // The full paint and the close button's return to its normal look share this. The result must
  // depend on nothing but the skin's settings and the size, or the patch restored behind the
  // button would differ from its surroundings.
  constexpr int kColourWashAlpha = 150, kWhiteWashAlpha = 100;
  g.clear(argb(skin_background_colour));
  if (!skin_picture.empty()) {
    GdipBitmap picture;
    if (picture.create_from_bytes(skin_picture)) g.draw_image_i(picture, 0, 0);
  }
  fill(g, argb(skin_background_colour, kColourWashAlpha), 0, 0, width, height);
  fill(g, argb(kWhite, kWhiteWashAlpha), 0, 0, width, height);
}

// The fade never waits for the interface thread (it only sets the box's alpha), so the
// box's end can join it: once stopped, it leaves at its next pause.
constexpr int kFadeJoinCapMs = 2000;

// Runs on the worker thread. The waits add up to 225 ms and are made without the lock, so the
// interface thread is not held up while the fade pauses.
void fade_in_dialog(FadeGate& gate, const bn::win32::StopSignal& stop) {
  for (const FadeStep& step : fade_in_steps()) {
    if (stop.wait(step.sleep_ms)) return;
    const std::lock_guard lock(gate.alpha_lock);
    // Asked again under the lock, because the stop may have come between the end of the wait and
    // taking the lock.
    if (stop.requested()) return;
    SetLayeredWindowAttributes(gate.dialog, 0, static_cast<BYTE>(step.alpha), LWA_ALPHA);
  }
}

void start_fade(BoxState& state) {
  // WM_PAINT comes many times in a box's life, but the fade runs once. The gate gets its handle
  // before the worker starts, so the worker can read it without locking.
  if (state.fade_started) return;
  state.fade_started = true;
  state.gate->dialog = state.dialog;
  const bool started = state.fade.start(
      "message box fade",
      [gate = state.gate](const bn::win32::StopSignal& stop) { fade_in_dialog(*gate, stop); }, kFadeJoinCapMs);
  // skin_dialog left the box at alpha 0, so without a worker it would stay invisible while still
  // being modal. It is shown at its final alpha at once.
  if (!started) SetLayeredWindowAttributes(state.dialog, 0, kBoxFinalAlpha, LWA_ALPHA);
}

void end_box(HWND dialog) {
  const auto it = boxes().find(dialog);
  if (it == boxes().end()) return;
  BoxState& state = *it->second;
  {
    // Once the stop is set under the lock, an alpha change has either finished or will be skipped
    // by the worker's second check.
    const std::lock_guard lock(state.gate->alpha_lock);
    state.fade.stop();
  }
  // The lock is released by now. Joining while holding it would block a worker that is waiting for
  // that same lock.
  state.fade.stop_and_join();
  state.fade_started = false;
  state.call = nullptr;
  // This ends the BoxState, so neither `state` nor a pointer from box_of may be used afterwards.
  boxes().erase(it);
}

void install_box_statics(int window_index, HWND dialog) { install_static_controls(window_index, dialog, kBoxWidening); }

// The static's record, when its properties name a skinned box's static that is this window.
StaticSkinRecord* static_record(HWND static_window, int& window_index, int& position) {
  window_index = position_property(static_window, kOwnerIndexProperty);
  position = position_property(static_window, kRecordIndexProperty);
  SkinWindowRecord* record = window_record(window_index);
  if (!record || position < 1 || position > static_cast<int>(record->static_records.size()) ||
      record->static_records[position - 1].hwnd != static_window)
    return nullptr;
  return &record->static_records[position - 1];
}

// Text made up of blanks and line breaks counts as empty; static_proc then lets the replaced
// procedure draw instead of running the glow painter.
bool has_visible_text(HWND hwnd) {
  const std::string text = bn::win32::window_text(hwnd);
  return std::any_of(text.begin(), text.end(), [](char c) { return c != ' ' && c != '\t' && c != '\r' && c != '\n'; });
}

HANDLE static_image(HWND hwnd) {
  // The icon is asked for first and the bitmap second. The handle still belongs to the static, so
  // callers must not destroy it.
  if (const auto icon = reinterpret_cast<HANDLE>(SendMessageA(hwnd, STM_GETICON, 0, 0))) return icon;
  return reinterpret_cast<HANDLE>(SendMessageA(hwnd, STM_GETIMAGE, IMAGE_BITMAP, 0));
}

// Gives a memory DC that already holds the background behind the static, or a new one of the
// client's size when there is none. The caller releases either with delete_memory_dc.
HDC static_background(HWND hwnd, const RECT& client) {
  if (const HDC dc = control_services().background_dc(hwnd, client)) return dc;
  return new_registered_dc(client.right, client.bottom);
}

}  // namespace

// The hook must be in place before MessageBoxExA, which does not return until the box closes; for
// the same reason the address of the local `call` stays valid while it is in the list. Without a
// caption, null is passed and the system uses its own default title.
int show_message_box(HWND owner, const std::string& text, UINT style, const std::optional<std::string>& caption) {
  BoxCall call;
  call.hook = SetWindowsHookExA(WH_CBT, message_box_cbt_hook, nullptr, GetCurrentThreadId());
  calls().push_back(&call);
  const int id = MessageBoxExA(owner, text.c_str(), caption ? caption->c_str() : nullptr, style, 0);
  calls().erase(std::find(calls().begin(), calls().end(), &call));
  // Does the work when no activation removed the hook earlier, for instance because the box could
  // not be created.
  call.unhook();
  return box_result(id);
}

LRESULT CALLBACK message_box_cbt_hook(int code, WPARAM wparam, LPARAM lparam) {
  // Activation is the moment used because the dialog and its controls exist by then but it has not
  // been shown as active. At creation there would be no statics to find. The property test passes
  // over a dialog that is already subclassed.
  if (code == HCBT_ACTIVATE) {
    const auto window = reinterpret_cast<HWND>(wparam);
    if (lstrcmpiA(control_services().class_name_of(window).c_str(), kDialogClass) == 0 &&
        !bn::win32::window_property(window, kReplacedProcProperty))
      skin_dialog(window);
  }
  return CallNextHookEx(nullptr, code, wparam, lparam);
}

// Does nothing for a dead handle or a window that already has a record, so a second activation
// cannot widen the box again.
void skin_dialog(HWND dialog) {
  if (!IsWindow(dialog) || find_window_record(dialog)) return;
  RECT r = window_rect(dialog);
  // Widened before anything is measured: a box 300 wide becomes 306, and the title strip is then
  // placed at 306 - 36 = 270.
  MoveWindow(dialog, r.left, r.top, r.right - r.left + kBoxWidening, r.bottom - r.top, TRUE);
  set_dialog_region(dialog);
  r = window_rect(dialog);

  SkinWindowRecord record;
  record.hwnd = dialog;
  record.header_height = kBoxHeaderHeight;
  record.help_button = record.main_menu_button = record.has_minimise_box = record.has_maximise_box = 0;
  record.custom_frame = 1;
  record.has_close_button = 1;
  record.resizable = 0;
  record.show_caption = 1;
  record.header_wash = 0;
  record.caption_colour = kWhite;
  record.caption_glow_colour = 0x808080;
  record.caption_font = "宋体";
  record.caption_font_size = 13;
  record.caption_bold = 0;
  TitleButtonRecord close;
  close.width = kBoxCloseWidth;
  close.height = kBoxCloseHeight;
  close.image.assign(std::begin(kBoxClosePng), std::end(kBoxClosePng));
  close.kind = TitleButtonKind::close;
  close.tooltip_text = "关闭";
  record.title_buttons.push_back(std::move(close));
  record.title_strip_width = kStripWidth;
  record.title_strip_height = kStripHeight;
  record.title_strip_x = (r.right - r.left) - kBoxCloseStripOffset;
  record.needs_full_repaint = 1;

  SetWindowLongPtrA(dialog, GWL_STYLE, GetWindowLongPtrA(dialog, GWL_STYLE) | WS_SYSMENU);
  // The layered style has to come first, since alpha can be set only on a layered window. Alpha 0
  // hides the box until its first paint has been done and the fade begins.
  set_layered_style(dialog);
  SetLayeredWindowAttributes(dialog, 0, 0, LWA_ALPHA);

  auto state = std::make_shared<BoxState>();
  state->dialog = dialog;
  // The innermost call is the one whose box is being activated. Without a call in progress this
  // stays null, and dialog_proc then has no hook to remove.
  state->call = calls().empty() ? nullptr : calls().back();
  boxes()[dialog] = state;

  // The record is moved away here, so later steps go through the table. Its index is the size
  // after the push, as indexes start at 1.
  skin_window_table().push_back(std::move(record));
  const int i = static_cast<int>(skin_window_table().size());
  set_position_property(dialog, kRecordIndexProperty, i);
  // The close button was added without a rectangle; it gets one here, once the record can be found
  // by index.
  layout_dialog_close_button(i);
  control_services().install_children(i, dialog, install_box_statics);

  if (SkinWindowRecord* added = window_record(i)) added->needs_full_repaint = 1;
  // Subclassed last, so that dialog_proc finds the record, state and index property ready from its
  // first message. The earlier MoveWindow went to the system's procedure, which is why the region
  // was set by hand above.
  subclass(dialog, dialog_proc, kReplacedProcProperty);
}

// Runs when the box is skinned and after each resize. The rectangle is in window coordinates, 36 x
// 22 from the top edge, and is what the button painter uses; the strip start stored with it feeds
// the hit test.
void layout_dialog_close_button(int window_index) {
  SkinWindowRecord* record = window_record(window_index);
  if (!record) return;
  const RECT r = window_rect(record->hwnd);
  const int x = (r.right - r.left) - kBoxCloseStripOffset;
  record->title_strip_x = x;
  for (auto& button : record->title_buttons) button.rect = {f(x), 0, f(kCloseZoneWidth), f(kCloseZoneHeight)};
}

void install_static_controls(int window_index, HWND dialog, int widening) {
  if (!skin_children_enabled) return;
  for (HWND child = FindWindowExA(dialog, nullptr, "Static", nullptr); child;
       child = FindWindowExA(dialog, child, "Static", nullptr)) {
    SkinWindowRecord* record = window_record(window_index);
    if (!record) return;
    // A static that already has a record is passed over, so calling this again for the same dialog
    // does not widen or subclass it twice.
    if (find_static_record(window_index, child)) continue;
    StaticSkinRecord added;
    added.hwnd = child;
    ControlFont font = control_services().control_font(child);
    // The font comes from the static, failing that from the dialog, and failing that from the
    // fixed name and size 12.
    if (font.name.empty()) font = control_services().control_font(dialog);
    added.font_name = font.name.empty() ? "宋体" : font.name;
    added.font_size = font.size ? font.size : 12;
    added.font_style = font.style;
    const StaticLook look = static_look(static_cast<std::uint32_t>(GetWindowLongPtrA(child, GWL_STYLE)));
    added.kind = look.kind;
    added.placement = look.placement;
    record->static_records.push_back(std::move(added));
    const int position = static_cast<int>(record->static_records.size());

    // Only text is widened. Pictures keep their size, because a wider client area would shift a
    // centred one and distort a stretched one.
    if (look.kind == StaticKind::text) {
      const RECT place = rect_in_parent_client(child);
      SetWindowPos(child, nullptr, place.left, place.top, place.right - place.left + widening, place.bottom - place.top,
                   SWP_NOZORDER | SWP_NOOWNERZORDER);
    }
    // Both properties must be set before subclassing, since static_proc uses them to find its
    // record.
    set_position_property(child, kRecordIndexProperty, position);
    set_position_property(child, kOwnerIndexProperty, window_index);
    const WNDPROC replaced = subclass(child, static_proc, kReplacedProcProperty);
    // SetWindowPos above may have run code that changed the table: look the record up again.
    if (SkinWindowRecord* again = window_record(window_index);
        again && position <= static_cast<int>(again->static_records.size()))
      again->static_records[position - 1].old_proc = replaced;
  }
}

// Gives the 1-based position, so 0 can mean "not found" and the result can be used as a condition.
int find_static_record(int window_index, HWND static_window) {
  const SkinWindowRecord* record = window_record(window_index);
  if (!record || !static_window) return 0;
  for (std::size_t i = 0; i < record->static_records.size(); ++i)
    if (record->static_records[i].hwnd == static_window) return static_cast<int>(i + 1);
  return 0;
}

LRESULT CALLBACK dialog_proc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
  const int i = window_index_of(hwnd);
  SkinWindowRecord* record = window_record(i);
  BoxState* state = box_of(hwnd);
  if (!record) return call_replaced(hwnd, kReplacedProcProperty, dialog_proc, message, wparam, lparam);
  switch (message) {
    case WM_NCDESTROY:
      // The fade is stopped first, while the handle still names this window. The replaced
      // procedure is then read before unskin_window runs, so that the last message can still be
      // passed on to it.
      end_box(hwnd);
      {
        const WNDPROC replaced = replaced_procedure(hwnd, kReplacedProcProperty);
        unskin_window(hwnd);
        return call_replaced(replaced, dialog_proc, hwnd, message, wparam, lparam);
      }
    case WM_CHANGEUISTATE:
      if (LOWORD(wparam) == UIS_INITIALIZE) return 0;
      break;
    case WM_COMMAND: {
      // The system procedure ends the box in answer to a button, key or close command, and
      // ending it gives the frame the focus.
      if (state) state->ending = true;
      const LRESULT result = call_replaced(hwnd, kReplacedProcProperty, dialog_proc, message, wparam, lparam);
      // The command may have destroyed the box and erased its state, so the old pointer is not
      // touched; the flag is reset only if the box is still there.
      if (BoxState* again = box_of(hwnd)) again->ending = false;
      return result;
    }
    case WM_SETFOCUS:
      // The frame can take the focus while the box stays open (SetFocus on it): the
      // shrink plays only as the box ends, or the box would vanish and stay modal.
      if (state && state->ending) animate_close_shrink(hwnd);
      break;
    case WM_ACTIVATE:
      // The hook has done its work before this message arrives. Removing it now keeps it from
      // acting on other dialogs activated while this box is open.
      if (state && state->call) state->call->unhook();
      break;
    case WM_SIZE:
      set_dialog_region(hwnd);
      layout_dialog_close_button(i);
      break;
    case WM_PAINT: {
      {
        PAINTSTRUCT ps;
        // This pair validates the update region; paint_dialog draws through its own window DC,
        // which also covers the caption. Nothing is left to paint when the message reaches
        // DefWindowProcA.
        BeginPaint(hwnd, &ps);
        paint_dialog(hwnd);
        EndPaint(hwnd, &ps);
      }
      // Started after the paint, so that the alpha rises over a finished picture.
      if (state) start_fade(*state);
      return DefWindowProcA(hwnd, message, wparam, lparam);
    }
    case WM_DRAWITEM:
      if (lparam) {
        const DRAWITEMSTRUCT copy = *reinterpret_cast<const DRAWITEMSTRUCT*>(lparam);
        dispatch_draw_item(i, copy);
      }
      break;
    case WM_NCHITTEST:
      return dialog_hit_test(hwnd, lparam);
    case WM_NCPAINT:
      // Nothing is drawn here, as the system's frame would cover the skinned one. WM_NCACTIVATE
      // likewise returns TRUE to allow the change without the default caption redraw.
      return 0;
    case WM_NCACTIVATE:
      return TRUE;
    case WM_NCMOUSEMOVE:
      if (wparam == HTCLOSE) {
        // The flag limits painting to the moments the pointer enters or leaves the zone, not each
        // mouse move. It is stored through a fresh lookup after the paint.
        if (!record->close_button_hot) {
          paint_dialog_close_button(i, 1, nullptr, false, true);
          if (SkinWindowRecord* r = window_record(i)) r->close_button_hot = 1;
        }
        return 0;
      }
      if (record->close_button_hot) {
        paint_dialog_close_button(i, 1, nullptr, false, false);
        if (SkinWindowRecord* r = window_record(i)) r->close_button_hot = 0;
      }
      break;
    case WM_NCLBUTTONDOWN:
      if (wparam == HTCAPTION) {
        record->caption_drag_rect = window_rect(hwnd);
        record->caption_pressed = 1;
      } else if (wparam == HTCLOSE) {
        // The default handling would start the system's own tracking of the close button and take
        // the button release, so the WM_NCLBUTTONUP case below would not see it.
        return 0;
      }
      break;
    case WM_NCLBUTTONUP:
      record->caption_pressed = 0;
      if (wparam == HTCLOSE) {
        // The dialog decides what closing means. It may be destroyed by the time this returns, so
        // `record` is not used again.
        SendMessageA(hwnd, WM_CLOSE, 0, 0);
        return 0;
      }
      break;
    default:
      break;
  }
  return call_replaced(hwnd, kReplacedProcProperty, dialog_proc, message, wparam, lparam);
}

LRESULT dialog_hit_test(HWND dialog, LPARAM lparam) {
  const SkinWindowRecord* record = window_record(window_index_of(dialog));
  const RECT r = window_rect(dialog);
  const int strip_x = record ? record->title_strip_x : (r.right - r.left) - kBoxCloseStripOffset;
  // The coordinates are signed 16-bit values. On a monitor left of the primary one x can be -10,
  // which would read as 65526 without the cast.
  const int x = static_cast<short>(LOWORD(lparam)), y = static_cast<short>(HIWORD(lparam));
  switch (box_hit_test({r.left, r.top, r.right - r.left, r.bottom - r.top}, strip_x, x, y)) {
    case BoxHit::close:
      return HTCLOSE;
    case BoxHit::client:
      return HTCLIENT;
    case BoxHit::caption:
      break;
  }
  // Reporting the header as caption lets the system move the box when it is dragged there.
  return HTCAPTION;
}

void paint_dialog(HWND dialog) {
  const int i = window_index_of(dialog);
  SkinWindowRecord* record = window_record(i);
  if (!record) return;
  const RECT r = window_rect(dialog);
  const int width = r.right - r.left, height = r.bottom - r.top;
  if (width <= 0 || height <= 0) return;
  // The canvas is built anew for each full paint, so it fits the present window size. It is kept
  // afterwards for the close button's partial repaints.
  if (record->canvas_dc) {
    record->canvas_dc.reset();
    bn::win32::remove_window_property(dialog, kCanvasOriginalProperty);
    bn::win32::remove_window_property(dialog, kCanvasBitmapProperty);
  }
  if (!record->canvas_dc.resize(width, height, dialog)) return;
  const HDC canvas = record->canvas_dc;
  {
    // The block ends the GDI+ object before the canvas is copied, since GDI+ may hold back drawing
    // until its graphics object is released.
    GdipGraphics g;
    if (g.create_from_hdc(canvas)) {
      paint_box_background(g, width, height);
      constexpr double kBandShare = 0.32;
      // In a box 150 high t is 48: the upper gradient fills y 25 to 102, the lower one 102 to 150,
      // and the dark and light lines run at y 102 and 101.
      const int t = static_cast<int>(height * kBandShare);
      fill_vertical(g, kBoxHeaderHeight, argb(kWhite, 120), height - t + 5, argb(kWhite, 200), 0, kBoxHeaderHeight,
                    width, height - t - kBoxHeaderHeight);
      fill_vertical(g, height - t, argb(kWhite, 160), height, argb(kWhite, 80), 0, height - t, width, t);
      GdipPen dark, light;
      if (dark.create(argb(kBlack, 30), 1)) g.draw_line_i(dark, 5, height - t, width - 5, height - t);
      if (light.create(argb(kWhite, 30), 1)) g.draw_line_i(light, 5, height - t - 1, width - 5, height - t - 1);
      GdipPath outer, inner;
      GdipPen outline, inline_pen;
      if (outer.create() && add_round_rect(outer, 0, 0, f(width - 1), f(height - 1), kBoxCorner) &&
          outline.create(argb(kBlack, 120), 1))
        g.draw_path(outline, outer);
      if (inner.create() && add_round_rect(inner, 1, 1, f(width - 3), f(height - 3), 3) &&
          inline_pen.create(argb(kWhite, 180), 1))
        g.draw_path(inline_pen, inner);
      draw_glow_path_text(g, bn::win32::window_text(dialog), {8, -3, f(width), 30}, kBlack, kWhite, 4, "黑体", 0, 12,
                          kStringAlignmentNear, kStringAlignmentCenter);
      for (int b = 1; b <= static_cast<int>(record->title_buttons.size()); ++b)
        paint_dialog_close_button(i, b, &g, true, false);
    }
  }
  record->needs_full_repaint = 0;
  if (const auto target = window_dc_excluding_children(dialog); target)
    BitBlt(target, 0, 0, width, height, canvas, 0, 0, SRCCOPY);
}

bool draw_glow_path_text(GdipGraphics& graphics, const std::string& text, const RectF& layout, Colorref text_colour,
                         Colorref glow_colour, int scale, const std::string& font, int style, int size, int alignment,
                         int line_alignment) {
  const int w = static_cast<int>(layout.width), h = static_cast<int>(layout.height);
  // A scale below 1 would divide by zero or worse, and a layout smaller than the scale would leave
  // an empty shrunk picture. With a layout 306 x 30 and scale 4 that picture is 76 x 7.
  if (scale < 1 || w / scale < 1 || h / scale < 1 || text.empty()) return false;
  GdipBitmap a;
  GdipGraphics ga;
  if (!a.create_blank(w, h) || !ga.create_from_image(a)) return false;
  ga.set_smoothing_mode(kSmoothingModeAntiAlias);
  ga.set_compositing_quality(kCompositingQualityHighQuality);
  ga.set_interpolation_mode(kInterpolationModeHighQualityBicubic);
  ga.set_pixel_offset_mode(kPixelOffsetModeNone);
  ga.set_text_rendering_hint(kTextRenderingHintAntiAliasGridFit);

  // The family is this paint's own and is released with it.
  GdipFontFamily family;
  GdipStringFormat format;
  GdipFont ink_font;
  if (!family.create_from_name(font) || !format.create(0) || !format.set_alignment(alignment) ||
      !format.set_line_alignment(line_alignment) || !ink_font.create(family, f(size), style))
    return false;
  // The path and the glyphs share this rectangle, family and format, which keeps the ink over its
  // glow. At scale 4 both start 2 pixels down.
  const RectF at{0, f(scale) / 2, f(w), f(h)};
  const auto make_path = [&](GdipPath& path) {
    return path.create(kFillModeAlternate) && path.add_string(text, family, size, at, style, format);
  };
  // The glow: the outline path stroked `scale` pixels wide and filled in the glow colour,
  // then blurred by shrinking it `scale` times and enlarging it back. The wide stroke keeps
  // every stroke of the text in the shrunk picture, also where shrinking samples one pixel
  // in `scale` rather than averaging them.
  bool ok = true;
  {
    GdipPath path;
    GdipPen pen;
    GdipSolidBrush brush;
    ga.set_compositing_mode(kCompositingModeSourceCopy);  // the stroke and the fill do not add up
    ok = make_path(path) && pen.create(argb(glow_colour, kGlowAlpha), f(scale)) &&
         brush.create(argb(glow_colour, kGlowAlpha)) && ga.draw_path(pen, path) && ga.fill_path(brush, path);
    ga.set_compositing_mode(kCompositingModeSourceOver);
  }
  {
    GdipBitmap b;
    GdipGraphics gb;
    if (b.create_blank(w / scale, h / scale) && gb.create_from_image(b)) {
      gb.set_pixel_offset_mode(kPixelOffsetModeNone);
      gb.set_interpolation_mode(kInterpolationModeHighQualityBicubic);
      gb.draw_image_rect(a, 0, 0, f(w / scale), f(h / scale));
      // Removes the sharp glow so that only the blurred copy remains. If the small bitmap cannot
      // be made, this is skipped and the text gets the unblurred glow.
      ga.clear(0);
      ga.draw_image_rect(b, 0, 0, f(w), f(h));
    }
  }
  // The text itself as anti-aliased glyphs: a path fill need not be anti-aliased, and
  // small glyphs filled without it lose their thin strokes.
  {
    GdipSolidBrush ink;
    // `ok` comes last so that the text is still drawn when the glow failed; the function then
    // reports false all the same.
    ok = ink.create(argb(text_colour)) && ga.draw_string(text, ink_font, ink, at, format) && ok;
  }
  return graphics.draw_image_i(a, static_cast<int>(layout.x), static_cast<int>(layout.y)) && ok;
}

// In a full paint this adds just the picture to the caller's graphics. Otherwise it redraws the
// button on the kept canvas, hot or normal, and copies that part to the window.
void paint_dialog_close_button(int window_index, int button, GdipGraphics* graphics, bool in_full_paint, bool hot) {
  SkinWindowRecord* record = window_record(window_index);
  if (!record || button < 1 || button > static_cast<int>(record->title_buttons.size())) return;
  const TitleButtonRecord& b = record->title_buttons[button - 1];
  const int x = static_cast<int>(b.rect.x), y = static_cast<int>(b.rect.y);
  const int w = static_cast<int>(b.rect.width), h = static_cast<int>(b.rect.height);
  GdipGraphics own;
  GdipGraphics* g = graphics;
  if (!in_full_paint) {
    // Before the first full paint there is no canvas to change, so a hover then draws nothing.
    if (!record->canvas_dc || !own.create_from_hdc(record->canvas_dc)) return;
    g = &own;
    // With the button at the right edge, this clip leaves out the top two rows and the rightmost
    // two columns, where the box's outlines run. It also ends above y 25, where the full paint's
    // gradient begins, so the plain background restored below matches.
    g->set_clip_rect_i(x, y + 2, w - 2, h);
    if (hot) {
      GdipPath outer, inner;
      GdipLinearGradientBrush brush;
      GdipPen dark, light;
      if (outer.create() && add_round_rect(outer, f(x + 6), f(y + 2), f(w - 12), f(h - 4), 5)) {
        if (brush.create({f(x + 3), f(y + 2)}, {f(x + 3), f(y + h - 2)}, argb(kWhite, 10), argb(kRed, 200)))
          g->fill_path(brush, outer);
        if (dark.create(argb(kBlack, 100), 1)) g->draw_path(dark, outer);
      }
      if (inner.create() && add_round_rect(inner, f(x + 7), f(y + 3), f(w - 14), f(h - 6), 3) &&
          light.create(argb(kWhite, 130), 1))
        g->draw_path(light, inner);
    } else {
      const RECT r = window_rect(record->hwnd);
      paint_box_background(*g, r.right - r.left, r.bottom - r.top);
    }
  }
  if (g) {
    GdipBitmap picture;
    if (picture.create_from_bytes(b.image)) g->draw_image_i(picture, x, y + 3);
  }
  if (!in_full_paint) {
    // Releases the graphics before the canvas is copied, so that pending drawing is included.
    own.dispose();
    if (const auto target = window_dc_excluding_children(record->hwnd); target)
      BitBlt(target, x, y, w, h, record->canvas_dc, x, y, SRCCOPY);
  }
}

LRESULT CALLBACK static_proc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
  int i = 0, position = 0;
  const StaticSkinRecord* info = static_record(hwnd, i, position);
  switch (message) {
    case WM_DESTROY:
      free_control_colours(hwnd);
      break;
    case WM_WINDOWPOSCHANGING:
      control_services().mark_container_dirty(hwnd);
      break;
    case WM_MOVE:
      InvalidateRect(hwnd, nullptr, TRUE);
      break;
    case WM_ERASEBKGND: {
      const auto dc = reinterpret_cast<HDC>(wparam);
      SetBkMode(dc, TRANSPARENT);
      return SetTextColor(
          dc, static_cast<COLORREF>(reinterpret_cast<UINT_PTR>(bn::win32::window_property(hwnd, kTextColourProperty))));
    }
    case WM_SETTEXT: {
      // The replaced procedure stores the new text first, because the painter reads it back from
      // the window. The painter gets the index and position, not `info`, which the call may have
      // left stale.
      const LRESULT result = call_replaced(hwnd, kReplacedProcProperty, static_proc, message, wparam, lparam);
      if (info) paint_dialog_static(i, position);
      return result;
    }
    case WM_PAINT: {
      if (!info) break;
      const bool empty = info->kind == StaticKind::text ? !has_visible_text(hwnd) : !static_image(hwnd);
      if (empty) {
        RECT client{};
        GetClientRect(hwnd, &client);
        const HDC memory = static_background(hwnd, client);
        PAINTSTRUCT ps;
        const HDC dc = BeginPaint(hwnd, &ps);
        if (memory) {
          // The replaced procedure is given the memory DC in wparam and draws over the skin's
          // background there, so the window receives one finished picture.
          call_replaced(hwnd, kReplacedProcProperty, static_proc, WM_PAINT, reinterpret_cast<WPARAM>(memory), 0);
          BitBlt(dc, 0, 0, client.right, client.bottom, memory, 0, 0, SRCCOPY);
        }
        EndPaint(hwnd, &ps);
        delete_memory_dc(memory);
      } else {
        PAINTSTRUCT ps;
        // Only validates the window here; paint_dialog_static obtains its own DC for the copy.
        BeginPaint(hwnd, &ps);
        paint_dialog_static(i, position);
        EndPaint(hwnd, &ps);
      }
      return DefWindowProcA(hwnd, message, wparam, lparam);
    }
    default:
      break;
  }
  return call_replaced(hwnd, kReplacedProcProperty, static_proc, message, wparam, lparam);
}

void paint_dialog_static(int window_index, int position) {
  const SkinWindowRecord* record = window_record(window_index);
  if (!record || position < 1 || position > static_cast<int>(record->static_records.size())) return;
  const HWND hwnd = record->static_records[position - 1].hwnd;
  int i = 0, p = 0;
  const StaticSkinRecord* found = static_record(hwnd, i, p);
  if (!found) return;
  // Copied, because the messages sent below may run code that changes the record table.
  const StaticSkinRecord info = *found;
  RECT client{};
  GetClientRect(hwnd, &client);
  const int cw = client.right, ch = client.bottom;
  const HDC memory = static_background(hwnd, client);
  if (!memory) return;
  // Cleared when the static has no usable picture; the window then keeps its pixels instead of
  // receiving a bare background.
  bool drawn = true;
  if (info.kind == StaticKind::icon) {
    const auto icon = reinterpret_cast<HICON>(SendMessageA(hwnd, STM_GETICON, 0, 0));
    if (!icon)
      drawn = false;
    else if (info.placement == StaticPlacement::stretched)
      DrawIconEx(memory, 0, 0, icon, cw, ch, 0, nullptr, DI_NORMAL);
    else
      DrawIcon(memory, 0, 0, icon);
  } else {
    GdipGraphics g;
    if (g.create_from_hdc(memory)) {
      if (info.kind == StaticKind::text) {
        // A client 100 wide with font size 12 gets a layout of 122 starting at -2. Text can run
        // past the client's edge instead of wrapping early, and the copy below cuts it off at the
        // edge.
        draw_text_glow(g, bn::win32::window_text(hwnd), {-2, 0, f(cw + info.font_size + 10), f(ch)}, kBlack, kWhite, 4,
                       info.font_name, info.font_style, f(info.font_size), 0, 0);
      } else {
        GdipBitmap picture;
        const auto bitmap = reinterpret_cast<HBITMAP>(SendMessageA(hwnd, STM_GETIMAGE, IMAGE_BITMAP, 0));
        const auto icon = reinterpret_cast<HICON>(SendMessageA(hwnd, STM_GETICON, 0, 0));
        // A picture static may hold either kind of handle, so the icon is tried when there is no
        // bitmap or it cannot be read.
        if ((bitmap && picture.create_from_hbitmap(bitmap)) || (icon && picture.create_from_hicon(icon))) {
          const int w = picture.get_width(), h = picture.get_height();
          switch (info.placement) {
            case StaticPlacement::stretched:
              g.draw_image_rect_i(picture, 0, 0, cw, ch);
              break;
            case StaticPlacement::centred:
              // A picture larger than the client gets a negative offset and loses both sides
              // equally: 48 pixels in 40 start at -4.
              g.draw_image_i(picture, (cw - w) / 2, (ch - h) / 2);
              break;
            case StaticPlacement::bottom_right:
              g.draw_image_i(picture, cw - w, ch - h);
              break;
            case StaticPlacement::top_left:
              g.draw_image_i(picture, 0, 0);
              break;
          }
        } else {
          drawn = false;
        }
      }
    }
  }
  if (drawn) {
    if (const ClippedDc target(hwnd); target) BitBlt(target, 0, 0, cw, ch, memory, 0, 0, SRCCOPY);
  }
  delete_memory_dc(memory);
}

// Lets the box be copied to the screen without painting over its controls. If no DC can be had,
// the empty one is returned and callers test it before copying.
bn::win32::WindowDc window_dc_excluding_children(HWND hwnd) {
  bn::win32::WindowDc dc(hwnd, GetWindowDC(hwnd));
  if (!dc) return dc;
  RECT window = window_rect(hwnd);
  for (HWND child = FindWindowExA(hwnd, nullptr, nullptr, nullptr); child;
       child = FindWindowExA(hwnd, child, nullptr, nullptr)) {
    // A hidden child is not cut out, or the area under it would be left unpainted.
    if (!IsWindowVisible(child)) continue;
    RECT r = window_rect(child);
    // A window DC starts at the window's own corner, so screen positions are shifted by it: in a
    // window at (100, 50), a child from (120, 90) to (200, 115) is excluded as (20, 40) to (100,
    // 65).
    ExcludeClipRect(dc, r.left - window.left, r.top - window.top, r.right - window.left, r.bottom - window.top);
  }
  return dc;
}

}  // namespace bn::skin
