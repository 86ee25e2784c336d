// Where a skinned window's title buttons and bottom bar go, decided from sizes alone so
// that both builds test it. Portable; skin/window_record.h applies these layouts to a
// window's record and its tooltip.
//
// Title strip: the buttons sit left to right 27 pixels apart (26 plus a one-pixel gap),
// 18 high, one pixel below the strip's top, starting two pixels into the strip; the
// strip ends one pixel past the client area's right edge, so the last button ends
// exactly at it. A strip of buttons of widths w1..wn is (w1 + .. + wn) + (n - 1) + 3
// wide, and each custom button added later widens it by 27.
//
// Bottom bar: border B, client W x H, bar height h: the bar is (B, H - B - h - 1, W - 2B, h)
// and its items sit side by side from x = B; an item of width -1 takes the rest of the
// bar to the right of its start (W - B - x). Later items are placed after the width an
// item actually got, so a resize lays the items out exactly as building the bar at that
// size does.
#pragma once

#include <vector>

#include "skin/geometry.h"

namespace bn::skin {

inline constexpr int kTitleButtonPitch = 27;
inline constexpr int kTitleButtonHeight = 18;
inline constexpr int kTitleButtonWidth = 26;
inline constexpr int kCloseButtonWidth = 38;
inline constexpr int kTitleStripHeight = 22;
inline constexpr int kStretchingItem = -1;

// {left, top, right, bottom}, as a tooltip's tool rectangle.
struct Edges {
  int left = 0, top = 0, right = 0, bottom = 0;
  bool operator==(const Edges&) const = default;
};

int title_strip_width(const std::vector<int>& button_widths);

struct TitleStripLayout {
  int strip_x = 0;
  std::vector<Box> buttons;     // one per button, left to right
  std::vector<Edges> tools;     // tool g describes button g
};
TitleStripLayout layout_title_strip(int client_width, int strip_width, int strip_y,
                                    const std::vector<int>& button_widths);

struct BarLayout {
  Box bar;
  std::vector<Box> items;
};
// The bar of height `height` and one rectangle per item width (kStretchingItem for the
// item that stretches); no widths give no item rectangles.
BarLayout layout_bar(int client_width, int client_height, int border, int height, const std::vector<int>& item_widths);

}  // namespace bn::skin
