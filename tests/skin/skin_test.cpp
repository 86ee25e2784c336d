// The skin engine's Windows side under Wine: start-up, the skin picture and mean colour
// through GDI+, the memory-DC registry's releases, both text renderers' reach, the
// tooltip wrapper against a real tooltip control, and the window record's lookups and
// layouts on real windows.
#include <gtest/gtest.h>
#include <windows.h>

#include <commctrl.h>

#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "platform/win32/properties.h"
#include "skin/drawing.h"
#include "skin/fade_bands.h"
#include "skin/memory_dc.h"
#include "skin/picture_cache.h"
#include "skin/skinning.h"
#include "skin/theme.h"
#include "skin/tooltip.h"
#include "skin/window_record.h"
#include "skin_controls/records.h"
#include "tests/skin/support.h"

namespace bn::skin {
namespace {

using namespace bn::gdiplus;
using namespace bn::test;
using testing::HostWindow;
using testing::image_of;

// An ARGB pixel as the COLORREF the engine would read from it.
Colorref colorref_of(Argb pixel) { return argb_to_colorref(pixel); }
// The way back from colorref_of: it turns an expected COLORREF into the pixel form Image::at
// gives, so that a colour handed to the engine can be compared with what was painted. The two
// orders differ: 0x00C08040 has its red, 0x40, in the lowest byte, while an ARGB pixel has blue
// there.
Argb opaque(Colorref colour) { return argb(colour); }

// Starts the engine while GDI+ is already running, checks the defaults and the registered shadow
// class, then starts it again. The token read first is the measure: a start that brought up GDI+
// afresh would change it.
TEST(EngineStartUp, GlobalsIconShadowClassAndToken) {
  const std::uintptr_t token = gdiplus_token();
  ASSERT_NE(token, 0u);
  EXPECT_EQ(init_skin_engine(), 0);
  EXPECT_EQ(gdiplus_token(), token);  // the running GDI+ is kept
  EXPECT_EQ(theme_colour, 0xDDCA22u);
  EXPECT_EQ(first_size_pending, 1);
  EXPECT_EQ(skin_children_enabled, 1);
  EXPECT_EQ(control_wash_alpha, 160);
  EXPECT_EQ(transparent_controls_enabled, 0);
  EXPECT_EQ(trackbar_frame_enabled, 1);
  EXPECT_EQ(list_focus_frame_enabled, 1);
  EXPECT_EQ(skin_background_colour, 0u);
  EXPECT_EQ(skin_picture_mode, 0);
  EXPECT_TRUE(skin_picture.empty());
  EXPECT_NE(app_icon, nullptr);

  // GetClassInfoExA wants cbSize filled in beforehand. The class is looked up under the program's
  // own module handle, so this also checks which module it was registered for.
  WNDCLASSEXA shadow{};
  shadow.cbSize = sizeof shadow;
  ASSERT_TRUE(GetClassInfoExA(GetModuleHandleA(nullptr), kShadowClassName, &shadow));
  EXPECT_EQ(shadow.style, static_cast<UINT>(CS_VREDRAW | CS_HREDRAW | CS_DBLCLKS));
  EXPECT_EQ(shadow.hIcon, app_icon);

  EXPECT_EQ(init_skin_engine(), 0);  // a second start changes nothing
  EXPECT_EQ(gdiplus_token(), token);

  // A second argument of 0 becomes the wash alpha and makes controls transparent, and the third,
  // left out, keeps the trackbar frame on. With std::nullopt in second place, as in the next call,
  // the alpha goes back to 160 and controls are opaque again.
  set_engine_options(1, 0);
  EXPECT_EQ(control_wash_alpha, 0);
  EXPECT_EQ(transparent_controls_enabled, 1);
  EXPECT_EQ(trackbar_frame_enabled, 1);
  set_engine_options(0, std::nullopt, 0);
  EXPECT_EQ(skin_children_enabled, 0);
  EXPECT_EQ(control_wash_alpha, 160);
  EXPECT_EQ(transparent_controls_enabled, 0);
  EXPECT_EQ(trackbar_frame_enabled, 0);
  // Turns transparency on first: the call before left it off and the alpha at 160, so without this
  // line the checks after the restart would pass even if the start reset nothing.
  set_engine_options(1, 0);
  init_skin_engine();  // a fresh start leaves controls opaque until a window's set-up
  EXPECT_EQ(transparent_controls_enabled, 0);
  EXPECT_EQ(control_wash_alpha, 160);
}

// The picture is one flat colour, so a difference at a sampled point comes from the bands. The
// samples sit on the last row and on the outermost column of the faded side, where the band colour
// should be all but reached, and at points both bands leave alone.
TEST(SkinPicture, FadedBandsOfAFlatPicture) {
  const Argb flat = rgb(0x30, 0x60, 0x90);
  const Colorref band = 0x00C08040;  // red 0x40, green 0x80, blue 0xC0
  const Bytes source = png_bytes(Image(1024, 768, flat));
  for (const int side : {kFadeRightAndBottom, kFadeLeftAndBottom}) {
    SCOPED_TRACE(side);
    const Bytes png = build_skin_picture(source, std::nullopt, band, side);
    ASSERT_FALSE(png.empty());
    GdipBitmap out;
    ASSERT_TRUE(out.create_from_bytes(png));
    EXPECT_EQ(out.get_raw_format(), kFormatPng);
    ASSERT_EQ(out.get_width(), 1024);
    ASSERT_EQ(out.get_height(), 768);
    const Image picture = image_of(out);
    save_png(picture, side == kFadeRightAndBottom ? "skin_picture_right" : "skin_picture_left");
    EXPECT_TRUE(flat_near(picture, 500, 100, flat, 2));
    EXPECT_TRUE(colour_near(picture.at(100, 767), opaque(band), 8, true));
    if (side == kFadeRightAndBottom) {
      EXPECT_TRUE(flat_near(picture, 700, 100, flat, 2));  // before the right band starts
      EXPECT_TRUE(colour_near(picture.at(1023, 100), opaque(band), 8, true));
    } else {
      EXPECT_TRUE(colour_near(picture.at(0, 100), opaque(band), 8, true));
      EXPECT_TRUE(flat_near(picture, 1000, 100, flat, 2));
    }
  }
  // Bytes that are no image, and no bytes at all, give an empty result, which callers can test for
  // in place of an error code.
  EXPECT_TRUE(build_skin_picture(Bytes{1, 2, 3, 4}, std::nullopt, band).empty());
  EXPECT_TRUE(build_skin_picture(Bytes{}, std::nullopt, band).empty());
}

// The bands blended here over an opaque picture are GDI+'s own fill, pixel for pixel, at
// the skins' size and at odd sizes, default and given bands (none, wider than the
// picture), both sides; a picture not wholly opaque is left to GDI+.
TEST(SkinPicture, QuickFadeBandsAreWhatGdiplusFills) {
  // An absent band asks for the default width, 0 for none; 200 on the 60 x 50 picture is the one
  // wider than the picture.
  struct Case {
    int width, height;
    std::optional<int> band;
    int side;
    Colorref colour;
  };
  // A fixed seed gives the same pixels on each run, so a failure can be repeated. The arithmetic
  // is unsigned and wraps at 32 bits by design.
  std::uint32_t seed = 12345;
  // Shifting out the low byte, the least random part of such a generator, leaves 24 bits. They
  // fill red, green and blue exactly and leave the alpha byte zero for the 0xFF ORed in below.
  const auto noise = [&] { return (seed = seed * 1103515245u + 12345u) >> 8; };
  for (const Case& c : {Case{1024, 768, std::nullopt, kFadeRightAndBottom, 0x51AE51},
                        Case{1024, 768, std::nullopt, kFadeLeftAndBottom, 0x203040},
                        Case{333, 97, std::nullopt, kFadeRightAndBottom, 0xFFFFFF}, Case{97, 333, 40, kFadeLeftAndBottom, 0},
                        Case{120, 90, 0, kFadeRightAndBottom, 0x808080}, Case{60, 50, 200, kFadeRightAndBottom, 0x0000FF}}) {
    SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height) + " side " + std::to_string(c.side));
    DecodedPicture gdiplus{c.width, c.height, {}, true};
    for (int i = 0; i < c.width * c.height; ++i) gdiplus.pixels.push_back(0xFF000000u | noise());
    // The copy has to be made before either side draws: GDI+ paints into the pixels of the first
    // picture itself, and both must start from the same noise.
    DecodedPicture quick = gdiplus;
    const FadePlan plan = plan_fade_bands(c.width, c.height, c.band, c.side);
    ASSERT_TRUE(fade_bands_quickly(quick, plan, c.colour));
    {
      // The inner block ends the Graphics and then the bitmap, in reverse order of declaration,
      // before the pixels they were drawing into are compared.
      GdipBitmap bitmap;
      GdipGraphics graphics;
      ASSERT_TRUE(wrap_pixels(gdiplus, bitmap) && graphics.create_from_image(bitmap));
      fade_bands_by_gdiplus(graphics, plan, c.colour);
    }
    // Differences are counted and checked once, so a failure prints one number and not a line for
    // each of up to 786,432 pixels.
    int differing = 0;
    for (std::size_t i = 0; i < quick.pixels.size(); ++i) differing += quick.pixels[i] != gdiplus.pixels[i];
    EXPECT_EQ(differing, 0);
  }
  // Alpha 0x80 throughout, with the last member false to say the picture is not opaque. The quick
  // path must refuse it and leave the pixels as they were, or GDI+ would afterwards fill over a
  // half-faded picture.
  DecodedPicture clear{64, 48, std::vector<std::uint32_t>(64 * 48, 0x80FFFFFFu), false};
  EXPECT_FALSE(fade_bands_quickly(clear, plan_fade_bands(64, 48, std::nullopt), 0x51AE51));
  EXPECT_EQ(clear.pixels, std::vector<std::uint32_t>(64 * 48, 0x80FFFFFFu));
}

