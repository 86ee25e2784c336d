// The program-wide set-up of the shell's in-process Windows tests, as the program's entry
// makes it (a ProgramScope and the globals), with the run time's pump for every wait, and
// a scratch program folder (with its data folder), so that settings never go into the
// build tree; undone (the main window first) at the end.
//
//   const auto* const environment = ::testing::AddGlobalTestEnvironment(new ShellEnvironment);
#pragma once

#include <gtest/gtest.h>
#include <windows.h>

#include <memory>

#include "platform/forms/forms.h"
#include "shell/globals.h"
#include "shell/lifetime.h"
#include "shell/main_window.h"
#include "skin/theme.h"
#include "tests/support/support.h"

namespace bn::shell {

class ShellEnvironment : public ::testing::Environment {
 public:
  void SetUp() override {
    folder_ = std::make_unique<bn::test::ScratchDir>("shell-program");
    ASSERT_TRUE(CreateDirectoryA(folder_->file("data").c_str(), nullptr));
    scope_ = std::make_unique<ProgramScope>(ProgramOptions{.program_folder = folder_->text()});
    ASSERT_TRUE(scope_->started());
    init_globals();
    scope_->add_release(release_globals);
    bn::test::set_message_pump([] { bn::forms::process_pending_events(); });
  }
  void TearDown() override {
    main_window().form.destroy();
    bn::test::pump_pending();
    bn::test::set_message_pump({});
    scope_.reset();
    folder_.reset();
  }

 private:
  std::unique_ptr<bn::test::ScratchDir> folder_;
  std::unique_ptr<ProgramScope> scope_;
};

}  // namespace bn::shell
