/*
 * Starts a copy of a program from a scratch folder, recognises its windows by process id and
 * drives its controls from the test process. Steps that must wait poll through pump_until, so the
 * test thread's own messages keep flowing meanwhile. Controls are found by class and position,
 * then clicked, read or answered. Windows itself carries text messages such as WM_GETTEXT across
 * processes, but list-view messages hold raw pointers, so the list-view functions place their data
 * in a RemoteBuffer inside the target.
 */
#include <windows.h>

#include <commctrl.h>

#include <algorithm>

#include "custom_controls/nav_bar_logic.h"
#include "platform/text/encoding.h"
#include "platform/win32/window.h"
#include "skin/layout.h"
#include "tests/support/program.h"
#include "tests/support/ui.h"

namespace bn::test {

// Only a path that begins with '/' is changed: "/tmp/a.exe" becomes "Z:\tmp\a.exe", Z: being the
// drive Wine normally maps to the host's root. Other paths keep even their forward slashes, so the
// constructor below looks for both kinds.
std::string windows_path(std::string path) {
  if (path.empty() || path[0] != '/') return path;
  std::replace(path.begin(), path.end(), '/', '\\');
  return "Z:" + path;
}

// --- ProgramRun ---------------------------------------------------------------------------

ProgramRun::ProgramRun(const ScratchDir& folder, const std::string& program, const std::string& arguments) {
  const std::string source = windows_path(program);
  const std::size_t slash = source.find_last_of("\\/");
  exe_ = folder.file(slash == std::string::npos ? source : source.substr(slash + 1));
  // A file of that name already in the folder is run as it stands. A failed copy is not reported
  // here; it shows when CreateProcessA finds no program and started_ stays false.
  if (GetFileAttributesA(exe_.c_str()) == INVALID_FILE_ATTRIBUTES) CopyFileA(source.c_str(), exe_.c_str(), FALSE);
  // The quotes keep a folder path with spaces in one piece, since no separate application name is
  // passed to CreateProcessA.
  std::string cmd = "\"" + exe_ + "\"";
  if (!arguments.empty()) cmd += " " + arguments;
  GetLocalTime(&started_at_);
  STARTUPINFOA si{};
  si.cb = sizeof si;
  started_ = CreateProcessA(nullptr, cmd.data(), nullptr, nullptr, FALSE, 0, nullptr, folder.text().c_str(), &si,
                            &pi_) != FALSE;
}

ProgramRun::~ProgramRun() {
  // Without a started process pi_ holds no handles to wait on or close.
  if (!started_) return;
  if (WaitForSingleObject(pi_.hProcess, 0) == WAIT_TIMEOUT) {
    TerminateProcess(pi_.hProcess, 99);
    // TerminateProcess returns before the process is gone. Its exe cannot be deleted while it
    // runs, so this wait lets a ScratchDir that outlives this object clear its folder.
    WaitForSingleObject(pi_.hProcess, 10000);
  }
  CloseHandle(pi_.hThread);
  CloseHandle(pi_.hProcess);
}

// Returns the first visible top-level window of this process with the class and caption start, or
// null after cap_ms. The process check matters because another running copy may show the same
// class and caption.
HWND ProgramRun::window(const char* cls, std::string_view caption_prefix, int cap_ms) {
  HWND found = nullptr;
  pump_until(
      [&] {
        HWND w = nullptr;
        // Passing the last window back in continues the search after it; null starts at the top.
        while ((w = FindWindowExA(nullptr, w, cls, nullptr)) != nullptr) {
          DWORD owner = 0;
          GetWindowThreadProcessId(w, &owner);
          if (owner == pi_.dwProcessId && IsWindowVisible(w) &&
              bn::win32::window_text(w).rfind(caption_prefix, 0) == 0) {
            found = w;
            return true;
          }
        }
        return false;
      },
      cap_ms);
  return found;
}

HWND ProgramRun::main_window(int cap_ms) {
  const HWND found = window("BnForm", kProgramCaption, cap_ms);
  // Stamped when the wait ends, found or not, so the time marks a shown window only when the
  // result is non-null.
  GetLocalTime(&shown_at_);
  return found;
}

// Returns -1 when the process is still running after cap_ms. Waiting on the handle, rather than
// polling the code, avoids mistaking STILL_ACTIVE for a real exit code.
long ProgramRun::exit_code(int cap_ms) {
  if (!pump_until([&] { return WaitForSingleObject(pi_.hProcess, 0) == WAIT_OBJECT_0; }, cap_ms)) return -1;
  DWORD code = 0;
  GetExitCodeProcess(pi_.hProcess, &code);
  return static_cast<long>(code);
}

// --- Controls and message boxes -----------------------------------------------------------

void click_nav_item(HWND main, int item) {
  constexpr int kPitch = 80 + bn::custom_controls::kItemGap;
  // Items count from 1 and the click lands mid-item: item 1 at x = 8 + 40 = 48, y = 74, and each
  // further item 80 + kItemGap to the right.
  click(main, 8 + (item - 1) * kPitch + 40, 37 + 37);
}

void click_close_button(HWND window) {
  RECT rc;
  GetClientRect(window, &rc);
  click(window, rc.right - bn::skin::kCloseButtonWidth / 2, 1 + bn::skin::kTitleButtonHeight / 2);
}

// Finds a descendant at any depth whose top-left corner is exactly (x, y) in main's client
// coordinates. Class names compare without case, so "ListBox" also finds a control created as
// "LISTBOX". Null when nothing matches.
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
        // GetWindowRect answers in screen coordinates; converting makes the result independent of
        // where the main window stands.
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

std::string text_of(HWND control) {
  const LRESULT length = SendMessageA(control, WM_GETTEXTLENGTH, 0, 0);
  // One byte more than the reported length, for the terminator: length 5 gives a 6-byte buffer,
  // and the result is cut to the count actually copied, at most 5. A negative length leaves an
  // empty string.
  std::string text(static_cast<std::size_t>(std::max<LRESULT>(length, 0)) + 1, '\0');
  const LRESULT n = SendMessageA(control, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data()));
  text.resize(static_cast<std::size_t>(std::clamp<LRESULT>(n, 0, static_cast<LRESULT>(text.size()) - 1)));
  return text;
}

