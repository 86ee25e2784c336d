// The program-wide set-up of the shell's in-process Windows tests, as the program's entry
// makes it: the form run time, the globals, the controls' services and the skin engine,
// with the run time's pump for every wait, and a scratch program folder (with its data
// folder), so that settings never go into the build tree; undone (the main window first)
// at the end.
//
//   const auto* const environment = ::testing::AddGlobalTestEnvironment(new ShellEnvironment);
#pragma once

#include <gtest/gtest.h>
#include <windows.h>

#include <memory>

#include "custom_controls/services.h"
#include "gdiplus/object.h"
#include "platform/forms/forms.h"
#include "platform/text/system.h"
#include "shell/globals.h"
#include "shell/main_window.h"
#include "skin/theme.h"
#include "tests/support/support.h"

namespace bn::shell {

class ShellEnvironment : public ::testing::Environment {
 public:
  void SetUp() override {
    folder_ = std::make_unique<bn::test::ScratchDir>("shell-program");
    ASSERT_TRUE(CreateDirectoryA(folder_->file("data").c_str(), nullptr));
    bn::text::set_program_folder(folder_->text());
    ASSERT_TRUE(bn::forms::init());
    init_globals();
    bn::custom_controls::register_control_services();
    bn::skin::init_skin_engine();
    bn::test::set_message_pump([] { bn::forms::process_pending_events(); });
  }
  void TearDown() override {
    main_window().form.destroy();
    bn::test::pump_pending();
    bn::test::set_message_pump({});
    release_globals();
    bn::gdiplus::gdiplus_shutdown();
    bn::text::set_program_folder("");
    folder_.reset();
  }

 private:
  std::unique_ptr<bn::test::ScratchDir> folder_;
};

}  // namespace bn::shell
