// Skinned trackbars and progress bars: installers, procedures and painters.
#include <windows.h>

#include <commctrl.h>

#include "skin/drawing.h"
#include "skin/subclass.h"
#include "skin/theme.h"
#include "skin_controls/composition.h"
#include "skin_controls/edits_lists.h"
#include "skin_controls/trackbar_logic.h"
#include "skin_controls/value_controls.h"

namespace bn::skin_controls {

namespace {

using bn::gdiplus::GdipGraphics;
using bn::gdiplus::GdipLinearGradientBrush;
using bn::gdiplus::GdipPath;
using bn::gdiplus::GdipPathGradientBrush;
using bn::gdiplus::GdipPen;
using bn::gdiplus::GdipSolidBrush;
using bn::skin::argb;

constexpr Colorref kWhite = 0xFFFFFF, kBlack = 0;

// Looks up a record by 1-based index and gives null for an unknown window, an index out of range
// or a control that has been destroyed. The pointer leads into the window's own vector, so it
// holds only while that vector keeps its size; the painters copy the record before they draw.
template <class Record>
const Record* record_at(std::vector<Record> SkinWindowRecord::*list, int window_index, int record_index) {
  const SkinWindowRecord* window = bn::skin::window_record(window_index);
  if (!window || record_index < 1 || record_index > static_cast<int>((window->*list).size())) return nullptr;
  const Record& record = (window->*list)[static_cast<std::size_t>(record_index) - 1];
  return record.hwnd && IsWindow(record.hwnd) ? &record : nullptr;
}

Edges edges_of(const RECT& r) { return {r.left, r.top, r.right, r.bottom}; }
// The control writes the rectangle through lParam. It starts zeroed, so a message that goes
// unanswered yields an empty rectangle and not stray values.
RECT sent_rect(HWND hwnd, UINT message) {
  RECT r{};
  SendMessageA(hwnd, message, 0, reinterpret_cast<LPARAM>(&r));
  return r;
}

// The gradient runs from the shape's corner (x, y) to the absolute point `to`, which sets its
// direction as well as its length. If the path or the brush cannot be made, nothing is drawn.
void fill_round_gradient(GdipGraphics& graphics, float x, float y, float w, float h, int corner,
                         bn::gdiplus::PointF to, bn::gdiplus::Argb from_colour, bn::gdiplus::Argb to_colour) {
  GdipPath path;
  GdipLinearGradientBrush brush;
  if (path.create() && bn::skin::add_round_rect(path, x, y, w, h, corner) &&
      brush.create({x, y}, to, from_colour, to_colour))
    graphics.fill_path(brush, path);
}

// The soft frame both classes share: an outline and an inner gradient across the axis.
void draw_frame(GdipGraphics& graphics, int W, int H, bool vertical, int outline_alpha, int inner_corner) {
  GdipPath outline;
  GdipPen pen;
  // A pen one pixel wide straddles the path, so the size is W - 1 by H - 1: for a 100 x 30 control
  // the outline runs 0..99 and 0..29 and its last column and row stay inside.
  if (outline.create() &&
      bn::skin::add_round_rect(outline, 0, 0, static_cast<float>(W - 1), static_cast<float>(H - 1), 5) &&
      pen.create(argb(kBlack, outline_alpha), 1.0f))
    graphics.draw_path(pen, outline);
  GdipPath inner;
  GdipLinearGradientBrush shade;
  // The shade runs across the control's long axis: left to right for a vertical control, top to
  // bottom for a horizontal one.
  const bn::gdiplus::PointF end = vertical ? bn::gdiplus::PointF{static_cast<float>(W - 1), 0}
                                           : bn::gdiplus::PointF{0, static_cast<float>(H - 1)};
  if (inner.create() &&
      bn::skin::add_round_rect(inner, 1, 1, static_cast<float>(W - 2), static_cast<float>(H - 2), inner_corner) &&
      shade.create({0, 0}, end, argb(kWhite, 160), argb(kBlack, 30)))
    graphics.fill_path(shade, inner);
}

void outline_rect(GdipGraphics& graphics, const RectF32& r, bn::gdiplus::Argb colour) {
  GdipPen pen;
  if (pen.create(colour, 1.0f)) graphics.draw_rectangle(pen, r.x, r.y, r.width, r.height);
}

// Three layers over one path, in an order that matters: opaque white hides the value line that
// runs beneath the thumb, a radial shade darkens towards the rim, and the outline comes last so
// that neither fill covers it.
void draw_thumb(GdipGraphics& graphics, const RectF32& r) {
  GdipPath circle;
  if (!circle.create() || !circle.add_ellipse(r.x, r.y, r.width, r.height)) return;
  GdipSolidBrush white;
  if (white.create(argb(kWhite, 255))) graphics.fill_path(white, circle);
  GdipPathGradientBrush shade;
  if (shade.create_from_path(circle) && shade.set_center_color(argb(kWhite, 32)) &&
      shade.set_surround_colors({argb(kBlack, 60)}))
    graphics.fill_path(shade, circle);
  GdipPen pen;
  if (pen.create(argb(kBlack, 60), 1.0f)) graphics.draw_path(pen, circle);
}

// Gathers the facts, has trackbar_geometry plan the picture, then paints from back to front. Style
// and hover come from the record, while position, range, selection and rectangles are asked of the
// control, so a paint shows its current values without the record having to track them.
void draw_trackbar(GdipGraphics& graphics, const TrackbarSkinRecord& record, int W, int H) {
  const HWND hwnd = record.hwnd;
  TrackbarFacts facts;
  facts.vertical = record.vertical != 0;
  // The record holds the placement as an int written by install_trackbars from tick_placement, so
  // the cast relies on the enum keeping its values.
  facts.ticks = static_cast<TrackbarTickPlacement>(record.tick_placement);
  facts.selection_range = record.selection_range != 0;
  facts.hovered = record.hovered != 0;
  facts.channel = edges_of(sent_rect(hwnd, TBM_GETCHANNELRECT));
  facts.thumb = edges_of(sent_rect(hwnd, TBM_GETTHUMBRECT));
  facts.pos = static_cast<int>(SendMessageA(hwnd, TBM_GETPOS, 0, 0));
  facts.min = static_cast<int>(SendMessageA(hwnd, TBM_GETRANGEMIN, 0, 0));
  facts.max = static_cast<int>(SendMessageA(hwnd, TBM_GETRANGEMAX, 0, 0));
  facts.selection_start = static_cast<int>(SendMessageA(hwnd, TBM_GETSELSTART, 0, 0));
  facts.selection_end = static_cast<int>(SendMessageA(hwnd, TBM_GETSELEND, 0, 0));
  const TrackbarGeometry g = trackbar_geometry(facts);

  if (bn::skin::trackbar_frame_enabled) draw_frame(graphics, W, H, facts.vertical, 30, 3);
  fill_round_gradient(graphics, g.channel.x, g.channel.y, g.channel.width, g.channel.height, 1,
                      {g.gradient_x2, g.gradient_y2}, argb(kBlack, 50), argb(kBlack, 40));
  if (g.selection) outline_rect(graphics, *g.selection, argb(kWhite, 200));
  outline_rect(graphics, g.value_line, argb(bn::skin::theme_colour, 200));
  draw_thumb(graphics, g.thumb);
}

void draw_progress(GdipGraphics& graphics, const ProgressSkinRecord& record, int W, int H) {
  // The frame is drawn before the bar is worked out, so a control at its lower limit still shows
  // an empty frame when the function returns early.
  draw_frame(graphics, W, H, record.vertical != 0, 50, 1);
  const int pos = static_cast<int>(SendMessageA(record.hwnd, PBM_GETPOS, 0, 0));
  PBRANGE range{};
  // PBM_GETRANGE fills both limits through lParam; wParam only picks which limit is returned, and
  // that result is not used.
  SendMessageA(record.hwnd, PBM_GETRANGE, 0, reinterpret_cast<LPARAM>(&range));
  const auto bar = progress_bar_rect(W, H, record.vertical != 0, pos, range.iLow, range.iHigh);
  if (!bar) return;
  const RectF32& s = bar->shape;
  GdipPath shape;
  GdipLinearGradientBrush fill;
  GdipPen pen;
  if (!shape.create() || !bn::skin::add_round_rect(shape, s.x, s.y, s.width, s.height, 3)) return;
  if (fill.create({bar->x1, bar->y1}, {bar->x2, bar->y2}, argb(kWhite, 90), argb(bn::skin::theme_colour, 255)))
    graphics.fill_path(fill, shape);
  // The outline does not depend on the fill: if the brush cannot be made, the bar is still visible
  // as an outline.
  if (pen.create(argb(bn::skin::theme_colour, 150), 1.0f)) graphics.draw_path(pen, shape);
}

// These two adapt the painters, which take a window and a record index, to the plain HWND callback
// that answer_painting_message is given. A control without a valid record is turned away by
// record_at.
void repaint_trackbar(HWND hwnd) { paint_trackbar(owning_window_of(hwnd), record_position_of(hwnd)); }
void repaint_progress(HWND hwnd) { paint_progress_bar(owning_window_of(hwnd), record_position_of(hwnd)); }

}  // namespace

void install_trackbars(int window_index, HWND parent) {
  install_class<TrackbarSkinRecord>(
      window_index, parent,
      {TRACKBAR_CLASSA, &SkinWindowRecord::trackbar_records, trackbar_proc, {}, [](HWND control, TrackbarSkinRecord& r) {
         const auto style = static_cast<std::uint32_t>(GetWindowLongPtrA(control, GWL_STYLE));
         // The reset has to come first, as it would wipe any field set before it.
         r = {};
         r.hwnd = control;
         // Must be read while the replaced procedure is still in place; read later, it would name
         // trackbar_proc itself.
         r.old_proc = bn::skin::current_procedure(control);
         // Orientation, ticks and selection mode are taken from the style here, and the painter
         // reads them from the record, so a later change of style does not show by itself.
         r.vertical = (style & TBS_VERT) != 0;
         r.tick_placement = static_cast<int>(tick_placement(style));
         r.selection_range = (style & TBS_ENABLESELRANGE) != 0;
       }});
}

void install_progress_bars(int window_index, HWND parent) {
  install_class<ProgressSkinRecord>(
      window_index, parent,
      {PROGRESS_CLASSA, &SkinWindowRecord::progress_records, progress_proc, {}, [](HWND control, ProgressSkinRecord& r) {
         r = {};
         r.hwnd = control;
         r.old_proc = bn::skin::current_procedure(control);
         r.vertical = (GetWindowLongPtrA(control, GWL_STYLE) & PBS_VERTICAL) != 0;
       }});
}

// Mouse messages update the hover state, repaint and still go on to the replaced procedure, which
// keeps dragging and clicking working. Other messages are offered to answer_painting_message, and
// those it answers end here.
LRESULT CALLBACK trackbar_proc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
  if (message == WM_MOUSEMOVE) {
    if (hover_enter(hwnd, ControlHoverKind::trackbar)) {
      // Set before the repaint, because paint_trackbar copies the record and picks the thumb's
      // size from that copy. A move for which hover_enter returns false changes and repaints
      // nothing.
      if (TrackbarSkinRecord* r = record_of_control(&SkinWindowRecord::trackbar_records, hwnd)) r->hovered = 1;
      repaint_trackbar(hwnd);
    }
  } else if (message == WM_MOUSELEAVE) {
    hover_leave(hwnd);
    if (TrackbarSkinRecord* r = record_of_control(&SkinWindowRecord::trackbar_records, hwnd)) r->hovered = 0;
    repaint_trackbar(hwnd);
  } else if (const auto answer = answer_painting_message(hwnd, message, wparam, repaint_trackbar, true)) {
    return *answer;
  }
  return forward_to_replaced(hwnd, message, wparam, lparam);
}

