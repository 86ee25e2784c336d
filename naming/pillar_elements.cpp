#include "naming/pillar_elements.h"

#include "platform/text/gbk.h"

namespace bn::naming {
namespace {

// Stems 甲乙 木, 丙丁 火, 戊己 土, 庚辛 金, 壬癸 水; branches 子 水, 丑 土, 寅卯 木, 辰 土,
// 巳午 火, 未 土, 申酉 金, 戌 土, 亥 水. Pair k has stem (k-1) mod 10 and branch (k-1) mod 12.
constexpr const char* kStemElements[10] = {"木", "木", "火", "火", "土", "土", "金", "金", "水", "水"};
constexpr const char* kBranchElements[12] = {"水", "土", "木", "木", "土", "火", "火", "土", "金", "金", "土", "水"};

struct Table {
  std::string text;
  std::array<std::string_view, 61> lines{};  // 1-based
  Table() {
    std::array<std::size_t, 61> starts{};
    for (int k = 1; k <= 60; ++k) {
      if (k > 1) text += "\r\n";
      starts[k] = text.size();
      text += std::string(kStemElements[(k - 1) % 10]) + "," + kBranchElements[(k - 1) % 12] + ",";
    }
    for (int k = 1; k <= 60; ++k) lines[k] = std::string_view(text).substr(starts[k], 6);
  }
};

const Table& table() {
  static const Table t;
  return t;
}

}  // namespace

text::DateTime birth_date_time(const BirthTexts& b) {
  return text::parse_date_time(b.year + "年" + b.month + "月" + b.day + "日" + b.hour + "时" + b.minute + "分");
}

std::string_view pillar_element_table() { return table().text; }

std::string_view pillar_element_line(int k) { return k >= 1 && k <= 60 ? table().lines[k] : std::string_view(); }

int stem_branch_index(std::string_view pair) {
  if (pair.empty()) return 0;
  for (int k = 1; k <= 60; ++k) {
    if (lunar::stem_branch_name(k) == pair) return k;
  }
  return 0;
}

PillarElements pillar_elements(const lunar::FourPillars& pillars) {
  PillarElements out;
  for (const std::string* p : {&pillars.year, &pillars.month, &pillars.day, &pillars.hour}) {
    out.text += pillar_element_line(stem_branch_index(*p));
  }
  for (std::size_t e = 0; e < kElementOrder.size(); ++e) {
    out.counts[e] = static_cast<int>(text::count_substring(out.text, kElementOrder[e]));
    if (out.counts[e] == 0) out.missing.emplace_back(kElementOrder[e]);
  }
  return out;
}

}  // namespace bn::naming
