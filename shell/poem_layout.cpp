/*
 * Turns a poem's text into positions for one box per character that has a reading. The text is
 * first normalised so that phrase ends become line breaks, then walked once by GBK character while
 * a row and a column counter advance.
 */
#include "shell/poem_layout.h"

#include "platform/text/gbk.h"
#include "platform/text/pinyin.h"

namespace bn::shell {

namespace {
constexpr std::string_view kLineBreak = "\r\n";
constexpr std::string_view kSeparators[] = {"，", ",", ".", "。", "？", "?", "\r\n\r\n"};
constexpr std::string_view kDropped = "\xAA\xBD";  // a code of the user-defined area
constexpr int kColumn = 32;
constexpr int kRow = 16;
}  // namespace

std::vector<PoemBox> plan_poem_boxes(std::string_view poem_text, int template_left, int template_top) {
  std::string text(poem_text);
  for (std::string_view separator : kSeparators) text = text::replace_all(text, separator, kLineBreak);
  text = text::remove_blanks(text::remove_all(text, kDropped));

  std::vector<PoemBox> boxes;
  int line = 0;    // lines that have a box so far
  int column = 0;  // boxes of the line being walked
  for (std::size_t i = 0; i < text.size();) {
    const std::size_t size = text::char_size_at(text, i);
    const std::string_view character(text.data() + i, size);
    i += size;
    if (character == "\r" || character == "\n") {
      if (character == "\r" && i < text.size() && text[i] == '\n') ++i;
      column = 0;
      continue;
    }
    if (size != 2 || text::pinyin_count(character) <= 0) continue;
    // The row advances only at a line's first box, so a line without boxes leaves no gap.
    if (column == 0) ++line;
    ++column;
    // Both counters start at 1 here: with a template at 16, 48 the first box lands at 18, 54 and
    // its right neighbour at 50, 54.
    boxes.push_back({std::string(character), template_left + kColumn * column - 30, template_top + kRow * line - 10});
  }
  return boxes;
}

}  // namespace bn::shell
