// The report window 名字评分 and the typed-name window 姓名评测 on the real main form, in
// the test's own process: the openers driven by real double clicks and menu commands, the
// report's text, colours and sizes read back from the rich-edit box, the database rules,
// the typed-name window's checks, and a leak loop of both windows.
#include <gtest/gtest.h>
#include <windows.h>

#include <commctrl.h>
#include <richedit.h>

#include <cstring>
#include <filesystem>
#include <memory>
#include <string>

#include "gdiplus/object.h"
#include "custom_controls/controls.h"
#include "naming/birth_window.h"
#include "naming/name_test_window.h"
#include "platform/win32/worker.h"
#include "naming/naming_ui.h"
#include "naming/report.h"
#include "naming/report_request.h"
#include "naming/report_window.h"
#include "platform/forms/forms.h"
#include "platform/text/encoding.h"
#include "platform/text/gbk.h"
#include "platform/text/system.h"
#include "shell/actions.h"
#include "shell/globals.h"
#include "shell/lifetime.h"
#include "shell/main_window.h"
#include "skin/memory_dc.h"
#include "skin/theme.h"
#include "skin/window_record.h"
#include "tests/support/support.h"

namespace bn::naming {
namespace {

using namespace bn::test;
using bn::forms::Component;
using bn::forms::Form;

std::unique_ptr<ScratchDir> program_dir;
std::unique_ptr<shell::ProgramScope> scope;

class NamingEnvironment : public ::testing::Environment {
 public:
  void SetUp() override {
    program_dir = std::make_unique<ScratchDir>("report");
    std::filesystem::create_directories(program_dir->path() / "data");
    std::filesystem::copy_file(fs_path(BN_TEST_DB_IMAGE), program_dir->path() / "data" / "data.dll");
    scope = std::make_unique<shell::ProgramScope>(shell::ProgramOptions{.program_folder = program_dir->text()});
    ASSERT_TRUE(scope->started());
    shell::init_globals();
    scope->add_release(shell::release_globals);
    set_message_pump([] { bn::forms::process_pending_events(); });
    install_naming_ui();
    ASSERT_TRUE(shell::load_main_window(false));
    // The data files are the real program's business: nothing to install here.
    shell::main_window().form.on(bn::forms::Event::FirstActivated, [](bn::forms::EventArgs&) {});
    ASSERT_TRUE(pump_until([] { return IsWindowVisible(shell::main_window().form.hwnd()) != 0; }));
  }
  void TearDown() override {
    report_form().destroy();
    name_test_form().destroy();
    birth_form().destroy();
    shell::main_window().form.destroy();
    pump_pending();
    set_message_pump({});
    scope.reset();
    program_dir.reset();
  }
};
const auto* const environment = ::testing::AddGlobalTestEnvironment(new NamingEnvironment);

Form& main_form() { return shell::main_window().form; }
Component& part(const char* name) { return main_form()[name]; }

// Answers the message boxes this thread shows while a modal loop runs: each box's text is
// kept, then OK pressed.
struct BoxAnswerer {
  static inline std::vector<std::string> texts;
  UINT_PTR timer = 0;
  BoxAnswerer() { timer = SetTimer(nullptr, 0, 20, &tick); }
  ~BoxAnswerer() { KillTimer(nullptr, timer); }
  static void CALLBACK tick(HWND, UINT, UINT_PTR, DWORD) {
    EnumThreadWindows(
        GetCurrentThreadId(),
        [](HWND w, LPARAM) -> BOOL {
          char cls[16] = {};
          GetClassNameA(w, cls, sizeof cls);
          if (std::string(cls) != "#32770" || !IsWindowVisible(w)) return TRUE;
          char text[512] = {};
          GetDlgItemTextA(w, 0xFFFF, text, sizeof text);
          texts.push_back(text);
          PostMessageA(w, WM_COMMAND, IDOK, 0);
          return TRUE;
        },
        0);
  }
};

void set_birth(const BirthTexts& b) {
  const char* boxes[5] = {"组合框年1", "组合框月1", "组合框日1", "组合框时1", "组合框分1"};
  const std::string* values[5] = {&b.year, &b.month, &b.day, &b.hour, &b.minute};
  for (int i = 0; i < 5; ++i) part(boxes[i]).set_text(*values[i]);
}

void double_click_row(Component& list, int row) {
  RECT r{};
  ListView_GetItemRect(list.hwnd(), row, &r, LVIR_LABEL);
  const int x = r.left + 8, y = (r.top + r.bottom) / 2;
  move_mouse_to(list.hwnd(), x, y);
  mouse_down();
  mouse_up();
  mouse_down();
  mouse_up();
  settle_input();
}

void choose_menu_item(const char* item) {
  SendMessageA(main_form().hwnd(), WM_COMMAND, MAKEWPARAM(part(item).command_id(), 0), 0);
}

bool report_shown() { return report_form().exists() && IsWindowVisible(report_form().hwnd()); }

void close_report() {
  if (report_form().exists()) report_form().close();
  ASSERT_TRUE(pump_until([] { return !report_form().exists(); }));
}

// The box's text with CRLF line ends, as the program wrote it.
std::string box_text() {
  const HWND box = report_form()[report_window::kBox].hwnd();
  GETTEXTLENGTHEX len{GTL_USECRLF | GTL_NUMBYTES, 936};
  const LRESULT n = SendMessageA(box, EM_GETTEXTLENGTHEX, reinterpret_cast<WPARAM>(&len), 0);
  std::string text(static_cast<std::size_t>(n) + 2, '\0');
  GETTEXTEX get{static_cast<DWORD>(text.size()), GT_USECRLF, 936, nullptr, nullptr};
  SendMessageA(box, EM_GETTEXTEX, reinterpret_cast<WPARAM>(&get), reinterpret_cast<LPARAM>(text.data()));
  text.resize(std::strlen(text.c_str()));
  return text;
}

std::vector<ReportLine> expected_lines(const std::string& request) {
  std::optional<ReportInput> in = read_report_request(request);
  EXPECT_TRUE(in.has_value());
  in->birth = read_birth_boxes();
  return build_report(*in, number_source(), sancai_source());
}

// Each non-empty line's first character: its colour, size and effects as the box has them.
void expect_formats(const std::vector<ReportLine>& lines) {
  const HWND box = report_form()[report_window::kBox].hwnd();
  LONG start = 0;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const ReportLine& l = lines[i];
    if (l.new_line) start += 1;  // the paragraph end counts once
    if (!l.text.empty()) {
      CHARRANGE cr{start, start + 1};
      SendMessageA(box, EM_EXSETSEL, 0, reinterpret_cast<LPARAM>(&cr));
      CHARFORMAT2A cf{};
      cf.cbSize = sizeof cf;
      SendMessageA(box, EM_GETCHARFORMAT, SCF_SELECTION, reinterpret_cast<LPARAM>(&cf));
      EXPECT_EQ(cf.crTextColor, l.colour) << "line " << i + 1;
      EXPECT_EQ(cf.yHeight, l.size * 20) << "line " << i + 1;
      EXPECT_EQ(cf.dwEffects & (CFE_BOLD | CFE_ITALIC | CFE_UNDERLINE | CFE_STRIKEOUT | CFE_AUTOCOLOR), 0u)
          << "line " << i + 1;
    }
    // Characters as the box counts them: UTF-16 units, a CRLF inside a line once.
    const std::u16string wide = text::gbk_to_utf16(text::replace_all(l.text, "\r\n", "\r"));
    start += static_cast<LONG>(wide.size());
  }
}

class ReportWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    close_report();
    if (!shell::main_window().connection.is_open()) {
      ASSERT_TRUE(shell::open_main_database());
    }
    main_form().show();
    part("编辑框_姓1").set_text("李");
    set_birth({"1990", "05", "17", "08", "30"});
    for (const char* list : {"超级列表框1", "组合模式_超级列表框", "超级列表框3", "超级列表框诗词模式"}) {
      part(list).clear_items();
    }
    part("高级选择夹1").set_page(0);
    pump_pending();
  }
  static void add_pair_row(const char* list, const char* name, const char* score) {
    Component& c = part(list);
    const int row = c.add_item(std::to_string(c.item_count() + 1));
    c.set_cell(row, 1, name);
    c.set_cell(row, 7, score);
  }
};

