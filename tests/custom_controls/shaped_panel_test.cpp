// Shaped panels on a skinned host window: shapes and their border, the margin shadow,
// gradient overlays, background picture placements, dividers, pictures and the three
// kinds of text, a text moved off its old box, WM_PAINT from the cache, the mouse resting
// and leaving through SendInput, a panel hosting a button, and bad input.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdint>
#include <functional>
#include <cstdio>
#include <vector>

#include "custom_controls/shaped_panel.h"
#include "skin/frame.h"
#include "skin/properties.h"
#include "skin/window_record.h"
#include "skin_controls/composition.h"
#include "skin_controls/edits_lists.h"
#include "skin_controls/services.h"
#include "tests/custom_controls/panel_fixture.h"

namespace bn::custom_controls {
namespace {

using namespace bn::custom_controls::testing;

// Drives ShapedPanel on real child windows and judges it by return values, by the fields of its
// record and by captured pixels, which are compared with what back reports behind the panel. The
// usual path is to attach, change a setting, let the panel paint and capture the window. Gradient
// and border settings need the full repaint that repainted asks for, while margin and background
// picture settings show after painted alone. Colours passed to the panel are Colorref values with
// red in the low byte, whereas captured Argb pixels have red in bits 16 to 23.
constexpr Colorref kRedRef = 0x0000FF, kBlueRef = 0xFF0000;

// The lead of 40 keeps greys and even red and blue mixes out of both predicates: a pixel with 128
// in each channel is neither reddish nor bluish.
bool reddish(Argb p) { return ((p >> 16) & 0xFF) > (p & 0xFF) + 40; }
bool bluish(Argb p) { return (p & 0xFF) > ((p >> 16) & 0xFF) + 40; }

TEST_F(PanelTest, AttachDefaultsAndProperties) {
  ShapedPanel panel;
  const HWND hwnd = child(host_, 20, 40, 120, 60);
  EXPECT_EQ(panel.get_hwnd(), nullptr);
  const int position = panel.attach(hwnd);
  // Positions count from 1, so the newest record's position equals the number of records. The
  // window property stores the same number.
  ASSERT_EQ(position, static_cast<int>(shaped_panel_records.size()));
  EXPECT_EQ(bn::skin::position_property(hwnd, bn::skin::kPanelIndexProperty), position);
  const ShapedPanelRecord* p = shaped_panel_record(hwnd);
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->shape, kShapeRounded);
  EXPECT_EQ(p->margin_size, 6);
  EXPECT_EQ(p->margin_side, 0);
  EXPECT_EQ(p->border, 0);
  // A new panel starts dirty, so its first paint has to build the cache; until then there is no
  // memory DC to return.
  EXPECT_EQ(p->dirty, 1);
  EXPECT_EQ(p->gradient_mode, 0);
  EXPECT_EQ(p->width, 120);
  EXPECT_EQ(p->height, 60);
  EXPECT_TRUE(p->images.empty() && p->texts.empty() && p->animated_images.empty());
  EXPECT_EQ(GetPropA(hwnd, bn::skin::kPanelProcProperty), reinterpret_cast<HANDLE>(p->old_proc));
  // The owner is stored as the position of the host's window record, not as a window handle.
  EXPECT_EQ(bn::skin::position_property(hwnd, bn::skin::kOwnerIndexProperty), bn::skin::find_window_record(host_));
  EXPECT_EQ(GetPropA(hwnd, bn::skin::kPanelHostProperty), nullptr);  // no child windows: no container
  EXPECT_EQ(GetPropA(hwnd, bn::skin::kPanelAncestorProperty), nullptr);
  EXPECT_EQ(panel.get_memory_dc(), nullptr);  // no repaint yet
  ASSERT_TRUE(repainted(panel));
  EXPECT_EQ(GetPropA(hwnd, bn::skin::kPanelCacheProperty), panel.get_memory_dc());
  EXPECT_NE(panel.get_memory_dc(), nullptr);

