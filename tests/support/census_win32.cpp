#include <windows.h>

#include "gdiplus/object.h"
#include "tests/support/census.h"

namespace bn::test {

void add_system_counts(Census& census) {
  // Wine may answer 0 for a process that certainly holds objects: no count, then.
  const HANDLE self = GetCurrentProcess();
  if (const DWORD gdi = GetGuiResources(self, GR_GDIOBJECTS)) census.counts[kGdiObjects] = static_cast<long>(gdi);
  if (const DWORD user = GetGuiResources(self, GR_USEROBJECTS)) census.counts[kUserObjects] = static_cast<long>(user);
  census.counts[kGdiplusObjects] = bn::gdiplus::gdip_live_objects();
}

}  // namespace bn::test
