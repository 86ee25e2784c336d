/*
 * Shows a small window that scores a typed given name together with the main window's family name.
 * Installing binds the handlers to one shared form, which opening then shows modal. Creation skins
 * it and puts the focus in the box; a click checks both names and hands them to the report.
 */
#include "naming/name_test_window.h"

#include "naming/naming_ui.h"
#include "naming/report_request.h"
#include "naming/report_window.h"
#include "shell/actions.h"
#include "shell/main_form.h"
#include "shell/main_window.h"
#include "skin/message_box.h"
#include "skin/skinning.h"

namespace bn::naming {
namespace {

using bn::forms::EventArgs;
using bn::forms::Event;
using bn::forms::Form;
using bn::forms::FormDef;
using bn::forms::Kind;
namespace nt = name_test_window;

// The box and the button side by side under the caption.
FormDef build() {
  FormDef f{.name = "姓名评测", .caption = "姓名评测", .width = 338, .height = 102, .components = {}};
  auto& c = f.components;
  c.push_back({.name = nt::kGroup, .kind = Kind::GroupBox, .x = 8, .y = 30, .w = 224, .h = 62, .text = "宝宝名字："});
  c.push_back({.name = nt::kGivenName, .kind = Kind::Edit, .parent = nt::kGroup, .x = 12, .y = 24, .w = 200, .h = 24});
  c.push_back({.name = nt::kScore, .kind = Kind::Button, .x = 242, .y = 48, .w = 86, .h = 32, .text = "开始评分",
               .style = bn::forms::style::default_button});
  return f;
}

}  // namespace

const FormDef& name_test_form_def() {
  static const FormDef def = build();
  return def;
}

Form& name_test_form() {
  // Made on the first call and kept, so the handlers bound by install_name_test_ui() sit on the
  // same object that open_name_test_window() shows.
  static Form form(name_test_form_def());
  return form;
}

void init_name_test_window(Form& window) {
  shell::left_align_group_captions(window);
  skin_naming_window(window.hwnd(), 100, false);
  bn::skin::skin_container(window[nt::kGroup].hwnd(), 1, bn::forms::default_back_colour(), 0, 1);
  window[nt::kGivenName].set_focus();
}

void evaluate_typed_name(Form& window) {
  const std::string family = shell::main_window().form[shell::first_page::kSurnameBox].text();
  const std::string given = window[nt::kGivenName].text();
  // Both refusals leave the switch to reach the focus line below; a passed check returns before
  // it, whether or not the database lets the report open.
  switch (check_typed_name(family, given)) {
    case TypedNameCheck::bad_family_name:
      bn::skin::show_message_box(window.hwnd(), "请正确输入姓氏", MB_OK | MB_ICONWARNING, "姓氏错误");
      break;
    case TypedNameCheck::bad_given_name:
      break;
    case TypedNameCheck::ok:
      if (ensure_report_database(window.hwnd())) show_report(typed_name_request(family, given, sancai_source()));
      return;
  }
  // The message box has run in between, so the window is checked again before its box is touched.
  if (window.exists()) window[nt::kGivenName].set_focus();
}

void open_name_test_window() {
  Form& window = name_test_form();
  // A call while the window is already open does nothing, which keeps a second modal run from
  // starting on the same form.
  if (!window.exists()) window.show_modal(&shell::main_window().form);
}

void install_name_test_ui() {
  Form& window = name_test_form();
  window.on(Event::Created, [](EventArgs& e) { init_name_test_window(e.form); });
  window.on(nt::kScore, Event::Clicked, [](EventArgs& e) { evaluate_typed_name(e.form); });
  shell::shell_actions().open_name_test_window = open_name_test_window;
}

}  // namespace bn::naming
