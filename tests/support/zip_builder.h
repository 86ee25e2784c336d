#pragma once
// ZIP archives built in memory for tests and benchmarks, including ones a careful archiver
// would never write: hostile names, damaged data, sizes that lie, entries whose central
// records point at the same or overlapping local data. What is built is exactly what the
// entries say; nothing is checked.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace bn::test {

struct ZipEntry {
  std::string name;  // raw bytes, GBK or anything else
  std::string data;
  bool deflate = true;
  std::uint16_t flags = 0;  // general purpose bits (0x800: the name is UTF-8); 0x8 is set by `descriptor`
  // The uncompressed size written in the headers in place of data.size().
  std::optional<std::uint64_t> stated_size = std::nullopt;
  // Sizes go into a zip64 extra field (the headers hold 0xFFFFFFFF).
  bool zip64 = false;
  // CRC and sizes follow the data in a data descriptor; the local header holds zeros.
  bool descriptor = false;
  // When set, the entry writes no local record of its own: its central record points at
  // this offset of the archive (another entry's local header, or a record planted there).
  std::optional<std::uint32_t> local_offset = std::nullopt;
};

// Raw deflate (no zlib header) of `data`.
std::string raw_deflate(std::string_view data);

// The local record of an entry: its local header, its packed data and its descriptor.
std::string local_record(const ZipEntry& entry);

// The archive of `entries`, in order: local records, central directory, end record.
std::string make_zip(const std::vector<ZipEntry>& entries);

}  // namespace bn::test
