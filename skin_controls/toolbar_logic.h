// One toolbar button decided apart from Win32, so that both builds test it: what is drawn
// for the button's state and style (the background fill, the outline, the drop-down
// divider, a separator's line, where the icon goes and whether it is grey, the drop-down
// arrow, the text's colour and rectangle), and the pixel rule of grey icons. Portable (no
// windows.h); skin_controls/toolbar_win32.cpp reads the facts from the toolbar and draws
// the plan.
//
//   ToolbarButtonFacts facts{...};                 // TB_GETBUTTON, TB_GETITEMRECT, icon size, ...
//   const ToolbarButtonPlan plan = toolbar_button_plan(facts);
//   if (!plan.drawn) return;                       // hidden, or no area
//   const Colorref grey = grey_icon_pixel(pixel, facts.state);
//
// Every function is total: any input gives a defined result (a button without area draws
// nothing, so no scale divides by zero).
#pragma once

#include <cstdint>

#include "skin/colour.h"

namespace bn::skin_controls {

using bn::skin::Colorref;

// TBSTATE_ bits.
namespace toolbar_state {
inline constexpr std::uint8_t checked = 0x01;
inline constexpr std::uint8_t pressed = 0x02;
inline constexpr std::uint8_t enabled = 0x04;
inline constexpr std::uint8_t hidden = 0x08;
inline constexpr std::uint8_t indeterminate = 0x10;
}  // namespace toolbar_state

// Button styles, compared as whole bytes.
namespace toolbar_style {
inline constexpr std::uint8_t button = 0x00;
inline constexpr std::uint8_t separator = 0x01;
inline constexpr std::uint8_t check = 0x02;
inline constexpr std::uint8_t check_group = 0x06;
inline constexpr std::uint8_t dropdown = 0x08;
inline constexpr std::uint8_t whole_dropdown = 0x80;
}  // namespace toolbar_style

inline constexpr Colorref kGreyText = 0x808080;

struct ToolbarButtonFacts {
  int index = 0;
  int left = 0, top = 0, width = 0, height = 0;  // TB_GETITEMRECT
  std::uint8_t state = 0, style = 0;
  bool hot = false;
  bool list_layout = false;  // TBSTYLE_LIST: the text beside the icon
  bool has_icon = false;
  int icon_width = 0, icon_height = 0;  // 0 x 0 without an icon
  bool has_text = false;
  int client_width = 0;
  Colorref text_colour = 0;  // "Kj_Ztys"
};

enum class ButtonFill {
  none,
  pressed,  // vertical gradient, black at alpha 60 to white at alpha 100
  checked,  // white 100, theme 16, centre white 100 to theme 80 at the rim
  hot,      // white 100, theme 10, centre white 10 to theme 60 at the rim
};
enum class SeparatorLine { none, horizontal, vertical };

struct Line {
  float x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  bool operator==(const Line&) const = default;
};
struct TextBox {
  float x = 0, y = 0, width = 0, height = 0;
  bool operator==(const TextBox&) const = default;
};

// The button's path is the rounded rectangle (left, top, w, h) of radius 5; a second one
// (left + 1, top + 1, w - 2, h - 2) takes the white inner outline.
struct ToolbarButtonPlan {
  bool drawn = false;  // false: hidden or without area; nothing at all is drawn
  ButtonFill fill = ButtonFill::none;
  float focus_x = 0, focus_y = 0;  // focus scales of the path gradient (checked and hot)
  bool outline = false;            // black 100 on the path, white 60 one pixel inside
  bool divider = false;            // drop-down styles: black 100 then white 150
  Line divider_dark, divider_light;
  SeparatorLine separator = SeparatorLine::none;  // black 100 then white 150
  Line separator_dark, separator_light;
  bool icon = false;
  bool icon_grey = false;
  int icon_x = 0, icon_y = 0;
  bool arrow = false;  // the 7 x 4 down-arrow picture
  int arrow_x = 0, arrow_y = 0;
  bool text = false;
  Colorref text_colour = 0;  // opaque
  TextBox text_box;
  bool operator==(const ToolbarButtonPlan&) const = default;
};

ToolbarButtonPlan toolbar_button_plan(const ToolbarButtonFacts& facts);

// Whether a button in this state shows its icon grey: indeterminate, or not enabled.
bool icon_is_grey(std::uint8_t state);
// A pixel of a grey icon: 0 (left out by the keyed copy) for 0 and for every grey shade;
// else RGB(r, a, a) with a the channels' truncated mean and r = a, plus 20 when the button
// is indeterminate, each modulo 256.
Colorref grey_icon_pixel(Colorref pixel, std::uint8_t state);

}  // namespace bn::skin_controls
