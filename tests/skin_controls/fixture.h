// What the skinned controls' Windows tests share: a shown 600 x 400 skinned window, child
// windows, containers and shaped panels registered by hand (as their own installers will
// register them), and canvases whose pixels say where they come from: each pixel of a
// coded canvas holds its own x and y and the canvas's tag, so a copied pixel names the
// canvas and the place it was copied from.
#pragma once

#include <gtest/gtest.h>
#include <windows.h>

#include <cstdint>
#include <vector>

#include "skin/frame.h"
#include "skin/memory_dc.h"
#include "skin/properties.h"
#include "skin/skinning.h"
#include "skin/theme.h"
#include "skin/window_record.h"
#include "skin_controls/records.h"
#include "tests/skin/support.h"
#include "tests/support/skinned_host.h"

namespace bn::skin_controls::testing {

using namespace bn::test;
using bn::skin::SkinWindowRecord;

inline constexpr int kWidth = 600, kHeight = 400;
inline constexpr bn::skin::Colorref kBody = kHostBody;
inline constexpr int kWindowTag = 0, kPanelTag = 1;

// Where a coded pixel came from.
struct Origin {
  int tag = -1, x = -1, y = -1;
  bool operator==(const Origin&) const = default;
};
inline std::ostream& operator<<(std::ostream& out, const Origin& o) {
  return out << "tag " << o.tag << " (" << o.x << ", " << o.y << ")";
}

// 0x00RRGGBB of the pixel at (x, y) of a canvas with the tag: red and green the low bytes
// of x and y, blue the tag and their high bits.
constexpr std::uint32_t code(int tag, int x, int y) {
  return static_cast<std::uint32_t>((x & 0xFF) << 16 | (y & 0xFF) << 8 | tag << 6 | ((x >> 8) & 7) << 3 |
                                    ((y >> 8) & 7));
}
constexpr Origin decode(Argb pixel) {
  const int r = (pixel >> 16) & 0xFF, g = (pixel >> 8) & 0xFF, b = pixel & 0xFF;
  return {b >> 6, r | ((b >> 3) & 7) << 8, g | (b & 7) << 8};
}

// Fills w x h of `dc` at (0, 0) with the codes of the tag, opaque.
inline void code_dc(HDC dc, int w, int h, int tag) {
  BITMAPINFO info{};
  info.bmiHeader = {sizeof info.bmiHeader, w, -h, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
  std::vector<std::uint32_t> bits(static_cast<std::size_t>(w) * h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) bits[static_cast<std::size_t>(y) * w + x] = 0xFF000000u | code(tag, x, y);
  SetDIBitsToDevice(dc, 0, 0, w, h, 0, 0, 0, h, bits.data(), &info, DIB_RGB_COLORS);
}

// A registered memory DC of w x h with a 32-bit DIB, freed at the end unless given up.
class RegisteredDc {
 public:
  RegisteredDc(int w, int h) : dc_(CreateCompatibleDC(nullptr)) {
    const HBITMAP bitmap = bn::skin::create_dib32(w, h);
    bn::skin::register_memory_dc(dc_, bitmap, SelectObject(dc_, bitmap));
  }
  ~RegisteredDc() { bn::skin::delete_memory_dc(dc_); }
  RegisteredDc(const RegisteredDc&) = delete;
  RegisteredDc& operator=(const RegisteredDc&) = delete;
  HDC get() const { return dc_; }
  operator HDC() const { return dc_; }

 private:
  HDC dc_;
};

inline void set_property(HWND hwnd, const char* name, INT_PTR value) {
  bn::win32::set_window_property(hwnd, name, reinterpret_cast<HANDLE>(value));
}

// Skinned host windows of 600 x 400 (each test's windows destroyed, the engine's switches
// and theme put back: the shared fixture).
class ControlsTest : public SkinnedHostTest {
 protected:
  HWND form(int x = 40, int y = 40) { return SkinnedHostTest::form(kWidth, kHeight, x, y); }
  HWND shown_window() { return SkinnedHostTest::shown_window(kWidth, kHeight); }

  // Both canvases of the window coded with the window's tag.
  static void code_canvases(HWND hwnd) {
    SkinWindowRecord& r = record_of(hwnd);
    code_dc(r.canvas_dc, r.client_width, r.client_height, kWindowTag);
    code_dc(r.control_canvas_dc, r.client_width, r.client_height, kWindowTag);
  }

  // Skins the window with the children it has, shows it and codes its canvases.
  void skin_and_code(HWND hwnd) {
    bn::skin::skin_window(hwnd, 30);
    show(hwnd);
    code_canvases(hwnd);
  }

  // Registers `hwnd` as a container of its owner, by hand; returns its position.
  static int register_container(HWND owner, HWND hwnd, ContainerKind kind, bn::skin::Colorref colour, int alpha,
                                int painted = 1) {
    SkinWindowRecord& r = record_of(owner);
    ContainerSkinRecord c;
    c.hwnd = hwnd;
    c.kind = kind;
    c.background_colour = colour;
    c.background_alpha = alpha;
    c.skin_painted = painted;
    r.container_records.push_back(c);
    const int position = static_cast<int>(r.container_records.size());
    set_property(hwnd, bn::skin::kOwnerIndexProperty, index_of(owner));
    set_property(hwnd, bn::skin::kRecordIndexProperty, position);
    return position;
  }

  // The window's pixels of `dc` in w x h from (0, 0).
  static Image pixels(HDC dc, int w, int h) { return capture_dc(dc, 0, 0, w, h); }
};

}  // namespace bn::skin_controls::testing
