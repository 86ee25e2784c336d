/*
 * Pure decisions over plain values: no window is touched and nothing is kept between calls, so the
 * caller passes in the current flag and stores the one returned. The two flag functions work
 * alike: painting brings the flag to 0, and an erase can raise it to 1 again when the background
 * flag is set. The paint route depends on the repaint flag for toolbars alone. The geometry is
 * plain offsets without clamping, so a very small control gives boxes of negative size.
 */
#include "skin_controls/generic_logic.h"

#include <array>
#include <cctype>

namespace bn::skin_controls {

namespace {

constexpr int kLineLimit = 0x2000;
constexpr int kNoWrap = 0x1000;
constexpr int kRing = 3;

// The classes whose own procedure paints into the DC handed to it in wParam.
constexpr std::array<std::string_view, 5> kSnapshotClasses{"SysMonthCal32", "SysTabControl32", "msctls_statusbar32",
                                                           "Button", "msctls_trackbar32"};

bool same_name(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  // Sizes are equal here, so one index serves both. The cast matters because tolower is undefined
  // for negative char values.
  for (std::size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
  return true;
}

}  // namespace

bool background_flag(bool owner_in_table, int moving, int sizing, int active) {
  if (!owner_in_table) return false;
  return moving ? sizing != 0 : active != 0;
}

int full_repaint_after(GenericEvent event, int full_repaint, bool toolbar, bool transparency, bool background_flag) {
  switch (event) {
    case GenericEvent::installed:
    case GenericEvent::size:
      return toolbar ? 1 : full_repaint;
    case GenericEvent::mouse_move:
    case GenericEvent::button_down:
    case GenericEvent::mouse_leave:
      return 1;
    case GenericEvent::erase:
      // Only a toolbar at 0 with transparency on takes the background flag; a pending 1 survives
      // the erase.
      return transparency && toolbar && full_repaint == 0 ? (background_flag ? 1 : 0) : full_repaint;
    case GenericEvent::painted:
      return 0;
  }
  // Reached only by a value outside the enumerators, which leaves the flag as it was.
  return full_repaint;
}

bool is_toolbar_class(std::string_view class_name) { return same_name(class_name, kToolbarClass); }

GenericPaintRoute generic_paint_route(std::string_view class_name, bool children_skinned, bool class_painter,
                                      int full_repaint) {
  if (!children_skinned || class_painter) return GenericPaintRoute::forward;
  if (is_toolbar_class(class_name))
    return full_repaint ? GenericPaintRoute::toolbar_full : GenericPaintRoute::toolbar_cached;
  for (const std::string_view name : kSnapshotClasses)
    if (same_name(class_name, name)) return GenericPaintRoute::keyed_snapshot;
  return GenericPaintRoute::keyed_screen;
}

DropdownFace dropdown_face(int left, int top, int width, int height) {
  DropdownFace face;
  face.ring_outer = {left, top, width, height};
  face.ring_inner = {left + kRing, top + kRing, width - 2 * kRing, height - 2 * kRing};
  // GDI+ draws a rectangle's right and bottom edges at x + width and y + height, hence one less to
  // stay inside.
  face.dark_outline = {left, top, width - 1, height - 1};
  face.faint_outline = {left + 1, top + 1, width - 3, height - 3};
  // For 100 x 24 at (0, 0) the box is {80, 3, 17, 17} and the arrow starts at (85, 9).
  face.button_box = {width - 20, top + 3, 17, height - 7};
  face.arrow_x = width - 15;
  face.arrow_y = top + (height - 11) / 2 + 3;
  return face;
}

int label_dirty_after(LabelEvent event, int dirty, bool background_flag) {
  switch (event) {
    case LabelEvent::moved:
    case LabelEvent::sized:
    case LabelEvent::shown:
      return 1;
    case LabelEvent::hidden:
      return dirty;
    case LabelEvent::erase:
      return dirty == 0 ? (background_flag ? 1 : 0) : dirty;
    case LabelEvent::painted:
      return 0;
  }
  return dirty;
}

Box label_layout(int width, int height) { return {-2, 0, width + 8, height}; }

int label_format_flags(int word_wrap) { return word_wrap ? kLineLimit : kLineLimit | kNoWrap; }

}  // namespace bn::skin_controls
