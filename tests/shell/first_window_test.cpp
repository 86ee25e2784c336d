// Starts the real program and checks its main window from outside.
#include <gtest/gtest.h>

#include <windows.h>

#include <regex>
#include <string>

namespace {

std::string windows_path(std::string unix_path) {
  for (char& c : unix_path) if (c == '/') c = '\\';
  return "Z:" + unix_path;
}

HWND wait_for_window(const char* cls, DWORD pid, int ms) {
  for (int waited = 0; waited < ms; waited += 100) {
    HWND w = nullptr;
    while ((w = FindWindowExA(nullptr, w, cls, nullptr)) != nullptr) {
      DWORD owner = 0;
      GetWindowThreadProcessId(w, &owner);
      if (owner == pid && IsWindowVisible(w)) return w;
    }
    Sleep(100);
  }
  return nullptr;
}

}  // namespace

TEST(FirstWindow, ShowsTitledBorderlessWindowAndExitsCleanly) {
  std::string cmd = "\"" + windows_path(BN_PROGRAM_EXE) + "\"";
  STARTUPINFOA si{sizeof si};
  PROCESS_INFORMATION pi{};
  ASSERT_TRUE(CreateProcessA(nullptr, cmd.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi));

  HWND w = wait_for_window("BnMainWindow", pi.dwProcessId, 30000);
  ASSERT_NE(w, nullptr) << "main window did not appear";

  char caption[256] = {};
  GetWindowTextA(w, caption, sizeof caption);
  EXPECT_TRUE(std::regex_match(std::string(caption), std::regex("澜禾谷宝宝取名软件[0-9]+\\.[0-9]+\\.[0-9]+\\.[0-9]+")))
      << caption;

  RECT rc;
  GetWindowRect(w, &rc);
  EXPECT_EQ(rc.right - rc.left, 874);
  EXPECT_EQ(rc.bottom - rc.top, 726);
  const LONG style = GetWindowLongA(w, GWL_STYLE);
  EXPECT_TRUE(style & WS_POPUP);
  EXPECT_FALSE(style & WS_CAPTION);

  PostMessageA(w, WM_CLOSE, 0, 0);
  ASSERT_EQ(WaitForSingleObject(pi.hProcess, 15000), WAIT_OBJECT_0);
  DWORD code = 1;
  GetExitCodeProcess(pi.hProcess, &code);
  EXPECT_EQ(code, 0u);
  CloseHandle(pi.hThread);
  CloseHandle(pi.hProcess);
}

TEST(FirstWindow, ProgramCarriesIconVersionAndDatabase) {
  HMODULE m = LoadLibraryExA(windows_path(BN_PROGRAM_EXE).c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
  ASSERT_NE(m, nullptr);
  EXPECT_NE(FindResourceA(m, MAKEINTRESOURCEA(129), MAKEINTRESOURCEA(14) /* RT_GROUP_ICON */), nullptr);
  EXPECT_NE(LoadImageA(m, MAKEINTRESOURCEA(129), IMAGE_ICON, 32, 32, 0), nullptr);
  EXPECT_NE(FindResourceA(m, MAKEINTRESOURCEA(1), MAKEINTRESOURCEA(16) /* RT_VERSION */), nullptr);
  // The main database image travels inside the program.
  HRSRC db = FindResourceA(m, MAKEINTRESOURCEA(201), MAKEINTRESOURCEA(10) /* RT_RCDATA */);
  ASSERT_NE(db, nullptr);
  const char* bytes = static_cast<const char*>(LockResource(LoadResource(m, db)));
  ASSERT_NE(bytes, nullptr);
  EXPECT_GT(SizeofResource(m, db), 1000000u);
  EXPECT_EQ(std::string(bytes, 15), "SQLite format 3");
  FreeLibrary(m);
}
