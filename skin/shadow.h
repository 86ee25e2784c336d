// The drop shadow: a layered window of the class "yinyWindow" lying around a skinned
// window, `shadow_margin` pixels beyond it on every side, showing a blurred outline on
// chosen sides and an optional picture. No window of the program has one; a shadow is
// attached by hand (a test does so) by creating the window, setting its five properties
// below and the owner record's shadow fields. The skinned procedure keeps it in step with
// its window (skin/window_proc.h); this file places and paints it.
//
//   bn::win32::set_window_property(shadow, kShadowOwnerProperty, owner);  ... the other four ...
//   record->shadow_window = shadow;  record->shadow_margin = 10;
//   place_shadow(index, std::nullopt);              // follows the window's rectangle
//
// The sides, clips and picture anchoring are skin/animation_logic.h's. A depth below 1
// draws no shadow. Each paint makes one registered memory DC and frees it. Failures do
// nothing; nothing throws. User-interface thread only.
#pragma once

#include <windows.h>

#include <optional>

#include "gdiplus/gdiplus.h"
#include "skin/colour.h"
#include "skin/properties.h"

namespace bn::skin {


// Moves the window's visible shadow to its rectangle (given: x, y, right, bottom of the
// window's new place) grown by the margin; with `repaint` paints it too. Nothing for a
// window without a shadow or with a hidden one.
void place_shadow(int window_index, const std::optional<RECT>& rect, bool repaint = false);
// Renders the shadow and its owner's picture and shows them on the layered shadow window.
void paint_shadow_window(HWND shadow);
// The blurred outline of `sides` at depth `depth` in colour and alpha, drawn through the
// sides' clips at (x, y, width, height); false when nothing was drawn.
bool render_shadow(bn::gdiplus::GdipGraphics& graphics, int sides, int depth, Colorref colour, int alpha, int x, int y,
                   int width, int height);
// The class procedure: WM_SIZE repaints, a left press drags the owner when its record asks.
LRESULT CALLBACK shadow_window_proc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam);

}  // namespace bn::skin