// set_skin keeps the faded picture's pixels for the first paint: they are what GDI+ decodes
// from skin_picture, in the format and at the resolution of GDI+'s own PNGs.
TEST(SkinPicture, KeptPixelsAreWhatTheBytesDecodeTo) {
  const testing::SavedTheme saved;
  Image picture(320, 240);
  // Red follows x, green follows y and blue the low byte of their product, so a shifted row or
  // swapped channels would show up as differing pixels. The scaling stays within a byte: at x =
  // 319, 319 * 255 / 320 is 254.
  for (int y = 0; y < picture.height; ++y)
    for (int x = 0; x < picture.width; ++x) picture.set(x, y, rgb(x * 255 / 320, y * 255 / 240, (x * y) & 0xFF));
  for (const int mode : {kPictureTopLeft, kPictureRightAligned}) {
    SCOPED_TRACE(mode);
    set_skin("", jpeg_bytes(picture, 90), std::nullopt, 0x51AE51, mode);
    // The kept pixels are found by the encoded bytes they belong to. Null would mean that set_skin
    // kept nothing for this picture, and the comparison below would have nothing to read.
    const PictureRef kept = decoded_picture(skin_picture);
    ASSERT_NE(kept, nullptr);
    GdipBitmap decoded;
    ASSERT_TRUE(decoded.create_from_bytes(skin_picture));
    EXPECT_EQ(decoded.get_pixel_format(), kPixelFormat32bppArgb);
    ASSERT_EQ(decoded.get_width(), kept->width);
    ASSERT_EQ(decoded.get_height(), kept->height);
    int differing = 0;
    for (int y = 0; y < kept->height; ++y)
      for (int x = 0; x < kept->width; ++x)
        if (decoded.get_pixel(x, y) != kept->pixels[static_cast<std::size_t>(y) * kept->width + x]) ++differing;
    EXPECT_EQ(differing, 0);

    // The expected resolution is taken from a PNG that GDI+ writes here and now, not from a fixed
    // number, so the check holds whatever resolution GDI+ gives a new bitmap.
    GdipBitmap blank;
    ASSERT_TRUE(blank.create_blank(8, 8));
    GdipBitmap own_png;
    ASSERT_TRUE(own_png.create_from_bytes(blank.save_to_bytes(kFormatPng)));
    EXPECT_EQ(decoded.get_horizontal_resolution(), own_png.get_horizontal_resolution());
    EXPECT_EQ(decoded.get_vertical_resolution(), own_png.get_vertical_resolution());
  }
}

