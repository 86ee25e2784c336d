// Drawing helpers the Edit, ComboBox, list and scrollbar painters share: the four arrow
// pictures (embedded 32-bit PNGs: up and down 7 x 4, left and right 4 x 7, black on a
// transparent ground) loaded into a GDI+ bitmap, and a keyed copy onto a window DC that
// compares colour bits only, so a key colour that GDI+ filled opaque is left out as well
// as one a native control drew.
//
//   GdipBitmap arrow;
//   if (load_glyph(Glyph::down, arrow)) graphics.draw_image(arrow, x, y);
//   copy_keyed(window_dc, 0, 0, w, h, image_dc, kNativeContentKey);
//
// Failures are results (false; nothing copied). Windows build only.
#pragma once

#include <windows.h>

#include "gdiplus/gdiplus.h"
#include "skin/colour.h"

namespace bn::skin_controls {

enum class Glyph { up, down, left, right };

// The picture loaded into `bitmap` (its bytes live as long as the program); false when
// GDI+ cannot read it.
bool load_glyph(Glyph glyph, bn::gdiplus::GdipBitmap& bitmap);

// Copies w x h of `source` from (0, 0) to (x, y) of `target`, leaving out every source
// pixel whose colour bits are `key` (whatever its alpha).
void copy_keyed(HDC target, int x, int y, int w, int h, HDC source, bn::skin::Colorref key);

}  // namespace bn::skin_controls
