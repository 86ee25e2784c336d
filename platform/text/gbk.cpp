/*
 * Searches, splits, rewrites and measures GBK text held as bytes, and converts between text and
 * numbers. Since the second byte of a pair may equal an ASCII character, the text functions step
 * by char_size_at instead of by byte. Searching, replacing, splitting and counting share
 * find_at_boundary, which accepts a match only if it starts and ends between characters; it must
 * be given a character start, and callers resume at the end of the previous match. The width
 * conversions share a table built on first use, and no other state is kept.
 */
#include "platform/text/gbk.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>

#include "platform/text/encoding.h"

namespace bn::text {
namespace {

// Plain char may be signed, which would make bytes from 0x80 up negative in comparisons and
// indexes.
inline unsigned char byte_at(std::string_view s, std::size_t i) { return static_cast<unsigned char>(s[i]); }

// Meant for one-byte characters only: a trail byte can have the value of a letter, and folding it
// would make two different characters equal.
inline unsigned char fold(unsigned char c) { return (c >= 'A' && c <= 'Z') ? c + ('a' - 'A') : c; }

// Does part match text at byte index i, ignoring ASCII case on one-byte characters?
// i must be a character start; the walk goes by part's characters, whose boundaries then
// coincide with text's (lead bytes are compared exactly and are never letters).
bool matches_folded(std::string_view text, std::size_t i, std::string_view part) {
  // i is never past the end of text, so the subtraction cannot wrap; the check also keeps the
  // reads below in bounds.
  if (text.size() - i < part.size()) return false;
  for (std::size_t k = 0; k < part.size();) {
    std::size_t n = char_size_at(part, k);
    if (n == 2) {
      if (text[i + k] != part[k] || text[i + k + 1] != part[k + 1]) return false;
    } else if (fold(byte_at(text, i + k)) != fold(byte_at(part, k))) {
      return false;
    }
    k += n;
  }
  return true;
}

// 0-based index of the first match of part at a character boundary at or after the
// character start `from`, or npos. The match must also end on a character boundary.
std::size_t find_at_boundary(std::string_view text, std::string_view part, std::size_t from,
                             bool ignore_case) {
  const std::size_t n = text.size();
  // An empty part never matches, so callers that advance by the part's length cannot loop forever.
  // The size test keeps the subtraction for the scan's end from wrapping.
  if (part.empty() || part.size() > n) return std::string_view::npos;
  std::size_t walk = from;  // always a character start
  while (walk + part.size() <= n) {
    std::size_t cand;
    if (ignore_case) {
      cand = walk;
      // First byte: a letter may match either case; anything else must match exactly.
      unsigned char first = byte_at(part, 0);
      // A lead byte or any other non-letter gets itself as the alternative, so it still has to
      // match exactly.
      unsigned char alt = (first >= 'a' && first <= 'z') ? first - 32
                          : (first >= 'A' && first <= 'Z') ? first + 32 : first;
      const char* base = text.data();
      // One past the last index where part still fits.
      const char* end = base + (n - part.size() + 1);
      const char* p = base + cand;
      while (p < end && byte_at(text, p - base) != first && byte_at(text, p - base) != alt) ++p;
      if (p >= end) return std::string_view::npos;
      cand = static_cast<std::size_t>(p - base);
    } else {
      // A plain byte search is quick but may hit the middle of a pair; the walk below weeds out
      // such hits.
      cand = text.find(part, walk);
      if (cand == std::string_view::npos) return cand;
    }
    while (walk < cand) walk += char_size_at(text, walk);
    // walk is now past the candidate and on a character start, so the search goes on from there.
    // For bytes 81 41 41 and part "A", the hit at 1 is a trail byte; walk moves from 0 to 2, and
    // the next hit, at 2, counts.
    if (walk != cand) continue;  // the candidate starts inside a character
    if (ignore_case && !matches_folded(text, cand, part)) {
      walk += char_size_at(text, walk);
      continue;
    }
    // The end must be a boundary too (only a part ending in a lone lead byte can fail).
    std::size_t end = cand;
    while (end < cand + part.size()) end += char_size_at(text, end);
    if (end == cand + part.size()) return cand;
    walk += char_size_at(text, walk);
  }
  return std::string_view::npos;
}

// The first character start at or after byte index i. A byte that is no lead byte ends a
// character (it is one by itself or the trail byte of a pair), so the walk starts after the
// nearest such byte before i instead of at the text's start.
std::size_t boundary_at_or_after(std::string_view text, std::size_t i) {
  // Trail bytes may also lie in the lead-byte range, so the whole run of such bytes is walked back
  // before going forward by characters. For 81 41 42 and i = 1 it goes back to 0, then forward to
  // 2.
  std::size_t walk = i;
  while (walk > 0 && is_lead_byte(byte_at(text, walk - 1))) --walk;
  while (walk < i) walk += char_size_at(text, walk);
  return walk;
}

// The full-width blank, U+3000, in GBK.
constexpr std::string_view kFullBlank = "\xA1\xA1";

}  // namespace

bool equal_ignoring_case(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size();) {
    const std::size_t n = char_size_at(a, i);
    // Walking by a's characters is enough: while everything so far matches, the boundaries of b
    // are the same, and the equal sizes keep its reads in bounds.
    if (n == 2 ? a.substr(i, 2) != b.substr(i, 2) : fold(byte_at(a, i)) != fold(byte_at(b, i))) return false;
    i += n;
  }
  return true;
}

