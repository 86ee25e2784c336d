// The real program, each run from a scratch copy of it, driven from outside as a user
// drives it: navigation clicks turning the pages, the family name and the birth boxes
// across two starts, and the close button ending the process with exit code 0.
#include <gtest/gtest.h>
#include <windows.h>

#include <commctrl.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <regex>
#include <string>
#include <vector>

#include "custom_controls/nav_bar_logic.h"
#include "platform/text/datetime.h"
#include "platform/text/ini.h"
#include "platform/win32/window.h"
#include "skin/layout.h"
#include "tests/support/support.h"

namespace {

using namespace bn::test;

std::string program_exe() { return windows_path(BN_PROGRAM_EXE); }

HWND page_control(HWND main) { return control_at(main, WC_TABCONTROLA, 0, 239); }
int shown_page(HWND main) { return static_cast<int>(SendMessageA(page_control(main), TCM_GETCURSEL, 0, 0)); }

TEST(Program, NavigationClicksTurnThePagesAndTheCloseButtonEndsIt) {
  ScratchDir folder("shell-program");
  ProgramRun run(folder, BN_PROGRAM_EXE);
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

// The child window of `main` with that caption (a group box's caption is its text).
HWND child_with_text(HWND main, const char* text) {
  struct Search {
    const char* text;
    HWND found;
  } s{text, nullptr};
  EnumChildWindows(
      main,
      [](HWND w, LPARAM p) -> BOOL {
        auto& s = *reinterpret_cast<Search*>(p);
        if (bn::win32::window_text(w) != s.text) return TRUE;
        s.found = w;
        return FALSE;
      },
      reinterpret_cast<LPARAM>(&s));
  return s.found;
}

int black_pixels(const Image& image, const RECT& r) {
  int black = 0;
  for (int y = r.top; y < r.bottom; ++y)
    for (int x = r.left; x < r.right; ++x)
      if ((image.at(x, y) & 0xFCFCFC) == 0) ++black;
  return black;
}

// Pixels whose colour differs by more than a few levels in a channel, over two pictures
// of one size.
int differing(const Image& a, const Image& b) {
  int count = 0;
  for (int y = 0; y < a.height; ++y)
    for (int x = 0; x < a.width; ++x)
      if (!colour_close(a.at(x, y), b.at(x, y), 12)) ++count;
  return count;
}

Image part_of(const Image& image, int x, int y, int w, int h) {
  Image out(w, h);
  for (int j = 0; j < h; ++j)
    for (int i = 0; i < w; ++i) out.set(i, j, image.at(x + i, y + j));
  return out;
}

// The maximised window as the screen shows it: skin to its right and bottom edges, its
// title strip at the right edge looking as it did at the old size, the 自选列表 group
// (moved right by the relayout) painted.
::testing::AssertionResult shows_maximised(HWND main, const Image& normal) {
  RECT window{};
  GetWindowRect(main, &window);
  const int W = window.right - window.left, H = window.bottom - window.top;
  if (W != GetSystemMetrics(SM_CXSCREEN) || H != GetSystemMetrics(SM_CYSCREEN))
    return ::testing::AssertionFailure() << "the window is " << W << " x " << H;
  const Image screen = capture_screen(window);
  // The rounded corners lie outside the window's region: the edges are looked at inside them.
  // A band left unpainted is thousands of black pixels; the 自选列表 list's scroll arrows,
  // when its bar shows, are a few dozen black glyph pixels and are no fault.
  constexpr int kArrowGlyphPixels = 64;
  const int near_edges = black_pixels(screen, {W - 60, 8, W - 2, H - 8}) + black_pixels(screen, {8, H - 60, W - 8, H - 2});
  if (near_edges > kArrowGlyphPixels) return ::testing::AssertionFailure() << near_edges << " black pixels near the right and bottom";
  constexpr int kStripWidth = 120, kStripHeight = 22;
  const int strip = differing(part_of(screen, W - kStripWidth, 0, kStripWidth, kStripHeight),
                              part_of(normal, normal.width - kStripWidth, 0, kStripWidth, kStripHeight));
  if (strip > kStripWidth * kStripHeight / 4)
    return ::testing::AssertionFailure() << strip << " pixels of the title strip differ from the old size's";
  const HWND group = child_with_text(main, "自选列表");
  RECT r{};
  GetWindowRect(group, &r);
  MapWindowPoints(nullptr, main, reinterpret_cast<POINT*>(&r), 2);
  if (!group || r.right <= 874 || r.right > W || black_pixels(screen, r) > 0)
    return ::testing::AssertionFailure() << "the 自选列表 group at " << r.left << ".." << r.right << " is not shown";
  return ::testing::AssertionSuccess();
}

// The window's picture once the program waits for input, nothing of it is left to paint
// and five captures a tenth of a second apart agree. On a loaded machine the window can
// show before its first paint has reached the screen.
Image settled_picture(const ProgramRun& run, HWND main) {
  WaitForInputIdle(run.process(), 30000);
  Image last;
  int same = 0;
  ULONGLONG taken = 0;
  const bool settled = pump_until(
      [&] {
        if (!painted_through(main) || GetTickCount64() - taken < 100) return false;
        Image now = capture_window(main);
        taken = GetTickCount64();
        same = (!last.empty() && now.width == last.width && now.height == last.height && differing(now, last) == 0) ? same + 1 : 0;
        last = std::move(now);
        return same >= 4;
      },
      30000);
  return settled ? last : Image{};
}

TEST(Program, MaximisedByItsButtonOrAHeaderDoubleClickItShowsItsSkinToTheEdges) {
  ScratchDir folder("shell-maximise");
  ProgramRun run(folder, BN_PROGRAM_EXE);
  const HWND main = run.main_window();
  ASSERT_NE(main, nullptr);
  RECT before{};
  GetWindowRect(main, &before);
  // The pointer, wherever an earlier test left it, would light a title button up.
  move_mouse_to(main, 20, 300);
  const Image normal = settled_picture(run, main);
  ASSERT_FALSE(normal.empty()) << "the window's picture did not settle";
  const auto click_maximise = [&] {
    RECT rc{};
    GetClientRect(main, &rc);
    click(main, rc.right - bn::skin::kCloseButtonWidth - bn::skin::kTitleButtonWidth / 2,
          1 + bn::skin::kTitleButtonHeight / 2);
  };
  const auto restored = [&] {
    RECT now{};
    GetWindowRect(main, &now);
    return EqualRect(&now, &before) != FALSE;
  };
  click_maximise();
  EXPECT_TRUE(pump_until([&] { return shows_maximised(main, normal); }, 10000)) << shows_maximised(main, normal).message();
  // The picture once the controls have painted too.
  EXPECT_TRUE(pump_until([&] { return painted_through(main); }, 10000));
  const RECT screen_rect{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
  save_png(capture_screen(screen_rect), "main_window_maximised");
  click_maximise();
  ASSERT_TRUE(pump_until(restored, 10000));

  // A double click in the header, away from the caption's buttons and the bar.
  double_click(main, 500, 24);
  EXPECT_TRUE(pump_until([&] { return shows_maximised(main, normal); }, 10000)) << shows_maximised(main, normal).message();
  double_click(main, 500, 24);
  EXPECT_TRUE(pump_until(restored, 10000));
  PostMessageA(main, WM_CLOSE, 0, 0);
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
    ProgramRun run(folder, BN_PROGRAM_EXE);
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
  ProgramRun run(folder, BN_PROGRAM_EXE);
  const HWND main = run.main_window();
  ASSERT_NE(main, nullptr);
  EXPECT_EQ(text_of(control_at(main, "Edit", 1 + 52, 120 + 19)), "李");
  EXPECT_EQ(bn::text::ini_read(ini, "编辑框", "编辑框_姓1"), "李");
  EXPECT_TRUE(shows_start_time(main, run));
  PostMessageA(main, WM_CLOSE, 0, 0);
  EXPECT_EQ(run.exit_code(), 0);
}

TEST(Program, CarriesIconVersionAndDatabase) {
  HMODULE m = LoadLibraryExA(program_exe().c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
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

// --- Data files ---------------------------------------------------------------------------

// The program's embedded database image.
std::string embedded_database() {
  HMODULE m = LoadLibraryExA(program_exe().c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
  if (!m) return {};
  std::string bytes;
  if (HRSRC db = FindResourceA(m, MAKEINTRESOURCEA(201), MAKEINTRESOURCEA(10) /* RT_RCDATA */))
    if (const char* p = static_cast<const char*>(LockResource(LoadResource(m, db)))) bytes.assign(p, SizeofResource(m, db));
  FreeLibrary(m);
  return bytes;
}

// Every file under the folder with its size and last write time.
std::map<std::string, std::pair<std::uintmax_t, std::filesystem::file_time_type>> snapshot(
    const std::filesystem::path& folder) {
  std::map<std::string, std::pair<std::uintmax_t, std::filesystem::file_time_type>> files;
  std::error_code ec;
  for (const auto& e : std::filesystem::recursive_directory_iterator(folder, ec))
    if (e.is_regular_file()) files[e.path().string()] = {e.file_size(), e.last_write_time()};
  return files;
}

std::string data_folder(const ScratchDir& folder) { return folder.file("data"); }
// Wine keeps a folder's hidden and system marks (not its read-only one).
bool hidden_system(const std::string& path) {
  const DWORD a = GetFileAttributesA(path.c_str());
  constexpr DWORD kHiddenSystem = FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM;
  return a != INVALID_FILE_ATTRIBUTES && (a & kHiddenSystem) == kHiddenSystem;
}
bool exists(const std::string& path) { return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

// Runs the program until its start-up work is done (the data folder marked again) and
// answers the message boxes on the way; the number of boxes shown.
int run_until_installed(const ScratchDir& folder, bool data_is_a_folder = true) {
  ProgramRun run(folder, BN_PROGRAM_EXE);
  const HWND main = run.main_window();
  EXPECT_NE(main, nullptr);
  if (!main) return -1;
  int boxes = 0;
  std::set<HWND> seen;
  EXPECT_TRUE(pump_until(
      [&] {
        boxes += answer_boxes(run.pid(), seen);
        return (!data_is_a_folder || hidden_system(data_folder(folder))) &&
               exists(folder.file("Dskin\\Dskin.xml")) && message_boxes(run.pid()).empty();
      },
      90000));
  // Nothing more is told once the window answers again.
  DWORD_PTR answer = 0;
  SendMessageTimeoutA(main, WM_NULL, 0, 0, SMTO_NORMAL, 10000, &answer);
  pump_until([&] { return !message_boxes(run.pid()).empty(); }, 500);
  boxes += answer_boxes(run.pid(), seen);
  PostMessageA(main, WM_CLOSE, 0, 0);
  EXPECT_EQ(run.exit_code(), 0);
  return boxes;
}

TEST(ProgramData, FirstStartInstallsTheDataAndTheNextWritesNothing) {
  ScratchDir folder("shell-first");
  EXPECT_EQ(run_until_installed(folder), 0);
  const std::string db = folder.read("data\\data.dll");
  EXPECT_EQ(db.size(), embedded_database().size());
  EXPECT_TRUE(db == embedded_database());
  EXPECT_FALSE(exists(folder.file("Dskin.zip")));
  for (const auto& e : std::filesystem::directory_iterator(fs_path(data_folder(folder))))
    EXPECT_EQ(gbk_path(e.path().filename()), "data.dll") << "no other file in data";

  const auto before = snapshot(folder.path());
  SetFileAttributesA(data_folder(folder).c_str(), FILE_ATTRIBUTE_NORMAL);
  EXPECT_EQ(run_until_installed(folder), 0);
  EXPECT_TRUE(snapshot(folder.path()) == before) << "the second start rewrote a file";
}

TEST(ProgramData, DamagedDatabaseIsSetAsideAndMissingSkinsComeBack) {
  ScratchDir folder("shell-damaged");
  CreateDirectoryA(data_folder(folder).c_str(), nullptr);
  ASSERT_TRUE(folder.write("data\\data.dll", "this is no database"));
  EXPECT_EQ(run_until_installed(folder), 1);
  EXPECT_EQ(folder.read("data\\data.dll.damaged"), "this is no database");
  EXPECT_TRUE(folder.read("data\\data.dll") == embedded_database());

  std::error_code ec;
  std::filesystem::remove_all(folder.path() / "Dskin", ec);
  ASSERT_FALSE(exists(folder.file("Dskin")));
  EXPECT_EQ(run_until_installed(folder), 0);
  EXPECT_TRUE(exists(folder.file("Dskin\\Dskin.xml")));
}

TEST(ProgramData, AFileInPlaceOfTheDataFolderIsToldOnceAndTheWindowWorks) {
  ScratchDir folder("shell-blocked");
  ASSERT_TRUE(folder.write("data", "a file, not a folder"));
  ProgramRun run(folder, BN_PROGRAM_EXE);
  const HWND main = run.main_window();
  ASSERT_NE(main, nullptr);
  int boxes = 0;
  std::set<HWND> seen;
  ASSERT_TRUE(pump_until([&] { return (boxes += answer_boxes(run.pid(), seen)) > 0; }, 60000));
  ASSERT_TRUE(pump_until([&] { return message_boxes(run.pid()).empty(); }));
  click_nav_item(main, 3);
  EXPECT_TRUE(pump_until([&] { return shown_page(main) == 3; }, 10000));
  boxes += answer_boxes(run.pid(), seen);
  EXPECT_EQ(boxes, 1);
  PostMessageA(main, WM_CLOSE, 0, 0);
  EXPECT_EQ(run.exit_code(), 0);
}

// --- The server link ------------------------------------------------------------------

// The texts of the process's shown message boxes, each answered.
std::vector<std::string> answer_box_texts(DWORD pid) {
  std::vector<std::string> texts;
  for (HWND box : message_boxes(pid)) {
    std::string all;
    for (HWND c = GetWindow(box, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) all += bn::win32::window_text(c);
    texts.push_back(all);
    PostMessageA(box, WM_COMMAND, IDOK, 0);
  }
  return texts;
}

// 软件升级 through the help menu, from the keyboard once the menu shows.
void choose_update_check(HWND main) {
  click(main, 706 + 28, 12);
  press_key(VK_DOWN);
  press_key(VK_DOWN);
  press_key(VK_RETURN);
}

TEST(ProgramServer, AHeldRequestLeavesTheWindowWorkingAndAClosedWindowEndsTheProgram) {
  LoopbackHttpServer server;
  ASSERT_TRUE(server.listening());
  bool hold_clock = true;
  server.reply_by([&](const RecordedRequest& r) -> HttpReply {
    if (r.body.find("&SQL=") == std::string::npos) return {.body = "2026-12-17 下午 03:04:05", .hold = hold_clock};
    return {.body = "x々☆1.2.1.6々☆y"};
  });
  ScratchDir folder("shell-server");
  ASSERT_TRUE(bn::text::ini_write(folder.file("server.ini"), "Server", "Address", server.url("/")));
  ProgramRun run(folder, BN_PROGRAM_EXE);
  const HWND main = run.main_window();
  ASSERT_NE(main, nullptr);
  // The link starts once the data files are installed, and its clock request is held.
  ASSERT_TRUE(pump_until([&] { return server.held() == 1; }, 90000));
  DWORD_PTR answer = 0;
  EXPECT_NE(SendMessageTimeoutA(main, WM_NULL, 0, 0, SMTO_NORMAL, 10000, &answer), 0) << "the window answers";
  click_nav_item(main, 3);
  EXPECT_TRUE(pump_until([&] { return shown_page(main) == 3; }, 10000)) << "and turns its pages";
  // And shows what it painted: the skin behind the controls and the page, not a black body.
  Image held;
  const RECT body{10, 280, 620, 660}, controls{10, 140, 760, 250};
  EXPECT_TRUE(pump_until(
      [&] {
        held = capture_window(main);
        return black_pixels(held, body) < (610 * 380) / 100 && black_pixels(held, controls) < (750 * 110) / 20;
      },
      10000))
      << black_pixels(held, body) << " black pixels in the page's body, " << black_pixels(held, controls)
      << " among the controls";
  save_png(held, "shell_server_held");

  hold_clock = false;
  server.release();
  ASSERT_TRUE(pump_until([&] { return server.held() == 0; }));
  choose_update_check(main);
  std::vector<std::string> texts;
  EXPECT_TRUE(pump_until([&] { return !(texts = answer_box_texts(run.pid())).empty(); }, 30000));
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_NE(texts[0].find("软件已经是最新版，不需要升级"), std::string::npos) << texts[0];
  ASSERT_TRUE(pump_until([&] { return message_boxes(run.pid()).empty(); }));
  ASSERT_EQ(server.requests().size(), 2u);

  PostMessageA(main, WM_CLOSE, 0, 0);
  EXPECT_EQ(run.exit_code(), 0);

  // Closed while its clock request is held: the program ends at once.
  hold_clock = true;
  ProgramRun again(folder, BN_PROGRAM_EXE);
  const HWND second = again.main_window();
  ASSERT_NE(second, nullptr);
  ASSERT_TRUE(pump_until([&] { return server.held() == 1; }, 90000));
  PostMessageA(second, WM_CLOSE, 0, 0);
  EXPECT_EQ(again.exit_code(), 0);
}

}  // namespace

// The program's shown top-level window with that caption.
HWND shown_window_of(ProgramRun& run, const char* caption) { return run.window("BnForm", caption, 20000); }

// A tab's rectangle in another process's tab control, read through a buffer in that process.
RECT tab_rect(HWND tabs, int index) {
  RECT r{};
  const RemoteBuffer buffer(tabs, sizeof r);
  if (buffer.valid() && SendMessageA(tabs, TCM_GETITEMRECT, static_cast<WPARAM>(index),
                                     reinterpret_cast<LPARAM>(buffer.at())))
    buffer.read(0, &r, sizeof r);
  return r;
}

// The first descendant of `root` of that class whose text (read across the process) passes.
HWND descendant(HWND root, const char* cls, const std::function<bool(const std::string&)>& passes) {
  struct Search {
    const char* cls;
    const std::function<bool(const std::string&)>* passes;
    HWND found = nullptr;
  } search{cls, &passes};
  EnumChildWindows(
      root,
      [](HWND child, LPARAM p) {
        auto* s = reinterpret_cast<Search*>(p);
        char name[32] = {};
        GetClassNameA(child, name, sizeof name);
        if (lstrcmpiA(name, s->cls) != 0 || !(*s->passes)(text_of(child))) return TRUE;
        s->found = child;
        return FALSE;
      },
      reinterpret_cast<LPARAM>(&search));
  return search.found;
}

SIZE window_size(HWND w) {
  RECT r;
  GetWindowRect(w, &r);
  return {r.right - r.left, r.bottom - r.top};
}

TEST(Program, TheCalendarToolOpensInPlaceOfTheMainWindowAndGivesItBack) {
  ScratchDir folder("shell-calendar");
  ProgramRun run(folder, BN_PROGRAM_EXE);
  ASSERT_TRUE(run.started());
  const HWND main = run.main_window();
  ASSERT_NE(main, nullptr);
  click_nav_item(main, 9);
  const HWND tool = shown_window_of(run, "农历时钟工具");
  ASSERT_NE(tool, nullptr);
  EXPECT_TRUE(pump_until([&] { return !IsWindowVisible(main); }));
  EXPECT_TRUE(pump_until([&] { return window_size(tool).cx == 394 && window_size(tool).cy == 364; }))
      << window_size(tool).cx << " x " << window_size(tool).cy;
  // The second tab, 公历, turns the page and the window takes its size.
  const HWND tabs = control_at(tool, WC_TABCONTROLA, 4, 20);
  ASSERT_NE(tabs, nullptr);
  const RECT second = tab_rect(tabs, 1);
  ASSERT_GT(second.right, second.left);
  click(tabs, (second.left + second.right) / 2, (second.top + second.bottom) / 2);
  EXPECT_TRUE(pump_until([&] { return window_size(tool).cx == 301 && window_size(tool).cy == 256; }))
      << window_size(tool).cx << " x " << window_size(tool).cy;

  // Page 事务: the one-shot reminder a few seconds ahead, armed; its box comes with the text.
  const RECT tasks = tab_rect(tabs, 4);
  click(tabs, (tasks.left + tasks.right) / 2, (tasks.top + tasks.bottom) / 2);
  EXPECT_TRUE(pump_until([&] { return window_size(tool).cx == 394 && window_size(tool).cy == 324; }));
  const HWND event_check = descendant(tool, "Button", [](const std::string& t) { return t == "定时提醒事务处理"; });
  const HWND arm = descendant(tool, "Button", [](const std::string& t) { return t == "开始执行设定事务"; });
  // The reminder's time box: the one the tool filled with now + 60 minutes.
  const HWND event_time = descendant(tool, "Edit", [](const std::string& t) {
    const bn::text::DateTime at = bn::text::parse_date_time(t);
    const std::int64_t ahead = bn::text::seconds_between(bn::text::now(), at);
    return at != bn::text::kZeroDateTime && ahead > 30 * 60 && ahead <= 60 * 60;
  });
  ASSERT_NE(event_check, nullptr);
  ASSERT_NE(arm, nullptr);
  ASSERT_NE(event_time, nullptr);
  const std::string due = bn::text::format_date_time(bn::text::add_seconds(bn::text::now(), 5));
  SendMessageA(event_time, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(due.c_str()));
  SendMessageA(event_check, BM_SETCHECK, BST_CHECKED, 0);
  PostMessageA(arm, BM_CLICK, 0, 0);
  std::vector<HWND> boxes;
  ASSERT_TRUE(pump_until([&] { return !(boxes = message_boxes(run.pid())).empty(); }, 60000));
  EXPECT_EQ(bn::win32::window_text(boxes[0]), "别忘了！");
  const std::vector<std::string> texts = answer_box_texts(run.pid());
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_NE(texts[0].find("现在有一件重要的事情要办!"), std::string::npos) << texts[0];
  ASSERT_TRUE(pump_until([&] { return message_boxes(run.pid()).empty(); }));

  click_close_button(tool);
  EXPECT_TRUE(pump_until([&] { return !IsWindow(tool) && IsWindowVisible(main); }, 10000));
  click_close_button(main);
  EXPECT_EQ(run.exit_code(), 0);
}
