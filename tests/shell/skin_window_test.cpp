// The skin window over the in-process main window, on a scratch copy of the real skins:
// the gallery's pages and turns, a picture skin chosen by a real press on a thumbnail and
// on a caption, the colour page's palette, tone strip, sliders and 确定, each bad input
// with what it leaves, and pictures of them.
#include "tests/shell/skin_window_fixture.h"

namespace bn::shell {
namespace {

TEST_F(SkinWindowTest, GalleryShowsEighteenToAPageAndTurnsWithinItsPages) {
  const std::vector<std::string> listed = ids();
  ASSERT_EQ(listed.size(), 19u);
  with_skin_window([&] {
    EXPECT_EQ(skin().caption(), "更换皮肤");
    EXPECT_EQ(skin().width(), kWidth);
    EXPECT_EQ(skin().height(), kHeight);
    EXPECT_FALSE(GetWindowLongPtrA(skin().hwnd(), GWL_STYLE) & (WS_MINIMIZEBOX | WS_MAXIMIZEBOX));
    EXPECT_EQ(at(kPageLabel).text(), "1/2");
    ASSERT_EQ(thumbs().size(), 18u);
    ASSERT_EQ(captions().size(), 18u);
    for (int cell = 1; cell <= 18; ++cell) {
      Component& t = *thumbs()[cell - 1];
      Component& c = *captions()[cell - 1];
      const std::string& id = listed[static_cast<std::size_t>(cell - 1)];
      const CellRect r = thumbnail_rect(cell), cr = caption_rect(cell);
      EXPECT_EQ(t.tag(), id);
      EXPECT_EQ(c.tag(), id);
      EXPECT_EQ((CellRect{t.left(), t.top(), t.width(), t.height()}), r) << cell;
      EXPECT_EQ((CellRect{c.left(), c.top(), c.width(), c.height()}), cr) << cell;
      EXPECT_TRUE(IsWindowVisible(t.hwnd()) && IsWindowVisible(c.hwnd())) << cell;
      EXPECT_TRUE(t.has_picture()) << id;
      EXPECT_EQ(c.text(), read_skin_conf(dir_->text() + "\\Dskin\\" + id + "\\conf.ini").name) << id;
      EXPECT_FALSE(c.text().empty()) << id;
    }
    EXPECT_FALSE(tick_shown()) << "no skin chosen yet";

    click_label(kNextPage);
    EXPECT_EQ(at(kPageLabel).text(), "2/2");
    ASSERT_EQ(thumbs().size(), 1u);
    EXPECT_EQ(thumbs()[0]->tag(), listed[18]);
    EXPECT_EQ(thumbs()[0]->left(), 0);
    EXPECT_EQ(thumbs()[0]->top(), 0);
    click_label(kNextPage);
    EXPECT_EQ(at(kPageLabel).text(), "2/2");
    EXPECT_EQ(thumbs().size(), 1u);
    click_label(kPreviousPage);
    EXPECT_EQ(at(kPageLabel).text(), "1/2");
    EXPECT_EQ(thumbs().size(), 18u);
    click_label(kPreviousPage);
    EXPECT_EQ(at(kPageLabel).text(), "1/2");
    EXPECT_EQ(thumbs().size(), 18u);
    // Only the page shown is cloned: templates, 18 pairs, the palette and the tone strip.
    EXPECT_LT(skin().component_count(), 400);
  });
  EXPECT_FALSE(skin().exists());
}

TEST_F(SkinWindowTest, APressOnTheFifthThumbnailOrItsCaptionChoosesThatSkin) {
  const std::string plum = "Dskin/plum/conf.ini";
  const std::string conf_before = file(plum);
  ASSERT_FALSE(conf_before.empty());
  const std::string picture = file("Dskin/plum/bk.jpg");
  const HWND main = main_form().hwnd();
  const Image main_before = painted(main);
  const std::vector<std::string> listed = ids();

  Image main_after, skin_after;
  with_skin_window([&] {
    ASSERT_EQ(thumbs()[4]->tag(), "plum");
    press(*thumbs()[4]);
    ASSERT_TRUE(pump_until([&] { return settings("SkinID") == "plum" && tick_shown(); }, kCap));
    EXPECT_EQ(settings("SkinLx"), "0");
    EXPECT_EQ(at(kTick).left(), 475);
    EXPECT_EQ(at(kTick).top(), 44);
    EXPECT_TRUE(at(kTick).has_picture());
    // The tick lies over the thumbnail's lower-right corner, drawn above it.
    const RECT tick = rect_in_window(at(kTick).hwnd()), thumb = rect_in_window(thumbs()[4]->hwnd());
    EXPECT_EQ(tick.right, thumb.right);
    EXPECT_EQ(tick.bottom, thumb.bottom);
    skin_after = painted(skin().hwnd());
    EXPECT_TRUE(flat_near(skin_after, tick.left + 11, tick.top + 4, rgb(0x2E, 0xA0, 0x3C), 24));
    save_png(skin_after, "skin_window_gallery");
    main_after = painted(main);
    EXPECT_EQ(file(plum), conf_before) << "the colours held already were written again";

    // Its caption does the same, from another skin back to plum.
    press(*captions()[1]);
    ASSERT_TRUE(pump_until([&] { return settings("SkinID") == listed[1]; }, kCap));
    EXPECT_EQ(at(kTick).left(), 79 + 99);
    press(*captions()[4]);
    ASSERT_TRUE(pump_until([&] { return settings("SkinID") == "plum"; }, kCap));
    EXPECT_EQ(at(kTick).left(), 475);
  });
  // Both windows show plum's picture: the same as plum set by hand, and not the start's.
  bn::skin::set_skin("", bn::skin::Bytes(picture.begin(), picture.end()), std::nullopt, std::nullopt, 0);
  const Image main_ref = painted(main);
  int same = 0, changed = 0, header = 0;
  for (int y = 10; y < 110; y += 7)
    for (int x = 10; x < main_ref.width - 10; x += 13) {
      ++header;
      if (colour_close(main_after.at(x, y), main_ref.at(x, y), 6)) ++same;
      if (!colour_close(main_after.at(x, y), main_before.at(x, y), 6)) ++changed;
    }
  EXPECT_GT(same, header * 95 / 100) << same << " of " << header;
  EXPECT_GT(changed, header / 2) << changed << " of " << header;
  EXPECT_TRUE(BoxAnswers::texts.empty());
}

TEST_F(SkinWindowTest, ColourPageSetsThePreviewAndConfirmAppliesIt) {
  with_skin_window([&] {
    const RECT tab = bn::custom_controls::tab_strip_object.get_tab_rect(2);
    click(at(kHeaderStrip).hwnd(), (tab.left + tab.right) / 2, (tab.top + tab.bottom) / 2);
    ASSERT_TRUE(pump_until([] { return at(kPages).page() == 1; }));
    ASSERT_EQ(globals().palette_cells.size(), 256u);
    ASSERT_EQ(tone_cells().size(), 16u);

    // 红色调 at level 0: cell (r, k) shows RGB(0, 17 k, 17 r); the strip shows red levels.
    Image shot = painted(skin().hwnd());
    for (const auto& [row, column] : {std::pair{0, 0}, {3, 5}, {15, 15}, {8, 1}}) {
      const RECT r = rect_in_window(globals().palette_cells[static_cast<std::size_t>(16 * row + column)].second->hwnd());
      EXPECT_TRUE(flat_near(shot, r.left + 8, r.top + 8, rgb(0, 17 * column, 17 * row), 4)) << row << "," << column;
    }
    for (int e : {1, 9, 16}) {
      const RECT r = rect_in_window(tone_cells()[static_cast<std::size_t>(e - 1)]->hwnd());
      EXPECT_TRUE(flat_near(shot, r.left + 15, r.top + 8, rgb(17 * (e - 1), 0, 0), 4)) << e;
    }

    // 绿色调 by keys; tone cell 16 then lifts every cell's green to 255.
    at(kTone).set_focus();
    press_key(VK_DOWN);
    ASSERT_TRUE(pump_until([] { return at(kTone).selected() == 1; }));
    EXPECT_EQ(globals().palette_cells[16 * 3 + 5].second->back_colour(), RGB(85, 0, 51));
    Component& top = *tone_cells()[15];
    click(top.hwnd(), 15, 8);
    settle_input();
    EXPECT_TRUE(pump_until([] { return globals().palette_cells[16 * 3 + 5].second->back_colour() == RGB(85, 255, 51); }));
    shot = painted(skin().hwnd());
    const RECT cell = rect_in_window(globals().palette_cells[16 * 3 + 5].second->hwnd());
    EXPECT_TRUE(flat_near(shot, cell.left + 8, cell.top + 8, rgb(85, 255, 51), 4));

    // A palette cell sets the preview and sliders to its own colour.
    Component& picked = *globals().palette_cells[16 * 2 + 4].second;
    click(picked.hwnd(), 8, 8);
    settle_input();
    EXPECT_TRUE(pump_until([] { return at(kPreview).back_colour() == RGB(68, 255, 34); }));
    EXPECT_EQ(at(kSliders[0]).position(), 68);
    EXPECT_EQ(at(kSliders[1]).position(), 255);
    EXPECT_EQ(at(kChannelLabels[2]).text(), "B通道：34");

    // 滑块条2 to 128 by keys with the others at 0.
    for (int i = 0; i < 3; ++i) at(kSliders[i]).set_position(0);
    at(kSliders[1]).set_focus();
    press_key(VK_HOME);
    for (int i = 0; i < 128; ++i) press_key(VK_RIGHT);
    ASSERT_TRUE(pump_until([] { return at(kSliders[1]).position() == 128; }, kCap));
    EXPECT_TRUE(pump_until([] { return at(kChannelLabels[1]).text() == "G通道：128"; }));
    EXPECT_EQ(at(kPreview).back_colour(), RGB(0, 128, 0));
    shot = painted(skin().hwnd());
    const RECT preview = rect_in_window(at(kPreview).hwnd());
    EXPECT_TRUE(flat_near(shot, (preview.left + preview.right) / 2, (preview.top + preview.bottom) / 2, rgb(0, 128, 0), 2));
    save_png(shot, "skin_window_colours");

    click_centre(at(kApply).hwnd());
    settle_input();
    ASSERT_TRUE(pump_until([&] { return settings("SkinColor") == "32768"; }, kCap));
    EXPECT_EQ(settings("SkinLx"), "1");
    EXPECT_EQ(bn::skin::skin_background_colour, RGB(0, 128, 0));
    EXPECT_TRUE(bn::skin::skin_picture.empty());
    EXPECT_FALSE(tick_shown());
    const Image main_shot = painted(main_form().hwnd());
    // The body below the skin window shows the skin's colour.
    EXPECT_TRUE(flat_near(main_shot, 60, main_shot.height - 60, rgb(0, 128, 0), 6));
    const Image skin_shot = painted(skin().hwnd());
    Image both(main_shot.width + skin_shot.width + 8, std::max(main_shot.height, skin_shot.height), kWhite);
    for (int y = 0; y < main_shot.height; ++y)
      for (int x = 0; x < main_shot.width; ++x) both.set(x, y, main_shot.at(x, y));
    for (int y = 0; y < skin_shot.height; ++y)
      for (int x = 0; x < skin_shot.width; ++x) both.set(main_shot.width + 8 + x, y, skin_shot.at(x, y));
    save_png(both, "colour_skin");
  });
  // Reopened: no tick, the sliders at the colour's channels.
  with_skin_window([] {
    EXPECT_FALSE(tick_shown());
    EXPECT_EQ(at(kSliders[0]).position(), 0);
    EXPECT_EQ(at(kSliders[1]).position(), 128);
    EXPECT_EQ(at(kSliders[2]).position(), 0);
    EXPECT_EQ(at(kChannelLabels[1]).text(), "G通道：128");
    EXPECT_EQ(at(kPreview).back_colour(), RGB(0, 128, 0));
  });
}

// The files under Dskin with their bytes: what "nothing written there" compares.
std::map<std::string, std::string> skin_tree(const ScratchDir& dir) {
  std::map<std::string, std::string> tree;
  for (const auto& entry : fs::recursive_directory_iterator(dir.path() / "Dskin"))
    if (entry.is_regular_file()) tree[gbk_path(entry.path())] = dir.read(gbk_path(fs::relative(entry.path(), dir.path())));
  return tree;
}

// A refused id gets no cell and the rest show; no list, an empty one or one that is no XML
// gives an empty gallery on page 1 of 1 whose page labels do nothing.
TEST_F(SkinWindowTest, ABadSkinListShowsWhatItCanAndNothingMore) {
  const struct {
    const char* what;
    std::optional<std::string> list;
    std::vector<std::string> shown;
  } cases[] = {
      {"refused ids",
       "<DSKIN><skin>..\\x</skin><skin>meadow</skin><skin>C:\\x</skin><skin>a/b</skin><skin></skin><skin>" +
           std::string(200, 'y') + "</skin><skin>plum</skin></DSKIN>",
       {"meadow", "plum"}},
      {"no list", std::nullopt, {}},
      {"empty list", "<DSKIN/>", {}},
      {"not XML", "<DSKIN><skin>meadow</skin>", {}},
  };
  for (const auto& c : cases) {
    if (c.list)
      ASSERT_TRUE(write("Dskin/Dskin.xml", *c.list)) << c.what;
    else
      fs::remove(dir_->path() / "Dskin" / "Dskin.xml");
    with_skin_window([&] {
      EXPECT_EQ(at(kPageLabel).text(), "1/1") << c.what;
      std::vector<std::string> tags;
      for (Component* t : thumbs()) tags.push_back(t->tag());
      EXPECT_EQ(tags, c.shown) << c.what;
      click_label(kNextPage);
      click_label(kPreviousPage);
      EXPECT_EQ(at(kPageLabel).text(), "1/1") << c.what;
      EXPECT_EQ(thumbs().size(), c.shown.size()) << c.what;
    });
  }
}

// A bk.jpg that is missing or no picture: the box names it, and the skin, the settings and
// the tick stay as they were.
TEST_F(SkinWindowTest, ASkinPictureThatDoesNotDecodeChangesNothingAndSaysSo) {
  const std::string lotus_picture = file("Dskin/lotus/bk.jpg");
  const UINT_PTR answers = SetTimer(nullptr, 0, 20, BoxAnswers::tick);
  for (const char* what : {"missing", "garbage"}) {
    BoxAnswers::texts.clear();
    ASSERT_TRUE(write("Data/config.ini", "[Software]\r\nSkinID=plum\r\nSkinLx=0\r\n"));
    if (std::string(what) == "missing")
      fs::remove(dir_->path() / "Dskin" / "lotus" / "bk.jpg");
    else
      ASSERT_TRUE(write("Dskin/lotus/bk.jpg", "\xFF\xD8 not a picture at all"));
    const std::string settings_before = file("Data/config.ini");
    const bn::skin::Colorref background = bn::skin::skin_background_colour;
    const bn::skin::Bytes picture = bn::skin::skin_picture;
    with_skin_window([&] {
      ASSERT_TRUE(tick_shown()) << what;
      ASSERT_EQ(thumbs()[2]->tag(), "lotus");
      press(*thumbs()[2]);
      ASSERT_TRUE(pump_until([] { return !BoxAnswers::texts.empty(); }, kCap)) << what;
      EXPECT_EQ(BoxAnswers::texts[0], "皮肤图片无法读取：Dskin\\lotus\\bk.jpg，皮肤未更换。") << what;
      EXPECT_TRUE(tick_shown()) << what;
      EXPECT_EQ(at(kTick).left(), 475) << what;
    });
    EXPECT_EQ(file("Data/config.ini"), settings_before) << what;
    EXPECT_EQ(bn::skin::skin_background_colour, background) << what;
    EXPECT_TRUE(bn::skin::skin_picture == picture) << what;
    ASSERT_TRUE(write("Dskin/lotus/bk.jpg", lotus_picture));
  }
  KillTimer(nullptr, answers);
}

// A small.jpg that is missing or no picture: an empty thumbnail, which can still be chosen.
TEST_F(SkinWindowTest, AThumbnailThatDoesNotDecodeIsEmptyAndCanStillBeChosen) {
  fs::remove(dir_->path() / "Dskin" / "spring" / "small.jpg");
  ASSERT_TRUE(write("Dskin/lotus/small.jpg", "garbage"));
  with_skin_window([&] {
    EXPECT_TRUE(thumbs()[0]->has_picture());
    EXPECT_FALSE(thumbs()[1]->has_picture());
    EXPECT_FALSE(thumbs()[2]->has_picture());
    press(*thumbs()[2]);
    EXPECT_TRUE(pump_until([&] { return settings("SkinID") == "lotus" && tick_shown(); }, kCap));
    EXPECT_EQ(at(kTick).left(), 2 * 99 + 79);
  });
}

// A conf.ini that is missing or garbage: the caption shows what is there; the pickers read 0
// and choosing the skin writes 0 back.
TEST_F(SkinWindowTest, ABadConfShowsWhatIsThereAndItsColoursWriteBackAsZero) {
  const std::string long_name(10240, 'N');
  const struct {
    const char* what;
    std::optional<std::string> conf;
    std::string caption;
    SkinColour part;
  } cases[] = {
      {"missing", std::nullopt, "", 0},
      {"no section", "Name=x\r\nTitleColor=5\r\n", "", 0},
      {"binary", std::string("\x00\x01\xFE\xFF\x7F[CONF]", 11), "", 0},
      {"long name, bad colours",
       "[CONF]\r\nName=" + long_name + "\r\nTitleColor=abc\r\nSongColor=-1\r\nTimeColor=16777216\r\nPartColor=32768\r\n",
       long_name, 32768},
  };
  for (const auto& c : cases) {
    const std::string conf = "Dskin/lotus/conf.ini";
    if (c.conf)
      ASSERT_TRUE(write(conf, *c.conf)) << c.what;
    else
      fs::remove(dir_->path() / "Dskin" / "lotus" / "conf.ini");
    with_skin_window([&] {
      EXPECT_EQ(captions()[2]->text(), c.caption) << c.what;
      press(*thumbs()[2]);
      ASSERT_TRUE(pump_until([&] { return settings("SkinID") == "lotus" && tick_shown(); }, kCap)) << c.what;
      for (int i = 0; i < 4; ++i) EXPECT_EQ(at(kPickers[i]).colour(), i == 3 ? c.part : 0u) << c.what << i;
    });
    const SkinConf written = read_skin_conf(dir_->file("Dskin\\lotus\\conf.ini"));
    EXPECT_EQ(written.colours, (std::array<SkinColour, 4>{0, 0, 0, c.part})) << c.what;
    for (const char* key : kSkinColourKeys)
      EXPECT_NE(text::ini_read(dir_->file("Dskin\\lotus\\conf.ini"), "CONF", key), "") << c.what << key;
    EXPECT_EQ(written.name, c.caption) << c.what;
  }
}

// Settings that are garbage or name no listed skin: no tick, sliders 0, pickers 0, and the
// pickers write nowhere; settings that cannot be written: the skin applies for the run,
// unremembered and quietly.
TEST_F(SkinWindowTest, BadOrUnwritableSettingsLeaveTheSkinsAlone) {
  const std::string settings_cases[] = {
      std::string("\x00\xFF\x81[Software\r\nSkinColor=abc", 27),
      "[Software]\r\nSkinID=..\\meadow\r\nSkinLx=0\r\nSkinColor=-5\r\n",
      "[Software]\r\nSkinID=gone\r\nSkinLx=0\r\n",
      "[Software]\r\nSkinID=C:\\Windows\r\nSkinLx=0\r\n",
  };
  const auto tree = skin_tree(*dir_);
  for (const std::string& bytes : settings_cases) {
    ASSERT_TRUE(write("Data/config.ini", bytes));
    with_skin_window([] {
      EXPECT_FALSE(tick_shown());
      for (const char* slider : kSliders) EXPECT_EQ(at(slider).position(), 0);
      for (const char* picker : kPickers) EXPECT_EQ(at(picker).colour(), 0u);
      EXPECT_EQ(current_picture_skin(), "");
      at(kPickers[0]).set_colour(0x123456);
      write_skin_colour(1);
    });
    EXPECT_TRUE(skin_tree(*dir_) == tree) << "a picker wrote under Dskin";
  }

  const UINT_PTR answers = SetTimer(nullptr, 0, 20, BoxAnswers::tick);
  ASSERT_TRUE(write("Data/config.ini", "[Software]\r\nSkinID=meadow\r\nSkinLx=0\r\n"));
  ASSERT_TRUE(SetFileAttributesA(dir_->file("Data\\config.ini").c_str(), FILE_ATTRIBUTE_READONLY));
  const std::string before = file("Data/config.ini");
  const bn::skin::Colorref background = bn::skin::skin_background_colour;
  with_skin_window([&] {
    press(*thumbs()[4]);
    EXPECT_TRUE(pump_until([&] { return at(kTick).left() == 475 && tick_shown(); }, kCap));
    EXPECT_NE(bn::skin::skin_background_colour, background);
  });
  EXPECT_EQ(file("Data/config.ini"), before);
  EXPECT_TRUE(BoxAnswers::texts.empty());
  KillTimer(nullptr, answers);
  SetFileAttributesA(dir_->file("Data\\config.ini").c_str(), FILE_ATTRIBUTE_NORMAL);
}

}  // namespace
}  // namespace bn::shell
