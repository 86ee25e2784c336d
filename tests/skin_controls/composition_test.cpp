// Background composition on real windows under Wine: what background_dc copies from a
// coded window canvas (and from hand-made shaped panels) for a control in each place, the
// container fills in their shapes, drawing into a caller's DC, the composites into the
// control canvas, restores with a BeginPaint DC, the clipping of unskinned children, and
// a thousand rounds of the painter's sequence without leaks.
#include <gtest/gtest.h>
#include <windows.h>

#include <commctrl.h>

#include <functional>
#include <string>

#include "gdiplus/gdiplus.h"
#include "platform/win32/gdi.h"
#include "skin/properties.h"
#include "skin_controls/composition.h"
#include "skin_controls/mechanics.h"
#include "skin_controls/services.h"
#include "tests/skin_controls/fixture.h"

namespace bn::skin_controls {
namespace {

using namespace testing;

// Every 7th pixel of the background decodes to the control's place in the canvas plus
// its own position.
::testing::AssertionResult decodes_to(HDC dc, int w, int h, int tag, int x0, int y0) {
  const Image image = capture_dc(dc, 0, 0, w, h);
  for (int y = 0; y < h; y += 7)
    for (int x = 0; x < w; x += 7) {
      const Origin got = decode(image.at(x, y)), want{tag, x0 + x, y0 + y};
      if (got != want)
        return ::testing::AssertionFailure() << "pixel (" << x << ", " << y << "): " << got << ", want " << want;
    }
  return ::testing::AssertionSuccess();
}

Argb blend(Argb under, bn::skin::Colorref over, int alpha) {
  const auto mix = [&](int a, int b) { return static_cast<unsigned>((a * (255 - alpha) + b * alpha) / 255); };
  return rgb(mix((under >> 16) & 0xFF, over & 0xFF), mix((under >> 8) & 0xFF, (over >> 8) & 0xFF),
             mix(under & 0xFF, (over >> 16) & 0xFF));
}

class CompositionTest : public ControlsTest {
 protected:
  // A background DC of the control's whole rectangle, freed at the end of the test.
  HDC background(HWND control) {
    const RECT whole = whole_rect_of(control);
    const HDC dc = background_dc(control, whole);
    if (dc) dcs_.push_back(dc);
    return dc;
  }
  void TearDown() override {
    for (const HDC dc : dcs_) bn::skin::delete_memory_dc(dc);
    ControlsTest::TearDown();
  }
  Image body_of(HDC dc, HWND control) {
    const RECT r = whole_rect_of(control);
    return capture_dc(dc, 0, 0, r.right, r.bottom);
  }

