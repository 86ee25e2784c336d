#include "platform/archive/zip.h"

#include <unzip.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <random>
#include <system_error>
#include <vector>

#include "platform/text/encoding.h"
#include "platform/text/files.h"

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
    auto b = static_cast<unsigned char>(name[i]);
    std::size_t len = b >= 0x81 && b <= 0xFE && i + 1 < name.size() ? 2 : 1;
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

bool unpack_all(std::string_view data, const fs::path& staging) {
  MemoryStream stream{reinterpret_cast<const unsigned char*>(data.data()), data.size(), 0};
  zlib_filefunc64_def io{mem_open, mem_read, mem_write, mem_tell, mem_seek, mem_close, mem_error, &stream};
  std::unique_ptr<void, UnzCloser> zip(unzOpen2_64("", &io));
  if (!zip) return false;
  std::vector<char> name_buf(0x10000 + 1);
  int rc = unzGoToFirstFile(zip.get());
  while (rc == UNZ_OK) {
    unz_file_info64 info;
    if (unzGetCurrentFileInfo64(zip.get(), &info, name_buf.data(), static_cast<uLong>(name_buf.size()), nullptr, 0,
                                nullptr, 0) != UNZ_OK)
      return false;
    std::string name(name_buf.data(), std::min<std::size_t>(info.size_filename, name_buf.size() - 1));
    // Bit 11 marks a name stored as UTF-8; every other name is GBK already.
    if (info.flag & kUtf8NameFlag) name = bn::text::utf8_to_gbk(name);
    if (!is_safe_entry_name(name)) return false;
    std::vector<std::string_view> parts = split_name(name);
    std::error_code ec;
    if (ends_with_separator(name)) {
      if (!parts.empty()) {
        fs::path dir = staging / relative_path(parts);
        fs::create_directories(dir, ec);
        if (!fs::is_directory(dir, ec)) return false;
      }
    } else {
      if (parts.empty()) return false;
      fs::path target = staging / relative_path(parts);
      fs::create_directories(target.parent_path(), ec);
      if (fs::is_directory(target, ec) || !write_current_entry(zip.get(), target, info.uncompressed_size))
        return false;
    }
    rc = unzGoToNextFile(zip.get());
  }
  return rc == UNZ_END_OF_LIST_OF_FILE;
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
    // "..", and names of dots and blanks that Windows would shorten to "..".
    if (part.find_first_not_of(". ") == std::string_view::npos) return false;
  }
  return true;
}

bool extract_zip(std::string_view data, const std::string& folder) {
  if (folder.empty()) return false;
  const fs::path root = bn::text::native_path(folder);
  std::error_code ec;
  fs::create_directories(root, ec);
  if (!fs::is_directory(root, ec)) return false;

  fs::path staging;
  for (int attempt = 0; attempt < 8 && staging.empty(); ++attempt) {
    fs::path candidate = root / staging_name();
    if (fs::create_directory(candidate, ec) && !ec) staging = candidate;
  }
  if (staging.empty()) return false;

  bool ok = unpack_all(data, staging);
  for (const fs::path& child : ok ? children(staging, ok) : std::vector<fs::path>{})
    ok = ok && move_into_place(child, root / child.filename());
  fs::remove_all(staging, ec);
  return ok;
}

}  // namespace bn::archive
