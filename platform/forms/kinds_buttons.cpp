// Buttons: push buttons, picture buttons, check boxes and radio buttons.
#include <windows.h>

#include "platform/forms/kinds.h"

namespace bn::forms::detail {
namespace {

// Describes four kinds that share the BUTTON window class and differ in style bits, traits and
// check operations. The window functions turn a definition's style into a WindowSpec, init_check
// applies the first check state, and clicked_on turns BN_CLICKED into the Clicked event for all
// four. The check state lives in the control itself and is read and written by messages, so there
// is no copy to keep in step.
WindowSpec push_button(const ComponentDef& d) {
  return {"BUTTON", static_cast<DWORD>(((d.style & style::default_button) ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON) |
                                       WS_TABSTOP)};
}
WindowSpec picture_button(const ComponentDef&) { return {"BUTTON", BS_OWNERDRAW | WS_TABSTOP}; }
WindowSpec check_box(const ComponentDef&) { return {"BUTTON", BS_AUTOCHECKBOX | WS_TABSTOP}; }
// The first radio button of a group is its tab stop; the run time also starts a group at
// a radio button that follows another kind of control (create_component).
WindowSpec radio_button(const ComponentDef& d) {
  // WS_GROUP and WS_TABSTOP go together: in a group of three, only the first button carries them,
  // so Tab enters the group once and the arrow keys move inside it.
  return {"BUTTON", static_cast<DWORD>(BS_AUTORADIOBUTTON | ((d.style & style::group) ? WS_GROUP | WS_TABSTOP : 0))};
}

void init_check(Component& c) {
  // BM_SETCHECK sends no BN_CLICKED, so the first state raises no Clicked event.
  if (c.state().def.style & style::checked) send(c.state(), BM_SETCHECK, BST_CHECKED);
}

void clicked_on(Component& c, int code) {
  if (code == BN_CLICKED) raise(*c.state().form, &c, Event::Clicked);
}

bool draw_picture_button(Component& c, const DRAWITEMSTRUCT& di) {
  auto& s = c.state();
  FillRect(di.hDC, &di.rcItem, solid_brush(effective_back_colour(di.hwndItem)));
  // The pressed picture is used only while the button is down and has one; otherwise the normal
  // picture stays. With neither, the button falls through to drawing its text.
  HBITMAP bmp = ((di.itemState & ODS_SELECTED) && s.pressed_picture) ? s.pressed_picture.get() : s.picture.get();
  if (bmp) {
    draw_picture(di.hDC, bmp, di.rcItem, (s.def.style & style::stretch) != 0, true);
    return true;
  }
  std::string t = c.text();
  RECT r = di.rcItem;
  SetBkMode(di.hDC, TRANSPARENT);
  SetTextColor(di.hDC, s.text_colour == kNoColour ? GetSysColor(COLOR_BTNTEXT) : s.text_colour);
  win32::Selection font(di.hDC, font_of(s));
  DrawTextA(di.hDC, t.c_str(), -1, &r, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
  return true;
}

bool button_checked(const ComponentState& s) { return send(s, BM_GETCHECK) == BST_CHECKED; }
void check_button(Component& c, bool on) { send(c.state(), BM_SETCHECK, on ? BST_CHECKED : BST_UNCHECKED); }

// Selecting a radio button clears the others of its group.
void check_radio(Component& c, bool on) {
  auto& s = c.state();
  send(s, BM_SETCHECK, on ? BST_CHECKED : BST_UNCHECKED);
  // Unchecking leaves the rest of the group alone, so a group can end up with nothing checked.
  if (!on || !s.hwnd) return;
  HWND parent = GetParent(s.hwnd);
  // GetNextDlgGroupItem wraps round at the end of the group, so coming back to s.hwnd ends the
  // loop. Other kinds may sit in the same group, hence the check of the kind before clearing.
  for (HWND o = GetNextDlgGroupItem(parent, s.hwnd, FALSE); o && o != s.hwnd; o = GetNextDlgGroupItem(parent, o, FALSE)) {
    Component* other = component_of(o);
    if (other && other->kind() == Kind::RadioButton) SendMessageA(o, BM_SETCHECK, BST_UNCHECKED, 0);
  }
}

constexpr CheckOps kCheckBoxCheck{button_checked, check_button};
constexpr CheckOps kRadioCheck{button_checked, check_radio};

}  // namespace

const KindOps kButtonOps{
    .name = "button", .traits = trait::push_button, .window = push_button, .command = clicked_on};
const KindOps kPictureButtonOps{.name = "picture button",
                                .traits = trait::push_button,
                                .window = picture_button,
                                .command = clicked_on,
                                .draw_item = draw_picture_button};
const KindOps kCheckBoxOps{.name = "check box",
                           .traits = trait::blends,
                           .window = check_box,
                           .init = init_check,
                           .command = clicked_on,
                           .check = &kCheckBoxCheck};
const KindOps kRadioButtonOps{.name = "radio button",
                              .traits = trait::blends,
                              .window = radio_button,
                              .init = init_check,
                              .command = clicked_on,
                              .check = &kRadioCheck};

}  // namespace bn::forms::detail
