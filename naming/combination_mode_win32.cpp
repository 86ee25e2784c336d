#include <windows.h>

#include <algorithm>
#include <cstdint>
#include <deque>
#include <memory>
#include <utility>

#include "naming/first_page.h"
#include "naming/naming_ui.h"
#include "naming/pair_modes.h"
#include "naming/pair_modes_ui.h"
#include "platform/win32/worker.h"
#include "shell/actions.h"
#include "shell/globals.h"
#include "shell/held_drawing.h"
#include "shell/main_form.h"
#include "shell/main_window.h"

namespace bn::naming {
namespace {

using bn::forms::Component;
using bn::forms::Form;
namespace fp = bn::shell::first_page;
namespace ro = bn::shell::report_openers;

constexpr const char* kNamesBox = "编辑框名字";
constexpr const char* kPairNamesBox = "编辑框临时用";

// Rows go into the list a slice at a time, each this long at most: a batch of 256 rows into
// the skinned list took most of a second on a busy machine, and the window answered nothing
// meanwhile. The list's drawing is held between repaints at least kRepaintMs apart and three
// times what the last repaint took; the first rows are shown no sooner than kFirstShowMs after
// the start, so a short run shows all its rows at once (a repaint of the skinned list costs
// more than a few hundred rows).
constexpr ULONGLONG kSliceMs = 15;
constexpr ULONGLONG kRepaintMs = 100;
constexpr ULONGLONG kFirstShowMs = 250;

// One combination run and the number it was started as. The worker holds it; a queued
// batch only looks it up, so a batch of a run that was replaced or has gone is dropped.
struct CombinationJob {
  std::uint64_t number = 0;
  std::unique_ptr<CombinationRun> run;
};

// A batch taken from the queue and not yet all listed.
struct PendingBatch {
  std::shared_ptr<CombinationJob> job;
  std::shared_ptr<RowBatch> batch;
  bn::forms::FormToken form;
  std::size_t listed = 0;
};

struct CombinationState {
  std::shared_ptr<CombinationJob> job;  // the run the list belongs to
  std::deque<PendingBatch> pending;
  UINT_PTR slice_timer = 0;
  std::unique_ptr<shell::HeldDrawing> held;
  ULONGLONG shown_at = 0, gap = kRepaintMs;
  std::uint64_t runs = 0;
  bn::win32::Worker worker;
  bn::win32::ClosingHookId cancel_hook = 0;
  SancaiSource* source = nullptr;
  UINT_PTR ack_timer = 0;
  int acks_due = 0;  // batches of the current run listed and not yet acknowledged
};
CombinationState& combination_state() {
  static CombinationState state;
  return state;
}

Component& part(const char* name) { return shell::main_window().form[name]; }

void stop_ack_timer() {
  CombinationState& s = combination_state();
  if (s.ack_timer) KillTimer(nullptr, s.ack_timer);
  s.ack_timer = 0;
  s.acks_due = 0;
}

void CALLBACK acknowledge_batches(HWND, UINT, UINT_PTR, DWORD) {
  CombinationState& s = combination_state();
  const int due = s.acks_due;
  const std::shared_ptr<CombinationJob> job = s.job;
  stop_ack_timer();
  if (job)
    for (int i = 0; i < due; ++i) job->run->batch_taken();
}

// A listed batch makes room for the next one from a timer: timer messages come after input
// and painting, so however fast the worker is, the window answers between batches (a task
// posted for every batch taken kept the queue full of them, and clicks waited behind).
void acknowledge_later() {
  CombinationState& s = combination_state();
  ++s.acks_due;
  if (!s.ack_timer) s.ack_timer = SetTimer(nullptr, 0, USER_TIMER_MINIMUM, acknowledge_batches);
  if (!s.ack_timer) acknowledge_batches(nullptr, 0, 0, 0);
}

void stop_slices() {
  CombinationState& s = combination_state();
  if (s.slice_timer) KillTimer(nullptr, s.slice_timer);
  s.slice_timer = 0;
  s.pending.clear();
  s.held.reset();
}

// The worker of the run before, cancelled and joined; its batches still queued are dropped.
void end_combination_worker() {
  CombinationState& s = combination_state();
  stop_ack_timer();
  stop_slices();
  if (s.job) s.job->run->cancel();
  s.worker.join(bn::win32::Worker::kDefaultJoinCapMs);
  if (s.cancel_hook) bn::win32::remove_closing_hook(s.cancel_hook);
  s.cancel_hook = 0;
}

void CALLBACK next_slice(HWND, UINT, UINT_PTR, DWORD);

// On the user-interface thread: rows of the waiting batches of the current run into the
// list for one slice; a batch all listed makes room for the next, the last gives 生成 back.
// Whether rows are left.
bool list_one_slice() {
  CombinationState& s = combination_state();
  Form& form = shell::main_window().form;
  const bn::forms::FormToken current = form.token();
  const ULONGLONG start = GetTickCount64();
  while (!s.pending.empty()) {
    PendingBatch& p = s.pending.front();
    if (p.job != s.job || p.form.form != current.form || p.form.generation != current.generation) {
      s.pending.pop_front();
      continue;
    }
    Component& list = form[ro::kPairList];
    const std::vector<NameRow>& rows = p.batch->rows;
    if (p.listed < rows.size() && !s.held) s.held = std::make_unique<shell::HeldDrawing>(list);
    while (p.listed < rows.size() && GetTickCount64() - start < kSliceMs) append_name_row(list, rows[p.listed++]);
    if (p.listed < rows.size()) break;
    const bool last = p.batch->last;
    s.pending.pop_front();
    acknowledge_later();
    if (last) {
      s.held.reset();
      form[fp::kGenerate].set_enabled(true);
    }
  }
  // The rows so far shown a few times a second; a repaint timed to space the next.
  const ULONGLONG now = GetTickCount64();
  if (s.held && now - s.shown_at >= s.gap) {
    // Rows added leave the list's frame as it was: only its rows and scroll bars are shown
    // again (the run's last batch releases the hold whole). Messages other threads sent
    // meanwhile are answered between the steps, not after all of them (each step can take
    // a good part of a second on a busy machine). The batches listed so far make room first:
    // the worker makes the next rows during the repaint instead of waiting for it and for
    // the acknowledging timer.
    if (s.acks_due > 0) acknowledge_batches(nullptr, 0, 0, 0);
    s.held->release_keeping_frame();
    s.held.reset();
    MSG msg;
    PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE);
    if (!form.exists()) return !s.pending.empty();
    shell::HeldDrawing::repaint_scroll_covers(form[ro::kPairList].hwnd());
    PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE);
    if (!form.exists()) return !s.pending.empty();
    UpdateWindow(form[ro::kPairList].hwnd());
    s.shown_at = GetTickCount64();
    s.gap = std::max(kRepaintMs, 3 * (s.shown_at - now));
  }
  return !s.pending.empty();
}

