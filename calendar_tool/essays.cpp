#include "calendar_tool/essays.h"

#include <string_view>

namespace bn::calendar_tool {
namespace {
#include "essays.inc"

// The paragraphs of a source text (one a line; blank lines and CRs are dropped), each with
// four blanks before it and the line ending that `ending_after(index)` gives after it.
template <typename Ending>
std::string lay_out(std::string_view source, Ending ending_after) {
  std::string out;
  int index = 0;
  while (!source.empty()) {
    std::size_t end = source.find('\n');
    std::string_view line = source.substr(0, end);
    source = end == std::string_view::npos ? std::string_view{} : source.substr(end + 1);
    while (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (line.empty()) continue;
    out += "    ";
    out += line;
    out += ending_after(index++);
  }
  return out;
}

}  // namespace

const std::string& lunar_essay() {
  static const std::string text = lay_out(kLunarParagraphs, [](int) { return "\r\n\r\n"; }) + "   ";
  return text;
}

const std::string& solar_essay() {
  static const std::string text =
      lay_out(kSolarParagraphs, [](int index) { return index == 1 ? "\r\n" : "\r\n\r\n"; });
  return text;
}

}  // namespace bn::calendar_tool
