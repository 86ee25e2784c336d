// The navigation bar's decisions, apart from Win32 so that both builds test them: the
// bar's state (items, their rectangles, hover, fades, choice and pages), the layout of a
// row or a column, hit and drop-down tests, the geometry of one item's drawing, the
// separator lines, where page windows are docked, the hover fade as a state machine
// (events in, draw requests out), the click and selection decisions, how the remembered
// item numbers follow insertions and deletions, the caption colour and the grey pixel
// rule of disabled pictures. Portable (no windows.h); custom_controls/nav_bar.h carries
// these decisions out on real windows.
//
//   NavBarState bar;  bar.item_width = 80;  bar.item_height = 75;
//   insert_item(bar, NavItem{}, 80, 75, std::nullopt);      // appended and laid out
//   NavEffects fx;
//   on_mouse_move(bar, 30, 20, fx);                         // hot item 1, fade-in started
//   on_timer(bar, fx);                                      // fx.draws: item 1 at alpha 20
//
// Item numbers count from 1; 0 means none. Every function is total: numbers outside the
// list are refused (false, 0, nothing drawn), never read.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "skin/colour.h"
#include "skin/geometry.h"
#include "skin/layout.h"

namespace bn::custom_controls {

using bn::skin::Box;
using bn::skin::Colorref;
using bn::skin::Edges;
using Bytes = std::vector<std::uint8_t>;
// A window as the decisions name it (the Windows part passes the handle's value).
using WindowId = std::uintptr_t;

inline constexpr int kItemGap = 5;
inline constexpr int kDefaultDropdownWidth = 13;
inline constexpr int kFadeSteps = 8;
inline constexpr int kFadeAlphaStep = 20;
inline constexpr int kFadeFullAlpha = kFadeSteps * kFadeAlphaStep;  // 160
inline constexpr int kFadeTimerMs = 20;
inline constexpr int kArrowWidth = 7, kArrowHeight = 5;
inline constexpr Colorref kDisabledCaptionColour = 0x606060;
inline constexpr const char* kDefaultNavFont = "宋体";
inline constexpr int kDefaultNavFontSize = 12;

// Orientation: 0 row, 1 column; any other value lays nothing out.
inline constexpr int kRow = 0, kColumn = 1;
// Item styles: 0 picture above caption, 1 picture left of caption (glass hover look);
// any other value draws neither picture nor caption.
inline constexpr int kStyleStacked = 0, kStyleSideBySide = 1;

struct NavItemRect {
  float x = 0, y = 0, width = 0, height = 0;
  bool operator==(const NavItemRect&) const = default;
};

struct NavFadeState {
  int item = 0;
  int step = 0;
  bool operator==(const NavFadeState&) const = default;
};

struct NavItem {
  Bytes image_bytes;       // used when image_file is empty
  std::string image_file;  // a picture or icon file; empty: the bytes
  // The picture decoded from image_bytes, held for the Windows part; it is replaced or
  // dropped whenever image_bytes or image_file is given a new value.
  std::shared_ptr<const void> decoded_bytes;
  std::string caption;
  int style = kStyleStacked;
  std::string tooltip;
  int has_dropdown = 0;
  int checkable = 0;  // outside page mode: a click toggles `checked`
  int checked = 0;
  int dropdown_x = 0;  // x of the drop-down region inside the item
  int dropdown_width = 0;
  WindowId page_window = 0;  // page mode: shown while the item is chosen
  int disabled = 0;
  int hidden = 0;
  int saved_width = 0, saved_height = 0;  // the size kept while hidden
};

struct NavBarState {
  int item_width = 0, item_height = 0;
  Colorref caption_colour = 0;
  int auto_text_colour = 0;
  Colorref background_colour = 0;  // 0: no fill
  int background_alpha = 255;
  std::vector<NavItem> items;
  std::vector<int> separators;  // a line after each listed item
  int item_under_mouse = 0;
  std::vector<NavItemRect> item_rects;  // one per item
  int hot_item = 0;
  int dropdown_width = kDefaultDropdownWidth;
  int dirty = 0;  // the next paint rebuilds the cached image
  int page_mode = 0;
  int chosen_item = 0;
  int page_item = 0;  // whose page is shown
  int text_plain = 0;
  int text_styled = 0;
  Colorref text_colour = 0;
  Colorref text_effect_colour = 0;
  std::string font_name = kDefaultNavFont;
  int font_size = kDefaultNavFontSize;
  int orientation = kRow;
  NavFadeState fade_in, fade_out;
  int mouse_inside = 0;
  int button_down = 0;
  int pressed_item = 0;  // drawn pressed since the button went down