std::vector<HWND> message_boxes(DWORD pid) {
  std::vector<HWND> boxes;
  HWND w = nullptr;
  // "#32770" is the system's dialog class, so other visible dialogs of the process, such as file
  // dialogs, are listed too.
  while ((w = FindWindowExA(nullptr, w, "#32770", nullptr)) != nullptr) {
    DWORD owner = 0;
    GetWindowThreadProcessId(w, &owner);
    if (owner == pid && IsWindowVisible(w)) boxes.push_back(w);
  }
  return boxes;
}

// Answers every open box but counts only those not yet in `seen`: with A seen and A and B open,
// both get the button and the result is 1. Posting keeps the caller from blocking while a box
// closes.
int answer_boxes(DWORD pid, std::set<HWND>& seen, int button) {
  int fresh = 0;
  for (HWND box : message_boxes(pid)) {
    if (seen.insert(box).second) ++fresh;
    PostMessageA(box, WM_COMMAND, static_cast<WPARAM>(button), 0);
  }
  return fresh;
}

void right_press(HWND hwnd, int client_x, int client_y) {
  move_mouse_to(hwnd, client_x, client_y);
  POINT at{client_x, client_y};
  ClientToScreen(hwnd, &at);
  INPUT press[2] = {mouse_input_at(at, MOUSEEVENTF_RIGHTDOWN), mouse_input_at(at, MOUSEEVENTF_RIGHTUP)};
  SendInput(2, press, sizeof(INPUT));
}

