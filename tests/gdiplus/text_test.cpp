// Fonts by name, by LOGFONT, by GDI font and the default GUI font; families,
// collections, string formats and measuring.
#include "tests/gdiplus/support.h"

namespace bn::gdiplus {
namespace {

using namespace testing;

TEST(GdipFont, FromAnInstalledNameAndItsUnit) {
  // Taken before any font exists, so the count below can tell the font apart from the family used
  // to look it up.
  const long base = gdip_live_objects();
  GdipFont font;
  ASSERT_TRUE(font.create_from_name("宋体", 12));
  EXPECT_FLOAT_EQ(font.get_size(), 12);
  EXPECT_EQ(font.get_style(), 0);
  EXPECT_EQ(font.get_unit(), 0);
  EXPECT_EQ(gdip_live_objects(), base + 1);  // the temporary family is gone
  // Creates into the occupied wrapper, now with style 1 (bold) and unit 2 (pixel) instead of the
  // defaults of 0.
  ASSERT_TRUE(font.create_from_name("宋体", 9, 1, 2));
  EXPECT_EQ(font.get_unit(), 2);
  EXPECT_EQ(font.get_style(), 1);

  GdipFontFamily family;
  ASSERT_TRUE(font.get_family(family));
  EXPECT_FALSE(family.get_family_name().empty());
  // 64 bytes are 32 UTF-16 units, the size of a LOGFONT face name: the wide name comes back as the
  // whole fixed buffer, however short the name is.
  EXPECT_EQ(family.get_family_name_w().size(), 64u);
  EXPECT_TRUE(family.is_style_available(0));
  EXPECT_GT(family.get_em_height(0), 0);
  GdipFont from_family;
  ASSERT_TRUE(from_family.create(family, 14, 0, 2));
  EXPECT_FLOAT_EQ(from_family.get_size(), 14);
  EXPECT_EQ(from_family.get_unit(), 2);
  // from_family still holds a font here. Creating from an empty family fails and also drops that
  // font.
  EXPECT_FALSE(from_family.create(GdipFontFamily(), 14));
  EXPECT_EQ(gdip_last_status(), kStatusInvalidParameter);
  EXPECT_EQ(from_family.get_handle(), nullptr);
  EXPECT_TRUE(family.dispose());
  EXPECT_FALSE(family.dispose());
  // A disposed family answers with an empty name instead of the one it had.
  EXPECT_EQ(family.get_family_name(), "");
}

TEST(GdipFont, AMissingNameGivesNoFontAndNoOtherFace) {
  const long base = gdip_live_objects();
  GdipFont font;
  EXPECT_FALSE(font.create_from_name("没有这个字体", 12));
  // The missing family shows up as InvalidParameter here, while the family wrapper below reports
  // FontFamilyNotFound for the same name. Code that checks for a missing font must not expect one
  // status from both.
  EXPECT_EQ(gdip_last_status(), kStatusInvalidParameter);
  EXPECT_EQ(font.get_handle(), nullptr);
  EXPECT_EQ(gdip_live_objects(), base);
  GdipFontFamily family;
  EXPECT_FALSE(family.create_from_name("没有这个字体"));
  EXPECT_EQ(gdip_last_status(), kStatusFontFamilyNotFound);
  EXPECT_EQ(family.get_handle(), nullptr);
  // The family is found but the font cannot be made: the status is the font's, not
  // that of releasing the temporary family.
  EXPECT_FALSE(font.create_from_name("宋体", -12));
  EXPECT_EQ(gdip_last_status(), kStatusInvalidParameter);
  EXPECT_EQ(font.get_handle(), nullptr);
  // The temporary family has to be released on the failing path too, or this count would be one
  // higher.
  EXPECT_EQ(gdip_live_objects(), base);
}

TEST(GdipFont, FromLogfontGdiFontAndDefaultGuiFont) {
  HDC dc = GetDC(nullptr);
  LOGFONTA lf{};
  // A negative height asks for the character height, here 16 pixels, instead of the cell height.
  lf.lfHeight = -16;
  lf.lfCharSet = GB2312_CHARSET;
  lstrcpyA(lf.lfFaceName, "宋体");
  GdipFont font;
  ASSERT_TRUE(font.create_from_logfont(dc, &lf));
  EXPECT_GT(font.get_size(), 0);
  // Bit 1 is bold. The weight was left at zero by the initialiser, so the font must not come out
  // bold.
  EXPECT_EQ(font.get_style() & 1, 0);

  HFONT hfont = CreateFontIndirectA(&lf);
  GdipFont from_handle;
  ASSERT_TRUE(from_handle.create_from_hdc_hfont(dc, hfont));
  // Both routes start from the same LOGFONT, so they must agree on the size.
  EXPECT_FLOAT_EQ(from_handle.get_size(), font.get_size());
  DeleteObject(hfont);
  // No GDI font: the font selected into the DC.
  GdipFont from_dc;
  EXPECT_TRUE(from_dc.create_from_hdc_hfont(dc, nullptr));
  EXPECT_NE(from_dc.get_handle(), nullptr);
  GdipFont null_logfont;
  // A null LOGFONT is not an error for this call: it still ends with a font.
  EXPECT_TRUE(null_logfont.create_from_logfont(dc, nullptr));

  GdipFont gui;
  ASSERT_TRUE(gui.create_default_gui());
  EXPECT_GT(gui.get_size(), 0);
  Bytes logfont;
  Canvas canvas(4, 4);
  // The conversion needs a graphics, which is why a small canvas is made. The empty buffer is
  // grown to the size of a LOGFONTA.
  EXPECT_TRUE(gui.get_logfont(canvas.graphics, logfont));
  EXPECT_EQ(logfont.size(), sizeof(LOGFONTA));
  GdipFont copy;
  EXPECT_TRUE(gui.clone_into(copy));
  EXPECT_FLOAT_EQ(copy.get_size(), gui.get_size());
  ReleaseDC(nullptr, dc);
}

TEST(GdipFontFamily, GenericFamiliesAndCollections) {
  // The generic families exist only where their faces are installed.
  for (auto make : {&GdipFontFamily::create_generic_sans_serif, &GdipFontFamily::create_generic_serif,
                    &GdipFontFamily::create_generic_monospace}) {
    GdipFontFamily generic;
    // The three creators are called through member pointers so that one body checks them all.
    // Either outcome is accepted, but a failure must carry the family status and not just answer
    // false.
    if ((generic.*make)()) {
      EXPECT_FALSE(generic.get_family_name().empty());
      generic.dispose();
    } else {
      EXPECT_EQ(gdip_last_status(), kStatusFontFamilyNotFound);
    }
  }
  GdipFontFamily song;
  ASSERT_TRUE(song.create_from_name("宋体"));
  GdipFontFamily same;
  EXPECT_TRUE(song.clone_into(same));
  EXPECT_EQ(same.get_family_name(), song.get_family_name());
  song.dispose();
  same.dispose();

  GdipFontCollection empty;
  std::vector<GdipFontFamily> families(2);
  // A count of zero is refused before the array is touched, so it keeps its two entries.
  EXPECT_EQ(empty.get_families(0, families), 0);
  EXPECT_EQ(gdip_last_status(), kStatusInvalidParameter);
  EXPECT_EQ(families.size(), 2u);
  // With a valid count the array is sized first and the call fails afterwards, because the
  // collection is empty. The caller is left with three empty wrappers.
  EXPECT_EQ(empty.get_families(3, families), 0);
  EXPECT_EQ(gdip_last_status(), kStatusInvalidParameter);
  EXPECT_EQ(families.size(), 3u);
  for (const GdipFontFamily& f : families) EXPECT_EQ(f.get_handle(), nullptr);
}

TEST(GdipStringFormat, SettingsAndTabStops) {
  GdipStringFormat f;
  ASSERT_TRUE(f.create(0x2000));
  EXPECT_EQ(f.get_flags(), 0x2000);
  // Each value lacks a bit that was set before it (0x2000, then 2), so reading it back proves that
  // set_flags replaces the flags and does not add to them.
  for (int flags : {2, 0x3000}) {
    EXPECT_TRUE(f.set_flags(flags));
    EXPECT_EQ(f.get_flags(), flags);
  }
  // Three different values, so that a setter or getter wired to the wrong property would show.
  EXPECT_TRUE(f.set_alignment(1));
  EXPECT_TRUE(f.set_line_alignment(2));
  EXPECT_TRUE(f.set_trimming(3));
  EXPECT_EQ(f.get_alignment(), 1);
  EXPECT_EQ(f.get_line_alignment(), 2);
  EXPECT_EQ(f.get_trimming(), 3);
  EXPECT_TRUE(f.set_tab_stops(4, {10, 20}));
  float first = -1;
  // Four stale entries for two stops: the array must be cut to two as well as filled.
  std::vector<float> stops = {1, 2, 3, 4};
  EXPECT_EQ(f.get_tab_stops(first, stops), 2);
  EXPECT_EQ(stops, (std::vector<float>{10, 20}));
  EXPECT_FLOAT_EQ(first, 4);
  GdipStringFormat copy;
  EXPECT_TRUE(f.clone_into(copy));
  EXPECT_EQ(copy.get_alignment(), 1);
  GdipStringFormat empty;
  // Zero is also a valid set of flags, so only the status tells an empty format from one without
  // flags.
  EXPECT_EQ(empty.get_flags(), 0);
  EXPECT_EQ(gdip_last_status(), kStatusInvalidParameter);
}

class MeasureTest : public ::testing::Test {
 protected:
  // A fatal failure in SetUp skips the test body, so the tests can use the font without checking
  // it again. Unit 2 makes the size 16 pixels.
  void SetUp() override { ASSERT_TRUE(font.create_from_name("宋体", 16, 0, 2)); }
  Canvas canvas{200, 60};
  GdipFont font;
};

TEST_F(MeasureTest, AZeroLayoutMeasuresWithoutLimit) {
  RectF one, two;
  ASSERT_TRUE(canvas.graphics.measure_string("宋体", font, {}, {}, one));
  ASSERT_TRUE(canvas.graphics.measure_string("宋体宋体宋体宋体", font, {}, {}, two));
  EXPECT_GT(one.width, 0);
  EXPECT_GT(one.height, 0);
  // The text is four times as long, but GDI+ adds some padding once per string, so the width is a
  // little under four times as large; three leaves room for that.
  EXPECT_GT(two.width, one.width * 3);
  EXPECT_NEAR(two.height, one.height, 1);  // one line: nothing wrapped
  // A narrow layout wraps onto more lines.
  RectF narrow;
  // The width holds the two characters measured above, so eight need about four lines. The zero
  // height leaves the height unlimited.
  ASSERT_TRUE(canvas.graphics.measure_string("宋体宋体宋体宋体", font, {0, 0, one.width, 0}, {}, narrow));
  EXPECT_GT(narrow.height, one.height * 2);
  RectF w;
  EXPECT_TRUE(canvas.graphics.measure_string_w(ansi_to_wide("宋体"), font, {}, {}, w));
  EXPECT_EQ(w, one);
}

TEST_F(MeasureTest, CharacterRangesMakeRegionObjects) {
  GdipStringFormat format;
  ASSERT_TRUE(format.create());
  // Each pair is a start and a length: the first character, then the second.
  ASSERT_TRUE(format.set_measurable_character_ranges({{0, 1}, {1, 1}}));
  EXPECT_EQ(format.get_measurable_character_range_count(), 2);
  std::vector<GdipRegion> regions(1);
  // Room for zero regions does not match the two ranges set, so the call is refused and the array
  // keeps its one entry.
  EXPECT_FALSE(canvas.graphics.measure_character_ranges("宋体", font, {0, 0, 200, 60}, format, 0, regions));
  EXPECT_EQ(gdip_last_status(), kStatusInvalidParameter);
  EXPECT_EQ(regions.size(), 1u);
  // The one entry already in the array is an empty wrapper and holds no native object, so two new
  // regions raise the count by exactly two.
  const long base = gdip_live_objects();
  ASSERT_TRUE(canvas.graphics.measure_character_ranges("宋体", font, {0, 0, 200, 60}, format, 2, regions));
  ASSERT_EQ(regions.size(), 2u);
  EXPECT_EQ(gdip_live_objects(), base + 2);
  const RectF first = regions[0].get_bounds(canvas.graphics);
  const RectF second = regions[1].get_bounds(canvas.graphics);
  EXPECT_GT(first.width, 0);
  EXPECT_GT(second.x, first.x);
}

TEST_F(MeasureTest, DrawStringWithTheDefaultFormat) {
  GdipSolidBrush black;
  ASSERT_TRUE(black.create(0xFF000000u));
  ASSERT_TRUE(canvas.graphics.draw_string("宋体", font, black, {0, 0, 200, 60}));
  // Counts pixels whose colour is not pure white, ignoring alpha, so the grey edges of smoothed
  // glyphs count as ink too.
  int inked = 0;
  for (int y = 0; y < 30; ++y)
    for (int x = 0; x < 60; ++x) inked += (canvas.at(x, y) & 0xFFFFFF) != 0xFFFFFF;
  EXPECT_GT(inked, 0);  // drawn at the top left
  // Samples a row well to the right of and below the text, which must keep the background.
  for (int x = 100; x < 200; x += 7) EXPECT_EQ(canvas.at(x, 50), kWhite);
  // An empty font object draws nothing.
  GdipFont none;
  EXPECT_FALSE(canvas.graphics.draw_string("宋体", none, black, {100, 0, 100, 60}));
  EXPECT_EQ(gdip_last_status(), kStatusInvalidParameter);
  // Positions for fewer characters than the text are refused.
  EXPECT_FALSE(canvas.graphics.draw_driver_string("宋体", font, black, {{0, 20}}));
  EXPECT_EQ(gdip_last_status(), kStatusInvalidParameter);
}

}  // namespace
}  // namespace bn::gdiplus
