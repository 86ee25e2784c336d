// Little-endian integers in byte buffers, as the file formats the program reads and
// writes store them (ZIP, packed blocks, compound files, BIFF records).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace bn::text {

// Reads an unsigned little-endian integer of N bytes at p (the caller checks the bounds).
template <std::size_t N>
inline std::uint64_t get_le(const unsigned char* p) {
  std::uint64_t v = 0;
  for (std::size_t i = N; i-- > 0;) v = (v << 8) | p[i];
  return v;
}
inline std::uint16_t get_le16(const void* p) { return static_cast<std::uint16_t>(get_le<2>(static_cast<const unsigned char*>(p))); }
inline std::uint32_t get_le32(const void* p) { return static_cast<std::uint32_t>(get_le<4>(static_cast<const unsigned char*>(p))); }
inline std::uint64_t get_le64(const void* p) { return get_le<8>(static_cast<const unsigned char*>(p)); }

// The same at byte offset `at` of a buffer; 0 when the value would reach past its end.
inline std::uint16_t get_le16(std::string_view s, std::size_t at) {
  return at <= s.size() && s.size() - at >= 2 ? get_le16(s.data() + at) : 0;
}
inline std::uint32_t get_le32(std::string_view s, std::size_t at) {
  return at <= s.size() && s.size() - at >= 4 ? get_le32(s.data() + at) : 0;
}
inline std::uint64_t get_le64(std::string_view s, std::size_t at) {
  return at <= s.size() && s.size() - at >= 8 ? get_le64(s.data() + at) : 0;
}

// Appends the low N bytes of v, least significant first.
template <std::size_t N>
inline void put_le(std::string& out, std::uint64_t v) {
  for (std::size_t i = 0; i < N; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}
inline void put_le16(std::string& out, std::uint16_t v) { put_le<2>(out, v); }
inline void put_le32(std::string& out, std::uint32_t v) { put_le<4>(out, v); }
inline void put_le64(std::string& out, std::uint64_t v) { put_le<8>(out, v); }

// Overwrites N bytes at p.
inline void store_le16(void* p, std::uint16_t v) {
  auto* b = static_cast<unsigned char*>(p);
  b[0] = static_cast<unsigned char>(v);
  b[1] = static_cast<unsigned char>(v >> 8);
}
inline void store_le32(void* p, std::uint32_t v) {
  auto* b = static_cast<unsigned char*>(p);
  for (int i = 0; i < 4; ++i) b[i] = static_cast<unsigned char>(v >> (8 * i));
}

}  // namespace bn::text
