/*
 * Runs name generation on the first page. A click gathers the controls into a ClickInput,
 * GenerationControl decides, and toggle_generation applies the returned effects in order. During a
 * run one of four timers ticks, and each tick builds at most one candidate from the limits, the
 * element boxes and the run's draws, and lists it. The other pages start through the hooks in
 * page_modes(). The state sits in one static FirstPage and in the controls, with no lock, so it
 * belongs to the user-interface thread.
 */
#include "naming/first_page.h"

#include <windows.h>

#include <commctrl.h>

#include "naming/name_entry.h"
#include "naming/name_pools.h"
#include "naming/naming_ui.h"
#include "platform/text/system.h"
#include "shell/actions.h"
#include "shell/globals.h"
#include "shell/main_form.h"
#include "shell/main_window.h"
#include "shell/main_window_logic.h"
#include "shell/settings.h"
#include "skin/message_box.h"

namespace bn::naming {
namespace {

using bn::forms::Component;
using bn::forms::Event;
using bn::forms::EventArgs;
namespace fp = bn::shell::first_page;

constexpr int kTickMs = 30;
constexpr Generator kGenerators[4] = {{Sex::male, 2}, {Sex::male, 3}, {Sex::female, 2}, {Sex::female, 3}};

struct FirstPage {
  GenerationControl control;
  GenerationDraws draws{1};
  // Set while a tick is being handled; a tick that arrives meanwhile is dropped instead of
  // nesting.
  bool in_tick = false;
  std::function<std::uint32_t()> seed_source;
};
FirstPage& page_state() {
  static FirstPage state;
  return state;
}

// The run counter is mixed in so that two runs started in the same millisecond still get different
// seeds: the multiplier is odd, so different counts give different products in 32 bits.
std::uint32_t clock_seed() {
  static std::uint32_t runs = 0;
  return static_cast<std::uint32_t>(text::clock_milliseconds()) ^ (++runs * 0x9E3779B9u);
}

Component& part(const char* name) { return shell::main_window().form[name]; }

std::array<bool, 5> row_of(const char* const (&names)[5]) {
  std::array<bool, 5> row{};
  for (std::size_t i = 0; i < row.size(); ++i) row[i] = part(names[i]).checked();
  return row;
}

// The surname comes from the globals, where toggle_generation stores it before a timer starts. The
// rest is read from the controls at every tick, so a changed limit applies from the next name.
LimitControls read_limits() {
  LimitControls c;
  c.surname = shell::globals().current_surname;
  c.second_limit = part(fp::kSecondLimit).checked();
  c.second_row = row_of(fp::kSecondRow);
  c.third_limit = part(fp::kThirdLimit).checked();
  c.third_row = row_of(fp::kThirdRow);
  c.fixed_char = part(fp::kFixedChar).checked();
  c.fixed_position = part(fp::kFixedPosition).text();
  c.fixed_text = part(fp::kFixedText).text();
  c.minimum_on = part(fp::kMinimum).checked();
  c.minimum_text = part(fp::kMinimumText).text();
  return c;
}

ElementBuckets read_buckets() {
  ElementBuckets buckets;
  for (std::size_t i = 0; i < buckets.size(); ++i) buckets[i] = part(fp::kBuckets[i]).text();
  return buckets;
}

void write_buckets(const ElementBuckets& buckets) {
  for (std::size_t i = 0; i < buckets.size(); ++i) part(fp::kBuckets[i]).set_text(buckets[i]);
}

// The one timer that runs afterwards, the others stopped; none with nothing.
void run_only(std::optional<Generator> g) {
  for (int i = 0; i < 4; ++i) {
    Component& timer = part(fp::kTimers[i]);
    const int period = g && generator_index(*g) == i ? kTickMs : 0;
    // A timer already at the wanted period is left alone.
    if (timer.period() != period) timer.set_period(period);
  }
}

void save_family_name(const std::string& surname) {
  // The box's own changes are saved as they are typed, so the file mostly holds the name
  // already: it is written only when it holds another (a locked, flushed replace of the file
  // took tens of milliseconds of the click). A settings file that cannot be written changes
  // nothing here: the box keeps the name.
  const std::string folder = bn::forms::program_folder();
  if (shell::read_surname(folder) != surname) shell::save_surname(folder, surname);
}

// The answer to the box is ignored: OK and Cancel both end with the focus on the control to
// correct.
void refuse(const char* text, const char* caption, const char* focus) {
  bn::skin::show_message_box(shell::main_window().form.hwnd(), text, MB_OKCANCEL, std::string(caption));
  part(focus).set_focus();
}

std::string database_path() { return bn::forms::program_folder() + "\\data\\data.dll"; }

// Appends the entry; the list follows it only while the row before it was in view, so a
// reader higher up stays where they are.
void append_row(const std::string& entry) {
  Component& list = part(fp::kResults);
  const HWND hwnd = list.hwnd();
  const int count = list.item_count();
  bool follow = count == 0;
  if (!follow && hwnd) {
    const auto top = static_cast<int>(SendMessageA(hwnd, LVM_GETTOPINDEX, 0, 0));
    const auto per_page = static_cast<int>(SendMessageA(hwnd, LVM_GETCOUNTPERPAGE, 0, 0));
    // Judged before the new row is added. With top 10 and 20 rows a page, rows 10 to 29 are in
    // view: a count of 30 has its last row at 29 and follows, a count of 31 does not.
    follow = count - 1 >= top && count - 1 < top + per_page;
  }
  const int row = list.add_item(entry);
  if (follow && row >= 0) list.ensure_visible(row);
}

void apply_stop(const StopEffects& e) {
  run_only(std::nullopt);
  part(fp::kGenerate).set_text(e.caption);
}

}  // namespace

const GenerationControl& generation_control() { return page_state().control; }

// Takes effect at the next new run, since a run in progress keeps its draws. An empty function
// brings clock_seed back.
void set_generation_seed_source(std::function<std::uint32_t()> source) { page_state().seed_source = std::move(source); }

void toggle_generation() {
  FirstPage& s = page_state();
  const std::string surname = part(fp::kSurnameBox).text();
  ClickInput in;
  if (part(fp::kMale).checked())
    in.sex = Sex::male;
  else if (part(fp::kFemale).checked())
    in.sex = Sex::female;
  // Any text other than 二字 counts as three characters.
  in.length = part(fp::kLength).text() == "二字" ? 2 : 3;
  in.surname_ok = is_single_hanzi(surname);
  in.database_open = shell::main_window().connection.is_open();
  in.fixed_char_ticked = part(fp::kFixedChar).checked();
  in.fixed_char_ok = is_single_hanzi(part(fp::kFixedText).text());

  const ClickEffects e = s.control.click(in);
  switch (e.refused) {
    case Refusal::surname: refuse_family_name(); break;
    case Refusal::fixed_char: refuse("请正确输入限定字", "限定字错误", fp::kFixedText); break;
    case Refusal::database:
      bn::skin::show_message_box(shell::main_window().form.hwnd(),
                                 "数据库文件无法打开：" + database_path() + "\n无法为名字评分。", MB_OK | MB_ICONWARNING);
      break;
    case Refusal::none: break;
  }
  // Order matters from here: the surname, the element boxes and the draws must be in place before
  // run_only starts a timer, because the ticks read all three.
  if (e.save_surname) {
    save_family_name(surname);
    shell::globals().current_surname = surname;
  }
  Component& list = part(fp::kResults);
  if (e.refused == Refusal::none) list.set_visible(true);
  // The pool is written into the visible boxes and each tick reads it back from them, so what the
  // boxes hold is what names are drawn from.
  if (e.refill_buckets && s.control.generator()) {
    const Sex sex = s.control.generator()->sex;
    write_buckets(fill_element_buckets(sex == Sex::male ? male_name_pool() : female_name_pool()));
  }
  if (e.clear_list) list.clear_items();
  if (e.new_run) s.draws = GenerationDraws(s.seed_source ? s.seed_source() : clock_seed());
  run_only(e.run);
  part(fp::kGenerate).set_text(e.caption);
  part(fp::kGenerate).set_enabled(true);
}

// The names page goes to toggle_generation, which checks and saves the surname itself; the check
// below serves the other pages.
void generate_names() {
  const int page = part(fp::kPages).page();
  if (page == shell::kPageNames) {
    toggle_generation();
    return;
  }
  const std::string surname = part(fp::kSurnameBox).text();
  if (!is_single_hanzi(surname)) {
    refuse_family_name();
    return;
  }
  save_family_name(surname);
  // Only these two pages replace the shared surname; the combination run reads it from the globals
  // when it starts. The English and poem pages leave it as it was.
  if (page == shell::kPageCombination || page == shell::kPageNicknames) shell::globals().current_surname = surname;
  PageModes& modes = page_modes();
  switch (page) {
    case shell::kPageCombination: shell::run(modes.start_combination_mode); break;
    case shell::kPageEnglish: shell::run(modes.list_english_names); break;
    case shell::kPagePoems: shell::run(modes.start_poem_mode); break;
    case shell::kPageNicknames: shell::run(modes.start_nicknames); break;
    default: break;
  }
}

void refuse_family_name() { refuse("请正确输入姓氏", "姓氏错误", fp::kSurnameBox); }

void tick_generator(Generator g) {
  FirstPage& s = page_state();
  // A tick of a timer that is not the running generator's stops it: never two timers.
  if (s.control.state() != GenerationState::running || s.control.generator() != g) {
    part(fp::kTimers[generator_index(g)]).set_period(0);
    return;
  }
  if (s.in_tick) return;
  s.in_tick = true;
  const std::optional<Candidate> c = make_candidate(g, read_limits(), read_buckets(), s.draws, sancai_source());
  // Three-character names are listed once per run of the program.
  if (c && (g.length == 2 || shell::globals().seen_names.add(c->name))) append_row(c->entry);
  s.in_tick = false;
}

// Ends both kinds of run: the timers here, and the combination run through its hook, which asks
// the worker to stop without waiting for it.
void stop_generation() {
  apply_stop(page_state().control.stop());
  shell::globals().generation_stop_flag = true;
  shell::run(page_modes().stop_combination_mode);
}

// Stops the timers only; unlike stop_generation it neither sets the global stop flag nor calls the
// combination hook.
void stop_timer_generation() { apply_stop(page_state().control.page_left()); }

// Changes only whether the radios can be used, not which one is ticked; read_limits reads the
// checkbox and the radios separately.
void toggle_second_char_limit() {
  const bool on = part(fp::kSecondLimit).checked();
  for (const char* radio : fp::kSecondRow) part(radio).set_enabled(on);
}

void toggle_third_char_limit() {
  const bool on = part(fp::kThirdLimit).checked();
  for (const char* radio : fp::kThirdRow) part(radio).set_enabled(on);
}

void toggle_fixed_char() {
  const bool on = part(fp::kFixedChar).checked();
  part(fp::kFixedPosition).set_enabled(on);
  part(fp::kFixedText).set_enabled(on);
}

void install_first_page() {
  bn::forms::Form& form = shell::main_window().form;
  form.on(fp::kGenerate, Event::Clicked, [](EventArgs&) { generate_names(); });
  form.on(fp::kStop, Event::Clicked, [](EventArgs&) { stop_generation(); });
  // Each timer's handler carries its own generator by value, which lets tick_generator recognise a
  // tick from a timer that should no longer run.
  for (const Generator g : kGenerators)
    form.on(fp::kTimers[generator_index(g)], Event::TimerTick, [g](EventArgs&) { tick_generator(g); });
  form.on(fp::kSecondLimit, Event::Clicked, [](EventArgs&) { toggle_second_char_limit(); });
  form.on(fp::kThirdLimit, Event::Clicked, [](EventArgs&) { toggle_third_char_limit(); });
  form.on(fp::kFixedChar, Event::Clicked, [](EventArgs&) { toggle_fixed_char(); });
  shell::shell_actions().stop_timer_generation = stop_timer_generation;
}

}  // namespace bn::naming
