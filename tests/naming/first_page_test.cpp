// The first page in the test's own process, on the real main form (the program folder and
// its database are scratch copies): 生成, 暂停, 继续 and 停止 through real clicks, the
// tracked generator, page changes stopping it, the limits, every refused input with its
// message box answered from a timer, the check boxes, and a leak loop.
#include <gtest/gtest.h>
#include <windows.h>

#include <commctrl.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "custom_controls/controls.h"
#include "custom_controls/services.h"
#include "gdiplus/gdiplus.h"
#include "naming/char_tables.h"
#include "naming/first_page.h"
#include "naming/name_entry.h"
#include "naming/name_pools.h"
#include "naming/naming_ui.h"
#include "naming/scoring.h"
#include "platform/forms/forms.h"
#include "platform/text/gbk.h"
#include "platform/text/system.h"
#include "platform/win32/window.h"
#include "shell/actions.h"
#include "shell/globals.h"
#include "shell/main_form.h"
#include "shell/main_window.h"
#include "shell/main_window_logic.h"
#include "shell/settings.h"
#include "skin/memory_dc.h"
#include "skin/services.h"
#include "skin/theme.h"
#include "tests/support/support.h"

namespace bn::naming {
namespace {

using namespace bn::test;
namespace fp = bn::shell::first_page;
namespace cc = bn::custom_controls;

ScratchDir* program_dir = nullptr;
// The scratch copy of the database, opened on the main window's connection.
bool open_database() { return shell::main_window().connection.open(program_dir->file("data.dll")); }

// Dispatches the messages waiting, at most a batch of them: while a generator runs its next
// tick is due again as soon as one ends, so "until the queue is empty" could last for ever
// (the program's own loop takes input and paint before timers).
void pump_some() {
  MSG msg;
  for (int n = 0; n < 64 && PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE); ++n) {
    if (msg.message == WM_QUIT) continue;
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
  }
}
int generation_ticks = 0;  // ticks of the four timers, counted around the program's handler

class FirstPageEnvironment : public ::testing::Environment {
 public:
  void SetUp() override {
    ASSERT_TRUE(bn::forms::init());
    shell::init_globals();
    cc::register_control_services();
    bn::skin::init_skin_engine();
    set_message_pump(pump_some);
    program_dir = new ScratchDir("first-page");
    std::filesystem::copy_file(fs_path(BN_TEST_DB_IMAGE), program_dir->path() / "data.dll");
    // The settings go under the program folder, which here is the build tree: with no data
    // folder there every settings write fails, as with a folder gone (generation runs on,
    // nothing said), and nothing is written into the build tree.
    ASSERT_FALSE(std::filesystem::exists(fs_path(bn::text::program_folder()) / "data"));
    install_naming_ui();
    const Generator generators[4] = {{Sex::male, 2}, {Sex::male, 3}, {Sex::female, 2}, {Sex::female, 3}};
    for (const Generator g : generators)
      shell::main_window().form.on(fp::kTimers[generator_index(g)], bn::forms::Event::TimerTick,
                                   [g](bn::forms::EventArgs&) {
                                     ++generation_ticks;
                                     tick_generator(g);
                                   });
    // Tests never seed from the clock.
    set_generation_seed_source([] { return 20261217u; });
    ASSERT_TRUE(shell::load_main_window(false));
    // The data files are the real program's business: the scratch copy is opened as is.
    shell::main_window().form.on(bn::forms::Event::FirstActivated, [](bn::forms::EventArgs&) {});
    ASSERT_TRUE(open_database());
    ASSERT_TRUE(pump_until([] {
      const HWND h = shell::main_window().form.hwnd();
      return IsWindowVisible(h) && !GetUpdateRect(h, nullptr, 0);
    }));
  }
  void TearDown() override {
    shell::main_window().form.destroy();
    pump_some();
    set_message_pump({});
    shell::release_globals();
    bn::gdiplus::gdiplus_shutdown();
    delete program_dir;
  }
};
const auto* const environment = ::testing::AddGlobalTestEnvironment(new FirstPageEnvironment);

bn::forms::Component& part(const char* name) { return shell::main_window().form[name]; }
bn::forms::Component& results() { return part(fp::kResults); }
int rows() { return results().item_count(); }
std::string caption() { return part(fp::kGenerate).text(); }
bool all_timers_stopped() {
  for (const char* t : fp::kTimers)
    if (part(t).period() != 0) return false;
  return true;
}
int running_timers() {
  int n = 0;
  for (const char* t : fp::kTimers) n += part(t).period() != 0;
  return n;
}

// The windows that got a left button release, seen as the thread's loop takes it.
std::set<HWND> released;
LRESULT CALLBACK note_release(int code, WPARAM wparam, LPARAM lparam) {
  const auto* msg = reinterpret_cast<const MSG*>(lparam);
  if (code == HC_ACTION && wparam == PM_REMOVE && msg->message == WM_LBUTTONUP) released.insert(msg->hwnd);
  return CallNextHookEx(nullptr, code, wparam, lparam);
}

// A real click on a push button or a check box of the main form, waited for until the
// control has handled the release (and with it the click).
void press(const char* name) {
  bn::forms::Component& c = part(name);
  // Each click lands 12 pixels from the last one: a skinned push button takes no part in a
  // double click, and two quick presses on one spot would make one.
  static int side = 1;
  side = -side;
  const HHOOK hook = SetWindowsHookExA(WH_GETMESSAGE, note_release, nullptr, GetCurrentThreadId());
  released.clear();
  click(c.hwnd(), c.width() / 2 + 6 * side, c.height() / 2);
  EXPECT_TRUE(pump_until([&] { return released.count(c.hwnd()) != 0; })) << name;
  UnhookWindowsHookEx(hook);
  pump_some();
}

// The message boxes a click brings up, answered from a timer inside their modal loop:
// their texts and captions, in order.
struct BoxAnswerer {
  static inline std::vector<std::pair<std::string, std::string>> seen;
  static inline std::set<HWND> answered;
  static void CALLBACK tick(HWND, UINT, UINT_PTR, DWORD) {
    HWND box = nullptr;
    while ((box = FindWindowExA(nullptr, box, "#32770", nullptr)) != nullptr) {
      if (GetWindowThreadProcessId(box, nullptr) != GetCurrentThreadId() || !IsWindowVisible(box)) continue;
      if (answered.count(box)) continue;
      answered.insert(box);
      char text[512] = {};
      GetDlgItemTextA(box, 0xFFFF, text, sizeof text);
      seen.emplace_back(text, bn::win32::window_text(box));
      PostMessageA(box, WM_COMMAND, IDOK, 0);
    }
  }
  BoxAnswerer() {
    seen.clear();
    timer_ = SetTimer(nullptr, 0, 20, tick);
  }
  ~BoxAnswerer() { KillTimer(nullptr, timer_); }
  UINT_PTR timer_;
};

struct Row {
  std::string name, score;
};
std::vector<Row> rows_from(int first) {
  std::vector<Row> out;
  for (int i = first; i < rows(); ++i) {
    const auto parts = read_name_entry(results().item_text(i));
    out.push_back(parts ? Row{parts->name, parts->score} : Row{results().item_text(i), ""});
  }
  return out;
}

class FirstPageTest : public ::testing::Test {
 protected:
  void SetUp() override {
    stop_generation();
    shell::globals().generation_stop_flag = false;
    results().clear_items();
    part(fp::kPages).set_page(shell::kPageNames);
    part(fp::kSurnameBox).set_text("李");
    part(fp::kMale).set_checked(true);
    part(fp::kFemale).set_checked(false);
    part(fp::kLength).set_text("三字");
    for (const char* box : {fp::kSecondLimit, fp::kThirdLimit, fp::kFixedChar, fp::kMinimum}) {
      part(box).set_checked(false);
    }
    for (int i = 0; i < 5; ++i) {
      part(fp::kSecondRow[i]).set_checked(i == 0);
      part(fp::kThirdRow[i]).set_checked(i == 0);
    }
    toggle_second_char_limit();
    toggle_third_char_limit();
    toggle_fixed_char();
    part(fp::kFixedText).set_text("玉");
    part(fp::kFixedPosition).set_text("2");
    part(fp::kMinimumText).set_text("90");
    pump_some();
  }
  void TearDown() override { stop_generation(); }

