// The Windows half of the test-support library on real windows: pumping with a cap,
// mouse and keyboard input reaching a window, snapshots and PNG files, and every
// picture builder decoded by GDI+ itself.
// objidl.h and gdiplus.h want windows.h before them.
// clang-format off
#include <windows.h>
#include <objidl.h>
#include <gdiplus.h>
// clang-format on

#include <cstring>
#include <filesystem>

#include "platform/win32/gdi.h"
#include "tests/support/support.h"

namespace bn::test {
namespace {

// Lies in the WM_APP range, which Windows leaves to applications, so no system message can be
// mistaken for a ping.
constexpr UINT kPing = WM_APP + 1;
constexpr COLORREF kFill = RGB(0x22, 0xCA, 0xDD);

// The window procedure is a free function, so it reaches the running test's recorder through this
// pointer; it is null outside a test, hence the check before each record.
EventRecorder* g_seen = nullptr;

LRESULT CALLBACK probe_proc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  switch (msg) {
    case kPing:
      if (g_seen) g_seen->record("ping", static_cast<std::int64_t>(wp));
      return 0;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
      // Client coordinates are signed 16-bit halves of lParam: x = -1 arrives as 0xFFFF and must
      // go through short to read as -1 instead of 65535.
      if (g_seen)
        g_seen->record(msg == WM_LBUTTONDOWN ? "down" : "up", static_cast<short>(LOWORD(lp)),
                       static_cast<short>(HIWORD(lp)));
      return 0;
    case WM_CHAR:
      if (g_seen) g_seen->record("char", static_cast<std::int64_t>(wp));
      return 0;
    // Claims the erase as done, so WM_PAINT alone decides the pixels.
    case WM_ERASEBKGND:
      return 1;
    case WM_PAINT: {
      PAINTSTRUCT ps;
      // BeginPaint also validates the update region; without it Windows would keep generating
      // WM_PAINT.
      HDC dc = BeginPaint(hwnd, &ps);
      HBRUSH brush = CreateSolidBrush(kFill);
      RECT rc;
      GetClientRect(hwnd, &rc);
      FillRect(dc, &rc, brush);
      DeleteObject(brush);
      EndPaint(hwnd, &ps);
      // Recorded after EndPaint, so a test that sees "painted" knows the fill is complete.
      if (g_seen) g_seen->record("painted");
      return 0;
    }
    default:
      return DefWindowProcA(hwnd, msg, wp, lp);
  }
}

class UiTest : public ::testing::Test {
 protected:
  void SetUp() override {
    WNDCLASSA wc{};
    wc.lpfnWndProc = probe_proc;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
    wc.lpszClassName = "BnSupportProbe";
    // The class stays registered between tests, so later calls fail because it already exists and
    // the result is ignored; CreateWindowExA still finds the class.
    RegisterClassA(&wc);
    // Set before the window exists, so that its first paint cannot go unrecorded.
    g_seen = &seen;
    // A bare popup has no frame: its client area is the full 160 by 100 and client (0, 0) is
    // screen (60, 60). The tests below count on both.
    hwnd = CreateWindowExA(WS_EX_TOPMOST, "BnSupportProbe", "probe", WS_POPUP | WS_VISIBLE, 60, 60, 160, 100, nullptr,
                           nullptr, wc.hInstance, nullptr);
    ASSERT_NE(hwnd, nullptr);
    SetForegroundWindow(hwnd);
    SetFocus(hwnd);
    ASSERT_TRUE(pump_until([&] { return seen.count("painted") > 0; }));
    // Drops the first paint, so each test matches against its own events only.
    seen.clear();
  }
  void TearDown() override {
    DestroyWindow(hwnd);
    pump_pending();
    // Cleared last, once the window is gone and the queue drained, because the recorder dies with
    // the fixture.
    g_seen = nullptr;
  }

