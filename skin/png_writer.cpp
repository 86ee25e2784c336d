#include "skin/png_writer.h"

#include <zlib.h>

#include <algorithm>
#include <array>
#include <limits>
#include <vector>

namespace bn::skin {

namespace {

constexpr std::uint8_t kSignature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
constexpr std::uint32_t kPixelsPerMetre = 3780;  // 96 dots per inch
constexpr std::size_t kStoredBlock = 65535;  // the most a stored deflate block holds
constexpr std::size_t kStoredBlockHeader = 5;
constexpr std::array<std::uint8_t, 2> kZlibHeader = {0x78, 0x01};  // deflate, 32 KB window, no compression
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
  // The pixels as one zlib stream of stored deflate blocks in one data chunk, whose length
  // must fit in 31 bits.
  const std::size_t line_size = 1 + static_cast<std::size_t>(width) * 4;
  const std::size_t raw = static_cast<std::size_t>(height) * line_size;
  const std::size_t blocks = (raw + kStoredBlock - 1) / kStoredBlock;
  const std::size_t data = kZlibHeader.size() + raw + kStoredBlockHeader * blocks + 4;
  if (data > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max())) return {};

  Bytes out(std::begin(kSignature), std::end(kSignature));
  out.reserve(out.size() + data + 128);  // the other chunks are a few dozen bytes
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

  // Stored, not compressed: the bytes stay in memory and are decoded from kept pixels, so
  // compressing them would only cost time. Written row by row straight into the chunk.
  put32(out, static_cast<std::uint32_t>(data));
  const std::size_t chunk = out.size();
  out.insert(out.end(), {'I', 'D', 'A', 'T'});
  out.insert(out.end(), kZlibHeader.begin(), kZlibHeader.end());
  std::vector<std::uint8_t> line(line_size);
  uLong adler = adler32(0L, Z_NULL, 0);
  std::size_t left = raw, left_in_block = 0;
  for (int y = 0; y < height; ++y) {
    scan_line(pixels + static_cast<std::size_t>(y) * width, width, line.data());
    adler = adler32(adler, line.data(), static_cast<uInt>(line_size));
    for (const std::uint8_t* from = line.data(); from != line.data() + line_size;) {
      if (left_in_block == 0) {
        left_in_block = std::min(left, kStoredBlock);
        const auto n = static_cast<std::uint16_t>(left_in_block);
        out.insert(out.end(), {static_cast<std::uint8_t>(left_in_block == left ? 1 : 0),  // the last block?
                               static_cast<std::uint8_t>(n), static_cast<std::uint8_t>(n >> 8),
                               static_cast<std::uint8_t>(~n), static_cast<std::uint8_t>(~n >> 8)});
      }
      const std::size_t k = std::min(left_in_block, static_cast<std::size_t>(line.data() + line_size - from));
      out.insert(out.end(), from, from + k);
      from += k;
      left_in_block -= k;
      left -= k;
    }
  }
  put32(out, static_cast<std::uint32_t>(adler));
  put32(out, static_cast<std::uint32_t>(
                 crc32(crc32(0L, Z_NULL, 0), out.data() + chunk, static_cast<uInt>(out.size() - chunk))));
  put_chunk(out, "IEND", nullptr, 0);
  return out;
}

}  // namespace bn::skin
