// The typed-name window 姓名评测: the user types a given name, 开始评分 (or Enter) scores it
// with the family name of the main window and opens its report; the window stays open.
// Navigation item 姓名评测 opens it modal over the main window.
//
//   shell_actions().open_name_test_window = open_name_test_window;   // install_name_test_ui()
//
// The family name must be one Chinese character (else the user is told, over this window),
// the given name one to three Chinese characters; anything else opens nothing and leaves the
// focus in the box. Windows build; user-interface thread.
#pragma once

#include "platform/forms/forms.h"

namespace bn::naming {

namespace name_test_window {
inline constexpr const char* kGroup = "分组框17";
inline constexpr const char* kGivenName = "编辑框姓名评分";
inline constexpr const char* kScore = "按钮名字评分";
}  // namespace name_test_window

const forms::FormDef& name_test_form_def();
forms::Form& name_test_form();

// Binds the window's handlers and the shell's action that opens it.
void install_name_test_ui();

// Opens it modal over the main window; returns when it is closed.
void open_name_test_window();

// Its handlers.
void init_name_test_window(forms::Form& window);
void evaluate_typed_name(forms::Form& window);

}  // namespace bn::naming
