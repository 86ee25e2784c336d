/*
 * Decides, from plain numbers and without any window, what a title bar's mouse and timer events
 * mean. Geometry functions map a point to a zone, button or item, and decide_press combines them
 * into a drag, a resize or nothing. The hover functions change a caller-owned HoverState and
 * return the repaints and timer actions to carry out; moves and leaves only set fades up, and
 * ticks advance them. No state is kept here between calls.
 */
#include "skin/titlebar_logic.h"

namespace bn::skin {

// Edges are `border` deep, corners always 10 pixels. In a 400 x 300 area with border 3, (2, 150)
// is left, (5, 150) is none, and (5, 5) is top_left because the bands exclude the first 10 pixels.
ResizeZone resize_zone(int x, int y, int width, int height, int border) {
  const int c = kResizeCorner;
  const bool side_band = c < y && y < height - c;
  const bool top_band = c < x && x < width - c;
  if (x <= border && side_band) return ResizeZone::left;
  if (x >= width - border && side_band) return ResizeZone::right;
  if (top_band && y <= border) return ResizeZone::top;
  if (top_band && y >= height - border) return ResizeZone::bottom;
  if (x <= c && y <= c) return ResizeZone::top_left;
  if (x >= width - c && y <= c) return ResizeZone::top_right;
  if (x <= c && y >= height - c) return ResizeZone::bottom_left;
  if (x >= width - c && y >= height - c) return ResizeZone::bottom_right;
  return ResizeZone::none;
}

// Mapped case by case because the enum's order differs from the system's side numbers: bottom is
// fourth in the enum but side 6.
std::uint32_t size_command(ResizeZone zone) {
  constexpr std::uint32_t kSize = 0xF000;
  switch (zone) {
    case ResizeZone::left:
      return kSize + 1;
    case ResizeZone::right:
      return kSize + 2;
    case ResizeZone::top:
      return kSize + 3;
    case ResizeZone::top_left:
      return kSize + 4;
    case ResizeZone::top_right:
      return kSize + 5;
    case ResizeZone::bottom:
      return kSize + 6;
    case ResizeZone::bottom_left:
      return kSize + 7;
    case ResizeZone::bottom_right:
      return kSize + 8;
    case ResizeZone::none:
      break;
  }
  return 0;
}

ResizeCursor zone_cursor(ResizeZone zone) {
  switch (zone) {
    case ResizeZone::left:
    case ResizeZone::right:
      return ResizeCursor::west_east;
    case ResizeZone::top:
    case ResizeZone::bottom:
      return ResizeCursor::north_south;
    case ResizeZone::top_left:
    case ResizeZone::bottom_right:
      return ResizeCursor::northwest_southeast;
    case ResizeZone::top_right:
    case ResizeZone::bottom_left:
      return ResizeCursor::northeast_southwest;
    case ResizeZone::none:
      break;
  }
  return ResizeCursor::none;
}

bool point_in_title_strip(const TitleStrip& strip, int x, int y) {
  return x >= strip.x - 2 && x <= strip.x + strip.width && y >= 0 && y <= strip.height;
}

int hit_title_button(const TitleStrip& strip, const std::vector<ButtonRect>& buttons, int x, int y) {
  if (x < strip.x || y < strip.y || y > strip.y + strip.height) return 0;
  const auto fx = static_cast<float>(x), fy = static_cast<float>(y);
  for (std::size_t g = 0; g < buttons.size(); ++g) {
    const ButtonRect& b = buttons[g];
    // Strict comparisons leave shared edges to nobody: with buttons at 300 to 330 and 330 to 360,
    // x = 330 hits neither.
    if (fx > b.x && fx < b.x + b.width && fy > b.y && fy < b.y + b.height) return static_cast<int>(g) + 1;
  }
  return 0;
}

int hit_status_item(int bar_height, const Box& bar, const std::vector<Box>& items, int x, int y) {
  if (bar_height <= 0) return 0;
  if (x <= bar.x || x >= bar.x + bar.width || y <= bar.y || y >= bar.y + bar.height) return 0;
  for (std::size_t k = 0; k < items.size(); ++k) {
    const Box& item = items[k];
    if (x > item.x && x < item.x + item.width && y > item.y && y < item.y + item.height) return static_cast<int>(k) + 1;
  }
  return 0;
}

PressDecision decide_press(const PressContext& c, int x, int y) {
  if (c.maximised || c.minimised) return {};
  if (x >= c.strip.x && x <= c.strip.x + c.strip.width && y >= 3 && y <= c.strip.height) return {};
  if (!c.custom_frame) return {};
  // Tested before the zones, so near a corner the header wins: with a header of 30, (8, 8) drags,
  // while (2, 8) falls through and resizes from top_left.
  if (y <= c.header_height && y >= 4 && x >= 4 && x < c.client_width - c.border) return {PressAction::drag};
  if (c.resizable) {
    const ResizeZone zone = resize_zone(x, y, c.client_width, c.client_height, c.border);
    if (zone != ResizeZone::none) return {PressAction::resize, zone};
  }
  // Reached by the header's outer pixels when no zone took them, such as (200, 2) on a window that
  // cannot be resized.
  if (y <= c.header_height) return {PressAction::drag};
  return {};
}

namespace {

// A finished slot keeps its button number at step 8, so both tests are needed.
bool running(const FadeSlot& fade) { return fade.button >= 1 && fade.step < kFadeSteps; }

}  // namespace

// There is one fade-out slot, so a new one displaces the old. Moving from button 2 to 3 while 1 is
// at step 4 of its fade-out repaints 1 plain, then sets fade_out to {2, 0} and fade_in to {3, 0}.
HoverActions hover_on_move(HoverState& s, bool custom_frame, bool in_strip, int hit) {
  HoverActions out;
  out.track_mouse = !s.mouse_inside;
  if (!custom_frame) return out;
  if (in_strip) {
    if (!s.fade_timer_on) {
      out.start_timer = true;
      s.fade_timer_on = 1;
    }
  } else {
    // Only the flag is cleared; the timer goes on ticking until hover_on_tick sees the fade-out
    // finished and asks for the kill.
    s.fade_timer_on = 0;
  }
  if (s.hovered_button >= 1 && s.hovered_button != hit) {
    // A fade-out still showing ends at once: the button it belonged to goes plain.
    if (running(s.fade_out)) out.repaints.push_back({s.fade_out.button, 0});
    s.fade_out = {s.hovered_button, 0};
  }
  if (hit >= 1 && hit != s.hovered_button) s.fade_in = {hit, 0};
  s.hovered_button = hit;
  return out;
}

void hover_on_hover(HoverState& s) { s.mouse_inside = 1; }

// Returns no timer action: the ticks still coming play the fade-out and then stop the timer.
HoverActions hover_on_leave(HoverState& s, bool custom_frame) {
  HoverActions out;
  s.mouse_inside = 0;
  if (s.hovered_button <= 0 || !custom_frame) return out;
  if (running(s.fade_in) && running(s.fade_out)) {
    out.repaints.push_back({s.fade_out.button, 0});
    s.fade_in = {};
  }
  s.fade_out = {s.hovered_button, 0};
  s.hovered_button = 0;
  return out;
}

HoverActions hover_on_tick(HoverState& s) {
  HoverActions out;
  if (running(s.fade_in)) {
    ++s.fade_in.step;
    out.repaints.push_back({s.fade_in.button, kFadeAlphaStep * s.fade_in.step});
  }
  if (running(s.fade_out)) {
    ++s.fade_out.step;
    out.repaints.push_back({s.fade_out.button, kFadeAlphaStep * (kFadeSteps - s.fade_out.step)});
  }
  // An empty slot counts as finished, so with nothing fading the timer stops on the first tick
  // after the mouse has left. While the mouse stays in the strip it keeps running, even when idle.
  const bool fade_out_over = s.fade_out.button < 1 || s.fade_out.step >= kFadeSteps;
  if ((!s.mouse_inside || !s.fade_timer_on) && fade_out_over) {
    out.kill_timer = true;
    s.fade_timer_on = 0;
    s.hovered_button = 0;
    s.fade_in = {};
    s.fade_out = {};
  }
  return out;
}

ButtonChoice choose_title_button(int kind, bool maximised) {
  ButtonChoice c;
  switch (kind) {
    case 0:
      c.command = kCommandClose;
      break;
    case 1:
      c.needs_full_repaint = true;
      c.set_state = true;
      c.set_tooltip = true;
      c.minimised = 0;
      if (maximised) {
        c.maximised = 0;
        // The tip names what the next click will do, so a window being restored gets the maximise
        // text.
        c.tooltip = kMaximiseTip;
        c.command = kCommandRestore;
      } else {
        c.maximised = 1;
        c.tooltip = kRestoreTip;
        c.command = kCommandMaximise;
      }
      break;
    case 2:
      c.set_state = true;
      // Minimising keeps the maximised flag as it was, so the record still knows it afterwards.
      c.maximised = maximised ? 1 : 0;
      c.minimised = 1;
      c.command = kCommandMinimise;
      break;
    case 3:
      c.handler = ButtonHandler::main_menu;
      break;
    case 4:
      c.handler = ButtonHandler::help;
      break;
    case 5:
      c.handler = ButtonHandler::custom;
      break;
    default:
      break;
  }
  return c;
}

}  // namespace bn::skin
