/*
 * Binds the handlers of the naming windows and owns the objects they share: the score source, the
 * birth texts and the page modes. Each shared object is a function's static, made on first use,
 * and its callers receive a reference to that same object.
 */
#include "naming/naming_ui.h"

#include "naming/birth_window.h"
#include "naming/first_page.h"
#include "naming/name_test_window.h"
#include "naming/nicknames_ui.h"
#include "naming/pair_modes_ui.h"
#include "naming/report_window.h"
#include "naming/saved_names_ui.h"
#include "shell/actions.h"
#include "shell/main_window.h"
#include "skin/skinning.h"
#include "skin/theme.h"

namespace bn::naming {

DbSancaiSource& sancai_source() {
  // main_window() is made before the source, so the source is destroyed first.
  static DbSancaiSource source(shell::main_window().connection);
  return source;
}

void skin_naming_window(HWND hwnd, int header_height, bool custom_frame) {
  bn::skin::SkinWindowOptions options;
  // Set only on request; otherwise the option keeps its default.
  if (custom_frame) options.custom_frame = 1;
  options.header_wash = 1;
  options.window_colour = 0xECECEC;
  options.window_alpha = 150;
  bn::skin::skin_window(hwnd, header_height, options);
  bn::skin::set_close_animation(hwnd, bn::skin::CloseAnimationKind::shrink_and_fade);
  bn::skin::set_engine_options(1, 0);
}

BirthTexts& birth_texts() {
  static BirthTexts texts;
  return texts;
}

PageModes& page_modes() {
  static PageModes modes;
  return modes;
}

void install_naming_ui() {
  // Called for its effect: the source, and the main window it depends on, exist before any handler
  // is bound.
  sancai_source();
  install_first_page();
  install_report_ui();
  install_name_test_ui();
  install_birth_ui();
  install_saved_names_ui();
  install_nicknames_ui();
  install_pair_modes_ui();
  // The close ends every run that uses the window or its connection, first.
  shell::shell_actions().end_naming_runs = [] {
    end_nickname_run();
    end_pair_mode_runs();
  };
}

}  // namespace bn::naming
