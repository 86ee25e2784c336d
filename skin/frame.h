// Frame painting of skinned windows: the full repaint that renders background, border,
// caption, title buttons and bottom-bar items into the window's 32-bit canvas (client
// size) and shows it; the partial repaints of the caption, one title button or one bar
// item; the rounded window region; the window DC with the visible children clipped out;
// and the operations that mark a window's skinned controls for repaint.
//
//   bn::skin::repaint_skinned_window(i, nullptr, true);   // WM_PAINT with needs_full_repaint
//   bn::skin::paint_title_button(i, 2, nullptr, false, false, 120);   // hover fade step
//   bn::skin::paint_caption(i, nullptr, false, new_text);            // WM_SETTEXT
//
// The first argument is the window's 1-based index in skin_window_table. The geometry
// and colours are decided in skin/frame_logic.h; here they are carried out through the
// GDI+ layer and GDI. The canvas, its header and bar snapshots and the control canvas
// (registered in the memory-DC registry) are made by the full repaint and released at
// the window's teardown. A full repaint of a window whose client area has no size
// changes nothing and returns false (needs_full_repaint stays set); partial repaints of a
// window that has had no full repaint yet, an unknown index or an out-of-range item do
// nothing. The caption is confined to its own area: it ends before the title strip and
// never leaves the header. Nothing throws; user-interface thread only.
#pragma once

#include <windows.h>

#include <optional>
#include <string>

#include "gdiplus/gdiplus.h"
#include "skin/frame_logic.h"

namespace bn::skin {

// --- Full repaint ---------------------------------------------------------------------
// Renders the whole frame into the canvas (and the snapshots and control canvas); with
// `show` also sets the rounded region (custom frame), copies the canvas onto `dc` (else a
// window DC) with the children clipped out, clears needs_full_repaint, records the client
// size and invalidates the window's skinned controls. Without `show` only the state
// fields are updated. False when nothing was rendered (unknown index, no client area).
bool repaint_skinned_window(int window_index, HDC dc = nullptr, bool show = false);

// Window region = rounded rectangle (0, 0, client width + 1, client height + 1) with a
// 5 x 5 corner ellipse; the window owns it.
void set_round_region(HWND hwnd);

// --- Parts of the full repaint (graphics on the canvas) --------------------------------
// Skin colour, skin picture placed by its mode, window colour and header wash.
void paint_window_background(bn::gdiplus::GdipGraphics& graphics, int window_index);
// The window's own picture (else skin_picture) prepared for its mode into `bitmap`: the
// bytes for modes 0 to 3, a client-wide mirrored tiling at the picture's height for mode
// 4; empty for any other mode or no picture. False when nothing was prepared.
bool prepare_window_picture(int window_index, const RECT& client, bn::gdiplus::GdipBitmap& bitmap);
// The two rounded outlines.
void paint_window_border(int window_index, bn::gdiplus::GdipGraphics& graphics);

// --- Caption -----------------------------------------------------------------------------
// Icon and caption text (the given text, else the window's own). Inside a full repaint it
// draws on `graphics`; outside it restores the caption area from the header snapshot,
// draws on a graphics of its own and copies that area onto the window.
void paint_caption(int window_index, bn::gdiplus::GdipGraphics* graphics, bool in_full_repaint,
                   const std::optional<std::string>& text = std::nullopt);
// Copies {left, top, right, bottom} of the header snapshot back into the canvas.
void restore_header_area(int window_index, const RECT& area);

// --- Title buttons -------------------------------------------------------------------------
// Button `button` (1-based) in its pressed look, or in its normal look with the hover
// highlight at `highlight_alpha` (0 when not given: invisible, but the area under the
// button is restored). Outside a full repaint the button's rectangle goes to the screen.
void paint_title_button(int window_index, int button, bn::gdiplus::GdipGraphics* graphics, bool in_full_repaint,
                        bool pressed, std::optional<int> highlight_alpha = std::nullopt);
void paint_title_button_highlight(bn::gdiplus::GdipGraphics& graphics, int window_index, int button, int alpha);
// The separator left of the button (darker for button 1) and left of the next one.
void paint_title_button_separators(int window_index, int button, bn::gdiplus::GdipGraphics& graphics);
// An outline open at the bottom whose top-right corner is a quarter arc of size r.
bool add_outline_top_right_rounded(bn::gdiplus::GdipPath& path, float x, float y, float width, float height, float r);

// --- Bottom bar ------------------------------------------------------------------------------
// Item `item` (1-based; item 1 when not given).
void paint_status_item(int window_index, bn::gdiplus::GdipGraphics* graphics, bool in_full_repaint,
                       std::optional<int> item = std::nullopt);
// Copies {left, top, right, bottom} (client coordinates) of the bar snapshot back.
void restore_status_bar_area(int window_index, const RECT& area);

// --- Device context and invalidation -----------------------------------------------------
// `dc` (or, when null, a new GetDC of the window, which the caller releases) with every
// visible direct child without WS_EX_TRANSPARENT excluded from its clip, each child's
// rectangle limited to the client size recorded for the window (a skinned window, a
// shaped panel or a registered container).
HDC window_dc_clipped(HWND hwnd, HDC dc = nullptr);
// The same with the children's rectangles limited to `bound` (none: not limited), reading
// no record: what a thread other than the user-interface thread uses (a shaped panel's
// animation workers, which know their panel's size).
HDC window_dc_clipped_to(HWND hwnd, HDC dc, std::optional<Extent> bound);
// Invalidates the skinned standard controls that sit directly on the window.
void invalidate_window_tree(int window_index);
// Invalidates the window (erasing) and, with `children`, each visible direct child.
void invalidate_with_children(HWND hwnd, bool children);
// Flags the window's containers (and, unless `containers_only`, its other repaint-cached
// controls and custom-drawn controls) for a full repaint.
void mark_window_controls_dirty(HWND hwnd, bool containers_only = false);
// Invalidates (erasing) each visible direct child.
void invalidate_visible_children(HWND hwnd);

}  // namespace bn::skin
