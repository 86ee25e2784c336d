/*
 * Counts what the process holds by asking the system, and builds the checks of leak tests on those
 * counts. Several counts come from a walk: over address regions, candidate handle values, windows
 * or a thread snapshot. The brush check and LeakCheck each compare two censuses; a leak loop makes
 * its LeakCheck after the warm-up rounds and calls finish after the measured ones.
 */
#include <windows.h>
#include <tlhelp32.h>

#include <cstdio>
#include <cstdlib>

#include "gdiplus/object.h"
#include "platform/win32/properties.h"
#include "tests/support/census.h"

namespace bn::test {

void add_system_counts(Census& census) {
  // Wine may answer 0 for a process that certainly holds objects: no count, then.
  const HANDLE self = GetCurrentProcess();
  if (const DWORD gdi = GetGuiResources(self, GR_GDIOBJECTS)) census.counts[kGdiObjects] = static_cast<long>(gdi);
  if (const DWORD user = GetGuiResources(self, GR_USEROBJECTS)) census.counts[kUserObjects] = static_cast<long>(user);
  census.counts[kGdiplusObjects] = bn::gdiplus::gdip_live_objects();
  census.counts["windows with kept properties"] = static_cast<long>(bn::win32::watched_window_count());
}

std::size_t private_bytes() {
  std::size_t total = 0;
  MEMORY_BASIC_INFORMATION info;
  const char* at = nullptr;
  while (VirtualQuery(at, &info, sizeof info) == sizeof info) {
    if (info.State == MEM_COMMIT && info.Type == MEM_PRIVATE) total += info.RegionSize;
    const char* next = static_cast<const char*>(info.BaseAddress) + info.RegionSize;
    // Ends the walk if the next address does not advance, as when the sum wraps round; otherwise
    // it ends when VirtualQuery refuses an address.
    if (next <= at) break;
    at = next;
  }
  return total;
}

long live_gdi_handles() {
  long n = 0;
  for (UINT_PTR i = 1; i < 0x10000; ++i) n += GetObjectType(reinterpret_cast<HGDIOBJ>(i)) != 0;
  return n;
}

namespace {
BOOL CALLBACK count_child(HWND, LPARAM count) {
  ++*reinterpret_cast<long*>(count);
  return TRUE;
}
BOOL CALLBACK count_window(HWND hwnd, LPARAM count) {
  ++*reinterpret_cast<long*>(count);
  // EnumThreadWindows gives only non-child windows and EnumChildWindows descends through all
  // levels, so no window is counted twice and count_child need not recurse.
  EnumChildWindows(hwnd, count_child, count);
  return TRUE;
}
}  // namespace

long thread_windows() {
  long n = 0;
  EnumThreadWindows(GetCurrentThreadId(), count_window, reinterpret_cast<LPARAM>(&n));
  return n;
}

long live_kernel_handles() {
  long n = 0;
  DWORD flags;
  // Handle values are multiples of 4, so this step tries each candidate below 0x10000 once.
  for (UINT_PTR i = 4; i < 0x10000; i += 4) n += GetHandleInformation(reinterpret_cast<HANDLE>(i), &flags) != 0;
  return n;
}

long process_threads() {
  const HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPTHREAD, 0);
  if (snapshot == INVALID_HANDLE_VALUE) return -1;
  long count = 0;
  THREADENTRY32 entry{};
  // Thread32First fails unless dwSize is set. The snapshot holds the threads of the whole system,
  // hence the owner test in the loop.
  entry.dwSize = sizeof entry;
  for (BOOL more = Thread32First(snapshot, &entry); more; more = Thread32Next(snapshot, &entry))
    if (entry.th32OwnerProcessID == GetCurrentProcessId()) ++count;
  CloseHandle(snapshot);
  return count;
}

::testing::AssertionResult counter_sees_ten_brushes(const std::string& counter) {
  const Census clean = take_census();
  HBRUSH leaked[10];
  for (HBRUSH& brush : leaked) brush = CreateSolidBrush(RGB(1, 2, 3));
  const Census leaking = take_census();
  for (HBRUSH brush : leaked) DeleteObject(brush);
  // A counter missing from both censuses reads as 0 twice, and 0 >= 0 + 10 fails, so an absent
  // counter does not pass as a working one.
  if (leaking[counter] >= clean[counter] + 10) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << counter << " went from " << clean[counter] << " to " << leaking[counter]
                                       << " with ten brushes made";
}

int leak_rounds(const char* variable, int full) {
  const char* value = variable ? std::getenv(variable) : nullptr;
  // atoi gives 0 for text that is no number, so "abc", "0" and "-5" fall back to full, while "50"
  // gives 50.
  const int rounds = value ? std::atoi(value) : 0;
  return rounds > 0 ? rounds : full;
}

LeakCheck::LeakCheck() : before_(take_census()), bytes_before_(private_bytes()) {}

::testing::AssertionResult LeakCheck::finish(int rounds) {
  after_ = take_census();
  const std::size_t bytes_after = private_bytes();
  // The byte counts are only printed; the verdict rests on the counters, with no slack.
  std::printf("%d rounds: private bytes %zu -> %zu (%+lld)\n", rounds, bytes_before_, bytes_after,
              static_cast<long long>(bytes_after) - static_cast<long long>(bytes_before_));
  for (const auto& [name, count] : after_.counts) std::printf("  %s: %ld -> %ld\n", name.c_str(), before_[name], count);
  return no_growth(before_, after_);
}

}  // namespace bn::test
