// The painted scrollbar covers of Edits and list-type controls: creation, placement over
// the native bars, the covers' procedure, the painters and the hit tests.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/win32/gdi.h"
#include "skin/drawing.h"
#include "skin/memory_dc.h"
#include "skin/paint_memo.h"
#include "skin/subclass.h"
#include "skin/theme.h"
#include "skin_controls/composition.h"
#include "skin_controls/edits_lists.h"
#include "skin_controls/glyphs.h"
#include "skin_controls/scrollbar_logic.h"

namespace bn::skin_controls {

namespace {

using bn::gdiplus::GdipBitmap;
using bn::gdiplus::GdipGraphics;
using bn::gdiplus::GdipLinearGradientBrush;
using bn::gdiplus::GdipPath;
using bn::gdiplus::GdipPen;
using bn::gdiplus::GdipSolidBrush;
using bn::skin::argb;

constexpr Colorref kWhite = 0xFFFFFF, kBlack = 0;
constexpr int kHiddenSize = 10;

LRESULT CALLBACK vscroll_overlay_proc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam);
LRESULT CALLBACK hscroll_overlay_proc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam);

bool vertical(ScrollOrientation o) { return o == ScrollOrientation::vertical; }

// The control's cover of one orientation and where its part rectangles are kept; both
// null when the control names no record of its class.
struct Cover {
  HWND overlay = nullptr;
  ScrollPartRects* parts = nullptr;
};
Cover cover_of(HWND control, ScrollOrientation o) {
  const auto pick = [o](auto* record) {
    return record ? Cover{vertical(o) ? record->vscroll_overlay : record->hscroll_overlay,
                          vertical(o) ? &record->vscroll_parts : &record->hscroll_parts}
                  : Cover{};
  };
  if (class_name_of(control) == "Edit") return pick(record_of_control(&SkinWindowRecord::edit_records, control));
  return pick(record_of_control(&SkinWindowRecord::list_records, control));
}

bool bar_info(HWND control, ScrollOrientation o, SCROLLBARINFO& info) {
  info = {};
  info.cbSize = sizeof info;
  return GetScrollBarInfo(control, vertical(o) ? OBJID_VSCROLL : OBJID_HSCROLL, &info) != 0;
}

// The bar's rectangle relative to the parent's window rectangle.
RECT bar_place(HWND control, const SCROLLBARINFO& info) {
  RECT parent{};
  GetWindowRect(GetParent(control), &parent);
  RECT r = info.rcScrollBar;
  OffsetRect(&r, -parent.left, -parent.top);
  return r;
}

HWND create_overlay(HWND control, bool visible, ScrollOrientation o) {
  const HWND parent = GetParent(control);
  if (!control || !parent) return nullptr;
  SCROLLBARINFO info;
  RECT place{0, 0, kHiddenSize, kHiddenSize};
  if (visible && bar_info(control, o, info)) place = bar_place(control, info);
  const DWORD style = WS_CHILD | WS_DISABLED | WS_CLIPCHILDREN | (visible ? WS_VISIBLE : 0);
  const HWND overlay = CreateWindowExA(0, "Static", "", style, place.left, place.top, place.right - place.left,
                                       place.bottom - place.top, parent, nullptr, GetModuleHandleA(nullptr), nullptr);
  if (!overlay) return nullptr;
  bn::win32::set_window_property(overlay, kCoveredControlProperty, control);
  bn::skin::set_position_property(overlay, bn::skin::kOwnerIndexProperty, owner_window_index(overlay));
  bn::skin::subclass(overlay, vertical(o) ? vscroll_overlay_proc : hscroll_overlay_proc, bn::skin::kReplacedProcProperty);
  SetWindowPos(overlay, HWND_TOP, place.left, place.top, place.right - place.left, place.bottom - place.top, 0);
  return overlay;
}

RECT rect_of(const Edges& e) { return {e.left, e.top, e.right, e.bottom}; }
Edges edges_of(const RECT& r) { return {r.left, r.top, r.right, r.bottom}; }

void round_path(GdipPath& path, const RoundBox& box) {
  if (path.create()) bn::skin::add_round_rect(path, box.x, box.y, box.width, box.height, box.corner);
}

void fill_gradient(GdipGraphics& graphics, const GdipPath& path, const FloatPoint& from, const FloatPoint& to,
                   bn::gdiplus::Argb c1, bn::gdiplus::Argb c2) {
  GdipLinearGradientBrush brush;
  if (brush.create({from.x, from.y}, {to.x, to.y}, c1, c2)) graphics.fill_path(brush, path);
}

void outline(GdipGraphics& graphics, const GdipPath& path, bn::gdiplus::Argb colour) {
  GdipPen pen;
  if (pen.create(colour, 1.0f)) graphics.draw_path(pen, path);
}

