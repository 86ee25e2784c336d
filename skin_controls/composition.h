// How a skinned control gets the picture of what lies behind it and puts its finished
// image back: background_dc (a registered memory DC holding the skinned window's canvas
// at the control's place, a shaped panel's canvas, and the fills of the containers
// around it), fill_background_from_canvas (the same into a caller's DC), blit_to_canvas
// and composite_keyed (into the window's control canvas, opaque children spared),
// restore_from_canvas (a control repainted from the control canvas), the geometry of
// controls inside their windows, the white wash and the painter's sequence that ties
// them together. The decisions come from skin_controls/background_plan.h.
//
//   paint_control_image(trackbar, whole_rect_of(trackbar), [&](HDC, GdipGraphics& g) {
//     g.fill_rectangle_i(brush, 4, 4, 20, 8);            // drawn over the background
//   });                                                  // composited, shown, DC freed
//
// Who frees what: the DC from background_dc is the caller's (delete_memory_dc, or hand
// it to dc_to_bitmap); source DCs handed to the composites stay the caller's; a DC
// handed to restore_from_canvas or get_dc_clipping_unskinned goes back to the caller
// with its state as it was (a BeginPaint DC is then ended by the caller's EndPaint);
// only DCs taken here are released here. Positions read from properties are
// range-checked; a panel's "Mb_zpf" must name a live window and its "Wxk_Cj" a live DC.
// Nothing happens while the owning window has no control canvas yet (before its first
// full repaint). Windows build only; user-interface thread.
#pragma once

#include <windows.h>

#include <functional>
#include <string>
#include <vector>

#include "gdiplus/gdiplus.h"
#include "skin/colour.h"
#include "skin_controls/background_plan.h"

namespace bn::skin_controls {

using bn::skin::Colorref;

inline constexpr Colorref kNativeContentKey = 0xFF00FF;

// The control and each real parent up to its top-level window, as the plans take them.
Ancestry describe_ancestry(HWND hwnd);

// True when the nearest registered ancestor (or the window itself) is a skinned window
// (its index in `window_index`); false with the window and container index when it is a
// registered container, false with `panel` when a shaped panel comes first (with
// `with_panels`), false with nothing set when nothing is found.
bool find_canvas_owner(HWND hwnd, int& window_index, int& container_index, HWND& panel, bool with_panels);
// The nearest skin-painted container of the window above `hwnd`, up to `stop` (null: the
// top); its 1-based position, 0 when none.
int nearest_painted_container(int window_index, HWND hwnd, HWND stop);

// What lies behind `rect` of the control, drawn at the rectangle's own place in `dc`
// (whose origin is the control's window origin). Nothing is drawn when nothing is found.
void fill_background_from_canvas(HWND hwnd, HDC dc, const RECT& rect);

// Tells the canvas blits that a window was put between two siblings, or down to the
// bottom, of an order: the orders they keep are read again.
void sibling_order_changed();

// Copies the control's image (origin 0, 0 of `source_dc`) into its window's control
// canvas at its inner rectangle, or its whole in-window rectangle with `whole_window`.
void blit_to_canvas(HWND hwnd, HDC source_dc, bool generic = false, bool whole_window = false);
// The same for `part` of the inner rectangle only (in the source's coordinates).
void blit_part_to_canvas(HWND hwnd, HDC source_dc, const RECT& part);
// The same at the in-window rectangle, leaving out the source pixels of `key_colour`
// (colour bits compared, whatever their alpha).
void composite_keyed(HWND hwnd, HDC source_dc, Colorref key_colour = kNativeContentKey, bool generic = false);

// composite_keyed of `part` of the control's image (in its window coordinates) only, its
// pixels read from (source_x, source_y) of `source_dc`.
void composite_keyed_part(HWND hwnd, HDC source_dc, const RECT& part, int source_x, int source_y,
                          Colorref key_colour = kNativeContentKey, bool generic = false);
// The parts of a w x h image outside `middle`: the bands above and below it, full width,
// and those left and right of it; the whole image as one band when `middle` is empty or
// small.
std::vector<RECT> bands_around(int w, int h, const RECT& middle);
// A frame drawn band by band: each band gets a DC of its own holding that part of
// `image`, `draw` runs on it in the image's coordinates and `take` is handed the band's DC
// (its origin at the band's top left) with the band. GDI+ then works over the band's
// pixels only, where over a large DC every clipped fill or stroke costs as much as the
// whole; what it draws in a band is what it draws there in the whole image. Nothing is
// drawn for a band whose DC cannot be made. With a `memo_key` naming every input of
// `draw` (sizes, rectangles, colours, flags), a band drawn before over the same pixels
// takes what that drawing left, unchanged, without GDI+: a window opened again draws
// the same frames over the same background.
void draw_in_bands(HDC image, const std::vector<RECT>& bands,
                   const std::function<void(bn::gdiplus::GdipGraphics&)>& draw,
                   const std::function<void(HDC band_dc, const RECT& band)>& take, const std::string& memo_key = {});

// `dc` (or a new GetDC of the window, which the caller releases) with every visible
// direct child that carries no "Hw_FuID" clipped out.
HDC get_dc_clipping_unskinned(HWND hwnd, HDC dc = nullptr);
// The control's area of the control canvas into `dc` at (0, 0), no child clipped out: the
// answer to WM_PRINTCLIENT, with which a see-through child (the form run time's
// transparent label) asks for what lies behind it. False when there is no canvas yet.
bool print_from_canvas(HWND hwnd, HDC dc);
// A container repainted from the control canvas, its see-through children invalidated.
void repaint_container_cached(int window_index, int container_index, HWND hwnd, HDC dc);
// A new bitmap holding the top-left width x height of a registered DC, which is freed.
HBITMAP dc_to_bitmap(HDC dc, int width, int height);
// The rectangle's area of `dc` under white at control_wash_alpha (nothing at alpha 0).
void wash_white(HDC dc, const RECT& area);

// --- Geometry ----------------------------------------------------------------------------
// The window rectangle relative to its owning skinned window's window rectangle.
RECT rect_in_window(HWND hwnd);
// The same, or all zero for a skinned window itself.
RECT rect_in_window_or_empty(HWND hwnd);
// The window rectangle relative to the panel's window rectangle.
RECT rect_in_panel(HWND panel, HWND hwnd);
// The part inside the border (client area with its scrollbars), in window coordinates.
RECT rect_inside_border(HWND hwnd);
// That part relative to the owning skinned window's window rectangle.
RECT inner_rect_in_window(HWND hwnd);
// A tab control's page in its client coordinates.
RECT tab_page_rect(HWND hwnd);
// Clips the in-window rectangles of the window's visible, non-transparent direct children
// out of `dc`; returns `dc`.
HDC exclude_opaque_children(HWND hwnd, HDC dc);

// --- The painter's sequence ------------------------------------------------------------
enum class CanvasComposite { inner, whole_window, keyed };
struct ImageOptions {
  CanvasComposite composite = CanvasComposite::inner;
  bool generic = false;  // the owner position is in "Kj_FuID"
  Colorref key_colour = kNativeContentKey;
};
// The control's window rectangle moved to (0, 0).
RECT whole_rect_of(HWND hwnd);
// One opaque image of the control: background_dc of `rect`, `draw` over it (GDI+ on the
// DC, released before the composite), into the control canvas, onto the control's window
// DC at the rectangle's place, and the DC freed. False when there was no background.
bool paint_control_image(HWND hwnd, const RECT& rect,
                         const std::function<void(HDC, bn::gdiplus::GdipGraphics&)>& draw,
                         const ImageOptions& options = {});

}  // namespace bn::skin_controls
