#include "platform/archive/zip.h"

#include <unzip.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <memory>
#include <random>
#include <system_error>
#include <vector>

#include "platform/text/byte_order.h"
#include "platform/text/encoding.h"
#include "platform/text/files.h"
#include "platform/text/gbk.h"

namespace fs = std::filesystem;

namespace bn::archive {
namespace {

constexpr uLong kUtf8NameFlag = 0x800;

// The archive bytes as a minizip stream.
struct MemoryStream {
  const unsigned char* data;
  ZPOS64_T size;
  ZPOS64_T pos;
};

voidpf ZCALLBACK mem_open(voidpf opaque, const void*, int) { return opaque; }

uLong ZCALLBACK mem_read(voidpf, voidpf stream, void* buf, uLong size) {
  auto* s = static_cast<MemoryStream*>(stream);
  ZPOS64_T n = std::min<ZPOS64_T>(size, s->size - s->pos);
  std::memcpy(buf, s->data + s->pos, static_cast<std::size_t>(n));
  s->pos += n;
  return static_cast<uLong>(n);
}

uLong ZCALLBACK mem_write(voidpf, voidpf, const void*, uLong) { return 0; }

ZPOS64_T ZCALLBACK mem_tell(voidpf, voidpf stream) { return static_cast<MemoryStream*>(stream)->pos; }

long ZCALLBACK mem_seek(voidpf, voidpf stream, ZPOS64_T offset, int origin) {
  auto* s = static_cast<MemoryStream*>(stream);
  ZPOS64_T base = origin == ZLIB_FILEFUNC_SEEK_SET ? 0 : origin == ZLIB_FILEFUNC_SEEK_CUR ? s->pos : s->size;
  if (offset > s->size - base) return -1;
  s->pos = base + offset;
  return 0;
}

int ZCALLBACK mem_close(voidpf, voidpf) { return 0; }
int ZCALLBACK mem_error(voidpf, voidpf) { return 0; }

bool is_separator(char c) { return c == '/' || c == '\\'; }

// Calls at(i, len) for each character of a GBK name (len 2 for a lead and trail byte).
template <typename At>
void walk_chars(std::string_view name, At at) {
  for (std::size_t i = 0; i < name.size();) {
    const std::size_t len = bn::text::char_size_at(name, i);
    at(i, len);
    i += len;
  }
}

// The segments of an entry name, split at "/" and "\" that are not the second byte of a
// GBK character; empty and "." segments are dropped.
std::vector<std::string_view> split_name(std::string_view name) {
  std::vector<std::string_view> parts;
  std::size_t start = 0;
  auto cut = [&](std::size_t end) {
    std::string_view part = name.substr(start, end - start);
    if (!part.empty() && part != ".") parts.push_back(part);
  };
  walk_chars(name, [&](std::size_t i, std::size_t len) {
    if (len == 1 && is_separator(name[i])) {
      cut(i);
      start = i + 1;
    }
  });
  cut(name.size());
  return parts;
}

// Whether the name's last character is a separator (a folder entry).
bool ends_with_separator(std::string_view name) {
  bool last = false;
  walk_chars(name, [&](std::size_t i, std::size_t len) { last = len == 1 && is_separator(name[i]); });
  return last;
}

// Whether a name segment names a Windows device: CON, PRN, AUX, NUL, COM1-9, LPT1-9,
// CONIN$ or CONOUT$ in any case, whatever follows its first dot, with blanks after it.
bool is_device_name(std::string_view part) {
  std::string base(part.substr(0, part.find('.')));
  while (!base.empty() && base.back() == ' ') base.pop_back();
  for (char& c : base)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  static constexpr std::string_view kDevices[] = {"CON", "PRN", "AUX", "NUL", "CONIN$", "CONOUT$"};
  if (std::find(std::begin(kDevices), std::end(kDevices), base) != std::end(kDevices)) return true;
  return base.size() == 4 && (base.starts_with("COM") || base.starts_with("LPT")) && base[3] >= '1' && base[3] <= '9';
}

fs::path relative_path(const std::vector<std::string_view>& parts) {
  fs::path rel;
  for (std::string_view p : parts) rel /= bn::text::native_path(p);
  return rel;
}

std::string staging_name() {
  static const char hex[] = "0123456789abcdef";
  std::random_device rd;
  std::string name = ".unzip-";
  for (int i = 0; i < 4; ++i) {
    unsigned v = rd();
    for (int k = 0; k < 8; ++k, v >>= 4) name.push_back(hex[v & 15]);
  }
  return name;
}

struct UnzCloser {
  void operator()(unzFile f) const { unzClose(f); }
};

bool write_current_entry(unzFile zip, const fs::path& target, ZPOS64_T expected) {
  if (unzOpenCurrentFile(zip) != UNZ_OK) return false;
  std::ofstream out(target, std::ios::binary | std::ios::trunc);
  std::vector<char> buf(1 << 16);
  ZPOS64_T total = 0;
  bool ok = static_cast<bool>(out);
  while (ok) {
    int n = unzReadCurrentFile(zip, buf.data(), static_cast<unsigned>(buf.size()));
    if (n < 0) ok = false;
    if (n <= 0) break;
    total += static_cast<ZPOS64_T>(n);
    if (total > expected || !out.write(buf.data(), n)) ok = false;
  }
  // Closing checks the CRC of an entry read to its end.
  if (unzCloseCurrentFile(zip) != UNZ_OK) ok = false;
  out.close();
  return ok && out && total == expected;
}

// Calls visit(info, name) for each entry of the archive in order, with its name as GBK;
// false when a record cannot be read, a name is unsafe, or visit returns false.
template <typename Visit>
bool for_each_entry(unzFile zip, Visit visit) {
  unz_global_info64 global;
  if (unzGetGlobalInfo64(zip, &global) != UNZ_OK) return false;
  if (global.number_entry == 0) return true;  // minizip cannot go to the first of none
  std::vector<char> buf(0x10000 + 1);
  int rc = unzGoToFirstFile(zip);
  for (; rc == UNZ_OK; rc = unzGoToNextFile(zip)) {
    unz_file_info64 info;
    if (unzGetCurrentFileInfo64(zip, &info, buf.data(), static_cast<uLong>(buf.size()), nullptr, 0, nullptr, 0) !=
        UNZ_OK)
      return false;
    std::string name(buf.data(), std::min<std::size_t>(info.size_filename, buf.size() - 1));
    // Bit 11 marks a name stored as UTF-8; every other name is GBK already.
    if (info.flag & kUtf8NameFlag) name = bn::text::utf8_to_gbk(name);
    if (!is_safe_entry_name(name) || !visit(info, name)) return false;
  }
  return rc == UNZ_END_OF_LIST_OF_FILE;
}

// Whether `data` is the end record of an archive of no entries, and nothing before it
// (minizip takes an end record at offset 0 for a missing one).
bool is_bare_end_record(std::string_view data) {
  using bn::text::get_le16;
  using bn::text::get_le32;
  return data.size() >= 22 && get_le32(data, 0) == 0x06054b50 && get_le16(data, 4) == 0 && get_le16(data, 6) == 0 &&
         get_le16(data, 8) == 0 && get_le16(data, 10) == 0 && get_le32(data, 12) == 0 && get_le32(data, 16) == 0 &&
         get_le16(data, 20) == data.size() - 22;
}

// Whether the archive ends in a whole end record: its 22 bytes and the comment it declares
// are all there. minizip reads an end record cut short as one of no entries.
bool has_whole_end_record(std::string_view data) {
  using bn::text::get_le16;
  using bn::text::get_le32;
  if (data.size() < 22) return false;
  const std::size_t lowest = data.size() > 22 + 0xFFFF ? data.size() - 22 - 0xFFFF : 0;
  for (std::size_t at = data.size() - 22;; --at) {
    if (get_le32(data, at) == 0x06054b50) return at + 22 + get_le16(data, at + 20) <= data.size();
    if (at == lowest) return false;
  }
}

// Looks the whole archive over before anything is written: every entry's record and
// local header can be read, every name is safe, and no two entries share local bytes (a
// few kilobytes of entries that all point at one large stream would otherwise be written
// many times over). `total` is the sum of the sizes the entries unpack to.
bool survey(unzFile zip, std::uint64_t& total) {
  constexpr std::uint64_t kLocalHeaderSize = 30;
  std::vector<std::pair<std::uint64_t, std::uint64_t>> spans;  // [first byte, end) of each entry
  total = 0;
  const bool read = for_each_entry(zip, [&](const unz_file_info64& info, const std::string&) {
    if (unzOpenCurrentFile(zip) != UNZ_OK) return false;
    const std::uint64_t data = unzGetCurrentFileZStreamPos64(zip);
    unzCloseCurrentFile(zip);
    // The local header is at least its fixed part and the name (the same length as the
    // central record's, which opening has checked) before the data.
    const std::uint64_t header = kLocalHeaderSize + info.size_filename;
    if (data < header || info.compressed_size > UINT64_MAX - data) return false;
    spans.emplace_back(data - header, data + info.compressed_size);
    total = info.uncompressed_size > UINT64_MAX - total ? UINT64_MAX : total + info.uncompressed_size;
    return true;
  });
  if (!read) return false;
  std::sort(spans.begin(), spans.end());
  for (std::size_t i = 1; i < spans.size(); ++i)
    if (spans[i].first < spans[i - 1].second) return false;
  return true;
}

bool unpack_all(unzFile zip, const fs::path& staging) {
  return for_each_entry(zip, [&](const unz_file_info64& info, const std::string& name) {
    std::vector<std::string_view> parts = split_name(name);
    std::error_code ec;
    if (ends_with_separator(name)) {
      if (parts.empty()) return true;
      fs::path dir = staging / relative_path(parts);
      fs::create_directories(dir, ec);
      return fs::is_directory(dir, ec);
    }
    if (parts.empty()) return false;
    fs::path target = staging / relative_path(parts);
    fs::create_directories(target.parent_path(), ec);
    return !fs::is_directory(target, ec) && write_current_entry(zip, target, info.uncompressed_size);
  });
}

std::vector<fs::path> children(const fs::path& dir, bool& ok) {
  std::vector<fs::path> out;
  std::error_code ec;
  for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) out.push_back(it->path());
  if (ec) ok = false;
  return out;
}

// Moves `from` onto `to`: a folder merges into an existing folder, a file replaces a file.
bool move_into_place(const fs::path& from, const fs::path& to) {
  std::error_code ec;
  fs::file_status dst = fs::symlink_status(to, ec);
  if (fs::is_directory(from, ec)) {
    if (!fs::exists(dst)) {
      fs::rename(from, to, ec);
      return !ec;
    }
    if (!fs::is_directory(dst)) return false;
    bool ok = true;
    for (const fs::path& child : children(from, ok))
      if (!move_into_place(child, to / child.filename())) return false;
    return ok;
  }
  if (fs::exists(dst) && !fs::is_regular_file(dst)) return false;
  fs::rename(from, to, ec);
  return !ec;
}

}  // namespace

