// The calls that give windows the skin: set_skin changes the theme of every skinned
// window at once; skin_window makes a form's window a skinned window (record, title
// buttons and their tips, bottom bar, the controls' installers, the skinned window
// procedure); the adjusting calls change a skinned window afterwards; skin_container,
// skin_control and set_container_alpha skin single controls the installers leave alone.
//
//   bn::skin::set_skin("", picture_bytes, std::nullopt, -1);       // theme follows the picture
//   SkinWindowOptions options;
//   options.bar_height = 24;
//   bn::skin::skin_window(hwnd, 30, options);                      // from the creation handler
//   CaptionStyle style;
//   style.colour = 0x000000;
//   bn::skin::set_caption_style(hwnd, style);
//
// A window counts as skinned when its "Hw_lbID" names its own record. skin_window on a
// window that has a record changes nothing; nothing is painted there: the window's first
// WM_PAINT renders the frame. The adjusting calls return false and change nothing for a
// window that is not skinned (a control included). skin_control and skin_container do
// nothing for a control in no skinned window; skin_control on a control it skinned
// already refreshes that control's record and never subclasses it again. Failures are
// results (a picture that cannot be read gives an empty picture and the colour
// 0xFF000000); nothing throws. User-interface thread only.
#pragma once

#include <windows.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "skin/theme.h"
#include "skin/window_record.h"

namespace bn::skin {

// Sets the theme (a left-out theme resets it to 0xDDCA22; -1 follows the background),
// prepares skin_picture from the file (when not empty) or the bytes, and renders every
// visible skinned window anew. Nothing but the theme changes when neither a picture nor
// a colour is given.
void set_skin(const std::string& file, const Bytes& bytes, std::optional<Colorref> background = std::nullopt,
              std::optional<std::int32_t> theme = std::nullopt, std::optional<int> mode = std::nullopt);

// Starts, on a worker thread, the picture work of a set_skin call still to come with
// these bytes, background and mode (no file): the picture's mean colour and its prepared
// copy. That call then takes the result instead of doing the work itself; a call with
// other arguments does its own work as before. One piece of work at a time; a new one
// waits for the last. Empty bytes start nothing. GDI+ must be running.
void prepare_skin(const Bytes& bytes, std::optional<Colorref> background = std::nullopt,
                  std::optional<int> mode = std::nullopt);
// Waits for the work prepare_skin started and drops its result (at the program's end,
// before GDI+ shuts down, when no set_skin took it).
void drop_prepared_skin();
// Waits for the work prepare_skin started and tells whether it made a picture (false when
// the bytes do not decode, or no work was started); the result stays for set_skin.
bool prepared_skin_readable();

// Starts, on a worker thread of its own, the picture work of set_skin calls that may come
// with the pictures in these files (at most kSkinsPreparedAhead, the first ones), this
// background and this mode, as prepare_skin would start it for each: a prepare_skin for the
// bytes of one of them then takes its finished result, or waits for the one being made,
// instead of working. The results stay until drop_skins_prepared_ahead or the next call
// (about four bytes a pixel for each picture). Not before the first set_skin, whose
// preparation does more. GDI+ must be running.
inline constexpr std::size_t kSkinsPreparedAhead = 18;
void prepare_skins_ahead(const std::vector<std::string>& files, std::optional<Colorref> background = std::nullopt,
                         std::optional<int> mode = std::nullopt);
// Stops that work (waiting for the picture being made) and frees what it made.
void drop_skins_prepared_ahead();

// The optional arguments of skin_window with their defaults. custom_frame left out draws
// the custom frame too, but gives the title buttons no tooltips.
struct SkinWindowOptions {
  std::optional<int> custom_frame;
  int resizable = 1;
  int help_button = 0;
  int main_menu_button = 0;
  int show_caption = 1;
  int header_wash = 0;
  int bar_height = 0;  // 0 or less: no bottom bar
  std::optional<std::vector<StatusBarItem>> bar_items;
  Bytes own_picture;
  std::optional<int> own_picture_mode;
  std::int32_t window_colour = -1;
  int window_alpha = kOpaque;
  int no_close_button = 0;
};

// header_height below 25 counts as 25.
void skin_window(HWND hwnd, int header_height, const SkinWindowOptions& options = {});

// A custom button in front of the others (its handler runs on a click).
bool add_title_button(HWND hwnd, const Bytes& picture, const std::string& tooltip, StoredHandler handler);
bool set_close_animation(HWND hwnd, CloseAnimationKind kind);

// Left-out values keep their current ones; the caption is redrawn at once.
struct CaptionStyle {
  std::optional<std::string> font;
  std::optional<int> size;
  std::optional<Colorref> colour;
  std::optional<std::int32_t> glow_colour;  // -1: plain text
  std::optional<int> bold;
  std::optional<int> blur_glow;
};
bool set_caption_style(HWND hwnd, const CaptionStyle& style);

// Font name and size left out keep their values; shows at the next full repaint.
bool set_status_bar_style(HWND hwnd, int auto_text_colour = 1, int glow = 0, Colorref text_colour = 0,
                          Colorref glow_colour = 0xFFFFFF, std::optional<std::string> font = std::nullopt,
                          std::optional<int> font_size = std::nullopt);

void skin_container(HWND container, int custom_painting, Colorref background_colour, int alpha = kOpaque,
                    int option = 0);
// background left out: the system colour COLOR_BTNFACE.
void skin_control(HWND control, std::optional<Colorref> background = std::nullopt, Colorref container_colour = 0,
                  int container_alpha = 0);
void set_container_alpha(HWND container, int alpha);

}  // namespace bn::skin
