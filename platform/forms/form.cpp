// Forms: creating a window and its components from a definition, the form's window
// procedure, the routing of the children's notifications to events, and the keyboard's
// default and cancel buttons.
#include <windows.h>
#include <commctrl.h>

#include <cstring>

#include "platform/forms/kinds.h"
#include "platform/text/trace.h"
#include "platform/win32/subclass.h"
#include "platform/win32/window.h"

namespace bn::forms {
namespace detail {
namespace {

// Numbers start at 1 and are shared by all forms, so none is handed out twice. A form takes a new
// one when its window is created and again when it goes, which makes a token from an earlier
// window differ from the form's current number.
std::uint64_t next_generation() {
  static std::uint64_t g = 0;
  return ++g;
}

// What a press of Enter presses: the focused push button, else the default button; shown
// and enabled, or none.
Component* enter_button(Form& f) {
  Component* b = component_of(GetFocus());
  // A focused push button of another form does not count. A focused button of this form that is
  // hidden or disabled gives no button at all; the default button does not step in for it.
  if (!b || &b->form() != &f || !has_trait(b->kind(), trait::push_button)) b = marked_button(f, style::default_button);
  return b && b->hwnd() && IsWindowVisible(b->hwnd()) && IsWindowEnabled(b->hwnd()) ? b : nullptr;
}

void forget_components(FormState& s) {
  for (auto& c : s.components) {
    // Slots emptied by destroy_clone are still in the list.
    if (!c) continue;
    auto& cs = c->state();
    // The component is marked dying and cut off from its window before ownership passes to bury(),
    // so code still holding a pointer to it meets an inert component.
    cs.dying = true;
    if (cs.hwnd) unregister_window(cs.hwnd);
    cs.hwnd = nullptr;
    bury(std::move(c));
  }
  s.components.clear();
  // These maps hold raw pointers to the components just handed over, so they must be emptied
  // together with the list. The id counts and timer ids start afresh because the next load builds
  // all components again.
  s.by_name.clear();
  s.by_command.clear();
  s.by_timer.clear();
  std::fill(s.command_users.begin(), s.command_users.end(), 0);
  s.next_timer_id = 1;
}

LRESULT form_message(HWND h, UINT m, WPARAM wp, LPARAM lp) {
  // The Form pointer given to CreateWindowExA in create_window arrives here and is kept in the
  // window's user data. Messages that come before this one find no form and get default handling.
  if (m == WM_NCCREATE) {
    auto* cs = reinterpret_cast<CREATESTRUCTA*>(lp);
    SetWindowLongPtrA(h, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(cs->lpCreateParams));
  }
  Form* f = reinterpret_cast<Form*>(GetWindowLongPtrA(h, GWLP_USERDATA));
  if (!f) return DefWindowProcA(h, m, wp, lp);
  auto& s = f->state();
  LRESULT r = 0;
  // Notifications from child controls are settled here first. Menu commands have no control
  // handle, so the route declines them and they reach WM_COMMAND below.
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
      // A tick for an id no longer in the map is dropped; one may still be waiting when
      // destroy_clone kills the timer.
      if (it != s.by_timer.end()) raise(*f, it->second, Event::TimerTick);
      return 0;
    }
    case WM_SIZE:
      // A minimised window reports no useful client size, so no event is raised for it. Otherwise
      // the event carries the new client width and height.
      if (wp != SIZE_MINIMIZED) raise(*f, nullptr, Event::SizeChanged, -1, 0, LOWORD(lp), HIWORD(lp));
      break;
    case WM_ACTIVATE:
      if (LOWORD(wp) != WA_INACTIVE && !s.first_activated && s.events_on) {
        s.first_activated = true;
        // Posted rather than raised on the spot, so the handler runs after Windows has finished
        // the activation. The flag allows this once per window; an activation that comes while
        // events are off leaves it unset for a later one.
        PostMessageA(h, kMsgFirstActivated, 0, 0);
      }
      break;
    case DM_GETDEFID:  // asked by the dialog manager when Enter is pressed
      // The dialog manager expects the control id in the low word and DC_HASDEFID in the high
      // word; a plain 0 says that there is no default button.
      if (Component* b = enter_button(*f)) return MAKELRESULT(GetDlgCtrlID(b->hwnd()), DC_HASDEFID);
      return 0;
    case WM_COMMAND:
      if (lp == 0) {  // a menu choice, or Esc (IDCANCEL) from the dialog manager
        if (LOWORD(wp) == IDCANCEL) {
          // Without a marked cancel button Esc does nothing: the message ends here and does not
          // close the form.
          if (Component* b = marked_button(*f, style::cancel_button)) press_button(*b);
          return 0;
        }
        auto it = s.by_command.find(LOWORD(wp));
        if (it != s.by_command.end() && it->second->kind() == Kind::MenuItem) raise(*f, it->second, Event::MenuChosen);
        return 0;
      }
      break;
    case kMsgFirstActivated:
      raise(*f, nullptr, Event::FirstActivated);
      return 0;
    case WM_CLOSE: {
      // The CanClose handler may set cancel to keep the window. If it has already destroyed the
      // window itself, destroy() finds no handle and returns.
      EventArgs a = raise(*f, nullptr, Event::CanClose);
      if (!a.cancel) f->destroy();
      return 0;
    }
    case WM_DESTROY:
      s.destroying = true;  // a destroy() asked for by the handler has nothing left to do
      // WM_DESTROY reaches the form before its children are destroyed, so the handler can still
      // read the controls. Events go off only after it has run.
      raise(*f, nullptr, Event::WillDestroy);
      s.events_on = false;
      // This also covers a window destroyed by some route other than destroy(). Whoever gives the
      // owner back clears the pointer, so show_modal does not do it again.
      if (s.modal_owner) {
        EnableWindow(s.modal_owner, TRUE);
        s.modal_owner = nullptr;
      }
      if (s.quit_on_destroy) PostQuitMessage(0);
      break;
    // This is the window's last message, and its children are gone by now, so the components can
    // be let go. Clearing hwnd lets load() or show_modal() build a new window, and the cleared
    // user data detaches the old one from the Form.
    case WM_NCDESTROY:
      s.events_on = false;
      forget_components(s);
      s.hwnd = nullptr;
      s.generation = next_generation();
      s.destroying = false;
      s.first_activated = false;
      SetWindowLongPtrA(h, GWLP_USERDATA, 0);
      break;
    default:
      break;
  }
  return DefWindowProcA(h, m, wp, lp);
}

// Moves the focus as the dialog manager asks (WM_NEXTDLGCTL): to a given control, or to
// the next or previous tab stop of the form. An edit reached so has its text selected.
void next_control(HWND from, WPARAM wp, LPARAM lp) {
  // The search runs from the top-level window, so a Tab pressed inside a container moves through
  // the whole form and not just that container.
  HWND root = GetAncestor(from, GA_ROOT);
  if (!form_of_window(root)) return;
  // The low word of lp decides what wp means: nonzero makes it the handle of the control to focus,
  // zero makes it a direction, where nonzero wp means the previous tab stop.
  HWND next = LOWORD(lp) ? reinterpret_cast<HWND>(wp) : GetNextDlgTabItem(root, GetFocus(), wp != 0);
  if (!next || !IsChild(root, next)) return;
  if (!LOWORD(lp) && (SendMessageA(next, WM_GETDLGCODE, 0, 0) & DLGC_HASSETSEL)) SendMessageA(next, EM_SETSEL, 0, -1);
  SetFocus(next);
}

}  // namespace

