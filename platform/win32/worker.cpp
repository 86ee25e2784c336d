/*
 * Keeps a mutex-guarded list of closing hooks and runs worker threads that register themselves in
 * it. Starting a worker creates a state shared by the Worker and its thread, holding the stop
 * event, the thread handle and the body. Stopping sets the event, and joining waits on the thread
 * handle, then takes the hook off and drops the Worker's share. At the close, the hook does the
 * same stop and wait through a weak reference.
 */
#include "platform/win32/worker.h"

#include <algorithm>
#include <atomic>
#include <mutex>
#include <utility>

namespace bn::win32 {

// --- Closing hooks ------------------------------------------------------------------------

namespace {

struct ClosingHook {
  ClosingHookId id;
  std::string name;
  std::function<void()> fn;
};

std::mutex hooks_mutex;
// The list is built on first use, so a hook added during another file's static initialisation
// finds it ready.
std::vector<ClosingHook>& hooks() {
  static std::vector<ClosingHook> list;
  return list;
}
ClosingHookId last_hook_id = 0;

}  // namespace

ClosingHookId add_closing_hook(std::string name, std::function<void()> fn) {
  const std::lock_guard lock(hooks_mutex);
  hooks().push_back({++last_hook_id, std::move(name), std::move(fn)});
  return last_hook_id;
}

void remove_closing_hook(ClosingHookId id) {
  const std::lock_guard lock(hooks_mutex);
  std::erase_if(hooks(), [id](const ClosingHook& h) { return h.id == id; });
}

void run_closing_hooks() {
  for (;;) {
    // The hook is moved out under the lock but called after it is released: the mutex is not
    // recursive, and a hook may itself add or remove hooks, as joining a worker does.
    ClosingHook hook;
    {
      const std::lock_guard lock(hooks_mutex);
      if (hooks().empty()) return;
      hook = std::move(hooks().back());
      hooks().pop_back();
    }
    if (hook.fn) hook.fn();
  }
}

std::vector<std::string> closing_hook_names() {
  const std::lock_guard lock(hooks_mutex);
  std::vector<std::string> names;
  for (const ClosingHook& h : hooks()) names.push_back(h.name);
  return names;
}

// --- Workers ------------------------------------------------------------------------------

bool StopSignal::requested() const { return WaitForSingleObject(event_, 0) == WAIT_OBJECT_0; }

bool StopSignal::wait(int ms) const {
  return WaitForSingleObject(event_, ms < 0 ? INFINITE : static_cast<DWORD>(ms)) == WAIT_OBJECT_0;
}

namespace detail {

// Shared by the worker object and its thread: whichever lets go last frees the handles.
struct WorkerState {
  HANDLE stop_event = nullptr;
  HANDLE thread = nullptr;
  std::function<void(const StopSignal&)> body;
  ClosingHookId hook = 0;
  int join_cap_ms = Worker::kDefaultJoinCapMs;

  ~WorkerState() {
    if (thread) CloseHandle(thread);
    if (stop_event) CloseHandle(stop_event);
  }
};

}  // namespace detail

namespace {

std::atomic<int> running_bodies{0};

DWORD WINAPI worker_entry(void* parameter) {
  std::shared_ptr<detail::WorkerState> state;
  {
    // The thread argument is a heap-allocated shared_ptr. Ownership is taken here, so the holder
    // is freed at once while the state lives on in the local copy.
    const std::unique_ptr<std::shared_ptr<detail::WorkerState>> holder(
        static_cast<std::shared_ptr<detail::WorkerState>*>(parameter));
    state = std::move(*holder);
  }
  try {
    state->body(StopSignal(state->stop_event));
  } catch (...) {
    // A body that throws has ended; nothing is left to hand over.
  }
  // Must come before the thread ends: the Worker may still hold the state, which would otherwise
  // keep the captures alive until the join.
  state->body = nullptr;  // what it captured goes on this thread, as it ends
  --running_bodies;
  return 0;
}

bool wait_for(const detail::WorkerState& state, int cap_ms) {
  // Negative caps become 0, since -1 cast to DWORD would be INFINITE.
  return WaitForSingleObject(state.thread, static_cast<DWORD>(std::max(cap_ms, 0))) == WAIT_OBJECT_0;
}

void stop_state(const detail::WorkerState& state) { SetEvent(state.stop_event); }

}  // namespace

Worker::~Worker() { stop_and_join(); }

Worker::Worker(Worker&& other) noexcept : state_(std::move(other.state_)) {}

Worker& Worker::operator=(Worker&& other) noexcept {
  if (this != &other) {
    stop_and_join();
    state_ = std::move(other.state_);
  }
  return *this;
}

bool Worker::start(std::string name, std::function<void(const StopSignal&)> body, int join_cap_ms) {
  // A finished worker is joined here without waiting, which clears its old hook and state before
  // the new start.
  if (state_ && !join(0)) return false;
  if (!body) return false;
  auto state = std::make_shared<detail::WorkerState>();
  // Manual reset keeps the event set after a wait sees it, so each later look at the signal still
  // reports the stop.
  state->stop_event = CreateEventA(nullptr, TRUE, FALSE, nullptr);
  if (!state->stop_event) return false;
  state->body = std::move(body);
  state->join_cap_ms = join_cap_ms;
  auto* holder = new std::shared_ptr<detail::WorkerState>(state);
  // Counted before the thread exists, because a short body could otherwise reach its decrement
  // first.
  ++running_bodies;
  state->thread = CreateThread(nullptr, 0, worker_entry, holder, 0, nullptr);
  if (!state->thread) {
    --running_bodies;
    delete holder;
    return false;
  }
  // At the close the hook stops and joins it, if its owner has not done so by then.
  state->hook = add_closing_hook(std::move(name), [weak = std::weak_ptr<detail::WorkerState>(state)] {
    if (const auto s = weak.lock()) {
      stop_state(*s);
      wait_for(*s, s->join_cap_ms);
    }
  });
  state_ = std::move(state);
  return true;
}

bool Worker::running() const { return state_ && !wait_for(*state_, 0); }

void Worker::stop() {
  if (state_) stop_state(*state_);
}

bool Worker::join(int cap_ms) {
  if (!state_) return true;
  if (!wait_for(*state_, cap_ms)) return false;
  remove_closing_hook(state_->hook);
  state_.reset();
  return true;
}

bool Worker::stop_and_join() { return !state_ || stop_and_join(state_->join_cap_ms); }

bool Worker::stop_and_join(int cap_ms) {
  if (!state_) return true;
  stop();
  // After a successful join state_ is empty, so the lines below run only when the cap ran out.
  if (join(cap_ms)) return true;
  // Let go: the thread holds the state and frees it when the body returns.
  remove_closing_hook(state_->hook);
  state_.reset();
  return false;
}

int live_workers() { return running_bodies.load(); }

}  // namespace bn::win32
