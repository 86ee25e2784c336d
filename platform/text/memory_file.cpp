/*
 * Keeps typed fields one after another in a single byte string, with separate read and write
 * positions. The public writers turn their values into raw payloads for put, and the readers get
 * them back through get. Fields must be asked for in the order and kind they were written, since a
 * mismatch fails and leaves the read position where it was.
 */
#include "platform/text/memory_file.h"

#include <cstring>

namespace bn::text {

// Each field: one kind byte ('T' text, 'B' bytes, 'I' integer), an 8-byte little-endian
// length, then the payload.
namespace {
constexpr std::size_t kHeader = 9;
}

void MemoryFile::put(char kind, const void* data, std::size_t n) {
  // Built before the lock is taken, so only the copy into data_ is locked. The text "ab" becomes
  // 11 bytes: 'T', 2, seven zero bytes, 'a', 'b'.
  std::string field(kHeader + n, '\0');
  field[0] = kind;
  std::uint64_t len = n;
  for (int k = 0; k < 8; ++k) field[1 + k] = static_cast<char>((len >> (8 * k)) & 0xFF);
  // An empty vector may hand over a null pointer, which memcpy must not get even for zero bytes.
  if (n) std::memcpy(field.data() + kHeader, data, n);
  std::lock_guard lock(mutex_);
  // Growing first lets replace overwrite exactly field.size() bytes without shifting what follows.
  if (data_.size() < write_pos_ + field.size()) data_.resize(write_pos_ + field.size());
  data_.replace(write_pos_, field.size(), field);
  write_pos_ += field.size();
}

bool MemoryFile::get(char kind, std::string& out) {
  out.clear();
  std::lock_guard lock(mutex_);
  if (data_.size() - read_pos_ < kHeader || read_pos_ > data_.size()) return false;
  if (data_[read_pos_] != kind) return false;
  std::uint64_t len = 0;
  for (int k = 0; k < 8; ++k) len |= static_cast<std::uint64_t>(static_cast<unsigned char>(data_[read_pos_ + 1 + k])) << (8 * k);
  // Compared with the bytes left rather than added to the position, so a huge length cannot wrap
  // around.
  if (len > data_.size() - read_pos_ - kHeader) return false;
  out.assign(data_, read_pos_ + kHeader, static_cast<std::size_t>(len));
  read_pos_ += kHeader + static_cast<std::size_t>(len);
  return true;
}

void MemoryFile::write_text(std::string_view text) { put('T', text.data(), text.size()); }

void MemoryFile::write_bytes(const std::vector<std::uint8_t>& bytes) { put('B', bytes.data(), bytes.size()); }

void MemoryFile::write_int(std::int64_t value) {
  unsigned char b[8];
  // Shifted as unsigned, so -1 is stored as eight 0xFF bytes.
  for (int k = 0; k < 8; ++k) b[k] = static_cast<unsigned char>((static_cast<std::uint64_t>(value) >> (8 * k)) & 0xFF);
  put('I', b, 8);
}

bool MemoryFile::read_text(std::string& out) { return get('T', out); }

bool MemoryFile::read_bytes(std::vector<std::uint8_t>& out) {
  std::string raw;
  bool ok = get('B', raw);
  out.assign(raw.begin(), raw.end());
  return ok;
}

bool MemoryFile::read_int(std::int64_t& out) {
  out = 0;
  std::string raw;
  if (!get('I', raw) || raw.size() != 8) return false;
  std::uint64_t v = 0;
  for (int k = 0; k < 8; ++k) v |= static_cast<std::uint64_t>(static_cast<unsigned char>(raw[k])) << (8 * k);
  out = static_cast<std::int64_t>(v);
  return true;
}

void MemoryFile::rewind() {
  std::lock_guard lock(mutex_);
  read_pos_ = write_pos_ = 0;
}

void MemoryFile::clear() {
  std::lock_guard lock(mutex_);
  data_.clear();
  read_pos_ = write_pos_ = 0;
}

std::size_t MemoryFile::size() const {
  std::lock_guard lock(mutex_);
  return data_.size();
}

}  // namespace bn::text
