// The form run time's portable decisions: items and columns of definitions, the save
// dialog's filter and default extension, and where pictures land.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/forms/logic/definitions.h"

using namespace bn::forms::logic;
using namespace std::string_literals;

namespace {

TEST(FormsLogic, ItemsSplitAtEveryNewLine) {
  struct Case {
    std::string text;
    std::vector<std::string> lines;
  } cases[] = {
      {"", {}},
      {"二字", {"二字"}},
      {"红\n绿\n蓝", {"红", "绿", "蓝"}},
      {"甲\n", {"甲", ""}},
      {"\n\n", {"", "", ""}},
  };
  for (const auto& c : cases) EXPECT_EQ(split_lines(c.text), c.lines) << c.text;
}

TEST(FormsLogic, ColumnsTakeTheirWidthAfterTheLastColon) {
  struct Case {
    std::string entry, title;
    int width;
  } cases[] = {
      {"名字:140", "名字", 140},
      {"评分", "评分", 100},           // no width
      {"时:分:80", "时:分", 80},       // the last colon parts
      {"名字:宽", "名字:宽", 100},     // no digits: all title
      {"名字:", "名字:", 100},
      {":60", "", 60},
      {"名字:99999999999", "名字:99999999999", 100},  // no overflow
  };
  for (const auto& c : cases) {
    const Column col = parse_column(c.entry);
    EXPECT_EQ(col.title, c.title) << c.entry;
    EXPECT_EQ(col.width, c.width) << c.entry;
  }
}

TEST(FormsLogic, SaveDialogFilterAndDefaultExtension) {
  struct Case {
    std::string filter, list, extension;
  } cases[] = {
      {"", "\0\0"s, ""},
      {"文本文件|*.txt", "文本文件\0*.txt\0\0"s, "txt"},
      {"文本文件|*.txt|所有文件|*.*", "文本文件\0*.txt\0所有文件\0*.*\0\0"s, "txt"},
      {"*.xls", "*.xls\0*.xls\0\0"s, "xls"},  // a lone pattern is its own description
      {"所有文件|*.*", "所有文件\0*.*\0\0"s, ""},
      {"图片|*.jpg;*.png", "图片\0*.jpg;*.png\0\0"s, "jpg"},
      // A two-byte character whose second byte is '|' (0x7C) is no separator.
      {"\x81\x7C|*.txt", "\x81\x7C\0*.txt\0\0"s, "txt"},
      {"说明", "说明\0说明\0\0"s, ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(save_dialog_filter(c.filter), c.list) << c.filter;
    EXPECT_EQ(default_extension(c.filter), c.extension) << c.filter;
  }
}

TEST(FormsLogic, PicturesStretchCentreOrSitAtTheCorner) {
  struct Case {
    bool stretch, centre;
    Placement want;
  } cases[] = {
      {true, false, {10, 20, 100, 80}},
      {true, true, {10, 20, 100, 80}},
      {false, true, {10 + 30, 20 + 25, 40, 30}},
      {false, false, {10, 20, 40, 30}},
  };
  for (const auto& c : cases) {
    const Placement p = place_picture(10, 20, 100, 80, 40, 30, c.stretch, c.centre);
    EXPECT_EQ(p.x, c.want.x);
    EXPECT_EQ(p.y, c.want.y);
    EXPECT_EQ(p.w, c.want.w);
    EXPECT_EQ(p.h, c.want.h);
  }
  // A picture larger than the area, centred, hangs over both sides alike.
  const Placement big = place_picture(0, 0, 100, 100, 140, 120, false, true);
  EXPECT_EQ(big.x, -20);
  EXPECT_EQ(big.y, -10);
}

}  // namespace