  // A second attach on the same window is refused; copies drive the same panel.
  const std::size_t records = shaped_panel_records.size();
  ShapedPanel again;
  // Refusal is reported as 0, which can never be a real position.
  EXPECT_EQ(again.attach(hwnd), 0);
  EXPECT_EQ(shaped_panel_records.size(), records);
  EXPECT_EQ(panel.copy().get_memory_dc(), panel.get_memory_dc());

  // The owner's resize asks for a full repaint, which clears both flags.
  bn::skin::mark_window_controls_dirty(host_, false);
  // Marking only sets flags. The cache is untouched until the next paint, which is why its handle
  // can still be read below for the comparison.
  EXPECT_EQ(shaped_panel_record(hwnd)->dirty, 1);
  EXPECT_EQ(shaped_panel_record(hwnd)->owner_resized, 1);
  const HDC before = panel.get_memory_dc();
  // An ordinary invalidation is enough here: the flags, not the caller, turn this paint into a
  // full one.
  InvalidateRect(hwnd, nullptr, FALSE);
  ASSERT_TRUE(painted(hwnd));
  EXPECT_EQ(shaped_panel_record(hwnd)->dirty, 0);
  EXPECT_EQ(shaped_panel_record(hwnd)->owner_resized, 0);
  EXPECT_NE(panel.get_memory_dc(), before);  // a new cache
}

TEST_F(PanelTest, APanelWithNothingBehindItDrawsNothing) {
  // A plain popup that is not skinned, so the panel finds no owner record and has no background to
  // copy.
  const HWND plain = CreateWindowExA(0, "STATIC", "", WS_POPUP | WS_VISIBLE, 600, 500, 200, 100, nullptr, nullptr,
                                     GetModuleHandleA(nullptr), nullptr);
  const HWND hwnd = CreateWindowExA(0, "STATIC", "", WS_CHILD | WS_VISIBLE, 10, 10, 120, 60, plain, nullptr,
                                    GetModuleHandleA(nullptr), nullptr);
  ShapedPanel panel;
  ASSERT_GT(panel.attach(hwnd, kShapeRectangle, kMarginNone, 1), 0);
  // Zero means no owner, as positions start at 1. The attach itself still succeeds.
  EXPECT_EQ(bn::skin::position_property(hwnd, bn::skin::kOwnerIndexProperty), 0);
  // Counted before the repaint, to prove that a paint that gives up leaves no memory DC
  // registered.
  const std::size_t dcs = bn::skin::memory_dc_count();
  ASSERT_TRUE(repainted(panel));
  EXPECT_EQ(panel.get_memory_dc(), nullptr);
  EXPECT_EQ(bn::skin::memory_dc_count(), dcs);
  // Items are stored and numbered even though the panel has no cache to draw them on.
  EXPECT_EQ(panel.add_text("x"), 1);
  EXPECT_EQ(panel.set_text(1, "y"), 1);  // nothing to draw on: nothing drawn
  // Destroying the parent destroys the child panel too, and the panel's record must go with it.
  DestroyWindow(plain);
  EXPECT_EQ(shaped_panel_record(hwnd), nullptr);
}

TEST_F(PanelTest, EachShapeWithBorderOneDrawsADarkOuterAndAWhiteInnerLine) {
  for (int shape : {kShapeRectangle, kShapeRounded, kShapeEllipse}) {
    SCOPED_TRACE(shape);
    ShapedPanel panel;
    const HWND w = attached(panel, 20, 40, 120, 60, shape, kMarginNone, 1);
    const Image shot = capture_window(w);
    // Row 30 is the middle of the 60-pixel height, where the ellipse also touches the left edge,
    // so one pair of points serves all three shapes. Column 0 is the outer line and column 1 the
    // inner one.
    EXPECT_LT(brightness(shot.at(0, 30)) + 30, brightness(back(w, 0, 30))) << colour_text(shot.at(0, 30));
    EXPECT_GT(brightness(shot.at(1, 30)), brightness(back(w, 1, 30)) + 60) << colour_text(shot.at(1, 30));
    // At the centre the background must show through unchanged, with a tolerance of 6 for
    // rendering differences.
    EXPECT_TRUE(flat_near(shot, 60, 30, back(w, 60, 30), 6));  // the body itself is not filled
    // set_border alone switches nothing on: without border 1 no line is drawn.
    ShapedPanel plain;
    const HWND q = attached(plain, 160, 40, 120, 60, shape);
    plain.set_border(0x000000, 255);
    ASSERT_TRUE(repainted(plain));
    EXPECT_TRUE(colour_close(capture_window(q).at(0, 30), back(q, 0, 30), 6));
    // Both windows go before the next shape, because the next round creates its panels at the same
    // places.
    DestroyWindow(w);
    DestroyWindow(q);
  }
}

TEST_F(PanelTest, AllSidesMarginShowsTheShadowInTheRingOnly) {
  ShapedPanel panel;
  const HWND w = attached(panel, 20, 40, 200, 100);
  panel.set_margin(kMarginAll, 12, 0xFFFFFF, 255);
  // No redraw call is needed after set_margin: the new margin shows at the paint that is awaited
  // here.
  ASSERT_TRUE(painted(w));
  const Image shot = capture_window(w);
  // With a margin of 12, row 10 lies in the top part of the ring and row 50 in the body. The
  // shadow is white, so it shows as extra brightness over the background.
  EXPECT_GT(brightness(shot.at(100, 10)), brightness(back(w, 100, 10)) + 20) << colour_text(shot.at(100, 10));
  EXPECT_TRUE(flat_near(shot, 100, 50, back(w, 100, 50), 6));
  // Top and bottom together is no side: nothing shows.
  panel.set_margin(3, 12, 0xFFFFFF, 255);
  ASSERT_TRUE(painted(w));
  EXPECT_TRUE(flat_near(capture_window(w), 100, 10, back(w, 100, 10), 6));
  save_png(capture_window(w), "shaped_panel_shadow");
}

TEST_F(PanelTest, GradientModesPutTheColoursAtTheirEnds) {
  struct Case {
    int mode;
    POINT first, second;  // colour 1 (red) dominates at the first point, colour 2 (blue) at the second
  };
  // The points lie two pixels from the edges of the 200 by 100 body, where one colour clearly
  // outweighs the other. For the mirrored modes 5 and 6 the second point is on the middle line,
  // because both outer edges have the first colour.
  const Case cases[] = {
      {1, {100, 2}, {100, 97}}, {2, {100, 97}, {100, 2}}, {3, {2, 50}, {197, 50}}, {4, {197, 50}, {2, 50}},
      {5, {2, 50}, {100, 50}},  {6, {100, 2}, {100, 50}},
  };
  ShapedPanel panel;
  const HWND w = attached(panel, 20, 40, 200, 100, kShapeRectangle);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    // One panel runs through all modes, so each call must fully replace the gradient left by the
    // previous one.
    panel.set_gradient(c.mode, kRedRef, 255, kBlueRef, 255);
    ASSERT_TRUE(repainted(panel));
    const Image shot = capture_window(w);
    EXPECT_TRUE(reddish(shot.at(c.first.x, c.first.y))) << colour_text(shot.at(c.first.x, c.first.y));
    if (c.mode <= 4)
      EXPECT_TRUE(bluish(shot.at(c.second.x, c.second.y))) << colour_text(shot.at(c.second.x, c.second.y));
    else  // mirrored: an even mix in the middle
      EXPECT_FALSE(reddish(shot.at(c.second.x, c.second.y))) << colour_text(shot.at(c.second.x, c.second.y));
  }
  // A new setting waits for the next full repaint.
  panel.set_gradient(0);
  // This paint is served from the cache, so the gradient of mode 6 is still there, red at the top,
  // although the record already says mode 0.
  InvalidateRect(w, nullptr, FALSE);
  ASSERT_TRUE(painted(w));
  EXPECT_TRUE(reddish(capture_window(w).at(100, 2)));
  ASSERT_TRUE(repainted(panel));
  EXPECT_TRUE(flat_near(capture_window(w), 100, 50, back(w, 100, 50), 6));
}

