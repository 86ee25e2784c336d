/*
 * Turns the texts of a birth into strings ready for display. The date-time gives the four pillars,
 * and these give the elements, the counts and, through the year pillar, the advice record. Without
 * pillars the result ends early, with its advice and rows empty.
 */
#include "naming/birth_analysis.h"

#include <array>

#include "platform/lunar/lunar.h"
#include "platform/text/gbk.h"

namespace bn::naming {
namespace {

#include "zodiac_advice.inc"

struct AdviceRecords {
  // Views into the constant table, not copies. Slot 0, and any slot the table does not reach,
  // stays empty.
  std::array<std::string_view, 61> records{};  // 1-based
  AdviceRecords() {
    std::string_view rest = zodiac_advice_table();
    for (int k = 1; k <= 60 && !rest.empty(); ++k) {
      const std::size_t bar = rest.find('|');
      records[k] = rest.substr(0, bar);
      // A final record without a bar takes all the remaining text and ends the loop.
      rest.remove_prefix(bar == std::string_view::npos ? rest.size() : bar + 1);
    }
  }
};

const AdviceRecords& advice_records() {
  // A local static is built once even if several threads arrive together, which matters as the
  // analysis runs on a worker.
  static const AdviceRecords r;
  return r;
}

constexpr std::string_view kCrLf = "\r\n";
constexpr std::string_view kDivider = "--------";

}  // namespace

// The size leaves out the literal's closing zero.
std::string_view zodiac_advice_table() { return {kZodiacAdvice, sizeof kZodiacAdvice - 1}; }

std::string_view zodiac_advice_record(int k) {
  return k >= 1 && k <= 60 ? advice_records().records[k] : std::string_view();
}

BirthAnalysis analyse_birth(const BirthTexts& b) {
  BirthAnalysis out;
  const text::DateTime t = birth_date_time(b);
  const lunar::FourPillars p = lunar::four_pillars(t);
  out.analysis = std::string(kCrLf) + "公历日期:" + b.year + "年" + b.month + "月" + b.day + "日 " + b.hour + "时" +
                 std::string(kCrLf);
  out.label = "五行缺：";
  if (p.year.empty()) {
    out.analysis += "八字四柱:无法排出（请在主窗口设置1901年1月1日以后的有效出生时间）";
    return out;
  }

  int ly = 0, lm = 0, ld = 0;
  bool leap = false;
  if (lunar::lunar_date_of(t, ly, lm, ld, leap)) {
    out.analysis += "农历日期:" + text::number_to_text(ly) + "年" + (leap ? "闰" : "") + text::number_to_text(lm) +
                    "月" + text::number_to_text(ld) + "日 " + b.hour + "时";
  } else {
    out.analysis += "农历日期:超出范围（1901年2月19日至2048年12月31日）";
  }
  out.analysis += std::string(kCrLf) + std::string(kCrLf);
  out.analysis += "八字四柱:" + p.year + " " + p.month + " " + p.day + " " + p.hour + std::string(kCrLf);

  const PillarElements e = pillar_elements(p);
  out.analysis += "八字五行:" + e.text;
  const std::string_view record = zodiac_advice_record(stem_branch_index(p.year));
  if (!record.empty()) out.advice = std::string(kCrLf) + text::replace_all(record, "<br>", kCrLf);

  out.element_rows.emplace_back(kDivider);
  for (std::size_t i = 0; i < kElementOrder.size(); ++i) {
    out.element_rows.push_back("【" + std::string(kElementOrder[i]) + "】" + text::number_to_text(e.counts[i]));
    if (e.counts[i] == 0) {
      out.label += " " + std::string(kElementOrder[i]);
      out.label_visible = true;
      // Row 0 is the divider, hence the + 1. Each later zero overwrites the last: zeros at i = 0
      // and 3 set 1, then 4.
      out.selected = static_cast<int>(i) + 1;
    }
  }
  out.element_rows.emplace_back(kDivider);
  return out;
}

}  // namespace bn::naming
