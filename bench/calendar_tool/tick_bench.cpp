// Times the calendar tool's one-second tick under Wine: clock_tick on the real, skinned
// window (the editor's boxes, the analog clock, the card's time, the world clocks and the
// tasks, the shutdown and the freeze armed against refusing-free doubles that only count)
// against the same board redrawn with its hands alone. Run by hand:
//
//   wine build/windows/bench/calendar_tool/tick_bench.exe [rounds]
//
// Prints the median and the worst of each in milliseconds. Goal: clock_tick <= 2 ms (it runs
// every second on the user-interface thread and must never be felt while typing).
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "bench/support/win_timing.h"
#include "calendar_tool/calendar_form.h"
#include "calendar_tool/calendar_window.h"
#include "calendar_tool/clock_window.h"
#include "calendar_tool/services.h"
#include "gdiplus/object.h"
#include "platform/forms/forms.h"
#include "shell/globals.h"
#include "shell/lifetime.h"
#include "skin/services.h"
#include "skin/theme.h"

int main(int argc, char** argv) {
  using namespace bn::calendar_tool;
  using namespace bn::bench;
  const int rounds = argc > 1 ? std::max(5, std::atoi(argv[1])) : 2000;
  bn::shell::ProgramScope scope;
  if (!scope.started()) return 1;
  bn::shell::init_globals();
  scope.add_release(bn::shell::release_globals);

  // A clock that advances a second a tick; the system actions only count.
  static bn::text::DateTime now = bn::text::make_date_time(2013, 2, 23, 10, 8, 36);
  static long sets = 0, shutdowns = 0;
  CalendarServices& s = calendar_services();
  s.local_now = [] { return now; };
  s.set_local_time = [](bn::text::DateTime) { return ++sets > 0; };
  s.shut_down = [] { return ++shutdowns > 0; };

  static const bn::forms::FormDef stand_in{.name = "主窗口", .caption = "主窗口", .width = 300, .height = 200,
                                           .components = {}};
  bn::forms::Form main_form(stand_in);
  main_form.load();
  open_calendar_tool(main_form);
  bn::forms::Form& tool = calendar_form();
  if (!tool.exists()) return 1;
  tool[names::kPages].set_page(4);
  tool[names::kShutdownCheck].set_checked(true);
  tool[names::kShutdownTime].set_text(bn::text::format_date_time(bn::text::add_days(now, 30)));
  tool[names::kFreezeCheck].set_checked(true);
  arm_timed_tasks(tool);
  tool[names::kPages].set_page(3);
  pump();

  // Each tick timed with the clock's time it showed: the worst ones tell whether they come
  // with a change of minute or hour (more texts written) or at random (the machine's load).
  std::vector<std::pair<double, bn::text::DateTime>> ticks;
  report("clock_tick", time_rounds(rounds, [&] {
           now = bn::text::add_seconds(now, 1);
           const double start = now_ms();
           clock_tick(tool);
           ticks.emplace_back(now_ms() - start, now);
         }));
  std::sort(ticks.begin(), ticks.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
  std::printf("  the worst ticks:");
  for (std::size_t i = 0; i < ticks.size() && i < 6; ++i)
    std::printf(" %.2f ms at %s,", ticks[i].first, bn::text::format_date_time(ticks[i].second).c_str());
  std::printf("\n");
  report("draw_analog_clock alone", time_rounds(rounds, [&] { draw_analog_clock(tool); }));
  // Where the rest goes: the tick reads each of its eight texts to write only what changed.
  report("the tick's eight texts read alone", time_rounds(rounds, [&] {
           for (const char* name : {names::kEditHour, names::kEditMinute, names::kEditSecond, names::kCardLabels[3],
                                    names::kBeijingClock, names::kLondonClock, names::kSeattleClock,
                                    names::kNewYorkClock})
             (void)tool[name].text();
         }));
  report("the second's box and the card's time written", time_rounds(rounds, [&] {
           now = bn::text::add_seconds(now, 1);
           const bn::text::DateTimeParts p = bn::text::date_time_parts(now);
           tool[names::kEditSecond].set_text(std::to_string(p.second));
           tool[names::kCardLabels[3]].set_text(std::to_string(p.hour) + ":" + std::to_string(p.minute) + ":" +
                                                std::to_string(p.second));
         }));
  std::printf("clock sets %ld, shutdowns %ld\n", sets, shutdowns);

  tool.destroy();
  main_form.destroy();
  pump();
  return 0;
}
