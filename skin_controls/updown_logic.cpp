/*
 * Decides which half of an up-down control a point falls in, where its two buttons go and how each
 * is coloured. A painter asks updown_part for the lit half, updown_layout for the shapes and
 * updown_look for the colours of each button. The functions share no state and can be called in
 * any order.
 */
#include "skin_controls/updown_logic.h"

namespace bn::skin_controls {

namespace {
float f(int v) { return static_cast<float>(v); }
}  // namespace

int updown_hit_half(int W, int H, bool horizontal, int x, int y) {
  return horizontal ? (x > W / 2 ? 1 : 0) : (y > H / 2 ? 1 : 0);
}

UpDownPart updown_part(int W, int H, bool horizontal, bool hovered, int x, int y) {
  if (!hovered) return UpDownPart::none;
  return updown_hit_half(W, H, horizontal, x, y) ? UpDownPart::second : UpDownPart::first;
}

UpDownLayout updown_layout(int W, int H, bool horizontal, int glyph_w, int glyph_h) {
  UpDownLayout layout;
  // Halves round down. A vertical 17 x 23 control gets two buttons 11 high, the second starting at
  // y = 11, and with a 7 x 4 arrow the pictures sit at (5, 3.5) and (5, 14.5).
  const int bw = horizontal ? W / 2 : W, bh = horizontal ? H : H / 2;
  layout.button_width = bw;
  layout.button_height = bh;
  const float ax = f(bw - glyph_w) / 2, ay = f(bh - glyph_h) / 2;
  UpDownButton& a = layout.first;
  UpDownButton& b = layout.second;
  a = {0, 0, f(bw - 1), f(bh - 1), 0, 0, 0, 0, ax, ay};
  if (horizontal) {
    a.gx2 = f(bw - 1);
    b = {f(bw), 0, f(bw - 1), f(bh - 1), f(bw - 1), 0, f(W), 0, f(bw) + ax, ay};
  } else {
    a.gy2 = f(bh - 1);
    b = {0, f(bh), f(bw - 1), f(bh - 1), 0, f(bh), 0, f(H), ax, f(bh) + ay};
  }
  return layout;
}

UpDownLook updown_look(bool active, bool pressed, bool first_of_vertical) {
  if (active) {
    if (pressed) return {true, 200, true, 100, false, 150};
    return {true, 200, false, 100, true, 150};
  }
  return {false, 100, false, first_of_vertical ? 60 : 20, true, 100};
}

}  // namespace bn::skin_controls
