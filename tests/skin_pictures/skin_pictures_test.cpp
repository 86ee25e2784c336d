// The built-in title-button pictures as a skin draws them: each a PNG that decodes to an
// RGBA picture of its button's size holding a light glyph, centred, on a transparent ground;
// and the embedded bytes are what the generator in tools/title_buttons makes today, as
// the message box's close picture is what tools/box_close makes.
#include <gtest/gtest.h>
#include <zlib.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "skin/pictures.h"
#include "tests/support/scratch.h"

namespace {

using bn::skin::embedded_picture;
using bn::skin::EmbeddedPicture;

struct Rgba {
  int width = 0, height = 0;
  std::vector<std::uint8_t> bytes;  // 4 per pixel, rows top down
  std::string error;                // empty when the PNG decoded
  const std::uint8_t* at(int x, int y) const { return &bytes[(static_cast<std::size_t>(y) * width + x) * 4]; }
};

std::uint32_t be32(std::string_view s, std::size_t at) {
  std::uint32_t value = 0;
  for (std::size_t i = 0; i < 4; ++i) value = value << 8 | static_cast<std::uint8_t>(s[at + i]);
  return value;
}

int paeth(int a, int b, int c) {
  const int p = a + b - c, pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
  return pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
}

// Decodes an 8-bit RGBA, non-interlaced PNG, checking every chunk's CRC, the chunk order
// and that the image data inflates to exactly one filtered scanline per row.
Rgba decode_rgba_png(std::string_view png) {
  Rgba out;
  if (png.substr(0, 8) != std::string_view("\x89PNG\r\n\x1a\n", 8)) return out.error = "no PNG signature", out;
  std::string idat;
  bool ended = false;
  for (std::size_t at = 8; !ended;) {
    if (png.size() - at < 12) return out.error = "truncated chunk", out;
    const std::uint32_t length = be32(png, at);
    if (length > png.size() - at - 12) return out.error = "chunk runs past the end", out;
    const std::string_view type = png.substr(at + 4, 4), data = png.substr(at + 8, length);
    const auto crc = crc32(0, reinterpret_cast<const Bytef*>(png.data() + at + 4), length + 4);
    if (crc != be32(png, at + 8 + length)) return out.error = "bad CRC in " + std::string(type), out;
    if ((at == 8) != (type == "IHDR")) return out.error = "IHDR is not the first chunk", out;
    if (type == "IHDR") {
      if (length != 13) return out.error = "IHDR of another size", out;
      out.width = static_cast<int>(be32(data, 0));
      out.height = static_cast<int>(be32(data, 4));
      if (data.substr(8) != std::string_view("\x08\x06\x00\x00\x00", 5))
        return out.error = "not 8-bit RGBA, standard compression and filters, non-interlaced", out;
    } else if (type == "IDAT") {
      idat.append(data);
    } else if (type == "IEND") {
      ended = true;
      if (at + 12 != png.size()) return out.error = "bytes after IEND", out;
    }
    at += 12 + length;
  }
  if (out.width <= 0 || out.height <= 0 || out.width > 4096 || out.height > 4096) return out.error = "bad size", out;
  const std::size_t stride = static_cast<std::size_t>(out.width) * 4;
  const std::size_t expected = (stride + 1) * out.height;
  std::vector<std::uint8_t> raw(expected + 1);  // one spare byte: more data than rows shows as a longer result
  uLongf got = raw.size();
  if (uncompress(raw.data(), &got, reinterpret_cast<const Bytef*>(idat.data()), idat.size()) != Z_OK)
    return out.error = "image data does not inflate", out;
  if (got != expected) return out.error = "image data inflates to " + std::to_string(got) + " bytes", out;
  out.bytes.assign(stride * out.height, 0);
  for (int y = 0; y < out.height; ++y) {
    const std::uint8_t filter = raw[y * (stride + 1)];
    const std::uint8_t* in = &raw[y * (stride + 1) + 1];
    std::uint8_t* row = &out.bytes[y * stride];
    const std::uint8_t* up = y > 0 ? row - stride : nullptr;
    for (std::size_t i = 0; i < stride; ++i) {
      const int a = i >= 4 ? row[i - 4] : 0, b = up ? up[i] : 0, c = up && i >= 4 ? up[i - 4] : 0;
      const int predictor =
          filter == 0 ? 0 : filter == 1 ? a : filter == 2 ? b : filter == 3 ? (a + b) / 2 : paeth(a, b, c);
      if (filter > 4) return out.error = "unknown row filter " + std::to_string(filter), out;
      row[i] = static_cast<std::uint8_t>(in[i] + predictor);
    }
  }
  return out;
}

struct Button {
  EmbeddedPicture which;
  const char* name;
  int width;
};

constexpr Button kButtons[] = {
    {EmbeddedPicture::help, "help", 26},         {EmbeddedPicture::main_menu, "main menu", 26},
    {EmbeddedPicture::minimise, "minimise", 26}, {EmbeddedPicture::maximise, "maximise", 26},
    {EmbeddedPicture::restore, "restore", 26},   {EmbeddedPicture::close, "close", 38},
};

TEST(TitleButtonPictures, DecodeToLightCentredGlyphsOfTheButtonSizes) {
  for (const Button& button : kButtons) {
    SCOPED_TRACE(button.name);
    const Rgba picture = decode_rgba_png(embedded_picture(button.which));
    ASSERT_EQ(picture.error, "");
    EXPECT_EQ(picture.width, button.width);
    EXPECT_EQ(picture.height, 18);
    // The glyph: its solid pixels light, in the band of rows 3 to 14 and centred across; the
    // border clear, so the glyph keeps away from the separators and the close button's
    // rounded corner.
    int solid = 0, clear = 0;
    double sum_x = 0;
    for (int y = 0; y < picture.height; ++y) {
      for (int x = 0; x < picture.width; ++x) {
        const std::uint8_t* p = picture.at(x, y);
        if (p[3] == 0) ++clear;
        if (x < 2 || y < 2 || x >= picture.width - 2 || y >= picture.height - 2) {
          EXPECT_EQ(p[3], 0) << "at " << x << "," << y;
        }
        if (p[3] == 255) {
          ++solid;
          EXPECT_GE(std::min({p[0], p[1], p[2]}), 230) << "at " << x << "," << y;
          sum_x += x + 0.5;
          EXPECT_TRUE(y >= 3 && y <= 14) << "at " << x << "," << y;
        }
      }
    }
    ASSERT_GT(solid, 8);
    EXPECT_GT(clear, picture.width * picture.height / 2);
    EXPECT_NEAR(sum_x / solid, picture.width / 2.0, 1.0);
  }
}

TEST(TitleButtonPictures, EachButtonHasItsOwnPicture) {
  for (const Button& a : kButtons) {
    for (const Button& b : kButtons) {
      if (&a != &b) {
        EXPECT_NE(embedded_picture(a.which), embedded_picture(b.which)) << a.name << " / " << b.name;
      }
    }
  }
  EXPECT_TRUE(embedded_picture(static_cast<EmbeddedPicture>(99)).empty());
}

TEST(TitleButtonPictures, DecoderRefusesDamagedPictures) {
  const std::string good(embedded_picture(EmbeddedPicture::close));
  ASSERT_EQ(decode_rgba_png(good).error, "");
  std::string flipped = good;
  flipped[good.size() / 2] ^= 0x10;  // inside the image data: its CRC no longer matches
  EXPECT_NE(decode_rgba_png(flipped).error, "");
  EXPECT_NE(decode_rgba_png(good.substr(0, good.size() - 12)).error, "");  // no IEND
}

std::string read_file(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Runs the generator into a scratch folder and compares its output with the committed file.
void expect_generated(const std::string& generator, const std::string& committed_file) {
  const std::string python = BN_TEST_PYTHON3;
  if (python.empty() || !std::filesystem::exists(python)) {
    GTEST_SKIP() << "python3 was not found; the embedded pictures were not compared with their generator";
  }
  const std::filesystem::path source = BN_TEST_SOURCE_DIR;
  const bn::test::ScratchDir dir("generated-pictures");
  const std::filesystem::path fresh = dir.path() / std::filesystem::path(committed_file).filename();
  const std::string command =
      "\"" + python + "\" \"" + (source / generator).string() + "\" \"" + fresh.string() + "\"";
  ASSERT_EQ(std::system(command.c_str()), 0) << command;
  const std::string committed = read_file(source / committed_file);
  ASSERT_FALSE(committed.empty());
  EXPECT_TRUE(read_file(fresh) == committed)
      << committed_file << " is out of date; run python3 " << generator << " " << committed_file;
}

TEST(TitleButtonPictures, EmbeddedBytesAreWhatTheGeneratorMakes) {
  expect_generated("tools/title_buttons/make_title_buttons.py", "skin/generated/title_buttons.inc");
}

TEST(MessageBoxClosePicture, EmbeddedBytesAreWhatTheGeneratorMakes) {
  expect_generated("tools/box_close/make_box_close.py", "resources/box_close.inc");
}

}  // namespace
