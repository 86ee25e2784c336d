#include "skin_controls/composition.h"

#include <commctrl.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/win32/gdi.h"
#include "skin/canvas.h"
#include "skin/drawing.h"
#include "skin/frame.h"
#include "skin/memory_dc.h"
#include "skin/paint_memo.h"
#include "skin/theme.h"
#include "skin/window_record.h"
#include "skin_controls/mechanics.h"
#include "skin_controls/services.h"

namespace bn::skin_controls {

namespace {

using bn::gdiplus::GdipGraphics;
using bn::gdiplus::GdipPath;
using bn::gdiplus::GdipSolidBrush;
using bn::skin::SkinWindowRecord;

constexpr Colorref kWhite = 0xFFFFFF;
constexpr const char* kTabClass = "SysTabControl32";

WindowId id_of(HWND hwnd) { return reinterpret_cast<WindowId>(hwnd); }
HWND hwnd_of(WindowId id) { return reinterpret_cast<HWND>(id); }
Edges edges_of(const RECT& r) { return {r.left, r.top, r.right, r.bottom}; }
RECT rect_of(const Edges& e) { return {e.left, e.top, e.right, e.bottom}; }

RECT screen_rect(HWND hwnd) {
  RECT rect{};
  GetWindowRect(hwnd, &rect);
  return rect;
}

// `hwnd`'s window rectangle relative to `owner`'s.
RECT relative_to(HWND hwnd, HWND owner) {
  RECT rect = screen_rect(hwnd);
  const RECT origin = screen_rect(owner);
  OffsetRect(&rect, -origin.left, -origin.top);
  return rect;
}

RECT inner_relative_to(HWND hwnd, HWND owner) {
  return rect_of(
      inner_in_window(edges_of(screen_rect(hwnd)), edges_of(screen_rect(owner)), edges_of(rect_inside_border(hwnd))));
}

bool live_dc(HDC dc) {
  const DWORD type = dc ? GetObjectType(dc) : 0;
  return type == OBJ_MEMDC || type == OBJ_DC;
}

// The record named by the control's owner property, when it has a control canvas.
SkinWindowRecord* canvas_owner(HWND hwnd, bool generic) {
  SkinWindowRecord* record = bn::skin::window_record(owning_window_of(hwnd, generic));
  return record && record->control_canvas_dc ? record : nullptr;
}

// `hwnd`'s visible, non-transparent direct children clipped out of `dc`, placed relative
// to the skinned window `owner`.
void exclude_children_of(HWND hwnd, HDC dc, HWND owner) {
  for (HWND child = FindWindowExA(hwnd, nullptr, nullptr, nullptr); child;
       child = FindWindowExA(hwnd, child, nullptr, nullptr)) {
    if (!has_visible_style(child) || bn::skin::has_transparent_exstyle(child)) continue;
    const RECT r = relative_to(child, owner);
    ExcludeClipRect(dc, r.left, r.top, r.right, r.bottom);
  }
}

// The siblings above a window, top first. Each GetWindow step is a round trip to the
// window server under Wine, and the boxes of a group painted one after another walked
// every sibling above each of them again (hundreds of boxes: seconds). The order read for
// one window is kept for its parent and reused for a later sibling when the parent's first
// child is still the first read, the window right above is one read and those read are
// still the parent's children. Those checks see a window put at the top or bottom of an
// order (made, raised, given a parent); code that puts one between two others (or down to
// the bottom) calls sibling_order_changed(), which forgets every kept order.
class SiblingOrders {
 public:
  void forget() {
    for (auto& [owner, order] : orders_) {
      owner = nullptr;
      order.clear();
    }
  }
  std::vector<HWND> above(HWND hwnd) {
    const HWND right_above = GetWindow(hwnd, GW_HWNDPREV);
    if (!right_above) return {};
    const HWND parent = GetAncestor(hwnd, GA_PARENT);
    std::vector<HWND>& order = order_of(parent);
    const auto known = std::find(order.begin(), order.end(), right_above);
    const bool kept =
        known != order.end() && std::find(order.begin(), known, hwnd) == known &&
        GetWindow(hwnd, GW_HWNDFIRST) == order.front() &&
        std::all_of(order.begin(), known + 1, [parent](HWND w) { return GetAncestor(w, GA_PARENT) == parent; });
    if (kept) {
      order.erase(known + 1, order.end());
    } else {
      order.clear();
      for (HWND w = right_above; w; w = GetWindow(w, GW_HWNDPREV)) order.push_back(w);
      std::reverse(order.begin(), order.end());
    }
    std::vector<HWND> result = order;
    order.push_back(hwnd);  // the next sibling down finds its window right above here
    return result;
  }

