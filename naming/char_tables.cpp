#include "naming/char_tables.h"

#include <array>
#include <cstdint>
#include <memory>

#include "platform/text/gbk.h"
#include "platform/text/pinyin.h"

namespace bn::naming {
namespace {

#include "naming/generated/char_tables.inc"

template <std::size_t N>
constexpr std::string_view view(const char (&text)[N]) {
  return {text, N - 1};
}

// The FiveElement texts, in the order of element_char_lists().
constexpr std::array<const char*, 5> kFiveElements = {"金", "木", "水", "火", "土"};

// What the tables say about one two-byte character.
struct CharFacts {
  std::uint32_t reading_offset = 0;  // first reading in char_pinyin_table
  std::uint16_t reading_length = 0;
  std::uint16_t table_strokes = 0;   // dictionary count
  std::uint8_t numerology = 0;       // 0: in no stroke-count list
  std::int8_t element = -1;          // index into kFiveElements, -1: in no list
  bool has_reading = false;
  bool has_table_strokes = false;
};

constexpr std::size_t kLeadFirst = 0x81;
constexpr std::size_t kSlots = (0xFE - kLeadFirst + 1) * 256;

// Slot of a text that is exactly one two-byte character, or kSlots.
std::size_t slot_of(std::string_view ch) {
  if (ch.size() != 2 || !text::is_lead_byte(static_cast<unsigned char>(ch[0]))) return kSlots;
  return (static_cast<unsigned char>(ch[0]) - kLeadFirst) * 256 + static_cast<unsigned char>(ch[1]);
}

// Calls f(byte index) for each two-byte character of the text.
template <typename F>
void for_each_double_byte_char(std::string_view text, F&& f) {
  for (std::size_t i = 0; i < text.size();) {
    const std::size_t n = text::char_size_at(text, i);
    if (n == 2) f(i);
    i += n;
  }
}

// The text that follows position i up to, not including, the next ",".
std::string_view up_to_comma(std::string_view text, std::size_t i) {
  const std::size_t end = text.find(',', i);
  return text.substr(i, (end == std::string_view::npos ? text.size() : end) - i);
}

class CharIndex {
 public:
  CharIndex() : facts_(std::make_unique<CharFacts[]>(kSlots)) {
    const std::string_view pinyin = char_pinyin_table();
    for_each_double_byte_char(pinyin, [&](std::size_t i) {
      CharFacts& f = facts_[slot_of(pinyin.substr(i, 2))];
      if (f.has_reading) return;  // the first occurrence decides
      const std::string_view reading = up_to_comma(pinyin, i + 2);
      f.has_reading = true;
      f.reading_offset = static_cast<std::uint32_t>(i + 2);
      f.reading_length = static_cast<std::uint16_t>(reading.size());
    });
    const std::string_view strokes = char_stroke_table();
    for_each_double_byte_char(strokes, [&](std::size_t i) {
      CharFacts& f = facts_[slot_of(strokes.substr(i, 2))];
      if (f.has_table_strokes) return;
      f.has_table_strokes = true;
      f.table_strokes = static_cast<std::uint16_t>(text::text_to_int(up_to_comma(strokes, i + 2)));
    });
    // Lists in ascending order of count: the last list holding a character wins.
    for (const CountedList& list : stroke_count_lists()) {
      for_each_double_byte_char(list.text, [&](std::size_t i) {
        facts_[slot_of(list.text.substr(i, 2))].numerology = static_cast<std::uint8_t>(list.count);
      });
    }
    for (int e : kElementSearchOrder) {
      const std::string_view list = element_char_lists()[e].text;
      for_each_double_byte_char(list, [&](std::size_t i) {
        facts_[slot_of(list.substr(i, 2))].element = static_cast<std::int8_t>(e);
      });
    }
  }

  // Facts of a text that is exactly one two-byte character, else nullptr.
  const CharFacts* find(std::string_view ch) const {
    const std::size_t slot = slot_of(ch);
    return slot == kSlots ? nullptr : &facts_[slot];
  }

  // 土, 木, 火, 水, 金 as indexes of element_char_lists().
  static constexpr std::array<int, 5> kElementSearchOrder = {4, 1, 3, 2, 0};

