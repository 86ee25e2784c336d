// The full repaint of registered containers: group boxes (a two-line rounded frame with
// the caption set into its top edge), tab controls (body, tabs by the side of their row,
// the seam under the selected tab) and framed plain containers.
#include <windows.h>

#include <commctrl.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "skin/drawing.h"
#include "platform/win32/window.h"
#include "skin/canvas.h"
#include "skin/frame.h"
#include "skin/memory_dc.h"
#include "skin/paint_memo.h"
#include "skin/theme.h"
#include "skin_controls/composition.h"
#include "skin_controls/containers.h"
#include "skin_controls/edits_lists.h"

namespace bn::skin_controls {

namespace {

using bn::gdiplus::GdipBrush;
using bn::gdiplus::GdipFont;
using bn::gdiplus::GdipGraphics;
using bn::gdiplus::GdipLinearGradientBrush;
using bn::gdiplus::GdipPath;
using bn::gdiplus::GdipPen;
using bn::gdiplus::GdipSolidBrush;
using bn::gdiplus::GdipStringFormat;
using bn::skin::argb;

constexpr Colorref kWhite = 0xFFFFFF, kBlack = 0;
constexpr int kOuterCorner = 5, kInnerCorner = 3;
constexpr std::size_t kTabTextBuffer = 256;

// The colour is stored in the property's handle value itself, so the value is converted and not
// followed as a pointer.
Colorref text_colour_of(HWND hwnd) {
  return static_cast<Colorref>(reinterpret_cast<UINT_PTR>(bn::win32::window_property(hwnd, kTextColourProperty)));
}

void stroke_round_rect(GdipGraphics& graphics, float x, float y, float w, float h, int corner, Colorref colour,
                       int alpha) {
  GdipPath path;
  GdipPen pen;
  // The tests run in order and stop at the first failure, so a path or pen that can't be made
  // means no stroke, with no error passed to the caller.
  if (path.create() && bn::skin::add_round_rect(path, x, y, w, h, corner) && pen.create(argb(colour, alpha), 1.0f))
    graphics.draw_path(pen, path);
}

// Strokes that keep within kFrameBand pixels of the edges of `frame`, drawn into `dc`
// (w x h) band by band: over a large container GDI+ under Wine spends on every stroke
// about what filling the whole DC costs, and what it draws in a band is what it draws
// there over the whole. `kind` names the strokes, drawn from the sizes and `frame` alone.
constexpr int kFrameBand = 12;
void stroke_frame(HDC dc, int w, int h, const RECT& frame, const char* kind,
                  const std::function<void(GdipGraphics&)>& strokes) {
  // The part left out of the drawing. A frame of {0, 0, 300, 200} gives {12, 12, 288, 188}, so a
  // stroke that reached further in than 12 pixels would be lost there.
  const RECT middle{frame.left + kFrameBand, frame.top + kFrameBand, frame.right - kFrameBand,
                    frame.bottom - kFrameBand};
  // Whatever changes the look of the strokes has to be in this key. `kind` stands for the colours,
  // alphas and corners fixed in each callback, so strokes that differ in those need a kind of
  // their own.
  std::string key(kind);
  for (const int value : {w, h}) bn::skin::append_key_bytes(key, value);
  bn::skin::append_key_bytes(key, frame);
  draw_in_bands(
      dc, bands_around(w, h, middle), strokes,
      [dc](HDC band_dc, const RECT& band) {
        // A band's DC has its own origin, so the copy reads from (0, 0) and writes at the band's
        // place in the whole.
        BitBlt(dc, band.left, band.top, band.right - band.left, band.bottom - band.top, band_dc, 0, 0, SRCCOPY);
      },
      key);
}

// Group captions drawn over the pixels under them, a window or two of them.
bn::skin::PaintMemo& group_caption_memo() {
  static bn::skin::PaintMemo memo(16);
  return memo;
}

bool add_pieces(GdipPath& path, const std::vector<PathStep>& pieces) {
  bool ok = true;
  // The add call stands to the left of `&& ok` so that it runs for every step even after one has
  // failed. The result is false if any step failed, and the path may then hold some of the pieces.
  for (const PathStep& step : pieces)
    ok = (step.kind == PathStep::kLine ? path.add_line(step.x, step.y, step.x2, step.y2)
                                       : path.add_arc(step.x, step.y, step.width, step.height, step.start, step.sweep)) &&
         ok;
  return ok;
}

bool add_outline(GdipPath& path, const TabOutlineBox& box, int corner) {
  return add_pieces(path, tab_outline_pieces(box.outline, box.x, box.y, box.w, box.h, corner));
}

void fill_with(GdipGraphics& graphics, const GdipPath& path, const TabFill& fill) {
  if (!fill.gradient) {
    GdipSolidBrush brush;
    if (brush.create(argb(fill.colour1, fill.alpha1))) graphics.fill_path(brush, path);
    return;
  }
  GdipLinearGradientBrush brush;
  if (brush.create({fill.x1, fill.y1}, {fill.x2, fill.y2}, argb(fill.colour1, fill.alpha1),
                   argb(fill.colour2, fill.alpha2)))
    graphics.fill_path(brush, path);
}

// The record of a container found through its own properties; null when they name none.
const ContainerSkinRecord* own_record(HWND hwnd) {
  return record_of_control(&SkinWindowRecord::container_records, hwnd);
}

// A container's colour shows on its tabs and seam only when it sits directly on its window.
bool coloured_tabs(HWND tab_control, const ContainerSkinRecord* record) {
  // A colour of 0 counts as no colour, so a container set to pure black has its tabs drawn as
  // uncoloured. The test for a null record comes first, so a true result also tells the caller
  // that `record` can be used.
  return record && record->background_colour != 0 &&
         !is_container_of(owning_window_of(tab_control), GetAncestor(tab_control, GA_PARENT));
}

// A tab caption's font, brush and format, made once for all the tabs of a paint and made
// again only when a tab asks for another face, size, style, colour or direction.
class TabText {
 public:
  // Must be called, and return true, before font, brush and format are used. A failure is
  // remembered like a success: asking again with the same values returns false at once and does
  // not try again for each tab.
  bool ready(const std::string& face, int size, int style, Colorref colour, bool upright) {
    if (made_ && face == face_ && size == size_ && style == style_ && colour == colour_ && upright == upright_)
      return ok_;
    made_ = true;
    face_ = face;
    size_ = size;
    style_ = style;
    colour_ = colour;
    upright_ = upright;
    // The chain stops at the first step that fails, which can leave the later objects unmade or
    // still set for the earlier request. ok_ covers all three together.
    ok_ = font.create_from_name(face, static_cast<float>(size), style) && brush.create(argb(colour, 255)) &&
          format.create(upright ? bn::gdiplus::kStringFormatFlagsDirectionVertical
                                : bn::gdiplus::kStringFormatFlagsMeasureTrailingSpaces) &&
          format.set_alignment(bn::gdiplus::kStringAlignmentCenter) &&
          format.set_line_alignment(bn::gdiplus::kStringAlignmentCenter);
    return ok_;
  }

