// The poem page (诗词模式) of the main window: the dynasty labels list a dynasty's poets, a
// poet lists the titles, a title opens the character picker, a group of check boxes, one per
// character of the poem that has a reading. Ticked characters go to the poem mode's text box.
//
//   shell_actions().fill_poet_list = fill_poet_list;  // the navigation item 诗词模式
//   confirm_poem_chars();                             // the poem mode takes the ticked characters
//
// The lookups run on the main connection (PoemLibrary); without a database the lists stay
// empty. Windows build; user-interface thread.
#pragma once

#include <string_view>

#include "platform/forms/forms.h"
#include "shell/poem_library.h"

namespace bn::shell {

// Binds the page's handlers on the main form (the main window does, once); the program
// binds ShellActions::fill_poet_list to fill_poet_list.
void bind_poem_browser(bn::forms::Form& form);

// The lookup on the main connection; nothing given is the programmer's fault, told in the
// plain message box "你没提供子程序的参数".
PoemQueryResult query_poems(std::string_view dynasty, std::string_view poet, std::string_view title);

void dynasty_label_clicked(std::string_view query_text);
void fill_poet_list();
void list_poem_titles();
void show_poem_chars();
void toggle_poem_char(bn::forms::Component& box);
void tick_all_poem_chars();
void untick_all_poem_chars();
void confirm_poem_chars();
void hide_char_picker();
// Destroys the boxes of the poem shown (globals().poem_char_boxes).
void destroy_poem_char_boxes();

}  // namespace bn::shell
