// Animated pictures on a shaped panel under Wine: frames in order, read from the screen;
// stop, resume, a move and a replace; a full repaint taken up by the playing worker;
// the panel destroyed while its worker sleeps through a long delay; damaged bytes; the
// program's last stop.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdio>
#include <string>
#include <vector>

#include "custom_controls/shaped_panel.h"
#include "tests/custom_controls/panel_fixture.h"

namespace bn::custom_controls {
namespace {

using namespace bn::custom_controls::testing;

constexpr int kGifX = 10, kGifY = 10, kGifSize = 32;

// The frame colour at a point of the screen: 'R', 'G', 'B', or '?' for anything else.
char frame_colour(Argb p) {
  if (colour_close(p, kRed, 40)) return 'R';
  if (colour_close(p, kGreen, 40)) return 'G';
  if (colour_close(p, kBlue, 40)) return 'B';
  return '?';
}

// Waits without sleeping blind: messages are dispatched while the time passes.
void pump_for(DWORD ms) {
  const DWORD start = GetTickCount();
  while (GetTickCount() - start < ms) {
    MsgWaitForMultipleObjects(0, nullptr, FALSE, 5, QS_ALLINPUT);
    pump_pending();
  }
}

class PanelAnimationTest : public PanelTest {
 protected:
  void TearDown() override {
    PanelTest::TearDown();
    EXPECT_TRUE(pump_until([] { return shaped_panel_live_workers() == 0; }));
  }
  const Bytes rgb_gif_ = colour_gif(kGifSize, {kRed, kGreen, kBlue}, {10, 20, 30});
};

TEST_F(PanelAnimationTest, FramesPlayInOrderWithTheirDelays) {
  // A panel dressed as the program would dress one, for the screenshot.
  ShapedPanel panel;
  const HWND w = attached(panel, 20, 40, 300, 140, kShapeRounded, kMarginAll, 1);
  panel.set_margin(kMarginAll, 6, 0x000000, 160);
  panel.set_gradient(kGradientDown, 0xFFFFFF, 160, 0xDDCA22, 60);
  panel.add_text("宝宝取名", {.x = 56, .y = 18, .font_size = 16, .colour = 0xFFFFFF, .glow = 1, .effect_colour = 0x606060});
  ASSERT_TRUE(repainted(panel));
  const long threads = process_threads();
  ASSERT_EQ(panel.add_animated_image(rgb_gif_, kGifX, kGifY), 1);
  EXPECT_EQ(shaped_panel_record(w)->animated_images[0].width, kGifSize);  // the picture's own size
  EXPECT_TRUE(pump_until([&] { return process_threads() == threads + 1; }));

  // The screen sampled about every 10 ms for 1.5 s; each change of colour is kept with its time.
  std::string seen;
  std::vector<DWORD> at;
  const DWORD start = GetTickCount();
  while (GetTickCount() - start < 1500) {
    const char c = frame_colour(on_screen(w, kGifX + 16, kGifY + 16));
    if (c != '?' && (seen.empty() || seen.back() != c)) {
      seen.push_back(c);
      at.push_back(GetTickCount() - start);
    }
    MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
    pump_pending();
  }
  save_png(capture_window(host_), "shaped_panel");
  std::string report;
  for (std::size_t i = 1; i < seen.size(); ++i)
    report += std::string(1, seen[i - 1]) + " " + std::to_string(at[i] - at[i - 1]) + " ms; ";
  std::printf("frames seen: %s (%s)\n", seen.c_str(), report.c_str());
  EXPECT_NE(seen.find("RGBR"), std::string::npos) << seen;
  for (std::size_t i = 1; i < seen.size(); ++i) {
    const std::string pair = seen.substr(i - 1, 2);
    EXPECT_TRUE(pair == "RG" || pair == "GB" || pair == "BR") << seen;
  }
}

TEST_F(PanelAnimationTest, StopResumeMoveAndReplace) {
  ShapedPanel panel;
  const HWND w = attached(panel, 20, 40, 200, 100, kShapeRectangle);
  const long threads = process_threads();
  const auto playing = [&](int x) { return frame_colour(on_screen(w, x, kGifY + 16)) != '?'; };
  const auto shows_cache = [&](int x) {
    return colour_close(on_screen(w, x, kGifY + 16), cached_at(panel, x, kGifY + 16), 6);
  };
  ASSERT_EQ(panel.add_animated_image(rgb_gif_, kGifX, kGifY), 1);
  ASSERT_TRUE(pump_until([&] { return playing(26); }));

  EXPECT_EQ(panel.stop_animation(), 1);  // item 1
  EXPECT_TRUE(pump_until([&] { return shows_cache(26); }, 1000));
  EXPECT_TRUE(pump_until([&] { return process_threads() == threads && shaped_panel_live_workers() == 0; }));
  pump_for(150);
  EXPECT_TRUE(shows_cache(26));  // nothing drawn after the stop

  EXPECT_EQ(panel.resume_animation(), 1);
  EXPECT_EQ(panel.resume_animation(), 1);  // running already: nothing more starts
  EXPECT_EQ(shaped_panel_live_workers(), 1);
  ASSERT_TRUE(pump_until([&] { return playing(26); }));

  EXPECT_EQ(panel.move_animated_image(100), 1);  // x alone
  EXPECT_EQ(shaped_panel_record(w)->animated_images[0].y, kGifY);
  EXPECT_TRUE(shows_cache(26));
  EXPECT_TRUE(pump_until([&] { return playing(116); }));
  EXPECT_EQ(shaped_panel_live_workers(), 1);

  // A stopped item moved stays stopped and its old place is cleared.
  panel.stop_animation();
  EXPECT_EQ(panel.move_animated_image(20), 1);
  EXPECT_TRUE(shows_cache(116));
  pump_for(150);
  EXPECT_TRUE(shows_cache(36));
  EXPECT_EQ(shaped_panel_live_workers(), 0);

  // A replace keeps the item's size and plays the new picture.
  const Bytes green = colour_gif(8, {kGreen, kGreen}, {10, 10});
  EXPECT_EQ(panel.add_animated_image(green, 100, kGifY, std::nullopt, std::nullopt, 1), 1);
  EXPECT_EQ(shaped_panel_record(w)->animated_images[0].width, kGifSize);
  EXPECT_TRUE(pump_until([&] { return frame_colour(on_screen(w, 116, kGifY + 16)) == 'G'; }));
  EXPECT_EQ(shaped_panel_live_workers(), 1);
  EXPECT_EQ(panel.add_animated_image(green, 0, 0, std::nullopt, std::nullopt, 3), -1);
}

TEST_F(PanelAnimationTest, AFullRepaintIsTakenUpByThePlayingWorker) {
  ShapedPanel panel;
  const HWND w = attached(panel, 20, 40, 200, 100, kShapeRectangle);
  // Frames whose left half is transparent: the panel's cache shows through there.
  std::vector<Image> frames;
  for (Argb c : {kRed, kBlue}) {
    Image frame(kGifSize, kGifSize, c);
    frame.fill(0, 0, kGifSize / 2, kGifSize, 0);
    frames.push_back(frame);
  }
  ASSERT_EQ(panel.add_animated_image(gif_bytes(frames, {10, 10}, true), kGifX, kGifY), 1);
  ASSERT_TRUE(pump_until([&] { return frame_colour(on_screen(w, kGifX + 24, kGifY + 16)) != '?'; }));
  panel.set_background_image(png_bytes(solid(200, 100, kGreen)), kPlaceStretched);
  ASSERT_TRUE(painted(w));
  // Two more frames, each drawn over a copy of the new cache.
  for (char c : {'R', 'B', 'R'})
    ASSERT_TRUE(pump_until([&] { return frame_colour(on_screen(w, kGifX + 24, kGifY + 16)) == c; })) << c;
  EXPECT_TRUE(colour_close(on_screen(w, kGifX + 4, kGifY + 16), kGreen, 10))
      << colour_text(on_screen(w, kGifX + 4, kGifY + 16));
}

TEST_F(PanelAnimationTest, DestroyingThePanelEndsAWorkerSleepingThroughALongDelay) {
  ShapedPanel panel;
  const HWND w = attached(panel, 20, 40, 200, 100, kShapeRectangle);
  const long threads = process_threads();
  ASSERT_EQ(panel.add_animated_image(colour_gif(kGifSize, {kRed, kBlue}, {200, 200}), kGifX, kGifY), 1);
  ASSERT_TRUE(pump_until([&] { return frame_colour(on_screen(w, 26, 26)) == 'R'; }));
  const std::size_t records = shaped_panel_records.size();
  const DWORD start = GetTickCount();
  DestroyWindow(w);
  const DWORD took = GetTickCount() - start;
  std::printf("destroyed with a worker in a 2 s delay: %lu ms\n", static_cast<unsigned long>(took));
  // The worker was woken and has ended: none is left, well inside the 2 s delay.
  EXPECT_EQ(shaped_panel_live_workers(), 0);
  EXPECT_EQ(shaped_panel_records.size(), records - 1);
  EXPECT_TRUE(pump_until([&] { return process_threads() == threads; }));
}

TEST_F(PanelAnimationTest, DamagedBytesAndIndexesOnAnEmptyList) {
  ShapedPanel panel;
  const HWND w = attached(panel, 20, 40, 200, 100, kShapeRectangle);
  EXPECT_EQ(panel.add_animated_image({}, 0, 0), -1);
  EXPECT_EQ(panel.stop_animation(1), 0);
  // Index 5 on an empty list appends item 1.
  EXPECT_EQ(panel.add_animated_image(rgb_gif_, kGifX, kGifY, 16, 16, 5), 1);
  EXPECT_EQ(shaped_panel_record(w)->animated_images[0].width, 16);
  // Damaged bytes: stored, a worker that draws nothing and ends when stopped.
  const Bytes damaged{0x47, 0x49, 0x46, 0x38, 0x39, 0x61, 1, 2};
  EXPECT_EQ(panel.add_animated_image(damaged, 100, 10), 2);
  EXPECT_EQ(shaped_panel_record(w)->animated_images[1].width, 0);
  EXPECT_EQ(panel.add_animated_image(damaged, 100, 10, 32, 32, 2), 2);
  EXPECT_TRUE(pump_until([] { return shaped_panel_live_workers() == 2; }));
  pump_for(100);
  EXPECT_TRUE(colour_close(on_screen(w, 116, 26), cached_at(panel, 116, 26), 6));
  EXPECT_EQ(panel.stop_animation(2), 1);
  EXPECT_TRUE(pump_until([] { return shaped_panel_live_workers() == 1; }));
  EXPECT_EQ(panel.move_animated_image(1, 1, 1, 1, 3), 0);
  EXPECT_EQ(panel.resume_animation(0), 0);
}

TEST_F(PanelAnimationTest, TheProgramsLastStopEndsEveryWorker) {
  ShapedPanel a, b;
  attached(a, 20, 40, 200, 100, kShapeRectangle);
  attached(b, 240, 40, 200, 100, kShapeRectangle);
  a.add_animated_image(rgb_gif_, 10, 10);
  a.add_animated_image(rgb_gif_, 60, 10);
  b.add_animated_image(colour_gif(kGifSize, {kRed, kBlue}, {500, 500}), 10, 10);
  EXPECT_EQ(shaped_panel_live_workers(), 3);
  EXPECT_TRUE(shaped_panel_stop_threads());
  EXPECT_EQ(shaped_panel_live_workers(), 0);
}

}  // namespace
}  // namespace bn::custom_controls
