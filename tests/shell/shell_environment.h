// The program-wide set-up of the shell's in-process Windows tests, as the program's entry
// makes it: the form run time, the globals, the controls' services and the skin engine,
// with the run time's pump for every wait; undone (the main window first) at the end.
//
//   const auto* const environment = ::testing::AddGlobalTestEnvironment(new ShellEnvironment);
#pragma once

#include <gtest/gtest.h>

#include "custom_controls/services.h"
#include "gdiplus/object.h"
#include "platform/forms/forms.h"
#include "shell/globals.h"
#include "shell/main_window.h"
#include "skin/theme.h"
#include "tests/support/support.h"

namespace bn::shell {

class ShellEnvironment : public ::testing::Environment {
 public:
  void SetUp() override {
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
  }
};

}  // namespace bn::shell
