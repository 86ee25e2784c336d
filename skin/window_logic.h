// The decisions of the skinning calls and the skinned window procedure, apart from the
// windows they act on, so that both builds test them: what a skin change sets, the paint
// and size state of a skinned window through its messages, the work area a maximised
// window fits into, which control-colour answer a control gets, which popup-menu handler
// a command reaches, where docked windows go and how positions move when a record is
// removed. Portable (no windows.h); skin/skinning.h and skin/window_proc.h carry the
// decisions out. Every function is total: any input gives a defined result.
#pragma once

#include <cstdint>
#include <optional>

#include "skin/colour.h"
#include "skin/geometry.h"

namespace bn::skin {

inline constexpr Colorref kDefaultTheme = 0xDDCA22;
inline constexpr int kDefaultPictureMode = 4;

// --- Skin change ---------------------------------------------------------------------------
// What a set_skin call was given. A file name wins over bytes wherever the picture is read.
struct SkinArguments {
  bool file = false;   // a non-empty file name
  bool bytes = false;  // non-empty picture bytes
  std::optional<Colorref> background;
  std::optional<std::int32_t> theme;  // -1: the theme follows the background
  std::optional<int> mode;
};

struct ThemeState {
  Colorref theme_colour = 0;
  Colorref background_colour = 0;
  int picture_mode = 0;
  bool operator==(const ThemeState&) const = default;
};

// How skin_picture is made: left as it is (the stop case), emptied (a colour skin), the
// picture with faded right and bottom bands (mode 0) or left and bottom bands (mode 1),
// the file converted to PNG, or a copy of the bytes.
enum class PictureStep { keep, clear, faded_right, faded_left, png_from_file, copy_bytes };

struct SkinPlan {
  ThemeState after;
  PictureStep picture = PictureStep::keep;
  bool repaint = false;  // every visible skinned window is rendered anew
};

// The whole change from the state before; `picture_mean` is the picture's mean colour
// (read only in the picture case).
SkinPlan plan_skin(const SkinArguments& arguments, const ThemeState& now, Colorref picture_mean);

// --- Paint and size state ---------------------------------------------------------------
// The fields of a window's record that its messages change.
struct PaintState {
  int needs_full_repaint = 1;
  int keep_canvas_on_size = 0;
  int painted_since_show = 0;
  int hidden_once = 0;
  int erased_since_repaint = 0;
  int sizing = 0;
  int minimised = 0;
  int maximised = 0;
  int restored_from_minimise = 0;
  bool operator==(const PaintState&) const = default;
};

enum class PaintStep { skip_minimised, full_repaint, copy_canvas };
struct PaintPlan {
  PaintStep step = PaintStep::copy_canvas;
  bool refresh_list_views = false;  // after the full repaint
};
// WM_PAINT: what to do and the state after it (the full repaint clears needs_full_repaint
// itself when it renders).
PaintPlan plan_paint(PaintState& state);
// WM_SHOWWINDOW: true when the frame is rendered and shown at once (the first show).
bool plan_show(PaintState& state, bool shown);
// WM_ERASEBKGND: true when the old canvas goes on screen while a repaint is pending.
bool plan_erase(PaintState& state, bool control_canvas_exists);
// WM_SIZE: the very first size after start-up (of any window) asks for no full repaint,
// unless it leaves the client area another size than the canvas rendered last: a canvas
// of the old size would show the window only in its old rectangle.
void plan_size(PaintState& state, int& first_size_pending, bool canvas_size_differs = false);

enum class SystemCommand { maximise, restore, minimise, other };
void plan_system_command(PaintState& state, SystemCommand command);
// WM_QUERYOPEN.
void plan_query_open(PaintState& state);

// --- Work area ------------------------------------------------------------------------------
// The taskbar's screen rectangle (all zeros when there is none).
struct TaskbarRect {
  int left = 0, top = 0, right = 0, bottom = 0;
};
// The work area on a screen_width x screen_height screen beside the taskbar: a wide
// taskbar takes its height off the screen (none when it sits above the screen or at
// y >= height - 5, hidden), at the top the area starts below it; a tall one (or none)
// takes its width, on the left the area starts beside it. With `check_visibility` a
// tall or missing taskbar that is not visible takes nothing.
Box work_area(int screen_width, int screen_height, const TaskbarRect& taskbar, bool taskbar_visible = true,
              bool check_visibility = false);

// --- Control colours ------------------------------------------------------------------------
enum class ColourMessage { edit, static_text, list_box, button };
enum class ColourAnswer { forward, pattern, hollow };
struct ColourQuery {
  ColourMessage message = ColourMessage::static_text;
  bool parent_is_combo_box = false;  // WM_CTLCOLOREDIT of a combo box's edit part
  bool is_list_box = false;          // of class "ListBox"
  bool owner_drawn = false;          // LBS_OWNERDRAWFIXED or LBS_OWNERDRAWVARIABLE
  int skin_children = 0;
  int transparent_controls = 0;
};
ColourAnswer control_colour_answer(const ColourQuery& query);

// --- Popup-menu commands --------------------------------------------------------------------
struct MenuCommand {
  int menu = 0;  // 1-based index of the engine's popup menu
  int item = 0;  // 1-based item number
  bool operator==(const MenuCommand&) const = default;
};
inline constexpr int kMenuCommandBase = 1000;
// A WM_COMMAND with lParam 0 and a notification code other than 1 (an accelerator) is a
// menu command; it reaches a menu when id div 1000 names one of `menu_count` menus.
std::optional<MenuCommand> menu_command(std::int64_t lparam, std::uint32_t wparam, int menu_count);

// --- Docked windows -------------------------------------------------------------------------
// Where a docked window goes in a client_width x client_height client area above a bottom
// bar of `bar_height`: with fill_width from x 2, else from x `left`.
Box docked_window_box(int top, int left, int fill_width, int client_width, int client_height, int bar_height);

// --- Removing a record ----------------------------------------------------------------------
// The position a record at `position` has once the record at `removed` is gone: later ones
// move up by one, the removed one has none (0).
int position_after_removal(int position, int removed);

}  // namespace bn::skin
