// The five elements of the eight characters of a birth time: which element each stem and
// branch of the 60 stem-branch pairs belongs to, and the element text, counts and missing
// elements of four pillars. The name report and the birth-data window both read them here.
//
//   const FourPillars p = lunar::four_pillars(birth);
//   const PillarElements e = pillar_elements(p);   // e.text "金,火,金,火,水,火,木,土,"
//   e.counts[3];                                   // 火: 3
//   e.missing;                                     // {} : all five occur
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "platform/lunar/lunar.h"

namespace bn::naming {

// 金, 木, 水, 火, 土: the order in which reports count and list the elements.
inline constexpr std::array<std::string_view, 5> kElementOrder = {"金", "木", "水", "火", "土"};

// 60 lines separated by CRLF (none after the last); line k belongs to the k-th pair of the
// cycle (1 = 甲子) and reads "X,Y," with X the element of the stem and Y of the branch:
// line 1 "木,水,", line 60 "水,水,".
std::string_view pillar_element_table();

// Line k of the table (1..60), the empty text outside.
std::string_view pillar_element_line(int k);

// The five birth texts as the main window's combo boxes hold them (year, month, day, hour,
// minute; "05" or "5" alike).
struct BirthTexts {
  std::string year, month, day, hour, minute;
};

// The birth as one date-time, minutes included: Y年M月D日H时Mi分 read by the text facility;
// the zero date-time when the texts make none (empty, letters, 2月30日, 24时, ...). The
// pillars, the zodiac animal and the lunar date of a birth are all taken from it.
text::DateTime birth_date_time(const BirthTexts& birth);

// The first k in 1..60 whose stem_branch_name is the text; 0 when none is.
int stem_branch_index(std::string_view pair);

struct PillarElements {
  std::string text;               // the lines of the four pillars in the order year, month, day, hour
  std::array<int, 5> counts{};    // occurrences of each element in text, in kElementOrder
  std::vector<std::string> missing;  // the elements counted 0, in kElementOrder
};

// A pillar that is no pair of the cycle (empty, for a date-time that has none) adds
// nothing to the text.
PillarElements pillar_elements(const lunar::FourPillars& pillars);

}  // namespace bn::naming
