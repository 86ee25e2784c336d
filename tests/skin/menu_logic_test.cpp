// The popup menus' and the message box's decisions: command ids both ways, the item an
// owner-drawn id belongs to, renumbered flags, insert positions, item sizes and places,
// the box's hit test, its statics' looks, the fade-in and the answer.
#include <gtest/gtest.h>

#include "skin/menu_logic.h"

namespace bn::skin {
namespace {

TEST(MenuIds, BothWays) {
  struct Case {
    int menu, item;
    std::int64_t id;
  };
  for (const Case& c : {Case{1, 2, 1002}, Case{12, 7, 12007}, Case{4, 1, 4001}, Case{3, 999, 3999}}) {
    EXPECT_EQ(menu_command_id(c.menu, c.item), c.id);
    EXPECT_EQ(menu_of_id(c.id), c.menu);
    EXPECT_EQ(item_of_id(c.id), c.item);
  }
  EXPECT_EQ(menu_command_id(0, 1), 0);
  EXPECT_EQ(menu_command_id(1, 0), 0);
  EXPECT_EQ(menu_command_id(1, 1000), 0);
  EXPECT_EQ(menu_of_id(-5), 0);
  EXPECT_EQ(item_of_id(0), 0);
}

TEST(MenuIds, ItemOwnerFromIdOrData) {
  EXPECT_EQ(menu_of_item(2003, 3, 2), 2);
  // A submenu item's id is a menu handle; its data is the command id.
  EXPECT_EQ(menu_of_item(0x7FFF1234, 2003, 2), 2);
  EXPECT_EQ(menu_of_item(0x7FFF1234, 3, 2), 0);     // data of three digits: no menu
  EXPECT_EQ(menu_of_item(0x7FFF1234, 9003, 2), 0);  // data naming no menu
  EXPECT_EQ(menu_of_item(3001, 1, 2), 0);
}

TEST(MenuRenumber, FlagsAndInsertPositions) {
  constexpr std::uint32_t kGrayed = 0x1, kChecked = 0x8, kPopup = 0x10, kOwnerDraw = 0x100, kSeparator = 0x800;
  // A submenu with five items reports 5 in its second byte: that byte is dropped.
  EXPECT_EQ(renumber_flags((5u << 8) | kPopup | kChecked, true), kPopup | kChecked);
  EXPECT_EQ(renumber_flags((0x0Bu << 8) | kGrayed, true), kGrayed);
  // An ordinary item keeps its type and state bits.
  EXPECT_EQ(renumber_flags(kOwnerDraw | kSeparator | kGrayed, false), kOwnerDraw | kSeparator | kGrayed);
  EXPECT_EQ(renumber_flags(0xFFFFFFFFu, false), 0xFFFFu);

  // Menu 4 of three items gets a fourth at position 1: the former first item is second.
  const std::vector<RenumberedItem> plan = renumber_plan(4, {false, false, true, false});
  EXPECT_EQ(plan, (std::vector<RenumberedItem>{{4001, 1}, {4002, 2}, {0, 4003}, {4004, 4}}));
  EXPECT_TRUE(renumber_plan(4, {}).empty());

  for (int p : {1, 2, 4}) EXPECT_TRUE(valid_insert_position(p, 3)) << p;
  for (int p : {0, -1, 5}) EXPECT_FALSE(valid_insert_position(p, 3)) << p;
  EXPECT_TRUE(valid_insert_position(1, 0));
}

TEST(MenuItems, SizesAndPlaces) {
  EXPECT_EQ(menu_item_size(false, kMenuItemWidth, kMenuItemHeight), (ItemSize{150, 22}));
  EXPECT_EQ(menu_item_size(true, kMenuItemWidth, kMenuItemHeight), (ItemSize{150, 12}));
  EXPECT_EQ(menu_item_size(false, 200, 30), (ItemSize{200, 30}));

  const MenuItemGeometry g = menu_item_geometry(150, 22);
  EXPECT_EQ(g.check, (Box{3, 4, 14, 14}));
  EXPECT_EQ(g.icon, (Box{2, 3, 16, 16}));
  EXPECT_EQ(g.text, (Box{22, 2, 128, 22}));
  EXPECT_EQ(g.highlight, (Box{2, 0, 146, 21}));
  EXPECT_EQ(g.icon_column, (Box{0, 0, 20, 22}));
  const MenuItemGeometry s = menu_item_geometry(150, 12);
  EXPECT_EQ(s.separator_y, 6);
  EXPECT_EQ(s.separator_x1, 22);
  EXPECT_EQ(s.separator_x2, 146);
}

TEST(BoxHitTest, ZonesOfA300By150Box) {
  const Box window{100, 200, 300, 150};
  const int strip_x = 300 - kBoxCloseStripOffset;
  struct Case {
    int x, y;
    BoxHit hit;
  };
  for (const Case& c : {
           Case{100 + 270, 210, BoxHit::close},
           Case{100 + 265, 204, BoxHit::close},
           Case{100 + 294, 220, BoxHit::close},
           Case{100 + 264, 210, BoxHit::caption},  // on the strip's left edge
           Case{100 + 295, 210, BoxHit::caption},  // within 5 px of the right
           Case{100 + 270, 203, BoxHit::caption},  // top 3 px
           Case{100 + 270, 221, BoxHit::caption},  // below the zone, still in the top 25 px
           Case{100 + 10, 210, BoxHit::caption},
           Case{100 + 10, 225, BoxHit::caption},
           Case{100 + 10, 226, BoxHit::client},
           Case{100 + 270, 300, BoxHit::client},
       })
    EXPECT_EQ(box_hit_test(window, strip_x, c.x, c.y), c.hit) << c.x << "," << c.y;
}

TEST(BoxStatics, KindAndPlacementFromStyle) {
  constexpr std::uint32_t kIcon = 0x3, kBitmap = 0xE, kCentre = 0x200, kRealSize = 0x40, kRight = 0x400;
  using K = StaticKind;
  using P = StaticPlacement;
  struct Case {
    std::uint32_t style;
    StaticLook look;
  };
  for (const Case& c : {
           Case{0, {K::text, P::top_left}},
           Case{0x1 | kCentre, {K::text, P::top_left}},  // SS_CENTER text with a placement bit
           Case{kIcon, {K::icon, P::top_left}},
           Case{kIcon | kCentre | kRealSize | kRight, {K::icon, P::centred}},
           Case{kIcon | kRealSize | kRight, {K::icon, P::stretched}},
           Case{kIcon | kRight, {K::icon, P::bottom_right}},
           Case{kBitmap, {K::bitmap, P::top_left}},
           Case{kBitmap | kCentre, {K::bitmap, P::centred}},
           Case{kBitmap | kRealSize, {K::bitmap, P::stretched}},
           Case{kBitmap | kRight, {K::bitmap, P::bottom_right}},
       })
    EXPECT_EQ(static_look(c.style), c.look) << std::hex << c.style;
}

TEST(BoxFadeAndAnswer, StepsAndResults) {
  const std::vector<FadeStep> steps = fade_in_steps();
  ASSERT_EQ(steps.size(), 10u);
  int slept = 0;
  for (std::size_t i = 0; i < steps.size(); ++i) {
    EXPECT_EQ(steps[i], (FadeStep{45 - 5 * static_cast<int>(i), 24 * static_cast<int>(i + 1)}));
    slept += steps[i].sleep_ms;
  }
  EXPECT_EQ(slept, 225);
  EXPECT_EQ(steps.back().alpha, kBoxFinalAlpha);

  for (int id = 1; id <= 7; ++id) EXPECT_EQ(box_result(id), id - 1);
  for (int failed : {0, -1}) EXPECT_EQ(box_result(failed), -1) << failed;
}

}  // namespace
}  // namespace bn::skin