// Sends `downs` Down keys and then Return, each as press and release: downs = 2 makes six inputs.
// With nothing highlighted at first, downs = 1 picks the first entry. True only once the menu has
// gone again.
bool choose_from_popup_menu(DWORD pid, int downs, int cap_ms) {
  const auto menu = [pid] {
    HWND w = nullptr;
    while ((w = FindWindowExA(nullptr, w, "#32768", nullptr)) != nullptr) {
      DWORD owner = 0;
      GetWindowThreadProcessId(w, &owner);
      if (owner == pid && IsWindowVisible(w)) return w;
    }
    return HWND{};
  };
  if (!pump_until([&] { return menu() != nullptr; }, cap_ms)) return false;
  // The keys go to the foreground thread: wait until it is the menu's.
  pump_until(
      [pid] {
        DWORD owner = 0;
        GetWindowThreadProcessId(GetForegroundWindow(), &owner);
        return owner == pid;
      },
      cap_ms);
  std::vector<INPUT> keys;
  for (int i = 0; i <= downs; ++i)
    for (const DWORD up : {DWORD{0}, DWORD{KEYEVENTF_KEYUP}}) {
      INPUT k{};
      k.type = INPUT_KEYBOARD;
      k.ki.wVk = i < downs ? VK_DOWN : VK_RETURN;
      k.ki.dwFlags = up;
      keys.push_back(k);
    }
  SendInput(static_cast<UINT>(keys.size()), keys.data(), sizeof(INPUT));
  return pump_until([&] { return menu() == nullptr; }, cap_ms);
}

bool fill_file_dialog(HWND dialog, const std::string& path) {
  // The file-name box: an edit of its own (edt1) or a combo box's edit (cmb13).
  HWND name = GetDlgItem(dialog, 0x480);
  if (!name) name = GetDlgItem(dialog, 0x47c);
  if (!name) return false;
  // Sent, not posted, so the name is in place before the OK click is handled. The click is posted
  // because the dialog may open a further box before it finishes.
  SendMessageA(name, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(path.c_str()));
  const HWND ok = GetDlgItem(dialog, IDOK);
  if (!ok) return false;
  PostMessageA(ok, BM_CLICK, 0, 0);
  return true;
}

std::string message_box_text(HWND box) {
  // 0xFFFF is the id a system message box gives its text control.
  const HWND text = GetDlgItem(box, 0xFFFF);
  return text ? text_of(text) : std::string();
}

// --- Another process's memory and lists ---------------------------------------------------

RemoteBuffer::RemoteBuffer(HWND hwnd, std::size_t size) : size_(size) {
  DWORD pid = 0;
  GetWindowThreadProcessId(hwnd, &pid);
  if (!pid) return;
  // VM_OPERATION is needed to allocate and free, the other two rights to read and write. If
  // opening or allocating fails, address_ is not set.
  process_ = OpenProcess(PROCESS_VM_OPERATION | PROCESS_VM_READ | PROCESS_VM_WRITE, FALSE, pid);
  if (!process_) return;
  address_ = VirtualAllocEx(process_, nullptr, size, MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE);
}

RemoteBuffer::~RemoteBuffer() {
  // Freeing needs the process handle, so it comes before CloseHandle; MEM_RELEASE requires a size
  // of 0.
  if (address_) VirtualFreeEx(process_, address_, 0, MEM_RELEASE);
  if (process_) CloseHandle(process_);
}

// The address from at() belongs to the other process and must not be dereferenced here. A range
// past the end or a partial copy counts as failure, as in read.
bool RemoteBuffer::write(std::size_t offset, const void* bytes, std::size_t n) const {
  SIZE_T done = 0;
  return valid() && offset + n <= size_ && WriteProcessMemory(process_, at(offset), bytes, n, &done) && done == n;
}

bool RemoteBuffer::read(std::size_t offset, void* bytes, std::size_t n) const {
  SIZE_T done = 0;
  return valid() && offset + n <= size_ && ReadProcessMemory(process_, at(offset), bytes, n, &done) && done == n;
}

std::string RemoteBuffer::read_text(std::size_t offset, std::size_t max) const {
  std::string text(max, '\0');
  if (!read(offset, text.data(), max)) return {};
  // Without a terminator find gives npos, and min then keeps all `max` bytes.
  text.resize(std::min(text.find('\0'), max));
  return text;
}

