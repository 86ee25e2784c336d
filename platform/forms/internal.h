// Internal state of forms and components, shared by the run time's sources.
#pragma once

#include <windows.h>

#include <array>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/forms/forms.h"

namespace bn::forms::detail {

inline constexpr const char* kFormClass = "BnForm";
inline constexpr const char* kLabelClass = "BnLabel";
inline constexpr const char* kPictureBoxClass = "BnPictureBox";
inline constexpr const char* kHyperlinkClass = "BnHyperlink";
inline constexpr const char* kDrawingBoardClass = "BnDrawingBoard";
inline constexpr const char* kColourPickerClass = "BnColourPicker";
inline constexpr const char* kOldProcProp = "BnForms_OldProc";

inline constexpr UINT kMsgFirstActivated = WM_APP + 0x301;
inline constexpr UINT kMsgUiTask = WM_APP + 0x302;

inline constexpr int kFirstCommandId = 10;
inline constexpr int kLastCommandId = 999;

struct ComponentState {
  ~ComponentState();

  Form* form = nullptr;
  Component* self = nullptr;
  ComponentDef def;  // a copy; its texts point into the program's static data
  std::string name;
  std::string handler_key;  // the template's name for clones
  std::string text;         // text of windowless components and labels' copy
  int number = 0;
  Kind kind = Kind::Label;
  HWND hwnd = nullptr;
  Component* parent = nullptr;
  int page = 0;
  bool own_visible = true;
  bool own_enabled = true;
  bool clone = false;
  bool dying = false;
  std::string tag;
  int command_id = 0;

  COLORREF text_colour = kNoColour;
  COLORREF back_colour = kNoColour;
  HBRUSH back_brush = nullptr;
  HFONT font = nullptr;  // own font, or nullptr for the run time's

  HBITMAP picture = nullptr;
  HBITMAP pressed_picture = nullptr;
  std::string picture_bytes;  // kept for clones
  std::string pressed_bytes;

  int suppress_change = 0;  // program writes in progress
  int last_position = 0;    // slider: the position last reported

  int timer_id = 0;
  int timer_period = 0;

  HMENU menu = nullptr;     // Menu
  bool submenu = false;     // owned by its parent menu
  bool item_checked = false;
  bool item_enabled = true;

  COLORREF colour = 0;      // colour picker
  bool pressed = false;     // own classes: mouse pressed inside

  // Drawing board.
  HDC board_dc = nullptr;
  HBITMAP board_bitmap = nullptr;
  HGDIOBJ board_old = nullptr;
  int board_w = 0, board_h = 0;
  COLORREF pen_colour = 0;
  int pen_width = 1;
  COLORREF brush_colour = 0xFFFFFF;

  std::string file_name;    // save dialog
  std::string address;      // hyperlink
};

struct FormState {
  FormDef def;
  std::string name;
  HWND hwnd = nullptr;
  std::uint64_t generation = 0;
  std::vector<std::unique_ptr<Component>> components;  // index = number - 1; null when destroyed
  std::unordered_map<std::string, Component*> by_name;
  std::map<std::string, std::array<Handler, kEventCount>, std::less<>> handlers;
  std::unordered_map<int, Component*> by_command;
  std::unordered_map<int, Component*> by_timer;
  std::vector<bool> used_commands = std::vector<bool>(kLastCommandId + 1, false);
  int next_timer_id = 1;

  bool events_on = false;
  bool first_activated = false;
  bool hidden_by_program = false;
  bool in_created = false;
  bool modal = false;
  bool quit_on_destroy = false;
  bool destroying = false;
  int modal_result = 0;
  HWND modal_owner = nullptr;
  COLORREF back_colour = kNoColour;
  HBRUSH back_brush = nullptr;
};

// The run time's shared state (user-interface thread only).
Component* component_of(HWND hwnd);
void register_window(HWND hwnd, Component* c);
void unregister_window(HWND hwnd);
HFONT default_font();
HINSTANCE instance();

void note_form_alive(Form* f, bool alive);
void modal_loop(Form& f);

// Raises an event; returns the arguments after the handler ran (cancel, ...).
EventArgs raise(Form& form, Component* c, Event e, int index = -1, int button = 0, int x = 0, int y = 0);
// Hands a component object to the run time, freed once no handler runs any more.
void bury(std::unique_ptr<Component> c);

// Messages a parent window (form or container) receives for its children: notifications,
// colours, owner drawing. True when handled, with the result in `result`.
bool route_parent_message(HWND parent, UINT msg, WPARAM wp, LPARAM lp, LRESULT& result);
// Mouse and focus messages of a component's own window, before (or after) its procedure.
void component_mouse(Component& c, UINT msg, WPARAM wp, LPARAM lp);
// The procedure that every standard control gets, and our own classes' procedures.
LRESULT CALLBACK control_subclass_proc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);
bool register_own_classes();
LRESULT CALLBACK form_proc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);
// Creates one component of a loaded form (its window, menu or timer) and its initial state.
Component* create_component(Form& form, const ComponentDef& def, Component* parent, bool clone);
// Shows or hides a component's window by its own flag and its page.
void apply_visibility(Component& c);
// Shared by the form and the container classes.
void fill_back(HWND hwnd, HDC dc);

// Pictures: JPEG through libjpeg, PNG and BMP through GDI+. A top-down 32-bpp DIB section.
HBITMAP decode_picture(std::string_view bytes);
SIZE bitmap_size(HBITMAP bmp);
void draw_picture(HDC dc, HBITMAP bmp, const RECT& area, bool stretch, bool centre);
void picture_shutdown();

// Effective background colour behind a window (its own colour, or its parent's).
COLORREF effective_back_colour(HWND hwnd);
HBRUSH solid_brush(COLORREF c);  // a cached brush, freed at shutdown

// Drawing board canvas.
void board_prepare(ComponentState& s);
void board_release(ComponentState& s);

}  // namespace bn::forms::detail
