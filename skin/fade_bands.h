// The skin picture's fade bands (skin/geometry.h plan_fade_bands) drawn over its pixels.
//
// GDI+ fills each band with a linear gradient brush, blending pixel by pixel (about 70 ms
// for a 1024 x 768 picture under Wine). Over an opaque picture the same pixels come much
// faster from the brush's colours along its gradient, filled by GDI+ into a one-pixel
// strip, then blended here row by row. That is done only where this GDI+ is seen to blend
// exactly so: once per run both ways are compared on a small sample, and the bands are
// filled by GDI+ itself when they differ.
//
//   DecodedPicture picture = ...;  // opaque ARGB pixels
//   if (!fade_bands_quickly(picture, plan, colour)) {
//     GdipBitmap bitmap;  // over picture's pixels
//     GdipGraphics graphics;  // over bitmap
//     fade_bands_by_gdiplus(graphics, plan, colour);
//   }
//
// Either thread; GDI+ must be running.
#pragma once

#include "gdiplus/gdiplus.h"
#include "skin/colour.h"
#include "skin/geometry.h"
#include "skin/picture_cache.h"

namespace bn::skin {

// Fills the plan's bands through `graphics` (over the picture), with gamma-corrected
// compositing.
void fade_bands_by_gdiplus(bn::gdiplus::GdipGraphics& graphics, const FadePlan& plan, Colorref colour);

// Blends the plan's bands into the picture's pixels, giving what fade_bands_by_gdiplus
// gives; false, the pixels untouched, when that cannot be done here (a pixel not opaque, a
// band not along an axis, a GDI+ failure, or a GDI+ that blends otherwise).
bool fade_bands_quickly(DecodedPicture& picture, const FadePlan& plan, Colorref colour);

}  // namespace bn::skin
