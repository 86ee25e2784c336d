// Toneless pinyin of a GB2312 character and its simplified-to-traditional form, from the
// tables that tools/tables generates.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace bn::text {

// The character is the first character of the text (two bytes of GBK). Readings are
// toneless ASCII texts in order of use, at most three; a text that does not start with a
// Chinese character of the table has none.
std::vector<std::string> pinyin_readings(std::string_view character);
std::string pinyin_first(std::string_view character);  // "" when there is none
int pinyin_count(std::string_view character);           // 0 for a non-Chinese character

// The traditional form of every character of the text; characters without a traditional
// variant (and one-byte characters) stay as they are.
std::string to_traditional(std::string_view text);

}  // namespace bn::text
