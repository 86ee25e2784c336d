// Window procedures of components: our own classes' procedure (labels, picture boxes,
// hyperlinks, drawing boards, colour pickers), and the subclass every standard control
// gets for mouse, focus and keyboard events. What differs by kind comes from kinds.h.
#include <windows.h>
#include <windowsx.h>

#include "platform/forms/kinds.h"
#include "platform/win32/properties.h"
#include "platform/win32/subclass.h"

namespace bn::forms::detail {
namespace {

bool is_mouse_or_focus(UINT m) {
  switch (m) {
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP:
    case WM_MBUTTONDOWN:
    case WM_MBUTTONUP:
    case WM_SETFOCUS:
      return true;
    default:
      return false;
  }
}

void paint(Component& c, HDC dc) {
  if (auto p = kind_ops(c.kind()).paint) p(c, dc);
}

// Press and release inside our own classes make a click.
void own_click(HWND h, UINT m, LPARAM lp, Component& c) {
  auto& s = c.state();
  switch (m) {
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
      s.pressed = true;
      SetCapture(h);
      break;
    case WM_LBUTTONUP: {
      if (!s.pressed) break;
      s.pressed = false;
      if (GetCapture() == h) ReleaseCapture();
      RECT r;
      GetClientRect(h, &r);
      POINT pt{GET_X_LPARAM(lp), GET_Y_LPARAM(lp)};
      if (!PtInRect(&r, pt)) break;
      raise(c.form(), &c, Event::Clicked);
      if (component_of(h) != &c) break;
      if (auto clicked = kind_ops(s.kind).clicked) clicked(c);
      break;
    }
    case WM_CAPTURECHANGED:
      s.pressed = false;
      break;
    default:
      break;
  }
}

LRESULT own_message(HWND h, UINT m, WPARAM wp, LPARAM lp) {
  Component* c = component_of(h);
  if (!c) return DefWindowProcA(h, m, wp, lp);
  if (is_mouse_or_focus(m)) {
    component_mouse(*c, m, wp, lp);
    if (component_of(h) == c) own_click(h, m, lp, *c);
    return 0;
  }
  const bool container = has_trait(c->kind(), trait::container);
  LRESULT routed = 0;
  if (container && route_parent_message(h, m, wp, lp, routed)) return routed;
  switch (m) {
    case WM_NCHITTEST:
      return HTCLIENT;
    case WM_ERASEBKGND:
      // A container is asked by a transparent child for what lies behind it.
      if (container && reinterpret_cast<HDC>(wp)) paint(*c, reinterpret_cast<HDC>(wp));
      return 1;
    case WM_PRINTCLIENT:
      paint(*c, reinterpret_cast<HDC>(wp));
      return 0;
    case WM_PAINT: {
      win32::PaintScope ps(h);
      paint(*c, ps);
      return 0;
    }
    case WM_SETTEXT: {
      LRESULT r = DefWindowProcA(h, m, wp, lp);
      InvalidateRect(h, nullptr, FALSE);
      return r;
    }
    case WM_SIZE:
      if (auto resized = kind_ops(c->kind()).resized) resized(*c);
      InvalidateRect(h, nullptr, FALSE);
      break;
    case WM_SETCURSOR:
      if (has_trait(c->kind(), trait::hand_cursor)) {
        SetCursor(LoadCursor(nullptr, IDC_HAND));
        return TRUE;
      }
      break;
    case WM_CAPTURECHANGED:
      own_click(h, m, lp, *c);
      return 0;
    case WM_NCDESTROY:
      unregister_window(h);
      c->state().hwnd = nullptr;
      break;
    default:
      break;
  }
  return DefWindowProcA(h, m, wp, lp);
}

LRESULT CALLBACK own_proc(HWND h, UINT m, WPARAM wp, LPARAM lp) {
  LRESULT r = 0;
  guarded("a component window procedure", [&] { r = own_message(h, m, wp, lp); });
  return r;
}

LRESULT control_message(HWND h, UINT m, WPARAM wp, LPARAM lp) {
  Component* c = component_of(h);
  // Every message to a control comes here: the procedure is taken from the component when
  // it is this window's, the property read only otherwise.
  const bool own = c && c->state().hwnd == h && c->state().replaced_proc;
  const auto old =
      own ? c->state().replaced_proc : reinterpret_cast<WNDPROC>(bn::win32::window_property(h, kOldProcProp));
  if (!old) return DefWindowProcA(h, m, wp, lp);
  if (m == WM_NCDESTROY) {
    bn::win32::remove_window_property(h, kOldProcProp);
    if (c) {
      unregister_window(h);
      c->state().hwnd = nullptr;
      c->state().replaced_proc = nullptr;
    }
    return bn::win32::call_replaced(old, control_subclass_proc, h, m, wp, lp);
  }
  if (!c) return CallWindowProcA(old, h, m, wp, lp);
  const KindOps& ops = kind_ops(c->kind());
  if (ops.traits & trait::container) {
    LRESULT r = 0;
    if (route_parent_message(h, m, wp, lp, r)) return r;
    if ((ops.traits & trait::erases_back) && m == WM_ERASEBKGND) {
      fill_back(h, reinterpret_cast<HDC>(wp));
      return 1;
    }
  }
  if (m == WM_KEYDOWN && ops.key && ops.key(*c, wp)) return 0;
  if (is_mouse_or_focus(m)) {
    if (ops.traits & trait::press_first) {
      // Lists take the press first, so the event sees the row under the mouse selected.
      if (ops.pressing) ops.pressing(*c, old, m, lp);
      LRESULT r = CallWindowProcA(old, h, m, wp, lp);
      if (component_of(h) == c) component_mouse(*c, m, wp, lp);
      return r;
    }
    component_mouse(*c, m, wp, lp);
    if (!IsWindow(h) || component_of(h) != c) return 0;
  }
  return CallWindowProcA(old, h, m, wp, lp);
}

}  // namespace

bool register_own_classes() {
  struct {
    const char* name;
    WNDPROC proc;
  } classes[] = {{kFormClass, form_proc},          {kLabelClass, own_proc},        {kPictureBoxClass, own_proc},
                 {kHyperlinkClass, own_proc},      {kDrawingBoardClass, own_proc}, {kColourPickerClass, own_proc}};
  for (auto& k : classes) {
    WNDCLASSA wc{};
    // A form is drawn whole (by the skin, over its own frame): a resize repaints all of it,
    // so that a smaller size after a maximise leaves nothing of the larger frame behind.
    wc.style = CS_DBLCLKS | (k.proc == form_proc ? CS_HREDRAW | CS_VREDRAW : 0);
    wc.lpfnWndProc = k.proc;
    wc.hInstance = instance();
    wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
    wc.lpszClassName = k.name;
    if (!RegisterClassA(&wc) && GetLastError() != ERROR_CLASS_ALREADY_EXISTS) return false;
  }
  return true;
}

void component_mouse(Component& c, UINT m, WPARAM, LPARAM lp) {
  Form& f = c.form();
  const int x = GET_X_LPARAM(lp), y = GET_Y_LPARAM(lp);
  switch (m) {
    case WM_LBUTTONDOWN: raise(f, &c, Event::MouseDown, -1, 1, x, y); break;
    case WM_RBUTTONDOWN: raise(f, &c, Event::MouseDown, -1, 2, x, y); break;
    case WM_MBUTTONDOWN: raise(f, &c, Event::MouseDown, -1, 3, x, y); break;
    case WM_LBUTTONUP: raise(f, &c, Event::MouseUp, -1, 1, x, y); break;
    case WM_RBUTTONUP: raise(f, &c, Event::MouseUp, -1, 2, x, y); break;
    case WM_MBUTTONUP: raise(f, &c, Event::MouseUp, -1, 3, x, y); break;
    case WM_LBUTTONDBLCLK: raise(f, &c, Event::DoubleClicked, -1, 1, x, y); break;
    case WM_SETFOCUS: raise(f, &c, Event::GotFocus); break;
    default: break;
  }
}

LRESULT CALLBACK control_subclass_proc(HWND h, UINT m, WPARAM wp, LPARAM lp) {
  LRESULT r = 0;
  guarded("a control's subclass", [&] { r = control_message(h, m, wp, lp); });
  return r;
}

}  // namespace bn::forms::detail
