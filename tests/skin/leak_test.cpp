// A thousand rounds of what the engine's foundation makes and releases: a skin picture,
// both text renderers, ten registered memory DCs and a tooltip window. The registry, the
// live GDI+ objects, the engine's own count of its GDI objects, the process's handles and
// (where Wine gives them) its GDI and USER objects end where they started; the private
// bytes before and after are printed. Then a thousand skinned windows made, shown, given
// control colours and destroyed, and a thousand full repaints of one window, with the
// window table counted as well. Then two hundred skinned windows closed through their
// shrink or pulse animation.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdio>
#include <cstdlib>

#include "skin/drawing.h"
#include "skin/frame.h"
#include "skin/memory_dc.h"
#include "skin/skinning.h"
#include "skin/tooltip.h"
#include "skin/window_record.h"
#include "tests/skin/support.h"

namespace bn::skin {
namespace {

using namespace bn::gdiplus;
using namespace bn::test;

// Runs each kind of work often enough for a small leak to show in counts. Each test registers
// census counters, does some unmeasured rounds, pumps pending messages and takes a census; after
// the measured rounds it pumps again, takes a second census and compares the two by counter name.
// The counters outlast the test that adds them, so each test removes its own at the end. Whatever
// is made between the two censuses has to be released before the second.
long process_handles() {
  DWORD count = 0;
  GetProcessHandleCount(GetCurrentProcess(), &count);
  return static_cast<long>(count);
}

// CI sets a smaller count through the environment.
int leak_rounds() {
  // Unset gives 1000. A set value goes through atoi, so "50" gives 50 rounds and text without a
  // leading number gives 0, which leaves just the settling rounds.
  const char* n = std::getenv("BN_SKIN_LEAK_ROUNDS");
  return n ? std::atoi(n) : 1000;
}

void one_round(const Bytes& picture, HWND owner) {
  const Bytes png = build_skin_picture(picture, std::nullopt, 0x00C08040);
  GdipBitmap canvas;
  canvas.create_blank(160, 40);
  {
    // The block ends the graphics object before the DCs are made, while the bitmap it draws on
    // lives until the round returns.
    GdipGraphics graphics;
    graphics.create_from_image(canvas);
    draw_text_glow(graphics, "宝宝取名", {4, 4, 120, 24}, 0xFFFFFF, 0x808080);
    draw_text_plain(graphics, "宝宝取名", {4, 4, 120, 24}, 0xFFFFFF, 0x000000);
  }
  HDC dcs[10];
  for (HDC& dc : dcs) {
    dc = CreateCompatibleDC(nullptr);
    HBITMAP bitmap = create_dib32(24, 24);
    // SelectObject returns the bitmap it displaces, and that goes into the registry beside the new
    // one. GDI does not delete a bitmap while it is selected into a DC, so the old one is needed
    // to free the new one.
    register_memory_dc(dc, bitmap, SelectObject(dc, bitmap));
  }
  // The round keeps no bitmap handles of its own, so the GDI counts come back level only if this
  // call releases the bitmap along with the DC.
  for (HDC dc : dcs) delete_memory_dc(dc);
  ToolTipWindow tips;
  tips.create(owner);
  tips.add_tool(RECT{0, 0, 26, 18}, "关闭", 1);
  tips.destroy_tooltip();
}

TEST(Leaks, AThousandRoundsOfTheFoundation) {
  testing::HostWindow owner(0, 0, 300, 200);
  ASSERT_TRUE(owner.get());
  Image source(256, 192, rgb(0x30, 0x60, 0x90));
  source.fill(0, 0, 128, 96, rgb(0xE0, 0x40, 0x20));
  // Encoded once, outside the rounds, so its memory is present in both readings and cancels out.
  const Bytes picture = png_bytes(source);
  const int rounds = leak_rounds();

  // These names are the keys for reading both censuses and for removing the counters.
  // kGdiplusObjects is read below without being registered here.
  add_census_counter("memory DCs", [] { return static_cast<long>(memory_dc_count()); });
  add_census_counter("engine GDI objects", [] { return engine_gdi_objects(); });
  add_census_counter("process handles", [] { return process_handles(); });
  for (int i = 0; i < 20; ++i) one_round(picture, owner);  // settle caches and heaps
  pump_pending();
  const Census before = take_census();
  const std::size_t bytes_before = private_bytes();
  for (int i = 0; i < rounds; ++i) {
    one_round(picture, owner);
    // Runs at rounds 0, 50, 100 and so on, so messages queued by the tooltip windows do not pile
    // up and pass for growth.
    if (i % 50 == 0) pump_pending();
  }
  pump_pending();
  const Census after = take_census();
  const std::size_t bytes_after = private_bytes();
  // Both sizes are made signed before subtracting: private bytes can shrink, and an unsigned
  // difference would wrap to a huge number and fail the limit below.
  const long long growth = static_cast<long long>(bytes_after) - static_cast<long long>(bytes_before);
  std::printf("rounds %d: private bytes %zu -> %zu (%+lld)\n", rounds, bytes_before, bytes_after, growth);
  for (const auto& [name, count] : after.counts) std::printf("  %s: %ld -> %ld\n", name.c_str(), before[name], count);
  EXPECT_TRUE(no_growth(before, after));
  // Equality also fails when a count falls, for instance if a round released something that
  // existed before it.
  EXPECT_EQ(after["memory DCs"], before["memory DCs"]);
  EXPECT_EQ(after[kGdiplusObjects], before[kGdiplusObjects]);
  EXPECT_EQ(after["engine GDI objects"], before["engine GDI objects"]);
  EXPECT_EQ(after["process handles"], before["process handles"]);
  // One leaked picture or DC per round would add megabytes.
  EXPECT_LT(growth, 1024 * 1024);
  remove_census_counter("memory DCs");
  remove_census_counter("engine GDI objects");
  remove_census_counter("process handles");
}

// Takes one window through its whole life. The label is a child, so destroying the window destroys
// it too and the round needs no call for it.
void skinned_window_round(const SkinWindowOptions& options) {
  const HWND hwnd = testing::create_form_window(320, 240, WS_MINIMIZEBOX | WS_MAXIMIZEBOX, "宝宝取名");
  skin_window(hwnd, 30, options);
  const HWND label = CreateWindowExA(0, "STATIC", "文字", WS_CHILD | WS_VISIBLE, 20, 60, 100, 20, hwnd, nullptr,
                                     GetModuleHandleA(nullptr), nullptr);
  ShowWindow(hwnd, SW_SHOWNA);
  {
    const HDC dc = GetDC(label);
    // Sent directly, so the colour handler runs every round whether or not the label gets painted.
    // The returned brush is dropped here; a new one made for each message and never freed would
    // show in the GDI counts.
    SendMessageA(hwnd, WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(label));
    ReleaseDC(label, dc);
  }
  DestroyWindow(hwnd);
}

TEST(Leaks, AThousandSkinnedWindowsAndFullRepaints) {
  // The engine's state is shared by the tests in this process, so it is set up only if no earlier
  // test has done so.
  if (!app_icon) init_skin_engine();
  set_engine_options(1, 0);
  const int rounds = leak_rounds();
  SkinWindowOptions options;
  options.custom_frame = 1;
  options.bar_height = 24;
  add_census_counter("skin windows", [] { return static_cast<long>(skin_window_table().size()); });
  add_census_counter("memory DCs", [] { return static_cast<long>(memory_dc_count()); });
  add_census_counter("engine GDI objects", [] { return engine_gdi_objects(); });
  add_census_counter("process handles", [] { return process_handles(); });
  for (int i = 0; i < 20; ++i) skinned_window_round(options);  // settle caches and heaps
  pump_pending();
  const Census before = take_census();
  const std::size_t bytes_before = private_bytes();
  for (int i = 0; i < rounds; ++i) {
    skinned_window_round(options);
    if (i % 50 == 0) pump_pending();
  }
  const HWND kept = testing::create_form_window(600, 400, WS_MINIMIZEBOX | WS_MAXIMIZEBOX, "宝宝取名");
  skin_window(kept, 30, options);
  ShowWindow(kept, SW_SHOWNA);
  // Looked up once: no window is made or destroyed during the repaint loop, so the position stays
  // valid throughout.
  const int index = window_index_of(kept);
  for (int i = 0; i < rounds; ++i) repaint_skinned_window(index, nullptr, true);
  // Must come before the second census, or this window's record and GDI objects would count as
  // leaks.
  DestroyWindow(kept);
  pump_pending();
  const Census after = take_census();
  const std::size_t bytes_after = private_bytes();
  const long long growth = static_cast<long long>(bytes_after) - static_cast<long long>(bytes_before);
  std::printf("windows and repaints %d: private bytes %zu -> %zu (%+lld)\n", rounds, bytes_before, bytes_after,
              growth);
  for (const auto& [name, count] : after.counts) std::printf("  %s: %ld -> %ld\n", name.c_str(), before[name], count);
  EXPECT_TRUE(no_growth(before, after));
  for (const char* name : {"skin windows", "memory DCs", "engine GDI objects", "process handles", kGdiplusObjects})
    EXPECT_EQ(after[name], before[name]) << name;
  // Twice the first test's limit for twice the operations: with 1000 rounds, 2 MiB over 1000
  // windows and 1000 repaints is about 1 KiB each.
  EXPECT_LT(growth, 2 * 1024 * 1024);
  for (const char* name : {"skin windows", "memory DCs", "engine GDI objects", "process handles"})
    remove_census_counter(name);
  set_engine_options(1);
}

void animated_close_round(CloseAnimationKind kind) {
  const HWND hwnd = testing::create_form_window(200, 150, WS_MINIMIZEBOX | WS_MAXIMIZEBOX, "宝宝取名");
  skin_window(hwnd, 30);
  set_close_animation(hwnd, kind);
  ShowWindow(hwnd, SW_SHOWNA);
  SendMessageA(hwnd, WM_CLOSE, 0, 0);  // the animation, then the default close destroys it
  // If the close leaves the window standing, it is destroyed here so that it cannot carry over
  // into the next round.
  if (IsWindow(hwnd)) DestroyWindow(hwnd);
}

TEST(Leaks, TwoHundredAnimatedCloses) {
  if (!app_icon) init_skin_engine();
  // The environment can lower the count but not raise it: 50 gives 50, while the default 1000
  // gives 200.
  const int rounds = leak_rounds() < 200 ? leak_rounds() : 200;
  add_census_counter("skin windows", [] { return static_cast<long>(skin_window_table().size()); });
  add_census_counter("memory DCs", [] { return static_cast<long>(memory_dc_count()); });
  add_census_counter("engine GDI objects", [] { return engine_gdi_objects(); });
  for (int i = 0; i < 4; ++i) animated_close_round(CloseAnimationKind::shrink_and_fade);  // settle
  pump_pending();
  const Census before = take_census();
  for (int i = 0; i < rounds; ++i) {
    // Even rounds shrink and odd rounds pulse, so 200 rounds close 100 windows each way.
    animated_close_round(i % 2 ? CloseAnimationKind::pulse_and_fade : CloseAnimationKind::shrink_and_fade);
    if (i % 20 == 0) pump_pending();
  }
  pump_pending();
  const Census after = take_census();
  for (const auto& [name, count] : after.counts) std::printf("  %s: %ld -> %ld\n", name.c_str(), before[name], count);
  for (const char* name : {"skin windows", "memory DCs", "engine GDI objects", kGdiplusObjects})
    EXPECT_EQ(after[name], before[name]) << name;
  // kGdiplusObjects is compared above but not removed, since this test did not add it.
  for (const char* name : {"skin windows", "memory DCs", "engine GDI objects"}) remove_census_counter(name);
}

}  // namespace
}  // namespace bn::skin