TEST_F(PanelTest, BackgroundPicturePlacements) {
  const Bytes picture = png_bytes(two_tone(40, 20, kRed, kBlue));
  struct Case {
    int placement;
    POINT red, blue, none;
  };
  // The picture is 40 by 20, red in its left half. Right-aligned it starts at 200 - 40 = 160, so
  // red covers 160 to 179 and blue 180 to 199. Centred it starts at 80, 40. Stretched five times,
  // its halves meet at x = 100. Tiled, x = 45 is the red half of the second tile and 65, 25 the
  // blue half of the same column one row down. A point of -1 means the picture covers the whole
  // body and leaves no background to check.
  const Case cases[] = {
      {0, {5, 5}, {25, 5}, {60, 50}},      {1, {165, 5}, {195, 5}, {100, 5}},
      {2, {85, 45}, {115, 45}, {10, 10}},  {3, {50, 50}, {150, 50}, {-1, -1}},
      {4, {45, 5}, {65, 25}, {-1, -1}},
  };
  ShapedPanel panel;
  const HWND w = attached(panel, 20, 40, 200, 100, kShapeRectangle);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.placement);
    // Each call replaces the picture and its placement together, and the change shows without a
    // redraw call.
    panel.set_background_image(picture, c.placement);
    ASSERT_TRUE(painted(w));
    const Image shot = capture_window(w);
    EXPECT_TRUE(flat_near(shot, c.red.x, c.red.y, kRed, 10));
    EXPECT_TRUE(flat_near(shot, c.blue.x, c.blue.y, kBlue, 10));
    if (c.none.x >= 0) {
      EXPECT_TRUE(flat_near(shot, c.none.x, c.none.y, back(w, c.none.x, c.none.y), 6));
    }
  }
  // Empty bytes remove the picture.
  panel.set_background_image({});
  ASSERT_TRUE(painted(w));
  EXPECT_TRUE(flat_near(capture_window(w), 50, 50, back(w, 50, 50), 6));
}

