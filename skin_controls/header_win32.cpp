// Skinned headers (standalone and those of list views): installer, procedure with hover
// and press, the item painter and the text measure.
#include <windows.h>

#include <commctrl.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/win32/gdi.h"
#include "skin/memory_dc.h"
#include "skin/subclass.h"
#include "skin/theme.h"
#include "skin_controls/composition.h"
#include "skin_controls/edits_lists.h"
#include "skin_controls/list_logic.h"

namespace bn::skin_controls {

namespace {

using bn::gdiplus::GdipBitmap;
using bn::gdiplus::GdipFont;
using bn::gdiplus::GdipGraphics;
using bn::gdiplus::GdipLinearGradientBrush;
using bn::gdiplus::GdipPen;
using bn::gdiplus::GdipSolidBrush;
using bn::gdiplus::GdipStringFormat;
using bn::skin::argb;

constexpr Colorref kWhite = 0xFFFFFF, kBlack = 0;
constexpr std::size_t kCaptionBuffer = 260;
constexpr int kTrimmingEllipsisCharacter = 3;

HeaderSkinRecord* header_record(HWND header) { return record_of_control(&SkinWindowRecord::header_records, header); }

// The font and image list are fetched before the window record is looked up, because sending
// messages runs other code that may change the records. The reference into header_records is taken
// only after that.
void register_header(int window_index, HWND header) {
  const ControlFont font = control_font(header);
  const auto images = reinterpret_cast<HIMAGELIST>(SendMessageA(header, HDM_GETIMAGELIST, 0, 0));
  SkinWindowRecord* window = bn::skin::window_record(window_index);
  if (!window) return;
  const std::size_t position = take_slot(window->header_records);
  HeaderSkinRecord& record = window->header_records[position - 1];
  // Starts from a blank record, so no hover or press state left in the slot carries over to this
  // header.
  record = {};
  record.hwnd = header;
  record.buttons = (GetWindowLongPtrA(header, GWL_STYLE) & HDS_BUTTONS) != 0;
  // Read before subclass_control below installs header_proc; afterwards it would name header_proc
  // itself.
  record.old_proc = bn::skin::current_procedure(header);
  record.font_name = font.name;
  record.font_style = font.style;
  record.font_size = font.size;
  record.image_list = images;
  subclass_control(header, window_index, static_cast<int>(position), header_proc);
}

// Copies the mouse fields into the plain value that the header_* transition functions change;
// store writes the result back. The buttons flag goes in but not back, since it comes from the
// window style.
HeaderState state_of(const HeaderSkinRecord& r) {
  return {r.buttons != 0, r.hovered != 0, r.hot_item, r.painted_hot_item, r.pressed != 0, r.pressed_item};
}
void store(HeaderSkinRecord& r, const HeaderState& s) {
  r.hovered = s.hovered;
  r.hot_item = s.hot_item;
  r.painted_hot_item = s.painted_hot_item;
  r.pressed = s.pressed;
  r.pressed_item = s.pressed_item;
}

void repaint(HWND header) { paint_header(owning_window_of(header), record_position_of(header)); }

// The list view's client right edge when the header sits in one; -1 otherwise.
int list_view_client_right(HWND header) {
  const HWND parent = GetParent(header);
  // A client right edge is not negative, so -1 can mark a standalone header; paint_header tests
  // for >= 0, which still accepts a list view of zero width.
  if (!parent || class_name_of(parent) != WC_LISTVIEWA) return -1;
  RECT client{};
  GetClientRect(parent, &client);
  return client.right;
}

// Both gradient points share x = 0, so the colour changes from top to bottom only. If the brush
// cannot be made, this layer is left out and the others still show.
void fill_gradient(GdipGraphics& graphics, const TileFill& fill, int top, int width, int height) {
  GdipLinearGradientBrush brush;
  const auto t = static_cast<float>(top);
  if (brush.create({0, t}, {0, t + static_cast<float>(height)}, argb(fill.top, fill.top_alpha),
                   argb(fill.bottom, fill.bottom_alpha)))
    graphics.fill_rectangle_i(brush, 0, top, width, height);
}

struct Item {
  RECT rect{};
  std::string caption;
  int format = 0;
  HICON icon = nullptr;
};

// Item i counts from 0 here, as the header's messages do. If the item query fails, the result
// keeps its rectangle but has no caption or icon. An icon that is returned belongs to the caller,
// which must destroy it.
Item read_item(HWND header, HIMAGELIST images, int i) {
  Item item;
  SendMessageA(header, HDM_GETITEMRECT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&item.rect));
  char text[kCaptionBuffer] = {};
  HDITEMA data{};
  data.mask = HDI_WIDTH | HDI_TEXT | HDI_FORMAT | HDI_LPARAM | HDI_BITMAP | HDI_IMAGE;
  data.pszText = text;
  data.cchTextMax = static_cast<int>(sizeof text);
  if (SendMessageA(header, HDM_GETITEMA, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&data))) {
    // Guarantees a terminator for a caption that fills the buffer, so at most 259 characters are
    // kept.
    text[sizeof text - 1] = '\0';
    item.caption = text;
    item.format = data.fmt;
    if ((data.fmt & HDF_IMAGE) && images) item.icon = ImageList_GetIcon(images, data.iImage, ILD_TRANSPARENT);
  }
  return item;
}

