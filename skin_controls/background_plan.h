// What lies behind a control, decided apart from the drawing so that both builds test it:
// the canvas a control's background is copied from (its skinned window's canvas or a
// shaped panel's), where in it, and which container fills go over the copy in which
// shape; and the geometry of controls inside their windows (the part inside the border,
// a tab control's page). Portable (no windows.h); skin_controls/composition_win32.h
// describes real windows this way and carries the plans out.
//
//   Ancestry chain = ...;                       // the control, then each real parent upwards
//   const BackgroundPlan plan = plan_background(chain, {0, 0, w, h}, BackgroundTarget::new_dc);
//   if (!plan.found) return nullptr;            // nothing behind it: no DC
//   copy plan.width x plan.height from plan.source at (source_x, source_y) to (target_x, target_y);
//   for (const FillStep& fill : plan.fills) ...
//
// Rectangles are {left, top, right, bottom}; a Box is {x, y, width, height}. Every
// function is total: a chain that names nothing gives a plan that finds nothing.
#pragma once

#include <cstdint>
#include <vector>

#include "skin/colour.h"
#include "skin/control_kinds.h"
#include "skin/geometry.h"
#include "skin/layout.h"

namespace bn::skin_controls {

using bn::skin::Box;
using bn::skin::Colorref;
using bn::skin::Edges;
// A window as the plans name it (the Windows part passes the handle's value).
using WindowId = std::uintptr_t;

using bn::skin::ContainerKind;

// A window's registration as a container of a skinned window.
struct ContainerFacts {
  int window_index = 0;  // the owning skinned window's position; 0: not a registered container
  int index = 0;         // the container's position in that window's container records
  ContainerKind kind = ContainerKind::other;
  bool tab_class = false;  // the Win32 class is "SysTabControl32"
  Colorref colour = 0;     // 0: no fill
  int alpha = 0;
  int skin_painted = 0;
  Edges tab_page;  // a tab control's page rectangle in its client coordinates
};

struct WindowFacts {
  WindowId id = 0;
  Edges screen;                 // the window rectangle on screen
  int skinned_index = 0;        // its own position in the skinned-window table; 0: not skinned
  bool shaped_panel = false;    // "Wxk_Zpf" is 1
  WindowId panel_ancestor = 0;  // "Mb_zpf": the nearest shaped panel above it (live), 0 none
  ContainerFacts container;
};

// The control first, then each real parent in turn up to its top-level window.
using Ancestry = std::vector<WindowFacts>;

// The skinned window that is the control or its nearest skinned ancestor; 0 when none.
int owner_index(const Ancestry& chain);

// Where a control's background comes from: `window_found` when the nearest registered
// ancestor (or the control itself) is a skinned window; else the registered container
// that comes first (window and container index), or the shaped panel that comes first
// (with `with_panels`), or nothing.
struct CanvasOwner {
  bool window_found = false;
  int window_index = 0;
  int container_index = 0;
  WindowId panel = 0;
  bool operator==(const CanvasOwner&) const = default;
};
CanvasOwner find_canvas_owner(const Ancestry& chain, bool with_panels);

// The nearest ancestor (the control itself left out) that is a skin-painted container of
// window `window_index`, walking up until `stop` (0: to the top); null when none.
const WindowFacts* nearest_painted_container(const Ancestry& chain, int window_index, WindowId stop);

enum class BackgroundCase { none, window, panel_itself, on_panel, nested };
enum class CanvasSource { none, window_canvas, panel_canvas };
// whole: fill `fill`. outline and page: clip to `clip` (rounded by `corner` when it is
// not 0) and fill `fill`. parent_xor: clip to `xor_base` combined by exclusive-or with
// that shape, fill `fill`, then reset the clip.
enum class FillShape { none, whole, outline, page, parent_xor };

struct FillStep {
  FillShape shape = FillShape::none;
  Box fill;
  Box clip;
  Box xor_base;
  int corner = 0;
  Colorref colour = 0;
  int alpha = 0;
  bool operator==(const FillStep&) const = default;
};

// A new DC of the rectangle's size (background_dc), or a caller's DC whose origin is the
// control's window origin, drawn at the rectangle's own place (fill_background_from_canvas,
// whose shapes are plain rectangles and which takes the fill of the nearest registered
// container whether or not the skin paints it).
enum class BackgroundTarget { new_dc, caller_dc };

struct BackgroundPlan {
  bool found = false;  // false: no DC (new_dc), nothing drawn (caller_dc)
  BackgroundCase kind = BackgroundCase::none;
  CanvasSource source = CanvasSource::none;
  int window_index = 0;  // the canvas's window when the source is a window canvas
  WindowId panel = 0;    // the panel when the source is a panel canvas
  int source_x = 0, source_y = 0;
  int target_x = 0, target_y = 0;
  int width = 0, height = 0;
  std::vector<FillStep> fills;
};

// The plan for `rect` of the control chain.front(), in the control's window coordinates.
// An empty rectangle or an empty chain finds nothing.
BackgroundPlan plan_background(const Ancestry& chain, const Edges& rect, BackgroundTarget target);

// --- Geometry ----------------------------------------------------------------------------
// The part of a control inside its border (client area with its scrollbars) in its window
// coordinates, the border taken as equally wide on opposite sides (halves rounded down).
struct BorderFacts {
  int window_width = 0, window_height = 0;
  int client_width = 0, client_height = 0;
  bool vscroll = false;  // WS_VSCROLL
  int vscroll_width = 0;
  bool hscroll = false;  // WS_HSCROLL
  int hscroll_height = 0;
};
Edges inside_border(const BorderFacts& facts);

// That part in the owning window's coordinates, from both screen window rectangles.
Edges inner_in_window(const Edges& control_screen, const Edges& owner_screen, const Edges& inside);

// A tab control's page: its client rectangle less `rows` rows of tabs the size of the
// first one, on the side the style bits put them (0x80 vertical, 0x2 right or bottom).
Edges tab_page(int client_width, int client_height, int rows, int item_width, int item_height, unsigned style);

}  // namespace bn::skin_controls
