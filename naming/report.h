// The name report: the lines the report window 名字评分 shows for one name and one birth.
//
//   DbNumberSource numbers(connection);
//   const auto lines = build_report({"李浩宇", " 70", birth}, numbers, sancai);
//   for (const ReportLine& l : lines) box.append_run({l.text, l.new_line, l.colour, l.size});
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "naming/number_readings.h"
#include "naming/pillar_elements.h"
#include "naming/sancai_source.h"

namespace bn::naming {

// The report's colours (0x00BBGGRR).
inline constexpr std::uint32_t kReportRed = 0x0000FF;
inline constexpr std::uint32_t kReportBlue = 0xFF0000;
inline constexpr std::uint32_t kReportAzure = 0xFF8800;
inline constexpr std::uint32_t kReportMediumBlue = 0xC06000;
inline constexpr std::uint32_t kReportBrown = 0x0060C0;

// One run of the report: its text, colour and size in points, and whether a line break
// goes before it (every line but the first). An empty line carries colour 0.
struct ReportLine {
  std::string text;
  std::uint32_t colour = 0;
  int size = 10;
  bool new_line = true;
  bool operator==(const ReportLine&) const = default;
};

struct ReportInput {
  std::string name;   // the full name
  std::string score;  // as the request writes it: "100", " 95", " 5"
  BirthTexts birth;   // as the birth boxes hold them
};

// The report's lines, up to 51: the name and score, the basic facts (pinyin, date, zodiac,
// pillars, elements, nayin, grids, talents), the 81-number texts of the five grids, the
// three-talent reading and the favourable elements. The pillars and the zodiac animal come
// from one date-time, minutes included; a birth that makes no pillars (no date-time, a
// year up to 1900) says so instead of listing elements that were never counted.
std::vector<ReportLine> build_report(const ReportInput& input, NumberSource& numbers, SancaiSource& sancai);

// The lines joined by CRLF where each asks for a line break: the text the box then holds.
std::string report_text(const std::vector<ReportLine>& lines);

}  // namespace bn::naming