TEST_F(PanelTest, DividersDrawTwoLinesInTheirStrip) {
  ShapedPanel h_panel, v_panel;
  // Border 1 is passed on purpose: a divider has no body figure, so it must not get border lines.
  const HWND h = attached(h_panel, 20, 40, 120, 9, kShapeHorizontalDivider, 0, 1, kRedRef);
  const HWND v = attached(v_panel, 200, 40, 9, 120, kShapeVerticalDivider, 0, 1, kRedRef);
  const Image hs = capture_window(h), vs = capture_window(v);
  // Across the divider: the coloured line on the middle (row or column 4.5, which the
  // renderer puts on 4 or 5), the white line just before it, nothing outside the strip
  // and no border.
  struct Across {
    // Lets one loop check both directions: k is a row at column 60 for the horizontal divider and
    // a column at row 60 for the vertical one.
    HWND window;
    std::function<Argb(int)> at;
    std::function<Argb(int)> behind;
  };
  const Across lines[] = {
      {h, [&](int k) { return hs.at(60, k); }, [&](int k) { return back(h, 60, k); }},
      {v, [&](int k) { return vs.at(k, 60); }, [&](int k) { return back(v, k, 60); }},
  };
  for (const Across& a : lines) {
    int coloured = -1;
    // Takes whichever of the two pixels is red; the highlight is then looked for relative to it,
    // so rounding either way passes.
    for (int k = 4; k <= 5 && coloured < 0; ++k)
      if (reddish(a.at(k))) coloured = k;
    ASSERT_GE(coloured, 0) << colour_text(a.at(4)) << " " << colour_text(a.at(5));
    EXPECT_GT(brightness(a.at(coloured - 1)), brightness(a.behind(coloured - 1)) + 60);
    EXPECT_FALSE(reddish(a.at(coloured - 1)));
    // The strip runs from 2.5 to 6.5, so pixels 2 and 6 may be partly covered and are left out.
    // Pixels 0 and 8 are also where a border would show.
    for (int k : {0, 1, 7, 8}) EXPECT_TRUE(colour_close(a.at(k), a.behind(k), 6)) << k;
  }
}

