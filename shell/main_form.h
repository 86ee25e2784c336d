// The main window's form: the navigation picture box, the group of the baby's details and
// the naming options, and the page control with the pages of the naming modes, with the
// popup menus and save dialogs the pages use.
#pragma once

#include "platform/forms/forms.h"

namespace bn::shell {

const bn::forms::FormDef& main_form_def();

inline constexpr int kMainFormWidth = 874;
inline constexpr int kMainFormHeight = 726;

}  // namespace bn::shell
