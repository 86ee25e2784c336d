// Export on the real main form, in the test's own process, with the dialogs and boxes
// recorded: 全部加入 on the first page, workbooks of the combination and poem lists written
// into scratch folders (copies of them and their expected tables are left under export/
// for the independent reader), every failure with its message and the earlier file kept,
// and the side box's text file.
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "platform/forms/forms.h"
#include "platform/text/files.h"
#include "platform/xls/workbook.h"
#include "shell/export.h"
#include "shell/globals.h"
#include "shell/main_form.h"
#include "shell/main_window.h"
#include "shell/main_window_logic.h"
#include "skin/memory_dc.h"
#include "skin/message_box.h"
#include "tests/shell/shell_environment.h"
#include "tests/support/support.h"

namespace bn::shell {
namespace {

using namespace bn::test;
using bn::forms::Component;
using Rows = std::vector<std::vector<std::string>>;
namespace fs = std::filesystem;
namespace rm = result_menus;

// The shell's set-up on a scratch program folder; the main window loaded once.
class ExportEnvironment : public ShellEnvironment {
 public:
  void SetUp() override {
    ShellEnvironment::SetUp();
    ASSERT_TRUE(load_main_window(false));
    main_window().form.on(bn::forms::Event::FirstActivated, [](bn::forms::EventArgs&) {});
    ASSERT_TRUE(pump_until([] { return IsWindowVisible(main_window().form.hwnd()) != 0; }));
  }
};
const auto* const environment = ::testing::AddGlobalTestEnvironment(new ExportEnvironment);

Component& part(const char* name) { return main_window().form[name]; }

// What the seams saw.
struct Seen {
  int dialogs = 0;
  std::vector<std::string> successes, failures;
};
Seen seen;
std::string chosen;  // the file the dialog double picks; "" cancels

void record_seams() {
  ExportSeams& s = export_seams();
  s.choose_file = [](Component& dialog) {
    ++seen.dialogs;
    if (chosen.empty()) return false;
    dialog.set_file_name(chosen);
    return true;
  };
  s.write_file = [](const std::string& path, std::string_view bytes) {
    return bn::text::write_file_replacing(path, bytes);
  };
  s.tell_success = [](const std::string& text) { seen.successes.push_back(text); };
  s.tell_failure = [](const std::string& text) { seen.failures.push_back(text); };
}

void command(const char* item) {
  SendMessageA(main_window().form.hwnd(), WM_COMMAND, MAKEWPARAM(part(item).command_id(), 0), 0);
  pump_pending();
}

std::string read(const std::string& path) {
  std::string bytes;
  bn::text::read_file(path, bytes);
  return bytes;
}

const std::vector<std::string> kTitles = {"序号", "名字", "汉字拼音", "汉字五行", "汉字笔画", "康熙笔画", "五格", "评分"};

void fill(Component& list, const Rows& rows) {
  list.clear_items();
  for (const auto& row : rows) {
    const int r = list.add_item(row[0]);
    for (std::size_t c = 1; c < row.size(); ++c) list.set_cell(r, static_cast<int>(c), row[c]);
  }
}

// Leaves the workbook and its expected table (the check script's form) under export/ in
// the test's build folder for the independent reader.
void leave_for_reader(const std::string& book, const std::string& name, const std::vector<std::string>& titles,
                      const Rows& rows) {
  fs::create_directories("export");
  fs::copy_file(fs_path(book), fs::path("export") / (name + ".xls"), fs::copy_options::overwrite_existing);
  std::string want = std::string("Sheet1") + '\x1e';
  for (std::size_t r = 0; r <= rows.size(); ++r) {
    for (const std::string& cell : r == 0 ? titles : rows[r - 1]) want += cell + '\x1f';
    want += '\x1e';
  }
  std::ofstream(fs::path("export") / (name + ".want"), std::ios::binary) << want;
}

class ExportTest : public ::testing::Test {
 protected:
  void SetUp() override {
    record_seams();
    seen = {};
    chosen.clear();
    for (const char* l : {"超级列表框1", "组合模式_超级列表框", "超级列表框诗词模式"}) part(l).clear_items();
    part(rm::kSideBox).set_text("");
    part("高级选择夹1").set_page(kPageNames);
  }
  ScratchDir dir_{"export"};
};

const Rows kPairRows = {{"1", "文浩宇", "wén hào yǔ ", "水-水-土", "4-10-6", "4-11-6", "5,15,17,7,21", "99"},
                        {"2", "李白's", "", "", "", "", "", "70"}};

TEST_F(ExportTest, FirstPageCollectsEveryRowEachTime) {
  for (const char* e : {"文浩宇【 99分】", "李白【 70分】", "王维【100分】"}) part("超级列表框1").add_item(e);
  command(rm::kAddAllItem);
  const std::string three = "文浩宇【 99分】\r\n李白【 70分】\r\n王维【100分】\r\n";
  EXPECT_EQ(part(rm::kSideBox).text(), three);
  command(rm::kAddAllItem);
  EXPECT_EQ(part(rm::kSideBox).text(), three + three);
  EXPECT_EQ(globals().seen_names.size(), 0u);
  // No rows: nothing; other pages: nothing either.
  part("超级列表框1").clear_items();
  command(rm::kAddAllItem);
  for (int page : {2, 3, 4, 5, 7}) {
    part("高级选择夹1").set_page(page);
    command(rm::kAddAllItem);
  }
  EXPECT_EQ(part(rm::kSideBox).text(), three + three);
  EXPECT_EQ(seen.dialogs, 0);
}

TEST_F(ExportTest, CombinationAndPoemListsToWorkbooks) {
  struct Case {
    int page;
    const char* list;
    const char* name;
    Rows rows;
  };
  const Case cases[] = {{kPageCombination, "组合模式_超级列表框", "combination", kPairRows},
                        {kPagePoems, "超级列表框诗词模式", "poems", {}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fill(part(c.list), c.rows);
    part("高级选择夹1").set_page(c.page);
    // Cancel writes nothing.
    seen = {};
    command(rm::kAddAllItem);
    EXPECT_EQ(seen.dialogs, 1);
    EXPECT_FALSE(fs::exists(fs_path(dir_.file(std::string(c.name) + ".xls"))));

    chosen = dir_.file(std::string(c.name) + ".xls");
    command(rm::kAddAllItem);
    EXPECT_EQ(seen.successes, std::vector<std::string>{"导出成功！"});
    EXPECT_TRUE(seen.failures.empty());
    ASSERT_EQ(read(chosen), *bn::xls::workbook_bytes(kTitles, c.rows));
    leave_for_reader(chosen, c.name, kTitles, c.rows);
    chosen.clear();
  }
  // Chosen columns, read apart from the menu.
  fill(part("组合模式_超级列表框"), kPairRows);
  const std::string book = dir_.file("chosen.xls");
  ASSERT_TRUE(export_list_to_excel(part("组合模式_超级列表框"), book, {7, 1}, "[Sheet1]"));
  leave_for_reader(book, "chosen", {"评分", "名字"}, {{"99", "文浩宇"}, {"70", "李白's"}});
}

TEST_F(ExportTest, FailuresAreToldAndKeepTheEarlierFile) {
  fill(part("组合模式_超级列表框"), kPairRows);
  part("高级选择夹1").set_page(kPageCombination);
  const std::string earlier = "earlier workbook";
  const auto attempt = [&](const std::string& file) {
    seen = {};
    chosen = file;
    command(rm::kAddAllItem);
    EXPECT_TRUE(seen.successes.empty());
    return seen.failures.size() == 1 ? seen.failures[0] : std::string("(") + std::to_string(seen.failures.size()) + ")";
  };

  // Held open by another program without delete sharing: the replace gives up.
  const std::string held = dir_.file("held.xls");
  ASSERT_TRUE(dir_.write("held.xls", earlier));
  {
    HANDLE h = CreateFileW(fs_path(held).c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(h, INVALID_HANDLE_VALUE);
    EXPECT_EQ(attempt(held), export_message(ExportProblem::cannot_write, held));
    CloseHandle(h);
  }
  EXPECT_EQ(read(held), earlier);

  // Marked read-only: refused before anything is written.
  const std::string locked = dir_.file("只读.xls");
  ASSERT_TRUE(dir_.write("只读.xls", earlier));
  ASSERT_TRUE(SetFileAttributesW(fs_path(locked).c_str(), FILE_ATTRIBUTE_READONLY));
  EXPECT_EQ(attempt(locked), export_message(ExportProblem::read_only, locked));
  EXPECT_EQ(read(locked), earlier);
  SetFileAttributesW(fs_path(locked).c_str(), FILE_ATTRIBUTE_NORMAL);

  // The folder is gone.
  const std::string gone = dir_.file("gone\\a.xls");
  EXPECT_EQ(attempt(gone), export_message(ExportProblem::cannot_write, gone));

  // A full disk: the writer fails.
  ASSERT_TRUE(dir_.write("full.xls", earlier));
  export_seams().write_file = [](const std::string&, std::string_view) { return false; };
  EXPECT_EQ(attempt(dir_.file("full.xls")), export_message(ExportProblem::cannot_write, dir_.file("full.xls")));
  EXPECT_EQ(read(dir_.file("full.xls")), earlier);
  record_seams();

  // A character the dialog could not keep.
  const std::string lost = dir_.file("?.xls");
  EXPECT_EQ(attempt(lost), export_message(ExportProblem::unusable_path, lost));

  std::vector<std::string> left;
  for (const auto& e : fs::directory_iterator(dir_.path())) left.push_back(gbk_path(e.path().filename()));
  std::sort(left.begin(), left.end());
  EXPECT_EQ(left, (std::vector<std::string>{"full.xls", "held.xls", "只读.xls"}));  // no temporary file
}

TEST_F(ExportTest, TheRealBoxesAnswered) {
  fill(part("超级列表框诗词模式"), kPairRows);
  part("高级选择夹1").set_page(kPagePoems);
  chosen = dir_.file("real.xls");
  export_seams().tell_success = [](const std::string& text) {
    bn::forms::message_box(main_window().form.hwnd(), text, "澜禾谷宝宝取名软件");
  };
  NextBoxAnswer answer;
  command(rm::kAddAllItem);
  EXPECT_TRUE(answer.answered());
  EXPECT_EQ(answer.text(), "导出成功！");
}

TEST_F(ExportTest, SideBoxToATextFile) {
  Component& box = part(rm::kSideBox);
  box.set_text("文浩宇【 99分】\r\n李白【 70分】\n");
  const std::string file = dir_.file("自选.txt");
  ASSERT_TRUE(dir_.write("自选.txt", "earlier"));

  // Cancel: nothing. Each click lands apart from the last, so none is a double click.
  const HWND button = part(rm::kExportButton).hwnd();
  const auto press = [button] {
    static int n = 0;
    RECT r{};
    GetClientRect(button, &r);
    click(button, 8 + 20 * (n++ % 4), r.bottom / 2);
  };
  press();
  ASSERT_TRUE(pump_until([] { return seen.dialogs == 1; }));
  EXPECT_EQ(read(file), "earlier");

  chosen = file;
  press();
  ASSERT_TRUE(pump_until([] { return seen.dialogs == 2; }));
  EXPECT_EQ(read(file), "文浩宇【 99分】\r\n李白【 70分】\n");
  EXPECT_TRUE(seen.failures.empty());

  // Characters GBK lacks: the file holds the box's GBK text, "?" for each.
  SetWindowTextW(box.hwnd(), L"\u6587\uac00\r\n");  // 文 and a Hangul syllable
  press();
  ASSERT_TRUE(pump_until([] { return seen.dialogs == 3; }));
  EXPECT_EQ(read(file), box.text());
  EXPECT_EQ(read(file), "文?\r\n");

  // A write that fails is told; the earlier file stays.
  seen.failures.clear();
  export_seams().write_file = [](const std::string&, std::string_view) { return false; };
  press();
  ASSERT_TRUE(pump_until([] { return seen.dialogs == 4; }));
  EXPECT_EQ(seen.failures, std::vector<std::string>{text_save_failed_message(file)});
  EXPECT_EQ(read(file), "文?\r\n");
}

// The program's failure box: skinned, over the main window.
void tell_failure_as_the_program() {
  export_seams().tell_failure = [](const std::string& text) {
    bn::skin::show_message_box(main_window().form.hwnd(), text, MB_OK | MB_ICONWARNING);
  };
}

TEST_F(ExportTest, TheRealFailureBoxOverTheMainWindow) {
  fill(part("组合模式_超级列表框"), kPairRows);
  part("高级选择夹1").set_page(kPageCombination);
  tell_failure_as_the_program();
  chosen = dir_.file("gone\\a.xls");
  // The screen is kept once the box has painted: export_failed.png.
  NextBoxAnswer answer(NextBoxAnswer::By::posted_ok, [](HWND box) {
    if (!painted_through(box)) return false;
    RECT r{};
    GetWindowRect(main_window().form.hwnd(), &r);
    save_png(capture_screen(r), "export_failed");
    return true;
  });
  command(rm::kAddAllItem);
  EXPECT_TRUE(answer.answered());
  EXPECT_EQ(answer.text(), export_message(ExportProblem::cannot_write, chosen));
}

// A round: the combination list to a workbook, the side box to a text file, and an export
// to a folder that is gone, its skinned box answered.
TEST_F(ExportTest, LeakLoop) {
  add_census_counter("memory DCs", [] { return static_cast<long>(bn::skin::memory_dc_count()); });
  add_census_counter("windows", [] { return thread_windows(); });
  add_census_counter("GDI handles", [] { return live_gdi_handles(); });
  add_census_counter("threads", [] { return process_threads(); });
  add_census_counter("handles", [] { return live_kernel_handles(); });
  fill(part("组合模式_超级列表框"), kPairRows);
  part(rm::kSideBox).set_text("文浩宇【 99分】\r\n");
  tell_failure_as_the_program();
  const std::string book = dir_.file("round.xls"), text = dir_.file("round.txt"), gone = dir_.file("gone\\a.xls");
  const auto round = [&] {
    part("高级选择夹1").set_page(kPageCombination);
    chosen = book;
    command(rm::kAddAllItem);
    chosen = text;
    save_saved_names_txt();
    chosen = gone;
    NextBoxAnswer answer;
    command(rm::kAddAllItem);
    ASSERT_TRUE(answer.answered());
  };
  for (int i = 0; i < 5; ++i) round();
  LeakCheck check;
  const int rounds = leak_rounds("BN_EXPORT_LEAK_ROUNDS");
  for (int i = 0; i < rounds; ++i) round();
  EXPECT_TRUE(check.finish(rounds));
  EXPECT_EQ(seen.successes.size(), static_cast<std::size_t>(5 + rounds));
  EXPECT_EQ(read(text), "文浩宇【 99分】\r\n");
  for (const char* c : {"memory DCs", "windows", "GDI handles", "threads", "handles"}) remove_census_counter(c);
}

}  // namespace
}  // namespace bn::shell
