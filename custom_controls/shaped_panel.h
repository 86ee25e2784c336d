// The shaped panel: a child window of a form taken over and drawn entirely by the panel —
// what lies behind it, a soft shadow in its margin, a background picture clipped to its
// body (a rectangle, rounded rectangle or ellipse; or a divider line instead), a gradient
// overlay, pictures and texts, a two-line border, and animated GIF pictures played by
// worker threads over a copy of the panel's cached image. It reports the mouse resting on
// it and leaving it. A panel hosting child controls is registered as their container, and
// its cached image is what the skinned controls inside it draw over.
//
//   ShapedPanel panel;
//   panel.attach(picture_box, kShapeRounded, kMarginAll, 1);        // the record's position
//   panel.set_gradient(kGradientDown, 0xFFFFFF, 160, 0xDDCA22, 60);
//   panel.add_text("宝宝取名", {.x = 12, .y = 8, .font_size = 16, .glow = 1});
//   panel.add_animated_image(gif_bytes, 20, 40);                   // plays at once
//   panel.redraw();
//   ...
//   shaped_panel_stop_threads();   // at program end, before GDI+ shuts down
//
// A ShapedPanel is a copyable value naming the window it was last attached to; copies
// drive the same panel, and attaching again points the object at the new panel while the
// earlier ones keep working. Every operation finds the record through the window's
// "Wxk_LBID" (in range, and naming the window) and otherwise fails: 0, -1 for the counts,
// add_text and add_animated_image, "" for get_text, a null DC. Item numbers count from 1.
// Arguments held in std::optional keep the old value when left out.
//
// Threads: everything runs on the user-interface thread except the animation workers.
// A worker (bn::win32::Worker) owns a block holding its window, its rectangle, a copy of
// the picture's bytes and the panel's shared state; it never reads the record table
// or the window's properties. The shared state holds the cached image, the panel's size
// and an `alive` flag behind one mutex: a repaint swaps the cache under it, the teardown
// clears `alive` before anything is freed, a worker copies from the cache and draws on
// the window only under it, while alive and not told to stop, and nobody waits for a
// worker while holding it. Delays are waits on the stop signal, so a stop is seen at once.
// No worker is ever ended forcibly.
#pragma once

#include <windows.h>

#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "custom_controls/shaped_panel_logic.h"
#include "platform/win32/worker.h"
#include "skin/callback.h"
#include "skin/canvas.h"
#include "skin/colour.h"
#include "skin/properties.h"

namespace bn::gdiplus {
class GdipGraphics;
class GdipPath;
}

