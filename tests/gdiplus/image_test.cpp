// Images, bitmaps and their memory streams: decoding from bytes, encoder lookup and
// saving, frames and delays, pixels and the GDI round trips.
#include <filesystem>

#include "tests/gdiplus/support.h"

namespace bn::gdiplus {
namespace {

using namespace testing;

TEST(HGlobalStream, CopiesAtMostTheBytesThereAre) {
  HGlobalStream s;
  const Bytes bytes = {1, 2, 3, 4, 5};
  ASSERT_NE(s.create_from_bytes(bytes), nullptr);
  EXPECT_EQ(s.get_size(), 5u);
  EXPECT_EQ(s.get_bytes(), bytes);
  // The second argument is an upper limit, so only the first two of five bytes are copied. Each
  // create call also replaces the stream made before it.
  ASSERT_NE(s.create_from_bytes(bytes, 2), nullptr);
  EXPECT_EQ(s.get_bytes(), (Bytes{1, 2}));
  ASSERT_NE(s.create_from_bytes(bytes, 1000), nullptr);  // never past the array
  EXPECT_EQ(s.get_bytes(), bytes);
  // No bytes still give a usable stream of size 0, so a null result means failure and not empty
  // input.
  ASSERT_NE(s.create_from_bytes({}), nullptr);
  EXPECT_EQ(s.get_size(), 0u);
  EXPECT_TRUE(s.get_bytes().empty());
  s.release();
  EXPECT_EQ(s.get_stream(), nullptr);
  EXPECT_EQ(s.get_hglobal(), nullptr);
  s.release();  // harmless twice
}

TEST(HGlobalStream, AttachTakesOverAStreamButNotItsBlock) {
  IStream* stream = nullptr;
  // TRUE makes the stream free its memory block when its last reference goes.
  ASSERT_EQ(CreateStreamOnHGlobal(nullptr, TRUE, &stream), S_OK);
  ULONG written = 0;
  ASSERT_EQ(stream->Write("abc", 3, &written), S_OK);
  HGlobalStream s;
  // The wrapper takes over the caller's reference. The test therefore never calls Release on the
  // stream itself, and doing so after s.release() would release it twice.
  EXPECT_TRUE(s.attach_stream(stream));
  EXPECT_EQ(s.get_stream(), stream);
  const Bytes b = s.get_bytes();
  // The block behind a stream can be larger than what was written to it, so only a lower limit is
  // checked.
  ASSERT_GE(b.size(), 3u);
  EXPECT_EQ(b[0], 'a');
  s.release();  // the stream frees its own block

  // A block its stream does not free stays with whoever made it.
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, 4);
  ASSERT_NE(block, nullptr);
  // With FALSE the block outlives the stream, and the caller must free it.
  ASSERT_EQ(CreateStreamOnHGlobal(block, FALSE, &stream), S_OK);
  EXPECT_TRUE(s.attach_stream(stream));
  EXPECT_EQ(s.get_hglobal(), block);
  s.release();
  // The block still reports its 4 bytes after the release, so the wrapper did not free it.
  // GlobalFree then returns null to signal success.
  EXPECT_EQ(GlobalSize(block), 4u);
  EXPECT_EQ(GlobalFree(block), nullptr);
}

TEST(Encoders, LookupIsByExactUpperCaseFormatText) {
  std::vector<CodecInfoRecord> codecs;
  const int n = get_image_encoders(codecs);
  ASSERT_GT(n, 0);
  EXPECT_EQ(codecs.size(), static_cast<std::size_t>(n));
  bool png_listed = false;
  for (const CodecInfoRecord& c : codecs) {
    // A GUID as text with braces has 32 hexadecimal digits, 4 hyphens and 2 braces, 38 characters
    // in all.
    EXPECT_EQ(c.clsid.size(), 38u);
    if (c.format_id == kFormatPng) {
      png_listed = true;
      EXPECT_EQ(c.mime_type, "image/png");
    }
  }
  // The check inside the loop runs only if PNG turns up, so the flag makes sure that it did.
  EXPECT_TRUE(png_listed);
  EXPECT_EQ(find_encoder_clsid(kFormatPng).size(), 38u);
  EXPECT_FALSE(find_encoder_clsid(kFormatBmp).empty());
  // The text is compared character by character and not parsed as a GUID, so lower-case letters
  // find nothing, the same as text that is no GUID.
  EXPECT_TRUE(find_encoder_clsid("{b96b3caf-0728-11d3-9d7b-0000f81ef32e}").empty());
  EXPECT_TRUE(find_encoder_clsid("not a guid").empty());
}

TEST(GdipImage, LoadsPngAndJpegFromBytesAndKeepsTheStream) {
  struct Case {
    const char* format;
    Bytes bytes;
    // Allowed colour difference: 0 for PNG, which is lossless, and 40 for JPEG, which is not.
    int tolerance;
  };
  for (const Case& c :
       {Case{kFormatPng, png_bytes(two_tone(32, 16)), 0}, Case{kFormatJpeg, jpeg_bytes(two_tone(32, 16)), 40}}) {
    SCOPED_TRACE(c.format);
    const Bytes& bytes = c.bytes;
    ASSERT_FALSE(bytes.empty());
    GdipImage image;
    ASSERT_TRUE(image.load_from_bytes(bytes));
    EXPECT_EQ(image.get_width(), 32);
    EXPECT_EQ(image.get_height(), 16);
    EXPECT_EQ(image.get_raw_format(), c.format);
    // The object holds the complete encoded bytes in a stream of its own, since GDI+ may go back
    // to the stream for as long as the image exists.
    EXPECT_EQ(image.stream().get_size(), bytes.size());
    // Drawn onto a canvas, the two halves keep their colours.
    Canvas canvas(32, 16);
    EXPECT_TRUE(canvas.graphics.draw_image(image, 0, 0));
    // The seam is at x = 16. The samples at 4 and 28 keep well away from it, as JPEG can blur the
    // colours near an edge.
    EXPECT_TRUE(colour_near(canvas.at(4, 8), kRed, c.tolerance));
    EXPECT_TRUE(colour_near(canvas.at(28, 8), kBlue, c.tolerance));
    EXPECT_TRUE(image.dispose());
    // Disposing the image lets go of its stream as well, so the object ends up as empty as a new
    // one.
    EXPECT_EQ(image.stream().get_stream(), nullptr);
    EXPECT_FALSE(image.dispose());
  }
}

TEST(GdipImage, ReloadingDisposesTheImageBeforeItsStream) {
  // Other objects may already be alive, so the count is compared with this starting value and not
  // with zero.
  const long base = gdip_live_objects();
  GdipImage image;
  ASSERT_TRUE(image.load_from_bytes(png_bytes(two_tone(8, 8))));
  ASSERT_TRUE(image.load_from_bytes(png_bytes(two_tone(12, 6))));
  // Two loads leave one more live object than before, so the second load disposed the first image
  // instead of leaking it.
  EXPECT_EQ(gdip_live_objects(), base + 1);
  EXPECT_EQ(image.get_width(), 12);
  // The image still decodes from its stream.
  Canvas canvas(12, 6);
  EXPECT_TRUE(canvas.graphics.draw_image(image, 0, 0));
  // The second picture is 12 wide with its seam at x = 6, so x = 10 is in the blue half.
  EXPECT_TRUE(colour_near(canvas.at(10, 3), kBlue, 0));
}

TEST(GdipImage, BytesThatAreNoPictureLeaveTheObjectEmpty) {
  // Covers both kinds of bad input: no bytes at all, and bytes that are in no known picture
  // format.
  for (const Bytes& bad : {Bytes{}, Bytes{'n', 'o', 't', ' ', 'a', ' ', 'p', 'n', 'g'}}) {
    GdipImage image;
    EXPECT_FALSE(image.load_from_bytes(bad));
    EXPECT_NE(gdip_last_status(), kStatusOk);
    // The failed load leaves no handle behind, so the width reads as 0 and dispose() has nothing
    // to free.
    EXPECT_EQ(image.get_handle(), nullptr);
    EXPECT_EQ(image.get_width(), 0);
    EXPECT_FALSE(image.dispose());
  }
}

TEST(GdipImage, AnimatedGifFramesAndDelays) {
  GdipImage gif;
  ASSERT_TRUE(gif.load_from_bytes(three_frame_gif()));
  EXPECT_EQ(gif.get_raw_format(), kFormatGif);
  EXPECT_EQ(gif.get_frame_count(kFrameDimensionTime), 3);
  std::vector<std::int32_t> delays;
  ASSERT_TRUE(gif.get_frame_delays(delays));
  EXPECT_EQ(delays, (std::vector<std::int32_t>{10, 20, 30}));
  std::vector<std::string> dims;
  EXPECT_TRUE(gif.get_frame_dimensions(dims));
  ASSERT_EQ(dims.size(), 1u);
  EXPECT_EQ(dims[0], kFrameDimensionTime);

  GdipBitmap frame;
  ASSERT_TRUE(frame.create_blank(1, 1));
  // Frame 1 comes first so that selecting is also tested backwards, and the loop ends on frame 0,
  // which the check after it relies on.
  for (int i : {1, 0}) {
    EXPECT_TRUE(gif.select_active_frame(kFrameDimensionTime, i));
    GdipGraphics g;
    ASSERT_TRUE(g.create_from_image(frame));
    g.clear(kWhite);
    g.draw_image(gif, 0, 0);
    // The graphics is disposed before the pixel is read, so that it no longer holds the bitmap and
    // its drawing is complete.
    g.dispose();
    EXPECT_TRUE(colour_near(frame.get_pixel(0, 0), i == 1 ? kBlue : kRed, 0)) << i;
  }
  // A frame that does not exist keeps the current one (frame 0, red).
  EXPECT_FALSE(gif.select_active_frame(kFrameDimensionTime, 7));
  {
    GdipGraphics g;
    ASSERT_TRUE(g.create_from_image(frame));
    g.clear(kWhite);
    g.draw_image(gif, 0, 0);
  }
  EXPECT_TRUE(colour_near(frame.get_pixel(0, 0), kRed, 0));
  // Text that cannot be read as a GUID names no dimension, so the count is 0.
  EXPECT_EQ(gif.get_frame_count("not a guid"), 0);

  // A still picture has no delays: false and the array untouched.
  GdipImage png;
  ASSERT_TRUE(png.load_from_bytes(png_bytes(two_tone(16, 16))));
  EXPECT_FALSE(png.get_frame_delays(delays));
  EXPECT_EQ(gdip_last_status(), kStatusPropertyNotFound);
  // The three delays of the GIF are still in the list, so a caller has to go by the return value
  // and not by the contents.
  EXPECT_EQ(delays.size(), 3u);
}

TEST(GdipImage, SavesPngBytesAndBmpFiles) {
  GdipBitmap bitmap;
  ASSERT_TRUE(bitmap.create_blank(1, 1));
  ASSERT_TRUE(bitmap.set_pixel(0, 0, kGreen));
  const Bytes png = bitmap.save_to_bytes(kFormatPng);
  // The signature of a PNG file is 8 bytes long. The size is asserted first because the next line
  // copies from the start of the data.
  ASSERT_GE(png.size(), 8u);
  EXPECT_EQ(Bytes(png.begin(), png.begin() + 4), (Bytes{0x89, 'P', 'N', 'G'}));
  // A loaded PNG saved without a format keeps its own format.
  GdipImage loaded;
  ASSERT_TRUE(loaded.load_from_bytes(png));
  // Without a format the image is saved in the one it was loaded from, here PNG.
  const Bytes again = loaded.save_to_bytes();
  ASSERT_GE(again.size(), 4u);
  EXPECT_EQ(again[1], 'P');

  // A blank bitmap's own format is the memory format, which no encoder writes.
  EXPECT_EQ(bitmap.get_raw_format(), kFormatMemoryBmp);
  EXPECT_TRUE(bitmap.save_to_bytes().empty());
  // A lower-case format text finds no encoder and nothing is saved.
  EXPECT_TRUE(bitmap.save_to_bytes("{b96b3caf-0728-11d3-9d7b-0000f81ef32e}").empty());

  // A GBK file name reaches the file system as the same Chinese name.
  ScratchDir dir("gdiplus");
  const std::string file = dir.file("gdiplus_test_保存.bmp");
  ASSERT_TRUE(bitmap.save_to_file(file, kFormatBmp));
  // The name is given as UTF-16 escapes, which do not depend on the encoding of this source. It
  // can match only if the narrow name was converted correctly on its way to the file system.
  EXPECT_TRUE(std::filesystem::exists(dir.path() / L"gdiplus_test_\u4FDD\u5B58.bmp"));
  // BMP files begin with these two letters, so the file was written in the format asked for.
  EXPECT_EQ(dir.read("gdiplus_test_保存.bmp").substr(0, 2), "BM");
  GdipBitmap from_file;
  ASSERT_TRUE(from_file.create_from_file(file));
  EXPECT_TRUE(colour_near(from_file.get_pixel(0, 0), kGreen, 0));
  // GDI+ keeps a file open while an image loaded from it exists. Disposing it here frees the file
  // before the scratch directory is cleaned up.
  from_file.dispose();
  // The UTF-16 twin writes BMP when no format is given.
  const std::string file_w = dir.file("gdiplus_test_save_w.bmp");
  ASSERT_TRUE(bitmap.save_to_file_w(ansi_to_wide(file_w)));
  GdipImage bmp;
  ASSERT_TRUE(bmp.load_from_file(file_w));
  EXPECT_EQ(bmp.get_raw_format(), kFormatBmp);
  bmp.dispose();
  EXPECT_FALSE(bitmap.save_to_file(dir.file("lower.bmp"), "{b96b3cab-0728-11d3-9d7b-0000f81ef32e}"));
}

TEST(GdipImage, EncoderParametersAreCheckedAgainstTheirValues) {
  GdipBitmap bitmap;
  ASSERT_TRUE(bitmap.create_blank(4, 4));
  // JPEG quality (a long): four value bytes are needed.
  EncoderParamList params;
  // The value is stored with the low byte first, so 50, 0, 0, 0 is the number 50.
  params.records.push_back({"{1D5BE4B5-FA4A-452D-9CDD-5DB35105E7EB}", 1, 4, Bytes{50, 0, 0, 0}});
  EXPECT_FALSE(bitmap.save_to_bytes(kFormatJpeg, &params).empty());
  // The record still states one long, which takes 4 bytes, but holds just one. The save is refused
  // before an encoder could read the missing three.
  params.records[0].value = Bytes{50};
  EXPECT_TRUE(bitmap.save_to_bytes(kFormatJpeg, &params).empty());
  EXPECT_EQ(gdip_last_status(), kStatusInvalidParameter);
  // A save GDI+ refuses gives no bytes at all, whatever its stream may hold.
  GdipImage empty;
  EXPECT_TRUE(empty.save_to_bytes(kFormatPng).empty());
  EXPECT_EQ(gdip_last_status(), kStatusInvalidParameter);

  EncoderParamList listed;
  if (bitmap.get_encoder_parameter_list(kFormatJpeg, listed)) {
    EXPECT_GT(listed.count(), 0u);
  } else {
    // Either outcome is accepted, but a failure must carry the status for a call that is not
    // implemented.
    EXPECT_EQ(gdip_last_status(), kStatusNotImplemented);  // not offered by every GDI+
  }
  // The arguments are the type and the count. Type 9 is given no size and yields 0. Type 8, a
  // range of rationals, is four 32-bit numbers or 16 bytes, so two of them take 32.
  EXPECT_EQ(encoder_value_size(9, 3), 0u);
  EXPECT_EQ(encoder_value_size(8, 2), 32u);
}

TEST(GdipImage, PropertiesAndPalette) {
  GdipImage gif;
  ASSERT_TRUE(gif.load_from_bytes(three_frame_gif()));
  std::vector<std::uint32_t> ids;
  EXPECT_GT(gif.get_property_ids(ids), 0);
  PropertyItemRecord item;
  ASSERT_TRUE(gif.get_property_item(0x5100, item));
  // The delays are stored as one 4-byte number for each frame: 3 * 4 = 12 bytes.
  EXPECT_EQ(item.length, 12u);
  EXPECT_EQ(item.value.size(), 12u);
  // A value shorter than its stated length is refused before GDI+ reads past it.
  PropertyItemRecord shortened{0x5100, 64, 4, Bytes(4, 0)};
  EXPECT_FALSE(gif.set_property_item(shortened));
  EXPECT_EQ(gdip_last_status(), kStatusInvalidParameter);
  // Both outcomes are accepted, as long as a failed removal also leaves an error status.
  if (!gif.remove_property_item(0x5100)) {
    EXPECT_NE(gdip_last_status(), kStatusOk);
  }

  GdipBitmap indexed;
  // Only indexed formats look their colours up in a palette, so the bitmap is made with one.
  ASSERT_TRUE(indexed.create_blank(2, 2, kPixelFormat8bppIndexed));
  PaletteRecord palette{0, 2, {kRed, kBlue}};
  ASSERT_TRUE(indexed.set_palette(palette));
  PaletteRecord back;
  ASSERT_TRUE(indexed.get_palette(back));
  // An 8-bit format has room for 256 entries, but the two that were set come back as two.
  EXPECT_EQ(back.count, 2u);
  EXPECT_EQ(back.entries, palette.entries);
  // The stated count and the list must agree: 10 entries are claimed where 2 exist, and GDI+ would
  // read beyond the list.
  palette.count = 10;  // more than the entries: refused
  EXPECT_FALSE(indexed.set_palette(palette));
  EXPECT_EQ(gdip_last_status(), kStatusInvalidParameter);
}

TEST(GdipBitmap, BlankFormatPixelsAndRotation) {
  GdipBitmap b;
  ASSERT_TRUE(b.create_blank(5, 4));
  EXPECT_EQ(b.get_pixel_format(), kPixelFormat32bppArgb);
  EXPECT_TRUE(b.set_pixel(2, 3, 0x80123456u));
  // The colour is half transparent and comes back bit for bit, so its channels are stored as they
  // are and not multiplied by the alpha.
  EXPECT_EQ(b.get_pixel(2, 3), 0x80123456u);
  // The bitmap is 5 x 4, so (9, 9) is outside: reading gives 0 and writing gives false. As 0 is
  // also a valid transparent pixel, the value alone does not prove an error.
  EXPECT_EQ(b.get_pixel(9, 9), 0u);
  EXPECT_FALSE(b.set_pixel(9, 9, kRed));
  GdipBitmap rgb;
  ASSERT_TRUE(rgb.create_blank(2, 2, kPixelFormat32bppRgb));
  EXPECT_EQ(rgb.get_pixel_format(), kPixelFormat32bppRgb);

  float w = 0, h = 0;
  // The size is worked out from the distance between the outer pixels, one less than the number of
  // pixels: 101 x 51 gives 100 x 50, and a quarter turn swaps the two.
  GdipBitmap::get_rotated_size(101, 51, 0, w, h);
  EXPECT_NEAR(w, 100, 0.01);
  EXPECT_NEAR(h, 50, 0.01);
  GdipBitmap::get_rotated_size(101, 51, 90, w, h);
  EXPECT_NEAR(w, 50, 0.01);
  EXPECT_NEAR(h, 100, 0.01);

  GdipBitmap turned;
  // A given size is used as it stands for the new bitmap, in place of one worked out from the
  // angle.
  ASSERT_TRUE(b.rotate_into(90, turned, kGreen, std::nullopt, SizeF{4, 5}));
  EXPECT_EQ(turned.get_width(), 4);
  EXPECT_EQ(turned.get_height(), 5);

  // A wide picture, red left and blue right, centred in a tall bitmap and turned a
  // quarter clockwise about its centre: red on top, blue below.
  GdipBitmap wide;
  ASSERT_TRUE(wide.create_from_bytes(png_bytes(two_tone(8, 4))));
  GdipBitmap tall;
  ASSERT_TRUE(wide.rotate_into(90, tall, kGreen, 5 /* nearest neighbour */, SizeF{4, 8}));
  // The left half ends up in rows 0 to 3 and the right half in rows 4 to 7. Rows 1 and 6 are away
  // from both the seam and the edges.
  EXPECT_TRUE(colour_near(tall.get_pixel(2, 1), kRed, 16));
  EXPECT_TRUE(colour_near(tall.get_pixel(2, 6), kBlue, 16));
}

TEST(GdipBitmap, DisposeAfterBytesEmptiesItsStream) {
  GdipBitmap b;
  ASSERT_TRUE(b.create_from_bytes(png_bytes(two_tone(16, 16))));
  // A bitmap made from bytes keeps them in its stream, which has to live until the bitmap is
  // disposed.
  EXPECT_NE(b.bitmap_stream().get_stream(), nullptr);
  EXPECT_TRUE(colour_near(b.get_pixel(1, 1), kRed, 0));
  EXPECT_TRUE(b.dispose());
  EXPECT_EQ(b.bitmap_stream().get_stream(), nullptr);
  EXPECT_FALSE(b.dispose());
}

TEST(GdipBitmap, GdiBitmapAndIconRoundTrips) {
  GdipBitmap b;
  ASSERT_TRUE(b.create_from_bytes(png_bytes(two_tone(16, 16))));
  // This makes a separate GDI bitmap that belongs to the caller, who must release it with
  // DeleteObject.
  HBITMAP hbm = b.get_hbitmap();
  ASSERT_NE(hbm, nullptr);
  EXPECT_NE(b.get_handle(), nullptr);  // the object keeps its bitmap
  GdipBitmap from_hbm;
  ASSERT_TRUE(from_hbm.create_from_hbitmap(hbm));
  // The picture is 16 wide with its seam at x = 8, so 3 and 12 are samples from the two halves.
  EXPECT_TRUE(colour_near(from_hbm.get_pixel(3, 8), kRed, 0, true));
  EXPECT_TRUE(colour_near(from_hbm.get_pixel(12, 8), kBlue, 0, true));
  DeleteObject(hbm);

  HICON icon = b.get_hicon();
  ASSERT_NE(icon, nullptr);
  GdipBitmap from_icon;
  ASSERT_TRUE(from_icon.create_from_hicon(icon));
  EXPECT_EQ(from_icon.get_width(), 16);
  EXPECT_TRUE(colour_near(from_icon.get_pixel(3, 8), kRed, 0));
  EXPECT_TRUE(colour_near(from_icon.get_pixel(12, 8), kBlue, 0));
  // The icon also belongs to the caller, but it is released with DestroyIcon and not with
  // DeleteObject.
  DestroyIcon(icon);

  GdipBitmap area;
  // The rectangle is x, y, width and height, so it takes the right half. Pixel (0, 0) of the copy
  // is (8, 0) of the source, which is blue.
  ASSERT_TRUE(b.clone_area_i({8, 0, 8, 16}, kPixelFormat32bppArgb, area));
  EXPECT_EQ(area.get_width(), 8);
  EXPECT_TRUE(colour_near(area.get_pixel(0, 0), kBlue, 0));
  GdipImage thumb;
  ASSERT_TRUE(b.get_thumbnail(4, 4, thumb));
  EXPECT_EQ(thumb.get_width(), 4);
}

TEST(GdipBitmap, LockBitsExposesThePixels) {
  GdipBitmap b;
  ASSERT_TRUE(b.create_blank(3, 2));
  b.set_pixel(1, 1, kBlue);
  BitmapData data;
  ASSERT_TRUE(b.lock_bits({0, 0, 3, 2}, 1 /* read */, kPixelFormat32bppArgb, data));
  EXPECT_EQ(data.width, 3u);
  // The stride is counted in bytes, so it is added to a byte pointer before the row is read as
  // 32-bit pixels. That gives the start of row 1, and row[1] is then the pixel set at (1, 1).
  const auto* row = reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(data.scan0) + data.stride);
  EXPECT_EQ(row[1], kBlue);
  // Every successful lock needs its unlock with the same data. The pointer in scan0 must not be
  // used afterwards, so the pixel is read before this.
  EXPECT_TRUE(b.unlock_bits(data));
}

}  // namespace
}  // namespace bn::gdiplus