void draw_button(GdipGraphics& graphics, const ArrowButton& button, Glyph glyph) {
  const Colorref theme = bn::skin::theme_colour;
  GdipPath path, highlight;
  round_path(path, button.path);
  if (button.hot)
    fill_gradient(graphics, path, button.gradient_from, button.gradient_to, argb(kWhite, 100), argb(theme, 150));
  outline(graphics, path, argb(kBlack, 60));
  round_path(highlight, button.highlight);
  outline(graphics, highlight, argb(kWhite, 150));
  GdipBitmap picture;
  if (load_glyph(glyph, picture))
    graphics.draw_image(picture, static_cast<float>(button.glyph_x), static_cast<float>(button.glyph_y));
}

void draw_bar(GdipGraphics& graphics, const ScrollBarPlan& plan, int width, int height, ScrollOrientation o) {
  const Colorref theme = bn::skin::theme_colour;
  GdipPath track;
  if (track.create() && track.add_rectangle_i(0, 0, width, height))
    fill_gradient(graphics, track, {0, 0}, plan.track_to, argb(theme, 40), argb(kWhite, 255));
  if (plan.thumb) {
    GdipPath thumb;
    round_path(thumb, plan.thumb_path);
    if (plan.thumb_hot) {
      GdipSolidBrush white;
      if (white.create(argb(kWhite, 180))) graphics.fill_path(white, thumb);
    }
    fill_gradient(graphics, thumb, plan.thumb_gradient_from, plan.thumb_gradient_to, argb(kWhite, 150),
                  argb(theme, 150));
    fill_gradient(graphics, thumb, plan.thumb_gradient_from, plan.thumb_gradient_to, argb(kWhite, 0),
                  argb(kWhite, 150));
    outline(graphics, thumb, argb(kBlack, 100));
  }
  draw_button(graphics, plan.first, vertical(o) ? Glyph::up : Glyph::left);
  draw_button(graphics, plan.second, vertical(o) ? Glyph::down : Glyph::right);
}

// The bars drawn over the pixels behind them: a bar at rest is drawn again at every
// scroll, text set and frame paint of its control, and the same bars at each opening of
// a window.
bn::skin::PaintMemo& bar_memo() {
  static bn::skin::PaintMemo memo(16, std::size_t{1} << 17);
  return memo;
}

// True when the whole window waits for its WM_PAINT.
bool wholly_invalid(HWND hwnd) {
  RECT client{}, pending{};
  GetClientRect(hwnd, &client);
  const bn::win32::GdiObject<HRGN> region(CreateRectRgn(0, 0, 0, 0));
  return region && GetUpdateRgn(hwnd, region.get(), FALSE) == SIMPLEREGION &&
         GetRgnBox(region.get(), &pending) == SIMPLEREGION && EqualRect(&pending, &client);
}

void paint_bar(HWND control, int part, ScrollOrientation o) {
  if (!control || !IsWindow(control)) return;
  const HWND overlay = cover_of(control, o).overlay;
  // A hidden cover (its control hidden, or its bar gone) shows nothing and must not reach
  // the control canvas.
  if (!overlay || !IsWindow(overlay) || !IsWindowVisible(overlay)) return;
  // A cover about to paint itself whole draws this very plain bar then: a text set into a
  // freshly shown edit would otherwise draw it twice more first.
  if (part == 0 && wholly_invalid(overlay)) return;
  const RECT whole = whole_rect_of(overlay);
  const int W = whole.right, H = whole.bottom;
  SCROLLBARINFO info;
  if (!bar_info(control, o, info)) return;
  const ScrollFacts facts{
      W, H, info.dxyLineButton, info.xyThumbTop, info.xyThumbBottom, info.rgstate[0] == STATE_SYSTEM_UNAVAILABLE};
  GdipBitmap first;
  const bool sized = load_glyph(vertical(o) ? Glyph::up : Glyph::left, first);
  const ScrollBarPlan plan = plan_scrollbar(o, facts, static_cast<ScrollBarPart>(part), sized ? first.get_width() : 0,
                                            sized ? first.get_height() : 0);
  if (ScrollPartRects* parts = cover_of(control, o).parts)
    *parts = {rect_of(plan.parts.first_arrow), rect_of(plan.parts.second_arrow), rect_of(plan.parts.thumb)};
  const HDC dc = background_dc(overlay, whole);
  if (!dc) return;
  // The bar is drawn from these alone (the glyphs are fixed pictures).
  std::string key("scroll bar");
  for (const int value :
       {static_cast<int>(o), W, H, facts.arrow, facts.thumb_start, facts.thumb_end, static_cast<int>(facts.unavailable),
        part, sized ? static_cast<int>(first.get_width()) : 0, sized ? static_cast<int>(first.get_height()) : 0})
    bn::skin::append_key_bytes(key, value);
  bn::skin::append_key_bytes(key, bn::skin::theme_colour);
  std::vector<std::uint32_t> before;
  if (!bar_memo().replay(dc, {0, 0, W, H}, key, before)) {
    {
      GdipGraphics graphics;
      if (graphics.create_from_hdc(dc)) draw_bar(graphics, plan, W, H, o);
    }
    bar_memo().remember(dc, {0, 0, W, H}, key, std::move(before));
  }
  blit_to_canvas(overlay, dc);
  if (const bn::win32::WindowDc overlay_dc(overlay); overlay_dc) BitBlt(overlay_dc, 0, 0, W, H, dc, 0, 0, SRCCOPY);
  bn::skin::delete_memory_dc(dc);
}

