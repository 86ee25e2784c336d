// The title bar's decisions: resize zones, what a press starts, the hit tests, the hover
// fade through its event sequences, and what choosing a title button does.
#include <gtest/gtest.h>

#include "skin/titlebar_logic.h"

namespace bn::skin {
namespace {

constexpr int kW = 400, kH = 300, kB = 3;

TEST(TitleBarZones, OnePerZoneInOrderAndMisses) {
  struct Case {
    int x, y;
    ResizeZone zone;
    std::uint32_t command;
    ResizeCursor cursor;
  };
  const Case cases[] = {
      {3, 150, ResizeZone::left, 0xF001, ResizeCursor::west_east},
      {397, 150, ResizeZone::right, 0xF002, ResizeCursor::west_east},
      {200, 3, ResizeZone::top, 0xF003, ResizeCursor::north_south},
      {200, 298, ResizeZone::bottom, 0xF006, ResizeCursor::north_south},
      {2, 5, ResizeZone::top_left, 0xF004, ResizeCursor::northwest_southeast},
      {395, 2, ResizeZone::top_right, 0xF005, ResizeCursor::northeast_southwest},
      {5, 295, ResizeZone::bottom_left, 0xF007, ResizeCursor::northeast_southwest},
      {399, 299, ResizeZone::bottom_right, 0xF008, ResizeCursor::northwest_southeast},
      // Corners are 10 x 10, wider than the edges; the edges stop where the corners begin.
      {10, 10, ResizeZone::top_left, 0xF004, ResizeCursor::northwest_southeast},
      {2, 10, ResizeZone::top_left, 0xF004, ResizeCursor::northwest_southeast},
      {2, 11, ResizeZone::left, 0xF001, ResizeCursor::west_east},
      {12, 12, ResizeZone::none, 0, ResizeCursor::none},
      {4, 150, ResizeZone::none, 0, ResizeCursor::none},
      {200, 4, ResizeZone::none, 0, ResizeCursor::none},
      {11, 3, ResizeZone::top, 0xF003, ResizeCursor::north_south},
      {11, 4, ResizeZone::none, 0, ResizeCursor::none},
  };
  for (const Case& c : cases) {
    const ResizeZone zone = resize_zone(c.x, c.y, kW, kH, kB);
    EXPECT_EQ(zone, c.zone) << c.x << "," << c.y;
    EXPECT_EQ(size_command(zone), c.command) << c.x << "," << c.y;
    EXPECT_EQ(zone_cursor(zone), c.cursor) << c.x << "," << c.y;
  }
}

// A 400 x 300 window with a 100-px header and a 93-px strip ending at the right edge.
PressContext window_context() {
  PressContext c;
  c.client_width = kW;
  c.client_height = kH;
  c.border = kB;
  c.strip = {302, 0, 93, 22};
  c.header_height = 100;
  return c;
}

TEST(TitleBarPress, DragResizeOrNothing) {
  const PressContext c = window_context();
  const PressDecision drag{PressAction::drag, ResizeZone::none};
  const PressDecision none{};
  auto resize = [](ResizeZone zone) { return PressDecision{PressAction::resize, zone}; };

  EXPECT_EQ(decide_press(c, 330, 10), none);                    // on a title button
  EXPECT_EQ(decide_press(c, 330, 2), resize(ResizeZone::top));  // above the strip: top edge
  EXPECT_EQ(decide_press(c, 395, 2), resize(ResizeZone::top_right));
  EXPECT_EQ(decide_press(c, 2, 50), resize(ResizeZone::left));  // header, on the left edge
  EXPECT_EQ(decide_press(c, 100, 50), drag);                    // header
  EXPECT_EQ(decide_press(c, 100, 200), none);                   // body
  EXPECT_EQ(decide_press(c, 200, 298), resize(ResizeZone::bottom));
  EXPECT_EQ(decide_press(c, 398, 298), resize(ResizeZone::bottom_right));

  PressContext fixed = c;
  fixed.resizable = false;
  EXPECT_EQ(decide_press(fixed, 2, 50), drag);
  EXPECT_EQ(decide_press(fixed, 330, 2), drag);
  EXPECT_EQ(decide_press(fixed, 200, 298), none);

  for (bool maximised : {true, false}) {
    PressContext stuck = c;
    stuck.maximised = maximised;
    stuck.minimised = !maximised;
    for (auto [x, y] : {std::pair{100, 50}, {2, 50}, {200, 298}, {395, 2}}) EXPECT_EQ(decide_press(stuck, x, y), none);
  }
  PressContext plain = c;
  plain.custom_frame = false;
  EXPECT_EQ(decide_press(plain, 100, 50), none);
}

TEST(TitleBarHits, StripButtonsAndBarItems) {
  const TitleStrip strip{302, 0, 93, 22};
  EXPECT_TRUE(point_in_title_strip(strip, 300, 0));
  EXPECT_TRUE(point_in_title_strip(strip, 395, 22));
  EXPECT_FALSE(point_in_title_strip(strip, 299, 10));
  EXPECT_FALSE(point_in_title_strip(strip, 396, 10));
  EXPECT_FALSE(point_in_title_strip(strip, 330, 23));
  EXPECT_FALSE(point_in_title_strip(strip, 330, -1));

  const std::vector<ButtonRect> buttons{{304, 1, 26, 18}, {331, 1, 26, 18}, {358, 1, 38, 18}};
  EXPECT_EQ(hit_title_button(strip, buttons, 305, 2), 1);
  EXPECT_EQ(hit_title_button(strip, buttons, 340, 10), 2);
  EXPECT_EQ(hit_title_button(strip, buttons, 395, 18), 3);
  // Strictly inside: the edges belong to no button.
  EXPECT_EQ(hit_title_button(strip, buttons, 304, 10), 0);
  EXPECT_EQ(hit_title_button(strip, buttons, 330, 10), 0);
  EXPECT_EQ(hit_title_button(strip, buttons, 340, 1), 0);
  EXPECT_EQ(hit_title_button(strip, buttons, 340, 19), 0);
  // Left of the strip nothing is tested, even a button placed there.
  EXPECT_EQ(hit_title_button(strip, {{200, 1, 26, 18}}, 210, 10), 0);

  const Box bar{3, 270, 394, 24};
  const std::vector<Box> items{{3, 270, 100, 24}, {103, 270, 294, 24}};
  EXPECT_EQ(hit_status_item(24, bar, items, 50, 280), 1);
  EXPECT_EQ(hit_status_item(24, bar, items, 200, 280), 2);
  EXPECT_EQ(hit_status_item(24, bar, items, 103, 280), 0);
  EXPECT_EQ(hit_status_item(24, bar, items, 50, 270), 0);
  EXPECT_EQ(hit_status_item(0, bar, items, 50, 280), 0);
}

// Alphas of the repaints of `button` in one set of actions.
std::vector<int> alphas_of(const HoverActions& actions, int button) {
  std::vector<int> alphas;
  for (const ButtonRepaint& r : actions.repaints)
    if (r.button == button) alphas.push_back(r.alpha);
  return alphas;
}

HoverState inside() {
  HoverState s;
  s.mouse_inside = 1;
  return s;
}

TEST(TitleBarFade, StraightFromOneButtonToTheNext) {
  HoverState s = inside();
  HoverActions a = hover_on_move(s, true, true, 2);
  EXPECT_TRUE(a.start_timer);
  EXPECT_FALSE(a.track_mouse);
  for (int k = 0; k < 8; ++k) hover_on_tick(s);
  EXPECT_EQ(s.fade_in, (FadeSlot{2, 8}));

  a = hover_on_move(s, true, true, 3);
  EXPECT_FALSE(a.start_timer);  // already running
  EXPECT_TRUE(a.repaints.empty());
  std::vector<ButtonRepaint> seen;
  for (int k = 1; k <= 8; ++k) {
    a = hover_on_tick(s);
    ASSERT_EQ(a.repaints.size(), 2u);
    EXPECT_EQ(a.repaints[0], (ButtonRepaint{3, 30 * k}));
    EXPECT_EQ(a.repaints[1], (ButtonRepaint{2, 240 - 30 * k}));
    EXPECT_FALSE(a.kill_timer);  // the mouse is still over the strip
  }
  EXPECT_TRUE(hover_on_tick(s).repaints.empty());
  EXPECT_EQ(s.hovered_button, 3);
}

TEST(TitleBarFade, AThirdButtonStillFadingOutGoesPlainAtOnce) {
  HoverState s = inside();
  hover_on_move(s, true, true, 3);
  hover_on_tick(s);
  hover_on_move(s, true, true, 1);  // 3 starts fading out
  hover_on_tick(s);
  hover_on_tick(s);
  ASSERT_EQ(s.fade_out, (FadeSlot{3, 2}));
  const HoverActions a = hover_on_move(s, true, true, 2);
  EXPECT_EQ(a.repaints, (std::vector<ButtonRepaint>{{3, 0}}));
  EXPECT_EQ(s.fade_out, (FadeSlot{1, 0}));
  EXPECT_EQ(s.fade_in, (FadeSlot{2, 0}));
  const HoverActions tick = hover_on_tick(s);
  EXPECT_EQ(tick.repaints, (std::vector<ButtonRepaint>{{2, 30}, {1, 210}}));
}

TEST(TitleBarFade, OffAndBackWithin160MsAlternatesUntilTheFadeOutRunsOut) {
  HoverState s = inside();
  hover_on_move(s, true, true, 1);
  for (int k = 0; k < 3; ++k) hover_on_tick(s);
  hover_on_move(s, true, true, 0);  // onto an empty part of the strip
  hover_on_tick(s);
  hover_on_tick(s);
  hover_on_move(s, true, true, 1);  // back again
  EXPECT_EQ(s.fade_in, (FadeSlot{1, 0}));
  std::vector<int> all;
  for (int k = 0; k < 8; ++k) {
    const std::vector<int> alphas = alphas_of(hover_on_tick(s), 1);
    all.insert(all.end(), alphas.begin(), alphas.end());
  }
  // Fade-in alpha, then fade-out alpha, each tick, until the fade-out (two steps in) ends.
  EXPECT_EQ(all, (std::vector<int>{30, 150, 60, 120, 90, 90, 120, 60, 150, 30, 180, 0, 210, 240}));
}

TEST(TitleBarFade, TheTimerStopsOnceOffTheStripAndFadedOut) {
  HoverState s = inside();
  hover_on_move(s, true, true, 2);
  hover_on_tick(s);
  HoverActions a = hover_on_move(s, true, false, 0);  // off the strip, still in the window
  EXPECT_EQ(s.fade_timer_on, 0);
  for (int k = 1; k < 8; ++k) EXPECT_FALSE(hover_on_tick(s).kill_timer) << k;
  a = hover_on_tick(s);
  EXPECT_TRUE(a.kill_timer);
  EXPECT_EQ(alphas_of(a, 2).back(), 0);
  EXPECT_EQ(s, inside());

  // Leaving the window from a button: the fade-out runs, then the timer stops.
  s = inside();
  hover_on_move(s, true, true, 2);
  a = hover_on_leave(s, true);
  EXPECT_EQ(s.mouse_inside, 0);
  EXPECT_EQ(s.hovered_button, 0);
  EXPECT_EQ(s.fade_out, (FadeSlot{2, 0}));
  int ticks = 0;
  while (!hover_on_tick(s).kill_timer && ticks < 20) ++ticks;
  EXPECT_EQ(ticks, 7);
  EXPECT_EQ(s, HoverState{});

  // Leaving while both fades run: the fade-out's button goes plain and the fade-in stops.
  s = inside();
  hover_on_move(s, true, true, 1);
  hover_on_move(s, true, true, 2);
  hover_on_tick(s);
  a = hover_on_leave(s, true);
  EXPECT_EQ(a.repaints, (std::vector<ButtonRepaint>{{1, 0}}));
  EXPECT_EQ(s.fade_in, FadeSlot{});
  EXPECT_EQ(s.fade_out, (FadeSlot{2, 0}));

  // No mouse tracking is asked for while the mouse is known inside; without a custom
  // frame nothing else happens.
  HoverState plain;
  a = hover_on_move(plain, false, true, 1);
  EXPECT_TRUE(a.track_mouse);
  EXPECT_FALSE(a.start_timer);
  EXPECT_EQ(plain, HoverState{});
}

TEST(TitleBarChoice, EveryKind) {
  ButtonChoice c = choose_title_button(1, false);
  EXPECT_EQ(c.command, kCommandMaximise);
  EXPECT_EQ(c.maximised, 1);
  EXPECT_TRUE(c.needs_full_repaint);
  EXPECT_EQ(c.tooltip, "还原");
  c = choose_title_button(1, true);
  EXPECT_EQ(c.command, kCommandRestore);
  EXPECT_TRUE(c.set_state);
  EXPECT_EQ(c.maximised, 0);
  EXPECT_EQ(c.minimised, 0);
  EXPECT_EQ(c.tooltip, "最大化");

  c = choose_title_button(0, false);
  EXPECT_EQ(c.command, kCommandClose);
  EXPECT_FALSE(c.set_state || c.set_tooltip || c.needs_full_repaint);
  c = choose_title_button(2, true);
  EXPECT_EQ(c.command, kCommandMinimise);
  EXPECT_EQ(c.minimised, 1);
  EXPECT_EQ(c.maximised, 1);
  EXPECT_FALSE(c.set_tooltip);
  const std::pair<int, ButtonHandler> handlers[] = {
      {3, ButtonHandler::main_menu}, {4, ButtonHandler::help}, {5, ButtonHandler::custom}, {9, ButtonHandler::none}};
  for (auto [kind, handler] : handlers) {
    c = choose_title_button(kind, false);
    EXPECT_EQ(c.handler, handler);
    EXPECT_EQ(c.command, 0u);
    EXPECT_FALSE(c.set_state);
  }
}

}  // namespace
}  // namespace bn::skin
