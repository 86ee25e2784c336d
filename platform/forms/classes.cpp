// Window classes of our own (labels, picture boxes, hyperlinks, drawing boards, colour
// pickers) and the procedure every standard control gets for mouse and focus events.
#include <windows.h>
#include <commdlg.h>
#include <shellapi.h>
#include <windowsx.h>

#include "platform/forms/internal.h"

namespace bn::forms::detail {
namespace {

bool is_list_kind(Kind k) { return k == Kind::ListView || k == Kind::ListBox || k == Kind::CheckListBox; }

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

std::string window_text(HWND h) {
  int n = GetWindowTextLengthA(h);
  std::string t(n * 2 + 2, '\0');  // the length may count characters, not bytes
  n = GetWindowTextA(h, t.data(), n * 2 + 2);
  t.resize(n > 0 ? n : 0);
  return t;
}

HFONT font_of(const ComponentState& s) { return s.font ? s.font : default_font(); }

HFONT underlined_font(HFONT base) {
  static HFONT cached_base = nullptr, cached = nullptr;
  if (base != cached_base) {
    LOGFONTA lf{};
    GetObjectA(base, sizeof lf, &lf);
    lf.lfUnderline = TRUE;
    if (cached) DeleteObject(cached);
    cached = CreateFontIndirectA(&lf);
    cached_base = base;
  }
  return cached;
}

// Paints what the parent shows behind this window into `dc` (for transparent kinds).
void paint_parent_background(HWND h, HDC dc) {
  HWND parent = GetParent(h);
  if (!parent) return;
  POINT pt{0, 0};
  MapWindowPoints(h, parent, &pt, 1);
  POINT old{};
  OffsetWindowOrgEx(dc, pt.x, pt.y, &old);
  SendMessageA(parent, WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc), 0);
  SendMessageA(parent, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(dc), PRF_CLIENT);
  SetWindowOrgEx(dc, old.x, old.y, nullptr);
}

void paint_text(HWND h, HDC dc, const ComponentState& s, COLORREF colour, HFONT font) {
  RECT r;
  GetClientRect(h, &r);
  std::string t = window_text(h);
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, colour);
  HGDIOBJ old = SelectObject(dc, font);
  UINT align = (s.def.style & style::centre) ? DT_CENTER : (s.def.style & style::right) ? DT_RIGHT : DT_LEFT;
  DrawTextA(dc, t.c_str(), -1, &r, align | DT_WORDBREAK | DT_NOPREFIX | DT_EXPANDTABS);
  SelectObject(dc, old);
}

void paint_own(HWND h, HDC dc, Component& c) {
  auto& s = c.state();
  RECT r;
  GetClientRect(h, &r);
  switch (s.kind) {
    case Kind::TransparentLabel:
      paint_parent_background(h, dc);
      paint_text(h, dc, s, c.text_colour(), font_of(s));
      break;
    case Kind::Hyperlink:
      paint_parent_background(h, dc);
      paint_text(h, dc, s, s.text_colour == kNoColour ? RGB(0, 0, 255) : s.text_colour,
                 underlined_font(font_of(s)));
      break;
    case Kind::Label:
      FillRect(dc, &r, solid_brush(effective_back_colour(h)));
      paint_text(h, dc, s, c.text_colour(), font_of(s));
      break;
    case Kind::PictureBox:
      FillRect(dc, &r, solid_brush(effective_back_colour(h)));
      if (s.picture) draw_picture(dc, s.picture, r, (s.def.style & style::stretch) != 0, false);
      break;
    case Kind::ColourPicker: {
      FillRect(dc, &r, solid_brush(effective_back_colour(GetParent(h))));
      RECT swatch = r;
      InflateRect(&swatch, -2, -2);
      FillRect(dc, &swatch, solid_brush(s.colour));
      DrawEdge(dc, &r, EDGE_SUNKEN, BF_RECT);
      break;
    }
    case Kind::DrawingBoard:
      if (!s.board_dc) c.clear();
      if (s.board_dc) BitBlt(dc, 0, 0, s.board_w, s.board_h, s.board_dc, 0, 0, SRCCOPY);
      break;
    default:
      break;
  }
}

void choose_colour(Component& c) {
  auto& s = c.state();
  static COLORREF custom[16] = {};
  CHOOSECOLORA cc{};
  cc.lStructSize = sizeof cc;
  cc.hwndOwner = s.form ? s.form->hwnd() : nullptr;
  cc.rgbResult = s.colour;
  cc.lpCustColors = custom;
  cc.Flags = CC_RGBINIT | CC_FULLOPEN;
  HWND self = s.hwnd;
  if (!ChooseColorA(&cc) || component_of(self) != &c) return;
  c.set_colour(cc.rgbResult);
  raise(*s.form, &c, Event::ColourChosen, static_cast<int>(cc.rgbResult));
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
      Form& f = *s.form;
      raise(f, &c, Event::Clicked);
      if (component_of(h) != &c) break;
      if (s.kind == Kind::ColourPicker) {
        choose_colour(c);
      } else if (s.kind == Kind::Hyperlink && !s.address.empty()) {
        ShellExecuteA(f.hwnd(), "open", s.address.c_str(), nullptr, nullptr, SW_SHOWNORMAL);
      }
      break;
    }
    case WM_CAPTURECHANGED:
      s.pressed = false;
      break;
    default:
      break;
  }
}

