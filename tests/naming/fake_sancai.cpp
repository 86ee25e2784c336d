/*
 * Fills a map with a row for each ordered triple of the five elements and answers title lookups
 * from it, so scoring can run without a database.
 */
#include "tests/naming/fake_sancai.h"

#include "platform/text/gbk.h"

namespace bn::naming::testing {

FakeSancai::FakeSancai() {
  // The "、" between titles keeps a search from matching across two of them: joined, 金金土 and 金水金
  // would also contain 土金水, which belongs to 凶.
  const std::string ji =
      "金金土、金水金、金土金、金土土、木木木、木木火、木木土、木水木、木火木、木火土、水金土、水木木、水木土、"
      "火木木、火木火、火木土、火火木、火土火、火土土、土金金、土金土、土火木、土火土、土土金、土土火、土土土";
  const std::string ping = "金土木、金土火、木水水、木火火、木土火、水金金、水木火、火火火、火土木、土木木、土木火、土火金、土火火";
  const char* elements[] = {"金", "木", "水", "火", "土"};
  for (const char* a : elements) {
    for (const char* b : elements) {
      for (const char* c : elements) {
        const std::string title = std::string(a) + b + c;
        const char* verdict = text::contains_text(ji, title)     ? "吉"
                              : text::contains_text(ping, title) ? "平"
                                                                 : "凶";
        rows[title] = {title + "说明", verdict, "一<br />二<BR>三"};
      }
    }
  }
}

std::optional<SancaiRow> FakeSancai::find_sancai(std::string_view title) {
  // Counted before the search, so misses count too.
  ++queries;
  const auto it = rows.find(title);
  if (it == rows.end()) return std::nullopt;
  return it->second;
}

}  // namespace bn::naming::testing
