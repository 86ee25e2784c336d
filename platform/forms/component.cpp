// Properties and operations of components.
#include <windows.h>
#include <commctrl.h>
#include <commdlg.h>
#include <richedit.h>

#include <climits>
#include <cstring>

#include "platform/forms/internal.h"
#include "platform/text/system_time_win32.h"

namespace bn::forms {

using namespace detail;

namespace detail {

ComponentState::~ComponentState() {
  if (back_brush) DeleteObject(back_brush);
  if (font) DeleteObject(font);
  if (picture) DeleteObject(picture);
  if (pressed_picture) DeleteObject(pressed_picture);
  if (menu && !submenu) DestroyMenu(menu);
  board_release(*this);
}

}  // namespace detail

namespace {

LRESULT send(const ComponentState& s, UINT m, WPARAM w = 0, LPARAM l = 0) {
  return s.hwnd ? SendMessageA(s.hwnd, m, w, l) : 0;
}

std::string window_text(HWND h) {
  if (!h) return {};
  int n = GetWindowTextLengthA(h);
  std::string t(n * 2 + 2, '\0');  // the length may count characters, not bytes
  n = GetWindowTextA(h, t.data(), n * 2 + 2);
  t.resize(n > 0 ? n : 0);
  return t;
}

bool is_edit(Kind k) { return k == Kind::Edit || k == Kind::RichEdit; }

HMENU parent_menu(const ComponentState& s) {
  return s.parent && s.parent->kind() == Kind::Menu ? s.parent->state().menu : nullptr;
}

// A program write: change notifications of the control are held back and the event, when
// the kind has one, is raised once afterwards.
struct ProgramWrite {
  ComponentState& s;
  explicit ProgramWrite(ComponentState& st) : s(st) { ++s.suppress_change; }
  ~ProgramWrite() { --s.suppress_change; }
};

void raise_text_changed(Component& c) {
  auto& s = c.state();
  if (is_edit(s.kind) && s.form) raise(*s.form, &c, Event::TextChanged);
}

void select_end(const ComponentState& s) {
  if (s.kind == Kind::RichEdit) {
    // Character positions: a paragraph end counts once, as the control counts it.
    GETTEXTLENGTHEX gtl{GTL_DEFAULT, 1200};
    LONG len = static_cast<LONG>(send(s, EM_GETTEXTLENGTHEX, reinterpret_cast<WPARAM>(&gtl)));
    CHARRANGE cr{len, len};
    send(s, EM_EXSETSEL, 0, reinterpret_cast<LPARAM>(&cr));
  } else {
    send(s, EM_SETSEL, INT_MAX, INT_MAX);
  }
}

void invalidate(const ComponentState& s) {
  if (s.hwnd) InvalidateRect(s.hwnd, nullptr, TRUE);
}

}  // namespace

Component::Component(std::unique_ptr<detail::ComponentState> state) : s_(std::move(state)) {}
Component::~Component() = default;

const std::string& Component::name() const { return s_->name; }
int Component::number() const { return s_->number; }
Kind Component::kind() const { return s_->kind; }
Form& Component::form() const { return *s_->form; }
HWND Component::hwnd() const { return s_->hwnd; }
Component* Component::parent() const { return s_->parent; }
bool Component::is_clone() const { return s_->clone; }

namespace {
RECT rect_in_parent(HWND h) {
  RECT r{};
  if (!h) return r;
  GetWindowRect(h, &r);
  MapWindowPoints(nullptr, GetParent(h), reinterpret_cast<POINT*>(&r), 2);
  return r;
}
}  // namespace

int Component::left() const { return s_->hwnd ? rect_in_parent(s_->hwnd).left : s_->def.x; }
int Component::top() const { return s_->hwnd ? rect_in_parent(s_->hwnd).top : s_->def.y; }
int Component::width() const {
  if (!s_->hwnd) return s_->def.w;
  RECT r = rect_in_parent(s_->hwnd);
  return r.right - r.left;
}
int Component::height() const {
  if (!s_->hwnd) return s_->def.h;
  RECT r = rect_in_parent(s_->hwnd);
  return r.bottom - r.top;
}

void Component::move(int x, int y, int w, int h) {
  if (!s_->hwnd) {
    s_->def.x = x, s_->def.y = y, s_->def.w = w, s_->def.h = h;
    return;
  }
  if (s_->kind == Kind::ComboBox) h += 200;
  SetWindowPos(s_->hwnd, nullptr, x, y, w, h, SWP_NOZORDER | SWP_NOACTIVATE);
  if (s_->kind == Kind::TransparentLabel || s_->kind == Kind::Hyperlink) invalidate(*s_);
}
void Component::move(int x, int y) {
  if (!s_->hwnd) {
    s_->def.x = x, s_->def.y = y;
    return;
  }
  SetWindowPos(s_->hwnd, nullptr, x, y, 0, 0, SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOSIZE);
}

bool Component::visible() const { return s_->own_visible; }
void Component::set_visible(bool v) {
  s_->own_visible = v;
  apply_visibility(*this);
}

bool Component::enabled() const { return s_->kind == Kind::MenuItem ? s_->item_enabled : s_->own_enabled; }
void Component::set_enabled(bool v) {
  s_->own_enabled = v;
  if (s_->kind == Kind::MenuItem) {
    s_->item_enabled = v;
    if (HMENU m = parent_menu(*s_)) EnableMenuItem(m, s_->command_id, MF_BYCOMMAND | (v ? MF_ENABLED : MF_GRAYED));
    return;
  }
  if (s_->hwnd) EnableWindow(s_->hwnd, v);
}

void Component::set_focus() {
  if (s_->hwnd) SetFocus(s_->hwnd);
}

std::string Component::text() const {
  if (!s_->hwnd) return s_->text;
  return window_text(s_->hwnd);
}

void Component::set_text(std::string_view t) {
  auto& s = *s_;
  if (s.dying) return;
  std::string str(t);
  s.text = str;
  if (s.kind == Kind::MenuItem) {
    if (HMENU m = parent_menu(s)) ModifyMenuA(m, s.command_id, MF_BYCOMMAND | MF_STRING, s.command_id, str.c_str());
    return;
  }
  if (!s.hwnd) return;
  if (s.kind == Kind::ComboBox && (s.def.style & style::drop_list)) {
    ProgramWrite w(s);
    LRESULT i = send(s, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(str.c_str()));
    send(s, CB_SETCURSEL, i == CB_ERR ? static_cast<WPARAM>(-1) : static_cast<WPARAM>(i));
    return;
  }
  {
    ProgramWrite w(s);
    SetWindowTextA(s.hwnd, str.c_str());
  }
  if (s.kind == Kind::Label || s.kind == Kind::TransparentLabel || s.kind == Kind::Hyperlink) invalidate(s);
  raise_text_changed(*this);
}

void Component::append_text(std::string_view t) {
  auto& s = *s_;
  if (!is_edit(s.kind)) {
    set_text(text() + std::string(t));
    return;
  }
  {
    ProgramWrite w(s);
    select_end(s);
    send(s, EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>(std::string(t).c_str()));
  }
  raise_text_changed(*this);
}

int Component::caret() const {
  if (s_->kind == Kind::RichEdit) {
    CHARRANGE cr{};
    send(*s_, EM_EXGETSEL, 0, reinterpret_cast<LPARAM>(&cr));
    return cr.cpMax + 1;
  }
  DWORD start = 0, end = 0;
  send(*s_, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
  return static_cast<int>(end) + 1;
}

void Component::set_caret(int pos) {
  auto& s = *s_;
  if (!is_edit(s.kind)) return;
  if (pos <= 0) {
    select_end(s);
  } else if (s.kind == Kind::RichEdit) {
    CHARRANGE cr{pos - 1, pos - 1};
    send(s, EM_EXSETSEL, 0, reinterpret_cast<LPARAM>(&cr));
  } else {
    send(s, EM_SETSEL, pos - 1, pos - 1);
  }
  send(s, EM_SCROLLCARET);
}

bool Component::read_only() const { return is_edit(s_->kind) && (s_->def.style & style::read_only); }

void Component::set_read_only(bool r) {
  auto& s = *s_;
  if (!is_edit(s.kind)) return;
  s.def.style = r ? (s.def.style | style::read_only) : (s.def.style & ~style::read_only);  // clones follow
  send(s, EM_SETREADONLY, r);
}

const std::string& Component::tag() const { return s_->tag; }
void Component::set_tag(std::string_view t) { s_->tag = std::string(t); }

bool Component::checked() const {
  if (s_->kind == Kind::MenuItem) return s_->item_checked;
  return send(*s_, BM_GETCHECK) == BST_CHECKED;
}

void Component::set_checked(bool c) {
  auto& s = *s_;
  if (s.kind == Kind::MenuItem) {
    s.item_checked = c;
    if (HMENU m = parent_menu(s)) CheckMenuItem(m, s.command_id, MF_BYCOMMAND | (c ? MF_CHECKED : MF_UNCHECKED));
    return;
  }
  if (!s.hwnd) return;
  send(s, BM_SETCHECK, c ? BST_CHECKED : BST_UNCHECKED);
  if (c && s.kind == Kind::RadioButton) {
    // Selecting a radio button clears the others of its group.
    HWND parent = GetParent(s.hwnd);
    for (HWND o = GetNextDlgGroupItem(parent, s.hwnd, FALSE); o && o != s.hwnd;
         o = GetNextDlgGroupItem(parent, o, FALSE)) {
      Component* other = component_of(o);
      if (other && other->kind() == Kind::RadioButton) SendMessageA(o, BM_SETCHECK, BST_UNCHECKED, 0);
    }
  }
}

int Component::item_count() const {
  switch (s_->kind) {
    case Kind::ComboBox: return static_cast<int>(send(*s_, CB_GETCOUNT));
    case Kind::ListBox:
    case Kind::CheckListBox: return static_cast<int>(send(*s_, LB_GETCOUNT));
    case Kind::ListView: return static_cast<int>(send(*s_, LVM_GETITEMCOUNT));
    default: return 0;
  }
}

std::string Component::item_text(int index) const {
  auto& s = *s_;
  if (index < 0 || index >= item_count()) return {};
  if (s.kind == Kind::ListView) return cell(index, 0);
  const bool combo = s.kind == Kind::ComboBox;
  LRESULT n = send(s, combo ? CB_GETLBTEXTLEN : LB_GETTEXTLEN, index);
  if (n <= 0) return {};
  std::string t(static_cast<size_t>(n) + 1, '\0');
  n = send(s, combo ? CB_GETLBTEXT : LB_GETTEXT, index, reinterpret_cast<LPARAM>(t.data()));
  t.resize(n > 0 ? static_cast<size_t>(n) : 0);
  return t;
}

int Component::add_item(std::string_view t) { return insert_item(-1, t); }

int Component::insert_item(int index, std::string_view t) {
  auto& s = *s_;
  std::string str(t);
  switch (s.kind) {
    case Kind::ComboBox:
      return static_cast<int>(index < 0 ? send(s, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(str.c_str()))
                                        : send(s, CB_INSERTSTRING, index, reinterpret_cast<LPARAM>(str.c_str())));
    case Kind::ListBox:
    case Kind::CheckListBox:
      return static_cast<int>(index < 0 ? send(s, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(str.c_str()))
                                        : send(s, LB_INSERTSTRING, index, reinterpret_cast<LPARAM>(str.c_str())));
    case Kind::ListView: {
      LVITEMA item{};
      item.mask = LVIF_TEXT;
      item.iItem = index < 0 ? INT_MAX : index;
      item.pszText = str.data();
      ProgramWrite w(s);
      return static_cast<int>(send(s, LVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&item)));
    }
    default:
      return -1;
  }
}

bool Component::remove_item(int index) {
  auto& s = *s_;
  if (index < 0 || index >= item_count()) return false;
  ProgramWrite w(s);
  switch (s.kind) {
    case Kind::ComboBox: return send(s, CB_DELETESTRING, index) != CB_ERR;
    case Kind::ListBox:
    case Kind::CheckListBox: return send(s, LB_DELETESTRING, index) != LB_ERR;
    case Kind::ListView: return send(s, LVM_DELETEITEM, index) != 0;
    default: return false;
  }
}

void Component::clear_items() {
  auto& s = *s_;
  ProgramWrite w(s);
  switch (s.kind) {
    case Kind::ComboBox: send(s, CB_RESETCONTENT); break;
    case Kind::ListBox:
    case Kind::CheckListBox: send(s, LB_RESETCONTENT); break;
    case Kind::ListView: send(s, LVM_DELETEALLITEMS); break;
    default: break;
  }
}

int Component::selected() const {
  switch (s_->kind) {
    case Kind::ComboBox: return static_cast<int>(send(*s_, CB_GETCURSEL));
    case Kind::ListBox:
    case Kind::CheckListBox: return static_cast<int>(send(*s_, LB_GETCURSEL));
    case Kind::ListView: return static_cast<int>(send(*s_, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED));
    default: return -1;
  }
}

void Component::set_selected(int index) {
  auto& s = *s_;
  ProgramWrite w(s);
  switch (s.kind) {
    case Kind::ComboBox: send(s, CB_SETCURSEL, static_cast<WPARAM>(index)); break;
    case Kind::ListBox:
    case Kind::CheckListBox: send(s, LB_SETCURSEL, static_cast<WPARAM>(index)); break;
    case Kind::ListView: {
      LVITEMA item{};
      item.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
      item.state = 0;
      send(s, LVM_SETITEMSTATE, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(&item));
      if (index >= 0) {
        item.state = LVIS_SELECTED | LVIS_FOCUSED;
        send(s, LVM_SETITEMSTATE, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&item));
      }
      break;
    }
    default: break;
  }
}

