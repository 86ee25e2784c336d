// Each third-party library is linked and called once, in both builds. The database engine is
// private to the database layer and is tested through it (tests/db).
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include <expat.h>
#include <jpeglib.h>
#include <unzip.h>
#include <zlib.h>

#include "tests/support/scratch.h"
#include "tests/support/zip_builder.h"

namespace {

// Compresses with zlib's one-shot call. compressBound gives the worst-case size, and compress
// reads n as the room available and rewrites it as the bytes used, hence the resize. EXPECT_EQ is
// used because gtest's ASSERT macros return nothing and so don't compile in a function that
// returns a value.
std::vector<unsigned char> deflate_bytes(const std::string& s) {
  uLongf n = compressBound(s.size());
  std::vector<unsigned char> out(n);
  EXPECT_EQ(compress(out.data(), &n, reinterpret_cast<const Bytef*>(s.data()), s.size()), Z_OK);
  out.resize(n);
  return out;
}

}  // namespace

TEST(Dependencies, ZlibInflatesWhatItDeflated) {
  // A thousand equal bytes pack very small; the different tail "end" shows that the stream is
  // followed to its last byte, 1003 in all.
  const std::string text(1000, 'x');
  auto packed = deflate_bytes(text + "end");
  std::string back(text.size() + 3, '\0');
  uLongf n = back.size();
  ASSERT_EQ(uncompress(reinterpret_cast<Bytef*>(back.data()), &n, packed.data(), packed.size()), Z_OK);
  EXPECT_EQ(back, text + "end");
}

TEST(Dependencies, MinizipReadsAnEntry) {
  const bn::test::ScratchDir dir("foundation");
  // Written without deflate, so the 14 bytes lie in the archive as they are.
  const bn::test::ZipEntry stored{.name = "skin/conf.ini", .data = "[CONF]\r\nID=1\r\n", .deflate = false};
  ASSERT_TRUE(dir.write("skin.zip", bn::test::make_zip({stored})));
  unzFile uf = unzOpen64(dir.file("skin.zip").c_str());
  ASSERT_NE(uf, nullptr);
  ASSERT_EQ(unzLocateFile(uf, "skin/conf.ini", 0), UNZ_OK);
  ASSERT_EQ(unzOpenCurrentFile(uf), UNZ_OK);
  char buf[64] = {};
  const int n = unzReadCurrentFile(uf, buf, sizeof buf);
  unzCloseCurrentFile(uf);
  unzClose(uf);
  // A negative n is minizip's error code; it becomes length 0, so a failed read shows up as a text
  // mismatch.
  EXPECT_EQ(std::string(buf, n > 0 ? n : 0), "[CONF]\r\nID=1\r\n");
}

TEST(Dependencies, LibjpegDecodesAPictureItEncoded) {
  const int w = 32, h = 16;
  std::vector<unsigned char> rgb(w * h * 3);
  // One flat colour leaves JPEG's chroma subsampling and quantisation little to alter, which is
  // why a tolerance of 6 per channel is enough below.
  for (int i = 0; i < w * h; ++i) { rgb[i * 3] = 200; rgb[i * 3 + 1] = 40; rgb[i * 3 + 2] = 90; }

  jpeg_compress_struct c{};
  jpeg_error_mgr err{};
  c.err = jpeg_std_error(&err);
  jpeg_create_compress(&c);
  unsigned char* mem = nullptr;
  unsigned long mem_size = 0;
  // With a null pointer and size 0, libjpeg allocates the buffer itself and it becomes the
  // caller's to free. Pointer and size are final only after jpeg_finish_compress.
  jpeg_mem_dest(&c, &mem, &mem_size);
  c.image_width = w; c.image_height = h; c.input_components = 3; c.in_color_space = JCS_RGB;
  jpeg_set_defaults(&c);
  jpeg_set_quality(&c, 95, TRUE);
  jpeg_start_compress(&c, TRUE);
  while (c.next_scanline < c.image_height) {
    JSAMPROW row = &rgb[c.next_scanline * w * 3];
    jpeg_write_scanlines(&c, &row, 1);
  }
  jpeg_finish_compress(&c);
  jpeg_destroy_compress(&c);
  ASSERT_GT(mem_size, 100u);

  jpeg_decompress_struct d{};
  d.err = jpeg_std_error(&err);
  jpeg_create_decompress(&d);
  // The decoder reads straight from mem, so mem must stay allocated until decoding is over.
  jpeg_mem_src(&d, mem, mem_size);
  ASSERT_EQ(jpeg_read_header(&d, TRUE), JPEG_HEADER_OK);
  jpeg_start_decompress(&d);
  EXPECT_EQ(d.output_width, unsigned(w));
  EXPECT_EQ(d.output_height, unsigned(h));
  // output_components is set by jpeg_start_decompress, so the row can't be sized earlier. Each
  // scanline overwrites the one before; the checks see the last.
  std::vector<unsigned char> row(d.output_width * d.output_components);
  JSAMPROW rp = row.data();
  while (d.output_scanline < d.output_height) jpeg_read_scanlines(&d, &rp, 1);
  jpeg_finish_decompress(&d);
  jpeg_destroy_decompress(&d);
  free(mem);
  EXPECT_NEAR(row[0], 200, 6);
  EXPECT_NEAR(row[1], 40, 6);
  EXPECT_NEAR(row[2], 90, 6);
}

TEST(Dependencies, ExpatParsesASnippet) {
  struct Counts { int skins = 0; std::string text; bool in_skin = false; } counts;
  XML_Parser p = XML_ParserCreate("UTF-8");
  XML_SetUserData(p, &counts);
  XML_SetElementHandler(
      p,
      [](void* u, const XML_Char* name, const XML_Char**) {
        auto* c = static_cast<Counts*>(u);
        if (std::strcmp(name, "skin") == 0) { ++c->skins; c->in_skin = true; }
      },
      [](void* u, const XML_Char*) { static_cast<Counts*>(u)->in_skin = false; });
  // Expat may deliver one text in several pieces, none of them null-terminated, so the handler
  // appends by length.
  XML_SetCharacterDataHandler(p, [](void* u, const XML_Char* s, int len) {
    auto* c = static_cast<Counts*>(u);
    if (c->in_skin) c->text.append(s, len);
  });
  const std::string doc = "<?xml version=\"1.0\"?><DSKIN><skin>blue</skin><skin>red</skin></DSKIN>";
  // The final 1 marks this as the last chunk, so an unclosed element would be an error.
  ASSERT_EQ(XML_Parse(p, doc.data(), static_cast<int>(doc.size()), 1), XML_STATUS_OK);
  XML_ParserFree(p);
  EXPECT_EQ(counts.skins, 2);
  EXPECT_EQ(counts.text, "bluered");
}
