// The decisions of skinned buttons: which installer takes each button style, what message
// sequences do to a button's flags, the hover pair and its repaints, the layers of the push
// look, the flat and picture looks' choices, the check box geometry and the recoloured
// check mark.
#include <gtest/gtest.h>

#include <vector>

#include "skin_controls/button_logic.h"

namespace bn::skin_controls {
namespace {

namespace bp = button_paint;
using E = ButtonEvent;

TEST(ButtonDecisions, EveryStyleTypeWithAndWithoutOwnerDrawBits) {
  using C = ButtonClass;
  // Types 0-15 in order: what each installer makes of it.
  const C by_type[16] = {C::push,      C::push, C::check_box, C::check_box, C::none,      C::none,
                         C::none,      C::none, C::push,      C::auto_radio, C::check_box, C::none,
                         C::none,      C::none, C::none,      C::none};
  for (std::uint32_t type = 0; type < 16; ++type) {
    const std::uint32_t style = 0x50010000u | type;  // WS_CHILD | WS_VISIBLE | WS_TABSTOP: high bits do not matter
    EXPECT_EQ(button_class_for_style(style), by_type[type]) << "type " << type;
    // With BS_OWNERDRAW or-ed in (as the push installer leaves it), nothing takes it.
    EXPECT_EQ(button_class_for_style(style | 0xB), C::none) << "type " << type << " owner-drawn";
    EXPECT_EQ(is_owner_drawn_style(style), type == 11 || type == 15) << type;
  }
  // A push look keeps BS_OWNERDRAW whatever type the dialog manager sets; other kinds take it.
  EXPECT_EQ(style_to_set(kPushStyle0, 0x4001), 0x400Bu);  // BS_DEFPUSHBUTTON | BS_NOTIFY
  EXPECT_EQ(style_to_set(kPushStyle3, 0), 0xBu);
  EXPECT_EQ(style_to_set(kCheckBox, 3), 3u);
  EXPECT_TRUE(is_push_button_style(8));        // BS_USERBUTTON
  EXPECT_TRUE(is_checkbox_style(10));          // BS_PUSHBOX is drawn as a check box
  EXPECT_FALSE(is_auto_radio_button_style(4));  // BS_RADIOBUTTON stays native
  EXPECT_FALSE(is_checkbox_style(5));          // BS_3STATE
  EXPECT_FALSE(is_checkbox_style(6));          // BS_AUTO3STATE
}

// A button and its window's hover pair run through a list of messages; each step's reaction
// is compared.
struct Step {
  ButtonInput input;
  ButtonReaction expected;
};
struct Sequence {
  ButtonFlags flags;
  HoverPair hover;
  void through(int kind, int index, const std::vector<Step>& steps) {
    int n = 0;
    for (const Step& s : steps) {
      const ButtonReaction r = button_reaction(flags, hover, kind, index, s.input);
      EXPECT_EQ(r.pass_on, s.expected.pass_on) << "step " << n;
      EXPECT_EQ(r.paint_before, s.expected.paint_before) << "step " << n;
      EXPECT_EQ(r.look_after, s.expected.look_after) << "step " << n;
      ++n;
    }
  }
};
const ButtonReaction kPass{};
ButtonReaction paint(ButtonPaintState s) { return {true, s, std::nullopt}; }
ButtonReaction look(ButtonPaintState s) { return {true, std::nullopt, s}; }
const ButtonReaction kSwallow{false, std::nullopt, std::nullopt};

TEST(ButtonDecisions, HoverPaintedOncePerEntryAndLeaveGivesTheFocusLook) {
  Sequence run;
  run.through(kPushStyle0, 2,
              {{{E::mouse_move}, paint(bp::hot)},
               {{E::mouse_move}, kPass},
               {{E::mouse_move}, kPass},
               {{E::mouse_leave}, paint(0)},
               {{E::mouse_move}, paint(bp::hot)},  // a new entry
               {{E::set_focus}, kPass},
               {{E::mouse_leave}, paint(bp::focused)},
               {{E::kill_focus}, kPass},
               {{E::mouse_move}, paint(bp::hot)},
               {{E::mouse_leave}, paint(0)}});
  EXPECT_EQ(run.hover.painted_index, 0);
  EXPECT_EQ(run.hover.current_index, 2);
  // Another class painted last with the same index: the button still repaints.
  HoverPair other{2, 2, 1};
  ButtonFlags flags;
  EXPECT_EQ(button_reaction(flags, other, kPushStyle0, 2, {E::mouse_move}).paint_before, bp::hot);
  EXPECT_EQ(other, (HoverPair{2, 2, 0}));
  // Picture buttons get no hover or leave repaint.
  Sequence picture;
  picture.through(kPictureButton, 1, {{{E::mouse_move}, kPass}, {{E::mouse_leave}, kPass}});
}

TEST(ButtonDecisions, ClickDragOffCaptureLossAndDoubleClick) {
  // A normal click: the release request goes through, the hover look comes back on the next move.
  Sequence click;
  click.through(kPushStyle0, 1,
                {{{E::mouse_move}, paint(bp::hot)},
                 {{E::button_down}, kPass},
                 {{E::set_focus}, kPass},
                 {{E::set_state, true, true}, kPass},
                 {{E::button_up}, kPass},
                 {{E::set_state, true, false}, kPass},
                 {{E::mouse_move}, paint(bp::hot)}});
  EXPECT_EQ(click.flags, (ButtonFlags{0, 1}));

  // Dragged off while held: moves from outside are no entry, leaving keeps the pressed look,
  // the release request is swallowed; the release outside lets it through (no click follows
  // from the native control: its pointer is outside).
  Sequence drag;
  drag.through(kPushStyle0, 1,
               {{{E::mouse_move}, paint(bp::hot)},
                {{E::button_down}, kPass},
                {{E::set_focus}, kPass},
                {{E::set_state, true, true}, kPass},
                {{E::mouse_leave}, paint(bp::pressed | bp::focused)},
                {{E::mouse_move, false}, kPass},
                {{E::set_state, true, false}, kSwallow},
                {{E::mouse_move, true}, paint(bp::hot | bp::pressed)},  // back on it, still held
                {{E::mouse_leave}, paint(bp::pressed | bp::focused)},
                {{E::button_up}, kPass},
                {{E::set_state, true, false}, kPass}});
  EXPECT_EQ(drag.flags.pressed, 0);

  // Capture lost mid-press: the hold is cleared, so the release goes through.
  Sequence lost;
  lost.through(kPushStyle0, 1,
               {{{E::button_down}, kPass},
                {{E::set_state, true, true}, kPass},
                {{E::capture_lost}, kPass},
                {{E::set_state, true, false}, kPass},
                {{E::mouse_leave}, paint(0)}});
  EXPECT_EQ(lost.flags.pressed, 0);

  // The second press of a double click never reaches the button, of any kind.
  for (const int kind : {kPushStyle0, kCheckBox, kAutoRadio}) {
    Sequence twice;
    twice.through(kind, 1, {{{E::double_click}, kSwallow}});
  }
}

TEST(ButtonDecisions, SelfPaintingKindsDrawAfterTheNativeControl) {
  // A check box clicked: drawn again after every message on which the native control draws.
  Sequence check;
  check.through(kCheckBox, 3,
                {{{E::mouse_move}, paint(bp::hot)},
                 {{E::button_down}, look(0)},
                 {{E::set_focus}, look(0)},
                 {{E::set_state, true, true}, look(0)},
                 {{E::button_up}, kPass},
                 {{E::set_state, true, false}, look(0)},
                 {{E::set_check}, look(0)},
                 {{E::redrawn}, look(0)},
                 {{E::kill_focus}, look(0)}});
  // Radio buttons take state 1 in their own look; picture buttons 0.
  Sequence radio;
  radio.through(kAutoRadio, 1, {{{E::set_check}, look(bp::pressed)}, {{E::button_down}, look(bp::pressed)}});
  Sequence picture;
  picture.through(kPictureButton, 1, {{{E::set_check}, look(0)}});
  // Push buttons are drawn by their parent: nothing after.
  Sequence push;
  push.through(kPushStyle1, 1, {{{E::set_check}, kPass}, {{E::set_focus}, kPass}, {{E::redrawn}, kPass}});
}

TEST(ButtonDecisions, Style0LayersForEveryCombinationOfTheStateBits) {
  for (unsigned bits = 0; bits < 16; ++bits) {
    const ButtonPaintState state = ((bits & 1) ? bp::pressed : 0) | ((bits & 2) ? bp::disabled : 0) |
                                   ((bits & 4) ? bp::focused : 0) | ((bits & 8) ? bp::hot : 0);
    const Style0Layers l = style0_layers(state);
    if (state & bp::disabled) {
      EXPECT_EQ(l, (Style0Layers{.disabled = true})) << state;  // no hover, focus or pressed layer
      continue;
    }
    Style0Layers expected{.body = true};
    expected.hot = (state & bp::hot) != 0;  // hover wins over focus
    expected.focus_glow = !expected.hot && (state & bp::focused);
    expected.plain_outline = !expected.hot && !expected.focus_glow;
    expected.pressed_face = (state & bp::pressed) != 0;  // over any of them
    EXPECT_EQ(l, expected) << state;
  }
}

TEST(ButtonDecisions, PushLookGeometry) {
  const Style0Geometry g = style0_geometry(0, 0, 80, 25);
  EXPECT_EQ(g.body, (RoundRect{{0, 0, 79, 24}, 5}));
  EXPECT_EQ(g.highlight, (RectF4{0, 0, 79, 12}));
  EXPECT_EQ(g.pressed_face, (RoundRect{{2, 2, 77, 22}, 5}));
  EXPECT_EQ(g.pressed_to, (PointF2{2, 23}));
  EXPECT_EQ(g.body_to, (PointF2{0, 24}));
  EXPECT_EQ(g.highlight_to, (PointF2{0, 12.5f}));
  EXPECT_EQ(g.disabled_square, (RectF4{0, 0, 80, 25}));
  EXPECT_EQ(g.caption, (RectF4{0, 2, 80, 25}));
}

TEST(ButtonDecisions, FlatLookLayersAndPlacement) {
  EXPECT_EQ(style1_layers(0), (Style1Layers{}));
  EXPECT_EQ(style1_layers(bp::pressed), (Style1Layers{}));  // pressed has no layer of its own
  EXPECT_EQ(style1_layers(bp::focused), (Style1Layers{.framed = true}));
  EXPECT_EQ(style1_layers(bp::hot), (Style1Layers{.hot = true, .framed = true}));
  EXPECT_EQ(style1_layers(bp::disabled | bp::hot), (Style1Layers{.disabled = true}));

  struct Case {
    bool beside, picture, caption;
    Style1Placement expected;
  };
  const Case cases[] = {
      // Beside without a picture: the caption centred in the whole button.
      {true, false, true, {false, {}, {0, 0, 100, 30}, 1, 1, false}},
      // Beside with a picture and no caption: s = 24, centred.
      {true, true, false, {true, {38, 3, 24, 24}, {0, 0, 100, 30}, 1, 1, false}},
      // Beside with both: the picture at the left, the caption left-aligned after it.
      {true, true, true, {true, {3, 3, 24, 24}, {29, 2, 69, 30}, 0, 1, false}},
      // Above: s = floor((30 - 12 - 2) * 0.8) = 12 at h * 0.05; the caption below, trimmed.
      {false, true, true, {true, {44, 1.5f, 12, 12}, {0, 15.5f, 100, 18}, 1, 0, true}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(style1_placement(c.beside, c.picture, c.caption, 100, 30, 100, 30, 12), c.expected)
        << c.beside << c.picture << c.caption;
}

TEST(ButtonDecisions, PictureLookTakesTheFirstMatchingState) {
  using P = Style3Picture;
  using F = Style3Frame;
  struct Case {
    ButtonPaintState state;
    bool own;  // every state has its own picture
    Style3Choice expected;
  };
  const Case cases[] = {
      {0, true, {P::normal, F::none}},
      {bp::focused, false, {P::normal, F::none}},  // focus has no look of its own
      {bp::disabled | bp::hot | bp::pressed, true, {P::own_disabled, F::none}},
      {bp::disabled | bp::hot, false, {P::normal, F::disabled}},
      {bp::hot | bp::pressed, true, {P::own_hover, F::none}},
      {bp::hot | bp::pressed, false, {P::normal, F::hot}},
      {bp::pressed, true, {P::own_pressed, F::none}},
      {bp::pressed | bp::focused, false, {P::normal, F::pressed}},
  };
  for (const Case& c : cases) EXPECT_EQ(style3_choice(c.state, c.own, c.own, c.own), c.expected) << c.state;
  EXPECT_EQ(style3_picture_size(false, 32, 20, 60, 40), (Size2{32, 20}));
  EXPECT_EQ(style3_picture_size(true, 32, 20, 60, 40), (Size2{59, 39}));
  EXPECT_EQ(style3_frame(F::disabled, 32, 20), (RoundRect{{0, 0, 34, 22}, 5}));
  EXPECT_EQ(style3_frame(F::hot, 32, 20), (RoundRect{{0, 0, 35, 23}, 3}));
  EXPECT_EQ(style3_frame(F::pressed, 32, 20), style3_frame(F::hot, 32, 20));
}

TEST(ButtonDecisions, CheckBoxGeometryAtEvenAndOddHeights) {
  const CheckGeometry even = check_geometry(0, 0, 120, 20);
  EXPECT_EQ(even.y0, 4);
  EXPECT_EQ(even.box, (RectF4{2, 4, 12, 12}));
  EXPECT_EQ(even.well, (RectF4{3, 5, 11, 11}));
  EXPECT_EQ(even.ring, (RectF4{-1, 1, 18, 18}));
  EXPECT_EQ(even.dot, (RectF4{5, 7, 6, 6}));
  EXPECT_EQ(even.mark, (PointF2{2, 4}));
  EXPECT_EQ(check_text_x(0, kMarkWidth), 15);
  EXPECT_EQ(check_caption(0, kMarkWidth, 120, 20, false), (RectF4{15, 2, 101, 20}));
  EXPECT_EQ(check_caption(0, kMarkWidth, 120, 20, true), (RectF4{15, 2, 120, 20}));
  // A one-character box (the poem page's 32 pixels): the caption takes the rest of the box.
  EXPECT_EQ(check_caption(0, kMarkWidth, 32, 16, false, 12), (RectF4{15, 2, 17, 16}));
  EXPECT_EQ(check_caption(0, kMarkWidth, 120, 20, false, 12), (RectF4{15, 2, 101, 20}));
  EXPECT_EQ(check_text_x(0, 0), 2);  // nothing drawn: the caption from left + 2

  const CheckGeometry odd = check_geometry(0, 0, 120, 21);
  EXPECT_EQ(odd.y0, 4.5f);  // drawn at half-pixel positions
  EXPECT_EQ(odd.box, (RectF4{2, 4.5f, 12, 12}));
  EXPECT_EQ(odd.hot_box_from, (PointF2{0, 5}));
  EXPECT_EQ(odd.radio_inner_edge, (RectF4{3, 6, 9, 9}));
  EXPECT_EQ(check_picture_at(0, 0, 21, 16), (PointF2{0, 2.5f}));
}

TEST(ButtonDecisions, CheckMarkRecolouredInTheTheme) {
  struct Case {
    std::uint32_t pixel;
    bn::skin::Colorref theme;
    std::uint32_t expected;
  };
  const Case cases[] = {
      // Theme black: a black tick, the more opaque the darker it was (brightness 64 -> 191).
      {0xFF10A010, 0x000000, 0xBF000000},
      {0x80C0E0C0, 0x000000, 0x35000000},  // a light edge pixel: alpha 255 - 202
      // Theme white: the greens kept.
      {0xFF10A010, 0xFFFFFF, 0xBF10A010},
      // A theme colour multiplies each channel, rounded down: 0xDDCA22 is R 0x22, G 0xCA, B 0xDD.
      {0xFF10A010, 0xDDCA22, 0xBF027E0D},
      // Exactly white stays as it is, whatever its alpha or the theme.
      {0x00FFFFFF, 0x000000, 0x00FFFFFF},
      {0xFFFFFFFF, 0x123456, 0xFFFFFFFF},
      // Black stays black whatever the theme, opaque.
      {0xFF000000, 0xFFFFFF, 0xFF000000},
  };
  for (const Case& c : cases) EXPECT_EQ(recolour_check_pixel(c.pixel, c.theme), c.expected) << std::hex << c.pixel;
}

}  // namespace
}  // namespace bn::skin_controls
