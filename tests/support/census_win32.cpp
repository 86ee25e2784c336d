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

std::size_t private_bytes() {
  std::size_t total = 0;
  MEMORY_BASIC_INFORMATION info;
  const char* at = nullptr;
  while (VirtualQuery(at, &info, sizeof info) == sizeof info) {
    if (info.State == MEM_COMMIT && info.Type == MEM_PRIVATE) total += info.RegionSize;
    const char* next = static_cast<const char*>(info.BaseAddress) + info.RegionSize;
    if (next <= at) break;
    at = next;
  }
  return total;
}

}  // namespace bn::test