LRESULT CALLBACK form_proc(HWND h, UINT m, WPARAM wp, LPARAM lp) {
  LRESULT r = 0;
  // If the handler is stopped part way, r is still 0 and that is what Windows receives.
  guarded("the form window procedure", [&] { r = form_message(h, m, wp, lp); });
  return r;
}

Form* form_of_window(HWND h) {
  char cls[32] = {};
  // The class is checked before the user data is read, because in a window of another class that
  // value belongs to someone else and is no Form pointer. The buffer holds 31 characters and the
  // terminator, so kFormClass must not be longer.
  if (!h || !GetClassNameA(h, cls, sizeof cls) || strcmp(cls, kFormClass) != 0) return nullptr;
  return reinterpret_cast<Form*>(GetWindowLongPtrA(h, GWLP_USERDATA));
}

// Takes the lowest id with no user, so ids released by destroy_clone are used again. When all are
// taken, the last id is shared and its count grows: with a count of 3, three components must go
// before it is free.
int allocate_command(FormState& fs) {
  for (int id = kFirstCommandId; id <= kLastCommandId; ++id) {
    if (!fs.command_users[id]) {
      fs.command_users[id] = 1;
      return id;
    }
  }
  ++fs.command_users[kLastCommandId];
  return kLastCommandId;  // notifications are matched by window, so a shared id still works
}

