// Shared rules of the layer: conversions, the status convention, ownership and the
// hand-over of native objects.
// objidl.h and gdiplus.h want windows.h before them.
// clang-format off
#include <windows.h>
#include <objidl.h>
#include <gdiplus.h>
// clang-format on

#include <atomic>
#include <thread>

#include "tests/gdiplus/support.h"

namespace bn::gdiplus {
namespace {

using namespace testing;

TEST(TextConversion, AnsiToWideIsUtf16WithOneZeroUnit) {
  EXPECT_EQ(ansi_to_wide(""), (Bytes{0, 0}));
  EXPECT_EQ(ansi_to_wide("Ab"), (Bytes{'A', 0, 'b', 0, 0, 0}));
  // Two GBK characters: two UTF-16 units and the terminator.
  EXPECT_EQ(ansi_to_wide("宋体"), (Bytes{0x8B, 0x5B, 0x53, 0x4F, 0, 0}));
}

TEST(TextConversion, WideToAnsiUsesTheAnsiCodePage) {
  EXPECT_EQ(wide_to_ansi(L"\u5B8B\u4F53"), "宋体");
  EXPECT_EQ(wide_to_ansi(L""), "");
  EXPECT_EQ(wide_to_ansi(nullptr), "");
}

TEST(GuidConversion, RoundTripsAndRejectsNonGuids) {
  EXPECT_EQ(guid_to_text(text_to_guid(kFormatPng)), kFormatPng);
  EXPECT_EQ(guid_to_text(text_to_guid(kFrameDimensionTime)), kFrameDimensionTime);
  EXPECT_EQ(guid_to_text(GUID{}), "{00000000-0000-0000-0000-000000000000}");
  for (const char* bad : {"", "png", "{B96B3CAF-0728-11D3-9D7B}"}) {
    const GUID g = text_to_guid(bad);
    EXPECT_EQ(guid_to_text(g), "{00000000-0000-0000-0000-000000000000}") << bad;
  }
}

TEST(Startup, ReturnsTheTokenItKeeps) {
  EXPECT_NE(gdiplus_token(), 0u);
  EXPECT_EQ(gdiplus_startup(), gdiplus_token());
}

TEST(Ownership, DisposeOnceThenHarmless) {
  make_status_invalid_parameter();
  GdipPen pen;
  EXPECT_FALSE(pen.dispose());  // empty: no call, status kept
  EXPECT_EQ(gdip_last_status(), kStatusInvalidParameter);
  ASSERT_TRUE(pen.create(kRed, 1));
  EXPECT_NE(pen.get_handle(), nullptr);
  EXPECT_TRUE(pen.dispose());
  EXPECT_EQ(pen.get_handle(), nullptr);
  make_status_invalid_parameter();
  EXPECT_FALSE(pen.dispose());
  EXPECT_EQ(gdip_last_status(), kStatusInvalidParameter);
}

TEST(Ownership, DestructionReleasesAndCreateIntoAnOccupiedObjectReleasesFirst) {
  const long base = gdip_live_objects();
  {
    GdipSolidBrush brush;
    GdipPath path;
    GdipMatrix matrix;
    GdipRegion region;
    GdipStringFormat format;
    ASSERT_TRUE(brush.create(kRed));
    ASSERT_TRUE(path.create());
    ASSERT_TRUE(matrix.create());
    ASSERT_TRUE(region.create());
    ASSERT_TRUE(format.create());
    EXPECT_EQ(gdip_live_objects(), base + 5);
    // Creating again into each replaces the held object: the count stays.
    EXPECT_TRUE(brush.create(kBlue));
    EXPECT_TRUE(path.create(1));
    EXPECT_TRUE(matrix.create_with_elements(2, 0, 0, 2, 0, 0));
    EXPECT_TRUE(region.create_from_rect({0, 0, 5, 5}));
    EXPECT_TRUE(format.create(0x2000));
    EXPECT_EQ(gdip_live_objects(), base + 5);
    EXPECT_EQ(brush.get_color(), kBlue);
    EXPECT_EQ(path.get_fill_mode(), 1);
    // A clone handed to an occupied target releases the target's old object.
    GdipPath other;
    ASSERT_TRUE(other.create());
    EXPECT_TRUE(path.clone_into(other));
    EXPECT_EQ(other.get_fill_mode(), 1);
    EXPECT_EQ(gdip_live_objects(), base + 6);
    // Cloning an object into itself keeps a working object.
    EXPECT_TRUE(path.clone_into(path));
    EXPECT_EQ(path.get_fill_mode(), 1);
    EXPECT_EQ(gdip_live_objects(), base + 6);
  }
  EXPECT_EQ(gdip_live_objects(), base);
}

// A brush that counts how often it is asked to release what it holds.
class CountingBrush : public GdipSolidBrush {
 public:
  int released = 0;

