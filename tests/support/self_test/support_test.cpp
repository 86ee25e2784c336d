// The test-support library's own logic: sequence comparison and its report, the
// flat-interior colour check, the scratch folder's clean-up and the census.
#include "tests/support/support.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/text/trace.h"

namespace bn::test {
namespace {

// Arguments left out of an expected line match anything, so {"down"} accepts down(10, 5), and a
// fourth value of true lets the line be absent. Every seen event must still be accounted for,
// which is why "one extra" fails.
TEST(EventRecorder, ComparesInOrderWithWildcardsAndOptionalLines) {
  const std::vector<Event> seen = {{"down", 10, 5}, {"move", 11, 5}, {"up", 11, 5}};
  struct Case {
    const char* what;
    std::vector<Expected> expected;
    bool match;
  } cases[] = {
      {"exact", {{"down", 10, 5}, {"move", 11, 5}, {"up", 11, 5}}, true},
      {"wildcards", {{"down"}, {"move", kAny, 5}, {"up", 11}}, true},
      {"optional present", {{"down"}, {"move", kAny, kAny, true}, {"up"}}, true},
      {"optional missing", {{"down"}, {"hover", kAny, kAny, true}, {"move"}, {"up"}, {"leave", 0, 0, true}}, true},
      {"wrong argument", {{"down", 10, 6}, {"move"}, {"up"}}, false},
      {"wrong order", {{"down"}, {"up"}, {"move"}}, false},
      {"one missing", {{"down"}, {"move"}, {"up"}, {"click"}}, false},
      {"one extra", {{"down"}, {"move"}}, false},
      {"nothing expected", {}, false},
  };
  for (const Case& c : cases) EXPECT_EQ(static_cast<bool>(sequence_matches(seen, c.expected)), c.match) << c.what;
  // With no events at all, a list of optional lines only still matches.
  EXPECT_TRUE(sequence_matches({}, {{"hover", kAny, kAny, true}}));
}

TEST(EventRecorder, MismatchReportShowsBothListsAndWhereTheyPart) {
  EventRecorder rec;
  rec.record("created");
  rec.record("shown", 1);
  rec.record("painted");
  EXPECT_EQ(rec.count("shown"), 1);
  // shown was recorded with 1 and its second argument reads as 0, while 5 is expected and the
  // second is left open. The report therefore sets ">> shown(5, *)" against "shown(1, 0)".
  const ::testing::AssertionResult r = rec.matches({{"created"}, {"shown", 5}, {"painted"}}, "main window");
  ASSERT_FALSE(r);
  const std::string report = r.message();
  EXPECT_NE(report.find("main window"), std::string::npos) << report;
  EXPECT_NE(report.find(">> shown(5, *)"), std::string::npos) << report;
  EXPECT_NE(report.find("| shown(1, 0)"), std::string::npos) << report;
  EXPECT_NE(report.find("painted(*, *)"), std::string::npos) << report;
  rec.clear();
  EXPECT_TRUE(rec.matches({}));
}

TEST(Pixels, FlatInteriorCheckWantsTheWholeNeighbourhoodWithinTolerance) {
  Image image(20, 20, kWhite);
  image.fill(5, 5, 10, 10, rgb(200, 100, 50));
  image.set(12, 12, rgb(208, 92, 50) & 0x00FFFFFFu);  // off by 8, and no alpha (as GDI leaves it)
  // The check covers the point and its direct neighbours: around (10, 10) it ends at (11, 11) and
  // misses the odd pixel at (12, 12), while around (11, 11) it includes it.
  EXPECT_TRUE(flat_near(image, 10, 10, rgb(200, 100, 50)));
  // Red is 208 against 200 and green 92 against 100, so tolerance 8 is just enough and 7 is not.
  EXPECT_TRUE(flat_near(image, 11, 11, rgb(200, 100, 50), 8));
  EXPECT_FALSE(flat_near(image, 11, 11, rgb(200, 100, 50), 7));
  EXPECT_FALSE(flat_near(image, 11, 11, rgb(200, 100, 50), 8, true));  // alpha compared on request
  // One pixel inside the square: its neighbours reach the white border.
  const ::testing::AssertionResult edge = flat_near(image, 5, 10, rgb(200, 100, 50));
  ASSERT_FALSE(edge);
  EXPECT_NE(std::string(edge.message()).find("(4, 9) 0xFFFFFFFF"), std::string::npos) << edge.message();
  // A point on the image's border lacks some neighbours, so it fails even though its colour is
  // right.
  EXPECT_FALSE(flat_near(image, 0, 10, kWhite));  // not an interior point
  EXPECT_FALSE(flat_near(image, 19, 19, kWhite));

  // Here true means that alpha is ignored, the reverse of flat_near's last argument, where true
  // asks for alpha to be compared.
  EXPECT_TRUE(colour_near(0x80FF0000u, kRed, 0, true));
  EXPECT_FALSE(colour_near(0x80FF0000u, kRed, 0));
  // Five columns split into two red (0 and 1) and three blue (2 to 4).
  const Image halves = two_tone(5, 2, kRed, kBlue);
  EXPECT_EQ(halves.at(1, 1), kRed);
  EXPECT_EQ(halves.at(2, 0), kBlue);  // the odd column goes right
  EXPECT_EQ(halves.at(5, 0), 0u);     // outside
}

TEST(Pixels, TextContrastIsTheInkAgainstWhatSurroundsIt) {
  // The ratio is (lighter + 0.05) / (darker + 0.05), so white on black gives 1.05 / 0.05 = 21.
  EXPECT_NEAR(contrast_ratio(relative_luminance(kWhite), relative_luminance(kBlack)), 21.0, 1e-9);
  EXPECT_NEAR(relative_luminance(rgb(0x76, 0x76, 0x76)), 0.18, 0.005);
  // A 20 x 10 field with a "glyph" of ink in its middle, over a background, with or
  // without a dark halo round the glyph.
  struct Case {
    Argb background, ink;
    bool halo;
    double low, high;
  };
  const Case cases[] = {
      {kWhite, kBlack, false, 20.9, 21.1},             // black on white
      {rgb(0xEE, 0xF8, 0xFB), kWhite, false, 1.0, 1.2},  // white on a pale sky: the ink changes nothing
      {rgb(0x80, 0x80, 0x80), kWhite, false, 3.9, 4.0},  // white on mid grey
      {rgb(0x80, 0x80, 0x80), kWhite, true, 5.0, 21.1},  // the same with a black halo
  };
  // For white on mid grey the background's luminance is about 0.216, and 1.05 / 0.266 gives about
  // 3.95, inside the case's narrow range.
  for (const Case& c : cases) {
    const Image plain(20, 10, c.background);
    Image shot = plain;
    // The halo is drawn first and the ink over its middle, which leaves two black pixels on every
    // side of the 4 x 2 glyph. The contrast must then rise above the 4.0 that bounds the same ink
    // without a halo.
    if (c.halo) shot.fill(6, 2, 8, 6, kBlack);
    shot.fill(8, 4, 4, 2, c.ink);
    const double contrast = text_contrast(shot, plain, c.ink);
    EXPECT_GE(contrast, c.low) << colour_text(c.background) << " " << colour_text(c.ink);
    EXPECT_LE(contrast, c.high) << colour_text(c.background) << " " << colour_text(c.ink);
  }
}

TEST(ScratchDir, IsPrivateAndGoesAwayWithEverythingInIt) {
  std::filesystem::path where;
  {
    // The same tag twice: only the random part keeps the two folders apart.
    ScratchDir a("support"), b("support");
    where = a.path();
    ASSERT_TRUE(std::filesystem::is_directory(where));
    EXPECT_NE(a.path(), b.path());
    EXPECT_NE(where.filename().string().find("bn-support-"), std::string::npos);
    ASSERT_TRUE(a.write("名单.txt", "甲乙"));
    EXPECT_EQ(a.read("名单.txt"), "甲乙");
    EXPECT_TRUE(std::filesystem::exists(fs_path(a.file("名单.txt"))));
    EXPECT_EQ(a.read("missing"), "");
    std::filesystem::create_directory(where / "sub");
    ASSERT_TRUE(a.write("sub/locked", "x"));
    std::filesystem::permissions(where / "sub" / "locked", std::filesystem::perms::owner_read);
    // Without write permission on "sub", a POSIX system refuses to delete the file in it, so the
    // destructor has to restore permissions before removing anything. The inner scope ends first,
    // so the last check sees its result.
    std::filesystem::permissions(where / "sub",
                                 std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
  }
  EXPECT_FALSE(std::filesystem::exists(where));
}

TEST(Census, RegisteredCountersAreReadAndGrowthIsReported) {
  long made = 3;
  // The counter captures `made` by reference, so each census reads its current value. It must be
  // removed before `made` goes out of scope, or a later census would read a dead variable.
  add_census_counter("test records", [&] { return made; });
  const Census before = take_census();
  EXPECT_EQ(before["test records"], 3);
  ++made;
  const Census after = take_census();
  // The third argument is the growth allowed: 3 to 4 passes with 1 and is reported without it.
  EXPECT_TRUE(no_growth(before, after, 1));
  const ::testing::AssertionResult grew = no_growth(before, after);
  ASSERT_FALSE(grew);
  EXPECT_NE(std::string(grew.message()).find(">> test records: 3 -> 4"), std::string::npos) << grew.message();
  remove_census_counter("test records");
  EXPECT_FALSE(take_census().has("test records"));
  EXPECT_TRUE(no_growth(after, take_census()));  // a counter gone is not growth
}

TEST(TraceOf, CapturesTheChannelForTheCallAlone) {
  const std::string lines = trace_of("support", [] {
    bn::text::trace("support", "seen");
    bn::text::trace("other", "not seen");
  });
  // Only the named channel is captured, each line with its "bn:support: " prefix and a line end.
  // The channel is off again after the call, so later tests start without it.
  EXPECT_EQ(lines, "bn:support: seen\n");
  EXPECT_FALSE(bn::text::trace_on("support"));
}

}  // namespace
}  // namespace bn::test