bool Component::item_checked(int index) const {
  if (s_->kind != Kind::CheckListBox || index < 0 || index >= item_count()) return false;
  return send(*s_, LB_GETITEMDATA, index) == 1;
}

void Component::set_item_checked(int index, bool c) {
  if (s_->kind != Kind::CheckListBox || index < 0 || index >= item_count()) return;
  send(*s_, LB_SETITEMDATA, index, c ? 1 : 0);
  RECT r{};
  if (send(*s_, LB_GETITEMRECT, index, reinterpret_cast<LPARAM>(&r)) != LB_ERR) InvalidateRect(s_->hwnd, &r, TRUE);
}

int Component::add_column(std::string_view title, int width) {
  if (s_->kind != Kind::ListView) return -1;
  std::string t(title);
  LVCOLUMNA col{};
  col.mask = LVCF_TEXT | LVCF_WIDTH | LVCF_SUBITEM;
  col.cx = width;
  col.pszText = t.data();
  int n = column_count();
  col.iSubItem = n;
  return static_cast<int>(send(*s_, LVM_INSERTCOLUMNA, n, reinterpret_cast<LPARAM>(&col)));
}

int Component::column_count() const {
  if (s_->kind != Kind::ListView || !s_->hwnd) return 0;
  HWND header = reinterpret_cast<HWND>(send(*s_, LVM_GETHEADER));
  return header ? static_cast<int>(SendMessageA(header, HDM_GETITEMCOUNT, 0, 0)) : 0;
}