// Two 200 x 150 pictures of different gradients, the skins of the preparation tests.
std::pair<Image, Image> two_gradients() {
  Image first(200, 150), second(200, 150);
  for (int y = 0; y < 150; ++y)
    for (int x = 0; x < 200; ++x) {
      // Coordinates serve directly as channel values, which works because 199 and 149 both fit in
      // a byte. The two pictures use them in different channels, so a skin made from the wrong one
      // is noticed.
      first.set(x, y, rgb(x, y, 90));
      second.set(x, y, rgb(30, x, y));
    }
  return {std::move(first), std::move(second)};
}

// A skin prepared ahead on the worker is what set_skin makes by itself; work prepared for
// other arguments is never taken.
TEST(SkinPicture, PreparedAheadIsWhatSetSkinMakes) {
  const testing::SavedTheme saved;
  const auto [first, second] = two_gradients();
  const Bytes a = jpeg_bytes(first, 90), b = jpeg_bytes(second, 90);
  // A snapshot by value of the globals set_skin writes. It has to be a copy, since the next
  // set_skin call overwrites them.
  struct Made {
    Bytes picture;
    Colorref background, theme;
    int mode;
  };
  const auto made = [] { return Made{skin_picture, skin_background_colour, theme_colour, skin_picture_mode}; };
  const auto expect_same = [](const Made& x, const Made& y) {
    EXPECT_TRUE(x.picture == y.picture);
    EXPECT_EQ(x.background, y.background);
    EXPECT_EQ(x.theme, y.theme);
    EXPECT_EQ(x.mode, y.mode);
  };
  // Baseline for the leak check at the end, compared once prepared work, the current skin and the
  // kept pixels have all been let go.
  const long objects = gdip_live_objects();
  for (const std::optional<int> mode : {std::optional<int>(kPictureTopLeft), std::optional<int>(kPictureRightAligned),
                                        std::optional<int>(), std::optional<int>(kPictureStretched)}) {
    SCOPED_TRACE(mode.value_or(-1));
    set_skin("", a, std::nullopt, 0x51AE51, mode);
    const Made alone = made();
    // Replaces the skin by a plain background between the two runs. Otherwise a set_skin that did
    // nothing would still pass, on the globals left from the first run.
    set_skin("", {}, 0x102030);

    prepare_skin(a, std::nullopt, mode);
    set_skin("", a, std::nullopt, 0x51AE51, mode);
    expect_same(made(), alone);
    // Kept pixels are asked for in the two modes of the faded pictures; with no mode, or with the
    // stretched one, the results are compared and nothing is claimed about kept pixels.
    if (mode && *mode <= kPictureRightAligned) {
      EXPECT_NE(decoded_picture(skin_picture), nullptr);
    }

    // Other bytes, another background or another mode: the call does its own work.
    for (const auto& [bytes, background, other_mode] :
         {std::tuple{b, std::optional<Colorref>(), mode}, std::tuple{a, std::optional<Colorref>(0x0000FF), mode},
          std::tuple{a, std::optional<Colorref>(), std::optional<int>(kPictureCentred)}}) {
      // Each round prepares work that differs from the coming call in one argument, then makes the
      // call with the usual ones. If the match overlooked that argument, the wrong picture or
      // colour would turn up in the snapshot.
      set_skin("", {}, 0x102030);
      prepare_skin(bytes, background, other_mode);
      set_skin("", a, std::nullopt, 0x51AE51, mode);
      expect_same(made(), alone);
    }
  }
  // Work nobody takes is dropped; it holds nothing afterwards.
  prepare_skin(b, std::nullopt, kPictureTopLeft);
  // Nothing has called set_skin for this last piece of work, so it has to be dropped explicitly
  // before objects are counted; the skin and its kept pixels follow for the same reason.
  drop_prepared_skin();
  set_skin("", {}, 0x102030);
  release_decoded_pictures();
  EXPECT_EQ(gdip_live_objects(), objects);
}

