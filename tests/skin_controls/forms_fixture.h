// What the skinned controls' Windows tests on forms of the run time share: the program's
// start-up for a test program (GDI+, the form run time, the common controls it asks for,
// the controls' services and the skin engine, the run time's message pump for every wait)
// and the colour a GDI+ fill at an alpha gives over what lies behind.
//
//   const auto* const environment =
//       ::testing::AddGlobalTestEnvironment(new FormsEnvironment(ICC_BAR_CLASSES));
//   EXPECT_TRUE(colour_near(canvas(x, y), blend(behind(x, y), theme_colour, 90), 10));
#pragma once

#include <gtest/gtest.h>
#include <windows.h>

#include <commctrl.h>

#include "custom_controls/services.h"
#include "gdiplus/object.h"
#include "platform/forms/forms.h"
#include "skin/colour.h"
#include "skin/services.h"
#include "skin/theme.h"
#include "skin/window_record.h"
#include "skin_controls/services.h"
#include "tests/support/support.h"

namespace bn::skin_controls::testing {

class FormsEnvironment : public ::testing::Environment {
 public:
  explicit FormsEnvironment(DWORD common_control_classes) : classes_(common_control_classes) {}
  void SetUp() override {
    ASSERT_NE(bn::gdiplus::gdiplus_startup(), 0u);
    ASSERT_TRUE(bn::forms::init());
    INITCOMMONCONTROLSEX icc{sizeof icc, classes_};
    InitCommonControlsEx(&icc);
    bn::custom_controls::register_control_services();
    bn::skin::init_skin_engine();
    bn::test::set_message_pump([] { bn::forms::process_pending_events(); });
  }
  void TearDown() override {
    bn::test::set_message_pump({});
    bn::gdiplus::gdiplus_shutdown();
  }

 private:
  DWORD classes_;
};

// Whether the window or any window below it waits for a repaint.
inline bool paint_pending(HWND hwnd) {
  if (GetUpdateRect(hwnd, nullptr, FALSE)) return true;
  for (HWND c = GetWindow(hwnd, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT))
    if (paint_pending(c)) return true;
  return false;
}

// Shows a skinned window without activating it and waits until its first full repaint
// has made the control canvas and nothing of the window itself waits for a repaint.
inline void show_skinned(HWND hwnd) {
  ShowWindow(hwnd, SW_SHOWNA);
  bn::test::pump_until([hwnd] {
    const bn::skin::SkinWindowRecord* r = bn::skin::window_record(bn::skin::find_window_record(hwnd));
    return r && r->control_canvas_dc && !GetUpdateRect(hwnd, nullptr, FALSE);
  });
}

// `colour` (a COLORREF) at `alpha` over `under` (0xAARRGGBB), opaque.
inline bn::test::Argb blend(bn::test::Argb under, bn::skin::Colorref colour, int alpha) {
  const auto mix = [alpha](unsigned u, unsigned c) { return (u * (255 - alpha) + c * alpha + 127) / 255; };
  return bn::test::rgb(mix((under >> 16) & 0xFF, colour & 0xFF), mix((under >> 8) & 0xFF, (colour >> 8) & 0xFF),
                       mix(under & 0xFF, (colour >> 16) & 0xFF));
}

}  // namespace bn::skin_controls::testing
