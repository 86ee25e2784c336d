// The shared decisions of the skinned controls: what lies behind a control in every place
// it can sit, the geometry inside a border and of a tab page, the hover pair, the slot a
// new control takes and the installers' order.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "skin_controls/background_plan.h"
#include "skin_controls/control_logic.h"

namespace bn::skin_controls {
namespace {

// A 600 x 400 skinned window (record 1) at (100, 50) on screen.
constexpr WindowId kWindow = 1;
// Edges hold left, top, right and bottom, not a width and height: 700 - 100 gives the 600 and 450
// - 50 the 400.
constexpr Edges kWindowScreen{100, 50, 700, 450};
// A Colorref keeps red in its lowest byte, so red is 0x0000FF and blue 0xFF0000, the reverse of
// the ARGB order.
constexpr Colorref kGreen = 0x00FF00, kRed = 0x0000FF, kBlue = 0xFF0000;

// The top end of the ancestor chains. Its skinned_index of 1 is the window_index that expect_plan
// looks for whenever the window canvas is the source.
WindowFacts skinned_window() {
  WindowFacts f;
  f.id = kWindow;
  f.screen = kWindowScreen;
  f.skinned_index = 1;
  return f;
}

// Sets only an id and a place. The other builders start from it or add one role at a time, so each
// test shows exactly which fact changes the plan.
WindowFacts plain(WindowId id, Edges screen) {
  WindowFacts f;
  f.id = id;
  f.screen = screen;
  return f;
}

// The container facts are filled in by position, so the order here must follow the struct. The 128
// comes back as the last member of the fill steps made from this container; tab tests set
// tab_class and tab_page afterwards.
WindowFacts container(WindowId id, Edges screen, int index, ContainerKind kind, Colorref colour, int painted = 1) {
  WindowFacts f = plain(id, screen);
  f.container = {1, index, kind, false, colour, 128, painted, {}};
  return f;
}

// The id in above names the panel this one lies on, 0 for none. That panel must also stand in the
// chain, or the plan finds nothing.
WindowFacts panel(WindowId id, Edges screen, WindowId above = 0) {
  WindowFacts f = plain(id, screen);
  f.shaped_panel = true;
  f.panel_ancestor = above;
  return f;
}

// A fill of the entire area needs no shape box, no outer box and no corner size, so those stay
// empty or 0.
FillStep whole(Box area, Colorref colour) { return {FillShape::whole, area, {}, {}, 0, colour, 128}; }

// A 200 x 100 control at (130, 90) on screen: (30, 40) in the window.
constexpr Edges kControl{130, 90, 330, 190};
// The same control measured from its own corner: 330 - 130 is 200 wide and 190 - 90 is 100 high.
constexpr Edges kWhole{0, 0, 200, 100};

struct Expected {
  BackgroundCase kind;
  CanvasSource source;
  WindowId panel;
  int source_x, source_y;
  std::vector<FillStep> fills;
};

// Runs one plan and compares all its parts. The ASSERT leaves only this helper, so the calling
// test goes on to its next case, and a failure is reported at a line in here rather than at the
// call.
void expect_plan(const Ancestry& chain, BackgroundTarget target, const Expected& e, const Edges& rect = kWhole) {
  const BackgroundPlan plan = plan_background(chain, rect, target);
  ASSERT_TRUE(plan.found);
  EXPECT_EQ(plan.kind, e.kind);
  EXPECT_EQ(plan.source, e.source);
  // With a panel canvas the panel id names the source, so window_index is checked only for the
  // window canvas.
  if (e.source == CanvasSource::window_canvas) {
    EXPECT_EQ(plan.window_index, 1);
  }
  EXPECT_EQ(plan.panel, e.panel);
  EXPECT_EQ(plan.source_x, e.source_x);
  EXPECT_EQ(plan.source_y, e.source_y);
  EXPECT_EQ(plan.width, rect.right - rect.left);
  EXPECT_EQ(plan.height, rect.bottom - rect.top);
  // A new DC holds just the requested part, so painting starts at 0, 0. In a caller's DC it starts
  // at the part's own corner: for {5, 6, 25, 16} that is 5, 6.
  const bool own_place = target == BackgroundTarget::caller_dc;
  EXPECT_EQ(plan.target_x, own_place ? rect.left : 0);
  EXPECT_EQ(plan.target_y, own_place ? rect.top : 0);
  EXPECT_EQ(plan.fills, e.fills);
}

constexpr auto kNew = BackgroundTarget::new_dc;
constexpr auto kCaller = BackgroundTarget::caller_dc;
constexpr auto kWindowCanvas = CanvasSource::window_canvas;
constexpr auto kPanelCanvas = CanvasSource::panel_canvas;

TEST(BackgroundPlan, ControlOnTheWindowAndTheWindowItself) {
  // A chain runs from the control upwards, nearest first, and ends at the skinned window.
  const Ancestry on_window{plain(10, kControl), skinned_window()};
  expect_plan(on_window, kNew, {BackgroundCase::window, kWindowCanvas, 0, 30, 40, {}});
  // A part of the control: the source moves with it; a caller's DC gets it at its place.
  expect_plan(on_window, kNew, {BackgroundCase::window, kWindowCanvas, 0, 35, 46, {}}, {5, 6, 25, 16});
  // The source is the control's place plus the part's corner: 30 + 5 and 40 + 6. Only the target
  // differs from the new DC case above.
  expect_plan(on_window, kCaller, {BackgroundCase::window, kWindowCanvas, 0, 35, 46, {}}, {5, 6, 25, 16});
  // The window itself: its canvas from its own origin.
  expect_plan({skinned_window()}, kNew, {BackgroundCase::window, kWindowCanvas, 0, 10, 20, {}}, {10, 20, 110, 70});
}

TEST(BackgroundPlan, ContainersOnTheWindowFillTheirOwnShape) {
  const WindowFacts box = container(10, kControl, 1, ContainerKind::group_box, kGreen);
  // Fill boxes are x, y, width, height, unlike Edges. The shape starts at y 5 and ends at 5 + 94 =
  // 99, one pixel above the bottom.
  expect_plan({box, skinned_window()}, kNew,
              {BackgroundCase::window, kWindowCanvas, 0, 30, 40,
               {{FillShape::outline, {0, 5, 200, 94}, {0, 5, 200, 94}, {}, 5, kGreen, 128}}});
  // Into a caller's DC the group box is a plain rectangle from y 4.
  expect_plan({box, skinned_window()}, kCaller,
              {BackgroundCase::window, kWindowCanvas, 0, 30, 40,
               {{FillShape::outline, {0, 4, 200, 96}, {0, 4, 200, 96}, {}, 0, kGreen, 128}}});

  WindowFacts tab = container(10, kControl, 1, ContainerKind::tab_control, kGreen);
  tab.container.tab_class = true;
  tab.container.tab_page = {0, 21, 200, 100};
  // The page's edges become a box: from y 21 to 100 is a height of 79.
  expect_plan({tab, skinned_window()}, kNew,
              {BackgroundCase::window, kWindowCanvas, 0, 30, 40,
               {{FillShape::page, {0, 21, 200, 79}, {0, 21, 200, 79}, {}, 5, kGreen, 128}}});
  // For a caller's DC the tab page plays no part and the whole rectangle is filled.
  expect_plan({tab, skinned_window()}, kCaller,
              {BackgroundCase::window, kWindowCanvas, 0, 30, 40, {whole({0, 0, 200, 100}, kGreen)}});
  // Nested in another container the tab control fills its whole rectangle.
  const WindowFacts outer = container(20, {110, 60, 500, 400}, 2, ContainerKind::other, kRed);
  // The outer container makes the case nested, but its red does not appear: only the tab control's
  // own colour is laid.
  expect_plan({tab, outer, skinned_window()}, kNew,
              {BackgroundCase::nested, kWindowCanvas, 0, 30, 40, {whole({0, 0, 200, 100}, kGreen)}});

  const WindowFacts other = container(10, kControl, 1, ContainerKind::other, kGreen);
  expect_plan({other, skinned_window()}, kNew,
              {BackgroundCase::window, kWindowCanvas, 0, 30, 40, {whole({0, 0, 200, 100}, kGreen)}});
  // Source and fill shift together: 30 + 3 and 40 + 4 in the window canvas, while the fill stays
  // in the control's coordinates, 50 x 20 at 3, 4.
  expect_plan({other, skinned_window()}, kCaller,
              {BackgroundCase::window, kWindowCanvas, 0, 33, 44, {whole({3, 4, 50, 20}, kGreen)}},
              {3, 4, 53, 24});
}

TEST(BackgroundPlan, ShapedPanelsLendTheirCanvas) {
  const Edges panel_screen{120, 70, 520, 370};  // (20, 20) in the window
  // A panel on the window copies the window canvas; a panel on a panel the outer canvas.
  expect_plan({panel(30, kControl), skinned_window()}, kNew,
              {BackgroundCase::panel_itself, kWindowCanvas, 0, 30, 40, {}});
  // Source coordinates are now relative to the outer panel: 130 - 120 = 10 and 90 - 70 = 20. The
  // plan names panel 30, the one copied from, not 31.
  expect_plan({panel(31, kControl, 30), panel(30, panel_screen), skinned_window()}, kNew,
              {BackgroundCase::panel_itself, kPanelCanvas, 30, 10, 20, {}});

  // A control on a panel: the panel canvas, and a painted container between adds its fill.
  expect_plan({plain(10, kControl), panel(30, panel_screen), skinned_window()}, kNew,
              {BackgroundCase::on_panel, kPanelCanvas, 30, 10, 20, {}});
  WindowFacts between = container(20, {125, 80, 400, 300}, 1, ContainerKind::other, kGreen);
  between.panel_ancestor = 30;
  const Ancestry through{plain(10, kControl), between, panel(30, panel_screen), skinned_window()};
  expect_plan(through, kNew,
              {BackgroundCase::on_panel, kPanelCanvas, 30, 10, 20, {whole({0, 0, 200, 100}, kGreen)}});
  // The colour stays green, so the flag alone decides that the fill is dropped. The chain is built
  // again below to carry the changed flag.
  between.container.skin_painted = 0;
  expect_plan({plain(10, kControl), between, panel(30, panel_screen), skinned_window()}, kNew,
              {BackgroundCase::on_panel, kPanelCanvas, 30, 10, 20, {}});
}

TEST(BackgroundPlan, ControlsInContainersTakeTheFillAroundThem) {
  const WindowFacts painted = container(20, {110, 60, 500, 400}, 1, ContainerKind::other, kGreen);
  const Ancestry in_painted{plain(10, kControl), painted, skinned_window()};
  expect_plan(in_painted, kNew,
              {BackgroundCase::nested, kWindowCanvas, 0, 30, 40, {whole({0, 0, 200, 100}, kGreen)}});
  expect_plan(in_painted, kCaller,
              {BackgroundCase::nested, kWindowCanvas, 0, 32, 41, {whole({2, 1, 50, 20}, kGreen)}}, {2, 1, 52, 21});

  // Inside an unpainted container inside a painted one: the painted one's fill for a new
  // DC, the nearest container's for a caller's.
  const WindowFacts unpainted = container(21, {120, 80, 400, 300}, 2, ContainerKind::other, kRed, 0);
  const Ancestry deeper{plain(10, kControl), unpainted, painted, skinned_window()};
  expect_plan(deeper, kNew, {BackgroundCase::nested, kWindowCanvas, 0, 30, 40, {whole({0, 0, 200, 100}, kGreen)}});
  // The red container is used although its skin_painted is 0: for a caller's DC that flag does not
  // send the search further up.
  expect_plan(deeper, kCaller, {BackgroundCase::nested, kWindowCanvas, 0, 30, 40, {whole({0, 0, 200, 100}, kRed)}});

  // A nested group box: the parent's fill outside its shape, then its own inside.
  const WindowFacts box = container(11, kControl, 2, ContainerKind::group_box, kBlue);
  // Order matters: first the parent's green on what the group box's shape leaves free, such as the
  // strip above y 5, then blue inside the shape. Keeping the two apart stops the colours from
  // mixing.
  expect_plan({box, painted, skinned_window()}, kNew,
              {BackgroundCase::nested, kWindowCanvas, 0, 30, 40,
               {{FillShape::parent_xor, {0, 0, 200, 100}, {0, 5, 200, 94}, {0, 0, 200, 100}, 5, kGreen, 128},
                {FillShape::outline, {0, 5, 200, 94}, {0, 5, 200, 94}, {}, 5, kBlue, 128}}});
  // Here the shape reaches the bottom, 4 + 96 = 100, so only the top 4 rows take the parent's
  // green. The outline step's area is the whole rectangle, whereas directly on the window it
  // equals the shape.
  expect_plan({box, painted, skinned_window()}, kCaller,
              {BackgroundCase::nested, kWindowCanvas, 0, 30, 40,
               {{FillShape::parent_xor, {0, 0, 200, 100}, {0, 4, 200, 96}, {0, 0, 200, 100}, 0, kGreen, 128},
                {FillShape::outline, {0, 0, 200, 100}, {0, 4, 200, 96}, {}, 0, kBlue, 128}}});
}

TEST(BackgroundPlan, ColourZeroAddsNoFillAndNothingFoundGivesNothing) {
  // Colour 0 means no fill, so black cannot be a container's fill colour. The canvas copy is still
  // planned.
  expect_plan({container(10, kControl, 1, ContainerKind::group_box, 0), skinned_window()}, kNew,
              {BackgroundCase::window, kWindowCanvas, 0, 30, 40, {}});
  const WindowFacts clear = container(20, {110, 60, 500, 400}, 1, ContainerKind::other, 0);
  expect_plan({plain(10, kControl), clear, skinned_window()}, kNew,
              {BackgroundCase::nested, kWindowCanvas, 0, 30, 40, {}});
  expect_plan({plain(10, kControl), clear, skinned_window()}, kCaller,
              {BackgroundCase::nested, kWindowCanvas, 0, 30, 40, {}});

  for (const auto target : {kNew, kCaller}) {
    // Without a skinned window or a panel in the chain there is no canvas to copy, however many
    // ancestors there are.
    EXPECT_FALSE(plan_background({plain(10, kControl), plain(11, {0, 0, 800, 600})}, kWhole, target).found);
    EXPECT_FALSE(plan_background({}, kWhole, target).found);
    // An empty rectangle is nothing to paint.
    EXPECT_FALSE(plan_background({plain(10, kControl), skinned_window()}, {5, 5, 5, 30}, target).found);
    // A panel that names an outer panel that is not above it: nothing to copy from.
    EXPECT_FALSE(plan_background({panel(31, kControl, 99), skinned_window()}, kWhole, target).found);
  }
}

TEST(Geometry, InsideTheBorder) {
  struct Case {
    const char* name;
    BorderFacts facts;
    Edges inside;
  };
  // Facts are outer width and height, client width and height, then flag and size of the vertical
  // and the horizontal scrollbar. The border is half the difference, rounded down, and the far
  // edge is border plus client plus scrollbar: 120 - 100 - 17 = 3 gives a border of 1 and a right
  // edge of 1 + 100 + 17 = 118.
  const Case cases[] = {
      {"1-pixel border", {100, 40, 98, 38}, {1, 1, 99, 39}},
      {"3 pixels wider than the client", {100, 40, 97, 38}, {1, 1, 98, 39}},
      {"vertical scrollbar counted", {120, 40, 100, 36, true, 17}, {1, 2, 118, 38}},
      {"horizontal scrollbar counted", {100, 60, 96, 39, false, 0, true, 17}, {2, 2, 98, 58}},
      {"scrollbar without the style ignored", {100, 40, 96, 36, false, 17, false, 17}, {2, 2, 98, 38}},
  };
  for (const Case& c : cases) EXPECT_EQ(inside_border(c.facts), c.inside) << c.name;
  // The control lies 30, 40 into the window, and that offset is added to all four inner edges: 199
  // + 30 = 229 and 99 + 40 = 139.
  EXPECT_EQ(inner_in_window({130, 90, 330, 190}, {100, 50, 700, 450}, {1, 1, 199, 99}), (Edges{31, 41, 229, 139}));
}

TEST(Geometry, TabPageOnEachSide) {
  struct Case {
    unsigned style;
    Edges page;
  };
  // The page starts one pixel past the tabs: 20 + 1 = 21 on top, 60 + 1 = 61 on the left. On the
  // far sides the same amount is taken off: 100 - 21 = 79 and 200 - 61 = 139. Bit 0x02 means
  // bottom, or right when 0x80 is set too.
  const Case cases[] = {
      {0x00, {0, 21, 200, 100}},  // tabs on top
      {0x02, {0, 0, 200, 79}},    // bottom
      {0x80, {61, 0, 200, 100}},  // left
      {0x82, {0, 0, 139, 100}},   // right
  };
  for (const Case& c : cases) EXPECT_EQ(tab_page(200, 100, 1, 60, 20, c.style), c.page) << c.style;
  // Rows multiply the tab height before the one pixel is added: 2 * 20 + 1 = 41.
  EXPECT_EQ(tab_page(200, 100, 2, 60, 20, 0), (Edges{0, 41, 200, 100}));
}

TEST(Hover, RepaintsOncePerEntryOfAControl) {
  constexpr int kButton = 0, kTrackbar = 2;
  HoverPair pair;
  // True tells the caller to repaint. Positions count from 1, so a fresh pair matches no control.
  EXPECT_TRUE(hover_move(pair, kTrackbar, 1));
  EXPECT_FALSE(hover_move(pair, kTrackbar, 1));
  EXPECT_FALSE(hover_move(pair, kTrackbar, 1));
  // Same index, other class: another control.
  EXPECT_TRUE(hover_move(pair, kButton, 1));
  EXPECT_EQ(pair, (HoverPair{1, 1, kButton}));
  EXPECT_TRUE(hover_move(pair, kButton, 2));
  // Leaving clears the painted index, so coming back to the very same control repaints it.
  hover_leave(pair);
  EXPECT_EQ(pair.painted_index, 0);
  EXPECT_TRUE(hover_move(pair, kButton, 2));
}

TEST(Installing, SlotsAndOrder) {
  struct Case {
    std::size_t size;
    bool first_blank;
    std::size_t slot;
  };
  // Slots count from 1. A blank first record is reused only when it is the sole one: size 1 gives
  // slot 1, but size 2 gives 3 even with the first blank.
  const Case cases[] = {{0, false, 1}, {1, true, 1}, {1, false, 2}, {2, true, 3}, {5, false, 6}};
  for (const Case& c : cases) EXPECT_EQ(record_slot(c.size, c.first_blank), c.slot) << c.size;

  using I = Installer;
  const std::vector<Installer> nine{I::push_buttons, I::check_and_radio_buttons, I::edits_and_combos,
                                    I::trackbars,    I::progress_bars,           I::list_controls,
                                    I::updowns,      I::headers,                 I::toolbars};
  EXPECT_EQ(installer_order(false), nine);
  std::vector<Installer> dialog = nine;
  // Statics go in just before the last step, so toolbars still come last.
  dialog.insert(dialog.end() - 1, I::statics);
  EXPECT_EQ(installer_order(true), dialog);
  // Toolbars are the one step in the list that runs even with child skinning switched off.
  for (const Installer step : installer_order(true))
    EXPECT_EQ(runs_without_child_skinning(step), step == I::toolbars) << static_cast<int>(step);

  // The check needs no more of an entry than a member called hwnd, so this small type is enough.
  struct Entry {
    const void* hwnd;
  };
  int window = 0;
  // A single entry without a window counts as an empty list, just as no entries do.
  EXPECT_TRUE(docked_list_empty(std::vector<Entry>{{nullptr}}));
  EXPECT_TRUE(docked_list_empty(std::vector<Entry>{}));
  // One entry with a window is enough to make the list non-empty, even behind a null one. Any
  // non-null address serves here.
  EXPECT_FALSE(docked_list_empty(std::vector<Entry>{{nullptr}, {&window}}));
}

}  // namespace
}  // namespace bn::skin_controls
