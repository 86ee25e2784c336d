// Timing of the first page's generation on the real skinned main form (run by hand under
// Wine, five runs, medians and worst): one three-character tick alone and with its
// repaint at 0, 1,000 and 10,000 rows, against the floors in the same run (score_name
// alone, the same append and repaint on a plain list view); 暂停 pressed through SendInput
// until the caption reads 继续 while ticking at 10,000 rows; 生成 clearing 10,000 rows; a
// full repaint at 10,000; and the private bytes a row costs. Names given on the command line
// (probe, ticks, repaint, pause, clear, bytes) run only those parts; "probe" times the
// pieces of a tick one by one and runs only when named, as does "trace" (marks around
// ticks and clears, skinned and plain, for counting window-server requests under
// WINEDEBUG=+server,+debugstr; "trace skinned" ticks the skinned list only, for a profiler).
#include <windows.h>

#include <commctrl.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/support/win_timing.h"
#include "naming/first_page.h"
#include "naming/name_entry.h"
#include "naming/naming_ui.h"
#include "naming/scoring.h"
#include "platform/forms/forms.h"
#include "platform/text/system.h"
#include "shell/globals.h"
#include "shell/lifetime.h"
#include "shell/main_form.h"
#include "shell/main_window.h"
#include "skin/services.h"
#include "skin/theme.h"
#include "skin_controls/edits_lists.h"
#include "tests/support/support.h"

namespace {

using namespace bn;

// One step of the program's loop as waits see it: what is queued, up to and including one
// timer tick (input and paint come out of the queue before timers).
void pump_one_tick() {
  MSG msg;
  while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
    if (msg.message == WM_TIMER) break;
  }
}
namespace fp = shell::first_page;
using bench::Figures;
using bench::report;
using bench::time_rounds;

constexpr int kRounds = 200;

std::vector<std::string> g_parts;  // empty: every part
bool wanted(const char* name) {
  return g_parts.empty() || std::find(g_parts.begin(), g_parts.end(), name) != g_parts.end();
}

forms::Component& part(const char* name) { return shell::main_window().form[name]; }

void fill_rows(forms::Component& list, HWND hwnd, int count) {
  SendMessageA(hwnd, WM_SETREDRAW, FALSE, 0);
  for (int i = list.item_count(); i < count; ++i) list.add_item(naming::name_entry("李文浩", "99"));
  SendMessageA(hwnd, WM_SETREDRAW, TRUE, 0);
  InvalidateRect(hwnd, nullptr, TRUE);
  UpdateWindow(hwnd);
}

// A row appended by the list view's own message, past any of our calls.
void insert_raw(HWND list_view) {
  LVITEMA item{};
  item.mask = LVIF_TEXT;
  item.iItem = INT_MAX;
  item.pszText = const_cast<char*>("李文浩【 99分】");
  SendMessageA(list_view, LVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&item));
}

// Keeps the list at `rows` rows: the ticks a measurement added go again.
void trim_to(forms::Component& list, int rows) {
  while (list.item_count() > rows) list.remove_item(list.item_count() - 1);
}

}  // namespace