// A pair counts as one character, and so does a lead byte with no trail byte.
std::size_t char_count(std::string_view text) {
  std::size_t count = 0;
  for (std::size_t i = 0; i < text.size(); i += char_size_at(text, i)) ++count;
  return count;
}

std::vector<std::string> chars_of(std::string_view text) {
  std::vector<std::string> out;
  for (std::size_t i = 0; i < text.size();) {
    std::size_t n = char_size_at(text, i);
    out.emplace_back(text.substr(i, n));
    i += n;
  }
  return out;
}

// start and the result are 1-based byte positions, not character counts; 0 means not found. A
// start of 0 is taken as 1, and one inside a pair moves on to the next character.
std::size_t find_text(std::string_view text, std::string_view part, std::size_t start, bool ignore_case) {
  if (start < 1) start = 1;
  if (start > text.size()) return 0;
  std::size_t from = boundary_at_or_after(text, start - 1);
  std::size_t at = find_at_boundary(text, part, from, ignore_case);
  return at == std::string_view::npos ? 0 : at + 1;
}

bool contains_text(std::string_view text, std::string_view part, bool ignore_case) {
  return find_at_boundary(text, part, 0, ignore_case) != std::string_view::npos;
}

std::string replace_all(std::string_view text, std::string_view find, std::string_view with, bool ignore_case) {
  if (find.empty()) return std::string(text);
  std::string out;
  out.reserve(text.size());
  std::size_t pos = 0;
  for (;;) {
    // The search resumes after the match in the source text, so inserted text is never searched
    // again and replacing "a" with "aa" ends.
    std::size_t at = find_at_boundary(text, find, pos, ignore_case);
    if (at == std::string_view::npos) break;
    out.append(text.substr(pos, at - pos));
    out.append(with);
    pos = at + find.size();  // a match ends on a boundary, so pos is a character start
  }
  out.append(text.substr(pos));
  return out;
}

// One pass only: removing "ab" from "aabb" leaves "ab".
std::string remove_all(std::string_view text, std::string_view part, bool ignore_case) {
  return replace_all(text, part, {}, ignore_case);
}

std::string remove_blanks(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    std::size_t n = char_size_at(text, i);
    std::string_view c = text.substr(i, n);
    // Removes ASCII and full-width blanks wherever they stand, inside the text too; tabs and line
    // breaks stay.
    if (c != " " && c != kFullBlank) out.append(c);
    i += n;
  }
  return out;
}

// Empty text counts as blank, while a tab or line break does not.
bool is_blank(std::string_view text) {
  for (std::size_t i = 0; i < text.size();) {
    std::size_t n = char_size_at(text, i);
    std::string_view c = text.substr(i, n);
    if (c != " " && c != kFullBlank) return false;
    i += n;
  }
  return true;
}

std::vector<std::string> split_text(std::string_view text, std::string_view separator) {
  std::vector<std::string> out;
  if (text.empty()) return out;
  if (separator.empty()) {
    out.emplace_back(text);
    return out;
  }
  out.reserve(count_substring(text, separator) + 1);
  std::size_t pos = 0;
  for (;;) {
    std::size_t at = find_at_boundary(text, separator, pos, false);
    if (at == std::string_view::npos) break;
    out.emplace_back(text.substr(pos, at - pos));
    pos = at + separator.size();
  }
  // An empty piece at the end is dropped, but those at the start or in the middle stay: "a,,b,"
  // gives "a", "" and "b". Joining the pieces again therefore loses a trailing separator.
  if (pos < text.size()) out.emplace_back(text.substr(pos));
  return out;
}

std::string join_text(std::span<const std::string> pieces, std::string_view separator) {
  std::string out;
  for (std::size_t i = 0; i < pieces.size(); ++i) {
    if (i) out.append(separator);
    out.append(pieces[i]);
  }
  return out;
}

