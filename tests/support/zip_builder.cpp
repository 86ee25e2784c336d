/*
 * Builds ZIP archives in memory by writing each record field by field, little-endian. An entry is
 * first packed into its body, CRC and stated size; one header writer then serves both its local
 * and its central record, so the two agree except where an option makes them differ. The archive
 * grows local records first while the central directory collects in a second string, which is
 * appended before the end record.
 */
#include "tests/support/zip_builder.h"

#include <zlib.h>

#include "platform/text/byte_order.h"

namespace bn::test {
namespace {

using bn::text::put_le16;
using bn::text::put_le32;
using bn::text::put_le64;

constexpr std::uint32_t kMax32 = 0xFFFFFFFF;

struct Packed {
  std::string body;
  std::uint32_t crc;
  std::uint64_t size;  // as stated
};

// The CRC is taken over the original data, before deflate, and a stated size replaces only the
// number: 10 bytes stated as 99 still pack 10 bytes.
Packed pack(const ZipEntry& e) {
  return {e.deflate ? raw_deflate(e.data) : e.data,
          static_cast<std::uint32_t>(
              crc32(0, reinterpret_cast<const Bytef*>(e.data.data()), static_cast<uInt>(e.data.size()))),
          e.stated_size.value_or(e.data.size())};
}

// The header fields shared by local and central records, from "version needed" to the
// extra field's length, then (central only) the rest up to the name.
void header(std::string& s, const ZipEntry& e, const Packed& p, bool central, std::uint32_t offset) {
  put_le32(s, central ? 0x02014b50 : 0x04034b50);
  if (central) put_le16(s, e.zip64 ? 45 : 20);
  put_le16(s, e.zip64 ? 45 : 20);  // version needed
  put_le16(s, static_cast<std::uint16_t>(e.flags | (e.descriptor ? 0x8 : 0)));
  put_le16(s, e.deflate ? 8 : 0);  // method
  put_le16(s, 0x6000);             // time 12:00
  put_le16(s, 0x5A21);             // date 2025-01-01
  // With a descriptor, the local header leaves CRC and sizes zero; the central record still
  // carries them.
  const bool blank = e.descriptor && !central;
  put_le32(s, blank ? 0 : p.crc);
  put_le32(s, blank ? 0 : e.zip64 ? kMax32 : static_cast<std::uint32_t>(p.body.size()));
  put_le32(s, blank ? 0 : e.zip64 ? kMax32 : static_cast<std::uint32_t>(p.size));
  put_le16(s, static_cast<std::uint16_t>(e.name.size()));
  put_le16(s, e.zip64 ? 20 : 0);  // extra
  if (central) {
    put_le16(s, 0);  // comment
    put_le16(s, 0);  // disk
    put_le16(s, 0);  // internal attributes
    put_le32(s, 0);  // external attributes
    put_le32(s, offset);
  }
  s += e.name;
  // The 20 bytes announced above: a 2-byte tag, a 2-byte length and two 8-byte sizes. The
  // uncompressed size comes first here, the reverse of the header's order.
  if (e.zip64) {
    put_le16(s, 0x0001);
    put_le16(s, 16);
    put_le64(s, p.size);
    put_le64(s, p.body.size());
  }
}

std::string local_record(const ZipEntry& e, const Packed& p) {
  std::string s;
  header(s, e, p, false, 0);
  s += p.body;
  if (e.descriptor) {
    put_le32(s, 0x08074b50);
    put_le32(s, p.crc);
    put_le32(s, static_cast<std::uint32_t>(p.body.size()));
    put_le32(s, static_cast<std::uint32_t>(p.size));
  }
  return s;
}

}  // namespace

std::string raw_deflate(std::string_view data) {
  z_stream zs{};
  // Negative window bits ask zlib for raw deflate, without its header and checksum, as ZIP method
  // 8 expects.
  deflateInit2(&zs, 6, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY);
  // deflateBound gives the worst-case size, so a single Z_FINISH call is enough; the string is
  // then cut to what was written.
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

std::string local_record(const ZipEntry& entry) { return local_record(entry, pack(entry)); }

std::string make_zip(const std::vector<ZipEntry>& entries) {
  std::string zip, central;
  for (const ZipEntry& e : entries) {
    const Packed p = pack(e);
    std::uint32_t offset = static_cast<std::uint32_t>(zip.size());
    // A redirected entry adds nothing to the archive, yet its own data still supplies the CRC and
    // sizes in its central record.
    if (e.local_offset)
      offset = *e.local_offset;
    else
      zip += local_record(e, p);
    header(central, e, p, true, offset);
  }
  // Read before the directory is appended, while the archive's length is still the directory's
  // start.
  const auto cd_offset = static_cast<std::uint32_t>(zip.size());
  zip += central;
  put_le32(zip, 0x06054b50);
  put_le16(zip, 0);  // this disk
  put_le16(zip, 0);  // disk of the central directory
  put_le16(zip, static_cast<std::uint16_t>(entries.size()));
  put_le16(zip, static_cast<std::uint16_t>(entries.size()));
  put_le32(zip, static_cast<std::uint32_t>(central.size()));
  put_le32(zip, cd_offset);
  put_le16(zip, 0);  // comment
  return zip;
}

}  // namespace bn::test
