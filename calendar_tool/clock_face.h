// The analog clock's geometry on a W x H board: angles in degrees on the screen (0 pointing
// right, growing clockwise as y grows downwards), each hand a line from the centre
// (W/2, H/2) to (cx + (cx - L)·cos a, cy + (cy - L)·sin a), rounded; L is the hand's shortening.
#pragma once

#include <cstdint>

namespace bn::calendar_tool {

struct ClockPoint {
  int x = 0, y = 0;
  friend bool operator==(const ClockPoint&, const ClockPoint&) = default;
};

struct ClockHand {
  int angle = 0;            // 0..359
  ClockPoint from, to;
  std::uint32_t colour = 0;  // COLORREF
  int width = 1;
};

struct ClockFace {
  ClockHand hour, minute, second, tail;  // the tail: the second hand's stub past the hub
  ClockPoint hub_top_left, hub_bottom_right;
  std::uint32_t hub_pen = 0xC0C0C0, hub_brush = 0x606060;
};

// The hour hand moves in 3-degree steps every 6 minutes: (h·10 + m div 6 - 30)·3 with h on a
// 12-hour dial.
int hour_hand_angle(int hour, int minute);
int minute_hand_angle(int minute);
int second_hand_angle(int second);

ClockFace clock_face(int width, int height, int hour, int minute, int second);

}  // namespace bn::calendar_tool