  EventRecorder seen;
  HWND hwnd = nullptr;
};

// Everything posted before the marker has been dispatched once it arrives, in order.
TEST_F(UiTest, PumpPastMarkerDispatchesWhatWasPostedBefore) {
  for (int n = 1; n <= 3; ++n) PostMessageA(hwnd, kPing, n, 0);
  EXPECT_TRUE(pump_past_marker());
  EXPECT_TRUE(seen.matches({{"ping", 1}, {"ping", 2}, {"ping", 3}}));
}

TEST_F(UiTest, PumpUntilSeesAPostedStateAndGivesUpAtTheCap) {
  PostMessageA(hwnd, kPing, 7, 0);
  EXPECT_TRUE(pump_until([&] { return seen.count("ping") == 1; }));
  EXPECT_TRUE(seen.matches({{"ping", 7}}));

  // The short cap keeps this deliberate failure from waiting the default 5000 ms.
  EXPECT_FALSE(pump_until([] { return false; }, 50));
  // A state reached by a message that arrives while waiting.
  SetTimer(hwnd, 1, 30, [](HWND w, UINT, UINT_PTR id, DWORD) {
    // Timers repeat, so it is killed at its first tick; a second tick would post another 8 and
    // upset the exact ping counts below.
    KillTimer(w, id);
    PostMessageA(w, kPing, 8, 0);
  });
  EXPECT_TRUE(pump_until([&] { return seen.count("ping") == 2; }));
  // A program's own pump step, when installed, is what the waits dispatch with.
  int steps = 0;
  // The step holds a reference to the local counter, so it has to be uninstalled before the test
  // returns.
  set_message_pump([&] {
    ++steps;
    pump_pending();
  });
  PostMessageA(hwnd, kPing, 9, 0);
  EXPECT_TRUE(pump_until([&] { return seen.count("ping") == 3; }));
  EXPECT_GT(steps, 0);
  set_message_pump({});
  // With the default step back, a ping still gets through but the counter must stay where it was.
  const int before = steps;
  PostMessageA(hwnd, kPing, 10, 0);
  EXPECT_TRUE(pump_until([&] { return seen.count("ping") == 4; }));
  EXPECT_EQ(steps, before);
  // A quit message is not left for the next loop.
  PostQuitMessage(3);
  pump_pending();
  MSG msg;
  // PM_NOREMOVE only looks: a quit message left behind would be found here.
  EXPECT_FALSE(PeekMessageA(&msg, nullptr, WM_QUIT, WM_QUIT, PM_NOREMOVE));
}

TEST_F(UiTest, MouseAndKeyboardReachTheWindowThroughTheInputQueue) {
  ASSERT_TRUE(move_mouse_to(hwnd, 30, 20));
  POINT pt{};
  GetCursorPos(&pt);
  // The window's origin plus the client point: 60 + 30 = 90 across and 60 + 20 = 80 down.
  EXPECT_EQ(pt.x, 90);
  EXPECT_EQ(pt.y, 80);
  click(hwnd, 40, 25);
  ASSERT_TRUE(pump_until([&] { return seen.count("up") == 1; }));
  EXPECT_TRUE(seen.matches({{"down", 40, 25}, {"up", 40, 25}}));

  seen.clear();
  ASSERT_TRUE(type_text("aB1"));
  // Characters arrive as WM_CHAR after the keys are translated, so the test waits for all three;
  // the Shift needed for 'B' adds no event, as the procedure records no key messages.
  ASSERT_TRUE(pump_until([&] { return seen.count("char") == 3; }));
  EXPECT_TRUE(seen.matches({{"char", 'a'}, {"char", 'B'}, {"char", '1'}}));
  EXPECT_FALSE(type_text("中"));
}

TEST_F(UiTest, SnapshotsReadWhatWasPaintedAndSaveIt) {
  const Image shot = capture_window(hwnd);
  ASSERT_EQ(shot.width, 160);
  ASSERT_EQ(shot.height, 100);
  // COLORREF keeps red in the low byte and Argb keeps it above green and blue, so the colour is
  // rebuilt channel by channel.
  const Argb fill = rgb(GetRValue(kFill), GetGValue(kFill), GetBValue(kFill));
  EXPECT_TRUE(flat_near(shot, 80, 50, fill));
  bn::win32::WindowDc dc(hwnd);
  EXPECT_TRUE(colour_near(pixel_of(dc, 10, 10), fill, 0));

  const std::string file = save_png(shot, "support_probe");
  ASSERT_FALSE(file.empty());
  EXPECT_TRUE(std::filesystem::exists(fs_path(file)));
  EXPECT_TRUE(std::filesystem::exists("support_probe.png"));
}

// Decodes bytes with GDI+ directly (not through the layer under test elsewhere).
Image decode(const Bytes& bytes, int frame = 0) {
  using namespace Gdiplus;
  using namespace Gdiplus::DllExports;
  Image out;
  IStream* stream = nullptr;
  // CreateStreamOnHGlobal needs a movable block, which is why the copy goes through GlobalLock.
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, bytes.size());
  if (!block) return out;
  std::memcpy(GlobalLock(block), bytes.data(), bytes.size());
  GlobalUnlock(block);
  // TRUE hands the block to the stream, which frees it at its last Release.
  if (CreateStreamOnHGlobal(block, TRUE, &stream) != S_OK) return out;
  GpBitmap* bitmap = nullptr;
  if (GdipCreateBitmapFromStream(stream, &bitmap) == Ok) {
    GUID time = FrameDimensionTime;
    // A freshly loaded image is already on frame 0, so only later frames are selected.
    if (frame > 0) GdipImageSelectActiveFrame(bitmap, &time, static_cast<UINT>(frame));
    UINT w = 0, h = 0;
    GdipGetImageWidth(bitmap, &w);
    GdipGetImageHeight(bitmap, &h);
    out = Image(static_cast<int>(w), static_cast<int>(h));
    for (int y = 0; y < out.height; ++y)
      for (int x = 0; x < out.width; ++x) {
        ARGB c = 0;
        GdipBitmapGetPixel(bitmap, x, y, &c);
        out.set(x, y, c);
      }
    // GDI+ may read from the stream for as long as the bitmap lives, so the bitmap goes first.
    GdipDisposeImage(bitmap);
  }
  stream->Release();
  return out;
}

