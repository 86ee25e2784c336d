// Timing of the combination and poem modes on the real skinned main form (run by hand under
// Wine). Names given on the command line (combination, poem, pieces, longest, probe, stop)
// run only those parts.
//   combination: the default characters (441 rows) from 生成 to the last row shown and 生成
//     enabled, against the same rows scored and inserted at once on the user-interface
//     thread (and, for scale, into a plain list view); alternating rounds, medians, worst,
//     the ratio of the medians (goal at most 1.5).
//   poem: 20 characters with an element (400 rows) from 生成 to 生成 enabled, against the
//     same rows inserted without running events in between; alternating rounds (goal at
//     most 2).
//   pieces: what a row of the poem mode costs, piece by piece (events run, a row scored, a
//     row appended with the list's drawing on and held).
//   longest: the longest poem with every character chosen (韩愈, 赠崔立之评事): total,
//     rows a second, peak memory, and a WM_NULL round trip from another thread meanwhile.
//   probe: a WM_NULL round trip from another thread during a 2,000-character combination
//     run (goal: worst at most 50 ms).
//   stop: 停止 to 生成 enabled, mid combination run (2,000 characters) and mid longest poem.
#include <windows.h>

#include <commctrl.h>
#include <psapi.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "bench/support/win_timing.h"
#include "custom_controls/services.h"
#include "naming/first_page.h"
#include "naming/naming_ui.h"
#include "naming/pair_modes.h"
#include "naming/pair_modes_ui.h"
#include "platform/db/database.h"
#include "platform/forms/forms.h"
#include "platform/text/system.h"
#include "shell/globals.h"
#include "shell/held_drawing.h"
#include "shell/main_form.h"
#include "shell/main_window.h"
#include "shell/main_window_logic.h"
#include "skin/services.h"
#include "skin/theme.h"
#include "tests/support/support.h"

namespace {

using namespace bn;
namespace fp = shell::first_page;
namespace pp = shell::poem_page;
using bench::figures;
using bench::Figures;
using bench::now_ms;
using bench::report;

constexpr const char* kPairList = "组合模式_超级列表框";
constexpr const char* kDefaultChars = "圣诚杰泽鹤轩辉皓君玮豪博鼎楷国益佑天南泰宇";
constexpr int kRounds = 10;
constexpr int kStopRounds = 5;

std::vector<std::string> g_parts;  // empty: every part
bool wanted(const char* name) {
  return g_parts.empty() || std::find(g_parts.begin(), g_parts.end(), name) != g_parts.end();
}

forms::Component& part(const char* name) { return shell::main_window().form[name]; }
bool generate_enabled() { return part(fp::kGenerate).enabled(); }
HWND main_hwnd() { return shell::main_window().form.hwnd(); }

void show_page(int page) {
  part(fp::kPages).set_page(page);
  shell::main_tab_changed();
  bench::pump();
}

// The rows of the pairs scored and inserted at once, drawing held for the whole.
void insert_at_once(forms::Component& list, const std::string& surname, const std::vector<std::string>& chars) {
  {
    shell::HeldDrawing held(list);
    list.clear_items();
    naming::PairCursor names(surname, chars);
    std::size_t n = 0;
    while (const auto name = names.next())
      naming::append_name_row(list, naming::name_row(++n, *name, naming::pair_modes_source()));
  }
  UpdateWindow(main_hwnd());
}

// The same rows into a plain list view of eight columns.
void insert_plain(HWND plain, const std::string& surname, const std::vector<std::string>& chars) {
  SendMessageA(plain, WM_SETREDRAW, FALSE, 0);
  SendMessageA(plain, LVM_DELETEALLITEMS, 0, 0);
  naming::PairCursor names(surname, chars);
  std::size_t n = 0;
  while (const auto name = names.next()) {
    const naming::NameRow row = naming::name_row(++n, *name, naming::pair_modes_source());
    LVITEMA item{};
    item.mask = LVIF_TEXT;
    item.iItem = static_cast<int>(n - 1);
    item.pszText = const_cast<char*>(row[0].c_str());
    const auto index = static_cast<int>(SendMessageA(plain, LVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&item)));
    for (int c = 1; c < 8; ++c) {
      LVITEMA cell{};
      cell.iSubItem = c;
      cell.pszText = const_cast<char*>(row[static_cast<std::size_t>(c)].c_str());
      SendMessageA(plain, LVM_SETITEMTEXTA, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&cell));
    }
  }
  SendMessageA(plain, WM_SETREDRAW, TRUE, 0);
  InvalidateRect(plain, nullptr, TRUE);
  UpdateWindow(plain);
}

