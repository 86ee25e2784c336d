// Frame painting on real skinned windows under Wine: the rounded region, border and body, the
// mirrored tiling of mode 4, the title buttons' pressed, highlighted and plain looks and
// their separators, a long caption that stops at the title strip, repaints of a window
// without a client area, and the clipped window DC. Pixels are read from the canvas (and
// from the screen where what reaches it matters) at flat points, with a tolerance.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "platform/win32/gdi.h"
#include "skin/frame.h"
#include "skin/frame_logic.h"
#include "skin/memory_dc.h"
#include "skin/properties.h"
#include "skin/skinning.h"
#include "skin/theme.h"
#include "skin/window_record.h"
#include "tests/skin/support.h"

namespace bn::skin {
namespace {

using namespace bn::test;

constexpr int kWidth = 600, kHeight = 400;
constexpr int kHeader = 30;

SkinWindowOptions framed() {
  SkinWindowOptions options;
  options.custom_frame = 1;
  return options;
}

// A borderless 600 x 400 window with minimise and maximise boxes, skinned with a 30-pixel
// header (最小化, 最大化 and 关闭 with the custom frame); destroyed at the end.
class SkinnedHost {
 public:
  explicit SkinnedHost(const SkinWindowOptions& options = framed()) {
    hwnd_ = testing::create_form_window(kWidth, kHeight, WS_MINIMIZEBOX | WS_MAXIMIZEBOX, "澜禾谷宝宝取名软件");
    skin_window(hwnd_, kHeader, options);
  }
  ~SkinnedHost() { DestroyWindow(hwnd_); }
  SkinnedHost(const SkinnedHost&) = delete;
  SkinnedHost& operator=(const SkinnedHost&) = delete;

  HWND hwnd() const { return hwnd_; }
  int index() const { return window_index_of(hwnd_); }
  SkinWindowRecord& record() const { return *window_record(index()); }
  Image canvas() const { return capture_dc(record().canvas_dc, 0, 0, kWidth, kHeight); }
  Image canvas_area(const Box& b) const { return capture_dc(record().canvas_dc, b.x, b.y, b.width, b.height); }
  // Shows the window and waits until its first paint has rendered the frame.
  bool show() const {
    ShowWindow(hwnd_, SW_SHOWNOACTIVATE);
    UpdateWindow(hwnd_);
    return pump_until([&] { return record().canvas_dc && !record().needs_full_repaint; });
  }

 private:
  HWND hwnd_ = nullptr;
};

int brightness(Argb c) { return static_cast<int>(((c >> 16) & 0xFF) + ((c >> 8) & 0xFF) + (c & 0xFF)); }
Argb grey(unsigned v) { return rgb(v, v, v); }

int differing_pixels(const Image& a, const Image& b, int threshold) {
  int n = 0;
  for (std::size_t k = 0; k < a.pixels.size() && k < b.pixels.size(); ++k)
    if (std::abs(brightness(a.pixels[k]) - brightness(b.pixels[k])) > threshold) ++n;
  return n;
}

// The skin theme of each test, put back afterwards.
class FrameTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!app_icon) init_skin_engine();
    saved_ = {theme_colour, skin_background_colour, skin_picture, skin_picture_mode};
    theme_colour = 0x51AE51;
    skin_background_colour = 0x404040;
    skin_picture.clear();
    skin_picture_mode = kPictureRepeated;
  }
  void TearDown() override {
    theme_colour = saved_.theme;
    skin_background_colour = saved_.background;
    skin_picture = saved_.picture;
    skin_picture_mode = saved_.mode;
  }

 private:
  struct {
    Colorref theme = 0, background = 0;
    Bytes picture;
    int mode = 0;
  } saved_;
};

