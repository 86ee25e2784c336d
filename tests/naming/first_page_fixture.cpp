#include "tests/naming/first_page_fixture.h"

#include <filesystem>
#include <functional>
#include <memory>

#include "naming/name_entry.h"
#include "naming/naming_ui.h"
#include "platform/text/system.h"
#include "platform/win32/window.h"
#include "platform/win32/worker.h"
#include "shell/globals.h"
#include "shell/lifetime.h"
#include "shell/main_window.h"
#include "shell/main_window_logic.h"
#include "skin/memory_dc.h"
#include "skin/services.h"
#include "skin/theme.h"
#include "tests/support/support.h"

namespace bn::naming::first_page_test {

using namespace bn::test;

int generation_ticks = 0;
std::vector<std::pair<std::string, std::string>> BoxAnswerer::seen;
std::set<HWND> BoxAnswerer::answered;

namespace {

ScratchDir* program_dir = nullptr;

class FirstPageEnvironment : public ::testing::Environment {
 public:
  void SetUp() override {
    program_dir = new ScratchDir("first-page");
    scope = std::make_unique<shell::ProgramScope>(shell::ProgramOptions{.program_folder = program_dir->text()});
    ASSERT_TRUE(scope->started());
    shell::init_globals();
    scope->add_release(shell::release_globals);
    set_message_pump(pump_some);
    std::filesystem::copy_file(fs_path(BN_TEST_DB_IMAGE), program_dir->path() / "data.dll");
    // The settings go under the program folder, a scratch folder with no data folder: every
    // settings write fails, as with a folder gone (generation runs on, nothing said).
    ASSERT_FALSE(std::filesystem::exists(fs_path(bn::text::program_folder()) / "data"));
    install_naming_ui();
    const Generator generators[4] = {{Sex::male, 2}, {Sex::male, 3}, {Sex::female, 2}, {Sex::female, 3}};
    for (const Generator g : generators)
      shell::main_window().form.on(fp::kTimers[generator_index(g)], bn::forms::Event::TimerTick,
                                   [g](bn::forms::EventArgs&) {
                                     ++generation_ticks;
                                     tick_generator(g);
                                   });
    // Tests never seed from the clock: each run takes the next of a fixed series, so a run
    // draws names of its own (three-character names are listed once per program run).
    set_generation_seed_source([] {
      static std::uint32_t seed = 20261217u;
      return seed++;
    });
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
    scope.reset();
    delete program_dir;
  }

 private:
  std::unique_ptr<shell::ProgramScope> scope;
};
const auto* const environment = ::testing::AddGlobalTestEnvironment(new FirstPageEnvironment);

// The windows that got a left button release, seen as the thread's loop takes it.
std::set<HWND> released;
LRESULT CALLBACK note_release(int code, WPARAM wparam, LPARAM lparam) {
  const auto* msg = reinterpret_cast<const MSG*>(lparam);
  if (code == HC_ACTION && wparam == PM_REMOVE && msg->message == WM_LBUTTONUP) released.insert(msg->hwnd);
  return CallNextHookEx(nullptr, code, wparam, lparam);
}

}  // namespace

// While a generator runs its next tick is due again as soon as one ends, so "until the queue
// is empty" could last for ever. Input and paint come out of the queue before timers, as in
// the program's own loop.
void pump_some() {
  MSG msg;
  while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
    if (msg.message == WM_QUIT) continue;
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
    if (msg.message == WM_TIMER) break;
  }
}

bool open_database() { return shell::main_window().connection.open(program_dir->file("data.dll")); }

bn::forms::Component& part(const char* name) { return shell::main_window().form[name]; }
bn::forms::Component& results() { return part(fp::kResults); }
int rows() { return results().item_count(); }
std::string caption() { return part(fp::kGenerate).text(); }
int running_timers() {
  int n = 0;
  for (const char* t : fp::kTimers) n += part(t).period() != 0;
  return n;
}
bool all_timers_stopped() { return running_timers() == 0; }

void press(const char* name) {
  bn::forms::Component& c = part(name);
  // Each click lands 12 pixels from the last one: a skinned button takes no part in a
  // double click, and two quick presses on one spot would make one. A check box is clicked
  // near its square: a box may lie in the blanks of its caption.
  static int side = 1;
  side = -side;
  const int x = c.kind() == bn::forms::Kind::CheckBox ? 10 + 6 * side : c.width() / 2 + 6 * side;
  const HHOOK hook = SetWindowsHookExA(WH_GETMESSAGE, note_release, nullptr, GetCurrentThreadId());
  released.clear();
  click(c.hwnd(), x, c.height() / 2);
  EXPECT_TRUE(pump_until([&] { return released.count(c.hwnd()) != 0; })) << name;
  UnhookWindowsHookEx(hook);
  pump_some();
}

void CALLBACK BoxAnswerer::tick(HWND, UINT, UINT_PTR, DWORD) {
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
BoxAnswerer::BoxAnswerer() {
  seen.clear();
  timer_ = SetTimer(nullptr, 0, 20, tick);
}
BoxAnswerer::~BoxAnswerer() { KillTimer(nullptr, timer_); }

namespace {
const std::pair<const char*, std::function<long()>> kRunCounters[] = {
    {"memory DCs", [] { return static_cast<long>(bn::skin::memory_dc_count()); }},
    {"kernel handles", live_kernel_handles},
    {"live GDI handles", live_gdi_handles},
    {"windows", thread_windows},
    {"threads", process_threads},
    {"workers", [] { return static_cast<long>(bn::win32::live_workers()); }},
};
}  // namespace

RunCounters::RunCounters() {
  for (const auto& [name, count] : kRunCounters) add_census_counter(name, count);
}
RunCounters::~RunCounters() {
  for (const auto& [name, count] : kRunCounters) remove_census_counter(name);
}

std::vector<Row> rows_from(int first) {
  std::vector<Row> out;
  for (int i = first; i < rows(); ++i) {
    const auto parts = read_name_entry(results().item_text(i));
    out.push_back(parts ? Row{parts->name, parts->score} : Row{results().item_text(i), ""});
  }
  return out;
}

void FirstPageTest::SetUp() {
  stop_generation();
  shell::globals().generation_stop_flag = false;
  results().clear_items();
  part(fp::kPages).set_page(shell::kPageNames);
  part(fp::kSurnameBox).set_text("李");
  part(fp::kMale).set_checked(true);
  part(fp::kFemale).set_checked(false);
  part(fp::kLength).set_text("三字");
  for (const char* box : {fp::kSecondLimit, fp::kThirdLimit, fp::kFixedChar, fp::kMinimum}) part(box).set_checked(false);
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

void FirstPageTest::TearDown() { stop_generation(); }

void FirstPageTest::start_and_wait(int count) {
  press(fp::kGenerate);
  ASSERT_EQ(caption(), "暂停");
  ASSERT_TRUE(pump_until([&] { return rows() >= count; }, 30000)) << rows();
}

}  // namespace bn::naming::first_page_test