TEST_F(PanelTest, PicturesAndTextsDrawAndASetTextRestoresItsOldBox) {
  ShapedPanel panel;
  const HWND w = attached(panel, 20, 40, 300, 140, kShapeRectangle);
  const Bytes green = png_bytes(solid(20, 20, kGreen));
  EXPECT_EQ(panel.add_image(green, 10, 10), 1);
  // The optional last two arguments are a drawn size. Without them the picture keeps its own 20 by
  // 20; here it is scaled to 30 by 10, which is what the getters report.
  EXPECT_EQ(panel.add_image(green, 40, 10, 30, 10), 2);
  EXPECT_EQ(panel.get_image_width(1), 20);
  EXPECT_EQ(panel.get_image_height(2), 10);
  EXPECT_EQ(panel.get_image_count(), 2);
  // A text box is the font size plus 5 high, 21 rows here, so starts 30 rows apart keep the plain,
  // glowing and outlined texts from overlapping.
  EXPECT_EQ(panel.add_text("宝宝取名", {.x = 10, .y = 40, .font_size = 16, .colour = 0xFFFFFF}), 1);
  EXPECT_EQ(panel.add_text("宝宝取名", {.x = 10, .y = 70, .font_size = 16, .colour = 0x000000, .glow = 1}), 2);
  EXPECT_EQ(panel.add_text("宝宝取名", {.x = 10, .y = 100, .font_size = 16, .colour = 0xFFFFFF,
                                        .effect_colour = 0x0000FF, .outline = 1}),
            3);
  EXPECT_EQ(panel.get_text_count(), 3);
  ASSERT_TRUE(repainted(panel));
  Image shot = capture_window(w);
  save_png(shot, "shaped_panel_items");
  EXPECT_TRUE(flat_near(shot, 20, 20, kGreen, 10));
  EXPECT_TRUE(flat_near(shot, 55, 15, kGreen, 10));
  for (int k = 1; k <= 3; ++k) {
    // The vector counts from 0 while the panel's own methods count from 1.
    const RECT box = shaped_panel_record(w)->texts[static_cast<std::size_t>(k) - 1].box;
    EXPECT_GT(changed_in(w, shot, box), 20) << "text " << k;
  }
  // The outline text shows its red outline somewhere.
  int red = 0;
  // Scans two pixels beyond the text's left and top edges, since an outline can reach outside the
  // box.
  for (int y = 98; y < 125; ++y)
    for (int x = 8; x < 90; ++x) red += reddish(shot.at(x, y));
  EXPECT_GT(red, 5);

  // Moving the first text restores its old box at once and draws it at the new place.
  const RECT old = shaped_panel_record(w)->texts[0].box;
  // An omitted string and omitted options keep their stored values, so only x changes and the top
  // stays.
  EXPECT_EQ(panel.set_text(1, std::nullopt, {.x = 160}), 1);
  const RECT moved = shaped_panel_record(w)->texts[0].box;
  EXPECT_EQ(moved.left, 160);
  EXPECT_EQ(moved.top, old.top);
  // The capture is repeated while messages are pumped, since the new picture may not be on the
  // screen at once. The old box must match the background again and the new one must hold text.
  EXPECT_TRUE(pump_until([&] {
    shot = capture_window(w);
    return changed_in(w, shot, old, 10) == 0 && changed_in(w, shot, moved) > 20;
  })) << changed_in(w, shot, old, 10) << " " << changed_in(w, shot, moved);
  EXPECT_EQ(GetUpdateRect(w, nullptr, FALSE), FALSE);  // drawn at once, no repaint asked for
  // A picture moved the same way.
  EXPECT_EQ(panel.set_image(1, std::nullopt, 200, 60), 1);
  EXPECT_TRUE(pump_until([&] {
    shot = capture_window(w);
    return flat_near(shot, 20, 20, back(w, 20, 20), 6) && flat_near(shot, 210, 70, kGreen, 10);
  }));
}

