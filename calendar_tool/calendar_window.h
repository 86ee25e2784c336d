// The calendar tool's window "农历时钟工具": a lunar and a Gregorian month calendar, the
// calendar card with its four-pillars panel and solar-term list, the two essays. It opens
// non-modal and unowned (it has a taskbar button of its own) and hides the main window, which
// comes back however the tool goes. Every "now" is read from calendar_services().local_now.
// Windows build; user-interface thread.
#pragma once

#include "platform/forms/forms.h"

namespace bn::calendar_tool {

// The one calendar tool window.
bn::forms::Form& calendar_form();

// Opens it (an open one is only shown) and hides `main` once the tool exists.
void open_calendar_tool(bn::forms::Form& main);

// Binds open_calendar_tool onto the main window's 万年历 item (shell_actions()).
void install_calendar_tool_ui();

// The handlers, callable on their own (tests drive some directly).
void init_calendar_tool(bn::forms::Form& tool, bn::forms::Form& main);
void close_calendar_tool(bn::forms::Form& tool, bn::forms::Form& main);
void layout_calendar_tab(bn::forms::Form& tool);
void update_calendar_card(bn::forms::Form& tool);
void toggle_pillars_panel(bn::forms::Form& tool);
void show_calendar_card(bn::forms::Form& tool);
void list_solar_terms(bn::forms::Form& tool);
void show_four_pillars(bn::forms::Form& tool);
void show_lunar_pillars(bn::forms::Form& tool);
void toggle_lunar_essay(bn::forms::Form& tool);
void toggle_solar_essay(bn::forms::Form& tool);
void show_today_lunar(bn::forms::Form& tool);
void show_today_solar(bn::forms::Form& tool);
void set_lunar_view(bn::forms::Form& tool);
void set_solar_view(bn::forms::Form& tool);
void fill_lunar_essay(bn::forms::Form& tool);
void fill_solar_essay(bn::forms::Form& tool);

}  // namespace bn::calendar_tool
