// The navigation bar on real windows: its window procedure (hover fading on a 20 ms timer
// whose id is the bar's window, press and click, page windows kept placed, teardown on
// WM_NCDESTROY), its painting into a cached image made from what lies behind the bar,
// and its pictures (from bytes, picture files and icon files, with grey versions for
// disabled items). The decisions come from custom_controls/nav_bar_logic.h; the methods
// the shell calls are IconNavBar's (custom_controls/controls.h).
//
//   nav_bar_object.attach(box, 80, 75, 0, 0, 255, 1);   // subclasses with nav_bar_wnd_proc
//   ... WM_PAINT: nav_bar_paint when dirty, else nav_bar_present
//   ... WM_NCDESTROY: nav_bar_detach (record, tooltip and docked pages go)
//
// Every routine takes the bar's window and acts only when its "Hw_lbID" names a record of
// that window; handlers run last, after the record was written, and the record is looked
// up again afterwards (a handler may destroy the bar). The cached image goes to the owning
// window's control canvas only when "Hw_FuID" names a skinned window. Windows build only;
// user-interface thread only.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "custom_controls/controls.h"
#include "gdiplus/gdiplus.h"

namespace bn::custom_controls {

inline constexpr const char* kIconFormat = "{B96B3CB5-0728-11D3-9D7B-0000F81EF32E}";

// The record of the bar window; null when "Hw_lbID" names none of this window.
NavBarRecord* nav_bar_record(HWND bar);

LRESULT CALLBACK nav_bar_wnd_proc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam);
// The item under the point packed in lParam (signed words); 0 when none or disabled.
int nav_bar_hit_test(HWND hwnd, LPARAM lparam);
void nav_bar_track_hot(HWND hwnd, LPARAM lparam);
void nav_bar_click(HWND hwnd, LPARAM lparam);
// Shows the cached image and hands it to the owning window's control canvas.
void nav_bar_present(HWND hwnd);
// Moves the page windows after the bar moved.
void nav_bar_place_pages(HWND hwnd);
// Gives the window its old procedure back and removes the record (tooltip window and
// docked pages included); later bars get their new positions. 1 when a record went.
int nav_bar_detach(HWND hwnd);
// Lays the items out and moves the tools of the tooltip with them.
void nav_bar_layout(HWND hwnd);
// Carries a decision out: the draws, the page to hide, the page to show, the timer and
// mouse tracking, then the handlers, each looked up again first.
void nav_bar_apply(HWND hwnd, const NavEffects& fx);
// Every page window of the bar leaves its host's docked list.
void undock_pages(HWND hwnd, const NavBarRecord& bar);

// Makes the page window a child of `parent` (no longer a popup).
void embed_page_window(HWND page, HWND parent);

// Full repaint into a new cached image, shown on `dc` (or the window's own DC).
void nav_bar_paint(HWND hwnd, HDC dc = nullptr);
void nav_bar_paint_separators(HWND hwnd, bn::gdiplus::GdipGraphics& graphics);
// One item into `graphics`; without graphics a standalone redraw of the item's area of the
// cached image, copied onto the window (nothing before the first full repaint).
void nav_bar_draw_item(HWND hwnd, int item, bn::gdiplus::GdipGraphics* graphics = nullptr, int hot = 0,
                       int pressed = 0, int alpha = 0);
void nav_bar_redraw_item(HWND hwnd, int item, int hot);

// --- Pictures -----------------------------------------------------------------------------
// The drop-down arrow, 7 x 5 PNG bytes.
const Bytes& nav_arrow_png();
// The icon file at its own size (the caller destroys it); null for a file that is no icon.
HICON load_icon_file(const std::string& file);
// Whether the file is an icon file: GDI+ reports the icon format, or its header says so.
bool is_icon_file(const std::string& file);
// PNG bytes of the icon after the pixel rule (greyed with `grey`); empty on failure.
Bytes icon_to_png_bytes(HICON icon, int grey);
// The bitmap greyed in place; false when it holds no picture.
bool grey_bitmap(bn::gdiplus::GdipBitmap& bitmap);
// PNG bytes of the greyed picture; empty when the bytes do not decode.
Bytes grey_image_bytes(const Bytes& bytes);

// The picture of an item as the painter draws it: a bitmap, or for an enabled item from
// an icon file, the icon (destroyed with the object).
struct ItemPicture {
  bn::gdiplus::GdipBitmap bitmap;
  HICON icon = nullptr;
  ItemPicture() = default;
  ItemPicture(const ItemPicture&) = delete;
  ItemPicture& operator=(const ItemPicture&) = delete;
  ~ItemPicture() {
    if (icon) DestroyIcon(icon);
  }
};
void load_item_picture(const NavItem& item, ItemPicture& picture);
// The bytes decoded once, as NavItem::decoded_bytes holds them (null for no bytes: the
// picture is then decoded when it is drawn).
std::shared_ptr<const void> decode_item_bytes(const Bytes& bytes);
// Decodes the pictures on a worker, each then handed to the first decode_item_bytes call
// with the same bytes instead of being decoded there: for pictures known before the bar
// that shows them is made. A later call drops what an earlier one left.
void decode_item_bytes_ahead(std::vector<Bytes> pictures);
// The bitmap decoded from the item's bytes, as
// load_item_picture would make it for the item enabled; null when the item has no bytes
// decoded ahead or takes its picture from a file.
const bn::gdiplus::GdipBitmap* decoded_picture(const NavItem& item);

}  // namespace bn::custom_controls
