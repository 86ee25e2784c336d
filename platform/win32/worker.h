// Closing hooks and the one worker type.
//
//   // A worker computes on copies and hands its results to the interface thread.
//   bn::win32::Worker worker;
//   worker.start("naming", [token = form.token(), rows](const bn::win32::StopSignal& stop) {
//     for (const Row& row : rows) {
//       if (stop.wait(50)) return;                  // a pause that a stop cuts short
//       bn::forms::post_to_ui(token, [r = score(row)](bn::forms::Form& f) { show(f, r); });
//     }
//   });
//   worker.stop_and_join();   // tells it, waits at most the cap (also the destructor's
//                             // and the closing hook's work, whichever comes first)
//
//   // Anything else to end first when the program closes:
//   bn::win32::add_closing_hook("record sets", [] { close_record_sets(); });
//
// The closing hooks run newest first, each once, when the program closes (ProgramScope
// runs them before the program-wide tables go): a running worker is one of them, so no
// worker outlives what it works with. A worker still running when its join cap is up is
// let go: it keeps what it shares alive itself and ends at its next look at the stop.
// Workers never touch a control or a program-wide object, and the interface thread never
// waits for a worker that waits for it (post_to_ui only queues).
#pragma once

#include <windows.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace bn::win32 {

// --- Closing hooks ------------------------------------------------------------------------

using ClosingHookId = std::uint64_t;

// Adds a hook run at the program's close; its id (never 0) takes it off again.
ClosingHookId add_closing_hook(std::string name, std::function<void()> fn);
// Takes a hook off; nothing when it has run or was never added.
void remove_closing_hook(ClosingHookId id);
// Runs every hook, newest first, each once (taken off before it runs; one added while
// they run runs too). Interface thread.
void run_closing_hooks();
// The hooks waiting, oldest first, by name.
std::vector<std::string> closing_hook_names();

// --- Workers ------------------------------------------------------------------------------

// What a worker's body looks at to know it must stop.
class StopSignal {
 public:
  explicit StopSignal(HANDLE event) : event_(event) {}
  // True once a stop was asked.
  bool requested() const;
  // Waits up to `ms` (a negative `ms`: as long as it takes) for a stop; true when one was
  // asked (a pause a stop cuts short).
  bool wait(int ms) const;
  // The manual-reset event set at the stop, for WaitForMultipleObjects.
  HANDLE event() const { return event_; }

 private:
  HANDLE event_;
};

namespace detail {
struct WorkerState;
}

class Worker {
 public:
  static constexpr int kDefaultJoinCapMs = 10000;

  Worker() = default;
  ~Worker();
  Worker(Worker&& other) noexcept;
  Worker& operator=(Worker&& other) noexcept;
  Worker(const Worker&) = delete;
  Worker& operator=(const Worker&) = delete;

  // Runs `body` on a thread of its own, registered as the closing hook `name` until it
  // has been joined. False, nothing started, when this worker still has one running (stop
  // and join it first) or no thread could be made.
  bool start(std::string name, std::function<void(const StopSignal&)> body, int join_cap_ms = kDefaultJoinCapMs);
  // Started and not yet joined.
  bool started() const { return state_ != nullptr; }
  // The body has not returned yet.
  bool running() const;
  // Asks the body to stop; returns at once.
  void stop();
  // Waits up to `cap_ms` for the body to return; true when it has (or none was started),
  // and then the worker can start again.
  bool join(int cap_ms);
  // stop(), then join with the start's cap; a body still running then is let go.
  bool stop_and_join();
  // The same with a cap of its own (0: tell it and let it go at once).
  bool stop_and_join(int cap_ms);

 private:
  std::shared_ptr<detail::WorkerState> state_;
};

// Bodies started and not yet returned, in the whole program (for leak checks).
int live_workers();

}  // namespace bn::win32