// The birth-data window opened and taken down at once, before any pumping, from the first
// open in the process (the lunar tables not built yet): each result is dropped, each worker
// joined with the window, and no component is called off the user-interface thread.
class BirthWindowColdTest : public ReportWindowTest {};

TEST_F(BirthWindowColdTest, OpenedAndDestroyedAtOnceFromTheFirst) {
  set_birth({"2022", "02", "04", "05", "30"});
  const int rounds = leak_rounds("BN_BIRTH_COLD_ROUNDS", 100);
  const std::string trace = trace_of("forms", [&] {
    for (int i = 0; i < rounds; ++i) {
      const long threads = process_threads();
      open_birth_data_window();
      birth_form().destroy();
      EXPECT_EQ(bn::win32::live_workers(), 0) << i;
      EXPECT_LE(process_threads(), threads) << i;
    }
  });
  pump_pending();
  EXPECT_FALSE(birth_form().exists());
  EXPECT_EQ(trace.find("off the user-interface thread"), std::string::npos) << trace;
}

TEST_F(ReportWindowTest, DoubleClickOnTheFirstPageShowsTheReport) {
  Component& list = part("超级列表框1");
  list.add_item("文浩宇【 99分】");
  list.add_item("李浩宇【 70分】");
  double_click_row(list, 1);
  ASSERT_TRUE(pump_until(report_shown));
  EXPECT_FALSE(IsWindowVisible(main_form().hwnd()));
  EXPECT_NE(GetPropA(report_form().hwnd(), "Hw_lbID"), nullptr);
  EXPECT_EQ(shell::globals().report_request, "李浩宇【 70分】");
  const std::vector<ReportLine> lines = expected_lines("李浩宇【 70分】");
  EXPECT_EQ(box_text(), report_text(lines));
  EXPECT_TRUE(box_text().starts_with("李浩宇     总分： 70\r\n"));
  expect_formats(lines);

  Form& report = report_form();
  report.move(report.left(), report.top(), 700, 500);
  ASSERT_TRUE(pump_until([&] { return report[report_window::kBox].width() == 695; }));
  EXPECT_EQ(report[report_window::kBox].height(), 465);
  report.move(report.left(), report.top(), 628, 429);
  // The picture shows the report as it opens: at its top.
  const CHARRANGE top{0, 0};
  SendMessageA(report[report_window::kBox].hwnd(), EM_EXSETSEL, 0, reinterpret_cast<LPARAM>(&top));
  SendMessageA(report[report_window::kBox].hwnd(), WM_VSCROLL, SB_TOP, 0);
  pump_until([&] { return !GetUpdateRect(report.hwnd(), nullptr, FALSE); });
  save_png(capture_window(report.hwnd()), "report_window");

  close_report();
  EXPECT_TRUE(pump_until([] { return IsWindowVisible(main_form().hwnd()) != 0; }));
}

