// Registered containers: registration, the container procedure, removal and docked
// children. Their painters are in container_paint_win32.cpp.
#include <windows.h>

#include <string>
#include <vector>

#include "platform/win32/window.h"
#include "skin/frame.h"
#include "skin/subclass.h"
#include "skin/teardown.h"
#include "skin/window_proc.h"
#include "skin_controls/composition.h"
#include "skin_controls/containers.h"
#include "skin_controls/edits_lists.h"

namespace bn::skin_controls {

namespace {

constexpr const char* kTabControlClass = "SysTabControl32";

ContainerSkinRecord* container_record(HWND hwnd) { return record_of_control(&SkinWindowRecord::container_records, hwnd); }

// The container's drawn item, copied by a read that fails instead of faulting.
bool copy_draw_item(LPARAM lparam, DRAWITEMSTRUCT& item) {
  return bn::win32::copy_message_argument(lparam, &item, sizeof item);
}

// The update region is validated by BeginPaint and EndPaint in both branches, even though
// paint_container is given no DC and takes its own; without the pair Windows would keep sending
// WM_PAINT. After a full repaint the transparent children are invalidated, because the background
// they show through has just changed.
LRESULT on_paint(HWND hwnd, int window_index, int position) {
  PAINTSTRUCT paint;
  const HDC dc = BeginPaint(hwnd, &paint);
  const ContainerSkinRecord* record = container_record(hwnd);
  if (record && (record->needs_full_repaint || record->child_moved)) {
    paint_container(window_index, position);
    EndPaint(hwnd, &paint);
    invalidate_transparent_children(hwnd);
  } else {
    // The paint DC goes back as it came and is ended here, never released.
    if (dc) repaint_container_cached(window_index, position, hwnd, dc);
    EndPaint(hwnd, &paint);
  }
  return 0;
}

}  // namespace

bool is_group_box(HWND window) {
  // The button type as a whole: radio and three-state buttons share the bit 4.
  return class_name_of(window) == "Button" && (GetWindowLongPtrA(window, GWL_STYLE) & BS_TYPEMASK) == BS_GROUPBOX;
}

// Record positions start at 1, so a result of 0 means the window is not registered with that
// skinned window.
bool is_container_of(int window_index, HWND window) {
  return window && bn::skin::find_container_record(window_index, window) > 0;
}

HWND find_draw_panel_owner(HWND window) {
  const HWND desktop = GetDesktopWindow();
  // The walk starts at the parent, so a window that carries the property itself is not its own
  // owner. It ends below the desktop and gives null when no ancestor has the value 1.
  for (HWND w = window ? GetAncestor(window, GA_PARENT) : nullptr; w && w != desktop; w = GetAncestor(w, GA_PARENT))
    if (reinterpret_cast<INT_PTR>(bn::win32::window_property(w, kPanelHostProperty)) == 1) return w;
  return nullptr;
}

void install_container(HWND container, int skin_painted, Colorref background_colour, int alpha, int draw_frame) {
  if (!container || !IsWindow(container)) return;
  const int owner = owner_window_index(container);
  // A second registration returns here and leaves the existing record as it was, whatever the new
  // arguments are.
  if (owner < 1 || bn::skin::find_container_record(owner, container)) return;
  // A control skinned as a class of its own keeps its record and its procedure.
  if (bn::win32::window_property(container, bn::skin::kReplacedProcProperty)) return;
  RECT client{};
  GetClientRect(container, &client);
  const bool group_box = is_group_box(container);
  const bool tab_control = class_name_of(container) == kTabControlClass;
  const ControlFont font = group_box || tab_control ? control_font(container) : ControlFont{};

  SkinWindowRecord* window = bn::skin::window_record(owner);
  if (!window) return;
  // The position is 1-based while the vector counts from 0: position 1 is element 0. The same
  // 1-based number is handed to subclass_control below.
  const std::size_t position = take_slot(window->container_records);
  ContainerSkinRecord& record = window->container_records[position - 1];
  record = {};
  record.hwnd = container;
  record.background_colour = background_colour;
  // Only the low byte is kept, so 255 stays 255, but 256 becomes 0 and -1 becomes 255.
  record.background_alpha = alpha & 0xFF;
  record.draw_frame = draw_frame;
  record.skin_painted = skin_painted;
  record.client_width = client.right;
  record.client_height = client.bottom;
  if (group_box || tab_control) {
    // Group boxes and tab controls are painted by the skin even when the caller passed 0 for
    // skin_painted.
    record.skin_painted = 1;
    record.kind = tab_control ? ContainerKind::tab_control : ContainerKind::group_box;
    record.font_name = font.name;
    record.font_size = font.size;
    record.font_style = font.style;
  }
  record.needs_full_repaint = 1;
  // This has to be read before subclass_control puts container_proc in place. Read afterwards, it
  // would name container_proc itself, and uninstall_container would have nothing useful to
  // restore.
  record.old_proc = bn::skin::current_procedure(container);

  // The properties and the procedure come before the children's installers, so that a
  // child's first messages to its container already find the record.
  subclass_control(container, owner, static_cast<int>(position), container_proc);
  bn::win32::set_window_property(container, kPanelAncestorProperty, find_draw_panel_owner(container));
  install_children(owner, container);
}

void uninstall_container(int window_index, int record_index) {
  SkinWindowRecord* window = bn::skin::window_record(window_index);
  if (!window || record_index < 1 || record_index > static_cast<int>(window->container_records.size())) return;
  // A copy, not a reference, because the erase below removes the element while its window and old
  // procedure are still needed. Removing record 2 of 3 turns the third record into record 2, so an
  // index held across this call may name another container.
  const ContainerSkinRecord removed = window->container_records[static_cast<std::size_t>(record_index) - 1];
  bn::skin::erase_and_renumber(window->container_records, record_index, bn::skin::kRecordIndexProperty);
  // The window keeps its properties; it gets its own procedure back when it still runs ours.
  const HWND hwnd = removed.hwnd;
  if (hwnd && IsWindow(hwnd)) bn::skin::unsubclass(hwnd, container_proc, removed.old_proc);
}

void layout_docked_children(int window_index, int record_index) {
  const SkinWindowRecord* window = bn::skin::window_record(window_index);
  if (!window || record_index < 1 || record_index > static_cast<int>(window->container_records.size())) return;
  const ContainerSkinRecord& record = window->container_records[static_cast<std::size_t>(record_index) - 1];
  RECT client{};
  GetClientRect(record.hwnd, &client);
  const std::vector<DockedChildEntry> docked = record.docked_children;  // moving may reach other records
  // Each place.entry indexes the copied list, so the layout and the moves agree even if a move
  // changes the record's own list.
  for (const DockedPlace& place : docked_layout(docked, client.right, client.bottom))
    MoveWindow(docked[place.entry].hwnd, place.box.x, place.box.y, place.box.width, place.box.height, TRUE);
}

// A case that breaks passes the message on to the replaced procedure at the end; a case that
// returns has answered it. The record pointer and position are looked up once per message and hold
// only while the container list is unchanged, so code running after a nested call must find the
// record again.
LRESULT CALLBACK container_proc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
  ContainerSkinRecord* record = container_record(hwnd);
  const int window_index = owning_window_of(hwnd);
  const int position = record_position_of(hwnd);
  if (!record) return forward_to_replaced(hwnd, message, wparam, lparam);
  switch (message) {
    case WM_PAINT:
      if (!record->skin_painted) break;
      return on_paint(hwnd, window_index, position);
    case WM_ERASEBKGND: {
      const SkinWindowRecord* window = bn::skin::window_record(window_index);
      if (record->skin_painted && window)
        record->needs_full_repaint =
            erase_sets_full_repaint(record->needs_full_repaint, window->moving != 0, window->sizing != 0,
                                    window->active != 0);
      // The message's wparam is the DC to erase. Returning 1 tells Windows the background is done,
      // so the window class's brush is not painted over the skin.
      SetBkMode(reinterpret_cast<HDC>(wparam), TRANSPARENT);
      return 1;
    }
    case WM_PRINTCLIENT:
      // When the canvas cannot supply the picture, the replaced procedure prints the client area
      // instead.
      if (record->skin_painted && print_from_canvas(hwnd, reinterpret_cast<HDC>(wparam))) return 0;
      break;
    case WM_SIZE:
      // The flag is set before the docked children move, since moving them may reach other records
      // and the pointer is not used again afterwards.
      record->needs_full_repaint = 1;
      layout_docked_children(window_index, position);
      break;
    case WM_MOVE:
      if (!record->skin_painted) break;
      record->needs_full_repaint = 1;
      if (const SkinWindowRecord* window = bn::skin::window_record(window_index))
        bn::skin::mark_window_controls_dirty(window->hwnd, false);
      InvalidateRect(hwnd, nullptr, FALSE);
      break;
    case WM_SHOWWINDOW: {
      // Hiding needs no repaint and is simply passed on; only showing sets the flag.
      if (!wparam) break;
      // The replaced procedure runs first and may change the container list, so the record is
      // looked up again before it is written to.
      const LRESULT result = forward_to_replaced(hwnd, message, wparam, lparam);
      if (ContainerSkinRecord* after = container_record(hwnd); after && after->skin_painted)
        after->needs_full_repaint = 1;
      return result;
    }
    case WM_DESTROY:
      // The children still exist: their colour answers' pairs go now, each exactly once.
      bn::skin::release_control_colour_pairs(hwnd);
      break;
    case WM_NCDESTROY: {
      // The replaced procedure is fetched before uninstall_container undoes the subclassing, and
      // kept in a local so that this last message still reaches it once the record is gone.
      const WNDPROC replaced = bn::skin::replaced_procedure(hwnd, bn::skin::kReplacedProcProperty);
      uninstall_container(window_index, position);
      return bn::skin::call_replaced(replaced, container_proc, hwnd, message, wparam, lparam);
    }
    case WM_DRAWITEM: {
      DRAWITEMSTRUCT item{};
      // An item that cannot be copied is not dispatched, but the message still goes on to the
      // replaced procedure.
      if (copy_draw_item(lparam, item)) bn::skin::dispatch_draw_item(window_index, item);
      break;
    }
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLORBTN:
      // Here wparam is the control's DC and lparam its window. Without a brush in the answer, the
      // replaced procedure chooses the colours.
      if (const auto brush = bn::skin::answer_control_colour(message, reinterpret_cast<HDC>(wparam),
                                                             reinterpret_cast<HWND>(lparam)))
        return *brush;
      break;
    case WM_COMMAND:
      // The refresh comes before the replaced procedure sees the command, and the command is
      // passed on in every case.
      bn::skin::refresh_after_command(wparam, lparam);
      break;
    case WM_NOTIFY:
      if (const auto header = bn::skin::copy_notification_header(lparam)) bn::skin::refresh_after_notification(*header);
      break;
    default:
      break;
  }
  return forward_to_replaced(hwnd, message, wparam, lparam);
}

}  // namespace bn::skin_controls