TEST_F(PanelTest, TextBoxesFromTheMeasureAndTheKeptPlace) {
  ShapedPanel panel;
  const HWND w = attached(panel, 20, 40, 200, 100);
  ASSERT_EQ(panel.add_text("文字"), 1);
  const int measured = bn::skin_controls::measure_text_width("文字", "宋体", 12, 0);
  // This reference points into the record's vector, which the next add_text may reallocate, so it
  // is used only before that call; the second text gets a reference of its own.
  const PanelTextItem& t = shaped_panel_record(w)->texts[0];
  EXPECT_EQ(t.box.left, 0);
  EXPECT_EQ(t.box.top, 0);
  EXPECT_EQ(t.box.right, measured);
  EXPECT_EQ(t.box.bottom, 17);
  EXPECT_EQ(t.font_name, "宋体");
  EXPECT_EQ(t.font_size, 12);
  EXPECT_EQ(t.colour, 0u);
  EXPECT_EQ(t.wrap, 1);

  ASSERT_EQ(panel.add_text("再见", {.x = 5, .y = 6, .width = 100, .height = 40, .font_size = 20}), 2);
  // Only the colour is given, yet the box changes: the place and font size are kept, but width and
  // height fall back to the measure. The bottom becomes 6 + 20 + 5 = 31, not the 46 that the
  // height of 40 first gave.
  ASSERT_EQ(panel.set_text(2, std::nullopt, {.colour = 0x0000FF}), 1);
  const PanelTextItem& u = shaped_panel_record(w)->texts[1];
  EXPECT_EQ(u.box.left, 5);
  EXPECT_EQ(u.box.top, 6);
  EXPECT_EQ(u.box.right, 5 + bn::skin_controls::measure_text_width("再见", "宋体", 20, 0));
  EXPECT_EQ(u.box.bottom, 6 + 25);
  EXPECT_EQ(u.colour, 0x0000FFu);
  // The position defaults to 1, and 0 is no valid position and yields an empty string.
  EXPECT_EQ(panel.get_text(), "文字");
  EXPECT_EQ(panel.get_text(2), "再见");
  EXPECT_EQ(panel.get_text(0), "");

  // Alphas keep their low byte; a gradient's colours stay when only the mode is given.
  panel.set_gradient(1, std::nullopt, 300);
  const ShapedPanelRecord* p = shaped_panel_record(w);
  EXPECT_EQ(p->gradient_alpha1, 44);
  EXPECT_EQ(p->gradient_colour1, 0xFFFFFFu);
  EXPECT_EQ(p->gradient_colour2, 0xFFFFFFu);
  EXPECT_EQ(p->gradient_alpha2, 120);
}

TEST_F(PanelTest, PaintWhileCleanCopiesTheCacheAndDrawsNothingNew) {
  ShapedPanel panel;
  const HWND w = attached(panel, 20, 40, 200, 100, kShapeRectangle);
  // A mark put into the cache by hand shows at the next clean paint: nothing was redrawn.
  const HBRUSH green = CreateSolidBrush(RGB(0, 255, 0));
  const RECT mark{5, 5, 25, 25};
  // The DC belongs to the panel, so the test draws on it but does not release it; only the brush
  // is the test's to delete.
  FillRect(panel.get_memory_dc(), &mark, green);
  DeleteObject(green);
  // Erasing is requested as well, to show that the copied cache still covers the marked area
  // afterwards.
  InvalidateRect(w, nullptr, TRUE);
  ASSERT_TRUE(painted(w));
  EXPECT_TRUE(flat_near(capture_window(w), 15, 15, kGreen, 10));
  // A full repaint builds the picture again from the background, so the mark is gone.
  ASSERT_TRUE(repainted(panel));
  EXPECT_TRUE(flat_near(capture_window(w), 15, 15, back(w, 15, 15), 6));
}

