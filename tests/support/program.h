// The real program driven from outside (Windows build only): a copy started in a scratch
// folder, its windows and controls found, its message boxes answered, and its list views
// and list boxes read (and a list-view row put in) across the process boundary.
//
//   bn_test_uses_program(my_test)                      # CMakeLists: builds babyname first
//                                                      # and defines BN_PROGRAM_EXE
//   ScratchDir folder("naming-real");
//   ProgramRun run(folder, BN_PROGRAM_EXE);            // copies babyname.exe there, starts it
//   const HWND main = run.main_window();               // waited for, nullptr when not shown
//   answer_boxes(run.pid(), seen);                     // presses OK on its message boxes
//   const HWND list = control_at(main, WC_LISTVIEWA, 10, 200);   // by class and client corner
//   const auto rows = list_view_rows(list);            // every row's cell texts (GBK)
//   PostMessageA(main, WM_CLOSE, 0, 0);
//   EXPECT_EQ(run.exit_code(), 0);
//
// List-view messages carry pointers, which the system does not carry into another
// process: list_view_rows and insert_list_view_row put their structures and texts in a
// RemoteBuffer, memory allocated in the list's own process. List-box texts and window
// texts (LB_GETTEXT, WM_GETTEXT) are copied across by the system itself, so list_box_items
// and text_of pass a buffer of this process; list boxes are read through the Unicode
// messages (Wine hands another process's LB_GETTEXT over as UTF-16 even to the ANSI call).
#pragma once

#include <windows.h>

#include <cstddef>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "tests/support/scratch.h"

namespace bn::test {

// "Z:\..." for a path of the machine Wine runs on (one starting with "/"); a Windows path as it is.
std::string windows_path(std::string path);

// The caption the program's main window starts with.
inline constexpr const char* kProgramCaption = "澜禾谷宝宝取名软件";

// A copy of a program in a scratch folder of its own, started there (the folder is its
// working and program folder); ended at the end if it is still running.
class ProgramRun {
 public:
  // `program` is the executable (BN_PROGRAM_EXE, a Unix or Windows path); it is copied
  // into the folder under its own name unless a file of that name is there already.
  ProgramRun(const ScratchDir& folder, const std::string& program, const std::string& arguments = {});
  ~ProgramRun();
  ProgramRun(const ProgramRun&) = delete;
  ProgramRun& operator=(const ProgramRun&) = delete;

  bool started() const { return started_; }
  DWORD pid() const { return pi_.dwProcessId; }
  HANDLE process() const { return pi_.hProcess; }
  // The process's shown top-level window of that class whose caption starts with
  // `caption_prefix`, waited for up to `cap_ms`; nullptr when none showed.
  HWND window(const char* cls, std::string_view caption_prefix, int cap_ms = 30000);
  // The program's shown main window, waited for (and the time it was found noted).
  HWND main_window(int cap_ms = 30000);
  // The local time before the start, and when the main window was found shown.
  const SYSTEMTIME& started_at() const { return started_at_; }
  const SYSTEMTIME& shown_at() const { return shown_at_; }
  // Waits for the process to end; its exit code, or -1 when it did not end.
  long exit_code(int cap_ms = 20000);

 private:
  std::string exe_;
  PROCESS_INFORMATION pi_{};
  bool started_ = false;
  SYSTEMTIME started_at_{}, shown_at_{};
};

// The descendant of `main` of that class whose top-left corner lies at the client point.
HWND control_at(HWND main, const char* cls, int x, int y);
// A control's text as the control gives it (GetWindowText of another process's window
// reads only the stored caption, never an Edit's text).
std::string text_of(HWND control);

// Clicks (SendInput) the main window's navigation item `item` (1 = the first page), or the
// skin's close button of a skinned window.
void click_nav_item(HWND main, int item);
void click_close_button(HWND window);

// The shown message boxes ("#32770") of the process.
std::vector<HWND> message_boxes(DWORD pid);
// Presses `button` on every message box of the process; how many of them `seen` did not
// hold yet (they are added).
int answer_boxes(DWORD pid, std::set<HWND>& seen, int button = IDOK);

// A right press and release in one batch of input at the client point (a list view waits for
// the release inside its press, so the two must not be pumped apart).
void right_press(HWND hwnd, int client_x, int client_y);
// Waits for the process's popup menu ("#32768") up to `cap_ms`, then presses Down `downs`
// times and Enter (the menu's own loop reads them); false when no menu showed.
bool choose_from_popup_menu(DWORD pid, int downs, int cap_ms = 20000);
// A file dialog of another process: its file-name box set to `path`, its OK button (打开 or
// 保存) pressed. False when the dialog has no file-name box.
bool fill_file_dialog(HWND dialog, const std::string& path);
// The text of a message box (its static control's, 0xFFFF).
std::string message_box_text(HWND box);

// Memory in another process, freed at the end: what a message's pointers point at when
// the message goes to a window of that process.
class RemoteBuffer {
 public:
  // `size` bytes in the process owning `hwnd`; valid() is false when they could not be had.
  RemoteBuffer(HWND hwnd, std::size_t size);
  ~RemoteBuffer();
  RemoteBuffer(const RemoteBuffer&) = delete;
  RemoteBuffer& operator=(const RemoteBuffer&) = delete;

  bool valid() const { return address_ != nullptr; }
  // The buffer's address in the other process, offset by `offset` bytes.
  void* at(std::size_t offset = 0) const { return static_cast<char*>(address_) + offset; }
  bool write(std::size_t offset, const void* bytes, std::size_t n) const;
  bool read(std::size_t offset, void* bytes, std::size_t n) const;
  // The zero-ended text at `offset` (at most `max` bytes).
  std::string read_text(std::size_t offset, std::size_t max) const;

 private:
  HANDLE process_ = nullptr;
  void* address_ = nullptr;
  std::size_t size_ = 0;
};

// Every row of a list view in another (or this) process: the texts of its columns, in
// order (at least one column, the item's own text, when it has no columns).
std::vector<std::vector<std::string>> list_view_rows(HWND list_view);
// Inserts a row at `index` (the end when past it): the item's text and its sub-items'.
// The row's index, or -1.
int insert_list_view_row(HWND list_view, int index, const std::vector<std::string>& texts);
// Every item of a list box (LBS_HASSTRINGS) in another (or this) process.
std::vector<std::string> list_box_items(HWND list_box);

}  // namespace bn::test
