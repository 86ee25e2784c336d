// Stroke-count numerology of a full name (family name followed by given name): the
// five grids, their luck grades, the three talents with their verdict, and a score out
// of 100. Numbers travel as decimal texts, as everywhere in the naming engine.
#pragma once

#include <string>
#include <string_view>

#include "naming/sancai_source.h"

namespace bn::naming {

// 天格, 地格, 外格, 总格, 人格 as decimal texts; all empty for a name that is not
// 4, 6 or 8 bytes long.
struct FiveGrids {
  std::string tian, di, wai, zong, ren;
  bool operator==(const FiveGrids&) const = default;
};

// The talent digit of each grid, in the order 天, 人, 地, 总, 外.
struct SancaiDigits {
  std::string tian, ren, di, zong, wai;
  bool operator==(const SancaiDigits&) const = default;
};

// Verdict (吉, 平 or 凶), short reading and explanation with CRLF line breaks; all
// empty when table SC has no row for the combination.
struct SancaiReading {
  std::string verdict, reading, explanation;
  bool operator==(const SancaiReading&) const = default;
};

FiveGrids five_grids(std::string_view full_name);

// 大吉, 吉, 半吉, 凶, 大凶, or "" for a number in no list.
std::string grid_luck(std::string_view grid);

SancaiDigits sancai_digits(const FiveGrids& grids);

// 1-2 木, 3-4 火, 5-6 土, 7-8 金, 9-10 水; "" for any other number.
std::string element_of_number(long long number);

// The reading of the combination of the three talents' elements.
SancaiReading lookup_sancai(SancaiSource& source, std::string_view tian, std::string_view ren,
                            std::string_view di);

// The score, 5 to 100, as a decimal text.
std::string score_name(std::string_view full_name, SancaiSource& source);

}  // namespace bn::naming
