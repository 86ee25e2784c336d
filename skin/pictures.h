#pragma once
// The skin engine's built-in title-button pictures: help, main menu, minimise, maximise,
// restore and close. Each is a 32-bit PNG (RGBA, 8 bits per channel) of a light glyph with a
// soft dark edge on a transparent background, 26 x 18 pixels except close (38 x 18). The
// bytes are made by tools/title_buttons/make_title_buttons.py and embedded; they live for
// the whole run of the program. Portable: no Windows headers.
#include <string_view>

namespace bn::skin {

enum class EmbeddedPicture { help, main_menu, minimise, maximise, restore, close };

// The PNG bytes (32-bit with alpha) of one of the engine's built-in title-button pictures;
// empty for a value outside the enumeration.
std::string_view embedded_picture(EmbeddedPicture which);

}  // namespace bn::skin