std::string Component::column_title(int column) const {
  if (column < 0 || column >= column_count()) return {};
  char buf[512] = {};
  LVCOLUMNA col{};
  col.mask = LVCF_TEXT;
  col.pszText = buf;
  col.cchTextMax = sizeof buf;
  if (!send(*s_, LVM_GETCOLUMNA, column, reinterpret_cast<LPARAM>(&col))) return {};
  return buf;
}

bool Component::set_cell(int row, int column, std::string_view t) {
  if (s_->kind != Kind::ListView || row < 0 || row >= item_count()) return false;
  std::string str(t);
  LVITEMA item{};
  item.iSubItem = column;
  item.pszText = str.data();
  return send(*s_, LVM_SETITEMTEXTA, row, reinterpret_cast<LPARAM>(&item)) != 0;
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
    if (n < size - 2 || size > (1 << 20)) {
      buf.resize(strnlen(buf.c_str(), size));
      return buf;
    }
  }
}

void Component::ensure_visible(int row) {
  if (s_->kind == Kind::ListView) send(*s_, LVM_ENSUREVISIBLE, row, FALSE);
}

int Component::page() const {
  return s_->kind == Kind::PageControl ? static_cast<int>(send(*s_, TCM_GETCURSEL)) : -1;
}

void Component::set_page(int index) {
  if (s_->kind != Kind::PageControl || !s_->hwnd || index < 0 || index >= page_count()) return;
  send(*s_, TCM_SETCURSEL, index);
  for (auto& other : s_->form->state().components)
    if (other && other->state().parent == this) apply_visibility(*other);
}