// The first match in creation order wins. A clone inherits the style bit of its template but is
// created later, so the template is found before it.
Component* marked_button(Form& form, unsigned style_bit) {
  for (auto& c : form.state().components)
    if (c && !c->state().dying && (c->state().def.style & style_bit) && has_trait(c->kind(), trait::push_button))
      return c.get();
  return nullptr;
}

// Raises the click directly, without sending the button any mouse or button message.
// IsWindowVisible also looks at the ancestors, so a button in a hidden container cannot be
// pressed.
void press_button(Component& c) {
  HWND h = c.hwnd();
  if (h && IsWindowVisible(h) && IsWindowEnabled(h)) raise(c.form(), &c, Event::Clicked);
}

// Walks outward from the window until something decides the colour. A control with no colour,
// inside a container with none, on a form set to red gives red, provided neither has a trait that
// settles it earlier. A window that is neither component nor form ends the walk with the default.
COLORREF effective_back_colour(HWND hwnd) {
  for (HWND h = hwnd; h; h = GetParent(h)) {
    if (Component* c = component_of(h)) {
      if (c->state().back_colour != kNoColour) return c->state().back_colour;
      if (has_trait(c->kind(), trait::face_back)) return default_back_colour();
      // This applies only to ancestors: the window asked about is looking for what lies behind it,
      // so its own window-coloured trait is passed over.
      if (h != hwnd && has_trait(c->kind(), trait::window_back)) return GetSysColor(COLOR_WINDOW);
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

// Called by the form and by container components alike, since Windows sends a control's
// notifications to its direct parent. True means that result is the answer to return; false leaves
// the message to the caller's own handling.
bool route_parent_message(HWND parent, UINT msg, WPARAM wp, LPARAM lp, LRESULT& result) {
  switch (msg) {
    case WM_COMMAND: {
      HWND ctl = reinterpret_cast<HWND>(lp);
      if (!ctl) return false;  // menus are the form's own (handled by the form)
      Component* c = component_of(ctl);
      if (!c) return false;
      SendMessageA(ctl, kControlTickMessage, 0, 0);
      // The high word of wp is the notification code. The message counts as handled even when the
      // kind has no command hook.
      if (auto command = kind_ops(c->kind()).command) command(*c, HIWORD(wp));
      result = 0;
      return true;
    }
    case WM_NOTIFY: {
      const auto* nh = reinterpret_cast<const NMHDR*>(lp);
      Component* c = nh ? component_of(nh->hwndFrom) : nullptr;
      if (!c) return false;
      SendMessageA(nh->hwndFrom, kControlTickMessage, 0, 0);
      if (auto notify = kind_ops(c->kind()).notify) notify(*c, *nh);
      // Nothing here wants a note per row of a list emptied at once: without this answer
      // clearing a long list sends every row through this route.
      result = nh->code == LVN_DELETEALLITEMS ? TRUE : 0;
      return true;
    }
    case WM_HSCROLL:
    case WM_VSCROLL: {
      Component* c = component_of(reinterpret_cast<HWND>(lp));
      auto scrolled = c ? kind_ops(c->kind()).scrolled : nullptr;
      // A scroll bar belonging to the window itself carries no control handle, so no component is
      // found and default handling goes on.
      if (!scrolled) return false;
      scrolled(*c);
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
      const bool blends = has_trait(s.kind, trait::blends);
      // With nothing to change, the control keeps the system's own colouring.
      if (s.back_colour == kNoColour && !blends && s.text_colour == kNoColour) return false;
      COLORREF back = s.back_colour;
      // A read-only or disabled edit asks with WM_CTLCOLORSTATIC, as a label does. The test for
      // Kind::Edit keeps the window colour behind it instead of the button face.
      if (back == kNoColour)
        back = blends ? effective_back_colour(GetParent(ctl))
                      : GetSysColor(msg == WM_CTLCOLORSTATIC && s.kind != Kind::Edit ? COLOR_BTNFACE : COLOR_WINDOW);
      SetTextColor(dc, s.text_colour == kNoColour ? GetSysColor(COLOR_WINDOWTEXT) : s.text_colour);
      SetBkColor(dc, back);
      // The control paints with this brush after the call has returned, so it must stay alive and
      // must not be deleted here.
      result = reinterpret_cast<LRESULT>(solid_brush(back));
      return true;
    }
    case WM_DRAWITEM: {
      const auto* di = reinterpret_cast<const DRAWITEMSTRUCT*>(lp);
      Component* c = di ? component_of(di->hwndItem) : nullptr;
      auto draw = c ? kind_ops(c->kind()).draw_item : nullptr;
      // A kind may decline to draw by returning false; the message then goes on as if nobody had
      // handled it.
      if (!draw || !draw(*c, *di)) return false;
      result = TRUE;
      return true;
    }
    case WM_MEASUREITEM: {
      auto* mi = reinterpret_cast<MEASUREITEMSTRUCT*>(lp);
      // A list box with fixed-height owner-drawn rows asks this while it is being created, before
      // create_component has registered it. The answer therefore rests on the control type alone
      // and gives rows of 16 pixels.
      if (!mi || mi->CtlType != ODT_LISTBOX) return false;
      mi->itemHeight = 16;
      result = TRUE;
      return true;
    }
    case WM_NEXTDLGCTL:  // from the dialog manager, or from a box that keeps the Tab key
      next_control(parent, wp, lp);
      result = 0;
      return true;
    default:
      return false;
  }
}

void apply_visibility(Component& c) {
  auto& s = c.state();
  if (!s.hwnd) return;
  bool show = s.own_visible;
  // On a page control only the components of the selected page may show, whatever their own wish.
  if (s.parent && s.parent->kind() == Kind::PageControl && s.parent->page() != s.page) show = false;
  // Both tests are needed. IsWindowVisible is also false when an ancestor is hidden, so a control
  // to be hidden inside a hidden parent would look done already; its own WS_VISIBLE bit is still
  // set and shows that work remains. SW_SHOWNA shows without taking the activation.
  if (show != (IsWindowVisible(s.hwnd) != 0) || show != ((GetWindowLongA(s.hwnd, GWL_STYLE) & WS_VISIBLE) != 0))
    ShowWindow(s.hwnd, show ? SW_SHOWNA : SW_HIDE);
}

namespace {

// The arrow keys move within a group (WS_GROUP starts one). Every control but a radio
// button is a group of its own; a radio button joins the radio buttons before it unless
// it starts a group (style::group) or follows another kind of control.
DWORD group_style(const ComponentDef& d, DWORD style, HWND parent) {
  // Returns bits to add to the style. For a radio button, another radio button, an edit and a
  // third radio button created in that order, the first and the last get WS_GROUP with WS_TABSTOP,
  // the second gets nothing and the edit gets WS_GROUP.
  if (d.kind != Kind::RadioButton) return WS_GROUP;
  if (style & WS_GROUP) return 0;
  HWND first = GetWindow(parent, GW_CHILD);
  Component* before = first ? component_of(GetWindow(first, GW_HWNDLAST)) : nullptr;  // new windows go last
  return before && before->kind() == Kind::RadioButton ? 0 : WS_GROUP | WS_TABSTOP;
}

}  // namespace

// Always returns a component, even for a kind without a window or when the window could not be
// made; callers such as clone() rely on this. The form owns it from the moment it is added to the
// list, before any window exists.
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
  // The number is the position in the list plus one: the third component gets 3 and sits at index
  // 2. find(int) and destroy_clone count on this, so slots may be emptied but not removed.
  st->number = static_cast<int>(fs.components.size()) + 1;
  auto comp = std::make_unique<Component>(std::move(st));
  Component* c = comp.get();
  auto& s = c->state();
  s.self = c;
  fs.components.push_back(std::move(comp));
  // Clones stay out of the name map, so a name keeps leading to its template. Of two definitions
  // with the same name the first is found.
  if (!clone && !s.name.empty() && !fs.by_name.count(s.name)) fs.by_name[s.name] = c;

  const KindOps& ops = kind_ops(d.kind);
  // Kinds without a window stop here with a null hwnd; their geometry then lives in the
  // definition.
  if (!ops.window) {
    if (ops.create_windowless) ops.create_windowless(*c);
    return c;
  }
  const WindowSpec w = ops.window(d);
  HWND parent_hwnd = fs.hwnd;
  // A parent that has no window of its own cannot hold a child window, so the control goes
  // directly on the form.
  if (parent && parent->hwnd()) parent_hwnd = parent->hwnd();
  bool visible = s.own_visible;
  // The same page rule as in apply_visibility, applied before creation so that a control of
  // another page does not appear first and vanish afterwards.
  if (parent && parent->kind() == Kind::PageControl && parent->page() != s.page) visible = false;
  DWORD style = WS_CHILD | w.style | (visible ? WS_VISIBLE : 0) | (s.own_enabled ? 0 : WS_DISABLED);
  style |= group_style(d, style, parent_hwnd);
  const int h = d.h + (has_trait(d.kind, trait::drop_down) ? kDropDownHeight : 0);
  s.command_id = allocate_command(fs);
  s.hwnd = CreateWindowExA(w.ex, w.cls, s.text.c_str(), style, d.x, d.y, d.w, h, parent_hwnd,
                           reinterpret_cast<HMENU>(static_cast<INT_PTR>(s.command_id)), instance(), nullptr);
  if (!s.hwnd) {
    text::trace("forms", "no window for the " + std::string(ops.name) + " " + s.name + " of " + fs.name);
    return c;
  }
  // Messages sent during CreateWindowExA find no component and get default handling. From here on
  // they reach it, so this must come before the subclass and the kind's init.
  register_window(s.hwnd, c);
  if (w.subclass) {  // once, never removed (internal.h)
    // The procedure replaced is kept in the state as well as in a window property. control_message
    // takes the quick copy from the state and reads the property when the component is not
    // available.
    s.replaced_proc = bn::win32::subclass(s.hwnd, control_subclass_proc, kOldProcProp);
  }
  SendMessageA(s.hwnd, WM_SETFONT, reinterpret_cast<WPARAM>(default_font()), FALSE);
  if (ops.init) ops.init(*c);
  // Any one of the three settings calls for a font of its own, and the missing ones are filled in:
  // bold alone gives the default face at 9 points, in bold.
  if (d.font_name || d.font_size || (d.style & style::bold))
    c->set_font(d.font_name ? d.font_name : "宋体", d.font_size ? d.font_size : 9, (d.style & style::bold) != 0);
  if (!d.picture.empty()) c->set_picture(d.picture);
  return c;
}

}  // namespace detail

using namespace detail;

Form::Form(const FormDef& def) : s_(std::make_unique<FormState>()) {
  // Names, captions and texts in the definition are plain pointers, and the copy keeps them as
  // they are. The strings must outlive the form, because each load reads them again.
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
    // DestroyWindow runs WM_DESTROY and WM_NCDESTROY before it returns, and both use the form's
    // state, so the window must go while that state still exists.
    DestroyWindow(h);
  }
  note_form_alive(this, false);
}

