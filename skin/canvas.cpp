/*
 * Keeps a memory DC and its 32-bit bitmap paired through resizing, copying and teardown. copy_from
 * goes through fit, which falls back to resize when there is no DC or the size differs. The object
 * displaced by the first bitmap stays in original_ until reset puts it back.
 */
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
    // On a kept DC the displaced object is the canvas's previous bitmap; it is deleted only now
    // because GDI will not delete a bitmap still selected into a DC.
    DeleteObject(replaced);
  }
  bitmap_ = bitmap;
  if (window) bn::win32::set_window_property(window, kCanvasBitmapProperty, bitmap);
  return true;
}

bool Canvas::fit(int width, int height, HWND window) {
  if (!dc_ || !holds_bitmap_of(dc_, width, height)) return resize(width, height, window);
  if (window) bn::win32::set_window_property(window, kCanvasBitmapProperty, bitmap_);
  return true;
}

bool Canvas::copy_from(HDC source, const Box& area) {
  if (area.width <= 0 || area.height <= 0 || !fit(area.width, area.height)) {
    reset();
    return false;
  }
  SelectClipRgn(dc_, nullptr);  // a kept DC: what a painter may have left on it goes
  BitBlt(dc_, 0, 0, area.width, area.height, source, area.x, area.y, SRCCOPY);
  return true;
}

bool holds_bitmap_of(HDC dc, int width, int height) {
  BITMAP bitmap{};
  const HGDIOBJ selected = dc ? GetCurrentObject(dc, OBJ_BITMAP) : nullptr;
  return selected && GetObjectA(selected, sizeof bitmap, &bitmap) == sizeof bitmap && bitmap.bmWidth == width &&
         bitmap.bmHeight == height;
}

void Canvas::reset() {
  if (dc_) {
    // Takes bitmap_ out of the DC, so that the DeleteObject below can succeed.
    if (original_) SelectObject(dc_, original_);
    DeleteDC(dc_);
  }
  if (bitmap_) DeleteObject(bitmap_);
  dc_ = nullptr;
  bitmap_ = nullptr;
  original_ = nullptr;
}

}  // namespace bn::skin
