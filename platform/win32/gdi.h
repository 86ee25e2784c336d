// Scoped owners of GDI handles, so that every SelectObject is undone, every memory DC
// deleted and every DC from GetDC released on every path out of a block. Move-only.
//
//   bn::win32::MemoryDc mem(screen_dc);                  // DeleteDC at the end
//   bn::win32::GdiObject<HBITMAP> bmp(CreateCompatibleBitmap(screen_dc, w, h));
//   bn::win32::Selection keep(mem, bmp.get());           // selects, restores at the end
//   BitBlt(...);
//
// Destruction runs in reverse order of declaration, so declare the owner of an object
// before the Selection that selects it: the object is deselected before it is deleted.
#pragma once

#include <windows.h>

#include <utility>

namespace bn::win32 {

// Owns an HGDIOBJ of type T (HBITMAP, HBRUSH, HFONT, HPEN, HRGN) and deletes it.
template <typename T>
class GdiObject {
 public:
  GdiObject() = default;
  explicit GdiObject(T handle) : h_(handle) {}
  ~GdiObject() { reset(); }
  GdiObject(GdiObject&& o) noexcept : h_(std::exchange(o.h_, nullptr)) {}
  GdiObject& operator=(GdiObject&& o) noexcept {
    if (this != &o) reset(std::exchange(o.h_, nullptr));
    return *this;
  }
  GdiObject(const GdiObject&) = delete;
  GdiObject& operator=(const GdiObject&) = delete;

  T get() const { return h_; }
  explicit operator bool() const { return h_ != nullptr; }
  // Gives the handle up without deleting it.
  T release() { return std::exchange(h_, nullptr); }
  void reset(T handle = nullptr) {
    if (h_ && h_ != handle) DeleteObject(h_);
    h_ = handle;
  }

 private:
  T h_ = nullptr;
};

// A memory DC compatible with `compatible_with` (the screen when null), deleted at the end.
class MemoryDc {
 public:
  explicit MemoryDc(HDC compatible_with = nullptr) : dc_(CreateCompatibleDC(compatible_with)) {}
  ~MemoryDc() {
    if (dc_) DeleteDC(dc_);
  }
  MemoryDc(MemoryDc&& o) noexcept : dc_(std::exchange(o.dc_, nullptr)) {}
  MemoryDc& operator=(MemoryDc&&) = delete;
  MemoryDc(const MemoryDc&) = delete;
  MemoryDc& operator=(const MemoryDc&) = delete;

  HDC get() const { return dc_; }
  operator HDC() const { return dc_; }
  explicit operator bool() const { return dc_ != nullptr; }

 private:
  HDC dc_;
};

// A DC from GetDC (a window's client area, or the screen for null), released at the end;
// or one already taken for the window (GetWindowDC, GetDCEx) that it takes over.
class WindowDc {
 public:
  explicit WindowDc(HWND hwnd = nullptr) : hwnd_(hwnd), dc_(GetDC(hwnd)) {}
  WindowDc(HWND hwnd, HDC taken) : hwnd_(hwnd), dc_(taken) {}
  ~WindowDc() {
    if (dc_) ReleaseDC(hwnd_, dc_);
  }
  WindowDc(WindowDc&& o) noexcept : hwnd_(o.hwnd_), dc_(std::exchange(o.dc_, nullptr)) {}
  WindowDc& operator=(WindowDc&&) = delete;
  WindowDc(const WindowDc&) = delete;
  WindowDc& operator=(const WindowDc&) = delete;

  HDC get() const { return dc_; }
  operator HDC() const { return dc_; }
  explicit operator bool() const { return dc_ != nullptr; }

 private:
  HWND hwnd_;
  HDC dc_;
};

// Gives the region to the window (SetWindowRgn, which then owns it); a region the window
// refused is deleted. False when there was none or it was refused.
inline bool set_window_region(HWND hwnd, HRGN region, BOOL redraw = TRUE) {
  GdiObject<HRGN> owned(region);
  if (!owned || !SetWindowRgn(hwnd, region, redraw)) return false;
  owned.release();
  return true;
}

// BeginPaint .. EndPaint for one WM_PAINT.
class PaintScope {
 public:
  explicit PaintScope(HWND hwnd) : hwnd_(hwnd), dc_(BeginPaint(hwnd, &ps_)) {}
  ~PaintScope() { EndPaint(hwnd_, &ps_); }
  PaintScope(const PaintScope&) = delete;
  PaintScope& operator=(const PaintScope&) = delete;

  HDC get() const { return dc_; }
  operator HDC() const { return dc_; }
  const RECT& update_rect() const { return ps_.rcPaint; }

 private:
  HWND hwnd_;
  PAINTSTRUCT ps_{};
  HDC dc_;
};

// Selects an object into a DC and selects the previous one back at the end.
class Selection {
 public:
  Selection(HDC dc, HGDIOBJ object) : dc_(dc), old_(dc && object ? SelectObject(dc, object) : nullptr) {}
  ~Selection() {
    if (old_ && old_ != HGDI_ERROR) SelectObject(dc_, old_);
  }
  Selection(const Selection&) = delete;
  Selection& operator=(const Selection&) = delete;

 private:
  HDC dc_;
  HGDIOBJ old_;
};

// Saves the DC's state (clip region, mode, objects) and restores it at the end.
class SavedDc {
 public:
  explicit SavedDc(HDC dc) : dc_(dc), id_(dc ? SaveDC(dc) : 0) {}
  ~SavedDc() {
    if (id_) RestoreDC(dc_, id_);
  }
  SavedDc(const SavedDc&) = delete;
  SavedDc& operator=(const SavedDc&) = delete;

 private:
  HDC dc_;
  int id_;
};

}  // namespace bn::win32