// Handlers of the form itself are stored under the empty name, those of components under theirs.
// Setting the same event again replaces the earlier handler.
void Form::on(Event e, Handler h) { s_->handlers[std::string()][static_cast<int>(e)] = std::move(h); }
void Form::on(std::string_view component, Event e, Handler h) {
  // The check for an unknown component only writes a trace line; the handler is stored either way.
  if (text::trace_on("forms")) {
    bool known = false;
    for (const ComponentDef& d : s_->def.components) known = known || (d.name && component == d.name);
    if (!known) text::trace("forms", "a handler for " + std::string(component) + ", which " + s_->name + " does not have");
  }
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
  // Each coordinate is centred on its own: with x centred and y given as 40, only x is replaced.
  if (x == kCentred || y == kCentred) {
    const POINT centre = win32::centred_in_work_area(d.width, d.height);
    if (x == kCentred) x = centre.x;
    if (y == kCentred) y = centre.y;
  }
  // These are reset before CreateWindowExA, which already sends messages to form_message while it
  // runs.
  s.events_on = false;
  s.hidden_by_program = false;
  s.first_activated = false;
  s.modal_result = 0;
  HWND owner_hwnd = owner ? owner->hwnd() : nullptr;
  HWND h = CreateWindowExA(0, kFormClass, d.caption ? d.caption : "", style, x, y, d.width, d.height, owner_hwnd,
                           nullptr, instance(), &f);
  if (!h) {
    text::trace("forms", "no window for the form " + s.name);
    return false;
  }
  s.hwnd = h;
  s.generation = next_generation();
  for (const ComponentDef& cd : d.components) {
    Component* parent = nullptr;
    // Only components created so far can be found, so a parent must come before its children in
    // the definition. An unknown or empty parent name puts the component directly on the form.
    if (cd.parent && *cd.parent) parent = f.find(cd.parent);
    create_component(f, cd, parent, false);
  }
  // Events come on only when all components exist, so a handler does not meet a half-built form.
  s.events_on = true;
  return true;
}

