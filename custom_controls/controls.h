// The custom-drawn controls as the shell uses them (the engine reaches them only through
// the hooks custom_controls/services.h registers): their records, the program-wide
// record tables (1-based: an attach returns its record's position) and the three
// program-wide objects with the operations the shell calls. The navigation bar's
// window procedure, painting and pictures are in custom_controls/nav_bar.h, the tab
// strip's in custom_controls/tab_strip.h (its decisions in tab_strip_logic.h), the shaped
// panel's record, object and routines in custom_controls/shaped_panel.h.
// Windows build only; user-interface thread.
//
//   const int bar = nav_bar_object.attach(picture_box, 80, 75, 0, 0, 255, 1);
//   nav_bar_object.add_item(png, "宝宝取名");
//   nav_bar_object.set_click_handler([](std::span<const std::int32_t> a) { return go_to(a[0]); });
//   nav_bar_object.select_item(page_shown, 1, false);   // back to the shown page, no handler call
//   tab_strip_object.attach(label, 80, 3, 1, 1, 0xFFFFFF, 255, 0, 255, 0, 1, 1);
//   tab_strip_object.add_tab("推荐皮肤");  tab_strip_object.select_tab(1);
//
// An IconNavBar or TabStrip object is a copyable value naming the window it was last attached to;
// copies drive the same bar. Every method finds the record through the window's
// "Hw_lbID" and acts only when that position is in range and its record names the
// window (controls of skinned windows use "Hw_lbID" too); otherwise it fails: 0, false,
// -1 for TabStrip::selected_index, an empty text, a null DC or a zero rectangle, nothing
// changed. Item and tab numbers count from 1.
#pragma once

#include <windows.h>

#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "custom_controls/nav_bar_logic.h"
#include "custom_controls/shaped_panel.h"
#include "custom_controls/tab_strip_logic.h"
#include "skin/callback.h"
#include "skin/canvas.h"
#include "skin/colour.h"
#include "skin/tooltip.h"

namespace bn::custom_controls {

using bn::skin::Colorref;
using bn::skin::StoredHandler;

// The bar's window carries "Hw_FuID" (its owner's index), "Hw_lbID" (this record's) and
// "Hw_hProc" (the procedure it had before the bar took it over).
struct NavBarRecord : NavBarState {
  HWND hwnd = nullptr;
  WNDPROC old_proc = nullptr;
  StoredHandler click_handler;         // gets the clicked item's number
  StoredHandler second_click_handler;  // gets the item whose drop-down region was clicked
  bn::skin::RegisteredDc memory_dc;    // the cached image of the whole bar
  bn::skin::ToolTipWindow tooltip;     // destroyed with the record
};

// The strip's window carries "Hw_FuID", "Hw_lbID" and "Hw_hProc" as the bar's does. The
// engine sets `dirty` (from TabStripState) when the owner needs a full repaint.
struct TabStripRecord : TabStripState {
  HWND hwnd = nullptr;
  WNDPROC old_proc = nullptr;
  StoredHandler selection_handler;  // gets the selected tab's number
  bn::skin::RegisteredDc cache_dc;  // the last full repaint
  bn::skin::ToolTipWindow tooltip;  // destroyed with the record
};

// The records own their cached images: they move, and a copy does not compile.
static_assert(!std::is_copy_constructible_v<NavBarRecord> && !std::is_copy_constructible_v<TabStripRecord>);

extern std::vector<NavBarRecord> nav_bar_records;
extern std::vector<TabStripRecord> tab_strip_records;

// The optional arguments of IconNavBar::add_item; left out: no drop-down region, not
// checkable, not checked, the bar's item size, no page window, appended, the bytes.
struct NavItemOptions {
  std::optional<int> has_dropdown;
  std::optional<int> checkable;  // outside page mode only
  std::optional<int> checked;
  std::optional<int> width, height;
  std::optional<HWND> page_window;  // page mode only
  std::optional<int> position;      // 1..item count: inserted there
  std::string image_file;           // not empty: the picture comes from this file
};

// What IconNavBar::set_item changes; left out keeps the old value. New bytes replace a
// picture file; a new file replaces the bytes.
struct NavItemChange {
  std::optional<std::string> caption;
  std::optional<Bytes> image;
  std::optional<std::string> tooltip;
  std::string image_file;
};

class IconNavBar {
 public:
  // Takes the window over and returns the new record's position; 0 (nothing changes) for
  // a window that is no window or is a bar already.
  int attach(HWND window, int item_width, int item_height, Colorref caption_colour = 0, Colorref background_colour = 0,
             int background_alpha = 255, int page_mode = 0, int orientation = kRow);
  bool set_click_handler(StoredHandler handler);
  bool set_second_click_handler(StoredHandler handler);
  // Rebuilds the cached image at the next paint.
  bool redraw();
  // False for a position outside 1..item count.
  bool add_item(const Bytes& image, const std::string& caption, int style = kStyleStacked,
                const std::string& tooltip = {}, const NavItemOptions& options = {});
  // Draws a separator line after the item (not checked against the list; no redraw).
  bool add_separator(int item);
  bool delete_item(int item);
  // Caption font and the styled routines (glow, or an outline with `plain`); no redraw.
  bool set_font(const std::string& face = kDefaultNavFont, int size = 13, Colorref text_colour = 0,
                Colorref effect_colour = 0xFFFFFF, int plain = 0);
  // Chooses the item (state nonzero) or clears the choice. In page mode its page replaces
  // the shown one and, with `notify`, the click handler is called with it; outside page
  // mode only a checkable item can be chosen.
  bool select_item(int item, int state, bool notify = true);
  bool is_item_checked(int item) const;
  int is_item_hidden(int item) const;
  int is_item_disabled(int item) const;
  RECT get_item_rect(int item) const;
  bool set_auto_text_colour(int flag = 1);
  bool set_item(int item, const NavItemChange& change);
  std::string get_item_caption(int item) const;
  bool set_item_disabled(int item, int flag = 1);
  bool set_item_hidden(int item, int flag = 1);
  HDC get_memory_dc() const;
  HWND window() const { return window_; }

