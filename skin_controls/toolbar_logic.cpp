/*
 * Turns the facts of one toolbar button into a complete drawing plan and works out the replacement
 * colour for pixels of grey icons, by arithmetic alone and with no state kept between calls. The
 * plan is built in steps: fill, outline and divider, separator, icon, arrow, text. Positions come
 * out in the same coordinates as the button's left and top, so the painter can use them unshifted.
 */
#include "skin_controls/toolbar_logic.h"

namespace bn::skin_controls {

namespace {

constexpr int kIconInset = 2;       // icon's distance from the top (text below) or left (text beside)
constexpr int kArrowSpace = 12;     // a drop-down button keeps this much of its right side for the arrow
constexpr int kArrowShift = 10;     // a coloured drop-down icon is centred over w - 10
constexpr int kArrowFromRight = 8;  // the arrow's left edge, from the button's right edge
constexpr int kArrowHeight = 4;
constexpr int kLineInset = 3;  // divider and vertical separator: 3 pixels off top and bottom
constexpr int kRowSeparatorLeft = 10;
constexpr int kTint = 20;

bool is_dropdown(std::uint8_t style) {
  return style == toolbar_style::dropdown || style == toolbar_style::whole_dropdown;
}
// Because whole bytes are compared, a style with a further bit set, such as 0x12, matches nothing
// here and gets no icon, while its fill and text are still planned.
bool takes_plain_icon(std::uint8_t style) {
  return style == toolbar_style::button || style == toolbar_style::check || style == toolbar_style::check_group;
}

// The order of the tests is the priority: a checked button that is held down shows the pressed
// gradient, and a hot one that is checked keeps the checked look.
ButtonFill fill_of(const ToolbarButtonFacts& f) {
  if (f.state & toolbar_state::pressed) return ButtonFill::pressed;
  if (f.state & toolbar_state::checked) return ButtonFill::checked;
  if (f.hot) return ButtonFill::hot;
  return ButtonFill::none;
}

// Two lines one pixel apart: the dark one, and the light one moved by (dx, dy).
void line_pair(Line& dark, Line& light, float x1, float y1, float x2, float y2, float dx, float dy) {
  dark = {x1, y1, x2, y2};
  light = {x1 + dx, y1 + dy, x2 + dx, y2 + dy};
}

}  // namespace

bool icon_is_grey(std::uint8_t state) {
  return (state & toolbar_state::indeterminate) != 0 || (state & toolbar_state::enabled) == 0;
}

ToolbarButtonPlan toolbar_button_plan(const ToolbarButtonFacts& f) {
  ToolbarButtonPlan plan;
  const int w = f.width, h = f.height;
  // Returning here keeps w and h above zero for the divisions below.
  if ((f.state & toolbar_state::hidden) || w <= 0 || h <= 0) return plan;
  plan.drawn = true;
  const float left = static_cast<float>(f.left), top = static_cast<float>(f.top);
  const float fw = static_cast<float>(w), fh = static_cast<float>(h);

  plan.fill = fill_of(f);
  if (plan.fill == ButtonFill::checked) {
    // The centre colour stays flat up to about 2 pixels from each edge: a width of 24 gives 20 /
    // 24, about 0.83.
    plan.focus_x = (fw - 4) / fw;
    plan.focus_y = (fh - 4) / fh;
  } else if (plan.fill == ButtonFill::hot) {
    plan.focus_x = (fw - 4) / fw;
    plan.focus_y = (fh - 6) / fh;
  }
  const bool lit = f.hot || (f.state & (toolbar_state::pressed | toolbar_state::checked));
  if (lit) {
    plan.outline = f.style != toolbar_style::separator;
    if (is_dropdown(f.style)) {
      plan.divider = true;
      // With left 100 and width 40 the dark line stands at x = 128 and the light one at 129.
      const float x = left + fw - kArrowSpace;
      line_pair(plan.divider_dark, plan.divider_light, x, top + kLineInset, x, top + fh - kLineInset, 1, 0);
    }
  }

  if (f.style == toolbar_style::separator) {
    // A separator near the left edge that is not the first button is taken as a break between rows
    // and drawn across the client width: left 0 and client width 200 give a line from 3 to 194.
    if (f.left < kRowSeparatorLeft && f.index > 0) {
      plan.separator = SeparatorLine::horizontal;
      const float y = top + fh - 5;
      line_pair(plan.separator_dark, plan.separator_light, left + 3, y, left + static_cast<float>(f.client_width) - 6,
                y, 0, 1);
    } else {
      plan.separator = SeparatorLine::vertical;
      const float x = left + (fw - 2) / 2;
      line_pair(plan.separator_dark, plan.separator_light, x, top + kLineInset, x, top + fh - kLineInset, 1, 0);
    }
  }

  const int cx = f.has_icon ? f.icon_width : 0, cy = f.has_icon ? f.icon_height : 0;
  const bool grey = icon_is_grey(f.state);
  if (f.has_icon && (takes_plain_icon(f.style) || is_dropdown(f.style))) {
    plan.icon = true;
    plan.icon_grey = grey;
    // Only a coloured drop-down icon makes room for the arrow: width 40 and icon 16 put it at 7,
    // while a grey one is centred over the full width at 12.
    const bool shifted = is_dropdown(f.style) && !grey && !f.list_layout;
    if (f.list_layout) {
      plan.icon_x = f.left + kIconInset;
      plan.icon_y = f.top + (h - cy) / 2;
    } else {
      plan.icon_x = f.left + (shifted ? (w - cx - kArrowShift) / 2 : (w - cx) / 2);
      plan.icon_y = f.top + kIconInset;
    }
  }
  if (is_dropdown(f.style)) {
    plan.arrow = true;
    // The 7-pixel arrow picture thus ends one pixel short of the button's right edge.
    plan.arrow_x = f.left + w - kArrowFromRight;
    plan.arrow_y = f.top + (h - kArrowHeight) / 2;
  }

  if (f.has_text) {
    plan.text = true;
    if (f.state & toolbar_state::indeterminate)
      plan.text_colour = kGreyText;
    else
      plan.text_colour = (f.state & toolbar_state::enabled) ? f.text_colour : kGreyText;
    const float arrow_space = is_dropdown(f.style) ? kArrowSpace : 0;
    const float fcx = static_cast<float>(cx), fcy = static_cast<float>(cy);
    if (f.list_layout)
      plan.text_box = {left + fcx, top + kIconInset, fw - fcx - arrow_space, fh};
    else
      plan.text_box = {left, top + fcy, fw - arrow_space, fh - fcy};
  }
  return plan;
}

Colorref grey_icon_pixel(Colorref pixel, std::uint8_t state) {
  // The mask also turns GetPixel's CLR_INVALID into white, which counts as a grey shade and gives
  // 0.
  pixel &= 0xFFFFFFu;
  const unsigned blue = pixel / 65536, green = (pixel % 65536) / 256, red = pixel % 256;
  if (pixel == 0 || (red == green && green == blue)) return 0;
  const unsigned average = (red + green + blue) / 3;
  // Pure red has the mean 85, so a disabled button shows (85, 85, 85) and an indeterminate one
  // (105, 85, 85).
  const unsigned r = ((state & toolbar_state::indeterminate) ? average + kTint : average) % 256;
  const unsigned a = average % 256;
  return r | a << 8 | a << 16;
}

}  // namespace bn::skin_controls