namespace {

// The layout of the buffer the list-view calls share: the item, then its text.
constexpr std::size_t kItemOffset = 0;
constexpr std::size_t kTextOffset = 256;
constexpr std::size_t kTextCapacity = 4096;
// The item must end before its text begins, or writing one would damage the other.
static_assert(sizeof(LVITEMA) <= kTextOffset);

int column_count(HWND list_view) {
  const auto header = reinterpret_cast<HWND>(SendMessageA(list_view, LVM_GETHEADER, 0, 0));
  const int columns = header ? static_cast<int>(SendMessageA(header, HDM_GETITEMCOUNT, 0, 0)) : 0;
  // A list view without a header still yields one column, so its item texts are read.
  return std::max(columns, 1);
}

}  // namespace

std::vector<std::vector<std::string>> list_view_rows(HWND list_view) {
  std::vector<std::vector<std::string>> rows;
  RemoteBuffer buffer(list_view, kTextOffset + kTextCapacity);
  if (!buffer.valid()) return rows;
  const int count = static_cast<int>(SendMessageA(list_view, LVM_GETITEMCOUNT, 0, 0));
  const int columns = column_count(list_view);
  for (int row = 0; row < count; ++row) {
    std::vector<std::string> cells;
    for (int column = 0; column < columns; ++column) {
      LVITEMA item{};
      item.mask = LVIF_TEXT;
      item.iItem = row;
      item.iSubItem = column;
      item.pszText = static_cast<char*>(buffer.at(kTextOffset));
      item.cchTextMax = static_cast<int>(kTextCapacity);
      const char nothing = 0;
      // Clears the last cell's text, so a cell the control leaves unfilled reads as empty and not
      // as its neighbour.
      buffer.write(kTextOffset, &nothing, 1);
      // Gives up the rows gathered so far rather than returning a partial table.
      if (!buffer.write(kItemOffset, &item, sizeof item)) return {};
      SendMessageA(list_view, LVM_GETITEMTEXTA, static_cast<WPARAM>(row),
                   reinterpret_cast<LPARAM>(buffer.at(kItemOffset)));
      cells.push_back(buffer.read_text(kTextOffset, kTextCapacity));
    }
    rows.push_back(std::move(cells));
  }
  return rows;
}

int insert_list_view_row(HWND list_view, int index, const std::vector<std::string>& texts) {
  RemoteBuffer buffer(list_view, kTextOffset + kTextCapacity);
  if (!buffer.valid() || texts.empty()) return -1;
  int row = -1;
  for (std::size_t column = 0; column < texts.size(); ++column) {
    const std::string& text = texts[column];
    if (text.size() >= kTextCapacity || !buffer.write(kTextOffset, text.c_str(), text.size() + 1)) return -1;
    LVITEMA item{};
    item.mask = LVIF_TEXT;
    // The insertion decides the real row: index 99 in a list of three gives 3, and the remaining
    // columns must go there.
    item.iItem = column == 0 ? index : row;
    item.iSubItem = static_cast<int>(column);
    item.pszText = static_cast<char*>(buffer.at(kTextOffset));
    if (!buffer.write(kItemOffset, &item, sizeof item)) return -1;
    const LPARAM remote_item = reinterpret_cast<LPARAM>(buffer.at(kItemOffset));
    if (column == 0) {
      row = static_cast<int>(SendMessageA(list_view, LVM_INSERTITEMA, 0, remote_item));
      if (row < 0) return -1;
    } else if (!SendMessageA(list_view, LVM_SETITEMTEXTA, static_cast<WPARAM>(row), remote_item)) {
      return -1;
    }
  }
  return row;
}

std::vector<std::string> list_box_items(HWND list_box) {
  std::vector<std::string> items;
  const LRESULT count = SendMessageW(list_box, LB_GETCOUNT, 0, 0);
  for (LRESULT i = 0; i < count; ++i) {
    const LRESULT length = SendMessageW(list_box, LB_GETTEXTLEN, static_cast<WPARAM>(i), 0);
    // LB_ERR is negative, for instance when the item has gone since the count; the items already
    // read are kept.
    if (length < 0) break;
    std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
    const LRESULT n = SendMessageW(list_box, LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text.data()));
    text.resize(static_cast<std::size_t>(std::clamp<LRESULT>(n, 0, length)));
    items.push_back(bn::text::wide_to_gbk(text));
  }
  return items;
}

}  // namespace bn::test
