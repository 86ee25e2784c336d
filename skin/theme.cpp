/*
 * Holds the theme and the engine switches as plain globals and gives them their start-up values.
 * init_skin_engine starts GDI+, loads the icon, sets the defaults and registers the shadow class,
 * in that order. Later set_engine_options overwrites four of the switches, and release_tables
 * destroys the popup menus and empties both tables.
 */
#include "skin/theme.h"

#include "gdiplus/object.h"
#include "skin/menu.h"
#include "skin/shadow.h"
#include "skin/window_record.h"

namespace bn::skin {

Colorref theme_colour = 0;
Colorref skin_background_colour = 0;
Bytes skin_picture;
int skin_picture_mode = 0;
HICON app_icon = nullptr;
int first_size_pending = 0;

int skin_children_enabled = 0;
int control_wash_alpha = 0;
int transparent_controls_enabled = 0;
int trackbar_frame_enabled = 0;
int list_focus_frame_enabled = 0;

namespace {

constexpr WORD kAppIconId = 129;
constexpr const char* kAppIconName = "DEFAULT_ICON";

}  // namespace

int init_skin_engine() {
  bn::gdiplus::gdiplus_startup();
  const HINSTANCE module = GetModuleHandleA(nullptr);
  app_icon = LoadIconA(module, MAKEINTRESOURCEA(kAppIconId));
  if (!app_icon) app_icon = LoadIconA(module, kAppIconName);
  first_size_pending = 1;
  skin_children_enabled = 1;
  control_wash_alpha = kStartWashAlpha;
  transparent_controls_enabled = 0;
  theme_colour = kDefaultThemeColour;
  trackbar_frame_enabled = 1;
  list_focus_frame_enabled = 1;
  // Comes after the icon is loaded, because the class copies app_icon as it stands now; a failed
  // registration does not change the result.
  register_shadow_class();
  return 0;
}

void release_tables() {
  // The menus live until the program ends; their handles go with them.
  for (auto& menu : engine_popup_menus())
    if (menu.menu) DestroyMenu(menu.menu);
  engine_popup_menus().clear();
  skin_window_table().clear();
}

bool register_shadow_class() {
  WNDCLASSEXA wc{};
  wc.cbSize = sizeof wc;
  wc.style = CS_VREDRAW | CS_HREDRAW | CS_DBLCLKS;
  wc.lpfnWndProc = shadow_window_proc;
  wc.hInstance = GetModuleHandleA(nullptr);
  wc.hIcon = app_icon;
  wc.hCursor = LoadCursorA(nullptr, IDC_ARROW);
  // A window class takes a system colour as its index plus one, so that index 0 is not mistaken
  // for a null brush.
  wc.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(COLOR_BTNFACE + 1));
  wc.lpszMenuName = "";
  wc.lpszClassName = kShadowClassName;
  return RegisterClassExA(&wc) != 0;
}

// A wash alpha of 0 is not the same as none: (1, 0) gives alpha 0 with transparent controls on,
// (1) gives 160 with them off.
void set_engine_options(int child_skinning, std::optional<int> wash_alpha, std::optional<int> trackbar_frame) {
  skin_children_enabled = child_skinning;
  control_wash_alpha = wash_alpha.value_or(kStartWashAlpha);
  transparent_controls_enabled = wash_alpha ? 1 : 0;
  trackbar_frame_enabled = trackbar_frame.value_or(1);
}

}  // namespace bn::skin
