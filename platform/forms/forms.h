// The form run time: every window of the program is built from a form definition (a table
// of named components compiled into the program), and event handlers are bound by name.
//
//   const FormDef kReportForm{
//       .name = "名字评分", .caption = "名字评分", .width = 628, .height = 429,
//       .components = {
//           {.name = "超级编辑框1", .kind = Kind::RichEdit, .x = 1, .y = 30, .w = 622, .h = 394,
//            .style = style::vscroll | style::read_only},
//       }};
//   Form report(kReportForm);
//   report.on(Event::Created, [](EventArgs& e) { ... });
//   report.on("超级编辑框1", Event::DoubleClicked, handler);
//   report.load();                  // create, raise Created, show
//
// Windows are real Win32 windows: top-level forms are borderless WS_POPUP windows, every
// component is a control of a standard class or of one of our own classes (labels,
// picture boxes, hyperlinks, drawing boards, colour pickers). Everything runs on the
// user-interface thread; worker threads hand control writes over with post_to_ui().
// All texts are GBK byte strings.
//
// The keyboard works as in any Windows program: Tab and Shift+Tab move the focus through
// the components in the definition's order, the arrow keys move within a group of radio
// buttons, Enter presses the form's default button (or the focused push button) and Esc
// its cancel button (style::default_button, style::cancel_button).
//
// A handler that throws is stopped by the run time (reported in the "forms" trace, see
// platform/text/trace.h); the form goes on working.
//
// GDI+ is started by the program (bn::gdiplus::gdiplus_startup at its entry) before any
// picture is set, and shut down after the message loop; the run time never starts it.
// Without GDI+ running, PNG, BMP and GIF pictures do not load (JPEG does).
#pragma once

#include <windows.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/text/system.h"

