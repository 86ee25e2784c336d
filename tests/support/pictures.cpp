/*
 * Encodes ARGB images into PNG, BMP, JPEG and GIF bytes in memory. Each format is appended front
 * to back to a byte array through small helpers, big-endian for PNG and little-endian for BMP and
 * GIF. zlib supplies the PNG compression and checksums and libjpeg the whole JPEG stream, while
 * the GIF data is packed by hand. Input that cannot be encoded yields an empty array, not a
 * partial file.
 */
#include "tests/support/pictures.h"

#include <zlib.h>

#include <cstdio>
#include <cstdlib>
#include <map>

extern "C" {
#include <jpeglib.h>
}

namespace bn::test {
namespace {

std::uint8_t red_of(Argb c) { return static_cast<std::uint8_t>(c >> 16); }
std::uint8_t green_of(Argb c) { return static_cast<std::uint8_t>(c >> 8); }
std::uint8_t blue_of(Argb c) { return static_cast<std::uint8_t>(c); }
std::uint8_t alpha_of(Argb c) { return static_cast<std::uint8_t>(c >> 24); }

void be32(Bytes& out, std::uint32_t v) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<std::uint8_t>(v >> shift));
}
void le16(Bytes& out, std::uint32_t v) {
  out.push_back(static_cast<std::uint8_t>(v));
  out.push_back(static_cast<std::uint8_t>(v >> 8));
}
void le32(Bytes& out, std::uint32_t v) {
  le16(out, v & 0xFFFF);
  le16(out, v >> 16);
}

// The length counts the data alone, but the checksum covers the type and the data, so the two are
// joined first. `type` must have at least four characters.
void png_chunk(Bytes& out, const char* type, const Bytes& data) {
  be32(out, static_cast<std::uint32_t>(data.size()));
  Bytes body(type, type + 4);
  body.insert(body.end(), data.begin(), data.end());
  out.insert(out.end(), body.begin(), body.end());
  be32(out, static_cast<std::uint32_t>(crc32(0, body.data(), static_cast<uInt>(body.size()))));
}

// GIF image data: LZW with 8-bit codes sent as literals only, a clear code before the
// dictionary would make the codes wider (so every code stays 9 bits).
void gif_lzw(Bytes& out, const std::vector<std::uint8_t>& indexes) {
  // After a clear code the first literal adds no dictionary entry and each later one adds one. 253
  // literals therefore fill entries 258 to 509, short of 512, where codes would grow to 10 bits.
  constexpr unsigned kClear = 256, kEnd = 257, kRun = 253;
  Bytes packed;
  std::uint32_t bits = 0;
  int count = 0;
  auto put = [&](unsigned code) {
    // Codes are packed from the lowest bit up. The clear code 256 emits byte 0x00 and leaves a
    // single 1 bit; a following index 5 is placed above it and gives 0x0B.
    bits |= code << count;
    count += 9;
    while (count >= 8) {
      packed.push_back(static_cast<std::uint8_t>(bits));
      bits >>= 8;
      count -= 8;
    }
  };
  for (std::size_t i = 0; i < indexes.size(); ++i) {
    if (i % kRun == 0) put(kClear);
    put(indexes[i]);
  }
  put(kEnd);
  // The last bits go out in a byte padded with zeros.
  if (count > 0) packed.push_back(static_cast<std::uint8_t>(bits));
  out.push_back(8);  // minimum code size
  // Data travels in blocks of at most 255 bytes, each led by its length, and a zero length ends
  // it: 600 bytes become 255, 255 and 90.
  for (std::size_t at = 0; at < packed.size(); at += 255) {
    const std::size_t n = std::min<std::size_t>(255, packed.size() - at);
    out.push_back(static_cast<std::uint8_t>(n));
    out.insert(out.end(), packed.begin() + static_cast<std::ptrdiff_t>(at),
               packed.begin() + static_cast<std::ptrdiff_t>(at + n));
  }
  out.push_back(0);
}

}  // namespace