  // 生成 pressed, then waited for `count` rows.
  static void start_and_wait(int count) {
    press(fp::kGenerate);
    ASSERT_EQ(caption(), "暂停");
    ASSERT_TRUE(pump_until([&] { return rows() >= count; }, 30000)) << rows();
  }
};

TEST_F(FirstPageTest, GeneratePauseContinueStop) {
  start_and_wait(12);
  EXPECT_EQ(running_timers(), 1);
  EXPECT_EQ(part(fp::kTimers[1]).period(), 30);
  EXPECT_EQ(shell::globals().current_surname, "李");

  press(fp::kGenerate);  // 暂停
  EXPECT_EQ(caption(), "继续");
  EXPECT_TRUE(all_timers_stopped());
  pump_some();
  const int paused = rows();
  pump_some();
  pump_some();
  EXPECT_EQ(rows(), paused);

  press(fp::kGenerate);  // 继续
  EXPECT_EQ(caption(), "暂停");
  EXPECT_TRUE(pump_until([&] { return rows() >= paused + 5; }, 30000));
  EXPECT_GT(rows(), paused);  // the list is kept

  press(fp::kStop);
  EXPECT_EQ(caption(), "生成");
  EXPECT_TRUE(all_timers_stopped());
  EXPECT_TRUE(shell::globals().generation_stop_flag);
  EXPECT_TRUE(part(fp::kGenerate).enabled());

  std::set<std::string> names;
  for (const Row& r : rows_from(0)) {
    EXPECT_EQ(r.name.size(), 6u) << r.name;
    EXPECT_EQ(r.name.substr(0, 2), "李");
    EXPECT_EQ(r.score, score_name(r.name, sancai_source())) << r.name;
    EXPECT_TRUE(names.insert(r.name).second) << r.name << " listed twice";
    EXPECT_TRUE(shell::globals().seen_names.contains(r.name));
  }
  // A new 生成 clears the list.
  press(fp::kGenerate);
  EXPECT_LE(rows(), 1);
  press(fp::kStop);
}

TEST_F(FirstPageTest, TwoCharacterNamesMayRepeatAndComeFromThePool) {
  part(fp::kLength).set_text("二字");
  part(fp::kFemale).set_checked(true);
  part(fp::kMale).set_checked(false);
  start_and_wait(10);
  EXPECT_EQ(part(fp::kTimers[2]).period(), 30);
  press(fp::kStop);
  for (const Row& r : rows_from(0)) {
    ASSERT_EQ(r.name.size(), 4u);
    EXPECT_TRUE(text::contains_text(female_name_pool(), r.name.substr(2))) << r.name;
  }
}

TEST_F(FirstPageTest, PauseAndContinueActOnTheTrackedGenerator) {
  start_and_wait(5);
  // The sex changed mid-run: 暂停 stops the boy generator, nothing runs.
  part(fp::kFemale).set_checked(true);
  part(fp::kMale).set_checked(false);
  press(fp::kGenerate);
  EXPECT_TRUE(all_timers_stopped());
  const int paused = rows();
  press(fp::kGenerate);  // 继续: the boy generator again
  EXPECT_EQ(running_timers(), 1);
  EXPECT_EQ(part(fp::kTimers[1]).period(), 30);
  ASSERT_TRUE(pump_until([&] { return rows() >= paused + 20; }, 30000));
  press(fp::kStop);
  for (const Row& r : rows_from(0)) {
    EXPECT_TRUE(text::contains_text(male_name_pool(), r.name.substr(2, 2))) << r.name;
    EXPECT_TRUE(text::contains_text(male_name_pool(), r.name.substr(4, 2))) << r.name;
  }
}

TEST_F(FirstPageTest, EveryPageChangeStopsIt) {
  // The user's: the tab row lies under the details group, so the keys turn it.
  start_and_wait(3);
  part(fp::kPages).set_focus();
  press_key(VK_RIGHT);
  ASSERT_TRUE(pump_until([] { return part(fp::kPages).page() == 1; }));
  EXPECT_TRUE(all_timers_stopped());
  EXPECT_EQ(caption(), "生成");
  EXPECT_FALSE(shell::globals().generation_stop_flag);  // the poem mode's flag is untouched
  EXPECT_EQ(generation_control().state(), GenerationState::idle);

  // The program's: a navigation item.
  shell::nav_select(1);
  ASSERT_EQ(part(fp::kPages).page(), 0);
  start_and_wait(3);
  const RECT r = cc::nav_bar_object.get_item_rect(3);
  click(cc::nav_bar_object.window(), (r.left + r.right) / 2, (r.top + r.bottom) / 2);
  ASSERT_TRUE(pump_until([] { return part(fp::kPages).page() == 3; }));
  EXPECT_TRUE(all_timers_stopped());
  EXPECT_EQ(caption(), "生成");
  const int count = rows();
  pump_some();
  EXPECT_EQ(rows(), count);
  shell::nav_select(1);
}

TEST_F(FirstPageTest, LimitsHoldOnEveryListedName) {
  // 金 second, 水 third, ticked by clicks.
  press(fp::kSecondLimit);
  press(fp::kThirdLimit);
  EXPECT_TRUE(part(fp::kSecondRow[0]).enabled());
  press(fp::kSecondRow[0]);
  press(fp::kThirdRow[2]);
  start_and_wait(15);
  press(fp::kStop);
  for (const Row& r : rows_from(0)) {
    EXPECT_EQ(element_of_char(r.name.substr(2, 2)), "金") << r.name;
    EXPECT_EQ(element_of_char(r.name.substr(4, 2)), "水") << r.name;
    EXPECT_TRUE(text::contains_text(male_name_pool(), r.name.substr(2, 2))) << r.name;
  }
  // A girl run after the boy run draws girl characters only.
  part(fp::kFemale).set_checked(true);
  part(fp::kMale).set_checked(false);
  start_and_wait(15);
  press(fp::kStop);
  for (const Row& r : rows_from(0)) {
    EXPECT_TRUE(text::contains_text(female_name_pool(), r.name.substr(2, 2))) << r.name;
    EXPECT_TRUE(text::contains_text(female_name_pool(), r.name.substr(4, 2))) << r.name;
  }
  press(fp::kSecondLimit);
  press(fp::kThirdLimit);

  // 玉 at 2; then at 3 with the minimum 90 (李玉 and any boy's character never score
  // above 90, 69 of the 540 李…玉 do).
  press(fp::kFixedChar);
  for (const char* position : {"2", "3"}) {
    if (position[0] == '3') press(fp::kMinimum);
    part(fp::kFixedPosition).set_text(position);
    start_and_wait(4);
    press(fp::kStop);
    for (const Row& r : rows_from(0)) {
      EXPECT_EQ(r.name.substr(position[0] == '2' ? 2 : 4, 2), "玉") << r.name;
      if (position[0] == '3') {
        EXPECT_GT(text::text_to_number(r.score), 90) << r.name;
      }
    }
  }
  save_png(capture_window(shell::main_window().form.hwnd()), "first_page");
}

// A limit ticked mid-run draws from the buckets of the run's own pool, never from ones
// left by another fill.
TEST_F(FirstPageTest, ALimitTickedMidRunUsesTheRunsPool) {
  for (const char* bucket : fp::kBuckets) part(bucket).set_text("诗词");
  part(fp::kFemale).set_checked(true);
  part(fp::kMale).set_checked(false);
  start_and_wait(2);
  press(fp::kThirdLimit);
  const int from = rows();
  ASSERT_TRUE(pump_until([&] { return rows() >= from + 10; }, 30000));
  press(fp::kStop);
  for (const Row& r : rows_from(from)) {
    ASSERT_EQ(r.name.size(), 6u);
    EXPECT_EQ(element_of_char(r.name.substr(4, 2)), "金") << r.name;
    EXPECT_TRUE(text::contains_text(female_name_pool(), r.name.substr(4, 2))) << r.name;
  }
  press(fp::kThirdLimit);
}

TEST_F(FirstPageTest, BadFamilyNamesAreRefused) {
  const char* const bad[] = {"", "a", "李李", "、", "Ａ", " 李", "李 ", "\xAA\xA1"};
  for (const char* surname : bad) {
    SCOPED_TRACE(surname);
    shell::globals().current_surname = "王";
    part(fp::kSurnameBox).set_text(surname);
    results().add_item("旧【 50分】");
    const int before = rows();
    BoxAnswerer boxes;
    press(fp::kGenerate);
    ASSERT_TRUE(pump_until([] { return !BoxAnswerer::seen.empty(); }));
    EXPECT_EQ(BoxAnswerer::seen.front().first, "请正确输入姓氏");
    EXPECT_EQ(BoxAnswerer::seen.front().second, "姓氏错误");
    EXPECT_TRUE(pump_until([] { return GetFocus() == part(fp::kSurnameBox).hwnd(); }));
    EXPECT_EQ(shell::globals().current_surname, "王");
    EXPECT_EQ(rows(), before);
    EXPECT_TRUE(all_timers_stopped());
    EXPECT_EQ(caption(), "生成");
  }
  // While running, 暂停 pauses whatever the box holds.
  part(fp::kSurnameBox).set_text("李");
  start_and_wait(1);
  part(fp::kSurnameBox).set_text("ab");
  press(fp::kGenerate);
  EXPECT_EQ(caption(), "继续");
  EXPECT_TRUE(all_timers_stopped());
}

TEST_F(FirstPageTest, BadFixedCharacterMinimumAndDatabase) {
  press(fp::kFixedChar);
  for (const char* fixed : {"", "玉玉", "a", "、"}) {
    SCOPED_TRACE(fixed);
    part(fp::kFixedText).set_text(fixed);
    BoxAnswerer boxes;
    press(fp::kGenerate);
    ASSERT_TRUE(pump_until([] { return !BoxAnswerer::seen.empty(); }));
    EXPECT_EQ(BoxAnswerer::seen.front().first, "请正确输入限定字");
    EXPECT_EQ(BoxAnswerer::seen.front().second, "限定字错误");
    EXPECT_TRUE(pump_until([] { return GetFocus() == part(fp::kFixedText).hwnd(); }));
    EXPECT_TRUE(all_timers_stopped());
    EXPECT_EQ(caption(), "生成");
  }
  // Two characters ask for no fixed character.
  part(fp::kLength).set_text("二字");
  start_and_wait(2);
  press(fp::kStop);
  part(fp::kLength).set_text("三字");
  // Edited mid-run: the ticks list nothing until it is one character again.
  part(fp::kFixedText).set_text("玉");
  start_and_wait(2);
  part(fp::kFixedText).set_text("玉a");
  pump_some();
  const int count = rows();
  int ticks = generation_ticks;
  ASSERT_TRUE(pump_until([&] { return generation_ticks > ticks + 20; }, 30000));
  EXPECT_EQ(rows(), count);
  press(fp::kStop);
  part(fp::kFixedText).set_text("玉");
  press(fp::kFixedChar);

  // A minimum that is not a number counts as 0; 100 lists nothing, quietly.
  press(fp::kMinimum);
  part(fp::kMinimumText).set_text("");
  start_and_wait(3);
  press(fp::kStop);
  part(fp::kMinimumText).set_text("100");
  BoxAnswerer boxes;
  press(fp::kGenerate);
  ticks = generation_ticks;
  ASSERT_TRUE(pump_until([&] { return generation_ticks > ticks + 20; }, 30000));
  EXPECT_EQ(rows(), 0);
  EXPECT_EQ(caption(), "暂停");
  press(fp::kStop);
  EXPECT_TRUE(BoxAnswerer::seen.empty());
  press(fp::kMinimum);

  // No database: the message names the file and nothing starts.
  shell::main_window().connection.close();
  press(fp::kGenerate);
  ASSERT_TRUE(pump_until([] { return !BoxAnswerer::seen.empty(); }));
  EXPECT_EQ(BoxAnswerer::seen.front().first,
            "数据库文件无法打开：" + bn::text::program_folder() + "\\data\\data.dll\n无法为名字评分。");
  EXPECT_TRUE(all_timers_stopped());
  EXPECT_EQ(caption(), "生成");
  ASSERT_TRUE(open_database());
}

// No settings file can be written here (see the environment): generation runs on, the box
// keeps the name, nothing is said.
TEST_F(FirstPageTest, ASettingsFileThatCannotBeWrittenChangesNothing) {
  BoxAnswerer boxes;
  start_and_wait(3);
  press(fp::kStop);
  EXPECT_TRUE(BoxAnswerer::seen.empty());
  EXPECT_EQ(part(fp::kSurnameBox).text(), "李");
  EXPECT_EQ(shell::globals().current_surname, "李");
}

TEST_F(FirstPageTest, CheckBoxesEnableTheirControls) {
  const auto row_enabled = [](const char* const (&row)[5]) {
    int n = 0;
    for (const char* r : row) n += part(r).enabled();
    return n;
  };
  EXPECT_EQ(row_enabled(fp::kSecondRow), 0);
  EXPECT_EQ(row_enabled(fp::kThirdRow), 0);
  EXPECT_FALSE(part(fp::kFixedPosition).enabled());
  EXPECT_FALSE(part(fp::kFixedText).enabled());
  press(fp::kSecondLimit);
  EXPECT_EQ(row_enabled(fp::kSecondRow), 5);
  EXPECT_EQ(row_enabled(fp::kThirdRow), 0);
  press(fp::kThirdLimit);
  EXPECT_EQ(row_enabled(fp::kThirdRow), 5);
  press(fp::kFixedChar);
  EXPECT_TRUE(part(fp::kFixedPosition).enabled());
  EXPECT_TRUE(part(fp::kFixedText).enabled());
  press(fp::kSecondLimit);
  press(fp::kThirdLimit);
  press(fp::kFixedChar);
  EXPECT_EQ(row_enabled(fp::kSecondRow) + row_enabled(fp::kThirdRow), 0);
  EXPECT_FALSE(part(fp::kFixedText).enabled());
}

TEST_F(FirstPageTest, GeneratingLeavesNothingBehind) {
  add_census_counter("memory DCs", [] { return static_cast<long>(bn::skin::memory_dc_count()); });
  add_census_counter("handles", [] {
    DWORD n = 0;
    GetProcessHandleCount(GetCurrentProcess(), &n);
    return static_cast<long>(n);
  });
  add_census_counter("live GDI handles", [] { return live_gdi_handles(); });
  add_census_counter("windows", [] { return thread_windows(); });
  const auto round = [] {
    press(fp::kGenerate);
    ASSERT_TRUE(pump_until([] { return rows() >= 10; }, 30000));
    press(fp::kGenerate);
    press(fp::kGenerate);
    ASSERT_TRUE(pump_until([] { return rows() >= 20; }, 30000));
    press(fp::kStop);
    ASSERT_TRUE(all_timers_stopped());
  };
  for (int i = 0; i < 5; ++i) round();
  LeakCheck check;
  const int rounds = leak_rounds("BN_FIRST_PAGE_ROUNDS");
  for (int i = 0; i < rounds; ++i) round();
  EXPECT_TRUE(check.finish(rounds));
  EXPECT_TRUE(all_timers_stopped());
  remove_census_counter("memory DCs");
  remove_census_counter("handles");
  remove_census_counter("live GDI handles");
  remove_census_counter("windows");
}

}  // namespace
}  // namespace bn::naming
