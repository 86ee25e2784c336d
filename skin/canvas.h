// Owners of the device contexts the skin paints through, so that what is taken is given
// back on every path and only what was taken. Move-only: a record holding one moves, and a
// copy does not compile.
//
//   bn::skin::RegisteredDc memory(w, h);        // new_registered_dc .. delete_memory_dc
//   ... paint into memory ...
//   if (const bn::skin::ClippedDc out(hwnd)) BitBlt(out, 0, 0, w, h, memory, 0, 0, SRCCOPY);
//
// Windows build only; user-interface thread.
#pragma once

#include <windows.h>

#include <optional>
#include <type_traits>
#include <utility>

#include "skin/frame.h"
#include "skin/geometry.h"
#include "skin/memory_dc.h"

namespace bn::skin {

// The window's DC with its children clipped out (window_dc_clipped): the caller's DC when
// one is given, else one from GetDC, released at the end; a caller's DC stays the caller's.
class ClippedDc {
 public:
  explicit ClippedDc(HWND hwnd, HDC given = nullptr)
      : hwnd_(hwnd), dc_(window_dc_clipped(hwnd, given)), taken_(dc_ && !given) {}
  // The same with the children clipped at the given extent (window_dc_clipped_to).
  ClippedDc(HWND hwnd, HDC given, std::optional<Extent> bound)
      : hwnd_(hwnd), dc_(window_dc_clipped_to(hwnd, given, bound)), taken_(dc_ && !given) {}
  ~ClippedDc() {
    if (taken_) ReleaseDC(hwnd_, dc_);
  }
  ClippedDc(ClippedDc&& other) noexcept
      : hwnd_(other.hwnd_), dc_(std::exchange(other.dc_, nullptr)), taken_(std::exchange(other.taken_, false)) {}
  ClippedDc(const ClippedDc&) = delete;
  ClippedDc& operator=(const ClippedDc&) = delete;
  ClippedDc& operator=(ClippedDc&&) = delete;
  HDC get() const { return dc_; }
  operator HDC() const { return dc_; }
  explicit operator bool() const { return dc_ != nullptr; }

 private:
  HWND hwnd_;
  HDC dc_;
  bool taken_;
};

// Whether the bitmap selected into `dc` is w x h.
bool holds_bitmap_of(HDC dc, int width, int height);

// A w x h memory DC in the memory-DC registry (new_registered_dc), deleted at the end. An
// empty one holds nothing; one made from a DC takes over a DC that is already registered.
class RegisteredDc {
 public:
  RegisteredDc() = default;
  RegisteredDc(int width, int height) : dc_(new_registered_dc(width, height)) {}
  explicit RegisteredDc(HDC registered) : dc_(registered) {}
  ~RegisteredDc() { reset(); }
  RegisteredDc(RegisteredDc&& other) noexcept : dc_(std::exchange(other.dc_, nullptr)) {}
  RegisteredDc& operator=(RegisteredDc&& other) noexcept {
    if (this != &other) reset(std::exchange(other.dc_, nullptr));
    return *this;
  }
  RegisteredDc(const RegisteredDc&) = delete;
  RegisteredDc& operator=(const RegisteredDc&) = delete;
  HDC get() const { return dc_; }
  operator HDC() const { return dc_; }
  explicit operator bool() const { return dc_ != nullptr; }
  // Gives the DC up without deleting it.
  HDC release() { return std::exchange(dc_, nullptr); }
  // Deletes the DC held (delete_memory_dc) and holds `registered` instead.
  void reset(HDC registered = nullptr) {
    if (dc_ && dc_ != registered) delete_memory_dc(dc_);
    dc_ = registered;
  }

 private:
  HDC dc_ = nullptr;
};

// A memory DC of the window's own (not registered): a window's canvas or one of its
// snapshots. It owns the DC, the 32-bit bitmap selected into it and the object that bitmap
// first replaced; the end selects that object back and deletes bitmap and DC.
//
//   record.canvas_dc.resize(w, h, hwnd);       // a new picture, the DC kept
//   record.header_snapshot_dc.copy_from(record.canvas_dc, band);
class Canvas {
 public:
  Canvas() = default;
  ~Canvas() { reset(); }
  Canvas(Canvas&& other) noexcept
      : dc_(std::exchange(other.dc_, nullptr)),
        bitmap_(std::exchange(other.bitmap_, nullptr)),
        original_(std::exchange(other.original_, nullptr)) {}
  Canvas& operator=(Canvas&& other) noexcept {
    if (this != &other) {
      reset();
      dc_ = std::exchange(other.dc_, nullptr);
      bitmap_ = std::exchange(other.bitmap_, nullptr);
      original_ = std::exchange(other.original_, nullptr);
    }
    return *this;
  }
  Canvas(const Canvas&) = delete;
  Canvas& operator=(const Canvas&) = delete;

  // A new w x h bitmap in the DC (made on first use, then kept); the bitmap it replaces
  // is deleted. With a window, the window's "Ck_Ycjdx" gets the object the first bitmap
  // replaced (when the DC is made) and "Ck_wtjbdx" the new bitmap. False, with nothing
  // changed, when no bitmap or DC could be made.
  bool resize(int width, int height, HWND window = nullptr);
  // The same, except that a bitmap of that size already in the DC is kept, its pixels as
  // they are: for a caller that draws over all of them. (A new bitmap is pages the system
  // fills at their first touch, several milliseconds for a window under Wine.)
  bool fit(int width, int height, HWND window = nullptr);
  // A canvas of the area's size holding that area of `source` (its bitmap kept when it has
  // that size); an empty area leaves the canvas empty. False when it ends empty.
  bool copy_from(HDC source, const Box& area);
  // The original object back, bitmap and DC deleted; empty afterwards.
  void reset();

  HDC dc() const { return dc_; }
  operator HDC() const { return dc_; }
  explicit operator bool() const { return dc_ != nullptr; }
  HBITMAP bitmap() const { return bitmap_; }
  HGDIOBJ original() const { return original_; }

 private:
  HDC dc_ = nullptr;
  HBITMAP bitmap_ = nullptr;
  HGDIOBJ original_ = nullptr;
};

static_assert(!std::is_copy_constructible_v<Canvas> && std::is_nothrow_move_assignable_v<Canvas>);
static_assert(!std::is_copy_constructible_v<RegisteredDc> && std::is_nothrow_move_assignable_v<RegisteredDc>);

}  // namespace bn::skin
