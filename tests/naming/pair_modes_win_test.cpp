// The combination mode (组合模式) and the poem mode (诗词模式) on the real main form, the
// database a scratch copy: 生成 through real clicks, the rows against the portable ones,
// 停止 mid-run, bad input, the main window destroyed mid-run, and a leak loop.
#include "tests/naming/first_page_fixture.h"

#include <windows.h>

#include <atomic>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "naming/first_page.h"
#include "naming/naming_ui.h"
#include "naming/pair_modes.h"
#include "naming/pair_modes_ui.h"
#include "platform/win32/worker.h"
#include "shell/globals.h"
#include "shell/held_drawing.h"
#include "shell/main_window.h"
#include "shell/main_window_logic.h"
#include "shell/poem_browser.h"
#include "tests/support/support.h"

namespace bn::naming::first_page_test {
namespace {

using namespace bn::test;
namespace pp = bn::shell::poem_page;

constexpr const char* kNamesBox = "编辑框名字";
constexpr const char* kPairList = "组合模式_超级列表框";
constexpr const char* kDefaultChars = "圣诚杰泽鹤轩辉皓君玮豪博鼎楷国益佑天南泰宇";

bn::forms::Component& pair_list() { return part(kPairList); }
bn::forms::Component& poem_list() { return part(pp::kPoemResultList); }
bool generate_enabled() { return part(fp::kGenerate).enabled(); }

NameRow row_of(bn::forms::Component& list, int row) {
  NameRow r;
  for (int c = 0; c < 8; ++c) r[static_cast<std::size_t>(c)] = list.cell(row, c);
  return r;
}

// The list's rows equal the portable rows of the pairs, numbered from 1.
void expect_rows(bn::forms::Component& list, const std::string& surname, const std::vector<std::string>& chars,
                 int count = -1) {
  PairCursor names(surname, chars);
  const int expected = count < 0 ? static_cast<int>(names.total()) : count;
  ASSERT_EQ(list.item_count(), expected);
  for (int i = 0; i < expected; ++i) {
    const auto name = names.next();
    ASSERT_TRUE(name);
    ASSERT_EQ(row_of(list, i), name_row(static_cast<std::size_t>(i) + 1, *name, sancai_source())) << i;
  }
}

// Scores on the program's source, each lookup held a while, and notes a lookup made while
// the main connection was closed.
class SlowSancai : public SancaiSource {
 public:
  explicit SlowSancai(int hold_ms) : hold_ms_(hold_ms) {}
  std::optional<SancaiRow> find_sancai(std::string_view title) override {
    ++lookups;
    if (!shell::main_window().connection.is_open()) ++after_close;
    if (hold_ms_) Sleep(static_cast<DWORD>(hold_ms_));
    return sancai_source().find_sancai(title);
  }
  std::atomic<int> lookups{0}, after_close{0};

 private:
  int hold_ms_;
};

// Runs `act` from a timer of this thread once `ready` holds: a poem run keeps the thread in
// its own loop, which lets the timer through after each row.
class WhenReady {
 public:
  WhenReady(std::function<bool()> ready, std::function<void()> act) {
    pending = {std::move(ready), std::move(act)};
    timer_ = SetTimer(nullptr, 0, 10, tick);
  }
  ~WhenReady() {
    KillTimer(nullptr, timer_);
    pending = {};
  }
  WhenReady(const WhenReady&) = delete;
  WhenReady& operator=(const WhenReady&) = delete;
  static inline bool done = false;

