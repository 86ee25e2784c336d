// Timing of the poem page on the skinned main form (run by hand under Wine), against plain
// controls in the same run: the 宋 label's lookup to a painted poet list (586 rows) against
// the same rows put into an unskinned list view, and the longest poem's picker (337 boxes)
// to its painted group against as many plain check boxes made in a bare window's group;
// five alternating runs each, medians and worst.
#include <windows.h>

#include <commctrl.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/support/win_timing.h"
#include "platform/db/database.h"
#include "platform/forms/forms.h"
#include "shell/globals.h"
#include "shell/lifetime.h"
#include "shell/main_form.h"
#include "shell/main_window.h"
#include "shell/main_window_logic.h"
#include "shell/poem_browser.h"
#include "shell/poem_layout.h"
#include "skin/window_record.h"
#include "tests/support/support.h"

namespace {

using namespace bn;
using bench::Figures;
using bench::figures;
using bench::report;
namespace pp = shell::poem_page;

// Both loops count from 0 through kRuns, so six rounds run and round 0 is dropped as warm-up,
// leaving five samples a side.
constexpr int kRuns = 5;

forms::Component& part(const char* name) { return shell::main_window().form[name]; }

// Without RDW_INVALIDATE this paints only what is already marked dirty, at once and before
// returning. A timed section therefore covers just the repaint its own step caused; a window with
// nothing pending costs almost nothing here.
void paint(HWND hwnd) { RedrawWindow(hwnd, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN); }

// The shipped poem with the most boxes: poet, title, text.
std::vector<std::string> longest_poem() {
  // Each poem goes through the planner that main uses again later. The comparison is strict, so
  // the first of several equally long poems wins and one with no boxes is never taken. A failed
  // query or an empty table leaves the result empty, which main checks before indexing it.
  db::Query all(shell::main_window().connection, "select 诗人, 诗名, 诗句 from 诗词");
  std::vector<std::string> best;
  std::size_t most = 0;
  for (const auto& row : all.all_rows().value_or(std::vector<db::Query::Row>{}))
    if (const std::size_t n = shell::plan_poem_boxes(row[2], 16, 48).size(); n > most) {
      most = n;
      best = {row[0], row[1], row[2]};
    }
  return best;
}

// A one-row list holding `text` in column 1, selected.
void put_selected(forms::Component& list, const std::string& text) {
  // Clearing first makes the new row the only one, so the selection cannot fall on a row left from
  // an earlier lookup.
  list.clear_items();
  const int row = list.add_item("1");
  list.set_cell(row, 1, text);
  list.set_selected(row);
}

}  // namespace

