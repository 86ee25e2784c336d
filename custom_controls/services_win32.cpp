/*
 * Plugs the custom controls into the skin engine by copying the standard controls' service table
 * and overriding three entries with functions that walk the nav bar, tab strip and shaped panel
 * record tables. Once registered, the engine reaches those records through the table's entries
 * alone.
 */
#include "custom_controls/services.h"

#include "custom_controls/controls.h"
#include "skin_controls/services.h"

namespace bn::custom_controls {

namespace {

template <class Records>
void renumber(const Records& records) {
  // Records whose window is null or already destroyed are passed over, since the index is stored
  // as a property on the window itself.
  for (const auto& entry : records)
    if (entry.hwnd && IsWindow(entry.hwnd))
      bn::skin::set_position_property(entry.hwnd, bn::skin::kOwnerIndexProperty,
                                      bn::skin_controls::owner_window_index(entry.hwnd));
}

void renumber_owners() {
  renumber(nav_bar_records);
  renumber(tab_strip_records);
  renumber(shaped_panel_records);
}

void mark_owned_dirty(int window_index) {
  const auto owned = [window_index](HWND control) {
    return control && bn::skin::owner_position(control) == window_index;
  };
  // Panels are also told that their owner was resized; bars and strips get only the dirty flag.
  // Nothing is repainted here.
  for (auto& panel : shaped_panel_records)
    if (owned(panel.hwnd)) panel.dirty = panel.owner_resized = 1;
  for (auto& bar : nav_bar_records)
    if (owned(bar.hwnd)) bar.dirty = 1;
  for (auto& strip : tab_strip_records)
    if (owned(strip.hwnd)) strip.dirty = 1;
}

std::optional<SIZE> panel_extent(int panel) {
  // Positions count from 1, so panel 1 reads element 0, while 0 or a position past the end yields
  // no size.
  if (panel < 1 || panel > static_cast<int>(shaped_panel_records.size())) return std::nullopt;
  const ShapedPanelRecord& p = shaped_panel_records[static_cast<std::size_t>(panel) - 1];
  return SIZE{p.width, p.height};
}

}  // namespace

const bn::skin::ControlServices& control_services() {
  static const bn::skin::ControlServices table = [] {
    bn::skin::ControlServices t = bn::skin_controls::control_services();
    t.renumber_custom_owners = renumber_owners;
    t.mark_custom_controls_dirty = mark_owned_dirty;
    t.panel_extent = panel_extent;
    return t;
  }();
  return table;
}

void register_control_services() { bn::skin::set_control_services(control_services()); }

void release_tables() {
  nav_bar_records.clear();
  tab_strip_records.clear();
  shaped_panel_records.clear();
  nav_bar_object = {};
  tab_strip_object = {};
  shaped_panel_object = {};
}

}  // namespace bn::custom_controls
