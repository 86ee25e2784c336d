// Forms: creating a window and its components from a definition, the form's window
// procedure, and the routing of the children's notifications to events.
#include <windows.h>
#include <commctrl.h>
#include <richedit.h>

#include <cstring>

#include "platform/forms/internal.h"

namespace bn::forms {
namespace detail {
namespace {

std::uint64_t next_generation() {
  static std::uint64_t g = 0;
  return ++g;
}

Form* form_of_window(HWND h) {
  char cls[32] = {};
  GetClassNameA(h, cls, sizeof cls);
  if (strcmp(cls, kFormClass) != 0) return nullptr;
  return reinterpret_cast<Form*>(GetWindowLongPtrA(h, GWLP_USERDATA));
}

std::vector<std::string> split_lines(const char* text) {
  std::vector<std::string> out;
  if (!text || !*text) return out;
  std::string_view s(text);
  size_t start = 0;
  for (;;) {
    size_t nl = s.find('\n', start);
    out.emplace_back(s.substr(start, nl == std::string_view::npos ? std::string_view::npos : nl - start));
    if (nl == std::string_view::npos) break;
    start = nl + 1;
  }
  return out;
}

int allocate_command(FormState& fs) {
  for (int id = kFirstCommandId; id <= kLastCommandId; ++id) {
    if (!fs.used_commands[id]) {
      fs.used_commands[id] = true;
      return id;
    }
  }
  return kLastCommandId;  // notifications are matched by window, so a shared id still works
}


struct WindowSpec {
  const char* cls = nullptr;
  DWORD style = 0;
  DWORD ex = 0;
  bool subclass = true;
};

WindowSpec spec_for(const ComponentDef& d) {
  const unsigned st = d.style;
  WindowSpec w;
  const DWORD bordered = (st & style::no_border) ? 0 : WS_EX_CLIENTEDGE;
  const DWORD scroll = ((st & style::vscroll) ? WS_VSCROLL : 0) | ((st & style::hscroll) ? WS_HSCROLL : 0);
  switch (d.kind) {
    case Kind::Button: w = {"BUTTON", BS_PUSHBUTTON | WS_TABSTOP}; break;
    case Kind::PictureButton: w = {"BUTTON", BS_OWNERDRAW | WS_TABSTOP}; break;
    case Kind::CheckBox: w = {"BUTTON", BS_AUTOCHECKBOX | WS_TABSTOP}; break;
    case Kind::RadioButton:
      w = {"BUTTON", static_cast<DWORD>(BS_AUTORADIOBUTTON | ((st & style::group) ? WS_GROUP | WS_TABSTOP : 0))};
      break;
    case Kind::Edit: {
      DWORD es = WS_TABSTOP | scroll;
      es |= (st & style::multi_line) ? (ES_MULTILINE | ES_AUTOVSCROLL | ES_WANTRETURN) : ES_AUTOHSCROLL;
      if (st & style::read_only) es |= ES_READONLY;
      if (st & style::password) es |= ES_PASSWORD;
      if (st & style::number) es |= ES_NUMBER;
      if (st & style::centre) es |= ES_CENTER;
      if (st & style::right) es |= ES_RIGHT;
      w = {"EDIT", es, bordered};
      break;
    }
    case Kind::ComboBox:
      w = {"COMBOBOX",
           static_cast<DWORD>(((st & style::drop_list) ? CBS_DROPDOWNLIST : CBS_DROPDOWN) | CBS_AUTOHSCROLL | WS_VSCROLL |
                              WS_TABSTOP)};
      break;
    case Kind::ListBox:
      w = {"LISTBOX", LBS_NOTIFY | LBS_NOINTEGRALHEIGHT | WS_VSCROLL | WS_TABSTOP, bordered};
      break;
    case Kind::CheckListBox:
      w = {"LISTBOX",
           LBS_NOTIFY | LBS_NOINTEGRALHEIGHT | LBS_OWNERDRAWFIXED | LBS_HASSTRINGS | WS_VSCROLL | WS_TABSTOP,
           bordered};
      break;
    case Kind::ListView:  // never LVS_SORTASCENDING: rows stay where the program puts them
      w = {WC_LISTVIEWA,
           static_cast<DWORD>(LVS_REPORT | LVS_SHOWSELALWAYS | LVS_SINGLESEL | WS_TABSTOP |
                              ((st & style::no_header) ? LVS_NOCOLUMNHEADER : 0)),
           bordered};
      break;
    case Kind::RichEdit:
      w = {"RichEdit20A",
           static_cast<DWORD>(ES_MULTILINE | ES_AUTOVSCROLL | ES_WANTRETURN | WS_TABSTOP | scroll |
                              ((st & style::read_only) ? ES_READONLY : 0)),
           bordered};
      break;
    case Kind::Label:
      w = {kLabelClass, static_cast<DWORD>((st & style::border) ? WS_BORDER : 0), 0, false};
      break;
    case Kind::TransparentLabel:
      w = {kLabelClass, static_cast<DWORD>((st & style::border) ? WS_BORDER : 0), WS_EX_TRANSPARENT, false};
      break;
    case Kind::GroupBox: w = {"BUTTON", BS_GROUPBOX}; break;
    case Kind::PageControl: w = {WC_TABCONTROLA, WS_CLIPCHILDREN | WS_CLIPSIBLINGS | WS_TABSTOP}; break;
    case Kind::PictureBox:
      w = {kPictureBoxClass, static_cast<DWORD>((st & style::border) ? WS_BORDER : 0), 0, false};
      break;
    case Kind::Hyperlink: w = {kHyperlinkClass, 0, WS_EX_TRANSPARENT, false}; break;
    case Kind::Slider:
      w = {TRACKBAR_CLASSA, static_cast<DWORD>(((st & style::vertical) ? TBS_VERT : TBS_HORZ) | TBS_NOTICKS | WS_TABSTOP)};
      break;
    case Kind::ProgressBar: w = {PROGRESS_CLASSA, static_cast<DWORD>((st & style::vertical) ? PBS_VERTICAL : 0)}; break;
    case Kind::DateBox: w = {DATETIMEPICK_CLASSA, DTS_SHORTDATEFORMAT | WS_TABSTOP}; break;
    case Kind::MonthCalendar: w = {MONTHCAL_CLASSA, WS_TABSTOP}; break;
    case Kind::ColourPicker: w = {kColourPickerClass, WS_TABSTOP, 0, false}; break;
    case Kind::DrawingBoard: w = {kDrawingBoardClass, 0, 0, false}; break;
    case Kind::Custom: w = {d.class_name ? d.class_name : "STATIC", 0}; break;
    default: break;
  }
  return w;
}

void set_initial_state(Component& c) {
  auto& s = c.state();
  const ComponentDef& d = s.def;
  const HWND h = s.hwnd;
  switch (s.kind) {
    case Kind::CheckBox:
    case Kind::RadioButton:
      if (d.style & style::checked) SendMessageA(h, BM_SETCHECK, BST_CHECKED, 0);
      break;
    case Kind::Edit:
      // The control's own limit (30000 characters) would cut appended texts short.
      SendMessageA(h, EM_SETLIMITTEXT, 0, 0);
      break;
    case Kind::ComboBox:
    case Kind::ListBox:
    case Kind::CheckListBox:
      for (const auto& item : split_lines(d.items)) c.add_item(item);
      if (s.kind == Kind::ComboBox && d.text && *d.text) c.set_text(d.text);
      break;
    case Kind::ListView: {
      DWORD ex = LVS_EX_FULLROWSELECT | ((d.style & style::grid_lines) ? LVS_EX_GRIDLINES : 0);
      SendMessageA(h, LVM_SETEXTENDEDLISTVIEWSTYLE, ex, ex);
      for (const auto& col : split_lines(d.items)) {
        auto colon = col.rfind(':');
        int width = 100;
        std::string title = col;
        if (colon != std::string::npos) {
          width = atoi(col.c_str() + colon + 1);
          title = col.substr(0, colon);
        }
        c.add_column(title, width);
      }
      break;
    }
    case Kind::PageControl: {
      int i = 0;
      for (const auto& title : split_lines(d.items)) {
        TCITEMA item{};
        item.mask = TCIF_TEXT;
        item.pszText = const_cast<char*>(title.c_str());
        SendMessageA(h, TCM_INSERTITEMA, i++, reinterpret_cast<LPARAM>(&item));
      }
      break;
    }
    case Kind::Slider:
    case Kind::ProgressBar:
      c.set_range(d.range_min, d.range_max);
      c.set_position(d.value);
      break;
    case Kind::RichEdit:
      SendMessageA(h, EM_SETEVENTMASK, 0, ENM_CHANGE);
      SendMessageA(h, EM_EXLIMITTEXT, 0, 0x7FFFFFFE);
      break;
    case Kind::DateBox:
    case Kind::MonthCalendar: {
      SYSTEMTIME now;
      GetLocalTime(&now);
      now.wHour = now.wMinute = now.wSecond = now.wMilliseconds = 0;
      if (s.kind == Kind::DateBox)
        SendMessageA(h, DTM_SETSYSTEMTIME, GDT_VALID, reinterpret_cast<LPARAM>(&now));
      else
        SendMessageA(h, MCM_SETCURSEL, 0, reinterpret_cast<LPARAM>(&now));
      break;
    }
    default:
      break;
  }
  if (d.font_name || d.font_size || (d.style & style::bold))
    c.set_font(d.font_name ? d.font_name : "宋体", d.font_size ? d.font_size : 9, (d.style & style::bold) != 0);
  if (!d.picture.empty()) c.set_picture(d.picture);
}

void draw_picture_button(Component& c, const DRAWITEMSTRUCT& di) {
  auto& s = c.state();
  FillRect(di.hDC, &di.rcItem, solid_brush(effective_back_colour(di.hwndItem)));
  HBITMAP bmp = ((di.itemState & ODS_SELECTED) && s.pressed_picture) ? s.pressed_picture : s.picture;
  if (bmp) {
    draw_picture(di.hDC, bmp, di.rcItem, (s.def.style & style::stretch) != 0, true);
  } else {
    std::string t = c.text();
    RECT r = di.rcItem;
    SetBkMode(di.hDC, TRANSPARENT);
    SetTextColor(di.hDC, s.text_colour == kNoColour ? GetSysColor(COLOR_BTNTEXT) : s.text_colour);
    HGDIOBJ old = SelectObject(di.hDC, s.font ? s.font : default_font());
    DrawTextA(di.hDC, t.c_str(), -1, &r, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    SelectObject(di.hDC, old);
  }
}

void draw_check_list_item(Component& c, const DRAWITEMSTRUCT& di) {
  if (di.itemID == static_cast<UINT>(-1)) return;
  const bool selected = (di.itemState & ODS_SELECTED) != 0;
  FillRect(di.hDC, &di.rcItem, GetSysColorBrush(selected ? COLOR_HIGHLIGHT : COLOR_WINDOW));
  const int h = di.rcItem.bottom - di.rcItem.top;
  RECT box{di.rcItem.left + 2, di.rcItem.top + (h - 13) / 2, di.rcItem.left + 15, di.rcItem.top + (h - 13) / 2 + 13};
  DrawFrameControl(di.hDC, &box, DFC_BUTTON,
                   DFCS_BUTTONCHECK | (c.item_checked(static_cast<int>(di.itemID)) ? DFCS_CHECKED : 0));
  std::string t = c.item_text(static_cast<int>(di.itemID));
  RECT r = di.rcItem;
  r.left += 18;
  SetBkMode(di.hDC, TRANSPARENT);
  SetTextColor(di.hDC, GetSysColor(selected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
  HGDIOBJ old = SelectObject(di.hDC, c.state().font ? c.state().font : default_font());
  DrawTextA(di.hDC, t.c_str(), -1, &r, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
  SelectObject(di.hDC, old);
}

void command_event(Component& c, int code) {
  auto& s = c.state();
  Form& f = *s.form;
  switch (s.kind) {
    case Kind::Button:
    case Kind::PictureButton:
    case Kind::CheckBox:
    case Kind::RadioButton:
      if (code == BN_CLICKED) raise(f, &c, Event::Clicked);
      break;
    case Kind::Edit:
    case Kind::RichEdit:
      if (code == EN_CHANGE && s.suppress_change == 0) raise(f, &c, Event::TextChanged);
      break;
    case Kind::ComboBox:
      if (code == CBN_SELCHANGE && s.suppress_change == 0)
        raise(f, &c, Event::ItemChosen, static_cast<int>(SendMessageA(s.hwnd, CB_GETCURSEL, 0, 0)));
      else if (code == CBN_EDITCHANGE)
        raise(f, &c, Event::TextChanged);
      break;
    case Kind::ListBox:
    case Kind::CheckListBox:
      if (code == LBN_SELCHANGE && s.suppress_change == 0)
        raise(f, &c, Event::ItemChosen, static_cast<int>(SendMessageA(s.hwnd, LB_GETCURSEL, 0, 0)));
      break;
    default:
      break;
  }
}

bool notify_event(Component& c, const NMHDR& nh) {
  auto& s = c.state();
  Form& f = *s.form;
  switch (s.kind) {
    case Kind::ListView:
      if (nh.code == NM_CLICK) {
        raise(f, &c, Event::Clicked);
      } else if (nh.code == LVN_ITEMCHANGED) {
        const auto& lv = reinterpret_cast<const NMLISTVIEW&>(nh);
        if ((lv.uChanged & LVIF_STATE) && (lv.uNewState & LVIS_SELECTED) && !(lv.uOldState & LVIS_SELECTED) &&
            s.suppress_change == 0)
          raise(f, &c, Event::ItemChosen, lv.iItem);
      }
      return false;
    case Kind::PageControl:
      if (nh.code == TCN_SELCHANGE) {
        for (auto& other : f.state().components)
          if (other && other->state().parent == &c) apply_visibility(*other);
        raise(f, &c, Event::PageChanged, c.page());
      }
      return false;
    case Kind::DateBox:
      if (nh.code == DTN_DATETIMECHANGE && s.suppress_change == 0) raise(f, &c, Event::DateChanged);
      return false;
    case Kind::MonthCalendar:
      if (nh.code == MCN_SELCHANGE && s.suppress_change == 0) raise(f, &c, Event::DateChanged);
      return false;
    case Kind::Custom:
      if ((nh.code == DTN_DATETIMECHANGE || nh.code == MCN_SELCHANGE) && s.suppress_change == 0)
        raise(f, &c, Event::DateChanged);
      return false;
    default:
      return false;
  }
}

}  // namespace

LRESULT CALLBACK form_proc(HWND h, UINT m, WPARAM wp, LPARAM lp) {
  if (m == WM_NCCREATE) {
    auto* cs = reinterpret_cast<CREATESTRUCTA*>(lp);
    SetWindowLongPtrA(h, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(cs->lpCreateParams));
  }
  Form* f = reinterpret_cast<Form*>(GetWindowLongPtrA(h, GWLP_USERDATA));
  if (!f) return DefWindowProcA(h, m, wp, lp);
  auto& s = f->state();
  LRESULT r = 0;
  if (route_parent_message(h, m, wp, lp, r)) return r;
  switch (m) {
    case WM_ERASEBKGND:
      fill_back(h, reinterpret_cast<HDC>(wp));
      return 1;
    case WM_PRINTCLIENT:
      fill_back(h, reinterpret_cast<HDC>(wp));
      return 0;
    case WM_TIMER: {
      auto it = s.by_timer.find(static_cast<int>(wp));
      if (it != s.by_timer.end()) raise(*f, it->second, Event::TimerTick);
      return 0;
    }
    case WM_SIZE:
      if (wp != SIZE_MINIMIZED) raise(*f, nullptr, Event::SizeChanged, -1, 0, LOWORD(lp), HIWORD(lp));
      break;
    case WM_ACTIVATE:
      if (LOWORD(wp) != WA_INACTIVE && !s.first_activated && s.events_on) {
        s.first_activated = true;
        PostMessageA(h, kMsgFirstActivated, 0, 0);
      }
      break;
    case WM_COMMAND:
      if (lp == 0) {  // a menu choice
        auto it = s.by_command.find(LOWORD(wp));
        if (it != s.by_command.end() && it->second->kind() == Kind::MenuItem)
          raise(*f, it->second, Event::MenuChosen);
        return 0;
      }
      break;
    case kMsgFirstActivated:
      raise(*f, nullptr, Event::FirstActivated);
      return 0;
    case WM_CLOSE: {
      EventArgs a = raise(*f, nullptr, Event::CanClose);
      if (!a.cancel) f->destroy();
      return 0;
    }
    case WM_DESTROY:
      s.destroying = true;  // a destroy() asked for by the handler has nothing left to do
      raise(*f, nullptr, Event::WillDestroy);
      s.events_on = false;
      if (s.modal_owner) {
        EnableWindow(s.modal_owner, TRUE);
        s.modal_owner = nullptr;
      }
      if (s.quit_on_destroy) PostQuitMessage(0);
      break;
    case WM_NCDESTROY: {
      s.events_on = false;
      for (auto& c : s.components) {
        if (!c) continue;
        auto& cs = c->state();
        cs.dying = true;
        if (cs.hwnd) unregister_window(cs.hwnd);
        cs.hwnd = nullptr;
        bury(std::move(c));
      }
      s.components.clear();
      s.by_name.clear();
      s.by_command.clear();
      s.by_timer.clear();
      std::fill(s.used_commands.begin(), s.used_commands.end(), false);
      s.next_timer_id = 1;
      s.hwnd = nullptr;
      s.generation = next_generation();
      s.destroying = false;
      s.first_activated = false;
      SetWindowLongPtrA(h, GWLP_USERDATA, 0);
      break;
    }
    default:
      break;
  }
  return DefWindowProcA(h, m, wp, lp);
}

COLORREF effective_back_colour(HWND hwnd) {
  for (HWND h = hwnd; h; h = GetParent(h)) {
    if (Component* c = component_of(h)) {
      if (c->state().back_colour != kNoColour) return c->state().back_colour;
      if (c->kind() == Kind::PageControl) return default_back_colour();
      if (h != hwnd && (c->kind() == Kind::Edit || c->kind() == Kind::ListView || c->kind() == Kind::RichEdit))
        return GetSysColor(COLOR_WINDOW);
      continue;
    }
    if (Form* f = form_of_window(h)) {
      COLORREF c = f->state().back_colour;
      return c == kNoColour ? default_back_colour() : c;
    }
    break;
  }
  return default_back_colour();
}

void fill_back(HWND hwnd, HDC dc) {
  RECT r;
  GetClientRect(hwnd, &r);
  FillRect(dc, &r, solid_brush(effective_back_colour(hwnd)));
}

bool route_parent_message(HWND, UINT msg, WPARAM wp, LPARAM lp, LRESULT& result) {
  switch (msg) {
    case WM_COMMAND: {
      HWND ctl = reinterpret_cast<HWND>(lp);
      if (!ctl) return false;  // menus are the form's own (handled by the form)
      Component* c = component_of(ctl);
      if (!c) return false;
      SendMessageA(ctl, kControlTickMessage, 0, 0);
      command_event(*c, HIWORD(wp));
      result = 0;
      return true;
    }
    case WM_NOTIFY: {
      const auto* nh = reinterpret_cast<const NMHDR*>(lp);
      Component* c = nh ? component_of(nh->hwndFrom) : nullptr;
      if (!c) return false;
      SendMessageA(nh->hwndFrom, kControlTickMessage, 0, 0);
      notify_event(*c, *nh);
      result = 0;
      return true;
    }
    case WM_HSCROLL:
    case WM_VSCROLL: {
      Component* c = component_of(reinterpret_cast<HWND>(lp));
      if (!c || c->kind() != Kind::Slider) return false;
      int pos = c->position();
      auto& s = c->state();
      if (pos != s.last_position) {
        s.last_position = pos;
        raise(*s.form, c, Event::SliderMoved, pos);
      }
      result = 0;
      return true;
    }
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX: {
      HWND ctl = reinterpret_cast<HWND>(lp);
      Component* c = component_of(ctl);
      if (!c) return false;
      auto& s = c->state();
      HDC dc = reinterpret_cast<HDC>(wp);
      const bool blends = s.kind == Kind::CheckBox || s.kind == Kind::RadioButton || s.kind == Kind::GroupBox ||
                          s.kind == Kind::Slider;
      if (s.back_colour == kNoColour && !blends && s.text_colour == kNoColour) return false;
      COLORREF back = s.back_colour;
      if (back == kNoColour) back = blends ? effective_back_colour(GetParent(ctl))
                                           : GetSysColor(msg == WM_CTLCOLORSTATIC && !(s.kind == Kind::Edit) ? COLOR_BTNFACE : COLOR_WINDOW);
      SetTextColor(dc, s.text_colour == kNoColour ? GetSysColor(COLOR_WINDOWTEXT) : s.text_colour);
      SetBkColor(dc, back);
      result = reinterpret_cast<LRESULT>(solid_brush(back));
      return true;
    }
    case WM_DRAWITEM: {
      const auto* di = reinterpret_cast<const DRAWITEMSTRUCT*>(lp);
      Component* c = di ? component_of(di->hwndItem) : nullptr;
      if (!c) return false;
      if (c->kind() == Kind::PictureButton)
        draw_picture_button(*c, *di);
      else if (c->kind() == Kind::CheckListBox)
        draw_check_list_item(*c, *di);
      else
        return false;
      result = TRUE;
      return true;
    }
    case WM_MEASUREITEM: {
      auto* mi = reinterpret_cast<MEASUREITEMSTRUCT*>(lp);
      if (!mi || mi->CtlType != ODT_LISTBOX) return false;
      mi->itemHeight = 16;
      result = TRUE;
      return true;
    }
    default:
      return false;
  }
}

void apply_visibility(Component& c) {
  auto& s = c.state();
  if (!s.hwnd) return;
  bool show = s.own_visible;
  if (s.parent && s.parent->kind() == Kind::PageControl && s.parent->page() != s.page) show = false;
  if (show != (IsWindowVisible(s.hwnd) != 0) || show != ((GetWindowLongA(s.hwnd, GWL_STYLE) & WS_VISIBLE) != 0))
    ShowWindow(s.hwnd, show ? SW_SHOWNA : SW_HIDE);
}

Component* create_component(Form& form, const ComponentDef& d, Component* parent, bool clone) {
  auto& fs = form.state();
  auto st = std::make_unique<ComponentState>();
  st->form = &form;
  st->def = d;
  st->name = d.name ? d.name : "";
  st->handler_key = st->name;
  st->kind = d.kind;
  st->parent = parent;
  st->page = d.page;
  st->own_visible = !(d.style & style::hidden);
  st->own_enabled = !(d.style & style::disabled);
  st->clone = clone;
  st->text = d.text ? d.text : "";
  st->text_colour = d.text_colour;
  st->back_colour = d.back_colour;
  if (d.kind == Kind::Hyperlink && d.items) st->address = d.items;
  st->number = static_cast<int>(fs.components.size()) + 1;
  auto comp = std::make_unique<Component>(std::move(st));
  Component* c = comp.get();
  auto& s = c->state();
  s.self = c;
  fs.components.push_back(std::move(comp));
  if (!clone && !s.name.empty() && !fs.by_name.count(s.name)) fs.by_name[s.name] = c;

  switch (d.kind) {
    case Kind::Timer:
      s.timer_id = fs.next_timer_id <= 999 ? fs.next_timer_id++ : 999;
      fs.by_timer[s.timer_id] = c;
      c->set_period(d.value);
      return c;
    case Kind::SaveFileDialog:
      return c;
    case Kind::Menu:
      s.menu = CreatePopupMenu();
      s.submenu = parent && parent->kind() == Kind::Menu;
      if (s.submenu)
        AppendMenuA(parent->state().menu, MF_POPUP | MF_STRING, reinterpret_cast<UINT_PTR>(s.menu), s.text.c_str());
      return c;
    case Kind::MenuItem: {
      s.command_id = allocate_command(fs);
      fs.by_command[s.command_id] = c;
      s.item_checked = (d.style & style::checked) != 0;
      s.item_enabled = s.own_enabled;
      if (parent && parent->kind() == Kind::Menu) {
        if (s.text == "-")
          AppendMenuA(parent->state().menu, MF_SEPARATOR, 0, nullptr);
        else
          AppendMenuA(parent->state().menu,
                      MF_STRING | (s.item_checked ? MF_CHECKED : 0) | (s.item_enabled ? 0 : MF_GRAYED),
                      s.command_id, s.text.c_str());
      }
      return c;
    }
    default:
      break;
  }

  WindowSpec w = spec_for(d);
  HWND parent_hwnd = fs.hwnd;
  if (parent && parent->hwnd()) parent_hwnd = parent->hwnd();
  bool visible = s.own_visible;
  if (parent && parent->kind() == Kind::PageControl && parent->page() != s.page) visible = false;
  DWORD style = WS_CHILD | w.style | (visible ? WS_VISIBLE : 0) | (s.own_enabled ? 0 : WS_DISABLED);
  int h = d.h;
  if (d.kind == Kind::ComboBox) h += 200;  // room for the drop-down list
  s.command_id = allocate_command(fs);
  s.hwnd = CreateWindowExA(w.ex, w.cls, s.text.c_str(), style, d.x, d.y, d.w, h, parent_hwnd,
                           reinterpret_cast<HMENU>(static_cast<INT_PTR>(s.command_id)), instance(), nullptr);
  if (!s.hwnd) return c;
  register_window(s.hwnd, c);
  if (w.subclass) {
    auto old = reinterpret_cast<WNDPROC>(GetWindowLongPtrA(s.hwnd, GWLP_WNDPROC));
    SetPropA(s.hwnd, kOldProcProp, reinterpret_cast<HANDLE>(old));
    SetWindowLongPtrA(s.hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(control_subclass_proc));
  }
  SendMessageA(s.hwnd, WM_SETFONT, reinterpret_cast<WPARAM>(default_font()), FALSE);
  set_initial_state(*c);
  return c;
}

}  // namespace detail

using namespace detail;

Form::Form(const FormDef& def) : s_(std::make_unique<FormState>()) {
  s_->def = def;
  s_->name = def.name ? def.name : "";
  s_->back_colour = def.back_colour;
  note_form_alive(this, true);
}

Form::~Form() {
  if (s_->hwnd) {
    s_->events_on = false;
    HWND h = s_->hwnd;
    if (s_->modal_owner) EnableWindow(s_->modal_owner, TRUE);
    DestroyWindow(h);
  }
  note_form_alive(this, false);
}

void Form::on(Event e, Handler h) { s_->handlers[std::string()][static_cast<int>(e)] = std::move(h); }
void Form::on(std::string_view component, Event e, Handler h) {
  s_->handlers[std::string(component)][static_cast<int>(e)] = std::move(h);
}

namespace {

bool create_window(Form& f, Form* owner) {
  auto& s = f.state();
  const FormDef& d = s.def;
  // Borderless; the system menu only comes with a minimise or maximise box (the taskbar
  // needs it for them).
  DWORD style = WS_POPUP;
  if (d.style & form_style::min_box) style |= WS_MINIMIZEBOX | WS_SYSMENU;
  if (d.style & form_style::max_box) style |= WS_MAXIMIZEBOX | WS_SYSMENU;
  int x = d.x, y = d.y;
  if (x == kCentred || y == kCentred) {
    RECT work{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
    SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
    if (x == kCentred) x = work.left + (work.right - work.left - d.width) / 2;
    if (y == kCentred) y = work.top + (work.bottom - work.top - d.height) / 2;
  }
  s.events_on = false;
  s.hidden_by_program = false;
  s.first_activated = false;
  s.modal_result = 0;
  HWND owner_hwnd = owner ? owner->hwnd() : nullptr;
  HWND h = CreateWindowExA(0, kFormClass, d.caption ? d.caption : "", style, x, y, d.width, d.height, owner_hwnd,
                           nullptr, instance(), &f);
  if (!h) return false;
  s.hwnd = h;
  s.generation = next_generation();
  for (const ComponentDef& cd : d.components) {
    Component* parent = nullptr;
    if (cd.parent && *cd.parent) parent = f.find(cd.parent);
    create_component(f, cd, parent, false);
  }
  s.events_on = true;
  return true;
}

void raise_created(Form& f) {
  auto& s = f.state();
  s.in_created = true;
  raise(f, nullptr, Event::Created);
  s.in_created = false;
}

}  // namespace

bool Form::load(Form* owner) {
  if (s_->hwnd) {
    ShowWindow(s_->hwnd, SW_SHOW);
    SetForegroundWindow(s_->hwnd);
    return true;
  }
  s_->modal = false;
  if (!create_window(*this, owner)) return false;
  raise_created(*this);
  if (!s_->hwnd) return false;
  if (!(s_->def.style & form_style::hidden) && !s_->hidden_by_program && !IsWindowVisible(s_->hwnd))
    ShowWindow(s_->hwnd, SW_SHOW);
  return true;
}

int Form::show_modal(Form* owner) {
  if (s_->hwnd) return 0;  // already loaded non-modal
  s_->modal = true;
  if (!create_window(*this, owner)) {
    s_->modal = false;
    return 0;
  }
  HWND owner_hwnd = owner ? owner->hwnd() : nullptr;
  if (owner_hwnd && IsWindowEnabled(owner_hwnd)) {
    EnableWindow(owner_hwnd, FALSE);
    s_->modal_owner = owner_hwnd;
  }
  raise_created(*this);
  if (s_->hwnd) {
    // A modal window that stayed hidden would leave its owner disabled with nothing to
    // answer: it is always shown.
    ShowWindow(s_->hwnd, SW_SHOW);
    modal_loop(*this);
  }
  if (s_->modal_owner) {
    EnableWindow(s_->modal_owner, TRUE);
    s_->modal_owner = nullptr;
  }
  s_->modal = false;
  return s_->modal_result;
}

bool Form::exists() const { return s_->hwnd != nullptr; }
HWND Form::hwnd() const { return s_->hwnd; }
const std::string& Form::name() const { return s_->name; }
FormToken Form::token() const { return {const_cast<Form*>(this), s_->generation}; }
bool Form::is_modal() const { return s_->modal; }

void Form::show() {
  if (s_->in_created) s_->hidden_by_program = false;
  if (s_->hwnd) ShowWindow(s_->hwnd, SW_SHOW);
}
void Form::hide() {
  if (s_->in_created) s_->hidden_by_program = true;
  if (s_->hwnd) ShowWindow(s_->hwnd, SW_HIDE);
}
bool Form::visible() const { return s_->hwnd && IsWindowVisible(s_->hwnd); }
bool Form::enabled() const { return s_->hwnd && IsWindowEnabled(s_->hwnd); }
void Form::set_enabled(bool e) {
  if (s_->hwnd) EnableWindow(s_->hwnd, e);
}

std::string Form::caption() const {
  if (!s_->hwnd) return {};
  int n = GetWindowTextLengthA(s_->hwnd);
  std::string t(n * 2 + 2, '\0');  // the length may count characters, not bytes
  n = GetWindowTextA(s_->hwnd, t.data(), n * 2 + 2);
  t.resize(n > 0 ? n : 0);
  return t;
}
void Form::set_caption(std::string_view c) {
  if (s_->hwnd) SetWindowTextA(s_->hwnd, std::string(c).c_str());
}

namespace {
RECT window_rect(HWND h) {
  RECT r{};
  if (h) GetWindowRect(h, &r);
  return r;
}
}  // namespace

int Form::left() const { return window_rect(s_->hwnd).left; }
int Form::top() const { return window_rect(s_->hwnd).top; }
int Form::width() const {
  RECT r = window_rect(s_->hwnd);
  return r.right - r.left;
}
int Form::height() const {
  RECT r = window_rect(s_->hwnd);
  return r.bottom - r.top;
}
void Form::move(int x, int y, int w, int h) {
  if (s_->hwnd) SetWindowPos(s_->hwnd, nullptr, x, y, w, h, SWP_NOZORDER | SWP_NOACTIVATE);
}

COLORREF Form::back_colour() const {
  return s_->back_colour == kNoColour ? default_back_colour() : s_->back_colour;
}
void Form::set_back_colour(COLORREF c) {
  s_->back_colour = c;
  if (s_->hwnd) InvalidateRect(s_->hwnd, nullptr, TRUE);
}

void Form::close(int result) {
  if (!s_->hwnd) return;
  s_->modal_result = result;
  SendMessageA(s_->hwnd, WM_CLOSE, 0, 0);
}

void Form::destroy() {
  if (!s_->hwnd || s_->destroying) return;
  s_->destroying = true;
  // The owner comes back before the modal window goes, so it takes the activation.
  if (s_->modal_owner) {
    EnableWindow(s_->modal_owner, TRUE);
    s_->modal_owner = nullptr;
  }
  DestroyWindow(s_->hwnd);
}

void Form::set_quit_on_destroy(bool q) { s_->quit_on_destroy = q; }

Component* Form::find(std::string_view name) const {
  auto it = s_->by_name.find(std::string(name));
  return it == s_->by_name.end() ? nullptr : it->second;
}
Component* Form::find(int number) const {
  if (number < 1 || number > static_cast<int>(s_->components.size())) return nullptr;
  return s_->components[number - 1].get();
}
Component* Form::find(HWND control) const {
  Component* c = component_of(control);
  return c && &c->form() == this ? c : nullptr;
}

Component& Form::operator[](std::string_view name) const {
  if (Component* c = find(name)) return *c;
  static thread_local std::unique_ptr<Component> inert;
  if (!inert) {
    auto st = std::make_unique<ComponentState>();
    st->form = const_cast<Form*>(this);
    st->dying = true;
    inert = std::make_unique<Component>(std::move(st));
    inert->state().self = inert.get();
  }
  inert->state().form = const_cast<Form*>(this);
  return *inert;
}

int Form::component_count() const { return static_cast<int>(s_->components.size()); }

Component* Form::clone(Component& templ) {
  if (!s_->hwnd || &templ.form() != this || templ.state().dying) return nullptr;
  auto& t = templ.state();
  ComponentDef d = t.def;
  d.style |= style::hidden;
  if (t.hwnd) {
    d.x = templ.left();
    d.y = templ.top();
    d.w = templ.width();
    d.h = templ.height();
  }
  d.style = (d.style & ~style::disabled) | (t.own_enabled ? 0 : style::disabled);
  d.picture = {};
  std::string text = templ.text();
  d.text = "";
  Component* c = create_component(*this, d, t.parent, true);
  auto& s = c->state();
  s.name = t.name;
  s.handler_key = t.handler_key;
  s.tag = t.tag;
  s.address = t.address;
  s.text_colour = t.text_colour;
  s.back_colour = t.back_colour;
  ++s.suppress_change;
  if (s.hwnd) SetWindowTextA(s.hwnd, text.c_str());
  --s.suppress_change;
  s.text = text;
  if (!t.picture_bytes.empty()) c->set_picture(t.picture_bytes);
  if (!t.pressed_bytes.empty()) c->set_pressed_picture(t.pressed_bytes);
  if (t.kind == Kind::CheckBox || t.kind == Kind::RadioButton) c->set_checked(templ.checked());
  if (t.font) {
    LOGFONTA lf{};
    GetObjectA(t.font, sizeof lf, &lf);
    s.font = CreateFontIndirectA(&lf);
    if (s.hwnd) SendMessageA(s.hwnd, WM_SETFONT, reinterpret_cast<WPARAM>(s.font), FALSE);
  }
  return c;
}

bool Form::destroy_clone(Component& c) {
  auto& s = c.state();
  if (!s.clone || &c.form() != this || s.dying) return false;
  s.dying = true;
  if (s.timer_id) {
    if (s_->hwnd) KillTimer(s_->hwnd, s.timer_id);
    s_->by_timer.erase(s.timer_id);
  }
  if (s.command_id) {
    auto it = s_->by_command.find(s.command_id);
    if (it != s_->by_command.end() && it->second == &c) s_->by_command.erase(it);
    bool shared = false;
    for (auto& other : s_->components)
      if (other && other.get() != &c && other->state().command_id == s.command_id) shared = true;
    if (!shared) s_->used_commands[s.command_id] = false;
  }
  if (s.hwnd) {
    HWND h = s.hwnd;
    DestroyWindow(h);
    unregister_window(h);
    s.hwnd = nullptr;
  }
  auto& slot = s_->components[s.number - 1];
  bury(std::move(slot));
  return true;
}

}  // namespace bn::forms