// Counts characters, not bytes, and stops at the end of the text, so a large n returns all of it.
std::string left_chars(std::string_view text, std::size_t n) {
  std::size_t i = 0;
  for (; i < text.size() && n > 0; --n) i += char_size_at(text, i);
  return std::string(text.substr(0, i));
}

std::string right_chars(std::string_view text, std::size_t n) {
  // Characters cannot be reliably told apart from the end backwards, so the text is counted first
  // and the surplus skipped from the front. A large n skips nothing.
  std::size_t total = char_count(text);
  std::size_t skip = total > n ? total - n : 0;
  std::size_t i = 0;
  for (; skip > 0; --skip) i += char_size_at(text, i);
  return std::string(text.substr(i));
}

namespace {
template <class Map>
std::string map_single_bytes(std::string_view text, Map map) {
  std::string out(text);
  for (std::size_t i = 0; i < out.size();) {
    std::size_t n = char_size_at(out, i);
    // Bytes of a pair are left alone; changing a trail byte from 0x61 to 0x41 would make it
    // another character.
    if (n == 1) out[i] = static_cast<char>(map(byte_at(out, i)));
    i += n;
  }
  return out;
}

// Full-width GBK forms of 0x20..0x7E, found through the code page.
struct WidthTable {
  std::array<std::string, 0x7F> full;  // index: the ASCII byte
  WidthTable() {
    // The blank lies outside the run of full-width forms that the loop computes.
    full[' '] = utf16_to_gbk(u"\u3000");
    // The full-width forms follow ASCII order from U+FF01 for 0x21, so 'A' (0x41) gives U+FF21.
    for (char16_t c = 0x21; c <= 0x7E; ++c) full[c] = utf16_to_gbk(std::u16string(1, char16_t(0xFF01 + c - 0x21)));
  }
};
const WidthTable& width_table() {
  // Built once, on the first call, even when several threads arrive together; afterwards it is
  // only read.
  static const WidthTable t;
  return t;
}
}  // namespace

std::string to_upper_ascii(std::string_view text) {
  return map_single_bytes(text, [](unsigned char c) { return (c >= 'a' && c <= 'z') ? c - 32 : c; });
}

std::string to_lower_ascii(std::string_view text) {
  return map_single_bytes(text, [](unsigned char c) { return (c >= 'A' && c <= 'Z') ? c + 32 : c; });
}

std::string to_full_width(std::string_view text) {
  const WidthTable& t = width_table();
  std::string out;
  out.reserve(text.size() * 2);
  for (std::size_t i = 0; i < text.size();) {
    std::size_t n = char_size_at(text, i);
    unsigned char c = byte_at(text, i);
    // The size test keeps the original character where the code page offers no two-byte form,
    // since the conversion then gives a single '?'.
    if (n == 1 && c >= 0x20 && c <= 0x7E && t.full[c].size() == 2)
      out.append(t.full[c]);
    else
      out.append(text.substr(i, n));
    i += n;
  }
  return out;
}

std::string to_half_width(std::string_view text) {
  const WidthTable& t = width_table();
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    std::size_t n = char_size_at(text, i);
    std::string_view c = text.substr(i, n);
    bool mapped = false;
    // Only pairs with one of these two lead bytes are compared with the table; the rest skip the
    // linear search and are copied as they are.
    if (n == 2 && (c[0] == '\xA1' || c[0] == '\xA3')) {
      for (unsigned a = 0x20; a <= 0x7E; ++a)
        if (t.full[a] == c) {
          out.push_back(static_cast<char>(a));
          mapped = true;
          break;
        }
    }
    if (!mapped) out.append(c);
    i += n;
  }
  return out;
}

// The pairs apply in order, each to the result of those before it: a to b followed by b to c turns
// "a" into "c". Matching ignores ASCII case, and a pair with an empty search text is skipped.
std::string replace_pairs(std::string_view text, std::span<const ReplacePair> pairs) {
  std::string current(text);
  for (const ReplacePair& p : pairs) {
    if (p.first.empty() || !contains_text(current, p.first, true)) continue;
    current = replace_all(current, p.first, p.second, true);
  }
  return current;
}

std::string replace_pairs(std::string_view text, std::initializer_list<ReplacePair> pairs) {
  return replace_pairs(text, std::span<const ReplacePair>(pairs.begin(), pairs.size()));
}

std::size_t count_substring(std::string_view text, std::string_view part, bool ignore_case) {
  std::size_t count = 0;
  std::size_t pos = 0;
  for (;;) {
    std::size_t at = find_at_boundary(text, part, pos, ignore_case);
    if (at == std::string_view::npos) return count;
    ++count;
    // Matches do not overlap: "aa" occurs twice in "aaaa" and once in "aaa".
    pos = at + part.size();
  }
}

