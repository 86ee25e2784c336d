// Owners of the device contexts the skin paints through, so that what is taken is given
// back on every path and only what was taken. Move-only.
//
//   bn::skin::RegisteredDc memory(w, h);        // new_registered_dc .. delete_memory_dc
//   ... paint into memory ...
//   if (const bn::skin::ClippedDc out(hwnd)) BitBlt(out, 0, 0, w, h, memory, 0, 0, SRCCOPY);
//
// Windows build only; user-interface thread.
#pragma once

#include <windows.h>

#include <utility>

#include "skin/frame.h"
#include "skin/memory_dc.h"

namespace bn::skin {

// The window's DC with its children clipped out (window_dc_clipped): the caller's DC when
// one is given, else one from GetDC, released at the end; a caller's DC stays the caller's.
class ClippedDc {
 public:
  explicit ClippedDc(HWND hwnd, HDC given = nullptr)
      : hwnd_(hwnd), dc_(window_dc_clipped(hwnd, given)), taken_(dc_ && !given) {}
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

// A w x h memory DC in the memory-DC registry (new_registered_dc), deleted at the end.
class RegisteredDc {
 public:
  RegisteredDc(int width, int height) : dc_(new_registered_dc(width, height)) {}
  ~RegisteredDc() {
    if (dc_) delete_memory_dc(dc_);
  }
  RegisteredDc(RegisteredDc&& other) noexcept : dc_(std::exchange(other.dc_, nullptr)) {}
  RegisteredDc(const RegisteredDc&) = delete;
  RegisteredDc& operator=(const RegisteredDc&) = delete;
  RegisteredDc& operator=(RegisteredDc&&) = delete;
  HDC get() const { return dc_; }
  operator HDC() const { return dc_; }
  explicit operator bool() const { return dc_ != nullptr; }
  // Gives the DC up without deleting it.
  HDC release() { return std::exchange(dc_, nullptr); }

 private:
  HDC dc_;
};

}  // namespace bn::skin
