// The shaped panel's record table lookup, attach and the operations on its settings,
// still pictures and texts.
#include <utility>

#include "custom_controls/shaped_panel.h"
#include "gdiplus/gdiplus.h"
#include "skin/subclass.h"
#include "skin/teardown.h"
#include "skin/theme.h"
#include "skin/window_record.h"
#include "skin_controls/edits_lists.h"
#include "skin_controls/services.h"

namespace bn::custom_controls {

namespace {

using bn::skin::kOwnerIndexProperty;

bool has_child_window(HWND hwnd) { return GetWindow(hwnd, GW_CHILD) != nullptr; }

// The picture's size, or 0 x 0 when GDI+ cannot read the bytes.
SIZE picture_size(const PanelBytes& bytes) {
  bn::gdiplus::GdipBitmap picture;
  if (bytes.empty() || !picture.load_from_bytes(bytes)) return {0, 0};
  return {picture.get_width(), picture.get_height()};
}

int measured_width(const PanelTextItem& item) {
  return bn::skin_controls::measure_text_width(item.text, item.font_name, item.font_size, item.font_style);
}

void place_text(PanelTextItem& item, int left, int top, std::optional<int> width, std::optional<int> height) {
  const TextBox b = text_box(left, top, width, height, width ? 0 : measured_width(item), item.font_size);
  item.box = RECT{b.left, b.top, b.right, b.bottom};
}

const PanelImageItem* image_item(HWND hwnd, int index) {
  const ShapedPanelRecord* p = shaped_panel_record(hwnd);
  if (!p || index < 1 || index > static_cast<int>(p->images.size())) return nullptr;
  return &p->images[static_cast<std::size_t>(index) - 1];
}

}  // namespace

ShapedPanelRecord* shaped_panel_record(HWND hwnd) {
  if (!hwnd) return nullptr;
  const int r = bn::skin::position_property(hwnd, kPanelIndexProperty);
  if (r < 1 || r > static_cast<int>(shaped_panel_records.size())) return nullptr;
  ShapedPanelRecord& record = shaped_panel_records[static_cast<std::size_t>(r) - 1];
  return record.hwnd == hwnd ? &record : nullptr;
}

int shaped_panel_attach(HWND window, int shape, int margin_side, int border, Colorref divider_colour,
                        const PanelBytes& background_image, int placement) {
  if (!window || !IsWindow(window)) return 0;
  for (const ShapedPanelRecord& existing : shaped_panel_records)
    if (existing.hwnd == window) return 0;  // a second subclassing would forward to itself
  RECT client{};
  GetClientRect(window, &client);
  const auto own_proc = bn::skin::current_procedure(window);

  ShapedPanelRecord record;
  record.hwnd = window;
  record.own_proc = own_proc;
  record.shape = shape;
  record.margin_side = margin_side;
  record.border = border;
  record.divider_colour = divider_colour;
  record.background_image = background_image;
  record.image_placement = placement;
  record.width = client.right;
  record.height = client.bottom;
  record.dirty = 1;
  record.shared = std::make_shared<PanelShared>();
  record.shared->width = client.right;
  record.shared->height = client.bottom;
  shaped_panel_records.push_back(std::move(record));
  const int position = static_cast<int>(shaped_panel_records.size());
  bn::skin::set_position_property(window, kOwnerIndexProperty, bn::skin_controls::owner_window_index(window));
  bn::skin::set_position_property(window, kPanelIndexProperty, position);

  // A panel hosting controls is their container; the container layer subclasses first,
  // so the panel forwards to it and it to the window's own procedure.
  if (has_child_window(window) && bn::skin::skin_children_enabled) {
    bn::skin_controls::install_container(window, 0, 0);
    bn::skin::set_position_property(window, kPanelHostProperty, 1);
    bn::win32::set_window_property(window, kPanelAncestorProperty, bn::skin_controls::find_draw_panel_owner(window));
  }
  const WNDPROC old_proc = bn::skin::subclass(window, shaped_panel_wnd_proc, kPanelProcProperty);
  if (ShapedPanelRecord* again = shaped_panel_record(window)) again->old_proc = old_proc;
  return position;
}

int shaped_panel_invalidate(HWND hwnd) {
  ShapedPanelRecord* p = shaped_panel_record(hwnd);
  if (!p) return 0;
  p->dirty = 1;
  InvalidateRect(hwnd, nullptr, FALSE);
  return 1;
}

// --- ShapedPanel's methods ---------------------------------------------------------------------
int ShapedPanel::attach(HWND window, int shape, int margin_side, int border, Colorref divider_colour,
                        const PanelBytes& background_image, int placement) {
  window_ = window;
  return shaped_panel_attach(window, shape, margin_side, border, divider_colour, background_image, placement);
}

int ShapedPanel::set_gradient(std::optional<int> mode, std::optional<Colorref> colour1, std::optional<int> alpha1,
                              std::optional<Colorref> colour2, std::optional<int> alpha2) {
  ShapedPanelRecord* p = shaped_panel_record(window_);
  if (!p) return 0;
  if (mode) p->gradient_mode = *mode;
  if (colour1) p->gradient_colour1 = *colour1;
  if (alpha1) p->gradient_alpha1 = low_byte_alpha(*alpha1);
  if (colour2) p->gradient_colour2 = *colour2;
  if (alpha2) p->gradient_alpha2 = low_byte_alpha(*alpha2);
  return 1;
}

int ShapedPanel::set_margin(int side, int size, Colorref shade_colour, int shade_alpha) {
  ShapedPanelRecord* p = shaped_panel_record(window_);
  if (!p) return 0;
  p->margin_side = side;
  p->margin_size = size;
  p->shade_colour = shade_colour;
  p->shade_alpha = shade_alpha;
  return shaped_panel_invalidate(window_);
}

int ShapedPanel::redraw() { return shaped_panel_invalidate(window_); }

int ShapedPanel::set_border(std::optional<Colorref> colour, std::optional<int> alpha) {
  ShapedPanelRecord* p = shaped_panel_record(window_);
  if (!p) return 0;
  if (colour) p->border_colour = *colour;
  if (alpha) p->border_alpha = *alpha;
  return 1;
}

int ShapedPanel::set_mouse_enter_handler(StoredHandler handler) {
  ShapedPanelRecord* p = shaped_panel_record(window_);
  if (!p) return 0;
  p->enter_handler = std::move(handler);
  return 1;
}

int ShapedPanel::set_mouse_leave_handler(StoredHandler handler) {
  ShapedPanelRecord* p = shaped_panel_record(window_);
  if (!p) return 0;
  p->leave_handler = std::move(handler);
  return 1;
}

int ShapedPanel::set_background_image(const PanelBytes& image, int placement) {
  ShapedPanelRecord* p = shaped_panel_record(window_);
  if (!p) return 0;
  p->background_image = image;
  p->image_placement = placement;
  return shaped_panel_invalidate(window_);
}

int ShapedPanel::add_image(const PanelBytes& image, int x, int y, std::optional<int> width,
                           std::optional<int> height, int draw_now) {
  ShapedPanelRecord* p = shaped_panel_record(window_);
  if (!p || image.empty()) return 0;
  const SIZE size = (width && height) ? SIZE{0, 0} : picture_size(image);
  p->images.push_back(PanelImageItem{image, x, y, width.value_or(size.cx), height.value_or(size.cy)});
  const int n = static_cast<int>(p->images.size());
  if (draw_now) shaped_panel_draw_image(window_, n, nullptr);
  return n;
}

int ShapedPanel::redraw_image(int index) {
  if (!image_item(window_, index)) return 0;
  shaped_panel_draw_image(window_, index, nullptr);
  return 1;
}

int ShapedPanel::set_image(int index, std::optional<PanelBytes> image, std::optional<int> x, std::optional<int> y,
                           std::optional<int> width, std::optional<int> height) {
  const PanelImageItem* item = image_item(window_, index);
  if (!item) return 0;
  shaped_panel_restore_rect(window_, RECT{item->x, item->y, item->x + item->width, item->y + item->height}, true);
  ShapedPanelRecord* p = shaped_panel_record(window_);
  if (!p) return 0;
  PanelImageItem& it = p->images[static_cast<std::size_t>(index) - 1];
  if (image) it.image = std::move(*image);
  if (x) it.x = *x;
  if (y) it.y = *y;
  if (width) it.width = *width;
  if (height) it.height = *height;
  shaped_panel_draw_image(window_, index, nullptr);
  return 1;
}

int ShapedPanel::get_image_count() const {
  const ShapedPanelRecord* p = shaped_panel_record(window_);
  return p ? static_cast<int>(p->images.size()) : -1;
}

int ShapedPanel::add_text(const std::string& text, const PanelTextArgs& a) {
  ShapedPanelRecord* p = shaped_panel_record(window_);
  if (!p) return -1;
  PanelTextItem item;
  item.text = text;
  if (a.font_name) item.font_name = *a.font_name;
  if (a.font_size) item.font_size = *a.font_size;
  if (a.colour) item.colour = *a.colour;
  if (a.font_style) item.font_style = *a.font_style;
  if (a.alignment) item.alignment = *a.alignment;
  if (a.line_alignment) item.line_alignment = *a.line_alignment;
  if (a.glow) item.glow = *a.glow;
  if (a.effect_colour) item.effect_colour = *a.effect_colour;
  if (a.outline) item.outline = *a.outline;
  if (a.wrap) item.wrap = *a.wrap;
  if (a.trimming) item.trimming = *a.trimming;
  place_text(item, a.x.value_or(0), a.y.value_or(0), a.width, a.height);
  p->texts.push_back(std::move(item));
  return static_cast<int>(p->texts.size());
}

int ShapedPanel::get_text_count() const {
  const ShapedPanelRecord* p = shaped_panel_record(window_);
  return p ? static_cast<int>(p->texts.size()) : -1;
}

std::string ShapedPanel::get_text(int index) const {
  const ShapedPanelRecord* p = shaped_panel_record(window_);
  if (!p || index < 1 || index > static_cast<int>(p->texts.size())) return {};
  return p->texts[static_cast<std::size_t>(index) - 1].text;
}

int ShapedPanel::redraw_text(int index) {
  const ShapedPanelRecord* p = shaped_panel_record(window_);
  if (!p || index < 1 || index > static_cast<int>(p->texts.size())) return 0;
  shaped_panel_draw_text(window_, index, nullptr);
  return 1;
}

int ShapedPanel::set_text(int index, std::optional<std::string> text, const PanelTextArgs& a) {
  ShapedPanelRecord* p = shaped_panel_record(window_);
  if (!p || index < 1 || index > static_cast<int>(p->texts.size())) return 0;
  const RECT old = p->texts[static_cast<std::size_t>(index) - 1].box;
  shaped_panel_restore_rect(window_, old, true);
  p = shaped_panel_record(window_);
  if (!p) return 0;
  PanelTextItem& item = p->texts[static_cast<std::size_t>(index) - 1];
  if (text) item.text = std::move(*text);
  if (a.font_name) item.font_name = *a.font_name;
  if (a.font_size) item.font_size = *a.font_size;
  if (a.colour) item.colour = *a.colour;
  if (a.font_style) item.font_style = *a.font_style;
  place_text(item, a.x.value_or(old.left), a.y.value_or(old.top), a.width, a.height);
  if (a.alignment) item.alignment = *a.alignment;
  if (a.line_alignment) item.line_alignment = *a.line_alignment;
  if (a.glow) item.glow = *a.glow;
  if (a.effect_colour) item.effect_colour = *a.effect_colour;
  if (a.outline) item.outline = *a.outline;
  shaped_panel_draw_text(window_, index, nullptr);
  return 1;
}

int ShapedPanel::get_image_x(int index) const {
  const PanelImageItem* item = image_item(window_, index);
  return item ? item->x : 0;
}

int ShapedPanel::get_image_y(int index) const {
  const PanelImageItem* item = image_item(window_, index);
  return item ? item->y : 0;
}

int ShapedPanel::get_image_width(int index) const {
  const PanelImageItem* item = image_item(window_, index);
  return item ? item->width : 0;
}

int ShapedPanel::get_image_height(int index) const {
  const PanelImageItem* item = image_item(window_, index);
  return item ? item->height : 0;
}

HDC ShapedPanel::get_memory_dc() const {
  const ShapedPanelRecord* p = shaped_panel_record(window_);
  return p ? p->cache_dc.get() : nullptr;
}

}  // namespace bn::custom_controls
