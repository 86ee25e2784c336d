// The real program (babyname.exe from a scratch copy): a double click on a name of the first
// page shows its report, 姓名评测 scores a typed name, 生辰八字 analyses the birth boxes, and the
// first page generates, pauses, continues and stops; a name saved from the combination list
// stays across starts until deleted, the lists export through the real save dialogs,
// 取小名 and 取英文名 list, rate and copy, and 诗词模式 and 组合模式 list the pairs of the chosen
// characters.
#include <gtest/gtest.h>
#include <windows.h>

#include <commctrl.h>
#include <richedit.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <set>

#include "naming/birth_analysis.h"
#include "naming/char_tables.h"
#include "naming/english_names.h"
#include "naming/nicknames.h"
#include "naming/name_row.h"
#include "naming/pair_modes.h"
#include "naming/name_entry.h"
#include "naming/scoring.h"
#include "naming/db_sancai_source.h"
#include "naming/report.h"
#include "naming/saved_names.h"
#include "platform/db/database.h"
#include "platform/text/encoding.h"
#include "platform/text/gbk.h"
#include "platform/text/ini.h"
#include "tests/support/support.h"

namespace bn::naming {
namespace {

using namespace bn::test;

// The first visible list view under the main window: the first page's results.
// The first page's family-name box and its 生成 button, by where the form puts them.
HWND surname_box(HWND main) { return control_at(main, "Edit", 1 + 52, 120 + 19); }
HWND generate_button(HWND main) { return control_at(main, "Button", 1 + 770, 120 + 18); }

HWND visible_list_view(HWND main) {
  HWND found = nullptr;
  EnumChildWindows(
      main,
      [](HWND w, LPARAM p) -> BOOL {
        char cls[32] = {};
        GetClassNameA(w, cls, sizeof cls);
        if (std::string(cls) == WC_LISTVIEWA && IsWindowVisible(w)) {
          *reinterpret_cast<HWND*>(p) = w;
          return FALSE;
        }
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&found));
  return found;
}

// A rich-edit box's text in another process (EM_GETTEXTEX, CRLF line ends, GBK): its
// structures and the text pass through a buffer of that process.
std::string rich_text_of(HWND box) {
  constexpr std::size_t kSize = 1 << 16, kOut = 64;
  RemoteBuffer buffer(box, kSize);
  if (!buffer.valid()) return {};
  GETTEXTEX get{static_cast<DWORD>(kSize - kOut), GT_USECRLF, 936, nullptr, nullptr};
  buffer.write(0, &get, sizeof get);
  const char zero = 0;
  buffer.write(kOut, &zero, 1);
  SendMessageA(box, EM_GETTEXTEX, reinterpret_cast<WPARAM>(buffer.at(0)), reinterpret_cast<LPARAM>(buffer.at(kOut)));
  return buffer.read_text(kOut, kSize - kOut);
}

// The birth time the tests give: after 立春 (16:27:06), so the year pillar is 甲辰.
const BirthTexts kBirth{"2024", "02", "04", "16", "28"};

// The five birth combos of the main window's first page, left to right.
std::vector<HWND> birth_boxes(HWND main) {
  std::vector<HWND> boxes;
  for (int x : {276, 352, 414, 476, 538}) boxes.push_back(control_at(main, "ComboBox", 1 + x, 120 + 19));
  return boxes;
}

// Each combo emptied, clicked and typed into with SendInput.
void type_birth(HWND main, const BirthTexts& texts) {
  const std::string want[5] = {texts.year, texts.month, texts.day, texts.hour, texts.minute};
  const std::vector<HWND> boxes = birth_boxes(main);
  for (int i = 0; i < 5; ++i) {
    ASSERT_NE(boxes[i], nullptr) << i;
    const HWND edit = FindWindowExA(boxes[i], nullptr, "Edit", nullptr);
    ASSERT_NE(edit, nullptr) << i;
    SendMessageA(boxes[i], WM_SETTEXT, 0, reinterpret_cast<LPARAM>(""));
    click_centre(edit);
    ASSERT_TRUE(pump_until([&] {
      GUITHREADINFO info{};
      info.cbSize = sizeof info;
      return GetGUIThreadInfo(GetWindowThreadProcessId(edit, nullptr), &info) && info.hwndFocus == edit;
    })) << i;
    ASSERT_TRUE(type_text(want[i]));
    EXPECT_TRUE(pump_until([&] { return text_of(boxes[i]) == want[i]; })) << i << ": " << text_of(boxes[i]);
  }
}

// 生辰八字 opened by its navigation item: the process's window shows what analyse_birth gives
// for the texts (analysis, rows, selection, label and its visibility), the main window visible.
void expect_birth_window(ProgramRun& run, HWND main, const BirthTexts& texts) {
  click_nav_item(main, 8);
  const HWND bazi = run.window("BnForm", "生辰八字");
  ASSERT_NE(bazi, nullptr);
  const BirthAnalysis want = analyse_birth(texts);
  const HWND analysis = control_at(bazi, "Edit", 6 + 8, 32 + 20);
  const HWND rows = control_at(bazi, "ListBox", 6 + 8, 32 + 154);
  const HWND label = control_at(bazi, "BnLabel", 218 + 8, 32 + 20);
  const HWND advice = control_at(bazi, "Edit", 218 + 8, 32 + 42);
  ASSERT_TRUE(analysis && rows && label && advice);
  EXPECT_TRUE(pump_until([&] { return text_of(analysis) == want.analysis; })) << text_of(analysis);
  EXPECT_TRUE(pump_until([&] { return list_box_items(rows) == want.element_rows; }));
  EXPECT_EQ(SendMessageA(rows, LB_GETCURSEL, 0, 0), want.selected);
  EXPECT_EQ(text_of(label), want.label);
  EXPECT_EQ(IsWindowVisible(label) != FALSE, want.label_visible);
  EXPECT_EQ(text_of(advice), want.advice);
  EXPECT_TRUE(IsWindowVisible(main));
}

// The birth-data window closed by its close button; the main window stays and answers.
void close_birth_window(ProgramRun& run, HWND main) {
  const HWND bazi = run.window("BnForm", "生辰八字", 0);
  ASSERT_NE(bazi, nullptr);
  click_close_button(bazi);
  EXPECT_TRUE(pump_until([&] { return !IsWindow(bazi); }, 10000));
  EXPECT_TRUE(IsWindowVisible(main));
  DWORD_PTR answer = 0;
  EXPECT_NE(SendMessageTimeoutA(main, WM_NULL, 0, 0, SMTO_ABORTIFHUNG, 10000, &answer), 0);
}

TEST(NamingProgram, ReportTypedNameAndBirthDataWindows) {
  ScratchDir folder("naming-program");
  ProgramRun run(folder, BN_PROGRAM_EXE);
  const HWND main = run.main_window();
  ASSERT_NE(main, nullptr);
  std::set<HWND> boxes;
  answer_boxes(run.pid(), boxes);

  const HWND surname = surname_box(main);
  ASSERT_NE(surname, nullptr);
  SendMessageA(surname, WM_SETTEXT, 0, reinterpret_cast<LPARAM>("李"));
  const BirthTexts texts = kBirth;
  type_birth(main, texts);

  // A double click on the first page's row.
  const HWND list = visible_list_view(main);
  ASSERT_NE(list, nullptr);
  ASSERT_EQ(insert_list_view_row(list, 0, {"李浩宇【 70分】"}), 0);
  RECT header{};
  GetWindowRect(reinterpret_cast<HWND>(SendMessageA(list, LVM_GETHEADER, 0, 0)), &header);
  const int row_y = header.bottom - header.top + 8;
  click(list, 30, row_y);
  click(list, 30, row_y);
  const HWND report = run.window("BnForm", "名字评分");
  ASSERT_NE(report, nullptr);
  EXPECT_TRUE(pump_until([&] { return !IsWindowVisible(main); }));
  db::Connection image;
  ASSERT_TRUE(image.open(BN_TEST_DB_IMAGE));
  DbNumberSource numbers(image);
  DbSancaiSource sancai(image);
  const std::string expected = report_text(build_report({"李浩宇", " 70", texts}, numbers, sancai));
  const HWND box = control_at(report, "RichEdit20A", 1, 30);
  ASSERT_NE(box, nullptr);
  EXPECT_TRUE(pump_until([&] { return rich_text_of(box) == expected; })) << rich_text_of(box).substr(0, 120);
  EXPECT_NE(rich_text_of(box).find("四柱： 甲辰年"), std::string::npos);
  save_png(capture_window(report), "program_report");
  click_close_button(report);
  EXPECT_TRUE(pump_until([&] { return IsWindowVisible(main) && !IsWindow(report); }, 10000));

  // 姓名评测: 浩宇, 开始评分.
  click_nav_item(main, 2);
  const HWND typed = run.window("BnForm", "姓名评测");
  ASSERT_NE(typed, nullptr);
  const HWND given = control_at(typed, "Edit", 8 + 12, 30 + 24);
  ASSERT_NE(given, nullptr);
  SendMessageA(given, WM_SETTEXT, 0, reinterpret_cast<LPARAM>("浩宇"));
  click_centre(control_at(typed, "Button", 242, 48));
  const HWND report2 = run.window("BnForm", "名字评分");
  ASSERT_NE(report2, nullptr);
  const HWND box2 = control_at(report2, "RichEdit20A", 1, 30);
  EXPECT_TRUE(pump_until([&] { return rich_text_of(box2).starts_with("李浩宇     总分： 70"); }));
  EXPECT_TRUE(IsWindowVisible(typed));
  click_close_button(report2);
  EXPECT_TRUE(pump_until([&] { return !IsWindow(report2); }, 10000));
  click_close_button(typed);
  EXPECT_TRUE(pump_until([&] { return !IsWindow(typed); }, 10000));

  // 生辰八字: the analysis of the boxes, the main window visible.
  expect_birth_window(run, main, texts);
  EXPECT_NE(analyse_birth(texts).analysis.find("八字四柱:甲辰 "), std::string::npos);
  close_birth_window(run, main);

  click_close_button(main);
  EXPECT_EQ(run.exit_code(), 0);
}

// The messages a start without the data folder shows, answered until none is left.
void answer_start_messages(ProgramRun& run) {
  std::set<HWND> seen;
  ASSERT_TRUE(pump_until([&] { return answer_boxes(run.pid(), seen) > 0 || !seen.empty(); }, 60000));
  ASSERT_TRUE(pump_until([&] { return message_boxes(run.pid()).empty(); }));
}

TEST(NamingProgram, BirthDataWindowWithAFileInPlaceOfTheDataFolder) {
  ScratchDir folder("naming-blocked");
  ASSERT_TRUE(folder.write("data", "a file, not a folder"));
  ProgramRun run(folder, BN_PROGRAM_EXE);
  const HWND main = run.main_window();
  ASSERT_NE(main, nullptr);
  answer_start_messages(run);
  type_birth(main, kBirth);
  expect_birth_window(run, main, kBirth);
  close_birth_window(run, main);
  click_close_button(main);
  EXPECT_EQ(run.exit_code(), 0);
}

// The first page of the real program: 李 put in the box, 生成 lists names, 暂停 holds the
// list until 继续, 停止 ends the run; every row is 李 and two characters with the score
// score_name gives on the database, no name twice; the family name is in the settings file.
TEST(NamingProgram, FirstPageGeneratesPausesContinuesAndStops) {
  ScratchDir folder("naming-first-page");
  ProgramRun run(folder, BN_PROGRAM_EXE);
  const HWND main = run.main_window();
  ASSERT_NE(main, nullptr);
  std::set<HWND> boxes;
  answer_boxes(run.pid(), boxes);
  const HWND surname = surname_box(main);
  const HWND generate = generate_button(main);
  const HWND stop = control_at(main, "Button", 1 + 770, 120 + 56);
  const HWND list = visible_list_view(main);
  ASSERT_TRUE(surname && generate && stop && list);
  SendMessageA(surname, WM_SETTEXT, 0, reinterpret_cast<LPARAM>("李"));
  const auto count = [&] { return static_cast<int>(SendMessageA(list, LVM_GETITEMCOUNT, 0, 0)); };
  // Presses land 12 pixels apart: a skinned button takes no part in a double click.
  int side = 1;
  const auto press = [&](HWND button, const char* caption_after) {
    side = -side;
    RECT r{};
    GetClientRect(button, &r);
    click(button, r.right / 2 + 6 * side, r.bottom / 2);
    EXPECT_TRUE(pump_until([&] { return text_of(generate) == caption_after; }, 10000)) << text_of(generate);
  };

  press(generate, "暂停");
  ASSERT_TRUE(pump_until([&] { return count() >= 10; }, 60000)) << count();
  press(generate, "继续");
  // Held: reading every row back takes many turns of the program's loop, timers included.
  const int paused = count();
  EXPECT_FALSE(list_view_rows(list).empty());
  EXPECT_EQ(count(), paused);
  press(generate, "暂停");
  EXPECT_TRUE(pump_until([&] { return count() > paused; }, 60000));
  press(stop, "生成");
  const auto rows = list_view_rows(list);
  EXPECT_EQ(count(), static_cast<int>(rows.size()));

  db::Connection image;
  ASSERT_TRUE(image.open(BN_TEST_DB_IMAGE));
  DbSancaiSource sancai(image);
  std::set<std::string> names;
  for (const auto& row : rows) {
    const auto entry = read_name_entry(row.at(0));
    ASSERT_TRUE(entry) << row.at(0);
    EXPECT_EQ(entry->name.size(), 6u) << entry->name;
    EXPECT_TRUE(entry->name.starts_with("李")) << entry->name;
    EXPECT_EQ(entry->score, score_name(entry->name, sancai)) << entry->name;
    EXPECT_TRUE(names.insert(entry->name).second) << entry->name << " listed twice";
  }
  EXPECT_EQ(text::ini_read(folder.file("data\\setsoft.ini"), "编辑框", "编辑框_姓1"), "李");

  click_close_button(main);
  EXPECT_EQ(run.exit_code(), 0);
}

// A list view's first row, at its left: below the header.
POINT first_row_point(HWND list) {
  RECT header{};
  GetWindowRect(reinterpret_cast<HWND>(SendMessageA(list, LVM_GETHEADER, 0, 0)), &header);
  return {30, header.bottom - header.top + 8};
}

// Waits for the page's list: a visible list view that is not `before`.
HWND list_after_page_turn(HWND main, HWND before) {
  HWND list = nullptr;
  pump_until([&] { return (list = visible_list_view(main)) != nullptr && list != before; }, 10000);
  return list != before ? list : nullptr;
}

// A choice from the right-press menu of a list's row (a click on the row first), until
// `done` holds; the row pressed again at most twice more. Under Wine the program reads the
// pointer crossings left from the moves before only in the menu's own loop, and those can end
// the menu before the keys reach it; a menu ended so runs no command, so pressing the row again
// repeats nothing.
bool choose_for_row(ProgramRun& run, HWND list, POINT at, int downs, const std::function<bool()>& done) {
  for (int attempt = 0; attempt < 3; ++attempt) {
    click(list, at.x, at.y);
    right_press(list, at.x, at.y);
    if (choose_from_popup_menu(run.pid(), downs) && pump_until(done, 10000)) return true;
  }
  return false;
}

// The next message box of the process (a file dialog counts): waited for, its text read,
// answered with OK.
std::string answer_next_box(ProgramRun& run) {
  const HWND box = run.window("#32770", "", 20000);
  if (!box) return "(no box)";
  const std::string text = message_box_text(box);
  PostMessageA(box, WM_COMMAND, IDOK, 0);
  pump_until([&] { return !IsWindow(box); }, 10000);
  return text;
}

std::string file_bytes(const std::string& path) {
  std::ifstream in(fs_path(path), std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

std::vector<std::string> saved_in(const ScratchDir& folder) {
  db::Connection data;
  if (!data.open(folder.file("data\\data.dll"))) return {"(no database)"};
  std::vector<std::string> names;
  for (const SavedNameRecord& r : SavedNamesStore(data).records()) names.push_back(r.name);
  return names;
}

// First start: a row put into 组合模式_超级列表框 from outside is saved through the right-press
// menu (加入列表) and exported through the real save dialog (全部加入); on the first page a row
// is collected into the side box (全部加入), which 导出 saves through its dialog. Second start:
// the name shows under 自选列表 and is deleted there (删除此名). Third start: none shows.
// The workbook and its expected table are left under export/ for the independent reader.
TEST(NamingProgram, SavedNameStaysAcrossStartsUntilDeletedAndTheListsExport) {
  const std::vector<std::string> titles = {"序号", "名字", "汉字拼音", "汉字五行", "汉字笔画", "康熙笔画", "五格", "评分"};
  const std::vector<std::string> row = {"0", "文浩宇", "wén hào yǔ", "水-水-土", "4-10-6", "4-11-6", "5,15,11,7,21", "99"};
  std::filesystem::remove(std::filesystem::path("export") / "program.xls");
  ScratchDir folder("naming-saved");
  {
    ProgramRun run(folder, BN_PROGRAM_EXE);
    const HWND main = run.main_window();
    ASSERT_NE(main, nullptr);
    std::set<HWND> seen;
    answer_boxes(run.pid(), seen);

    // 宝宝取名: 全部加入 fills the side box, 导出 saves it.
    const HWND names = visible_list_view(main);
    ASSERT_NE(names, nullptr);
    ASSERT_EQ(insert_list_view_row(names, 0, {"李浩宇【 70分】"}), 0);
    const std::string entry = "李浩宇【 70分】\r\n";
    HWND side = nullptr;
    EnumChildWindows(
        main,
        [](HWND w, LPARAM p) -> BOOL {
          char cls[16] = {};
          GetClassNameA(w, cls, sizeof cls);
          RECT r{};
          GetWindowRect(w, &r);
          if (lstrcmpiA(cls, "Edit") != 0 || r.right - r.left != 204 || !IsWindowVisible(w)) return TRUE;
          *reinterpret_cast<HWND*>(p) = w;
          return FALSE;
        },
        reinterpret_cast<LPARAM>(&side));
    ASSERT_NE(side, nullptr);
    EXPECT_TRUE(choose_for_row(run, names, first_row_point(names), 5, [&] { return text_of(side) == entry; }))
        << text_of(side);
    const HWND export_button = control_at(main, "Button", 1 + 770, 120 + 94);
    ASSERT_NE(export_button, nullptr);
    click_centre(export_button);
    const HWND save_text = run.window("#32770", "保存自选列表", 20000);
    ASSERT_NE(save_text, nullptr);
    const std::string text_file = folder.file("side.txt");
    ASSERT_TRUE(fill_file_dialog(save_text, text_file));
    EXPECT_TRUE(pump_until([&] { return file_bytes(text_file) == entry; }, 20000)) << file_bytes(text_file);

    // 组合模式: a row saved by 加入列表, then the list exported by 全部加入.
    click_nav_item(main, 4);
    const HWND pairs = list_after_page_turn(main, names);
    ASSERT_NE(pairs, nullptr);
    ASSERT_EQ(insert_list_view_row(pairs, 0, row), 0);
    const POINT pair_at = first_row_point(pairs);
    ASSERT_TRUE(choose_for_row(run, pairs, pair_at, 3, [&] { return !message_boxes(run.pid()).empty(); }));
    EXPECT_EQ(answer_next_box(run), "增加成功");

    // The box gone and the window enabled again, the row is clicked and pressed as before. The
    // left click matters: the list view's own tracking of the last right press is still
    // waiting for a button (the menu took the release) and swallows the next press.
    ASSERT_TRUE(pump_until([&] { return IsWindowEnabled(main) && message_boxes(run.pid()).empty(); }, 10000));
    HWND save_book = nullptr;
    ASSERT_TRUE(choose_for_row(run, pairs, pair_at, 5,
                               [&] { return (save_book = run.window("#32770", "导出到Excel", 0)) != nullptr; }));
    const std::string book = folder.file("names.xls");
    ASSERT_TRUE(fill_file_dialog(save_book, book));
    EXPECT_TRUE(pump_until([&] { return !IsWindow(save_book); }, 10000));
    EXPECT_EQ(answer_next_box(run), "导出成功！");
    ASSERT_TRUE(std::filesystem::exists(fs_path(book)));
    std::filesystem::create_directories("export");
    std::filesystem::copy_file(fs_path(book), std::filesystem::path("export") / "program.xls",
                               std::filesystem::copy_options::overwrite_existing);
    std::string want = std::string("Sheet1") + '\x1e';
    for (const auto* cells : {&titles, &row}) {
      for (const std::string& cell : *cells) want += cell + '\x1f';
      want += '\x1e';
    }
    std::ofstream(std::filesystem::path("export") / "program.want", std::ios::binary) << want;

    click_close_button(main);
    EXPECT_EQ(run.exit_code(), 0);
  }
  EXPECT_EQ(saved_in(folder), std::vector<std::string>{"文浩宇"});
  {
    ProgramRun run(folder, BN_PROGRAM_EXE);
    const HWND main = run.main_window();
    ASSERT_NE(main, nullptr);
    const HWND first = visible_list_view(main);
    click_nav_item(main, 3);
    const HWND saved = list_after_page_turn(main, first);
    ASSERT_NE(saved, nullptr);
    EXPECT_TRUE(pump_until([&] { return list_view_rows(saved).size() == 1; }, 10000));
    const auto rows = list_view_rows(saved);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].at(1), "文浩宇");
    EXPECT_EQ(rows[0].at(0), "0");
    EXPECT_TRUE(choose_for_row(run, saved, first_row_point(saved), 2, [&] { return list_view_rows(saved).empty(); }));
    click_close_button(main);
    EXPECT_EQ(run.exit_code(), 0);
  }
  EXPECT_EQ(saved_in(folder), std::vector<std::string>{});
  {
    ProgramRun run(folder, BN_PROGRAM_EXE);
    const HWND main = run.main_window();
    ASSERT_NE(main, nullptr);
    const HWND first = visible_list_view(main);
    click_nav_item(main, 3);
    const HWND saved = list_after_page_turn(main, first);
    ASSERT_NE(saved, nullptr);
    EXPECT_TRUE(list_view_rows(saved).empty());
    click_close_button(main);
    EXPECT_EQ(run.exit_code(), 0);
  }
}

// A child window of that class whose text is `text`, group boxes aside; nullptr when there is none.
HWND child_with_text(HWND main, const char* cls, const std::string& text) {
  struct Search {
    const char* cls;
    const std::string* text;
    HWND found;
  } s{cls, &text, nullptr};
  EnumChildWindows(
      main,
      [](HWND w, LPARAM p) -> BOOL {
        auto& s = *reinterpret_cast<Search*>(p);
        char name[64] = {};
        GetClassNameA(w, name, sizeof name);
        const bool group_box = (GetWindowLongA(w, GWL_STYLE) & BS_TYPEMASK) == BS_GROUPBOX;
        if (_stricmp(name, s.cls) != 0 || group_box || text_of(w) != *s.text) return TRUE;
        s.found = w;
        return FALSE;
      },
      reinterpret_cast<LPARAM>(&s));
  return s.found;
}

int header_columns(HWND list) {
  return static_cast<int>(SendMessageA(reinterpret_cast<HWND>(SendMessageA(list, LVM_GETHEADER, 0, 0)), HDM_GETITEMCOUNT, 0, 0));
}

// The page's list (the visible list view with that many columns), waited for.
HWND page_list(HWND main, int columns) {
  HWND list = nullptr;
  pump_until([&] {
    list = visible_list_view(main);
    return list && header_columns(list) == columns;
  }, 20000);
  return list && header_columns(list) == columns ? list : nullptr;
}

std::string clipboard_of(UINT format) {
  std::string out;
  if (!OpenClipboard(nullptr)) return out;
  if (HANDLE h = GetClipboardData(format)) {
    if (const void* p = GlobalLock(h)) {
      out = format == CF_UNICODETEXT ? text::wide_to_gbk(static_cast<const wchar_t*>(p)) : static_cast<const char*>(p);
      GlobalUnlock(h);
    }
  }
  CloseClipboard();
  return out;
}

// 取小名 and 取英文名 with 文 in the family-name box: 生成 fills 360 nicknames (read across
// processes), at least one drawn past the pool's 659th character; 贝贝 typed, 自定义测算 and a
// double click put its copy text on the clipboard in both forms; 生成 on 取英文名 lists the W
// lines for a boy, then for a girl.
void expect_nickname_and_english_pages(HWND main) {
  const HWND generate = generate_button(main);
  ASSERT_NE(generate, nullptr);
  int side = 1;
  const auto press = [&](HWND button) {
    side = -side;
    RECT r{};
    GetClientRect(button, &r);
    click(button, r.right / 2 + 6 * side, r.bottom / 2);
  };

  click_nav_item(main, 7);
  const HWND list = page_list(main, kNicknameColumns);
  ASSERT_NE(list, nullptr);
  const auto count = [&] { return static_cast<int>(SendMessageA(list, LVM_GETITEMCOUNT, 0, 0)); };
  press(generate);
  ASSERT_TRUE(pump_until([&] { return count() == 360 && IsWindowEnabled(generate); }, 60000)) << count();
  const auto pool = text::chars_of(nickname_pool());
  bool beyond = false;
  for (const auto& row : list_view_rows(list)) {
    ASSERT_EQ(row.size(), 7u);
    const auto chars = text::chars_of(row[1]);
    ASSERT_EQ(chars.size(), 2u) << row[1];
    EXPECT_EQ(chars[0], chars[1]) << row[1];
    const int a = stroke_count(chars[0]);
    EXPECT_EQ(row[4], std::to_string(a) + "+" + std::to_string(a) + "=" + std::to_string(2 * a)) << row[1];
    EXPECT_EQ(row[5], number81_text(4 + 2 * a)) << row[1];
    beyond = beyond || std::find(pool.begin(), pool.end(), chars[0]) - pool.begin() >= 659;
  }
  EXPECT_TRUE(beyond);

  const HWND evaluate = child_with_text(main, "Button", "自定义测算");
  ASSERT_NE(evaluate, nullptr);
  press(evaluate);
  // The typed box shares the button's group box.
  const HWND typed = FindWindowExA(GetParent(evaluate), nullptr, "Edit", nullptr);
  ASSERT_NE(typed, nullptr);
  ASSERT_TRUE(pump_until([&] { return IsWindowVisible(typed) && count() == 0; }));
  SendMessageA(typed, WM_SETTEXT, 0, reinterpret_cast<LPARAM>("贝贝"));
  press(evaluate);
  ASSERT_TRUE(pump_until([&] { return count() == 1; }));
  const auto typed_rows = list_view_rows(list);
  EXPECT_EQ(typed_rows.at(0), *rate_typed_nickname("贝贝", "文"));
  RECT header{};
  GetWindowRect(reinterpret_cast<HWND>(SendMessageA(list, LVM_GETHEADER, 0, 0)), &header);
  const int row_y = header.bottom - header.top + 8;
  click(list, 30, row_y);
  click(list, 30, row_y);
  const std::string copied = nickname_copy_text(typed_rows.at(0));
  EXPECT_TRUE(pump_until([&] { return clipboard_of(CF_TEXT) == copied; })) << clipboard_of(CF_TEXT);
  EXPECT_EQ(clipboard_of(CF_UNICODETEXT), copied);

  click_nav_item(main, 6);
  const HWND english = page_list(main, 1);
  ASSERT_NE(english, nullptr);
  const auto expect_lines = [&](std::string_view names) {
    std::vector<std::vector<std::string>> want;
    for (const auto& line : filter_english_names(names, 'W')) want.push_back({line});
    ASSERT_FALSE(want.empty());
    // A press that lands while the page still turns is lost: pressed once more (the list is
    // replaced, never added to).
    if (!pump_until([&] { return list_view_rows(english) == want; }, 15000)) press(generate);
    EXPECT_TRUE(pump_until([&] { return list_view_rows(english) == want; }, 20000));
  };
  press(generate);
  expect_lines(english_male_names());
  const HWND girl = control_at(main, "Button", 1 + 158, 120 + 21);
  ASSERT_NE(girl, nullptr);
  click(girl, 6, 8);
  press(generate);
  expect_lines(english_female_names());
}

TEST(NamingProgram, NicknameAndEnglishPages) {
  ScratchDir folder("naming-nicknames");
  ASSERT_TRUE(std::filesystem::create_directories(folder.path() / "data"));
  ASSERT_TRUE(text::ini_write(folder.file("data\\setsoft.ini"), "编辑框", "编辑框_姓1", "文"));
  ProgramRun run(folder, BN_PROGRAM_EXE);
  const HWND main = run.main_window(60000);
  ASSERT_NE(main, nullptr);
  std::set<HWND> boxes;
  answer_boxes(run.pid(), boxes);
  const HWND surname = surname_box(main);
  ASSERT_NE(surname, nullptr);
  EXPECT_TRUE(pump_until([&] { return text_of(surname) == "文"; }));
  expect_nickname_and_english_pages(main);
  click_close_button(main);
  EXPECT_EQ(run.exit_code(), 0);
}

// No database (a file in place of the data folder): the pages work the same.
TEST(NamingProgram, NicknameAndEnglishPagesWithoutTheDataFolder) {
  ScratchDir folder("naming-nicknames-blocked");
  ASSERT_TRUE(folder.write("data", "a file, not a folder"));
  ProgramRun run(folder, BN_PROGRAM_EXE);
  const HWND main = run.main_window();
  ASSERT_NE(main, nullptr);
  answer_start_messages(run);
  const HWND surname = surname_box(main);
  ASSERT_NE(surname, nullptr);
  SendMessageA(surname, WM_SETTEXT, 0, reinterpret_cast<LPARAM>("文"));
  expect_nickname_and_english_pages(main);
  click_close_button(main);
  EXPECT_EQ(run.exit_code(), 0);
}

// The visible list views of the main window, left to right, once there are `count` of them
// and the last has `last_columns` columns (a page turned); empty when that never held.
std::vector<HWND> visible_list_views(HWND main, std::size_t count, int last_columns) {
  std::vector<HWND> lists;
  pump_until([&] {
    lists.clear();
    EnumChildWindows(
        main,
        [](HWND w, LPARAM p) -> BOOL {
          char cls[32] = {};
          GetClassNameA(w, cls, sizeof cls);
          if (std::string(cls) == WC_LISTVIEWA && IsWindowVisible(w)) reinterpret_cast<std::vector<HWND>*>(p)->push_back(w);
          return TRUE;
        },
        reinterpret_cast<LPARAM>(&lists));
    std::sort(lists.begin(), lists.end(), [](HWND a, HWND b) {
      RECT ra{}, rb{};
      GetWindowRect(a, &ra);
      GetWindowRect(b, &rb);
      return ra.left < rb.left;
    });
    return lists.size() == count && header_columns(lists.back()) == last_columns;
  }, 20000);
  if (lists.size() != count || header_columns(lists.back()) != last_columns) lists.clear();
  return lists;
}

// The visible child of that class and width.
HWND visible_child_of_width(HWND main, const char* cls, int width) {
  struct Search {
    const char* cls;
    int width;
    HWND found;
  } s{cls, width, nullptr};
  EnumChildWindows(
      main,
      [](HWND w, LPARAM p) -> BOOL {
        auto& s = *reinterpret_cast<Search*>(p);
        char name[32] = {};
        GetClassNameA(w, name, sizeof name);
        RECT r{};
        GetWindowRect(w, &r);
        if (_stricmp(name, s.cls) != 0 || r.right - r.left != s.width || !IsWindowVisible(w)) return TRUE;
        s.found = w;
        return FALSE;
      },
      reinterpret_cast<LPARAM>(&s));
  return s.found;
}

// A real click on the row of another process's list view whose second column reads `text`
// (scrolled into view first); true once the row is selected.
bool choose_row(HWND list, const std::string& text) {
  int row = -1;
  pump_until([&] {
    const auto rows = list_view_rows(list);
    for (std::size_t i = 0; i < rows.size() && row < 0; ++i)
      if (rows[i].size() > 1 && rows[i][1] == text) row = static_cast<int>(i);
    return row >= 0;
  }, 20000);
  if (row < 0) return false;
  SendMessageA(list, LVM_ENSUREVISIBLE, static_cast<WPARAM>(row), FALSE);
  RemoteBuffer buffer(list, sizeof(RECT));
  RECT r{LVIR_LABEL, 0, 0, 0};
  if (!buffer.valid() || !buffer.write(0, &r, sizeof r)) return false;
  SendMessageA(list, LVM_GETITEMRECT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(buffer.at(0)));
  buffer.read(0, &r, sizeof r);
  click(list, (r.left + r.right) / 2, (r.top + r.bottom) / 2);
  return pump_until([&] { return SendMessageA(list, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED) == row; });
}

// The rows the pairs of `chars` after the family name give, scored on the database image.
std::vector<std::vector<std::string>> pair_rows(const std::string& surname, const std::vector<std::string>& chars) {
  db::Connection image;
  if (!image.open(BN_TEST_DB_IMAGE)) return {{"(no database)"}};
  DbSancaiSource sancai(image);
  PairCursor names(surname, chars);
  std::vector<std::vector<std::string>> rows;
  while (const auto name = names.next()) {
    const NameRow row = name_row(rows.size() + 1, *name, sancai);
    rows.emplace_back(row.begin(), row.end());
  }
  return rows;
}

// 李 in the family-name box. 诗词模式: 6.唐, 王之涣, 登鹳雀楼; 白, 日 and 山 ticked by real
// clicks, 确认选中, 生成: the rows are the pairs of the three characters in element order,
// scored as on the database image, and 生成 is enabled again. 组合模式: 生成 lists the 441
// pairs of the default characters. Back on 诗词模式 the longest poem, every box ticked: the
// program closed while its run lists rows ends with exit code 0.
TEST(NamingProgram, PoemAndCombinationModesListThePairs) {
  ScratchDir folder("naming-pair-modes");
  ProgramRun run(folder, BN_PROGRAM_EXE);
  const HWND main = run.main_window();
  ASSERT_NE(main, nullptr);
  std::set<HWND> boxes;
  answer_boxes(run.pid(), boxes);
  const HWND surname = surname_box(main);
  const HWND generate = generate_button(main);
  ASSERT_TRUE(surname && generate);
  SendMessageA(surname, WM_SETTEXT, 0, reinterpret_cast<LPARAM>("李"));
  const auto count = [](HWND list) { return static_cast<int>(SendMessageA(list, LVM_GETITEMCOUNT, 0, 0)); };

  // Shows the poem of the poet (a 唐 one) and waits for its boxes.
  const auto show_poem = [&](const std::string& poet, const std::string& title) {
    const HWND tang = child_with_text(main, "BnLabel", "6.唐");
    ASSERT_NE(tang, nullptr);
    ASSERT_TRUE(pump_until([&] { return IsWindowVisible(tang) != FALSE; }, 10000));
    click_centre(tang);
    const std::vector<HWND> lists = visible_list_views(main, 3, 8);
    ASSERT_EQ(lists.size(), 3u);
    ASSERT_TRUE(choose_row(lists[0], poet)) << poet;
    ASSERT_TRUE(choose_row(lists[1], title)) << title;
    const HWND confirm = child_with_text(main, "Button", "确认选中");
    ASSERT_NE(confirm, nullptr);
    ASSERT_TRUE(pump_until([&] { return IsWindowVisible(confirm) != FALSE; }, 10000));
  };
  const auto confirm = [&] {
    const HWND button = child_with_text(main, "Button", "确认选中");
    ASSERT_NE(button, nullptr);
    click_centre(button);
    EXPECT_TRUE(pump_until([&] { return !IsWindowVisible(button); }, 10000));
  };

  click_nav_item(main, 5);
  show_poem("王之涣", "登鹳雀楼");
  for (const char* c : {"白", "日", "山"}) {
    const HWND box = child_with_text(main, "Button", c);
    ASSERT_NE(box, nullptr) << c;
    click(box, 24, 8);
    EXPECT_TRUE(pump_until([&] { return SendMessageA(box, BM_GETCHECK, 0, 0) == BST_CHECKED; })) << c;
  }
  confirm();
  const HWND chosen = visible_child_of_width(main, "Edit", 505);
  ASSERT_NE(chosen, nullptr);
  EXPECT_TRUE(pump_until([&] { return text_of(chosen) == "白日山"; })) << text_of(chosen);
  const HWND poem_results = visible_list_views(main, 3, 8).at(2);
  click_centre(generate);
  const auto poem_want = pair_rows("李", poem_chars(fill_element_buckets_from_text("白日山")));
  ASSERT_EQ(poem_want.size(), 9u);
  EXPECT_TRUE(pump_until([&] { return count(poem_results) == 9 && IsWindowEnabled(generate); }, 60000))
      << count(poem_results);
  EXPECT_EQ(list_view_rows(poem_results), poem_want);

  click_nav_item(main, 4);
  const std::vector<HWND> pair_lists = visible_list_views(main, 1, 8);
  ASSERT_EQ(pair_lists.size(), 1u);
  const HWND pairs = pair_lists[0];
  click_centre(generate);
  EXPECT_TRUE(pump_until([&] { return count(pairs) == 441 && IsWindowEnabled(generate); }, 120000)) << count(pairs);
  EXPECT_EQ(list_view_rows(pairs), pair_rows("李", combination_chars("圣诚杰泽鹤轩辉皓君玮豪博鼎楷国益佑天南泰宇")));

  // The longest poem, every box ticked by 全选: closed while its rows come.
  click_nav_item(main, 5);
  show_poem("韩愈", "赠崔立之评事");
  const HWND tick_all = child_with_text(main, "Button", "全选");
  ASSERT_NE(tick_all, nullptr);
  click_centre(tick_all);
  SendMessageA(chosen, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(""));
  confirm();
  EXPECT_TRUE(pump_until([&] { return text_of(chosen).size() > 200; })) << text_of(chosen).size();
  click_centre(generate);
  EXPECT_TRUE(pump_until([&] { return count(poem_results) >= 100; }, 60000)) << count(poem_results);
  EXPECT_FALSE(IsWindowEnabled(generate));
  click_close_button(main);
  EXPECT_EQ(run.exit_code(60000), 0);
}

}  // namespace
}  // namespace bn::naming