void raise_created(Form& f) {
  auto& s = f.state();
  // While this flag is set, hide() and show() also record the program's wish, which load()
  // respects when it decides whether to show the window.
  s.in_created = true;
  raise(f, nullptr, Event::Created);  // never throws: handlers are stopped at raise()
  s.in_created = false;
}

}  // namespace

bool Form::load(Form* owner) {
  expect_ui_thread("Form::load");
  // Loading a form that already has a window brings that window to the front and raises no second
  // Created event.
  if (s_->hwnd) {
    ShowWindow(s_->hwnd, SW_SHOW);
    SetForegroundWindow(s_->hwnd);
    return true;
  }
  s_->modal = false;
  if (!create_window(*this, owner)) return false;
  raise_created(*this);
  // The Created handler may have closed the form; the caller then learns that nothing is loaded.
  if (!s_->hwnd) return false;
  if (!(s_->def.style & form_style::hidden) && !s_->hidden_by_program && !IsWindowVisible(s_->hwnd))
    ShowWindow(s_->hwnd, SW_SHOW);
  return true;
}

int Form::show_modal(Form* owner) {
  expect_ui_thread("Form::show_modal");
  if (s_->hwnd) return 0;  // already loaded non-modal
  s_->modal = true;
  if (!create_window(*this, owner)) {
    s_->modal = false;
    return 0;
  }
  HWND owner_hwnd = owner ? owner->hwnd() : nullptr;
  // An owner that is already disabled is left alone and not remembered, so closing this form does
  // not enable a window that something else had disabled.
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
  // Normally the owner was released while the window was being destroyed; this catches the case
  // where it is still held.
  if (s_->modal_owner) {
    EnableWindow(s_->modal_owner, TRUE);
    s_->modal_owner = nullptr;
  }
  s_->modal = false;
  // create_window sets the result to 0 and close() overwrites it. It lives in the form's state, so
  // it can still be read after the window is gone.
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
// Reports whether the window can actually be seen, unlike Component::visible, which returns the
// stored wish.
bool Form::visible() const { return s_->hwnd && IsWindowVisible(s_->hwnd); }
bool Form::enabled() const { return s_->hwnd && IsWindowEnabled(s_->hwnd); }
void Form::set_enabled(bool e) {
  if (s_->hwnd) EnableWindow(s_->hwnd, e);
}

std::string Form::caption() const { return s_->hwnd ? win32::window_text(s_->hwnd) : std::string(); }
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

// Without a window the form's geometry reads as zero; the definition is not consulted as it is for
// components.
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
  // TRUE asks for the background to be erased, which brings WM_ERASEBKGND and so fill_back with
  // the new colour.
  if (s_->hwnd) InvalidateRect(s_->hwnd, nullptr, TRUE);
}

