/*
 * Makes nickname lists and rates a typed nickname. Both ways end in rated_row(), which turns
 * characters into the seven texts of a full row, and the copy text is later taken from such a row
 * by column number. The random draw is passed in, so the caller chooses where the numbers come
 * from.
 */
#include "naming/nicknames.h"

#include <array>

#include "naming/char_tables.h"
#include "naming/generation.h"
#include "naming/name_entry.h"
#include "naming/name_pools.h"
#include "naming/scoring.h"
#include "platform/text/gbk.h"
#include "platform/text/random.h"

namespace bn::naming {
namespace {
#include "number81_texts.inc"

// The fortune line and grade of n, the sum of the family name's and the nickname's strokes.
void add_rating(NicknameRow& row, int n) {
  // These become columns 5 and 6, which nickname_copy_text() reads by number. Above 81 the fortune
  // line is empty, while the grade is still looked up for n itself.
  row.emplace_back(number81_text(n));
  row.push_back(grid_luck(std::to_string(n)));
}

// The row of a nickname of Chinese characters: elements, stroke formula, rating.
NicknameRow rated_row(int number, const std::vector<std::string>& chars, std::string_view surname) {
  std::string name, elements, formula;
  int sum = 0;
  for (const std::string& c : chars) {
    const int strokes = stroke_count(c);
    name += c;
    if (!elements.empty()) elements += ' ';
    elements += element_of_char(c);
    if (!formula.empty()) formula += '+';
    formula += std::to_string(strokes);
    sum += strokes;
  }
  // Strokes 3 and 5 give "3+5=8"; a single character gives just its own count.
  if (chars.size() > 1) {
    formula += '=';
    formula += std::to_string(sum);
  }
  NicknameRow row{std::to_string(number), name, pinyin_of_text(name, true), elements, formula};
  // The family name counts in the rating but not in the formula: 7 strokes before a nickname of 8
  // rate as 15.
  add_rating(row, stroke_count(surname) + sum);
  return row;
}

bool is_blank_char(std::string_view c) { return c == " " || c == "　"; }

}  // namespace

std::string_view nickname_pool() {
  // A character found in both pools stands here twice and so is drawn twice as often. The static
  // string keeps the returned view valid.
  static const std::string pool = std::string(male_name_pool()) + std::string(female_name_pool());
  return pool;
}

std::string_view number81_text(int n) { return n >= 1 && n <= 81 ? kNumber81Texts[n - 1] : ""; }

int clock_draw(int lo, int hi) {
  text::reseed_from_clock();
  return text::random_between(lo, hi);
}

std::string pick_nickname_char(const NicknameDraw& draw) { return pick_char(nickname_pool(), draw); }

int nickname_row_count(NicknamePattern pattern) { return pattern == NicknamePattern::doubled ? 360 : 300; }

std::vector<NicknameRow> nickname_rows(NicknamePattern pattern, std::string_view surname, const NicknameDraw& draw) {
  const int count = nickname_row_count(pattern);
  std::vector<NicknameRow> rows;
  rows.reserve(static_cast<std::size_t>(count));
  for (int i = 1; i <= count; ++i) {
    // One draw per row: the doubled pattern repeats it, and the others add a fixed character whose
    // strokes count too.
    std::string c = pick_nickname_char(draw);
    switch (pattern) {
      case NicknamePattern::doubled: rows.push_back(rated_row(i, {c, c}, surname)); break;
      case NicknamePattern::xiao: rows.push_back(rated_row(i, {"小", c}, surname)); break;
      case NicknamePattern::er: rows.push_back(rated_row(i, {c, "儿"}, surname)); break;
    }
  }
  return rows;
}

std::optional<NicknameRow> rate_typed_nickname(std::string_view text, std::string_view surname) {
  std::vector<std::string> chars = text::chars_of(text);
  while (!chars.empty() && is_blank_char(chars.back())) chars.pop_back();
  std::size_t first = 0;
  while (first < chars.size() && is_blank_char(chars[first])) ++first;
  chars.erase(chars.begin(), chars.begin() + static_cast<std::ptrdiff_t>(first));
  if (chars.empty()) return std::nullopt;
  // Blanks inside the text were not trimmed, so they fail this test as any other non-Chinese
  // character does, and the row then gets three columns instead of seven.
  bool chinese = chars.size() <= 3;
  for (const std::string& c : chars) chinese = chinese && is_single_hanzi(c);
  if (chinese) return rated_row(1, chars, surname);
  const std::string name = text::join_text(chars, "");
  return NicknameRow{"1", name, pinyin_of_text(name, true)};
}

std::string nickname_copy_text(const NicknameRow& row) {
  std::string copied;
  for (const std::size_t column : {1u, 2u, 5u, 6u}) {
    // The separator is added even when the column is missing, so a three-column row ends in four
    // blanks after its reading.
    if (column != 1) copied += "  ";
    if (column < row.size()) copied += row[column];
  }
  return copied;
}

}  // namespace bn::naming
