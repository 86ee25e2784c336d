#include "custom_controls/services.h"

#include "custom_controls/controls.h"
#include "skin_controls/services.h"

namespace bn::custom_controls {

const bn::skin::ControlServices& control_services() {
  static const bn::skin::ControlServices table = [] {
    bn::skin::ControlServices t = bn::skin_controls::control_services();
    t.nav_bar_records = []() -> std::vector<NavBarRecord>& { return nav_bar_records; };
    t.tab_strip_records = []() -> std::vector<TabStripRecord>& { return tab_strip_records; };
    t.shaped_panel_records = []() -> std::vector<ShapedPanelRecord>& { return shaped_panel_records; };
    return t;
  }();
  return table;
}

void register_control_services() { bn::skin::set_control_services(control_services()); }

}  // namespace bn::custom_controls
