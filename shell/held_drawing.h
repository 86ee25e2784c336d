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
#include "skin/services.h"

namespace bn::shell {

class HeldDrawing {
 public:
  // A window not shown is left alone: releasing the hold would show it.
  explicit HeldDrawing(bn::forms::Component& component) : component_(&component) { hold(component.hwnd()); }
  // A window without a component (a whole form): its visibility is left as it is.
  explicit HeldDrawing(HWND window) { hold(window); }
  // A hold kept while events run may see its page turned away: the release shows the
  // window again, so a component's visibility is put back as the form has it.
  ~HeldDrawing() { release(RDW_FRAME); }
  // Ends the hold after a change that left the window's frame as it was (rows added to a
  // list): the client area and the children are repainted, the frame is not (its repaint
  // was most of the cost of showing a long list's new rows). The list view draws its own
  // scroll bars over the covers as it takes its new range: the caller paints them again
  // (repaint_scroll_covers).
  void release_keeping_frame() { release(0); }
  // The scroll bar covers of a window whose hold ended with release_keeping_frame, painted
  // again: the list view drew its own bars over them as it took its new range.
  static void repaint_scroll_covers(HWND hwnd) {
    if (!hwnd || !IsWindow(hwnd)) return;
    const bn::skin::ControlServices& services = bn::skin::control_services();
    services.paint_vscrollbar(hwnd, 0, 0);
    services.paint_hscrollbar(hwnd, 0, 0);
  }
  // The hold forgotten without touching the window (it is going).
  void abandon() { hwnd_ = nullptr; }
  HeldDrawing(const HeldDrawing&) = delete;
  HeldDrawing& operator=(const HeldDrawing&) = delete;

 private:
  // Drawing on again (the window shown again only where it has a component) and the
  // window repainted; `frame` adds RDW_FRAME. Once only.
  void release(UINT frame) {
    const HWND window = hwnd_;
    hwnd_ = nullptr;
    if (!window || !IsWindow(window)) return;
    SendMessageA(window, WM_SETREDRAW, TRUE, 0);
    if (component_) component_->set_visible(component_->visible());
    RedrawWindow(window, nullptr, nullptr, RDW_ERASE | RDW_INVALIDATE | RDW_ALLCHILDREN | frame);
  }
  void hold(HWND window) {
    if (window && !(GetWindowLongPtrA(window, GWL_STYLE) & WS_VISIBLE)) window = nullptr;
    hwnd_ = window;
    if (hwnd_) SendMessageA(hwnd_, WM_SETREDRAW, FALSE, 0);
  }

  bn::forms::Component* component_ = nullptr;
  HWND hwnd_ = nullptr;
};

}  // namespace bn::shell
