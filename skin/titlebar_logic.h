// The decisions of a skinned window's title bar, apart from the window, so that both
// builds test them: the resize zones of the edges and corners, what a left press starts
// (a drag, a resize by zone, nothing), the hit tests of the title strip, its buttons and
// the bottom-bar items, the hover fade of the title buttons as a state machine (mouse and
// timer events in; button repaints with their highlight alphas and timer actions out),
// and what choosing a title button does (system command, window state, tooltip text,
// handler). Portable (no windows.h); skin/titlebar.h carries the decisions out.
//
//   HoverState hover;                                   // the record's fields
//   HoverActions act = hover_on_move(hover, true, in_strip, hit);
//   for (auto [button, alpha] : act.repaints) paint_title_button(i, button, ..., alpha);
//
// Coordinates are client pixels. Every function is total: any input gives a defined
// result.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "skin/geometry.h"

namespace bn::skin {

// --- Edges and corners ---------------------------------------------------------------------
inline constexpr int kResizeCorner = 10;

// In the order they are tested; the first match wins.
enum class ResizeZone { none, left, right, top, bottom, top_left, top_right, bottom_left, bottom_right };
enum class ResizeCursor { none, west_east, north_south, northwest_southeast, northeast_southwest };

// The zone of (x, y) in a width x height client area with resize edges `border` wide.
ResizeZone resize_zone(int x, int y, int width, int height, int border);
// SC_SIZE plus the WMSZ_ side (0xF001 .. 0xF008); 0 for none.
std::uint32_t size_command(ResizeZone zone);
ResizeCursor zone_cursor(ResizeZone zone);

// --- Hit tests ------------------------------------------------------------------------------
struct TitleStrip {
  int x = 0, y = 0, width = 0, height = 0;
};
struct ButtonRect {
  float x = 0, y = 0, width = 0, height = 0;
};

// The strip with a two-pixel margin on its left, from y 0 to its height, edges included.
bool point_in_title_strip(const TitleStrip& strip, int x, int y);
// The 1-based number of the first button holding the point strictly inside; 0 when none
// and at once when the point is left of, above or below the strip.
int hit_title_button(const TitleStrip& strip, const std::vector<ButtonRect>& buttons, int x, int y);
// The 1-based number of the first bar item holding the point strictly inside; 0 without a
// bar, outside the bar (its edges included) or between items.
int hit_status_item(int bar_height, const Box& bar, const std::vector<Box>& items, int x, int y);

// --- A left press ---------------------------------------------------------------------------
struct PressContext {
  int client_width = 0, client_height = 0;
  int border = 3;
  TitleStrip strip;
  int header_height = 0;
  bool custom_frame = true;
  bool resizable = true;
  bool maximised = false, minimised = false;
};
enum class PressAction { none, drag, resize };
struct PressDecision {
  PressAction action = PressAction::none;
  ResizeZone zone = ResizeZone::none;  // for a resize
  bool operator==(const PressDecision&) const = default;
};
// A press in the strip's box starts nothing (its buttons handle it), nor does one on a
// maximised or minimised window or without a custom frame; the header band (from 4
// pixels in) drags; elsewhere a resizable window resizes by zone; what is left of the
// header drags.
PressDecision decide_press(const PressContext& context, int x, int y);

// --- Hover fade -----------------------------------------------------------------------------
inline constexpr int kFadeSteps = 8;
inline constexpr int kFadeAlphaStep = 30;
inline constexpr int kFadeTimerMs = 20;

struct FadeSlot {
  int button = 0;  // 1-based, 0: none
  int step = 0;    // 0 .. 8
  bool operator==(const FadeSlot&) const = default;
};
struct HoverState {
  int hovered_button = 0;
  FadeSlot fade_in, fade_out;
  int fade_timer_on = 0;
  int mouse_inside = 0;
  bool operator==(const HoverState&) const = default;
};
struct ButtonRepaint {
  int button = 0;
  int alpha = 0;  // of the highlight; 0 is the plain look
  bool operator==(const ButtonRepaint&) const = default;
};
struct HoverActions {
  std::vector<ButtonRepaint> repaints;  // in this order
  bool track_mouse = false;             // ask for hover and leave notices
  bool start_timer = false;
  bool kill_timer = false;
};

// A mouse move; `in_strip` and `hit` are the strip and button hit tests at the point.
HoverActions hover_on_move(HoverState& state, bool custom_frame, bool in_strip, int hit);
void hover_on_hover(HoverState& state);
HoverActions hover_on_leave(HoverState& state, bool custom_frame);
// One tick of the fade timer: a running fade-in steps up (30 .. 240), a running fade-out
// down (210 .. 0); once the mouse has left the strip or the window and the fade-out has
// run out, the timer stops and the hover state is cleared.
HoverActions hover_on_tick(HoverState& state);

// --- Choosing a title button ------------------------------------------------------------------
inline constexpr std::uint32_t kCommandClose = 0xF060;
inline constexpr std::uint32_t kCommandMaximise = 0xF030;
inline constexpr std::uint32_t kCommandMinimise = 0xF020;
inline constexpr std::uint32_t kCommandRestore = 0xF120;
inline constexpr const char* kMaximiseTip = "最大化";
inline constexpr const char* kRestoreTip = "还原";

// Kinds as in the window record: 0 close, 1 maximise/restore, 2 minimise, 3 main menu,
// 4 help, 5 custom.
enum class ButtonHandler { none, custom, main_menu, help };
struct ButtonChoice {
  std::uint32_t command = 0;  // the system command sent (0: none)
  bool needs_full_repaint = false;
  bool set_state = false;  // maximised and minimised take the values below
  int maximised = 0, minimised = 0;
  bool set_tooltip = false;
  std::string tooltip;
  ButtonHandler handler = ButtonHandler::none;  // the stored routine called, when there is one
  bool operator==(const ButtonChoice&) const = default;
};
ButtonChoice choose_title_button(int kind, bool maximised);

}  // namespace bn::skin