  int count() const { return static_cast<int>(items.size()); }
  bool valid(int k) const { return k >= 1 && k <= count() && k <= static_cast<int>(item_rects.size()); }
  NavItem& item(int k) { return items[static_cast<std::size_t>(k) - 1]; }
  const NavItem& item(int k) const { return items[static_cast<std::size_t>(k) - 1]; }
  NavItemRect& rect(int k) { return item_rects[static_cast<std::size_t>(k) - 1]; }
  const NavItemRect& rect(int k) const { return item_rects[static_cast<std::size_t>(k) - 1]; }
};

// --- Layout, hits and item lists ----------------------------------------------------------
// Places every item after the one before it, 5 pixels apart (a hidden item keeps its
// gap); other orientations leave the rectangles alone.
void layout_items(NavBarState& bar);
// {left, top, right, bottom} truncated; all zero for a number outside the list.
Edges item_edges(const NavBarState& bar, int k);
// The first item whose rectangle holds the point (left and right edges excluded, top and
// bottom included); 0 when none or when that item is disabled.
int hit_test(const NavBarState& bar, int x, int y);
// Item e when the point lies in e's drop-down region (right of its dropdown_x), else 0.
int dropdown_hit(const NavBarState& bar, int e, int x, int y);
// The x of the drop-down region inside an item of that width.
int dropdown_x_for(float item_width, int dropdown_width);

// What an insertion or deletion asks of the Windows part.
struct ListChange {
  bool ok = false;
  int position = 0;      // the new (or removed) item's number
  WindowId hide_page = 0;  // a page window to hide
  int redraw_item = 0;     // an item (numbered after the change) to redraw at rest
};

struct NavItemSize {
  float width = 0, height = 0;
};
// Adds the item at `position` (1..count) or at the end, with its rectangle, and lays the
// bar out again; hot, mouse, chosen, page, pressed and both fade items after it move up
// by one. In page mode a checked item becomes the only checked one and the page item: the
// old page item's page is hidden and the old item redrawn. Fails for a position outside
// 1..count. `checkable` and `checked` follow the add rules (checkable only outside page
// mode; checked only in page mode or when checkable was asked for).
ListChange insert_item(NavBarState& bar, NavItem item, NavItemSize size, std::optional<int> position,
                       int checkable = 0, int checked = 0);
// Removes item k and its rectangle: every remembered number that named k becomes 0 (its
// page hidden when it was the page item), later ones move down; separators not below the
// new count go. Fails for k outside the list.
ListChange delete_item(NavBarState& bar, int k);
// Hides or shows item k (its size kept while hidden) and lays the bar out again.
bool set_item_hidden(NavBarState& bar, int k, int hidden);

// --- Hover, press and click ---------------------------------------------------------------
// One standalone draw of an item: resting at highlight `alpha`, or pressed.
struct DrawRequest {
  int item = 0;
  int hot = 0;
  int pressed = 0;
  int alpha = 0;
  bool operator==(const DrawRequest&) const = default;
};

// What an event asks of the Windows part, carried out in this order: the draws, the page
// to hide, the page to show, then the handlers (last, because a handler may do anything,
// destroying the bar included).
struct NavEffects {
  std::vector<DrawRequest> draws;
  int hide_page_of = 0;
  int show_page_of = 0;
  int click_handler_item = 0;   // call the click handler with this item
  int second_handler_item = 0;  // call the drop-down handler with this item
  bool start_timer = false;
  bool stop_timer = false;
  bool track_mouse = false;  // ask for hover and leave notifications
};

void on_mouse_move(NavBarState& bar, int x, int y, NavEffects& fx);
void on_mouse_hover(NavBarState& bar, NavEffects& fx);
void on_mouse_leave(NavBarState& bar, NavEffects& fx);
// One fade tick. The timer stops once the mouse is out and nothing fades any more.
void on_timer(NavBarState& bar, NavEffects& fx);
void on_button_down(NavBarState& bar, int x, int y, NavEffects& fx);
// The release: a click when the button went down on the bar. Every change of state is
// made here, before any handler runs.
void on_button_up(NavBarState& bar, int x, int y, NavEffects& fx);
// The capture went away while the button was down: no press any more, the pressed item
// back at rest.
void on_capture_lost(NavBarState& bar, NavEffects& fx);
// The click at (x, y) (the state changes of a release).
void click(NavBarState& bar, int x, int y, NavEffects& fx);
// Chooses item k (state nonzero) or clears the choice; in page mode its page replaces the
// shown one and, with `notify`, the click handler is asked for. False for an invalid,
// disabled or hidden item, and outside page mode for an item that is not checkable.
bool select_item(NavBarState& bar, int k, int state, bool notify, NavEffects& fx);

// --- Painting geometry --------------------------------------------------------------------
enum class ItemLook { resting, checked, pressed, disabled };
ItemLook look_of(const NavItem& item, int pressed);

struct ItemPlan {
  int x = 0, y = 0, width = 0, height = 0;  // the rectangle truncated
  int dw = 0;                               // drop-down width, 0 without one
  bool picture = false;
  float picture_x = 0, picture_y = 0, picture_size = 0;
  bool caption = false;
  float caption_x = 0, caption_y = 0, caption_width = 0, caption_height = 0;
  int caption_alignment = 0, caption_line_alignment = 0;  // StringAlignment: 0 near, 1 centre
  bool divider = false;
  float divider_x = 0, divider_top = 0, divider_bottom = 0;  // the second line at divider_x + 1
  bool arrow = false;
  float arrow_x = 0, arrow_y = 0;
};
// Where item k's parts go for a draw with `hot` and `pressed`; nothing for an item
// outside the list or hidden.
std::optional<ItemPlan> plan_item(const NavBarState& bar, int k, int hot, int pressed);

struct SeparatorLine {
  int x1 = 0, y1 = 0, x2 = 0, y2 = 0;  // the dark line; the light one is one pixel further
  bool operator==(const SeparatorLine&) const = default;
};
// One line per listed item in the list; entries outside it draw nothing.
std::vector<SeparatorLine> plan_separators(const NavBarState& bar);

// 0x606060 for a disabled item; the complement of the skin background with automatic
// text colour; else the bar's caption colour.
Colorref caption_colour_of(const NavBarState& bar, bool disabled, Colorref skin_background);

// --- Page windows -------------------------------------------------------------------------
enum class HostKind { none, skinned_window, container };
struct DockPlan {
  int top = 0, left = 0, fill_width = 0;  // the docked entry
  bool move = false;
  Box place;
};
// The first docking of a page (bar rectangle `bar_rect` and host client rectangle `host`
// in the host's client coordinates, `bottom_bar` the skinned host's bottom-bar height).
DockPlan plan_dock(int orientation, const Edges& bar_rect, const Edges& host, int bottom_bar, HostKind kind);
// Where the pages go after the bar moved.
Box plan_page_place(int orientation, const Edges& bar_rect, const Edges& host, int bottom_bar, HostKind kind);

// --- Grey pictures ------------------------------------------------------------------------
// The pixel rule: `composite` is the picture's pixel over opaque white, `own` the
// picture's own colour with its alpha dropped (both COLORREFs).
enum class GreyRule { picture, icon };
struct GreyPixel {
  Colorref colour = 0;
  int alpha = 0;
  bool operator==(const GreyPixel&) const = default;
};
GreyPixel grey_pixel(Colorref composite, Colorref own, GreyRule rule, bool greying);

}  // namespace bn::custom_controls
