#include <windows.h>

#include <vector>

#include "platform/text/encoding.h"
#include "platform/text/files.h"
#include "platform/text/system.h"
#include "platform/text/system_time_win32.h"

namespace bn::text {

std::string program_folder() {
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
  return system_time_of(local, st) && SetLocalTime(&st) != FALSE;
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

bool replace_file(std::string_view from_gbk_path, std::string_view to_gbk_path) {
  return MoveFileExW(native_path(from_gbk_path).c_str(), native_path(to_gbk_path).c_str(),
                     MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != FALSE;
}

}  // namespace bn::text
