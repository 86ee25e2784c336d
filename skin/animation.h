// Layered windows and the close animations of skinned windows: the window's client area
// is captured once and, as a layered window, shrinks to its centre while it fades out
// (shrink), or shrinks a little and grows back while it fades (pulse). Both run inside
// WM_CLOSE on the user-interface thread and return when the last frame has been shown
// (about 145 ms and 90 ms); the window is then left layered at that nearly transparent
// frame for the close to go on. The frames are skin/animation_logic.h's.
//
//   animate_close_shrink(hwnd);            // from the skinned procedure's WM_CLOSE
//   set_layered_style(popup);              // before UpdateLayeredWindow or alpha attributes
//
// The two memory DCs of an animation are entered in the memory-DC registry and freed
// before it returns; the window DC is released. A window without a client area shows
// nothing and is left as it was. Nothing throws.
#pragma once

#include <windows.h>

#include <optional>

namespace bn::skin {

// Adds WS_EX_LAYERED when missing. With `click_through` a window that has neither
// WS_EX_LAYERED nor WS_EX_TRANSPARENT gets both; one that has either is left alone.
void set_layered_style(HWND hwnd, bool click_through = false);
// Removes WS_EX_LAYERED.
void clear_layered_style(HWND hwnd);

// UpdateLayeredWindow with per-pixel alpha times `alpha`: from `source` (null: the
// window's canvas), at `at` in `size` (left out: the window's own place and size), from
// `source_at` in the source.
void update_layered(HWND hwnd, HDC source = nullptr, int alpha = 255, std::optional<POINT> at = std::nullopt,
                    std::optional<SIZE> size = std::nullopt, POINT source_at = {0, 0});

void animate_close_shrink(HWND hwnd);
void animate_close_pulse(HWND hwnd);

}  // namespace bn::skin
