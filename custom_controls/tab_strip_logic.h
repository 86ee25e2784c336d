// The tab strip's decisions, apart from Win32 so that both builds test them: the strip's
// state (tabs, their rectangles, marks and the remembered tab numbers), the layout and
// automatic width, the hit test, the mark state machine (mouse move, leave, press,
// release, capture lost and select_tab in; marks, tabs to redraw and handler calls out),
// deleting a tab, the choice of a tab's look and its geometry, the baseline's opening,
// the separators, the picture size with the caption box, and the caption colour.
// Portable (no windows.h); the Windows part carries these decisions out on real windows.
//
//   TabStripState strip;  strip.tab_height = 32;  strip.tab_width = 80;  strip.tab_gap = 0;
//   add_tab(strip, TabItem{}, 32);                       // placed; tab 1 selected
//   TabEffects fx;
//   on_button_down(strip, 90, 10, fx);                   // fx.redraws {1, 2}, fx.handler_tab 2
//
// Tab numbers count from 1; 0 means none. Every function is total: numbers outside the
// list are refused (false, 0, a zero rectangle), never read.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "skin/colour.h"
#include "skin/layout.h"

namespace bn::custom_controls {

using bn::skin::Colorref;
using bn::skin::Edges;
using TabBytes = std::vector<std::uint8_t>;

// Frame styles: 1 none, 2 tab outline, 3 rounded box, 4 bar; others: the gloss only.
inline constexpr int kTabFrameNone = 1, kTabFrameOutline = 2, kTabFrameBox = 3, kTabFrameBar = 4;
// Painter styles: 1 gloss, 3 flat, 4 glass; 2 and every other value glow.
inline constexpr int kTabPainterGloss = 1, kTabPainterFlat = 3, kTabPainterGlass = 4;
inline constexpr int kTabStep = 3;  // the pixels between two tabs with the gap on

struct TabItem {
  Edges rect;
  int position = 0;  // the tab's number, kept equal to its place in the list
  TabBytes image;
  std::string caption;
  Colorref text_colour = 0;
  int glow_colour = -1;  // negative: no glow
  int pressed = 0, hot = 0, selected = 0;
  std::string font_name = "宋体";
  int font_size = 12;
  int font_style = 0;
  std::string tooltip;
};

struct TabStripState {
  int frame_style = kTabFrameBox;
  int tab_width = 60;
  std::vector<TabItem> tabs;  // display order; tab k is tabs[k - 1]
  int origin_x = 0, origin_y = 0;
  int total_width = 0;
  int tab_height = 0;  // the client height at attach
  int margin = 2;
  int hot_tab = 0, selected_tab = 0, mouse_tab = 0;
  int dirty = 1;
  int selectable = 1;
  Colorref colour1 = 0xDDCA22;
  int alpha1 = 160;
  Colorref colour2 = 0;
  int alpha2 = 255;
  int painter_style = kTabPainterGloss;
  int auto_text_colour = 0;
  int tab_gap = 1;
  int auto_width = 0;
  int button_down = 0;
  int tabs_reach_bottom = 0;
  int baseline = 0;

