// What every skinned control class shares on real windows: the installer routine each
// class's installer is made of, the installers run in their one order, the forwarding of
// a class procedure to the procedure it replaced, the hover pair of the owning window,
// the owner positions read back from a control's properties (range-checked), the style
// tests and the glow stroke. The decisions come from skin_controls/control_logic.h.
//
//   void install_trackbars(int i, HWND parent) {
//     install_class<TrackbarSkinRecord>(i, parent, {"msctls_trackbar32", &SkinWindowRecord::trackbar_records,
//                                                   trackbar_proc});
//   }
//   LRESULT CALLBACK trackbar_proc(HWND hwnd, UINT m, WPARAM w, LPARAM l) {
//     if (m == WM_MOUSEMOVE && hover_enter(hwnd, ControlHoverKind::trackbar)) repaint(hwnd, true);
//     if (m == WM_MOUSELEAVE) { hover_leave(hwnd); repaint(hwnd, false); }
//     return forward_to_replaced(hwnd, m, w, l);   // WM_WINDOWPOSCHANGING marks the container
//   }
//
// An installer takes the direct children of one class, skips any that carries "Hw_hProc"
// already (installing twice would make the procedure forward to itself), puts each in
// the blank first record or a new one, and sets "Hw_lbID", "Hw_FuID" and "Hw_hProc"
// before it subclasses with SetWindowLongPtrA. Every installer but the toolbars' does
// nothing while child skinning is off. Indexes read from properties are range-checked;
// anything that names no record makes a call do nothing (or give 0 or false). Windows
// build only; user-interface thread.
#pragma once

#include <windows.h>

#include <functional>
#include <optional>
#include <vector>

#include "gdiplus/gdiplus.h"
#include "skin/properties.h"
#include "skin/subclass.h"
#include "skin/teardown.h"
#include "skin/theme.h"
#include "skin/window_record.h"
#include "skin_controls/control_logic.h"
#include "skin_controls/records.h"
#include "skin_controls/services.h"