namespace bn::forms {

class Form;
class Component;
namespace detail {
struct ComponentState;
struct FormState;
}  // namespace detail

// An OLE date-time (days since 1899-12-30, the fraction the time of day); 0 is "no date".
using DateTime = bn::text::DateTime;

enum class Kind {
  Button,
  PictureButton,     // owner-drawn button showing a picture (and its pressed picture)
  CheckBox,
  RadioButton,       // style::group starts a new group within the parent
  Edit,              // style::multi_line, read_only, password, vscroll, hscroll, no_border
  ComboBox,          // drop-down with an edit; style::drop_list for a pick-only list
  ListBox,
  CheckListBox,      // a list box with a check box per item
  ListView,          // "super list box": report view, columns from `items`
  RichEdit,
  Label,             // our own class, painting only in WM_PAINT
  TransparentLabel,  // the same class, painting its text over the parent's background
  GroupBox,          // a container
  PageControl,       // a tab control; its pages (titles in `items`) hold components
  PictureBox,        // our own class: background colour and a picture; a container
  Hyperlink,         // our own class: underlined link text; opens `items` when clicked
  Slider,            // trackbar, range `range_min`..`range_max`, position `value`
  ProgressBar,       // range `range_min`..`range_max`, position `value`
  DateBox,           // date-time picker
  MonthCalendar,
  ColourPicker,      // our own class: a colour swatch opening the colour dialog
  DrawingBoard,      // our own class: clear to its picture, lines, ellipses
  Timer,             // no window; period `value` in milliseconds (0 stopped)
  SaveFileDialog,    // no window; title `text`, filter `items` ("文本文件|*.txt|...", or a
                     // lone pattern such as "*.xls"); the first pattern gives the extension
  Menu,              // no window; a popup menu (a Menu inside a Menu is a submenu)
  MenuItem,          // no window; caption `text`, "-" for a separator; parent is a Menu
  Custom,            // a window of the class named in `class_name` (registered by others);
                     // one that keeps a date answers DTM_GETSYSTEMTIME and DTM_SETSYSTEMTIME
                     // and reports the user's changes with DTN_DATETIMECHANGE or MCN_SELCHANGE
};

namespace style {
inline constexpr unsigned hidden = 1u << 0;
inline constexpr unsigned disabled = 1u << 1;
inline constexpr unsigned multi_line = 1u << 2;
inline constexpr unsigned read_only = 1u << 3;
inline constexpr unsigned no_border = 1u << 4;  // edits, lists and list views are bordered otherwise
inline constexpr unsigned border = 1u << 5;     // a frame for labels and picture boxes
inline constexpr unsigned vscroll = 1u << 6;
inline constexpr unsigned hscroll = 1u << 7;
inline constexpr unsigned drop_list = 1u << 8;
inline constexpr unsigned password = 1u << 9;
inline constexpr unsigned centre = 1u << 10;    // horizontal text alignment
inline constexpr unsigned right = 1u << 11;
inline constexpr unsigned vertical = 1u << 12;  // sliders and progress bars
inline constexpr unsigned stretch = 1u << 13;   // pictures fill the component
inline constexpr unsigned group = 1u << 14;     // first radio button of a group
inline constexpr unsigned checked = 1u << 15;   // initial state of check boxes, radios, menu items
inline constexpr unsigned grid_lines = 1u << 16;  // list views
inline constexpr unsigned no_header = 1u << 17;   // list views
inline constexpr unsigned bold = 1u << 18;        // font
inline constexpr unsigned number = 1u << 19;      // edits accept digits only
inline constexpr unsigned default_button = 1u << 20;  // buttons: Enter presses it
inline constexpr unsigned cancel_button = 1u << 21;   // buttons: Esc presses it
}  // namespace style

namespace form_style {
inline constexpr unsigned min_box = 1u << 0;
inline constexpr unsigned max_box = 1u << 1;
inline constexpr unsigned hidden = 1u << 2;  // load() leaves the window hidden
}  // namespace form_style

inline constexpr COLORREF kNoColour = 0xFFFFFFFF;  // "not set": the kind's default colour
inline constexpr int kCentred = -32768;             // form position: centred on the work area

// Message the run time sends (wParam 0, lParam 0) to a component's window while it
// pre-translates a queued message for that window, and when it reflects a notification
// of that component. Skinned list controls use it as a repaint tick.
inline constexpr UINT kControlTickMessage = 0x8002;

struct ComponentDef {
  const char* name = "";
  Kind kind = Kind::Label;
  const char* parent = "";  // "" for the form; a group box, page control, picture box or menu
  int page = 0;             // page of a page-control parent (0-based)
  int x = 0, y = 0, w = 0, h = 0;
  const char* text = "";    // caption or text; combo box: initial text (or the item picked)
  unsigned style = 0;
  // Items separated by '\n': combo and list items; page titles; list-view columns as
  // "title:width"; the hyperlink's address; the save dialog's filter.
  const char* items = "";
  int range_min = 0, range_max = 100;
  int value = 0;            // slider/progress position; timer period in ms
  COLORREF text_colour = kNoColour;
  COLORREF back_colour = kNoColour;
  const char* font_name = nullptr;  // nullptr: the run time's font (宋体 9 pt)
  int font_size = 0;                // points; 0: 9
  std::string_view picture{};       // JPEG, PNG or BMP bytes
  const char* class_name = nullptr; // Kind::Custom
};

struct FormDef {
  const char* name = "";
  const char* caption = "";
  int width = 400, height = 300;
  unsigned style = 0;  // form_style bits
  COLORREF back_colour = kNoColour;
  int x = kCentred, y = kCentred;
  std::vector<ComponentDef> components;
};

enum class Event {
  Created,         // form: every component exists, the window is not shown yet
  FirstActivated,  // form: posted after the first activation
  SizeChanged,     // form: x, y = new client width and height
  CanClose,        // form: set cancel to keep the window open
  WillDestroy,     // form: the components still exist
  Clicked,
  MouseDown,       // button 1 left, 2 right, 3 middle; x, y in the component's client area
  MouseUp,
  DoubleClicked,
  GotFocus,
  ItemChosen,      // combo box, list boxes, list view: index = the chosen item
  MenuChosen,      // raised on the menu item
  TextChanged,     // edits: user or program; combo box: only when the user types
  PageChanged,     // page control, by the user: index = the new page
  DateChanged,     // date box, month calendar, by the user
  ColourChosen,    // colour picker: index = the colour chosen
  SliderMoved,     // slider, by the user: index = the position
  TimerTick,
};
inline constexpr int kEventCount = static_cast<int>(Event::TimerTick) + 1;

struct EventArgs {
  Form& form;
  Component* component;  // nullptr for the form's own events
  Event event;
  int button = 0;
  int x = 0, y = 0;
  int index = -1;
  bool cancel = false;
};
using Handler = std::function<void(EventArgs&)>;

// One formatted run appended to a rich edit box.
struct TextRun {
  std::string text{};
  bool new_line = false;        // insert CRLF first
  COLORREF colour = 0;
  int size = 0;                 // points; 0 keeps the current size
  int effects = 0;              // bits: 1 bold, 2 italic, 4 underline, 8 strikeout, 16 protected;
                                // 16 or more keeps the current effects
  std::string font{};           // empty keeps the current font
  int offset = 0;               // baseline offset in twips
  // Paragraph, applied when new_line is set or the box is empty.
  int numbering = 0, start_indent = 0, right_indent = 0, paragraph_offset = 0;
  int alignment = 0;            // 0 left, 1 right, 2 centre (PFA_* - 1)
};

class Component {
 public:
  explicit Component(std::unique_ptr<detail::ComponentState> state);
  ~Component();
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;

