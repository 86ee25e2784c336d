// Generically skinned controls: the installers, the procedure with its three paint routes,
// the repaint flag of a dragged or active window and the drop-down face.
#include <windows.h>

#include <commctrl.h>

#include "platform/win32/gdi.h"
#include "skin/drawing.h"
#include "skin/frame.h"
#include "skin/memory_dc.h"
#include "skin/skinning.h"
#include "skin/subclass.h"
#include "skin/teardown.h"
#include "skin/theme.h"
#include "skin/window_record.h"
#include "skin_controls/composition.h"
#include "skin_controls/edits_lists.h"
#include "skin_controls/generic_controls.h"
#include "skin_controls/generic_logic.h"
#include "skin_controls/glyphs.h"

namespace bn::skin_controls {

namespace {

using bn::gdiplus::GdipGraphics;
using bn::gdiplus::GdipPen;
using bn::gdiplus::GdipSolidBrush;
using bn::skin::argb;
using bn::skin::position_property;

constexpr Colorref kWhite = 0xFFFFFF, kBlack = 0x000000;
constexpr Colorref kFaceBox = 0xFF8800;
constexpr const char* kRichEditClass = "RichEdit20A";

bool is_toolbar(HWND hwnd) { return is_toolbar_class(class_name_of(hwnd)); }

// The procedure in "Kj_hProc" (DefWindowProcA when there is none, or when it would be
// this procedure again).
LRESULT forward_generic(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
  return bn::skin::call_replaced(hwnd, kGenericProcProperty, generic_control_proc, message, wparam, lparam);
}

// 1-based position of the control in the list, 0 when it is not there.
template <class Record>
std::size_t position_in(const std::vector<Record>& list, HWND control) {
  for (std::size_t p = 0; p < list.size(); ++p)
    if (list[p].hwnd == control) return p + 1;
  return 0;
}

template <class Record>
bool names(const std::vector<Record>& list, int position, HWND control) {
  return position >= 1 && position <= static_cast<int>(list.size()) &&
         list[static_cast<std::size_t>(position) - 1].hwnd == control;
}

// The control's client rectangle in its window coordinates (where blit_to_canvas puts
// the image).
RECT client_in_window(HWND hwnd) { return rect_inside_border(hwnd); }

// A control whose own procedure paints into the DC given in wParam: drawn into what lies
// behind it, keyed onto the snapshot, shown and composited.
LRESULT paint_keyed_snapshot(HWND hwnd, WPARAM wparam, LPARAM lparam) {
  const RECT inner = client_in_window(hwnd);
  const int w = inner.right - inner.left, h = inner.bottom - inner.top;
  const HDC own = background_dc(hwnd, inner);
  if (!own) return forward_generic(hwnd, WM_PAINT, wparam, lparam);
  PAINTSTRUCT paint;
  const HDC dc = BeginPaint(hwnd, &paint);
  const LRESULT result = forward_generic(hwnd, WM_PAINT, reinterpret_cast<WPARAM>(own), 0);
  if (const HDC snapshot = list_background_snapshot(hwnd)) {
    // Looked up again: the control's own painting may have sent anything.
    const GenericControlSkinRecord* record = generic_record(hwnd);
    const bool face = record && record->dropdown_face;
    if (face) paint_dropdown_face(hwnd, own);
    copy_keyed(snapshot, 0, 0, w, h, own, face ? kWhite : (record ? record->background_colour : kWhite));
    if (dc) BitBlt(dc, 0, 0, w, h, snapshot, 0, 0, SRCCOPY);
    blit_to_canvas(hwnd, snapshot, true, false);
    bn::skin::delete_memory_dc(snapshot);
  }
  bn::skin::delete_memory_dc(own);
  EndPaint(hwnd, &paint);
  return result;
}

// Any other control: it paints (on screen, through its own BeginPaint, as the labels of
// the form run time do); what it shows, less its key colour, is laid over what lies
// behind it. A control that left its update region invalid painted into the DC it was
// handed, if anywhere: that DC is its image. The whole client area is composed, so the
// image lands in the control canvas where the control is, and validated, so a control
// that paints without validating gets no further WM_PAINT.
LRESULT paint_keyed_screen(HWND hwnd, WPARAM wparam, LPARAM lparam) {
  const RECT inner = client_in_window(hwnd);
  const int w = inner.right - inner.left, h = inner.bottom - inner.top;
  const HDC own = background_dc(hwnd, inner);
  if (!own) {
    const LRESULT result = forward_generic(hwnd, WM_PAINT, wparam, lparam);
    ValidateRect(hwnd, nullptr);
    return result;
  }
  LRESULT result = 0;
  {
    const bn::win32::WindowDc screen(hwnd);
    result = forward_generic(hwnd, WM_PAINT, reinterpret_cast<WPARAM>(own), 0);
    const bool painted_on_screen = !GetUpdateRect(hwnd, nullptr, FALSE);
    const GenericControlSkinRecord* record = generic_record(hwnd);
    if (screen && record) {
      if (painted_on_screen) copy_keyed(own, 0, 0, w, h, screen, record->background_colour);
      BitBlt(screen, 0, 0, w, h, own, 0, 0, SRCCOPY);
    }
    if (record) blit_to_canvas(hwnd, own, true, false);
    bn::skin::delete_memory_dc(own);
  }
  ValidateRect(hwnd, nullptr);
  // After the validation, which takes the children of a window without WS_CLIPCHILDREN
  // along: they paint again over the image laid across them.
  bn::skin::invalidate_visible_children(hwnd);
  return result;
}

LRESULT on_paint(HWND hwnd, WPARAM wparam, LPARAM lparam) {
  const GenericControlSkinRecord* record = generic_record(hwnd);
  const GenericPaintRoute route = generic_paint_route(class_name_of(hwnd), bn::skin::skin_children_enabled != 0,
                                                      has_class_painter(hwnd), record ? record->full_repaint : 0);
  switch (route) {
    case GenericPaintRoute::toolbar_full:
    case GenericPaintRoute::toolbar_cached: {
      PAINTSTRUCT paint;
      const HDC dc = BeginPaint(hwnd, &paint);
      if (route == GenericPaintRoute::toolbar_full)
        paint_toolbar(hwnd);
      else if (dc)
        repaint_from_canvas(hwnd, dc);
      EndPaint(hwnd, &paint);
      return DefWindowProcA(hwnd, WM_PAINT, wparam, lparam);
    }
    case GenericPaintRoute::keyed_snapshot:
      return paint_keyed_snapshot(hwnd, wparam, lparam);
    case GenericPaintRoute::keyed_screen:
      return paint_keyed_screen(hwnd, wparam, lparam);
    case GenericPaintRoute::forward:
      break;
  }
  return forward_generic(hwnd, WM_PAINT, wparam, lparam);
}

}  // namespace

GenericControlSkinRecord* generic_record(HWND control) {
  SkinWindowRecord* window = bn::skin::window_record(owning_window_of(control, true));
  const int position = control ? position_property(control, kGenericIndexProperty) : 0;
  if (!window || !names(window->generic_records, position, control)) return nullptr;
  return &window->generic_records[static_cast<std::size_t>(position) - 1];
}

bool has_class_painter(HWND control) {
  const SkinWindowRecord* w = bn::skin::window_record(position_property(control, bn::skin::kOwnerIndexProperty));
  const int p = record_position_of(control);
  if (!w || !control || p < 1) return false;
  if (names(w->container_records, p, control))
    return w->container_records[static_cast<std::size_t>(p) - 1].skin_painted != 0;
  return names(w->button_records, p, control) || names(w->edit_records, p, control) ||
         names(w->list_records, p, control) || names(w->trackbar_records, p, control) ||
         names(w->progress_records, p, control) || names(w->combo_records, p, control) ||
         names(w->updown_records, p, control) || names(w->header_records, p, control) ||
         names(w->static_records, p, control) || names(w->label_records, p, control);
}

void install_generic_control(HWND control, std::optional<Colorref> key_colour, Colorref container_colour,
                             int container_alpha, int dropdown_face) {
  if (!control || !IsWindow(control)) return;
  const int owner = owner_window_index(control);
  if (!bn::skin::window_record(owner)) return;
  const bool toolbar = is_toolbar(control);
  const ControlFont font = control_font(control);
  SkinWindowRecord* window = bn::skin::window_record(owner);  // again: the font query sent a message
  if (!window) return;
  auto& list = window->generic_records;
  std::size_t position = position_in(list, control);
  const bool recorded = position != 0;
  if (!recorded) position = take_slot(list);
  GenericControlSkinRecord& entry = list[position - 1];
  entry.hwnd = control;
  entry.background_colour = key_colour.value_or(GetSysColor(COLOR_BTNFACE));
  entry.font_name = font.name.empty() ? bn::skin::kDefaultFont : font.name;
  entry.font_size = font.size ? font.size : 12;
  entry.font_style = font.style;
  entry.dropdown_face = dropdown_face;
  entry.full_repaint = full_repaint_after(GenericEvent::installed, entry.full_repaint, toolbar, false, false);
  bn::skin::set_position_property(control, kGenericIndexProperty, static_cast<int>(position));
  bn::skin::set_position_property(control, bn::skin::kGenericOwnerProperty, owner);
  // Subclassed once: a second time the procedure would be its own replaced procedure.
  if (!recorded && bn::skin::current_procedure(control) != generic_control_proc)
    entry.replaced_proc = bn::skin::subclass(control, generic_control_proc, kGenericProcProperty);
  else if (!entry.replaced_proc)
    entry.replaced_proc = bn::skin::replaced_procedure(control, kGenericProcProperty);
  if (GetWindow(control, GW_CHILD)) bn::skin::skin_container(control, 0, container_colour, container_alpha, 0);
}

void install_toolbars(int, HWND window) {
  if (!window) return;
  for (HWND toolbar = FindWindowExA(window, nullptr, kToolbarClass, nullptr); toolbar;
       toolbar = FindWindowExA(window, toolbar, kToolbarClass, nullptr)) {
    bn::win32::set_window_property(toolbar, kImageListProperty,
                                   reinterpret_cast<HANDLE>(SendMessageA(toolbar, TB_GETIMAGELIST, 0, 0)));
    install_generic_control(toolbar);
  }
}

bool window_background_flag(HWND control, bool generic) {
  const char* name = generic ? bn::skin::kGenericOwnerProperty : bn::skin::kOwnerIndexProperty;
  const SkinWindowRecord* owner = control ? bn::skin::window_record(position_property(control, name)) : nullptr;
  return owner && background_flag(true, owner->moving, owner->sizing, owner->active);
}

LRESULT CALLBACK generic_control_proc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
  switch (message) {
    case WM_MOUSEMOVE:
    case WM_LBUTTONDOWN:
    case WM_MOUSELEAVE:
    case WM_SIZE:
    case WM_MOVE:
    case WM_WINDOWPOSCHANGING:
    case WM_ERASEBKGND:
    case WM_PAINT:
    case WM_VSCROLL:
    case WM_HSCROLL:
      break;
    default:  // a toolbar's own messages among them: its painter sends many
      return forward_generic(hwnd, message, wparam, lparam);
  }
  GenericControlSkinRecord* record = generic_record(hwnd);
  if (!record) return forward_generic(hwnd, message, wparam, lparam);
  const bool transparency = bn::skin::transparent_controls_enabled != 0;
  switch (message) {
    case WM_MOUSEMOVE:
      record->full_repaint = full_repaint_after(GenericEvent::mouse_move, record->full_repaint, false, false, false);
      if (!record->hovered) {
        record->hovered = 1;
        track_mouse_leave(hwnd);
      }
      break;
    case WM_LBUTTONDOWN:
      record->full_repaint = full_repaint_after(GenericEvent::button_down, record->full_repaint, false, false, false);
      break;
    case WM_MOUSELEAVE:
      record->hovered = 0;
      record->full_repaint = full_repaint_after(GenericEvent::mouse_leave, record->full_repaint, false, false, false);
      break;
    case WM_SIZE:
      record->full_repaint =
          full_repaint_after(GenericEvent::size, record->full_repaint, is_toolbar(hwnd), false, false);
      break;
    case WM_MOVE:
      if (transparency) InvalidateRect(hwnd, nullptr, FALSE);
      break;
    case WM_WINDOWPOSCHANGING:
      mark_container_dirty(hwnd);
      break;
    case WM_ERASEBKGND: {
      // A control with a painter of its own class erases as that painter decides.
      if (!transparency || has_class_painter(hwnd)) break;
      const bool toolbar = is_toolbar(hwnd);
      const bool flag = toolbar && record->full_repaint == 0 && window_background_flag(hwnd, true);
      record->full_repaint = full_repaint_after(GenericEvent::erase, record->full_repaint, toolbar, true, flag);
      SetBkMode(reinterpret_cast<HDC>(wparam), TRANSPARENT);
      return 1;
    }
    case WM_PAINT:
      return on_paint(hwnd, wparam, lparam);
    case WM_VSCROLL:
    case WM_HSCROLL:
      if (class_name_of(hwnd) == kRichEditClass) InvalidateRect(hwnd, nullptr, FALSE);
      break;
    default:
      break;
  }
  return forward_generic(hwnd, message, wparam, lparam);
}

