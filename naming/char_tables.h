// The character tables of the naming engine and their lookups.
//
// Four constant GBK texts carry the facts the naming modes need about a character:
//   - char_pinyin_table: entries "字reading," with further readings of a polyphone
//     following the first, each ended by "," ("中zhòng,zhōng,");
//   - char_stroke_table: entries "字count," (dictionary stroke counts);
//   - stroke_count_lists: one text per numerology count (1..30, 32, 33), the characters
//     written one after another; a character may stand in several lists;
//   - element_char_lists: one text per element (金, 木, 水, 火, 土), likewise.
// The lookups answer exactly as a search of these texts would (first entry of a
// character in the keyed tables, last list wins in the lists), from indexes built once
// on first use. Every lookup is safe to call from several threads at once.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace bn::naming {

std::string_view char_pinyin_table();
std::string_view char_stroke_table();

struct CountedList {
  int count;              // numerology stroke count of the list
  std::string_view text;  // its characters
};
// The 32 lists in ascending order of count (there is no list for 31).
std::span<const CountedList> stroke_count_lists();

struct ElementList {
  std::string_view element;  // 金, 木, 水, 火 or 土
  std::string_view text;     // its characters
};
// The five lists in the order 金, 木, 水, 火, 土.
std::span<const ElementList> element_char_lists();

// The first reading of each character, concatenated; with blank_after_each every
// reading is followed by one blank. A character the table lacks gets the platform's
// toneless first reading (empty for a non-Chinese character).
std::string pinyin_of_text(std::string_view text, bool blank_after_each);

// The characters of the text in order; nothing for a text of blanks only.
std::vector<std::string> split_chars(std::string_view text);

// The element of one character (金, 木, 水, 火 or 土), "" when no list holds it.
std::string element_of_char(std::string_view character);
// The elements of the characters joined by "-"; a character without one leaves its
// place empty.
std::string elements_of_text(std::string_view text);

// Numerology stroke count of one character: the last list holding it, else the
// dictionary count of its traditional form; 0 when neither knows it. A longer text
// counts as its first character.
int stroke_count(std::string_view character);
// Dictionary stroke count of one character; 0 for a one-byte character or one the
// table lacks. A longer text counts as its first character.
int table_stroke_count(std::string_view character);

// The counts of the characters as decimal texts joined by "-".
std::string strokes_of_text(std::string_view text);
std::string table_strokes_of_text(std::string_view text);

}  // namespace bn::naming
