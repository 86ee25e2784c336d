// What the frame painter draws where, decided from sizes and record values alone so that
// both builds test it: the skin picture's placement by mode, the window colour and header
// wash, the border outlines, the caption's area, the title buttons' rectangles, looks and
// separators, a bottom-bar item's icon and text, a child's clip rectangle, and when a
// full or partial repaint may run. Portable (no windows.h); skin/frame.h carries these
// plans out. Every function is total: any input gives a defined result.
//
// The caption lives in one rectangle, the caption area: from the icon's left edge to the
// pixel before the title strip, from the border to the header's bottom (at most the text
// rectangle's). A partial caption repaint restores, draws into and copies exactly that
// area, and a full repaint clips the caption to it, so a long caption never runs under
// the title buttons and every pixel it draws reaches the screen.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "skin/colour.h"
#include "skin/geometry.h"
#include "skin/layout.h"

namespace bn::skin {

inline constexpr Colorref kFrameWhite = 0xFFFFFF;
inline constexpr Colorref kFrameBlack = 0x000000;
inline constexpr Colorref kCloseRed = 0x0000FF;  // as a COLORREF

inline constexpr int kRegionCorner = 5;  // the window region's corner ellipse

// --- Background -----------------------------------------------------------------------------
// Where a prepared picture of pic_width x pic_height goes in a client_width x client_height
// canvas: modes 0 and 4 at (0, 0) in its own size, 1 right-aligned (a negative x when the
// picture is wider than the client), 2 centred in its own size, 3 stretched over the client;
// nothing for any other mode.
std::optional<Box> place_picture(int mode, int client_width, int client_height, int pic_width, int pic_height);

// The size the picture is prepared at: mode 4 tiles it across the client width at its own
// height; every other mode keeps the picture's size.
struct Extent {
  int width = 0, height = 0;
  bool operator==(const Extent&) const = default;
};
Extent prepared_picture_size(int mode, int client_width, int pic_width, int pic_height);

struct ColourStop {
  Colorref colour = 0;
  int alpha = 0;
  bool operator==(const ColourStop&) const = default;
};

// The window colour's fill and the header's wash (a vertical gradient from the top of the
// client area to the header's bottom).
struct BackgroundPlan {
  std::optional<Box> body;  // filled with `body_colour`
  ColourStop body_colour;
  std::optional<Box> wash;  // filled with the gradient from wash_top to wash_bottom
  ColourStop wash_top, wash_bottom;
};
// A window colour below 1 (none, or black) gets the white 150-to-0 wash; otherwise the
// wash runs from the colour at a fifth of the window alpha to the colour at the alpha.
BackgroundPlan plan_background(int client_width, int client_height, int header_height, std::int32_t window_colour,
                               int window_alpha, bool header_wash);

// --- Border ---------------------------------------------------------------------------------
struct Outline {
  float x = 0, y = 0, width = 0, height = 0;
  int corner = 0;
  float pen_width = 0;
  ColourStop pen;
  bool operator==(const Outline&) const = default;
};
// The outer dark outline first, then the inner light one.
std::array<Outline, 2> border_outlines(int client_width, int client_height);
// The strips along the four edges that hold every pixel the outlines can touch, as
// disjoint boxes (top and bottom across the whole width, left and right between them):
// stroked one strip at a time, GDI+ works over a strip instead of the whole window. One
// box, the whole client, when the window is too small for strips.
std::vector<Box> border_strips(int client_width, int client_height);

// --- Caption ---------------------------------------------------------------------------------
struct CaptionPlan {
  bool visible = false;  // the area has a size
  Box area;              // restored, drawn into (clipped) and copied
  int icon_x = 0, icon_y = 0, icon_size = 0;
  float text_x = 0, text_y = 0, text_width = 0, text_height = 0;  // the text's layout
};
CaptionPlan plan_caption(int client_width, int header_height, int border, int title_strip_x);

// --- Title buttons -------------------------------------------------------------------------------
// The rectangle a title button is drawn in, restored and copied: X = trunc(rect x) - 1,
// Y = the strip's top + 1, the button's width and height.
Box title_button_box(float rect_x, int strip_y, int width, int height);

// The pressed look's gradient, top to bottom: red to faint white for the close button,
// dark to faint white for the others.
struct GradientPlan {
  ColourStop top, bottom;
  bool operator==(const GradientPlan&) const = default;
};
GradientPlan pressed_gradient(bool close_button);
// The sheen over every button in its normal look: white at 50 to black at 0.
GradientPlan button_sheen();

// The hover highlight at alpha a (0-240) of a button at (x, y) of w x h, x = trunc(rect x) - 1
// and y = trunc(rect y).
struct HighlightPlan {
  Edges restore;                      // {x - 1, y, x + w + 1, y + h + 1}
  GradientPlan shade;                 // black at a / 5 to white at 0
  GradientPlan tint;                  // theme (or red for the close button) at a to white at 0
  int gradient_bottom = 0;            // y + h + 1, where every gradient ends
  int rim_width = 0, rim_height = 0;  // w - 1 and trunc(0.8 h)
  GradientPlan rim;                   // white at trunc(0.8 a) to white at 0
};
HighlightPlan plan_highlight(float rect_x, float rect_y, int width, int height, int alpha, Colorref theme,
                             bool close_button);

struct SeparatorLine {
  int x = 0, y1 = 0, y2 = 0;  // the line
  int gradient_top = 0, gradient_bottom = 0;
  int alpha = 0;  // of its black top; it fades to 0
  bool operator==(const SeparatorLine&) const = default;
};
// The separators drawn with button `button` (1-based) of `count`, whose strip starts at
// strip_y and is strip_height high: one at trunc(its x - 2), darker (100) for button 1 than
// for the others (60), and one at the left of the next button unless it is the last.
std::vector<SeparatorLine> button_separators(int button, const std::vector<float>& button_xs, int strip_y,
                                             int strip_height);

// --- Bottom bar -------------------------------------------------------------------------------------
struct StatusItemPlan {
  std::optional<Box> icon;
  float text_x = 0, text_y = 0, text_width = 0, text_height = 0;
};
// An icon of icon_width x icon_height (0 x 0: none) keeps its size when shorter than the
// bar and is drawn square at 0.7 of the bar height otherwise, vertically centred two pixels
// into the item; the text follows it.
StatusItemPlan plan_status_item(const Box& item, int bar_height, int icon_width, int icon_height);
// The automatic item text colour: the inverse of the skin's background colour.
constexpr Colorref auto_text_colour(Colorref background) { return ~background & 0xFFFFFFu; }

// --- Clipping -------------------------------------------------------------------------------------------
// A child's rectangle (in the parent's client coordinates) as it is excluded from the
// parent's DC: left and top at least 0; with a bound, right and bottom at most the bound's
// width and height; right and bottom never before left and top.
Edges clip_child_rect(const Edges& child, std::optional<Extent> bound);

// --- Repaint states ------------------------------------------------------------------------------------
// The state a full repaint leaves: it renders only a client area with a size, and then
// clears needs_full_repaint and records the size; otherwise nothing changes.
struct FrameState {
  bool rendered = false;  // a canvas exists
  int needs_full_repaint = 1;
  int client_width = 0, client_height = 0;
  bool operator==(const FrameState&) const = default;
};
FrameState after_full_repaint(const FrameState& state, int client_width, int client_height);
// A partial repaint (caption, title button, bar item) needs the canvas and the snapshot it
// restores from; before the first full repaint there are neither.
bool partial_repaint_possible(const FrameState& state, bool has_snapshot);

}  // namespace bn::skin