void repaint_from_canvas(HWND control, HDC paint_dc) { restore_from_canvas(control, true, false, paint_dc); }

bool arrow_image(bn::gdiplus::GdipBitmap& bitmap) { return load_glyph(Glyph::down, bitmap); }

void paint_dropdown_face(HWND control, HDC dc) {
  RECT client{};
  GetClientRect(control, &client);
  const DropdownFace face = dropdown_face(0, 0, client.right, client.bottom);
  GdipGraphics g;
  if (!dc || !g.create_from_hdc(dc)) return;
  const auto outline = [&g](const Box& box, Colorref colour, int alpha) {
    GdipPen pen;
    if (pen.create(argb(colour, alpha), 1.0f)) g.draw_rectangle_i(pen, box.x, box.y, box.width, box.height);
  };
  g.set_clip_rect_i(face.ring_outer.x, face.ring_outer.y, face.ring_outer.width, face.ring_outer.height);
  g.set_clip_rect_i(face.ring_inner.x, face.ring_inner.y, face.ring_inner.width, face.ring_inner.height,
                    bn::gdiplus::kCombineModeXor);
  g.clear(argb(kWhite));
  outline(face.dark_outline, kBlack, 120);
  outline(face.faint_outline, kBlack, 10);
  g.reset_clip();
  const Box& box = face.button_box;
  GdipSolidBrush fill;
  if (fill.create(argb(kFaceBox, 80))) g.fill_rectangle_i(fill, box.x, box.y, box.width, box.height);
  outline(box, kBlack, 100);
  bn::gdiplus::GdipBitmap arrow;
  if (arrow_image(arrow)) g.draw_image_i(arrow, face.arrow_x, face.arrow_y);
}

}  // namespace bn::skin_controls
