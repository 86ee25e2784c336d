/*
 * Keeps the shell's shared state in one object, which start and release both empty in place
 * through the same helper.
 */
#include "shell/globals.h"

namespace bn::shell {
namespace {

void empty(ProgramGlobals& g) {
  g.seen_names.clear();
  g.current_surname.clear();
  g.generation_stop_flag = false;
  g.list_row_counter = 0;
  g.poem_char_boxes.clear();
  g.skin_thumb_boxes.clear();
  g.skin_name_labels.clear();
  g.palette_cells.clear();
  g.skin_list_xml.release();
  g.skin_base_folder.clear();
  g.skin_settings_path.clear();
}

}  // namespace

ProgramGlobals& globals() {
  // Built at the first call, so it exists whichever caller comes first.
  static ProgramGlobals g;
  return g;
}

void init_globals() { empty(globals()); }

void release_globals() { empty(globals()); }

}  // namespace bn::shell