TEST_F(FrameTest, RegionBorderBodyAndCopies) {
  SkinnedHost host;
  ASSERT_TRUE(host.show());

  bn::win32::GdiObject<HRGN> region(CreateRectRgn(0, 0, 0, 0));
  ASSERT_NE(GetWindowRgn(host.hwnd(), region.get()), ERROR);
  EXPECT_FALSE(PtInRegion(region.get(), 0, 0));  // the rounded corner is cut away
  EXPECT_TRUE(PtInRegion(region.get(), 300, 0));
  EXPECT_TRUE(PtInRegion(region.get(), 300, 200));

  const Image canvas = host.canvas();
  EXPECT_TRUE(flat_near(canvas, 300, 200, grey(0x40)));
  EXPECT_LT(brightness(canvas.at(0, 200)) + 30, brightness(canvas.at(300, 200)));  // the dark outer outline

  // The control canvas is a registered copy, and the screen shows the frame.
  const SkinWindowRecord& r = host.record();
  ASSERT_NE(r.control_canvas_dc, nullptr);
  EXPECT_TRUE(flat_near(capture_dc(r.control_canvas_dc, 0, 0, kWidth, kHeight), 300, 200, grey(0x40)));
  EXPECT_TRUE(pump_until([&] { return bool(flat_near(capture_window(host.hwnd()), 300, 200, grey(0x40))); }));
  EXPECT_NE(GetPropA(host.hwnd(), bn::skin::kCanvasBitmapProperty), nullptr);
  EXPECT_EQ(r.client_width, kWidth);
  EXPECT_EQ(r.client_height, kHeight);
}

TEST_F(FrameTest, RepeatedPictureMirrorsEverySecondCopy) {
  // 64 x 48: red left half, blue right half; no frame, so nothing is drawn over it.
  skin_picture = png_bytes(two_tone(64, 48, kRed, kBlue));
  skin_picture_mode = kPictureRepeated;
  SkinWindowOptions options;
  options.custom_frame = 0;
  SkinnedHost host(options);
  ASSERT_TRUE(repaint_skinned_window(host.index(), nullptr, false));
  const Image canvas = host.canvas();
  struct Probe {
    int x;
    Argb colour;
  };
  // Copy 1 as drawn, copy 2 mirrored from x = 64, copy 3 as drawn again.
  for (const Probe p : {Probe{16, kRed}, {48, kBlue}, {80, kBlue}, {112, kRed}, {144, kRed}, {176, kBlue}}) {
    SCOPED_TRACE(p.x);
    EXPECT_TRUE(flat_near(canvas, p.x, 24, p.colour));
  }
  EXPECT_TRUE(flat_near(canvas, 80, 100, grey(0x40)));  // not stretched below the picture
  // Without a frame: no region, no header snapshot.
  bn::win32::GdiObject<HRGN> region(CreateRectRgn(0, 0, 0, 0));
  EXPECT_EQ(GetWindowRgn(host.hwnd(), region.get()), ERROR);
  EXPECT_EQ(host.record().header_snapshot_dc, nullptr);
}

// A picture of gradients (every pixel its own colour), with the given alpha.
Bytes gradient_png(int w, int h, unsigned alpha = 0xFF) {
  Image picture(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      picture.set(x, y, (alpha << 24) | (rgb(x * 255 / w, y * 255 / h, (x + y) & 0xFF) & 0xFFFFFF));
  return png_bytes(picture);
}

// The full repaint draws the background on its canvas partly without GDI+ (the fill, and
// an opaque picture at its own size): byte for byte, alpha included, it is what GDI+ draws
// through paint_window_background on a canvas of its own.
TEST_F(FrameTest, CanvasBackgroundIsWhatGdiplusDraws) {
  struct Case {
    const char* name;
    Bytes picture;
    int mode;
    bool own;
    int header_wash;
  };
  const Case cases[] = {
      {"larger, right-aligned, washed", gradient_png(1024, 768), kPictureRightAligned, false, 1},
      {"smaller, top left", gradient_png(200, 150), kPictureTopLeft, false, 0},
      {"centred", gradient_png(300, 500), kPictureCentred, false, 1},
      {"stretched", gradient_png(300, 200), kPictureStretched, false, 0},
      {"half transparent", gradient_png(700, 500, 0x80), kPictureRightAligned, false, 0},
      {"own picture", gradient_png(640, 480), kPictureRightAligned, true, 1},
      {"no picture", {}, kPictureTopLeft, false, 1},
  };
  skin_background_colour = 0xFF305070;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    skin_picture = c.own ? Bytes{} : c.picture;
    skin_picture_mode = c.mode;
    SkinWindowOptions options;
    options.custom_frame = 0;
    options.header_wash = c.header_wash;
    if (c.own) {
      options.own_picture = c.picture;
      options.own_picture_mode = c.mode;
    }
    SkinnedHost host(options);
    ASSERT_TRUE(repaint_skinned_window(host.index(), nullptr, false));

    bn::win32::GdiObject<HBITMAP> bitmap(create_dib32(kWidth, kHeight));
    const HDC dc = CreateCompatibleDC(nullptr);
    const HGDIOBJ old = SelectObject(dc, bitmap.get());
    {
      bn::gdiplus::GdipGraphics graphics;
      ASSERT_TRUE(graphics.create_from_hdc(dc));
      paint_window_background(graphics, host.index());
    }
    const Image expected = capture_dc(dc, 0, 0, kWidth, kHeight);
    SelectObject(dc, old);
    DeleteDC(dc);
    const Image canvas = host.canvas();
    ASSERT_EQ(canvas.pixels.size(), expected.pixels.size());
    std::size_t differing = 0, first = 0;
    for (std::size_t k = 0; k < canvas.pixels.size(); ++k)
      if (canvas.pixels[k] != expected.pixels[k] && differing++ == 0) first = k;
    EXPECT_EQ(differing, 0u) << "first at " << first % kWidth << "," << first / kWidth << ": "
                             << colour_text(canvas.pixels[first]) << " for " << colour_text(expected.pixels[first]);
  }
}

