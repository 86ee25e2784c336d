/*
 * Turns one name, its score and its birth texts into a flat list of coloured text runs, and joins
 * such a list into plain text. build_report first derives the facts (characters with their
 * readings and elements, pillars, grids, talent digits), then appends the sections to a Lines
 * collector, so the order of the add calls is the order on screen. The number source is asked only
 * in the grid section and the talent source only in the three-talent section. The code here keeps
 * no state between calls.
 */
#include "naming/report.h"

#include <array>

#include "naming/char_tables.h"
#include "naming/scoring.h"
#include "platform/lunar/lunar.h"
#include "platform/text/gbk.h"

namespace bn::naming {
namespace {

// The introductions of the grids, in the order the report explains them.
constexpr std::array<const char*, 5> kGridIntros = {
    "天格：乃祖先留下来的，其数理对人影响不大。",
    "人格：又称主运，是整个姓名的中心点，人一生的命运，均由此人格推断。",
    "地格：由名字全部笔画数构成，称为前运，主管人中年以前的活动力。",
    "总格：主中年至晚年的命运，又称后运。",
    "外格：主管命运之灵力。",
};

std::string element_of_digit(std::string_view digit) {
  return element_of_number(static_cast<long long>(text::text_to_number(digit)));
}

// c1(x1)  c2(x2) ...: two blanks between neighbours, or only one after the first pair of
// a pinyin line whose name has two characters, and one after each later pair.
std::string char_line(const std::vector<std::string>& chars, const std::vector<std::string>& facts, bool pinyin) {
  std::string out;
  for (std::size_t i = 0; i < chars.size(); ++i) {
    // The whole || expression is the condition of the ?:. A pinyin line of three characters gives
    // "a(x)  b(y) c(z)", one of two gives "a(x) b(y)", and an element line has two blanks
    // throughout.
    if (i > 0) out += !pinyin || (i == 1 && chars.size() > 2) ? "  " : " ";
    // facts is indexed without a check, so it must hold at least as many entries as chars.
    out += chars[i] + "(" + facts[i] + ")";
  }
  return out;
}

// Collects the runs in order and settles the line breaks: only the run that finds the list empty
// goes without one, so the report does not start with an empty line.
class Lines {
 public:
  void add(std::string text, std::uint32_t colour, int size = 10) {
    const bool first = lines_.empty();
    lines_.push_back({std::move(text), colour, size, !first});
  }
  void blank() { add("", 0); }
  // Moves the runs out, so it has to be the last call on the collector.
  std::vector<ReportLine> take() { return std::move(lines_); }