// Reads the longest number at the start, after blanks, and ignores what follows: "12abc" gives 12,
// and text without a leading number gives 0. The extent is found by hand first, then
// std::from_chars, which does not depend on the locale, converts it.
double text_to_number(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || text[i] == '\t' || text[i] == '\r' || text[i] == '\n')) ++i;
  auto digit = [&](std::size_t k) { return k < text.size() && text[k] >= '0' && text[k] <= '9'; };
  bool negative = false;
  // The sign is taken off here because std::from_chars does not accept a leading '+'.
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
    negative = text[i] == '-';
    ++i;
  }
  const std::size_t number_start = i;
  std::size_t digits = 0;
  while (digit(i)) ++i, ++digits;
  if (i < text.size() && text[i] == '.') {
    std::size_t k = i + 1;
    std::size_t frac = 0;
    while (digit(k)) ++k, ++frac;
    // A point needs a digit on at least one side: "5." and ".5" are numbers, "." is not.
    if (digits + frac > 0) {
      i = k;
      digits += frac;
    }
  }
  if (digits == 0) return 0.0;
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    std::size_t k = i + 1;
    if (k < text.size() && (text[k] == '+' || text[k] == '-')) ++k;
    // Without a digit the 'e' is not part of the number, so "2em" reads as 2.
    if (digit(k)) {
      while (digit(k)) ++k;
      i = k;
    }
  }
  double value = 0.0;
  auto [ptr, ec] = std::from_chars(text.data() + number_start, text.data() + i, value);
  // The same error reports both overflow and underflow and leaves value unset, so the text itself
  // has to tell which it was.
  if (ec == std::errc::result_out_of_range) {
    // Decimal magnitude: digits before the point (after leading zeros), or minus the
    // zeros after the point, plus the exponent. Too large gives the largest double,
    // too small (like 1e-999) gives 0.
    long long magnitude = 0;
    // Worked through for "0.001e400": two zeros after the point give -2, the exponent brings it to
    // 398, and the result is the largest double. "1e-999" gives 1 - 999 = -998, hence 0.
    bool seen_nonzero = false, after_point = false;
    std::size_t k = number_start;
    for (; k < i && text[k] != 'e' && text[k] != 'E'; ++k) {
      if (text[k] == '.') {
        after_point = true;
      } else if (!seen_nonzero) {
        if (text[k] != '0') {
          seen_nonzero = true;
          if (!after_point) ++magnitude;
        } else if (after_point) {
          --magnitude;
        }
      } else if (!after_point) {
        ++magnitude;
      }
    }
    if (k < i) {
      // The recursion goes one level deep, as the exponent part holds only a sign and digits.
      // Clamping must come before the cast, since a huge exponent comes back as the largest
      // double, which no long long can hold.
      double e = text_to_number(text.substr(k + 1, i - k - 1));
      magnitude += static_cast<long long>(std::clamp(e, -1e9, 1e9));
    }
    value = magnitude > 0 ? std::numeric_limits<double>::max() : 0.0;
  } else if (ec != std::errc()) {
    return 0.0;
  }
  return negative ? -value : value;
}

int text_to_int(std::string_view text) {
  double v = text_to_number(text);
  // Both limits are tested before the cast, which is undefined for a double outside int's range.
  // Within it the fraction is cut toward zero: "-2.9" gives -2.
  if (v >= static_cast<double>(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
  if (v <= static_cast<double>(std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
  return static_cast<int>(v);
}

std::string number_to_text(double value) {
  if (!std::isfinite(value)) return "0";
  if (value == 0.0) return "0";  // also -0.0
  // Whole values go through the integer overload because std::to_chars picks the shorter notation
  // and would write 100000 as "1e+05". Below 1e15 the cast is exact.
  if (value == std::trunc(value) && std::fabs(value) < 1e15) return number_to_text(static_cast<long long>(value));
  char buf[64];
  // Gives the shortest text that reads back as the same double; it fits the buffer easily, so the
  // error code is not needed.
  auto [ptr, ec] = std::to_chars(buf, buf + sizeof buf, value);
  (void)ec;
  return std::string(buf, ptr);
}

std::string number_to_text(long long value) {
  // The longest long long takes 20 characters with its sign, so the conversion cannot run out of
  // room.
  char buf[32];
  auto [ptr, ec] = std::to_chars(buf, buf + sizeof buf, value);
  (void)ec;
  return std::string(buf, ptr);
}

}  // namespace bn::text
