// The contact window "联系我们": who makes the program and where to find them. It opens
// modal over the main window, which stays hidden until the contact window is closed.
// Windows build; user-interface thread.
#pragma once

#include "platform/forms/forms.h"

namespace bn::shell {

const bn::forms::FormDef& contact_form_def();
// The one contact window.
bn::forms::Form& contact_form();

// Opens it modal over `main` and returns when it is closed.
void open_contact_window(bn::forms::Form& main);

// The skin every window opened over the main window wears: a washed 100-pixel header, a light
// grey window at alpha 150, no bottom bar, shrinking as it fades when it closes; child
// controls skinned, no control wash.
void skin_tool_window(HWND hwnd);

// Its handlers.
void init_contact_window(bn::forms::Form& contact, bn::forms::Form& main);
void open_download_page();

}  // namespace bn::shell