// Decoded pictures are kept between repaints: whatever way the skin picture, a window's own
// picture or a title button's picture changes, the next full repaint shows the new one.
TEST_F(FrameTest, ChangedPicturesShowAtTheNextRepaint) {
  const Argb colours[] = {kRed, kBlue, rgb(0x20, 0xC0, 0x40), rgb(0xE0, 0xD0, 0x10)};
  set_skin("", png_bytes(Image(800, 500, colours[0])), std::nullopt, 0x51AE51, kPictureRightAligned);
  SkinnedHost host;
  ASSERT_TRUE(host.show());
  const auto shows = [&](Argb colour) { return flat_near(host.canvas(), 400, 100, colour, 2); };
  EXPECT_TRUE(shows(colours[0]));

  set_skin("", png_bytes(Image(800, 500, colours[1])), std::nullopt, 0x51AE51, kPictureRightAligned);
  EXPECT_TRUE(shows(colours[1]));  // set_skin repaints the visible windows

  skin_picture = png_bytes(Image(800, 500, colours[2]));
  skin_picture_mode = kPictureTopLeft;
  ASSERT_TRUE(repaint_skinned_window(host.index(), nullptr, true));
  EXPECT_TRUE(shows(colours[2]));

  host.record().own_picture = png_bytes(Image(800, 500, colours[3]));
  host.record().own_picture_mode = kPictureTopLeft;
  ASSERT_TRUE(repaint_skinned_window(host.index(), nullptr, true));
  EXPECT_TRUE(shows(colours[3]));

  // A title button's picture: 最小化's glyph replaced by a solid block.
  TitleButtonRecord& minimise = host.record().title_buttons[0];
  const Box box{static_cast<int>(minimise.rect.x), 1, minimise.width, minimise.height};
  const Argb block = rgb(0x10, 0x20, 0xF0);
  minimise.image = png_bytes(Image(minimise.width, minimise.height, block));
  ASSERT_TRUE(repaint_skinned_window(host.index(), nullptr, true));
  EXPECT_TRUE(flat_near(host.canvas(), box.x + box.width / 2, box.y + box.height / 2, block, 2));
}

