/*
 * Wraps a finished workbook stream in a compound file with 512-byte sectors. The layout is worked
 * out first, because the header, directory and allocation tables all refer to sectors by number.
 * Sector 0 begins right after the header, and the order is stream, directory, FAT, DIFAT; the
 * numbers computed here and the final appends must keep that same order. The size helper uses the
 * same layout, so a caller can reserve the whole file in advance.
 */
#include "platform/xls/compound_file.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/text/byte_order.h"

namespace bn::xls::detail {
namespace {

constexpr std::uint32_t kSectorSize = 512;
constexpr std::uint32_t kIdsPerSector = kSectorSize / 4;
constexpr std::uint32_t kHeaderDifat = 109;
constexpr std::uint32_t kMiniStreamCutoff = 4096;
constexpr std::uint32_t kFree = 0xFFFFFFFF;
constexpr std::uint32_t kEndOfChain = 0xFFFFFFFE;
constexpr std::uint32_t kFatSector = 0xFFFFFFFD;
constexpr std::uint32_t kDifatSector = 0xFFFFFFFC;
constexpr std::uint32_t kNoStream = 0xFFFFFFFF;

using bn::text::put_le16;
using bn::text::put_le32;

std::uint32_t ceil_div(std::uint64_t a, std::uint64_t b) { return static_cast<std::uint32_t>((a + b - 1) / b); }

// Builds exactly 128 bytes, so four entries fill one directory sector. The name field is 64 bytes,
// and its stored length counts the terminating null in bytes: "Workbook" gives (8 + 1) * 2 = 18.
std::string directory_entry(std::u16string_view name, int type, std::uint32_t child, std::uint32_t start,
                            std::uint32_t size) {
  std::string e;
  for (char16_t c : name) put_le16(e, c);
  e.resize(64, '\0');
  put_le16(e, name.empty() ? 0 : static_cast<std::uint16_t>((name.size() + 1) * 2));
  e.push_back(static_cast<char>(type));
  e.push_back(static_cast<char>(type == 0 ? 0 : 1));  // black
  put_le32(e, kNoStream);                             // left sibling
  put_le32(e, kNoStream);                             // right sibling
  put_le32(e, child);
  e.resize(e.size() + 16 + 4 + 8 + 8, '\0');  // class id, state bits, creation and change times
  put_le32(e, start);
  put_le32(e, size);
  put_le32(e, 0);  // high half of the size
  return e;
}

// The sectors a stream of that size needs: its own, then the FAT's (which must also
// describe its own sectors and those of the DIFAT) and the DIFAT's.
struct Layout {
  std::uint32_t stream_sectors = 0, fat_sectors = 1, difat_sectors = 0;
};

// Repeats until the counts stop changing, since the tables occupy sectors that the FAT must list
// too. For 127 stream sectors the first total is 129, which needs 2 FAT sectors at 128 ids each;
// the next total, 130, still needs 2, so the loop ends. Counts only grow between rounds, which
// prevents swinging between two answers.
Layout layout_for(std::uint64_t stream_size) {
  Layout l;
  l.stream_sectors = ceil_div(stream_size, kSectorSize);
  for (;;) {
    const std::uint64_t total = std::uint64_t{l.stream_sectors} + 1 + l.fat_sectors + l.difat_sectors;
    const std::uint32_t need_fat = ceil_div(total, kIdsPerSector);
    const std::uint32_t need_difat = need_fat > kHeaderDifat ? ceil_div(need_fat - kHeaderDifat, kIdsPerSector - 1) : 0;
    if (need_fat == l.fat_sectors && need_difat == l.difat_sectors) return l;
    l.fat_sectors = std::max(l.fat_sectors, need_fat);
    l.difat_sectors = std::max(l.difat_sectors, need_difat);
  }
}

}  // namespace

std::size_t compound_file_overhead(std::size_t workbook_size) {
  const std::uint64_t stream_size = std::max<std::uint64_t>(workbook_size, kMiniStreamCutoff);
  if (stream_size > 0xFFFFFFFFull - 2 * kSectorSize) return 0;
  const Layout l = layout_for(stream_size);
  // The 2 stands for the header and the directory sector. A 5000-byte workbook has 10 stream
  // sectors and 1 FAT sector, so the overhead is 13 * 512 - 5000 = 1656 bytes.
  return (std::size_t{l.stream_sectors} + 2 + l.fat_sectors + l.difat_sectors) * kSectorSize - workbook_size;
}

bool make_compound_file(std::string& workbook) {
  // A shorter stream is padded to the cutoff, because one below it would have to live in a mini
  // stream, which this file does not have.
  const std::uint64_t stream_size = std::max<std::uint64_t>(workbook.size(), kMiniStreamCutoff);
  if (stream_size > 0xFFFFFFFFull - 2 * kSectorSize) return false;
  const auto [stream_sectors, fat_sectors, difat_sectors] = layout_for(stream_size);
  const std::uint32_t dir_sector = stream_sectors;
  const std::uint32_t first_fat = dir_sector + 1;
  const std::uint32_t first_difat = first_fat + fat_sectors;

  std::string header;
  header.append("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8);
  header.resize(24, '\0');   // class id
  put_le16(header, 0x003E);  // minor version
  put_le16(header, 0x0003);  // major version
  put_le16(header, 0xFFFE);  // little-endian
  put_le16(header, 9);       // 512-byte sectors
  put_le16(header, 6);       // 64-byte mini sectors
  header.resize(40, '\0');
  put_le32(header, 0);  // directory sectors (always 0 in version 3)
  put_le32(header, fat_sectors);
  put_le32(header, dir_sector);
  put_le32(header, 0);  // transaction signature
  put_le32(header, kMiniStreamCutoff);
  put_le32(header, kEndOfChain);  // no mini FAT
  put_le32(header, 0);
  put_le32(header, difat_sectors ? first_difat : kEndOfChain);
  put_le32(header, difat_sectors);
  // These 109 ids bring the header from 76 to exactly 512 bytes; further FAT sectors are listed in
  // the DIFAT.
  for (std::uint32_t i = 0; i < kHeaderDifat; ++i) put_le32(header, i < fat_sectors ? first_fat + i : kFree);

  // The root's child is 1, the index of the Workbook entry, whose stream starts at sector 0. The
  // two empty entries fill up the sector.
  std::string directory = directory_entry(u"Root Entry", 5, 1, kEndOfChain, 0) +
                          directory_entry(u"Workbook", 2, kNoStream, 0, static_cast<std::uint32_t>(stream_size)) +
                          directory_entry(u"", 0, kNoStream, 0, 0) + directory_entry(u"", 0, kNoStream, 0, 0);

  std::string fat;
  fat.reserve(std::size_t{fat_sectors} * kSectorSize);
  // Each FAT entry holds the number of the next sector, so the contiguous stream becomes 1, 2, 3
  // and so on, closed by an end mark.
  for (std::uint32_t i = 0; i < stream_sectors; ++i) put_le32(fat, i + 1 < stream_sectors ? i + 1 : kEndOfChain);
  put_le32(fat, kEndOfChain);  // directory
  for (std::uint32_t i = 0; i < fat_sectors; ++i) put_le32(fat, kFatSector);
  for (std::uint32_t i = 0; i < difat_sectors; ++i) put_le32(fat, kDifatSector);
  while (fat.size() < std::size_t{fat_sectors} * kSectorSize) put_le32(fat, kFree);

  std::string difat;
  for (std::uint32_t d = 0; d < difat_sectors; ++d) {
    for (std::uint32_t k = 0; k < kIdsPerSector - 1; ++k) {
      // Each DIFAT sector holds 127 FAT ids and a link to the next one. The first starts at FAT
      // index 109, the second at 109 + 127 = 236.
      const std::uint64_t fat_index = kHeaderDifat + std::uint64_t{d} * (kIdsPerSector - 1) + k;
      put_le32(difat, fat_index < fat_sectors ? first_fat + static_cast<std::uint32_t>(fat_index) : kFree);
    }
    put_le32(difat, d + 1 < difat_sectors ? first_difat + d + 1 : kEndOfChain);
  }

  // The workbook's own bytes stay where they are: the header goes in front of them, the
  // rest after them.
  const std::size_t padding = std::size_t{stream_sectors} * kSectorSize - workbook.size();
  // Reserving the full size first lets the appends and the insert at the front work without
  // another reallocation; the insert only shifts the bytes by 512.
  workbook.reserve(workbook.size() + padding + header.size() + directory.size() + fat.size() + difat.size());
  workbook.append(padding, '\0');
  workbook.append(directory).append(fat).append(difat);
  workbook.insert(0, header);
  return true;
}

}  // namespace bn::xls::detail
