// The program starts GDI+ before its forms show pictures, and so does this test program:
// GDI+ runs for the whole run and is shut down after the last test.
#include <gtest/gtest.h>

#include "gdiplus/object.h"

namespace {

class GdiplusEnvironment : public ::testing::Environment {
 public:
  void SetUp() override { ASSERT_NE(bn::gdiplus::gdiplus_startup(), 0u); }
  void TearDown() override { bn::gdiplus::gdiplus_shutdown(); }
};

const auto* const environment = ::testing::AddGlobalTestEnvironment(new GdiplusEnvironment);

}  // namespace
