// The skin engine's portable decisions: colour and message arithmetic, the fade bands,
// the mean colour's samples, the outlines, the text renderers' offsets, the memory-DC
// bookkeeping, stored handlers, the title-strip and bottom-bar layouts and the record
// tables' erase-and-renumber.
#include <gtest/gtest.h>

#include <stdexcept>
#include <utility>
#include <vector>

#include "platform/text/random.h"
#include "skin/callback.h"
#include "skin/colour.h"
#include "skin/geometry.h"
#include "skin/layout.h"
#include "skin/registry.h"
#include "skin/sampling.h"
#include "skin/table.h"

namespace bn::skin {
namespace {

// Checks calculations that need no window or picture, mostly against literal results worked out
// for fixed inputs. Where the code under test calls back, for a pixel, a moved record or a stored
// handler, the test passes a lambda that records or counts the calls, so it can also prove that a
// call was not made. The tests are independent of each other; the one that seeds the thread's
// random generator seeds it again before each reading.
TEST(RecordTable, EraseAndRenumberTellsEveryRecordLeftItsPosition) {
  struct Record {
    int id = 0;
  };
  struct Case {
    int erase;
    bool erased;
    std::vector<int> left;
  };
  // Positions count from 1, so erasing 2 removes the record 20. Positions 0, 5 and -1 lie outside
  // the four records: the call returns false, the table stays as it was and nobody is told.
  for (const Case& c : {Case{1, true, {20, 30, 40}}, Case{2, true, {10, 30, 40}}, Case{4, true, {10, 20, 30}},
                        Case{0, false, {10, 20, 30, 40}}, Case{5, false, {10, 20, 30, 40}},
                        Case{-1, false, {10, 20, 30, 40}}}) {
    std::vector<Record> table{{10}, {20}, {30}, {40}};
    std::vector<std::pair<int, int>> told;
    EXPECT_EQ(erase_and_renumber(table, c.erase, [&](const Record& r, int p) { told.push_back({r.id, p}); }),
              c.erased)
        << c.erase;
    std::vector<int> left;
    std::vector<std::pair<int, int>> expected;
    for (const Record& r : table) {
      left.push_back(r.id);
      // The record is already in left, so its size is the 1-based position. After erasing 2, the
      // calls expected are {10,1}, {30,2} and {40,3}: records ahead of the gap are told too,
      // though their position is unchanged.
      if (c.erased) expected.push_back({r.id, static_cast<int>(left.size())});
    }
    EXPECT_EQ(left, c.left) << c.erase;
    EXPECT_EQ(told, expected) << c.erase;
  }
  std::vector<Record> one{{7}};
  int calls = 0;
  // Erasing the last remaining record succeeds without a call, as no record is left to tell.
  EXPECT_TRUE(erase_and_renumber(one, 1, [&](const Record&, int) { ++calls; }));
  EXPECT_TRUE(one.empty());
  EXPECT_EQ(calls, 0);
}

TEST(Colour, ArgbAndBack) {
  // Red and blue change places: the low byte 0x78 moves to the red position and 0x34 to the blue.
  // The input's top byte 0x12 is dropped, and alpha 300 keeps its low eight bits, 300 - 256 = 44 =
  // 0x2C.
  EXPECT_EQ(argb(0x12345678u, 300), 0x2C785634u);
  EXPECT_EQ(argb(0x12345678u) >> 24, 0xFFu);
  std::uint32_t alpha = 0xABCDEF00u;
  EXPECT_EQ(argb_to_colorref(0x80112233u, alpha), 0x00332211u);
  EXPECT_EQ(alpha, 0xABCDEF80u);  // only the low byte is written
  // Two of these colours have a non-zero top byte, which does not survive the round trip:
  // 0x7F123456 comes back as 0x00123456, with alpha being whatever was passed to argb.
  for (const Colorref k : {0x00000000u, 0x00FFFFFFu, 0x7F123456u, 0xFF0A0B0Cu}) {
    for (const int a : {0, 60, 255}) {
      std::uint32_t back = 0;
      EXPECT_EQ(argb_to_colorref(argb(k, a), back), k & 0xFFFFFFu);
      EXPECT_EQ(back, static_cast<std::uint32_t>(a));
    }
  }
}

TEST(Colour, MessageHalves) {
  // The high half is signed and the low half is not: the same bits 0xFFFF read as -1 from the top
  // and 65535 from the bottom.
  EXPECT_EQ(hiword(static_cast<std::int32_t>(0xFFFF0000u)), -1);
  EXPECT_EQ(hiword(0x7FFF0000), 32767);
  EXPECT_EQ(hiword(static_cast<std::int32_t>(0xFFFE1234u)), -2);
  EXPECT_EQ(loword(-1), 65535);
  EXPECT_EQ(loword(0x12345678), 0x5678);
}

TEST(FadeBands, WidthAndFillsOfBothSides) {
  const FadePlan right = plan_fade_bands(1024, 768, std::nullopt);
  EXPECT_EQ(right.band, 307);
  // The gradient starts at 1024 - 307 = 717 and the fill one pixel later, at 718. The bottom band
  // reuses the 307 taken from the width, so it starts at 768 - 307 = 461 and fills from 462.
  EXPECT_EQ(right.bands[0], (FadeBand{717, 0, 1024, 0, {true, 0}, {false, 255}, {718, 0, 307, 768}}));
  EXPECT_EQ(right.bands[1], (FadeBand{0, 461, 0, 768, {false, 0}, {false, 255}, {0, 462, 1024, 307}}));
  const FadePlan left = plan_fade_bands(1024, 768, std::nullopt, kFadeLeftAndBottom);
  // On the left the gradient and the fill both start at 0, without the one-pixel step, and the
  // opaque end comes first. The bottom band is the same for either side.
  EXPECT_EQ(left.bands[0], (FadeBand{0, 0, 307, 0, {false, 255}, {true, 0}, {0, 0, 307, 768}}));
  EXPECT_EQ(left.bands[1], right.bands[1]);
  // A given band replaces the computed one: 1024 - 100 = 924, and the fill starts at 925.
  EXPECT_EQ(plan_fade_bands(1024, 768, 100).bands[0].fill, (Box{925, 0, 100, 768}));
}

TEST(MeanColour, SamplesAndMean) {
  const auto samples = mean_colour_samples(1024, 768);
  ASSERT_EQ(samples.size(), 2000u);
  // Exact points pin the sequence, so the same picture size gives the same samples and the same
  // mean on every run.
  EXPECT_EQ(samples[0], (SamplePoint{48, 41}));
  EXPECT_EQ(samples[1], (SamplePoint{58, 45}));
  EXPECT_EQ(samples[2], (SamplePoint{68, 48}));
  for (const SamplePoint& p : samples) {
    EXPECT_TRUE(p.x >= 0 && p.x < 1024 && p.y >= 0 && p.y < 768);
  }

  // A flat picture gives its colour; a two-colour one the truncated mean of its samples.
  EXPECT_EQ(mean_of_samples(1024, 768, [](int, int) { return 0x00405060u; }), 0xFF405060u);
  // The expected mean is built from the samples themselves, because they need not split evenly.
  // With 1000 of 2000 on the left, each channel would be 255 * 1000 / 2000 = 127, the fraction cut
  // off.
  int left = 0;
  for (const SamplePoint& p : samples) left += p.x < 512 ? 1 : 0;
  const Colorref halves = mean_of_samples(1024, 768, [](int x, int) { return x < 512 ? 0x000000FFu : 0x00FF0000u; });
  EXPECT_EQ(halves, 0xFF000000u | static_cast<Colorref>(255 * left / 2000) |
                        static_cast<Colorref>(255 * (2000 - left) / 2000) << 16);

  // Unreadable pictures read nothing.
  int reads = 0;
  const auto count = [&](int, int) { ++reads; return 0x00FFFFFFu; };
  // A zero width, a zero height or a zero fourth argument gives opaque black before the reader is
  // called once.
  EXPECT_EQ(mean_of_samples(0, 768, count), 0xFF000000u);
  EXPECT_EQ(mean_of_samples(1024, 0, count), 0xFF000000u);
  EXPECT_EQ(mean_of_samples(16, 16, count, 0), 0xFF000000u);
  EXPECT_EQ(reads, 0);
}

TEST(MeanColour, LeavesTheThreadsGeneratorAlone) {
  bn::text::srand_compat(77);
  const int expected = bn::text::rand_compat();
  bn::text::srand_compat(77);
  mean_of_samples(64, 64, [](int, int) { return 0u; });
  // If sampling drew from this generator, the value here would come from later in the sequence and
  // not match the first one after the seed.
  EXPECT_EQ(bn::text::rand_compat(), expected);
}

TEST(Outlines, RoundRectArcs) {
  EXPECT_EQ(clamp_corner(0), 1);
  EXPECT_EQ(clamp_corner(250), 100);
  EXPECT_EQ(clamp_corner(12), 12);
  const auto arcs = round_rect_arcs(10, 20, 100, 50, 8);
  const auto arc = [](float x, float y, float d, float start) {
    return PathStep{PathStep::kArc, x, y, d, d, start, 90};
  };
  // The arcs run clockwise from the top right, each sweeping 90 degrees. The first box starts at
  // 10 + 100 - 8 = 102. The bottom-right one is a pixel larger but starts a pixel earlier, so it
  // still ends on the rectangle's edges: 101 + 9 = 110 and 61 + 9 = 70.
  EXPECT_EQ(arcs[0], arc(102, 20, 8, 270));
  EXPECT_EQ(arcs[1], arc(101, 61, 9, 0));
  EXPECT_EQ(arcs[2], arc(10, 62, 8, 90));
  EXPECT_EQ(arcs[3], arc(10, 20, 8, 180));
  EXPECT_EQ(round_rect_arcs(0, 0, 300, 300, 250)[0].width, 100);
  EXPECT_EQ(round_rect_arcs(0, 0, 30, 30, 0)[0].width, 1);
}

TEST(Outlines, TabOutlineIsOpenAtTheBottom) {
  const auto steps = tab_outline_top(5, 10, 60, 24, 6);
  const auto line = [](float x1, float y1, float x2, float y2) {
    return PathStep{PathStep::kLine, x1, y1, 0, 0, 0, 0, x2, y2};
  };
  // The path climbs the left side from 10 + 24 = 34 to 10 + 6 = 16, crosses the top and comes down
  // the right side at 5 + 60 = 65. No step joins (65, 34) back to (5, 34).
  EXPECT_EQ(steps[0], line(5, 34, 5, 16));
  EXPECT_EQ(steps[1], (PathStep{PathStep::kArc, 5, 10, 6, 6, 180, 90}));
  EXPECT_EQ(steps[2], line(11, 10, 59, 10));
  EXPECT_EQ(steps[3], (PathStep{PathStep::kArc, 59, 10, 6, 6, 270, 90}));
  EXPECT_EQ(steps[4], line(65, 16, 65, 34));
}

TEST(TextRenderers, OffsetsSizesAndFlags) {
  const GlowPlan glow = plan_glow(101.7f, 22.9f);
  EXPECT_TRUE(glow.valid);
  EXPECT_EQ(glow.full_width, 101);
  EXPECT_EQ(glow.full_height, 22);
  // The sizes are cut to whole numbers first, then divided by four: 101 / 4 = 25 and 22 / 4 = 5.
  EXPECT_EQ(glow.small_width, 25);
  EXPECT_EQ(glow.small_height, 5);
  EXPECT_EQ(glow.enlarged_at, (Offset{1, 1}));
  EXPECT_FALSE(plan_glow(100, 20, 0).valid);
  // The four halo offsets are the direct neighbours of (1, 1), where the enlarged picture goes, so
  // none is negative. The outline offsets surround (0, 0) instead and grow with their argument.
  EXPECT_EQ(glow_halo_offsets(), (std::array<Offset, 4>{Offset{0, 1}, Offset{2, 1}, Offset{1, 0}, Offset{1, 2}}));
  EXPECT_EQ(outline_offsets(), (std::array<Offset, 4>{Offset{1, 0}, Offset{-1, 0}, Offset{0, 1}, Offset{0, -1}}));
  EXPECT_EQ(outline_offsets(2)[1], (Offset{-2, 0}));
  // Everything either renderer draws stays within two pixels of the layout.
  for (const Offset& o : glow_halo_offsets()) EXPECT_TRUE(o.dx >= 0 && o.dx <= 2 && o.dy >= 0 && o.dy <= 2);
  EXPECT_EQ(text_format_flags(1), 0x2000);
  EXPECT_EQ(text_format_flags(0), 0x3000);
}

TEST(MemoryDcRegistry, OneEntryPerDc) {
  MemoryDcRegistry<int, int, int> registry;
  EXPECT_TRUE(registry.enter(7, 100, 1));
  EXPECT_TRUE(registry.enter(8, 200, 2));
  // Entering DC 7 again replaces its bitmap and previous object in place of adding a second entry,
  // so the size stays 2. A zero DC is refused.
  EXPECT_TRUE(registry.enter(7, 101, 3));
  EXPECT_FALSE(registry.enter(0, 300, 4));
  ASSERT_EQ(registry.size(), 2u);
  EXPECT_EQ(registry.lookup(7)->bitmap, 101);
  EXPECT_EQ(registry.lookup(7)->previous, 3);
  const auto taken = registry.take(7);
  ASSERT_TRUE(taken);
  EXPECT_EQ(taken->bitmap, 101);
  // Taking an entry removes it, so a second take of the same DC finds nothing and its bitmap
  // cannot be handed out twice.
  EXPECT_FALSE(registry.take(7));
  EXPECT_FALSE(registry.take(0));
  EXPECT_FALSE(registry.take(99));
  ASSERT_EQ(registry.size(), 1u);
  EXPECT_EQ(registry.entries()[0].hdc, 8);  // the later entry moved up
}

TEST(StoredHandlers, ArgumentsInOrderAndEmptyGivesZero) {
  const StoredHandler weigh = [](std::span<const std::int32_t> a) {
    std::int32_t sum = 0;
    // Weighting each argument by its position makes the order visible: 1, 2, 3 gives 1 + 4 + 9 =
    // 14, where the reverse order would give 10.
    for (std::size_t i = 0; i < a.size(); ++i) sum += a[i] * static_cast<std::int32_t>(i + 1);
    return sum;
  };
  EXPECT_EQ(invoke_callback(weigh, {}), 0);
  EXPECT_EQ(invoke_callback(weigh, {5}), 5);
  EXPECT_EQ(invoke_callback(weigh, {1, 2, 3}), 14);
  EXPECT_EQ(invoke_callback(StoredHandler{}, {1, 2}), 0);
  const StoredHandler throws = [](std::span<const std::int32_t>) -> std::int32_t { throw std::runtime_error("x"); };
  // An exception from a handler stops inside invoke_callback and becomes 0, the same result as an
  // empty handler.
  EXPECT_EQ(invoke_callback(throws, {1}), 0);
}

TEST(TitleStrip, BuiltInButtonsThenACustomOne) {
  const std::vector<int> builtin{kTitleButtonWidth, kTitleButtonWidth, kCloseButtonWidth};
  // Two pixels in front, then each button with one pixel of spacing: 2 + 27 + 27 + 39 = 95.
  ASSERT_EQ(title_strip_width(builtin), 95);
  const TitleStripLayout three = layout_title_strip(600, 95, 0, builtin);
  // The strip starts at 600 - 95 + 1 = 506 and the first button two pixels in, at 508. Following
  // ones step by width plus one, so the 38-pixel close button ends exactly at 600.
  EXPECT_EQ(three.strip_x, 506);
  ASSERT_EQ(three.buttons.size(), 3u);
  EXPECT_EQ(three.buttons[0], (Box{508, 1, 26, 18}));
  EXPECT_EQ(three.buttons[1], (Box{535, 1, 26, 18}));
  EXPECT_EQ(three.buttons[2], (Box{562, 1, 38, 18}));
  EXPECT_EQ(three.buttons[2].x + three.buttons[2].width, 600);
  EXPECT_EQ(three.tools[2], (Edges{562, 1, 600, 19}));

  // A custom button goes in front and widens the strip by 27.
  std::vector<int> four{kTitleButtonWidth};
  four.insert(four.end(), builtin.begin(), builtin.end());
  const TitleStripLayout custom = layout_title_strip(600, 95 + kTitleButtonPitch, 0, four);
  // 600 - 122 + 1 = 479. The strip grows to the left, so the three built-in buttons keep the
  // places they had without the custom one.
  EXPECT_EQ(custom.strip_x, 479);
  const std::vector<int> xs{481, 508, 535, 562};
  for (std::size_t g = 0; g < 4; ++g) EXPECT_EQ(custom.buttons[g].x, xs[g]) << "button " << g + 1;
  EXPECT_EQ(custom.tools[0], (Edges{481, 1, 507, 19}));  // tool 1 is the custom button
}

TEST(BottomBar, ItemsAtBothSizes) {
  const BarLayout at500 = layout_bar(500, 400, 3, 25, {100, kStretchingItem, 80});
  // The margin of 3 comes off both sides, 500 - 6 = 494, and the top is 400 - 25 - 3 - 1 = 371.
  EXPECT_EQ(at500.bar, (Box{3, 371, 494, 25}));
  ASSERT_EQ(at500.items.size(), 3u);
  EXPECT_EQ(at500.items[0], (Box{3, 371, 100, 25}));
  // A stretching item takes the bar's width less the items before it, 494 - 100 = 394. Items after
  // it are not deducted, so the next one starts at the bar's right end, 3 + 494 = 497.
  EXPECT_EQ(at500.items[1], (Box{103, 371, 394, 25}));
  EXPECT_EQ(at500.items[2], (Box{497, 371, 80, 25}));
  const BarLayout at600 = layout_bar(600, 400, 3, 25, {100, kStretchingItem, 80});
  // The extra 100 pixels of window width go to the stretching item alone, and the item after it
  // moves right by the same 100.
  EXPECT_EQ(at600.items[1], (Box{103, 371, 494, 25}));
  EXPECT_EQ(at600.items[2].x, 597);
  // No items: one spanning the bar is the caller's {-1}.
  EXPECT_EQ(layout_bar(500, 400, 3, 25, {kStretchingItem}).items[0], (Box{3, 371, 494, 25}));
  EXPECT_TRUE(layout_bar(500, 400, 3, 25, {}).items.empty());
}

}  // namespace
}  // namespace bn::skin
