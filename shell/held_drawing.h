// A window's drawing held while its rows or children change: a skinned list's frame and
// scroll bars, or a group's boxes, repaint once for the whole change, not once per row or
// box (hundreds of rows took seconds).
//
//   { HeldDrawing held(list);  for (...) list.add_item(...); }   // one repaint at the end
//
// Windows build; user-interface thread.
#pragma once

#include <windows.h>

#include "platform/forms/forms.h"

namespace bn::shell {

class HeldDrawing {
 public:
  // A window not shown is left alone: releasing the hold would show it.
  explicit HeldDrawing(bn::forms::Component& component) : component_(&component), hwnd_(component.hwnd()) {
    if (hwnd_ && !(GetWindowLongPtrA(hwnd_, GWL_STYLE) & WS_VISIBLE)) hwnd_ = nullptr;
    if (hwnd_) SendMessageA(hwnd_, WM_SETREDRAW, FALSE, 0);
  }
  // A hold kept while events run may see its page turned away: the release shows the
  // window again, so its visibility is put back as the form has it.
  ~HeldDrawing() {
    if (!hwnd_ || !IsWindow(hwnd_)) return;
    SendMessageA(hwnd_, WM_SETREDRAW, TRUE, 0);
    component_->set_visible(component_->visible());
    RedrawWindow(hwnd_, nullptr, nullptr, RDW_ERASE | RDW_FRAME | RDW_INVALIDATE | RDW_ALLCHILDREN);
  }
  // The hold forgotten without touching the window (it is going).
  void abandon() { hwnd_ = nullptr; }
  HeldDrawing(const HeldDrawing&) = delete;
  HeldDrawing& operator=(const HeldDrawing&) = delete;

 private:
  bn::forms::Component* component_;
  HWND hwnd_;
};

}  // namespace bn::shell
