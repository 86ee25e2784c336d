// Timing of the export (run by hand under Wine): the main form without its skin (as
// plain_form shows it) with 10,000 eight-column rows in 组合模式_超级列表框.
// export_list_to_excel against its floor in the same run (the same rows read from the same
// list and written as tab-separated GBK text through write_file_replacing), and the first
// page's 全部加入 of 10,000 rows against one set_text of the same text; five alternating
// runs each, medians and worst; the files' sizes and the peak resident memory.
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "bench/support/win_timing.h"
#include "platform/forms/forms.h"
#include "platform/text/files.h"
#include "shell/export.h"
#include "shell/export_logic.h"
#include "shell/globals.h"
#include "shell/lifetime.h"
#include "shell/main_form.h"
#include "shell/main_window.h"
#include "shell/main_window_logic.h"
#include "tests/support/support.h"

namespace {

using namespace bn;
using bench::Figures;
using bench::figures;
using bench::report;

constexpr int kRows = 10000;
constexpr int kRuns = 5;

forms::Component& part(const char* name) { return shell::main_window().form[name]; }

// The peak resident memory (VmHWM) of the Linux process running this program: the one
// whose command line names it (Wine's own counters read 0; /proc is reachable through Z:).
std::string peak_resident() {
  WIN32_FIND_DATAA found;
  const HANDLE h = FindFirstFileA("Z:\\proc\\*", &found);
  if (h == INVALID_HANDLE_VALUE) return " (unknown)";
  std::string peak = " (unknown)";
  do {
    const std::string pid = found.cFileName;
    if (pid.empty() || pid.find_first_not_of("0123456789") != std::string::npos) continue;
    std::ifstream cmd("Z:\\proc\\" + pid + "\\cmdline", std::ios::binary);
    const std::string line{std::istreambuf_iterator<char>(cmd), {}};
    if (line.find("export_bench.exe") == std::string::npos || line.find("wine") == 0) continue;
    std::ifstream status("Z:\\proc\\" + pid + "\\status");
    for (std::string l; std::getline(status, l);)
      if (l.rfind("VmHWM:", 0) == 0) peak = l.substr(6);
  } while (FindNextFileA(h, &found));
  FindClose(h);
  return peak;
}

}  // namespace

int main() {
  test::ScratchDir folder("export-bench");
  std::filesystem::create_directories(folder.path() / "data");
  shell::ProgramScope scope(shell::ProgramOptions{.program_folder = folder.text()});
  if (!scope.started()) return 1;
  shell::init_globals();
  scope.add_release(shell::release_globals);
  // No first activation's work: the form as the run time makes it, without the skin.
  if (!shell::load_main_window(false)) return 1;
  shell::main_window().form.on(forms::Event::FirstActivated, [](forms::EventArgs&) {});
  test::pump_until([] { return IsWindowVisible(shell::main_window().form.hwnd()) != FALSE; });
  test::pump_pending();

  forms::Component& list = part(shell::report_openers::kPairList);
  forms::Component& results = part(shell::report_openers::kResults);
  const HWND pair_hwnd = list.hwnd(), results_hwnd = results.hwnd();
  SendMessageA(pair_hwnd, WM_SETREDRAW, FALSE, 0);
  SendMessageA(results_hwnd, WM_SETREDRAW, FALSE, 0);
  for (int i = 0; i < kRows; ++i) {
    const int row = list.add_item(std::to_string(i));
    const char* cells[] = {"文浩宇", "wén hào yǔ", "水-水-土", "4-10-6", "4-11-6", "5,15,17,7,21", "99"};
    for (int c = 1; c < 8; ++c) list.set_cell(row, c, cells[c - 1]);
    results.add_item("文浩宇【 99分】");
  }
  SendMessageA(pair_hwnd, WM_SETREDRAW, TRUE, 0);
  SendMessageA(results_hwnd, WM_SETREDRAW, TRUE, 0);
  std::printf("%d rows; the form without its skin\n", list.item_count());

  const std::string book = folder.file("rows.xls"), text = folder.file("rows.txt");
  const auto tab_separated = [&] {
    std::string out;
    const forms::ListViewCells cells(list);  // the export's own way of reading the list
    const int columns = list.column_count(), rows = cells.rows();
    for (int c = 0; c < columns; ++c) out += list.column_title(c) + (c + 1 < columns ? "\t" : "\r\n");
    for (int r = 0; r < rows; ++r)
      for (int c = 0; c < columns; ++c) out += cells.cell(r, c) + (c + 1 < columns ? "\t" : "\r\n");
    return text::write_file_replacing(text, out);
  };
  std::vector<double> exports, floors;
  for (int run = 0; run <= kRuns; ++run) {
    double start = bench::now_ms();
    const bool written = shell::export_list_to_excel(list, book);
    const double exported = bench::now_ms() - start;
    start = bench::now_ms();
    const bool floor_written = tab_separated();
    const double floor = bench::now_ms() - start;
    if (!written || !floor_written) {
      std::printf("a write failed\n");
      return 1;
    }
    if (run == 0) continue;  // warm-up
    exports.push_back(exported);
    floors.push_back(floor);
  }
  const Figures exported = figures(exports), floor = figures(floors);
  report("export_list_to_excel, 10,000 rows", exported);
  report("the same rows as tab-separated text", floor);
  std::printf("ratio %.2f (goal <= 1.25); workbook %ju bytes, text %ju bytes\n", exported.median / floor.median,
              static_cast<std::uintmax_t>(std::filesystem::file_size(test::fs_path(book))),
              static_cast<std::uintmax_t>(std::filesystem::file_size(test::fs_path(text))));

  // 全部加入 on the first page into an empty side box, against one set_text of its text.
  forms::Component& pages = part(shell::report_openers::kPages);
  forms::Component& side = part(shell::result_menus::kSideBox);
  pages.set_page(shell::kPageNames);
  test::pump_pending();
  std::string whole;
  for (int i = 0; i < kRows; ++i) whole += "文浩宇【 99分】\r\n";
  std::vector<double> adds, sets;
  for (int run = 0; run <= kRuns; ++run) {
    side.set_text("");
    double start = bench::now_ms();
    shell::add_all_or_export();
    UpdateWindow(side.hwnd());
    const double added = bench::now_ms() - start;
    const bool same = side.text() == whole;
    side.set_text("");
    start = bench::now_ms();
    side.set_text(whole);
    UpdateWindow(side.hwnd());
    const double set = bench::now_ms() - start;
    if (!same) {
      std::printf("全部加入 gave another text\n");
      return 1;
    }
    if (run == 0) continue;
    adds.push_back(added);
    sets.push_back(set);
  }
  const Figures added = figures(adds), set = figures(sets);
  report("全部加入, 10,000 rows", added);
  report("one set_text of the same text", set);
  std::printf("ratio %.2f (goal <= 1.2); text %zu bytes\n", added.median / set.median, whole.size());
  std::printf("peak resident memory (VmHWM):%s\n", peak_resident().c_str());

  shell::main_window().form.destroy();
  test::pump_pending();
  return 0;
}