class Pictures : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_EQ(Gdiplus::GdiplusStartup(&token_, &input_, nullptr), Gdiplus::Ok); }
  void TearDown() override { Gdiplus::GdiplusShutdown(token_); }

 private:
  Gdiplus::GdiplusStartupInput input_;
  ULONG_PTR token_ = 0;
};

TEST_F(Pictures, EveryBuilderDecodesToThePixelsItWasGiven) {
  Image source = two_tone(33, 17, kRed, kBlue);
  // A patch in one corner only: a picture decoded upside down or mirrored would miss it at (2, 1).
  source.fill(0, 0, 6, 4, rgb(20, 200, 20));
  struct Case {
    const char* what;
    Bytes bytes;
    // Largest accepted colour difference; JPEG is lossy and gets 40, the others must match
    // exactly.
    int tolerance;
  } cases[] = {{"png", png_bytes(source), 0},
               {"bmp", bmp_bytes(source), 0},
               {"jpeg", jpeg_bytes(source), 40},
               {"gif", gif_bytes({source}), 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Image back = decode(c.bytes);
    ASSERT_EQ(back.width, 33);
    ASSERT_EQ(back.height, 17);
    for (auto [x, y] : {std::pair{2, 1}, std::pair{8, 8}, std::pair{28, 8}, std::pair{20, 15}})
      EXPECT_TRUE(colour_near(back.at(x, y), source.at(x, y), c.tolerance)) << x << ", " << y;
  }
  // PNG keeps alpha.
  EXPECT_EQ(decode(png_bytes(Image(2, 2, 0x80102030u))).at(1, 1), 0x80102030u);

  // A GIF of three frames with delays, and one whose codes span several clear codes.
  const Bytes gif = gif_bytes({Image(3, 2, kRed), Image(3, 2, kBlue), Image(3, 2, kGreen)}, {10, 20, 30});
  const Argb frame_colours[] = {kRed, kBlue, kGreen};
  for (int frame : {0, 1, 2}) EXPECT_EQ(decode(gif, frame).at(2, 1), frame_colours[frame]) << frame;
  Image many(40, 30);
  // Red steps with i % 16 and green with i / 16, so i = 17 gives (16, 16, 99). The pattern repeats
  // after 256 pixels, just filling a GIF palette, so all 1200 pixels can be compared exactly.
  for (int i = 0; i < 40 * 30; ++i) many.pixels[i] = rgb(i % 16 * 16, i / 16 % 16 * 16, 99);  // 256 colours
  EXPECT_EQ(decode(gif_bytes({many})).pixels, many.pixels);

  // Input that cannot be encoded gives empty bytes: frames of different sizes, two delays for one
  // frame, a picture without pixels.
  EXPECT_TRUE(gif_bytes({Image(2, 2), Image(3, 3)}).empty());
  EXPECT_TRUE(gif_bytes({Image(2, 2)}, {1, 2}).empty());
  EXPECT_TRUE(png_bytes(Image()).empty());
}

TEST(Census, WindowsCountsComeWithEveryCensus) {
  const Census before = take_census();
  EXPECT_TRUE(before.has(kGdiplusObjects));
  HWND w = CreateWindowExA(0, "STATIC", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
  HBRUSH brush = CreateSolidBrush(RGB(1, 2, 3));
  const Census during = take_census();
  // A count may be unavailable on the running system, so growth is checked only where the first
  // census has it.
  if (before.has(kGdiObjects)) {
    EXPECT_GT(during[kGdiObjects], before[kGdiObjects]);
  }
  if (before.has(kUserObjects)) {
    EXPECT_GT(during[kUserObjects], before[kUserObjects]);
  }
  DeleteObject(brush);
  DestroyWindow(w);
  // Taken after both objects are released, so the counts must be back to where they started.
  EXPECT_TRUE(no_growth(before, take_census()));
  std::printf("census: GDI %s, USER %s\n", before.has(kGdiObjects) ? "counted" : "not given",
              before.has(kUserObjects) ? "counted" : "not given");
}

}  // namespace
}  // namespace bn::test