TEST_F(ReportWindowTest, EveryOpenerAsksForItsRowAndOtherPagesForNothing) {
  // Page 0 without a row selected, and page 2: nothing opens.
  part("超级列表框1").add_item("李浩宇【 70分】");
  choose_menu_item("菜单名字评分");
  pump_pending();
  EXPECT_FALSE(report_form().exists());
  part("高级选择夹1").set_page(2);
  choose_menu_item("菜单名字评分");
  pump_pending();
  EXPECT_FALSE(report_form().exists());

  struct Case {
    int page;
    const char* list;
    const char* how;  // "menu", "report menu", "double"
    const char* row_name;
    const char* row_score;
    const char* first_line;
  };
  const Case cases[] = {
      {1, "组合模式_超级列表框", "menu", "文浩宇", "95", "文浩宇     总分： 95"},   // the list's score, as it stands
      {1, "组合模式_超级列表框", "double", "文浩宇", "95", "文浩宇     总分： 99"},  // scored afresh
      {6, "超级列表框诗词模式", "menu", "文浩宇", "100", "文浩宇     总分：100"},
      {3, "超级列表框3", "double", "欧阳明月", "", "欧阳明月     总分： 36"},
      {3, "超级列表框3", "saved menu", "李浩宇", "", "李浩宇     总分： 70"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.list) + " " + c.how);
    close_report();
    part(c.list).clear_items();
    part("高级选择夹1").set_page(c.page);
    add_pair_row(c.list, c.row_name, c.row_score);
    // No row selected: nothing.
    choose_menu_item(std::string(c.how) == "saved menu" ? "菜单查看评分" : "菜单名字评分");
    pump_pending();
    EXPECT_FALSE(report_form().exists());
    if (std::string(c.how) == "double") {
      double_click_row(part(c.list), 0);
    } else {
      part(c.list).set_selected(0);
      choose_menu_item(std::string(c.how) == "saved menu" ? "菜单查看评分" : "菜单名字评分");
    }
    ASSERT_TRUE(pump_until(report_shown));
    EXPECT_TRUE(box_text().starts_with(std::string(c.first_line) + "\r\n")) << box_text().substr(0, 40);
  }
}

