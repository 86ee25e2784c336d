// Times a month switch on the calendar tool's lunar month calendar under Wine: PageDown on
// 农历月历1 until the control has painted and answers WM_NULL, on the skinned tool window
// against the same form loaded without its skin (and without its handlers), in alternating
// rounds. Run by hand:
//
//   wine build/windows/bench/calendar_tool/month_switch_bench.exe [switches] [rounds]
//
// Prints, per round and overall, the median and the worst switch in milliseconds for both
// forms and the ratio of the medians. Goals: skinned <= 1.3 x unskinned (only the calendar
// repaints) and <= 16 ms (a held PageDown moves a month a frame).
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "bench/support/win_timing.h"
#include "calendar_tool/calendar_form.h"
#include "calendar_tool/calendar_window.h"
#include "calendar_tool/services.h"
#include "gdiplus/object.h"
#include "platform/forms/forms.h"
#include "platform/lunar/controls.h"
#include "shell/globals.h"
#include "shell/lifetime.h"
#include "skin/services.h"
#include "skin/theme.h"

namespace {

using namespace bn::bench;

// `switches` PageDowns (alternating with PageUps, so the range never ends), each timed to a
// painted control that answers WM_NULL.
std::vector<double> switch_months(HWND calendar, int switches) {
  std::vector<double> times;
  SetFocus(calendar);
  for (int i = 0; i < switches; ++i) {
    const double start = now_ms();
    SendMessageA(calendar, WM_KEYDOWN, i % 2 ? VK_PRIOR : VK_NEXT, 0);
    UpdateWindow(calendar);
    SendMessageA(calendar, WM_NULL, 0, 0);
    times.push_back(now_ms() - start);
    pump();
  }
  return times;
}

Figures figures_of(std::vector<double> t) {
  std::sort(t.begin(), t.end());
  return t.empty() ? Figures{} : Figures{t[t.size() / 2], t.back()};
}

}  // namespace

int main(int argc, char** argv) {
  using namespace bn::calendar_tool;
  const int switches = argc > 1 ? std::max(10, std::atoi(argv[1])) : 300;
  const int rounds = argc > 2 ? std::max(1, std::atoi(argv[2])) : 5;
  bn::shell::ProgramScope scope;
  if (!scope.started()) return 1;
  bn::shell::init_globals();
  scope.add_release(bn::shell::release_globals);
  bn::lunar::register_lunar_controls();
  calendar_services().local_now = [] { return bn::text::make_date_time(2013, 2, 23, 10, 8, 36); };

  static const bn::forms::FormDef stand_in{.name = "主窗口", .caption = "主窗口", .width = 300, .height = 200,
                                           .components = {}};
  bn::forms::Form main_form(stand_in);
  main_form.load();
  open_calendar_tool(main_form);
  bn::forms::Form& skinned = calendar_form();
  bn::forms::Form plain(calendar_form_def());  // the same form, no handlers: no skin
  if (!skinned.exists() || !plain.load()) return 1;
  plain.move(skinned.left() + 420, skinned.top(), skinned.width(), skinned.height());
  pump();
  const HWND skinned_calendar = skinned[names::kLunarCalendar].hwnd();
  const HWND plain_calendar = plain[names::kLunarCalendar].hwnd();

  std::vector<double> all_skinned, all_plain;
  for (int view = 0; view < 2; ++view) {
    bn::lunar::set_month_calendar_view(skinned_calendar, view);
    bn::lunar::set_month_calendar_view(plain_calendar, view);
    for (int r = 0; r < rounds; ++r) {
      const std::vector<double> s = switch_months(skinned_calendar, switches);
      const std::vector<double> p = switch_months(plain_calendar, switches);
      const Figures fs = figures_of(s), fp = figures_of(p);
      std::printf("%s view, round %d: skinned median %.3f worst %.3f, unskinned median %.3f worst %.3f ms\n",
                  view ? "Gregorian" : "lunar", r + 1, fs.median, fs.worst, fp.median, fp.worst);
      all_skinned.insert(all_skinned.end(), s.begin(), s.end());
      all_plain.insert(all_plain.end(), p.begin(), p.end());
    }
  }
  const Figures fs = figures_of(all_skinned), fp = figures_of(all_plain);
  report("month switch, skinned", fs);
  report("month switch, unskinned", fp);
  std::printf("ratio of the medians %.2f\n", fp.median > 0 ? fs.median / fp.median : 0.0);

  plain.destroy();
  skinned.destroy();
  main_form.destroy();
  pump();
  return 0;
}