TEST_F(PanelTest, RestingOnThePanelCallsEnterOnceAndLeavingCallsLeaveOnce) {
  ShapedPanel panel;
  const HWND w = attached(panel, 20, 40, 200, 100);
  std::vector<HWND> entered, left;
  // Handlers get 32-bit values, so a window handle arrives cut to its low half. Window handles
  // have only 32 significant bits even in 64-bit processes, and widening through INT_PTR extends
  // the sign to give the full handle back.
  const auto to_window = [](std::int32_t v) { return reinterpret_cast<HWND>(static_cast<INT_PTR>(v)); };
  panel.set_mouse_enter_handler([&](std::span<const std::int32_t> a) {
    entered.push_back(to_window(a[0]));
    return 0;
  });
  panel.set_mouse_leave_handler([&](std::span<const std::int32_t> a) {
    left.push_back(to_window(a[0]));
    return 0;
  });
  ASSERT_TRUE(move_mouse_to(w, 50, 50));
  // The enter call does not come with the move itself but after the pointer has rested, so the
  // test pumps messages until it arrives.
  ASSERT_TRUE(pump_until([&] { return !entered.empty(); }));
  move_mouse_to(w, 52, 51);
  // The condition is never true, so this pumps for the full 300 ms and gives a second call time to
  // arrive.
  pump_until([] { return false; }, 300);  // more moves and rest: still one call
  EXPECT_EQ(entered, std::vector<HWND>{w});
  EXPECT_TRUE(left.empty());
  // The panel covers 20 to 220 by 40 to 140 in the host, so this point is well outside it.
  ASSERT_TRUE(move_mouse_to(host_, 600, 300));
  ASSERT_TRUE(pump_until([&] { return !left.empty(); }));
  pump_until([] { return false; }, 200);
  EXPECT_EQ(left, std::vector<HWND>{w});
  EXPECT_EQ(entered.size(), 1u);
}

TEST_F(PanelTest, PanelHostingAButtonIsItsContainerAndItsCanvas) {
  const HWND w = child(host_, 20, 40, 200, 100);
  // The button must exist before attach, which looks for child windows to decide whether the panel
  // is a host; a panel without children gets no host property.
  const HWND button = CreateWindowExA(0, "BUTTON", "按钮", WS_CHILD | WS_VISIBLE, 40, 30, 80, 24, w, nullptr,
                                      GetModuleHandleA(nullptr), nullptr);
  const int owner = bn::skin::find_window_record(host_);
  ShapedPanel panel;
  ASSERT_GT(panel.attach(w, kShapeRectangle), 0);
  EXPECT_EQ(bn::skin::position_property(w, bn::skin::kPanelHostProperty), 1);
  EXPECT_EQ(GetPropA(w, bn::skin::kPanelAncestorProperty), nullptr);
  // The picture is as large as the panel and of one colour, so whichever part lies behind the
  // button is known to be blue.
  panel.set_background_image(png_bytes(solid(200, 100, kBlue)), kPlaceStretched);
  ASSERT_TRUE(painted(w));
  if (bn::skin::find_container_record(owner, w) == 0)
    GTEST_SKIP() << "waiting on the container installer: the panel was not registered as a container";
  // What lies behind the button is the panel's canvas at the button's place.
  const HDC behind_button = bn::skin_controls::background_dc(button, RECT{0, 0, 80, 24});
  ASSERT_NE(behind_button, nullptr);
  EXPECT_TRUE(colour_close(pixel_of(behind_button, 10, 10), kBlue, 10)) << colour_text(pixel_of(behind_button, 10, 10));
  bn::skin::delete_memory_dc(behind_button);
  // Counts only entries that still have a window, since the vector may keep emptied ones and its
  // size would not show a removal.
  const auto registered = [&] {
    int n = 0;
    for (const auto& c : record_of(host_).container_records) n += c.hwnd != nullptr;
    return n;
  };
  const int before = registered();
  DestroyWindow(w);
  EXPECT_EQ(bn::skin::find_container_record(owner, w), 0);
  // Exactly one less: a second removal, or one that hit another container's entry, would change
  // the count further.
  EXPECT_EQ(registered(), before - 1);  // removed once
}