void Form::close(int result) {
  if (!s_->hwnd) return;
  expect_ui_thread("Form::close");
  // Stored before the message is sent, because SendMessageA returns only after CanClose has been
  // answered and the window possibly destroyed.
  s_->modal_result = result;
  SendMessageA(s_->hwnd, WM_CLOSE, 0, 0);
}

void Form::destroy() {
  // The flag stops a second DestroyWindow when a WillDestroy handler calls destroy() again.
  // WM_NCDESTROY clears it for the next window.
  if (!s_->hwnd || s_->destroying) return;
  expect_ui_thread("Form::destroy");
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
// Numbers start at 1. The number of a destroyed clone is still in range but gives null, since its
// slot stays empty.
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
  if (text::trace_on("forms"))
    text::trace("forms", s_->name + " has no component " + std::string(name) + (s_->hwnd ? "" : " (not loaded)") +
                             ": an inert stand-in answers");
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
  expect_ui_thread("Form::clone");
  auto& t = templ.state();
  ComponentDef d = t.def;
  // A clone starts hidden, so the caller can place and fill it before showing it.
  d.style |= style::hidden;
  // The template may have moved since it was defined, so its present geometry replaces that of the
  // definition.
  if (t.hwnd) {
    d.x = templ.left();
    d.y = templ.top();
    d.w = templ.width();
    d.h = templ.height();
  }
  // The present state decides, not the definition: a template defined as disabled but enabled
  // since then gives an enabled clone.
  d.style = (d.style & ~style::disabled) | (t.own_enabled ? 0 : style::disabled);
  // Picture and text are left empty for creation, because the template's current ones are copied
  // further down and may differ from the definition.
  d.picture = {};
  std::string text = templ.text();
  d.text = "";
  Component* c = create_component(*this, d, t.parent, true);
  auto& s = c->state();
  s.name = t.name;
  // The shared handler key lets the template's handlers serve the clone as well.
  s.handler_key = t.handler_key;
  s.tag = t.tag;
  s.address = t.address;
  s.text_colour = t.text_colour;
  s.back_colour = t.back_colour;
  {
    ProgramWrite w(s);
    if (s.hwnd) SetWindowTextA(s.hwnd, text.c_str());
  }
  s.text = text;
  if (!t.picture_bytes.empty()) c->set_picture(t.picture_bytes);
  if (!t.pressed_bytes.empty()) c->set_pressed_picture(t.pressed_bytes);
  if (kind_ops(t.kind).check) c->set_checked(templ.checked());
  if (t.font) {
    // A font handle has a single owner, so the clone gets a new font made from the same
    // description. Sharing the handle would have both components delete it.
    LOGFONTA lf{};
    GetObjectA(t.font.get(), sizeof lf, &lf);
    s.font.reset(CreateFontIndirectA(&lf));
    if (s.hwnd) SendMessageA(s.hwnd, WM_SETFONT, reinterpret_cast<WPARAM>(s.font.get()), FALSE);
  }
  return c;
}

