// Stand-ins for the custom-drawn controls until their own work lands: an attach records
// the window and returns its position, handlers are kept, items and tabs are not drawn
// (add_item reports false) and redraw only invalidates the window. Replace this file;
// nothing else depends on it being a stand-in.
#include "custom_controls/controls.h"

#include <utility>

namespace bn::custom_controls {

std::vector<NavBarRecord> nav_bar_records;
std::vector<TabStripRecord> tab_strip_records;
std::vector<ShapedPanelRecord> shaped_panel_records;

IconNavBar nav_bar_object;
TabStrip tab_strip_object;
ShapedPanel shaped_panel_object;

int IconNavBar::attach(HWND window, int, int, Colorref, Colorref, int, bool, int) {
  window_ = window;
  NavBarRecord record;
  record.hwnd = window;
  nav_bar_records.push_back(record);
  return static_cast<int>(nav_bar_records.size());
}

bool IconNavBar::add_item(const Bytes&, const std::string&, const std::string&, const std::string&, int, bool, bool,
                          int, int, HWND, int) {
  return false;
}

bool IconNavBar::set_click_handler(StoredHandler handler) {
  if (!window_) return false;
  click_handler_ = std::move(handler);
  return true;
}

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