namespace bn::custom_controls {

using PanelBytes = std::vector<std::uint8_t>;

using bn::skin::kPanelAncestorProperty;
using bn::skin::kPanelCacheProperty;
using bn::skin::kPanelHostProperty;
using bn::skin::kPanelIndexProperty;
using bn::skin::kPanelProcProperty;
using bn::skin::StoredHandler;

// What a panel's workers share with the user-interface thread; guarded by `mutex`.
struct PanelShared {
  std::mutex mutex;
  HDC cache_dc = nullptr;  // the latest full repaint (the record's); null before the first
  int width = 0, height = 0;
  bool alive = true;  // cleared when the panel's window is torn down
};

// One worker's own block.
struct PanelWorker {
  HWND hwnd = nullptr;
  RECT rect{};  // the item's rectangle when the worker started
  PanelBytes image;
  std::shared_ptr<PanelShared> shared;
};

struct PanelImageItem {
  PanelBytes image;
  int x = 0, y = 0, width = 0, height = 0;
};

struct PanelGifItem {
  PanelBytes image;
  int x = 0, y = 0, width = 0, height = 0;
  int stop = 0;
  bn::win32::Worker worker;  // started while the picture plays
};

struct PanelTextItem {
  std::string text;
  std::string font_name = "宋体";
  int font_size = 12;
  int font_style = 0;
  Colorref colour = 0;
  int glow = 0;
  int outline = 0;  // wins over glow
  Colorref effect_colour = 0xFFFFFF;
  int alignment = 0, line_alignment = 0;
  RECT box{};
  int wrap = 1;
  int trimming = 0;
};

// The panel's window carries "Wxk_LBID" (this record's position), "Wxk_hProc" (the
// procedure it replaced), "Hw_FuID" (the owning skinned window's position), "Wxk_Cj" (the
// cached image) and, when it hosts child windows, "Wxk_Zpf" = 1 and "Mb_zpf".
struct ShapedPanelRecord {
  WNDPROC old_proc = nullptr;
  int dirty = 1;
  int owner_resized = 0;
  bn::skin::RegisteredDc cache_dc;  // the latest full repaint, lent to the workers
  int width = 0, height = 0;
  HWND hwnd = nullptr;
  int shape = kShapeRounded;
  int margin_side = kMarginNone;
  Colorref shade_colour = 0;
  int shade_alpha = 255;
  int margin_size = kDefaultMarginSize;
  int border = 0;
  Colorref border_colour = 0;
  int border_alpha = 150;
  Colorref divider_colour = 0;
  PanelBytes background_image;
  int image_placement = kPlaceCorner;
  int gradient_mode = kGradientNone;
  Colorref gradient_colour1 = 0xFFFFFF, gradient_colour2 = 0xFFFFFF;
  int gradient_alpha1 = 120, gradient_alpha2 = 120;
  StoredHandler enter_handler, leave_handler;
  int mouse_inside = 0;
  std::vector<PanelGifItem> animated_images;
  std::vector<PanelImageItem> images;
  std::vector<PanelTextItem> texts;
  // The procedure the window had before the panel (and its container registration) took it.
  WNDPROC own_proc = nullptr;
  std::shared_ptr<PanelShared> shared;
};
static_assert(!std::is_copy_constructible_v<ShapedPanelRecord>);  // it owns its cached image

extern std::vector<ShapedPanelRecord> shaped_panel_records;

// The optional arguments of add_text and set_text (set_text ignores wrap and trimming).
struct PanelTextArgs {
  std::optional<int> x{}, y{}, width{}, height{};
  std::optional<std::string> font_name{};
  std::optional<int> font_size{};
  std::optional<Colorref> colour{};
  std::optional<int> font_style{}, alignment{}, line_alignment{}, glow{};
  std::optional<Colorref> effect_colour{};
  std::optional<int> outline{}, wrap{}, trimming{};
};

class ShapedPanel {
 public:
  void destroy() {}  // the record and the window stay as they are
  ShapedPanel copy() const { return *this; }
  // The new record's position; 0 (nothing changes) for no window or a window that is a
  // panel already.
  int attach(HWND window, int shape = kShapeRounded, int margin_side = kMarginNone, int border = 0,
             Colorref divider_colour = 0, const PanelBytes& background_image = {}, int placement = kPlaceCorner);
  int set_gradient(std::optional<int> mode = {}, std::optional<Colorref> colour1 = {}, std::optional<int> alpha1 = {},
                   std::optional<Colorref> colour2 = {}, std::optional<int> alpha2 = {});
  int set_margin(int side, int size, Colorref shade_colour, int shade_alpha);
  int redraw();
  int set_border(std::optional<Colorref> colour = {}, std::optional<int> alpha = {});
  // The handlers get one integer: the panel's window handle.
  int set_mouse_enter_handler(StoredHandler handler);
  int set_mouse_leave_handler(StoredHandler handler);
  int set_background_image(const PanelBytes& image, int placement = kPlaceCorner);
  int add_animated_image(const PanelBytes& image, int x, int y, std::optional<int> width = {},
                         std::optional<int> height = {}, std::optional<int> index = {});
  int move_animated_image(std::optional<int> x = {}, std::optional<int> y = {}, std::optional<int> width = {},
                          std::optional<int> height = {}, int index = 1);
  int stop_animation(int index = 1);
  int resume_animation(int index = 1);
  HWND get_hwnd() const { return window_; }
  int add_image(const PanelBytes& image, int x, int y, std::optional<int> width = {}, std::optional<int> height = {},
                int draw_now = 0);
  int redraw_image(int index);
  int set_image(int index, std::optional<PanelBytes> image = {}, std::optional<int> x = {}, std::optional<int> y = {},
                std::optional<int> width = {}, std::optional<int> height = {});
  int get_image_count() const;
  int add_text(const std::string& text, const PanelTextArgs& args = {});
  int get_text_count() const;
  std::string get_text(int index = 1) const;
  int redraw_text(int index);
  int set_text(int index, std::optional<std::string> text = {}, const PanelTextArgs& args = {});
  int get_image_x(int index) const;
  int get_image_y(int index) const;
  int get_image_width(int index) const;
  int get_image_height(int index) const;
  HDC get_memory_dc() const;

