/*
 * Looks up two-byte GBK characters by binary search in two constant tables ordered by character
 * code. The pinyin functions turn the first character into a 16-bit key with code_of, and
 * readings_of finds the comma-separated list they cut their results from. to_traditional walks a
 * whole text and searches the second table for each two-byte character. The checks at the end stop
 * the build when a table is out of order.
 */
#include "platform/text/pinyin.h"

#include <algorithm>
#include <cstdint>
#include <iterator>

#include "platform/text/gbk.h"

namespace bn::text {
namespace {

struct PinyinEntry {
  std::uint16_t code;
  const char* readings;  // comma-separated, in order of use
};
constexpr PinyinEntry kPinyin[] = {
#include "platform/text/generated/pinyin_table.inc"
};

struct TraditionalEntry {
  std::uint16_t simplified;
  std::uint16_t traditional;
};
constexpr TraditionalEntry kTraditional[] = {
#include "platform/text/generated/traditional_table.inc"
};

// GBK code of the first character when it is a two-byte character, else 0.
std::uint16_t code_of(std::string_view ch) {
  // The size test comes first because char_size_at reads byte 0. The result 0 cannot clash with a
  // character, whose code is at least 0x8140.
  if (ch.size() < 2 || char_size_at(ch, 0) != 2) return 0;
  // Without the unsigned casts, bytes above 0x7F could be sign-extended and spoil the code; 0xB0
  // 0xA1 gives 0xB0A1.
  return static_cast<std::uint16_t>(static_cast<unsigned char>(ch[0]) << 8 | static_cast<unsigned char>(ch[1]));
}

const char* readings_of(std::uint16_t code) {
  if (code == 0) return nullptr;
  auto it = std::lower_bound(std::begin(kPinyin), std::end(kPinyin), code,
                             [](const PinyinEntry& e, std::uint16_t c) { return e.code < c; });
  // lower_bound stops at the first code not below the wanted one, which may be the end or another
  // character.
  return it != std::end(kPinyin) && it->code == code ? it->readings : nullptr;
}

}  // namespace

std::vector<std::string> pinyin_readings(std::string_view character) {
  std::vector<std::string> out;
  const char* r = readings_of(code_of(character));
  if (!r) return out;
  std::string_view all(r);
  while (!all.empty() && out.size() < 3) {
    std::size_t comma = all.find(',');
    // Empty pieces are skipped and do not count towards the three: "a,,b" gives "a" and "b".
    if (comma != 0) out.emplace_back(all.substr(0, comma));
    if (comma == std::string_view::npos) break;
    all.remove_prefix(comma + 1);
  }
  return out;
}

std::string pinyin_first(std::string_view character) {
  const char* r = readings_of(code_of(character));
  if (!r) return {};
  std::string_view all(r);
  // With no comma, find returns npos and substr takes the whole list.
  return std::string(all.substr(0, all.find(',')));
}

int pinyin_count(std::string_view character) { return static_cast<int>(pinyin_readings(character).size()); }

std::string to_traditional(std::string_view text) {
  std::string out(text);
  for (std::size_t i = 0; i < out.size();) {
    std::size_t n = char_size_at(out, i);
    if (n == 2) {
      std::uint16_t code = code_of(std::string_view(out).substr(i, 2));
      auto it = std::lower_bound(std::begin(kTraditional), std::end(kTraditional), code,
                                 [](const TraditionalEntry& e, std::uint16_t c) { return e.simplified < c; });
      if (it != std::end(kTraditional) && it->simplified == code) {
        // Two bytes replace two, so the length stays and i += n still lands on the next character.
        out[i] = static_cast<char>(it->traditional >> 8);
        out[i + 1] = static_cast<char>(it->traditional & 0xFF);
      }
    }
    i += n;
  }
  return out;
}

}  // namespace bn::text

namespace bn::text {
// The lookups above search by halves: the generated tables must stay sorted.
static_assert(std::is_sorted(std::begin(kPinyin), std::end(kPinyin),
                             [](const auto& a, const auto& b) { return a.code < b.code; }));
// Equal neighbours pass this check; lower_bound then picks the first of them.
static_assert(std::is_sorted(std::begin(kTraditional), std::end(kTraditional),
                             [](const auto& a, const auto& b) { return a.simplified < b.simplified; }));
}  // namespace bn::text