 private:
  static void CALLBACK tick(HWND, UINT, UINT_PTR, DWORD) {
    if (done || !pending.first || !pending.first()) return;
    done = true;
    pending.second();
  }
  static inline std::pair<std::function<bool()>, std::function<void()>> pending;
  UINT_PTR timer_;
};

// The main window, destroyed, made again on the scratch database (its boxes as defined:
// the family name typed again).
void reload_main_window() {
  ASSERT_TRUE(shell::load_main_window(false));
  part(fp::kSurnameBox).set_text("李");
  ASSERT_TRUE(open_database());
  ASSERT_TRUE(pump_until([] { return IsWindowVisible(shell::main_window().form.hwnd()) != 0; }));
}

class PairModesTest : public FirstPageTest {
 protected:
  void SetUp() override {
    FirstPageTest::SetUp();
    set_pair_modes_source(nullptr);
    WhenReady::done = false;
    part(kNamesBox).set_text(kDefaultChars);
    part(pp::kPoemCharsEdit).set_text("");
    pair_list().clear_items();
    poem_list().clear_items();
  }
  void TearDown() override {
    end_pair_mode_runs();
    set_pair_modes_source(nullptr);
    FirstPageTest::TearDown();
  }
  static void show_page(int page) {
    part(fp::kPages).set_page(page);
    shell::main_tab_changed();
    pump_some();
  }
  // 生成 on the combination page, waited for until it is enabled again.
  static void combine(const std::string& surname, const std::string& text) {
    show_page(shell::kPageCombination);
    part(fp::kSurnameBox).set_text(surname);
    part(kNamesBox).set_text(text);
    press(fp::kGenerate);
    ASSERT_TRUE(pump_until(generate_enabled, 120000));
  }
  // 生成 on the poem page with these characters chosen; the run ends inside the click.
  static void poem_run(const std::string& chars) {
    show_page(shell::kPagePoems);
    part(pp::kPoemCharsEdit).set_text(chars);
    press(fp::kGenerate);
    ASSERT_TRUE(pump_until(generate_enabled, 120000));
  }
};

TEST_F(PairModesTest, CombinationListsEveryPairInOrder) {
  combine("文", kDefaultChars);
  EXPECT_EQ(shell::globals().current_surname, "文");
  expect_rows(pair_list(), "文", combination_chars(kDefaultChars));
  EXPECT_EQ(pair_list().cell(0, 1), "文圣圣");
  EXPECT_EQ(pair_list().cell(1, 1), "文圣诚");
  EXPECT_EQ(pair_list().cell(2, 1), "文圣杰");
  EXPECT_EQ(pair_list().cell(440, 0), "441");
  EXPECT_TRUE(part("编辑框临时用").text().empty());  // the pairs are made as they go
  pump_until([] { return painted_through(shell::main_window().form.hwnd()); });
  save_png(capture_window(shell::main_window().form.hwnd()), "combination_mode");

  // Bad input: nothing to pair gives no rows and 生成 back; what is not a Chinese character
  // (a "?" for a character outside the code page, letters, "、") is passed over.
  const std::pair<const char*, int> cases[] = {
      {"", 0}, {"，。；？\\ \r\n'[]<　", 0}, {"abc、,１２", 0}, {"圣?a诚", 4}, {"圣圣", 4},
  };
  for (const auto& [text, rows] : cases) {
    combine("文", text);
    EXPECT_EQ(pair_list().item_count(), rows) << text;
    EXPECT_TRUE(generate_enabled()) << text;
  }
  expect_rows(pair_list(), "文", {"圣", "圣"});
}

// Rows shown mid-run (the hold released keeping the frame, the scroll bar covers painted
// again) look as the list repainted whole: a thumb left as the list view drew it, or a
// frame left out, shows here.
TEST_F(PairModesTest, RowsShownMidRunLookAsTheListRepaintedWhole) {
  show_page(shell::kPageCombination);
  bn::forms::Component& list = pair_list();
  const HWND main = shell::main_window().form.hwnd();
  const NameRow row = name_row(1, "文圣诚", sancai_source());
  const auto add_rows = [&](int n) {
    for (int i = 0; i < n; ++i) append_name_row(list, row);
  };
  const auto settled_list = [&] {
    pump_until([&] { return painted_through(main); });
    RECT place{};
    GetWindowRect(list.hwnd(), &place);
    return capture_screen(place);
  };
  {
    shell::HeldDrawing held(list);  // the scroll bar comes: released whole
    add_rows(40);
  }
  settled_list();
  for (const int rows : {60, 3000}) {
    shell::HeldDrawing held(list);
    add_rows(rows);
    held.release_keeping_frame();
    shell::HeldDrawing::repaint_scroll_covers(list.hwnd());
    UpdateWindow(list.hwnd());
    const Image shown = settled_list();
    RedrawWindow(list.hwnd(), nullptr, nullptr,
                 RDW_ERASE | RDW_FRAME | RDW_INVALIDATE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    EXPECT_EQ(shown.pixels, settled_list().pixels) << rows;
  }
}

TEST_F(PairModesTest, CombinationStoppedMidRunKeepsTheRowsSoFar) {
  std::string paste;
  while (paste.size() < 4000) paste += kDefaultChars;  // 2,000 characters
  show_page(shell::kPageCombination);
  part(kNamesBox).set_text(paste);
  press(fp::kGenerate);
  EXPECT_FALSE(generate_enabled());
  ASSERT_TRUE(pump_until([] { return pair_list().item_count() > 0; }, 60000));
  press(fp::kStop);
  ASSERT_TRUE(pump_until(generate_enabled, 60000));
  const int rows = pair_list().item_count();
  EXPECT_LT(rows, 100000);
  EXPECT_EQ(pair_list().cell(rows - 1, 0), std::to_string(rows));  // numbered without a gap
  EXPECT_EQ(pair_list().cell(rows - 1, 1).substr(0, 2), "李");
  pump_some();
  EXPECT_EQ(pair_list().item_count(), rows);  // nothing after the stop's last batch

  // 停止 with no run: the next run is whole.
  press(fp::kStop);
  combine("李", "圣诚杰");
  expect_rows(pair_list(), "李", {"圣", "诚", "杰"});
}

TEST_F(PairModesTest, PoemModePairsInElementOrder) {
  poem_run("白日山");
  // The buckets' order (日 火, 山 土, 白 金 last here by the table), each character once.
  const std::vector<std::string> chars = poem_chars(fill_element_buckets_from_text("白日山"));
  ASSERT_EQ(chars.size(), 3u);
  expect_rows(poem_list(), "李", chars);
  EXPECT_EQ(poem_list().cell(0, 1), "李" + chars[0] + chars[0]);
  EXPECT_FALSE(poem_mode_running());
  EXPECT_FALSE(shell::globals().generation_stop_flag);
  pump_until([] { return painted_through(shell::main_window().form.hwnd()); });
  save_png(capture_window(shell::main_window().form.hwnd()), "poem_mode");

  // A repeat pairs once; a rerun lists the same rows again; a character with no element and
  // one outside the code page ("?") pair with nothing.
  for (const char* text : {"白日山白", "白日山", "白?日,山"}) {
    poem_run(text);
    expect_rows(poem_list(), "李", chars);
  }
  // 停止 with no run does not reach the next run.
  press(fp::kStop);
  poem_run("白日山");
  EXPECT_EQ(poem_list().item_count(), 9);
  // Nothing with an element: no rows, 生成 back.
  poem_run("abc");
  EXPECT_EQ(poem_list().item_count(), 0);
  EXPECT_TRUE(generate_enabled());
}

TEST_F(PairModesTest, PoemModeConfirmsTickedCharactersFirst) {
  show_page(shell::kPagePoems);
  bn::forms::Form& form = shell::main_window().form;
  for (const char* c : {"日", "山"}) {
    bn::forms::Component* box = form.clone(form[pp::kCharBoxTemplate]);
    ASSERT_TRUE(box);
    box->set_text(c);
    box->set_checked(true);
    shell::globals().poem_char_boxes.emplace_back(&form, box);
  }
  // An empty 编辑框诗内容 with boxes ticked: 生成 confirms them, then runs.
  press(fp::kGenerate);
  ASSERT_TRUE(pump_until(generate_enabled, 60000));
  EXPECT_EQ(part(pp::kPoemCharsEdit).text(), "日山");
  EXPECT_EQ(poem_list().item_count(), 4);
  shell::destroy_poem_char_boxes();

  // Empty and nothing ticked: 生成 does nothing.
  part(pp::kPoemCharsEdit).set_text("");
  poem_list().clear_items();
  poem_list().add_item("9");
  press(fp::kGenerate);
  EXPECT_EQ(poem_list().item_count(), 1);
  EXPECT_TRUE(generate_enabled());
}

TEST_F(PairModesTest, PoemModeStoppedMidRun) {
  show_page(shell::kPagePoems);
  part(pp::kPoetList).add_item("1");
  part(pp::kTitleList).add_item("1");
  part(pp::kPoemCharsEdit).set_text(kDefaultChars);
  int at_stop = 0;
  {
    WhenReady stop([] { return poem_list().item_count() >= 20; },
                   [&] {
                     at_stop = poem_list().item_count();
                     stop_generation();
                   });
    press(fp::kGenerate);
    ASSERT_TRUE(pump_until(generate_enabled, 60000));
  }
  ASSERT_TRUE(WhenReady::done);
  // After the row it was in: the rows so far stay, the choice and the browser's lists go.
  EXPECT_GE(poem_list().item_count(), at_stop);
  EXPECT_LE(poem_list().item_count(), at_stop + 1);
  EXPECT_LT(poem_list().item_count(), 441);
  EXPECT_TRUE(part(pp::kPoemCharsEdit).text().empty());
  EXPECT_EQ(part(pp::kPoetList).item_count(), 0);
  EXPECT_EQ(part(pp::kTitleList).item_count(), 0);
  EXPECT_FALSE(shell::globals().generation_stop_flag);
  EXPECT_FALSE(poem_mode_running());
}

// A page turned during either run: the run goes on, and the list it fills (its drawing held
// between repaints) stays hidden under the other page.
TEST_F(PairModesTest, PageTurnedMidRunLeavesTheListHidden) {
  show_page(shell::kPagePoems);
  part(pp::kPoemCharsEdit).set_text(kDefaultChars);
  {
    WhenReady turn([] { return poem_list().item_count() >= 20; },
                   [] {
                     part(fp::kPages).set_page(shell::kPageCombination);
                     shell::main_tab_changed();
                   });
    press(fp::kGenerate);
    ASSERT_TRUE(pump_until(generate_enabled, 120000));
  }
  ASSERT_TRUE(WhenReady::done);
  EXPECT_EQ(poem_list().item_count(), 441);
  EXPECT_FALSE(IsWindowVisible(poem_list().hwnd()));
  EXPECT_TRUE(IsWindowVisible(pair_list().hwnd()));

  std::string hundred;
  while (hundred.size() < 200) hundred += kDefaultChars;
  hundred.resize(200);
  part(kNamesBox).set_text(hundred);
  press(fp::kGenerate);
  ASSERT_TRUE(pump_until([] { return pair_list().item_count() > 0; }, 60000));
  show_page(shell::kPagePoems);
  press(fp::kStop);
  ASSERT_TRUE(pump_until(generate_enabled, 120000));
  pump_some();
  EXPECT_FALSE(IsWindowVisible(pair_list().hwnd()));
  EXPECT_TRUE(IsWindowVisible(poem_list().hwnd()));
}

// The main window destroyed during each run: the worker is cancelled and joined before the
// connection closes, the poem loop leaves without another lookup; the threads are back.
TEST_F(PairModesTest, WindowDestroyedMidRunEndsBoth) {
  SlowSancai slow(20);
  set_pair_modes_source(&slow);
  std::string paste;
  while (paste.size() < 400) paste += kDefaultChars;
  show_page(shell::kPageCombination);
  part(kNamesBox).set_text(paste);
  const long threads = process_threads();
  press(fp::kGenerate);
  ASSERT_TRUE(pump_until([&] { return slow.lookups > 0; }, 30000));
  shell::main_window().form.destroy();
  EXPECT_EQ(bn::win32::live_workers(), 0);
  EXPECT_EQ(slow.after_close, 0);
  EXPECT_TRUE(pump_until([&] { return process_threads() <= threads; }, 30000)) << process_threads() << " " << threads;
  pump_some();
  ASSERT_NO_FATAL_FAILURE(reload_main_window());

  show_page(shell::kPagePoems);
  part(pp::kPoemCharsEdit).set_text(kDefaultChars);
  const int before = slow.lookups;
  {
    WhenReady destroy([&] { return slow.lookups - before >= 5; }, [] { shell::main_window().form.destroy(); });
    // A bare click: the button is gone before its click handler returns.
    bn::forms::Component& generate = part(fp::kGenerate);
    click(generate.hwnd(), generate.width() / 2, generate.height() / 2);
    ASSERT_TRUE(pump_until([] { return WhenReady::done && !poem_mode_running(); }, 60000));
  }
  EXPECT_EQ(slow.after_close, 0);
  set_pair_modes_source(nullptr);
  ASSERT_NO_FATAL_FAILURE(reload_main_window());
}

TEST_F(PairModesTest, RunsLeaveNothingBehind) {
  const RunCounters counters;
  std::string hundred;
  while (hundred.size() < 200) hundred += kDefaultChars;
  hundred.resize(200);
  // A combination run (stopped once it lists rows, or whole) and a poem run.
  const auto round = [](const std::string& chars, bool stop) {
    show_page(shell::kPageCombination);
    part(kNamesBox).set_text(chars);
    press(fp::kGenerate);
    if (stop) {
      ASSERT_TRUE(pump_until([] { return pair_list().item_count() > 0; }, 60000));
      press(fp::kStop);
    }
    ASSERT_TRUE(pump_until(generate_enabled, 300000));
    poem_run("白日山");
  };
  const int rounds = leak_rounds("BN_PAIR_MODES_ROUNDS", 20);
  round(kDefaultChars, false);
  round(hundred, true);
  // A whole 10,000-row list takes the heap to the size every later one reuses: by hand, one
  // before the count, so that the private bytes printed compare like with like.
  if (rounds > 1) round(hundred, false);
  LeakCheck check;
  // Half the runs stopped, half whole (10,000 rows each).
  for (int i = 0; i < rounds; ++i) round(hundred, i % 2 == 0);
  EXPECT_TRUE(check.finish(rounds));
}

}  // namespace
}  // namespace bn::naming::first_page_test