// Skins prepared ahead from their files give set_skin what it makes by itself, each as
// often as it is chosen; a file that does not decode, or one never listed, is no result.
TEST(SkinPicture, PreparedAheadFromFilesIsWhatSetSkinMakes) {
  const testing::SavedTheme saved;
  const auto [first, second] = two_gradients();
  // The third is the second picture at another JPEG quality: nearly the same to look at but
  // different bytes, and in none of the files. It must get its own result and not that of b.jpg.
  const Bytes a = jpeg_bytes(first, 90), b = jpeg_bytes(second, 90), c = jpeg_bytes(second, 60);
  const Bytes garbage{0x47, 0x41, 0x52, 0x42, 0x41, 0x47, 0x45};
  const ScratchDir dir("skins-ahead");
  for (const auto& [name, bytes] : {std::pair{"a.jpg", &a}, std::pair{"b.jpg", &b}, std::pair{"bad.jpg", &garbage}})
    ASSERT_TRUE(dir.write(name, std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size())));
  // The missing file and the one that does not decode stand before b.jpg, so this also checks that
  // a bad entry does not stop the ones after it.
  const std::vector<std::string> files{dir.file("a.jpg"), dir.file("missing.jpg"), dir.file("bad.jpg"),
                                       dir.file("b.jpg")};
  const long objects = gdip_live_objects();
  for (const int mode : {kPictureTopLeft, kPictureRightAligned}) {
    SCOPED_TRACE(mode);
    std::vector<Bytes> alone;
    // The reference results come first, from set_skin with nothing prepared: alone[0] is for a,
    // alone[1] for b and alone[2] for c.
    for (const Bytes* bytes : {&a, &b, &c}) {
      set_skin("", *bytes, std::nullopt, 0x51AE51, mode);
      alone.push_back(skin_picture);
    }
    set_skin("", {}, 0x102030);
    prepare_skins_ahead(files, std::nullopt, mode);
    // Two rounds, because taking a result must not use it up. The order also differs from that of
    // the files, with b chosen before a.
    for (int round = 0; round < 2; ++round)
      for (const auto& [bytes, made] : {std::pair{&b, &alone[1]}, std::pair{&a, &alone[0]}, std::pair{&c, &alone[2]}}) {
        prepare_skin(*bytes, std::nullopt, mode);
        // Asked between prepare_skin and set_skin, while the prepared work is still waiting to be
        // taken. For c, which no file holds, this must come out true as well.
        ASSERT_TRUE(prepared_skin_readable());
        set_skin("", *bytes, std::nullopt, 0x51AE51, mode);
        EXPECT_TRUE(skin_picture == *made);
        const PictureRef kept = decoded_picture(skin_picture);
        ASSERT_NE(kept, nullptr);
        GdipBitmap decoded;
        ASSERT_TRUE(decoded.create_from_bytes(skin_picture));
        // One sample stands for the whole picture: rows are 200 pixels wide with no padding, so
        // (150, 140) is at index 140 * 200 + 150 = 28150.
        EXPECT_EQ(decoded.get_pixel(150, 140), kept->pixels[140 * 200 + 150]);
      }
    prepare_skin(garbage, std::nullopt, mode);
    EXPECT_FALSE(prepared_skin_readable());
    drop_prepared_skin();
    // Another background: the call's own work.
    prepare_skin(a, 0x0000FF, mode);
    // The same picture is made with a given background and straight afterwards without one. The
    // second result must equal alone[0], so neither may be handed out for the other.
    set_skin("", a, 0x0000FF, 0x51AE51, mode);
    set_skin("", a, std::nullopt, 0x51AE51, mode);
    EXPECT_TRUE(skin_picture == alone[0]);
  }
  // With the results from the files gone, preparing a single skin must still work. The clean-up
  // then has to bring the object count back to its start.
  drop_skins_prepared_ahead();
  prepare_skin(b, std::nullopt, kPictureTopLeft);
  set_skin("", b, std::nullopt, 0x51AE51, kPictureTopLeft);
  set_skin("", {}, 0x102030);
  release_decoded_pictures();
  EXPECT_EQ(gdip_live_objects(), objects);
}

TEST(MeanColour, SameSamplesAsThePortableMean) {
  // Four quadrants of different colours, so a mean sampled at other points or from part of the
  // picture would come out differently. The expected value runs the portable mean over the same
  // pixels before encoding; PNG loses nothing, so they must agree exactly.
  Image quadrants(1024, 768, rgb(0xFF, 0, 0));
  quadrants.fill(512, 0, 512, 384, rgb(0, 0xFF, 0));
  quadrants.fill(0, 384, 512, 384, rgb(0, 0, 0xFF));
  quadrants.fill(512, 384, 512, 384, rgb(0x80, 0x80, 0x80));
  const Colorref expected =
      mean_of_samples(1024, 768, [&](int x, int y) { return colorref_of(quadrants.at(x, y)); });
  const Bytes png = png_bytes(quadrants);
  EXPECT_EQ(mean_colour(png), expected);
  EXPECT_EQ(mean_colour(png), expected);
  // 0xFF000000 stands for "no mean". It cannot be mistaken for black, which is 0, because a
  // COLORREF made of red, green and blue has a zero top byte. A second argument of 0 gives the
  // same answer, even for a good picture.
  EXPECT_EQ(mean_colour(Bytes{0x47, 0x41, 0x52, 0x42, 0x41, 0x47, 0x45}), 0xFF000000u);
  EXPECT_EQ(mean_colour(Bytes{}), 0xFF000000u);
  EXPECT_EQ(mean_colour(png, 0), 0xFF000000u);
}

