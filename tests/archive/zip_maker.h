/*
 * Walks the entries once and grows two strings side by side: the archive, with each local header
 * and its data, and the central directory, which is appended after the last entry and closed by
 * the end record. Names and flags go in unchecked, while CRC and sizes are computed from the data,
 * so damage has to be done to the returned string.
 */
#pragma once
// Builds ZIP archives in memory for the tests and benchmarks, including ones that a careful
// archiver would never write (hostile names, damaged data).
#include <zlib.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace bn::testing {

struct ZipEntry {
  std::string name;  // raw bytes, GBK or anything else
  std::string data;
  bool deflate = true;
  std::uint16_t flags = 0;  // general purpose bits (0x800: the name is UTF-8)
};

// Writes the low byte first and drops whatever lies above 16 bits: 0x5A21 becomes 21 5A, and a
// length of 65536 would become 0.
inline void put16(std::string& s, std::uint32_t v) {
  s.push_back(static_cast<char>(v & 0xFF));
  s.push_back(static_cast<char>((v >> 8) & 0xFF));
}
inline void put32(std::string& s, std::uint32_t v) {
  put16(s, v & 0xFFFF);
  put16(s, v >> 16);
}

inline std::string raw_deflate(std::string_view data) {
  z_stream zs{};
  // Negative window bits ask for a raw stream without the zlib header and checksum, which is what
  // ZIP method 8 holds.
  deflateInit2(&zs, 6, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY);
  // With room for the worst case, a single deflate call with Z_FINISH can complete the stream.
  std::string out(deflateBound(&zs, static_cast<uLong>(data.size())), '\0');
  zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
  zs.avail_in = static_cast<uInt>(data.size());
  zs.next_out = reinterpret_cast<Bytef*>(out.data());
  zs.avail_out = static_cast<uInt>(out.size());
  deflate(&zs, Z_FINISH);
  out.resize(zs.total_out);
  deflateEnd(&zs);
  return out;
}

inline std::string make_zip(const std::vector<ZipEntry>& entries) {
  std::string zip, central;
  for (const ZipEntry& e : entries) {
    const std::uint32_t crc =
        crc32(0, reinterpret_cast<const Bytef*>(e.data.data()), static_cast<uInt>(e.data.size()));
    const std::string body = e.deflate ? raw_deflate(e.data) : e.data;
    // Taken before the local header is appended, so it is the position of that header, which the
    // central record stores.
    const auto offset = static_cast<std::uint32_t>(zip.size());
    auto header = [&](std::string& s, bool in_central) {
      put32(s, in_central ? 0x02014b50 : 0x04034b50);
      if (in_central) put16(s, 20);
      put16(s, 20);                    // version needed
      put16(s, e.flags);
      put16(s, e.deflate ? 8 : 0);     // method
      put16(s, 0x6000);                // time 12:00
      put16(s, 0x5A21);                // date 2025-01-01
      put32(s, crc);
      put32(s, static_cast<std::uint32_t>(body.size()));
      put32(s, static_cast<std::uint32_t>(e.data.size()));
      put16(s, static_cast<std::uint32_t>(e.name.size()));
      put16(s, 0);                     // extra
      if (in_central) {
        put16(s, 0);                   // comment
        put16(s, 0);                   // disk
        put16(s, 0);                   // internal attributes
        put32(s, 0);                   // external attributes
        put32(s, offset);
      }
      s += e.name;
    };
    header(zip, false);
    zip += body;
    header(central, true);
  }
  const auto cd_offset = static_cast<std::uint32_t>(zip.size());
  zip += central;
  put32(zip, 0x06054b50);
  put16(zip, 0);
  put16(zip, 0);
  put16(zip, static_cast<std::uint32_t>(entries.size()));
  put16(zip, static_cast<std::uint32_t>(entries.size()));
  put32(zip, static_cast<std::uint32_t>(central.size()));
  put32(zip, cd_offset);
  put16(zip, 0);
  return zip;
}

}  // namespace bn::testing