// 生成 on the combination page with these characters; returns at once (a worker lists).
void combine(const std::string& text) {
  part("编辑框名字").set_text(text);
  naming::generate_names();
}

// 生成 on the poem page with these characters; returns when the run ends.
void poem_run(const std::string& text) {
  part(pp::kPoemCharsEdit).set_text(text);
  naming::generate_names();
  UpdateWindow(main_hwnd());
}

// WM_NULL sent from another thread every few milliseconds while it lives: each round trip.
class Prober {
 public:
  Prober()
      : begun_(now_ms()), thread_([this] {
          const HWND main = main_hwnd();
          while (on_) {
            const double start = now_ms();
            DWORD_PTR result = 0;
            SendMessageTimeoutA(main, WM_NULL, 0, 0, SMTO_NORMAL, 120000, &result);
            times_.push_back(now_ms() - start);
            starts_.push_back(start - begun_);
            Sleep(5);
          }
          done_ = true;
        }) {}
  // Ends the probing; the median and worst round trip, and how many there were.
  std::pair<Figures, std::size_t> finish() {
    on_ = false;
    // A round trip under way needs this thread's messages until the prober sees the end.
    test::pump_until([this] { return done_.load(); }, 120000);
    thread_.join();
    if (times_.empty()) return {{}, 0};
    return {figures(times_), times_.size()};
  }
  // The round trips over 50 ms: how many, and the longest few with when they began.
  void print_long_ones() const {
    std::vector<std::size_t> order;
    for (std::size_t i = 0; i < times_.size(); ++i)
      if (times_[i] > 50) order.push_back(i);
    std::sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return times_[a] > times_[b]; });
    std::printf("  %zu round trips over 50 ms; the longest:", order.size());
    for (std::size_t k = 0; k < order.size() && k < 8; ++k)
      std::printf(" %.0f ms at %.1f s,", times_[order[k]], starts_[order[k]] / 1000.0);
    std::printf("\n");
  }

 private:
  std::atomic<bool> on_{true}, done_{false};
  double begun_;
  std::vector<double> times_, starts_;
  std::thread thread_;
};

void report_probe(const char* what, Prober& prober) {
  const auto [f, n] = prober.finish();
  std::printf("%-48s median %8.3f ms  worst %8.3f ms  (%zu round trips; goal: worst at most 50 ms)\n", what,
              f.median, f.worst, n);
  prober.print_long_ones();
}

double private_mb() { return static_cast<double>(test::private_bytes()) / (1024.0 * 1024.0); }

// Runs `act` once from a timer of this thread as soon as `ready` holds: the poem run keeps
// the thread in its own loop, which lets timers through after each row.
struct WhenReady {
  static inline std::function<bool()> ready;
  static inline std::function<void()> act;
  static inline UINT_PTR timer = 0;
  static void CALLBACK tick(HWND, UINT, UINT_PTR, DWORD) {
    if (!ready()) return;
    KillTimer(nullptr, timer);
    act();
  }
  static void arm(std::function<bool()> r, std::function<void()> a) {
    ready = std::move(r);
    act = std::move(a);
    timer = SetTimer(nullptr, 0, USER_TIMER_MINIMUM, tick);
  }
};

}  // namespace

