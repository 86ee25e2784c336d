// The engine's service table filled with this library's functions (the custom-drawn
// controls add their record tables to it: custom_controls/services.h). Backgrounds behind
// a control's text are bitmaps of its client rectangle (make_background_bitmap), so a
// pattern brush lines up with what lies behind.
#include "skin_controls/edits_lists.h"
#include "skin_controls/services.h"

namespace bn::skin_controls {

const bn::skin::ControlServices& control_services() {
  static const bn::skin::ControlServices table{
      .install_push_buttons = install_push_buttons,
      .install_check_and_radio_buttons = install_check_and_radio_buttons,
      .install_edits_and_combos = install_edits_and_combos,
      .install_trackbars = install_trackbars,
      .install_progress_bars = install_progress_bars,
      .install_list_controls = install_list_controls,
      .install_updowns = install_updowns,
      .install_headers = install_headers,
      .install_toolbars = install_toolbars,
      .install_children = install_children,
      .install_container = install_container,
      .generic_control_proc = generic_control_proc,
      .owner_window_index = owner_window_index,
      .class_name_of = class_name_of,
      .control_font = control_font,
      .background_dc = background_dc,
      .make_background_bitmap = make_background_bitmap,
      .restore_from_canvas = restore_from_canvas,
      .invalidate_transparent_children = invalidate_transparent_children,
      .mark_container_dirty = mark_container_dirty,
      .paint_vscrollbar = paint_vscrollbar,
      .paint_hscrollbar = paint_hscrollbar,
      .draw_owner_drawn_button = draw_owner_drawn_button,
      .make_check_mark_image = make_check_mark_image,
      // The custom-drawn controls' hooks come from their own library.
      .renumber_custom_owners = nullptr,
      .mark_custom_controls_dirty = nullptr,
      .panel_extent = nullptr,
  };
  return table;
}

}  // namespace bn::skin_controls