// The mean reads the pixels converted in one go; each is what GDI+ gives for it alone, in
// every format a skin picture may come in.
TEST(MeanColour, WhatGdiplusGivesPixelByPixel) {
  Image picture(640, 480);
  for (int y = 0; y < picture.height; ++y)
    for (int x = 0; x < picture.width; ++x)
      picture.set(
          x, y,
          (static_cast<Argb>(0x40 + (x + y) % 0xC0) << 24) | (rgb(x * 255 / 640, y * 255 / 480, 0x90) & 0xFFFFFF));
  // A GIF frame holds at most 256 colours, so it gets a picture of two in place of the gradient.
  Image few(64, 48, rgb(0x10, 0x20, 0x30));
  few.fill(0, 0, 32, 48, rgb(0xC0, 0x80, 0x40));
  struct Case {
    const char* name;
    Bytes bytes;
  };
  const Case cases[] = {{"PNG with alpha", png_bytes(picture)},
                        {"JPEG", jpeg_bytes(picture, 80)},
                        {"BMP", bmp_bytes(picture)},
                        {"GIF", gif_bytes({few})}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GdipBitmap decoded;
    ASSERT_TRUE(decoded.create_from_bytes(c.bytes));
    // The reference is read from the decoded image and not from the source picture, so what JPEG
    // loses in encoding does not count as a difference.
    const Colorref expected = mean_of_samples(decoded.get_width(), decoded.get_height(),
                                              [&](int x, int y) { return colorref_of(decoded.get_pixel(x, y)); });
    EXPECT_EQ(mean_colour(c.bytes), expected);
  }
}

TEST(MemoryDcs, DeletedThroughTheRegistryOnly) {
  EXPECT_EQ(create_dib32(0, 10), nullptr);
  EXPECT_EQ(create_dib32(10, -1), nullptr);
  // Counts are compared with their values at the start, not with zero, so entries left by other
  // tests do not matter.
  const std::size_t start = memory_dc_count();
  const long engine_objects = engine_gdi_objects();

  HDC dc = CreateCompatibleDC(nullptr);
  HBITMAP first = create_dib32(32, 16);
  HBITMAP second = create_dib32(32, 16);
  ASSERT_TRUE(dc && first && second);
  BITMAP info{};
  ASSERT_TRUE(GetObjectA(first, sizeof info, &info));
  EXPECT_EQ(info.bmBitsPixel, 32);
  // SelectObject returns the bitmap the DC had before. The registry is given it because a bitmap
  // cannot be deleted while it is selected; the old one has to go back in first.
  const HGDIOBJ previous = SelectObject(dc, first);
  register_memory_dc(dc, first, previous);
  // Selecting the second bitmap releases the first from the DC. The registration after it still
  // passes the DC's original bitmap as previous, not the first one, which the caller is about to
  // delete.
  SelectObject(dc, second);
  register_memory_dc(dc, second, previous);  // the second registration replaces the first
  EXPECT_EQ(memory_dc_count(), start + 1);
  EXPECT_EQ(engine_gdi_objects(), engine_objects + 3);  // two bitmaps and the DC

  EXPECT_TRUE(delete_memory_dc(dc));
  EXPECT_EQ(GetObjectType(dc), 0u);
  EXPECT_EQ(GetObjectType(second), 0u);
  EXPECT_NE(GetObjectType(first), 0u);  // not the DC's any more: the caller's
  DeleteObject(first);
  EXPECT_EQ(engine_gdi_objects(), engine_objects);
  // The entry went with the first deletion, so a repeated call reports false and does not touch a
  // dead handle's count.
  EXPECT_FALSE(delete_memory_dc(dc));
  EXPECT_EQ(memory_dc_count(), start);

  EXPECT_FALSE(delete_memory_dc(nullptr));
  // A DC that was not registered is refused and left alive, so its creator still has to delete it.
  HDC stranger = CreateCompatibleDC(nullptr);
  EXPECT_FALSE(delete_memory_dc(stranger));
  EXPECT_EQ(GetObjectType(stranger), static_cast<DWORD>(OBJ_MEMDC));
  DeleteDC(stranger);
  // A null DC adds no entry. The bitmap handle is already dead here and merely fills the
  // parameter.
  register_memory_dc(nullptr, second, previous);
  EXPECT_EQ(memory_dc_count(), start);
}

// Draws with the renderer on a white canvas and checks that something was drawn and that
// nothing changed outside the layout grown by two pixels.
void expect_drawn_within(const char* name, const std::function<bool(GdipGraphics&, const RectF&)>& draw) {
  // With the two pixels of margin, the permitted area is x from 38 up to but not including 162,
  // and y from 18 up to 46. The 220 x 70 canvas leaves room on all sides for stray pixels to be
  // seen.
  const RectF layout{40, 20, 120, 24};
  GdipBitmap canvas;
  ASSERT_TRUE(canvas.create_blank(220, 70));
  {
    // The Graphics ends with this block, so drawing is finished before the canvas is read.
    GdipGraphics graphics;
    ASSERT_TRUE(graphics.create_from_image(canvas));
    ASSERT_TRUE(graphics.clear(kWhite));
    EXPECT_TRUE(draw(graphics, layout));
  }
  const Image picture = image_of(canvas);
  save_png(picture, name);
  int inside = 0, outside = 0;
  for (int y = 0; y < picture.height; ++y) {
    for (int x = 0; x < picture.width; ++x) {
      // Whatever differs from the white canvas counts as drawn. Pure white output is therefore
      // invisible to this check, and a renderer under test needs at least one other colour.
      if (picture.at(x, y) == kWhite) continue;
      const bool within =
          x >= layout.x - 2 && x < layout.x + layout.width + 2 && y >= layout.y - 2 && y < layout.y + layout.height + 2;
      ++(within ? inside : outside);
    }
  }
  EXPECT_GT(inside, 0) << name;
  EXPECT_EQ(outside, 0) << name;
}