 private:
  HWND window_ = nullptr;
};

extern ShapedPanel shaped_panel_object;

// The record of the panel's window; null when "Wxk_LBID" names none.
ShapedPanelRecord* shaped_panel_record(HWND hwnd);
int shaped_panel_attach(HWND window, int shape = kShapeRounded, int margin_side = kMarginNone, int border = 0,
                        Colorref divider_colour = 0, const PanelBytes& background_image = {},
                        int placement = kPlaceCorner);

// --- Window procedure and painting -------------------------------------------------------
LRESULT CALLBACK shaped_panel_wnd_proc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam);
// The teardown at WM_NCDESTROY: the workers told to stop and the cache withdrawn from
// them first, the procedure put back while the panel's is on top, the workers waited
// for, the cache freed, the record removed (the later panels renumbered), the container
// registration undone.
void shaped_panel_detach(HWND hwnd);
// A full repaint into a new cache, into the owner's control canvas and onto the window.
void shaped_panel_paint(HWND hwnd);
void shaped_panel_paint_shade(HWND hwnd, bn::gdiplus::GdipGraphics& graphics, int margin_side);
// Fills `path` (the body figure or the divider strip) with the gradient overlay.
void shaped_panel_gradient(HWND hwnd, bn::gdiplus::GdipGraphics& graphics, const bn::gdiplus::GdipPath& path);
// One item: into `graphics` inside a full repaint, or alone (null) into the cache over its
// restored rectangle and onto the window.
void shaped_panel_draw_image(HWND hwnd, int index, bn::gdiplus::GdipGraphics* graphics);
void shaped_panel_draw_text(HWND hwnd, int index, bn::gdiplus::GdipGraphics* graphics);
// What lies behind the panel and the background picture, again, inside `rect` of the
// cache; onto the window too with `copy_to_window`. 1, or 0 without a record or cache.
int shaped_panel_restore_rect(HWND hwnd, const RECT& rect, bool copy_to_window);
// WM_PAINT without a dirty flag: the cache onto `paint_dc` (or the window's DC).
void shaped_panel_present(HWND hwnd, HDC paint_dc);
// dirty := 1 and the whole client area invalidated without erasing; 1, or 0 without a record.
int shaped_panel_invalidate(HWND hwnd);

// --- Animated items -------------------------------------------------------------------------
// Stops every worker of the panel (up to 200 ms each) and empties its list.
void shaped_panel_stop_threads(HWND hwnd);
// Program end: tells every worker of every panel to stop and waits until none is left
// (the program calls it after its message loop, before GDI+ shuts down). True when none is
// left; a worker is never ended forcibly.
bool shaped_panel_stop_threads();
// Workers started and not yet ended.
int shaped_panel_live_workers();
// The worker: plays the block's picture until it is told to stop or the panel goes.
void gif_animation_thread(const PanelWorker& worker, const bn::win32::StopSignal& stop);
// `rect` of the panel's cache onto (0, 0) of `frame_dc`; the caller holds the shared mutex.
void copy_panel_cache_rect(const PanelShared& shared, HDC frame_dc, const RECT& rect);

}  // namespace bn::custom_controls
