/*
 * Each load or save is a single INI call on a path rebuilt from the program folder, so nothing is
 * kept between calls and values may be saved in any order.
 */
#include "shell/settings.h"

#include "platform/text/ini.h"

namespace bn::shell {
namespace {

constexpr const char* kSurnameSection = "编辑框";
constexpr const char* kSurnameKey = "编辑框_姓1";
constexpr const char* kBirthSection = "年月日";

const char* birth_key(BirthField field) {
  switch (field) {
    case BirthField::year: return "年";
    case BirthField::month: return "月";
    case BirthField::day: return "日";
    case BirthField::hour: return "时";
    case BirthField::minute: return "分";
  }
  // Reached only by a value outside the enumeration, which a cast can produce; such a value is
  // filed under the year's key.
  return "年";
}

}  // namespace

std::string settings_file(std::string_view program_folder) {
  return std::string(program_folder) + "\\data\\setsoft.ini";
}

std::string read_surname(std::string_view program_folder) {
  return bn::text::ini_read(settings_file(program_folder), kSurnameSection, kSurnameKey);
}

bool save_surname(std::string_view program_folder, std::string_view surname) {
  return bn::text::ini_write(settings_file(program_folder), kSurnameSection, kSurnameKey, surname);
}

bool save_birth(std::string_view program_folder, BirthField field, std::string_view text) {
  return bn::text::ini_write(settings_file(program_folder), kBirthSection, birth_key(field), text);
}

}  // namespace bn::shell
