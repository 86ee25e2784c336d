#include "calendar_tool/services.h"

namespace bn::calendar_tool {

CalendarServices& calendar_services() {
  static CalendarServices services;
  return services;
}

}  // namespace bn::calendar_tool
