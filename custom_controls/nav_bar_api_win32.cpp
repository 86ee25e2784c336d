// IconNavBar's methods: attaching to a window, the item list with its tooltips and page
// windows, and the small setters and queries.
#include <algorithm>
#include <utility>

#include "custom_controls/nav_bar.h"
#include "skin/subclass.h"
#include "skin/teardown.h"
#include "skin/window_record.h"
#include "skin_controls/composition.h"
#include "skin_controls/control_logic.h"
#include "skin_controls/services.h"

namespace bn::custom_controls {

namespace {

using bn::skin::kOwnerIndexProperty;
using bn::skin::kRecordIndexProperty;
using bn::skin::kReplacedProcProperty;

NavBarRecord* record_of(HWND window) { return window ? nav_bar_record(window) : nullptr; }

// Every item with a tooltip gets one tool, its id the item's number.
void rebuild_tools(NavBarRecord& bar, int old_count) {
  if (!bar.tooltip.get_hwnd()) return;
  // Deletes over the longer of the old and new lists, since after a deletion the highest old id no
  // longer belongs to an item: going from 4 items to 3 clears ids 1 to 5 before the tools are
  // added anew.
  for (int id = 1; id <= std::max(old_count, bar.count()) + 1; ++id) bar.tooltip.delete_tool(static_cast<UINT_PTR>(id));
  for (int k = 1; k <= bar.count(); ++k) {
    if (bar.item(k).tooltip.empty()) continue;
    const Edges e = item_edges(bar, k);
    bar.tooltip.add_tool(RECT{e.left, e.top, e.right, e.bottom}, bar.item(k).tooltip, static_cast<UINT_PTR>(k));
  }
}

}  // namespace

// --- Docking page windows in the bar's host --------------------------------------------------
namespace {

// `docked` points into the host's own record and is null with HostKind::none, so `kind` must be
// checked first. A Host is built afresh for each operation and not kept, because the list it
// points to belongs to someone else.
struct Host {
  HostKind kind = HostKind::none;
  std::vector<bn::skin::DockedWindowEntry>* docked = nullptr;
  Edges client;
  int bottom_bar = 0;
};

// The bar's parent as a host: a skinned window, or a registered container of one.
Host host_of(HWND bar) {
  Host host;
  const HWND parent = GetParent(bar);
  if (!parent) return host;
  if (const int i = bn::skin::find_window_record(parent)) {
    bn::skin::SkinWindowRecord& r = *bn::skin::window_record(i);
    host = {HostKind::skinned_window, &r.docked_windows, {}, r.bar_height};
  } else if (const int owner = bn::skin_controls::owner_window_index(parent)) {
    const int c = bn::skin::find_container_record(owner, parent);
    if (!c) return host;
    host = {HostKind::container, &bn::skin::window_record(owner)->container_records[c - 1].docked_children, {}, 0};
  } else {
    return host;
  }
  RECT client{};
  GetClientRect(parent, &client);
  host.client = {client.left, client.top, client.right, client.bottom};
  return host;
}

Edges bar_rect_in_host(HWND bar) {
  const RECT b = bn::skin::rect_in_parent_client(bar);
  return {b.left, b.top, b.right, b.bottom};
}

// Needs the page to be a child of the bar's parent already, since the planned place is in that
// parent's client coordinates. With an orientation other than row or column the page is still
// listed but not moved.
void dock_page(HWND bar, HWND page, int orientation) {
  const Host host = host_of(bar);
  if (host.kind == HostKind::none) return;
  const DockPlan plan = plan_dock(orientation, bar_rect_in_host(bar), host.client, host.bottom_bar, host.kind);
  // undock_page leaves one blank entry in a list it empties; that entry goes before a real one is
  // added.
  if (bn::skin_controls::docked_list_empty(*host.docked)) host.docked->clear();
  host.docked->push_back({page, plan.top, plan.left, plan.fill_width});
  if (plan.move) {
    // Right under the bar: between two siblings.
    SetWindowPos(page, bar, plan.place.x, plan.place.y, plan.place.width, plan.place.height, SWP_NOACTIVATE);
    bn::skin_controls::sibling_order_changed();
  }
}

// The page leaves its host's docked list (an emptied list keeps its blank entry).
void undock_page(HWND bar, HWND page) {
  const Host host = host_of(bar);
  if (host.kind == HostKind::none || !page) return;
  std::erase_if(*host.docked, [&](const bn::skin::DockedWindowEntry& e) { return e.hwnd == page; });
  if (host.docked->empty()) host.docked->push_back({});
}

HWND page_of(WindowId id) { return reinterpret_cast<HWND>(id); }

}  // namespace

void nav_bar_place_pages(HWND hwnd) {
  NavBarRecord* bar = nav_bar_record(hwnd);
  if (!bar) return;
  const Host host = host_of(hwnd);
  if (host.kind == HostKind::none) return;
  const Box place = plan_page_place(bar->orientation, bar_rect_in_host(hwnd), host.client, host.bottom_bar, host.kind);
  // The handles are copied out first: SetWindowPos sends messages to the pages, and code run by
  // them could change the bar's items, so the record is not read again once the moving starts.
  std::vector<HWND> pages;
  for (const NavItem& item : bar->items)
    if (item.page_window) pages.push_back(page_of(item.page_window));
  for (HWND page : pages) SetWindowPos(page, hwnd, place.x, place.y, place.width, place.height, SWP_NOACTIVATE);
  if (!pages.empty()) bn::skin_controls::sibling_order_changed();
}

void undock_pages(HWND hwnd, const NavBarRecord& bar) {
  for (const NavItem& item : bar.items)
    if (item.page_window) undock_page(hwnd, page_of(item.page_window));
}

void embed_page_window(HWND page, HWND parent) {
  if (!page) return;
  LONG_PTR style = GetWindowLongPtrA(page, GWL_STYLE);
  // WS_POPUP and WS_CHILD exclude each other and SetParent changes neither, so the style is
  // converted before the page gets its parent. WS_CLIPCHILDREN is dropped only from a former
  // popup.
  if (style & WS_POPUP) style &= ~static_cast<LONG_PTR>(WS_POPUP | WS_CLIPCHILDREN);
  SetWindowLongPtrA(page, GWL_STYLE, style | WS_CHILD);
  SetParent(page, parent);
}

// Finds the record through the 1-based position that attach stored as a window property; 0 fails
// the range test. The last comparison refuses a position whose record carries another window. Look
// the record up again after calls that may run other code instead of keeping the pointer.
NavBarRecord* nav_bar_record(HWND bar) {
  const int r = bn::skin::position_property(bar, kRecordIndexProperty);
  if (r < 1 || r > static_cast<int>(nav_bar_records.size())) return nullptr;
  NavBarRecord& record = nav_bar_records[static_cast<std::size_t>(r) - 1];
  return record.hwnd == bar ? &record : nullptr;
}

// Brings rectangles and tooltip tools back in step: tool ids are item numbers, so after
// layout_items each tool gets its item's new area and current text. Nothing is repainted; the
// methods below follow it with redraw().
void nav_bar_layout(HWND hwnd) {
  NavBarRecord* bar = nav_bar_record(hwnd);
  if (!bar) return;
  layout_items(*bar);
  for (int k = 1; k <= bar->count(); ++k) {
    const Edges e = item_edges(*bar, k);
    bar->tooltip.set_tool_rect(static_cast<UINT_PTR>(k), RECT{e.left, e.top, e.right, e.bottom});
    bar->tooltip.update_tool_text(static_cast<UINT_PTR>(k), bar->item(k).tooltip);
  }
}

// --- IconNavBar -----------------------------------------------------------------------------
int IconNavBar::attach(HWND window, int item_width, int item_height, Colorref caption_colour,
                       Colorref background_colour, int background_alpha, int page_mode, int orientation) {
  // The result is the record's 1-based position, or 0 when refused. The record and its properties
  // are in place before the subclassing, so nav_bar_record already resolves the window when the
  // first message reaches nav_bar_wnd_proc.
  if (!window || !IsWindow(window)) return 0;
  for (const NavBarRecord& existing : nav_bar_records)
    if (existing.hwnd == window) return 0;  // a second subclassing would forward to itself
  nav_bar_records.emplace_back();
  const int position = static_cast<int>(nav_bar_records.size());
  NavBarRecord& bar = nav_bar_records.back();
  bar.hwnd = window;
  bn::skin::set_position_property(window, kOwnerIndexProperty, bn::skin_controls::owner_window_index(window));
  bn::skin::set_position_property(window, kRecordIndexProperty, position);
  bar.tooltip.create(window);
  bar.font_name = kDefaultNavFont;
  bar.font_size = kDefaultNavFontSize;
  bar.item_width = item_width;
  bar.item_height = item_height;
  bar.orientation = orientation;
  bar.caption_colour = caption_colour;
  bar.background_colour = background_colour;
  bar.background_alpha = background_alpha & 0xFF;
  bar.page_mode = page_mode;
  bar.dropdown_width = kDefaultDropdownWidth;
  window_ = window;
  SetWindowPos(window, HWND_TOP, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_NOACTIVATE);
  const WNDPROC old_proc = bn::skin::subclass(window, nav_bar_wnd_proc, kReplacedProcProperty);
  // The record is found again instead of written through `bar`: SetWindowPos sends messages, and
  // an attach made while they are handled would append to nav_bar_records.
  if (NavBarRecord* again = nav_bar_record(window)) again->old_proc = old_proc;
  return position;
}

bool IconNavBar::set_click_handler(StoredHandler handler) {
  NavBarRecord* bar = record_of(window_);
  if (!bar) return false;
  bar->click_handler = std::move(handler);
  return true;
}

bool IconNavBar::set_second_click_handler(StoredHandler handler) {
  NavBarRecord* bar = record_of(window_);
  if (!bar) return false;
  bar->second_click_handler = std::move(handler);
  return true;
}

bool IconNavBar::redraw() {
  NavBarRecord* bar = record_of(window_);
  if (!bar) return false;
  bar->dirty = 1;
  InvalidateRect(window_, nullptr, FALSE);
  return true;
}

// The list changes first, then the tooltip tools, then the windows, so a refused position returns
// before a tool or window is touched. `orientation` and `shown` are copied from the record before
// the page calls, which can send messages.
bool IconNavBar::add_item(const Bytes& image, const std::string& caption, int style, const std::string& tooltip,
                          const NavItemOptions& options) {
  NavBarRecord* bar = record_of(window_);
  if (!bar) return false;
  NavItem item;
  // A picture file wins over the bytes, which are then not stored at all.
  if (options.image_file.empty()) {
    item.image_bytes = image;
    item.decoded_bytes = decode_item_bytes(image);
  } else {
    item.image_file = options.image_file;
  }
  item.caption = caption;
  item.tooltip = tooltip;
  item.style = style;
  item.has_dropdown = options.has_dropdown.value_or(0) ? 1 : 0;
  const HWND page = bar->page_mode && options.page_window ? *options.page_window : nullptr;
  item.page_window = reinterpret_cast<WindowId>(page);
  const NavItemSize size{static_cast<float>(options.width.value_or(bar->item_width)),
                         static_cast<float>(options.height.value_or(bar->item_height))};
  const int old_count = bar->count();
  const ListChange change =
      insert_item(*bar, std::move(item), size, options.position, options.checkable.value_or(0),
                  options.checked.value_or(0));
  if (!change.ok) return false;
  const int orientation = bar->orientation;
  const bool shown = bar->item(change.position).checked != 0;
  // Inserting shifts the numbers and rectangles of later items, and their tools hold both, so all
  // tools are rebuilt. Appending disturbs none and needs one new tool at most.
  if (options.position) {
    rebuild_tools(*bar, old_count);
  } else if (!tooltip.empty()) {
    const Edges e = item_edges(*bar, change.position);
    bar->tooltip.add_tool(RECT{e.left, e.top, e.right, e.bottom}, tooltip, static_cast<UINT_PTR>(change.position));
  }
  if (page) {
    embed_page_window(page, GetParent(window_));
    dock_page(window_, page, orientation);
    ShowWindow(page, shown ? SW_SHOWNA : SW_HIDE);
  }
  if (change.hide_page) ShowWindow(page_of(change.hide_page), SW_HIDE);
  if (change.redraw_item) nav_bar_redraw_item(window_, change.redraw_item, 0);
  return redraw();
}

// The number is not checked, so a separator may be named before its item exists; plan_separators
// skips it until then. No repaint is requested here.
bool IconNavBar::add_separator(int item) {
  NavBarRecord* bar = record_of(window_);
  if (!bar) return false;
  bar->separators.push_back(item);
  return true;
}

bool IconNavBar::delete_item(int item) {
  NavBarRecord* bar = record_of(window_);
  if (!bar || !bar->valid(item)) return false;
  const HWND page = page_of(bar->item(item).page_window);
  const int old_count = bar->count();
  const ListChange change = custom_controls::delete_item(*bar, item);
  rebuild_tools(*bar, old_count);
  nav_bar_layout(window_);
  if (change.hide_page) ShowWindow(page_of(change.hide_page), SW_HIDE);
  // change.hide_page is set just for the item whose page was shown, whereas any deleted item's
  // page has to leave the docked list.
  if (page) undock_page(window_, page);
  return redraw();
}

// Marks the text as styled and stores the values without asking for a paint; call redraw()
// afterwards to have the cached image rebuilt with them.
bool IconNavBar::set_font(const std::string& face, int size, Colorref text_colour, Colorref effect_colour, int plain) {
  NavBarRecord* bar = record_of(window_);
  if (!bar) return false;
  bar->font_name = face.empty() ? kDefaultNavFont : face;
  bar->font_size = size;
  bar->text_colour = text_colour;
  bar->text_effect_colour = effect_colour;
  bar->text_styled = 1;
  bar->text_plain = plain;
  return true;
}

bool IconNavBar::select_item(int item, int state, bool notify) {
  NavBarRecord* bar = record_of(window_);
  if (!bar) return false;
  NavEffects fx;
  if (!custom_controls::select_item(*bar, item, state, notify, fx)) return false;
  // Comes last, because a click handler called from it may destroy the bar; `bar` must not be used
  // after this.
  nav_bar_apply(window_, fx);
  return true;
}

bool IconNavBar::is_item_checked(int item) const {
  const NavBarRecord* bar = record_of(window_);
  return bar && bar->valid(item) && bar->item(item).checked == 1;
}

int IconNavBar::is_item_hidden(int item) const {
  const NavBarRecord* bar = record_of(window_);
  return bar && bar->valid(item) ? bar->item(item).hidden : 0;
}

int IconNavBar::is_item_disabled(int item) const {
  const NavBarRecord* bar = record_of(window_);
  return bar && bar->valid(item) ? bar->item(item).disabled : 0;
}

// A hidden item yields a rectangle without area at its place in the bar, whereas an unknown number
// or an unattached bar yields all zeros.
RECT IconNavBar::get_item_rect(int item) const {
  const NavBarRecord* bar = record_of(window_);
  if (!bar) return {};
  const Edges e = item_edges(*bar, item);
  return {e.left, e.top, e.right, e.bottom};
}

bool IconNavBar::set_auto_text_colour(int flag) {
  NavBarRecord* bar = record_of(window_);
  if (!bar) return false;
  bar->auto_text_colour = flag;
  return true;
}

// Changes just the fields that are given. A picture file has priority over bytes, and whichever is
// taken clears the other source, so no decoded picture outlives its bytes. An empty file name
// counts as not given.
bool IconNavBar::set_item(int k, const NavItemChange& change) {
  NavBarRecord* bar = record_of(window_);
  if (!bar || !bar->valid(k)) return false;
  NavItem& item = bar->item(k);
  if (change.caption) item.caption = *change.caption;
  if (!change.image_file.empty()) {
    item.image_file = change.image_file;
    item.image_bytes.clear();
    item.decoded_bytes.reset();
  } else if (change.image) {
    item.image_bytes = *change.image;
    item.image_file.clear();  // new bytes take the place of a picture file
    item.decoded_bytes = decode_item_bytes(item.image_bytes);
  }
  if (change.tooltip) item.tooltip = *change.tooltip;
  if (bar->tooltip.get_hwnd()) bar->tooltip.update_tool_text(static_cast<UINT_PTR>(k), item.tooltip);
  nav_bar_draw_item(window_, k, nullptr, 0, 0, 0);
  return true;
}

std::string IconNavBar::get_item_caption(int item) const {
  const NavBarRecord* bar = record_of(window_);
  return bar && bar->valid(item) ? bar->item(item).caption : std::string();
}

// Disabling leaves the rectangles as they are, so redrawing the one item is enough; hiding moves
// the items after it and needs the whole bar.
bool IconNavBar::set_item_disabled(int item, int flag) {
  NavBarRecord* bar = record_of(window_);
  if (!bar || !bar->valid(item)) return false;
  bar->item(item).disabled = flag;
  nav_bar_redraw_item(window_, item, 0);
  return true;
}

bool IconNavBar::set_item_hidden(int item, int flag) {
  NavBarRecord* bar = record_of(window_);
  if (!bar || !custom_controls::set_item_hidden(*bar, item, flag)) return false;
  // The free function has already placed the items; this second pass carries the new rectangles
  // over to the tooltip tools.
  nav_bar_layout(window_);
  return redraw();
}

// The DC is borrowed: it stays with the record, so the caller must not delete it.
HDC IconNavBar::get_memory_dc() const {
  const NavBarRecord* bar = record_of(window_);
  return bar ? bar->memory_dc.get() : nullptr;
}

}  // namespace bn::custom_controls
