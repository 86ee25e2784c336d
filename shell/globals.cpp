#include "shell/globals.h"

#include "custom_controls/controls.h"
#include "custom_controls/shaped_panel.h"
#include "skin/menu.h"
#include "skin/window_record.h"

namespace bn::shell {
namespace {

void empty(ProgramGlobals& g) {
  g.seen_names.clear();
  g.current_surname.clear();
  g.generation_stop_flag = false;
  g.poem_char_boxes.clear();
  g.skin_thumb_boxes.clear();
  g.skin_name_labels.clear();
  g.palette_cells.clear();
  g.skin_list_xml.release();
  g.skin_base_folder.clear();
  g.skin_settings_path.clear();
}

// The skinned windows' table and the custom controls' records and objects.
void empty_control_tables() {
  bn::skin::skin_window_table().clear();
  bn::custom_controls::nav_bar_records.clear();
  bn::custom_controls::tab_strip_records.clear();
  bn::custom_controls::shaped_panel_records.clear();
  bn::custom_controls::nav_bar_object = {};
  bn::custom_controls::tab_strip_object = {};
  bn::custom_controls::shaped_panel_object = {};
}

}  // namespace

ProgramGlobals& globals() {
  static ProgramGlobals g;
  return g;
}

void init_globals() {
  empty(globals());
  bn::skin::engine_popup_menus().clear();
  empty_control_tables();
}

void release_globals() {
  empty(globals());
  // The menus live until the program ends; their handles go with them.
  for (auto& menu : bn::skin::engine_popup_menus())
    if (menu.menu) DestroyMenu(menu.menu);
  bn::skin::engine_popup_menus().clear();
  empty_control_tables();
}

}  // namespace bn::shell
