/*
 * Turns menu, item and box numbers into ids, rectangles, hit results and timings by plain
 * arithmetic, keeping no state between calls. Command ids are built by menu_command_id and split
 * by menu_of_id and item_of_id; menu_of_item and renumber_plan rest on the same base of 1000, so
 * encoder and decoders must change together. The rest derives places from a width and height or
 * reads style bits, and leaves the window calls to its callers.
 */
#include "skin/menu_logic.h"

namespace bn::skin {

namespace {

constexpr std::int64_t kItemDigits = 1000;
// An item number must fit the three decimal digits below the menu number: item 1000 of menu 1
// would give 2000, which reads back as menu 2, item 0.
constexpr int kMaxItem = 999;

constexpr int kCheckSize = 14, kCheckX = 3;
constexpr int kIconSize = 16, kIconX = 2;
constexpr int kTextX = 22, kTextY = 2;
constexpr int kIconColumnWidth = 20;
constexpr int kSeparatorRightMargin = 4;
constexpr int kHighlightX = 2, kHighlightInset = 4;

constexpr std::uint32_t kLowByte = 0xFF;
constexpr std::uint32_t kFlagBits = 0xFFFF;

bool names_menu(int menu, int menu_count) { return menu >= 1 && menu <= menu_count; }

}  // namespace

std::int64_t menu_command_id(int menu, int item) {
  if (menu < 1 || item < 1 || item > kMaxItem) return 0;
  // Widened before the multiplication, so a large menu number cannot overflow an int.
  return static_cast<std::int64_t>(menu) * kItemDigits + item;
}

int menu_of_id(std::int64_t id) { return id < 1 ? 0 : static_cast<int>(id / kItemDigits); }
int item_of_id(std::int64_t id) { return id < 1 ? 0 : static_cast<int>(id % kItemDigits); }

// With three menus, id 2005 gives menu 2 at once. Id 7005000 would be menu 7005, which is out of
// range, so data 2005 decides and gives 2; data 5 is a bare position and gives 0.
int menu_of_item(std::int64_t id, std::int64_t data, int menu_count) {
  if (const int menu = menu_of_id(id); names_menu(menu, menu_count)) return menu;
  if (data < kItemDigits) return 0;
  const int menu = menu_of_id(data);
  return names_menu(menu, menu_count) ? menu : 0;
}

std::uint32_t renumber_flags(std::uint32_t menu_state, bool submenu) {
  // For a submenu of three items the state 0x0310 becomes 0x10. Left in, the count would be taken
  // for flag bits when the item is rewritten.
  return menu_state & (submenu ? kLowByte : kFlagBits);
}

std::vector<RenumberedItem> renumber_plan(int menu, const std::vector<bool>& submenu_items) {
  std::vector<RenumberedItem> plan;
  for (std::size_t k = 1; k <= submenu_items.size(); ++k) {
    const std::int64_t id = menu_command_id(menu, static_cast<int>(k));
    plan.push_back(submenu_items[k - 1] ? RenumberedItem{0, id} : RenumberedItem{id, static_cast<std::int64_t>(k)});
  }
  return plan;
}

bool valid_insert_position(int position, int count) { return position >= 1 && position <= count + 1; }

ItemSize menu_item_size(bool separator, int item_width, int item_height) {
  return {item_width, separator ? kMenuSeparatorHeight : item_height};
}

MenuItemGeometry menu_item_geometry(int width, int height) {
  MenuItemGeometry g;
  // An item 150 x 22 gets its check at y 4, its icon at y 3, text 128 wide and a highlight 146 x
  // 21. A separator 12 high has its line at y 6, from x 22 to 146.
  g.check = {kCheckX, (height - kCheckSize) / 2, kCheckSize, kCheckSize};
  g.icon = {kIconX, (height - kIconSize) / 2, kIconSize, kIconSize};
  g.text = {kTextX, kTextY, width - kTextX, height};
  g.highlight = {kHighlightX, 0, width - kHighlightInset, height - 1};
  g.icon_column = {0, 0, kIconColumnWidth, height};
  g.separator_y = height / 2;
  g.separator_x1 = kTextX;
  g.separator_x2 = width - kSeparatorRightMargin;
  return g;
}

BoxHit box_hit_test(const Box& window, int strip_x, int x, int y) {
  constexpr int kCloseRightMargin = 5, kCloseTop = 3, kCloseBottom = 20;
  const int right = window.x + window.width;
  // Tested first, because the close zone lies inside the header that would otherwise count as
  // caption. For a box at (100, 50), 300 wide, with strip_x 264, it covers x 365 to 394 and y 54
  // to 70.
  if (x > window.x + strip_x && x < right - kCloseRightMargin && y > window.y + kCloseTop &&
      y <= window.y + kCloseBottom)
    return BoxHit::close;
  return y > window.y + kBoxHeaderHeight ? BoxHit::client : BoxHit::caption;
}

StaticLook static_look(std::uint32_t style) {
  constexpr std::uint32_t kIconBits = 0x3, kBitmapBits = 0xE;
  constexpr std::uint32_t kCentreImage = 0x200, kRealSizeControl = 0x40, kRightJust = 0x400;
  StaticLook look;
  // Whole masks are compared, not single bits: 0xE has low bits 2, fails the icon test and is a
  // bitmap, while 0xD passes neither and stays text.
  if ((style & kIconBits) == kIconBits)
    look.kind = StaticKind::icon;
  else if ((style & kBitmapBits) == kBitmapBits)
    look.kind = StaticKind::bitmap;
  else
    return look;
  // The first matching bit wins, so a centred picture is not stretched even when both bits are
  // set.
  if (style & kCentreImage)
    look.placement = StaticPlacement::centred;
  else if (style & kRealSizeControl)
    look.placement = StaticPlacement::stretched;
  else if (style & kRightJust)
    look.placement = StaticPlacement::bottom_right;
  return look;
}

std::vector<FadeStep> fade_in_steps() {
  constexpr int kSteps = 10, kFirstSleep = 50, kSleepStep = 5, kAlphaStep = 24;
  std::vector<FadeStep> steps;
  for (int i = 1; i <= kSteps; ++i) steps.push_back({kFirstSleep - kSleepStep * i, kAlphaStep * i});
  return steps;
}

int box_result(int id) { return id < 1 ? -1 : id - 1; }

}  // namespace bn::skin
