// Stand-ins for the tab strip and the shaped panel until their own work lands: an attach
// records the window and returns its position, handlers are kept, tabs are not drawn
// and redraw only invalidates the window. The program-wide tables and objects of all
// three controls are defined here.
#include <utility>

#include "custom_controls/controls.h"

namespace bn::custom_controls {

std::vector<NavBarRecord> nav_bar_records;
std::vector<TabStripRecord> tab_strip_records;
std::vector<ShapedPanelRecord> shaped_panel_records;

IconNavBar nav_bar_object;
TabStrip tab_strip_object;
ShapedPanel shaped_panel_object;

int TabStrip::attach(HWND window, int, int, int, int, Colorref, int, Colorref, int) {
  window_ = window;
  TabStripRecord record;
  record.hwnd = window;
  tab_strip_records.push_back(record);
  return static_cast<int>(tab_strip_records.size());
}

void TabStrip::add_tab(const std::string&, const Bytes&, Colorref, const std::string&, int, int, const std::string&) {}

void TabStrip::set_selection_handler(StoredHandler handler) { selection_handler_ = std::move(handler); }

void TabStrip::redraw() {
  if (window_) InvalidateRect(window_, nullptr, FALSE);
}

}  // namespace bn::custom_controls
