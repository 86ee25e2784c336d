// The program starts GDI+ before its forms show pictures, and so does this test program:
// GDI+ runs for the whole run and is shut down after the last test. Every wait of the
// shared test support pumps through the run time's own loop, as the program's message
// loop does: keys reach the dialog manager (Tab, arrows, Enter, Esc) only there, and
// components a handler destroyed are freed only there.
#include <gtest/gtest.h>

#include "gdiplus/object.h"
#include "platform/forms/forms.h"
#include "tests/support/ui.h"

namespace {

class FormsEnvironment : public ::testing::Environment {
 public:
  void SetUp() override {
    bn::test::set_message_pump([] { bn::forms::process_pending_events(); });
    ASSERT_NE(bn::gdiplus::gdiplus_startup(), 0u);
  }
  void TearDown() override {
    bn::test::set_message_pump({});
    bn::gdiplus::gdiplus_shutdown();
  }
};

const auto* const environment = ::testing::AddGlobalTestEnvironment(new FormsEnvironment);

}  // namespace
