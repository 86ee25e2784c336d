#pragma once
// Packed blocks: an 8-byte header (the magic 0x033E0F0D and the unpacked size, both unsigned
// 32-bit little-endian) followed by a zlib stream that fills the rest of the block.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace bn::archive {

inline constexpr std::uint32_t kPackedBlockMagic = 0x033E0F0D;

// The unpacked bytes; nothing when the block is shorter than its header, carries another
// magic, holds a damaged or truncated stream, bytes after the stream's end, or unpacks to
// a size other than the header's. The output grows as the stream inflates, never past the
// header's size; memory that cannot be had is nothing too.
std::optional<std::string> unpack_block(std::string_view block);

// The packed block of `data`; nothing when `data` is too large for the header or memory
// cannot be had.
std::optional<std::string> pack_block(std::string_view data);

}  // namespace bn::archive
