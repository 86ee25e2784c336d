// The decisions of generically skinned controls, toolbar buttons and custom-drawn labels:
// the repaint flag of a control whose window is dragged or active, a toolbar's
// full_repaint through its messages, the paint route by class, the drop-down face, each
// look of a toolbar button in both layouts, the grey-icon pixel rule, and a label's dirty
// flag, layout rectangle and format flags.
#include <gtest/gtest.h>

#include <string>

#include "skin_controls/generic_logic.h"
#include "skin_controls/toolbar_logic.h"

namespace bn::skin_controls {
namespace {

namespace st = toolbar_state;
namespace sy = toolbar_style;

TEST(GenericDecisions, BackgroundFlagIsSizingWhileMovingElseActive) {
  struct Case {
    bool in_table;
    int moving, sizing, active;
    bool flag;
  };
  const Case cases[] = {
      {true, 1, 1, 0, true},   {true, 1, 0, 1, false},   // moving: the sizing flag, whatever the activity
      {true, 0, 1, 0, false},  {true, 0, 0, 1, true},    // not moving: the activity
      {false, 1, 1, 1, false}, {false, 0, 0, 1, false},  // no such window
  };
  for (const Case& c : cases)
    EXPECT_EQ(background_flag(c.in_table, c.moving, c.sizing, c.active), c.flag)
        << c.in_table << c.moving << c.sizing << c.active;
}

TEST(GenericDecisions, ToolbarFullRepaintThroughItsMessages) {
  using E = GenericEvent;
  EXPECT_EQ(full_repaint_after(E::installed, 0, true, true, false), 1);
  EXPECT_EQ(full_repaint_after(E::installed, 0, false, true, false), 0);  // a skin_control label keeps 0
  for (const E e : {E::mouse_move, E::button_down, E::mouse_leave}) {
    EXPECT_EQ(full_repaint_after(e, 0, true, false, false), 1);
    EXPECT_EQ(full_repaint_after(e, 0, false, false, false), 1);
  }
  EXPECT_EQ(full_repaint_after(E::size, 0, true, false, false), 1);
  EXPECT_EQ(full_repaint_after(E::size, 0, false, false, false), 0);
  EXPECT_EQ(full_repaint_after(E::painted, 1, true, true, true), 0);
  // An erase with transparency: a clear toolbar takes the flag; a pending repaint stays.
  EXPECT_EQ(full_repaint_after(E::erase, 0, true, true, true), 1);
  EXPECT_EQ(full_repaint_after(E::erase, 0, true, true, false), 0);
  EXPECT_EQ(full_repaint_after(E::erase, 1, true, true, false), 1);
  EXPECT_EQ(full_repaint_after(E::erase, 0, true, false, true), 0);  // no transparency: untouched
  EXPECT_EQ(full_repaint_after(E::erase, 0, false, true, true), 0);  // not a toolbar
}

TEST(GenericDecisions, PaintRouteByClass) {
  using R = GenericPaintRoute;
  struct Case {
    const char* cls;
    R route;
  };
  const Case cases[] = {
      {"ToolbarWindow32", R::toolbar_full},
      {"toolbarwindow32", R::toolbar_full},
      {"SysMonthCal32", R::keyed_snapshot},
      {"SysTabControl32", R::keyed_snapshot},
      {"msctls_statusbar32", R::keyed_snapshot},
      {"Button", R::keyed_snapshot},
      {"BUTTON", R::keyed_snapshot},
      {"msctls_trackbar32", R::keyed_snapshot},
      {"Static", R::keyed_screen},
      {"RichEdit20A", R::keyed_screen},
      {"BnFormsOwn", R::keyed_screen},
      {"", R::keyed_screen},
  };
  for (const Case& c : cases) EXPECT_EQ(generic_paint_route(c.cls, true, false, 1), c.route) << c.cls;
  EXPECT_EQ(generic_paint_route("ToolbarWindow32", true, false, 0), R::toolbar_cached);
  // Child skinning off, or a painter of the control's own class: passed on as it came.
  for (const Case& c : cases) {
    EXPECT_EQ(generic_paint_route(c.cls, false, false, 1), R::forward) << c.cls;
    EXPECT_EQ(generic_paint_route(c.cls, true, true, 1), R::forward) << c.cls;
  }
}

TEST(GenericDecisions, DropdownFaceGeometry) {
  const DropdownFace face = dropdown_face(0, 0, 120, 24);
  EXPECT_EQ(face.ring_outer, (Box{0, 0, 120, 24}));
  EXPECT_EQ(face.ring_inner, (Box{3, 3, 114, 18}));
  EXPECT_EQ(face.dark_outline, (Box{0, 0, 119, 23}));
  EXPECT_EQ(face.faint_outline, (Box{1, 1, 117, 21}));
  EXPECT_EQ(face.button_box, (Box{100, 3, 17, 17}));
  EXPECT_EQ(face.arrow_x, 105);
  EXPECT_EQ(face.arrow_y, 9);  // (24 - 11) / 2 + 3, truncated
}

// --- Toolbar buttons --------------------------------------------------------------------
ToolbarButtonFacts button(std::uint8_t state, std::uint8_t style = sy::button) {
  ToolbarButtonFacts f;
  f.index = 2;
  f.left = 50;
  f.top = 4;
  f.width = 40;
  f.height = 36;
  f.state = state;
  f.style = style;
  f.has_icon = true;
  f.icon_width = f.icon_height = 16;
  f.has_text = true;
  f.client_width = 300;
  f.text_colour = 0x102030;
  return f;
}

TEST(ToolbarButtonDecisions, FillAndOutlineByState) {
  struct Case {
    std::uint8_t state;
    bool hot;
    ButtonFill fill;
    bool outline;
  };
  const Case cases[] = {
      {st::enabled, false, ButtonFill::none, false},
      {st::enabled, true, ButtonFill::hot, true},
      {st::enabled | st::checked, false, ButtonFill::checked, true},
      {st::enabled | st::pressed, false, ButtonFill::pressed, true},
      {st::enabled | st::pressed | st::checked, true, ButtonFill::pressed, true},  // the pressed gradient only
      {st::enabled | st::checked, true, ButtonFill::checked, true},
  };
  for (const Case& c : cases) {
    ToolbarButtonFacts f = button(c.state);
    f.hot = c.hot;
    const ToolbarButtonPlan plan = toolbar_button_plan(f);
    EXPECT_TRUE(plan.drawn);
    EXPECT_EQ(plan.fill, c.fill) << int{c.state} << c.hot;
    EXPECT_EQ(plan.outline, c.outline) << int{c.state} << c.hot;
    EXPECT_FALSE(plan.divider);
  }
  ToolbarButtonFacts hot = button(st::enabled);
  hot.hot = true;
  EXPECT_FLOAT_EQ(toolbar_button_plan(hot).focus_x, 36.0f / 40);
  EXPECT_FLOAT_EQ(toolbar_button_plan(hot).focus_y, 30.0f / 36);
  const ToolbarButtonPlan checked = toolbar_button_plan(button(st::enabled | st::checked));
  EXPECT_FLOAT_EQ(checked.focus_x, 36.0f / 40);
  EXPECT_FLOAT_EQ(checked.focus_y, 32.0f / 36);
}

TEST(ToolbarButtonDecisions, HiddenOrWithoutAreaDrawsNothing) {
  ToolbarButtonFacts hidden = button(st::enabled | st::hidden | st::checked);
  hidden.hot = true;
  EXPECT_EQ(toolbar_button_plan(hidden), ToolbarButtonPlan{});
  for (const auto& [w, h] : {std::pair{0, 36}, std::pair{40, 0}, std::pair{-3, 36}}) {
    ToolbarButtonFacts f = button(st::enabled | st::checked);
    f.width = w;
    f.height = h;
    EXPECT_EQ(toolbar_button_plan(f), ToolbarButtonPlan{}) << w << " x " << h;
  }
}

TEST(ToolbarButtonDecisions, SeparatorsLitFillWithoutOutlineAndDrawTheirLine) {
  for (const std::uint8_t state : {st::enabled | st::checked, st::enabled | st::pressed}) {
    const ToolbarButtonPlan plan = toolbar_button_plan(button(state, sy::separator));
    EXPECT_NE(plan.fill, ButtonFill::none);
    EXPECT_FALSE(plan.outline);
    EXPECT_FALSE(plan.icon);
  }
  ToolbarButtonFacts hot = button(st::enabled, sy::separator);
  hot.hot = true;
  EXPECT_EQ(toolbar_button_plan(hot).fill, ButtonFill::hot);
  EXPECT_FALSE(toolbar_button_plan(hot).outline);

  // In a row: a vertical line at left + (w - 2) / 2, 3 pixels off top and bottom.
  ToolbarButtonFacts sep = button(st::enabled, sy::separator);
  sep.width = 8;
  const ToolbarButtonPlan vertical = toolbar_button_plan(sep);
  EXPECT_EQ(vertical.separator, SeparatorLine::vertical);
  EXPECT_EQ(vertical.separator_dark, (Line{53, 7, 53, 37}));
  EXPECT_EQ(vertical.separator_light, (Line{54, 7, 54, 37}));
  // At the start of a further row: a horizontal line across the toolbar.
  sep.left = 4;
  const ToolbarButtonPlan horizontal = toolbar_button_plan(sep);
  EXPECT_EQ(horizontal.separator, SeparatorLine::horizontal);
  EXPECT_EQ(horizontal.separator_dark, (Line{7, 35, 298, 35}));
  EXPECT_EQ(horizontal.separator_light, (Line{7, 36, 298, 36}));
  sep.index = 0;  // the first button is no further row
  EXPECT_EQ(toolbar_button_plan(sep).separator, SeparatorLine::vertical);
}

TEST(ToolbarButtonDecisions, DropdownIconArrowDividerAndText) {
  const ToolbarButtonPlan enabled = toolbar_button_plan(button(st::enabled, sy::dropdown));
  EXPECT_TRUE(enabled.icon);
  EXPECT_FALSE(enabled.icon_grey);
  EXPECT_EQ(enabled.icon_x, 50 + (40 - 16 - 10) / 2);  // 5 pixels left of the centre
  EXPECT_EQ(enabled.icon_y, 6);
  EXPECT_TRUE(enabled.arrow);
  EXPECT_EQ(enabled.arrow_x, 50 + 40 - 8);
  EXPECT_EQ(enabled.arrow_y, 4 + (36 - 4) / 2);
  EXPECT_EQ(enabled.text_box, (TextBox{50, 20, 28, 20}));  // w - 12 beside the arrow
  EXPECT_FALSE(enabled.divider);

  const ToolbarButtonPlan disabled = toolbar_button_plan(button(0, sy::whole_dropdown));
  EXPECT_TRUE(disabled.icon_grey);
  EXPECT_EQ(disabled.icon_x, 50 + (40 - 16) / 2);  // centred over the whole width
  EXPECT_EQ(disabled.arrow_x, enabled.arrow_x);
  EXPECT_EQ(disabled.text_colour, kGreyText);

  ToolbarButtonFacts hot = button(st::enabled, sy::dropdown);
  hot.hot = true;
  const ToolbarButtonPlan lit = toolbar_button_plan(hot);
  EXPECT_TRUE(lit.outline && lit.divider);
  EXPECT_EQ(lit.divider_dark, (Line{78, 7, 78, 37}));
  EXPECT_EQ(lit.divider_light, (Line{79, 7, 79, 37}));
}

TEST(ToolbarButtonDecisions, IconAndTextInBothLayouts) {
  const ToolbarButtonPlan below = toolbar_button_plan(button(st::enabled, sy::check));
  EXPECT_EQ(below.icon_x, 62);
  EXPECT_EQ(below.icon_y, 6);
  EXPECT_EQ(below.text_box, (TextBox{50, 20, 40, 20}));
  EXPECT_EQ(below.text_colour, 0x102030u);

  ToolbarButtonFacts beside = button(st::enabled, sy::check_group);
  beside.list_layout = true;
  beside.width = 70;
  beside.height = 22;
  const ToolbarButtonPlan list = toolbar_button_plan(beside);
  EXPECT_EQ(list.icon_x, 52);
  EXPECT_EQ(list.icon_y, 7);
  EXPECT_EQ(list.text_box, (TextBox{66, 6, 54, 22}));
  beside.style = sy::dropdown;
  EXPECT_EQ(toolbar_button_plan(beside).icon_x, 52);  // beside the text, the drop-down icon is not shifted
  EXPECT_EQ(toolbar_button_plan(beside).text_box, (TextBox{66, 6, 42, 22}));

  // Indeterminate: grey icon and grey text, even when enabled.
  const ToolbarButtonPlan indeterminate = toolbar_button_plan(button(st::enabled | st::indeterminate));
  EXPECT_TRUE(indeterminate.icon_grey);
  EXPECT_EQ(indeterminate.text_colour, kGreyText);

  // No icon (no image list): no icon drawn, the text takes the whole height.
  ToolbarButtonFacts bare = button(st::enabled);
  bare.has_icon = false;
  const ToolbarButtonPlan none = toolbar_button_plan(bare);
  EXPECT_FALSE(none.icon);
  EXPECT_EQ(none.text_box, (TextBox{50, 4, 40, 36}));
  bare.has_text = false;
  EXPECT_FALSE(toolbar_button_plan(bare).text);
  // Other style bytes (an auto-size bit, say) get no icon.
  EXPECT_FALSE(toolbar_button_plan(button(st::enabled, 0x10)).icon);
}

TEST(ToolbarButtonDecisions, GreyIconPixels) {
  struct Case {
    Colorref pixel;
    std::uint8_t state;
    Colorref grey;
  };
  const Case cases[] = {
      {0x000000, 0, 0},
      {0x808080, 0, 0},
      {0xFFFFFF, 0, 0},  // black, grey shades, white: left out
      {0x404040, st::indeterminate, 0},
      {0x0000FF, 0, 0x555555},                                // red: the mean 85
      {0x0000FF, st::indeterminate | st::enabled, 0x555569},  // red tint of 20
      {0xE0F0F0, st::indeterminate, 0xEAEAFE},                // mean 234: 254 red
      {0xFFFF00, st::indeterminate, 0xAAAABE},
      {0xFAFAFF, st::indeterminate, 0xFBFB0F},  // mean 251 + 20 wraps to 15
      {0x000001, 0, 0},                         // mean 0, not indeterminate: black
  };
  for (const Case& c : cases)
    EXPECT_EQ(grey_icon_pixel(c.pixel, c.state), c.grey) << std::hex << c.pixel << " " << int{c.state};
}

// --- Custom labels --------------------------------------------------------------------------
TEST(LabelDecisions, DirtyFlagLayoutAndFormat) {
  using E = LabelEvent;
  for (const E e : {E::moved, E::sized, E::shown}) EXPECT_EQ(label_dirty_after(e, 0, false), 1);
  EXPECT_EQ(label_dirty_after(E::hidden, 0, true), 0);  // hiding leaves it
  EXPECT_EQ(label_dirty_after(E::hidden, 1, false), 1);
  EXPECT_EQ(label_dirty_after(E::erase, 0, true), 1);
  EXPECT_EQ(label_dirty_after(E::erase, 0, false), 0);
  EXPECT_EQ(label_dirty_after(E::erase, 1, false), 1);
  EXPECT_EQ(label_dirty_after(E::painted, 1, true), 0);

  EXPECT_EQ(label_layout(100, 20), (Box{-2, 0, 108, 20}));
  EXPECT_EQ(label_format_flags(0), 0x3000);
  EXPECT_EQ(label_format_flags(1), 0x2000);
}

}  // namespace
}  // namespace bn::skin_controls
