// Containers with a frame or pages: group boxes and page controls (tab controls whose
// pages hold components). Their children's notifications arrive at them, and Tab reaches
// into them (WS_EX_CONTROLPARENT).
#include <windows.h>
#include <commctrl.h>

#include "platform/forms/kinds.h"
#include "platform/forms/logic/definitions.h"

namespace bn::forms {

using namespace detail;

namespace detail {
namespace {

WindowSpec group_box_window(const ComponentDef&) { return {"BUTTON", BS_GROUPBOX, WS_EX_CONTROLPARENT}; }
WindowSpec page_control_window(const ComponentDef&) {
  return {WC_TABCONTROLA, WS_CLIPCHILDREN | WS_CLIPSIBLINGS | WS_TABSTOP, WS_EX_CONTROLPARENT};
}

void init_pages(Component& c) {
  int i = 0;
  // One tab for each line of items, in order; null items give no tabs. The control copies the
  // title, so the string need not outlast the message.
  for (const auto& title : logic::split_lines(c.state().def.items ? c.state().def.items : "")) {
    TCITEMA item{};
    item.mask = TCIF_TEXT;
    item.pszText = const_cast<char*>(title.c_str());
    send(c.state(), TCM_INSERTITEMA, i++, reinterpret_cast<LPARAM>(&item));
  }
}

// Goes through all the form's components, skips empty slots, and has each direct child of this
// control work out its visibility again.
void show_page_children(Component& pages) {
  for (auto& other : pages.form().state().components)
    if (other && other->state().parent == &pages) apply_visibility(*other);
}

void page_notify(Component& c, const NMHDR& nh) {
  if (nh.code != TCN_SELCHANGE) return;
  // The children change over first, so a handler of PageChanged finds the new page already in
  // place.
  show_page_children(c);
  raise(c.form(), &c, Event::PageChanged, c.page());
}

}  // namespace

const KindOps kGroupBoxOps{.name = "group box",
                           .traits = trait::container | trait::blends | trait::erases_back,
                           .window = group_box_window};
const KindOps kPageControlOps{.name = "page control",
                              .traits = trait::container | trait::face_back,
                              .window = page_control_window,
                              .init = init_pages,
                              .notify = page_notify};

}  // namespace detail

int Component::page() const {
  // Also -1 when no tab is selected, as TCM_GETCURSEL itself gives that.
  return s_->kind == Kind::PageControl ? static_cast<int>(send(*s_, TCM_GETCURSEL)) : -1;
}

void Component::set_page(int index) {
  if (s_->kind != Kind::PageControl || !s_->hwnd || index < 0 || index >= page_count()) return;
  // TCM_SETCURSEL sends no TCN_SELCHANGE, so page_notify doesn't run: the children are switched
  // here, and PageChanged isn't raised for a change by the program.
  send(*s_, TCM_SETCURSEL, index);
  show_page_children(*this);
}

int Component::page_count() const {
  return s_->kind == Kind::PageControl ? static_cast<int>(send(*s_, TCM_GETITEMCOUNT)) : 0;
}

}  // namespace bn::forms
