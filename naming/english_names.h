// The two built-in lists of English given names that the English-name page filters.
//
// Each is a GBK text of one name a line: the Latin name, its Chinese transcription, its
// origin and its meaning written one after another ("Aaron艾伦希伯来巍然的高山；受神启示的。").
// Lines are grouped by the Latin name's first letter, A to Z, alphabetical within a letter.
// The male list (499 lines) ends every line with CRLF; the female list (390 lines) puts CRLF
// between lines and none after the last.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace bn::naming {

std::string_view english_male_names();
std::string_view english_female_names();

// The letter the family name's names begin with: the first letter of the first reading of
// its first character, upper-cased, without a tone mark (欧 ōu gives 'O'); 0 when the name
// has no reading.
char english_name_key(std::string_view surname);

// The lines of the list (CRLF between them, none empty) that begin with the key, in order.
std::vector<std::string> filter_english_names(std::string_view list, char key);

}  // namespace bn::naming
