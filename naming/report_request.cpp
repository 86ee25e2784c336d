/*
 * Builds, reads and checks the texts that ask for a name report, and vets a typed name before a
 * request is made of it. Requests come from a list row's own text or from name_entry, and
 * read_report_request takes them apart again, so all must share one bracket form.
 */
#include "naming/report_request.h"

#include <vector>

#include "naming/name_entry.h"
#include "naming/scoring.h"
#include "platform/text/gbk.h"

namespace bn::naming {

std::optional<ReportInput> read_report_request(std::string_view request) {
  // find_text counts bytes from 1 and gives 0 for no match. In "文浩宇【 99分】" with two-byte
  // characters it gives 7, so the name is the first 6 bytes and the rest begins after the 2 of the
  // bracket.
  const std::size_t open = text::find_text(request, "【");
  if (open == 0) return std::nullopt;
  ReportInput in;
  in.name = std::string(request.substr(0, open - 1));
  const std::string_view rest = request.substr(open - 1 + std::string_view("【").size());
  std::size_t close = text::find_text(rest, "分】");
  if (close == 0) close = text::find_text(rest, "】");
  in.score = std::string(close == 0 ? rest : rest.substr(0, close - 1));
  // birth is left empty here; the caller fills it in.
  return in;
}

bool report_request_opens(std::string_view request) {
  const std::optional<ReportInput> in = read_report_request(request);
  return in && !in->name.empty() && !text::remove_all(request, "【】").empty();
}

std::optional<std::string> page_report_request(int page, const SelectedRow& row) {
  switch (page) {
    case 0:
      return row.text;
    case 1:
    case 6:
      // Only a row with both fields empty counts as no row; its request has no name, so
      // report_request_opens turns it down.
      if (row.name.empty() && row.score.empty()) return std::string("【】");
      return name_entry(row.name, row.score);
    default:
      return std::nullopt;
  }
}

std::optional<std::string> scored_report_request(std::string_view name, SancaiSource& sancai) {
  if (name.empty()) return std::nullopt;
  return name_entry(name, score_name(name, sancai));
}

namespace {

// The text without half- and full-width blanks before and after it.
std::string trim_blanks(std::string_view t) {
  // Splitting into whole characters keeps a byte inside a two-byte character from being compared
  // as a blank.
  std::vector<std::string> chars = text::chars_of(t);
  const auto blank = [](const std::string& c) { return c == " " || c == "　"; };
  // last is one past the kept part; a text of blanks alone ends with first equal to last and gives
  // "".
  std::size_t first = 0, last = chars.size();
  while (first < last && blank(chars[first])) ++first;
  while (last > first && blank(chars[last - 1])) --last;
  std::string out;
  for (std::size_t i = first; i < last; ++i) out += chars[i];
  return out;
}

}  // namespace

TypedNameCheck check_typed_name(std::string_view family_name, std::string_view given_name) {
  if (!is_single_hanzi(family_name)) return TypedNameCheck::bad_family_name;
  const std::string given = trim_blanks(given_name);
  // Sizes are in bytes: 2, 4 and 6 pass. An even size alone proves little, as four Latin letters
  // have it too, so each pair is checked below.
  if (given.empty() || given.size() > 6 || given.size() % 2 != 0) return TypedNameCheck::bad_given_name;
  for (std::size_t i = 0; i < given.size(); i += 2) {
    if (!is_single_hanzi(given.substr(i, 2))) return TypedNameCheck::bad_given_name;
  }
  return TypedNameCheck::ok;
}

// Checks nothing itself, but trims as check_typed_name does, so the name scored is the name that
// was checked.
std::string typed_name_request(std::string_view family_name, std::string_view given_name, SancaiSource& sancai) {
  const std::string full = std::string(family_name) + trim_blanks(given_name);
  return name_entry(full, score_name(full, sancai));
}

}  // namespace bn::naming
