#include "platform/archive/packed_block.h"

#include <zlib.h>

#include <algorithm>
#include <limits>

namespace bn::archive {
namespace {

constexpr std::size_t kHeaderSize = 8;
// Deflate never packs better than about 1032 to 1.
constexpr std::uint64_t kMaxRatio = 1032;

std::uint32_t read_le32(std::string_view s, std::size_t at) {
  std::uint32_t v = 0;
  for (int i = 3; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(s[at + i]);
  return v;
}

void append_le32(std::string& s, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) s.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}

}  // namespace

std::optional<std::string> unpack_block(std::string_view block) {
  if (block.size() < kHeaderSize || read_le32(block, 0) != kPackedBlockMagic) return std::nullopt;
  const std::uint32_t size = read_le32(block, 4);
  std::string_view packed = block.substr(kHeaderSize);
  // A header that claims more than the stream can hold is refused before any allocation.
  if (size > (static_cast<std::uint64_t>(packed.size()) + 16) * kMaxRatio) return std::nullopt;

  std::string out(size, '\0');
  z_stream zs{};
  if (inflateInit(&zs) != Z_OK) return std::nullopt;
  zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(packed.data()));
  zs.avail_in = static_cast<uInt>(std::min<std::size_t>(packed.size(), std::numeric_limits<uInt>::max()));
  zs.next_out = reinterpret_cast<Bytef*>(out.data());
  zs.avail_out = size;
  int rc = inflate(&zs, Z_FINISH);
  // One more byte of room tells a stream that is longer than announced.
  unsigned char extra;
  if (rc == Z_BUF_ERROR && zs.avail_out == 0) {
    zs.next_out = &extra;
    zs.avail_out = 1;
    rc = inflate(&zs, Z_FINISH);
  }
  const bool ok = rc == Z_STREAM_END && zs.total_out == size && zs.avail_in == 0 && zs.total_in == packed.size();
  inflateEnd(&zs);
  if (!ok) return std::nullopt;
  return out;
}

std::optional<std::string> pack_block(std::string_view data) {
  if (data.size() > std::numeric_limits<std::uint32_t>::max() ||
      data.size() > std::numeric_limits<uLong>::max())
    return std::nullopt;
  uLongf bound = compressBound(static_cast<uLong>(data.size()));
  std::string out(kHeaderSize + bound, '\0');
  out.resize(0);
  append_le32(out, kPackedBlockMagic);
  append_le32(out, static_cast<std::uint32_t>(data.size()));
  out.resize(kHeaderSize + bound);
  if (compress2(reinterpret_cast<Bytef*>(out.data() + kHeaderSize), &bound,
                reinterpret_cast<const Bytef*>(data.data()), static_cast<uLong>(data.size()), Z_BEST_COMPRESSION) != Z_OK)
    return std::nullopt;
  out.resize(kHeaderSize + bound);
  return out;
}

}  // namespace bn::archive
