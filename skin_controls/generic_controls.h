// Generically skinned controls, toolbars and custom-drawn labels on real windows. A
// generically skinned control keeps its own painting: its procedure lets that painting
// happen into a DC (or on screen), leaves out the key colour, lays the rest over what
// lies behind the control and composites it into the owner's control canvas. Toolbars are
// painted entirely here, button by button. A custom label's text is drawn here with GDI+
// over what lies behind it. install_toolbars, generic_control_proc and add_custom_label
// are declared in skin_controls/services.h; the decisions come from
// skin_controls/generic_logic.h and toolbar_logic.h.
//
//   install_toolbars(i, hwnd);                           // every direct toolbar child
//   install_generic_control(button, std::nullopt, 0, 0, 1); // with the drop-down face
//   CustomLabelOptions look;
//   look.glow_colour = 0xFFFFFF;
//   add_custom_label(label, look);                       // 1: drawn from now on
//
// Records are found through "Kj_FuID"/"Kj_lbID" (labels: "Hw_FuID"/"Hw_lbID"),
// range-checked and matched against the window; a control that names no record has its
// messages passed on. A control is recorded and subclassed once: installing it again
// keeps its record and procedure and takes the new options. A control that a class
// procedure of this subsystem already paints through its own DC (its "Hw_FuID" and
// "Hw_lbID" name that class's record of it) gets its WM_PAINT passed on unchanged. A
// toolbar's image list ("Kj_wtjb") stays its owner's. Every painter releases what it took
// (memory DCs through delete_memory_dc, GetDC DCs, icons once per paint; BeginPaint is
// always paired with EndPaint). Windows build only; user-interface thread.
#pragma once

#include <windows.h>

#include <cstdint>
#include <optional>
#include <string>

#include "gdiplus/gdiplus.h"
#include "skin/colour.h"
#include "skin/properties.h"
#include "skin_controls/records.h"

namespace bn::skin_controls {

// A toolbar's image list, under the name of a control's control-colour bitmap.
inline constexpr const char* kImageListProperty = bn::skin::kColourBitmapProperty;

// Records the control in its owner's generic_records and subclasses it with
// generic_control_proc: key colour (COLOR_BTNFACE when absent), font, a toolbar's
// full_repaint, the drop-down face; a control with child windows is also registered as a
// container (skin_container, not skin-painted) in the given colour and alpha. Nothing
// happens for a control in no skinned window.
void install_generic_control(HWND control, std::optional<Colorref> key_colour = std::nullopt,
                             Colorref container_colour = 0, int container_alpha = 0, int dropdown_face = 0);

// The control's record, when "Kj_FuID" and "Kj_lbID" name one for it; null otherwise.
GenericControlSkinRecord* generic_record(HWND control);
// Whether a class procedure of this subsystem paints the control itself: its "Hw_FuID" and
// "Hw_lbID" name a record of the control in one of its owner's class lists (a container
// only when skin-painted).
bool has_class_painter(HWND control);

// The owner's sizing flag while it is moved, its active flag otherwise; false when the
// owner index ("Kj_FuID" with `generic`, else "Hw_FuID") names no skinned window.
bool window_background_flag(HWND control, bool generic);

// Every button of the toolbar over what lies behind it, into the control canvas and onto
// the toolbar; full_repaint becomes 0.
void paint_toolbar(HWND toolbar);
// One button onto `dc` (the toolbar's client coordinates); the button's icon is destroyed
// once, also when nothing is drawn.
void paint_toolbar_button(HWND toolbar, int index, HDC dc, bool hot);
// The icon in grey at its own size, its black, white and grey pixels left out.
void draw_icon_grey(HDC dc, int x, int y, HICON icon, std::uint8_t state);
// The control's image copied from the control canvas onto `paint_dc` (the caller ends or
// releases the DC).
void repaint_from_canvas(HWND control, HDC paint_dc);
// The drop-down face over the control's own painting in `dc` (client coordinates).
void paint_dropdown_face(HWND control, HDC dc);
// The 7 x 4 black down-arrow of drop-down buttons and faces; false when GDI+ cannot read it.
bool arrow_image(bn::gdiplus::GdipBitmap& bitmap);

// The label's record, when "Hw_FuID" and "Hw_lbID" name one for it; null otherwise.
LabelSkinRecord* label_record(HWND label);
LRESULT CALLBACK custom_label_proc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam);
// The label drawn with `text` (its window text when absent) into the control canvas and
// onto the label; dirty becomes 0.
void paint_custom_label(HWND label, const std::optional<std::string>& text = std::nullopt);

}  // namespace bn::skin_controls
