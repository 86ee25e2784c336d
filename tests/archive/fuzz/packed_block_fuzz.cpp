// libFuzzer target for packed blocks: each input is unpacked as a block, and packed and
// unpacked again as data. Whatever unpacks must pack and unpack back to itself.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/archive/packed_block.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string input(reinterpret_cast<const char*>(data), size);
  if (auto unpacked = bn::archive::unpack_block(input)) {
    auto again = bn::archive::pack_block(*unpacked);
    if (!again || bn::archive::unpack_block(*again) != unpacked) std::abort();
  }
  auto packed = bn::archive::pack_block(input);
  if (!packed || bn::archive::unpack_block(*packed) != input) std::abort();
  return 0;
}
