// The birth-data analysis of the window 生辰八字: the Gregorian and lunar dates of a birth,
// its four pillars and their five elements with a count per element and the missing ones,
// and the naming advice of the zodiac animal of its year.
//
//   const BirthAnalysis a = analyse_birth({"2022", "02", "04", "05", "30"});
//   a.element_rows;   // "--------", "【金】0", "【木】4", ..., "--------"
//   a.selected;       // 4: the last element counted 0 (火)
//   a.label;          // "五行缺： 金 火", shown
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "naming/pillar_elements.h"

namespace bn::naming {

// 60 records, one per stem-branch pair in cycle order (1 = 甲子), each followed by "|":
// pair + "年，属相(生肖)：" + animal + "<br>" + animal + "年出生的人取名偏旁部首：<br>宜：" +
// radicals + "等部首为吉<br>忌：" + radicals + "等部首" (one more blank for 蛇 and 马).
std::string_view zodiac_advice_table();
// Record k (1..60) without its "|"; the empty text outside. Split once, immutable; safe
// from any thread.
std::string_view zodiac_advice_record(int k);

struct BirthAnalysis {
  std::string analysis;                   // the dates, the pillars and their element text
  std::vector<std::string> element_rows;  // "--------", "【金】n" .. "【土】n", "--------"
  int selected = -1;                      // the row of the last element counted 0; -1 none
  std::string label;                      // "五行缺：" and the missing elements
  bool label_visible = false;
  std::string advice;                     // the naming advice of the year's animal
  bool operator==(const BirthAnalysis&) const = default;
};

// The pillars and the zodiac advice come from the birth's one date-time, minutes included,
// as in the name report. A birth that makes no pillars (no date-time, or before
// 1901-01-01 00:00) shows the Gregorian line and says why, and nothing else.
BirthAnalysis analyse_birth(const BirthTexts& birth);

}  // namespace bn::naming