int Component::page_count() const {
  return s_->kind == Kind::PageControl ? static_cast<int>(send(*s_, TCM_GETITEMCOUNT)) : 0;
}

int Component::position() const {
  if (s_->kind == Kind::Slider) return static_cast<int>(send(*s_, TBM_GETPOS));
  if (s_->kind == Kind::ProgressBar) return static_cast<int>(send(*s_, PBM_GETPOS));
  return 0;
}

void Component::set_position(int p) {
  if (s_->kind == Kind::Slider) {
    send(*s_, TBM_SETPOS, TRUE, p);
    s_->last_position = position();
  } else if (s_->kind == Kind::ProgressBar) {
    send(*s_, PBM_SETPOS, p);
  }
}

void Component::set_range(int min, int max) {
  if (s_->kind == Kind::Slider) {
    send(*s_, TBM_SETRANGEMIN, FALSE, min);
    send(*s_, TBM_SETRANGEMAX, TRUE, max);
    s_->last_position = position();
  } else if (s_->kind == Kind::ProgressBar) {
    send(*s_, PBM_SETRANGE32, min, max);
  }
}

int Component::period() const { return s_->kind == Kind::Timer ? s_->timer_period : 0; }

void Component::set_period(int ms) {
  auto& s = *s_;
  if (s.kind != Kind::Timer) return;
  s.timer_period = ms > 0 ? ms : 0;
  HWND h = s.form ? s.form->hwnd() : nullptr;
  if (!h || s.dying) return;
  if (s.timer_period > 0)
    SetTimer(h, s.timer_id, s.timer_period, nullptr);
  else
    KillTimer(h, s.timer_id);
}