namespace bn::skin_controls {

using bn::skin::SkinWindowRecord;

using bn::skin::kGenericIndexProperty;
using bn::skin::kGenericProcProperty;
using bn::skin::kPanelAncestorProperty;
using bn::skin::kPanelCacheProperty;
using bn::skin::kPanelHostProperty;
using bn::skin::kPanelIndexProperty;

// --- Positions read back from a control ------------------------------------------------
// The window position in "Hw_FuID" (or "Kj_FuID" with `generic`) when it names a record;
// when the property is absent, the control's own position when it is a skinned window;
// 0 otherwise.
int owning_window_of(HWND control, bool generic = false);
// The control's 1-based record position in "Hw_lbID"; 0 when absent or below 1.
int record_position_of(HWND control);

// --- Installing ----------------------------------------------------------------------------
template <class Record>
struct ClassInstall {
  const char* class_name;
  std::vector<Record> SkinWindowRecord::*list;
  WNDPROC procedure;
  // The class's own test of a child; empty takes every child of the class.
  std::function<bool(HWND)> accept = {};
  // Reads the class's fields from the control into its record (it must not create or
  // destroy windows).
  std::function<void(HWND, Record&)> fill = {};
  bool runs_without_child_skinning = false;
};

void subclass_control(HWND control, int window_index, int position, WNDPROC procedure);

// Takes one child of the class for window `window_index` (see install_class); false when
// it was not taken (skinned already, refused by the class's test, or no such window).
template <class Record>
bool install_child(int window_index, HWND child, const ClassInstall<Record>& how) {
  if (bn::win32::window_property(child, bn::skin::kReplacedProcProperty)) return false;
  if (how.accept && !how.accept(child)) return false;
  SkinWindowRecord* record = bn::skin::window_record(window_index);
  if (!record) return false;
  auto& list = (*record).*how.list;
  const std::size_t position = record_slot(list.size(), list.size() == 1 && !list.front().hwnd);
  if (position > list.size()) list.emplace_back();
  Record& entry = list[position - 1];
  entry.hwnd = child;
  if (how.fill) how.fill(child, entry);
  if constexpr (requires { entry.replaced_proc; })
    entry.replaced_proc = bn::skin::current_procedure(child);
  subclass_control(child, window_index, static_cast<int>(position), how.procedure);
  return true;
}

// Installs the class on the direct children of `parent` for window `window_index`;
// returns how many controls it took.
template <class Record>
int install_class(int window_index, HWND parent, const ClassInstall<Record>& how) {
  if (!how.runs_without_child_skinning && !bn::skin::skin_children_enabled) return 0;
  if (!parent || !bn::skin::window_record(window_index)) return 0;
  int taken = 0;
  for (HWND child = FindWindowExA(parent, nullptr, how.class_name, nullptr); child;
       child = FindWindowExA(parent, child, how.class_name, nullptr)) {
    if (!bn::skin::window_record(window_index)) break;
    if (install_child(window_index, child, how)) ++taken;
  }
  return taken;
}

// The same for the given children only, in their order: a caller that made a few controls
// in a parent of many names them, where each step of the walk above lists the parent's
// children again (hundreds of siblings: a millisecond or more per control under Wine).
// A window that is no direct child of `parent` of the class is passed over.
template <class Record>
int install_class_on(int window_index, HWND parent, const std::vector<HWND>& children,
                     const ClassInstall<Record>& how) {
  if (!how.runs_without_child_skinning && !bn::skin::skin_children_enabled) return 0;
  if (!parent || !bn::skin::window_record(window_index)) return 0;
  int taken = 0;
  for (HWND child : children) {
    if (!bn::skin::window_record(window_index)) break;
    if (!child || GetAncestor(child, GA_PARENT) != parent ||
        lstrcmpiA(class_name_of(child).c_str(), how.class_name) != 0)
      continue;
    if (install_child(window_index, child, how)) ++taken;
  }
  return taken;
}

// --- Class procedures ----------------------------------------------------------------------
// Passes the message to the procedure in "Hw_hProc" (DefWindowProcA when there is none);
// WM_WINDOWPOSCHANGING first marks the control's container dirty unless `marks_container`
// is false (headers and scrollbar covers).
LRESULT forward_to_replaced(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam, bool marks_container = true);

// The painting messages of a class that draws itself whole: WM_ERASEBKGND erases nothing
// (transparent mode, 1); WM_PAINT repaints between BeginPaint and EndPaint (0); WM_MOVE
// repaints and is passed on (nothing returned); WM_NCPAINT repaints with `paints_frame`,
// else draws nothing, and answers 1. Nothing for any other message.
std::optional<LRESULT> answer_painting_message(HWND hwnd, UINT message, WPARAM wparam, void (*repaint)(HWND),
                                               bool paints_frame);

// WM_MOUSEMOVE over a control of `kind`: asks for WM_MOUSELEAVE and updates the owning
// window's hover pair; true when the control has to paint its hover look now.
bool hover_enter(HWND control, ControlHoverKind kind);
// WM_MOUSELEAVE: no control of the window is painted hovered any more.
void hover_leave(HWND control);
// Asks for WM_MOUSELEAVE when the mouse leaves the control.
void track_mouse_leave(HWND control);

// --- One frame per paint ------------------------------------------------------------------
// A control's WM_PAINT often brings a WM_NCPAINT sent from inside it (BeginPaint, or a
// cover moved over the control), and both paint the same frame. A FramePass marks the
// control's WM_PAINT while it runs; frame_painted records a frame painted for the control
// during it, and frame_current tells whether that frame is still the last thing drawn of
// it with the state it shows: any message to the control other than WM_NCPAINT and
// WM_ERASEBKGND (see frame_pass_message) makes it stale. Passes nest, one per control.
struct FramePass {
  explicit FramePass(HWND control);
  ~FramePass();
  FramePass(const FramePass&) = delete;
  FramePass& operator=(const FramePass&) = delete;

  HWND control;
  bool frame_current = false;
  // A background kept for a second use within the pass (keep_background).
  HDC kept_background = nullptr;
  RECT kept_rect{};
  FramePass* outer;
};
// True while a FramePass of the control runs.
bool in_frame_pass(HWND control);
// Within the control's pass: its frame was painted just now (`painted`), or what was
// drawn of it may differ from its frame now (false).
void frame_painted(HWND control, bool painted = true);
// Within the control's pass: a frame painted meanwhile is still current.
bool frame_current(HWND control);
// Called for every message a class procedure with passes gets.
void frame_pass_message(HWND control, UINT message);
// Within the control's pass: keeps `dc`, a registered memory DC holding what
// background_dc gives for `rect` of the control with the white wash over it, for one
// later use in the pass (take_kept_background); true when kept, false when there is no
// pass (the caller keeps the DC). Like the frame, it goes stale with any message but
// WM_NCPAINT and WM_ERASEBKGND; an unused or stale one is freed.
bool keep_background(HWND control, HDC dc, const RECT& rect);
// The DC kept for that rectangle of the control, handed to the caller; null when none.
HDC take_kept_background(HWND control, const RECT& rect);

// --- Small shared operations ------------------------------------------------------------
bool has_vscroll_style(HWND hwnd);
bool has_hscroll_style(HWND hwnd);
bool has_scrollbar_style(HWND hwnd);

// Strokes the path `count` times with a pen of argb(colour, alpha), widths 1 to count: a
// glow most opaque on the path, fading out over count / 2 pixels on each side.
void draw_path_glow(bn::gdiplus::GdipGraphics& graphics, const bn::gdiplus::GdipPath& path, int count,
                    Colorref colour, int alpha);

}  // namespace bn::skin_controls
