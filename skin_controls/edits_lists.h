// The skinned Edit, ComboBox, list-type and header controls and the painted scrollbar
// covers of Edits and lists: their installers (declared in skin_controls/services.h),
// class procedures, painters and the small services others borrow (the Edit's client
// rectangle and border kind, the background bitmap behind an Edit's text, the list
// snapshot, the text measure). The decisions come from skin_controls/edit_logic.h,
// scrollbar_logic.h and list_logic.h.
//
//   install_edits_and_combos(i, hwnd);     // Edits (with covers over their scrollbars), ComboBoxes
//   install_list_controls(i, hwnd);        // list boxes, simple combos' lists, list views, trees, IP, dates
//   install_headers(i, hwnd);              // headers and the headers of list views
//   paint_vscrollbar(edit, 3);             // the cover repainted with its first arrow hot
//
// Records are found through "Hw_FuID" and "Hw_lbID", range-checked and matched against the
// window: a control that names no record of its class gets nothing painted and its
// messages passed on. A scrollbar cover ("Static", disabled, so the mouse reaches the
// native bar below) names its control in "Mngd_zct"; a cover whose control is gone, or
// that is hidden, paints nothing. Text-background pairs ("Kj_dxjb"/"Kj_wtjb") are freed by
// whoever frees them through bn::skin::free_control_colours, which clears both properties,
// so nothing is freed twice. A header never destroys the image list it shows. Every
// painter releases what it took (memory DCs through delete_memory_dc, GDI+ objects, DCs
// from GetDC or GetWindowDC; BeginPaint is always paired with EndPaint). Windows build
// only; user-interface thread.
#pragma once

#include <windows.h>

#include <functional>
#include <optional>
#include <string>

#include "gdiplus/gdiplus.h"
#include "skin/window_record.h"
#include "skin_controls/mechanics.h"
#include "skin_controls/records.h"

namespace bn::skin_controls {

using bn::skin::kCoveredControlProperty;
using bn::skin::kTextColourProperty;

// The record of `list` that the control's "Hw_FuID" and "Hw_lbID" name, when it names the
// control itself; null otherwise.
template <class Record>
Record* record_of_control(std::vector<Record> SkinWindowRecord::*list, HWND control) {
  SkinWindowRecord* window = bn::skin::window_record(owning_window_of(control));
  const int position = record_position_of(control);
  if (!window || !control || position < 1 || position > static_cast<int>((window->*list).size())) return nullptr;
  Record& record = (window->*list)[static_cast<std::size_t>(position) - 1];
  return record.hwnd == control ? &record : nullptr;
}

// The slot the next control of a class takes in `list`: the blank first record, or a new
// zeroed one appended; its 1-based position.
template <class Record>
std::size_t take_slot(std::vector<Record>& list) {
  const std::size_t position = record_slot(list.size(), list.size() == 1 && !list.front().hwnd);
  if (position > list.size()) list.emplace_back();
  return position;
}

// A mouse move over a control: asks for WM_MOUSELEAVE (`flags` adds TME_HOVER where a
// class wants it) and runs the class's hover step on the owning window's pair; true when
// the control paints its hover look now. False, tracking nothing, for a control that names
// no window record.
bool track_hover(HWND control, DWORD flags, const std::function<bool(HoverPair&)>& step);

// --- Edits ---------------------------------------------------------------------------------
// The 1-based position of the control in the window's Edit records; 0 when absent.
int find_edit_record(int window_index, HWND control);
LRESULT CALLBACK edit_proc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam);
// The frame ring (window rectangle less the client rectangle) over what lies behind the
// Edit; absent states come from the record.
void paint_edit_frame(HWND edit, std::optional<bool> focused = std::nullopt,
                      std::optional<bool> hovered = std::nullopt);
// The client rectangle in the Edit's window coordinates (scrollbars counted 17 wide).
RECT edit_inner_rect(HWND hwnd);
// 0 none, 1 WS_BORDER, 2 an edge.
int edit_border_kind(HWND hwnd);
// The border outlines on `graphics`, whose origin is the Edit's window origin; nothing for
// a window that is in no skinned window.
void draw_edit_border(HWND edit, std::optional<bool> focused, std::optional<bool> hovered,
                      bn::gdiplus::GdipGraphics& graphics);
// The client background, into `dc` at (0, 0), or with `into_given_dc` false into the
// Edit's window DC at the client rectangle's place.
void paint_edit_background(HWND edit, HDC dc, bool into_given_dc = true);
// The text-background answer to a control-colour message: text colour from "Kj_Ztys",
// transparent mode, the old pair freed, a new pattern brush over make_background_bitmap
// stored in "Kj_dxjb"/"Kj_wtjb" and returned; null (the pair freed) when there is no
// background yet.
HBRUSH answer_text_background(HWND control, HDC dc);

// --- ComboBoxes ----------------------------------------------------------------------------
LRESULT CALLBACK combo_proc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam);
// The whole ComboBox of that record; an absent focus comes from the record, an absent
// hover is false.
void paint_combobox(int window_index, int record_index, std::optional<bool> hovered = std::nullopt,
                    std::optional<bool> focused = std::nullopt);

// --- Scrollbar covers ----------------------------------------------------------------------
// A cover over the control's bar (shown when `visible`, else a hidden 10 x 10 at (0, 0)).
HWND create_vscroll_overlay(HWND control, bool visible);
HWND create_hscroll_overlay(HWND control, bool visible);
// Shows or hides the control's covers and lays them over its bars.
void place_scroll_overlays(HWND control);
// The hot part (ScrollBarPart) of the last painted bar under the screen point in lParam.
int hit_test_vscroll(HWND control, LPARAM lparam);
int hit_test_hscroll(HWND control, LPARAM lparam);
// Both covers of the control repainted plain when present and the style has their bit.
void repaint_scroll_overlays(HWND control, bool vertical = true, bool horizontal = true);

// --- List-type controls --------------------------------------------------------------------
LRESULT CALLBACK list_control_proc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam);
void paint_list_frame(int window_index, int record_index, std::optional<bool> hovered = std::nullopt,
                      std::optional<bool> focused = std::nullopt);
bool is_owner_draw_listbox(HWND control);
// A registered memory DC of the control's client rectangle holding what lies behind it
// under the wash; the caller frees it with delete_memory_dc. Null when nothing lies behind.
HDC list_background_snapshot(HWND control);

// --- Headers -------------------------------------------------------------------------------
LRESULT CALLBACK header_proc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam);
// The 1-based item under the client x of lParam, 5 pixels from each divider; 0 for none.
int header_hit_item(int window_index, int record_index, LPARAM lparam);
// Every item of the header, onto `target` (or its client DC, taken and released here);
// nothing for a record that does not exist or a header without items.
void paint_header(int window_index, int record_index, HDC target = nullptr);
// GDI+'s measured width of the text in the font, truncated, plus 1 (1 for an empty text).
int measure_text_width(const std::string& text, const std::string& font_name, int font_size, int font_style);

}  // namespace bn::skin_controls