// Draws one item into its tile, whose left edge is the item's own, so x counts from 0 whatever the
// item's place in the header. The index counts from 1, like the hot_item and pressed_item it is
// compared with.
void draw_tile(GdipGraphics& graphics, const HeaderSkinRecord& r, const Item& item, int index, int margin,
               int painted_width) {
  const int T = item.rect.top, w = item.rect.right - item.rect.left, h = item.rect.bottom - item.rect.top;
  GdipSolidBrush wash;
  // With transparent controls on, the white is laid at control_wash_alpha over the background
  // already in the tile; otherwise it is opaque and hides that background.
  if (wash.create(bn::skin::transparent_controls_enabled ? argb(kWhite, bn::skin::control_wash_alpha) : argb(kWhite)))
    graphics.fill_rectangle_i(wash, 0, T, painted_width, h);
  const std::vector<TileFill> fills = header_tile_fills(r.buttons != 0, r.hovered && r.hot_item == index,
                                                        r.pressed_item == index, bn::skin::theme_colour);
  // Only the first fill spans the painted width; the later ones stop at the item's real width.
  // With an item 80 wide painted 120 wide, the first covers 120 pixels and the rest 80.
  for (std::size_t f = 0; f < fills.size(); ++f) fill_gradient(graphics, fills[f], T, f == 0 ? painted_width : w, h);
  GdipLinearGradientBrush divider_brush;
  GdipPen divider;
  // The divider stands in the item's last pixel column, x = 79 for a width of 80, even when the
  // tile is painted wider.
  const auto x = static_cast<float>(w - 1);
  if (divider_brush.create({x, static_cast<float>(T)}, {x, static_cast<float>(T + h)}, argb(kBlack, 60),
                           argb(kWhite, 50)) &&
      divider.create_from_brush(divider_brush, 1.0f))
    graphics.draw_line(divider, x, static_cast<float>(T), x, static_cast<float>(T + h));

  // Stays 0 without an icon, or when it cannot be converted, so the caption then starts at left
  // itself.
  int iw = 0, ih = 0;
  GdipBitmap icon;
  if (item.icon && icon.create_from_hicon(item.icon)) {
    iw = icon.get_width();
    ih = icon.get_height();
  }
  const int tw = measure_text_width(item.caption, r.font_name, r.font_size, r.font_style);
  const int left = header_icon_x(item.format, w, iw, margin, tw);
  // Centred vertically: a 16-pixel icon in a 24-pixel item starts at 4.
  if (iw) graphics.draw_image_i(icon, left, (h - ih) / 2);
  GdipFont font;
  GdipSolidBrush black;
  GdipStringFormat format;
  // The caption is drawn only if every object was made. Its box leaves out the icon and a margin
  // on both sides: width 100, icon 16 and margin 6 leave 72 pixels, and longer text ends in an
  // ellipsis.
  if (!item.caption.empty() && font.create_from_name(r.font_name, static_cast<float>(r.font_size), r.font_style) &&
      black.create(argb(kBlack, 255)) && format.create() && format.set_trimming(kTrimmingEllipsisCharacter))
    graphics.draw_string(
        item.caption, font, black,
        {static_cast<float>(left + iw), 0, static_cast<float>(w - iw - 2 * margin), static_cast<float>(h)}, format);
}

}  // namespace

void install_headers(int window_index, HWND parent) {
  if (!bn::skin::skin_children_enabled || !parent || !bn::skin::window_record(window_index)) return;
  // FindWindowExA walks direct children only, so headers inside list views need the second loop.
  // The property check skips a header already subclassed; registering it again would take a slot
  // and record header_proc as its own old procedure.
  for (HWND header = FindWindowExA(parent, nullptr, WC_HEADERA, nullptr); header;
       header = FindWindowExA(parent, header, WC_HEADERA, nullptr))
    if (!bn::win32::window_property(header, bn::skin::kReplacedProcProperty)) register_header(window_index, header);
  for (HWND list = FindWindowExA(parent, nullptr, WC_LISTVIEWA, nullptr); list;
       list = FindWindowExA(parent, list, WC_LISTVIEWA, nullptr)) {
    const HWND header = FindWindowExA(list, nullptr, WC_HEADERA, nullptr);
    if (header && !bn::win32::window_property(header, bn::skin::kReplacedProcProperty))
      register_header(window_index, header);
  }
}