 private:
  HWND window_ = nullptr;
};

class TabStrip {
 public:
  // Takes the window over and returns the new record's position; 0 (nothing changes) for
  // a window that is no window or is a strip already. The skin window's strip has no gap,
  // tabs reaching the bottom and a baseline (0, 1, 1).
  int attach(HWND window, int tab_width = 60, int painter_style = 1, int frame_style = 3, int selectable = 1,
             Colorref colour1 = 0xDDCA22, int alpha1 = 160, Colorref colour2 = 0, int alpha2 = 255, int tab_gap = 1,
             int tabs_reach_bottom = 0, int baseline = 0);
  // A negative glow colour: no glow.
  int add_tab(const std::string& caption, const Bytes& picture = {}, Colorref colour = 0,
              const std::string& font_name = "宋体", int size = 12, int style = 0, const std::string& tooltip = {},
              int glow_colour = -1);
  int set_tab_tooltip(int index, const std::string& text);
  // -1: every tab; absent values are kept.
  int set_tab_text_style(int index, std::optional<std::string> font_name = {}, std::optional<int> font_size = {},
                         std::optional<int> font_style = {}, std::optional<Colorref> text_colour = {},
                         std::optional<int> glow_colour = {});
  int delete_tab(int index);
  // 1 or 0; -1 clears the selection without calling the handler.
  int select_tab(int index);
  // The selected tab of a selectable strip, else 0.
  int get_selected_tab() const;
  // The handler gets the selected tab's 1-based number.
  int set_selection_handler(StoredHandler handler);
  // Asks for a full repaint and forgets the hot tab.
  void redraw();
  int set_alpha(int alpha);
  RECT get_tab_rect(int index) const;
  int set_auto_text_colour(int flag = 1);
  HDC get_memory_dc() const;
  int set_colour1(std::optional<Colorref> colour = {}, std::optional<int> alpha = {});
  int set_colour2(std::optional<Colorref> colour = {}, std::optional<int> alpha = {});
  int set_auto_width(int flag = 1);
  // The first selected tab, 0 when none, -1 without a record.
  int selected_index() const;
  // Gives the window its old procedure back and removes the record (1 when one went).
  int detach();
  HWND window() const { return window_; }

 private:
  HWND window_ = nullptr;
};

extern IconNavBar nav_bar_object;
extern TabStrip tab_strip_object;

}  // namespace bn::custom_controls
