// GDI+ runs for the whole test program, started here as the program entry starts it
// before the engine; the tooltip class comes with the common controls, as the form run
// time loads them at start; the controls' services are registered with the engine, as
// the program does before the engine starts.
#include <gtest/gtest.h>
#include <windows.h>

#include <commctrl.h>

#include "gdiplus/object.h"
#include "skin/services.h"
#include "custom_controls/services.h"

namespace {

class SkinEnvironment : public ::testing::Environment {
 public:
  void SetUp() override {
    ASSERT_NE(bn::gdiplus::gdiplus_startup(), 0u);
    INITCOMMONCONTROLSEX icc{sizeof icc, ICC_WIN95_CLASSES};
    ASSERT_TRUE(InitCommonControlsEx(&icc));
    bn::custom_controls::register_control_services();
  }
  void TearDown() override { bn::gdiplus::gdiplus_shutdown(); }
};

const auto* const environment = ::testing::AddGlobalTestEnvironment(new SkinEnvironment);

}  // namespace