// Asks the header for its item rectangles at each call, so resized columns are hit correctly. An
// unknown window, record or header gives 0.
int header_hit_item(int window_index, int record_index, LPARAM lparam) {
  const SkinWindowRecord* window = bn::skin::window_record(window_index);
  if (!window || record_index < 1 || record_index > static_cast<int>(window->header_records.size())) return 0;
  const HWND header = window->header_records[static_cast<std::size_t>(record_index) - 1].hwnd;
  if (!header) return 0;
  const int count = static_cast<int>(SendMessageA(header, HDM_GETITEMCOUNT, 0, 0));
  std::vector<ItemSpan> spans;
  for (int i = 0; i < count; ++i) {
    RECT r{};
    SendMessageA(header, HDM_GETITEMRECT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&r));
    spans.push_back({r.left, r.right});
  }
  // The low word is signed: while the mouse is captured, x can lie left of the header, and 0xFFFB
  // must read as -5, not 65531.
  return header_item_at(spans, static_cast<short>(LOWORD(lparam)));
}

// Composes each item in a tile that starts as the background behind it, copies the tile to the
// target or to the header's own DC, and at the end passes the result on to the control canvas
// once.
void paint_header(int window_index, int record_index, HDC target) {
  const SkinWindowRecord* window = bn::skin::window_record(window_index);
  if (!window || record_index < 1 || record_index > static_cast<int>(window->header_records.size())) return;
  // A copy, not a reference: the messages sent below can run code that changes header_records and
  // would leave a reference dangling.
  const HeaderSkinRecord record = window->header_records[static_cast<std::size_t>(record_index) - 1];
  const HWND header = record.hwnd;
  if (!header || !IsWindow(header)) return;
  const int count = static_cast<int>(SendMessageA(header, HDM_GETITEMCOUNT, 0, 0));
  if (count <= 0) return;  // no items: no DC taken, nothing drawn
  const int margin = static_cast<int>(SendMessageA(header, HDM_GETBITMAPMARGIN, 0, 0));
  const int client_right = list_view_client_right(header);
  HDC dc = target;
  std::optional<bn::win32::WindowDc> taken;  // the header's own DC when none was given
  for (int i = 1; i <= count; ++i) {
    const Item item = read_item(header, record.image_list, i - 1);
    const int L = item.rect.left, T = item.rect.top;
    const int w = item.rect.right - item.rect.left, h = item.rect.bottom - item.rect.top;
    // Only the last item of a header inside a list view has a client edge to be measured against;
    // the last argument is -1 for a standalone header.
    const int pw = header_painted_width(i == count, client_right >= 0, L, w, client_right);
    const HDC tile = background_dc(header, {L, T, L + pw, T + h});
    if (tile) {
      {
        // The inner block ends the GDI+ graphics before BitBlt reads the tile, so drawing still
        // batched in it is flushed first.
        GdipGraphics graphics;
        if (graphics.create_from_hdc(tile)) draw_tile(graphics, record, item, i, margin, pw);
      }
      // Taken at the first finished tile and held by the optional until the function returns,
      // because blit_to_canvas still needs it after the loop.
      if (!dc) dc = taken.emplace(header).get();
      if (dc) BitBlt(dc, L, T, pw, h, tile, 0, 0, SRCCOPY);
      bn::skin::delete_memory_dc(tile);
    }
    // Outside the tile test, so the icon is freed even when no tile could be made.
    if (item.icon) DestroyIcon(item.icon);
  }
  // Still null when no target was given and no tile succeeded: there is no image to pass on.
  if (!dc) return;
  blit_to_canvas(header, dc);
}