TEST_F(FrameTest, TitleButtonLooksAndSeparators) {
  skin_background_colour = 0xB0B0B0;
  SkinnedHost host;
  ASSERT_TRUE(host.show());
  const int i = host.index();
  const auto box_of = [&](int g) {
    const TitleButtonRecord& b = host.record().title_buttons[static_cast<std::size_t>(g) - 1];
    return Box{static_cast<int>(b.rect.x) - 1, 1, b.width, b.height};
  };
  ASSERT_EQ(box_of(3).x, 561);  // 关闭 ends at the client's right edge

  // The first separator (left of 最小化) is darker than the one between the buttons.
  const Image plain_canvas = host.canvas();
  EXPECT_LT(brightness(plain_canvas.at(506, 4)) + 12, brightness(plain_canvas.at(533, 4)));

  // 关闭 pressed: red in its top rows beside the glyph, on the canvas and on screen.
  const Image close_plain = host.canvas_area(box_of(3));
  paint_title_button(i, 3, nullptr, false, true);
  const auto red_top = [](const Image& shot) {
    const Argb top = shot.at(565, 3);
    return ((top >> 16) & 0xFF) > 200 && (top & 0xFF) < 90 && ((top >> 8) & 0xFF) < 90;
  };
  EXPECT_TRUE(red_top(host.canvas())) << colour_text(host.canvas().at(565, 3));
  EXPECT_TRUE(pump_until([&] { return red_top(capture_window(host.hwnd())); }))
      << colour_text(capture_window(host.hwnd()).at(565, 3));
  // Released: the plain look comes back whole.
  paint_title_button(i, 3, nullptr, false, false);
  EXPECT_EQ(differing_pixels(close_plain, host.canvas_area(box_of(3)), 2), 0);

  // 最小化 highlighted looks unlike its plain look; alpha 0 is the plain look again.
  const Image plain = host.canvas_area(box_of(1));
  paint_title_button(i, 1, nullptr, false, false, 200);
  const Image lit = host.canvas_area(box_of(1));
  EXPECT_GT(differing_pixels(plain, lit, 30), 40);
  const Argb tint = lit.at(3, 3);
  EXPECT_GT((tint >> 8) & 0xFF, ((tint >> 16) & 0xFF) + 20) << colour_text(tint);  // the green theme shows
  paint_title_button(i, 1, nullptr, false, false, 0);
  EXPECT_EQ(differing_pixels(plain, host.canvas_area(box_of(1)), 2), 0);

  // A maximised window's maximise button shows the restore picture.
  const Image maximise = host.canvas_area(box_of(2));
  host.record().maximised = 1;
  paint_title_button(i, 2, nullptr, false, false);
  EXPECT_GT(differing_pixels(maximise, host.canvas_area(box_of(2)), 30), 5);
}

TEST_F(FrameTest, LongCaptionReachesTheStripAndLeavesTheButtons) {
  skin_background_colour = 0x303030;
  SkinnedHost host;
  host.record().caption_glow_colour = -1;
  ASSERT_TRUE(host.show());
  const int strip_x = host.record().title_strip_x;
  ASSERT_EQ(strip_x, 506);
  const Box strip{strip_x, 0, kWidth - strip_x, kHeader};
  const Box tail{strip_x - 8, 4, 8, 16};  // the caption's last pixels before the strip
  const Image buttons_before = host.canvas_area(strip);
  const auto light = [](const Image& shot) {
    int n = 0;
    for (const Argb p : shot.pixels)
      if (brightness(p) > 3 * 0xA0) ++n;
    return n;
  };
  EXPECT_EQ(light(host.canvas_area(tail)), 0);  // the short caption is far away

  std::string text;
  for (int k = 0; k < 6; ++k) text += "澜禾谷宝宝取名软件";
  SetWindowTextA(host.hwnd(), text.c_str());

  EXPECT_GT(light(host.canvas_area(tail)), 0);
  // Every pixel drawn reaches the screen (the screen follows the window's DC a little later).
  const auto tail_on_screen = [&] {
    const Image screen = capture_window(host.hwnd());
    int n = 0;
    for (int y = tail.y; y < tail.y + tail.height; ++y)
      for (int x = tail.x; x < tail.x + tail.width; ++x) n += brightness(screen.at(x, y)) > 3 * 0xA0;
    return n > 0;
  };
  EXPECT_TRUE(pump_until(tail_on_screen));
  EXPECT_EQ(differing_pixels(buttons_before, host.canvas_area(strip), 0), 0);

  // A full repaint clips the caption the same way.
  ASSERT_TRUE(repaint_skinned_window(host.index(), nullptr, true));
  EXPECT_EQ(differing_pixels(buttons_before, host.canvas_area(strip), 0), 0);
  EXPECT_GT(light(host.canvas_area(tail)), 0);
  save_png(host.canvas(), "frame_long_caption");
}

