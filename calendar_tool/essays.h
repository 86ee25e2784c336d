// The two essays of the calendar tool, shown in place of the month views: one on the history
// of the Chinese calendar, one on the Gregorian calendar and the festivals. GBK texts.
#pragma once

#include <string>

namespace bn::calendar_tool {

// Ten paragraphs, each opened by four blanks and closed by two CRLF; three blanks end the essay.
const std::string& lunar_essay();
// Six paragraphs, each opened by four blanks; the second is closed by one CRLF, the others by two.
const std::string& solar_essay();

}  // namespace bn::calendar_tool
