// The per-class records of the skinned standard controls, on the engine's side because a
// skinned window's record (skin/window_record.h) holds one list of each, 1-based through
// the controls' "Hw_lbID" properties (an empty list's first control gets position 1).
// The controls (skin_controls/) fill and use them; the engine reads them and never calls
// the controls but through its service table. Windows build only.
#pragma once

#include <windows.h>

#include <commctrl.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "skin/canvas.h"
#include "skin/colour.h"
#include "skin/control_kinds.h"
#include "skin/docked_window.h"
#include "skin/menu_logic.h"
#include "skin/tooltip.h"

namespace bn::skin {

// The look of an owner-drawn push button, or the kind of a self-painting button.
enum class ButtonKind : int {
  push_style0 = 0,
  push_style1 = 1,
  push_style3 = 3,
  auto_radio = 4,
  check_box = 5,
  picture = 7,
};

// The class of the control a skinned window paints as hovered (its hovered_control_kind).
enum class ControlHoverKind : int {
  button = 0,
  edit = 1,
  trackbar = 2,
  combo_box = 3,
  list = 4,
  updown = 8,
  header = 9,
};

// A skinned button. Picture fields hold encoded pictures GDI+ can load (empty: none); no
// operation of the program fills them or sets kinds 1, 3 or 7, so their looks show only
// for records filled by hand. A blank record is all 0; the installers set
// text_glow_colour to -1 (no glow).
struct ButtonSkinRecord {
  HWND hwnd = nullptr;
  WNDPROC old_proc = nullptr;  // also in "Hw_hProc"
  ButtonKind kind = ButtonKind::push_style0;
  std::vector<std::uint8_t> image;           // flat look; normal picture look; unchecked picture button
  std::vector<std::uint8_t> image_hover;     // picture look under the mouse
  std::vector<std::uint8_t> image_pressed;   // picture look pressed; checked picture button
  std::vector<std::uint8_t> image_disabled;  // picture look disabled
  int picture_beside_text = 0;               // flat look: picture left of the caption, else above it
  std::string text;                          // caption, from installation and WM_SETTEXT
  int focused = 0;
  int initially_checked = 0;                 // check boxes and radio buttons
  HWND parent = nullptr;                     // what the check and radio installer scanned
  ToolTipWindow tooltip;           // never created
  std::string font_name;
  int font_size = 0;
  int font_style = 0;                        // GDI+ FontStyle bits
  int pressed = 0;                           // the left button went down on it and is not up yet
  int stretch_image = 0;                     // picture look: drawn at the client size less one pixel
  std::int32_t text_glow_colour = 0;         // COLORREF of a glow behind the caption; -1 none
  int custom_check_images = 0;               // check boxes and radio buttons: the four pictures below
  std::vector<std::uint8_t> image_unchecked, image_unchecked_hover, image_checked, image_checked_hover;
};

// The part rectangles (first arrow, second arrow, thumb) of one painted scrollbar in its
// cover's coordinates, rewritten at every paint of the bar and read by its hit test.
struct ScrollPartRects {
  RECT first_arrow{}, second_arrow{}, thumb{};
};

// The Edit also carries "Kj_dxjb" and "Kj_wtjb" (brush and bitmap of its last
// control-colour answer), deleted at teardown.
struct EditSkinRecord {
  HWND hwnd = nullptr;
  HWND vscroll_overlay = nullptr;  // none when null
  HWND hscroll_overlay = nullptr;
  WNDPROC old_proc = nullptr;      // also in "Hw_hProc"
  int focused = 0;
  int hovered = 0;                 // the frame painters' default; nothing sets it
  int button_down = 0;             // left button pressed inside the Edit
  ScrollPartRects vscroll_parts{};
  ScrollPartRects hscroll_parts{};
};

// What a list control's frame was last painted for: while all of it still holds, the
// frame on screen and in the control canvas is current and a client paint leaves it be.
struct ListFrameStamp {
  RECT place{};   // window rectangle relative to the owning window
  RECT inner{};   // client area within the window rectangle
  int hovered = 0, focused = 0;
  unsigned canvas_generation = 0;
  Colorref theme_colour = 0;
  int wash_alpha = 0, transparent = 0, focus_frame = 0;
};

struct ListSkinRecord {
  HWND hwnd = nullptr;
  HWND vscroll_overlay = nullptr;
  HWND hscroll_overlay = nullptr;
  int needs_repaint = 0;    // 0 while the window is dragged: copied from the control canvas
  WNDPROC old_proc = nullptr;
  int focused = 0;
  int hovered = 0;
  int arrow_key_down = 0;
  ScrollPartRects vscroll_parts{};
  ScrollPartRects hscroll_parts{};
  int hover_notified = 0;   // WM_MOUSEHOVER came since the mouse entered
  std::optional<ListFrameStamp> painted_frame;  // none: the frame must be painted
  Canvas paint_snapshot;  // the picture a client paint is made in, kept for the next one
};

// The drop-button pictures start empty and nothing fills them: the built-in button shows.
struct ComboSkinRecord {
  HWND hwnd = nullptr;
  WNDPROC old_proc = nullptr;
  int focused = 0;
  std::vector<std::uint8_t> button_picture, button_hover_picture;
  std::string button_picture_file, button_hover_picture_file;
};
// The image list is the header's as registered; the header never destroys it (its owner
// does).
struct HeaderSkinRecord {
  HWND hwnd = nullptr;
  WNDPROC old_proc = nullptr;
  int hovered = 0;
  int hot_item = 0;           // 1-based item under the mouse, 0 none
  int painted_hot_item = 0;
  int buttons = 0;            // HDS_BUTTONS
  int pressed_item = 0;
  int pressed = 0;
  std::string font_name;
  int font_style = 0;
  int font_size = 0;
  HIMAGELIST image_list = nullptr;
};
// An up-down control: the half under the mouse at the last hover repaint (0 first, 1
// second) and the client point (lParam) of the last press or release.
struct UpDownSkinRecord {
  HWND hwnd = nullptr;
  WNDPROC old_proc = nullptr;  // also in "Hw_hProc"
  int hovered = 0;
  int hot_half = 0;
  int pressed = 0;
  int horizontal = 0;  // UDS_HORZ: buttons side by side
  LPARAM last_point = 0;
};
// A trackbar; its style is read once, at installation.
struct TrackbarSkinRecord {
  HWND hwnd = nullptr;
  WNDPROC old_proc = nullptr;  // also in "Hw_hProc"
  int vertical = 0;            // TBS_VERT
  int tick_placement = 1;      // TrackbarTickPlacement (skin_controls/trackbar_logic.h)
  int hovered = 0;
  int selection_range = 0;     // TBS_ENABLESELRANGE
};
struct ProgressSkinRecord {
  HWND hwnd = nullptr;
  WNDPROC old_proc = nullptr;  // also in "Hw_hProc"
  int vertical = 0;            // PBS_VERTICAL
};

// A child window a container keeps sized to itself on WM_SIZE: {hwnd, top, left,
// fill_width}, laid out as a skinned window lays out its docked windows. A list whose
// entries name no window is empty (skin_controls/control_logic.h docked_list_empty).
using DockedChildEntry = DockedWindowEntry;

// A registered container (group box, tab control, or any window registered as one) in
// its owning window's container_records; "Hw_lbID" on the container is its position,
// "Hw_FuID" the owner's, "Hw_hProc" the replaced procedure and "Mb_zpf" the nearest
// shaped panel above it (0 when none).
struct ContainerSkinRecord {
  HWND hwnd = nullptr;
  Colorref background_colour = 0;  // laid over the container behind its children; 0: no fill
  int background_alpha = 0;        // one byte, 0-255
  int draw_frame = 0;              // a plain container gets the two-line rounded frame
  WNDPROC old_proc = nullptr;      // also in "Hw_hProc"
  int needs_full_repaint = 0;
  int child_moved = 0;             // a child moved or resized: the next paint is full too
  int client_width = 0, client_height = 0;  // at registration and every full repaint
  ContainerKind kind = ContainerKind::other;
  int skin_painted = 0;  // 1: the skin paints it and its fill shows behind its children
  std::string font_name;  // caption font of group boxes and tab controls
  int font_size = 0;
  int font_style = 0;  // GDI+ FontStyle bits
  std::vector<DockedChildEntry> docked_children{DockedChildEntry{}};  // one blank entry: empty
};

// A generically skinned control (a toolbar, or any control given to skin_control): its
// position is in the control's "Kj_lbID", its owner's in "Kj_FuID", the replaced procedure
// also in "Kj_hProc"; a toolbar's image list is in "Kj_wtjb" (the toolbar's, never freed
// here).
struct GenericControlSkinRecord {
  HWND hwnd = nullptr;
  WNDPROC replaced_proc = nullptr;
  Colorref background_colour = 0;  // the key colour: left out where the control's own painting shows it
  std::string font_name;           // the toolbar buttons' text font
  int font_size = 0;
  int font_style = 0;
  int full_repaint = 0;   // toolbars: 1 paints every button afresh, 0 copies from the control canvas
  int hovered = 0;        // leave tracking is armed
  int dropdown_face = 0;  // painted with the drop-down face and keyed on white
};

// A custom-drawn label: its text drawn over what lies behind it; "Hw_lbID" is its
// position, "Hw_FuID" its owner's, "Hw_hProc" the replaced procedure.
struct LabelSkinRecord {
  HWND hwnd = nullptr;
  int text_align = 0;  // GDI+ StringAlignment: 0 near, 1 centre, 2 far
  int line_align = 0;
  int word_wrap = 0;   // 0: one line
  Colorref text_colour = 0;
  int glow = 0;
  std::int32_t glow_colour = -1;
  std::string font_name;
  int font_size = 0;
  int font_style = 0;
  int dirty = 0;  // 1: the next WM_PAINT draws it afresh; 0: copied from the control canvas
};

// A "Static" child of a skinned message box; the static's "Hw_lbID" is its position in the
// box's static_records, "Hw_FuID" the box's and "Hw_hProc" the replaced procedure.
struct StaticSkinRecord {
  HWND hwnd = nullptr;
  StaticPlacement placement = StaticPlacement::top_left;  // pictures only
  StaticKind kind = StaticKind::text;
  WNDPROC old_proc = nullptr;  // also in "Hw_hProc"
  std::string font_name;       // the control's font, "宋体" when it has none
  int font_size = 12;
  int font_style = 0;  // GDI+ FontStyle bits
};

}  // namespace bn::skin
