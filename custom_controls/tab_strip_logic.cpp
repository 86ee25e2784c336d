// The tab strip's portable decisions (see tab_strip_logic.h).
#include "custom_controls/tab_strip_logic.h"

#include <cmath>
#include <utility>

namespace bn::custom_controls {

namespace {

// Turns mouse input, selection requests and layout numbers into changes of a TabStripState and a
// list of effects, without touching a window. The mouse functions find the tab under the point
// from the stored rectangles, change its marks and append the tabs to repaint to fx, which the
// caller then carries out. Rectangles must therefore be current before a hit test: add_tab,
// delete_tab and tab_layout write them. The painting decisions take the same state as const and
// return looks, boxes and colours.
constexpr Colorref kWhite = 0xFFFFFF;

void redraw(TabEffects& fx, int k) { fx.redraws.push_back(k); }

// A number outside the list changes no mark and adds no redraw.
void set_hot(TabStripState& s, int k, int value, TabEffects& fx) {
  if (!s.valid(k)) return;
  s.tab(k).hot = value;
  redraw(fx, k);
}

}  // namespace

// With origin 0, margin 2, width 60 and the gap on, tab 3 starts at 2 + 120 + 6 = 128 and ends at
// 188. For tabs reaching the bottom, bottom_height is the y of the lower edge, not a distance from
// top; other tabs of a strip 32 high end at 29.
Edges tab_rect(const TabStripState& s, int k, int bottom_height) {
  if (k < 1) return {};
  const int left = s.margin + s.origin_x + (k - 1) * s.tab_width + (s.tab_gap ? kTabStep * (k - 1) : 0);
  const int top = s.margin + s.origin_y;
  const int bottom = s.reach() ? bottom_height : s.origin_y + s.tab_height - 3;
  return {left, top, left + s.tab_width, bottom};
}

// Three tabs of 60 with margin 2 give 4 + 180 + 6 = 190. The test on n keeps an empty strip at its
// two margins instead of subtracting a step.
int tab_total_width(const TabStripState& s) {
  const int n = s.count();
  return 2 * s.margin + n * s.tab_width + kTabStep * (n > 0 ? n - 1 : 0);
}

void tab_layout(TabStripState& s) {
  for (int k = 1; k <= s.count(); ++k) s.tab(k).rect = tab_rect(s, k, s.tab_height);
  s.total_width = tab_total_width(s);
}

// A client width of 200 with three tabs gives floor(194 / 3) = 64. The rectangles keep the old
// width until tab_layout runs, so callers lay out afterwards.
void tab_auto_width(TabStripState& s, int client_width) {
  const int n = s.count();
  if (n < 1) return;
  s.tab_width = static_cast<int>(std::floor(static_cast<double>(client_width - kTabStep * (n - 1)) / n));
}

int add_tab(TabStripState& s, TabItem item, int client_height, int client_width) {
  // Marks brought in by the caller are dropped, so a new tab cannot become a second selected one.
  item.pressed = item.hot = item.selected = 0;
  s.tabs.push_back(std::move(item));
  const int n = s.count();
  s.tab(n).position = n;
  if (n == 1 && s.selectable) {
    s.tab(1).selected = 1;
    s.selected_tab = 1;
  }
  // Automatic width changes the width of every tab, so all are placed again; otherwise the earlier
  // rectangles still hold and just the new one is computed.
  if (s.auto_width) {
    tab_auto_width(s, client_width);
    tab_layout(s);
  } else {
    s.tab(n).rect = tab_rect(s, n, client_height);
    s.total_width = tab_total_width(s);
  }
  return n;
}

bool delete_tab(TabStripState& s, int k, int client_width) {
  if (!s.valid(k)) return false;
  // A remembered number at the removed tab is cleared; above it, it follows its tab down.
  const auto follow = [k](int& n) { n = n == k ? 0 : n > k ? n - 1 : n; };
  if (s.mouse_tab == k) s.hot_tab = 0;
  follow(s.mouse_tab);
  follow(s.hot_tab);
  // With tab 3 selected, deleting tab 2 leaves selected_tab at 2, the same tab under its new
  // number. Deleting tab 3 itself leaves 0: no neighbour takes the selection over.
  follow(s.selected_tab);
  s.tabs.erase(s.tabs.begin() + (k - 1));
  for (int i = 1; i <= s.count(); ++i) s.tab(i).position = i;
  if (s.auto_width) tab_auto_width(s, client_width);
  tab_layout(s);
  tab_invalidate(s);
  return true;
}

int tab_hit_test(const TabStripState& s, int x, int y) {
  for (int k = 1; k <= s.count(); ++k) {
    const Edges& r = s.tab(k).rect;
    // Both edges count, so with the gap off neighbours share a column: at width 60 and margin 2,
    // tab 1 covers 2 to 62 and tab 2 starts at 62, and x = 62 goes to tab 1.
    if (r.left <= x && x <= r.right && r.top <= y && y <= r.bottom) return k;
  }
  return 0;
}

int tab_selected_index(const TabStripState& s) {
  for (int k = 1; k <= s.count(); ++k)
    if (s.tab(k).selected) return k;
  return 0;
}

void tab_on_mouse_move(TabStripState& s, int x, int y, TabEffects& fx) {
  // While the button is held, mouse_tab must keep naming the pressed tab, because tab_on_button_up
  // uses it to clear the pressed mark.
  if (s.button_down) return;
  fx.track_leave = true;
  s.mouse_tab = tab_hit_test(s, x, y);
  if (s.mouse_tab > 0 && s.mouse_tab != s.hot_tab) {
    if (s.hot_tab > 0) set_hot(s, s.hot_tab, 0, fx);
    set_hot(s, s.mouse_tab, 1, fx);
    s.hot_tab = s.mouse_tab;
  } else if (s.hot_tab > 0 && s.mouse_tab == 0) {
    set_hot(s, s.hot_tab, 0, fx);
    s.hot_tab = 0;
  }
}

void tab_on_mouse_leave(TabStripState& s, TabEffects& fx) {
  // While the button is held the capture stays, so the release still reaches the strip.
  if (!s.button_down) fx.release_capture = true;
  if (s.hot_tab > 0) {
    set_hot(s, s.hot_tab, 0, fx);
    s.hot_tab = 0;
  }
}

void tab_on_button_down(TabStripState& s, int x, int y, bool has_handler, TabEffects& fx) {
  fx.capture = true;
  s.button_down = 1;
  s.mouse_tab = tab_hit_test(s, x, y);
  if (s.selectable) {
    // The selection moves on the press, not on the release. The tab losing it is queued before the
    // one gaining it, and selected_tab may be 0 when nothing was selected.
    if (s.mouse_tab > 0 && s.mouse_tab != s.selected_tab) {
      if (s.valid(s.selected_tab)) {
        s.tab(s.selected_tab).selected = 0;
        redraw(fx, s.selected_tab);
      }
      s.tab(s.mouse_tab).selected = 1;
      redraw(fx, s.mouse_tab);
      s.selected_tab = s.mouse_tab;
    }
  } else if (s.mouse_tab > 0) {
    s.tab(s.mouse_tab).pressed = 1;
    redraw(fx, s.mouse_tab);
  }
  // A press on the tab already selected still reports to the handler, unlike tab_select, which
  // reports a change alone.
  if (has_handler && s.mouse_tab > 0) fx.handler_tab = s.mouse_tab;
}

void tab_on_button_up(TabStripState& s, TabEffects& fx) {
  fx.release_capture = true;
  s.button_down = 0;
  if (s.valid(s.mouse_tab)) {
    s.tab(s.mouse_tab).pressed = 0;
    redraw(fx, s.mouse_tab);
  }
}

// Checks every tab instead of relying on mouse_tab, and does not ask for a release since the
// capture has already gone.
void tab_on_capture_lost(TabStripState& s, TabEffects& fx) {
  s.button_down = 0;
  for (int k = 1; k <= s.count(); ++k)
    if (s.tab(k).pressed) {
      s.tab(k).pressed = 0;
      redraw(fx, k);
    }
}

bool tab_select(TabStripState& s, int index, bool has_handler, TabEffects& fx) {
  if (s.selectable && index > 0) {
    if (index > s.count()) return false;  // no such tab: nothing was selected
    s.tab(index).selected = 1;
    // Selecting the current tab again succeeds without a redraw or a handler call.
    if (index != s.selected_tab) {
      if (s.valid(s.selected_tab)) {
        s.tab(s.selected_tab).selected = 0;
        redraw(fx, s.selected_tab);
      }
      redraw(fx, index);
      s.selected_tab = index;
      if (has_handler) fx.handler_tab = index;
    }
    return true;
  }
  // Index 0, other negative numbers and a positive index on a strip that is not selectable end
  // here as refused; -1 succeeds even when nothing was selected.
  if (index != -1) return false;
  if (s.selected_tab > 0) {
    if (s.valid(s.selected_tab)) {
      s.tab(s.selected_tab).selected = 0;
      redraw(fx, s.selected_tab);
    }
    s.selected_tab = 0;
  }
  return true;
}

void tab_invalidate(TabStripState& s) {
  s.dirty = 1;
  s.hot_tab = 0;
}

TabLook choose_tab_look(const TabStripState& s, const TabItem& tab) {
  const int style = s.painter_style;
  // Tested before the hot mark, since a pressed tab is usually hot too and would otherwise get
  // gloss_h.
  if (!s.selectable && tab.pressed && style == kTabPainterGloss) return TabLook::gloss_p;
  const bool lit = s.selectable ? (tab.hot || tab.selected) : tab.hot != 0;
  if (!lit) return TabLook::none;
  switch (style) {
    case kTabPainterGloss:
      return s.selectable ? TabLook::gloss_a : TabLook::gloss_h;
    case kTabPainterFlat:
      return TabLook::flat;
    case kTabPainterGlass:
      return tab.selected ? TabLook::glass_selected : TabLook::glass_hot;
    default:
      return TabLook::glow;
  }
}

TabGloss gloss_geometry(TabLook look, Colorref c1, int a1, bool reach, int l, int t, int w, int h) {
  a1 &= 0xFF;
  TabGloss g;
  const int hh = look == TabLook::gloss_a ? (reach ? h + 5 : h - 4) : (reach ? h + 4 : h - 4);
  g.box = {static_cast<float>(l + 1), static_cast<float>(t + 2), static_cast<float>(w - 4), static_cast<float>(hh), 2};
  // An alpha of 160 gives 96 and 128 for the two white ends. The pressed look swaps the ends,
  // putting the colour at the top instead of the bottom.
  const int a06 = static_cast<int>(0.6 * a1), a08 = static_cast<int>(0.8 * a1);
  if (look == TabLook::gloss_p) {
    g.from_colour = c1, g.from_alpha = a1, g.to_colour = kWhite, g.to_alpha = a08;
    g.from2_colour = kWhite, g.from2_alpha = a06, g.to2_colour = c1, g.to2_alpha = 0;
  } else {
    g.from_colour = kWhite, g.from_alpha = a06, g.to_colour = c1, g.to_alpha = a1;
    g.from2_colour = c1, g.from2_alpha = 0, g.to2_colour = kWhite, g.to2_alpha = a08;
  }
  g.outline_alpha = look == TabLook::gloss_a ? 50 : 80;
  return g;
}

namespace {
TabLookBox box(int x, int y, int w, int h, int r) {
  return {static_cast<float>(x), static_cast<float>(y), static_cast<float>(w), static_cast<float>(h), r};
}
}  // namespace

// With reach the box runs below the tab so that its lower rounded corners are cut off: for t = 0
// and h = 32 it spans 1 to 38, and the corners of radius 5 begin at 33.
TabLookBox flat_box(bool reach, int l, int t, int w, int h) { return box(l + 1, t + 1, w - 4, reach ? h + 5 : h - 2, 5); }
TabLookBox glass_selected_outer(bool reach, int l, int t, int w, int h) {
  return box(l + 1, t, w - 4, reach ? h + 5 : h - 1, 5);
}
TabLookBox glass_selected_inner(bool reach, int l, int t, int w, int h) {
  return box(l + 2, t + 1, w - 5, reach ? h + 3 : h - 3, 3);
}
TabLookBox glass_hot_box(bool reach, int l, int t, int w, int h) {
  return box(l + 1, t + 1, w - 4, reach ? h + 5 : h - 2, 6);
}

BaselinePlan baseline_plan(const TabStripState& s) {
  BaselinePlan plan;
  if (!s.tabs_reach_bottom || !s.baseline || s.frame_style == kTabFrameBox) return plan;
  plan.drawn = true;
  const int k = tab_selected_index(s);
  if (k > 0) {
    // A selected tab at left 2 and width 60 opens columns 3 to 59, leaving the line under its
    // outer columns.
    plan.gap_x = s.tab(k).rect.left + 1;
    plan.gap_width = s.tab_width - 3;
  }
  return plan;
}

std::vector<int> separator_xs(const TabStripState& s) {
  std::vector<int> xs;
  if (!s.tab_gap) return xs;
  // With origin 0 and width 60 the first line is at 63. At margin 2 that falls between tab 1,
  // ending at 62, and tab 2, starting at 65, with room for the light line at 64.
  for (int i = 2; i <= s.count(); ++i) xs.push_back(s.origin_x + (i - 1) * s.tab_width + kTabStep * (i - 1));
  return xs;
}

TabContentPlan plan_tab_content(float l, float t, float w, float h, bool has_image, float iw, float ih,
                                bool has_caption) {
  TabContentPlan p;
  p.text_x = l, p.text_y = t, p.text_width = w, p.text_height = h;
  if (!has_image) return p;
  // In a tab 32 high the limit is 26, so a 64 × 48 picture becomes 26 × 26; the proportions are
  // not kept. The small tolerance lets a picture of exactly the limit keep its size.
  if (ih - (h - 6) > 1e-7f) iw = ih = std::trunc(h - 6);
  p.image_width = iw, p.image_height = ih;
  p.image_y = t + (h - ih) / 2;
  if (!has_caption) {
    p.image_x = l + (w - iw) / 2;
    return p;
  }
  p.image_x = l + 3;
  p.text_x = l + iw + 5, p.text_width = w - iw - 5;
  p.left_aligned = true;
  return p;
}

Colorref tab_caption_colour(const TabStripState& s, const TabItem& tab, Colorref skin_background) {
  // The mask keeps the unused high byte of the colour clear: a background of 0xF0F0F0 gives
  // 0x0F0F0F.
  return s.auto_text_colour ? (~skin_background & 0xFFFFFF) : tab.text_colour;
}

bool tab_caption_glows(const TabStripState& s, const TabItem& tab) { return !s.auto_text_colour && tab.glow_colour >= 0; }

}  // namespace bn::custom_controls