DateTime Component::date() const {
  SYSTEMTIME st{};
  if (s_->kind == Kind::DateBox || s_->kind == Kind::Custom) {
    if (send(*s_, DTM_GETSYSTEMTIME, 0, reinterpret_cast<LPARAM>(&st)) != GDT_VALID) return 0;
  } else if (s_->kind == Kind::MonthCalendar) {
    if (!send(*s_, MCM_GETCURSEL, 0, reinterpret_cast<LPARAM>(&st))) return 0;
    st.wHour = st.wMinute = st.wSecond = 0;
  } else {
    return 0;
  }
  return text::date_time_of(st);
}

void Component::set_date(DateTime d) {
  SYSTEMTIME st{};
  if (!text::system_time_of(d, st)) return;
  ProgramWrite w(*s_);
  if (s_->kind == Kind::DateBox || s_->kind == Kind::Custom)
    send(*s_, DTM_SETSYSTEMTIME, GDT_VALID, reinterpret_cast<LPARAM>(&st));
  else if (s_->kind == Kind::MonthCalendar)
    send(*s_, MCM_SETCURSEL, 0, reinterpret_cast<LPARAM>(&st));
}

COLORREF Component::back_colour() const {
  return s_->back_colour == kNoColour && s_->hwnd ? effective_back_colour(s_->hwnd) : s_->back_colour;
}
void Component::set_back_colour(COLORREF c) {
  s_->back_colour = c;
  if (s_->kind == Kind::ProgressBar) send(*s_, PBM_SETBKCOLOR, 0, c);
  invalidate(*s_);
}
COLORREF Component::text_colour() const {
  return s_->text_colour == kNoColour ? GetSysColor(COLOR_WINDOWTEXT) : s_->text_colour;
}
void Component::set_text_colour(COLORREF c) {
  s_->text_colour = c;
  if (s_->kind == Kind::ListView) send(*s_, LVM_SETTEXTCOLOR, 0, c);
  invalidate(*s_);
}
COLORREF Component::colour() const { return s_->colour; }
void Component::set_colour(COLORREF c) {
  s_->colour = c;
  invalidate(*s_);
}