// Slices one after another while nothing waits for the thread (the messages other threads
// sent are answered between them); once input, painting, a timer or posted work waits, the
// rest goes on from a timer, after them.
void list_slice() {
  CombinationState& s = combination_state();
  if (s.slice_timer) KillTimer(nullptr, s.slice_timer);
  s.slice_timer = 0;
  while (list_one_slice()) {
    MSG msg;
    PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE);
    if (!shell::main_window().form.exists()) {
      stop_slices();
      return;
    }
    if (s.pending.empty()) return;
    if (HIWORD(GetQueueStatus(QS_ALLINPUT)) == 0) continue;
    s.slice_timer = SetTimer(nullptr, 0, USER_TIMER_MINIMUM, next_slice);
    if (s.slice_timer) return;  // no timer to be had: on at once
  }
}

void CALLBACK next_slice(HWND, UINT, UINT_PTR, DWORD) {
  if (shell::main_window().form.exists()) {
    list_slice();
  } else {
    stop_slices();
  }
}

void take_batch(const std::shared_ptr<CombinationJob>& job, std::shared_ptr<RowBatch> batch, Form& form) {
  CombinationState& s = combination_state();
  if (s.job != job) return;
  s.pending.push_back({job, std::move(batch), form.token()});
  if (!s.slice_timer) list_slice();
}

}  // namespace

void set_pair_modes_source(SancaiSource* source) { combination_state().source = source; }

SancaiSource& pair_modes_source() {
  SancaiSource* source = combination_state().source;
  return source ? *source : sancai_source();
}

int append_name_row(Component& list, const NameRow& row) { return list.append_row(row); }

void start_combination_mode() {
  CombinationState& s = combination_state();
  end_combination_worker();
  Component& generate = part(fp::kGenerate);
  // The drawing is held from the clear on: the list's scroll bars stay as they are until the
  // new rows are shown, instead of going with the old rows and coming back with the new ones
  // (each a repaint of the skinned frame, the bars' coming back the longest of a short run).
  Component& list = part(ro::kPairList);
  s.held = std::make_unique<shell::HeldDrawing>(list);
  list.clear_items();
  s.shown_at = GetTickCount64();
  s.gap = kFirstShowMs;
  part(kPairNamesBox).set_text("");
  generate.set_enabled(false);

  auto job = std::make_shared<CombinationJob>();
  job->number = ++s.runs;
  const bn::forms::FormToken token = shell::main_window().form.token();
  // A batch the queue refused stays with the run, which offers it again.
  auto sink = [token, weak = std::weak_ptr<CombinationJob>(job)](RowBatch& batch) {
    auto held = std::make_shared<RowBatch>(std::move(batch));
    const bool posted = bn::forms::post_to_ui(token, [held, weak](Form& form) {
      if (const auto job = weak.lock()) take_batch(job, held, form);
    });
    if (!posted) batch = std::move(*held);
    return posted;
  };
  job->run = std::make_unique<CombinationRun>(combination_chars(part(kNamesBox).text()),
                                              shell::globals().current_surname, pair_modes_source(), sink);
  s.job = job;
  if (!s.worker.start("combination mode", [job](const bn::win32::StopSignal&) { job->run->run(); })) {
    s.held.reset();
    generate.set_enabled(true);
    return;
  }
  // Added after the worker's own hook, so it runs first at the close: the run is cancelled
  // before the worker is joined.
  s.cancel_hook = bn::win32::add_closing_hook("combination run", [job] { job->run->cancel(); });
}

void stop_combination_mode() {
  CombinationState& s = combination_state();
  if (s.job) s.job->run->stop();
}

void end_pair_mode_runs() {
  end_poem_mode();
  end_combination_worker();
}

void install_pair_modes_ui() {
  PageModes& modes = page_modes();
  modes.start_combination_mode = start_combination_mode;
  modes.stop_combination_mode = stop_combination_mode;
  modes.start_poem_mode = start_poem_mode;
}

}  // namespace bn::naming
