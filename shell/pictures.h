// The main window's embedded pictures: the skin picture, the title-bar button and the
// navigation items'; the skin window's tick. Empty bytes when the program carries none.
#pragma once

#include "skin/theme.h"

namespace bn::shell {

// An RCDATA resource of the program; empty when there is none.
bn::skin::Bytes resource_bytes(int id);

bn::skin::Bytes skin_picture_bytes();
bn::skin::Bytes title_button_png();
// The skin window's tick on the current skin's thumbnail, 22 x 22.
bn::skin::Bytes skin_tick_png();
// Item 1..9 of the navigation bar.
bn::skin::Bytes nav_item_png(int item);

}  // namespace bn::shell