void Component::set_font(std::string_view name, int points, bool bold) {
  HDC screen = GetDC(nullptr);
  int height = -MulDiv(points, GetDeviceCaps(screen, LOGPIXELSY), 72);
  ReleaseDC(nullptr, screen);
  HFONT f = CreateFontA(height, 0, 0, 0, bold ? FW_BOLD : FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                        OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE,
                        std::string(name).c_str());
  if (!f) return;
  if (s_->hwnd) SendMessageA(s_->hwnd, WM_SETFONT, reinterpret_cast<WPARAM>(f), TRUE);
  if (s_->font) DeleteObject(s_->font);
  s_->font = f;
  invalidate(*s_);
}

namespace {
// Decodes `bytes` into `slot` (empty bytes clear it); the old picture stays on failure.
bool replace_picture(HBITMAP& slot, std::string& kept, std::string_view bytes) {
  HBITMAP bmp = nullptr;
  if (!bytes.empty()) {
    bmp = decode_picture(bytes);
    if (!bmp) return false;
  }
  if (slot) DeleteObject(slot);
  slot = bmp;
  kept.assign(bytes.data(), bytes.size());
  return true;
}
}  // namespace

bool Component::set_picture(std::string_view bytes) {
  auto& s = *s_;
  if (!replace_picture(s.picture, s.picture_bytes, bytes)) return false;
  if (s.kind == Kind::DrawingBoard) clear();
  invalidate(s);
  return true;
}

bool Component::set_pressed_picture(std::string_view bytes) {
  return replace_picture(s_->pressed_picture, s_->pressed_bytes, bytes);
}

bool Component::has_picture() const { return s_->picture != nullptr; }

void Component::set_pen(COLORREF colour, int width) {
  s_->pen_colour = colour;
  s_->pen_width = width < 1 ? 1 : width;
}
void Component::set_brush(COLORREF colour) { s_->brush_colour = colour; }

void Component::clear() {
  auto& s = *s_;
  if (s.kind != Kind::DrawingBoard || !s.hwnd) return;
  board_prepare(s);
  if (!s.board_dc) return;
  RECT r{0, 0, s.board_w, s.board_h};
  FillRect(s.board_dc, &r, solid_brush(back_colour()));
  if (s.picture) draw_picture(s.board_dc, s.picture, r, (s.def.style & style::stretch) != 0, true);
  InvalidateRect(s.hwnd, nullptr, FALSE);
}

void Component::draw_line(int x1, int y1, int x2, int y2) {
  auto& s = *s_;
  if (s.kind != Kind::DrawingBoard || !s.hwnd) return;
  board_prepare(s);
  if (!s.board_dc) return;
  HPEN pen = CreatePen(PS_SOLID, s.pen_width, s.pen_colour);
  HGDIOBJ old = SelectObject(s.board_dc, pen);
  MoveToEx(s.board_dc, x1, y1, nullptr);
  LineTo(s.board_dc, x2, y2);
  SelectObject(s.board_dc, old);
  DeleteObject(pen);
  InvalidateRect(s.hwnd, nullptr, FALSE);
}