bool is_safe_entry_name(std::string_view name) {
  if (name.empty() || is_separator(name.front())) return false;
  if (name.find('\0') != std::string_view::npos || name.find(':') != std::string_view::npos) return false;
  for (std::string_view part : split_name(name)) {
    // Windows drops a trailing dot or blank, so "a." would land on "a" (and ". ." on "..").
    // No trail byte of GBK is a dot or a blank.
    if (part.back() == '.' || part.back() == ' ') return false;
    if (is_device_name(part)) return false;
  }
  return true;
}

bool extract_zip(std::string_view data, const std::string& folder) {
  if (folder.empty()) return false;
  try {
    MemoryStream stream{reinterpret_cast<const unsigned char*>(data.data()), data.size(), 0};
    zlib_filefunc64_def io{mem_open, mem_read, mem_write, mem_tell, mem_seek, mem_close, mem_error, &stream};
    std::unique_ptr<void, UnzCloser> zip(unzOpen2_64("", &io));
    std::uint64_t total = 0;
    const bool empty = !zip && is_bare_end_record(data);
    if (!empty && (!zip || !has_whole_end_record(data) || !survey(zip.get(), total))) return false;

    const fs::path root = bn::text::native_path(folder);
    std::error_code ec;
    fs::create_directories(root, ec);
    if (!fs::is_directory(root, ec)) return false;
    if (empty) return true;
    // The staging folder is inside `folder`, so on its volume.
    const fs::space_info space = fs::space(root, ec);
    if (!ec && total > space.available) return false;

    fs::path staging;
    for (int attempt = 0; attempt < 8 && staging.empty(); ++attempt) {
      fs::path candidate = root / staging_name();
      if (fs::create_directory(candidate, ec) && !ec) staging = candidate;
    }
    if (staging.empty()) return false;

    bool ok = false;
    try {
      ok = unpack_all(zip.get(), staging);
      for (const fs::path& child : ok ? children(staging, ok) : std::vector<fs::path>{})
        ok = ok && move_into_place(child, root / child.filename());
    } catch (const std::exception&) {
      ok = false;
    }
    fs::remove_all(staging, ec);
    return ok;
  } catch (const std::exception&) {
    return false;
  }
}

}  // namespace bn::archive
