#include "skin/canvas.h"

#include "skin/properties.h"

namespace bn::skin {

bool Canvas::resize(int width, int height, HWND window) {
  const HBITMAP bitmap = create_dib32(width, height);
  if (!bitmap) return false;
  const bool new_dc = dc_ == nullptr;
  if (new_dc && !(dc_ = CreateCompatibleDC(nullptr))) {
    DeleteObject(bitmap);
    return false;
  }
  const HGDIOBJ replaced = SelectObject(dc_, bitmap);
  if (new_dc) {
    original_ = replaced;
    if (window) bn::win32::set_window_property(window, kCanvasOriginalProperty, replaced);
  } else if (replaced && replaced != HGDI_ERROR) {
    DeleteObject(replaced);
  }
  bitmap_ = bitmap;
  if (window) bn::win32::set_window_property(window, kCanvasBitmapProperty, bitmap);
  return true;
}

bool Canvas::copy_from(HDC source, const Box& area) {
  reset();
  if (area.width <= 0 || area.height <= 0 || !resize(area.width, area.height)) return false;
  BitBlt(dc_, 0, 0, area.width, area.height, source, area.x, area.y, SRCCOPY);
  return true;
}

void Canvas::reset() {
  if (dc_) {
    if (original_) SelectObject(dc_, original_);
    DeleteDC(dc_);
  }
  if (bitmap_) DeleteObject(bitmap_);
  dc_ = nullptr;
  bitmap_ = nullptr;
  original_ = nullptr;
}

}  // namespace bn::skin
