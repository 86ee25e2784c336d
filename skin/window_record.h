// The state of every skinned window: SkinWindowRecord in the program-wide, 1-based
// skin_window_table, its title-button and bottom-bar records, and the routines that lay
// out the title strip and the bottom bar and find records.
//
//   const int i = bn::skin::window_index_of(hwnd);       // 0: not skinned
//   if (SkinWindowRecord* r = bn::skin::window_record(i)) { r->needs_full_repaint = 1; ... }
//   bn::skin::layout_title_buttons(i);
//
// A window is skinned when its "Hw_lbID" property is a position in the table whose record
// names that window: a control's "Hw_lbID" is its position in a per-class list of its
// owner's record, never a window index. Positions shift when a window's record is
// removed, so look a record up again after anything that may have destroyed windows.
// Failures are results: 0 or null for an unknown window or an index out of range, and
// the layouts do nothing for a record without a window. User-interface thread only.
#pragma once

#include <windows.h>

#include <string>
#include <type_traits>
#include <vector>

#include "gdiplus/object.h"
#include "skin/callback.h"
#include "skin/canvas.h"
#include "skin/colour.h"
#include "skin/control_records.h"
#include "skin/docked_window.h"
#include "skin/geometry.h"
#include "skin/layout.h"
#include "skin/properties.h"
#include "skin/theme.h"
#include "skin/tooltip.h"

