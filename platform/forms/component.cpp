// Properties and operations that every component has: geometry, visibility, text, tag,
// colours, font, pictures, and the item operations that list-like kinds fill in. What a
// kind does differently comes from its entry in the kind table (kinds.h).
#include <windows.h>

#include "platform/forms/kinds.h"
#include "platform/win32/gdi.h"

namespace bn::forms {

using namespace detail;

namespace detail {

// DestroyMenu also destroys every submenu attached to a menu, so a state marked submenu leaves its
// handle to the owner of the outer menu; freeing it here too would destroy it twice.
ComponentState::~ComponentState() {
  if (menu && !submenu) DestroyMenu(menu);
}

}  // namespace detail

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
// Gives the window's rectangle in its parent's client coordinates, the same ones SetWindowPos
// takes for a child in move(), so a position read here can be written back unchanged. A null
// window gives an all-zero rectangle.
RECT rect_in_parent(HWND h) {
  RECT r{};
  if (!h) return r;
  GetWindowRect(h, &r);
  MapWindowPoints(nullptr, GetParent(h), reinterpret_cast<POINT*>(&r), 2);
  return r;
}
}  // namespace

// Without a window, geometry is read from the stored definition, which move() updates in that
// case. With one, the window itself is asked, so the definition may be out of date by then.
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
  // Callers give the closed height. The window of a drop-down kind also needs room for its list,
  // so the extra is added here just as create_component does; the definition's own height stays
  // without it.
  if (has_trait(s_->kind, trait::drop_down)) h += kDropDownHeight;
  SetWindowPos(s_->hwnd, nullptr, x, y, w, h, SWP_NOZORDER | SWP_NOACTIVATE);
  if (has_trait(s_->kind, trait::repaint_on_move)) invalidate(*s_);
}
void Component::move(int x, int y) {
  if (!s_->hwnd) {
    s_->def.x = x, s_->def.y = y;
    return;
  }
  SetWindowPos(s_->hwnd, nullptr, x, y, 0, 0, SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOSIZE);
}

bool Component::visible() const { return s_->own_visible; }
// Stores the component's own wish, which visible() returns even while the window is off screen.
// apply_visibility combines it with the selected page of a page control parent.
void Component::set_visible(bool v) {
  s_->own_visible = v;
  apply_visibility(*this);
}

bool Component::enabled() const { return s_->own_enabled; }
void Component::set_enabled(bool v) {
  s_->own_enabled = v;
  // A kind with its own hook takes over completely: EnableWindow is then not called here. The wish
  // is stored first, and clone() later copies it from there.
  if (auto hook = kind_ops(s_->kind).set_enabled)
    hook(*s_, v);
  else if (s_->hwnd)
    EnableWindow(s_->hwnd, v);
}

void Component::set_focus() {
  if (s_->hwnd) SetFocus(s_->hwnd);
}

std::string Component::text() const { return window_text_of(*s_); }

void Component::set_text(std::string_view t) {
  auto& s = *s_;
  if (s.dying) return;
  std::string str(t);
  s.text = str;
  // A hook that returns true has dealt with the text itself: the window text, the repaint and
  // raise_text_changed below are all skipped. The stored copy is already updated by then.
  if (auto hook = kind_ops(s.kind).set_text; hook && hook(*this, str)) return;
  if (!s.hwnd) return;
  {
    ProgramWrite w(s);
    SetWindowTextA(s.hwnd, str.c_str());
  }
  if (has_trait(s.kind, trait::repaint_on_text)) invalidate(s);
  raise_text_changed(*this);
}

const std::string& Component::tag() const { return s_->tag; }
void Component::set_tag(std::string_view t) { s_->tag = std::string(t); }

bool Component::checked() const {
  const CheckOps* c = kind_ops(s_->kind).check;
  return c && c->get(*s_);
}
void Component::set_checked(bool on) {
  if (const CheckOps* c = kind_ops(s_->kind).check) c->set(*this, on);
}

int Component::item_count() const {
  const ItemOps* it = kind_ops(s_->kind).items;
  return it ? it->count(*s_) : 0;
}

std::string Component::item_text(int index) const {
  const ItemOps* it = kind_ops(s_->kind).items;
  // Valid indexes run from 0 to item_count() - 1: with 3 items, 2 is accepted, while 3 and -1 give
  // an empty string.
  if (!it || index < 0 || index >= item_count()) return {};
  return it->text(*s_, index);
}