void Component::draw_ellipse(int left, int top, int right, int bottom) {
  auto& s = *s_;
  if (s.kind != Kind::DrawingBoard || !s.hwnd) return;
  board_prepare(s);
  if (!s.board_dc) return;
  HPEN pen = CreatePen(PS_SOLID, s.pen_width, s.pen_colour);
  HBRUSH brush = CreateSolidBrush(s.brush_colour);
  HGDIOBJ old_pen = SelectObject(s.board_dc, pen);
  HGDIOBJ old_brush = SelectObject(s.board_dc, brush);
  Ellipse(s.board_dc, left, top, right, bottom);
  SelectObject(s.board_dc, old_pen);
  SelectObject(s.board_dc, old_brush);
  DeleteObject(pen);
  DeleteObject(brush);
  InvalidateRect(s.hwnd, nullptr, FALSE);
}

COLORREF Component::pixel(int x, int y) const {
  auto& s = *s_;
  if (s.kind != Kind::DrawingBoard || !s.board_dc || x < 0 || y < 0 || x >= s.board_w || y >= s.board_h)
    return CLR_INVALID;
  return GetPixel(s.board_dc, x, y);
}

void Component::append_run(const TextRun& run) {
  auto& s = *s_;
  if (s.kind != Kind::RichEdit || !s.hwnd) return;
  {
    ProgramWrite w(s);
    const bool was_empty = GetWindowTextLengthA(s.hwnd) == 0;
    select_end(s);
    if (run.new_line) send(s, EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>("\r\n"));
    CHARFORMAT2A cf{};
    cf.cbSize = sizeof cf;
    send(s, EM_GETCHARFORMAT, SCF_SELECTION, reinterpret_cast<LPARAM>(&cf));
    cf.dwMask = CFM_COLOR | CFM_OFFSET;
    cf.dwEffects &= ~CFE_AUTOCOLOR;
    cf.crTextColor = run.colour;
    cf.yOffset = run.offset;
    if (!run.font.empty()) {
      cf.dwMask |= CFM_FACE;
      lstrcpynA(cf.szFaceName, run.font.c_str(), LF_FACESIZE);
    }
    if (run.size > 0) {
      cf.dwMask |= CFM_SIZE;
      cf.yHeight = run.size * 20;
    }
    if (run.effects < 16) {
      cf.dwMask |= CFM_BOLD | CFM_ITALIC | CFM_UNDERLINE | CFM_STRIKEOUT | CFM_PROTECTED;
      cf.dwEffects &= ~(CFE_BOLD | CFE_ITALIC | CFE_UNDERLINE | CFE_STRIKEOUT | CFE_PROTECTED);
      if (run.effects & 1) cf.dwEffects |= CFE_BOLD;
      if (run.effects & 2) cf.dwEffects |= CFE_ITALIC;
      if (run.effects & 4) cf.dwEffects |= CFE_UNDERLINE;
      if (run.effects & 8) cf.dwEffects |= CFE_STRIKEOUT;
      if (run.effects & 16) cf.dwEffects |= CFE_PROTECTED;
    }
    if (run.new_line || was_empty) {
      PARAFORMAT2 pf{};
      pf.cbSize = sizeof pf;
      pf.dwMask = PFM_NUMBERING | PFM_STARTINDENT | PFM_RIGHTINDENT | PFM_OFFSET | PFM_ALIGNMENT;
      pf.wNumbering = static_cast<WORD>(run.numbering);
      pf.dxStartIndent = run.start_indent;
      pf.dxRightIndent = run.right_indent;
      pf.dxOffset = run.paragraph_offset;
      pf.wAlignment = static_cast<WORD>(run.alignment + 1);
      send(s, EM_SETPARAFORMAT, 0, reinterpret_cast<LPARAM>(&pf));
    }
    send(s, EM_SETCHARFORMAT, SCF_SELECTION, reinterpret_cast<LPARAM>(&cf));
    send(s, EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>(run.text.c_str()));
  }
  raise_text_changed(*this);
}

