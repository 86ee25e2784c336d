// The program-wide record tables and objects of the three custom-drawn controls.
#include "custom_controls/controls.h"

namespace bn::custom_controls {

std::vector<NavBarRecord> nav_bar_records;
std::vector<TabStripRecord> tab_strip_records;
std::vector<ShapedPanelRecord> shaped_panel_records;

IconNavBar nav_bar_object;
TabStrip tab_strip_object;
ShapedPanel shaped_panel_object;

}  // namespace bn::custom_controls
