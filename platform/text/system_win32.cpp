// The services that need Win32: folders, the clock, attributes, versions, and the file calls
// (whole-file reads, replace-writes, the lock) whose sharing rules Windows decides.
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <exception>
#include <random>
#include <vector>

#include "platform/text/encoding.h"
#include "platform/text/files.h"
#include "platform/text/system.h"
#include "platform/text/system_time_win32.h"
#include "platform/text/trace.h"

namespace bn::text {

std::string executable_folder() {
  std::wstring buf(MAX_PATH, L'\0');
  for (;;) {
    DWORD n = GetModuleFileNameW(nullptr, buf.data(), static_cast<DWORD>(buf.size()));
    if (n == 0) return ".";
    if (n < buf.size()) {
      buf.resize(n);
      break;
    }
    buf.resize(buf.size() * 2);
  }
  std::size_t slash = buf.find_last_of(L"\\/");
  if (slash != std::wstring::npos) buf.resize(slash);
  return wide_to_gbk(buf);
}

std::string temp_folder() {
  wchar_t buf[MAX_PATH + 2] = {};
  DWORD n = GetTempPathW(MAX_PATH + 1, buf);
  if (n == 0 || n > MAX_PATH + 1) return ".\\";
  std::wstring d(buf, n);
  if (d.back() != L'\\') d += L'\\';
  return wide_to_gbk(d);
}

DateTime date_time_of(const SYSTEMTIME& st) {
  return make_date_time(st.wYear, st.wMonth, st.wDay, st.wHour, st.wMinute, st.wSecond);
}

bool system_time_of(DateTime t, SYSTEMTIME& st) {
  if (t == kZeroDateTime) return false;
  const DateTimeParts p = date_time_parts(t);
  st = SYSTEMTIME{};
  st.wYear = static_cast<WORD>(p.year);
  st.wMonth = static_cast<WORD>(p.month);
  st.wDay = static_cast<WORD>(p.day);
  st.wDayOfWeek = static_cast<WORD>(p.weekday - 1);
  st.wHour = static_cast<WORD>(p.hour);
  st.wMinute = static_cast<WORD>(p.minute);
  st.wSecond = static_cast<WORD>(p.second);
  return true;
}

bool set_system_clock(DateTime local) {
  SYSTEMTIME st;
  if (!system_time_of(local, st) || !SetLocalTime(&st)) return false;
  // The first call converts with the old time's summer-time state: a set across a change
  // would be an hour off. The second converts with the new time's.
  SetLocalTime(&st);
  return true;
}

bool set_file_attributes(std::string_view gbk_path, unsigned attributes) {
  return SetFileAttributesW(native_path(gbk_path).c_str(), attributes) != FALSE;
}

std::string file_version_text(std::string_view gbk_path) {
  const std::wstring path = native_path(gbk_path).wstring();
  DWORD handle = 0;
  const DWORD size = GetFileVersionInfoSizeW(path.c_str(), &handle);
  if (size == 0) return {};
  std::vector<unsigned char> block(size);
  if (!GetFileVersionInfoW(path.c_str(), 0, size, block.data())) return {};
  VS_FIXEDFILEINFO* info = nullptr;
  UINT len = 0;
  if (!VerQueryValueW(block.data(), L"\\", reinterpret_cast<void**>(&info), &len) || !info ||
      len < sizeof(VS_FIXEDFILEINFO))
    return {};
  return std::to_string(HIWORD(info->dwFileVersionMS)) + "." + std::to_string(LOWORD(info->dwFileVersionMS)) + "." +
         std::to_string(HIWORD(info->dwFileVersionLS)) + "." + std::to_string(LOWORD(info->dwFileVersionLS));
}

std::uint64_t clock_milliseconds() { return GetTickCount64(); }

namespace {

// A replace fails while the target is open without FILE_SHARE_DELETE (a reader, a virus
// scanner, an editor): it is tried again for a short while. A target marked read-only or a
// folder will not change meanwhile, so those are refused at once.
bool move_replacing(const std::wstring& from, const std::wstring& to) {
  const ULONGLONG start = GetTickCount64();
  for (int tries = 1;; ++tries) {
    if (MoveFileExW(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) return true;
    const DWORD err = GetLastError();
    const DWORD attributes = GetFileAttributesW(to.c_str());
    const bool settled = attributes != INVALID_FILE_ATTRIBUTES &&
                         (attributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_READONLY));
    if ((err != ERROR_ACCESS_DENIED && err != ERROR_SHARING_VIOLATION && err != ERROR_LOCK_VIOLATION) || settled ||
        GetTickCount64() - start >= 3000) {
      if (trace_on("text"))
        trace("text", "not replaced: " + wide_to_gbk(to) + " (error " + std::to_string(err) + ", " +
                          std::to_string(tries) + (tries == 1 ? " try)" : " tries)"));
      return false;
    }
    Sleep(1);
  }
}

bool write_all(HANDLE file, std::string_view bytes) {
  while (!bytes.empty()) {
    const DWORD piece = static_cast<DWORD>(std::min<std::size_t>(bytes.size(), 1u << 30));
    DWORD written = 0;
    if (!WriteFile(file, bytes.data(), piece, &written, nullptr) || written == 0) return false;
    bytes.remove_prefix(written);
  }
  return true;
}

// "<target>.<pid>.tmp" first, then names with a random part: a name taken (or planted) by
// someone else is passed over, never opened.
std::wstring temporary_name(const std::wstring& target, int attempt) {
  std::wstring name = target + L"." + std::to_wstring(GetCurrentProcessId());
  if (attempt > 0) {
    wchar_t part[16];
    std::swprintf(part, 16, L"-%08x", static_cast<unsigned>(std::random_device{}()));
    name += part;
  }
  return name + L".tmp";
}

}  // namespace

bool replace_file(std::string_view from_gbk_path, std::string_view to_gbk_path) {
  return move_replacing(native_path(from_gbk_path).wstring(), native_path(to_gbk_path).wstring());
}

bool read_file(std::string_view gbk_path, std::string& out) {
  out.clear();
  // A folder does not open without FILE_FLAG_BACKUP_SEMANTICS.
  HANDLE file =
      CreateFileW(native_path(gbk_path).c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                  nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  bool ok = true;
  try {
    LARGE_INTEGER size{};
    if (GetFileSizeEx(file, &size) && size.QuadPart > 0) out.reserve(static_cast<std::size_t>(size.QuadPart));
    char buf[65536];
    for (;;) {
      DWORD got = 0;
      if (!ReadFile(file, buf, sizeof buf, &got, nullptr)) {
        ok = false;
        break;
      }
      if (got == 0) break;
      out.append(buf, got);
    }
  } catch (const std::exception&) {  // no memory for the content
    ok = false;
  }
  CloseHandle(file);
  if (!ok) out.clear();
  return ok;
}

bool write_file_replacing(std::string_view gbk_path, std::string_view bytes) {
  const std::filesystem::path target_path = native_path(gbk_path);
  if (gbk_path.empty() || !target_path.has_filename()) return false;
  const std::wstring target = target_path.wstring();
  // A target marked read-only stays so: refused before anything is written (Windows would
  // refuse the replace; Wine, run by root, would carry it out).
  if (const DWORD attributes = GetFileAttributesW(target.c_str());
      attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY) &&
      !(attributes & FILE_ATTRIBUTE_DIRECTORY)) {
    if (trace_on("text")) trace("text", "not replaced: " + std::string(gbk_path) + " (read-only)");
    return false;
  }
  std::wstring temp;
  HANDLE file = INVALID_HANDLE_VALUE;
  for (int attempt = 0; file == INVALID_HANDLE_VALUE && attempt < 100; ++attempt) {
    temp = temporary_name(target, attempt);
    file = CreateFileW(temp.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE && GetLastError() != ERROR_FILE_EXISTS && GetLastError() != ERROR_ALREADY_EXISTS)
      return false;
  }
  if (file == INVALID_HANDLE_VALUE) return false;
  bool ok = write_all(file, bytes) && FlushFileBuffers(file);
  ok = CloseHandle(file) && ok;
  ok = ok && move_replacing(temp, target);
  if (!ok) DeleteFileW(temp.c_str());
  return ok;
}

// The lock file is opened with no sharing at all, so a second opener is refused until the
// holder closes it; it goes away with the holder's handle (also when the holder dies).
FileLock::FileLock(std::string_view gbk_path, unsigned wait_ms) {
  lock_path_ = native_path(gbk_path);
  lock_path_ += L".lock";
  const ULONGLONG start = GetTickCount64();
  int denied = 0;
  for (;;) {
    HANDLE file = CreateFileW(lock_path_.c_str(), GENERIC_READ | GENERIC_WRITE | DELETE, 0, nullptr, OPEN_ALWAYS,
                              FILE_ATTRIBUTE_NORMAL | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
    if (file != INVALID_HANDLE_VALUE) {
      handle_ = file;
      held_ = true;
      return;
    }
    // Access is denied for a moment while the last holder's file is being deleted; for
    // longer, it is a folder without rights.
    const DWORD err = GetLastError();
    if (err != ERROR_SHARING_VIOLATION && (err != ERROR_ACCESS_DENIED || ++denied > 100)) return;
    if (GetTickCount64() - start >= wait_ms) return;
    Sleep(1);
  }
}

FileLock::~FileLock() {
  if (handle_) CloseHandle(handle_);
}

}  // namespace bn::text
