// Timing of the saved-names list on the real skinned main form (run by hand under Wine):
// with 2,000 saved names, the first fill of 超级列表框3 against appending the same rows with
// their texts worked out beforehand, and 查看自选's page change with the names shown against
// the same change over an empty table; five alternating runs each, medians and worst.
#include <windows.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/support/win_timing.h"
#include "naming/naming_ui.h"
#include "naming/pair_modes_ui.h"
#include "naming/saved_names.h"
#include "naming/saved_names_ui.h"
#include "naming/scoring.h"
#include "platform/forms/forms.h"
#include "platform/text/system.h"
#include "shell/globals.h"
#include "shell/held_drawing.h"
#include "shell/main_form.h"
#include "shell/lifetime.h"
#include "shell/main_window.h"
#include "shell/main_window_logic.h"
#include "skin/window_record.h"
#include "tests/support/support.h"

namespace {

using namespace bn;
using bench::Figures;
using bench::figures;
using bench::report;

constexpr int kNames = 2000;
constexpr int kRuns = 5;

forms::Component& part(const char* name) { return shell::main_window().form[name]; }

// A name of two characters from the table's common ones, different for each i < 2,000.
std::string name_for(int i) {
  static const char* const kChars[] = {"文", "浩", "宇", "子", "涵", "欣", "怡", "梓", "轩", "雨", "博", "思",
                                       "佳", "俊", "晨", "嘉", "明", "瑞", "鑫", "婷", "琪", "睿", "泽", "晓",
                                       "诗", "昊", "天", "一", "可", "家", "然", "安", "乐", "心", "悦", "逸",
                                       "辰", "航", "奕", "妍", "萱", "铭", "凯", "彤", "阳"};
  constexpr int n = sizeof kChars / sizeof kChars[0];
  return std::string("李") + kChars[i % n] + kChars[(i / n) % n];
}

}  // namespace

int main() {
  test::ScratchDir folder("saved-names-bench");
  std::filesystem::create_directories(folder.path() / "data");
  std::filesystem::copy_file(test::fs_path(BN_BENCH_DB_IMAGE), folder.path() / "data" / "data.dll");
  shell::ProgramScope scope(shell::ProgramOptions{.program_folder = folder.text()});
  if (!scope.started()) {
    std::printf("the program scope did not start\n");
    return 1;
  }
  shell::init_globals();
  scope.add_release(shell::release_globals);
  naming::install_naming_ui();
  if (!shell::load_main_window(false)) {
    std::printf("no main window\n");
    return 1;
  }
  // The first activation's work as in the program: the skin, the settings, the database.
  test::pump_until([] { return IsWindowVisible(shell::main_window().form.hwnd()) != FALSE; });
  test::pump_until([] { return bn::skin::find_window_record(shell::main_window().form.hwnd()) != 0; }, 30000);
  if (!shell::main_window().connection.is_open() && !shell::open_main_database()) {
    std::printf("no database\n");
    return 1;
  }
  test::pump_pending();

  forms::Component& list = part(shell::report_openers::kSavedList);
  forms::Component& pages = part("高级选择夹1");
  const HWND main = shell::main_window().form.hwnd();
  naming::SavedNamesStore& store = naming::saved_names_store();
  const auto fill_table = [&] {
    store.remove_all();
    for (int i = 0; i < kNames; ++i) store.add(name_for(i));
  };
  const auto empty_list = [&] {
    naming::saved_names_list().clear();
    list.clear_items();
    UpdateWindow(main);
  };
  fill_table();
  std::printf("%d saved names\n", static_cast<int>(store.records().size()));

  // The rows' texts worked out once, as the fill does.
  std::vector<std::array<std::string, 8>> rows;
  const double texts_start = bench::now_ms();
  naming::PassSancaiSource source(naming::sancai_source());
  for (int i = 0; i < kNames; ++i)
    rows.push_back(naming::saved_name_columns(static_cast<std::size_t>(i), name_for(i), source));
  // Where the fill's time goes beyond the floor: the texts are worked out in it, here once.
  std::printf("the 2,000 names' texts worked out alone: %.1f ms\n", bench::now_ms() - texts_start);

  pages.set_page(shell::kPageSaved);
  test::pump_pending();
  std::vector<double> fills, appends;
  for (int run = 0; run <= kRuns; ++run) {
    empty_list();
    double start = bench::now_ms();
    naming::fill_saved_names_list();
    UpdateWindow(main);
    const double fill = bench::now_ms() - start;
    empty_list();
    start = bench::now_ms();
    {
      shell::HeldDrawing held(list);  // as the fill holds it and appends
      for (const auto& texts : rows) naming::append_name_row(list, texts);
    }
    UpdateWindow(main);
    const double append = bench::now_ms() - start;
    if (run == 0) continue;  // warm-up
    fills.push_back(fill);
    appends.push_back(append);
  }
  const Figures fill = figures(fills), append = figures(appends);
  report("first fill, 2,000 names", fill);
  report("appending the same rows precomputed", append);
  std::printf("ratio %.2f (goal <= 1.5)\n", fill.median / append.median);

  // 查看自选 from the first page: the names already shown, against an empty table.
  empty_list();
  naming::fill_saved_names_list();
  const auto page_change = [&] {
    pages.set_page(shell::kPageNames);
    test::pump_pending();
    const double start = bench::now_ms();
    naming::show_saved_names();
    UpdateWindow(main);
    return bench::now_ms() - start;
  };
  std::vector<double> shown, empty;
  for (int run = 0; run <= kRuns; ++run) {
    fill_table();
    empty_list();
    naming::fill_saved_names_list();
    const double with_names = page_change();
    store.remove_all();
    empty_list();
    const double without = page_change();
    if (run == 0) continue;
    shown.push_back(with_names);
    empty.push_back(without);
  }
  const Figures with_names = figures(shown), without = figures(empty);
  report("page change, 2,000 names shown", with_names);
  report("page change, empty table", without);
  std::printf("ratio %.2f (goal <= 1.1)\n", with_names.median / without.median);
  shell::main_window().form.destroy();
  test::pump_pending();
  return 0;
}
