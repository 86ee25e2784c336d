// The custom-drawn controls as the skin engine and the shell use them: the records the
// engine marks dirty and renumbers when a skinned window goes away, the program-wide
// record tables (1-based: an attach returns its record's position) and the three
// program-wide objects with the operations the shell calls. The controls' own work
// extends the records and fills in the operations; until then
// custom_controls/standin_controls_win32.cpp holds stand-ins. Windows build only;
// user-interface thread.
//
//   const int bar = nav_bar_object.attach(picture_box, 80, 75, 0, 0, 255, true);
//   nav_bar_object.add_item(png, "宝宝取名");
//   nav_bar_object.set_click_handler([](std::span<const std::int32_t> a) { return go_to(a[0]); });
#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "skin/callback.h"
#include "skin/colour.h"
#include "skin/tooltip.h"

namespace bn::custom_controls {

using bn::skin::Colorref;
using bn::skin::StoredHandler;
using Bytes = std::vector<std::uint8_t>;

// The bar's window carries "Hw_FuID" (its owner's index) and "Hw_lbID" (this record's).
struct NavBarRecord {
  HWND hwnd = nullptr;
  int dirty = 0;
  bn::skin::ToolTipWindow tooltip;
};

struct TabStripRecord {
  HWND hwnd = nullptr;
  int dirty = 0;
  bn::skin::ToolTipWindow tooltip;
};

// The panel's window carries "Hw_FuID" and "Wxk_LBID" (this record's position).
struct ShapedPanelRecord {
  HWND hwnd = nullptr;
  int dirty = 0;
  int owner_resized = 0;
  int client_width = 0, client_height = 0;
};

extern std::vector<NavBarRecord> nav_bar_records;
extern std::vector<TabStripRecord> tab_strip_records;
extern std::vector<ShapedPanelRecord> shaped_panel_records;

class IconNavBar {
 public:
  // Returns the new record's position; the object addresses this bar from then on.
  int attach(HWND window, int item_width, int item_height, Colorref caption_colour = 0, Colorref background_colour = 0,
             int background_alpha = 255, bool page_mode = false, int orientation = 0);
  bool add_item(const Bytes& picture, const std::string& caption, const std::string& tag = {},
                const std::string& tooltip = {}, int flags = 0, bool checkable = false, bool checked = false,
                int item_width = 0, int item_height = 0, HWND page_window = nullptr, int insert_at = 0);
  // The handler gets the clicked item's 1-based number; false without an attached window.
  bool set_click_handler(StoredHandler handler);
  HWND window() const { return window_; }

 private:
  HWND window_ = nullptr;
  StoredHandler click_handler_;
};

class TabStrip {
 public:
  int attach(HWND window, int tab_width = 60, int painter_style = 1, int frame_style = 3, int selectable = 1,
             Colorref colour1 = 0xDDCA22, int alpha1 = 160, Colorref colour2 = 0, int alpha2 = 255);
  void add_tab(const std::string& caption, const Bytes& picture = {}, Colorref colour = 0,
               const std::string& font_name = "宋体", int size = 12, int style = 0, const std::string& tooltip = {});
  // The handler gets the selected tab's 1-based number.
  void set_selection_handler(StoredHandler handler);
  void redraw();
  HWND window() const { return window_; }

 private:
  HWND window_ = nullptr;
  StoredHandler selection_handler_;
};

class ShapedPanel {};

extern IconNavBar nav_bar_object;
extern TabStrip tab_strip_object;
extern ShapedPanel shaped_panel_object;

}  // namespace bn::custom_controls
