// Internal state of forms and components and the run time's shared services, for the run
// time's own sources only. Everything here runs on the user-interface thread.
//
// Window procedures. Every window the run time makes has one of its procedures: forms and
// our own classes (labels, picture boxes, hyperlinks, drawing boards, colour pickers) by
// their window class, standard controls by a subclass.
//
// The subclassing rule. The run time subclasses a standard control exactly once, right
// after creating it (control_subclass_proc, the replaced procedure kept in the window
// property kOldProcProp), and never takes that subclass off: it stays until the window is
// gone. Anyone may subclass later on top of it (the skin engine does, with the same
// primitive, platform/win32/subclass.h) and must pass on what it does not take with
// CallWindowProcA to the procedure it replaced. Such a later subclass is removed in the
// reverse order of stacking: the last one put on is the first one taken off, by putting
// back the procedure it replaced. Nobody removes the run time's subclass or the property.
//
// The exception boundary. A handler or a worker's task that throws never unwinds through
// the system (DispatchMessage, SendMessage): raise() and the task runner catch what a
// handler throws, and every window procedure catches whatever the run time itself throws,
// report it through the trace (channel "forms") and go on. The event depth is kept by a
// scope guard, so components destroyed during a handler that threw are still freed.
#pragma once

#include <windows.h>

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/forms/forms.h"
#include "platform/win32/gdi.h"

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

// A drawing board's canvas: a 32-bpp DIB selected into a memory DC. Members are destroyed
// in reverse order: the bitmap is deselected, then the DC deleted, then the bitmap.
// `cleared` keeps what clear() made of the back colour and the picture (`cleared_back`):
// the next clear with the same colour copies it instead of blending the picture again.
struct BoardCanvas {
  BoardCanvas(HBITMAP bmp, void* pixels, int width, int height)
      : bitmap(bmp), keep(dc, bmp), bits(static_cast<std::uint32_t*>(pixels)), w(width), h(height) {}
  win32::GdiObject<HBITMAP> bitmap;
  win32::MemoryDc dc;
  win32::Selection keep;
  std::uint32_t* bits;
  int w, h;
  std::vector<std::uint32_t> cleared;
  COLORREF cleared_back = 0;
};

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
  // The control's procedure under the run time's subclass, as kOldProcProp holds it: read
  // from here, since a property read is a round trip to the window server under Wine.
  WNDPROC replaced_proc = nullptr;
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
  win32::GdiObject<HFONT> font;  // own font, or none for the run time's

  win32::GdiObject<HBITMAP> picture;
  win32::GdiObject<HBITMAP> pressed_picture;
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
  std::unique_ptr<BoardCanvas> board;
  int board_holds = 0;         // BoardRepaint scopes open
  bool board_changed = false;  // drawn on during them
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
  // How many live components hold each command id (the last one is shared once all are
  // taken); an id is free again when none does.
  std::vector<int> command_users = std::vector<int>(kLastCommandId + 1, 0);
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
};

// The run time's shared state (user-interface thread only).
Component* component_of(HWND hwnd);
Form* form_of_window(HWND hwnd);  // the form whose own window this is, or nullptr
void register_window(HWND hwnd, Component* c);
void unregister_window(HWND hwnd);
HFONT default_font();
HFONT font_of(const ComponentState& s);  // its own font or the run time's
HINSTANCE instance();

void note_form_alive(Form* f, bool alive);
void modal_loop(Form& f);

// Traces (channel "forms") a call of `what` made off the user-interface thread.
void expect_ui_thread(const char* what);
// Reports an exception stopped at the boundary.
void report_exception(std::string_view where, const char* what) noexcept;
// Runs `body`; an exception it throws stops here and is reported. False when it threw.
template <typename Body>
bool guarded(std::string_view where, Body&& body) noexcept {
  try {
    body();
    return true;
  } catch (const std::exception& e) {
    report_exception(where, e.what());
  } catch (...) {
    report_exception(where, "an exception of no standard type");
  }
  return false;
}

// Raises an event; returns the arguments after the handler ran (cancel, ...). A handler
// that throws is stopped here (see the exception boundary above).
EventArgs raise(Form& form, Component* c, Event e, int index = -1, int button = 0, int x = 0, int y = 0);
// Hands a component object to the run time, freed once no handler runs any more.
void bury(std::unique_ptr<Component> c);

// Messages a parent window (form or container) receives for its children: notifications,
// colours, owner drawing, keyboard focus moves. True when handled, with the result in
// `result`.
bool route_parent_message(HWND parent, UINT msg, WPARAM wp, LPARAM lp, LRESULT& result);
// Mouse and focus messages of a component's own window, raised as events.
void component_mouse(Component& c, UINT msg, WPARAM wp, LPARAM lp);
// The procedure that every standard control gets (the subclassing rule above).
LRESULT CALLBACK control_subclass_proc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);
bool register_own_classes();
LRESULT CALLBACK form_proc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);
// A free command id of the form (below 1000).
int allocate_command(FormState& fs);
// Creates one component of a loaded form (its window, menu or timer) and its initial state.
Component* create_component(Form& form, const ComponentDef& def, Component* parent, bool clone);
// Shows or hides a component's window by its own flag and its page.
void apply_visibility(Component& c);
// Shared by the form and the container classes.
void fill_back(HWND hwnd, HDC dc);
// A program write: change notifications of the control are held back while it lasts.
struct ProgramWrite {
  ComponentState& s;
  explicit ProgramWrite(ComponentState& st) : s(st) { ++s.suppress_change; }
  ~ProgramWrite() { --s.suppress_change; }
  ProgramWrite(const ProgramWrite&) = delete;
  ProgramWrite& operator=(const ProgramWrite&) = delete;
};
// SendMessageA to the component's window; 0 when it has none.
LRESULT send(const ComponentState& s, UINT m, WPARAM w = 0, LPARAM l = 0);

// Keyboard navigation. A form's default button is pressed by Enter, its cancel button by
// Esc (style::default_button, style::cancel_button; the first of each counts).
Component* marked_button(Form& form, unsigned style_bit);
// Presses a push button as a click does (Clicked), when it is enabled and shown.
void press_button(Component& c);

// Pictures: JPEG through libjpeg, PNG, BMP and GIF through GDI+ (which the program starts,
// see forms.h). A top-down 32-bpp DIB section with premultiplied alpha.
HBITMAP decode_picture(std::string_view bytes);
SIZE bitmap_size(HBITMAP bmp);
void draw_picture(HDC dc, HBITMAP bmp, const RECT& area, bool stretch, bool centre);

// Effective background colour behind a window (its own colour, or its parent's).
COLORREF effective_back_colour(HWND hwnd);
HBRUSH solid_brush(COLORREF c);  // a cached brush, freed at shutdown

}  // namespace bn::forms::detail
