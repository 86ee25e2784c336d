/*
 * Holds the one table of control callbacks in use, which starts as a copy of a constant table of
 * do-nothing functions. Registering replaces the whole table after its gaps are filled, and
 * readers get a reference to the same stored object. There is no locking, so registration and
 * calls have to share a thread.
 */
#include "skin/services.h"

namespace bn::skin {

namespace {

void no_install(int, HWND) {}
// The callback for statics is ignored as well, so with the defaults nothing at all is run on the
// children.
void no_children(int, HWND, void (*)(int, HWND)) {}
void no_container(HWND, int, Colorref, int, int) {}
int no_owner(HWND) { return 0; }
std::string no_class(HWND) { return {}; }
ControlFont no_font(HWND) { return {}; }
HDC no_background_dc(HWND, const RECT&) { return nullptr; }
HBITMAP no_background_bitmap(HWND) { return nullptr; }
void no_restore(HWND, bool, bool, HDC) {}
void no_window_chore(HWND) {}
void no_scrollbar(HWND, int, int) {}
void no_button(const DRAWITEMSTRUCT&) {}
std::vector<std::uint8_t> no_check_mark() { return {}; }

void no_renumbering() {}
void no_custom_controls(int) {}
std::optional<SIZE> no_panel(int) { return std::nullopt; }

// The initialisers name their members and must stay in the declaration order of ControlServices.
// One stub can serve several members because their signatures are identical, as with the nine
// installers.
const ControlServices kDefaults{
    .install_push_buttons = no_install,
    .install_check_and_radio_buttons = no_install,
    .install_edits_and_combos = no_install,
    .install_trackbars = no_install,
    .install_progress_bars = no_install,
    .install_list_controls = no_install,
    .install_updowns = no_install,
    .install_headers = no_install,
    .install_toolbars = no_install,
    .install_children = no_children,
    .install_container = no_container,
    .generic_control_proc = nullptr,
    .owner_window_index = no_owner,
    .class_name_of = no_class,
    .control_font = no_font,
    .background_dc = no_background_dc,
    .make_background_bitmap = no_background_bitmap,
    .restore_from_canvas = no_restore,
    .invalidate_transparent_children = no_window_chore,
    .mark_container_dirty = no_window_chore,
    .paint_vscrollbar = no_scrollbar,
    .paint_hscrollbar = no_scrollbar,
    .draw_owner_drawn_button = no_button,
    .make_check_mark_image = no_check_mark,
    .renumber_custom_owners = no_renumbering,
    .mark_custom_controls_dirty = no_custom_controls,
    .panel_extent = no_panel,
};

// The static is created on the first call, whether that comes from a reader or from a
// registration, so neither depends on the other having run.
ControlServices& current() {
  static ControlServices services = kDefaults;
  return services;
}

// Both arguments deduce the same Member type, so pairing a member with a fallback of another
// signature doesn't compile. A member that is already set is kept.
template <class Member>
void fill(Member& member, Member fallback) {
  if (!member) member = fallback;
}

}  // namespace

const ControlServices& default_control_services() { return kDefaults; }

const ControlServices& control_services() { return current(); }

// Works on a copy, so the caller's table is not altered. Gaps are filled from the defaults and not
// from the table registered before: registering a second table that leaves panel_extent null
// brings back no_panel. generic_control_proc is not filled, because null is a meaningful value
// there. A callback added to ControlServices needs its own fill line here, or a null one would
// reach the callers.
void set_control_services(const ControlServices& services) {
  ControlServices table = services;
  const ControlServices& d = kDefaults;
  fill(table.install_push_buttons, d.install_push_buttons);
  fill(table.install_check_and_radio_buttons, d.install_check_and_radio_buttons);
  fill(table.install_edits_and_combos, d.install_edits_and_combos);
  fill(table.install_trackbars, d.install_trackbars);
  fill(table.install_progress_bars, d.install_progress_bars);
  fill(table.install_list_controls, d.install_list_controls);
  fill(table.install_updowns, d.install_updowns);
  fill(table.install_headers, d.install_headers);
  fill(table.install_toolbars, d.install_toolbars);
  fill(table.install_children, d.install_children);
  fill(table.install_container, d.install_container);
  fill(table.owner_window_index, d.owner_window_index);
  fill(table.class_name_of, d.class_name_of);
  fill(table.control_font, d.control_font);
  fill(table.background_dc, d.background_dc);
  fill(table.make_background_bitmap, d.make_background_bitmap);
  fill(table.restore_from_canvas, d.restore_from_canvas);
  fill(table.invalidate_transparent_children, d.invalidate_transparent_children);
  fill(table.mark_container_dirty, d.mark_container_dirty);
  fill(table.paint_vscrollbar, d.paint_vscrollbar);
  fill(table.paint_hscrollbar, d.paint_hscrollbar);
  fill(table.draw_owner_drawn_button, d.draw_owner_drawn_button);
  fill(table.make_check_mark_image, d.make_check_mark_image);
  fill(table.renumber_custom_owners, d.renumber_custom_owners);
  fill(table.mark_custom_controls_dirty, d.mark_custom_controls_dirty);
  fill(table.panel_extent, d.panel_extent);
  // Assigns into the existing object, so a reference obtained earlier from control_services() sees
  // the new callbacks too.
  current() = table;
}

}  // namespace bn::skin
