// What each component kind is made of, in one table: its window (class and styles), its
// first state, how its control's notifications become events, and the operations only
// some kinds have (items, ranges, dates, checks). The run time's generic code asks the
// table instead of switching on the kind; each family of kinds fills its entries in its
// own source (kinds_buttons.cpp, kinds_edits.cpp, kinds_lists.cpp, kinds_pages.cpp,
// kinds_values.cpp, kinds_own.cpp, kinds_windowless.cpp). A null member means the kind
// has nothing of that; kind_ops() never fails.
#pragma once

#include <windows.h>

#include <string>

#include "platform/forms/internal.h"

namespace bn::forms::detail {

// The window of a kind: class, styles, and whether the run time subclasses it (standard
// controls) or owns its class (our own classes).
struct WindowSpec {
  const char* cls = nullptr;
  DWORD style = 0;
  DWORD ex = 0;
  bool subclass = true;
};

// Item operations of list-like kinds (combo box, list boxes, list view).
struct ItemOps {
  int (*count)(const ComponentState&);
  std::string (*text)(const ComponentState&, int index);   // index within the items
  int (*insert)(ComponentState&, int index, const std::string& text);  // index < 0: at the end
  bool (*remove)(ComponentState&, int index);               // index within the items
  void (*clear)(ComponentState&);
  int (*selected)(const ComponentState&);
  void (*select)(ComponentState&, int index);
};

// Sliders and progress bars.
struct RangeOps {
  int (*position)(const ComponentState&);
  void (*set_position)(ComponentState&, int);
  void (*set_range)(ComponentState&, int min, int max);
};

// Controls that keep a date (date box, month calendar, custom date controls).
struct DateOps {
  bool (*get)(const ComponentState&, SYSTEMTIME&);
  void (*set)(ComponentState&, const SYSTEMTIME&);
};

// Check state of check boxes, radio buttons and menu items.
struct CheckOps {
  bool (*get)(const ComponentState&);
  void (*set)(Component&, bool);
};

namespace trait {
inline constexpr unsigned edit = 1u << 0;             // caret, read-only; program writes raise TextChanged
inline constexpr unsigned press_first = 1u << 1;      // the control takes a press before the event
inline constexpr unsigned container = 1u << 2;        // receives its children's notifications
inline constexpr unsigned blends = 1u << 3;           // coloured like what lies behind it
inline constexpr unsigned window_back = 1u << 4;      // children see the window colour behind them
inline constexpr unsigned face_back = 1u << 5;        // children see the default background colour
inline constexpr unsigned repaint_on_move = 1u << 6;  // transparent: repainted when moved
inline constexpr unsigned repaint_on_text = 1u << 7;  // our own painting shows the text
inline constexpr unsigned drop_down = 1u << 8;        // a drop-down list below its edit (combo box)
inline constexpr unsigned push_button = 1u << 9;      // Enter and Esc may press it
inline constexpr unsigned erases_back = 1u << 10;     // fills its background with the effective colour
inline constexpr unsigned hand_cursor = 1u << 11;
}  // namespace trait

// Room below a combo box for its drop-down list.
inline constexpr int kDropDownHeight = 200;

struct KindOps {
  const char* name = "";  // for traces
  unsigned traits = 0;
  // Window kinds: the window for a definition. Null for windowless kinds, which are made
  // by create_windowless (timers, dialogs, menus).
  WindowSpec (*window)(const ComponentDef&) = nullptr;
  void (*create_windowless)(Component&) = nullptr;
  // The first state from the definition, once the window exists.
  void (*init)(Component&) = nullptr;
  // WM_COMMAND (notification code) and WM_NOTIFY from the control; scroll messages.
  void (*command)(Component&, int code) = nullptr;
  void (*notify)(Component&, const NMHDR&) = nullptr;
  void (*scrolled)(Component&) = nullptr;
  // Owner drawing; false when not drawn.
  bool (*draw_item)(Component&, const DRAWITEMSTRUCT&) = nullptr;
  // Our own classes: painting the client area, the action after a click, a new size.
  void (*paint)(Component&, HDC) = nullptr;
  void (*clicked)(Component&) = nullptr;
  void (*resized)(Component&) = nullptr;
  // A mouse press reaching a press_first control before the control sees it.
  void (*pressing)(Component&, WNDPROC control, UINT msg, LPARAM lp) = nullptr;
  // A key the control is about to get; true when taken.
  bool (*key)(Component&, WPARAM vk) = nullptr;
  // Generic properties that some kinds keep elsewhere than in the window.
  bool (*set_text)(Component&, const std::string&) = nullptr;  // true when done
  void (*set_enabled)(ComponentState&, bool) = nullptr;
  void (*text_colour_changed)(ComponentState&) = nullptr;
  void (*back_colour_changed)(ComponentState&) = nullptr;
  void (*picture_changed)(Component&) = nullptr;
  const ItemOps* items = nullptr;
  const RangeOps* range = nullptr;
  const DateOps* date = nullptr;
  const CheckOps* check = nullptr;
};

const KindOps& kind_ops(Kind k);
inline bool has_trait(Kind k, unsigned t) { return (kind_ops(k).traits & t) != 0; }

// The families' entries, in the order of Kind.
extern const KindOps kButtonOps, kPictureButtonOps, kCheckBoxOps, kRadioButtonOps;  // kinds_buttons.cpp
extern const KindOps kEditOps, kRichEditOps;                                          // kinds_edits.cpp
extern const KindOps kComboBoxOps, kListBoxOps, kCheckListBoxOps, kListViewOps;       // kinds_lists.cpp
extern const KindOps kGroupBoxOps, kPageControlOps;                                   // kinds_pages.cpp
extern const KindOps kSliderOps, kProgressBarOps, kDateBoxOps, kMonthCalendarOps, kCustomOps;  // kinds_values.cpp
extern const KindOps kLabelOps, kTransparentLabelOps, kPictureBoxOps, kHyperlinkOps, kColourPickerOps,
    kDrawingBoardOps;                                                                 // kinds_own.cpp
extern const KindOps kTimerOps, kSaveFileDialogOps, kMenuOps, kMenuItemOps;           // kinds_windowless.cpp

// Shared by the families.
std::string window_text_of(const ComponentState& s);
void invalidate(const ComponentState& s);
// Text boxes raise TextChanged once after a program write; other kinds nothing.
void raise_text_changed(Component& c);

}  // namespace bn::forms::detail