Bytes png_bytes(const Image& image) {
  if (image.empty()) return {};
  Bytes raw;
  // One filter byte per row plus four bytes per pixel: a 2 x 2 picture takes 2 * (1 + 8) = 18
  // bytes.
  raw.reserve(static_cast<std::size_t>(image.height) * (1 + 4 * static_cast<std::size_t>(image.width)));
  for (int y = 0; y < image.height; ++y) {
    raw.push_back(0);  // no filter
    for (int x = 0; x < image.width; ++x) {
      const Argb c = image.at(x, y);
      raw.insert(raw.end(), {red_of(c), green_of(c), blue_of(c), alpha_of(c)});
    }
  }
  // Room for the worst case; compress replaces it with the size really used, and the array is cut
  // to that.
  uLongf packed_size = compressBound(static_cast<uLong>(raw.size()));
  Bytes packed(packed_size);
  if (compress(packed.data(), &packed_size, raw.data(), static_cast<uLong>(raw.size())) != Z_OK) return {};
  packed.resize(packed_size);
  Bytes header;
  be32(header, static_cast<std::uint32_t>(image.width));
  be32(header, static_cast<std::uint32_t>(image.height));
  header.insert(header.end(), {8, 6, 0, 0, 0});  // 8 bits, RGBA, deflate, no filter, no interlace
  Bytes out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  png_chunk(out, "IHDR", header);
  png_chunk(out, "IDAT", packed);
  png_chunk(out, "IEND", {});
  return out;
}

Bytes bmp_bytes(const Image& image) {
  if (image.empty()) return {};
  // Rows are padded to a multiple of four bytes: 2 pixels take 6 bytes and become 8, 3 pixels take
  // 9 and become 12.
  const std::uint32_t stride = (static_cast<std::uint32_t>(image.width) * 3 + 3) & ~3u;
  const std::uint32_t offset = 14 + 40, size = offset + stride * static_cast<std::uint32_t>(image.height);
  Bytes out = {'B', 'M'};
  le32(out, size);
  le32(out, 0);
  le32(out, offset);
  le32(out, 40);  // BITMAPINFOHEADER
  le32(out, static_cast<std::uint32_t>(image.width));
  le32(out, static_cast<std::uint32_t>(image.height));  // positive: bottom-up
  le16(out, 1);
  le16(out, 24);
  for (int i = 0; i < 6; ++i) le32(out, 0);  // BI_RGB, size, resolutions, colours
  for (int y = image.height - 1; y >= 0; --y) {
    const std::size_t row_start = out.size();
    for (int x = 0; x < image.width; ++x) {
      const Argb c = image.at(x, y);
      out.insert(out.end(), {blue_of(c), green_of(c), red_of(c)});
    }
    out.resize(row_start + stride, 0);
  }
  return out;
}

Bytes jpeg_bytes(const Image& image, int quality) {
  if (image.empty()) return {};
  jpeg_compress_struct info{};
  jpeg_error_mgr errors{};
  // The error manager has to be in place before the compressor is created. The standard one exits
  // the process on a fatal error, which is why no results are checked below.
  info.err = jpeg_std_error(&errors);
  jpeg_create_compress(&info);
  unsigned char* memory = nullptr;
  unsigned long size = 0;
  // With a null pointer and size 0 libjpeg allocates the buffer itself and enlarges it as needed.
  // Pointer and size are final only after jpeg_finish_compress, and the caller then frees the
  // buffer.
  jpeg_mem_dest(&info, &memory, &size);
  info.image_width = static_cast<JDIMENSION>(image.width);
  info.image_height = static_cast<JDIMENSION>(image.height);
  info.input_components = 3;
  info.in_color_space = JCS_RGB;
  // The defaults depend on the input colour space, so that is set first. They also set the
  // quality, so the wanted one must follow.
  jpeg_set_defaults(&info);
  jpeg_set_quality(&info, quality < 1 ? 1 : quality > 100 ? 100 : quality, TRUE);
  jpeg_start_compress(&info, TRUE);
  std::vector<JSAMPLE> row(static_cast<std::size_t>(image.width) * 3);
  // jpeg_write_scanlines advances next_scanline, which drives the loop and names the row to
  // convert.
  while (info.next_scanline < info.image_height) {
    const int y = static_cast<int>(info.next_scanline);
    for (int x = 0; x < image.width; ++x) {
      const Argb c = image.at(x, y);
      row[3 * x] = red_of(c);
      row[3 * x + 1] = green_of(c);
      row[3 * x + 2] = blue_of(c);
    }
    JSAMPROW rows[1] = {row.data()};
    jpeg_write_scanlines(&info, rows, 1);
  }
  jpeg_finish_compress(&info);
  jpeg_destroy_compress(&info);
  Bytes out(memory, memory + size);
  std::free(memory);
  return out;
}

