// The pages 取小名 and 取英文名 on the real main form in the test's own process: the three
// nickname lists filled by the worker while 生成 and 自定义测算 wait, a worker ended with the
// window, the typed rating and its family-name check, the copy, the English lists by sex,
// their pictures, and a leak loop.
#include <windows.h>

#include <commctrl.h>

#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "naming/char_tables.h"
#include "naming/english_names.h"
#include "naming/nicknames.h"
#include "naming/nicknames_ui.h"
#include "naming/scoring.h"
#include "platform/text/gbk.h"
#include "platform/text/ini.h"
#include "platform/win32/worker.h"
#include "shell/globals.h"
#include "shell/main_window.h"
#include "shell/main_window_logic.h"
#include "shell/settings.h"
#include "skin/memory_dc.h"
#include "tests/naming/first_page_fixture.h"
#include "tests/support/support.h"

namespace bn::naming::first_page_test {
namespace {

using namespace bn::test;
using bn::forms::Component;

constexpr const char* kPatterns[3] = {"单选框AA型", "单选框小A型", "单选框A儿型"};
constexpr const char* kEvaluate = "按钮自定义测算";
constexpr const char* kTyped = "编辑框自定义测算";
constexpr const char* kList = "超级列表框取小名";
constexpr const char* kEnglishList = "超级列表框取英文名";

Component& nicknames() { return part(kList); }
bool buttons_enabled() { return part(fp::kGenerate).enabled() && part(kEvaluate).enabled(); }
bool buttons_disabled() { return !part(fp::kGenerate).enabled() && !part(kEvaluate).enabled(); }

NicknameRow row_of(Component& list, int row) {
  NicknameRow cells;
  for (int c = 0; c < kNicknameColumns; ++c) cells.push_back(list.cell(row, c));
  return cells;
}

std::vector<std::string> items_of(Component& list) {
  std::vector<std::string> items;
  for (int i = 0; i < list.item_count(); ++i) items.push_back(list.item_text(i));
  return items;
}

void choose_pattern(int pattern) {
  for (int i = 0; i < 3; ++i) part(kPatterns[i]).set_checked(i == pattern);
}

// A filled list of the pattern (0 AA, 1 小A, 2 A儿): every row is 文 plus two characters of
// the pattern, rated by the lookups.
void expect_rows(int pattern, int count) {
  ASSERT_EQ(nicknames().item_count(), count);
  for (int i = 0; i < count; ++i) {
    const NicknameRow row = row_of(nicknames(), i);
    const auto chars = bn::text::chars_of(row[1]);
    ASSERT_EQ(chars.size(), 2u) << i;
    const bool shaped = pattern == 0 ? chars[0] == chars[1] : pattern == 1 ? chars[0] == "小" : chars[1] == "儿";
    EXPECT_TRUE(shaped) << i << ": " << row[1];
    const int a = stroke_count(chars[0]), b = stroke_count(chars[1]), n = 4 + a + b;
    const NicknameRow expected{std::to_string(i + 1), row[1], pinyin_of_text(row[1], true),
                               element_of_char(chars[0]) + " " + element_of_char(chars[1]),
                               std::to_string(a) + "+" + std::to_string(b) + "=" + std::to_string(a + b),
                               std::string(number81_text(n)), grid_luck(std::to_string(n))};
    ASSERT_EQ(row, expected) << i;
  }
}

// Double-clicks the row (-1: the list's empty part below its rows).
void double_click_row(int row) {
  const HWND list = nicknames().hwnd();
  RECT r{};
  if (row >= 0) {
    ListView_GetItemRect(list, row, &r, LVIR_LABEL);
  } else {
    GetClientRect(list, &r);
    r.top = r.bottom - 30;
    r.bottom -= 10;
  }
  const int x = r.left + 8, y = (r.top + r.bottom) / 2;
  move_mouse_to(list, x, y);
  mouse_down();
  mouse_up();
  mouse_down();
  mouse_up();
  settle_input();
}

class NicknamePagesTest : public FirstPageTest {
 protected:
  void SetUp() override {
    FirstPageTest::SetUp();
    part(fp::kSurnameBox).set_text("文");
    shell::globals().current_surname = "文";
    part(fp::kPages).set_page(shell::kPageNicknames);
    choose_pattern(0);
    part(kTyped).set_text("");
    nicknames().clear_items();
    pump_pending();
  }
  void TearDown() override {
    end_nickname_run();
    FirstPageTest::TearDown();
  }
  // 生成 on page 7, pressed with the mouse or called; waited for until both buttons are back.
  static void fill(int pattern, bool by_mouse) {
    choose_pattern(pattern);
    if (by_mouse) {
      press(fp::kGenerate);
    } else {
      generate_names();
      EXPECT_TRUE(buttons_disabled());
      EXPECT_EQ(nicknames().item_count(), 0);
    }
    ASSERT_TRUE(pump_until(buttons_enabled, 60000));
    EXPECT_FALSE(nickname_fill_running());
  }
  static void evaluate(const std::string& typed) {
    part(kTyped).set_text(typed);
    press(kEvaluate);
  }
};

TEST_F(NicknamePagesTest, EachPatternFillsItsRowsOnTheInterfaceThread) {
  const std::string trace = trace_of("forms", [] {
    fill(0, true);
    expect_rows(0, 360);
    fill(1, false);
    expect_rows(1, 300);
    fill(2, false);
    expect_rows(2, 300);
  });
  EXPECT_EQ(trace.find("off the user-interface thread"), std::string::npos) << trace;
  EXPECT_EQ(shell::globals().current_surname, "文");

  // No pattern chosen: nothing runs, both buttons stay.
  for (const char* radio : kPatterns) part(radio).set_checked(false);
  generate_names();
  EXPECT_TRUE(buttons_enabled());
  EXPECT_EQ(nicknames().item_count(), 300);
  EXPECT_FALSE(nickname_fill_running());

  // A family name that is not one Chinese character: the message, nothing else.
  for (const char* surname : {"", "ab", "文王"}) {
    choose_pattern(0);
    part(fp::kSurnameBox).set_text(surname);
    BoxAnswerer answer;
    press(fp::kGenerate);
    ASSERT_TRUE(pump_until([] { return !BoxAnswerer::seen.empty(); })) << surname;
    EXPECT_EQ(BoxAnswerer::seen[0], std::make_pair(std::string("请正确输入姓氏"), std::string("姓氏错误")));
    EXPECT_EQ(nicknames().item_count(), 300);
    EXPECT_EQ(shell::globals().current_surname, "文");
    EXPECT_TRUE(buttons_enabled());
  }
}

TEST_F(NicknamePagesTest, TypedNicknameIsRatedAfterTheFamilyNameCheck) {
  fill(0, false);
  // The first press shows the box, gives it the focus and clears the list.
  part(kTyped).set_visible(false);
  press(kEvaluate);
  EXPECT_TRUE(part(kTyped).visible());
  EXPECT_EQ(GetFocus(), part(kTyped).hwnd());
  EXPECT_EQ(nicknames().item_count(), 0);

  evaluate("贝贝");
  ASSERT_EQ(nicknames().item_count(), 1);
  EXPECT_EQ(row_of(nicknames(), 0), *rate_typed_nickname("贝贝", "文"));
  EXPECT_EQ(nicknames().cell(0, 4), "7+7=14");
  evaluate("Tom");
  ASSERT_EQ(nicknames().item_count(), 1);
  EXPECT_EQ(row_of(nicknames(), 0), (NicknameRow{"1", "Tom", pinyin_of_text("Tom", true), "", "", "", ""}));

  // A family name no table reads as one character: the message; the surname and list stay.
  part(fp::kSurnameBox).set_text("ab");
  {
    BoxAnswerer answer;
    evaluate("贝");
    ASSERT_TRUE(pump_until([] { return !BoxAnswerer::seen.empty(); }));
    EXPECT_EQ(BoxAnswerer::seen[0], std::make_pair(std::string("请正确输入姓氏"), std::string("姓氏错误")));
  }
  ASSERT_TRUE(pump_until([] { return GetFocus() == part(fp::kSurnameBox).hwnd(); }));
  EXPECT_EQ(shell::globals().current_surname, "文");
  EXPECT_EQ(nicknames().item_count(), 1);
  EXPECT_EQ(nicknames().cell(0, 1), "Tom");

  // An empty box clears the list and adds nothing.
  part(fp::kSurnameBox).set_text("李");
  evaluate("");
  EXPECT_EQ(nicknames().item_count(), 0);
  EXPECT_EQ(shell::globals().current_surname, "文");
}

TEST_F(NicknamePagesTest, DoubleClickCopiesTheRowOrLeavesTheClipboard) {
  evaluate("贝贝");
  ASSERT_EQ(nicknames().item_count(), 1);
  bn::forms::set_clipboard_text("marker");
  nicknames().set_selected(-1);
  double_click_row(-1);
  EXPECT_EQ(bn::forms::clipboard_text(), "marker");

  nicknames().set_selected(0);
  double_click_row(0);
  const std::string expected = nickname_copy_text(*rate_typed_nickname("贝贝", "文"));
  ASSERT_TRUE(pump_until([&] { return bn::forms::clipboard_text() == expected; }));
  EXPECT_EQ(clipboard_unicode_text(), expected);
  EXPECT_EQ(thread_message_box(), nullptr);
}

TEST_F(NicknamePagesTest, EnglishNamesFollowTheSexAndTheFamilyName) {
  part(fp::kPages).set_page(shell::kPageEnglish);
  const auto expect_lines = [](std::string_view names, char key) {
    const auto expected = filter_english_names(names, key);
    ASSERT_FALSE(expected.empty());
    EXPECT_EQ(items_of(part(kEnglishList)), expected);
  };
  press(fp::kGenerate);
  expect_lines(english_male_names(), 'W');
  part(fp::kMale).set_checked(false);
  part(fp::kFemale).set_checked(true);
  press(fp::kGenerate);
  expect_lines(english_female_names(), 'W');
  part(fp::kSurnameBox).set_text("欧");
  press(fp::kGenerate);
  expect_lines(english_female_names(), 'O');
  part(fp::kSurnameBox).set_text("文");
  press(fp::kGenerate);
  ASSERT_TRUE(pump_until([] { return painted_through(shell::main_window().form.hwnd()); }));
  EXPECT_FALSE(save_png(capture_window(shell::main_window().form.hwnd()), "english_names").empty());

  // Reached only by a direct call: an empty family name asks for one, the focus on its box.
  part(fp::kSurnameBox).set_text("");
  BoxAnswerer answer;
  list_english_names();
  ASSERT_EQ(BoxAnswerer::seen.size(), 1u);
  EXPECT_EQ(BoxAnswerer::seen[0].first, "请输入姓名");
  EXPECT_TRUE(pump_until([] { return GetFocus() == part(fp::kSurnameBox).hwnd(); })) << GetFocus();
  expect_lines(english_female_names(), 'W');
}

TEST_F(NicknamePagesTest, FilledPagePicture) {
  fill(0, false);
  part(kTyped).set_text("贝贝");
  part(kTyped).set_visible(true);
  nicknames().ensure_visible(0);
  ASSERT_TRUE(pump_until([] { return painted_through(shell::main_window().form.hwnd()); }));
  EXPECT_FALSE(save_png(capture_window(shell::main_window().form.hwnd()), "nicknames").empty());
}

// Three nickname lists, a typed rating, a copy and an English list a round.
TEST_F(NicknamePagesTest, RoundsLeaveNothingBehind) {
  const std::pair<const char*, std::function<long()>> counters[] = {
      {"memory DCs", [] { return static_cast<long>(bn::skin::memory_dc_count()); }},
      {"live GDI handles", live_gdi_handles},
      {"windows", thread_windows},
      {"threads", process_threads},
      {"workers", [] { return static_cast<long>(bn::win32::live_workers()); }},
  };
  for (const auto& [name, count] : counters) add_census_counter(name, count);
  const auto round = [] {
    part(fp::kPages).set_page(shell::kPageNicknames);
    for (int pattern = 0; pattern < 3; ++pattern) fill(pattern, false);
    evaluate("贝贝");
    nicknames().set_selected(0);
    copy_nickname_row();
    part(fp::kPages).set_page(shell::kPageEnglish);
    generate_names();
    pump_pending();
  };
  round();
  LeakCheck check;
  const int rounds = leak_rounds("BN_NICKNAME_ROUNDS", 200);
  for (int i = 0; i < rounds; ++i) round();
  EXPECT_TRUE(check.finish(rounds));
  for (const auto& [name, count] : counters) remove_census_counter(name);
}

// 生成 leaves the box's family name in the settings file, also when the file was given
// another name behind the program's back (another copy of it, or a hand edit). The data
// folder is made for this test alone: the others run with none, every settings write failing.
TEST_F(NicknamePagesTest, GenerateLeavesTheFamilyNameInTheSettingsFile) {
  const std::filesystem::path data = fs_path(bn::forms::program_folder()) / "data";
  ASSERT_TRUE(std::filesystem::create_directory(data));
  struct Gone {
    std::filesystem::path folder;
    ~Gone() { std::filesystem::remove_all(folder); }
  } gone{data};
  const std::string file = shell::settings_file(bn::forms::program_folder());
  const auto saved = [&] { return bn::text::ini_read(file, "编辑框", "编辑框_姓1"); };
  for (const int page : {shell::kPageNicknames, shell::kPageEnglish}) {
    SCOPED_TRACE(page);
    part(fp::kPages).set_page(page);
    for (const char* before : {"李", "文"}) {
      ASSERT_TRUE(bn::text::ini_write(file, "编辑框", "编辑框_姓1", before));
      press(fp::kGenerate);
      ASSERT_TRUE(pump_until(buttons_enabled, 60000));
      EXPECT_EQ(saved(), "文") << before;
      EXPECT_EQ(part(fp::kSurnameBox).text(), "文");
    }
  }
}

// Last: the main window destroyed right after a fill starts, before any pumping. Nothing
// lands, the worker is gone, and the window loads again with the pages working.
TEST_F(NicknamePagesTest, WindowDestroyedWhileAFillStarts) {
  const long threads = process_threads();
  const std::string trace = trace_of("forms", [] {
    generate_names();
    EXPECT_TRUE(nickname_fill_running());
    shell::main_window().form.destroy();
  });
  EXPECT_EQ(bn::win32::live_workers(), 0);
  EXPECT_FALSE(nickname_fill_running());
  EXPECT_TRUE(pump_until([&] { return process_threads() <= threads; }, 30000)) << process_threads();
  EXPECT_EQ(trace.find("off the user-interface thread"), std::string::npos) << trace;
  pump_pending();

  ASSERT_TRUE(shell::load_main_window(false));
  ASSERT_TRUE(open_database());
  pump_pending();
  EXPECT_EQ(nicknames().item_count(), 0);
  EXPECT_TRUE(buttons_enabled());
  part(fp::kSurnameBox).set_text("文");
  part(fp::kPages).set_page(shell::kPageNicknames);
  fill(1, false);
  expect_rows(1, 300);
}

}  // namespace
}  // namespace bn::naming::first_page_test
