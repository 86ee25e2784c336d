// Timing of a nickname list on the real skinned main form (run by hand under Wine): 生成 on
// the page 取小名 with 【AA型】 until 生成 is enabled again with 360 rows, against the same
// rows put into a plain list view of that size in the same run; ten alternating rounds,
// medians and worst. The goal: the skinned fill within twice the plain one. Also printed, to
// say where the time goes: the cost of one message to the skinned list and to the plain one,
// the same rows put straight into the skinned list (inserts, cells, redraw back on, paint).
#include <windows.h>

#include <commctrl.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "bench/support/win_timing.h"
#include "naming/first_page.h"
#include "naming/naming_ui.h"
#include "naming/nicknames.h"
#include "platform/forms/forms.h"
#include "shell/globals.h"
#include "shell/lifetime.h"
#include "shell/main_form.h"
#include "shell/main_window.h"
#include "shell/main_window_logic.h"
#include "skin/services.h"
#include "skin/theme.h"
#include "tests/support/support.h"

namespace {

using namespace bn;
namespace fp = shell::first_page;
using bench::now_ms;

constexpr int kRounds = 10;

forms::Component& part(const char* name) { return shell::main_window().form[name]; }

double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

}  // namespace

int main() {
  test::ScratchDir folder("nickname-bench");
  shell::ProgramScope scope(shell::ProgramOptions{.program_folder = folder.text()});
  if (!scope.started()) return 1;
  shell::init_globals();
  scope.add_release(shell::release_globals);
  naming::install_naming_ui();
  if (!shell::load_main_window(false)) return 1;
  shell::main_window().form.on(forms::Event::FirstActivated, [](forms::EventArgs&) {});
  test::pump_until([] { return IsWindowVisible(shell::main_window().form.hwnd()) != FALSE; });
  part(fp::kSurnameBox).set_text("文");
  part(fp::kPages).set_page(shell::kPageNicknames);
  test::pump_pending();
  forms::Component& list = part("超级列表框取小名");
  forms::Component& generate = part(fp::kGenerate);

  // A plain list view of the same size and columns, unskinned, in a window of its own.
  const HWND host = CreateWindowExA(0, "STATIC", "", WS_POPUP | WS_VISIBLE, 0, 0, list.width(), list.height(), nullptr,
                                    nullptr, nullptr, nullptr);
  const HWND plain = CreateWindowExA(0, WC_LISTVIEWA, "", WS_CHILD | WS_VISIBLE | LVS_REPORT, 0, 0, list.width(),
                                     list.height(), host, nullptr, nullptr, nullptr);
  for (int c = 0; c < naming::kNicknameColumns; ++c) {
    LVCOLUMNA column{};
    column.mask = LVCF_WIDTH;
    column.cx = c == 5 ? 330 : 80;
    SendMessageA(plain, LVM_INSERTCOLUMNA, c, reinterpret_cast<LPARAM>(&column));
  }
  const auto plain_fill = [&](const std::vector<naming::NicknameRow>& rows) {
    SendMessageA(plain, LVM_DELETEALLITEMS, 0, 0);
    SendMessageA(plain, WM_SETREDRAW, FALSE, 0);
    for (int i = 0; i < static_cast<int>(rows.size()); ++i) {
      for (int c = 0; c < naming::kNicknameColumns; ++c) {
        LVITEMA item{};
        item.mask = LVIF_TEXT;
        item.iItem = i;
        item.iSubItem = c;
        item.pszText = const_cast<char*>(rows[i][c].c_str());
        SendMessageA(plain, c == 0 ? LVM_INSERTITEMA : LVM_SETITEMTEXTA, i, reinterpret_cast<LPARAM>(&item));
      }
    }
    SendMessageA(plain, WM_SETREDRAW, TRUE, 0);
    InvalidateRect(plain, nullptr, TRUE);
    UpdateWindow(plain);
  };

  // Where the time goes, per message: under Wine a window-property read is a round trip to the
  // window server, and a message to the skinned list passes the subclasses that read them.
  {
    const HWND lh = list.hwnd();
    const auto per_call_us = [](int n, const std::function<void()>& call) {
      const double t = now_ms();
      for (int i = 0; i < n; ++i) call();
      return (now_ms() - t) * 1000.0 / n;
    };
    const double prop = per_call_us(10000, [&] { GetPropA(lh, "Hw_lbID"); });
    const double count_skinned = per_call_us(10000, [&] { SendMessageA(lh, LVM_GETITEMCOUNT, 0, 0); });
    const double count_plain = per_call_us(10000, [&] { SendMessageA(plain, LVM_GETITEMCOUNT, 0, 0); });
    // Cells set on a one-row list, and the question the list view asks its header per cell.
    list.add_item("x");
    LVITEMA first{};
    first.mask = LVIF_TEXT;
    first.pszText = const_cast<char*>("x");
    SendMessageA(plain, LVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&first));
    const auto set_cells = [&](HWND h) {
      int i = 0;
      return per_call_us(1000, [&] {
        LVITEMA item{};
        item.iSubItem = 1 + i % 6;
        item.pszText = const_cast<char*>(i++ % 2 ? "ab" : "cd");
        SendMessageA(h, LVM_SETITEMTEXTA, 0, reinterpret_cast<LPARAM>(&item));
      });
    };
    const auto ask_header = [&](HWND h) {
      const HWND header = reinterpret_cast<HWND>(SendMessageA(h, LVM_GETHEADER, 0, 0));
      return per_call_us(1000, [&] { SendMessageA(header, HDM_ORDERTOINDEX, 1, 0); });
    };
    std::printf("per call: GetPropA %.1f us; LVM_GETITEMCOUNT skinned %.1f us, plain %.1f us; LVM_SETITEMTEXTA skinned "
                "%.1f us, plain %.1f us; HDM_ORDERTOINDEX skinned %.1f us, plain %.1f us\n",
                prop, count_skinned, count_plain, set_cells(lh), set_cells(plain), ask_header(lh), ask_header(plain));
    list.clear_items();
    SendMessageA(plain, LVM_DELETEALLITEMS, 0, 0);
  }
  std::vector<double> skinned, unskinned, clicked, filled, painted, direct;
  for (int k = 0; k <= kRounds; ++k) {
    double start = now_ms();
    naming::generate_names();
    const double click_ms = now_ms() - start;
    test::pump_until([&] { return generate.enabled() && list.item_count() == 360; }, 60000);
    const double fill_ms = now_ms() - start - click_ms;
    UpdateWindow(shell::main_window().form.hwnd());
    const double skinned_ms = now_ms() - start;
    // Where the time goes: the same rows put straight into the skinned list, drawing held.
    const auto rows = naming::nickname_rows(naming::NicknamePattern::doubled, "文", naming::clock_draw);
    list.clear_items();
    test::pump_pending();
    const double direct_start = now_ms();
    const HWND list_hwnd = list.hwnd();
    SendMessageA(list_hwnd, WM_SETREDRAW, FALSE, 0);
    for (const auto& row : rows) list.add_item(row[0]);
    const double inserted_ms = now_ms() - direct_start;
    for (int index = 0; index < static_cast<int>(rows.size()); ++index)
      for (int c = 1; c < naming::kNicknameColumns; ++c) list.set_cell(index, c, rows[index][c]);
    const double cells_ms = now_ms() - direct_start - inserted_ms;
    if (k == 2) std::printf("  straight fill: 360 rows inserted %.1f ms, then 2,160 cells set %.1f ms\n", inserted_ms, cells_ms);
    const double redraw_start = now_ms();
    SendMessageA(list_hwnd, WM_SETREDRAW, TRUE, 0);
    const double redraw_ms = now_ms() - redraw_start;
    InvalidateRect(list_hwnd, nullptr, TRUE);
    UpdateWindow(shell::main_window().form.hwnd());
    const double paint_ms = now_ms() - redraw_start - redraw_ms;
    if (k == 2) std::printf("  straight fill: redraw back on %.1f ms, the list painted %.1f ms\n", redraw_ms, paint_ms);
    const double direct_ms = now_ms() - direct_start;
    start = now_ms();
    plain_fill(naming::nickname_rows(naming::NicknamePattern::doubled, "文", naming::clock_draw));
    const double plain_ms = now_ms() - start;
    if (k == 0) continue;  // the first round warms up
    skinned.push_back(skinned_ms);
    unskinned.push_back(plain_ms);
    clicked.push_back(click_ms);
    filled.push_back(fill_ms);
    painted.push_back(skinned_ms - click_ms - fill_ms);
    direct.push_back(direct_ms);
  }
  const double worst_skinned = *std::max_element(skinned.begin(), skinned.end());
  const double worst_plain = *std::max_element(unskinned.begin(), unskinned.end());
  std::printf("360-row nickname fill, click to 生成 enabled (skinned page)  median %8.2f ms  worst %8.2f ms\n",
              median(skinned), worst_skinned);
  std::printf("the same rows into a plain list view (computed and put)      median %8.2f ms  worst %8.2f ms\n",
              median(unskinned), worst_plain);
  std::printf("  of the skinned fill: the click's own call %.2f ms, to the last row and 生成 enabled %.2f ms, the paint after "
              "%.2f ms (medians)\n",
              median(clicked), median(filled), median(painted));
  std::printf("the same rows put straight into the skinned list, drawing held, painted: median %.2f ms\n", median(direct));
  std::printf("ratio of the medians %.2f (goal at most 2)\n", median(skinned) / median(unskinned));
  DestroyWindow(host);
  shell::main_window().form.destroy();
  test::pump_pending();
  return 0;
}