// Progress bars have no hover or press state, so painting is the one thing handled here and the
// rest is passed on.
LRESULT CALLBACK progress_proc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
  if (const auto answer = answer_painting_message(hwnd, message, wparam, repaint_progress, true)) return *answer;
  return forward_to_replaced(hwnd, message, wparam, lparam);
}

void paint_trackbar(int window_index, int record_index) {
  const TrackbarSkinRecord* found = record_at(&SkinWindowRecord::trackbar_records, window_index, record_index);
  if (!found) return;
  const TrackbarSkinRecord record = *found;  // the control answers messages while it is drawn
  const RECT rect = whole_rect_of(record.hwnd);
  paint_control_image(record.hwnd, rect, [&](HDC, GdipGraphics& graphics) {
    // The right and bottom edges serve as width and height, which relies on the rectangle starting
    // at 0, 0.
    draw_trackbar(graphics, record, rect.right, rect.bottom);
  });
}

void paint_progress_bar(int window_index, int record_index) {
  const ProgressSkinRecord* found = record_at(&SkinWindowRecord::progress_records, window_index, record_index);
  if (!found) return;
  // Copied for the same reason as in paint_trackbar: draw_progress sends messages to the control,
  // and these pass through progress_proc while the picture is being made.
  const ProgressSkinRecord record = *found;
  const RECT rect = whole_rect_of(record.hwnd);
  paint_control_image(
      record.hwnd, rect,
      [&](HDC, GdipGraphics& graphics) { draw_progress(graphics, record, rect.right, rect.bottom); },
      {CanvasComposite::whole_window});
}

}  // namespace bn::skin_controls