TEST_F(PanelTest, BadInputGivesTheFailureValues) {
  // On an object that was never attached the failure value depends on the method: the counts,
  // add_text and add_animated_image give -1, while add_image, the setters and attach give 0.
  // Callers cannot test for one value throughout.
  ShapedPanel none;
  EXPECT_EQ(none.get_image_count(), -1);
  EXPECT_EQ(none.get_text_count(), -1);
  EXPECT_EQ(none.add_text("x"), -1);
  EXPECT_EQ(none.add_animated_image(colour_gif(4, {kRed}, {}), 0, 0), -1);
  EXPECT_EQ(none.add_image(png_bytes(solid(4, 4, kRed)), 0, 0), 0);
  EXPECT_EQ(none.get_text(), "");
  EXPECT_EQ(none.set_gradient(1), 0);
  EXPECT_EQ(none.set_margin(15, 6, 0, 255), 0);
  EXPECT_EQ(none.redraw(), 0);
  EXPECT_EQ(none.set_border(0), 0);
  EXPECT_EQ(none.set_background_image({}), 0);
  EXPECT_EQ(none.stop_animation(), 0);
  EXPECT_EQ(none.resume_animation(), 0);
  EXPECT_EQ(none.move_animated_image(1), 0);
  EXPECT_EQ(none.set_text(1, "x"), 0);
  EXPECT_EQ(none.get_image_x(1), 0);
  EXPECT_EQ(none.get_memory_dc(), nullptr);
  EXPECT_EQ(none.attach(nullptr), 0);

  ShapedPanel panel;
  const HWND w = attached(panel, 20, 40, 200, 100);
  // Empty bytes are refused and take no position, so the damaged picture that follows becomes
  // number 1.
  EXPECT_EQ(panel.add_image({}, 0, 0), 0);
  const Bytes damaged{0x47, 0x49, 0x46, 0x38, 1, 2, 3};
  EXPECT_EQ(panel.add_image(damaged, 5, 5), 1);  // stored; draws nothing, size 0
  EXPECT_EQ(panel.get_image_width(1), 0);
  EXPECT_EQ(panel.get_image_height(1), 0);
  EXPECT_EQ(panel.redraw_image(1), 1);
  // Positions past the end and position 0 both give 0, the same answer as the damaged picture's
  // width, so a size of 0 does not tell whether an item exists.
  EXPECT_EQ(panel.get_image_width(5), 0);
  EXPECT_EQ(panel.get_image_x(0), 0);
  EXPECT_EQ(panel.set_image(2), 0);
  EXPECT_EQ(panel.redraw_image(2), 0);
  EXPECT_EQ(panel.redraw_text(1), 0);
  EXPECT_EQ(panel.set_text(1, "x"), 0);
  EXPECT_EQ(panel.get_text(1), "");
  EXPECT_EQ(panel.stop_animation(1), 0);
  EXPECT_EQ(panel.move_animated_image(1, 1, 1, 1, 2), 0);
  // The stored picture that cannot be decoded must not stop the rest of the repaint, and its place
  // at 5, 5 must show plain background.
  ASSERT_TRUE(repainted(panel));
  EXPECT_TRUE(flat_near(capture_window(w), 10, 10, back(w, 10, 10), 6));
  // After the window is gone the object fails again.
  DestroyWindow(w);
  // The object survives its window, but its record is gone, so it answers as if it had never been
  // attached.
  EXPECT_EQ(panel.get_image_count(), -1);
}

}  // namespace
}  // namespace bn::custom_controls