 private:
  std::vector<HDC> dcs_;
};

TEST_F(CompositionTest, BackgroundDecodesToTheControlsPlaceInEachCase) {
  const HWND hwnd = form();
  const HWND on_window = child(hwnd, "STATIC", 30, 40, 120, 50);
  const HWND holder = child(hwnd, "STATIC", 200, 60, 300, 200);  // registered, no colour
  const HWND in_holder = child(holder, "STATIC", 20, 30, 100, 40);
  const HWND plain = child(hwnd, "STATIC", 30, 300, 200, 80);  // not registered: no fill
  const HWND in_plain = child(plain, "STATIC", 10, 10, 60, 30);
  skin_and_code(hwnd);
  register_container(hwnd, holder, ContainerKind::other, 0, 255);

  struct Case {
    const char* name;
    HWND control;
    int x, y;  // its place in the window
  };
  const Case cases[] = {{"on the window", on_window, 30, 40},
                        {"in a container", in_holder, 220, 90},
                        {"in a plain child window", in_plain, 40, 310},
                        {"the window itself", hwnd, 0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const RECT whole = whole_rect_of(c.control);
    const HDC dc = background(c.control);
    ASSERT_NE(dc, nullptr);
    EXPECT_TRUE(decodes_to(dc, whole.right, whole.bottom, kWindowTag, c.x, c.y));
  }
  // A part of a control: the copy starts at the part's place.
  const HDC part = background_dc(on_window, {10, 5, 60, 25});
  ASSERT_NE(part, nullptr);
  EXPECT_TRUE(decodes_to(part, 50, 20, kWindowTag, 40, 45));
  bn::skin::delete_memory_dc(part);

  // An empty rectangle, and a control in no skinned window: no DC, nothing registered.
  const std::size_t registered = bn::skin::memory_dc_count();
  EXPECT_EQ(background_dc(on_window, {10, 10, 10, 40}), nullptr);
  EXPECT_EQ(background_dc(on_window, {10, 10, 5, 40}), nullptr);
  const HWND loose = form(700, 40);
  EXPECT_EQ(background_dc(child(loose, "STATIC", 0, 0, 50, 20), {0, 0, 50, 20}), nullptr);
  EXPECT_EQ(bn::skin::memory_dc_count(), registered);

  save_png(body_of(background(in_holder), in_holder), "background_in_container");
}

TEST_F(CompositionTest, ShapedPanelsLendTheirCanvas) {
  const HWND hwnd = form();
  const HWND outer = child(hwnd, "STATIC", 50, 60, 400, 300);
  const HWND on_outer = child(outer, "STATIC", 40, 30, 100, 50);
  const HWND inner = child(outer, "STATIC", 150, 100, 200, 150);
  skin_and_code(hwnd);
  RegisteredDc panel_canvas(400, 300);
  code_dc(panel_canvas, 400, 300, kPanelTag);
  set_property(outer, bn::skin::kPanelHostProperty, 1);
  set_property(outer, bn::skin::kPanelCacheProperty, reinterpret_cast<INT_PTR>(panel_canvas.get()));
  set_property(inner, bn::skin::kPanelHostProperty, 1);
  set_property(inner, bn::skin::kPanelAncestorProperty, reinterpret_cast<INT_PTR>(outer));

  EXPECT_TRUE(decodes_to(background(on_outer), 100, 50, kPanelTag, 40, 30));
  EXPECT_TRUE(decodes_to(background(outer), 400, 300, kWindowTag, 50, 60));
  EXPECT_TRUE(decodes_to(background(inner), 200, 150, kPanelTag, 150, 100));

  // A canvas that is no live DC, or a "Mb_zpf" naming no window: nothing is taken from them.
  const std::size_t registered = bn::skin::memory_dc_count();
  set_property(outer, bn::skin::kPanelCacheProperty, 0x12345);
  EXPECT_EQ(background_dc(on_outer, {0, 0, 100, 50}), nullptr);
  EXPECT_EQ(bn::skin::memory_dc_count(), registered);
  set_property(inner, bn::skin::kPanelAncestorProperty, 0x12345);
  EXPECT_TRUE(decodes_to(background(inner), 200, 150, kWindowTag, 200, 160));
}

TEST_F(CompositionTest, ContainerFillsTheirShapes) {
  const HWND hwnd = form();
  const HWND box = child(hwnd, "BUTTON", 20, 40, 200, 120, BS_GROUPBOX);
  const HWND green = child(hwnd, "STATIC", 240, 40, 340, 300);
  const HWND box_in_green = child(green, "BUTTON", 20, 20, 200, 120, BS_GROUPBOX);
  const HWND tab = child(hwnd, WC_TABCONTROLA, 20, 200, 200, 100);
  const HWND nested_tab = child(green, WC_TABCONTROLA, 20, 160, 200, 100);
  TCITEMA item{};
  item.mask = TCIF_TEXT;
  item.pszText = const_cast<char*>("页");
  for (const HWND t : {tab, nested_tab}) SendMessageA(t, TCM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&item));
  bn::skin::skin_window(hwnd, 30);
  show(hwnd);  // the canvas is flat kBody where the controls are
  constexpr bn::skin::Colorref kBlue = 0xFF0000, kGreenFill = 0x00FF00, kRedFill = 0x0000FF;
  register_container(hwnd, box, ContainerKind::group_box, kBlue, 255);
  register_container(hwnd, green, ContainerKind::other, kGreenFill, 128);
  register_container(hwnd, box_in_green, ContainerKind::group_box, kBlue, 255);
  register_container(hwnd, tab, ContainerKind::tab_control, kRedFill, 255);
  register_container(hwnd, nested_tab, ContainerKind::tab_control, kRedFill, 255);
  const Argb body = rgb(0x40, 0x40, 0x40), blue = rgb(0, 0, 0xFF), red = rgb(0xFF, 0, 0);

  // A group box fills only inside its outline (from y 5); above it the window shows.
  Image image = body_of(background(box), box);
  save_png(image, "group_box_background");
  EXPECT_TRUE(flat_near(image, 100, 60, blue));
  EXPECT_TRUE(flat_near(image, 100, 2, body));
  // In a painted container of green at alpha 128 that green shows outside the outline.
  image = body_of(background(box_in_green), box_in_green);
  save_png(image, "group_box_in_green");
  EXPECT_TRUE(flat_near(image, 100, 60, blue));
  EXPECT_TRUE(flat_near(image, 100, 2, blend(body, kGreenFill, 128), 10));
  // A tab control fills its page on the window and its whole rectangle when nested.
  const RECT page = tab_page_rect(tab);
  ASSERT_GT(page.top, 5);
  image = body_of(background(tab), tab);
  save_png(image, "tab_background");
  EXPECT_TRUE(flat_near(image, 100, (page.top + 100) / 2, red));
  EXPECT_TRUE(flat_near(image, 150, page.top / 2, body));
  image = body_of(background(nested_tab), nested_tab);
  EXPECT_TRUE(flat_near(image, 150, page.top / 2, red));

  // The green container's own background: its fill over the whole of it.
  EXPECT_TRUE(flat_near(body_of(background(green), green), 300, 280, blend(body, kGreenFill, 128), 10));
  // Colour 0 adds nothing.
  record_of(hwnd).container_records[0].background_colour = 0;
  EXPECT_TRUE(flat_near(body_of(background(box), box), 100, 60, body));
}

TEST_F(CompositionTest, FillIntoACallersDcDrawsAtTheRectanglesPlace) {
  const HWND hwnd = form();
  const HWND outer = child(hwnd, "STATIC", 20, 40, 400, 300);
  const HWND inner = child(outer, "STATIC", 20, 20, 300, 200);
  const HWND control = child(inner, "STATIC", 30, 40, 100, 60);
  skin_and_code(hwnd);
  register_container(hwnd, outer, ContainerKind::other, 0x00FF00, 255, 1);
  register_container(hwnd, inner, ContainerKind::other, 0x0000FF, 255, 0);

  RegisteredDc target(100, 60);
  const RECT all{0, 0, 100, 60};
  bn::win32::GdiObject<HBRUSH> magenta(CreateSolidBrush(0xFF00FF));
  FillRect(target, &all, magenta.get());
  // The inner container's fill, painted or not, at the rectangle's place only.
  fill_background_from_canvas(control, target, {10, 10, 50, 40});
  Image image = capture_dc(target, 0, 0, 100, 60);
  EXPECT_TRUE(flat_near(image, 30, 25, rgb(0xFF, 0, 0)));
  EXPECT_TRUE(flat_near(image, 80, 50, rgb(0xFF, 0, 0xFF)));
  // background_dc takes the painted outer one's.
  EXPECT_TRUE(flat_near(body_of(background(control), control), 50, 30, rgb(0, 0xFF, 0)));

  // Nothing found: nothing drawn.
  FillRect(target, &all, magenta.get());
  const HWND loose = child(form(700, 40), "STATIC", 0, 0, 100, 60);
  fill_background_from_canvas(loose, target, {0, 0, 100, 60});
  EXPECT_TRUE(flat_near(capture_dc(target, 0, 0, 100, 60), 50, 30, rgb(0xFF, 0, 0xFF)));
}

TEST_F(CompositionTest, CompositesSpareOpaqueChildrenAndLeaveOutTheKey) {
  const HWND hwnd = form();
  const HWND control = child(hwnd, "STATIC", 40, 60, 200, 100);
  const HWND opaque = child(control, "STATIC", 10, 10, 40, 30);
  const HWND see_through = child(control, "STATIC", 100, 10, 40, 30, 0, WS_EX_TRANSPARENT);
  bn::skin::skin_window(hwnd, 30);
  set_property(control, bn::skin::kOwnerIndexProperty, 1);
  // No control canvas before the first full repaint: nothing happens.
  RegisteredDc image(200, 100);
  const RECT all{0, 0, 200, 100};
  FillRect(image, &all, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
  set_property(control, bn::skin::kOwnerIndexProperty, index_of(hwnd));
  blit_to_canvas(control, image, false, true);
  composite_keyed(control, image);
  restore_from_canvas(control);
  show(hwnd);
  code_canvases(hwnd);

  blit_to_canvas(control, image, false, true);
  HDC canvas = record_of(hwnd).control_canvas_dc;
  Image after = capture_dc(canvas, 0, 0, kWidth, kHeight);
  save_png(after, "blit_to_canvas");
  EXPECT_EQ(decode(after.at(40 + 20, 60 + 20)), (Origin{kWindowTag, 60, 80}));  // the opaque child's
  EXPECT_TRUE(flat_near(after, 40 + 120, 60 + 25, kBlack));                       // over the see-through one
  EXPECT_TRUE(flat_near(after, 40 + 70, 60 + 70, kBlack));
  // The canvas's clip is gone again.
  HRGN clip = CreateRectRgn(0, 0, 0, 0);
  EXPECT_EQ(GetClipRgn(canvas, clip), 0);
  DeleteObject(clip);

  // Keyed: the key filled by GDI and drawn opaque by GDI+ is left out alike.
  code_canvases(hwnd);
  bn::win32::GdiObject<HBRUSH> key(CreateSolidBrush(kNativeContentKey)), blue(CreateSolidBrush(0xFF0000));
  FillRect(image, &all, blue.get());
  const RECT left{0, 0, 60, 100};
  FillRect(image, &left, key.get());
  {
    bn::gdiplus::GdipGraphics g;
    bn::gdiplus::GdipSolidBrush opaque_key;
    ASSERT_TRUE(g.create_from_hdc(image) && opaque_key.create(0xFFFF00FF));
    g.fill_rectangle_i(opaque_key, 150, 50, 50, 50);
  }
  SetWindowLongPtrA(opaque, GWL_STYLE, GetWindowLongPtrA(opaque, GWL_STYLE) & ~WS_VISIBLE);
  composite_keyed(control, image);
  after = capture_dc(canvas, 0, 0, kWidth, kHeight);
  save_png(after, "composite_keyed");
  EXPECT_EQ(decode(after.at(40 + 30, 60 + 80)), (Origin{kWindowTag, 70, 140}));
  EXPECT_EQ(decode(after.at(40 + 175, 60 + 75)), (Origin{kWindowTag, 215, 135}));
  EXPECT_TRUE(flat_near(after, 40 + 100, 60 + 80, kBlue));
  (void)see_through;
}

// The siblings above a control keep their place in the canvas however the order changes
// between blits (raised, made, destroyed).
TEST_F(CompositionTest, BlitsLeaveOutTheSiblingsAboveAsTheOrderChanges) {
  const HWND hwnd = form();
  const HWND first_child = child(hwnd, "STATIC", 40, 160, 100, 60);  // the first, away from the others
  // Each made later lies under the one before where they meet (40 px).
  const HWND second = child(hwnd, "STATIC", 100, 60, 100, 60);
  const HWND third = child(hwnd, "STATIC", 160, 60, 100, 60);
  const HWND fourth = child(hwnd, "STATIC", 220, 60, 100, 60);
  skin_and_code(hwnd);
  RegisteredDc image(100, 60);
  const RECT all{0, 0, 100, 60};
  FillRect(image, &all, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
  const auto blit_blackens = [&](HWND control, int x) {
    code_canvases(hwnd);
    set_property(control, bn::skin::kOwnerIndexProperty, index_of(hwnd));
    blit_to_canvas(control, image, false, true);
    return flat_near(pixels(record_of(hwnd).control_canvas_dc, kWidth, kHeight), x, 90, kBlack);
  };
  const auto raise = [](HWND w) { SetWindowPos(w, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE); };
  EXPECT_FALSE(blit_blackens(third, 180)) << "under the second";
  EXPECT_TRUE(blit_blackens(third, 240)) << "over the fourth";
  raise(fourth);
  EXPECT_FALSE(blit_blackens(third, 240)) << "the fourth raised over it";
  EXPECT_FALSE(blit_blackens(third, 180)) << "still under the second";
  raise(third);
  EXPECT_TRUE(blit_blackens(third, 180)) << "raised";
  EXPECT_TRUE(blit_blackens(third, 240));
  const HWND fifth = child(hwnd, "STATIC", 280, 60, 100, 60);  // made last: at the bottom
  EXPECT_FALSE(blit_blackens(fifth, 300)) << "under the fourth";
  DestroyWindow(fourth);
  EXPECT_TRUE(blit_blackens(fifth, 300)) << "the fourth gone";
  // A window made last, then put between two others over the fifth: told, the kept order
  // is read again.
  const HWND sixth = child(hwnd, "STATIC", 0, 0, 10, 10);
  blit_blackens(sixth, 5);  // its order kept, with the sixth at the bottom
  SetWindowPos(sixth, first_child, 280, 60, 100, 60, SWP_NOACTIVATE);
  sibling_order_changed();
  EXPECT_FALSE(blit_blackens(fifth, 300)) << "the sixth put over it";
  (void)second;
}

LRESULT CALLBACK restoring_proc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam);

struct RestoreCounts {
  int paints = 0, ended = 0, kept = 0;
  bool clip_unskinned = false;
} restore_counts;

LRESULT CALLBACK restoring_proc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
  if (message != WM_PAINT) return DefWindowProcA(hwnd, message, wparam, lparam);
  PAINTSTRUCT ps;
  const HDC dc = BeginPaint(hwnd, &ps);
  RECT before{}, after{};
  const int kind = GetClipBox(dc, &before);
  restore_from_canvas(hwnd, false, restore_counts.clip_unskinned, dc);
  // The DC is still the caller's, as it came: its clip without the children cut out.
  if (kind != ERROR && GetClipBox(dc, &after) == kind && EqualRect(&before, &after)) ++restore_counts.kept;
  ++restore_counts.paints;
  if (EndPaint(hwnd, &ps)) ++restore_counts.ended;
  return 0;
}

TEST_F(CompositionTest, RestoreWithTheBeginPaintDcThousandTimes) {
  static const bool registered = [] {
    WNDCLASSEXA wc{};
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = restoring_proc;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.lpszClassName = "BnRestoringControl";
    return RegisterClassExA(&wc) != 0;
  }();
  ASSERT_TRUE(registered);
  const HWND hwnd = form();
  const HWND control = child(hwnd, "BnRestoringControl", 60, 80, 200, 100);
  const HWND skinned = child(control, "STATIC", 10, 10, 40, 30);
  const HWND unskinned = child(control, "STATIC", 100, 10, 40, 30);
  set_property(control, bn::skin::kOwnerIndexProperty, 1);
  set_property(skinned, bn::skin::kOwnerIndexProperty, 1);
  bn::skin::skin_window(hwnd, 30);
  set_property(control, bn::skin::kOwnerIndexProperty, index_of(hwnd));
  show(hwnd);
  code_canvases(hwnd);

  add_census_counter("memory DCs", [] { return static_cast<long>(bn::skin::memory_dc_count()); });
  add_census_counter("engine GDI objects", [] { return bn::skin::engine_gdi_objects(); });
  add_census_counter("handles", [] {
    DWORD count = 0;
    GetProcessHandleCount(GetCurrentProcess(), &count);
    return static_cast<long>(count);
  });
  restore_counts = {};
  const Census before = take_census();
  for (int n = 0; n < 1000; ++n) {
    restore_counts.clip_unskinned = n % 2 == 1;
    InvalidateRect(control, nullptr, FALSE);
    UpdateWindow(control);
  }
  EXPECT_TRUE(no_growth(before, take_census()));
  EXPECT_EQ(restore_counts.paints, 1000);
  EXPECT_EQ(restore_counts.ended, 1000);
  EXPECT_EQ(restore_counts.kept, 1000);
  remove_census_counter("memory DCs");
  remove_census_counter("engine GDI objects");
  remove_census_counter("handles");

  // On screen: the control canvas at the control's place.
  const Image shot = capture_window(control);
  save_png(shot, "restored_control");
  EXPECT_EQ(decode(shot.at(60, 70)), (Origin{kWindowTag, 120, 150}));
  (void)unskinned;
}

TEST_F(CompositionTest, ClippingUnskinnedChildrenPaintsOverSkinnedOnes) {
  const HWND hwnd = shown_window();
  const HWND container = child(hwnd, "STATIC", 60, 80, 200, 100);
  const HWND skinned = child(container, "STATIC", 10, 10, 40, 30);
  const HWND unskinned = child(container, "STATIC", 100, 10, 40, 30);
  set_property(skinned, bn::skin::kOwnerIndexProperty, index_of(hwnd));
  pump_until([&] { return !GetUpdateRect(container, nullptr, FALSE) && !GetUpdateRect(unskinned, nullptr, FALSE); });

  bn::win32::GdiObject<HBRUSH> blue(CreateSolidBrush(0xFF0000)), green(CreateSolidBrush(0x00FF00));
  const RECT all{0, 0, 200, 100};
  {
    bn::win32::WindowDc plain(container);
    FillRect(plain, &all, blue.get());
  }
  const HDC dc = get_dc_clipping_unskinned(container);
  ASSERT_NE(dc, nullptr);
  FillRect(dc, &all, green.get());
  ReleaseDC(container, dc);
  // Read back through the container's own DC: what was drawn on it, whenever the screen
  // shows it.
  const Image shot = capture_dc(bn::win32::WindowDc(container), 0, 0, 200, 100);
  save_png(shot, "clipping_unskinned");
  EXPECT_TRUE(flat_near(shot, 120, 25, kBlue));   // the unskinned child spared
  EXPECT_TRUE(flat_near(shot, 30, 25, kGreen));   // painted over the skinned one
  EXPECT_TRUE(flat_near(shot, 100, 70, kGreen));

  // A given DC is clipped and handed back, not released.
  bn::win32::WindowDc given(container);
  EXPECT_EQ(get_dc_clipping_unskinned(container, given), given.get());
  RECT box{};
  EXPECT_NE(GetClipBox(given, &box), ERROR);
}

TEST_F(CompositionTest, PaintersSequenceThousandRoundsOnFiveControls) {
  const HWND hwnd = form();
  std::vector<HWND> controls;
  for (int k = 0; k < 5; ++k) {
    const HWND control = child(hwnd, "STATIC", 20 + k * 110, 80, 100, 60);
    controls.push_back(control);
  }
  const HWND holder = child(hwnd, "STATIC", 20, 200, 300, 150);
  controls[4] = child(holder, "STATIC", 10, 10, 100, 60);  // one inside a painted container
  skin_and_code(hwnd);
  register_container(hwnd, holder, ContainerKind::other, 0x00FF00, 128);
  for (const HWND control : controls) set_property(control, bn::skin::kOwnerIndexProperty, index_of(hwnd));

  const auto paint_all = [&](int round) {
    for (std::size_t k = 0; k < controls.size(); ++k) {
      const ImageOptions options{k == 3 ? CanvasComposite::keyed : CanvasComposite::whole_window};
      const bool painted = paint_control_image(controls[k], whole_rect_of(controls[k]),
                                               [&](HDC, bn::gdiplus::GdipGraphics& g) {
                                                 bn::gdiplus::GdipSolidBrush brush;
                                                 brush.create(0xFF000000u | static_cast<unsigned>(round & 0xFF));
                                                 g.fill_rectangle_i(brush, 20, 20, 40, 20);
                                               },
                                               options);
      if (!painted) return false;
    }
    return true;
  };
  ASSERT_TRUE(paint_all(0));  // warm-up: GDI+ and the system make what they keep
  const std::size_t dcs = bn::skin::memory_dc_count();
  const long engine = bn::skin::engine_gdi_objects();
  DWORD handles = 0, handles_after = 0;
  GetProcessHandleCount(GetCurrentProcess(), &handles);
  const Census before = take_census();
  for (int round = 1; round <= 1000; ++round) ASSERT_TRUE(paint_all(round));
  GetProcessHandleCount(GetCurrentProcess(), &handles_after);
  EXPECT_EQ(bn::skin::memory_dc_count(), dcs);
  EXPECT_EQ(bn::skin::engine_gdi_objects(), engine);
  EXPECT_EQ(handles_after, handles);
  EXPECT_TRUE(no_growth(before, take_census()));

  // The last image is in the control canvas: drawn part and background around it.
  const Image canvas = capture_dc(record_of(hwnd).control_canvas_dc, 0, 0, kWidth, kHeight);
  save_png(canvas, "painters_sequence");
  EXPECT_TRUE(flat_near(canvas, 20 + 40, 80 + 30, rgb(0, 0, 1000 & 0xFF)));
  EXPECT_EQ(decode(canvas.at(20 + 5, 80 + 5)), (Origin{kWindowTag, 25, 85}));

  // dc_to_bitmap frees the DC it is given.
  const HDC dc = background_dc(controls[0], whole_rect_of(controls[0]));
  const HBITMAP bitmap = dc_to_bitmap(dc, 100, 60);
  EXPECT_EQ(bn::skin::memory_dc_count(), dcs);
  ASSERT_NE(bitmap, nullptr);
  EXPECT_EQ(decode(capture_bitmap(bitmap).at(50, 50)), (Origin{kWindowTag, 70, 130}));
  DeleteObject(bitmap);
}

}  // namespace
}  // namespace bn::skin_controls
