// Times the skin window under Wine, in one process with the program's main window and the
// real skins (copied to a temporary program folder):
//   - a picture skin chosen (apply_picture_skin, as a thumbnail press does) until every
//     open skinned window has painted again: the main window and the skin window, then
//     with three more skinned windows open; the median over the skins, against the same
//     windows fully repainted with the skin unchanged (goal: at most 1.3 times), and where
//     a choice's time goes, step by step;
//   - opening the skin window until it has painted, against the same form with the same
//     controls and clones and no skinning call (goal: at most 2 times).
// Run by hand:
//
//   wine build/windows/bench/shell/skin_change_bench.exe [rounds]
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/support/win_timing.h"
#include "custom_controls/services.h"
#include "gdiplus/gdiplus.h"
#include "platform/forms/forms.h"
#include "platform/text/encoding.h"
#include "platform/text/files.h"
#include "platform/text/system.h"
#include "shell/change_skin_window.h"
#include "shell/globals.h"
#include "shell/main_window.h"
#include "shell/skin_choice.h"
#include "skin/frame.h"
#include "skin/skinning.h"
#include "skin/theme.h"
#include "skin/window_record.h"

namespace {

using namespace bn::bench;
namespace fs = std::filesystem;

int rounds = 5;

// Pumps until no skinned window waits for a paint.
void paint_all() {
  for (int k = 0; k < 1000; ++k) {
    pump();
    bool pending = false;
    for (const auto& record : bn::skin::skin_window_table())
      if (IsWindowVisible(record.hwnd) && GetUpdateRect(record.hwnd, nullptr, FALSE)) pending = true;
    if (!pending) return;
    for (const auto& record : bn::skin::skin_window_table())
      RedrawWindow(record.hwnd, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
  }
}

// Every visible skinned window rendered anew as set_skin renders them, the skin unchanged.
void repaint_unchanged() {
  const auto& table = bn::skin::skin_window_table();
  for (std::size_t i = 0; i < table.size(); ++i) {
    const HWND hwnd = table[i].hwnd;
    if (!IsWindowVisible(hwnd)) continue;
    bn::skin::repaint_skinned_window(static_cast<int>(i) + 1, nullptr, false);
    InvalidateRect(hwnd, nullptr, FALSE);
    bn::skin::mark_window_controls_dirty(hwnd);
    bn::skin::invalidate_visible_children(hwnd);
  }
  paint_all();
}

std::vector<HWND> extra_windows;
LRESULT CALLBACK plain_proc(HWND h, UINT m, WPARAM w, LPARAM l) { return DefWindowProcA(h, m, w, l); }

void open_extra_windows() {
  WNDCLASSA wc{};
  wc.lpfnWndProc = plain_proc;
  wc.hInstance = GetModuleHandleA(nullptr);
  wc.lpszClassName = "bn_skin_change_extra";
  RegisterClassA(&wc);
  for (int k = 0; k < 3; ++k) {
    const HWND hwnd = CreateWindowExA(0, wc.lpszClassName, "窗口", WS_POPUP, 40 + 30 * k, 40 + 30 * k, 500, 360,
                                      nullptr, nullptr, wc.hInstance, nullptr);
    bn::skin::skin_window(hwnd, 60);
    ShowWindow(hwnd, SW_SHOWNOACTIVATE);
    extra_windows.push_back(hwnd);
  }
  paint_all();
}

void measure_choice(const char* what) {
  const std::vector<std::string> skins = bn::shell::shown_skin_ids();
  std::vector<double> choose, unchanged;
  for (const std::string& id : skins) {
    const Figures c = time_rounds(rounds, [&] {
      bn::shell::apply_picture_skin(id);
      paint_all();
    });
    const Figures u = time_rounds(rounds, repaint_unchanged);
    choose.push_back(c.median);
    unchanged.push_back(u.median);
  }
  std::sort(choose.begin(), choose.end());
  std::sort(unchanged.begin(), unchanged.end());
  const double a = choose[choose.size() / 2], b = unchanged[unchanged.size() / 2];
  std::printf("%-52s choose %8.2f ms  unchanged %8.2f ms  ratio %5.2f (goal <= 1.3)\n", what, a, b, a / b);
}

// Where a choice's time goes, its steps taken one by one as apply_picture_skin takes them:
// the picture read and made (waiting for the worker that makes it), the settings and the
// skin's colours written (what the file holds already is not written again), set_skin's
// renders, and the painting that follows; medians over the skins.
void split_choice() {
  const std::vector<std::string> skins = bn::shell::shown_skin_ids();
  bn::shell::SkinFiles files;
  files.base = bn::forms::program_folder() + "\\";
  std::vector<double> picture, settings, render, painting;
  for (const std::string& id : skins) {
    std::vector<double> p, s, r, q;
    for (int k = 0; k <= rounds; ++k) {
      const double t0 = now_ms();
      std::string text;
      bn::text::read_file(files.skin_file(id, "bk.jpg"), text);
      const bn::skin::Bytes bytes(text.begin(), text.end());
      bn::skin::prepare_skin(bytes, std::nullopt, bn::skin::kPictureTopLeft);
      bn::skin::prepared_skin_readable();
      const double t1 = now_ms();
      bn::shell::save_picture_skin(files.settings_file(), id);
      const bn::shell::SkinConf conf = bn::shell::read_skin_conf(files.skin_file(id, "conf.ini"));
      for (int picker = 1; picker <= 4; ++picker)
        bn::shell::save_skin_colour(files.skin_file(id, "conf.ini"), picker,
                                    conf.colours[static_cast<std::size_t>(picker - 1)]);
      const double t2 = now_ms();
      bn::skin::set_skin("", bytes, std::nullopt, std::nullopt, bn::skin::kPictureTopLeft);
      const double t3 = now_ms();
      paint_all();
      const double t4 = now_ms();
      if (k == 0) continue;  // the warm-up
      p.push_back(t1 - t0);
      s.push_back(t2 - t1);
      r.push_back(t3 - t2);
      q.push_back(t4 - t3);
    }
    picture.push_back(figures(p).median);
    settings.push_back(figures(s).median);
    render.push_back(figures(r).median);
    painting.push_back(figures(q).median);
  }
  std::printf("%-52s picture %6.2f  settings %6.2f  set_skin %6.2f  painting %6.2f ms\n", "  a choice step by step",
              figures(picture).median, figures(settings).median, figures(render).median, figures(painting).median);
}

// Runs inside the skin window's modal loop once it has painted.
void CALLBACK measure(HWND, UINT, UINT_PTR timer, DWORD) {
  bn::forms::Form& window = bn::shell::change_skin_form();
  if (!window.exists() || !IsWindowVisible(window.hwnd()) || GetUpdateRect(window.hwnd(), nullptr, FALSE)) return;
  KillTimer(nullptr, timer);
  measure_choice("main + skin window, over the skins");
  split_choice();
  open_extra_windows();
  measure_choice("main + skin window + three more, over the skins");
  for (HWND hwnd : extra_windows) DestroyWindow(hwnd);
  extra_windows.clear();
  window.close();
}

void measure_opening() {
  bn::forms::Form& main = bn::shell::main_window().form;
  bn::forms::Form& window = bn::shell::change_skin_form();
  const auto open_once = [&] {
    window.load(&main);
    RedrawWindow(window.hwnd(), nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
    paint_all();
    window.destroy();
    pump();
  };
  const Figures skinned = time_rounds(rounds, open_once);
  // The same form with the same controls, clones and values, and no skinning call.
  window.on(bn::forms::Event::Created, [](bn::forms::EventArgs& e) { bn::shell::init_skin_window(e.form, false); });
  const Figures unskinned = time_rounds(rounds, open_once);
  report("opening the skin window", skinned);
  report("opening the same form unskinned", unskinned);
  std::printf("%-52s ratio %5.2f (goal <= 2)\n", "opening", skinned.median / unskinned.median);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc > 1) rounds = std::max(1, std::atoi(argv[1]));
  const fs::path folder = fs::temp_directory_path() / "bn-skin-change-bench";
  std::error_code ec;
  fs::remove_all(folder, ec);
  fs::create_directories(folder / "data");
  fs::create_directories(folder / "Data");
  fs::copy(fs::path(BN_SKIN_FOLDER) / "Dskin", folder / "Dskin", fs::copy_options::recursive, ec);
  if (ec) {
    std::printf("cannot copy the skins: %s\n", ec.message().c_str());
    return 1;
  }
  bn::text::set_program_folder(bn::text::wide_to_gbk(folder.wstring()));
  if (!bn::forms::init()) return 1;
  bn::shell::init_globals();
  bn::custom_controls::register_control_services();
  bn::skin::init_skin_engine();
  if (!bn::shell::load_main_window(false)) return 1;
  bn::shell::main_window().form.on(bn::forms::Event::FirstActivated, [](bn::forms::EventArgs&) {});
  paint_all();

  SetTimer(nullptr, 0, 10, measure);
  bn::shell::open_skin_window(bn::shell::main_window().form);
  measure_opening();

  bn::shell::main_window().form.destroy();
  pump();
  bn::shell::release_globals();
  bn::gdiplus::gdiplus_shutdown();
  bn::forms::shutdown();
  fs::remove_all(folder, ec);
  return 0;
}
