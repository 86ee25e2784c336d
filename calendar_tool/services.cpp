#include "calendar_tool/services.h"

#include <cstdint>
#include <ctime>

namespace bn::calendar_tool {

text::DateTime system_utc_now() {
  // The linear scale counts seconds from 1899-12-30; the system clock from 1970-01-01.
  constexpr std::int64_t kUnixEpochOnTheScale = std::int64_t{25'569} * 86'400;
  return text::date_time_of_linear_seconds(kUnixEpochOnTheScale + static_cast<std::int64_t>(std::time(nullptr)));
}

CalendarServices& calendar_services() {
  static CalendarServices services;
  return services;
}

}  // namespace bn::calendar_tool
