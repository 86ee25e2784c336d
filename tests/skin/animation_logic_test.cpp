// The close animations' frames and the drop shadow's clips, outline, blur size and
// picture anchoring.
#include <gtest/gtest.h>

#include "skin/animation_logic.h"

namespace bn::skin {
namespace {

int total_sleep(const std::vector<AnimationFrame>& frames) {
  int sum = 0;
  for (const AnimationFrame& f : frames) sum += f.sleep_ms;
  return sum;
}

TEST(CloseAnimation, ShrinkTowardsTheCentreWhileFading) {
  const std::vector<AnimationFrame> frames = shrink_frames(100, 50, 400, 300);
  ASSERT_EQ(frames.size(), 10u);
  for (int i = 1; i <= 10; ++i) {
    const AnimationFrame& f = frames[static_cast<std::size_t>(i) - 1];
    EXPECT_EQ(f, (AnimationFrame{100 + 20 * i, 50 + 15 * i, 400 - 40 * i, 300 - 30 * i, 255 - 25 * i, 20 - i})) << i;
  }
  EXPECT_EQ(frames.back(), (AnimationFrame{300, 200, 0, 0, 5, 10}));
  EXPECT_EQ(total_sleep(frames), 145);

  // Truncated steps: the remainder stays.
  const AnimationFrame last = shrink_frames(0, 0, 405, 303).back();
  EXPECT_EQ(last.width, 5);
  EXPECT_EQ(last.height, 3);
  EXPECT_EQ(last.x, 200);
  // Too small to shrink: the window stays put and only fades.
  EXPECT_EQ(shrink_frames(7, 8, 9, 9).back(), (AnimationFrame{7, 8, 9, 9, 5, 10}));
}

TEST(CloseAnimation, PulseShrinksFiveStepsAndGrowsBack) {
  const std::vector<AnimationFrame> frames = pulse_frames(100, 50, 400, 300);
  ASSERT_EQ(frames.size(), 10u);
  for (int i = 1; i <= 10; ++i) {
    const AnimationFrame& f = frames[static_cast<std::size_t>(i) - 1];
    const int k = i <= 5 ? i : 10 - i;  // steps in from the start
    EXPECT_EQ(f, (AnimationFrame{100 + 4 * k, 50 + 3 * k, 400 - 8 * k, 300 - 6 * k, 255 - 25 * i, 20 - 2 * i})) << i;
  }
  EXPECT_EQ(frames.back(), (AnimationFrame{100, 50, 400, 300, 5, 0}));
  EXPECT_EQ(total_sleep(frames), 90);
}

TEST(DropShadow, ClipsBySides) {
  const int F = 10, w = 200, h = 100;
  auto rects = [](const std::vector<ShadowClip>& clips) {
    std::vector<Box> boxes;
    for (const ShadowClip& c : clips) boxes.push_back(c.rect);
    return boxes;
  };
  // Top and left: the top strip from x = F, the left strip only down to h - 2F.
  EXPECT_EQ(rects(shadow_clips(5, F, 0, 0, w, h)), (std::vector<Box>{{F, 0, w - 2 * F, F}, {0, 0, F, h - 2 * F}}));
  // All four sides: the inner rounded rectangle is cut out of the whole area.
  const std::vector<ShadowClip> round = shadow_clips(15, F, 5, 6, w, h);
  ASSERT_EQ(round.size(), 1u);
  EXPECT_TRUE(round[0].cut_inner);
  EXPECT_EQ(round[0].rect, (Box{5, 6, w, h}));
  EXPECT_EQ(round[0].inner, (Box{5 + F, 6 + F, w - 2 * F, h - 2 * F}));
  // The whole picture, unclipped.
  const std::vector<ShadowClip> whole = shadow_clips(16, F, 5, 6, w, h);
  ASSERT_EQ(whole.size(), 1u);
  EXPECT_FALSE(whole[0].cut_inner);
  EXPECT_EQ(whole[0].rect, (Box{5, 6, w, h}));

  struct Case {
    int sides;
    std::vector<Box> clips;
  };
  const Case cases[] = {
      {2 | 4, {{F, h - F, w - 2 * F, F}, {0, F + 5, F, h - F - 5}}},
      {4, {{0, F + 5, F, h - 2 * F - 5}}},
      {1 | 2 | 4, {{F, 0, w - 2 * F, F}, {F, h - F, w - 2 * F, F}, {0, 0, F, h}}},
      {1 | 8, {{F, 0, w - F, F}, {w - F, F, F, h - 2 * F}}},
      {8, {{w - F, F + 5, F, h - 2 * F - 5}}},
      {0, {}},
  };
  for (const Case& c : cases) EXPECT_EQ(rects(shadow_clips(c.sides, F, 0, 0, w, h)), c.clips) << c.sides;

  // No depth, no shadow (the blur would divide by zero).
  for (int depth : {0, -3}) {
    EXPECT_TRUE(shadow_clips(15, depth, 0, 0, w, h).empty());
    EXPECT_EQ(shadow_blur_size(depth, w, h), Extent{});
  }
}

TEST(DropShadow, OutlineBlurAndPicture) {
  EXPECT_EQ(shadow_outline(15, 10, 200, 100), (Box{12, 12, 176, 76}));  // r = 1.5 rounds to 2
  EXPECT_EQ(shadow_outline(16, 10, 200, 100), (Box{0, 0, 200, 100}));
  EXPECT_EQ(shadow_blur_size(10, 200, 100), (Extent{33, 16}));  // 200 / 6, 100 / 6
  EXPECT_EQ(shadow_blur_size(1, 200, 100), (Extent{333, 166}));

  struct Case {
    int mode, x, y;
    std::optional<PicturePoint> at;
  };
  const Case cases[] = {
      {0, 5, 6, PicturePoint{5, 6}},
      {0, 5, -6, PicturePoint{5, 100 - 6 - 20}},
      {0, -5, 6, PicturePoint{200 - 5 - 20, 6}},
      {0, -5, -6, PicturePoint{175, 74}},
      {1, -5, -6, PicturePoint{-5, -6}},
      {2, 5, 6, std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(shadow_picture_at(c.mode, c.x, c.y, 200, 100, 10), c.at) << c.mode;
}

}  // namespace
}  // namespace bn::skin
