#include <windows.h>

#include <algorithm>
#include <memory>
#include <string>

#include "naming/pair_modes.h"
#include "naming/pair_modes_ui.h"
#include "shell/globals.h"
#include "shell/held_drawing.h"
#include "shell/main_form.h"
#include "shell/main_window.h"
#include "shell/poem_browser.h"

namespace bn::naming {
namespace {

using bn::forms::Component;
namespace fp = bn::shell::first_page;
namespace pp = bn::shell::poem_page;

constexpr const char* kPoemWorkBox = "编辑框诗词模式临时用";
// The list's drawing is held between repaints at least this far apart: a repaint of the
// skinned list after every row cost far more than the row. The first rows are shown no sooner
// than kFirstShowMs after the start, so a short run shows all its rows at once.
constexpr ULONGLONG kRepaintMs = 100;
constexpr ULONGLONG kFirstShowMs = 250;

struct PoemState {
  bool running = false;
  bool ending = false;  // the main window is going: the loop leaves touching nothing
};
PoemState& poem_state() {
  static PoemState state;
  return state;
}

Component& part(const char* name) { return shell::main_window().form[name]; }

// After a pump: the window gone or going, or the loop asked to end (a quit included).
bool window_going() {
  if (poem_state().ending || !shell::main_window().form.exists()) return true;
  MSG msg;
  return PeekMessageA(&msg, nullptr, WM_QUIT, WM_QUIT, PM_NOREMOVE) != 0;
}

// 停止 during a run: the chosen characters and the browser's poets and titles go too.
void clear_after_stop() {
  part(kPoemWorkBox).set_text("");
  part(pp::kPoetList).clear_items();
  part(pp::kTitleList).clear_items();
  part(pp::kPoemCharsEdit).set_text("");
}

}  // namespace

bool poem_mode_running() { return poem_state().running; }

void end_poem_mode() {
  if (poem_state().running) poem_state().ending = true;
}

namespace {

// The run itself; `held` holds the list's drawing already (from its clear) or is empty.
void list_poem_names(std::unique_ptr<shell::HeldDrawing> held) {
  PoemState& s = poem_state();
  if (s.running) return;
  shell::ProgramGlobals& g = shell::globals();
  g.generation_stop_flag = false;
  for (const char* box : fp::kBuckets) part(box).set_text("");
  part(kPoemWorkBox).set_text("");
  const ElementBuckets buckets = fill_element_buckets_from_text(part(pp::kPoemCharsEdit).text());
  for (std::size_t i = 0; i < buckets.size(); ++i) part(fp::kBuckets[i]).set_text(buckets[i]);

  // The family name checked by 生成 serves every row.
  PairCursor names(part(fp::kSurnameBox).text(), poem_chars(buckets));
  Component& list = part(pp::kPoemResultList);
  SancaiSource& source = pair_modes_source();
  s.running = true;
  s.ending = false;
  std::size_t number = 0;
  ULONGLONG shown_at = GetTickCount64(), gap = kFirstShowMs;
  while (const auto name = names.next()) {
    if (!held) held = std::make_unique<shell::HeldDrawing>(list);
    const int row = append_name_row(list, name_row(++number, *name, source));
    if (row >= 0) g.list_row_counter = row;
    if (!g.generation_stop_flag) {
      // The rows so far shown by the events below, a few times a second: the gap after a
      // repaint is at least three times what it took, so repaints take at most a quarter of
      // the run.
      const ULONGLONG now = GetTickCount64();
      const bool show = now - shown_at >= gap;
      // Rows added leave the list's frame as it was: only its rows and scroll bars are
      // shown again (the run's end releases the hold whole).
      if (show) {
        held->release_keeping_frame();
        held.reset();
      }
      bn::forms::process_pending_events();
      if (window_going()) {
        if (held) held->abandon();
        s.running = s.ending = false;
        return;
      }
      if (show) {
        shell::HeldDrawing::repaint_scroll_covers(list.hwnd());
        shown_at = GetTickCount64();
        gap = std::max(kRepaintMs, 3 * (shown_at - now));
      }
    }
    if (g.generation_stop_flag) {
      clear_after_stop();
      break;
    }
  }
  held.reset();
  s.running = false;
  g.generation_stop_flag = false;
  part(fp::kGenerate).set_enabled(true);
}

}  // namespace

void start_poem_mode() {
  if (poem_state().running) return;
  shell::confirm_poem_chars();
  if (part(pp::kPoemCharsEdit).text().empty()) return;
  // The drawing is held from the clear on: the list's scroll bars stay as they are until the
  // new rows are shown, instead of going with the old rows and coming back with the new ones.
  Component& list = part(pp::kPoemResultList);
  auto held = std::make_unique<shell::HeldDrawing>(list);
  list.clear_items();
  part(fp::kGenerate).set_enabled(false);
  list_poem_names(std::move(held));
}

void generate_poem_names() { list_poem_names(nullptr); }

}  // namespace bn::naming