TEST(TextRenderers, DrawOnlyAroundTheirLayout) {
  expect_drawn_within("text_glow", [](GdipGraphics& g, const RectF& layout) {
    return draw_text_glow(g, "宝宝取名软件", layout, 0x000000, 0x2020E0);
  });
  // The first colour is the canvas's own white, so the pixels counted here are owed to the black.
  expect_drawn_within("text_plain", [](GdipGraphics& g, const RectF& layout) {
    return draw_text_plain(g, "宝宝取名软件", layout, 0xFFFFFF, 0x000000);
  });
  // The canvas and graphics are valid, so the refusal below comes from the last argument being 0
  // and not from a failed set-up.
  GdipBitmap canvas;
  ASSERT_TRUE(canvas.create_blank(8, 8));
  GdipGraphics graphics;
  ASSERT_TRUE(graphics.create_from_image(canvas));
  EXPECT_FALSE(draw_text_glow(graphics, "字", {0, 0, 8, 8}, 0, 0, 0));  // no scale: nothing drawn
}

// The last point of a closed figure carries the close flag. The round rectangle must have it even
// with 0 as its last argument; the tab outline must not, so that its bottom edge stays open.
TEST(Outlines, PathsHoldTheirFigures) {
  GdipPath round;
  ASSERT_TRUE(round.create());
  EXPECT_TRUE(add_round_rect(round, 10, 10, 100, 50, 0));
  PathData data;
  ASSERT_TRUE(round.get_path_data(data));
  ASSERT_GT(data.count, 0);
  EXPECT_TRUE(data.types.back() & kPathPointTypeCloseSubpath);
  GdipPath tab;
  ASSERT_TRUE(tab.create());
  EXPECT_TRUE(add_tab_outline_top(tab, 5, 10, 60, 24, 6));
  ASSERT_TRUE(tab.get_path_data(data));
  EXPECT_FALSE(data.types.back() & kPathPointTypeCloseSubpath);
  // The outline starts and ends on the bottom edge: y is 10 + 24 = 34, and x goes from 5 to 5 + 60
  // = 65.
  EXPECT_EQ(data.points.front(), (PointF{5, 34}));
  EXPECT_EQ(data.points.back(), (PointF{65, 34}));
}

// Counts the thread's tooltip windows by class name, ignoring case as Windows does for class
// names. The callback captures nothing, so the counter travels through LPARAM, and returning TRUE
// keeps the enumeration going.
int tooltip_windows_of_this_thread() {
  int count = 0;
  EnumThreadWindows(
      GetCurrentThreadId(),
      [](HWND hwnd, LPARAM counter) {
        char name[64] = {};
        GetClassNameA(hwnd, name, sizeof name);
        if (lstrcmpiA(name, TOOLTIPS_CLASSA) == 0) ++*reinterpret_cast<int*>(counter);
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&count));
  return count;
}

// Builds the key for a tool: the control finds it by owner window and id together. The V1 size
// leaves out the later members of the structure, since older common controls reject the longer
// one.
TTTOOLINFOA tool_query(HWND owner, UINT_PTR id, char* text = nullptr) {
  TTTOOLINFOA info{};
  info.cbSize = TTTOOLINFOA_V1_SIZE;
  info.hwnd = owner;
  info.uId = id;
  info.lpszText = text;
  return info;
}

// The structure starts zeroed, so a tool the control does not know would show as an empty
// rectangle.
RECT tool_rect(const ToolTipWindow& tips, UINT_PTR id) {
  TTTOOLINFOA info = tool_query(tips.owner(), id);
  SendMessageA(tips.get_hwnd(), TTM_GETTOOLINFOA, 0, reinterpret_cast<LPARAM>(&info));
  return info.rect;
}

// The control writes into the local buffer through lpszText; returning a std::string copies the
// text before the buffer goes away.
std::string tool_text(const ToolTipWindow& tips, UINT_PTR id) {
  char text[256] = {};
  TTTOOLINFOA info = tool_query(tips.owner(), id, text);
  SendMessageA(tips.get_hwnd(), TTM_GETTEXTA, sizeof text, reinterpret_cast<LPARAM>(&info));
  return text;
}

bool same_rect(const RECT& a, const RECT& b) { return EqualRect(&a, &b) != 0; }

