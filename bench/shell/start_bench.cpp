// Start time of the program against a bare Win32 window of the same size, in one Wine
// session: each run starts the executable from a scratch copy (a first start, which
// installs the data files, then later starts), waits until its 874 x 726 window is shown,
// painted (the screen under its middle is no longer black) and answers WM_NULL, then
// closes it. Five alternating runs each; medians, and the first start apart. The main
// form without its skin (plain_form) runs alongside: what the controls cost by
// themselves. Also the program's peak resident memory after its start, read from the
// Linux process (Wine's own counters read 0).
//
//   wine build/windows/bench/shell/start_bench.exe [runs] [other-program.exe]
//
// A second program (a Unix path, for instance an earlier build kept aside) is started in
// the same alternation, so a before/after comparison sees the same machine load.
//
// The program also starts from a second folder whose server.ini names a server on this
// machine that takes the connection and never answers: the server link's first request is
// then held through the whole start, which must cost next to nothing.
#include <winsock2.h>
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/support/win_timing.h"

namespace {

std::string windows_path(std::string unix_path) {
  for (char& c : unix_path)
    if (c == '/') c = '\\';
  return "Z:" + unix_path;
}

struct Started {
  double ms = -1;
  long peak_kb = -1;
};

HWND window_of(DWORD pid) {
  struct Find {
    DWORD pid;
    HWND found;
  } f{pid, nullptr};
  EnumWindows(
      [](HWND w, LPARAM p) -> BOOL {
        auto& f = *reinterpret_cast<Find*>(p);
        DWORD owner = 0;
        GetWindowThreadProcessId(w, &owner);
        RECT r;
        GetWindowRect(w, &r);
        if (owner == f.pid && IsWindowVisible(w) && r.right - r.left == 874 && r.bottom - r.top == 726) {
          f.found = w;
          return FALSE;
        }
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&f));
  return f.found;
}

bool painted(HWND w) {
  RECT r;
  GetWindowRect(w, &r);
  HDC screen = GetDC(nullptr);
  const COLORREF c = GetPixel(screen, (r.left + r.right) / 2, (r.top + r.bottom) / 2);
  ReleaseDC(nullptr, screen);
  return c != 0 && c != CLR_INVALID;
}

// VmHWM of the Linux process whose command line names the executable.
long peak_kb_of(const std::string& exe_name) {
  long kb = -1;
  WIN32_FIND_DATAA found;
  const HANDLE h = FindFirstFileA("Z:\\proc\\*", &found);
  if (h == INVALID_HANDLE_VALUE) return kb;
  do {
    const std::string pid = found.cFileName;
    if (pid.empty() || pid.find_first_not_of("0123456789") != std::string::npos) continue;
    FILE* cmd = std::fopen(("Z:\\proc\\" + pid + "\\cmdline").c_str(), "rb");
    if (!cmd) continue;
    char buf[4096] = {};
    const size_t n = std::fread(buf, 1, sizeof buf - 1, cmd);
    std::fclose(cmd);
    std::replace(buf, buf + n, '\0', ' ');
    if (std::string(buf, n).find(exe_name) == std::string::npos) continue;
    FILE* status = std::fopen(("Z:\\proc\\" + pid + "\\status").c_str(), "rb");
    if (!status) continue;
    char line[256];
    while (std::fgets(line, sizeof line, status))
      if (std::sscanf(line, "VmHWM: %ld", &kb) == 1) break;
    std::fclose(status);
  } while (FindNextFileA(h, &found));
  FindClose(h);
  return kb;
}

Started start(const std::string& exe, const std::string& folder, bool read_peak) {
  Started s;
  std::string cmd = "\"" + exe + "\"";
  STARTUPINFOA si{};
  si.cb = sizeof si;
  PROCESS_INFORMATION pi{};
  const double t0 = bn::bench::now_ms();
  if (!CreateProcessA(nullptr, cmd.data(), nullptr, nullptr, FALSE, 0, nullptr, folder.c_str(), &si, &pi)) return s;
  HWND w = nullptr;
  DWORD_PTR answer = 0;
  while (bn::bench::now_ms() - t0 < 60000) {
    if (!w) w = window_of(pi.dwProcessId);
    if (w && painted(w) && SendMessageTimeoutA(w, WM_NULL, 0, 0, SMTO_ABORTIFHUNG, 5000, &answer)) {
      s.ms = bn::bench::now_ms() - t0;
      break;
    }
    Sleep(1);
  }
  if (read_peak) {
    const size_t slash = exe.find_last_of('\\');
    s.peak_kb = peak_kb_of(exe.substr(slash + 1));
  }
  if (w) PostMessageA(w, WM_CLOSE, 0, 0);
  if (WaitForSingleObject(pi.hProcess, 20000) != WAIT_OBJECT_0) TerminateProcess(pi.hProcess, 1);
  CloseHandle(pi.hThread);
  CloseHandle(pi.hProcess);
  return s;
}

// A listening socket on 127.0.0.1 that never accepts: connections complete in its backlog
// and their requests are never answered. Its port, or 0.
int silent_server() {
  WSADATA wsa;
  if (WSAStartup(MAKEWORD(2, 2), &wsa) != 0) return 0;
  const SOCKET s = socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  int size = sizeof a;
  if (s == INVALID_SOCKET || bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 || listen(s, 64) != 0 ||
      getsockname(s, reinterpret_cast<sockaddr*>(&a), &size) != 0)
    return 0;
  return ntohs(a.sin_port);
}

double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? -1 : v[v.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
  const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
  char temp[MAX_PATH];
  GetTempPathA(MAX_PATH, temp);
  const std::string folder = std::string(temp) + "bn-start-bench-" + std::to_string(GetTickCount());
  CreateDirectoryA(folder.c_str(), nullptr);
  const std::string program = folder + "\\babyname_bench.exe";
  const std::string bare = folder + "\\bare_window.exe";
  const std::string plain = folder + "\\plain_form.exe";
  CopyFileA(windows_path(BN_PROGRAM_EXE).c_str(), program.c_str(), FALSE);
  CopyFileA(windows_path(BN_BARE_EXE).c_str(), bare.c_str(), FALSE);
  CopyFileA(windows_path(BN_PLAIN_EXE).c_str(), plain.c_str(), FALSE);

  const std::string other = argc > 2 ? folder + "\\other_program.exe" : std::string();
  if (!other.empty()) CopyFileA(windows_path(argv[2]).c_str(), other.c_str(), FALSE);

  // The same program beside a server.ini naming the silent server.
  const std::string held_folder = folder + "\\held";
  const std::string held = held_folder + "\\babyname_held.exe";
  CreateDirectoryA(held_folder.c_str(), nullptr);
  CopyFileA(windows_path(BN_PROGRAM_EXE).c_str(), held.c_str(), FALSE);
  const int port = silent_server();
  const std::string ini = "[Server]\r\nAddress=http://127.0.0.1:" + std::to_string(port) + "/\r\n";
  if (FILE* f = std::fopen((held_folder + "\\server.ini").c_str(), "wb")) {
    std::fwrite(ini.data(), 1, ini.size(), f);
    std::fclose(f);
  }
  start(held, held_folder, false);

  const Started first = start(program, folder, true);
  std::vector<double> program_ms, bare_ms, plain_ms, other_ms, held_ms;
  long peak = first.peak_kb;
  for (int i = 0; i < runs; ++i) {
    bare_ms.push_back(start(bare, folder, false).ms);
    plain_ms.push_back(start(plain, folder, false).ms);
    const Started s = start(program, folder, true);
    program_ms.push_back(s.ms);
    peak = std::max(peak, s.peak_kb);
    if (!other.empty()) other_ms.push_back(start(other, folder, false).ms);
    if (port) held_ms.push_back(start(held, held_folder, false).ms);
  }
  const double p = median(program_ms), b = median(bare_ms), f = median(plain_ms);
  std::printf("first start (installs data)      %8.1f ms\n", first.ms);
  std::printf("program start, median of %d      %8.1f ms\n", runs, p);
  std::printf("bare window start, median of %d  %8.1f ms\n", runs, b);
  std::printf("ratio                            %8.2f (goal <= 1.5)\n", b > 0 ? p / b : -1.0);
  std::printf("main form without skin, median   %8.1f ms (ratio %.2f)\n", f, b > 0 ? f / b : -1.0);
  std::printf("program / main form without skin %8.2f (goal <= 1.4)\n", f > 0 ? p / f : -1.0);
  if (!other.empty()) {
    const double o = median(other_ms);
    std::printf("other program, median of %d      %8.1f ms (ratio to the form %.2f)\n", runs, o, f > 0 ? o / f : -1.0);
  }
  if (port) {
    const double h = median(held_ms);
    std::printf("with a silent server, median     %8.1f ms (ratio to the program %.2f, goal <= 1.05)\n", h,
                p > 0 ? h / p : -1.0);
  }
  std::printf("peak resident memory after start %8ld kB\n", peak);
  SetFileAttributesA((folder + "\\data").c_str(), FILE_ATTRIBUTE_NORMAL);
  SetFileAttributesA((held_folder + "\\data").c_str(), FILE_ATTRIBUTE_NORMAL);
  std::error_code ignored;
  std::filesystem::remove_all(folder, ignored);
  return 0;
}
