// How the lists, the menus and the typed-name window ask for a name report: the request is
// the name in its list form (文浩宇【 99分】), and the report opens only for a request that
// names someone.
//
//   const std::optional<std::string> r = page_report_request(page, row);  // 名字评分
//   if (r && report_request_opens(*r)) open_report(*r);
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "naming/report.h"
#include "naming/sancai_source.h"

namespace bn::naming {

// The name before the first "【" and the score between "【" and the "分】" after it
// (" 95", "100", " 5"; without "分】" up to "】" or the end); nothing for a text without "【".
std::optional<ReportInput> read_report_request(std::string_view request);

// Whether a request opens the report: it holds "【", a name before it, and something
// besides "【】".
bool report_request_opens(std::string_view request);

// The selected row of the list a page shows, as the opener reads it: the row's text on
// page 0, its columns 1 (name) and 7 (score) on pages 1 and 6.
struct SelectedRow {
  std::string text;   // page 0
  std::string name;   // column 1
  std::string score;  // column 7
};

// The request of 名字评分 (menu or double click on the first page's list) on a page of the
// main window: page 0 the row's text, pages 1 and 6 the name and score of the row (no row:
// "【】"); any other page asks for nothing.
std::optional<std::string> page_report_request(int page, const SelectedRow& row);

// The request for a name of the pair or saved-names list: the name scored afresh; nothing
// for an empty name.
std::optional<std::string> scored_report_request(std::string_view name, SancaiSource& sancai);

// The typed-name window: the family name must be one Chinese character, the given name one
// to three Chinese characters (blanks around it ignored).
enum class TypedNameCheck { ok, bad_family_name, bad_given_name };
TypedNameCheck check_typed_name(std::string_view family_name, std::string_view given_name);
// The request for the family name and the given name without its blanks around.
std::string typed_name_request(std::string_view family_name, std::string_view given_name, SancaiSource& sancai);

}  // namespace bn::naming