TEST_F(ReportWindowTest, ASecondRequestReplacesTheReportInFront) {
  Component& list = part("超级列表框1");
  list.add_item("李浩宇【 70分】");
  list.add_item("文浩宇【 99分】");
  double_click_row(list, 0);
  ASSERT_TRUE(pump_until(report_shown));
  const HWND first = report_form().hwnd();
  const int records = static_cast<int>(bn::skin::skin_window_table().size());
  // The main window is hidden; a request from elsewhere (here the menu) while it is open.
  list.set_selected(1);
  choose_menu_item("菜单名字评分");
  ASSERT_TRUE(pump_until([] { return box_text().starts_with("文浩宇     总分： 99\r\n"); }));
  EXPECT_EQ(report_form().hwnd(), first);
  EXPECT_EQ(static_cast<int>(bn::skin::skin_window_table().size()), records);
  EXPECT_EQ(box_text(), report_text(expected_lines("文浩宇【 99分】")));
  EXPECT_EQ(GetForegroundWindow(), first);
  EXPECT_FALSE(IsWindowVisible(main_form().hwnd()));
}

TEST_F(ReportWindowTest, TheConnectionIsOpenedOnlyWhenClosedAndNoDatabaseIsTold) {
  shell::MainWindow& m = shell::main_window();
  Component& list = part("超级列表框1");
  list.add_item("李浩宇【 70分】");
  // Open: kept as it is (a temporary table lives only as long as the connection).
  ASSERT_TRUE(m.connection.execute("create temp table kept (x)"));
  double_click_row(list, 0);
  ASSERT_TRUE(pump_until(report_shown));
  EXPECT_TRUE(m.connection.execute("insert into kept values (1)"));
  close_report();

  // Closed: opened.
  m.connection.close();
  double_click_row(list, 0);
  ASSERT_TRUE(pump_until(report_shown));
  EXPECT_TRUE(m.connection.is_open());
  EXPECT_TRUE(box_text().find("第18数理:（铁镜重磨）") != std::string::npos);
  close_report();

  // None there: the user is told, no window, the main window stays.
  m.connection.close();
  ScratchDir empty("report-nodb");
  bn::text::set_program_folder(empty.text());
  BoxAnswerer::texts.clear();
  {
    BoxAnswerer answerer;
    double_click_row(list, 0);
    pump_until([] { return !BoxAnswerer::texts.empty(); });
  }
  bn::text::set_program_folder(program_dir->text());
  ASSERT_EQ(BoxAnswerer::texts.size(), 1u);
  EXPECT_EQ(BoxAnswerer::texts[0], "数据库文件无法打开：" + empty.text() + "\\data\\data.dll\n无法显示名字评分。");
  EXPECT_FALSE(report_form().exists());
  EXPECT_TRUE(IsWindowVisible(main_form().hwnd()));
}

// Runs `script` once inside the typed-name window's modal loop, opened as the navigation
// item opens it, then closes the window.
void with_modal_name_test_window(std::function<void(Form&)> script) {
  static std::function<void(Form&)> pending;
  pending = std::move(script);
  SetTimer(nullptr, 0, 10, [](HWND, UINT, UINT_PTR id, DWORD) {
    KillTimer(nullptr, id);
    Form& w = name_test_form();
    if (!pump_until([&] { return w.exists() && IsWindowVisible(w.hwnd()); })) return;
    pending(w);
    w.close();
  });
  shell::run(shell::shell_actions().open_name_test_window);
  pump_until([] { return !name_test_form().exists(); });
}

