/*
 * Turns the text in component definitions into lines, column widths and save-dialog filters, and
 * works out where a picture goes. The functions share no state and touch no window; each builds a
 * new value from its arguments. A column entry without a usable width falls back to 100.
 */
#include "platform/forms/logic/definitions.h"

#include "platform/text/gbk.h"

namespace bn::forms::logic {

std::vector<std::string> split_lines(std::string_view text) {
  std::vector<std::string> out;
  if (text.empty()) return out;
  std::size_t start = 0;
  for (;;) {
    const std::size_t nl = text.find('\n', start);
    if (nl == std::string_view::npos) {
      out.emplace_back(text.substr(start));
      return out;
    }
    out.emplace_back(text.substr(start, nl - start));
    start = nl + 1;
  }
}

Column parse_column(std::string_view entry) {
  const std::size_t colon = entry.rfind(':');  // ':' never is a trail byte
  // The last colon divides: "Name:120" gives Name and 120, while "Name:" and "Name:12x" stay whole
  // with width 100.
  if (colon == std::string_view::npos || colon + 1 == entry.size()) return {std::string(entry), 100};
  int width = 0;
  for (std::size_t i = colon + 1; i < entry.size(); ++i) {
    const char ch = entry[i];
    // The check before multiplying keeps width at 1000009 or less, far from overflow.
    if (ch < '0' || ch > '9' || width > 100000) return {std::string(entry), 100};
    width = width * 10 + (ch - '0');
  }
  return {std::string(entry.substr(0, colon)), width};
}

std::string save_dialog_filter(std::string_view filter) {
  if (filter.empty()) return std::string(2, '\0');
  std::string out;
  std::size_t parts = 1, last = 0;
  for (std::size_t i = 0; i < filter.size();) {
    // Steps by whole characters, as the second byte of a GBK character can equal '|'.
    const std::size_t n = text::char_size_at(filter, i);
    if (n == 1 && filter[i] == '|') {
      out += '\0';
      ++parts;
      last = out.size();
    } else {
      out.append(filter.substr(i, n));
    }
    i += n;
  }
  // An odd count leaves a last part without a pattern, so it serves as its own: "*.txt" becomes
  // the pair "*.txt", "*.txt".
  if (parts % 2) {
    const std::string pattern = out.substr(last);
    out += '\0';
    out += pattern;
  }
  out += '\0';
  out += '\0';
  return out;
}

std::string default_extension(std::string_view filter) {
  for (std::size_t i = 0; i < filter.size(); i += text::char_size_at(filter, i)) {
    // Only the first pattern counts: "Text|*.txt;*.log" gives txt, and "*.*" gives an empty
    // string.
    if (filter.compare(i, 2, "*.") != 0) continue;
    std::size_t end = i + 2;
    while (end < filter.size() && filter[end] != '|' && filter[end] != ';') end += text::char_size_at(filter, end);
    std::string ext(filter.substr(i + 2, end - i - 2));
    return ext == "*" ? std::string() : ext;
  }
  return {};
}

Placement place_picture(int area_left, int area_top, int area_width, int area_height, int width, int height,
                        bool stretch, bool centre) {
  if (stretch) return {area_left, area_top, area_width, area_height};
  // A picture larger than the area gets a negative offset and sticks out evenly: 140 in 100 starts
  // at -20.
  if (centre) return {area_left + (area_width - width) / 2, area_top + (area_height - height) / 2, width, height};
  return {area_left, area_top, width, height};
}

}  // namespace bn::forms::logic
