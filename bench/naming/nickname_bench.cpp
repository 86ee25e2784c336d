// Timing of a nickname list on the real skinned main form (run by hand under Wine): 生成 on
// the page 取小名 with 【AA型】 until 生成 is enabled again with 360 rows, against the same
// rows put into a plain list view of that size in the same run; ten alternating rounds,
// medians and worst. The goal: the skinned fill within twice the plain one.
#include <windows.h>

#include <commctrl.h>

#include <algorithm>
#include <cstdio>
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

  std::vector<double> skinned, unskinned;
  for (int k = 0; k <= kRounds; ++k) {
    double start = now_ms();
    naming::generate_names();
    test::pump_until([&] { return generate.enabled() && list.item_count() == 360; }, 60000);
    UpdateWindow(shell::main_window().form.hwnd());
    const double skinned_ms = now_ms() - start;
    start = now_ms();
    plain_fill(naming::nickname_rows(naming::NicknamePattern::doubled, "文", naming::clock_draw));
    const double plain_ms = now_ms() - start;
    if (k == 0) continue;  // the first round warms up
    skinned.push_back(skinned_ms);
    unskinned.push_back(plain_ms);
  }
  const double worst_skinned = *std::max_element(skinned.begin(), skinned.end());
  const double worst_plain = *std::max_element(unskinned.begin(), unskinned.end());
  std::printf("360-row nickname fill, click to 生成 enabled (skinned page)  median %8.2f ms  worst %8.2f ms\n",
              median(skinned), worst_skinned);
  std::printf("the same rows into a plain list view (computed and put)      median %8.2f ms  worst %8.2f ms\n",
              median(unskinned), worst_plain);
  std::printf("ratio of the medians %.2f (goal at most 2)\n", median(skinned) / median(unskinned));
  DestroyWindow(host);
  shell::main_window().form.destroy();
  test::pump_pending();
  return 0;
}