LRESULT CALLBACK own_proc(HWND h, UINT m, WPARAM wp, LPARAM lp) {
  Component* c = component_of(h);
  if (!c) return DefWindowProcA(h, m, wp, lp);
  if (is_mouse_or_focus(m)) {
    component_mouse(*c, m, wp, lp);
    if (component_of(h) == c) own_click(h, m, lp, *c);
    return 0;
  }
  LRESULT routed = 0;
  if (c->kind() == Kind::PictureBox && route_parent_message(h, m, wp, lp, routed)) return routed;
  switch (m) {
    case WM_NCHITTEST:
      return HTCLIENT;
    case WM_ERASEBKGND:
      if (c->kind() == Kind::PictureBox && reinterpret_cast<HDC>(wp)) {
        // Asked by a transparent child for what lies behind it.
        paint_own(h, reinterpret_cast<HDC>(wp), *c);
      }
      return 1;
    case WM_PRINTCLIENT:
      paint_own(h, reinterpret_cast<HDC>(wp), *c);
      return 0;
    case WM_PAINT: {
      PAINTSTRUCT ps;
      HDC dc = BeginPaint(h, &ps);
      paint_own(h, dc, *c);
      EndPaint(h, &ps);
      return 0;
    }
    case WM_SETTEXT: {
      LRESULT r = DefWindowProcA(h, m, wp, lp);
      InvalidateRect(h, nullptr, FALSE);
      return r;
    }
    case WM_SIZE:
      if (c->kind() == Kind::DrawingBoard) {
        board_release(c->state());
        c->clear();
      }
      InvalidateRect(h, nullptr, FALSE);
      break;
    case WM_SETCURSOR:
      if (c->kind() == Kind::Hyperlink) {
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

}  // namespace

bool register_own_classes() {
  struct {
    const char* name;
    WNDPROC proc;
  } classes[] = {{kFormClass, form_proc},          {kLabelClass, own_proc},        {kPictureBoxClass, own_proc},
                 {kHyperlinkClass, own_proc},      {kDrawingBoardClass, own_proc}, {kColourPickerClass, own_proc}};
  for (auto& k : classes) {
    WNDCLASSA wc{};
    wc.style = CS_DBLCLKS;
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
  auto old = reinterpret_cast<WNDPROC>(GetPropA(h, kOldProcProp));
  if (!old) return DefWindowProcA(h, m, wp, lp);
  Component* c = component_of(h);
  if (m == WM_NCDESTROY) {
    RemovePropA(h, kOldProcProp);
    if (c) {
      unregister_window(h);
      c->state().hwnd = nullptr;
    }
    return CallWindowProcA(old, h, m, wp, lp);
  }
  if (!c) return CallWindowProcA(old, h, m, wp, lp);
  const Kind kind = c->kind();
  if (kind == Kind::GroupBox || kind == Kind::PageControl || kind == Kind::Custom) {
    LRESULT r = 0;
    if (route_parent_message(h, m, wp, lp, r)) return r;
    if (kind == Kind::GroupBox && m == WM_ERASEBKGND) {
      fill_back(h, reinterpret_cast<HDC>(wp));
      return 1;
    }
  }
  if (is_mouse_or_focus(m)) {
      if (is_list_kind(kind)) {
        // Lists take the press first, so the event sees the row under the mouse selected.
        if (kind == Kind::CheckListBox && (m == WM_LBUTTONDOWN || m == WM_LBUTTONDBLCLK) && GET_X_LPARAM(lp) < 16) {
          LRESULT hit = CallWindowProcA(old, h, LB_ITEMFROMPOINT, 0, lp);
          if (HIWORD(hit) == 0) c->set_item_checked(LOWORD(hit), !c->item_checked(LOWORD(hit)));
        }
        LRESULT r = CallWindowProcA(old, h, m, wp, lp);
        if (component_of(h) == c) component_mouse(*c, m, wp, lp);
        return r;
      }
      component_mouse(*c, m, wp, lp);
      if (!IsWindow(h) || component_of(h) != c) return 0;
  }
  return CallWindowProcA(old, h, m, wp, lp);
}

void board_prepare(ComponentState& s) {
  if (s.board_dc || !s.hwnd) return;
  RECT r;
  GetClientRect(s.hwnd, &r);
  if (r.right <= 0 || r.bottom <= 0) return;
  BITMAPINFO bi{};
  bi.bmiHeader.biSize = sizeof bi.bmiHeader;
  bi.bmiHeader.biWidth = r.right;
  bi.bmiHeader.biHeight = -r.bottom;
  bi.bmiHeader.biPlanes = 1;
  bi.bmiHeader.biBitCount = 32;
  void* bits = nullptr;
  HDC screen = GetDC(nullptr);
  s.board_bitmap = CreateDIBSection(screen, &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
  s.board_dc = CreateCompatibleDC(screen);
  ReleaseDC(nullptr, screen);
  if (!s.board_bitmap || !s.board_dc) {
    board_release(s);
    return;
  }
  s.board_old = SelectObject(s.board_dc, s.board_bitmap);
  s.board_w = r.right;
  s.board_h = r.bottom;
}

void board_release(ComponentState& s) {
  if (s.board_dc) {
    if (s.board_old) SelectObject(s.board_dc, s.board_old);
    DeleteDC(s.board_dc);
  }
  if (s.board_bitmap) DeleteObject(s.board_bitmap);
  s.board_dc = nullptr;
  s.board_bitmap = nullptr;
  s.board_old = nullptr;
  s.board_w = s.board_h = 0;
}

}  // namespace bn::forms::detail
