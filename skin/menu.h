// The engine's owner-drawn popup menus: a program-wide, 1-based list of menus that the
// engine measures and paints in the skin's look, whose commands the skinned window
// procedure hands to each menu's handler with the chosen item's number. Also the
// WM_DRAWITEM dispatcher of skinned windows and the skinned message box.
//
//   const int menu = bn::skin::create_popup_menu();          // 1, 2, ...
//   bn::skin::add_menu_item(menu, "帮助", {.icon = png});      // item 1: id menu * 1000 + 1
//   bn::skin::set_menu_callback(menu, [](auto args) { act(args[0]); return 0; });
//   bn::skin::popup_engine_menu(menu, skinned_window, x, y);  // modal until the menu closes
//
// Item k of menu n has the command id n followed by k in three digits and the item data k
// (a submenu item: the submenu's handle as id and the command id as data). Menus live until
// the program ends. A menu index outside 1..count, an item number outside 1..items or an
// insert position outside 1..items + 1 gives false and changes nothing; measuring and
// painting skip items that name no engine menu or item. Nothing throws. User-interface
// thread only.
#pragma once

#include <windows.h>

#include <optional>
#include <string>
#include <vector>

#include "skin/callback.h"
#include "skin/colour.h"
#include "skin/theme.h"

namespace bn::skin {

struct EngineMenuItem {
  int number = 0;  // its 1-based position when added
  Bytes icon;      // any picture GDI+ reads, drawn 16 x 16; empty: none
  std::string text;
  HMENU submenu = nullptr;
  std::string font_name = "宋体";
  Colorref text_colour = 0;
  int font_size = 12;
  int font_style = 0;
};

struct EngineMenuRecord {
  HMENU menu = nullptr;
  StoredHandler callback;
  int item_width = 150;
  int item_height = 22;
  std::int32_t highlight_colour = -1;  // -1: theme_colour
  std::vector<EngineMenuItem> items;
};

// The list itself (menu n is element n - 1).
std::vector<EngineMenuRecord>& engine_popup_menus();

// A new empty menu; its index (0 when CreatePopupMenu failed).
int create_popup_menu(int item_width = 150, int item_height = 22);

struct MenuItemOptions {
  Bytes icon;
  bool separator = false;
  bool disabled = false;
  bool checked = false;
  int submenu = 0;                 // a menu index; others are ignored
  std::optional<int> position;     // 1..items + 1; none: append
};
bool add_menu_item(int menu, const std::string& text, const MenuItemOptions& options = {});
// Gives every item the id and data of its current position.
void renumber_menu_items(int menu);
bool set_menu_callback(int menu, StoredHandler handler);
bool is_menu_item_checked(int menu, int item);
bool set_menu_item_checked(int menu, int item, bool on);
// Shows the menu at a screen point over `window` (which gets an empty menu bar, kept in
// its "Ck_cdjb", when it has none) and returns when it closes: whether it was shown.
bool popup_engine_menu(int menu, HWND window, int x, int y);
// Its menu index; 0 for a menu that is not the engine's.
int find_engine_menu(HMENU menu);

// What the skinned window procedure calls.
void measure_engine_menu_item(MEASUREITEMSTRUCT& item);
void run_engine_menu_handler(int menu, int item);

// The painters, over the owner's canvas.
void paint_menu_item(int window_index, const DRAWITEMSTRUCT& item);
void paint_menu_background(HWND popup);
void paint_menu_item_content(const DRAWITEMSTRUCT& item, HDC dc);
LRESULT CALLBACK menu_popup_proc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam);

}  // namespace bn::skin
