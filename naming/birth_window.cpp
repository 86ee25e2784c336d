/*
 * Lays out the birth-data window and fills it without blocking the UI thread. When the window is
 * created, the birth boxes are read, a worker runs the analysis, and the result is posted back to
 * the UI thread for display. Destroying the window stops the worker. install_birth_ui has to run
 * before the first opening, as it attaches the handlers that start all this.
 */
#include "naming/birth_window.h"

#include "naming/naming_ui.h"
#include "naming/report_window.h"
#include "platform/win32/worker.h"
#include "shell/actions.h"
#include "shell/held_drawing.h"
#include "shell/main_window.h"
#include "skin/skinning.h"

namespace bn::naming {
namespace {

using bn::forms::Event;
using bn::forms::EventArgs;
using bn::forms::Form;
using bn::forms::FormDef;
using bn::forms::Kind;
namespace bw = birth_window;
namespace style = bn::forms::style;

// The two groups side by side under the caption, each a column of its own.
FormDef build() {
  FormDef f{.name = "生辰八字", .caption = "生辰八字", .width = 430, .height = 301, .components = {}};
  auto& c = f.components;
  c.push_back({.name = bw::kElementsGroup, .kind = Kind::GroupBox, .x = 6, .y = 32, .w = 206, .h = 262,
               .text = "五行分析"});
  // Positions inside a group count from the group: 8 + 190 + 8 fills its width of 206.
  c.push_back({.name = bw::kAnalysis, .kind = Kind::Edit, .parent = bw::kElementsGroup, .x = 8, .y = 20, .w = 190,
               .h = 128, .style = style::multi_line | style::read_only | style::vscroll});
  c.push_back({.name = bw::kElementList, .kind = Kind::ListBox, .parent = bw::kElementsGroup, .x = 8, .y = 154,
               .w = 190, .h = 100});
  // The first group ends at 6 + 206 = 212; a gap of 6 puts this one at 218, and it ends at 424, 6
  // short of the window's width.
  c.push_back({.name = bw::kNameGroup, .kind = Kind::GroupBox, .x = 218, .y = 32, .w = 206, .h = 262,
               .text = "姓名分析"});
  c.push_back({.name = bw::kMissingLabel, .kind = Kind::TransparentLabel, .parent = bw::kNameGroup, .x = 8, .y = 20,
               .w = 190, .h = 18, .style = style::hidden});
  c.push_back({.name = bw::kAdvice, .kind = Kind::Edit, .parent = bw::kNameGroup, .x = 8, .y = 42, .w = 190,
               .h = 212, .style = style::multi_line | style::read_only | style::vscroll});
  return f;
}

// The analysis of the open window; stopped and joined when the window goes.
bn::win32::Worker& analysis_worker() {
  static bn::win32::Worker worker;
  return worker;
}

}  // namespace

const FormDef& birth_form_def() {
  static const FormDef def = build();
  return def;
}

Form& birth_form() {
  static Form form(birth_form_def());
  return form;
}

void init_bazi_window(Form& window) {
  shell::left_align_group_captions(window);
  skin_naming_window(window.hwnd(), 130, true);
  for (const char* group : {bw::kElementsGroup, bw::kNameGroup}) {
    bn::skin::skin_container(window[group].hwnd(), 1, bn::forms::default_back_colour(), 0, 1);
  }
  const BirthTexts birth = read_birth_boxes();
  bn::win32::Worker& worker = analysis_worker();
  // An earlier run has to be finished before the same worker is started again.
  worker.stop_and_join();
  // The job holds copies of the token and the texts, with no reference to the window or to this
  // function's locals, since it outlives the call and the window may close first.
  worker.start("birth analysis", [token = window.token(), birth](const bn::win32::StopSignal&) {
    BirthAnalysis a = analyse_birth(birth);
    bn::forms::post_to_ui(token, [a = std::move(a)](Form& f) { show_birth_analysis(f, a); });
  });
}

void show_birth_analysis(Form& window, const BirthAnalysis& a) {
  // Under Wine an edit takes a text many times slower while its window is shown (the
  // analysis about 30 ms against 3 in a hidden window): the drawing held, then the whole
  // window invalidated once.
  const shell::HeldDrawing held(window.hwnd());
  window[bw::kAnalysis].set_text(a.analysis);
  bn::forms::Component& list = window[bw::kElementList];
  list.clear_items();
  for (const std::string& row : a.element_rows) list.add_item(row);
  // Comes after the rows, because the index refers to them; -1 selects none.
  list.set_selected(a.selected);
  bn::forms::Component& label = window[bw::kMissingLabel];
  label.set_text(a.label);
  label.set_visible(a.label_visible);
  window[bw::kAdvice].set_text(a.advice);
}

void open_birth_data_window() {
  Form& window = birth_form();
  if (window.exists()) {
    window.load();  // in front, as it is
    return;
  }
  window.load(&shell::main_window().form);
}

void install_birth_ui() {
  Form& window = birth_form();
  window.on(Event::Created, [](EventArgs& e) { init_bazi_window(e.form); });
  // Joining here means that no analysis is still running once the window is gone.
  window.on(Event::WillDestroy, [](EventArgs&) { analysis_worker().stop_and_join(); });
  shell::shell_actions().open_birth_data_window = open_birth_data_window;
}

}  // namespace bn::naming
