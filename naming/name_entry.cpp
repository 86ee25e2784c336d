/*
 * Recognises a single Chinese character by its two GBK bytes, and writes and reads the list text
 * that joins a name to its score.
 */
#include "naming/name_entry.h"

#include "platform/text/gbk.h"

namespace bn::naming {

bool is_single_hanzi(std::string_view text) {
  if (text.size() != 2) return false;
  const auto lead = static_cast<unsigned char>(text[0]);
  const auto trail = static_cast<unsigned char>(text[1]);
  if (trail == 0x7F) return false;
  if (lead >= 0x81 && lead <= 0xA0) return trail >= 0x40 && trail <= 0xFE;
  if (lead >= 0xAA && lead <= 0xFE && trail >= 0x40 && trail <= 0xA0) return true;
  return lead >= 0xB0 && lead <= 0xF7 && trail >= 0xA1 && trail <= 0xFE;
}

std::string name_entry(std::string_view name, std::string_view score) {
  std::string entry(name);
  entry += text::num_less(text::text_to_number(score), 100) ? "【 " : "【";
  entry += score;
  entry += "分】";
  return entry;
}

std::optional<NameEntryParts> read_name_entry(std::string_view entry) {
  const std::size_t open = text::find_text(entry, "【");
  // The position counts from 1, with 0 for not found: after a six-byte name it is 7, so the name
  // is the first 6 bytes.
  if (!open) return std::nullopt;
  NameEntryParts parts{std::string(entry.substr(0, open - 1)), {}};
  std::string_view rest = entry.substr(open - 1 + std::string_view("【").size());
  if (!rest.empty() && rest.front() == ' ') rest.remove_prefix(1);
  const std::size_t close = text::find_text(rest, "分】");
  // Without a closing "分】" everything left counts as the score.
  parts.score = std::string(close ? rest.substr(0, close - 1) : rest);
  return parts;
}

}  // namespace bn::naming
