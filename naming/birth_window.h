// The birth-data window 生辰八字: the Gregorian and lunar dates of the birth in the main
// window's boxes, its four pillars with their elements, a row per element with its count,
// the missing elements and the zodiac naming advice. Navigation item 生辰八字 opens it
// non-modal, owned by the main window, which stays visible; a second click brings the open
// window to the front as it is.
//
//   shell_actions().open_birth_data_window = open_birth_data_window;   // install_birth_ui()
//
// The analysis (naming::analyse_birth) runs on a worker on a copy of the birth texts and
// comes back to the interface thread through the window's token: the worker writes no
// control, and a result for a window closed meanwhile is dropped. The window's teardown
// stops and joins the worker. Windows build; user-interface thread.
#pragma once

#include "naming/birth_analysis.h"
#include "platform/forms/forms.h"

namespace bn::naming {

namespace birth_window {
inline constexpr const char* kElementsGroup = "分组框2";
inline constexpr const char* kAnalysis = "编辑框_分析";
inline constexpr const char* kElementList = "列表框_五行";
inline constexpr const char* kNameGroup = "分组框3";
inline constexpr const char* kMissingLabel = "标签_五行";
inline constexpr const char* kAdvice = "编辑框_姓";
}  // namespace birth_window

const forms::FormDef& birth_form_def();
forms::Form& birth_form();

// Binds the window's handlers and the shell's action that opens it.
void install_birth_ui();

// Opens it owned by the main window, or brings it to the front when it is open.
void open_birth_data_window();

// Its handlers: the creation (skin, birth texts read, worker started) and the filling of
// the four controls from an analysis.
void init_bazi_window(forms::Form& window);
void show_birth_analysis(forms::Form& window, const BirthAnalysis& analysis);

}  // namespace bn::naming
