#include "naming/english_names.h"

namespace bn::naming {
namespace {
#include "english_names.inc"
}  // namespace

std::string_view english_male_names() { return {kEnglishMaleNames, sizeof kEnglishMaleNames - 1}; }
std::string_view english_female_names() { return {kEnglishFemaleNames, sizeof kEnglishFemaleNames - 1}; }

}  // namespace bn::naming
