// The program's life in one place: what starts it, and what ends it, in that order.
//
//   int program_entry(HINSTANCE) {
//     bn::shell::ProgramScope scope;            // forms, tables, control services, engine
//     if (!scope.started()) return 1;
//     scope.add_release(release_globals);       // a library above the engine: its own tables
//     add_closing_hook("server link", [] { stop_server_link(); });
//     return run_message_loop();
//   }                                           // closing hooks (newest first), releases,
//                                               // the engine's tables, prepared skin work,
//                                               // GDI+, forms
//
//   // A test environment, the program folder a scratch folder:
//   ScratchDir folder("naming");
//   scope_ = std::make_unique<ProgramScope>(ProgramOptions{.program_folder = folder.text()});
//
// One scope at a time, made and ended on the interface thread. Workers register as
// closing hooks themselves (bn::win32::Worker), so they end before any table goes.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/win32/worker.h"

namespace bn::shell {

using bn::win32::add_closing_hook;
using bn::win32::remove_closing_hook;

struct ProgramOptions {
  // Where settings, data and Dskin are (GBK path); empty: the executable's folder.
  std::string program_folder;
};

class ProgramScope {
 public:
  explicit ProgramScope(const ProgramOptions& options = {});
  ~ProgramScope();
  ProgramScope(const ProgramScope&) = delete;
  ProgramScope& operator=(const ProgramScope&) = delete;

  // False when the form run time could not start (nothing else was started then).
  bool started() const { return started_; }
  // The release of a library above the engine, run after the closing hooks and before the
  // engine's own tables go; the last added runs first.
  void add_release(std::function<void()> release);

 private:
  bool started_ = false;
  bool chose_folder_ = false;
  std::vector<std::function<void()>> releases_;
};

}  // namespace bn::shell
