/*
 * Computes the rectangles of the title buttons and the bottom bar from sizes alone, without
 * keeping state. A caller gets the strip's width from title_strip_width and hands it to
 * layout_title_strip.
 */
#include "skin/layout.h"

namespace bn::skin {

namespace {
constexpr int kStripInset = 2;     // first button's distance from the strip's left edge
constexpr int kStripSlack = 3;     // the inset plus the pixel past the client area
}  // namespace

int title_strip_width(const std::vector<int>& button_widths) {
  // The formula below would count -1 gaps for an empty list and give 2.
  if (button_widths.empty()) return kStripSlack;
  int sum = 0;
  for (int w : button_widths) sum += w;
  return sum + static_cast<int>(button_widths.size()) - 1 + kStripSlack;
}

TitleStripLayout layout_title_strip(int client_width, int strip_width, int strip_y,
                                    const std::vector<int>& button_widths) {
  TitleStripLayout layout;
  layout.strip_x = client_width - strip_width + 1;
  for (std::size_t g = 0; g < button_widths.size(); ++g) {
    // The step is 27 whatever the widths. Client 400 with widths 26, 26, 38 has a strip of 95 at x
    // = 306 and buttons at 308, 335 and 362, the last ending at 400.
    const Box box{layout.strip_x + kStripInset + kTitleButtonPitch * static_cast<int>(g), strip_y + 1,
                  button_widths[g], kTitleButtonHeight};
    layout.buttons.push_back(box);
    layout.tools.push_back({box.x, box.y, box.x + box.width, box.y + kTitleButtonHeight});
  }
  return layout;
}

BarLayout layout_bar(int client_width, int client_height, int border, int height, const std::vector<int>& item_widths) {
  BarLayout layout;
  layout.bar = {border, client_height - border - height - 1, client_width - 2 * border, height};
  int x = border;
  for (int w : item_widths) {
    // An item after the stretching one starts at the bar's right end.
    const int got = w == kStretchingItem ? client_width - border - x : w;
    layout.items.push_back({x, layout.bar.y, got, height});
    x += got;
  }
  return layout;
}

}  // namespace bn::skin