// A glowing caption is drawn once and copied while nothing it depends on changes: another
// text, another look or another background under it is drawn anew, and going back gives
// the very pixels of the first drawing.
TEST_F(FrameTest, CaptionDrawnAgainFollowsItsTextLookAndBackground) {
  skin_background_colour = 0x303030;
  SkinnedHost host;
  host.record().caption_blur_glow = 1;
  ASSERT_TRUE(host.show());
  const int i = host.index();
  const Box area = plan_caption(kWidth, kHeader, frame_border_width, host.record().title_strip_x).area;
  ASSERT_GT(area.width, 200);
  const Image first = host.canvas_area(area);
  const std::string title = "澜禾谷宝宝取名软件";

  SetWindowTextA(host.hwnd(), "另一个标题");
  EXPECT_GT(differing_pixels(first, host.canvas_area(area), 30), 20);
  SetWindowTextA(host.hwnd(), title.c_str());
  EXPECT_EQ(differing_pixels(first, host.canvas_area(area), 0), 0);

  CaptionStyle look;
  look.colour = 0x0000FF;
  set_caption_style(host.hwnd(), look);
  EXPECT_GT(differing_pixels(first, host.canvas_area(area), 30), 20);
  look.colour = 0xFFFFFF;
  set_caption_style(host.hwnd(), look);
  EXPECT_EQ(differing_pixels(first, host.canvas_area(area), 0), 0);

  // The same caption over another background: the area's far end, clear of the text, shows it.
  skin_background_colour = 0x2060C0;
  ASSERT_TRUE(repaint_skinned_window(i, nullptr, false));
  const Image warm = host.canvas_area(area);
  const Argb before = first.at(area.width - 4, area.height / 2), after = warm.at(area.width - 4, area.height / 2);
  EXPECT_GT(std::abs(static_cast<int>((before >> 16) & 0xFF) - static_cast<int>((after >> 16) & 0xFF)), 40)
      << std::hex << before << " " << after;
  skin_background_colour = 0x303030;
  ASSERT_TRUE(repaint_skinned_window(i, nullptr, false));
  EXPECT_EQ(differing_pixels(first, host.canvas_area(area), 0), 0);
}