namespace {

// "文本文件|*.txt|所有文件|*.*" -> the dialog's double-0-terminated list. The walk steps
// over two-byte characters so a trail byte equal to '|' is never taken for a separator.
// A last description without its pattern ("*.xls" alone) is its own pattern.
std::string dialog_filter(std::string_view f) {
  if (f.empty()) return std::string(2, '\0');
  std::string out;
  size_t parts = 1, last = 0;
  for (size_t i = 0; i < f.size(); ++i) {
    unsigned char b = static_cast<unsigned char>(f[i]);
    if (b >= 0x81 && b <= 0xFE && i + 1 < f.size()) {
      out += f[i];
      out += f[++i];
    } else if (b == '|') {
      out += '\0';
      ++parts;
      last = out.size();
    } else {
      out += f[i];
    }
  }
  if (parts % 2) {
    std::string pattern = out.substr(last);
    out += '\0';
    out += pattern;
  }
  out += '\0';
  out += '\0';
  return out;
}

std::string default_extension(std::string_view f) {
  auto star = f.find("*.");
  if (star == std::string_view::npos) return {};
  auto end = f.find_first_of("|;", star);
  std::string ext(f.substr(star + 2, end == std::string_view::npos ? std::string_view::npos : end - star - 2));
  return ext == "*" ? std::string() : ext;
}

}  // namespace

bool Component::open_dialog() {
  auto& s = *s_;
  if (s.kind != Kind::SaveFileDialog) return false;
  std::string filter = dialog_filter(s.def.items ? s.def.items : "");
  std::string ext = default_extension(s.def.items ? s.def.items : "");
  std::string title = s.text;
  char buf[MAX_PATH * 2] = {};
  lstrcpynA(buf, s.file_name.c_str(), sizeof buf);
  OPENFILENAMEA ofn{};
  ofn.lStructSize = sizeof ofn;
  ofn.hwndOwner = s.form ? s.form->hwnd() : nullptr;
  ofn.lpstrFilter = filter.size() > 2 ? filter.c_str() : nullptr;
  ofn.lpstrFile = buf;
  ofn.nMaxFile = sizeof buf;
  ofn.lpstrTitle = title.empty() ? nullptr : title.c_str();
  ofn.lpstrDefExt = ext.empty() ? nullptr : ext.c_str();
  ofn.Flags = OFN_OVERWRITEPROMPT | OFN_PATHMUSTEXIST | OFN_HIDEREADONLY | OFN_NOCHANGEDIR;
  if (!GetSaveFileNameA(&ofn)) return false;
  s.file_name = buf;
  return true;
}

std::string Component::address() const { return s_->address; }
void Component::set_address(std::string_view a) { s_->address = std::string(a); }

std::string Component::file_name() const { return s_->file_name; }
void Component::set_file_name(std::string_view f) { s_->file_name = std::string(f); }

bool Component::popup() {
  POINT pt{};
  GetCursorPos(&pt);
  return popup_at(pt.x, pt.y);
}

bool Component::popup_at(int screen_x, int screen_y) {
  auto& s = *s_;
  HWND owner = s.form ? s.form->hwnd() : nullptr;
  if (s.kind != Kind::Menu || !s.menu || !owner) return false;
  SetForegroundWindow(owner);
  BOOL ok = TrackPopupMenu(s.menu, TPM_LEFTALIGN | TPM_TOPALIGN | TPM_RIGHTBUTTON, screen_x, screen_y, 0, owner, nullptr);
  PostMessageA(owner, WM_NULL, 0, 0);
  return ok != 0;
}

HMENU Component::menu_handle() const { return s_->menu; }
int Component::command_id() const { return s_->command_id; }

}  // namespace bn::forms