namespace bn::skin {


enum class TitleButtonKind : int { close = 0, maximise = 1, minimise = 2, main_menu = 3, help = 4, custom = 5 };
enum class CloseAnimationKind : int { none = 0, shrink_and_fade = 1, pulse_and_fade = 2 };

struct TitleButtonRecord {
  int width = kTitleButtonWidth;
  int height = kTitleButtonHeight;
  Bytes image;          // PNG with alpha
  Bytes restore_image;  // maximise button only: shown while the window is maximised
  TitleButtonKind kind = TitleButtonKind::custom;
  std::string tooltip_text;
  StoredHandler handler;  // custom buttons
  bn::gdiplus::RectF rect;  // client coordinates, set by layout_title_buttons
};

// The built-in buttons a window has, in strip order (help, main menu, minimise,
// maximise with its restore picture, close), with their pictures, sizes and tips.
std::vector<TitleButtonRecord> builtin_title_buttons(bool help, bool main_menu, bool minimise, bool maximise,
                                                     bool close);

struct StatusBarItem {
  int width = kStretchingItem;  // -1: takes the rest of the bar
  std::string text;
  Bytes icon;
  Colorref colour = 0;
};

struct TitleButtonFade {
  int button = 0;
  int step = 0;
};

struct SkinWindowRecord {
  HWND hwnd = nullptr;
  int painted_since_show = 0;
  int hidden_once = 0;
  CloseAnimationKind close_animation = CloseAnimationKind::none;
  int moving = 0;
  int sizing = 0;
  int restored_from_minimise = 0;
  int erased_since_repaint = 0;
  int active = 0;
  int header_height = 0;
  int help_button = 0;
  int main_menu_button = 0;
  int has_minimise_box = 0;
  int has_maximise_box = 0;
  int has_close_button = 0;
  int show_caption = 1;
  int header_wash = 0;
  Bytes own_picture;
  int own_picture_mode = 0;
  Colorref own_picture_colour = 0;
  std::int32_t window_colour = -1;  // -1: none
  int window_alpha = kOpaque;
  std::vector<TitleButtonRecord> title_buttons;
  int title_strip_x = 0, title_strip_y = 0;
  int title_strip_width = 0, title_strip_height = kTitleStripHeight;
  int maximised = 0, minimised = 0;
  int min_track_width = 200, min_track_height = 150;
  int max_track_width = 0, max_track_height = 0;
  int resizable = 1;
  int custom_frame = 1;
  Colorref caption_colour = 0xFFFFFF;
  std::int32_t caption_glow_colour = 0x808080;  // -1: plain text
  std::string caption_font = "宋体";
  int caption_font_size = 12;
  int caption_bold = 1;
  int caption_blur_glow = 0;
  int hovered_button = 0;
  ControlHoverKind hovered_control_kind = ControlHoverKind::button;
  HWND hovered_edit_parent = nullptr;
  StoredHandler help_handler, main_menu_handler;
  StoredHandler close_query_handler;
  ToolTipWindow tooltip;
  int bar_height = 0;
  Box bar_rect;
  std::vector<StatusBarItem> bar_items;
  std::vector<Box> bar_item_rects;
  int bar_auto_text_colour = 0;
  int bar_glow = 0;
  Colorref bar_text_colour = 0;
  Colorref bar_glow_colour = 0;
  std::string bar_font;
  int bar_font_size = 0;
  StoredHandler bar_click_handler, bar_right_click_handler, bar_double_click_handler;
  std::vector<ButtonSkinRecord> button_records;
  std::vector<EditSkinRecord> edit_records;
  std::vector<ListSkinRecord> list_records;
  std::vector<TrackbarSkinRecord> trackbar_records;
  std::vector<ProgressSkinRecord> progress_records;
  std::vector<ComboSkinRecord> combo_records;
  std::vector<UpDownSkinRecord> updown_records;
  std::vector<HeaderSkinRecord> header_records;
  std::vector<GenericControlSkinRecord> generic_records;
  std::vector<StaticSkinRecord> static_records;
  std::vector<LabelSkinRecord> label_records;
  int needs_full_repaint = 1;
  int keep_canvas_on_size = 0;
  // The rendered frame, its header and bottom-bar snapshots (each holding its bitmap and
  // the object that bitmap replaced) and the registered copy the controls compose on;
  // empty until the first full repaint, freed with the record.
  Canvas canvas_dc;
  Canvas header_snapshot_dc;
  Canvas bar_snapshot_dc;
  RegisteredDc control_canvas_dc;
  unsigned control_canvas_generation = 0;  // counts the control canvas's renewals
  int hover_painted_index = 0;
  int hover_current_index = 0;
  std::vector<ContainerSkinRecord> container_records;
  std::vector<DockedWindowEntry> docked_windows;
  int mouse_inside = 0;
  TitleButtonFade fade_in, fade_out;
  int fade_timer_on = 0;
  RECT caption_drag_rect{};
  int close_button_hot = 0;
  int caption_pressed = 0;
  HWND shadow_window = nullptr;
  int shadow_margin = 0;
  Bytes shadow_picture;
  int shadow_picture_x = 0, shadow_picture_y = 0;
  int shadow_picture_mode = 0;
  int shadow_drags_owner = 0;
  int shadow_picture_outside_only = 0;
  int shadow_off = 0;
  int client_width = 0, client_height = 0;
};
// The record owns its canvases: it moves, and a copy does not compile.
static_assert(!std::is_copy_constructible_v<SkinWindowRecord> && std::is_nothrow_move_constructible_v<SkinWindowRecord>);

// Width of the resize border and margin of the bottom bar; written by every skin_window.
extern int frame_border_width;
inline constexpr int kFrameBorderWidth = 3;

// The table itself (index i is element i - 1).
std::vector<SkinWindowRecord>& skin_window_table();
// The record at a 1-based position; null out of range.
SkinWindowRecord* window_record(int window_index);
// The skinned window's index from its "Hw_lbID" (checked against the table); 0 otherwise.
int window_index_of(HWND hwnd);

// The first record naming the window, by search; 0 when none.
int find_window_record(HWND hwnd);
// The position of the container in that window's container_records; 0 when absent or
// when the window index is out of range.
int find_container_record(int window_index, HWND container);
int has_transparent_exstyle(HWND hwnd);
// {left, top, right, bottom} in the parent's client coordinates; all zero for a window
// that has a record.
RECT rect_in_parent_client(HWND hwnd);

// Places the title strip and its buttons for the record's client width and points tool g
// of its tooltip at button g with that button's text.
void layout_title_buttons(int window_index);
// Lays out the bottom bar of height `height`: with `items_given`, one rectangle per item
// (items copied into bar_items); without, one item spanning the bar.
void build_status_bar(int window_index, int height, const std::vector<StatusBarItem>& items, bool items_given);
// The same layout for the window's current client size (bar height and items kept).
void layout_status_bar(int window_index);

}  // namespace bn::skin