TEST_F(FrameTest, RepaintsWithoutAClientAreaOrBeforeTheFirstFull) {
  SkinWindowOptions options = framed();
  options.bar_height = 25;
  options.bar_items = std::vector<StatusBarItem>{{100, "第一项", {}, 0}, {kStretchingItem, "", {}, 0}};
  SkinnedHost host(options);
  const int i = host.index();

  // Before the first full repaint there is nothing to restore from: nothing happens.
  paint_caption(i, nullptr, false, std::string("标题"));
  paint_title_button(i, 1, nullptr, false, true);
  paint_title_button(i, 2, nullptr, false, false, 120);
  paint_status_item(i, nullptr, false, 1);
  EXPECT_EQ(host.record().canvas_dc, nullptr);

  ASSERT_TRUE(repaint_skinned_window(i, nullptr, false));
  const HGDIOBJ canvas_bitmap = GetPropA(host.hwnd(), bn::skin::kCanvasBitmapProperty);
  const HBITMAP header = host.record().header_snapshot_dc.bitmap();
  const HBITMAP bar = host.record().bar_snapshot_dc.bitmap();
  const HDC copy = host.record().control_canvas_dc;
  ASSERT_TRUE(canvas_bitmap && header && bar && copy);
  const std::size_t registered = memory_dc_count();
  const Image before = host.canvas();

  // No client area (a minimised window): nothing changes and the request stays.
  SetWindowPos(host.hwnd(), nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  host.record().needs_full_repaint = 1;
  EXPECT_FALSE(repaint_skinned_window(i, nullptr, true));
  EXPECT_EQ(host.record().needs_full_repaint, 1);
  EXPECT_EQ(host.record().client_width, kWidth);
  EXPECT_EQ(GetPropA(host.hwnd(), bn::skin::kCanvasBitmapProperty), canvas_bitmap);
  EXPECT_EQ(host.record().control_canvas_dc, copy);
  EXPECT_EQ(differing_pixels(before, host.canvas(), 0), 0);

  // Back at size, the next full repaint draws over the same canvas, snapshots and copy, and
  // over all of them: stray pixels, and a clip a painter left on the copy, do not survive it.
  SetWindowPos(host.hwnd(), nullptr, 0, 0, kWidth, kHeight, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  const HBRUSH stray = CreateSolidBrush(RGB(255, 0, 255));
  const RECT patch{kWidth / 2, kHeight / 2, kWidth / 2 + 40, kHeight - 1};
  for (const HDC dc : {static_cast<HDC>(host.record().canvas_dc), copy}) FillRect(dc, &patch, stray);
  DeleteObject(stray);
  const HRGN corner = CreateRectRgn(0, 0, 10, 10);
  SelectClipRgn(copy, corner);
  DeleteObject(corner);
  ASSERT_TRUE(repaint_skinned_window(i, nullptr, false));
  EXPECT_EQ(host.record().needs_full_repaint, 0);
  EXPECT_EQ(GetPropA(host.hwnd(), bn::skin::kCanvasBitmapProperty), canvas_bitmap);
  EXPECT_EQ(host.record().header_snapshot_dc.bitmap(), header);
  EXPECT_EQ(host.record().bar_snapshot_dc.bitmap(), bar);
  EXPECT_EQ(host.record().control_canvas_dc, copy);
  EXPECT_EQ(differing_pixels(before, host.canvas(), 0), 0);
  EXPECT_EQ(differing_pixels(before, capture_dc(copy, 0, 0, kWidth, kHeight), 0), 0);
  EXPECT_EQ(memory_dc_count(), registered);

  // At another size they are made anew and the old ones deleted.
  SetWindowPos(host.hwnd(), nullptr, 0, 0, kWidth + 20, kHeight + 10, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  ASSERT_TRUE(repaint_skinned_window(i, nullptr, false));
  for (const HGDIOBJ gone :
       {canvas_bitmap, static_cast<HGDIOBJ>(header), static_cast<HGDIOBJ>(bar), static_cast<HGDIOBJ>(copy)})
    EXPECT_EQ(GetObjectType(gone), 0u);
  EXPECT_EQ(memory_dc_count(), registered);
  SetWindowPos(host.hwnd(), nullptr, 0, 0, kWidth, kHeight, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  ASSERT_TRUE(repaint_skinned_window(i, nullptr, false));
  EXPECT_EQ(differing_pixels(before, host.canvas(), 0), 0);

  // A bar item repainted alone comes out as the full repaint drew it.
  const Box item = host.record().bar_item_rects[0];
  const Image drawn = host.canvas_area(item);
  paint_status_item(i, nullptr, false, 1);
  EXPECT_EQ(differing_pixels(drawn, host.canvas_area(item), 2), 0);
  EXPECT_GT(brightness(drawn.at(item.width - 3, item.height / 2)), brightness(grey(0x40)) + 12);  // its wash
}

TEST_F(FrameTest, ClippedDcLeavesVisibleOpaqueChildrenOut) {
  SkinnedHost host;
  ASSERT_TRUE(host.show());
  testing::HostWindow opaque(50, 100, 100, 50, host.hwnd());
  testing::HostWindow see_through(300, 100, 100, 50, host.hwnd(), WS_EX_TRANSPARENT);
  testing::HostWindow hidden(450, 100, 100, 50, host.hwnd());
  ShowWindow(hidden, SW_HIDE);
  testing::HostWindow overhanging(560, 380, 100, 50, host.hwnd());

  const HDC dc = window_dc_clipped(host.hwnd());
  ASSERT_NE(dc, nullptr);
  EXPECT_FALSE(PtVisible(dc, 75, 125));
  EXPECT_TRUE(PtVisible(dc, 325, 125));
  EXPECT_TRUE(PtVisible(dc, 475, 125));
  EXPECT_TRUE(PtVisible(dc, 20, 20));
  EXPECT_FALSE(PtVisible(dc, 580, 390));
  ReleaseDC(host.hwnd(), dc);
}

}  // namespace
}  // namespace bn::skin
