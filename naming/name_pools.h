// The given-name characters the first page draws from: 540 for boys, 431 for girls, each
// written once, no separators (GBK texts, embedded data).
#pragma once

#include <string_view>

namespace bn::naming {

std::string_view male_name_pool();
std::string_view female_name_pool();

}  // namespace bn::naming
