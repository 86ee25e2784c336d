// The real program, each run from a scratch copy of it, driven from outside as a user
// drives it: navigation clicks turning the pages, the family name and the birth boxes
// across two starts, and the close button ending the process with exit code 0.
#include <gtest/gtest.h>
#include <windows.h>

#include <commctrl.h>

#include <ctime>
#include <regex>
#include <string>
#include <vector>

#include "custom_controls/nav_bar_logic.h"
#include "platform/text/ini.h"
#include "platform/win32/window.h"
#include "skin/layout.h"
#include "tests/support/support.h"

namespace {

using namespace bn::test;

std::string windows_path(std::string unix_path) {
  for (char& c : unix_path)
    if (c == '/') c = '\\';
  return "Z:" + unix_path;
}

// A copy of the program in a scratch folder of its own, started there; ended at the end
// if it is still running.
class ProgramRun {
 public:
  explicit ProgramRun(const ScratchDir& folder) : exe_(folder.file("babyname.exe")) {
    if (GetFileAttributesA(exe_.c_str()) == INVALID_FILE_ATTRIBUTES)
      CopyFileA(windows_path(BN_PROGRAM_EXE).c_str(), exe_.c_str(), FALSE);
    std::string cmd = "\"" + exe_ + "\"";
    GetLocalTime(&started_at_);
    STARTUPINFOA si{};
    si.cb = sizeof si;
    started_ = CreateProcessA(nullptr, cmd.data(), nullptr, nullptr, FALSE, 0, nullptr, folder.text().c_str(), &si,
                              &pi_) != FALSE;
  }
  ~ProgramRun() {
    if (!started_) return;
    if (WaitForSingleObject(pi_.hProcess, 0) == WAIT_TIMEOUT) {
      TerminateProcess(pi_.hProcess, 99);
      WaitForSingleObject(pi_.hProcess, 10000);
    }
    CloseHandle(pi_.hThread);
    CloseHandle(pi_.hProcess);
  }
  bool started() const { return started_; }
  // The program's shown main window, waited for.
  HWND main_window() {
    HWND found = nullptr;
    pump_until(
        [&] {
          HWND w = nullptr;
          while ((w = FindWindowExA(nullptr, w, "BnForm", nullptr)) != nullptr) {
            DWORD owner = 0;
            GetWindowThreadProcessId(w, &owner);
            if (owner == pi_.dwProcessId && IsWindowVisible(w) &&
                bn::win32::window_text(w).rfind("澜禾谷宝宝取名软件", 0) == 0) {
              found = w;
              return true;
            }
          }
          return false;
        },
        30000);
    GetLocalTime(&shown_at_);
    return found;
  }
  // The local time before the start, and when the main window was found shown.
  const SYSTEMTIME& started_at() const { return started_at_; }
  const SYSTEMTIME& shown_at() const { return shown_at_; }
  // Waits for the process to end; its exit code, or -1 when it did not end.
  long exit_code(int cap_ms = 20000) {
    if (!pump_until([&] { return WaitForSingleObject(pi_.hProcess, 0) == WAIT_OBJECT_0; }, cap_ms)) return -1;
    DWORD code = 0;
    GetExitCodeProcess(pi_.hProcess, &code);
    return static_cast<long>(code);
  }

