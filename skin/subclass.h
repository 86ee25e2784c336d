// The skin engine's name for the subclassing primitive of platform/win32/subclass.h:
// every kind takes a window's procedure over with `subclass`, forwards with
// `call_replaced` and gives it back with `unsubclass`, the replaced procedure kept in the
// kind's own property ("Hw_hProc", "Kj_hProc", ...).
#pragma once

#include "platform/win32/subclass.h"

namespace bn::skin {

using bn::win32::call_replaced;
using bn::win32::current_procedure;
using bn::win32::replaced_procedure;
using bn::win32::subclass;
using bn::win32::unsubclass;

}  // namespace bn::skin
