/*
 * Turns a family name into a Latin initial and picks the lines of a name list that begin with it;
 * a key of 0 selects nothing.
 */
#include "naming/english_names.h"


#include "naming/char_tables.h"
#include "platform/text/gbk.h"

namespace bn::naming {
namespace {
#include "english_names.inc"
}  // namespace

std::string_view english_male_names() { return {kEnglishMaleNames, sizeof kEnglishMaleNames - 1}; }
std::string_view english_female_names() { return {kEnglishFemaleNames, sizeof kEnglishFemaleNames - 1}; }

char english_name_key(std::string_view surname) {
  const std::string reading = pinyin_of_text(surname, true);
  if (reading.empty()) return 0;
  const unsigned char first = static_cast<unsigned char>(reading[0]);
  if (first >= 'a' && first <= 'z') return static_cast<char>(first - 32);
  if (first >= 'A' && first <= 'Z') return static_cast<char>(first);
  // A letter with a tone mark: the pinyin letters of GBK, A8 A1 (ā) to A8 BF (ǹ), in order.
  constexpr std::string_view kToned = "AAAAEEEEIIIIOOOOUUUUUUUUUE" "A" "MNNN";
  // The second byte's distance from A1 is the index: ō is A8 AD, 0xAD - 0xA1 = 12, and kToned[12]
  // is 'O'.
  if (reading.size() >= 2 && first == 0xA8) {
    const unsigned char second = static_cast<unsigned char>(reading[1]);
    if (second >= 0xA1 && second < 0xA1 + kToned.size()) return kToned[second - 0xA1];
  }
  return 0;
}

std::vector<std::string> filter_english_names(std::string_view list, char key) {
  std::vector<std::string> lines;
  if (!key) return lines;
  // Empty pieces are skipped before line[0] is read. The comparison is case-sensitive, so the key
  // must be upper-case, as english_name_key returns it.
  for (std::string& line : text::split_text(list, "\r\n"))
    if (!line.empty() && line[0] == key) lines.push_back(std::move(line));
  return lines;
}

}  // namespace bn::naming