int main() {
  // Declared before the program scope, so the folder is destroyed after it. The database image has
  // to be copied in before the scope starts the program on this folder.
  test::ScratchDir folder("poem-page-bench");
  std::filesystem::create_directories(folder.path() / "data");
  std::filesystem::copy_file(test::fs_path(BN_BENCH_DB_IMAGE), folder.path() / "data" / "data.dll");
  shell::ProgramScope scope(shell::ProgramOptions{.program_folder = folder.text()});
  if (!scope.started()) return 1;
  shell::init_globals();
  // Registered with the scope rather than called at the end, since main has several early returns.
  scope.add_release(shell::release_globals);
  if (!shell::load_main_window(false)) return 1;
  // The first activation's work as in the program: the skin, the settings, the database.
  test::pump_until([] { return IsWindowVisible(shell::main_window().form.hwnd()) != FALSE; });
  // Waits for the form's skin record; timing a form that is not skinned yet would make the
  // comparison meaningless.
  test::pump_until([] { return bn::skin::find_window_record(shell::main_window().form.hwnd()) != 0; }, 30000);
  if (!shell::main_window().connection.is_open() && !shell::open_main_database()) return 1;
  // The poem page must be the one showing, or its controls would have nothing to paint. The paint
  // and pump below clear pending work before anything is timed.
  part(shell::report_openers::kPages).set_page(shell::kPagePoems);
  const HWND main = shell::main_window().form.hwnd();
  paint(main);
  test::pump_pending();

  // 宋's poets: the page's lookup and fill against an unskinned list view given the same rows.
  forms::Component& poets = part(pp::kPoetList);
  // The rows are read back right after this call with no messages pumped in between, so this
  // relies on the list being filled by the time it returns.
  shell::dynasty_label_clicked("宋");
  std::vector<std::string> names;
  for (int r = 0; r < poets.item_count(); ++r) names.push_back(poets.cell(r, 1));
  std::printf("宋: %zu poets\n", names.size());
  const HWND plain_host = CreateWindowExA(0, "STATIC", "", WS_POPUP | WS_VISIBLE, 0, 0, poets.width(), poets.height(),
                                          nullptr, nullptr, nullptr, nullptr);
  const HWND plain = CreateWindowExA(0, WC_LISTVIEWA, "", WS_CHILD | WS_VISIBLE | LVS_REPORT, 0, 0, poets.width(),
                                     poets.height(), plain_host, nullptr, nullptr, nullptr);
  for (int c = 0; c < poets.column_count(); ++c) {
    const std::string title = poets.column_title(c);
    LVCOLUMNA column{};
    column.mask = LVCF_WIDTH | LVCF_TEXT;
    column.cx = 60;
    column.pszText = const_cast<char*>(title.c_str());
    SendMessageA(plain, LVM_INSERTCOLUMNA, c, reinterpret_cast<LPARAM>(&column));
  }
  const auto plain_fill = [&] {
    // Redrawing is off during the fill so that single inserts do not trigger painting. Turning it
    // back on is followed by an explicit invalidation, because paint() only handles areas already
    // marked dirty.
    SendMessageA(plain, WM_SETREDRAW, FALSE, 0);
    SendMessageA(plain, LVM_DELETEALLITEMS, 0, 0);
    for (std::size_t i = 0; i < names.size(); ++i) {
      const std::string number = std::to_string(i + 1);
      LVITEMA item{};
      item.mask = LVIF_TEXT;
      item.iItem = static_cast<int>(i);
      item.pszText = const_cast<char*>(number.c_str());
      // The insert returns the row it really used, and the second column is set on that row. For i
      // = 0, "1" goes into column 0 and names[0] into column 1.
      const int row = static_cast<int>(SendMessageA(plain, LVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&item)));
      item.iItem = row;
      item.iSubItem = 1;
      item.pszText = const_cast<char*>(names[i].c_str());
      SendMessageA(plain, LVM_SETITEMTEXTA, row, reinterpret_cast<LPARAM>(&item));
    }
    SendMessageA(plain, WM_SETREDRAW, TRUE, 0);
    InvalidateRect(plain, nullptr, TRUE);
    paint(plain);
  };
  std::vector<double> skinned_lists, plain_lists;
  for (int run = 0; run <= kRuns; ++run) {
    // Switching to another dynasty and painting it stays outside the timing, so each timed click
    // has to replace a different list instead of refreshing the same one.
    shell::dynasty_label_clicked("唐");
    paint(main);
    double start = bench::now_ms();
    shell::dynasty_label_clicked("宋");
    paint(main);
    const double skinned = bench::now_ms() - start;
    start = bench::now_ms();
    // From round 1 on this also includes deleting the previous rows; in round 0 the list is still
    // empty, one more reason not to count it.
    plain_fill();
    const double bare = bench::now_ms() - start;
    if (run == 0) continue;  // warm-up
    skinned_lists.push_back(skinned);
    plain_lists.push_back(bare);
  }
  const Figures skinned_list = figures(skinned_lists), plain_list = figures(plain_lists);
  report("宋 label to a painted list", skinned_list);
  report("the same rows, unskinned list view", plain_list);
  // Medians are compared, so one slow round does not decide the ratio: 30 ms against 20 ms prints
  // 1.50.
  std::printf("ratio %.2f (goal <= 2)\n", skinned_list.median / plain_list.median);
  DestroyWindow(plain_host);

  // The longest poem's picker against plain check boxes in a bare window's group.
  const std::vector<std::string> poem = longest_poem();
  if (poem.empty()) return 1;
  forms::Component& picker = part(pp::kCharPicker);
  // The poet is put in directly, so the poem can be reached without knowing its dynasty. The order
  // matters: poet selected, titles listed, title selected, and only then the characters shown.
  put_selected(poets, poem[0]);
  shell::list_poem_titles();
  forms::Component& titles = part(pp::kTitleList);
  int title_row = -1;
  // There is no break, so if a title occurs twice the last matching row is selected.
  for (int r = 0; r < titles.item_count(); ++r)
    if (titles.cell(r, 1) == poem[1]) title_row = r;
  if (title_row < 0) return 1;
  titles.set_selected(title_row);
  forms::Component& templ = part(pp::kCharBoxTemplate);
  // Planned again from the template's real position. The result gives the plain boxes their places
  // and is also the count the page's picker must reach.
  const std::vector<shell::PoemBox> planned = shell::plan_poem_boxes(poem[2], templ.left(), templ.top());
  std::printf("%s, %s: %zu boxes\n", poem[0].c_str(), poem[1].c_str(), planned.size());

  const HWND bare_window = CreateWindowExA(0, "STATIC", "", WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN, 0, 0,
                                           picker.width(), picker.height(), nullptr, nullptr, nullptr, nullptr);
  const HWND group = CreateWindowExA(0, "BUTTON", "", WS_CHILD | WS_VISIBLE | BS_GROUPBOX, 0, 0, picker.width(),
                                     picker.height(), bare_window, nullptr, nullptr, nullptr);
  std::vector<HWND> plain_boxes;
  const auto plain_picker = [&] {
    for (const shell::PoemBox& b : planned)
      plain_boxes.push_back(CreateWindowExA(0, "BUTTON", b.character.c_str(), WS_CHILD | WS_VISIBLE | BS_AUTOCHECKBOX,
                                            b.left, b.top, templ.width(), templ.height(), group, nullptr, nullptr,
                                            nullptr));
    paint(bare_window);
  };
  std::vector<double> skinned_pickers, plain_pickers;
  for (int run = 0; run <= kRuns; ++run) {
    // The old boxes are removed and the gap painted before the clock starts, so the timing covers
    // creation and painting but not teardown. The plain side below is treated alike.
    shell::destroy_poem_char_boxes();
    paint(main);
    double start = bench::now_ms();
    shell::show_poem_chars();
    paint(main);
    const double skinned = bench::now_ms() - start;
    const std::size_t made = shell::globals().poem_char_boxes.size();
    for (HWND b : plain_boxes) DestroyWindow(b);
    // plain_picker appends to this vector, so stale handles would otherwise be destroyed again in
    // the next round and the boxes would pile up.
    plain_boxes.clear();
    paint(bare_window);
    start = bench::now_ms();
    plain_picker();
    const double bare = bench::now_ms() - start;
    // With unequal counts the two times would measure different amounts of work. The check comes
    // before the warm-up skip, so a mismatch stops the run in round 0.
    if (made != planned.size()) {
      std::printf("the picker made %zu boxes\n", made);
      return 1;
    }
    if (run == 0) continue;
    skinned_pickers.push_back(skinned);
    plain_pickers.push_back(bare);
  }
  const Figures skinned_picker = figures(skinned_pickers), plain_picker_figures = figures(plain_pickers);
  report("longest poem to a painted picker", skinned_picker);
  report("as many plain check boxes", plain_picker_figures);
  std::printf("ratio %.2f (goal <= 2)\n", skinned_picker.median / plain_picker_figures.median);
  // The group and its check boxes are descendants of this window and are destroyed with it.
  DestroyWindow(bare_window);

  // The boxes go while their form still exists; the form is destroyed last and the messages left
  // over from that are then drained.
  shell::destroy_poem_char_boxes();
  shell::main_window().connection.close();
  shell::main_window().form.destroy();
  test::pump_pending();
  return 0;
}
