// The text a list shows for a scored name, and the family-name check every generation
// request makes.
//
//   name_entry("文浩宇", "99")            // "文浩宇【 99分】"
//   read_name_entry("文浩宇【 99分】")    // {"文浩宇", "99"}
//   is_single_hanzi("李")                 // true
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace bn::naming {

// True when the text is exactly one character of GBK's Chinese-character areas: lead
// 0x81-0xA0 with trail 0x40-0xFE, lead 0xAA-0xFE with trail 0x40-0xA0, or lead 0xB0-0xF7
// with trail 0xA1-0xFE (a trail byte 0x7F is no character).
bool is_single_hanzi(std::string_view text);

// The full name, "【" (one blank after it when the score is below 100), the score, "分】".
std::string name_entry(std::string_view name, std::string_view score);

struct NameEntryParts {
  std::string name;   // the text before the first "【"
  std::string score;  // the text after "【" and its blank, up to "分】"
  bool operator==(const NameEntryParts&) const = default;
};
// The name and score of an entry; nothing when the text holds no "【".
std::optional<NameEntryParts> read_name_entry(std::string_view entry);

}  // namespace bn::naming
