#include "skin/png_writer.h"

#include <zlib.h>

#include <algorithm>
#include <cstring>
#include <limits>
#include <vector>

namespace bn::skin {

namespace {

constexpr std::uint8_t kSignature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
constexpr std::uint32_t kPixelsPerMetre = 3780;  // 96 dots per inch
constexpr std::size_t kDataChunk = 8192;
constexpr std::uint8_t kFilterNone = 0;

void put32(Bytes& out, std::uint32_t v) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<std::uint8_t>(v >> shift));
}

void put_chunk(Bytes& out, const char (&type)[5], const std::uint8_t* data, std::size_t size) {
  put32(out, static_cast<std::uint32_t>(size));
  const std::size_t start = out.size();
  out.insert(out.end(), type, type + 4);
  if (size) out.insert(out.end(), data, data + size);
  uLong crc = crc32(0L, Z_NULL, 0);
  crc = crc32(crc, out.data() + start, static_cast<uInt>(out.size() - start));
  put32(out, static_cast<std::uint32_t>(crc));
}

// One row as a PNG scan line: the filter byte (none), then each pixel's R, G, B, A.
void scan_line(const std::uint32_t* row, int width, std::uint8_t* out) {
  *out++ = kFilterNone;
  for (int x = 0; x < width; ++x) {
    const std::uint32_t p = row[x];
    *out++ = static_cast<std::uint8_t>(p >> 16);
    *out++ = static_cast<std::uint8_t>(p >> 8);
    *out++ = static_cast<std::uint8_t>(p);
    *out++ = static_cast<std::uint8_t>(p >> 24);
  }
}

}  // namespace

Bytes png_of_argb(const std::uint32_t* pixels, int width, int height) {
  if (!pixels || width <= 0 || height <= 0 || width > (std::numeric_limits<int>::max() - 1) / 4) return {};
  const auto be32 = [](std::uint8_t* at, std::uint32_t v) {
    for (int k = 0; k < 4; ++k) at[k] = static_cast<std::uint8_t>(v >> (24 - 8 * k));
  };
  Bytes out(std::begin(kSignature), std::end(kSignature));
  const std::size_t raw = static_cast<std::size_t>(height) * (1 + static_cast<std::size_t>(width) * 4);
  out.reserve(raw + raw / 512 + 1024);  // the stored blocks' and chunks' own bytes are a sliver
  std::uint8_t header[13] = {};
  be32(header, static_cast<std::uint32_t>(width));
  be32(header + 4, static_cast<std::uint32_t>(height));
  header[8] = 8;  // bits per channel
  header[9] = 6;  // RGBA
  put_chunk(out, "IHDR", header, sizeof header);
  std::uint8_t density[9] = {};
  be32(density, kPixelsPerMetre);
  be32(density + 4, kPixelsPerMetre);
  density[8] = 1;  // per metre
  put_chunk(out, "pHYs", density, sizeof density);

  // Row by row through the deflater, each full block of output one data chunk: no copy
  // of the whole picture is ever made. Stored, not compressed: the bytes stay in memory
  // and are decoded from kept pixels, so compressing them would only cost time.
  z_stream z{};
  if (deflateInit(&z, Z_NO_COMPRESSION) != Z_OK) return {};
  std::vector<std::uint8_t> line(1 + static_cast<std::size_t>(width) * 4);
  std::uint8_t block[kDataChunk];
  z.next_out = block;
  z.avail_out = sizeof block;
  bool ok = true;
  for (int y = 0; y <= height && ok; ++y) {
    const bool last = y == height;
    if (!last) {
      scan_line(pixels + static_cast<std::size_t>(y) * width, width, line.data());
      z.next_in = line.data();
      z.avail_in = static_cast<uInt>(line.size());
    }
    for (;;) {
      const int status = deflate(&z, last ? Z_FINISH : Z_NO_FLUSH);
      if (status == Z_STREAM_ERROR) {
        ok = false;
        break;
      }
      if (z.avail_out == 0 || (last && status == Z_STREAM_END)) {
        put_chunk(out, "IDAT", block, sizeof block - z.avail_out);
        z.next_out = block;
        z.avail_out = sizeof block;
      }
      if (last ? status == Z_STREAM_END : z.avail_in == 0) break;
    }
  }
  deflateEnd(&z);
  if (!ok) return {};
  put_chunk(out, "IEND", nullptr, 0);
  return out;
}

}  // namespace bn::skin