  const std::string& name() const;
  int number() const;        // 1-based, in creation order (clones follow the definition)
  Kind kind() const;
  Form& form() const;
  HWND hwnd() const;         // nullptr for timers, dialogs, menus
  Component* parent() const; // nullptr for the form
  bool is_clone() const;

  // Geometry, relative to the parent's client area.
  int left() const;
  int top() const;
  int width() const;
  int height() const;
  void move(int x, int y, int w, int h);
  void move(int x, int y);

  bool visible() const;  // the component's own flag (a page not shown hides it anyway)
  void set_visible(bool v);
  bool enabled() const;
  void set_enabled(bool v);
  void set_focus();

  std::string text() const;
  void set_text(std::string_view t);  // edits: raises TextChanged once
  void append_text(std::string_view t);  // edits: raises TextChanged once
  int caret() const;                  // 1-based character position
  void set_caret(int pos);            // 1-based; 0 or past the end: the end
  bool read_only() const;             // edits and rich edits
  void set_read_only(bool r);

  const std::string& tag() const;
  void set_tag(std::string_view t);

  bool checked() const;               // check box, radio button, menu item
  void set_checked(bool c);

  // Items: combo box, list box, check list box, list view (column 0 of each row).
  int item_count() const;
  std::string item_text(int index) const;
  int add_item(std::string_view t);   // returns the new index
  int insert_item(int index, std::string_view t);
  bool remove_item(int index);
  void clear_items();
  int selected() const;               // -1 for none
  void set_selected(int index);       // -1 clears
  bool item_checked(int index) const; // check list box
  void set_item_checked(int index, bool c);

  // List view.
  int add_column(std::string_view title, int width);
  int column_count() const;
  std::string column_title(int column) const;  // "" outside the columns
  bool set_cell(int row, int column, std::string_view t);
  std::string cell(int row, int column) const;
  // A new last row with a text per column from the first (a row of a fill); its index, or -1.
  // The insert and the texts go to the list view's own class procedure, as ListViewCells
  // reads them: the subclasses pass both on unchanged, and skipping them spares their
  // window-property look-ups for every cell of a long fill.
  int append_row(std::span<const std::string> texts);
  void ensure_visible(int row);

  // Page control.
  int page() const;
  void set_page(int index);
  int page_count() const;

  // Slider and progress bar.
  int position() const;
  void set_position(int p);
  void set_range(int min, int max);

  // Timer.
  int period() const;
  void set_period(int ms);  // 0 stops

  // Date box, month calendar and custom date controls.
  DateTime date() const;
  void set_date(DateTime d);

  // Colours: background (labels, picture boxes, boards, check boxes...), text, picker.
  COLORREF back_colour() const;
  void set_back_colour(COLORREF c);
  COLORREF text_colour() const;
  void set_text_colour(COLORREF c);
  COLORREF colour() const;  // colour picker
  void set_colour(COLORREF c);
  void set_font(std::string_view name, int points, bool bold = false);

  // Pictures (picture box, picture button, drawing board background, form): JPEG, PNG or
  // BMP bytes; empty bytes remove the picture. False when the bytes do not decode (PNG and
  // BMP need GDI+ running, which the program starts).
  bool set_picture(std::string_view bytes);
  bool set_pressed_picture(std::string_view bytes);  // picture button
  bool has_picture() const;

  // Drawing board.
  void set_pen(COLORREF colour, int width);
  void set_brush(COLORREF colour);
  void clear();  // back colour, then the picture centred
  void draw_line(int x1, int y1, int x2, int y2);
  void draw_ellipse(int left, int top, int right, int bottom);
  COLORREF pixel(int x, int y) const;  // CLR_INVALID outside

  // Rich edit box.
  void append_run(const TextRun& run);

  // Hyperlink: the address a click opens (the definition's `items` at first).
  std::string address() const;
  void set_address(std::string_view a);

  // Save-file dialog: true when the user chose a file (then file_name() is it).
  bool open_dialog();
  std::string file_name() const;
  void set_file_name(std::string_view f);

  // Menus: pops this menu up at the cursor (or at the given screen point).
  bool popup();
  bool popup_at(int screen_x, int screen_y);
  HMENU menu_handle() const;
  int command_id() const;  // control or menu item command id (below 1000)

  detail::ComponentState& state() const { return *s_; }