TEST_F(ReportWindowTest, TypedNameWindowScoresTheTypedNameAndStays) {
  bool ran = false;
  with_modal_name_test_window([&](Form& w) {
    ran = true;
    EXPECT_TRUE(w.is_modal());
    EXPECT_FALSE(IsWindowEnabled(main_form().hwnd()));
    EXPECT_NE(GetPropA(w.hwnd(), "Hw_lbID"), nullptr);
    Component& box = w[name_test_window::kGivenName];
    EXPECT_TRUE(pump_until([&] { return GetFocus() == box.hwnd(); }));
    pump_until([&] { return !GetUpdateRect(w.hwnd(), nullptr, FALSE); });
    save_png(capture_window(w.hwnd()), "name_test_window");

    box.set_text("浩宇");
    click_centre(w[name_test_window::kScore].hwnd());
    EXPECT_TRUE(pump_until(report_shown));
    EXPECT_TRUE(box_text().starts_with("李浩宇     总分： 70\r\n"));
    EXPECT_TRUE(w.exists() && IsWindowVisible(w.hwnd()));
    close_report();

    // Enter presses 开始评分; blanks around the name do not count.
    box.set_text(" 浩宇 ");
    box.set_focus();
    press_key(VK_RETURN);
    EXPECT_TRUE(pump_until(report_shown));
    EXPECT_EQ(shell::globals().report_request, "李浩宇【 70分】");
    close_report();

    // Nothing opens for anything but one to three Chinese characters; the focus stays.
    for (const char* bad : {"", "abc", "浩a", "浩宇明亮", "、", "Ａ", "  ", "浩 宇"}) {
      box.set_text(bad);
      box.set_focus();
      SendMessageA(w[name_test_window::kScore].hwnd(), BM_CLICK, 0, 0);
      pump_pending();
      EXPECT_FALSE(report_form().exists()) << bad;
      EXPECT_EQ(GetFocus(), box.hwnd()) << bad;
    }

    // A family name that is not one Chinese character is told, over this window.
    BoxAnswerer::texts.clear();
    for (const char* family : {"欧阳", "", "a"}) {
      part("编辑框_姓1").set_text(family);
      box.set_text("浩宇");
      BoxAnswerer answerer;
      SendMessageA(w[name_test_window::kScore].hwnd(), BM_CLICK, 0, 0);
      pump_until([&] { return BoxAnswerer::texts.size() == 1; });
      ASSERT_EQ(BoxAnswerer::texts.size(), 1u) << family;
      EXPECT_EQ(BoxAnswerer::texts[0], "请正确输入姓氏");
      BoxAnswerer::texts.clear();
      EXPECT_FALSE(report_form().exists());
    }
    part("编辑框_姓1").set_text("李");
  });
  EXPECT_TRUE(ran);
  EXPECT_FALSE(name_test_form().exists());
  EXPECT_TRUE(IsWindowEnabled(main_form().hwnd()));
}

TEST_F(ReportWindowTest, LeakLoopOpensAndClosesBothWindows) {
  add_census_counter("memory DCs", [] { return static_cast<long>(bn::skin::memory_dc_count()); });
  add_census_counter("skinned windows", [] { return static_cast<long>(bn::skin::skin_window_table().size()); });
  add_census_counter("windows", [] { return thread_windows(); });
  add_census_counter("GDI handles", [] { return live_gdi_handles(); });
  // A round: the typed-name window opened, a name scored, its report shown and closed as
  // the user closes it, the typed-name window taken down (its close animation is the
  // skin's, timed elsewhere).
  const auto round = [] {
    Form& w = name_test_form();
    ASSERT_TRUE(w.load(&main_form()));
    w[name_test_window::kGivenName].set_text("浩宇");
    evaluate_typed_name(w);
    ASSERT_TRUE(pump_until(report_shown));
    close_report();
    w.destroy();
    ASSERT_TRUE(pump_until([&] { return !w.exists() && IsWindowVisible(main_form().hwnd()); }));
  };
  for (int i = 0; i < 5; ++i) round();
  LeakCheck check;
  const int rounds = leak_rounds("BN_REPORT_LEAK_ROUNDS");
  for (int i = 0; i < rounds; ++i) round();
  EXPECT_TRUE(check.finish(rounds));
  for (const char* c : {"memory DCs", "skinned windows", "windows", "GDI handles"}) remove_census_counter(c);
}

