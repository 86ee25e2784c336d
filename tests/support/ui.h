// Driving and reading real windows under Wine (Windows build only): message pumping that
// waits for a state, the mouse and keyboard through SetCursorPos + SendInput (which works
// under Xvfb, unlike posted mouse messages followed by TrackMouseEvent), pixel snapshots
// of canvases and of the screen, and saving what a test drew as a PNG.
//
//   click(button_hwnd, 10, 8);                         // move, press, release, pumped
//   ASSERT_TRUE(pump_until([&] { return clicked; }));  // waits for the state, capped
//   const Image shot = capture_window(hwnd);           // client area as on screen
//   EXPECT_TRUE(flat_near(shot, 40, 40, rgb(0x51, 0xAE, 0x51)));
//   save_png(shot, "main_window");                     // main_window.png in the test's build folder
//
// Nothing here sleeps for a fixed time: every wait is "pump until this holds, or give up
// at the cap", and the caps are generous because Wine can be slow, never a measure.
#pragma once

#include <windows.h>

#include <functional>
#include <string>
#include <vector>

#include "tests/support/image.h"

namespace bn::test {

inline constexpr int kDefaultCapMs = 5000;

// Dispatches every message now waiting in the thread's queue. A WM_QUIT found there is
// dropped (a test window posting it must not end a later modal loop).
void pump_pending();

// The step every wait below pumps with: pump_pending unless a test program installs its
// own (the form run time's tests install its process_pending_events, so that keys pass
// through the dialog manager as in the program's loop). An empty function restores
// pump_pending.
void set_message_pump(std::function<void()> step);

// Pumps messages until the condition holds or `cap_ms` has passed; returns whether it
// held. It waits for messages between checks (in slices of at most 10 ms, for states
// that change without one) and checks the condition one last time at the cap.
bool pump_until(const std::function<bool()>& condition, int cap_ms = kDefaultCapMs);

// Posts a marker behind everything already posted to this thread and pumps until it
// arrives: whatever was posted before has been dispatched. False at the cap.
bool pump_past_marker(int cap_ms = kDefaultCapMs);

// No update region left on the window or any of its visible descendants.
bool painted_through(HWND main);

// --- Mouse (screen coordinates, or a window's client coordinates) --------------------
enum class Button { Left, Right, Middle };

// Puts the cursor there and pumps until the system reports it there.
bool move_mouse(int screen_x, int screen_y);
bool move_mouse_to(HWND hwnd, int client_x, int client_y);
void mouse_down(Button button = Button::Left);
void mouse_up(Button button = Button::Left);
// A mouse event at a screen point (MOUSEEVENTF_ABSOLUTE), with `flags` (a button) besides the move.
INPUT mouse_input_at(POINT screen, DWORD flags);
// Move, press, release; the input is pumped until this thread's queue holds no more of it.
// The press and the release carry the point (a move by anything else between them is undone).
void click(HWND hwnd, int client_x, int client_y, Button button = Button::Left);
void click_centre(HWND hwnd, Button button = Button::Left);
// Move, then two left presses and releases in one batch of input: a double click.
void double_click(HWND hwnd, int client_x, int client_y);

// --- Keyboard (virtual-key codes) -----------------------------------------------------
void key_down(WORD vk);
void key_up(WORD vk);
void press_key(WORD vk);
// Presses the keys in order and releases them in reverse (a chord: {VK_CONTROL, 'C'}).
void press_keys(const std::vector<WORD>& chord);
// Types ASCII text key by key (Shift where the layout wants it); returns false, typing
// nothing, when a character has no key. Chinese text goes through WM_CHAR or the
// control's own API, not through here.
bool type_text(const std::string& ascii);

// Pumps until the thread's queue holds no input (mouse or key) messages, capped.
void settle_input(int cap_ms = kDefaultCapMs);

// The innermost message box ("#32770") shown by this thread (the outer ones are disabled
// while it is open); nullptr when none is.
HWND thread_message_box();

// Answers the next message box this thread shows while the test's own call waits in it (a
// thread timer ticks inside the box's modal loop) and keeps its text: by IDOK posted, or by
// the Enter key sent once the box is in front (what a user presses). `ready`, when given, is
// asked first at each tick (a screenshot taken once the box has painted): false waits. One
// at a time.
class NextBoxAnswer {
 public:
  enum class By { posted_ok, enter_key };
  explicit NextBoxAnswer(By by = By::posted_ok, std::function<bool(HWND box)> ready = {});
  ~NextBoxAnswer();
  NextBoxAnswer(const NextBoxAnswer&) = delete;
  NextBoxAnswer& operator=(const NextBoxAnswer&) = delete;

  bool answered() const { return answered_; }
  // The box's text (its static control's), once answered.
  const std::string& text() const { return text_; }

 private:
  static void CALLBACK tick(HWND, UINT, UINT_PTR, DWORD);
  static inline NextBoxAnswer* current_ = nullptr;
  By by_;
  std::function<bool(HWND)> ready_;
  UINT_PTR timer_ = 0;
  bool answered_ = false;
  std::string text_;
};

// --- Clipboard ----------------------------------------------------------------------
// The clipboard's CF_UNICODETEXT (what a Unicode program pastes) as GBK; "" when none.
std::string clipboard_unicode_text();

// --- Pixels -------------------------------------------------------------------------
// 32-bit snapshots (alpha as the source holds it: none from GDI, premultiplied from
// GDI+ on a DIB; the checks mask it by default). Snapshots of the screen and of windows
// are opaque, as they show.
Image capture_dc(HDC dc, int x, int y, int width, int height);
Image capture_bitmap(HBITMAP bitmap);
Image capture_screen(const RECT& screen_rect);
// The window's client area as it is on screen (what a user sees).
Image capture_window(HWND hwnd);
// One pixel of a DC (0x00RRGGBB as 0xFFRRGGBB: GetPixel carries no alpha).
Argb pixel_of(HDC dc, int x, int y);

// Writes the picture as <name>.png in the working folder (ctest runs each test in its
// build folder) through GDI+, started for the call if need be; returns the file's path
// as GBK text, empty on failure.
std::string save_png(const Image& image, const std::string& name);

}  // namespace bn::test
