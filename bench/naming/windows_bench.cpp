// Open times of the naming windows, run by hand under Wine (not a test), in one process with
// the program's skin set and its main window loaded on a copy of the database in a scratch
// folder:
//   - the report window 名字评分: a request to the report painted and answering, against the
//     same form loaded without skin and handlers, given the same lines from memory;
//   - the birth-data window 生辰八字: open to the analysis shown, painted and answering,
//     against the same form loaded without skin, the same analysis applied synchronously.
// 20 alternating rounds each, medians and worst; the first (cold) open of each; the peak of
// the process's private bytes.
//
//   wine build/windows/bench/naming/naming_windows_bench.exe
#include <windows.h>

#include <cstdio>
#include <filesystem>
#include <vector>

#include "bench/support/win_timing.h"
#include "naming/birth_window.h"
#include "naming/naming_ui.h"
#include "naming/report.h"
#include "naming/report_request.h"
#include "naming/report_window.h"
#include "platform/text/system.h"
#include "shell/globals.h"
#include "shell/lifetime.h"
#include "shell/main_window.h"
#include "shell/pictures.h"
#include "skin/services.h"
#include "skin/skinning.h"
#include "skin/theme.h"

namespace {

using bn::bench::now_ms;
using bn::forms::Form;

std::size_t private_bytes() {
  std::size_t total = 0;
  MEMORY_BASIC_INFORMATION m;
  for (char* p = nullptr; VirtualQuery(p, &m, sizeof m) == sizeof m; p = static_cast<char*>(m.BaseAddress) + m.RegionSize) {
    if (m.State == MEM_COMMIT && m.Type == MEM_PRIVATE) total += m.RegionSize;
  }
  return total;
}
std::size_t peak_bytes = 0;

// Pumps until the window has painted and answers a message sent to it.
void wait_painted(HWND hwnd, const std::function<bool()>& ready) {
  for (int i = 0; i < 100000; ++i) {
    bn::forms::process_pending_events();
    DWORD_PTR r = 0;
    if (ready() && !GetUpdateRect(hwnd, nullptr, FALSE) &&
        SendMessageTimeoutA(hwnd, WM_NULL, 0, 0, SMTO_NORMAL, 1000, &r)) {
      break;
    }
    MsgWaitForMultipleObjects(0, nullptr, FALSE, 1, QS_ALLINPUT);
  }
  peak_bytes = std::max(peak_bytes, private_bytes());
}

struct Series {
  std::vector<double> times;
  void add(double t) { times.push_back(t); }
  bn::bench::Figures figures() {
    std::sort(times.begin(), times.end());
    return {times[times.size() / 2], times.back()};
  }
};

}  // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
  namespace fs = std::filesystem;
  const fs::path folder = fs::temp_directory_path() / "bn-naming-windows-bench";
  std::error_code ignored;
  fs::remove_all(folder, ignored);
  fs::create_directories(folder / "data");
  fs::copy_file(BN_BENCH_DB_IMAGE, folder / "data" / "data.dll");
  bn::shell::ProgramScope scope(bn::shell::ProgramOptions{.program_folder = folder.string()});
  if (!scope.started()) return 1;
  bn::shell::init_globals();
  scope.add_release(bn::shell::release_globals);
  bn::naming::install_naming_ui();
  if (!bn::shell::load_main_window(false)) return 1;
  bn::shell::main_window().form.on(bn::forms::Event::FirstActivated, [](bn::forms::EventArgs&) {});
  bn::shell::open_main_database();
  Form& main = bn::shell::main_window().form;
  wait_painted(main.hwnd(), [] { return true; });

  // The report.
  const std::string request = "李浩宇【 70分】";
  std::optional<bn::naming::ReportInput> in = bn::naming::read_report_request(request);
  in->birth = bn::naming::read_birth_boxes();
  const auto lines = bn::naming::build_report(*in, bn::naming::number_source(), bn::naming::sancai_source());
  Form plain_report(bn::naming::report_form_def());
  plain_report.on(bn::forms::Event::Created, [&](bn::forms::EventArgs& e) {
    auto& box = e.form[bn::naming::report_window::kBox];
    for (const auto& l : lines) box.append_run({.text = l.text, .new_line = l.new_line, .colour = l.colour, .size = l.size});
  });
  Form& report = bn::naming::report_form();
  const auto open_report = [&] {
    const double t = now_ms();
    bn::naming::show_report(request);
    wait_painted(report.hwnd(), [&] { return IsWindowVisible(report.hwnd()) != 0; });
    const double d = now_ms() - t;
    report.destroy();
    main.show();
    bn::forms::process_pending_events();
    return d;
  };
  const auto open_plain_report = [&] {
    const double t = now_ms();
    plain_report.load();
    wait_painted(plain_report.hwnd(), [&] { return IsWindowVisible(plain_report.hwnd()) != 0; });
    const double d = now_ms() - t;
    plain_report.destroy();
    bn::forms::process_pending_events();
    return d;
  };

  // The birth-data window.
  const bn::naming::BirthAnalysis analysis = bn::naming::analyse_birth(bn::naming::read_birth_boxes());
  Form plain_birth(bn::naming::birth_form_def());
  plain_birth.on(bn::forms::Event::Created,
                 [&](bn::forms::EventArgs& e) { bn::naming::show_birth_analysis(e.form, analysis); });
  Form& birth = bn::naming::birth_form();
  const auto open_birth = [&] {
    const double t = now_ms();
    bn::naming::open_birth_data_window();
    wait_painted(birth.hwnd(), [&] {
      return birth.exists() && !birth[bn::naming::birth_window::kAnalysis].text().empty();
    });
    const double d = now_ms() - t;
    birth.destroy();
    bn::forms::process_pending_events();
    return d;
  };
  const auto open_plain_birth = [&] {
    const double t = now_ms();
    plain_birth.load();
    wait_painted(plain_birth.hwnd(), [] { return true; });
    const double d = now_ms() - t;
    plain_birth.destroy();
    bn::forms::process_pending_events();
    return d;
  };

  std::printf("first open: report %8.3f ms, birth-data %8.3f ms (cold tables)\n", open_report(), open_birth());
  Series r, rp, b, bp;
  for (int k = 0; k < 20; ++k) {
    r.add(open_report());
    rp.add(open_plain_report());
    b.add(open_birth());
    bp.add(open_plain_birth());
  }
  bn::bench::report("report window, skinned, built", r.figures());
  bn::bench::report("same form unskinned, lines from memory", rp.figures());
  bn::bench::report("birth-data window, skinned, worker", b.figures());
  bn::bench::report("same form unskinned, analysis applied", bp.figures());
  std::printf("ratios: report %.2fx, birth-data %.2fx; peak private bytes %zu\n",
              r.figures().median / rp.figures().median, b.figures().median / bp.figures().median, peak_bytes);

  main.destroy();
  bn::forms::process_pending_events();
  return 0;  // the scope ends the program; the scratch folder goes at the next run
}