// The birth-data window, opened by a real click on navigation item 8 with the birth typed
// into the main window's boxes: the four controls show what analyse_birth gives.
class BirthWindowTest : public ReportWindowTest {
 protected:
  static bool analysis_shown() {
    Form& w = birth_form();
    return w.exists() && IsWindowVisible(w.hwnd()) && !w[birth_window::kAnalysis].text().empty();
  }
  static void click_item_8() {
    const RECT r = bn::custom_controls::nav_bar_object.get_item_rect(8);
    click(bn::custom_controls::nav_bar_object.window(), (r.left + r.right) / 2, (r.top + r.bottom) / 2);
    settle_input();
  }
  static void close_birth_window() {
    if (birth_form().exists()) birth_form().close();
    ASSERT_TRUE(pump_until([] { return !birth_form().exists(); }));
  }
};

TEST_F(BirthWindowTest, ShowsTheAnalysisOfTheBirthBoxes) {
  const BirthTexts births[] = {
      {"2024", "02", "04", "16", "27"}, {"2024", "02", "04", "16", "28"},  // 立春 16:27:06
      {"2024", "03", "05", "10", "22"}, {"2024", "03", "05", "10", "23"},  // 惊蛰 10:22:31
      {"2023", "06", "01", "22", "59"}, {"2023", "06", "01", "23", "00"},
      {"2023", "03", "22", "08", "00"},                                    // a leap month
      {"2049", "06", "01", "08", "00"},                                    // past the lunar calendar
      {"2024", "02", "30", "08", "00"},                                    // no such day
      {"2022", "02", "04", "05", "30"},                                    // 金 and 火 missing
  };
  for (const BirthTexts& b : births) {
    SCOPED_TRACE(b.year + "-" + b.month + "-" + b.day + " " + b.hour + ":" + b.minute);
    set_birth(b);
    click_item_8();
    ASSERT_TRUE(pump_until(analysis_shown));
    Form& w = birth_form();
    EXPECT_TRUE(IsWindowVisible(main_form().hwnd()));
    EXPECT_EQ(GetWindow(w.hwnd(), GW_OWNER), main_form().hwnd());
    const BirthAnalysis a = analyse_birth(b);
    EXPECT_EQ(w[birth_window::kAnalysis].text(), a.analysis);
    Component& list = w[birth_window::kElementList];
    std::vector<std::string> rows;
    for (int i = 0; i < list.item_count(); ++i) rows.push_back(list.item_text(i));
    EXPECT_EQ(rows, a.element_rows);
    EXPECT_EQ(list.selected(), a.selected);
    EXPECT_EQ(w[birth_window::kMissingLabel].text(), a.label);
    EXPECT_EQ(w[birth_window::kMissingLabel].visible(), a.label_visible);
    EXPECT_EQ(w[birth_window::kAdvice].text(), a.advice);
    if (&b == &births[9]) {
      EXPECT_EQ(a.label, "五行缺： 金 火");
      pump_until([&] { return !GetUpdateRect(w.hwnd(), nullptr, FALSE); });
      save_png(capture_window(w.hwnd()), "birth_data");
      // A second click brings the open window to the front with the analysis it opened with.
      set_birth({"2020", "01", "01", "15", "30"});
      click_item_8();
      pump_pending();
      EXPECT_EQ(w[birth_window::kAnalysis].text(), a.analysis);
    }
    close_birth_window();
    EXPECT_TRUE(IsWindowVisible(main_form().hwnd()));
  }
}

TEST_F(BirthWindowTest, LeakLoop) {
  set_birth({"2022", "02", "04", "05", "30"});
  add_census_counter("memory DCs", [] { return static_cast<long>(bn::skin::memory_dc_count()); });
  add_census_counter("skinned windows", [] { return static_cast<long>(bn::skin::skin_window_table().size()); });
  add_census_counter("windows", [] { return thread_windows(); });
  add_census_counter("GDI handles", [] { return live_gdi_handles(); });
  add_census_counter("workers", [] { return static_cast<long>(bn::win32::live_workers()); });
  const auto round = [] {
    open_birth_data_window();
    ASSERT_TRUE(pump_until(analysis_shown));
    close_birth_window();
  };
  for (int i = 0; i < 3; ++i) round();
  LeakCheck check;
  const int rounds = leak_rounds("BN_BIRTH_LEAK_ROUNDS", 500);
  for (int i = 0; i < rounds; ++i) round();
  EXPECT_TRUE(check.finish(rounds));
  for (const char* c : {"memory DCs", "skinned windows", "windows", "GDI handles", "workers"}) {
    remove_census_counter(c);
  }
}

}  // namespace
}  // namespace bn::naming
