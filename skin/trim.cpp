/*
 * Asks Windows to empty this process's working set; pages return on use.
 */
#include "skin/trim.h"

#include <windows.h>

namespace bn::skin {

bool empty_working_set() {
  return SetProcessWorkingSetSize(GetCurrentProcess(), static_cast<SIZE_T>(-1), static_cast<SIZE_T>(-1)) != FALSE;
}

}  // namespace bn::skin
