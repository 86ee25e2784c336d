#include "naming/naming_ui.h"

#include "naming/first_page.h"
#include "shell/main_window.h"

namespace bn::naming {

DbSancaiSource& sancai_source() {
  // main_window() is made before the source, so the source is destroyed first.
  static DbSancaiSource source(shell::main_window().connection);
  return source;
}

PageModes& page_modes() {
  static PageModes modes;
  return modes;
}

void install_naming_ui() {
  sancai_source();
  install_first_page();
}

}  // namespace bn::naming
