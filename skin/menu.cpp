/*
 * Keeps the engine's owner-drawn popup menus and paints them. A menu's number is its place in one
 * shared list plus one, and items count from 1 in the same way, so the order of both lists must
 * match the numbers handed out. Building goes through create_popup_menu and add_menu_item, which
 * renumbers the items so that each one's id and data lead back to its record. When Windows asks
 * for a size or a picture, locate turns that id and data into a record, and the painters combine
 * the record's text and icon with the live menu's type and state.
 */
#include "skin/menu.h"

#include "gdiplus/gdiplus.h"
#include "platform/win32/gdi.h"
#include "skin/animation.h"
#include "skin/canvas.h"
#include "skin/drawing.h"
#include "skin/memory_dc.h"
#include "skin/menu_logic.h"
#include "skin/services.h"
#include "skin/subclass.h"
#include "skin/teardown.h"
#include "skin/window_record.h"

namespace bn::skin {

using namespace bn::gdiplus;

namespace {

// Shared by item_info and the insert in add_menu_item. It has neither MIIM_ID nor MIIM_DATA, so an
// inserted item gets both only from renumber_menu_items.
constexpr UINT kInfoMask = MIIM_STATE | MIIM_SUBMENU | MIIM_STRING | MIIM_BITMAP | MIIM_FTYPE;
constexpr Colorref kWhite = 0xFFFFFF, kBlack = 0, kDisabledText = 0x808080;
constexpr int kPictureAlpha = 200, kWashLeftAlpha = 220, kWashRightAlpha = 200;
constexpr int kColumnTintAlpha = 50, kColumnLeftAlpha = 150, kColumnRightAlpha = 20;
constexpr int kFrameDarkAlpha = 120, kFrameThemeAlpha = 50, kFrameLightAlpha = 250, kFrameCorner = 4;
constexpr int kSeparatorAlpha = 80, kSeparatorLightAlpha = 160;
constexpr int kHighlightAlpha = 80, kHighlightCorner = 5;

float f(int v) { return static_cast<float>(v); }

// Null for a number outside 1..size. The pointer leads into the vector, so it must not be kept
// across create_popup_menu, which may move the records.
EngineMenuRecord* menu_record(int menu) {
  auto& menus = engine_popup_menus();
  return menu >= 1 && menu <= static_cast<int>(menus.size()) ? &menus[menu - 1] : nullptr;
}

bool valid_item(const EngineMenuRecord& record, int item) {
  return item >= 1 && item <= static_cast<int>(record.items.size());
}

bool fill_solid(GdipGraphics& g, Argb colour, int x, int y, int w, int h) {
  GdipSolidBrush brush;
  return brush.create(colour) && g.fill_rectangle_i(brush, x, y, w, h);
}

// The gradient's line is level, so the colour changes from left to right only.
bool fill_horizontal(GdipGraphics& g, Argb left, Argb right, int x, int y, int w, int h) {
  GdipLinearGradientBrush brush;
  return brush.create({f(x), f(y)}, {f(x + w), f(y)}, left, right) && g.fill_rectangle_i(brush, x, y, w, h);
}

bool draw_line(GdipGraphics& g, Argb colour, int x1, int y1, int x2, int y2) {
  GdipPen pen;
  return pen.create(colour, 1) && g.draw_line_i(pen, x1, y1, x2, y2);
}

bool draw_picture(GdipGraphics& g, const Bytes& bytes, const Box& box) {
  GdipBitmap picture;
  return !bytes.empty() && picture.create_from_bytes(bytes) &&
         g.draw_image_rect_i(picture, box.x, box.y, box.width, box.height);
}

// -1 means the theme colour, looked up at each paint, so such a menu follows a change of theme the
// next time it is drawn.
Colorref highlight_of(const EngineMenuRecord& record) {
  return record.highlight_colour == -1 ? theme_colour : static_cast<Colorref>(record.highlight_colour);
}

// The item number an owner-drawn item carries: its data, or for a submenu item (whose data
// is its command id) the data's last three digits.
int item_number_of(ULONG_PTR data) {
  const auto value = static_cast<std::int64_t>(data);
  // The size of the value tells the two forms apart: 3 is item 3 itself, while 2003 goes through
  // item_of_id and also gives 3.
  return value >= 1000 ? item_of_id(value) : static_cast<int>(value);
}

// The menu and item an owner-drawn item names, both checked; false when it names none.
bool locate(UINT id, ULONG_PTR data, EngineMenuRecord*& record, int& item) {
  // Both outputs are written even when the result is false, and record may then be null, so
  // callers must test the result first.
  const int menu = menu_of_item(id, static_cast<std::int64_t>(data), static_cast<int>(engine_popup_menus().size()));
  record = menu_record(menu);
  item = item_number_of(data);
  return record && valid_item(*record, item);
}

// Reads by zero-based position, so item 1 is position 0. No text buffer is given; the text that
// gets drawn comes from the record.
bool item_info(const EngineMenuRecord& record, int item, MENUITEMINFOA& info) {
  info = {};
  info.cbSize = sizeof info;
  info.fMask = kInfoMask;
  return GetMenuItemInfoA(record.menu, static_cast<UINT>(item - 1), TRUE, &info) != 0;
}

void make_popup_translucent(HWND popup) {
  subclass(popup, menu_popup_proc, kReplacedProcProperty);
  // SetLayeredWindowAttributes works only on a window that already has the layered style, so this
  // comes first.
  set_layered_style(popup);
  SetLayeredWindowAttributes(popup, 0, kMenuPopupAlpha, LWA_ALPHA);
  RECT r{};
  GetWindowRect(popup, &r);
  // CreateRoundRectRgn leaves out its right and bottom edges, hence the extra pixel: a popup of
  // 200 x 100 needs 201 x 101.
  bn::win32::set_window_region(
      popup, CreateRoundRectRgn(0, 0, r.right - r.left + 1, r.bottom - r.top + 1, kMenuPopupCorner, kMenuPopupCorner));
}

}  // namespace

std::vector<EngineMenuRecord>& engine_popup_menus() {
  static std::vector<EngineMenuRecord> menus;
  return menus;
}

// Returns the new menu's number, which is the list's size after the push: 1 for the first menu. 0
// means that Windows made no menu.
int create_popup_menu(int item_width, int item_height) {
  const HMENU menu = CreatePopupMenu();
  if (!menu) return 0;
  EngineMenuRecord record;
  record.menu = menu;
  record.item_width = item_width;
  record.item_height = item_height;
  engine_popup_menus().push_back(std::move(record));
  return static_cast<int>(engine_popup_menus().size());
}

// Adds the item to the Windows menu first and to the record second. False means that neither list
// was changed.
bool add_menu_item(int menu, const std::string& text, const MenuItemOptions& options) {
  EngineMenuRecord* record = menu_record(menu);
  if (!record) return false;
  const int count = static_cast<int>(record->items.size());
  // With four items and no position given, the new one becomes item 5.
  const int position = options.position.value_or(count + 1);
  if (!valid_insert_position(position, count) || !menu_command_id(menu, position)) return false;
  const UINT type = MF_OWNERDRAW | (options.separator ? MF_SEPARATOR : 0);
  const UINT state = (options.disabled ? MF_GRAYED : 0) | (options.checked ? MF_CHECKED : 0);
  // A menu cannot open itself, and an unknown submenu number gives null; in both cases the item is
  // added as a plain one.
  const EngineMenuRecord* sub = options.submenu != menu ? menu_record(options.submenu) : nullptr;
  const HMENU submenu = sub ? sub->menu : nullptr;

  bool added = false;
  if (!options.position) {
    const auto id = static_cast<UINT_PTR>(menu_command_id(menu, position));
    // With MF_POPUP the id argument has to carry the submenu's handle, so the command id travels
    // as the item's data instead. A plain item has its id in the usual place and its position as
    // data. item_number_of undoes both forms.
    added = submenu ? AppendMenuA(record->menu, state | type | MF_POPUP, reinterpret_cast<UINT_PTR>(submenu),
                                  reinterpret_cast<LPCSTR>(id))
                    : AppendMenuA(record->menu, state | type, id, reinterpret_cast<LPCSTR>(UINT_PTR(position)));
  } else {
    MENUITEMINFOA info{};
    info.cbSize = sizeof info;
    info.fMask = kInfoMask | (options.checked ? MIIM_CHECKMARKS : 0);
    info.fType = type;
    info.fState = state;
    // dwTypeData wants a writable pointer, so the text is copied; the copy must live until
    // InsertMenuItemA returns.
    std::string copy = text;
    info.dwTypeData = copy.data();
    info.cch = static_cast<UINT>(copy.size() + 1);
    info.hSubMenu = submenu;
    added = InsertMenuItemA(record->menu, static_cast<UINT>(position - 1), TRUE, &info);
  }
  // The record grows only after Windows has accepted the item. Otherwise the two lists would go
  // out of step, and every later position would name the wrong item.
  if (!added) return false;
  record->items.insert(record->items.begin() + (position - 1),
                       EngineMenuItem{position, options.icon, text, submenu, "宋体", 0, 12, 0});
  // Needed after an insert, because the items behind the new one have moved up by one and still
  // carry their old numbers.
  renumber_menu_items(menu);
  return true;
}

// Writes a fresh id and data into every item of the Windows menu, by position, from the plan that
// renumber_plan makes. What the plan needs from the record is only which items open a submenu.
void renumber_menu_items(int menu) {
  EngineMenuRecord* record = menu_record(menu);
  if (!record) return;
  std::vector<bool> submenu_items;
  for (const EngineMenuItem& item : record->items) submenu_items.push_back(item.submenu != nullptr);
  const std::vector<RenumberedItem> plan = renumber_plan(menu, submenu_items);
  for (std::size_t k = 0; k < plan.size(); ++k) {
    const auto position = static_cast<UINT>(k);
    const UINT read = GetMenuState(record->menu, position, MF_BYPOSITION);
    // GetMenuState answers -1 for a position that the menu does not have; there are no flags to
    // carry over then.
    if (read == static_cast<UINT>(-1)) continue;
    const auto data = reinterpret_cast<LPCSTR>(static_cast<UINT_PTR>(plan[k].data));
    if (const HMENU submenu = record->items[k].submenu) {
      // ModifyMenuA replaces the item's flags as a whole, so the ones just read are passed back
      // in. For a submenu item GetMenuState also puts the submenu's item count in the high byte,
      // which is why renumber_flags is told the kind of item.
      ModifyMenuA(record->menu, position, renumber_flags(read, true) | MF_OWNERDRAW | MF_BYPOSITION | MF_POPUP,
                  reinterpret_cast<UINT_PTR>(submenu), data);
    } else {
      ModifyMenuA(record->menu, position, renumber_flags(read, false) | MF_OWNERDRAW | MF_BYPOSITION,
                  static_cast<UINT_PTR>(plan[k].id), data);
    }
  }
}

bool set_menu_callback(int menu, StoredHandler handler) {
  EngineMenuRecord* record = menu_record(menu);
  if (!record) return false;
  record->callback = std::move(handler);
  return true;
}

bool is_menu_item_checked(int menu, int item) {
  const EngineMenuRecord* record = menu_record(menu);
  if (!record || !valid_item(*record, item)) return false;
  const UINT state = GetMenuState(record->menu, static_cast<UINT>(item - 1), MF_BYPOSITION);
  // The check lives in the Windows menu, not in the record. -1 has every bit set, so without the
  // first test a failed read would count as checked.
  return state != static_cast<UINT>(-1) && (state & MF_CHECKED) != 0;
}

// True means that the menu and item exist; the answer of CheckMenuItem is not looked at.
bool set_menu_item_checked(int menu, int item, bool on) {
  const EngineMenuRecord* record = menu_record(menu);
  if (!record || !valid_item(*record, item)) return false;
  CheckMenuItem(record->menu, static_cast<UINT>(item - 1), MF_BYPOSITION | (on ? MF_CHECKED : MF_UNCHECKED));
  return true;
}

bool popup_engine_menu(int menu, HWND window, int x, int y) {
  const EngineMenuRecord* record = menu_record(menu);
  if (!record || !IsWindow(window)) return false;
  // A window without a menu gets an empty bar, and the property remembers the handle. Once SetMenu
  // succeeds the bar belongs to the window; if it fails, the bar has no owner and is destroyed
  // here.
  if (!GetMenu(window)) {
    const HMENU bar = CreateMenu();
    if (bar && SetMenu(window, bar))
      bn::win32::set_window_property(window, kMenuBarProperty, bar);
    else if (bar)
      DestroyMenu(bar);
  }
  const HMENU handle = record->menu;  // the list may grow while the menu is open
  // Returns after the menu has closed. Without TPM_RETURNCMD the result tells whether the call
  // worked, not which item was chosen; the choice reaches the window as a message.
  return TrackPopupMenu(handle, 0, x, y, 0, window, nullptr) != 0;
}

int find_engine_menu(HMENU menu) {
  const auto& menus = engine_popup_menus();
  if (!menu) return 0;
  for (std::size_t i = 0; i < menus.size(); ++i)
    if (menus[i].menu == menu) return static_cast<int>(i + 1);
  return 0;
}

// For an item that cannot be located or read, the structure is left as it came.
void measure_engine_menu_item(MEASUREITEMSTRUCT& item) {
  EngineMenuRecord* record = nullptr;
  int number = 0;
  if (!locate(item.itemID, item.itemData, record, number)) return;
  MENUITEMINFOA info{};
  if (!item_info(*record, number, info)) return;
  const ItemSize size = menu_item_size((info.fType & MFT_SEPARATOR) != 0, record->item_width, record->item_height);
  item.itemWidth = static_cast<UINT>(size.width);
  item.itemHeight = static_cast<UINT>(size.height);
}

// The handler gets the item number as its only argument, so it is not told which menu was used.
void run_engine_menu_handler(int menu, int item) {
  const EngineMenuRecord* record = menu_record(menu);
  if (!record || !valid_item(*record, item)) return;
  const StoredHandler handler = record->callback;  // the handler may add menus
  invoke_callback(handler, {item});
}

// Builds the item in an off-screen DC whose origin is the item's top left corner, then copies it
// to the popup in one step, so the layers never show one by one.
void paint_menu_item(int window_index, const DRAWITEMSTRUCT& item) {
  EngineMenuRecord* record = nullptr;
  int number = 0;
  if (!locate(item.itemID, item.itemData, record, number)) return;
  const HWND popup = WindowFromDC(item.hDC);
  // The property marks a popup that is already subclassed, so the alpha and the region are set
  // once per window and not with every item.
  if (popup && !bn::win32::window_property(popup, kReplacedProcProperty)) make_popup_translucent(popup);
  // Runs with every item, because menu_popup_proc swallows WM_NCPAINT and nothing else here draws
  // the frame.
  if (popup) paint_menu_background(popup);

  const int x = item.rcItem.left, y = item.rcItem.top;
  const int w = item.rcItem.right - item.rcItem.left, h = item.rcItem.bottom - item.rcItem.top;
  const RegisteredDc dc(w, h);
  if (!dc) return;
  const Colorref highlight = highlight_of(*record);
  {
    const SkinWindowRecord* owner = window_record(window_index);
    const bool picture = !skin_picture.empty() && owner && owner->canvas_dc;
    // The popup shows the part of the window's canvas that lies below the header: with a header of
    // 30, an item at y = 44 copies from y = 74.
    if (picture) BitBlt(dc, 0, 0, w, h, owner->canvas_dc, x, y + owner->header_height, SRCCOPY);
    // Goes out of scope before paint_menu_item_content opens its own graphics on the same DC and
    // before BitBlt reads the pixels.
    GdipGraphics g;
    if (g.create_from_hdc(dc)) {
      // Over a picture the colour is partly transparent and lets it show through; without one it
      // must be opaque to cover the new bitmap.
      fill_solid(g, argb(skin_background_colour, picture ? kPictureAlpha : kOpaque), 0, 0, w, h);
      fill_horizontal(g, argb(kWhite, kWashLeftAlpha), argb(kWhite, kWashRightAlpha), 0, 0, w, h);
      const Box column = menu_item_geometry(w, h).icon_column;
      fill_solid(g, argb(highlight, kColumnTintAlpha), column.x, column.y, column.width, column.height);
      fill_horizontal(g, argb(kWhite, kColumnLeftAlpha), argb(kWhite, kColumnRightAlpha), column.x, column.y,
                      column.width, column.height);
    }
  }
  paint_menu_item_content(item, dc);
  BitBlt(item.hDC, x, y, w, h, dc, 0, 0, SRCCOPY);
}

// Paints the whole popup off screen but copies only the part outside the client area, leaving the
// items alone.
void paint_menu_background(HWND popup) {
  RECT window{}, client{};
  if (!GetWindowRect(popup, &window) || !GetClientRect(popup, &client)) return;
  const int width = window.right - window.left, height = window.bottom - window.top;
  POINT origin{0, 0};
  ClientToScreen(popup, &origin);
  // Moves the client rectangle into window coordinates: with the window at x = 100 and the client
  // origin at 103, it starts at 3.
  OffsetRect(&client, origin.x - window.left, origin.y - window.top);
  const RegisteredDc dc(width, height);
  if (!dc) return;
  {
    GdipGraphics g;
    if (g.create_from_hdc(dc)) {
      fill_solid(g, argb(skin_background_colour), 0, 0, width, height);
      fill_horizontal(g, argb(kWhite, kWashLeftAlpha), argb(kWhite, kWashRightAlpha), 0, 0, width, height);
      GdipPath path;
      GdipPen dark, tint, light;
      // A one-pixel pen draws on the coordinate itself, so a popup 200 wide ends its frame at 199.
      // The dark line goes first and the theme colour tints it on the same path.
      if (path.create() && add_round_rect(path, 0, 0, f(width - 1), f(height - 1), kFrameCorner)) {
        if (dark.create(argb(kBlack, kFrameDarkAlpha), 1)) g.draw_path(dark, path);
        if (tint.create(argb(theme_colour, kFrameThemeAlpha), 1)) g.draw_path(tint, path);
      }
      // The light line lies one pixel inside the dark one: for a width of 200 it runs from 1 to 1
      // + 197 = 198.
      if (path.reset() && add_round_rect(path, 1, 1, f(width - 3), f(height - 3), kFrameCorner) &&
          light.create(argb(kWhite, kFrameLightAlpha), 1))
        g.draw_path(light, path);
    }
  }
  if (const bn::win32::WindowDc target(popup, GetWindowDC(popup)); target) {
    // A window DC covers the client area too; without this the copy would wipe out items already
    // painted.
    ExcludeClipRect(target, client.left, client.top, client.right, client.bottom);
    BitBlt(target, 0, 0, width, height, dc, 0, 0, SRCCOPY);
  }
}

// Draws relative to (0, 0), taking only the size from rcItem, so the DC must have the item's
// corner as its origin. It locates the item by itself and needs nothing from paint_menu_item but
// the prepared background.
void paint_menu_item_content(const DRAWITEMSTRUCT& item, HDC dc) {
  EngineMenuRecord* record = nullptr;
  int number = 0;
  if (!locate(item.itemID, item.itemData, record, number)) return;
  MENUITEMINFOA info{};
  if (!item_info(*record, number, info)) return;
  const EngineMenuItem& entry = record->items[number - 1];
  const int w = item.rcItem.right - item.rcItem.left, h = item.rcItem.bottom - item.rcItem.top;
  const MenuItemGeometry geometry = menu_item_geometry(w, h);
  GdipGraphics g;
  if (!g.create_from_hdc(dc)) return;
  if (info.fType & MFT_SEPARATOR) {
    const int y = geometry.separator_y, x1 = geometry.separator_x1, x2 = geometry.separator_x2;
    draw_line(g, argb(kBlack, kSeparatorAlpha), x1, y, x2, y);
    draw_line(g, argb(theme_colour, kSeparatorAlpha), x1, y, x2, y);
    // The light line one row below the two dark ones makes the separator look engraved. A
    // separator has no text or icon, so painting ends here.
    draw_line(g, argb(kWhite, kSeparatorLightAlpha), x1, y + 1, x2, y + 1);
    return;
  }
  const bool checked = (info.fState & MFS_CHECKED) != 0;
  if (checked) draw_picture(g, control_services().make_check_mark_image(), geometry.check);
  // Either sign is enough: the live menu's highlight or the selection that Windows reports with
  // this paint request.
  if ((info.fState & MFS_HILITE) || (item.itemState & ODS_SELECTED)) {
    const Box& b = geometry.highlight;
    const Argb colour = argb(highlight_of(*record), kHighlightAlpha);
    GdipPath path;
    GdipLinearGradientBrush brush;
    GdipPen pen;
    if (path.create() && add_round_rect(path, f(b.x), f(b.y), f(b.width), f(b.height), kHighlightCorner)) {
      // Both ends have the same colour, so the gradient gives an even tint.
      if (brush.create({0, 0}, {0, f(h)}, colour, colour)) g.fill_path(brush, path);
      if (pen.create(argb(kBlack, kHighlightAlpha), 1)) g.draw_path(pen, path);
    }
  }
  const bool disabled = (item.itemState & (ODS_DISABLED | ODS_GRAYED)) != 0;
  {
    GdipStringFormat format;
    GdipFont font;
    GdipSolidBrush ink;
    const Box& t = geometry.text;
    // Each object is made only if the one before succeeded, so a font that cannot be created
    // leaves out the text but not the icon below.
    if (format.create(0) && format.set_alignment(kStringAlignmentNear) &&
        format.set_line_alignment(kStringAlignmentCenter) &&
        font.create_from_name(entry.font_name, f(entry.font_size), entry.font_style) &&
        ink.create(argb(disabled ? kDisabledText : entry.text_colour)))
      g.draw_string(entry.text, font, ink, {f(t.x), f(t.y), f(t.width), f(t.height)}, format);
  }
  // The check mark takes the icon's place, so a checked item shows no icon.
  if (!checked) draw_picture(g, entry.icon, geometry.icon);
}

LRESULT CALLBACK menu_popup_proc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
  // Read before the property is removed below, because the last message still has to be passed on.
  const WNDPROC replaced = replaced_procedure(hwnd, kReplacedProcProperty);
  // The default frame would paint over the one from paint_menu_background.
  if (message == WM_NCPAINT) return 0;
  if (message == WM_NCDESTROY) {
    bn::win32::remove_window_property(hwnd, kReplacedProcProperty);
    unsubclass(hwnd, menu_popup_proc, replaced);
  }
  return call_replaced(replaced, menu_popup_proc, hwnd, message, wparam, lparam);
}

}  // namespace bn::skin