TEST(ToolTipWindow, ToolsTextsAndItsOwnWindow) {
  HostWindow owner(50, 50, 300, 200);
  ASSERT_TRUE(owner.get());
  // Taken before anything is created, so the later counts show exactly what this wrapper adds and
  // leaves behind.
  const int stray = tooltip_windows_of_this_thread();
  {
    ToolTipWindow tips;
    EXPECT_EQ(tips.get_tool_count(), 0);  // nothing before create
    ASSERT_NE(tips.create(owner), nullptr);
    EXPECT_FALSE(GetWindowLongPtrA(tips.get_hwnd(), GWL_STYLE) & TTS_BALLOON);
    EXPECT_EQ(SendMessageA(tips.get_hwnd(), TTM_GETMAXTIPWIDTH, 0, 0), kTooltipMaxWidth);

    // An empty optional asks for the owner's whole client area and comes back filled with it, here
    // 300 x 200.
    std::optional<RECT> whole;
    tips.add_tool(whole, "关闭", 1);
    ASSERT_TRUE(whole);
    EXPECT_TRUE(same_rect(*whole, RECT{0, 0, 300, 200}));
    EXPECT_EQ(tips.get_tool_count(), 1);
    EXPECT_TRUE(same_rect(tool_rect(tips, 1), RECT{0, 0, 300, 200}));
    tips.update_tool_text(1, "还原");
    EXPECT_EQ(tool_text(tips, 1), "还原");
    EXPECT_TRUE(same_rect(tool_rect(tips, 1), RECT{0, 0, 300, 200}));

    // An unknown id must neither add a tool nor move the existing one.
    tips.set_tool_rect(99, RECT{1, 2, 3, 4});
    EXPECT_EQ(tips.get_tool_count(), 1);
    EXPECT_TRUE(same_rect(tool_rect(tips, 1), RECT{0, 0, 300, 200}));
    tips.set_tool_rect(1, RECT{10, 10, 40, 30});
    EXPECT_TRUE(same_rect(tool_rect(tips, 1), RECT{10, 10, 40, 30}));
    tips.add_callback_tool(RECT{0, 0, 5, 5}, 2);
    EXPECT_EQ(tips.get_tool_count(), 2);
    tips.delete_tool(2);
    EXPECT_EQ(tips.get_tool_count(), 1);

    // A copy names the same window; neither going away releases it.
    const HWND first = tips.get_hwnd();
    {
      const ToolTipWindow copy = tips;
      EXPECT_EQ(copy.get_hwnd(), first);
    }
    EXPECT_TRUE(IsWindow(first));
    EXPECT_EQ(tooltip_windows_of_this_thread(), stray + 1);

    // A second create replaces the window instead of leaving it behind.
    ASSERT_NE(tips.create(owner, 5), nullptr);
    EXPECT_FALSE(IsWindow(first));
    EXPECT_TRUE(GetWindowLongPtrA(tips.get_hwnd(), GWL_STYLE) & TTS_BALLOON);
    // Tools do not carry over to the new window; after a second create they have to be added
    // again.
    EXPECT_EQ(tips.get_tool_count(), 0);
    EXPECT_EQ(tooltip_windows_of_this_thread(), stray + 1);

    // The window is released by this call and not by a wrapper going out of scope, as the copy
    // above showed. The handle then reads null, which is what the repeated call below finds.
    tips.destroy_tooltip();
    EXPECT_EQ(tips.get_hwnd(), nullptr);
    EXPECT_EQ(tooltip_windows_of_this_thread(), stray);
    tips.destroy_tooltip();  // twice is harmless
  }
  EXPECT_EQ(tooltip_windows_of_this_thread(), stray);
}

// Appends a record for the window, its "Hw_lbID" set as skinning sets it; removed at the end.
class RecordedWindow {
 public:
  // Record indices start at 1, so the table's size after the append is the new record's index, and
  // 0 is left to mean "none".
  explicit RecordedWindow(HWND hwnd) {
    SkinWindowRecord record;
    record.hwnd = hwnd;
    skin_window_table().push_back(std::move(record));
    index_ = static_cast<int>(skin_window_table().size());
    bn::win32::set_window_property(hwnd, kRecordIndexProperty, reinterpret_cast<HANDLE>(static_cast<INT_PTR>(index_)));
    hwnd_ = hwnd;
  }
  ~RecordedWindow() {
    // The order matters: the tooltip is destroyed while its record can still be looked up, and the
    // record is erased last. Erasing moves later records down by one, so guards have to end in the
    // reverse order of their creation, as nested locals do.
    if (SkinWindowRecord* r = window_record(index_)) r->tooltip.destroy_tooltip();
    bn::win32::remove_window_property(hwnd_, kRecordIndexProperty);
    skin_window_table().erase(skin_window_table().begin() + (index_ - 1));
  }
  int index() const { return index_; }
  // Looks the record up on each call. A reference taken from it should not be kept across changes
  // to the table.
  SkinWindowRecord& record() const { return *window_record(index_); }

 private:
  HWND hwnd_ = nullptr;
  int index_ = 0;
};

TEST(WindowRecord, LookupsGoToTheWindowItself) {
  // The checks below expect index 1, which holds only if no earlier test left a record behind.
  ASSERT_TRUE(skin_window_table().empty());
  HostWindow parent(100, 100, 300, 200);
  HostWindow control(10, 20, 100, 30, parent);
  HostWindow see_through(0, 0, 10, 10, parent, WS_EX_TRANSPARENT);
  {
    RecordedWindow skinned(parent);
    ASSERT_EQ(skinned.index(), 1);

    // The control sits at (10, 20) and is 100 x 30, so its right and bottom edges are at 110 and
    // 50. A window without a parent gives an empty rectangle.
    const RECT inside = rect_in_parent_client(control);
    EXPECT_TRUE(same_rect(inside, RECT{10, 20, 110, 50}));
    EXPECT_TRUE(same_rect(rect_in_parent_client(parent), RECT{0, 0, 0, 0}));

    EXPECT_EQ(find_window_record(parent), 1);
    EXPECT_EQ(find_window_record(control), 0);
    EXPECT_EQ(window_index_of(parent), 1);
    // A control's "Hw_lbID" is its place in a per-class list, never a window index.
    for (const INT_PTR value : {1, 0, 2, -1}) {
      // Value 1 is the telling case: record 1 exists but belongs to the parent, so the number
      // alone must not be accepted. The others fall outside the one-record table.
      bn::win32::set_window_property(control, kRecordIndexProperty, reinterpret_cast<HANDLE>(value));
      EXPECT_EQ(window_index_of(control), 0) << value;
    }
    EXPECT_EQ(window_record(0), nullptr);
    EXPECT_EQ(window_record(2), nullptr);

    // The same control is not found before its container record is added, is found at place 1
    // after it, and is not found under window index 2, which has no record.
    EXPECT_EQ(find_container_record(1, control), 0);
    bn::skin_controls::ContainerSkinRecord container;
    container.hwnd = control;
    skinned.record().container_records.push_back(container);
    EXPECT_EQ(find_container_record(1, control), 1);
    EXPECT_EQ(find_container_record(2, control), 0);

    EXPECT_EQ(has_transparent_exstyle(see_through), 1);
    EXPECT_EQ(has_transparent_exstyle(control), 0);
  }
  // The guard has gone, and with it both the property and the record, so the parent counts as not
  // skinned again.
  EXPECT_EQ(window_index_of(parent), 0);
}