 protected:
  void release_held() override {
    ++released;
    GdipSolidBrush::release_held();
  }
};

TEST(Ownership, SetHandleOnAnOccupiedWrapperReleasesTheOldObjectFirst) {
  using namespace Gdiplus;
  using namespace Gdiplus::DllExports;
  const long base = gdip_live_objects();
  {
    CountingBrush brush;
    ASSERT_TRUE(brush.create(kRed));
    GpSolidFill* other = nullptr;
    ASSERT_EQ(GdipCreateSolidFill(kBlue, &other), Ok);
    make_status_invalid_parameter();
    brush.set_handle(other);
    EXPECT_EQ(brush.released, 1);
    EXPECT_EQ(gdip_last_status(), kStatusInvalidParameter);  // the hand-over records nothing
    EXPECT_EQ(brush.get_color(), kBlue);
    EXPECT_EQ(gdip_live_objects(), base + 1);
    brush.set_handle(other);  // the object it already holds: nothing to release
    EXPECT_EQ(brush.released, 1);
    EXPECT_TRUE(brush.create(kGreen));  // a create hands over the same way
    EXPECT_EQ(brush.released, 2);
    EXPECT_EQ(gdip_live_objects(), base + 1);
    // A failed create releases the held object (not only forgets it) and leaves the
    // wrapper empty.
    GdipPen pen;
    ASSERT_TRUE(pen.create(kRed, 1));
    EXPECT_EQ(gdip_live_objects(), base + 2);
    EXPECT_FALSE(pen.create_from_brush(GdipSolidBrush(), 1));
    EXPECT_EQ(pen.get_handle(), nullptr);
    EXPECT_EQ(gdip_live_objects(), base + 1);
  }
  EXPECT_EQ(gdip_live_objects(), base);
}

TEST(Ownership, FailedCreatesLeaveTheObjectEmptyWithTheStatus) {
  GdipBitmap bitmap;
  EXPECT_FALSE(bitmap.create_blank(0, 0));
  EXPECT_EQ(gdip_last_status(), kStatusInvalidParameter);
  EXPECT_EQ(bitmap.get_handle(), nullptr);
  EXPECT_FALSE(bitmap.dispose());

  GdipImage empty_image;
  GdipGraphics graphics;
  EXPECT_FALSE(graphics.create_from_image(empty_image));
  EXPECT_EQ(gdip_last_status(), kStatusInvalidParameter);
  EXPECT_EQ(graphics.get_handle(), nullptr);

  GdipSolidBrush empty_brush;
  GdipPen pen;
  EXPECT_FALSE(pen.create_from_brush(empty_brush, 1));
  EXPECT_EQ(gdip_last_status(), kStatusInvalidParameter);
  EXPECT_EQ(pen.get_handle(), nullptr);

  GdipTextureBrush texture;
  EXPECT_FALSE(texture.create(empty_image));
  EXPECT_EQ(texture.get_handle(), nullptr);

  // A failed create into an occupied object still leaves it empty.
  GdipPath path;
  ASSERT_TRUE(path.create());
  EXPECT_FALSE(path.create_from_points({{0, 0}, {1, 1}}, {0}));
  EXPECT_EQ(gdip_last_status(), kStatusInvalidParameter);
  EXPECT_EQ(path.get_handle(), nullptr);
}

TEST(Ownership, SetHandleFillsEveryTypedPointer) {
  using namespace Gdiplus;
  using namespace Gdiplus::DllExports;
  GpBitmap* raw = nullptr;
  ASSERT_EQ(GdipCreateBitmapFromScan0(3, 2, 0, PixelFormat32bppARGB, nullptr, &raw), Ok);
  GdipBitmap bitmap;
  bitmap.set_handle(raw);
  EXPECT_EQ(bitmap.get_handle(), raw);
  EXPECT_EQ(bitmap.get_width(), 3);           // through the image pointer
  EXPECT_TRUE(bitmap.set_pixel(1, 1, kRed));  // through the bitmap pointer
  EXPECT_EQ(bitmap.get_pixel(1, 1), kRed);
  bitmap.set_handle(nullptr);
  EXPECT_EQ(bitmap.get_width(), 0);
  EXPECT_FALSE(bitmap.set_pixel(1, 1, kRed));
  EXPECT_FALSE(bitmap.dispose());
  GdipDisposeImage(raw);

  GpSolidFill* fill = nullptr;
  ASSERT_EQ(GdipCreateSolidFill(kGreen, &fill), Ok);
  GdipSolidBrush brush;
  brush.set_handle(fill);
  EXPECT_EQ(brush.get_color(), kGreen);  // the solid-fill pointer
  EXPECT_EQ(brush.get_brush_type(), 0);  // the generic brush pointer
  EXPECT_TRUE(brush.dispose());
}

TEST(Status, EveryStatusThatIsNotOkIsTraced) {
  const std::string lines = trace_of("gdiplus", [] { make_status_invalid_parameter(); });
  EXPECT_NE(lines.find("bn:gdiplus: status 2 (InvalidParameter)"), std::string::npos) << lines;
  EXPECT_EQ(trace_of("gdiplus",
                     [] {
                       GdipMatrix m;
                       m.create();
                     }),
            "");
}

TEST(Status, EachThreadSeesItsOwnLastStatus) {
  std::atomic<bool> stop{false};
  std::thread failing([&] {
    while (!stop) make_status_invalid_parameter();
  });
  int mismatches = 0;
  GdipMatrix m;
  m.create();
  for (int i = 0; i < 2000; ++i) {
    m.translate(1, 1);
    if (gdip_last_status() != kStatusOk) ++mismatches;
  }
  stop = true;
  failing.join();
  EXPECT_EQ(mismatches, 0);
}

}  // namespace
}  // namespace bn::gdiplus