  int count() const { return static_cast<int>(tabs.size()); }
  bool valid(int k) const { return k >= 1 && k <= count(); }
  TabItem& tab(int k) { return tabs[static_cast<std::size_t>(k) - 1]; }
  const TabItem& tab(int k) const { return tabs[static_cast<std::size_t>(k) - 1]; }
  // Tabs run to the strip's bottom edge (and may be joined by the baseline).
  bool reach() const { return tabs_reach_bottom && frame_style != kTabFrameBox; }
};

// What a decision asks the window to do: the tabs to redraw alone, in order, then the
// selection handler with this tab (0: none), then mouse tracking and capture.
struct TabEffects {
  std::vector<int> redraws;
  int handler_tab = 0;
  bool track_leave = false;
  bool capture = false;
  bool release_capture = false;
};

// The rectangle of tab k of the strip by the layout formulas, with `bottom_height` as the
// height of tabs reaching the bottom.
Edges tab_rect(const TabStripState& strip, int k, int bottom_height);
int tab_total_width(const TabStripState& strip);
// Places every tab and sets total_width.
void tab_layout(TabStripState& strip);
// tab_width from the client width; unchanged without tabs.
void tab_auto_width(TabStripState& strip, int client_width);
// Appends the tab; the first of a selectable strip is selected. Places only the new tab
// (tabs reaching the bottom take `client_height`) unless auto width lays out every tab.
// Returns the new tab's number.
int add_tab(TabStripState& strip, TabItem item, int client_height, int client_width = 0);
// Removes tab k; the remembered numbers above it go down by one, the removed one's are
// cleared, and the rest are laid out again. False for a number outside the list.
bool delete_tab(TabStripState& strip, int k, int client_width = 0);
// The first tab whose rectangle holds the point, edges included; 0 when none.
int tab_hit_test(const TabStripState& strip, int x, int y);
// The first tab marked selected, 0 when none.
int tab_selected_index(const TabStripState& strip);

void tab_on_mouse_move(TabStripState& strip, int x, int y, TabEffects& fx);
void tab_on_mouse_leave(TabStripState& strip, TabEffects& fx);
void tab_on_button_down(TabStripState& strip, int x, int y, bool has_handler, TabEffects& fx);
void tab_on_button_up(TabStripState& strip, TabEffects& fx);
// Capture went elsewhere: the button counts as up and no tab stays pressed.
void tab_on_capture_lost(TabStripState& strip, TabEffects& fx);
// -1 clears the selection (no handler); the result is what select_tab returns.
bool tab_select(TabStripState& strip, int index, bool has_handler, TabEffects& fx);
// Forgets the hot tab (its mark stays) and asks for a full repaint.
void tab_invalidate(TabStripState& strip);

// The look of a tab by its marks.
enum class TabLook { none, gloss_a, gloss_h, gloss_p, flat, glass_selected, glass_hot, glow };
TabLook choose_tab_look(const TabStripState& strip, const TabItem& tab);

// One gradient or outline of a look: a rounded box and its colours (COLORREF + alpha).
struct TabLookBox {
  float x = 0, y = 0, width = 0, height = 0;
  int radius = 0;
  bool operator==(const TabLookBox&) const = default;
};
struct TabGloss {
  TabLookBox box;
  // The first fill runs from `from` to `to`, the second from `from2` to `to2` (top to bottom).
  Colorref from_colour = 0, to_colour = 0, from2_colour = 0, to2_colour = 0;
  int from_alpha = 0, to_alpha = 0, from2_alpha = 0, to2_alpha = 0;
  int outline_alpha = 0;  // black
};
// The box and gradients of a gloss look (A, H or P) for a tab at (l, t) of w × h.
TabGloss gloss_geometry(TabLook look, Colorref c1, int a1, bool reach, int l, int t, int w, int h);
// The box of the flat look, and the outer and inner boxes of the glass looks.
TabLookBox flat_box(bool reach, int l, int t, int w, int h);
TabLookBox glass_selected_outer(bool reach, int l, int t, int w, int h);
TabLookBox glass_selected_inner(bool reach, int l, int t, int w, int h);
TabLookBox glass_hot_box(bool reach, int l, int t, int w, int h);

// The opening of the baseline under the selected tab on the bottom row: x and width;
// width 0 when the line runs the whole width (no tab selected) or none is drawn at all.
struct BaselinePlan {
  bool drawn = false;
  int gap_x = 0, gap_width = 0;
};
BaselinePlan baseline_plan(const TabStripState& strip);
// The x of the dark line of each separator (the light one is at x + 1), one per tab from 2.
std::vector<int> separator_xs(const TabStripState& strip);

// Where a picture and the caption go in a tab of w × h at (l, t): the picture box (squared
// when too tall) and the caption box; `left_aligned` when the caption follows a picture.
struct TabContentPlan {
  float image_x = 0, image_y = 0, image_width = 0, image_height = 0;
  float text_x = 0, text_y = 0, text_width = 0, text_height = 0;
  bool left_aligned = false;
};
TabContentPlan plan_tab_content(float l, float t, float w, float h, bool has_image, float iw, float ih,
                                bool has_caption);
// The caption colour: the inverse of the skin background with auto colour, else the tab's.
Colorref tab_caption_colour(const TabStripState& strip, const TabItem& tab, Colorref skin_background);
// Whether the caption is drawn with a glow.
bool tab_caption_glows(const TabStripState& strip, const TabItem& tab);

}  // namespace bn::custom_controls
