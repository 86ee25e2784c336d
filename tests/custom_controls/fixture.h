// What the custom-drawn controls' Windows tests share: a shown skinned host window with a
// child control to attach to, pixels read back from a control's cached image and from the
// host's window canvas behind it, the mouse through SetCursorPos + SendInput (from the
// shared test support), a census of the registries these controls fill, and test-made
// pictures and icon files.
#pragma once

#include <gtest/gtest.h>
#include <windows.h>

#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#include "custom_controls/controls.h"
#include "gdiplus/object.h"
#include "skin/memory_dc.h"
#include "skin/skinning.h"
#include "skin/theme.h"
#include "skin/window_record.h"
#include "tests/skin/support.h"
#include "tests/support/skinned_host.h"

namespace bn::custom_controls::testing {

using namespace bn::test;

inline constexpr int kHostWidth = 874, kHostHeight = 400;
inline constexpr int kBarX = 8, kBarY = 37, kBarWidth = 864, kBarHeight = 77;
inline constexpr bn::skin::Colorref kBody = kHostBody;

// The top-level windows of this thread (tooltips included).
inline long thread_windows() {
  long count = 0;
  EnumThreadWindows(
      GetCurrentThreadId(),
      [](HWND, LPARAM n) -> BOOL {
        ++*reinterpret_cast<long*>(n);
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&count));
  return count;
}

// The counters a bar's life touches, added to every census of the test program.
inline void add_control_counters() {
  add_census_counter("memory DCs", [] { return static_cast<long>(bn::skin::memory_dc_count()); });
  add_census_counter("engine GDI objects", [] { return bn::skin::engine_gdi_objects(); });
  add_census_counter("nav bar records", [] { return static_cast<long>(nav_bar_records.size()); });
  add_census_counter("thread windows", [] { return thread_windows(); });
}

// An ICO file of one 32-bit image (alpha kept, AND mask from it).
inline bool write_icon_file(const std::string& path, const Image& image) {
  const int w = image.width, h = image.height;
  const int mask_stride = ((w + 31) / 32) * 4;
  const std::uint32_t bits_size = static_cast<std::uint32_t>(w * h * 4 + mask_stride * h);
  std::vector<std::uint8_t> out;
  const auto put16 = [&](unsigned v) { out.insert(out.end(), {std::uint8_t(v), std::uint8_t(v >> 8)}); };
  const auto put32 = [&](std::uint32_t v) { put16(v & 0xFFFF), put16(v >> 16); };
  put16(0), put16(1), put16(1);
  out.push_back(static_cast<std::uint8_t>(w)), out.push_back(static_cast<std::uint8_t>(h)), out.push_back(0),
      out.push_back(0);
  put16(1), put16(32), put32(40 + bits_size), put32(22);
  put32(40), put32(static_cast<std::uint32_t>(w)), put32(static_cast<std::uint32_t>(2 * h)), put16(1), put16(32);
  put32(0), put32(bits_size), put32(0), put32(0), put32(0), put32(0);
  for (int y = h - 1; y >= 0; --y)
    for (int x = 0; x < w; ++x) {
      const Argb p = image.at(x, y);
      out.insert(out.end(), {std::uint8_t(p), std::uint8_t(p >> 8), std::uint8_t(p >> 16), std::uint8_t(p >> 24)});
    }
  for (int y = h - 1; y >= 0; --y) {
    std::vector<std::uint8_t> row(static_cast<std::size_t>(mask_stride), 0);
    for (int x = 0; x < w; ++x)
      if ((image.at(x, y) >> 24) == 0) row[static_cast<std::size_t>(x / 8)] |= static_cast<std::uint8_t>(0x80 >> (x % 8));
    out.insert(out.end(), row.begin(), row.end());
  }
  std::ofstream file(path, std::ios::binary);
  file.write(reinterpret_cast<const char*>(out.data()), static_cast<std::streamsize>(out.size()));
  return static_cast<bool>(file);
}

// A shown skinned host window with one child control (SS_NOTIFY, so it takes the mouse)
// where the program's navigation bar sits; everything is destroyed at the end.
class HostedControlTest : public SkinnedHostTest {
 protected:
  void SetUp() override {
    SkinnedHostTest::SetUp();
    host_ = shown_window(kHostWidth, kHostHeight);
    control_ = child(host_, kBarX, kBarY, kBarWidth, kBarHeight, SS_NOTIFY);
  }

  // A pixel of the host's window canvas (what lies behind its controls), client coordinates.
  Argb behind(int x, int y) const { return pixel_of(record_of(host_).canvas_dc, x, y); }
  // The control's cached image (a registered DC of the control's client size).
  static Image cached(HDC dc, int w, int h) { return capture_dc(dc, 0, 0, w, h); }

  HWND host_ = nullptr;
  HWND control_ = nullptr;
};

// The sum of red, green and blue, for "lighter" and "darker".
inline int brightness(Argb p) { return static_cast<int>(((p >> 16) & 0xFF) + ((p >> 8) & 0xFF) + (p & 0xFF)); }

}  // namespace bn::custom_controls::testing
