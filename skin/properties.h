// Every window property the skin and its controls keep, each named once here beside the
// table it indexes, with typed readers. Positions are 1-based places in a table (0: none).
//
//   const int owner = bn::skin::owner_position(control);     // its skinned window's index
//   const int p = bn::skin::record_position(control);        // its place in the owner's list
//   bn::skin::set_position_property(control, bn::skin::kRecordIndexProperty, p);
//
// Windows build only; user-interface thread.
#pragma once

#include <windows.h>

#include <vector>

#include "platform/win32/properties.h"
#include "skin/table.h"

namespace bn::skin {

// --- Skinned windows and their standard controls (skin_window_table and its lists) ------
// A skinned window's position in skin_window_table; a control's position in its owner's
// per-class list.
inline constexpr const char* kRecordIndexProperty = "Hw_lbID";
// A control's owner: the skinned window's position in skin_window_table.
inline constexpr const char* kOwnerIndexProperty = "Hw_FuID";
// The procedure the skin replaced (skin/subclass.h).
inline constexpr const char* kReplacedProcProperty = "Hw_hProc";

// --- Generically skinned controls (the owner's generic_records) --------------------------
inline constexpr const char* kGenericIndexProperty = "Kj_lbID";
inline constexpr const char* kGenericOwnerProperty = "Kj_FuID";
inline constexpr const char* kGenericProcProperty = "Kj_hProc";

// --- A control's last control-colour answer ---------------------------------------------
// Its brush and its bitmap (a toolbar's image list under the same name, never freed here),
// and the text colour it answered with.
inline constexpr const char* kColourBrushProperty = "Kj_dxjb";
inline constexpr const char* kColourBitmapProperty = "Kj_wtjb";
inline constexpr const char* kTextColourProperty = "Kj_Ztys";

// --- A skinned window's canvas and menu bar ---------------------------------------------
// The canvas bitmap, the object it replaced in the canvas DC, the menu bar the skin made.
inline constexpr const char* kCanvasBitmapProperty = "Ck_wtjbdx";
inline constexpr const char* kCanvasOriginalProperty = "Ck_Ycjdx";
inline constexpr const char* kMenuBarProperty = "Ck_cdjb";

// --- Shaped panels (shaped_panel_records) ------------------------------------------------
inline constexpr const char* kPanelIndexProperty = "Wxk_LBID";
inline constexpr const char* kPanelProcProperty = "Wxk_hProc";
// The panel's cached picture (a memory DC), and 1 on a panel that hosts controls.
inline constexpr const char* kPanelCacheProperty = "Wxk_Cj";
inline constexpr const char* kPanelHostProperty = "Wxk_Zpf";
// On a container: the nearest shaped panel above it (null when none).
inline constexpr const char* kPanelAncestorProperty = "Mb_zpf";

// --- Scrollbar covers ---------------------------------------------------------------------
// The control whose scrollbar the cover paints.
inline constexpr const char* kCoveredControlProperty = "Mngd_zct";

// --- The skin window's page control, whose tab row the header strip stands in for -------
inline constexpr const char* kTabRowHiddenProcProperty = "Bn_TabRowProc";

// --- Shadow windows -------------------------------------------------------------------------
inline constexpr const char* kShadowOwnerProperty = "Yyck_Glck";   // the skinned window
inline constexpr const char* kShadowSidesProperty = "Yyck_yyWz";   // sides bit set
inline constexpr const char* kShadowDepthProperty = "Yyck_yysd";   // depth in pixels
inline constexpr const char* kShadowColourProperty = "Yyck_yyys";  // COLORREF
inline constexpr const char* kShadowAlphaProperty = "Yyck_Tmd";    // 0-255

// A position kept in a window property (0 when absent), and writing one (nothing for a
// null window).
inline int position_property(HWND hwnd, const char* name) {
  return static_cast<int>(reinterpret_cast<INT_PTR>(bn::win32::window_property(hwnd, name)));
}
inline void set_position_property(HWND hwnd, const char* name, int position) {
  if (hwnd) bn::win32::set_window_property(hwnd, name, reinterpret_cast<HANDLE>(static_cast<INT_PTR>(position)));
}

// Erases the record at the 1-based position and writes every remaining record's position
// into its window's `property` (skin/table.h); false for a position outside the table.
template <class Record>
bool erase_and_renumber(std::vector<Record>& table, int position, const char* property) {
  return erase_and_renumber(table, position,
                            [property](const Record& r, int p) { set_position_property(r.hwnd, property, p); });
}

// The typed readers.
inline int record_position(HWND hwnd) { return position_property(hwnd, kRecordIndexProperty); }
inline int owner_position(HWND hwnd) { return position_property(hwnd, kOwnerIndexProperty); }
inline int generic_position(HWND hwnd) { return position_property(hwnd, kGenericIndexProperty); }
inline int generic_owner_position(HWND hwnd) { return position_property(hwnd, kGenericOwnerProperty); }
inline int panel_position(HWND hwnd) { return position_property(hwnd, kPanelIndexProperty); }
inline HWND panel_ancestor(HWND hwnd) {
  return static_cast<HWND>(bn::win32::window_property(hwnd, kPanelAncestorProperty));
}
inline HWND covered_control(HWND cover) {
  return static_cast<HWND>(bn::win32::window_property(cover, kCoveredControlProperty));
}

}  // namespace bn::skin
