// Starts the real program and checks its main window from outside: caption, size, place,
// style, what it paints, and a clean exit.
#include <gtest/gtest.h>
#include <windows.h>

#include <regex>
#include <string>

#include "platform/win32/window.h"
#include "tests/support/support.h"

namespace {

using namespace bn::test;

// Wine shows the Unix root as drive Z:, so an absolute "/b/app.exe" becomes "Z:\b\app.exe".
std::string windows_path(std::string unix_path) {
  for (char& c : unix_path)
    if (c == '/') c = '\\';
  return "Z:" + unix_path;
}

// The program's visible window of that class, or null.
HWND find_window(const char* cls, DWORD pid) {
  HWND w = nullptr;
  // Passing the last match back in resumes the search after it. Another running copy has the same
  // class, so the process id decides, and a hidden window is passed over until it is shown.
  while ((w = FindWindowExA(nullptr, w, cls, nullptr)) != nullptr) {
    DWORD owner = 0;
    GetWindowThreadProcessId(w, &owner);
    if (owner == pid && IsWindowVisible(w)) return w;
  }
  return nullptr;
}

TEST(FirstWindow, ShowsTitledBorderlessCentredWindowAndExitsCleanly) {
  // The quotes keep a path with spaces together as the program's name.
  std::string cmd(1, '"');
  cmd += windows_path(BN_PROGRAM_EXE);
  cmd += '"';
  STARTUPINFOA si{};
  si.cb = sizeof si;
  PROCESS_INFORMATION pi{};
  ASSERT_TRUE(CreateProcessA(nullptr, cmd.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi));

  HWND w = nullptr;
  // The lambda also stores the handle in w, which the checks below use.
  ASSERT_TRUE(pump_until([&] { return (w = find_window("BnMainWindow", pi.dwProcessId)) != nullptr; }, 30000))
      << "main window did not appear";

  const std::string caption = bn::win32::window_text(w);
  EXPECT_TRUE(std::regex_match(caption, std::regex("澜禾谷宝宝取名软件[0-9]+\\.[0-9]+\\.[0-9]+\\.[0-9]+"))) << caption;

  RECT rc;
  GetWindowRect(w, &rc);
  EXPECT_EQ(rc.right - rc.left, 874);
  EXPECT_EQ(rc.bottom - rc.top, 726);
  const POINT centred = bn::win32::centred_in_work_area(874, 726);
  EXPECT_EQ(rc.left, centred.x);
  EXPECT_EQ(rc.top, centred.y);
  const LONG style = GetWindowLongA(w, GWL_STYLE);
  EXPECT_TRUE(style & WS_POPUP);
  // WS_CAPTION is WS_BORDER and WS_DLGFRAME together, so either bit alone fails this.
  EXPECT_FALSE(style & WS_CAPTION);

  // The body below the header is the skin's light green-grey, painted through GDI+.
  const Argb body = rgb(0xF3, 0xF8, 0xF4);
  Image shot;
  // A window can be visible before it has painted, so it is captured again until the colour shows;
  // shot keeps the last capture for the checks and the saved picture.
  EXPECT_TRUE(pump_until([&] {
    shot = capture_window(w);
    return flat_near(shot, 437, 500, body);
  }));
  EXPECT_TRUE(flat_near(shot, 437, 500, body));
  EXPECT_TRUE(flat_near(shot, 20, 700, body));
  save_png(shot, "first_window");

  PostMessageA(w, WM_CLOSE, 0, 0);
  ASSERT_EQ(WaitForSingleObject(pi.hProcess, 15000), WAIT_OBJECT_0);
  // Starts nonzero so that a failed query cannot pass for a clean exit.
  DWORD code = 1;
  GetExitCodeProcess(pi.hProcess, &code);
  EXPECT_EQ(code, 0u);
  CloseHandle(pi.hThread);
  CloseHandle(pi.hProcess);
}

TEST(FirstWindow, ProgramCarriesIconVersionAndDatabase) {
  // Mapped as data, the program's resources can be read without running its code.
  HMODULE m = LoadLibraryExA(windows_path(BN_PROGRAM_EXE).c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
  ASSERT_NE(m, nullptr);
  EXPECT_NE(FindResourceA(m, MAKEINTRESOURCEA(129), MAKEINTRESOURCEA(14) /* RT_GROUP_ICON */), nullptr);
  EXPECT_NE(LoadImageA(m, MAKEINTRESOURCEA(129), IMAGE_ICON, 32, 32, 0), nullptr);
  EXPECT_NE(FindResourceA(m, MAKEINTRESOURCEA(1), MAKEINTRESOURCEA(16) /* RT_VERSION */), nullptr);
  // The main database image travels inside the program.
  HRSRC db = FindResourceA(m, MAKEINTRESOURCEA(201), MAKEINTRESOURCEA(10) /* RT_RCDATA */);
  ASSERT_NE(db, nullptr);
  // The pointer is into the mapped module and is valid only until FreeLibrary.
  const char* bytes = static_cast<const char*>(LockResource(LoadResource(m, db)));
  ASSERT_NE(bytes, nullptr);
  EXPECT_GT(SizeofResource(m, db), 1000000u);
  // The file's 16-byte signature ends in a zero byte; the 15 before it are compared.
  EXPECT_EQ(std::string(bytes, 15), "SQLite format 3");
  FreeLibrary(m);
}

}  // namespace
