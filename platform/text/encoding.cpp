#include "platform/text/encoding.h"

#include <array>
#include <cstdint>

#include "platform/text/gbk.h"

namespace bn::text {
namespace {

#include "platform/text/generated/cp936_table.inc"

constexpr char16_t kQuestion = u'?';

// Unicode of the character at s[i]; advances i past it. Never reads past n. Characters
// are told apart exactly as char_size_at (gbk.h) tells them apart.
inline char32_t decode_gbk(const unsigned char* s, std::size_t n, std::size_t& i) {
  unsigned char b = s[i];
  if (b < 0x80) {
    ++i;
    return b;
  }
  if (!is_lead_byte(b)) {  // 0x80 and 0xFF stand alone
    ++i;
    return kSingleByte[b - 0x80];
  }
  if (i + 1 >= n || !is_trail_byte(s[i + 1])) {  // a lone lead byte leaves the next byte alone
    ++i;
    return kQuestion;
  }
  unsigned char t = s[i + 1];
  i += 2;
  return kDoubleByte[b - 0x81][t - 0x40];
}

// Unicode (BMP) -> GBK code: below 0x100 a single byte, otherwise lead << 8 | trail;
// 0 where the code page has nothing.
struct EncodeTable {
  std::array<std::uint16_t, 0x10000> code{};
  EncodeTable() {
    for (unsigned c = 0; c < 0x80; ++c) code[c] = static_cast<std::uint16_t>(c);
    for (unsigned b = 0x80; b < 0x100; ++b) {
      char16_t u = kSingleByte[b - 0x80];
      if (u != 0 && !is_lead_byte(static_cast<unsigned char>(b))) code[u] = static_cast<std::uint16_t>(b);
    }
    for (unsigned l = 0x81; l <= 0xFE; ++l)
      for (unsigned t = 0x40; t <= 0xFE; ++t) {
        char16_t u = kDoubleByte[l - 0x81][t - 0x40];
        if (u != kQuestion && code[u] == 0) code[u] = static_cast<std::uint16_t>(l << 8 | t);
      }
    for (const auto& m : kBestFit)
      if (code[m.unicode] == 0) code[m.unicode] = m.code;
  }
};

const EncodeTable& encode_table() {
  static const EncodeTable table;
  return table;
}

inline void append_gbk(std::string& out, const EncodeTable& table, char32_t u) {
  std::uint16_t c = u < 0x10000 ? table.code[u] : 0;
  if (u == 0) {
    out.push_back('\0');
  } else if (c == 0) {
    out.push_back('?');
  } else if (c < 0x100) {
    out.push_back(static_cast<char>(c));
  } else {
    out.push_back(static_cast<char>(c >> 8));
    out.push_back(static_cast<char>(c & 0xFF));
  }
}

// Next code point of UTF-8 text; an invalid or truncated sequence yields U+FFFD and
// skips one byte. Never reads past n.
inline char32_t decode_utf8(const unsigned char* s, std::size_t n, std::size_t& i) {
  unsigned char b = s[i];
  if (b < 0x80) {
    ++i;
    return b;
  }
  int len;
  char32_t u;
  if (b >= 0xC2 && b <= 0xDF) {
    len = 2;
    u = b & 0x1F;
  } else if (b >= 0xE0 && b <= 0xEF) {
    len = 3;
    u = b & 0x0F;
  } else if (b >= 0xF0 && b <= 0xF4) {
    len = 4;
    u = b & 0x07;
  } else {
    ++i;
    return 0xFFFD;
  }
  if (i + len > n) {
    ++i;
    return 0xFFFD;
  }
  for (int k = 1; k < len; ++k) {
    unsigned char c = s[i + k];
    if ((c & 0xC0) != 0x80) {
      ++i;
      return 0xFFFD;
    }
    u = (u << 6) | (c & 0x3F);
  }
  // Overlong forms, surrogates and values past U+10FFFF are invalid.
  if ((len == 3 && u < 0x800) || (len == 4 && (u < 0x10000 || u > 0x10FFFF)) ||
      (u >= 0xD800 && u <= 0xDFFF)) {
    ++i;
    return 0xFFFD;
  }
  i += len;
  return u;
}

template <class Wide>
Wide gbk_to_wide_text(std::string_view gbk) {
  Wide out;
  out.reserve(gbk.size());
  const auto* s = reinterpret_cast<const unsigned char*>(gbk.data());
  for (std::size_t i = 0, n = gbk.size(); i < n;)
    out.push_back(static_cast<typename Wide::value_type>(decode_gbk(s, n, i)));
  return out;
}

template <class Char>
std::string wide_text_to_gbk(std::basic_string_view<Char> wide) {
  const EncodeTable& table = encode_table();
  std::string out;
  out.reserve(wide.size() * 2);
  for (std::size_t i = 0; i < wide.size(); ++i) {
    char32_t u = static_cast<char32_t>(wide[i]);
    if constexpr (sizeof(Char) == 2) {
      if (u >= 0xD800 && u <= 0xDBFF && i + 1 < wide.size() &&
          wide[i + 1] >= 0xDC00 && wide[i + 1] <= 0xDFFF) {
        ++i;  // a pair: a character beyond the BMP, which GBK lacks
        out.push_back('?');
        continue;
      }
    }
    if (u >= 0xD800 && u <= 0xDFFF) u = 0xFFFD;
    append_gbk(out, table, u);
  }
  return out;
}

}  // namespace

std::string gbk_to_utf8(std::string_view gbk) {
  // Every input byte becomes at most 3 output bytes (a lone 0x80 becomes the euro sign).
  std::string out(gbk.size() * 3, '\0');
  char* o = out.data();
  const auto* s = reinterpret_cast<const unsigned char*>(gbk.data());
  const std::size_t n = gbk.size();
  std::size_t i = 0;
  while (i < n) {
    if (s[i] < 0x80) {
      *o++ = static_cast<char>(s[i++]);
      continue;
    }
    const char32_t u = decode_gbk(s, n, i);
    if (u < 0x80) {
      *o++ = static_cast<char>(u);
    } else if (u < 0x800) {
      *o++ = static_cast<char>(0xC0 | (u >> 6));
      *o++ = static_cast<char>(0x80 | (u & 0x3F));
    } else {
      *o++ = static_cast<char>(0xE0 | (u >> 12));
      *o++ = static_cast<char>(0x80 | ((u >> 6) & 0x3F));
      *o++ = static_cast<char>(0x80 | (u & 0x3F));
    }
  }
  out.resize(static_cast<std::size_t>(o - out.data()));
  return out;
}

std::string utf8_to_gbk(std::string_view utf8) {
  const EncodeTable& table = encode_table();
  std::string out;
  out.reserve(utf8.size());
  const auto* s = reinterpret_cast<const unsigned char*>(utf8.data());
  for (std::size_t i = 0, n = utf8.size(); i < n;) append_gbk(out, table, decode_utf8(s, n, i));
  return out;
}

std::u16string gbk_to_utf16(std::string_view gbk) { return gbk_to_wide_text<std::u16string>(gbk); }

std::string utf16_to_gbk(std::u16string_view utf16) { return wide_text_to_gbk(utf16); }

std::wstring gbk_to_wide(std::string_view gbk) { return gbk_to_wide_text<std::wstring>(gbk); }

std::string wide_to_gbk(std::wstring_view wide) { return wide_text_to_gbk(wide); }

}  // namespace bn::text
