// The Wine harness itself: code page 936, the Chinese fonts, GBK window texts and
// GDI+ painting that can be read back from a window.
#include <gtest/gtest.h>

// gdiplus.h wants windows.h before it.
// clang-format off
#include <windows.h>
#include <gdiplus.h>
// clang-format on

#include <string>

#include "tests/support/ui.h"

using namespace Gdiplus;
using namespace Gdiplus::DllExports;

namespace {

// Brackets the whole test run: gtest calls SetUp before the first test and TearDown after the
// last, so GDI+ is running in each test of this program.
class GdiplusSession : public ::testing::Environment {
 public:
  void SetUp() override {
    GdiplusStartupInput in;
    ASSERT_EQ(GdiplusStartup(&token_, &in, nullptr), Ok);
  }
  void TearDown() override { GdiplusShutdown(token_); }

 private:
  ULONG_PTR token_ = 0;
};
// Initialised at namespace scope, so it is registered before main runs the tests. gtest owns the
// object and deletes it.
const auto* const gdiplus_env = ::testing::AddGlobalTestEnvironment(new GdiplusSession);

constexpr COLORREF kFill = RGB(0x22, 0xCA, 0xDD);

LRESULT CALLBACK paint_proc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  if (msg == WM_PAINT) {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(hwnd, &ps);
    GpGraphics* g = nullptr;
    GpSolidFill* brush = nullptr;
    if (GdipCreateFromHDC(dc, &g) == Ok) {
      // COLORREF keeps red in the low byte (0xDDCA22 here) while GDI+ wants ARGB, so the channels
      // are rearranged into 0xFF22CADD, opaque.
      GdipCreateSolidFill(0xFF000000u | (GetRValue(kFill) << 16) | (GetGValue(kFill) << 8) | GetBValue(kFill), &brush);
      GdipFillRectangleI(g, brush, 0, 0, 200, 100);
      GdipDeleteBrush(brush);
      GdipDeleteGraphics(g);
    }
    EndPaint(hwnd, &ps);
    return 0;
  }
  return DefWindowProcA(hwnd, msg, wp, lp);
}

COLORREF pixel_at(HWND w, int x, int y) {
  HDC dc = GetDC(w);
  const COLORREF px = GetPixel(dc, x, y);
  ReleaseDC(w, dc);
  // A failed GetPixel gives 0xFFFFFFFF, which the mask turns into white, still different from
  // kFill.
  return px & 0xFFFFFF;
}

}  // namespace

TEST(WineHarness, AnsiCodePageIsGbk) { EXPECT_EQ(GetACP(), 936u); }

TEST(WineHarness, ChineseFontFamiliesExist) {
  for (const wchar_t* name : {L"宋体", L"黑体"}) {
    GpFontFamily* family = nullptr;
    EXPECT_EQ(GdipCreateFontFamilyFromName(name, nullptr, &family), Ok) << "missing font family";
    if (family) GdipDeleteFontFamily(family);
  }
}

TEST(WineHarness, GbkCaptionRoundTrips) {
  const std::string caption = "澜禾谷宝宝取名软件 1.0.0.0";
  HWND w = CreateWindowExA(0, "STATIC", caption.c_str(), WS_POPUP, 0, 0, 100, 40, nullptr, nullptr,
                           GetModuleHandleA(nullptr), nullptr);
  ASSERT_NE(w, nullptr);
  char buf[128] = {};
  // The returned length leaves out the terminator and counts GBK bytes, two for each Chinese
  // character.
  const int n = GetWindowTextA(w, buf, sizeof buf);
  EXPECT_EQ(std::string(buf, n), caption);
  // The same text seen as Unicode: 澜 is U+6F9C.
  wchar_t wbuf[64] = {};
  GetWindowTextW(w, wbuf, 64);
  EXPECT_EQ(static_cast<unsigned>(wbuf[0]), 0x6F9Cu);
  DestroyWindow(w);
}

TEST(WineHarness, GdiplusFillIsReadBackFromTheWindow) {
  WNDCLASSA wc{};
  wc.lpfnWndProc = paint_proc;
  wc.hInstance = GetModuleHandleA(nullptr);
  wc.lpszClassName = "BnSmokePaint";
  wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
  ASSERT_NE(RegisterClassA(&wc), 0);
  // Topmost, so that ordinary windows don't cover the pixel that is read back.
  HWND w = CreateWindowExA(WS_EX_TOPMOST, "BnSmokePaint", "paint", WS_POPUP | WS_VISIBLE, 50, 50, 200, 100, nullptr,
                           nullptr, wc.hInstance, nullptr);
  ASSERT_NE(w, nullptr);
  // Sends WM_PAINT straight to paint_proc instead of waiting for the message loop.
  UpdateWindow(w);
  // Polls the middle of the 200 x 100 window, since the painted pixels may not be readable at
  // once. The check after it repeats the comparison so that a failure prints the colour found.
  EXPECT_TRUE(bn::test::pump_until([&] { return pixel_at(w, 100, 50) == kFill; }, 10000));
  EXPECT_EQ(pixel_at(w, 100, 50), kFill);
  DestroyWindow(w);
}
