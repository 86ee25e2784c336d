/*
 * Opens the report window from the main form's lists and menu items and fills its rich-edit box.
 * An opener turns the selected row into a request, makes sure of the database and calls
 * show_report, which leaves the request in the shared globals. fill_report reads it back from
 * there, because on a first opening it runs from the window's Created handler. The main form is
 * hidden when a report is shown and comes back when the window closes. None of these handlers is
 * bound until install_report_ui has run.
 */
#include "naming/report_window.h"

#include "naming/naming_ui.h"
#include "naming/name_entry.h"
#include "naming/report.h"
#include "naming/report_request.h"
#include "shell/globals.h"
#include "shell/main_form.h"
#include "shell/main_window.h"
#include "shell/settings.h"
#include "skin/message_box.h"
#include "skin/skinning.h"

namespace bn::naming {
namespace {

using bn::forms::Component;
using bn::forms::Event;
using bn::forms::EventArgs;
using bn::forms::Form;
using bn::forms::FormDef;
using bn::forms::Kind;
namespace ro = bn::shell::report_openers;

constexpr int kWidth = 628, kHeight = 429;
// What the box is smaller than the window: 628 by 429 gives a box of 623 by 394. Set at 1, 30 it
// ends 4 short of the right edge and 5 short of the bottom. resize_report uses the same two
// values.
constexpr int kBoxWidthLess = 5, kBoxHeightLess = 35;

FormDef build() {
  FormDef f{.name = "名字评分", .caption = "名字评分", .width = kWidth, .height = kHeight, .components = {}};
  f.components.push_back({.name = report_window::kBox, .kind = Kind::RichEdit, .x = 1, .y = 30,
                          .w = kWidth - kBoxWidthLess, .h = kHeight - kBoxHeightLess,
                          .style = bn::forms::style::vscroll | bn::forms::style::read_only});
  return f;
}

Form& main_form() { return shell::main_window().form; }

// The box's runs: each line a run of its own colour and size, effects off, the box's font
// and a left paragraph.
void fill_report(Form& report) {
  Component& box = report[report_window::kBox];
  // Emptied before the request is read, so a request that cannot be read leaves an empty box and
  // not the previous report.
  box.set_text("");
  std::optional<ReportInput> in = read_report_request(shell::globals().report_request);
  if (!in) return;
  // The request carries only name and score; the birth is whatever the main form's boxes hold at
  // this moment.
  in->birth = read_birth_boxes();
  for (const ReportLine& l : build_report(*in, number_source(), sancai_source())) {
    box.append_run({.text = l.text, .new_line = l.new_line, .colour = l.colour, .size = l.size, .effects = 0});
  }
  // The reader starts at the name and its score.
  box.set_caret(1);
  SendMessageA(box.hwnd(), WM_VSCROLL, SB_TOP, 0);
}

// The family name of the settings file, taken only when it is one Chinese character (the
// file keeps whatever the box held).
void take_surname_from_settings() {
  const std::string surname = shell::read_surname(bn::forms::program_folder());
  // Any other text leaves current_surname as it was.
  if (is_single_hanzi(surname)) shell::globals().current_surname = surname;
}

// Gives "" for no selection as well as for an empty cell; the callers treat both alike.
std::string selected_cell(const char* list, int column) {
  Component& c = main_form()[list];
  const int row = c.selected();
  return row < 0 ? std::string() : c.cell(row, column);
}

void open_scored(const char* list) {
  const std::string name = selected_cell(list, ro::kNameColumn);
  // The name is tested first, so a click with nothing selected raises no database message. The
  // database must be open before the next line, where scoring reads from it.
  if (name.empty() || !ensure_report_database(main_form().hwnd())) return;
  if (const std::optional<std::string> r = scored_report_request(name, sancai_source())) show_report(*r);
}

}  // namespace

const FormDef& report_form_def() {
  static const FormDef def = build();
  return def;
}

// One form object serves the whole run; exists() tells whether its window is there at the moment.
Form& report_form() {
  static Form form(report_form_def());
  return form;
}

NumberSource& number_source() {
  // main_window() is made before the source, so the source is destroyed first.
  static DbNumberSource source(shell::main_window().connection);
  return source;
}

BirthTexts read_birth_boxes() {
  // Overwrites the program-wide texts and returns a copy. The values are assigned by position, so
  // the order of kBirthBoxes must follow the members of BirthTexts.
  BirthTexts& b = birth_texts();
  b = {main_form()[ro::kBirthBoxes[0]].text(), main_form()[ro::kBirthBoxes[1]].text(),
       main_form()[ro::kBirthBoxes[2]].text(), main_form()[ro::kBirthBoxes[3]].text(),
       main_form()[ro::kBirthBoxes[4]].text()};
  return b;
}

bool ensure_report_database(HWND owner) {
  // An open connection ends the test at once; only a closed one leads to an attempt to open it.
  if (shell::main_window().connection.is_open() || shell::open_main_database()) return true;
  bn::skin::show_message_box(owner, "数据库文件无法打开：" + shell::main_database_path() + "\n无法显示名字评分。",
                             MB_OK | MB_ICONWARNING);
  return false;
}

void show_report(const std::string& request) {
  if (!report_request_opens(request)) return;
  // Must be set before load() or fill_report, as both paths take the request from the globals.
  shell::globals().report_request = request;
  Form& report = report_form();
  if (!report.exists()) {
    // The Created handler, build_name_report, hides the main form and fills the box, so nothing is
    // left to do here.
    report.load();
    return;
  }
  // Open already: the new name replaces the old one, in front.
  main_form().hide();
  fill_report(report);
  report.load();
}

// Runs when the window is created. A later request for the open window goes straight to
// fill_report, so the skin and the settings' surname are not applied again.
void build_name_report(Form& report) {
  main_form().hide();
  resize_report(report);
  skin_naming_window(report.hwnd(), 130, true);
  bn::skin::set_container_alpha(report[report_window::kBox].hwnd(), 255);
  take_surname_from_settings();
  fill_report(report);
}

void resize_report(Form& report) {
  Component& box = report[report_window::kBox];
  box.move(box.left(), box.top(), report.width() - kBoxWidthLess, report.height() - kBoxHeightLess);
}

void close_name_report() {
  // The main form can be gone already when this window closes, and then there is nothing to show.
  if (main_form().exists()) main_form().show();
}

void open_name_report() {
  Form& main = main_form();
  const int page = main[ro::kPages].page();
  SelectedRow row;
  if (page == 0) {
    const int sel = main[ro::kResults].selected();
    // With no selection row.text stays empty, and report_request_opens refuses it below.
    if (sel >= 0) row.text = main[ro::kResults].item_text(sel);
  } else if (page == 1 || page == 6) {
    const char* list = page == 1 ? ro::kPairList : ro::kPoemList;
    row.name = selected_cell(list, ro::kNameColumn);
    row.score = selected_cell(list, ro::kScoreColumn);
  }
  const std::optional<std::string> r = page_report_request(page, row);
  // The request is judged before the database, so an empty selection stays silent even when the
  // file cannot be opened.
  if (!r || !report_request_opens(*r) || !ensure_report_database(main.hwnd())) return;
  show_report(*r);
}

// Scores the name anew, whereas open_name_report on page 1 takes the score from the row.
void open_report_for_pair() { open_scored(ro::kPairList); }

void open_report_from_saved_list() { open_scored(ro::kSavedList); }

void install_report_ui() {
  // The result is not needed; the call makes the static source now and not at the first report.
  number_source();
  Form& report = report_form();
  // Bound before any load(), since the first one relies on Created to fill the window.
  report.on(Event::Created, [](EventArgs& e) { build_name_report(e.form); });
  report.on(Event::SizeChanged, [](EventArgs& e) { resize_report(e.form); });
  report.on(Event::CanClose, [](EventArgs&) { close_name_report(); });

  Form& main = main_form();
  main.on(ro::kResults, Event::DoubleClicked, [](EventArgs&) { open_name_report(); });
  main.on(ro::kReportItem, Event::MenuChosen, [](EventArgs&) { open_name_report(); });
  main.on(ro::kPairList, Event::DoubleClicked, [](EventArgs&) { open_report_for_pair(); });
  main.on(ro::kSavedList, Event::DoubleClicked, [](EventArgs&) { open_report_from_saved_list(); });
  main.on(ro::kSavedReportItem, Event::MenuChosen, [](EventArgs&) { open_report_from_saved_list(); });
}

}  // namespace bn::naming
