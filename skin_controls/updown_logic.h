// Skinned up-down controls decided apart from Win32, so that both builds test them: which
// of the two buttons a point lies in, which one is highlighted, and where the buttons,
// their gradients and their arrows go. Portable (no windows.h);
// skin_controls/updown_win32.cpp reads the control and draws the plan.
//
//   const int half = updown_hit_half(w, h, horizontal, x, y);     // 0 first, 1 second
//   const UpDownLayout layout = updown_layout(w, h, horizontal, 7, 4);
//   const UpDownLook look = updown_look(active, pressed, first_of_vertical);
//
// Every function is total.
#pragma once

#include "skin/colour.h"

namespace bn::skin_controls {

using bn::skin::Colorref;

// The button the painter highlights: 0 none, 3 the first (upper or left), 4 the second.
enum class UpDownPart : int { none = 0, first = 3, second = 4 };

// 1 when the client point lies in the second button (below or right of the midline, the
// midline itself belonging to the first), else 0.
int updown_hit_half(int W, int H, bool horizontal, int x, int y);
// The highlighted part: none unless hovered, else by the point as updown_hit_half.
UpDownPart updown_part(int W, int H, bool horizontal, bool hovered, int x, int y);

struct UpDownButton {
  float x = 0, y = 0, width = 0, height = 0;  // the rounded shape
  float gx1 = 0, gy1 = 0, gx2 = 0, gy2 = 0;   // the gradient across the button
  float arrow_x = 0, arrow_y = 0;             // the arrow picture's corner
};
struct UpDownLayout {
  int button_width = 0, button_height = 0;
  UpDownButton first, second;
};
// The two buttons of a W x H control with arrow pictures of glyph_w x glyph_h (7 x 4 for
// a vertical control, 4 x 7 for a horizontal one).
UpDownLayout updown_layout(int W, int H, bool horizontal, int glyph_w, int glyph_h);

// One button's pen and gradient: active (hovered or pressed over this button) in the
// theme colour, else a black outline over a pale fill.
struct UpDownLook {
  bool theme_pen = false;  // pen in the theme colour, else black
  int pen_alpha = 0;
  bool from_theme = false;  // the gradient starts in the theme colour (else white)
  int from_alpha = 0;
  bool to_theme = false;
  int to_alpha = 0;
  bool operator==(const UpDownLook&) const = default;
};
UpDownLook updown_look(bool active, bool pressed, bool first_of_vertical);

}  // namespace bn::skin_controls
