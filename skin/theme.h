// The program-wide skin theme, the engine switches and the engine's start-up.
//
//   bn::skin::init_skin_engine();                 // once, from the program entry, before any window
//   bn::skin::set_engine_options(1, 0);          // every window's set-up: child skinning, no wash
//   paint with bn::skin::theme_colour, read bn::skin::control_wash_alpha, ...
//
// The globals are plain variables, zero or empty until init_skin_engine runs; they are
// used on the user-interface thread only and are not locked. The theme (theme_colour,
// skin_background_colour, skin_picture, skin_picture_mode) changes later only through the
// skinning calls' set_skin; the switches only through init_skin_engine and
// set_engine_options. GDI+ is started here through the layer's gdiplus_startup (which
// hands back the running token when the program entry started it first) and is never
// shut down here.
#pragma once

#include <windows.h>

#include <cstdint>
#include <optional>
#include <vector>

#include "skin/colour.h"

namespace bn::skin {

using Bytes = std::vector<std::uint8_t>;

inline constexpr Colorref kDefaultThemeColour = 0xDDCA22;
inline constexpr int kStartWashAlpha = 160;
inline constexpr const char* kShadowClassName = "yinyWindow";

// Picture placement modes of skin_picture_mode (and of a window's own picture).
inline constexpr int kPictureTopLeft = 0;
inline constexpr int kPictureRightAligned = 1;
inline constexpr int kPictureCentred = 2;
inline constexpr int kPictureStretched = 3;
inline constexpr int kPictureRepeated = 4;

// Theme.
extern Colorref theme_colour;
extern Colorref skin_background_colour;
extern Bytes skin_picture;  // PNG (or the file's own format in modes 2 to 4); empty = none
extern int skin_picture_mode;
extern HICON app_icon;
extern int first_size_pending;

// Switches.
extern int skin_children_enabled;
extern int control_wash_alpha;
extern int transparent_controls_enabled;
extern int trackbar_frame_enabled;
extern int list_focus_frame_enabled;

// Starts GDI+, loads app_icon (resource 129, else "DEFAULT_ICON", else none), sets the
// theme default and the switches to their start-up values and registers the shadow
// class. Returns 0.
int init_skin_engine();
// Empties the engine's own tables (the skinned windows' records, the popup menus, whose
// handles are destroyed): at the program's start and end, after the closing hooks.
void release_tables();

// Registers the window class "yinyWindow" (the drop shadow's); true when registered.
bool register_shadow_class();

// child skinning; wash alpha (given: it, and transparent controls on; left out: 160 and
// off); trackbar frame (left out: 1).
void set_engine_options(int child_skinning, std::optional<int> wash_alpha = std::nullopt,
                        std::optional<int> trackbar_frame = std::nullopt);

}  // namespace bn::skin
