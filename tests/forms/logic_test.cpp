// The form run time's portable decisions: items and columns of definitions, the save
// dialog's filter and default extension, where pictures land, and JPEG decoding.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

extern "C" {
#include <jpeglib.h>
}

#include "platform/forms/logic/definitions.h"
#include "platform/forms/logic/jpeg.h"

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

namespace {

// A w x h JPEG of one colour, encoded by libjpeg at full quality.
std::string one_colour_jpeg(int w, int h, unsigned char r, unsigned char g, unsigned char b) {
  jpeg_compress_struct cinfo;
  jpeg_error_mgr err;
  cinfo.err = jpeg_std_error(&err);
  jpeg_create_compress(&cinfo);
  unsigned char* out = nullptr;
  unsigned long size = 0;
  jpeg_mem_dest(&cinfo, &out, &size);
  cinfo.image_width = static_cast<JDIMENSION>(w);
  cinfo.image_height = static_cast<JDIMENSION>(h);
  cinfo.input_components = 3;
  cinfo.in_color_space = JCS_RGB;
  jpeg_set_defaults(&cinfo);
  jpeg_set_quality(&cinfo, 100, TRUE);
  jpeg_start_compress(&cinfo, TRUE);
  std::vector<unsigned char> row(static_cast<size_t>(w) * 3);
  for (int x = 0; x < w; ++x) row[x * 3] = r, row[x * 3 + 1] = g, row[x * 3 + 2] = b;
  while (cinfo.next_scanline < cinfo.image_height) {
    JSAMPROW p = row.data();
    jpeg_write_scanlines(&cinfo, &p, 1);
  }
  jpeg_finish_compress(&cinfo);
  std::string bytes(reinterpret_cast<char*>(out), size);
  jpeg_destroy_compress(&cinfo);
  free(out);
  return bytes;
}

TEST(FormsJpeg, DecodesToBgraRowsAndRefusesDamagedData) {
  const std::string jpeg = one_colour_jpeg(20, 12, 250, 20, 40);
  std::vector<unsigned char> pixels;
  int w = 0, h = 0;
  ASSERT_TRUE(bn::forms::decode_jpeg_bgra(jpeg, pixels, w, h));
  EXPECT_EQ(w, 20);
  EXPECT_EQ(h, 12);
  ASSERT_EQ(pixels.size(), 20u * 12 * 4);
  const unsigned char* last = &pixels[pixels.size() - 4];  // B, G, R, A
  EXPECT_NEAR(last[0], 40, 4);
  EXPECT_NEAR(last[1], 20, 4);
  EXPECT_NEAR(last[2], 250, 4);
  EXPECT_EQ(last[3], 255);

  // Damaged input fails cleanly and leaves nothing behind.
  for (const std::string& bad : {std::string(), std::string("not a picture"), jpeg.substr(0, 40)}) {
    pixels.assign(3, 1);
    w = h = 7;
    EXPECT_FALSE(bn::forms::decode_jpeg_bgra(bad, pixels, w, h)) << bad.size();
    EXPECT_TRUE(pixels.empty());
    EXPECT_EQ(w, 0);
    EXPECT_EQ(h, 0);
  }
}

}  // namespace
