// The working-set trim: when the program loses activation, its own process gives its
// pages back to the system (SetProcessWorkingSetSize with -1, -1). Nothing is written to
// disk and no other program is started or waited for. True when the system took the
// request. User-interface thread (from WM_ACTIVATEAPP), but safe from any thread.
#pragma once

namespace bn::skin {

bool empty_working_set();

}  // namespace bn::skin