 private:
  std::unique_ptr<CharFacts[]> facts_;
};

const CharIndex& index() {
  static const CharIndex instance;
  return instance;
}

// The search rules on the table texts themselves, for keys that are not exactly one
// two-byte character (the index answers those).
std::string literal_element(std::string_view key) {
  std::string result;
  for (int e : CharIndex::kElementSearchOrder) {
    if (text::find_text(element_char_lists()[e].text, key) != 0) result = kFiveElements[e];
  }
  return result;
}

int literal_list_count(std::string_view key) {
  int result = 0;
  for (const CountedList& list : stroke_count_lists()) {
    if (text::find_text(list.text, key) != 0) result = list.count;
  }
  return result;
}

int literal_table_count(std::string_view key) {
  const std::string_view table = char_stroke_table();
  const std::size_t pos = text::find_text(table, key);
  return pos == 0 ? 0 : text::text_to_int(up_to_comma(table, pos - 1 + key.size()));
}

// The first character of a text (empty for the empty text): the lookups that take one
// character read a longer text by its first.
std::string_view first_char(std::string_view text) {
  return text.empty() ? text : text.substr(0, text::char_size_at(text, 0));
}

template <typename F>
std::string join_per_char(std::string_view text, F&& piece) {
  std::string out;
  bool first = true;
  for (const std::string& ch : split_chars(text)) {
    if (!first) out += '-';
    first = false;
    out += piece(ch);
  }
  return out;
}

}  // namespace

std::string_view char_pinyin_table() { return view(kCharPinyinTable); }
std::string_view char_stroke_table() { return view(kCharStrokeTable); }

std::span<const CountedList> stroke_count_lists() {
  static const auto lists = [] {
    std::array<CountedList, std::size(kStrokeLists)> out{};
    for (std::size_t i = 0; i < out.size(); ++i) out[i] = {kStrokeListCounts[i], kStrokeLists[i]};
    return out;
  }();
  return lists;
}

std::span<const ElementList> element_char_lists() {
  static const auto lists = [] {
    std::array<ElementList, 5> out{};
    for (std::size_t i = 0; i < out.size(); ++i) out[i] = {kFiveElements[i], kElementLists[i]};
    return out;
  }();
  return lists;
}

std::string pinyin_of_text(std::string_view text, bool blank_after_each) {
  std::string out;
  for (std::size_t i = 0; i < text.size();) {
    const std::size_t n = text::char_size_at(text, i);
    const std::string_view ch = text.substr(i, n);
    const CharFacts* f = index().find(ch);
    if (f != nullptr && f->has_reading) {
      out += char_pinyin_table().substr(f->reading_offset, f->reading_length);
    } else {
      out += text::pinyin_first(ch);
    }
    if (blank_after_each) out += ' ';
    i += n;
  }
  return out;
}

std::vector<std::string> split_chars(std::string_view text) {
  if (text::is_blank(text)) return {};
  return text::chars_of(text);
}

std::string element_of_char(std::string_view character) {
  if (const CharFacts* f = index().find(character)) {
    return f->element < 0 ? std::string() : std::string(kFiveElements[f->element]);
  }
  return literal_element(character);
}

std::string elements_of_text(std::string_view text) {
  return join_per_char(text, [](const std::string& ch) { return element_of_char(ch); });
}

int stroke_count(std::string_view character) {
  const std::string_view ch = first_char(character);
  const CharFacts* f = index().find(ch);
  const int listed = f != nullptr ? f->numerology : literal_list_count(ch);
  if (listed != 0) return listed;
  return table_stroke_count(text::to_traditional(ch));
}

int table_stroke_count(std::string_view character) {
  const std::string_view ch = first_char(character);
  if (ch.empty() || !text::is_lead_byte(static_cast<unsigned char>(ch[0]))) return 0;
  if (const CharFacts* f = index().find(ch)) return f->table_strokes;
  return literal_table_count(ch);
}

std::string strokes_of_text(std::string_view text) {
  return join_per_char(text, [](const std::string& ch) { return text::number_to_text(stroke_count(ch)); });
}

std::string table_strokes_of_text(std::string_view text) {
  return join_per_char(text, [](const std::string& ch) { return text::number_to_text(table_stroke_count(ch)); });
}

}  // namespace bn::naming
