/*
 * Computes the hands and hub of an analog clock as plain coordinates, without drawing anything.
 * clock_face turns each time part into an angle, and hand turns that into a line.
 */
#include "calendar_tool/clock_face.h"

#include <cmath>
#include <numbers>

namespace bn::calendar_tool {
namespace {

// Taken off half the board's size: at 140 x 140 the hour hand is 70 - 51 = 19 long. The tail gets
// 70 - 93 = -23, which points it opposite the second hand.
constexpr int kHourShortening = 51, kMinuteShortening = 39, kSecondShortening = 33, kTailShortening = 93;
constexpr std::uint32_t kBlack = 0x000000, kOrange = 0x0080FF;

// In C++ % keeps the sign, so -90 needs the added 360 to become 270.
int normalised(int degrees) { return ((degrees % 360) + 360) % 360; }

ClockHand hand(int cx, int cy, int angle, int shortening, std::uint32_t colour, int width) {
  const double a = angle * std::numbers::pi / 180.0;
  ClockHand h;
  h.angle = angle;
  h.from = {cx, cy};
  h.to = {cx + static_cast<int>(std::lround((cx - shortening) * std::cos(a))),
          cy + static_cast<int>(std::lround((cy - shortening) * std::sin(a)))};
  h.colour = colour;
  h.width = width;
  return h;
}

}  // namespace

int hour_hand_angle(int hour, int minute) {
  const int h = hour > 12 ? hour - 12 : hour;
  // 15:30 gives (30 + 5 - 30) * 3 = 15 degrees, just below the 3.
  return normalised((h * 10 + minute / 6 - 30) * 3);
}
int minute_hand_angle(int minute) { return normalised((minute - 15) * 6); }
int second_hand_angle(int second) { return normalised((second - 15) * 6); }

ClockFace clock_face(int width, int height, int hour, int minute, int second) {
  const int cx = width / 2, cy = height / 2;
  ClockFace f;
  f.hour = hand(cx, cy, hour_hand_angle(hour, minute), kHourShortening, kBlack, 3);
  f.minute = hand(cx, cy, minute_hand_angle(minute), kMinuteShortening, kBlack, 2);
  f.second = hand(cx, cy, second_hand_angle(second), kSecondShortening, kOrange, 1);
  f.tail = hand(cx, cy, second_hand_angle(second), kTailShortening, kOrange, 1);
  f.hub_top_left = {cx - 3, cy - 3};
  f.hub_bottom_right = {cx + 3, cy + 3};
  return f;
}

}  // namespace bn::calendar_tool
