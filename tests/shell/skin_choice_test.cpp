// The skin window's rules: the ids that may name a folder, the settings and conf.ini
// files, the skins listed, the gallery's pages and cells, and the colour page's plan.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "shell/skin_choice.h"
#include "tests/support/scratch.h"

namespace bn::shell {
namespace {

using bn::test::ScratchDir;

// The id is used as a folder name, so path characters, dots alone and names ending in a dot or
// space are refused; Windows drops such endings, and two ids would then name one folder. The limit
// is 64 bytes. GBK text must be walked by whole characters, since a second byte may equal a
// backslash. Some literals are split because a hex escape would otherwise swallow the digit or
// letter after it.
TEST(SkinIds, OnlyPlainFolderNamesPass) {
  const struct {
    std::string id;
    bool passes;
  } cases[] = {
      {"meadow", true},
      {"青草", true},
      {"a b.c", true},
      {std::string(64, 'x'), true},
      {"", false},
      {".", false},
      {"..", false},
      {"..\\x", false},
      {"a/b", false},
      {"C:", false},
      {"C:\\x", false},
      {"a*", false},
      {"a?", false},
      {"\"a\"", false},
      {"a<b>", false},
      {"a|b", false},
      {"a.", false},
      {"a ", false},
      {std::string("a\tb"), false},
      {std::string("a\x7F"), false},
      {std::string(65, 'x'), false},
      {std::string(200, 'x'), false},
      {std::string("ab\xC7"), false},        // a lone lead byte at the end
      {std::string("\xC7" "1"), false},      // a lead byte before a byte no trail byte is
      {std::string("a\x80" "b"), false},     // a byte no GBK character uses
      {std::string("\x81\x5C"), true},       // a whole character whose second byte is '\'
  };
  for (const auto& c : cases) EXPECT_EQ(is_skin_id(c.id), c.passes) << '"' << c.id << '"';
}

// Text that is not a plain decimal gives 0, the same value as black, so a caller cannot tell the
// two apart. The largest value is 0xFFFFFF, or 16777215; one more gives 0 and is not clamped.
TEST(SkinColours, OnlyPlainDecimalsInRangeRead) {
  const struct {
    const char* text;
    SkinColour colour;
  } cases[] = {
      {"32768", 32768}, {"0", 0},     {"016777215", 0xFFFFFF}, {"16777215", 0xFFFFFF},
      {"", 0},          {"abc", 0},   {"-1", 0},               {"16777216", 0},
      {"+5", 0},        {"0x10", 0},  {"12a", 0},              {"99999999999999999999999", 0},
  };
  for (const auto& c : cases) EXPECT_EQ(colour_from_text(c.text), c.colour) << '"' << c.text << '"';
}

// Red is the lowest byte: green 128 is 128 * 256 = 32768, and 0x123456 splits into red 0x56, green
// 0x34 and blue 0x12.
TEST(SkinColours, ChannelsAndCaptions) {
  EXPECT_EQ(colour_channels(skin_rgb(0, 128, 0)), (std::array<int, 3>{0, 128, 0}));
  EXPECT_EQ(skin_rgb(0, 128, 0), 32768u);
  EXPECT_EQ(colour_channels(0x123456), (std::array<int, 3>{0x56, 0x34, 0x12}));
  EXPECT_EQ(channel_caption(0, 0), "R通道：0");
  EXPECT_EQ(channel_caption(1, 128), "G通道：128");
  EXPECT_EQ(channel_caption(2, 255), "B通道：255");
}

TEST(SkinFilesTest, SettingsReadBackAndValuesHeldAreNotWrittenAgain) {
  ScratchDir dir("skin-settings");
  std::filesystem::create_directories(dir.path() / "Data");
  // The base ends with its backslash, and the file paths are built on it.
  const SkinFiles files{.base = dir.text() + "\\"};
  const std::string file = files.settings_file();

  // A settings file that does not exist reads as no id, no picture and colour 0, without an error.
  const SkinSettings none = read_skin_settings(file);
  EXPECT_EQ(none.id, "");
  EXPECT_FALSE(none.picture_chosen());
  EXPECT_EQ(none.colour, 0u);

  ASSERT_TRUE(save_picture_skin(file, "plum"));
  SkinSettings s = read_skin_settings(file);
  EXPECT_EQ(s.id, "plum");
  EXPECT_EQ(s.kind, "0");
  EXPECT_TRUE(s.picture_chosen());

  // Choosing a colour changes the kind to "1" but leaves the picture's id in place, so
  // picture_chosen() has to go by more than whether an id is there.
  ASSERT_TRUE(save_colour_skin(file, skin_rgb(0, 128, 0)));
  s = read_skin_settings(file);
  EXPECT_EQ(s.id, "plum");
  EXPECT_EQ(s.kind, "1");
  EXPECT_FALSE(s.picture_chosen());
  EXPECT_EQ(s.colour, 32768u);
  EXPECT_EQ(dir.read("Data/config.ini").find("SkinColor=32768") != std::string::npos, true);

  // A file in its own spelling stays byte for byte when it holds the values already.
  const std::string own = "[software]\r\nskinid = plum\r\nSKINLX=0\r\nSkinColor=7\r\n";
  ASSERT_TRUE(dir.write("Data/config.ini", own));
  // Section and key names match in any letter case and with spaces around the equals sign. If they
  // did not, saving would add second entries beside the existing ones.
  EXPECT_TRUE(save_picture_skin(file, "plum"));
  EXPECT_EQ(dir.read("Data/config.ini"), own);

  // Garbage reads as nothing chosen.
  ASSERT_TRUE(dir.write("Data/config.ini", std::string("\x00\xFF\x81[Software\r\nSkinColor=abc", 27)));
  // The bytes written above begin with a zero, so their length of 27 is given explicitly; a string
  // built from the bare literal would be empty.
  s = read_skin_settings(file);
  EXPECT_FALSE(s.picture_chosen());
  EXPECT_EQ(s.colour, 0u);
}

TEST(SkinFilesTest, ConfReadsWhatIsThereAndColoursWriteBackUnchangedOrAsZero) {
  ScratchDir dir("skin-conf");
  std::filesystem::create_directories(dir.path() / "Dskin" / "plum");
  const SkinFiles files{.base = dir.text() + "\\"};
  EXPECT_EQ(files.skin_file("plum", "conf.ini"), dir.text() + "\\Dskin\\plum\\conf.ini");
  // The relative form leaves out the base and is called without an object.
  EXPECT_EQ(SkinFiles::relative("plum", "bk.jpg"), "Dskin\\plum\\bk.jpg");
  const std::string conf = files.skin_file("plum", "conf.ini");

  const std::string shipped =
      "[conf]\r\nID=plum\r\nName=梅花\r\nTitleColor=255\r\nSongColor=65280\r\nTimeColor=16711680\r\nPartColor=0\r\n";
  ASSERT_TRUE(dir.write("Dskin/plum/conf.ini", shipped));
  SkinConf c = read_skin_conf(conf);
  EXPECT_EQ(c.id, "plum");
  EXPECT_EQ(c.name, "梅花");
  EXPECT_EQ(c.colours, (std::array<SkinColour, 4>{255, 65280, 16711680, 0}));
  // Pickers count from 1 and the colours array from 0, so picker 1 belongs to colours[0], the
  // TitleColor.
  for (int picker = 1; picker <= 4; ++picker) EXPECT_TRUE(save_skin_colour(conf, picker, c.colours[picker - 1]));
  EXPECT_EQ(dir.read("Dskin/plum/conf.ini"), shipped) << "colours held already were written again";
  // Pickers outside 1 to 4 belong to no key and are refused.
  EXPECT_FALSE(save_skin_colour(conf, 0, 1));
  EXPECT_FALSE(save_skin_colour(conf, 5, 1));
  EXPECT_TRUE(save_skin_colour(conf, 2, 0x00FF00));
  EXPECT_EQ(read_skin_conf(conf).colours[1], 0x00FF00u);

  // Garbage: no section, binary bytes, a 10 KB name, "abc" colours.
  const std::string long_name(10240, 'N');
  // Keys ahead of any section do not count. The long name must come back whole, so a fixed buffer
  // for reading values would fail here. The binary text needs its length of 11 because it starts
  // with a zero byte.
  const struct {
    const char* what;
    std::string bytes;
    std::string name;
  } bad[] = {
      {"no section", "Name=x\r\nTitleColor=5\r\n", ""},
      {"binary", std::string("\x00\x01\xFE\xFF\x7F[CONF]", 11), ""},
      {"long name", "[CONF]\r\nName=" + long_name + "\r\nTitleColor=abc\r\nSongColor=-1\r\n", long_name},
  };
  for (const auto& b : bad) {
    ASSERT_TRUE(dir.write("Dskin/plum/conf.ini", b.bytes));
    c = read_skin_conf(conf);
    EXPECT_EQ(c.name, b.name) << b.what;
    EXPECT_EQ(c.colours, (std::array<SkinColour, 4>{})) << b.what;
  }
  // The file still holds the last case, with TitleColor=abc. That reads as 0, yet saving 0 must
  // replace it, so the check for a value already held cannot rest on the colour as read. The long
  // name has to survive the rewriting.
  for (int picker = 1; picker <= 4; ++picker) EXPECT_TRUE(save_skin_colour(conf, picker, 0));
  EXPECT_EQ(read_skin_conf(conf).name, long_name);
  EXPECT_NE(dir.read("Dskin/plum/conf.ini").find("TitleColor=0\r\n"), std::string::npos);
}

TEST(SkinList, RefusedIdsArePassedOverAndTheCurrentSkinMustBeListed) {
  ScratchDir dir("skin-list");
  std::filesystem::create_directories(dir.path() / "Dskin");
  const SkinFiles files{.base = dir.text() + "\\"};
  EXPECT_TRUE(read_skin_list(files.skin_list()).empty()) << "no list";
  // The missing end tag makes the whole file unreadable, so the entry that did parse is not listed
  // either.
  ASSERT_TRUE(dir.write("Dskin/Dskin.xml", "<DSKIN><skin>a</skin>"));
  EXPECT_TRUE(read_skin_list(files.skin_list()).empty()) << "not XML";
  ASSERT_TRUE(dir.write("Dskin/Dskin.xml", "<DSKIN/>"));
  EXPECT_TRUE(read_skin_list(files.skin_list()).empty()) << "empty list";

  ASSERT_TRUE(dir.write("Dskin/Dskin.xml", "<?xml version=\"1.0\" encoding=\"gb2312\"?>\n<DSKIN><skin>meadow</skin>"
                                           "<skin>..\\x</skin><skin>C:\\x</skin><skin>a/b</skin><skin></skin><skin>" +
                                               std::string(200, 'y') + "</skin><skin>青草</skin></DSKIN>"));
  // Refused ids are passed over one by one, and the good ones around them stay in file order.
  const std::vector<std::string> listed = read_skin_list(files.skin_list());
  EXPECT_EQ(listed, (std::vector<std::string>{"meadow", "青草"}));

  const struct {
    const char* id;
    const char* current;
  } cases[] = {{"青草", "青草"}, {"plum", ""}, {"..\\x", ""}, {"", ""}, {"a/b", ""}};
  // The saved id counts only if it is in the list. "plum" is a valid id but not listed, so it
  // gives an empty result just as a refused id does.
  for (const auto& c : cases) {
    SkinSettings s;
    s.id = c.id;
    s.kind = "0";
    EXPECT_EQ(current_skin(s, listed), c.current) << c.id;
  }
}

// A page holds 18 skins and a begun page counts in full: 18 skins need one page, 19 need two. With
// no skins there is still one page, so the label never reads "1/0".
TEST(Gallery, PagesAreCountedFromTheSkinsShownAndNeverLeft) {
  const struct {
    int skins;
    const char* label;
    int pages;
  } cases[] = {{0, "1/1", 1}, {1, "1/1", 1}, {18, "1/1", 1}, {19, "1/2", 2}, {36, "1/2", 2}, {37, "1/3", 3}};
  for (const auto& c : cases) {
    GalleryPlan plan(c.skins);
    EXPECT_EQ(plan.label(), c.label) << c.skins;
    EXPECT_EQ(plan.pages(), c.pages) << c.skins;
    // This makes pages + 1 turns, more than there are pages to turn, so the plan must stop at the
    // last page and not wrap round.
    for (int turn = 1; turn < c.pages + 2; ++turn) plan.next();
    EXPECT_EQ(plan.page(), c.pages) << c.skins << ": next past the last";
    for (int turn = 1; turn < c.pages + 2; ++turn) plan.previous();
    EXPECT_EQ(plan.page(), 1) << c.skins << ": previous past the first";
  }
  // A negative count is treated as no skins.
  EXPECT_EQ(GalleryPlan(-3).label(), "1/1");

  GalleryPlan plan(19);
  // The result tells whether the page changed; at either end it is false and the label stays as it
  // was.
  EXPECT_TRUE(plan.next());
  EXPECT_EQ(plan.label(), "2/2");
  EXPECT_FALSE(plan.next());
  EXPECT_EQ(plan.label(), "2/2");
  EXPECT_TRUE(plan.previous());
  EXPECT_EQ(plan.label(), "1/2");
  EXPECT_FALSE(plan.previous());
  EXPECT_EQ(plan.label(), "1/2");
}

// Cells count from 1 and skins from 0. The skin in a cell is (page - 1) * 18 + cell - 1, so cell 1
// of page 2 shows skin 18. For nothing found, skin_at gives -1, since 0 is a real skin, and
// cell_of gives 0, since 0 is no cell.
TEST(Gallery, CellsShowTheirPagesSkins) {
  GalleryPlan plan(19);
  for (int cell = 1; cell <= kGalleryCells; ++cell) EXPECT_EQ(plan.skin_at(cell), cell - 1);
  EXPECT_EQ(plan.skin_at(0), -1);
  EXPECT_EQ(plan.skin_at(19), -1);
  EXPECT_EQ(plan.cell_of(4), 5);
  // Skin 18 exists but lies on page 2, so it has no cell while page 1 is shown.
  EXPECT_EQ(plan.cell_of(18), 0);
  plan.next();
  EXPECT_EQ(plan.skin_at(1), 18) << "skin 19 alone in cell 1 of page 2";
  for (int cell = 2; cell <= kGalleryCells; ++cell) EXPECT_EQ(plan.skin_at(cell), -1) << cell;
  EXPECT_EQ(plan.cell_of(18), 1);
  EXPECT_EQ(plan.cell_of(4), 0);
  EXPECT_EQ(GalleryPlan(0).skin_at(1), -1);
}

// Six cells make a row, 99 across and 84 down from one to the next. Cell 18 is column 5 of row 2,
// counted from 0: 5 * 99 = 495 and 2 * 84 = 168. The caption starts 62 below the thumbnail's top,
// and the tick reaches 6 past its lower right corner.
TEST(Gallery, CellGeometry) {
  const struct {
    int cell;
    CellRect thumb, caption, tick;
  } cases[] = {
      {1, {0, 0, 95, 60}, {0, 62, 95, 16}, {79, 44, 22, 22}},
      {5, {396, 0, 95, 60}, {396, 62, 95, 16}, {475, 44, 22, 22}},
      {7, {0, 84, 95, 60}, {0, 146, 95, 16}, {79, 128, 22, 22}},
      {18, {495, 168, 95, 60}, {495, 230, 95, 16}, {574, 212, 22, 22}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(thumbnail_rect(c.cell), c.thumb) << c.cell;
    EXPECT_EQ(caption_rect(c.cell), c.caption) << c.cell;
    EXPECT_EQ(tick_rect(c.cell), c.tick) << c.cell;
  }
}

// The chosen tone's channel takes the level, and the two cell indices set the other channels in
// steps of 17, so that index 15 gives 255. Green with indices 3 and 5 has blue 3 * 17 = 51 and red
// 5 * 17 = 85.
TEST(ColourPage, PaletteAndToneStrip) {
  const int red = static_cast<int>(Tone::red), green = static_cast<int>(Tone::green);
  const int blue = static_cast<int>(Tone::blue), grey = static_cast<int>(Tone::grey);
  EXPECT_EQ(palette_colour(green, 0, 3, 5), skin_rgb(85, 0, 51));
  EXPECT_EQ(palette_colour(red, 34, 15, 15), skin_rgb(34, 255, 255));
  EXPECT_EQ(palette_colour(blue, 255, 1, 2), skin_rgb(34, 17, 255));
  // Grey ignores the level and numbers the cells through: 6 * 16 + 3 = 99 goes into all three
  // channels.
  EXPECT_EQ(palette_colour(grey, 200, 6, 3), skin_rgb(99, 99, 99)) << "cell number 100";
  EXPECT_EQ(palette_colour(grey, 0, 0, 0), skin_rgb(0, 0, 0)) << "the template";
  EXPECT_EQ(palette_colour(grey, 0, 15, 15), skin_rgb(255, 255, 255));
  // Numbers outside the four tones give no colour at all, which is different from black.
  EXPECT_FALSE(palette_colour(4, 0, 0, 0));
  EXPECT_FALSE(palette_colour(-1, 0, 0, 0));

  // Strip cells count from 1, so a cell's level is (cell - 1) * 17: 0 for cell 1, 17 for cell 2
  // and 255 for cell 16.
  EXPECT_EQ(tone_cell_colour(red, 1), skin_rgb(0, 0, 0));
  EXPECT_EQ(tone_cell_colour(red, 16), skin_rgb(255, 0, 0));
  EXPECT_EQ(tone_cell_colour(blue, 16), skin_rgb(0, 0, 255));
  EXPECT_EQ(tone_cell_colour(grey, 2), skin_rgb(17, 17, 17));
  EXPECT_FALSE(tone_cell_colour(-1, 3)) << "no tone chosen: the cells keep their colours";

  // Cells are laid out from the template's position, 17 apart and 16 high, which leaves a gap of
  // one. The last palette cell is at 48 + 15 * 17 = 303. Palette indices start at 0 but strip
  // cells at 1, and both leave their first cell exactly on the template.
  const CellRect palette_templ{48, 8, 16, 16}, tone_templ{8, 8, 30, 16};
  EXPECT_EQ(palette_cell_rect(palette_templ, 0, 0), palette_templ);
  EXPECT_EQ(palette_cell_rect(palette_templ, 15, 15), (CellRect{303, 263, 16, 16}));
  EXPECT_EQ(tone_cell_rect(tone_templ, 1), tone_templ);
  EXPECT_EQ(tone_cell_rect(tone_templ, 16), (CellRect{8, 263, 30, 16}));
}

// A tag is 1000 plus the cell number, and the level is read back from it: 1002 is cell 2, so (2 -
// 1) * 17 = 17. The tag must match exactly, so "01001" is refused, and a control with a caption is
// no tone cell even if its tag fits.
TEST(ColourPage, ToneLevelOnlyFromToneCells) {
  EXPECT_EQ(tone_cell_tag(1), "1001");
  EXPECT_EQ(tone_cell_tag(16), "1016");
  const struct {
    const char* tag;
    const char* caption;
    // The optional keeps level 0, the darkest cell, apart from a control that is not a tone cell.
    std::optional<int> level;
  } cases[] = {
      {"1001", "", 0},           {"1002", "", 17},          {"1016", "", 255},
      {"1000", "", std::nullopt}, {"1017", "", std::nullopt}, {"100", "", std::nullopt},
      {"", "", std::nullopt},     {"abc", "", std::nullopt},  {"01001", "", std::nullopt},
      {"1016", "x", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(tone_level_of(c.tag, c.caption), c.level) << c.tag << "/" << c.caption;
}

}  // namespace
}  // namespace bn::shell
