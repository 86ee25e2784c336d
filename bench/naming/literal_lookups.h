// The lookups and the scorer done the slow, literal way: every call searches the table
// texts from the start, and every score prepares its query afresh. The baseline the
// indexed lookups are measured against.
#pragma once

#include <string>
#include <string_view>

namespace bn::db {
class Connection;
}

namespace bn::naming::literal {

std::string pinyin_of_text(std::string_view text, bool blank_after_each);
std::string element_of_char(std::string_view ch);
int stroke_count(std::string_view ch);
// The score with the verdict read through a query prepared afresh for every score.
std::string score_name(std::string_view name, db::Connection& db);
// The same with the verdict read through a record set opened afresh for every score.
std::string score_name_record_set(std::string_view name, db::Connection& db);

}  // namespace bn::naming::literal
