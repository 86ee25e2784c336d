// Lists: combo boxes, list boxes, check list boxes and list views, with their items, the
// check list's boxes and the list view's columns and cells.
#include <windows.h>
#include <commctrl.h>
#include <windowsx.h>

#include <climits>
#include <cstring>

#include "platform/forms/kinds.h"
#include "platform/forms/logic/definitions.h"

namespace bn::forms {

using namespace detail;

namespace detail {
namespace {

// Gives combo boxes, list boxes, check list boxes and list views their windows, events and item
// operations, and implements the Component methods for checks, columns and cells. The first three
// kinds share the StringList template, which is filled with either the CB_ or the LB_ messages;
// the list view has its own functions because its rows are LVITEMA records with subitems. The
// controls hold the items, texts and check marks, so reads go back to the window. Selection events
// are held back while suppress_change is nonzero. Bulk work on list views calls the window class's
// procedure directly, in append_row and ListViewCells.
DWORD bordered(unsigned st) { return (st & style::no_border) ? 0 : WS_EX_CLIENTEDGE; }

WindowSpec combo_window(const ComponentDef& d) {
  return {"COMBOBOX", static_cast<DWORD>(((d.style & style::drop_list) ? CBS_DROPDOWNLIST : CBS_DROPDOWN) |
                                         CBS_AUTOHSCROLL | WS_VSCROLL | WS_TABSTOP)};
}
WindowSpec list_box_window(const ComponentDef& d) {
  return {"LISTBOX", LBS_NOTIFY | LBS_NOINTEGRALHEIGHT | WS_VSCROLL | WS_TABSTOP, bordered(d.style)};
}
WindowSpec check_list_window(const ComponentDef& d) {
  // LBS_HASSTRINGS makes the owner-drawn list keep its strings, which LB_GETTEXT needs. It also
  // leaves each row's item data free, and the check mark is stored there.
  return {"LISTBOX", LBS_NOTIFY | LBS_NOINTEGRALHEIGHT | LBS_OWNERDRAWFIXED | LBS_HASSTRINGS | WS_VSCROLL | WS_TABSTOP,
          bordered(d.style)};
}
// Never LVS_SORTASCENDING: rows stay where the program puts them.
WindowSpec list_view_window(const ComponentDef& d) {
  return {WC_LISTVIEWA,
          static_cast<DWORD>(LVS_REPORT | LVS_SHOWSELALWAYS | LVS_SINGLESEL | WS_TABSTOP |
                             ((d.style & style::no_header) ? LVS_NOCOLUMNHEADER : 0)),
          bordered(d.style)};
}

void init_items(Component& c) {
  for (const auto& item : logic::split_lines(c.state().def.items ? c.state().def.items : "")) c.add_item(item);
}
void init_combo(Component& c) {
  init_items(c);
  // The text comes after the items because a pick-only combo box can show only a text that it
  // finds among them.
  const char* t = c.state().def.text;
  if (t && *t) c.set_text(t);
}
void init_list_view(Component& c) {
  const ComponentDef& d = c.state().def;
  const DWORD ex = LVS_EX_FULLROWSELECT | ((d.style & style::grid_lines) ? LVS_EX_GRIDLINES : 0);
  // The first ex is the mask, so other extended styles the control has stay as they are.
  send(c.state(), LVM_SETEXTENDEDLISTVIEWSTYLE, ex, ex);
  // For a list view the definition's items describe columns, one per line, not rows.
  for (const auto& entry : logic::split_lines(d.items ? d.items : "")) {
    const logic::Column col = logic::parse_column(entry);
    c.add_column(col.title, col.width);
  }
}

void combo_command(Component& c, int code) {
  auto& s = c.state();
  // The notice carries no index, so the control is asked for the current one.
  if (code == CBN_SELCHANGE && s.suppress_change == 0)
    raise(*s.form, &c, Event::ItemChosen, static_cast<int>(send(s, CB_GETCURSEL)));
  else if (code == CBN_EDITCHANGE)
    raise(*s.form, &c, Event::TextChanged);
}
void list_box_command(Component& c, int code) {
  auto& s = c.state();
  if (code == LBN_SELCHANGE && s.suppress_change == 0)
    raise(*s.form, &c, Event::ItemChosen, static_cast<int>(send(s, LB_GETCURSEL)));
}
void list_view_notify(Component& c, const NMHDR& nh) {
  auto& s = c.state();
  if (nh.code == NM_CLICK) {
    raise(*s.form, &c, Event::Clicked);
  } else if (nh.code == LVN_ITEMCHANGED) {
    const auto& lv = reinterpret_cast<const NMLISTVIEW&>(nh);
    // Only a change from unselected to selected counts. Moving from row 2 to row 5 sends a notice
    // for each, and only the one for row 5 raises ItemChosen; a mere focus change raises nothing.
    if ((lv.uChanged & LVIF_STATE) && (lv.uNewState & LVIS_SELECTED) && !(lv.uOldState & LVIS_SELECTED) &&
        s.suppress_change == 0)
      raise(*s.form, &c, Event::ItemChosen, lv.iItem);
  }
}

// A pick-only combo box shows the item of that text (or none).
bool combo_set_text(Component& c, const std::string& t) {
  auto& s = c.state();
  // False tells the caller that the text was not handled here: an editable combo box takes free
  // text.
  if (!(s.def.style & style::drop_list)) return false;
  ProgramWrite w(s);
  // Starting at -1 searches the whole list from the top. The match covers the full string but
  // ignores case.
  LRESULT i = send(s, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(t.c_str()));
  send(s, CB_SETCURSEL, i == CB_ERR ? static_cast<WPARAM>(-1) : static_cast<WPARAM>(i));
  return true;
}

void list_view_text_colour(ComponentState& s) { send(s, LVM_SETTEXTCOLOR, 0, s.text_colour); }

// Combo boxes and list boxes speak the same item messages under two names.
struct StringListMessages {
  UINT count, text_length, text, add, insert, remove, reset, get_selected, set_selected;
  LRESULT error;
};
constexpr StringListMessages kComboMessages{CB_GETCOUNT,     CB_GETLBTEXTLEN, CB_GETLBTEXT, CB_ADDSTRING, CB_INSERTSTRING,
                                            CB_DELETESTRING, CB_RESETCONTENT, CB_GETCURSEL, CB_SETCURSEL, CB_ERR};
constexpr StringListMessages kListBoxMessages{LB_GETCOUNT,     LB_GETTEXTLEN,   LB_GETTEXT,   LB_ADDSTRING, LB_INSERTSTRING,
                                              LB_DELETESTRING, LB_RESETCONTENT, LB_GETCURSEL, LB_SETCURSEL, LB_ERR};

// The message set is a template argument, so each instance has plain static functions whose
// addresses fit the pointers in ItemOps.
template <const StringListMessages& M>
struct StringList {
  static int count(const ComponentState& s) { return static_cast<int>(send(s, M.count)); }
  static std::string text(const ComponentState& s, int index) {
    LRESULT n = send(s, M.text_length, index);
    // An empty item and a bad index both end here and give an empty string.
    if (n <= 0) return {};
    // One byte more than the length, for the terminator the control writes: a text of 5 needs 6,
    // then is trimmed back to 5.
    std::string t(static_cast<size_t>(n) + 1, '\0');
    n = send(s, M.text, index, reinterpret_cast<LPARAM>(t.data()));
    t.resize(n > 0 ? static_cast<size_t>(n) : 0);
    return t;
  }
  static int insert(ComponentState& s, int index, const std::string& t) {
    const LPARAM p = reinterpret_cast<LPARAM>(t.c_str());
    // Neither window style sorts, so adding puts the item last. The result is its index, or a
    // negative error code.
    return static_cast<int>(index < 0 ? send(s, M.add, 0, p) : send(s, M.insert, index, p));
  }
  // Success returns the number of items left, which is 0 after the last one goes, so only the
  // error value means failure.
  static bool remove(ComponentState& s, int index) { return send(s, M.remove, index) != M.error; }
  static void clear(ComponentState& s) { send(s, M.reset); }
  static int selected(const ComponentState& s) { return static_cast<int>(send(s, M.get_selected)); }
  // An index of -1 clears the selection.
  static void select(ComponentState& s, int index) { send(s, M.set_selected, static_cast<WPARAM>(index)); }
};
template <const StringListMessages& M>
constexpr ItemOps kStringListItems{StringList<M>::count,  StringList<M>::text,  StringList<M>::insert,
                                   StringList<M>::remove, StringList<M>::clear, StringList<M>::selected,
                                   StringList<M>::select};

int list_view_count(const ComponentState& s) { return static_cast<int>(send(s, LVM_GETITEMCOUNT)); }
std::string list_view_text(const ComponentState& s, int index) { return s.self->cell(index, 0); }
int list_view_insert(ComponentState& s, int index, const std::string& t) {
  std::string str(t);
  LVITEMA item{};
  item.mask = LVIF_TEXT;
  // The list view lowers an index past its end to the row count, so INT_MAX appends.
  item.iItem = index < 0 ? INT_MAX : index;
  item.pszText = str.data();
  ProgramWrite w(s);
  return static_cast<int>(send(s, LVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&item)));
}
bool list_view_remove(ComponentState& s, int index) { return send(s, LVM_DELETEITEM, index) != 0; }
void list_view_clear(ComponentState& s) { send(s, LVM_DELETEALLITEMS); }
int list_view_selected(const ComponentState& s) {
  // Starting at -1 includes row 0 in the search; the answer is -1 when no row is selected.
  return static_cast<int>(send(s, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED));
}
void list_view_select(ComponentState& s, int index) {
  LVITEMA item{};
  item.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
  item.state = 0;
  // Item -1 addresses every row, so this clears selection and focus everywhere. A negative index
  // stops after this step and leaves nothing selected.
  send(s, LVM_SETITEMSTATE, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(&item));
  if (index >= 0) {
    item.state = LVIS_SELECTED | LVIS_FOCUSED;
    send(s, LVM_SETITEMSTATE, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&item));
  }
}
constexpr ItemOps kListViewItems{list_view_count,  list_view_text,     list_view_insert, list_view_remove,
                                 list_view_clear,  list_view_selected, list_view_select};

// The check box of a row: 13 pixels square, 2 pixels in from the left, in the middle.
constexpr int kCheckBoxZone = 16;  // a press left of this toggles the box

bool draw_check_list_item(Component& c, const DRAWITEMSTRUCT& di) {
  // Windows sends item -1 when an empty list gets the focus; there is no row to draw.
  if (di.itemID == static_cast<UINT>(-1)) return true;
  const bool selected = (di.itemState & ODS_SELECTED) != 0;
  FillRect(di.hDC, &di.rcItem, GetSysColorBrush(selected ? COLOR_HIGHLIGHT : COLOR_WINDOW));
  const int h = di.rcItem.bottom - di.rcItem.top;
  // In a row 20 pixels high, (20 - 13) / 2 = 3, so the box runs from 3 to 16 below the row's top.
  RECT box{di.rcItem.left + 2, di.rcItem.top + (h - 13) / 2, di.rcItem.left + 15, di.rcItem.top + (h - 13) / 2 + 13};
  DrawFrameControl(di.hDC, &box, DFC_BUTTON,
                   DFCS_BUTTONCHECK | (c.item_checked(static_cast<int>(di.itemID)) ? DFCS_CHECKED : 0));
  std::string t = c.item_text(static_cast<int>(di.itemID));
  RECT r = di.rcItem;
  // The box ends 15 pixels in, which leaves a gap of 3 before the text.
  r.left += 18;
  SetBkMode(di.hDC, TRANSPARENT);
  SetTextColor(di.hDC, GetSysColor(selected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
  win32::Selection font(di.hDC, font_of(c.state()));
  DrawTextA(di.hDC, t.c_str(), -1, &r, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
  return true;
}

// A press on a row's box toggles it before the list selects the row.
void check_list_pressing(Component& c, WNDPROC control, UINT m, LPARAM lp) {
  // The second of two quick presses arrives as a double click, so without that message every other
  // fast toggle would be lost.
  if ((m != WM_LBUTTONDOWN && m != WM_LBUTTONDBLCLK) || GET_X_LPARAM(lp) >= kCheckBoxZone) return;
  // The low word of the answer is the row and the high word is nonzero outside the client area. In
  // an empty list set_item_checked rejects the row by its range check.
  LRESULT hit = CallWindowProcA(control, c.hwnd(), LB_ITEMFROMPOINT, 0, lp);
  if (HIWORD(hit) == 0) c.set_item_checked(LOWORD(hit), !c.item_checked(LOWORD(hit)));
}

}  // namespace

const KindOps kComboBoxOps{.name = "combo box",
                           .traits = trait::drop_down,
                           .window = combo_window,
                           .init = init_combo,
                           .command = combo_command,
                           .set_text = combo_set_text,
                           .items = &kStringListItems<kComboMessages>};
const KindOps kListBoxOps{.name = "list box",
                          .traits = trait::press_first,
                          .window = list_box_window,
                          .init = init_items,
                          .command = list_box_command,
                          .items = &kStringListItems<kListBoxMessages>};
const KindOps kCheckListBoxOps{.name = "check list box",
                               .traits = trait::press_first,
                               .window = check_list_window,
                               .init = init_items,
                               .command = list_box_command,
                               .draw_item = draw_check_list_item,
                               .pressing = check_list_pressing,
                               .items = &kStringListItems<kListBoxMessages>};
const KindOps kListViewOps{.name = "list view",
                           .traits = trait::press_first | trait::window_back,
                           .window = list_view_window,
                           .init = init_list_view,
                           .notify = list_view_notify,
                           .text_colour_changed = list_view_text_colour,
                           .items = &kListViewItems};

}  // namespace detail

bool Component::item_checked(int index) const {
  // The check mark is the row's item data, so it moves with the row when others are inserted or
  // removed. New rows start at 0, unchecked.
  if (s_->kind != Kind::CheckListBox || index < 0 || index >= item_count()) return false;
  return send(*s_, LB_GETITEMDATA, index) == 1;
}

void Component::set_item_checked(int index, bool c) {
  if (s_->kind != Kind::CheckListBox || index < 0 || index >= item_count()) return;
  send(*s_, LB_SETITEMDATA, index, c ? 1 : 0);
  RECT r{};
  // Changing item data repaints nothing by itself, so the row's rectangle is invalidated to make
  // draw_check_list_item run again.
  if (send(*s_, LB_GETITEMRECT, index, reinterpret_cast<LPARAM>(&r)) != LB_ERR) InvalidateRect(s_->hwnd, &r, TRUE);
}

int Component::add_column(std::string_view title, int width) {
  if (s_->kind != Kind::ListView) return -1;
  std::string t(title);
  LVCOLUMNA col{};
  col.mask = LVCF_TEXT | LVCF_WIDTH | LVCF_SUBITEM;
  col.cx = width;
  col.pszText = t.data();
  // The current count is the new column's index: with two columns present, the third gets 2 both
  // as position and as subitem, and cell(row, 2) reads it.
  int n = column_count();
  col.iSubItem = n;
  return static_cast<int>(send(*s_, LVM_INSERTCOLUMNA, n, reinterpret_cast<LPARAM>(&col)));
}

int Component::column_count() const {
  if (s_->kind != Kind::ListView || !s_->hwnd) return 0;
  // The list view has no message for its number of columns, so its header control is asked.
  HWND header = reinterpret_cast<HWND>(send(*s_, LVM_GETHEADER));
  return header ? static_cast<int>(SendMessageA(header, HDM_GETITEMCOUNT, 0, 0)) : 0;
}

std::string Component::column_title(int column) const {
  if (column < 0 || column >= column_count()) return {};
  // Titles longer than 511 characters come back cut.
  char buf[512] = {};
  LVCOLUMNA col{};
  col.mask = LVCF_TEXT;
  col.pszText = buf;
  col.cchTextMax = sizeof buf;
  if (!send(*s_, LVM_GETCOLUMNA, column, reinterpret_cast<LPARAM>(&col))) return {};
  return buf;
}

bool Component::set_cell(int row, int column, std::string_view t) {
  // A row past the end is refused by the list view itself: no count asked per cell.
  if (s_->kind != Kind::ListView || row < 0) return false;
  std::string str(t);
  LVITEMA item{};
  // Column 0 is the row's own text; higher numbers are its subitems.
  item.iSubItem = column;
  item.pszText = str.data();
  return send(*s_, LVM_SETITEMTEXTA, row, reinterpret_cast<LPARAM>(&item)) != 0;
}

int Component::append_row(std::span<const std::string> texts) {
  if (s_->kind != Kind::ListView || !s_->hwnd) return -1;
  // The class's procedure is the list view's own, so calling it skips any subclass procedure on
  // this window for each cell of a long fill. The call runs on the calling thread, which must be
  // the window's.
  const auto procedure = reinterpret_cast<WNDPROC>(GetClassLongPtrA(s_->hwnd, GCLP_WNDPROC));
  if (!procedure) return -1;
  const auto call = [&](UINT message, WPARAM w, LVITEMA& item) {
    return CallWindowProcA(procedure, s_->hwnd, message, w, reinterpret_cast<LPARAM>(&item));
  };
  std::string text;
  LVITEMA item{};
  item.mask = LVIF_TEXT;
  item.iItem = INT_MAX;
  // An empty span still adds a row, with an empty text.
  if (!texts.empty()) text = texts[0];
  item.pszText = text.data();
  ProgramWrite w(*s_);
  const int row = static_cast<int>(call(LVM_INSERTITEMA, 0, item));
  // Without a row there is nothing to hang the cells on, so the control's negative result goes
  // back as it is.
  if (row < 0) return row;
  // The first text went in with the row, so three texts mean one insertion and two cell writes.
  // The list view copies what it is given, which lets one string serve them all.
  for (std::size_t c = 1; c < texts.size(); ++c) {
    text = texts[c];
    LVITEMA cell{};
    cell.iSubItem = static_cast<int>(c);
    cell.pszText = text.data();
    call(LVM_SETITEMTEXTA, static_cast<WPARAM>(row), cell);
  }
  return row;
}

std::string Component::cell(int row, int column) const {
  if (s_->kind != Kind::ListView || row < 0 || row >= item_count()) return {};
  for (int size = 256;; size *= 4) {
    std::string buf(size, '\0');
    LVITEMA item{};
    item.iSubItem = column;
    item.pszText = buf.data();
    item.cchTextMax = size;
    int n = static_cast<int>(send(*s_, LVM_GETITEMTEXTA, row, reinterpret_cast<LPARAM>(&item)));
    // The message does not tell when a text was cut, so a nearly full buffer is read again: 254
    // characters in 256 bytes lead to a try with 1024. Past 1 << 20 the loop stops and returns
    // what fits.
    if (n < size - 2 || size > (1 << 20)) {
      buf.resize(strnlen(buf.c_str(), size));
      return buf;
    }
  }
}

ListViewCells::ListViewCells(const Component& list) {
  if (list.kind() != Kind::ListView || !list.hwnd()) return;
  hwnd_ = list.hwnd();
  procedure_ = reinterpret_cast<WNDPROC>(GetClassLongPtrA(hwnd_, GCLP_WNDPROC));
  // The row count is taken once, so rows added later are out of reach of this reader. It is 0
  // without a procedure, which makes cell() return before calling a null pointer.
  rows_ = procedure_ ? list.item_count() : 0;
  buffer_.resize(256);
}

std::string ListViewCells::cell(int row, int column) const {
  if (row < 0 || row >= rows_) return {};
  for (;;) {
    LVITEMA item{};
    item.iSubItem = column;
    item.pszText = buffer_.data();
    item.cchTextMax = static_cast<int>(buffer_.size());
    // The buffer still holds the previous cell's text, which would be returned again if the
    // control wrote nothing.
    buffer_[0] = '\0';
    const auto n = static_cast<std::size_t>(
        CallWindowProcA(procedure_, hwnd_, LVM_GETITEMTEXTA, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&item)));
    // A text that filled the buffer may have been cut: read it again with more room.
    if (n + 2 < buffer_.size() || buffer_.size() > (1u << 20))
      return std::string(buffer_.c_str(), strnlen(buffer_.c_str(), buffer_.size()));
    // From 256 the buffer grows to 1024, then 4096, and keeps its size for later cells, so one
    // long text costs the repeated reads only once.
    buffer_.resize(buffer_.size() * 4);
  }
}

void Component::ensure_visible(int row) {
  // FALSE asks for the whole row: one that is only partly visible is scrolled fully into view.
  if (s_->kind == Kind::ListView) send(*s_, LVM_ENSUREVISIBLE, row, FALSE);
}

}  // namespace bn::forms
