/*
 * Turns mouse, timer and list events into changes of a NavBarState, plus a NavEffects or
 * ListChange saying what is to be drawn, shown, hidden or called; nothing here touches a window.
 * Items and their rectangles live in two parallel lists, so insert_item and delete_item change
 * both, and layout_items then recomputes positions from sizes. Hit testing feeds hovering and
 * clicking, hovering sets up the fades, and on_timer advances them. The planning functions read
 * the state or plain rectangles and return coordinates for painting and docking.
 */
#include "custom_controls/nav_bar_logic.h"

#include <algorithm>
#include <cmath>

namespace bn::custom_controls {

namespace {

constexpr double kTolerance = 1e-7;

int trunc_int(double value) { return static_cast<int>(value); }

// Every remembered item number, so that insertions and deletions move them all alike.
template <class Visit>
void for_each_number(NavBarState& bar, Visit visit) {
  // A new field that holds an item number must be added here, or it would name the wrong item
  // after a list change.
  for (int* number : {&bar.item_under_mouse, &bar.hot_item, &bar.chosen_item, &bar.page_item, &bar.pressed_item})
    visit(*number);
  for (NavFadeState* fade : {&bar.fade_in, &bar.fade_out}) {
    visit(fade->item);
    if (!fade->item) *fade = {};
  }
}

bool fading(const NavFadeState& fade) { return fade.item > 0 && fade.step < kFadeSteps; }

// The hot item hands over to the fade-out; a fade-out still running ends at once.
void start_fade_out(NavBarState& bar, NavEffects& fx) {
  // Must run before hot_item is changed, since the new fade-out takes its item from there. An
  // interrupted fade-out gets one draw at alpha 0, because on_timer will no longer reach that item
  // and its highlight would stay on screen.
  bar.fade_in = {};
  if (bar.fade_out.step < kFadeSteps && bar.fade_out.item > 0) fx.draws.push_back({bar.fade_out.item, 0, 0, 0});
  bar.fade_out = {bar.hot_item, 0};
}

// Going from item 1 to item 2 gives hot_item 2, fade_out {1, 0} and fade_in {2, 0}. Moving within
// the hot item restarts nothing.
void track_hot(NavBarState& bar, int m, NavEffects& fx) {
  bar.item_under_mouse = m;
  if (m <= 0) {
    if (bar.hot_item > 0) {
      start_fade_out(bar, fx);
      bar.hot_item = 0;
    }
  } else if (m != bar.hot_item) {
    if (bar.hot_item > 0) start_fade_out(bar, fx);
    bar.hot_item = m;
    bar.fade_in = {m, 0};
  }
}

}  // namespace

// Each position builds on the one before, so the items must be walked in order: row widths 80, 80,
// 80 give x = 0, 85, 170, and hiding the second gives 0, 85, 90.
void layout_items(NavBarState& bar) {
  if (bar.orientation != kRow && bar.orientation != kColumn) return;
  for (std::size_t i = 0; i < bar.item_rects.size(); ++i) {
    NavItemRect& r = bar.item_rects[i];
    if (bar.orientation == kRow) {
      r.x = i == 0 ? 0.0f : bar.item_rects[i - 1].x + bar.item_rects[i - 1].width + kItemGap;
      r.y = 0;
    } else {
      r.y = i == 0 ? 0.0f : bar.item_rects[i - 1].y + bar.item_rects[i - 1].height + kItemGap;
      r.x = 0;
    }
  }
}

Edges item_edges(const NavBarState& bar, int k) {
  if (!bar.valid(k)) return {};
  const NavItemRect& r = bar.rect(k);
  return {trunc_int(r.x), trunc_int(r.y), trunc_int(r.x + r.width), trunc_int(r.y + r.height)};
}

// For an 80 by 75 item at the origin, x from 1 to 79 and y from 0 to 75 hit. A hidden item cannot
// be hit, as its width of 0 leaves no x between its edges.
int hit_test(const NavBarState& bar, int x, int y) {
  const double px = x, py = y;
  for (int k = 1; k <= static_cast<int>(bar.item_rects.size()) && k <= bar.count(); ++k) {
    const NavItemRect& r = bar.rect(k);
    const double left = r.x, top = r.y, right = left + r.width, bottom = top + r.height;
    if (px - left > kTolerance && right - px > kTolerance && py - top > -kTolerance && bottom - py > -kTolerance)
      return bar.item(k).disabled ? 0 : k;
  }
  return 0;
}

// Unlike in hit_test the top edge is excluded, so a point on it counts as the item's main part.
// With dropdown_x 65 in an 80 wide item, x from 66 to 79 lies in the region.
int dropdown_hit(const NavBarState& bar, int e, int x, int y) {
  if (!bar.valid(e) || !bar.item(e).has_dropdown) return 0;
  const NavItemRect& r = bar.rect(e);
  const double px = x, py = y, left = r.x + bar.item(e).dropdown_x, right = r.x + r.width;
  const double top = r.y, bottom = r.y + r.height;
  const bool inside = px - left > kTolerance && right - px > kTolerance && py - top > kTolerance &&
                      bottom - py > -kTolerance;
  return inside ? e : 0;
}

int dropdown_x_for(float item_width, int dropdown_width) {
  return trunc_int(static_cast<double>(item_width) - dropdown_width - 2);
}

ListChange insert_item(NavBarState& bar, NavItem item, NavItemSize size, std::optional<int> position, int checkable,
                       int checked) {
  if (position && (*position < 1 || *position > bar.count())) return {};
  item.checkable = bar.page_mode ? 0 : (checkable ? 1 : 0);
  item.checked = (bar.page_mode || checkable) && checked ? 1 : 0;
  if (item.has_dropdown) {
    item.dropdown_x = dropdown_x_for(size.width, bar.dropdown_width);
    item.dropdown_width = bar.dropdown_width;
  }
  const int p = position.value_or(bar.count() + 1);
  // Remembered numbers move first, so the page comparison further down already uses the new
  // numbering. Inserting at 2 turns a hot item 2 into 3 and leaves 1 alone; appending moves
  // nothing.
  for_each_number(bar, [&](int& number) {
    if (number >= p) ++number;
  });
  bar.items.insert(bar.items.begin() + (p - 1), std::move(item));
  bar.item_rects.insert(bar.item_rects.begin() + (p - 1), NavItemRect{0, 0, size.width, size.height});
  layout_items(bar);

  ListChange change{true, p, 0, 0};
  if (bar.page_mode && checked) {
    for (NavItem& each : bar.items) each.checked = 0;
    bar.item(p).checked = 1;
    if (bar.valid(bar.page_item) && bar.page_item != p) {
      change.hide_page = bar.item(bar.page_item).page_window;
      change.redraw_item = bar.page_item;
    }
    bar.page_item = p;
  }
  return change;
}

ListChange delete_item(NavBarState& bar, int k) {
  if (!bar.valid(k)) return {};
  ListChange change{true, k, 0, 0};
  if (k == bar.item_under_mouse) bar.hot_item = 0;
  if (k == bar.page_item) change.hide_page = bar.item(k).page_window;
  for_each_number(bar, [&](int& number) {
    if (number == k)
      number = 0;
    else if (number > k)
      --number;
  });
  bar.items.erase(bar.items.begin() + (k - 1));
  bar.item_rects.erase(bar.item_rects.begin() + (k - 1));
  const int count = bar.count();
  std::erase_if(bar.separators, [&](int s) { return s >= count; });
  layout_items(bar);
  return change;
}

bool set_item_hidden(NavBarState& bar, int k, int hidden) {
  if (!bar.valid(k)) return false;
  NavItem& item = bar.item(k);
  NavItemRect& r = bar.rect(k);
  // Saved while the item still counts as shown: a second hide would otherwise store zeros and lose
  // the size. Whole pixels are kept, so a width of 80.5 comes back as 80.
  if (!item.hidden) {
    item.saved_width = trunc_int(r.width);
    item.saved_height = trunc_int(r.height);
  }
  item.hidden = hidden;
  if (hidden) {
    r.width = r.height = 0;
  } else if (item.saved_width > 0) {
    r.width = static_cast<float>(item.saved_width);
    r.height = static_cast<float>(item.saved_height);
  }
  layout_items(bar);
  return true;
}

void on_mouse_move(NavBarState& bar, int x, int y, NavEffects& fx) {
  track_hot(bar, hit_test(bar, x, y), fx);
  // Asked for on each move until on_mouse_hover sets mouse_inside. The hover also starts the
  // timer, so a fade set up before it may wait at step 0.
  if (!bar.mouse_inside) fx.track_mouse = true;
}

void on_mouse_hover(NavBarState& bar, NavEffects& fx) {
  bar.mouse_inside = 1;
  fx.start_timer = true;
}

void on_mouse_leave(NavBarState& bar, NavEffects& fx) {
  bar.mouse_inside = 0;
  bar.fade_in = {};
  bar.item_under_mouse = 0;
  if (bar.hot_item > 0) {
    start_fade_out(bar, fx);
    bar.hot_item = 0;
  }
}

// A fade-in draws alphas 20, 40 and so on to 160 over eight ticks, a fade-out 140 down to 0, and
// one tick can advance both. While the mouse is inside, the timer goes on even with nothing to
// fade, ready for the next hot item.
void on_timer(NavBarState& bar, NavEffects& fx) {
  if (fading(bar.fade_in)) {
    ++bar.fade_in.step;
    fx.draws.push_back({bar.fade_in.item, 1, 0, bar.fade_in.step * kFadeAlphaStep});
  }
  if (fading(bar.fade_out)) {
    ++bar.fade_out.step;
    fx.draws.push_back({bar.fade_out.item, 0, 0, kFadeFullAlpha - bar.fade_out.step * kFadeAlphaStep});
  }
  if (!bar.mouse_inside && !fading(bar.fade_in) && !fading(bar.fade_out)) {
    bar.fade_in = bar.fade_out = {};
    fx.stop_timer = true;
  }
}

void on_button_down(NavBarState& bar, int x, int y, NavEffects& fx) {
  // Ends the fade-in, whose next tick would draw over the pressed look.
  bar.fade_in = {};
  bar.item_under_mouse = hit_test(bar, x, y);
  if (bar.item_under_mouse > 0) fx.draws.push_back({bar.item_under_mouse, 0, 1, 0});
  bar.pressed_item = bar.item_under_mouse;
  bar.button_down = 1;
}

void on_button_up(NavBarState& bar, int x, int y, NavEffects& fx) {
  if (!bar.button_down) return;
  click(bar, x, y, fx);
  bar.button_down = 0;
  bar.pressed_item = 0;
}

void on_capture_lost(NavBarState& bar, NavEffects& fx) {
  if (!bar.button_down) return;
  bar.button_down = 0;
  if (bar.valid(bar.pressed_item)) fx.draws.push_back({bar.pressed_item, 0, 0, 0});
  bar.pressed_item = 0;
}

// `b` is 0 on an item's main part and equals `e` in its drop-down region. Checks and pages change
// only for the main part; the region asks for the second handler and, in page mode, still records
// chosen_item.
void click(NavBarState& bar, int x, int y, NavEffects& fx) {
  const int e = hit_test(bar, x, y);
  const int b = dropdown_hit(bar, e, x, y);
  if (!bar.valid(e) || bar.item(e).disabled) return;
  NavItem& item = bar.item(e);
  int was_checked = 0;
  if (bar.page_mode) {
    was_checked = item.checked;
    bar.chosen_item = e;
    if (b == 0) {
      for (NavItem& each : bar.items) each.checked = 0;
      item.checked = 1;
      if (bar.page_item >= 1 && bar.page_item != e && bar.valid(bar.page_item)) {
        fx.draws.push_back({bar.page_item, 0, 0, 0});
        fx.hide_page_of = bar.page_item;
      }
    }
  } else if (item.checkable && b == 0) {
    item.checked = item.checked ? 0 : 1;
  }
  if (b == 0) {
    bar.hot_item = e;
    if (bar.page_mode || (item.checkable && item.checked))
      fx.draws.push_back({e, 1, 0, 0});
    else
      bar.fade_in = {e, 0};
    if (bar.page_mode && e != bar.page_item) fx.show_page_of = e;
    // Outside page mode each click on a main part asks for the handler; in page mode a click on
    // the current page item does not. page_item is updated after this, because these tests compare
    // with its old value.
    if (!bar.page_mode || (e != bar.page_item && !was_checked)) fx.click_handler_item = e;
    bar.page_item = e;
  } else {
    fx.second_handler_item = b;
  }
}

bool select_item(NavBarState& bar, int k, int state, bool notify, NavEffects& fx) {
  if (!bar.valid(k) || bar.item(k).disabled || bar.item(k).hidden) return false;
  bar.chosen_item = state ? k : 0;
  // In page mode a `state` of 0 clears the checks but leaves page_item and the shown page alone,
  // and no handler is asked for. Outside page mode `notify` has no effect.
  if (bar.page_mode) {
    for (NavItem& each : bar.items) each.checked = 0;
    bar.item(k).checked = state ? 1 : 0;
    if (k != bar.page_item && state) {
      if (bar.valid(bar.page_item)) {
        fx.draws.push_back({bar.page_item, 0, 0, 0});
        fx.hide_page_of = bar.page_item;
      }
      bar.page_item = k;
    }
    fx.draws.push_back({k, 0, 0, 0});
    if (state) {
      fx.show_page_of = k;
      if (notify) fx.click_handler_item = k;
    }
    return true;
  }
  if (!bar.item(k).checkable) return false;
  bar.item(k).checked = state ? 1 : 0;
  fx.draws.push_back({k, 0, 0, 0});
  return true;
}

ItemLook look_of(const NavItem& item, int pressed) {
  // The order sets the priority: a disabled item looks disabled even when pressed, and a press
  // covers the checked look.
  if (item.disabled) return ItemLook::disabled;
  if (pressed) return ItemLook::pressed;
  return item.checked ? ItemLook::checked : ItemLook::resting;
}

std::optional<ItemPlan> plan_item(const NavBarState& bar, int k, int hot, int pressed) {
  if (!bar.valid(k) || bar.item(k).hidden) return std::nullopt;
  const NavItem& item = bar.item(k);
  const NavItemRect& r = bar.rect(k);
  ItemPlan plan;
  plan.x = trunc_int(r.x);
  plan.y = trunc_int(r.y);
  plan.width = trunc_int(r.width);
  plan.height = trunc_int(r.height);
  plan.dw = item.dropdown_width;
  const double X = plan.x, Y = plan.y, W = plan.width, H = plan.height, dw = plan.dw;

  if (plan.dw >= 1 && (hot || pressed || item.checked) && !item.disabled) {
    plan.divider = true;
    plan.divider_x = static_cast<float>(X + item.dropdown_x);
    plan.divider_top = static_cast<float>(Y + 0.1 * H);
    plan.divider_bottom = static_cast<float>(Y + 0.9 * H);
  }

  double size = 0, px = 0, py = 0;
  if (item.caption.empty()) {
    // An 80 by 75 item without a drop-down gets a picture of 56 at x 12, y 9.5.
    size = (W - dw) * 0.7;
    px = X + (W - dw - size) / 2;
    py = Y + (H - size) / 2;
    plan.picture = true;
  } else if (item.style == kStyleStacked) {
    // Limited by the height left beside the text or by the width less 4: with font size 12, an 80
    // by 75 item compares 63 * 0.8 = 50.4 with 76 and takes 50.4. Its caption then starts at y = 3
    // + 50.4 + 3 = 56.4.
    size = std::min((H - bar.font_size) * 0.8, W - dw - 4);
    const double top = std::floor(H * 0.05);
    px = X + (W - dw - size) / 2;
    py = Y + top;
    plan.picture = plan.caption = true;
    plan.caption_x = static_cast<float>(X);
    plan.caption_y = static_cast<float>(Y + top + size + 3);
    plan.caption_width = static_cast<float>(W - dw);
    plan.caption_height = static_cast<float>(H - size);
    plan.caption_alignment = 1;
    plan.caption_line_alignment = 0;
  } else if (item.style == kStyleSideBySide) {
    size = H * 0.8;
    px = X + 3;
    py = Y + (H - size) / 2;
    plan.picture = plan.caption = true;
    plan.caption_x = static_cast<float>(X + size + 2);
    plan.caption_y = static_cast<float>(Y + 2);
    plan.caption_width = static_cast<float>(W - dw - size - 7);
    plan.caption_height = static_cast<float>(H - 2);
    plan.caption_alignment = 0;
    plan.caption_line_alignment = 1;
  }
  if (plan.picture && size <= 0) plan.picture = false;
  plan.picture_x = static_cast<float>(px);
  plan.picture_y = static_cast<float>(py);
  plan.picture_size = static_cast<float>(size);

  if (plan.dw > 0) {
    plan.arrow = true;
    plan.arrow_x = static_cast<float>(X + item.dropdown_x + 2);
    plan.arrow_y = static_cast<float>(r.y + (H - kArrowHeight) / 2);
  }
  return plan;
}

std::vector<SeparatorLine> plan_separators(const NavBarState& bar) {
  std::vector<SeparatorLine> lines;
  for (int s : bar.separators) {
    if (!bar.valid(s)) continue;
    const NavItemRect& r = bar.rect(s);
    // The 3 puts the line inside the 5 pixel gap: an item ending at 80 gives 83, while the next
    // one starts at 85.
    if (bar.orientation != kRow) {
      const int y = trunc_int(static_cast<double>(r.y) + r.height + 3);
      lines.push_back({4, y, bar.item_width - 4, y});
    } else {
      const int x = trunc_int(static_cast<double>(r.x) + r.width + 3);
      lines.push_back({x, 4, x, bar.item_height - 4});
    }
  }
  return lines;
}

Colorref caption_colour_of(const NavBarState& bar, bool disabled, Colorref skin_background) {
  if (disabled) return kDisabledCaptionColour;
  // The mask is needed because the complement also sets the top byte: 0x202020 gives 0xDFDFDF.
  if (bar.auto_text_colour) return ~skin_background & 0xFFFFFFu;
  return bar.caption_colour;
}

DockPlan plan_dock(int orientation, const Edges& b, const Edges& host, int bottom_bar, HostKind kind) {
  DockPlan plan;
  if (kind == HostKind::none) return plan;
  const int h = kind == HostKind::skinned_window ? bottom_bar : 0;
  // The page takes the space the bar leaves. For a row with bar bottom 75 in a skinned window of
  // 800 by 600 with a bottom bar of 30, the place is {2, 75, 796, 493}. Other orientations return
  // the default plan, with `move` false.
  if (orientation == kColumn) {
    plan = {b.top, b.right, 0, true, {b.right, b.top, host.right - b.right - 2, host.bottom - b.top - 2 - h}};
  } else if (orientation == kRow) {
    const int height = kind == HostKind::skinned_window ? host.bottom - b.bottom - h - 2 : host.bottom - b.bottom;
    plan = {b.bottom, 2, 1, true, {2, b.bottom, host.right - 4, height}};
  }
  return plan;
}

Box plan_page_place(int orientation, const Edges& b, const Edges& host, int bottom_bar, HostKind kind) {
  if (kind == HostKind::none) return {};
  // bottom_bar is subtracted without testing the kind, so a container must pass 0, as host_of
  // does.
  if (orientation == kColumn) return {b.right, b.top, host.right - b.right - 2, host.bottom - b.top - bottom_bar - 2};
  if (kind == HostKind::skinned_window) return {2, b.bottom, host.right - 4, host.bottom - b.bottom - bottom_bar - 4};
  return {2, b.bottom, host.right - 4, host.bottom - b.bottom};
}

GreyPixel grey_pixel(Colorref q, Colorref o, GreyRule rule, bool greying) {
  q &= 0xFFFFFFu;
  o &= 0xFFFFFFu;
  const int b = static_cast<int>(q / 65536), g = static_cast<int>((q % 65536) / 256), r = static_cast<int>(q % 256);
  const int m = (b + g + r) / 3;
  const auto grey = [](int level) { return static_cast<Colorref>(level | level << 8 | level << 16); };
  // When the two colours differ, white shows through the pixel. A grey composite then becomes its
  // inverse, used as level and alpha alike: 0x808080 over own colour 0 gives 255 - 128 = 127 for
  // both. The test b > 0 leaves black out.
  if (b == g && g == r && b > 0 && q != o) return {grey(255 - m), 255 - m};
  if (q != o) return {greying ? grey(m) : q, 255 - m};
  // From here the colours are equal. The picture rule makes white fully transparent and greys the
  // rest whatever `greying` says: 0x0000FF has the mean 255 / 3 = 85 and becomes 0x555555.
  if (rule == GreyRule::picture) return q == 0xFFFFFFu ? GreyPixel{0xFFFFFFu, 0} : GreyPixel{grey(m), 255};
  return {greying ? grey(m) : q, 255};
}

}  // namespace bn::custom_controls
