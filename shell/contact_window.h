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

// Its handlers.
void init_contact_window(bn::forms::Form& contact, bn::forms::Form& main);
void open_download_page();

}  // namespace bn::shell