 private:
  std::string exe_;
  PROCESS_INFORMATION pi_{};
  bool started_ = false;
  SYSTEMTIME started_at_{}, shown_at_{};
};

// The descendant of `main` of that class whose top-left corner lies at the client point.
HWND control_at(HWND main, const char* cls, int x, int y) {
  struct Search {
    HWND main;
    const char* cls;
    POINT at;
    HWND found;
  } s{main, cls, {x, y}, nullptr};
  EnumChildWindows(
      main,
      [](HWND w, LPARAM p) -> BOOL {
        auto& s = *reinterpret_cast<Search*>(p);
        char name[64] = {};
        GetClassNameA(w, name, sizeof name);
        RECT r;
        GetWindowRect(w, &r);
        POINT corner{r.left, r.top};
        ScreenToClient(s.main, &corner);
        if (_stricmp(name, s.cls) == 0 && corner.x == s.at.x && corner.y == s.at.y) {
          s.found = w;
          return FALSE;
        }
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&s));
  return s.found;
}

// A control's text as the control gives it (GetWindowText of another process's window
// reads only the stored caption, never an Edit's text).
std::string text_of(HWND control) {
  char text[256] = {};
  SendMessageA(control, WM_GETTEXT, sizeof text, reinterpret_cast<LPARAM>(text));
  return text;
}

HWND page_control(HWND main) { return control_at(main, WC_TABCONTROLA, 0, 239); }
int shown_page(HWND main) { return static_cast<int>(SendMessageA(page_control(main), TCM_GETCURSEL, 0, 0)); }

void click_nav_item(HWND main, int item) {
  constexpr int kPitch = 80 + bn::custom_controls::kItemGap;
  click(main, 8 + (item - 1) * kPitch + 40, 37 + 37);
}

void click_close_button(HWND main) {
  RECT rc;
  GetClientRect(main, &rc);
  click(main, rc.right - bn::skin::kCloseButtonWidth / 2, 1 + bn::skin::kTitleButtonHeight / 2);
}

TEST(Program, NavigationClicksTurnThePagesAndTheCloseButtonEndsIt) {
  ScratchDir folder("shell-program");
  ProgramRun run(folder);
  ASSERT_TRUE(run.started());
  const HWND main = run.main_window();
  ASSERT_NE(main, nullptr);
  EXPECT_TRUE(std::regex_match(bn::win32::window_text(main),
                               std::regex("澜禾谷宝宝取名软件[0-9]+\\.[0-9]+\\.[0-9]+\\.[0-9]+")));
  RECT rc;
  GetWindowRect(main, &rc);
  EXPECT_EQ(rc.right - rc.left, 874);
  EXPECT_EQ(rc.bottom - rc.top, 726);
  ASSERT_NE(page_control(main), nullptr);
  EXPECT_TRUE(pump_until([&] { return shown_page(main) == 0; }));

  const std::pair<int, int> item_page[] = {{3, 3}, {4, 1}, {5, 6}, {6, 5}, {7, 7}, {1, 0}};
  for (const auto& [item, page] : item_page) {
    click_nav_item(main, item);
    EXPECT_TRUE(pump_until([&, page = page] { return shown_page(main) == page; }, 10000)) << "item " << item;
  }
  save_png(capture_window(main), "shell_main_window");

  click_close_button(main);
  EXPECT_EQ(run.exit_code(), 0);
}

// The five birth boxes show the time of the start, two digits wide but the year.
bool shows_start_time(HWND main, const ProgramRun& run) {
  const int xs[5] = {276, 352, 414, 476, 538};
  std::vector<std::string> texts;
  for (int x : xs) {
    const HWND box = control_at(main, "ComboBox", 1 + x, 120 + 19);
    if (!box) return false;
    texts.push_back(text_of(box));
  }
  for (const SYSTEMTIME& t : {run.started_at(), run.shown_at()}) {
    char want[5][8];
    std::snprintf(want[0], 8, "%d", t.wYear);
    std::snprintf(want[1], 8, "%02d", t.wMonth);
    std::snprintf(want[2], 8, "%02d", t.wDay);
    std::snprintf(want[3], 8, "%02d", t.wHour);
    std::snprintf(want[4], 8, "%02d", t.wMinute);
    bool same = true;
    for (int i = 0; i < 5; ++i) same = same && texts[static_cast<std::size_t>(i)] == want[i];
    if (same) return true;
  }
  return false;
}

TEST(Program, FamilyNameComesBackAtTheNextStartAndBirthBoxesShowTheStart) {
  ScratchDir folder("shell-settings");
  CreateDirectoryA(folder.file("data").c_str(), nullptr);
  const std::string ini = folder.file("data\\setsoft.ini");
  {
    ProgramRun run(folder);
    const HWND main = run.main_window();
    ASSERT_NE(main, nullptr);
    EXPECT_TRUE(shows_start_time(main, run));
    const HWND surname = control_at(main, "Edit", 1 + 52, 120 + 19);
    ASSERT_NE(surname, nullptr);
    SendMessageA(surname, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>("李"));
    EXPECT_TRUE(pump_until([&] { return bn::text::ini_read(ini, "编辑框", "编辑框_姓1") == "李"; }));
    click_close_button(main);
    EXPECT_EQ(run.exit_code(), 0);
  }
  ProgramRun run(folder);
  const HWND main = run.main_window();
  ASSERT_NE(main, nullptr);
  EXPECT_EQ(text_of(control_at(main, "Edit", 1 + 52, 120 + 19)), "李");
  EXPECT_EQ(bn::text::ini_read(ini, "编辑框", "编辑框_姓1"), "李");
  EXPECT_TRUE(shows_start_time(main, run));
  PostMessageA(main, WM_CLOSE, 0, 0);
  EXPECT_EQ(run.exit_code(), 0);
}

TEST(Program, CarriesIconVersionAndDatabase) {
  HMODULE m = LoadLibraryExA(windows_path(BN_PROGRAM_EXE).c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
  ASSERT_NE(m, nullptr);
  EXPECT_NE(FindResourceA(m, MAKEINTRESOURCEA(129), MAKEINTRESOURCEA(14) /* RT_GROUP_ICON */), nullptr);
  EXPECT_NE(FindResourceA(m, MAKEINTRESOURCEA(1), MAKEINTRESOURCEA(16) /* RT_VERSION */), nullptr);
  HRSRC db = FindResourceA(m, MAKEINTRESOURCEA(201), MAKEINTRESOURCEA(10) /* RT_RCDATA */);
  ASSERT_NE(db, nullptr);
  const char* bytes = static_cast<const char*>(LockResource(LoadResource(m, db)));
  ASSERT_NE(bytes, nullptr);
  EXPECT_EQ(std::string(bytes, 15), "SQLite format 3");
  FreeLibrary(m);
}

}  // namespace
