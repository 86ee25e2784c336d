// The decisions of the engine's owner-drawn popup menus and of the skinned message box,
// apart from the windows they act on: command ids and item data, the flags an item keeps
// when renumbered, item sizes and the places of an item's check, icon, text and separator
// lines; the box's hit test, its statics' kind and placement, the fade-in steps and the
// answer it returns. Portable (no windows.h); skin/menu.h and skin/message_box.h carry
// them out. Every function is total: any input gives a defined result.
//
//   menu_command_id(12, 7) == 12007;  menu_of_id(12007) == 12;  item_of_id(12007) == 7
#pragma once

#include <cstdint>
#include <vector>

#include "skin/geometry.h"

namespace bn::skin {

// --- Popup menus -----------------------------------------------------------------------------
inline constexpr int kMenuItemWidth = 150;
inline constexpr int kMenuItemHeight = 22;
inline constexpr int kMenuSeparatorHeight = 12;
inline constexpr int kMenuPopupAlpha = 240;
inline constexpr int kMenuPopupCorner = 3;

// Menu n's item k: the decimal text of n followed by k in three digits (n * 1000 + k for k
// up to 999); 0 for n < 1 or k outside 1..999.
std::int64_t menu_command_id(int menu, int item);
// The number without its last three decimal digits, and those digits (0 for ids below 1).
int menu_of_id(std::int64_t id);
int item_of_id(std::int64_t id);

// Which menu an owner-drawn item belongs to, from its id and item data: the id's menu when
// it names one of `menu_count` menus, else the data's when the data has more than three
// digits and names one; 0 for none.
int menu_of_item(std::int64_t id, std::int64_t data, int menu_count);

// An item's flags as read by GetMenuState kept for rewriting it: its state and type bits
// only. For a submenu item the second byte holds the submenu's item count, not flags, and
// only the low byte is kept (the caller adds MF_OWNERDRAW and MF_POPUP).
std::uint32_t renumber_flags(std::uint32_t menu_state, bool submenu);

// What renumbering gives each item of menu `menu`, in menu order (`submenu_items` says
// which items open a submenu): an ordinary item the command id of its position and the
// position as item data; a submenu item, whose id is its submenu's handle, the command id
// as item data (id 0 here).
struct RenumberedItem {
  std::int64_t id = 0;
  std::int64_t data = 0;
  bool operator==(const RenumberedItem&) const = default;
};
std::vector<RenumberedItem> renumber_plan(int menu, const std::vector<bool>& submenu_items);

// The positions an insert may name in a menu of `count` items: 1..count + 1.
bool valid_insert_position(int position, int count);

// A measured item: the menu's width; the separator height or the menu's item height.
struct ItemSize {
  int width = 0, height = 0;
  bool operator==(const ItemSize&) const = default;
};
ItemSize menu_item_size(bool separator, int item_width, int item_height);

// Where an item of w x h draws its parts, in the item's own coordinates.
struct MenuItemGeometry {
  Box check;      // the check picture, 14 x 14
  Box icon;       // the icon, 16 x 16
  Box text;       // the text's layout rectangle
  Box highlight;  // the rounded hover highlight
  Box icon_column;
  int separator_y = 0;  // the dark line; the light one is one pixel below
  int separator_x1 = 0, separator_x2 = 0;
};
MenuItemGeometry menu_item_geometry(int width, int height);

// --- Message box -----------------------------------------------------------------------------
inline constexpr int kBoxWidening = 6;
inline constexpr int kBoxCorner = 5;
inline constexpr int kBoxHeaderHeight = 25;
inline constexpr int kBoxCloseStripOffset = 36;  // the close zone starts this far from the right
inline constexpr int kBoxFinalAlpha = 240;

enum class BoxHit { client, caption, close };
// Where a screen point lies on a box with window rectangle `window` whose title strip
// starts `strip_x` from its left: the close zone (strip_x + left < x < right - 5 and
// top + 3 < y <= top + 20), the client area below the top 25 pixels, else the caption.
BoxHit box_hit_test(const Box& window, int strip_x, int x, int y);

enum class StaticKind : int { text = 1, bitmap = 2, icon = 3 };
enum class StaticPlacement : int { top_left = 0, bottom_right = 1, centred = 2, stretched = 3 };
struct StaticLook {
  StaticKind kind = StaticKind::text;
  StaticPlacement placement = StaticPlacement::top_left;
  bool operator==(const StaticLook&) const = default;
};
// A static's kind and (for pictures) placement from its window style.
StaticLook static_look(std::uint32_t style);

// One step of the fade-in: sleep, then set the alpha.
struct FadeStep {
  int sleep_ms = 0;
  int alpha = 0;
  bool operator==(const FadeStep&) const = default;
};
// The ten steps: 45, 40, ... 0 ms, alphas 24, 48, ... 240.
std::vector<FadeStep> fade_in_steps();

// The answer of a box from the id the system box returned: id - 1 (0 OK ... 6 No); -1 for
// a box that could not be shown (0, or -1 from a failed dialog).
int box_result(int id);

}  // namespace bn::skin