 private:
  std::unique_ptr<detail::ComponentState> s_;
};

// A drawing board drawn on several times in a row: while a scope lives its drawing calls
// ask no repaint each (a round trip to the window server under Wine); the last scope to
// end asks one for all of them. No events may run inside it.
class BoardRepaint {
 public:
  explicit BoardRepaint(Component& board);
  ~BoardRepaint();
  BoardRepaint(const BoardRepaint&) = delete;
  BoardRepaint& operator=(const BoardRepaint&) = delete;

 private:
  detail::ComponentState& s_;
};

// Many cells of a list view read at once (an export, a whole list collected): the row count
// taken once, then each text asked of the list view's own class procedure into one reused
// buffer. The subclasses in between (the run time's, the skin's) pass text reads on
// unchanged, and skipping them spares a round of window-property look-ups per cell, which
// under Wine cost about a hundred times the read itself. The list must not change while
// the reader lives. Not a list view: no rows.
class ListViewCells {
 public:
  explicit ListViewCells(const Component& list);
  int rows() const { return rows_; }
  std::string cell(int row, int column) const;  // "" outside the rows

 private:
  HWND hwnd_ = nullptr;
  WNDPROC procedure_ = nullptr;
  int rows_ = 0;
  mutable std::string buffer_;
};

// A form token names one loaded instance of a form; a worker takes it on the UI thread
// before it starts and hands it to post_to_ui().
struct FormToken {
  Form* form = nullptr;
  std::uint64_t generation = 0;
};

class Form {
 public:
  explicit Form(const FormDef& def);
  ~Form();
  Form(const Form&) = delete;
  Form& operator=(const Form&) = delete;

  // Handlers for the form's own events and for components by name. Clones share the
  // handlers of their template. Binding again replaces the handler.
  void on(Event e, Handler h);
  void on(std::string_view component, Event e, Handler h);

  // Creates the window and every component, raises Created, then shows the window unless
  // the definition says hidden or the Created handler hid it. On a window that exists it
  // only shows and activates it. False when the window cannot be created.
  bool load(Form* owner = nullptr);
  // Loads the window modal: the owner is disabled, a nested loop runs until the window is
  // gone, and the result given to close() comes back (0 when closed otherwise). A modal
  // window is always shown, even when its Created handler hid it.
  int show_modal(Form* owner);

  bool exists() const;
  HWND hwnd() const;
  const std::string& name() const;
  FormToken token() const;
  bool is_modal() const;

  void show();
  void hide();
  bool visible() const;
  bool enabled() const;
  void set_enabled(bool e);
  std::string caption() const;
  void set_caption(std::string_view c);  // SetWindowTextA
  int left() const;
  int top() const;
  int width() const;
  int height() const;
  void move(int x, int y, int w, int h);
  COLORREF back_colour() const;
  void set_back_colour(COLORREF c);

  // Asks CanClose, then destroys the window; a modal loop returns `result`.
  void close(int result = 0);
  // Destroys the window without asking (WillDestroy is raised); nothing when it is gone.
  void destroy();
  // The message loop ends (PostQuitMessage) when this window is destroyed.
  void set_quit_on_destroy(bool q);

  Component* find(std::string_view name) const;  // the definition's component (not a clone)
  Component* find(int number) const;
  Component* find(HWND control) const;
  // The named component; an inert stand-in when there is none, so chains never crash.
  Component& operator[](std::string_view name) const;
  int component_count() const;  // highest number in use

  // Clones a component into the same parent: hidden, at the template's place, with its
  // text, items, colours, picture and handlers. nullptr when the form does not exist.
  Component* clone(Component& templ);
  // Destroys a clone's window; the object lives on until the running handlers return.
  bool destroy_clone(Component& clone);

  detail::FormState& state() const { return *s_; }

 private:
  std::unique_ptr<detail::FormState> s_;
};

// Run-time start (InitCommonControlsEx, our window classes, the rich edit library) and
// end. init() must run on the user-interface thread before any form is loaded.
bool init();
void shutdown();
bool is_ui_thread();

// The message loop: runs until WM_QUIT and returns its exit code.
int run_message_loop();
// Lets pending events run: dispatches every queued message, timers included, then returns.
void process_pending_events();

// From any thread: runs `fn` on the user-interface thread when the form instance named by
// the token still exists then; otherwise the request is dropped. False when it could not
// be queued.
bool post_to_ui(FormToken token, std::function<void(Form&)> fn);

// The plain message box (MessageBoxA); returns the pressed button's id.
int message_box(HWND owner, std::string_view text, std::string_view caption, UINT type = MB_OK);

// The clipboard as GBK text.
bool set_clipboard_text(std::string_view text);
std::string clipboard_text();

// The program's folder (no trailing backslash) and the temporary folder (with one).
using bn::text::program_folder;
using bn::text::temp_folder;

// The default background colour of forms and containers.
COLORREF default_back_colour();

}  // namespace bn::forms