namespace {

// Widths measured before, by text and font: a header measured its captions again at every
// paint, making a GDI+ font each time. Holds plain numbers only, a few hundred at most.
struct MeasuredWidth {
  std::string text, font_name;
  int font_size = 0, font_style = 0, width = 0;
};
std::vector<MeasuredWidth>& measured_widths() {
  static std::vector<MeasuredWidth> widths;
  return widths;
}
constexpr std::size_t kMeasuredWidthsKept = 256;

// 0 when it could not be measured (no GDI+ yet, no such font): not kept.
int measure_afresh(const std::string& text, const std::string& font_name, int font_size, int font_style) {
  // A memory DC is enough for measuring, so no window is needed.
  bn::win32::MemoryDc dc;
  GdipGraphics graphics;
  GdipFont font;
  bn::gdiplus::RectF bounds{};
  if (!dc || !graphics.create_from_hdc(dc) ||
      !font.create_from_name(font_name, static_cast<float>(font_size), font_style) ||
      !graphics.measure_string(text, font, {0, 0, 0, 0}, {}, bounds))
    return 0;
  // Truncates and adds one, so 43.7 becomes 44 and an empty text gives 1. A successful measure is
  // therefore never 0, which leaves 0 free to mean failure.
  return static_cast<int>(bounds.width) + 1;
}

}  // namespace

int measure_text_width(const std::string& text, const std::string& font_name, int font_size, int font_style) {
  std::vector<MeasuredWidth>& widths = measured_widths();
  // All four values must match; the numbers are compared first, as they are cheaper than the
  // strings.
  for (const MeasuredWidth& m : widths)
    if (m.font_size == font_size && m.font_style == font_style && m.text == text && m.font_name == font_name)
      return m.width;
  const int width = measure_afresh(text, font_name, font_size, font_style);
  // A failure yields a usable width of 1 but is not stored, so the next paint measures again.
  if (width == 0) return 1;
  // A full list is emptied whole instead of dropping single entries; the captions in use come back
  // at the next paint.
  if (widths.size() >= kMeasuredWidthsKept) widths.clear();
  widths.push_back({text, font_name, font_size, font_style, width});
  return width;
}

// Mouse messages update the record and then still reach the replaced procedure, which keeps the
// header's native clicks and column dragging working. Painting and erasing end here.
LRESULT CALLBACK header_proc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
  // Only the mouse's messages read the records (window properties, each a round trip to the
  // window server under Wine): the list view asks its header something for every cell it is given.
  const bool mouse = message == WM_MOUSEMOVE || message == WM_MOUSELEAVE || message == WM_LBUTTONDOWN ||
                     message == WM_LBUTTONUP;
  HeaderSkinRecord* record = mouse ? header_record(hwnd) : nullptr;
  SkinWindowRecord* window = mouse ? bn::skin::window_record(owning_window_of(hwnd)) : nullptr;
  switch (message) {
    case WM_MOUSEMOVE: {
      if (!record || !window) break;
      // Leave tracking ends once WM_MOUSELEAVE has been delivered, so it is requested again at
      // each move.
      TRACKMOUSEEVENT track{};
      track.cbSize = sizeof track;
      track.dwFlags = TME_LEAVE;
      track.hwndTrack = hwnd;
      TrackMouseEvent(&track);
      const int position = record_position_of(hwnd);
      window->hover_current_index = position;
      window->hovered_control_kind = ControlHoverKind::header;
      HeaderState state = state_of(*record);
      // The transition reports whether anything visible changed, so moving within the same item
      // need not redraw the header.
      const bool paint = header_mouse_move(state, header_hit_item(owning_window_of(hwnd), position, lparam));
      store(*record, state);
      window->hover_painted_index = window->hover_current_index;
      if (paint) repaint(hwnd);
      break;
    }
    case WM_MOUSELEAVE:
      if (!record || !window) break;
      window->hover_painted_index = 0;
      {
        HeaderState state = state_of(*record);
        header_mouse_leave(state);
        store(*record, state);
      }
      repaint(hwnd);
      break;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
      if (record) {
        // Only the state changes here; no repaint is made, so the press shows when the header is
        // next painted.
        HeaderState state = state_of(*record);
        if (message == WM_LBUTTONDOWN)
          header_button_down(state);
        else
          header_button_up(state);
        store(*record, state);
      }
      break;
    case WM_PAINT: {
      PAINTSTRUCT paint;
      // Called to validate the update region, without which WM_PAINT would keep coming. Its DC is
      // not used: paint_header takes its own and draws all items.
      BeginPaint(hwnd, &paint);
      repaint(hwnd);
      EndPaint(hwnd, &paint);
      return 0;
    }
    case WM_MOVE:
      // The tiles contain what lies behind the header, so a new position needs a new composition.
      repaint(hwnd);
      break;
    case WM_ERASEBKGND:
      SetBkMode(reinterpret_cast<HDC>(wparam), TRANSPARENT);
      // Nonzero tells Windows the background is done, so no class brush is painted before the
      // tiles.
      return 1;
    default:
      // The image list belongs to whoever set it (a list view destroys its own): never
      // destroyed here.
      break;
  }
  return forward_to_replaced(hwnd, message, wparam, lparam, false);
}

}  // namespace bn::skin_controls
