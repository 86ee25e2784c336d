#include "platform/archive/packed_block.h"

#include <zlib.h>

#include <algorithm>
#include <limits>
#include <new>

#include "platform/text/byte_order.h"

namespace bn::archive {
namespace {

constexpr std::size_t kHeaderSize = 8;
// Deflate never packs better than about 1032 to 1.
constexpr std::uint64_t kMaxRatio = 1032;

// Ends an inflate stream however the unpacking leaves.
struct InflateEnd {
  z_stream* zs;
  ~InflateEnd() { inflateEnd(zs); }
};

}  // namespace

std::optional<std::string> unpack_block(std::string_view block) {
  if (block.size() < kHeaderSize || bn::text::get_le32(block, 0) != kPackedBlockMagic) return std::nullopt;
  const std::uint32_t size = bn::text::get_le32(block, 4);
  std::string_view packed = block.substr(kHeaderSize);
  // A header that claims more than the stream can hold is refused at once.
  if (size > (static_cast<std::uint64_t>(packed.size()) + 16) * kMaxRatio) return std::nullopt;
  if (packed.size() > std::numeric_limits<uInt>::max()) return std::nullopt;

  try {
    // The header's size is what the stream must come to, not what it will: the output
    // grows with the data actually inflated, so a damaged block costs what it holds.
    std::string out;
    out.reserve(std::min<std::uint64_t>(size, static_cast<std::uint64_t>(packed.size()) * 4 + 65536));
    z_stream zs{};
    if (inflateInit(&zs) != Z_OK) return std::nullopt;
    InflateEnd end{&zs};
    zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(packed.data()));
    zs.avail_in = static_cast<uInt>(packed.size());
    char chunk[1 << 15];
    int rc;
    do {
      zs.next_out = reinterpret_cast<Bytef*>(chunk);
      zs.avail_out = sizeof chunk;
      rc = inflate(&zs, Z_NO_FLUSH);
      const std::size_t got = sizeof chunk - zs.avail_out;
      if (got > size - out.size()) return std::nullopt;  // longer than announced
      out.append(chunk, got);
    } while (rc == Z_OK);
    if (rc != Z_STREAM_END || out.size() != size || zs.avail_in != 0) return std::nullopt;
    return out;
  } catch (const std::bad_alloc&) {
    return std::nullopt;
  }
}

std::optional<std::string> pack_block(std::string_view data) {
  if (data.size() > std::numeric_limits<std::uint32_t>::max() ||
      data.size() > std::numeric_limits<uLong>::max())
    return std::nullopt;
  try {
    uLongf bound = compressBound(static_cast<uLong>(data.size()));
    std::string out;
    out.reserve(kHeaderSize + bound);
    bn::text::put_le32(out, kPackedBlockMagic);
    bn::text::put_le32(out, static_cast<std::uint32_t>(data.size()));
    out.resize(kHeaderSize + bound);
    if (compress2(reinterpret_cast<Bytef*>(out.data() + kHeaderSize), &bound,
                  reinterpret_cast<const Bytef*>(data.data()), static_cast<uLong>(data.size()),
                  Z_BEST_COMPRESSION) != Z_OK)
      return std::nullopt;
    out.resize(kHeaderSize + bound);
    return out;
  } catch (const std::bad_alloc&) {
    return std::nullopt;
  }
}

}  // namespace bn::archive