int main(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) g_parts.emplace_back(argv[i]);
  test::ScratchDir folder("generation-bench");
  std::filesystem::create_directories(folder.path() / "data");
  std::filesystem::copy_file(test::fs_path(BN_BENCH_DB_IMAGE), folder.path() / "data" / "data.dll");
  shell::ProgramScope scope(shell::ProgramOptions{.program_folder = folder.text()});
  if (!scope.started()) return 1;
  shell::init_globals();
  scope.add_release(shell::release_globals);
  test::set_message_pump(pump_one_tick);
  naming::install_naming_ui();
  naming::set_generation_seed_source([] { return 1u; });
  if (!shell::load_main_window(false)) return 1;
  shell::main_window().form.on(forms::Event::FirstActivated, [](forms::EventArgs&) {});
  if (!shell::open_main_database()) return 1;
  test::pump_until([] { return IsWindowVisible(shell::main_window().form.hwnd()) != FALSE; });
  test::pump_pending();

  forms::Component& list = part(fp::kResults);
  const HWND list_hwnd = list.hwnd();
  part(fp::kSurnameBox).set_text("李");
  naming::toggle_generation();  // running, the timer stopped so that only our calls tick
  for (const char* t : fp::kTimers) part(t).set_period(0);
  const naming::Generator boy3{naming::Sex::male, 3};

  // A plain list view of the same size, unskinned, in a window of its own.
  const HWND plain_host = CreateWindowExA(0, "STATIC", "", WS_POPUP | WS_VISIBLE, 0, 0, list.width(), list.height(),
                                          nullptr, nullptr, nullptr, nullptr);
  const HWND plain = CreateWindowExA(0, WC_LISTVIEWA, "", WS_CHILD | WS_VISIBLE | LVS_REPORT | LVS_NOCOLUMNHEADER, 0,
                                     0, list.width(), list.height(), plain_host, nullptr, nullptr, nullptr);
  // The skinned list's font, so that both draw the same text.
  SendMessageA(plain, WM_SETFONT, static_cast<WPARAM>(SendMessageA(list_hwnd, WM_GETFONT, 0, 0)), FALSE);
  LVCOLUMNA column{};
  column.mask = LVCF_WIDTH;
  column.cx = 560;
  SendMessageA(plain, LVM_INSERTCOLUMNA, 0, reinterpret_cast<LPARAM>(&column));
  const auto plain_fill = [&](int count) {
    SendMessageA(plain, WM_SETREDRAW, FALSE, 0);
    for (int i = static_cast<int>(SendMessageA(plain, LVM_GETITEMCOUNT, 0, 0)); i < count; ++i) {
      LVITEMA item{};
      item.mask = LVIF_TEXT;
      item.iItem = i;
      item.pszText = const_cast<char*>("李文浩【 99分】");
      SendMessageA(plain, LVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&item));
    }
    SendMessageA(plain, WM_SETREDRAW, TRUE, 0);
    InvalidateRect(plain, nullptr, TRUE);
    UpdateWindow(plain);
  };
  const auto plain_append = [&](const std::string& entry) {
    LVITEMA item{};
    item.mask = LVIF_TEXT;
    item.iItem = static_cast<int>(SendMessageA(plain, LVM_GETITEMCOUNT, 0, 0));
    item.pszText = const_cast<char*>(entry.c_str());
    const int row = static_cast<int>(SendMessageA(plain, LVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&item)));
    SendMessageA(plain, LVM_ENSUREVISIBLE, row, FALSE);
    UpdateWindow(plain);
  };

  if (!g_parts.empty() && wanted("probe")) {
    fill_rows(list, list_hwnd, 1000);
    plain_fill(1000);
    report("  plain: raw LVM_INSERTITEM", time_rounds(kRounds, [&] { insert_raw(plain); }));
    report("  raw LVM_INSERTITEM, drawing held", time_rounds(kRounds, [&] {
             SendMessageA(list_hwnd, WM_SETREDRAW, FALSE, 0);
             insert_raw(list_hwnd);
             SendMessageA(list_hwnd, WM_SETREDRAW, TRUE, 0);
           }));
    trim_to(list, 1000);
    report("  tick alone, 1000 rows", time_rounds(kRounds, [&] {
             naming::tick_generator(boy3);
             trim_to(list, 1050);
           }));
    trim_to(list, 1000);
    report("  checked()", time_rounds(kRounds, [&] { (void)part(fp::kSecondLimit).checked(); }));
    report("  text() of a bucket", time_rounds(kRounds, [&] { (void)part(fp::kBuckets[0]).text(); }));
    report("  text() of the minimum", time_rounds(kRounds, [&] { (void)part(fp::kMinimumText).text(); }));
    report("  top index", time_rounds(kRounds, [&] { SendMessageA(list_hwnd, LVM_GETTOPINDEX, 0, 0); }));
    report("  add_item", time_rounds(kRounds, [&] { list.add_item("李文浩【 99分】"); }));
    report("  ensure_visible", time_rounds(kRounds, [&] { list.ensure_visible(list.item_count() - 1); }));
    report("  remove_item", time_rounds(kRounds, [&] { list.remove_item(list.item_count() - 1); }));
    const HWND header = FindWindowExA(list_hwnd, nullptr, WC_HEADERA, nullptr);
    report("  header repaint", time_rounds(kRounds, [&] {
             InvalidateRect(header, nullptr, TRUE);
             UpdateWindow(header);
           }));
    report("  header caption measured", time_rounds(kRounds, [&] {
             (void)skin_controls::measure_text_width("名字（双击查看评分）", "宋体", 9, 0);
           }));
    report("  scrollbar covers placed", time_rounds(kRounds, [&] { skin_controls::place_scroll_overlays(list_hwnd); }));
    report("  raw LVM_INSERTITEM", time_rounds(kRounds, [&] { insert_raw(list_hwnd); }));
  }
  if (!g_parts.empty() && wanted("trace")) {
    // Marks around ticks and clears for a run under WINEDEBUG=+server,+debugstr: the
    // window-server requests each makes with its repaint, skinned and plain.
    trim_to(list, 0);
    UpdateWindow(list_hwnd);
    const int trace_rounds = wanted("skinned") ? 300 : 30;
    for (int k = 0; k < trace_rounds; ++k) {
      OutputDebugStringA("bn-mark skinned-begin\n");
      naming::tick_generator(boy3);
      UpdateWindow(list_hwnd);
      OutputDebugStringA("bn-mark skinned-end\n");
    }
    plain_fill(0);
    naming::stop_generation();
    for (int k = 0; k < 3; ++k) {
      fill_rows(list, list_hwnd, 2000);
      plain_fill(2000);
      OutputDebugStringA("bn-mark clear-begin\n");
      naming::toggle_generation();
      UpdateWindow(list_hwnd);
      OutputDebugStringA("bn-mark clear-end\n");
      naming::stop_generation();
      OutputDebugStringA("bn-mark plainclear-begin\n");
      SendMessageA(plain, LVM_DELETEALLITEMS, 0, 0);
      UpdateWindow(plain);
      OutputDebugStringA("bn-mark plainclear-end\n");
    }
    for (int k = 0; k < (wanted("skinned") ? 0 : 30); ++k) {
      OutputDebugStringA("bn-mark plain-begin\n");
      const std::string name = "李文浩";
      plain_append(naming::name_entry(name, naming::score_name(name, naming::sancai_source())));
      OutputDebugStringA("bn-mark plain-end\n");
    }
  }
  if (wanted("ticks")) {
    std::printf("score_name alone\n");
    report("  score_name", time_rounds(kRounds, [] { naming::score_name("李文浩", naming::sancai_source()); }));
    for (const int rows : {0, 1000, 10000}) {
      std::printf("at %d rows\n", rows);
      fill_rows(list, list_hwnd, rows);
      plain_fill(rows);
      report("  tick alone", time_rounds(kRounds, [&] {
               naming::tick_generator(boy3);
               trim_to(list, rows + 50);
             }));
      trim_to(list, rows);
      report("  tick with repaint", time_rounds(kRounds, [&] {
               naming::tick_generator(boy3);
               UpdateWindow(list_hwnd);
               trim_to(list, rows + 50);
             }));
      trim_to(list, rows);
      report("  plain: score, append, repaint", time_rounds(kRounds, [&] {
               const std::string name = "李文浩";
               plain_append(naming::name_entry(name, naming::score_name(name, naming::sancai_source())));
             }));
    }
  }
  if (wanted("repaint")) {
    std::printf("at 10000 rows\n");
    fill_rows(list, list_hwnd, 10000);
    plain_fill(10000);
    trim_to(list, 10000);
    report("  full repaint", time_rounds(20, [&] {
             InvalidateRect(list_hwnd, nullptr, TRUE);
             UpdateWindow(list_hwnd);
           }));
    report("  plain: full repaint", time_rounds(20, [&] {
             InvalidateRect(plain, nullptr, TRUE);
             UpdateWindow(plain);
           }));
  }
  const auto median_and_worst = [](std::vector<double> times) {
    std::sort(times.begin(), times.end());
    return Figures{times[times.size() / 2], times.back()};
  };

  if (wanted("pause")) {
    // 暂停 pressed while the timer ticks, until the caption answers.
    forms::Component& generate = part(fp::kGenerate);
    std::vector<double> answers;
    fill_rows(list, list_hwnd, 10000);
    for (int k = 0; k < 10; ++k) {
      part(fp::kTimers[1]).set_period(30);
      test::pump_until([&] { return list.item_count() > 10002; }, 5000);
      trim_to(list, 10000);
      const double start = bench::now_ms();
      test::click(generate.hwnd(), generate.width() / 2, generate.height() / 2);
      test::pump_until([&] { return generate.text() == "继续"; }, 5000);
      answers.push_back(bench::now_ms() - start);
      naming::toggle_generation();  // 继续, then our calls tick again
      for (const char* t : fp::kTimers) part(t).set_period(0);
    }
    report("  SendInput 暂停 to caption 继续", median_and_worst(answers));
  }
  if (wanted("clear")) {
    // 生成 clearing 10,000 rows and repainting, against the plain list doing the same.
    naming::stop_generation();
    std::vector<double> clears, list_clears, empty_clicks, plain_clears;
    plain_fill(10000);
    for (int k = 0; k < 5; ++k) {
      fill_rows(list, list_hwnd, 10000);
      double start = bench::now_ms();
      naming::toggle_generation();
      UpdateWindow(list_hwnd);
      clears.push_back(bench::now_ms() - start);
      naming::stop_generation();
      // The same click on an empty list: what 生成 costs besides the clear.
      start = bench::now_ms();
      naming::toggle_generation();
      UpdateWindow(list_hwnd);
      empty_clicks.push_back(bench::now_ms() - start);
      naming::stop_generation();
      fill_rows(list, list_hwnd, 10000);
      start = bench::now_ms();
      list.clear_items();
      UpdateWindow(list_hwnd);
      list_clears.push_back(bench::now_ms() - start);
      start = bench::now_ms();
      SendMessageA(plain, LVM_DELETEALLITEMS, 0, 0);
      UpdateWindow(plain);
      plain_clears.push_back(bench::now_ms() - start);
      plain_fill(10000);
    }
    report("  生成 clearing 10,000 rows, with repaint", median_and_worst(clears));
    report("  生成 on an empty list, with repaint", median_and_worst(empty_clicks));
    report("  the list's clear alone, with repaint", median_and_worst(list_clears));
    report("  plain: clearing 10,000 rows, with repaint", median_and_worst(plain_clears));
  }
  if (wanted("bytes")) {
    // Private bytes per row.
    naming::stop_generation();
    list.clear_items();
    test::pump_pending();
    const std::size_t before = test::private_bytes();
    fill_rows(list, list_hwnd, 10000);
    const std::size_t after = test::private_bytes();
    std::printf("private bytes per row: %.1f\n", (static_cast<double>(after) - static_cast<double>(before)) / 10000.0);
  }
  DestroyWindow(plain_host);
  shell::main_window().form.destroy();
  test::pump_pending();
  return 0;
}