// The first pass checks the frames and turns pixels into palette indexes; writing starts only when
// all of them fit. The palette spans all frames, since the single global table precedes them.
Bytes gif_bytes(const std::vector<Image>& frames, const std::vector<int>& delays, bool clear_transparent) {
  if (frames.empty() || frames[0].empty()) return {};
  if (!delays.empty() && delays.size() != frames.size()) return {};
  const int w = frames[0].width, h = frames[0].height;
  std::map<Argb, std::uint8_t> palette;
  std::vector<std::vector<std::uint8_t>> indexes;
  for (const Image& frame : frames) {
    if (frame.width != w || frame.height != h) return {};
    indexes.emplace_back();
    for (Argb c : frame.pixels) {
      // Alpha is forced to opaque so that shades differing only in alpha share one entry:
      // 0x80FF0000 and 0xFFFF0000 are both red. Key 0 stands for transparent pixels and cannot
      // collide with an opaque colour, not even black, which is 0xFF000000.
      c = clear_transparent && (c >> 24) == 0 ? 0u : (c | 0xFF000000u);
      auto found = palette.find(c);
      if (found == palette.end()) {
        // Tested only for a new colour, so exactly 256 are accepted and the indexes stay within a
        // byte. The transparent entry takes up one of them.
        if (palette.size() == 256) return {};
        found = palette.emplace(c, static_cast<std::uint8_t>(palette.size())).first;
      }
      indexes.back().push_back(found->second);
    }
  }
  Bytes out = {'G', 'I', 'F', '8', '9', 'a'};
  le16(out, static_cast<std::uint32_t>(w));
  le16(out, static_cast<std::uint32_t>(h));
  out.insert(out.end(), {0xF7, 0, 0});  // a global table of 256 colours, 8 bits a channel
  // Entries without a colour stay black; the table is written at full size whatever the palette
  // holds.
  Bytes table(256 * 3, 0);
  for (const auto& [colour, index] : palette) {
    table[3 * index] = red_of(colour);
    table[3 * index + 1] = green_of(colour);
    table[3 * index + 2] = blue_of(colour);
  }
  out.insert(out.end(), table.begin(), table.end());
  if (frames.size() > 1) {
    const Bytes loop = {0x21, 0xFF, 11, 'N', 'E', 'T', 'S', 'C', 'A', 'P', 'E', '2', '.', '0', 3, 1, 0, 0, 0};
    out.insert(out.end(), loop.begin(), loop.end());
  }
  // Looked up by the key used above, so a transparent colour is declared only when some pixel
  // really was transparent.
  const auto clear = clear_transparent ? palette.find(0u) : palette.end();
  const bool has_clear = clear != palette.end();
  for (std::size_t i = 0; i < frames.size(); ++i) {
    if (!delays.empty() || has_clear) {
      // graphic control: leave the frame in place; the transparent colour when there is one
      out.insert(out.end(), {0x21, 0xF9, 4, static_cast<std::uint8_t>(0x04 | (has_clear ? 1 : 0))});
      le16(out, delays.empty() ? 0u : static_cast<std::uint32_t>(delays[i]));
      // Without a transparent colour the index is a filler, as the flag above is then clear.
      out.insert(out.end(), {has_clear ? clear->second : std::uint8_t{0}, 0});
    }
    out.insert(out.end(), {0x2C, 0, 0, 0, 0});  // image descriptor at (0, 0)
    le16(out, static_cast<std::uint32_t>(w));
    le16(out, static_cast<std::uint32_t>(h));
    // No local table and no interlacing: the frame uses the global palette.
    out.push_back(0);
    gif_lzw(out, indexes[i]);
  }
  out.push_back(0x3B);
  return out;
}

}  // namespace bn::test
