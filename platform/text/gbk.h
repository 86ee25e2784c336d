// Text commands on GBK byte strings.
//
// A GBK character is a lead byte 0x81..0xFE followed by a trail byte 0x40..0xFE other
// than 0x7F; every other byte is a character of its own. A lead byte that no trail byte
// follows (it stands last, or before a byte below 0x40, 0x7F or 0xFF) is a lone lead
// byte: a character of one byte that never takes the byte after it, so a byte such as
// ', ", =, ; or a blank always stands for itself. The conversion to Unicode
// (encoding.h) reads text by the same rule, and every GBK walk in the program goes
// through char_size_at. Positions are 1-based byte positions; lengths are in bytes
// unless a name says characters.
// Every search matches only where a character starts (and ends), so "啊" never matches
// across the boundary of two other characters. "Ignoring case" folds ASCII letters only,
// and never touches the second byte of a two-byte character.
#pragma once

#include <cstddef>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace bn::text {

inline constexpr bool is_lead_byte(unsigned char b) { return b >= 0x81 && b <= 0xFE; }
inline constexpr bool is_trail_byte(unsigned char b) { return b >= 0x40 && b <= 0xFE && b != 0x7F; }

// Length in bytes of the character starting at byte index i (0-based, i < s.size()): 2
// for a lead byte with a trail byte after it, otherwise 1.
inline std::size_t char_size_at(std::string_view s, std::size_t i) {
  return (is_lead_byte(static_cast<unsigned char>(s[i])) && i + 1 < s.size() &&
          is_trail_byte(static_cast<unsigned char>(s[i + 1])))
             ? 2
             : 1;
}

// Whether two texts are the same, ASCII letters of one-byte characters matching in either
// case (names of fields, sections and keys compare so).
bool equal_ignoring_case(std::string_view a, std::string_view b);

// Number of characters.
std::size_t char_count(std::string_view text);

// The characters of the text in order.
std::vector<std::string> chars_of(std::string_view text);

// 1-based byte position of the first occurrence of part at or after byte position start
// (1-based; values below 1 count as 1), 0 when there is none or part is empty.
std::size_t find_text(std::string_view text, std::string_view part, std::size_t start = 1,
                      bool ignore_case = false);
bool contains_text(std::string_view text, std::string_view part, bool ignore_case = false);

// Every occurrence, left to right, non-overlapping; an empty find text changes nothing.
std::string replace_all(std::string_view text, std::string_view find, std::string_view with,
                        bool ignore_case = false);
std::string remove_all(std::string_view text, std::string_view part, bool ignore_case = false);

// Removes every half-width blank ' ' and full-width blank "　".
std::string remove_blanks(std::string_view text);
// True when the text is empty or holds only half- and full-width blanks.
bool is_blank(std::string_view text);

// Pieces between the separators; a trailing empty piece is not returned (so "a,b," gives
// "a" and "b", and the empty text gives nothing). An empty separator gives the whole
// text as one piece.
std::vector<std::string> split_text(std::string_view text, std::string_view separator);
std::string join_text(std::span<const std::string> pieces, std::string_view separator);

// The first / last n characters (the whole text when it has fewer).
std::string left_chars(std::string_view text, std::size_t n);
std::string right_chars(std::string_view text, std::size_t n);

// ASCII letters only; two-byte characters are left as they are.
std::string to_upper_ascii(std::string_view text);
std::string to_lower_ascii(std::string_view text);

// Half-width ASCII 0x21..0x7E and the blank <-> their full-width GBK forms ("Ａ", "　").
std::string to_full_width(std::string_view text);
std::string to_half_width(std::string_view text);

// Applies each (find, replacement) pair in turn to the whole current text, every
// occurrence, ignoring ASCII case; a pair whose find text is absent or empty is skipped.
using ReplacePair = std::pair<std::string_view, std::string_view>;
std::string replace_pairs(std::string_view text, std::span<const ReplacePair> pairs);
std::string replace_pairs(std::string_view text, std::initializer_list<ReplacePair> pairs);

// Non-overlapping occurrences, searching from the start and continuing after each match
// ("ab" occurs 3 times in "ababab", "aa" twice in "aaaaa"). 0 for an empty part.
std::size_t count_substring(std::string_view text, std::string_view part, bool ignore_case = false);

// Text to number: leading blanks (space, tab, CR, LF) are skipped, then an optional sign,
// digits with an optional decimal point and an optional exponent are read; reading stops
// at the first character that is not part of a number. The empty text, and a text that
// does not start with a number, give 0. A number too large for a double gives the
// largest finite double of its sign.
double text_to_number(std::string_view text);
// Integer value of text_to_number, truncated toward zero and clamped to the int range.
int text_to_int(std::string_view text);

// Decimal text of a number: whole numbers without a decimal point or leading zeros
// ("21", "-3"), others in the shortest form that reads back exactly ("0.5", "1e-07").
// Not-a-number and infinities give "0".
std::string number_to_text(double value);
std::string number_to_text(long long value);
inline std::string number_to_text(int value) { return number_to_text(static_cast<long long>(value)); }

// Comparisons with the tolerance of 1e-7 that numbers carried as text are compared with.
inline constexpr double kNumberTolerance = 1e-7;
inline bool num_equal(double a, double b) { return a - b <= kNumberTolerance && b - a <= kNumberTolerance; }
inline bool num_less(double a, double b) { return a - b < -kNumberTolerance; }
inline bool num_greater(double a, double b) { return a - b > kNumberTolerance; }
inline bool num_less_equal(double a, double b) { return !num_greater(a, b); }
inline bool num_greater_equal(double a, double b) { return !num_less(a, b); }

}  // namespace bn::text
