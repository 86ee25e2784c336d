// An in-memory file of fields: texts and byte blocks are written one after another and
// read back in the same order. Each field is stored with its length, so a field never
// runs into the next. The object may be shared between two threads; every call locks.
#pragma once

#include <cstddef>
#include <cstdint>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace bn::text {

class MemoryFile {
 public:
  // Writes one field at the write position (overwriting what lay there, growing the
  // file when needed) and moves the position past it.
  void write_text(std::string_view text);
  void write_bytes(const std::vector<std::uint8_t>& bytes);
  void write_int(std::int64_t value);

  // Reads the next field at the read position; false (and the output left empty or 0)
  // when no complete field of that kind is there.
  bool read_text(std::string& out);
  bool read_bytes(std::vector<std::uint8_t>& out);
  bool read_int(std::int64_t& out);

  // Both positions back to the start; the content stays.
  void rewind();
  // Drops the whole content; both positions back to the start.
  void clear();
  std::size_t size() const;
  bool empty() const { return size() == 0; }

 private:
  void put(char kind, const void* data, std::size_t n);
  bool get(char kind, std::string& out);
  mutable std::mutex mutex_;
  std::string data_;
  std::size_t read_pos_ = 0;
  std::size_t write_pos_ = 0;
};

}  // namespace bn::text
