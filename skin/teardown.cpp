/*
 * Takes a window out of the skin engine and keeps the remaining skinned windows consistent.
 * Records are found by their 1-based place in one table, and windows and controls hold that place
 * in window properties, so removing a record makes the stored numbers of later ones stale. The
 * order is therefore fixed: release what the record's window holds, erase the record, then write
 * the positions again through the whole table. Colour brushes and bitmaps hang on the controls
 * themselves and can also be freed for all children of a window.
 */
#include "skin/teardown.h"

#include "skin/memory_dc.h"
#include "skin/message_box.h"
#include "skin/services.h"
#include "skin/subclass.h"
#include "skin/titlebar.h"
#include "skin/window_proc.h"
#include "skin/window_record.h"

namespace bn::skin {

namespace {

constexpr auto set_position = set_position_property;

void release(SkinWindowRecord& record) {
  const HWND hwnd = record.hwnd;
  // IsMenu keeps DestroyMenu away from a handle whose menu is already gone.
  if (const auto menu = static_cast<HMENU>(bn::win32::window_property(hwnd, kMenuBarProperty)); menu && IsMenu(menu))
    DestroyMenu(menu);
  for (const auto& edit : record.edit_records) free_control_colours(edit.hwnd);
  // A skinned window runs the window procedure, a message box the dialog's.
  if (const WNDPROC ours = current_procedure(hwnd); ours == skinned_form_wnd_proc || ours == dialog_proc)
    unsubclass(hwnd, ours, kReplacedProcProperty);
  record.tooltip.destroy_tooltip();
  for (auto& button : record.button_records) button.tooltip.destroy_tooltip();
}

template <class Records>
void set_owner(const Records& records, int position) {
  for (const auto& entry : records) set_position(entry.hwnd, kOwnerIndexProperty, position);
}

template <class Records>
void set_owner_with_overlays(const Records& records, int position) {
  for (const auto& entry : records) {
    set_position(entry.hwnd, kOwnerIndexProperty, position);
    set_position(entry.vscroll_overlay, kOwnerIndexProperty, position);
    set_position(entry.hscroll_overlay, kOwnerIndexProperty, position);
  }
}

void renumber(const SkinWindowRecord& record, int p) {
  set_position(record.hwnd, kRecordIndexProperty, p);
  set_owner_with_overlays(record.list_records, p);
  set_owner_with_overlays(record.edit_records, p);
  set_owner(record.button_records, p);
  set_owner(record.combo_records, p);
  set_owner(record.header_records, p);
  set_owner(record.updown_records, p);
  set_owner(record.trackbar_records, p);
  set_owner(record.progress_records, p);
  set_owner(record.container_records, p);
  set_owner(record.label_records, p);
  set_owner(record.static_records, p);
  // Generic controls keep their owner under a property of their own, so set_owner does not serve
  // them.
  for (const auto& generic : record.generic_records) set_position(generic.hwnd, kGenericOwnerProperty, p);
}

BOOL CALLBACK free_colours_of(HWND child, LPARAM) {
  free_control_colours(child);
  return TRUE;
}

}  // namespace

void free_control_colours(HWND control) {
  if (!control) return;
  const HGDIOBJ brush = bn::win32::remove_window_property(control, kColourBrushProperty);
  // Stock brushes belong to the system, so NULL_BRUSH is not deleted.
  if (brush && brush != GetStockObject(NULL_BRUSH)) DeleteObject(brush);
  // For a toolbar only the brush goes; its bitmap property stays in place.
  if (keeps_image_list(control)) return;
  if (const HGDIOBJ bitmap = bn::win32::remove_window_property(control, kColourBitmapProperty)) DeleteObject(bitmap);
}

bool keeps_image_list(HWND control) {
  char name[32] = {};
  return control && GetClassNameA(control, name, sizeof name) > 0 && lstrcmpiA(name, "ToolbarWindow32") == 0;
}

void release_control_colour_pairs(HWND hwnd) {
  if (hwnd) EnumChildWindows(hwnd, free_colours_of, 0);
}

void unskin_window(HWND hwnd) {
  forget_title_state(hwnd);
  auto& table = skin_window_table();
  const int i = find_window_record(hwnd);
  // Must precede the erase, which destroys the lists release walks. With three records, unskinning
  // the second turns position 3 into 2, for that window and its controls alike.
  if (i) release(table[static_cast<std::size_t>(i) - 1]);
  // Erasing the record frees its canvas, snapshots and control canvas.
  // A window without a record is renumbered around all the same.
  if (!erase_and_renumber(table, i, renumber))
    for (std::size_t p = 0; p < table.size(); ++p) renumber(table[p], static_cast<int>(p) + 1);
  control_services().renumber_custom_owners();
}

}  // namespace bn::skin