TEST(WindowRecord, TitleButtonsAndTheirTools) {
  HostWindow window(0, 0, 600, 300);
  RecordedWindow skinned(window);
  SkinWindowRecord& r = skinned.record();
  r.title_buttons = builtin_title_buttons(false, false, true, true, true);
  ASSERT_EQ(r.title_buttons.size(), 3u);
  EXPECT_FALSE(r.title_buttons[1].restore_image.empty());
  // The strip width is set by hand, and the layout derives the positions from it and the 600-pixel
  // window: 600 - 95 + 1 = 506.
  r.title_strip_width = 95;
  ASSERT_NE(r.tooltip.create(window), nullptr);
  // Tool ids are the buttons' places counted from 1. The rectangles start empty and are filled in
  // by the layout.
  for (UINT_PTR g = 1; g <= 3; ++g) r.tooltip.add_tool(RECT{}, r.title_buttons[g - 1].tooltip_text, g);

  layout_title_buttons(skinned.index());
  EXPECT_EQ(r.title_strip_x, 506);
  EXPECT_EQ(r.title_strip_height, 22);
  // Buttons begin at 508, 535 and 562, and the last is 38 wide, so it ends at the window's edge,
  // 600. RectF holds a width and height, while the RECT below holds right and bottom edges.
  EXPECT_EQ(r.title_buttons[2].rect, (RectF{562, 1, 38, 18}));
  EXPECT_TRUE(same_rect(tool_rect(r.tooltip, 1), RECT{508, 1, 534, 19}));
  EXPECT_EQ(tool_text(r.tooltip, 3), "关闭");

  // A custom button in front: tool 1 now describes it.
  TitleButtonRecord custom;
  custom.tooltip_text = "换皮肤";
  r.title_buttons.insert(r.title_buttons.begin(), custom);
  r.title_strip_width += kTitleButtonPitch;
  // Four buttons need a fourth tool. Its text here is provisional: the layout rewrites texts by
  // position, so tool 1 takes the custom button's and tool 4 the one tool 3 had. The strip moves
  // left by one pitch, from 506 to 479.
  r.tooltip.add_tool(RECT{}, custom.tooltip_text, 4);
  layout_title_buttons(skinned.index());
  EXPECT_EQ(r.title_strip_x, 479);
  EXPECT_TRUE(same_rect(tool_rect(r.tooltip, 1), RECT{481, 1, 507, 19}));
  EXPECT_EQ(tool_text(r.tooltip, 1), "换皮肤");
  EXPECT_EQ(tool_text(r.tooltip, 4), "关闭");
}

TEST(WindowRecord, BottomBarFollowsTheClientSize) {
  HostWindow window(0, 0, 500, 400);
  RecordedWindow skinned(window);
  // A global the expected numbers depend on, set here so that the result does not hang on which
  // tests ran before.
  frame_border_width = kFrameBorderWidth;
  std::vector<StatusBarItem> items(3);
  items[0].width = 100;
  items[2].width = 80;
  items[1].text = "就绪";
  build_status_bar(skinned.index(), 25, items, true);
  SkinWindowRecord& r = skinned.record();
  // The bar is 500 - 2 * 3 = 494 wide and ends 4 pixels above the window's bottom: 400 - 4 - 25 =
  // 371.
  EXPECT_EQ(r.bar_rect, (Box{3, 371, 494, 25}));
  ASSERT_EQ(r.bar_item_rects.size(), 3u);
  // The item whose width was left at its default stretches: it starts after the first item, at 3 +
  // 100 = 103, and takes 494 - 100 = 394.
  EXPECT_EQ(r.bar_item_rects[1], (Box{103, 371, 394, 25}));
  EXPECT_EQ(r.bar_items[1].text, "就绪");
  layout_status_bar(skinned.index());
  EXPECT_EQ(r.bar_item_rects[2], (Box{497, 371, 80, 25}));

  // Changes the size alone. The layout is then called by hand, and the extra 100 pixels go to the
  // bar and its stretching item, while the fixed widths stay.
  SetWindowPos(window, nullptr, 0, 0, 600, 400, SWP_NOMOVE | SWP_NOZORDER);
  layout_status_bar(skinned.index());
  EXPECT_EQ(r.bar_rect, (Box{3, 371, 594, 25}));
  EXPECT_EQ(r.bar_item_rects[1], (Box{103, 371, 494, 25}));
  EXPECT_EQ(r.bar_item_rects[2].x, 597);

  // An empty list still gives one item, which stretches over the whole bar. The lower height moves
  // the top to 376 and leaves the bottom edge at 396, as 371 + 25 did.
  build_status_bar(skinned.index(), 20, {}, false);
  ASSERT_EQ(r.bar_items.size(), 1u);
  EXPECT_EQ(r.bar_items[0].width, kStretchingItem);
  EXPECT_EQ(r.bar_item_rects[0], (Box{3, 376, 594, 20}));
}

}  // namespace
}  // namespace bn::skin