 private:
  std::vector<ReportLine> lines_;
};

}  // namespace

std::vector<ReportLine> build_report(const ReportInput& in, NumberSource& numbers, SancaiSource& sancai) {
  const std::string& name = in.name;
  const BirthTexts& b = in.birth;
  // The name's characters by bytes, two each, for names of two to four characters.
  const bool by_chars = name.size() == 4 || name.size() == 6 || name.size() == 8;
  // The three lists stay parallel, one entry per two-byte character: a six-byte name is cut at 0,
  // 2 and 4. For other lengths they stay empty, and the pinyin and name-element lines are left
  // out.
  std::vector<std::string> chars, readings, elements;
  if (by_chars) {
    for (std::size_t i = 0; i < name.size(); i += 2) {
      chars.push_back(name.substr(i, 2));
      readings.push_back(pinyin_of_text(chars.back(), false));
      elements.push_back(element_of_char(chars.back()));
    }
  }

  const text::DateTime birth = birth_date_time(b);
  const lunar::FourPillars p = lunar::four_pillars(birth);
  // An empty year text is the sign that the birth gave no pillars; the other three are not looked
  // at.
  const bool has_pillars = !p.year.empty();
  // Called without pillars too, but e is read only where has_pillars holds.
  const PillarElements e = pillar_elements(p);

  const FiveGrids g = five_grids(name);
  const SancaiDigits s = sancai_digits(g);
  // Each talent digit becomes an element name. These texts label the grids and talents below, and
  // the first three are also the key of the three-talent lookup.
  const std::string el_tian = element_of_digit(s.tian), el_ren = element_of_digit(s.ren),
                    el_di = element_of_digit(s.di), el_zong = element_of_digit(s.zong),
                    el_wai = element_of_digit(s.wai);

  Lines out;
  out.add(name + "     总分：" + in.score, kReportRed, 12);
  out.add("----------------------基本信息--------------------------------", kReportBlue);
  if (by_chars) out.add(char_line(chars, readings, true), kReportAzure);
  out.add("公历： " + b.year + "年" + b.month + "月" + b.day + "日" + b.hour + "时", kReportAzure);
  out.add("属相： " + lunar::zodiac_of(birth), kReportAzure);
  // With pillars this part gives five lines, without them one, so a full report has 51 lines or
  // 47.
  if (has_pillars) {
    out.add("四柱： " + p.year + "年，" + p.month + "月，" + p.day + "日，" + p.hour + "时", kReportAzure);
    out.add("八字： " + p.year + "，" + p.month + "，" + p.day + "，" + p.hour, kReportAzure);
    out.add("五行： " + e.text, kReportAzure);
    std::string counts = "五行个数： ";
    // counts is read by the same index as kElementOrder, so both must keep one order.
    for (std::size_t i = 0; i < kElementOrder.size(); ++i) {
      counts += std::string(i == 0 ? "" : "  ") + std::string(kElementOrder[i]) + "：" +
                text::number_to_text(e.counts[i]) + "个";
    }
    std::string missing;
    for (const std::string& x : e.missing) missing += x + "  ";
    out.add(counts + "            五行缺：" + missing, kReportAzure);
    out.add("纳音： " + lunar::nayin_of(p.year) + "  " + lunar::nayin_of(p.month) + "  " + lunar::nayin_of(p.day) +
                "  " + lunar::nayin_of(p.hour),
            kReportAzure);
  } else {
    out.add("四柱： 出生时间无效，无法排出八字", kReportAzure);
  }
  out.add("五格： 天格" + g.tian + "(" + el_tian + ")   人格" + g.ren + "(" + el_ren + ")   地格" + g.di + "(" + el_di +
              ")   总格" + g.zong + "(" + el_zong + ")   外格 " + g.wai + "(" + el_wai + ")",
          kReportAzure);
  out.add("三才： 天才" + s.tian + "(" + el_tian + ")    人才 " + s.ren + "(" + el_ren + ")    地才 " + s.di + "(" +
              el_di + ")",
          kReportAzure);
  if (by_chars) out.add("名字五行属性：" + char_line(chars, elements, false), kReportAzure);
  out.blank();

  out.add("----------------------五格释义--------------------------------", kReportBlue);
  // The order must match kGridIntros, since one index picks the introduction and the number it
  // explains.
  const std::array<const std::string*, 5> grids = {&g.tian, &g.ren, &g.di, &g.zong, &g.wai};
  for (std::size_t i = 0; i < grids.size(); ++i) {
    const std::string& n = *grids[i];
    const NumberReading r = number_reading(numbers, n);
    out.blank();
    out.add(kGridIntros[i], kReportMediumBlue);
    out.blank();
    out.add("第" + n + "数理:" + r.fortune + " (" + r.luck + ")", kReportBrown);
    out.add("基业：" + r.foundation, kReportBrown);
    out.add("含意：" + r.meaning, kReportBrown);
  }
  out.blank();

  out.add("----------------------天地人三才释义--------------------------------", kReportBlue);
  // The key is made of elements, not digits, so digits that share their elements lead to the same
  // text.
  const SancaiReading t = lookup_sancai(sancai, el_tian, el_ren, el_di);
  out.add(t.reading + t.verdict + t.explanation, kReportBrown);
  out.blank();

  out.add("----------------------金木水火土五行命局-----------------------------", kReportBlue);
  // This test has to come before the one on e.missing, which means nothing when no pillars were
  // counted.
  if (!has_pillars) {
    out.add("出生时间无效，无法推算喜用神", kReportAzure);
  } else if (e.missing.empty()) {
    out.add("此八字无喜用神", kReportAzure);
  } else {
    std::string missing;
    for (const std::string& x : e.missing) missing += x + "  ";
    out.add("此八字喜用神为:" + missing, kReportAzure);
  }
  return out.take();
}

// Drops colour and size and keeps only text and breaks; an empty run with a break becomes an empty
// line.
std::string report_text(const std::vector<ReportLine>& lines) {
  std::string out;
  for (const ReportLine& l : lines) {
    if (l.new_line) out += "\r\n";
    out += l.text;
  }
  return out;
}

}  // namespace bn::naming
