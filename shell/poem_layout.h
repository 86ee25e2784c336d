// Where the character picker puts a poem's check boxes: one box per character that has a
// pinyin reading, line by line, 32 pixels per column and 16 per line from the template box.
//
//   for (const PoemBox& box : plan_poem_boxes(poem_text, 16, 48))
//     make_box(box.character, box.left, box.top);
//
// The poem's phrases end at "，", ",", ".", "。", "？" and "?", which end a line like CR LF,
// a lone CR or a lone LF; an empty line between stanzas takes no row. The character AA BD
// and blanks are dropped. Lines are walked by GBK characters, so a stray byte never moves
// the walk off a character boundary. Characters without a reading (punctuation, digits,
// letters, rare characters) get no box and take no column; a line without a box takes no
// row. Portable.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace bn::shell {

struct PoemBox {
  std::string character;  // two GBK bytes
  int left = 0;           // inside the picker group
  int top = 0;
};

std::vector<PoemBox> plan_poem_boxes(std::string_view poem_text, int template_left, int template_top);

}  // namespace bn::shell