int hit_test(HWND control, LPARAM lparam, ScrollOrientation o) {
  const Cover cover = cover_of(control, o);
  if (!cover.overlay || !cover.parts) return 0;
  RECT window{};
  GetWindowRect(cover.overlay, &window);
  const int x = static_cast<short>(LOWORD(lparam)) - window.left;
  const int y = static_cast<short>(HIWORD(lparam)) - window.top;
  const ScrollParts parts{edges_of(cover.parts->first_arrow), edges_of(cover.parts->second_arrow),
                          edges_of(cover.parts->thumb)};
  return static_cast<int>(hit_test_scroll_parts(parts, x, y));
}

LRESULT overlay_proc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam, ScrollOrientation o) {
  if (message == WM_PAINT) {
    PAINTSTRUCT paint;
    BeginPaint(hwnd, &paint);
    paint_bar(static_cast<HWND>(bn::win32::window_property(hwnd, kCoveredControlProperty)), 0, o);
    EndPaint(hwnd, &paint);
    return DefWindowProcA(hwnd, message, wparam, lparam);
  }
  return forward_to_replaced(hwnd, message, wparam, lparam, false);
}

LRESULT CALLBACK vscroll_overlay_proc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
  return overlay_proc(hwnd, message, wparam, lparam, ScrollOrientation::vertical);
}
LRESULT CALLBACK hscroll_overlay_proc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
  return overlay_proc(hwnd, message, wparam, lparam, ScrollOrientation::horizontal);
}

// True when the cover already lies at `r` (relative to the parent's window rectangle) with
// nothing above it but the control's own covers, which never overlap one another: moving it
// to the top there changes nothing. A list places its covers at every paint, and each SetWindowPos
// is several round trips to the window server under Wine, with messages to the cover.
bool in_place(HWND control, HWND overlay, const RECT& r) {
  RECT now{}, parent{};
  GetWindowRect(overlay, &now);
  GetWindowRect(GetParent(control), &parent);
  OffsetRect(&now, -parent.left, -parent.top);
  if (!EqualRect(&now, &r)) return false;
  HWND above = GetWindow(overlay, GW_HWNDPREV);
  while (above && bn::win32::window_property(above, kCoveredControlProperty) == control)
    above = GetWindow(above, GW_HWNDPREV);
  return !above;
}

void place(HWND control, HWND overlay, ScrollOrientation o, bool has_bit, bool is_edit) {
  if (!overlay || !IsWindow(overlay)) return;
  // An Edit's cover follows its bit and WS_VISIBLE; any other control's follows its
  // visibility on screen while it has the bit and hides when the bit is gone (a list box
  // drops its bar when the items fit), to show again when it returns.
  const bool show = is_edit ? has_bit && has_visible_style(control) : has_bit && IsWindowVisible(control);
  ShowWindow(overlay, show ? SW_SHOWNA : SW_HIDE);
  SCROLLBARINFO info;
  if (!IsWindowVisible(control) || !bar_info(control, o, info)) return;
  const RECT r = bar_place(control, info);
  if (in_place(control, overlay, r)) return;
  SetWindowPos(overlay, HWND_TOP, r.left, r.top, r.right - r.left, r.bottom - r.top, 0);
}

}  // namespace

HWND create_vscroll_overlay(HWND control, bool visible) {
  return create_overlay(control, visible, ScrollOrientation::vertical);
}
HWND create_hscroll_overlay(HWND control, bool visible) {
  return create_overlay(control, visible, ScrollOrientation::horizontal);
}

void place_scroll_overlays(HWND control) {
  const Cover v = cover_of(control, ScrollOrientation::vertical);
  const Cover h = cover_of(control, ScrollOrientation::horizontal);
  const bool is_edit = class_name_of(control) == "Edit";
  place(control, v.overlay, ScrollOrientation::vertical, has_vscroll_style(control), is_edit);
  place(control, h.overlay, ScrollOrientation::horizontal, has_hscroll_style(control), is_edit);
}

void paint_vscrollbar(HWND control, int part_state, int) {
  paint_bar(control, part_state, ScrollOrientation::vertical);
}
void paint_hscrollbar(HWND control, int part_state, int) {
  paint_bar(control, part_state, ScrollOrientation::horizontal);
}

int hit_test_vscroll(HWND control, LPARAM lparam) { return hit_test(control, lparam, ScrollOrientation::vertical); }
int hit_test_hscroll(HWND control, LPARAM lparam) { return hit_test(control, lparam, ScrollOrientation::horizontal); }

void repaint_scroll_overlays(HWND control, bool vertical_bar, bool horizontal_bar) {
  if (vertical_bar && has_vscroll_style(control) && cover_of(control, ScrollOrientation::vertical).overlay)
    paint_vscrollbar(control, 0);
  if (horizontal_bar && has_hscroll_style(control) && cover_of(control, ScrollOrientation::horizontal).overlay)
    paint_hscrollbar(control, 0);
}

}  // namespace bn::skin_controls