  GdipFont font;
  GdipSolidBrush brush;
  GdipStringFormat format;

 private:
  // made_ tells a new object from one whose last request happened to equal these starting values.
  bool made_ = false, ok_ = false, upright_ = false;
  std::string face_;
  int size_ = 0, style_ = 0;
  Colorref colour_ = 0;
};

// Draws one tab in the tab control's own coordinates, in layers: fills, dark outline, white inner
// outline for the selected tab, then the caption. The order matters because each layer goes over
// the one before. `record` may be null, and the tab then gets the default font and no container
// colour.
void draw_tab(GdipGraphics& graphics, TabText& text, HWND tab, const ContainerSkinRecord* record, const RECT& r,
              const std::string& caption, bool selected, TabSide side) {
  const int L = r.left, T = r.top, W = r.right - r.left, H = r.bottom - r.top;
  GdipPath outline;
  if (!outline.create() || !add_outline(outline, tab_outline_box(side, L, T, W, H), kOuterCorner)) return;
  const bool coloured = coloured_tabs(tab, record);
  for (const TabFill& fill : tab_fills(side, selected, coloured, record ? record->background_colour : 0,
                                       record ? record->background_alpha : 0, bn::skin::theme_colour, L, T, W, H))
    fill_with(graphics, outline, fill);
  GdipPen pen;
  if (pen.create(argb(kBlack, selected ? 120 : 70), 1.0f)) graphics.draw_path(pen, outline);
  if (selected) {
    GdipPath inner;
    GdipPen white;
    if (inner.create() && add_outline(inner, tab_inner_outline_box(side, L, T, W, H), kInnerCorner) &&
        white.create(argb(kWhite, 120), 1.0f))
      graphics.draw_path(white, inner);
  }
  if (caption.empty()) return;
  const bool upright = side == TabSide::left || side == TabSide::right;
  const std::string face = record && !record->font_name.empty() ? record->font_name : bn::skin::kDefaultFont;
  // A stored size of 0 means not set and gives 12, the same as having no record.
  const int size = record && record->font_size ? record->font_size : 12;
  if (text.ready(face, size, record ? record->font_style : 0, text_colour_of(tab), upright))
    graphics.draw_string(caption, text.font, text.brush,
                         {static_cast<float>(L), static_cast<float>(T + 3), static_cast<float>(W),
                          static_cast<float>(H - 2)},
                         text.format);
}

// The tab's rectangle, caption and the record as they are when it is drawn; false when
// the tab control gives no rectangle for it.
struct TabItem {
  RECT rect{};
  std::string caption;
  // A copy, so that drawing does not depend on the window's record list staying as it was. The
  // pointer from rec() points into this object and is good only as long as the TabItem lives.
  std::optional<ContainerSkinRecord> record;
  const ContainerSkinRecord* rec() const { return record ? &*record : nullptr; }
};

bool read_tab_item(HWND tab, int item, TabItem& out) {
  // Without a rectangle there is nowhere to draw, so the tab is skipped. A missing caption,
  // further down, only leaves the tab without text.
  if (!tab || !SendMessageA(tab, TCM_GETITEMRECT, static_cast<WPARAM>(item), reinterpret_cast<LPARAM>(&out.rect)))
    return false;
  char text[kTabTextBuffer] = {};
  TCITEMA data{};
  data.mask = TCIF_TEXT;
  data.pszText = text;
  data.cchTextMax = static_cast<int>(sizeof text);
  if (!SendMessageA(tab, TCM_GETITEMA, static_cast<WPARAM>(item), reinterpret_cast<LPARAM>(&data))) text[0] = '\0';
  // Ends the text inside the buffer even when a long caption filled it, so at most 255 bytes are
  // read from it.
  text[sizeof text - 1] = '\0';
  // Read through data.pszText and not `text`, because a tab control may answer by pointing pszText
  // at its own string and leave the buffer unfilled.
  out.caption = data.pszText ? std::string(data.pszText) : std::string();
  const ContainerSkinRecord* found = own_record(tab);
  out.record = found ? std::optional(*found) : std::nullopt;
  return true;
}

void paint_plain_frame(HDC dc, int W, int H) {
  // A 1-pixel line at x + w falls on that column, hence W - 1: for W 100 the dark frame spans
  // columns 0 to 99 and the white one 1 to 98.
  stroke_frame(dc, W, H, RECT{0, 0, W, H}, "plain frame", [W, H](GdipGraphics& graphics) {
    stroke_round_rect(graphics, 0, 0, static_cast<float>(W - 1), static_cast<float>(H - 1), kOuterCorner, kBlack, 40);
    stroke_round_rect(graphics, 1, 1, static_cast<float>(W - 3), static_cast<float>(H - 3), kInnerCorner, kWhite, 100);
  });
}

}  // namespace

// False can leave part of the outline in the path, since add_pieces goes on after a failed step;
// the same holds for the bottom and right versions.
bool add_tab_outline_left(GdipPath& path, int x, int y, int w, int h, int r) {
  return add_pieces(path, tab_outline_pieces(TabOutline::left, x, y, w, h, r));
}
bool add_tab_outline_bottom(GdipPath& path, int x, int y, int w, int h, int r) {
  return add_pieces(path, tab_outline_pieces(TabOutline::bottom, x, y, w, h, r));
}
bool add_tab_outline_right(GdipPath& path, int x, int y, int w, int h, int r) {
  return add_pieces(path, tab_outline_pieces(TabOutline::right, x, y, w, h, r));
}

// Builds the whole picture in a memory DC, background first, and then copies it to the container's
// canvas and to the screen or `target`, so half-drawn stages are not seen. `record_index` counts
// from 1. The record's repaint flags are cleared only at the very end, so each early return before
// that leaves them set.
void paint_container(int window_index, int record_index, HDC target) {
  const SkinWindowRecord* window = bn::skin::window_record(window_index);
  if (!window || record_index < 1 || record_index > static_cast<int>(window->container_records.size())) return;
  // A copy and not a reference: the painters send window messages, and code that runs in answer
  // could change the list and leave a reference hanging.
  const ContainerSkinRecord record = window->container_records[static_cast<std::size_t>(record_index) - 1];
  const HWND hwnd = record.hwnd;
  if (!hwnd || !IsWindow(hwnd)) return;
  RECT client{};
  GetClientRect(hwnd, &client);
  const HDC dc = background_dc(hwnd, client);
  if (!dc) return;  // nothing behind it yet: the flags stay for the next paint
  if (record.kind == ContainerKind::group_box)
    paint_group_box(window_index, record_index, dc);
  else if (class_name_of(hwnd) == "SysTabControl32")
    paint_tab_control(hwnd, dc);
  else if (record.draw_frame)
    paint_plain_frame(dc, client.right, client.bottom);
  blit_to_canvas(hwnd, dc);
  // A caller's DC is used as given. Without one, a DC for the window is opened here, and if that
  // fails only the canvas gets the new picture.
  if (target) {
    BitBlt(target, 0, 0, client.right, client.bottom, dc, 0, 0, SRCCOPY);
  } else if (const bn::skin::ClippedDc out(hwnd); out) {
    BitBlt(out, 0, 0, client.right, client.bottom, dc, 0, 0, SRCCOPY);
  }
  bn::skin::delete_memory_dc(dc);
  // The window and record are looked up again, since either may have gone during the painting.
  // Comparing the handle catches a list whose records have moved up, where this position now
  // belongs to another container whose flags must stay.
  if (SkinWindowRecord* after = bn::skin::window_record(window_index);
      after && record_index <= static_cast<int>(after->container_records.size())) {
    ContainerSkinRecord& entry = after->container_records[static_cast<std::size_t>(record_index) - 1];
    if (entry.hwnd != hwnd) return;
    entry.needs_full_repaint = 0;
    entry.child_moved = 0;
    // The size that was painted, taken before the drawing began.
    entry.client_width = client.right;
    entry.client_height = client.bottom;
  }
}

void paint_group_box(int window_index, int record_index, HDC dc) {
  const SkinWindowRecord* window = bn::skin::window_record(window_index);
  if (!dc || !window || record_index < 1 || record_index > static_cast<int>(window->container_records.size())) return;
  const ContainerSkinRecord record = window->container_records[static_cast<std::size_t>(record_index) - 1];
  const HWND hwnd = record.hwnd;
  RECT client{};
  GetClientRect(hwnd, &client);
  const int W = client.right, H = client.bottom;
  // The frame starts at y 5 so that its top line runs behind the caption, which begins at y 1. For
  // H 100 the dark line ends at 5 + 94 = 99, the last row, and the white one at 6 + 92 = 98.
  stroke_frame(dc, W, H, RECT{0, 5, W, H}, "group frame", [W, H](GdipGraphics& graphics) {
    stroke_round_rect(graphics, 0, 5, static_cast<float>(W - 1), static_cast<float>(H - 6), kOuterCorner, kBlack, 40);
    stroke_round_rect(graphics, 1, 6, static_cast<float>(W - 3), static_cast<float>(H - 8), kInnerCorner, kWhite, 90);
  });
  const std::string text = bn::win32::window_text(hwnd);
  // Measured with the same font, size and style as the drawing below; if they differed, the box
  // would not fit the text.
  const int tw = measure_text_width(text, record.font_name, record.font_size, record.font_style);
  const CaptionPlace place =
      group_box_caption_box(W, static_cast<std::uint32_t>(GetWindowLongPtrA(hwnd, GWL_STYLE)), tw, record.font_size);
  const RECT rub_out{place.rub_out.left, place.rub_out.top, place.rub_out.right, place.rub_out.bottom};
  // Has to come after the frame and before the caption: it puts the background back over the piece
  // of the top line where the text will stand.
  fill_background_from_canvas(hwnd, dc, rub_out);
  if (text.empty()) return;
  // The caption keeps to its box (GDI+ clips to the layout box), within the area copied
  // when the same caption is drawn again over the same pixels.
  RECT area{std::min<LONG>(place.box.x, rub_out.left) - 2, std::min<LONG>(place.box.y, rub_out.top) - 2,
            std::max<LONG>(place.box.x + place.box.width, rub_out.right) + 2,
            std::max<LONG>(place.box.y + place.box.height, rub_out.bottom) + 2};
  const RECT whole{0, 0, W, H};
  // Cuts the area to the client, as a caption wider than the box can start at a negative x. When
  // nothing of it lies inside, there is nothing to draw.
  if (!IntersectRect(&area, &area, &whole)) return;
  const bn::skin::Box kept{area.left, area.top, area.right - area.left, area.bottom - area.top};
  const Colorref colour = text_colour_of(hwnd);
  // The zero bytes keep the two strings apart: without them text "ab" with font "c" and text "a"
  // with font "bc" would give the same key.
  std::string key = text + '\0' + record.font_name + '\0';
  for (const int value : {record.font_size, record.font_style, static_cast<int>(colour)})
    bn::skin::append_key_bytes(key, value);
  bn::skin::append_key_bytes(key, place.box);
  std::vector<std::uint32_t> before;
  // When the caption can be replayed, GDI+ is not needed at all. Otherwise `before` is handed on
  // to remember() once the caption has been drawn, with the same area and key.
  if (group_caption_memo().replay(dc, kept, key, before)) return;
  {
    // The inner block ends the Graphics before `dc` goes to remember(). GDI+ can hold drawing back
    // while a Graphics lives, so plain GDI should not use the DC until then.
    GdipGraphics graphics;
    GdipFont font;
    GdipSolidBrush brush;
    GdipStringFormat format;
    if (graphics.create_from_hdc(dc) &&
        font.create_from_name(record.font_name, static_cast<float>(record.font_size), record.font_style) &&
        brush.create(argb(colour, 255)) && format.create() &&
        format.set_alignment(bn::gdiplus::kStringAlignmentCenter)) {
      // Keeps the drawing inside the area that the memo is given, so no pixel of the caption falls
      // outside what a replay brings back.
      graphics.set_clip_rect_i(kept.x, kept.y, kept.width, kept.height);
      graphics.draw_string(text, font, brush,
                           {static_cast<float>(place.box.x), static_cast<float>(place.box.y),
                            static_cast<float>(place.box.width), static_cast<float>(place.box.height)},
                           format);
    }
  }
  group_caption_memo().remember(dc, kept, key, std::move(before));
}

// Paints from the back to the front: the body's frame, the tabs, and last the seam, which wipes
// the line between the selected tab and the body. Drawn any earlier, the seam would be covered
// again by the tab's outline.
void paint_tab_control(HWND tab, HDC dc) {
  if (!tab || !dc) return;
  RECT client{};
  GetClientRect(tab, &client);
  const int count = static_cast<int>(SendMessageA(tab, TCM_GETITEMCOUNT, 0, 0));
  const int selected = static_cast<int>(SendMessageA(tab, TCM_GETCURSEL, 0, 0));
  const int rows = static_cast<int>(SendMessageA(tab, TCM_GETROWCOUNT, 0, 0));
  RECT item{};
  // TCM_GETCURSEL gives -1 when no tab is selected. The rectangle must also have been read;
  // otherwise `item` could not be relied on for the body and seam.
  const bool has_selection = selected >= 0 && selected < count &&
                             SendMessageA(tab, TCM_GETITEMRECT, static_cast<WPARAM>(selected),
                                          reinterpret_cast<LPARAM>(&item));
  const TabSide side = tab_orientation(static_cast<std::uint32_t>(GetWindowLongPtrA(tab, GWL_STYLE)));
  const TabFrame frame = tab_body_and_seam(side, client.right, client.bottom, rows,
                                           {item.left, item.top, item.right, item.bottom}, has_selection);
  const auto& b = frame.body;
  const RECT body{b.left, b.top, b.right, b.bottom};
  // The callback holds a reference to `frame`, which outlives this call, so it must not be kept
  // for later use.
  stroke_frame(dc, client.right, client.bottom, body, "tab body", [&b](GdipGraphics& graphics) {
    const auto bw = static_cast<float>(b.right - b.left), bh = static_cast<float>(b.bottom - b.top);
    stroke_round_rect(graphics, static_cast<float>(b.left), static_cast<float>(b.top), bw - 1, bh - 1, kOuterCorner,
                      kBlack, 80);
    stroke_round_rect(graphics, static_cast<float>(b.left + 1), static_cast<float>(b.top + 1), bw - 3, bh - 3,
                      kOuterCorner, kWhite, 120);
  });
  {
    // One Graphics and one set of caption tools for every tab.
    GdipGraphics graphics;
    // Ends the whole paint and not just the tabs: with no selected tab drawn there is no join to
    // open.
    if (!graphics.create_from_hdc(dc)) return;
    TabText text;
    for (int i = 0; i < count; ++i) {
      TabItem tab_item;
      if (read_tab_item(tab, i, tab_item))
        draw_tab(graphics, text, tab, tab_item.rec(), tab_item.rect, tab_item.caption, i == selected, side);
    }
  }
  if (!frame.has_seam()) return;  // no selection: no strip, no DC
  const RECT seam{frame.seam.left, frame.seam.top, frame.seam.right, frame.seam.bottom};
  const int sw = seam.right - seam.left, sh = seam.bottom - seam.top;
  // Only as large as the seam and with its own origin, so the fill below starts at (0, 0) and the
  // copy back adds seam.left and seam.top.
  const HDC strip = background_dc(tab, seam);
  if (!strip) return;
  const ContainerSkinRecord* record = own_record(tab);
  // The fresh background lacks the container's colour, so it is laid over the strip again.
  // `record` is not null here, because coloured_tabs is false without one.
  if (coloured_tabs(tab, record) && (side == TabSide::top || side == TabSide::left)) {
    GdipGraphics graphics;
    GdipSolidBrush brush;
    if (graphics.create_from_hdc(strip) && brush.create(argb(record->background_colour, record->background_alpha)))
      graphics.fill_rectangle_i(brush, 0, 0, sw, sh);
  }
  BitBlt(dc, seam.left, seam.top, sw, sh, strip, 0, 0, SRCCOPY);
  bn::skin::delete_memory_dc(strip);
}

// Paints a single tab in one of two ways. With a `dc`, the tab is drawn there in the tab control's
// coordinates, over whatever the caller has put in it. With a null one it gets its own background
// and goes straight to the screen.
void paint_tab_item(HWND tab, HDC dc, int item, bool selected, TabSide side) {
  TabItem tab_item;
  if (!read_tab_item(tab, item, tab_item)) return;
  const RECT& r = tab_item.rect;
  TabText text;
  if (dc) {
    GdipGraphics graphics;
    if (graphics.create_from_hdc(dc)) draw_tab(graphics, text, tab, tab_item.rec(), r, tab_item.caption, selected, side);
    return;
  }
  // A tab of its own: over its own background, then onto the tab control.
  const HDC own = background_dc(tab, r);
  if (!own) return;
  {
    GdipGraphics graphics;
    // draw_tab works in the tab control's coordinates while this DC starts at the tab's corner.
    // For a tab at (62, 2) the shift is (-62, -2), which brings it to (0, 0). Without the shift
    // most tabs would fall outside the DC, so a failure draws nothing.
    if (graphics.create_from_hdc(own) &&
        graphics.translate_world_transform(static_cast<float>(-r.left), static_cast<float>(-r.top)))
      draw_tab(graphics, text, tab, tab_item.rec(), r, tab_item.caption, selected, side);
  }
  if (const bn::skin::ClippedDc out(tab); out)
    BitBlt(out, r.left, r.top, r.right - r.left, r.bottom - r.top, own, 0, 0, SRCCOPY);
  bn::skin::delete_memory_dc(own);
}

}  // namespace bn::skin_controls
