/*
 * Holds the skinning decisions as plain functions over values, with no window calls. The paint
 * functions share one PaintState: size, system-command and query-open changes set its flags, and
 * plan_paint, plan_show and plan_erase read them to choose the drawing step and update them for
 * the next message. The other functions keep no state and work from their arguments alone.
 */
#include "skin/window_logic.h"

namespace bn::skin {

SkinPlan plan_skin(const SkinArguments& arguments, const ThemeState& now, Colorref picture_mean) {
  SkinPlan plan;
  plan.after = now;
  ThemeState& after = plan.after;
  // An empty theme does not equal -1, so leaving it out selects kDefaultTheme. With -1 the colour
  // is settled at the end, once the background is known; in the stop case it keeps its old value.
  const bool follow_background = arguments.theme == -1;
  if (!follow_background) after.theme_colour = arguments.theme ? static_cast<Colorref>(*arguments.theme) : kDefaultTheme;
  const bool picture = arguments.file || arguments.bytes;
  if (!picture && !arguments.background) return plan;  // the stop case
  plan.repaint = true;
  if (picture) {
    after.background_colour = arguments.background.value_or(picture_mean);
    after.picture_mode = arguments.mode.value_or(kDefaultPictureMode);
    if (after.picture_mode == 0) {
      plan.picture = PictureStep::faded_right;
    } else if (after.picture_mode == 1) {
      plan.picture = PictureStep::faded_left;
    } else {
      plan.picture = arguments.file ? PictureStep::png_from_file : PictureStep::copy_bytes;
    }
  } else {
    after.background_colour = *arguments.background;
    plan.picture = PictureStep::clear;
  }
  if (follow_background) after.theme_colour = after.background_colour;
  return plan;
}

PaintPlan plan_paint(PaintState& state) {
  PaintPlan plan;
  if (state.minimised) {
    // Nothing can be drawn while minimised, so the pending repaint is dropped here; a restore
    // command sets the flag again.
    state.needs_full_repaint = 0;
    plan.step = PaintStep::skip_minimised;
  } else if (state.needs_full_repaint) {
    plan.step = PaintStep::full_repaint;
    plan.refresh_list_views = state.restored_from_minimise != 0;
    state.restored_from_minimise = 0;
    state.erased_since_repaint = 0;
    state.painted_since_show = 0;
  } else {
    plan.step = PaintStep::copy_canvas;
    state.needs_full_repaint = 0;
  }
  return plan;
}

bool plan_show(PaintState& state, bool shown) {
  // Each show before the first hide counts as a first show. Once hidden_once is set, later shows
  // answer false as well.
  if (shown && !state.hidden_once) {
    state.painted_since_show = 1;
    return true;
  }
  state.hidden_once = 1;
  state.painted_since_show = 0;
  return false;
}

bool plan_erase(PaintState& state, bool control_canvas_exists) {
  // The old canvas goes up at most once per pending repaint: erased_since_repaint blocks further
  // erases until plan_paint chooses a full repaint and clears it.
  if (!state.needs_full_repaint || state.sizing || !control_canvas_exists || state.painted_since_show ||
      state.erased_since_repaint)
    return false;
  state.erased_since_repaint = 1;
  return true;
}

void plan_size(PaintState& state, int& first_size_pending, bool canvas_size_differs) {
  const bool first = first_size_pending != 0;
  first_size_pending = 0;
  // A first size that differs from the canvas falls through to the ordinary rule, where
  // keep_canvas_on_size can still prevent the repaint.
  if (first && !canvas_size_differs) {
    state.needs_full_repaint = 0;
  } else if (!state.keep_canvas_on_size) {
    state.needs_full_repaint = 1;
  }
}

void plan_system_command(PaintState& state, SystemCommand command) {
  switch (command) {
    case SystemCommand::maximise:
      state.maximised = 1;
      state.needs_full_repaint = 1;
      break;
    case SystemCommand::restore:
      state.needs_full_repaint = 1;
      state.minimised = 0;
      break;
    case SystemCommand::minimise:
      state.needs_full_repaint = 1;
      state.minimised = 1;
      break;
    case SystemCommand::other:
      break;
  }
}

void plan_query_open(PaintState& state) {
  state.minimised = 0;
  state.restored_from_minimise = 1;
}

Box work_area(int screen_width, int screen_height, const TaskbarRect& taskbar, bool taskbar_visible,
              bool check_visibility) {
  const int width = taskbar.right - taskbar.left;
  const int height = taskbar.bottom - taskbar.top;
  constexpr int kHiddenMargin = 5;
  // On a 1920 x 1080 screen, a taskbar {0, 1040, 1920, 1080} gives {0, 0, 1920, 1040}, as 1040 +
  // 1080 is not below 1080. At the top, {0, 0, 1920, 40} gives {0, 40, 1920, 1040}.
  if (width - height > 0) {
    const bool hidden = taskbar.top < 0 || taskbar.top >= screen_height - kHiddenMargin;
    if (hidden) return {0, 0, screen_width, screen_height};
    const bool at_top = taskbar.top + taskbar.bottom < screen_height;
    return {0, at_top ? taskbar.bottom : 0, screen_width, screen_height - height};
  }
  if (check_visibility && !taskbar_visible) return {0, 0, screen_width, screen_height};
  const bool at_left = width > 0 && taskbar.left + taskbar.right < screen_width;
  return {at_left ? taskbar.right : 0, 0, screen_width - width, screen_height};
}

ColourAnswer control_colour_answer(const ColourQuery& query) {
  const bool both = query.skin_children && query.transparent_controls;
  switch (query.message) {
    case ColourMessage::edit:
      if (query.parent_is_combo_box) return ColourAnswer::forward;
      return both ? ColourAnswer::pattern : ColourAnswer::forward;
    case ColourMessage::static_text:
      return both ? ColourAnswer::pattern : ColourAnswer::forward;
    case ColourMessage::button:
      return both ? ColourAnswer::hollow : ColourAnswer::forward;
    case ColourMessage::list_box:
      return both && query.is_list_box && !query.owner_drawn ? ColourAnswer::hollow : ColourAnswer::forward;
  }
  return ColourAnswer::forward;
}

std::optional<MenuCommand> menu_command(std::int64_t lparam, std::uint32_t wparam, int menu_count) {
  constexpr std::uint32_t kAcceleratorCode = 1;
  if (lparam != 0 || (wparam >> 16) == kAcceleratorCode) return std::nullopt;
  // Id 2003 gives menu 2, item 3. Ids below 1000 give menu 0 and are refused, and a value that
  // turns negative in the cast is refused too.
  const int id = static_cast<int>(wparam);
  const MenuCommand command{id / kMenuCommandBase, id % kMenuCommandBase};
  if (command.menu < 1 || command.menu > menu_count) return std::nullopt;
  return command;
}

Box docked_window_box(int top, int left, int fill_width, int client_width, int client_height, int bar_height) {
  constexpr int kFillMargin = 2;
  // With an 800 x 600 client area, top 30 and a bar of 20, filling gives {2, 30, 796, 546}; left
  // 100 without filling gives {100, 30, 698, 548}. A small client area can make the sizes
  // negative.
  if (fill_width) {
    return {kFillMargin, top, client_width - 2 * kFillMargin, client_height - top - bar_height - 2 * kFillMargin};
  }
  return {left, top, client_width - left - kFillMargin, client_height - top - bar_height - kFillMargin};
}

int position_after_removal(int position, int removed) {
  // With 3 removed, position 5 becomes 4, 2 stays 2 and 3 becomes 0.
  if (position == removed) return 0;
  return position > removed ? position - 1 : position;
}

}  // namespace bn::skin