bool Form::destroy_clone(Component& c) {
  auto& s = c.state();
  // Only clones can be removed one by one; components from the definition stay until the window
  // goes.
  if (!s.clone || &c.form() != this || s.dying) return false;
  expect_ui_thread("Form::destroy_clone");
  s.dying = true;
  if (s.timer_id) {
    if (s_->hwnd) KillTimer(s_->hwnd, s.timer_id);
    s_->by_timer.erase(s.timer_id);
  }
  if (s.command_id) {
    auto it = s_->by_command.find(s.command_id);
    // An id can be shared once the range is used up, so the menu entry is erased only when it
    // points to this very component.
    if (it != s_->by_command.end() && it->second == &c) s_->by_command.erase(it);
    // Counted, not looked for: the table keeps a slot for every clone ever made.
    int& users = s_->command_users[s.command_id];
    if (users > 0) --users;
  }
  if (s.hwnd) {
    // The handle is copied because WM_NCDESTROY, sent during DestroyWindow, sets s.hwnd to null in
    // the component's window procedure.
    HWND h = s.hwnd;
    DestroyWindow(h);
    unregister_window(h);
    s.hwnd = nullptr;
  }
  auto& slot = s_->components[s.number - 1];
  // The slot stays in the list as null so that the numbers of later components still match their
  // positions. Ownership goes to bury(), and the caller should not use the reference again.
  bury(std::move(slot));
  return true;
}

}  // namespace bn::forms
