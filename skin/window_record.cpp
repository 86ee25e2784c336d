/*
 * Keeps the one table of skinned windows and answers which record belongs to a window handle.
 * Positions are 1-based everywhere, so 0 is free to mean no record, and the other lookups and the
 * layouts rest on the range check in window_record. The layout routines read sizes and widths from
 * the record, hand them to the pure layout functions and write the resulting rectangles back. The
 * bottom bar must be built once before it is laid out again, since the second routine reuses the
 * height and items the first one stored.
 */
#include "skin/window_record.h"

#include <cmath>

#include "platform/win32/window.h"
#include "skin/pictures.h"

namespace bn::skin {

// Read at the moment a bar is laid out, so a new value moves existing bars only at their next
// layout.
int frame_border_width = 0;

namespace {

// Copies the embedded picture, so each button record owns its bytes and can be moved or freed with
// the window's record.
Bytes picture_bytes(EmbeddedPicture which) {
  const std::string_view png = embedded_picture(which);
  return Bytes(png.begin(), png.end());
}

TitleButtonRecord builtin_button(TitleButtonKind kind, EmbeddedPicture picture, const char* tip,
                                 int width = kTitleButtonWidth) {
  TitleButtonRecord button;
  button.width = width;
  button.kind = kind;
  button.image = picture_bytes(picture);
  button.tooltip_text = tip;
  return button;
}

// Widths keep item order, and a stretching item's -1 is passed on unchanged for layout_bar to
// resolve.
std::vector<int> item_widths(const SkinWindowRecord& record) {
  std::vector<int> widths;
  for (const StatusBarItem& item : record.bar_items) widths.push_back(item.width);
  return widths;
}

void apply_bar(SkinWindowRecord& record, const BarLayout& layout) {
  record.bar_rect = layout.bar;
  record.bar_item_rects = layout.items;
}

}  // namespace

std::vector<TitleButtonRecord> builtin_title_buttons(bool help, bool main_menu, bool minimise, bool maximise,
                                                     bool close) {
  std::vector<TitleButtonRecord> buttons;
  if (help) buttons.push_back(builtin_button(TitleButtonKind::help, EmbeddedPicture::help, "帮助"));
  if (main_menu) buttons.push_back(builtin_button(TitleButtonKind::main_menu, EmbeddedPicture::main_menu, "主菜单"));
  if (minimise) buttons.push_back(builtin_button(TitleButtonKind::minimise, EmbeddedPicture::minimise, "最小化"));
  if (maximise) {
    buttons.push_back(builtin_button(TitleButtonKind::maximise, EmbeddedPicture::maximise, "最大化"));
    // Applies to the button just appended, so it has to stay directly behind that push_back.
    buttons.back().restore_image = picture_bytes(EmbeddedPicture::restore);
  }
  if (close)
    buttons.push_back(builtin_button(TitleButtonKind::close, EmbeddedPicture::close, "关闭", kCloseButtonWidth));
  return buttons;
}

std::vector<SkinWindowRecord>& skin_window_table() {
  // Adding or removing a record can move the others, so a pointer taken from window_record must
  // not be kept across such a change.
  static std::vector<SkinWindowRecord> table;
  return table;
}

SkinWindowRecord* window_record(int window_index) {
  auto& table = skin_window_table();
  if (window_index < 1 || window_index > static_cast<int>(table.size())) return nullptr;
  return &table[static_cast<std::size_t>(window_index) - 1];
}

int window_index_of(HWND hwnd) {
  if (!hwnd) return 0;
  const int index = record_position(hwnd);
  const SkinWindowRecord* record = window_record(index);
  // The property may be a control's position in its own list. A button holding 2 finds record 2,
  // but that record names another window, so the answer is 0.
  return record && record->hwnd == hwnd ? index : 0;
}

int find_window_record(HWND hwnd) {
  if (!hwnd) return 0;
  // Walks the table instead of reading the property, so it also finds a window whose property is
  // not set.
  const auto& table = skin_window_table();
  for (std::size_t i = 0; i < table.size(); ++i)
    if (table[i].hwnd == hwnd) return static_cast<int>(i) + 1;
  return 0;
}

int find_container_record(int window_index, HWND container) {
  const SkinWindowRecord* record = window_record(window_index);
  if (!record || !container) return 0;
  for (std::size_t j = 0; j < record->container_records.size(); ++j)
    if (record->container_records[j].hwnd == container) return static_cast<int>(j) + 1;
  return 0;
}

int has_transparent_exstyle(HWND hwnd) {
  const LONG_PTR ex = GetWindowLongPtrA(hwnd, GWL_EXSTYLE);
  // Setting the bit changes nothing only when it was already set, which makes this a test for that
  // one style.
  return ex == (ex | WS_EX_TRANSPARENT) ? 1 : 0;
}

RECT rect_in_parent_client(HWND hwnd) {
  RECT rect{};
  if (find_window_record(hwnd)) return rect;
  const HWND parent = GetAncestor(hwnd, GA_PARENT);
  POINT origin{0, 0};
  ClientToScreen(parent, &origin);
  GetWindowRect(hwnd, &rect);
  // Both positions are in screen coordinates, so subtracting the parent's client origin converts
  // them. With the origin at (100, 80), a window at (110, 100)-(150, 120) becomes (10, 20)-(50,
  // 40).
  OffsetRect(&rect, -origin.x, -origin.y);
  return rect;
}

void layout_title_buttons(int window_index) {
  SkinWindowRecord* record = window_record(window_index);
  if (!record || !record->hwnd) return;
  std::vector<int> widths;
  for (const TitleButtonRecord& button : record->title_buttons) widths.push_back(button.width);
  // One width goes in per button, and the results are matched back to title_buttons by index, so
  // the order must not change in between.
  const TitleStripLayout layout =
      layout_title_strip(bn::win32::client_size(record->hwnd).cx, record->title_strip_width, record->title_strip_y, widths);
  record->title_strip_x = layout.strip_x;
  record->title_strip_height = kTitleStripHeight;
  for (std::size_t g = 0; g < layout.buttons.size(); ++g) {
    const Box& box = layout.buttons[g];
    TitleButtonRecord& button = record->title_buttons[g];
    button.rect = {static_cast<float>(box.x), static_cast<float>(box.y), static_cast<float>(box.width),
                   static_cast<float>(box.height)};
    const Edges& tool = layout.tools[g];
    // Tooltip tools count from 1 while the vectors count from 0, hence g + 1.
    record->tooltip.set_tool_rect(g + 1, RECT{tool.left, tool.top, tool.right, tool.bottom});
    record->tooltip.update_tool_text(g + 1, button.tooltip_text);
  }
}

void build_status_bar(int window_index, int height, const std::vector<StatusBarItem>& items, bool items_given) {
  SkinWindowRecord* record = window_record(window_index);
  if (!record) return;
  record->bar_height = height;
  // An empty list with items_given set stays empty; only a call without items gets the single
  // stretching default.
  record->bar_items = items_given ? items : std::vector<StatusBarItem>{StatusBarItem{}};
  const SIZE client = bn::win32::client_size(record->hwnd);
  apply_bar(*record, layout_bar(client.cx, client.cy, frame_border_width, height, item_widths(*record)));
}

void layout_status_bar(int window_index) {
  SkinWindowRecord* record = window_record(window_index);
  if (!record) return;
  const SIZE client = bn::win32::client_size(record->hwnd);
  // Taken before apply_bar overwrites bar_rect. If the bar was built at 24 and bar_height is later
  // 30, the bar is placed as for 30 but stays 24 high.
  const int height = record->bar_rect.height;
  BarLayout layout = layout_bar(client.cx, client.cy, frame_border_width, record->bar_height, item_widths(*record));
  // The bar keeps the height it was built with; its place follows bar_height.
  layout.bar.height = height;
  for (Box& item : layout.items) item.height = height;
  apply_bar(*record, layout);
}

}  // namespace bn::skin