int main(int argc, char** argv) {
  setvbuf(stdout, nullptr, _IONBF, 0);
  for (int i = 1; i < argc; ++i) g_parts.emplace_back(argv[i]);
  if (!forms::init()) return 1;
  shell::init_globals();
  custom_controls::register_control_services();
  skin::init_skin_engine();
  test::ScratchDir folder("pair-modes-bench");
  std::filesystem::create_directories(folder.path() / "data");
  std::filesystem::copy_file(test::fs_path(BN_BENCH_DB_IMAGE), folder.path() / "data" / "data.dll");
  text::set_program_folder(folder.text());
  naming::install_naming_ui();
  if (!shell::load_main_window(false)) return 1;
  shell::main_window().form.on(forms::Event::FirstActivated, [](forms::EventArgs&) {});
  if (!shell::open_main_database()) return 1;
  test::pump_until([] { return IsWindowVisible(main_hwnd()) != FALSE; });
  part(fp::kSurnameBox).set_text("文");
  const auto defaults = naming::combination_chars(kDefaultChars);
  std::string paste;  // 2,000 characters
  while (paste.size() < 4000) paste += kDefaultChars;
  paste.resize(4000);

  if (wanted("combination")) {
    show_page(shell::kPageCombination);
    forms::Component& pairs = part(kPairList);
    const HWND plain_host = CreateWindowExA(0, "STATIC", "", WS_POPUP | WS_VISIBLE, 0, 0, pairs.width(),
                                            pairs.height(), nullptr, nullptr, nullptr, nullptr);
    const HWND plain = CreateWindowExA(0, WC_LISTVIEWA, "", WS_CHILD | WS_VISIBLE | LVS_REPORT, 0, 0, pairs.width(),
                                       pairs.height(), plain_host, nullptr, nullptr, nullptr);
    for (int c = 0; c < 8; ++c) {
      LVCOLUMNA column{};
      column.mask = LVCF_WIDTH;
      column.cx = 80;
      SendMessageA(plain, LVM_INSERTCOLUMNA, static_cast<WPARAM>(c), reinterpret_cast<LPARAM>(&column));
    }
    std::vector<double> run, at_once, plain_times;
    for (int k = 0; k <= kRounds; ++k) {
      double start = now_ms();
      combine(kDefaultChars);
      test::pump_until([&] { return generate_enabled() && pairs.item_count() == 441; }, 600000);
      UpdateWindow(main_hwnd());
      const double run_ms = now_ms() - start;
      start = now_ms();
      insert_at_once(pairs, "文", defaults);
      const double at_once_ms = now_ms() - start;
      start = now_ms();
      insert_plain(plain, "文", defaults);
      const double plain_ms = now_ms() - start;
      if (k == 0) continue;  // the first round warms up
      run.push_back(run_ms);
      at_once.push_back(at_once_ms);
      plain_times.push_back(plain_ms);
    }
    DestroyWindow(plain_host);
    const Figures a = figures(run), b = figures(at_once);
    report("combination 441 rows, 生成 to enabled", a);
    report("same rows at once on the UI thread (skinned)", b);
    report("same rows at once into a plain list view", figures(plain_times));
    std::printf("ratio of the medians %.2f (goal at most 1.5)\n", a.median / b.median);
  }

  if (wanted("poem")) {
    show_page(shell::kPagePoems);
    std::string twenty;
    for (const auto& c : defaults) {
      if (naming::poem_chars(naming::fill_element_buckets_from_text(twenty)).size() == 20) break;
      twenty += c;
    }
    const auto poem = naming::poem_chars(naming::fill_element_buckets_from_text(twenty));
    std::printf("poem characters with an element: %zu (%zu rows)\n", poem.size(), poem.size() * poem.size());
    forms::Component& list = part(pp::kPoemResultList);
    std::vector<double> run, at_once;
    for (int k = 0; k <= kRounds; ++k) {
      double start = now_ms();
      poem_run(twenty);
      const double run_ms = now_ms() - start;
      start = now_ms();
      insert_at_once(list, "文", poem);
      const double at_once_ms = now_ms() - start;
      if (k == 0) continue;
      run.push_back(run_ms);
      at_once.push_back(at_once_ms);
    }
    const Figures a = figures(run), b = figures(at_once);
    report("poem 400 rows, 生成 to enabled", a);
    report("same rows inserted without the pump", b);
    std::printf("ratio of the medians %.2f (goal at most 2)\n", a.median / b.median);
  }

  if (wanted("pieces")) {
    show_page(shell::kPagePoems);
    forms::Component& list = part(pp::kPoemResultList);
    list.clear_items();
    report("process_pending_events, idle", bench::time_rounds(400, [] { forms::process_pending_events(); }));
    report("PeekMessage, idle", bench::time_rounds(400, [] {
             MSG msg;
             PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE);
           }));
    int n = 0;
    report("a row scored", bench::time_rounds(400, [&] {
             (void)naming::name_row(++n, "文圣诚", naming::pair_modes_source());
           }));
    const naming::NameRow row = naming::name_row(1, "文圣诚", naming::pair_modes_source());
    report("a row appended, drawing on", bench::time_rounds(100, [&] { naming::append_name_row(list, row); }));
    report("a row appended + events", bench::time_rounds(100, [&] {
             naming::append_name_row(list, row);
             forms::process_pending_events();
           }));
    {
      shell::HeldDrawing held(list);
      report("a row appended, drawing held", bench::time_rounds(100, [&] { naming::append_name_row(list, row); }));
      report("a row appended + events, held", bench::time_rounds(100, [&] {
               naming::append_name_row(list, row);
               forms::process_pending_events();
             }));
    }
    list.clear_items();
  }

  std::string longest;
  {
    db::Query q(shell::main_window().connection, "select 诗句 from 诗词 where 诗人 = ? and 诗名 = ?");
    const auto rows = q.all_rows({"韩愈", "赠崔立之评事"});
    if (rows && !rows->empty()) longest = rows->front()[0];
  }
  const auto longest_chars = naming::poem_chars(naming::fill_element_buckets_from_text(longest));

  if (wanted("longest")) {
    show_page(shell::kPagePoems);
    std::printf("longest poem: %zu characters with an element (%zu rows)\n", longest_chars.size(),
                longest_chars.size() * longest_chars.size());
    const double before = private_mb();
    Prober prober;
    const double start = now_ms();
    part(pp::kPoemCharsEdit).set_text(longest);
    naming::generate_names();
    const double listed = now_ms() - start;
    UpdateWindow(main_hwnd());
    const double total = now_ms() - start;
    std::printf("longest poem: run ended at %.1f s, painted at %.1f s\n", listed / 1000.0, total / 1000.0);
    report_probe("WM_NULL round trip during the longest poem", prober);
    const int rows = part(pp::kPoemResultList).item_count();
    PROCESS_MEMORY_COUNTERS_EX pmc{};
    GetProcessMemoryInfo(GetCurrentProcess(), reinterpret_cast<PROCESS_MEMORY_COUNTERS*>(&pmc), sizeof pmc);
    std::printf("longest poem: %d rows in %.1f s, %.0f rows/s; private %.1f MB before, %.1f MB after, "
                "peak private %.1f MB, peak working set %.1f MB\n",
                rows, total / 1000.0, rows / (total / 1000.0), before, private_mb(),
                static_cast<double>(pmc.PeakPagefileUsage) / (1024.0 * 1024.0),
                static_cast<double>(pmc.PeakWorkingSetSize) / (1024.0 * 1024.0));
    part(pp::kPoemResultList).clear_items();
  }

  if (wanted("probe")) {
    show_page(shell::kPageCombination);
    forms::Component& pairs = part(kPairList);
    Prober prober;
    combine(paste);
    test::pump_until([&] { return pairs.item_count() >= 20000; }, 120000);
    report_probe("WM_NULL round trip during a 2,000-character run", prober);
    std::printf("(%d rows listed meanwhile)\n", pairs.item_count());
    naming::stop_generation();
    test::pump_until(generate_enabled, 60000);
  }

  if (wanted("stop")) {
    show_page(shell::kPageCombination);
    forms::Component& pairs = part(kPairList);
    std::vector<double> stops;
    for (int k = 0; k < kStopRounds; ++k) {
      combine(paste);
      test::pump_until([&] { return pairs.item_count() >= 1000; }, 60000);
      const double start = now_ms();
      naming::stop_generation();
      test::pump_until(generate_enabled, 60000);
      stops.push_back(now_ms() - start);
    }
    report("停止 to 生成 enabled, combination", figures(stops));

    show_page(shell::kPagePoems);
    forms::Component& list = part(pp::kPoemResultList);
    stops.clear();
    for (int k = 0; k < kStopRounds; ++k) {
      double stopped_at = 0;
      WhenReady::arm([&] { return list.item_count() >= 1000; },
                     [&] {
                       stopped_at = now_ms();
                       naming::stop_generation();
                     });
      poem_run(longest);  // returns once stopped, 生成 enabled
      if (generate_enabled() && stopped_at > 0) stops.push_back(now_ms() - stopped_at);
    }
    if (!stops.empty()) report("停止 to 生成 enabled, longest poem", figures(stops));
  }

  naming::end_pair_mode_runs();
  shell::main_window().form.destroy();
  bench::pump();
  shell::release_globals();
  return 0;
}
