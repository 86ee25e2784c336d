/*
 * These functions turn sizes, colours and record values into drawing plans: boxes, gradient stops,
 * line positions and text layouts. They draw nothing and keep no state between calls, so their
 * results depend on the arguments alone. The constants at the top hold offsets, opacities and
 * proportions that the plans share. Boxes carry a width and height while edge rectangles carry
 * right and bottom, so the two must not be mixed when a plan is carried out. Fractions are cut
 * towards zero on conversion to whole pixels or alpha values.
 */
#include "skin/frame_logic.h"

#include <algorithm>

namespace bn::skin {

namespace {

// Caption geometry, from the border B: the icon at (B + 6, B + 1), 17 pixels square; the
// text from (B + 26, B + 3), 42 high, as wide as the client less the strip, 10 and 2B.
constexpr int kIconInset = 6;
constexpr int kIconSize = 17;
constexpr int kTextInset = 26;
constexpr int kTextTop = 3;
constexpr int kTextHeight = 42;
constexpr int kTextSlack = 10;

constexpr int kHeaderWhiteWashAlpha = 150;
constexpr float kWashTopShare = 0.2f;

constexpr int kOuterCorner = 7, kInnerCorner = 6;
constexpr int kBorderAlpha = 180;

constexpr int kPressedCloseTopAlpha = 255, kPressedCloseBottomAlpha = 30;
constexpr int kPressedTopAlpha = 80, kPressedBottomAlpha = 5;
constexpr int kSheenAlpha = 50;
constexpr int kShadeDivisor = 5;
constexpr float kRimShare = 0.8f;

constexpr int kFirstSeparatorAlpha = 100, kSeparatorAlpha = 60;

constexpr float kBarIconShare = 0.7f;
constexpr int kIconGap = 2, kIconTextGap = 5, kTextIndent = 3, kTextDrop = 2;

}  // namespace

// Modes 0 and 4 share a case because the mode 4 picture has already been tiled to the client
// width, so its own size spans the window. In mode 2 a picture larger than the client gets
// negative offsets and is cropped on both sides: 1000 wide in an 800 client starts at x = -100.
std::optional<Box> place_picture(int mode, int client_width, int client_height, int pic_width, int pic_height) {
  switch (mode) {
    case 0:
    case 4:
      return Box{0, 0, pic_width, pic_height};
    case 1:
      return Box{client_width - pic_width, 0, pic_width, pic_height};
    case 2:
      return Box{(client_width - pic_width) / 2, (client_height - pic_height) / 2, pic_width, pic_height};
    case 3:
      return Box{0, 0, client_width, client_height};
    default:
      return std::nullopt;
  }
}

Extent prepared_picture_size(int mode, int client_width, int pic_width, int pic_height) {
  return mode == 4 ? Extent{client_width, pic_height} : Extent{pic_width, pic_height};
}

BackgroundPlan plan_background(int client_width, int client_height, int header_height, std::int32_t window_colour,
                               int window_alpha, bool header_wash) {
  BackgroundPlan plan;
  const auto colour = static_cast<Colorref>(window_colour);
  // Zero counts as a colour here but not for the wash below: black fills the body yet gets the
  // white wash, while a negative value leaves the body empty.
  if (window_colour >= 0) {
    // With a wash, the body starts under the header, so the translucent colour isn't laid twice
    // there.
    plan.body = header_wash ? Box{0, header_height, client_width, std::max(0, client_height - header_height)}
                            : Box{0, 0, client_width, client_height};
    plan.body_colour = {colour, window_alpha};
  }
  if (header_wash) {
    plan.wash = Box{0, 0, client_width, header_height};
    if (window_colour < 1) {
      plan.wash_top = {kFrameWhite, kHeaderWhiteWashAlpha};
      plan.wash_bottom = {kFrameWhite, 0};
    } else {
      // An alpha of 128 gives 25 at the top and 128 at the bottom, where the wash meets the body
      // at equal strength.
      plan.wash_top = {colour, static_cast<int>(kWashTopShare * static_cast<float>(window_alpha))};
      plan.wash_bottom = {colour, window_alpha};
    }
  }
  return plan;
}

std::array<Outline, 2> border_outlines(int client_width, int client_height) {
  const auto f = [](int v) { return static_cast<float>(v); };
  return {Outline{0, 0, f(client_width - 1), f(client_height - 1), kOuterCorner, 2, {kFrameBlack, kBorderAlpha}},
          Outline{1, 1, f(client_width - 3), f(client_height - 3), kInnerCorner, 1, {kFrameWhite, kBorderAlpha}}};
}

std::vector<Box> border_strips(int client_width, int client_height) {
  // The widest corner's arc box, the thickest pen on both sides of its line, one pixel of
  // rounding on each side.
  constexpr int kReach = std::max(kOuterCorner, kInnerCorner) + 2 * 2 + 2;
  const int w = client_width, h = client_height;
  if (w <= 0 || h <= 0) return {};
  // The reach is 7 + 4 + 2 = 13, so strips need more than 26 pixels each way to leave a middle. A
  // 100 x 60 client gives top and bottom strips 13 high and side strips 34 high. They must not
  // overlap, since the outline pens are translucent and a pixel stroked twice would come out
  // stronger.
  if (w <= 2 * kReach || h <= 2 * kReach) return {{0, 0, w, h}};
  return {{0, 0, w, kReach}, {0, h - kReach, w, kReach}, {0, kReach, kReach, h - 2 * kReach},
          {w - kReach, kReach, kReach, h - 2 * kReach}};
}

CaptionPlan plan_caption(int client_width, int header_height, int border, int title_strip_x) {
  CaptionPlan plan;
  const int left = border + kIconInset;
  // With client width 800, header 40, border 4 and the title strip at 700, the area runs from x =
  // 10 to 700 and from y = 4 to 40.
  const int right = std::min(title_strip_x, client_width);
  const int bottom = std::min(border + kTextTop + kTextHeight, header_height);
  plan.area = {left, border, std::max(0, right - left), std::max(0, bottom - border)};
  plan.visible = plan.area.width > 0 && plan.area.height > 0;
  plan.icon_x = left;
  plan.icon_y = border + 1;
  plan.icon_size = kIconSize;
  // The text's own width (the client less the strip), as wide as the caption has always
  // been laid out; what passes the area's right edge is clipped away.
  const int strip_width = client_width - title_strip_x + 1;
  plan.text_x = static_cast<float>(border + kTextInset);
  plan.text_y = static_cast<float>(border + kTextTop);
  // In that example the text is 681 wide from x = 30, so its layout ends at 711, past the area's
  // edge at 700. Drawing must therefore be clipped to the area.
  plan.text_width = static_cast<float>(std::max(0, client_width - strip_width - kTextSlack - 2 * border));
  plan.text_height = static_cast<float>(kTextHeight);
  return plan;
}

Box title_button_box(float rect_x, int strip_y, int width, int height) {
  return {static_cast<int>(rect_x) - 1, strip_y + 1, width, height};
}

GradientPlan pressed_gradient(bool close_button) {
  if (close_button) return {{kCloseRed, kPressedCloseTopAlpha}, {kFrameWhite, kPressedCloseBottomAlpha}};
  return {{kFrameBlack, kPressedTopAlpha}, {kFrameWhite, kPressedBottomAlpha}};
}

GradientPlan button_sheen() { return {{kFrameWhite, kSheenAlpha}, {kFrameBlack, 0}}; }

HighlightPlan plan_highlight(float rect_x, float rect_y, int width, int height, int alpha, Colorref theme,
                             bool close_button) {
  HighlightPlan plan;
  const int x = static_cast<int>(rect_x) - 1;
  const int y = static_cast<int>(rect_y);
  // The extra column on the left is where the button's separator stands: for a rect x of 105.7 the
  // button starts at 104 and both the separator and this restore at 103.
  plan.restore = {x - 1, y, x + width + 1, y + height + 1};
  plan.shade = {{kFrameBlack, alpha / kShadeDivisor}, {kFrameWhite, 0}};
  plan.tint = {{close_button ? kCloseRed : theme, alpha}, {kFrameWhite, 0}};
  plan.gradient_bottom = y + height + 1;
  plan.rim_width = width - 1;
  plan.rim_height = static_cast<int>(kRimShare * static_cast<float>(height));
  plan.rim = {{kFrameWhite, static_cast<int>(kRimShare * static_cast<float>(alpha))}, {kFrameWhite, 0}};
  return plan;
}

std::vector<SeparatorLine> button_separators(int button, const std::vector<float>& button_xs, int strip_y,
                                             int strip_height) {
  std::vector<SeparatorLine> lines;
  const int count = static_cast<int>(button_xs.size());
  // This check also protects the lookup below, which turns the 1-based button number into a vector
  // index.
  if (button < 1 || button > count) return lines;
  const auto line_at = [&](float rect_x, int alpha) {
    const int x = static_cast<int>(rect_x - 2);
    // The gradient extends one pixel beyond each end of the line. GDI+ linear gradients repeat
    // outside their bounds by default, so a line reaching the edge could pick up the opposite
    // end's colour.
    return SeparatorLine{x, strip_y + 1, strip_y + strip_height - 4, strip_y, strip_y + strip_height - 3, alpha};
  };
  const auto at = [&](int g) { return button_xs[static_cast<std::size_t>(g) - 1]; };
  lines.push_back(line_at(at(button), button == 1 ? kFirstSeparatorAlpha : kSeparatorAlpha));
  if (button < count) lines.push_back(line_at(at(button + 1), kSeparatorAlpha));
  return lines;
}

StatusItemPlan plan_status_item(const Box& item, int bar_height, int icon_width, int icon_height) {
  StatusItemPlan plan;
  const auto f = [](int v) { return static_cast<float>(v); };
  if (icon_width > 0 && icon_height > 0) {
    int w = icon_width, h = icon_height;
    // An icon exactly as high as the bar is shrunk too. In a 24-pixel bar a 48 x 32 icon becomes
    // 16 x 16, losing its proportions, and the text starts 21 pixels into the item.
    if (h >= bar_height) w = h = static_cast<int>(kBarIconShare * static_cast<float>(bar_height));
    plan.icon = Box{item.x + kIconGap, item.y + (item.height - h) / 2, w, h};
    plan.text_x = f(item.x + w + kIconTextGap);
    plan.text_width = f(item.width - w - kIconTextGap);
  } else {
    plan.text_x = f(item.x + kTextIndent);
    plan.text_width = f(item.width - kTextIndent);
  }
  plan.text_y = f(item.y + kTextDrop);
  plan.text_height = f(item.height);
  return plan;
}

Edges clip_child_rect(const Edges& child, std::optional<Extent> bound) {
  Edges out = child;
  out.left = std::max(0, out.left);
  out.top = std::max(0, out.top);
  // With a bound of 800 x 600, a child at {-5, 10, 900, 40} becomes {0, 10, 800, 40}. One lying
  // wholly to the left, such as {-50, 0, -10, 20}, ends up with no width and excludes nothing.
  if (bound) {
    out.right = std::min(out.right, bound->width);
    out.bottom = std::min(out.bottom, bound->height);
  }
  // Never inverted: an inverted rectangle would exclude what lies between its edges.
  out.right = std::max(out.left, out.right);
  out.bottom = std::max(out.top, out.bottom);
  return out;
}

FrameState after_full_repaint(const FrameState& state, int client_width, int client_height) {
  // A minimized window has no client area, so the pending flag and the last recorded size must
  // survive until it has one again.
  if (client_width <= 0 || client_height <= 0) return state;
  return {true, 0, client_width, client_height};
}

bool partial_repaint_possible(const FrameState& state, bool has_snapshot) { return state.rendered && has_snapshot; }

}  // namespace bn::skin