int Component::add_item(std::string_view t) { return insert_item(-1, t); }

// The index goes to the kind unchecked, because add_item passes -1 to ask for an append. A result
// of -1 also stands for a kind that has no items.
int Component::insert_item(int index, std::string_view t) {
  const ItemOps* it = kind_ops(s_->kind).items;
  return it ? it->insert(*s_, index, std::string(t)) : -1;
}

bool Component::remove_item(int index) {
  const ItemOps* it = kind_ops(s_->kind).items;
  if (!it || index < 0 || index >= item_count()) return false;
  ProgramWrite w(*s_);
  return it->remove(*s_, index);
}

void Component::clear_items() {
  const ItemOps* it = kind_ops(s_->kind).items;
  if (!it) return;
  ProgramWrite w(*s_);
  it->clear(*s_);
}

int Component::selected() const {
  const ItemOps* it = kind_ops(s_->kind).items;
  return it ? it->selected(*s_) : -1;
}

void Component::set_selected(int index) {
  const ItemOps* it = kind_ops(s_->kind).items;
  if (!it) return;
  ProgramWrite w(*s_);
  it->select(*s_, index);
}

COLORREF Component::back_colour() const {
  // With no colour of its own the component reports what shows through from its surroundings. If
  // there is no window either, the caller gets kNoColour itself and must be ready for it.
  return s_->back_colour == kNoColour && s_->hwnd ? effective_back_colour(s_->hwnd) : s_->back_colour;
}
void Component::set_back_colour(COLORREF c) {
  s_->back_colour = c;
  if (auto hook = kind_ops(s_->kind).back_colour_changed) hook(*s_);
  invalidate(*s_);
}
COLORREF Component::text_colour() const {
  return s_->text_colour == kNoColour ? GetSysColor(COLOR_WINDOWTEXT) : s_->text_colour;
}
void Component::set_text_colour(COLORREF c) {
  s_->text_colour = c;
  if (auto hook = kind_ops(s_->kind).text_colour_changed) hook(*s_);
  invalidate(*s_);
}

void Component::set_font(std::string_view name, int points, bool bold) {
  int dpi = 96;
  if (win32::WindowDc screen(nullptr); screen) dpi = GetDeviceCaps(screen, LOGPIXELSY);
  // A negative height asks for character height rather than cell height. Points become pixels
  // through the screen's resolution: 9 points at 96 dpi give 9 * 96 / 72 = 12, passed as -12. If
  // no screen DC can be had, 96 is assumed.
  win32::GdiObject<HFONT> f(CreateFontA(-MulDiv(points, dpi, 72), 0, 0, 0, bold ? FW_BOLD : FW_NORMAL, FALSE, FALSE,
                                        FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                                        DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE, std::string(name).c_str()));
  if (!f) return;
  if (s_->hwnd) SendMessageA(s_->hwnd, WM_SETFONT, reinterpret_cast<WPARAM>(f.get()), TRUE);
  s_->font = std::move(f);  // the old font goes once the window no longer uses it
  invalidate(*s_);
}

namespace {
// Decodes `bytes` into `slot` (empty bytes clear it); the old picture stays on failure.
bool replace_picture(win32::GdiObject<HBITMAP>& slot, std::string& kept, std::string_view bytes) {
  // Decoding goes into a local bitmap first, so a failure returns before either the slot or the
  // kept bytes are touched and the two keep matching each other.
  win32::GdiObject<HBITMAP> bmp;
  if (!bytes.empty()) {
    bmp.reset(decode_picture(bytes));
    if (!bmp) return false;
  }
  slot = std::move(bmp);
  // The encoded bytes are kept beside the bitmap because Form::clone decodes them again to give
  // the copy a bitmap of its own.
  kept.assign(bytes.data(), bytes.size());
  return true;
}
}  // namespace

bool Component::set_picture(std::string_view bytes) {
  auto& s = *s_;
  if (!replace_picture(s.picture, s.picture_bytes, bytes)) return false;
  // The hook runs only after the new bitmap is in place, and also when empty bytes have just
  // cleared the picture.
  if (auto hook = kind_ops(s.kind).picture_changed) hook(*this);
  invalidate(s);
  return true;
}

bool Component::set_pressed_picture(std::string_view bytes) {
  return replace_picture(s_->pressed_picture, s_->pressed_bytes, bytes);
}

bool Component::has_picture() const { return static_cast<bool>(s_->picture); }

}  // namespace bn::forms
