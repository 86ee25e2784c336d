// The eight texts of a row of the name lists (the saved names, the combination and the
// poem lists): 序号, 名字, 汉字拼音, 汉字五行, 汉字笔画, 康熙笔画, 五格 and 评分.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

#include "naming/sancai_source.h"

namespace bn::naming {

using NameRow = std::array<std::string, 8>;

// The caller's number, the name, its readings with a blank after each, its elements, the
// dictionary and numerology strokes, the grids 天, 人, 地, 外 and 总格 joined by ",", and
// the score.
NameRow name_row(std::size_t number, std::string_view name, SancaiSource& source);

}  // namespace bn::naming