 private:
  std::vector<HWND>& order_of(HWND parent) {
    for (auto& [owner, order] : orders_)
      if (owner == parent) return order;
    auto& [owner, order] = orders_[next_++ % orders_.size()];
    owner = parent;
    order.clear();
    return order;
  }
  std::array<std::pair<HWND, std::vector<HWND>>, 8> orders_{};  // a few parents: a control's ancestors
  std::size_t next_ = 0;
};

SiblingOrders& sibling_orders() {
  static SiblingOrders orders;  // user-interface thread only
  return orders;
}

// What windows above `hwnd` cover of `area` (relative to `owner`), clipped out of `dc`: its
// own higher siblings and those of each ancestor below `owner`, when visible and not
// see-through. A control's image goes into the canvas only where the screen shows it, so a
// sibling lying over part of it (a group over a page control's tab row) keeps its own look
// there for the controls that copy from the canvas.
void exclude_windows_above(HWND hwnd, HDC dc, HWND owner, const RECT& area) {
  for (HWND at = hwnd; at && at != owner && (GetWindowLongPtrA(at, GWL_STYLE) & WS_CHILD) != 0;
       at = GetAncestor(at, GA_PARENT))
    for (HWND above : sibling_orders().above(at)) {
      if (!has_visible_style(above) || bn::skin::has_transparent_exstyle(above)) continue;
      const RECT r = relative_to(above, owner);
      RECT covered{};
      if (IntersectRect(&covered, &r, &area))
        ExcludeClipRect(dc, covered.left, covered.top, covered.right, covered.bottom);
    }
}

ContainerFacts container_facts(HWND hwnd, bool self) {
  ContainerFacts facts;
  for (int i = 1; const SkinWindowRecord* record = bn::skin::window_record(i); ++i) {
    const int k = bn::skin::find_container_record(i, hwnd);
    if (!k) continue;
    const auto& c = record->container_records[static_cast<std::size_t>(k) - 1];
    facts.window_index = i;
    facts.index = k;
    facts.kind = c.kind;
    facts.colour = c.background_colour;
    facts.alpha = c.background_alpha;
    facts.skin_painted = c.skin_painted;
    facts.tab_class = class_name_of(hwnd) == kTabClass;
    if (self && facts.tab_class) facts.tab_page = edges_of(tab_page_rect(hwnd));
    break;
  }
  return facts;
}

// A 32-bit top-down DIB section selected into its own memory DC, freed at the end.
class ScratchDib {
 public:
  ScratchDib(int width, int height) {
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    bitmap_.reset(CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
    bits_ = static_cast<std::uint32_t*>(bits);
    if (bitmap_ && dc_) selection_.emplace(dc_, bitmap_.get());
  }
  explicit operator bool() const { return bits_ && dc_ && selection_; }
  HDC dc() const { return dc_; }
  std::uint32_t* bits() const { return bits_; }

 private:
  bn::win32::MemoryDc dc_;
  bn::win32::GdiObject<HBITMAP> bitmap_;
  std::optional<bn::win32::Selection> selection_;
  std::uint32_t* bits_ = nullptr;
};

// The controls' frames drawn band by band, for the pixels they were drawn over: the
// bands of the edits, lists, groups and tab controls of a few windows.
bn::skin::PaintMemo& band_memo() {
  static bn::skin::PaintMemo memo(128, std::size_t{1} << 19);  // 4 MB at most
  return memo;
}

void fill_step(GdipGraphics& graphics, const FillStep& step) {
  GdipSolidBrush brush;
  if (step.shape == FillShape::none || !brush.create(bn::skin::argb(step.colour, step.alpha))) return;
  if (step.shape != FillShape::whole) {
    GdipPath shape;
    shape.create();
    if (step.corner)
      bn::skin::add_round_rect(shape, static_cast<float>(step.clip.x), static_cast<float>(step.clip.y),
                               static_cast<float>(step.clip.width), static_cast<float>(step.clip.height), step.corner);
    else
      shape.add_rectangle_i(step.clip.x, step.clip.y, step.clip.width, step.clip.height);
    if (step.shape == FillShape::parent_xor) {
      graphics.set_clip_rect_i(step.xor_base.x, step.xor_base.y, step.xor_base.width, step.xor_base.height);
      graphics.set_clip_path(shape, bn::gdiplus::kCombineModeXor);
    } else {
      graphics.set_clip_path(shape);
    }
  }
  graphics.fill_rectangle_i(brush, step.fill.x, step.fill.y, step.fill.width, step.fill.height);
  graphics.reset_clip();
}

// Copies the plan's source and draws its fills into `target`; false when the source the
// plan names is gone (a panel canvas that is no live DC).
bool carry_out(const BackgroundPlan& plan, HDC target) {
  HDC source = nullptr;
  if (plan.source == CanvasSource::window_canvas) {
    const SkinWindowRecord* record = bn::skin::window_record(plan.window_index);
    source = record ? record->canvas_dc.dc() : nullptr;
  } else if (plan.source == CanvasSource::panel_canvas) {
    source = reinterpret_cast<HDC>(bn::win32::window_property(hwnd_of(plan.panel), kPanelCacheProperty));
    if (!live_dc(source)) return false;
  }
  if (source)
    BitBlt(target, plan.target_x, plan.target_y, plan.width, plan.height, source, plan.source_x, plan.source_y,
           SRCCOPY);
  // A fill whose alpha is 0 (a group washed with no colour) leaves every pixel as it is
  // drawn over: it is left out, and no Graphics is made for none (under Wine that fill
  // cost a few milliseconds for every control painted in a group).
  const auto shows = [](const FillStep& step) { return (step.alpha & 0xFF) != 0; };
  if (std::none_of(plan.fills.begin(), plan.fills.end(), shows)) return true;
  GdipGraphics graphics;
  if (!graphics.create_from_hdc(target)) return true;
  for (const FillStep& step : plan.fills)
    if (shows(step)) fill_step(graphics, step);
  return true;
}

}  // namespace

void sibling_order_changed() { sibling_orders().forget(); }

Ancestry describe_ancestry(HWND hwnd) {
  Ancestry chain;
  const HWND desktop = GetDesktopWindow();
  for (HWND at = hwnd; at && at != desktop; at = GetAncestor(at, GA_PARENT)) {
    WindowFacts facts;
    facts.id = id_of(at);
    facts.screen = edges_of(screen_rect(at));
    facts.skinned_index = bn::skin::find_window_record(at);
    facts.shaped_panel = bn::skin::position_property(at, kPanelHostProperty) == 1;
    const auto panel = reinterpret_cast<HWND>(bn::win32::window_property(at, kPanelAncestorProperty));
    if (panel && IsWindow(panel)) facts.panel_ancestor = id_of(panel);
    facts.container = container_facts(at, chain.empty());
    chain.push_back(facts);
  }
  return chain;
}

bool find_canvas_owner(HWND hwnd, int& window_index, int& container_index, HWND& panel, bool with_panels) {
  const CanvasOwner owner = bn::skin_controls::find_canvas_owner(describe_ancestry(hwnd), with_panels);
  if (owner.window_index) window_index = owner.window_index;
  if (owner.container_index) container_index = owner.container_index;
  if (owner.panel) panel = hwnd_of(owner.panel);
  return owner.window_found;
}

int nearest_painted_container(int window_index, HWND hwnd, HWND stop) {
  const Ancestry chain = describe_ancestry(hwnd);
  const WindowFacts* found = bn::skin_controls::nearest_painted_container(chain, window_index, id_of(stop));
  return found ? found->container.index : 0;
}

HDC background_dc(HWND control, const RECT& rect) {
  const BackgroundPlan plan = plan_background(describe_ancestry(control), edges_of(rect), BackgroundTarget::new_dc);
  if (!plan.found) return nullptr;
  bn::skin::RegisteredDc dc(plan.width, plan.height);
  if (!dc || !carry_out(plan, dc)) return nullptr;
  return dc.release();
}

namespace {

// The canvas as a new one of w x h would be: a bitmap of that size kept and cleared to zero,
// the DC's state put back as it was saved when the DC was made; else a new bitmap and DC.
bool blank_canvas(bn::skin::Canvas& canvas, int w, int h) {
  DIBSECTION section{};
  if (canvas && GetObjectA(canvas.bitmap(), sizeof section, &section) == sizeof section && section.dsBm.bmBits &&
      section.dsBm.bmWidth == w && std::abs(section.dsBm.bmHeight) == h) {
    RestoreDC(canvas, -1);
    SaveDC(canvas);
    GdiFlush();
    std::memset(section.dsBm.bmBits, 0,
                static_cast<std::size_t>(section.dsBm.bmWidthBytes) * static_cast<std::size_t>(h));
    return true;
  }
  canvas.reset();
  if (!canvas.resize(w, h)) return false;
  SaveDC(canvas);
  return true;
}

}  // namespace

bool background_into(HWND control, const RECT& rect, bn::skin::Canvas& canvas, const RECT* within) {
  const BackgroundPlan plan = plan_background(describe_ancestry(control), edges_of(rect), BackgroundTarget::new_dc);
  if (!plan.found || !blank_canvas(canvas, plan.width, plan.height)) return false;
  if (within) IntersectClipRect(canvas, within->left, within->top, within->right, within->bottom);
  return carry_out(plan, canvas);
}

void fill_background_from_canvas(HWND hwnd, HDC dc, const RECT& rect) {
  if (!dc) return;
  const BackgroundPlan plan = plan_background(describe_ancestry(hwnd), edges_of(rect), BackgroundTarget::caller_dc);
  if (plan.found) carry_out(plan, dc);
}

namespace {

void blit_within(HWND hwnd, HDC source_dc, const std::optional<RECT>& part, bool generic, bool whole_window) {
  SkinWindowRecord* record = canvas_owner(hwnd, generic);
  if (!record || !source_dc) return;
  const HWND owner = record->hwnd;
  const HDC canvas = record->control_canvas_dc;
  const RECT place = whole_window ? relative_to(hwnd, owner) : inner_relative_to(hwnd, owner);
  RECT target = place;
  if (part) {
    RECT moved = *part;
    OffsetRect(&moved, place.left, place.top);
    if (!IntersectRect(&target, &moved, &place)) return;
  }
  exclude_children_of(hwnd, canvas, owner);
  exclude_windows_above(hwnd, canvas, owner, target);
  BitBlt(canvas, target.left, target.top, target.right - target.left, target.bottom - target.top, source_dc,
         target.left - place.left, target.top - place.top, SRCCOPY);
  SelectClipRgn(canvas, nullptr);
}

}  // namespace

void blit_to_canvas(HWND hwnd, HDC source_dc, bool generic, bool whole_window) {
  blit_within(hwnd, source_dc, std::nullopt, generic, whole_window);
}

void blit_part_to_canvas(HWND hwnd, HDC source_dc, const RECT& part) {
  blit_within(hwnd, source_dc, part, false, false);
}

namespace {

// composite_keyed of `part` of the image (read at `source_at`), all of it when there is none.
void composite_keyed_within(HWND hwnd, HDC source_dc, const std::optional<RECT>& part, POINT source_at,
                            Colorref key_colour, bool generic) {
  SkinWindowRecord* record = canvas_owner(hwnd, generic);
  if (!record || !source_dc) return;
  const HWND owner = record->hwnd;
  const HDC canvas = record->control_canvas_dc;
  const RECT target = relative_to(hwnd, owner);
  const RECT from = part.value_or(RECT{0, 0, target.right - target.left, target.bottom - target.top});
  const int w = from.right - from.left, h = from.bottom - from.top;
  if (w <= 0 || h <= 0) return;
  const int x = target.left + from.left, y = target.top + from.top;
  // A keyed copy of our own over the bits: GDI's compares the alpha byte too, so a key
  // drawn opaque by GDI+ would not be left out.
  ScratchDib source(w, h), merged(w, h);
  if (!source || !merged) return;
  BitBlt(source.dc(), 0, 0, w, h, source_dc, source_at.x, source_at.y, SRCCOPY);
  BitBlt(merged.dc(), 0, 0, w, h, canvas, x, y, SRCCOPY);
  GdiFlush();
  const std::uint32_t key = (key_colour & 0xFFu) << 16 | (key_colour & 0xFF00u) | ((key_colour >> 16) & 0xFFu);
  const std::size_t count = static_cast<std::size_t>(w) * static_cast<std::size_t>(h);
  for (std::size_t p = 0; p < count; ++p)
    if ((source.bits()[p] & 0xFFFFFFu) != key) merged.bits()[p] = source.bits()[p];
  exclude_children_of(hwnd, canvas, owner);
  exclude_windows_above(hwnd, canvas, owner, RECT{x, y, x + w, y + h});
  BitBlt(canvas, x, y, w, h, merged.dc(), 0, 0, SRCCOPY);
  SelectClipRgn(canvas, nullptr);
}

}  // namespace

void composite_keyed(HWND hwnd, HDC source_dc, Colorref key_colour, bool generic) {
  composite_keyed_within(hwnd, source_dc, std::nullopt, POINT{0, 0}, key_colour, generic);
}

void composite_keyed_part(HWND hwnd, HDC source_dc, const RECT& part, int source_x, int source_y, Colorref key_colour,
                          bool generic) {
  composite_keyed_within(hwnd, source_dc, part, POINT{source_x, source_y}, key_colour, generic);
}

void draw_in_bands(HDC image, const std::vector<RECT>& bands, const std::function<void(GdipGraphics&)>& draw,
                   const std::function<void(HDC, const RECT&)>& take, const std::string& memo_key) {
  if (!image) return;
  for (const RECT& band : bands) {
    const int w = band.right - band.left, h = band.bottom - band.top;
    if (w <= 0 || h <= 0) continue;
    ScratchDib part(w, h);
    if (!part) continue;
    BitBlt(part.dc(), 0, 0, w, h, image, band.left, band.top, SRCCOPY);
    std::string key;
    std::vector<std::uint32_t> before;
    if (!memo_key.empty()) {
      key = memo_key;
      bn::skin::append_key_bytes(key, band);
      if (band_memo().replay(part.dc(), {0, 0, w, h}, key, before)) {
        take(part.dc(), band);
        continue;
      }
    }
    {
      GdipGraphics graphics;
      if (graphics.create_from_hdc(part.dc())) {
        graphics.translate_world_transform(static_cast<float>(-band.left), static_cast<float>(-band.top));
        draw(graphics);
      }
    }
    if (!memo_key.empty()) band_memo().remember(part.dc(), {0, 0, w, h}, key, std::move(before));
    take(part.dc(), band);
  }
}

std::vector<RECT> bands_around(int w, int h, const RECT& middle) {
  if (w <= 0 || h <= 0) return {};
  const RECT m{std::max(middle.left, 0L), std::max(middle.top, 0L), std::min<LONG>(middle.right, w),
               std::min<LONG>(middle.bottom, h)};
  // Below this many pixels in the middle, a band's own DC and GDI+ set-up cost more than
  // drawing over the whole image.
  constexpr long kSmallestBandedMiddle = 40000;
  if (m.left >= m.right || m.top >= m.bottom ||
      static_cast<long>(m.right - m.left) * static_cast<long>(m.bottom - m.top) < kSmallestBandedMiddle)
    return {{0, 0, w, h}};
  std::vector<RECT> bands;
  for (const RECT& band : {RECT{0, 0, w, m.top}, RECT{0, m.bottom, w, h}, RECT{0, m.top, m.left, m.bottom},
                           RECT{m.right, m.top, w, m.bottom}})
    if (band.left < band.right && band.top < band.bottom) bands.push_back(band);
  return bands;
}

void restore_from_canvas(HWND hwnd, bool generic, bool clip_unskinned_only, HDC dc) {
  SkinWindowRecord* record = canvas_owner(hwnd, generic);
  if (!record) return;
  const RECT r = inner_relative_to(hwnd, record->hwnd);
  const HDC canvas = record->control_canvas_dc;
  // A caller's DC goes back as it came (a BeginPaint DC is ended by the caller).
  bn::win32::SavedDc keep(dc);
  const HDC target = clip_unskinned_only ? get_dc_clipping_unskinned(hwnd, dc) : bn::skin::window_dc_clipped(hwnd, dc);
  if (!target) return;
  const bn::win32::WindowDc taken(hwnd, dc ? nullptr : target);  // only a DC taken here is released
  BitBlt(target, 0, 0, r.right - r.left, r.bottom - r.top, canvas, r.left, r.top, SRCCOPY);
}

bool print_from_canvas(HWND hwnd, HDC dc) {
  const SkinWindowRecord* record = canvas_owner(hwnd, false);
  if (!record || !record->control_canvas_dc || !dc) return false;
  const RECT r = inner_relative_to(hwnd, record->hwnd);
  BitBlt(dc, 0, 0, r.right - r.left, r.bottom - r.top, record->control_canvas_dc, r.left, r.top, SRCCOPY);
  return true;
}

HDC get_dc_clipping_unskinned(HWND hwnd, HDC dc) {
  const HDC out = dc ? dc : GetDC(hwnd);
  if (!out) return nullptr;
  for (HWND child = FindWindowExA(hwnd, nullptr, nullptr, nullptr); child;
       child = FindWindowExA(hwnd, child, nullptr, nullptr)) {
    if (!has_visible_style(child) || bn::win32::window_property(child, bn::skin::kOwnerIndexProperty)) continue;
    const RECT r = bn::skin::rect_in_parent_client(child);
    ExcludeClipRect(out, r.left, r.top, r.right, r.bottom);
  }
  return out;
}

void repaint_container_cached(int, int, HWND hwnd, HDC dc) {
  restore_from_canvas(hwnd, false, false, dc);
  invalidate_transparent_children(hwnd);
}

void invalidate_transparent_children(HWND hwnd) {
  for (HWND child = FindWindowExA(hwnd, nullptr, nullptr, nullptr); child;
       child = FindWindowExA(hwnd, child, nullptr, nullptr))
    if (bn::skin::has_transparent_exstyle(child)) InvalidateRect(child, nullptr, FALSE);
}

HBITMAP dc_to_bitmap(HDC dc, int width, int height) {
  if (!dc) return nullptr;
  HBITMAP bitmap = width > 0 && height > 0 ? CreateCompatibleBitmap(dc, width, height) : nullptr;
  if (bitmap) {
    bn::win32::MemoryDc copy;
    bn::win32::Selection selected(copy, bitmap);
    BitBlt(copy, 0, 0, width, height, dc, 0, 0, SRCCOPY);
  }
  bn::skin::delete_memory_dc(dc);
  return bitmap;
}

void wash_white(HDC dc, const RECT& area) {
  if (!dc || bn::skin::control_wash_alpha <= 0) return;
  GdipGraphics graphics;
  GdipSolidBrush white;
  if (graphics.create_from_hdc(dc) && white.create(bn::skin::argb(kWhite, bn::skin::control_wash_alpha)))
    graphics.fill_rectangle_i(white, area.left, area.top, area.right - area.left, area.bottom - area.top);
}

RECT rect_in_window(HWND hwnd) {
  const SkinWindowRecord* record = bn::skin::window_record(owner_window_index(hwnd));
  return record ? relative_to(hwnd, record->hwnd) : RECT{};
}

RECT rect_in_window_or_empty(HWND hwnd) { return bn::skin::find_window_record(hwnd) ? RECT{} : rect_in_window(hwnd); }

RECT rect_in_panel(HWND panel, HWND hwnd) { return relative_to(hwnd, panel); }

RECT rect_inside_border(HWND hwnd) {
  RECT window{}, client{};
  GetWindowRect(hwnd, &window);
  GetClientRect(hwnd, &client);
  BorderFacts facts{window.right - window.left, window.bottom - window.top, client.right, client.bottom};
  const auto bar_info = [hwnd](LONG object) {
    SCROLLBARINFO info{};
    info.cbSize = sizeof info;
    if (!GetScrollBarInfo(hwnd, object, &info)) info.rcScrollBar = {};
    return info.rcScrollBar;
  };
  if (has_vscroll_style(hwnd)) {
    const RECT bar = bar_info(OBJID_VSCROLL);
    facts.vscroll = true;
    facts.vscroll_width = bar.right - bar.left;
  }
  if (has_hscroll_style(hwnd)) {
    const RECT bar = bar_info(OBJID_HSCROLL);
    facts.hscroll = true;
    facts.hscroll_height = bar.bottom - bar.top;
  }
  return rect_of(inside_border(facts));
}

RECT inner_rect_in_window(HWND hwnd) {
  const SkinWindowRecord* record = bn::skin::window_record(owner_window_index(hwnd));
  return record ? inner_relative_to(hwnd, record->hwnd) : RECT{};
}

RECT tab_page_rect(HWND hwnd) {
  RECT client{}, item{};
  GetClientRect(hwnd, &client);
  const int rows = static_cast<int>(SendMessageA(hwnd, TCM_GETROWCOUNT, 0, 0));
  SendMessageA(hwnd, TCM_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&item));
  const auto style = static_cast<unsigned>(GetWindowLongPtrA(hwnd, GWL_STYLE));
  return rect_of(tab_page(client.right, client.bottom, rows, item.right - item.left, item.bottom - item.top, style));
}

HDC exclude_opaque_children(HWND hwnd, HDC dc) {
  const SkinWindowRecord* record = bn::skin::window_record(owner_window_index(hwnd));
  if (record && dc) exclude_children_of(hwnd, dc, record->hwnd);
  return dc;
}

RECT whole_rect_of(HWND hwnd) {
  RECT rect{};
  GetWindowRect(hwnd, &rect);
  return {0, 0, rect.right - rect.left, rect.bottom - rect.top};
}

bool paint_control_image(HWND hwnd, const RECT& rect, const std::function<void(HDC, GdipGraphics&)>& draw,
                         const ImageOptions& options) {
  const HDC dc = background_dc(hwnd, rect);
  if (!dc) return false;
  {
    GdipGraphics graphics;
    if (graphics.create_from_hdc(dc) && draw) draw(dc, graphics);
  }
  if (options.composite == CanvasComposite::keyed)
    composite_keyed(hwnd, dc, options.key_colour, options.generic);
  else
    blit_to_canvas(hwnd, dc, options.generic, options.composite == CanvasComposite::whole_window);
  if (const bn::win32::WindowDc window_dc(hwnd, GetWindowDC(hwnd)); window_dc)
    BitBlt(window_dc, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top, dc, 0, 0, SRCCOPY);
  bn::skin::delete_memory_dc(dc);
  return true;
}

}  // namespace bn::skin_controls
