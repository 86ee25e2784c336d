// Drawing helpers the Edit, ComboBox, list and scrollbar painters share: the four arrow
// pictures (embedded 32-bit PNGs: up and down 7 x 4, left and right 4 x 7, black on a
// transparent ground) loaded into a GDI+ bitmap, and a keyed copy onto a window DC that
// compares colour bits only, so a key colour that GDI+ filled opaque is left out as well
// as one a native control drew; and a control's own painting laid over what lies behind
// it by rendering it over black and over white.
//
//   GdipBitmap arrow;
//   if (load_glyph(Glyph::down, arrow)) graphics.draw_image(arrow, x, y);
//   copy_keyed(window_dc, 0, 0, w, h, image_dc, kNativeContentKey);
//   lay_native_content(snapshot, w, h, [&](HDC dc, COLORREF ground) { /* the control paints */ });
//
// Failures are results (false; nothing copied). Windows build only.
#pragma once

#include <windows.h>

#include <functional>

#include "gdiplus/gdiplus.h"
#include "skin/colour.h"

namespace bn::skin_controls {

enum class Glyph { up, down, left, right };

// The picture loaded into `bitmap`; false when GDI+ cannot read it. The PNG is decoded
// once and its pixels kept for the program's life: each load makes a bitmap over them.
bool load_glyph(Glyph glyph, bn::gdiplus::GdipBitmap& bitmap);

// Copies w x h of `source` from (source_x, source_y) to (x, y) of `target`, leaving out
// every source pixel whose colour bits are `key` (whatever its alpha).
void copy_keyed(HDC target, int x, int y, int w, int h, HDC source, bn::skin::Colorref key, int source_x = 0,
                int source_y = 0);

// Lays what a native control draws over w x h of `target` from (0, 0). `render` paints the
// control into a DC whose pixels and background colour are `ground`; it is called over
// black and over white, and each target pixel becomes lay_over of the two (list_logic.h),
// opaque. Unlike a colour key this keeps anti-aliased text edges free of the key's tint
// for a control that fills its rows with its background colour whatever the background
// mode. Nothing changes when the scratch bitmaps cannot be made.
void lay_native_content(HDC target, int w, int h, const std::function<void(HDC dc, COLORREF ground)>& render);

}  // namespace bn::skin_controls
