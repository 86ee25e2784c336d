// The decisions every skinned control class shares, apart from Win32 so that both builds
// test them: which slot of a class list the next installed control takes, the order the
// installers run in, the hover pair that makes a control repaint its hover look once per
// entry, and when a docked-child list counts as empty. Portable (no windows.h); the
// Windows part (skin_controls/mechanics_win32.h) carries them out on real windows.
//
//   const std::size_t position = record_slot(list.size(), list.size() == 1 && !list[0].hwnd);
//   for (Installer step : installer_order(false)) run(step);
//   if (hover_move(pair, kind, index)) repaint_hovered();
//
// Every function is total: any input gives a defined result.
#pragma once

#include <cstddef>
#include <vector>

namespace bn::skin_controls {

// The 1-based position the next control of a class takes in its list: the blank first
// record when the list holds only that one, else a new record after the last.
std::size_t record_slot(std::size_t list_size, bool only_record_is_blank);

enum class Installer {
  push_buttons,
  check_and_radio_buttons,
  edits_and_combos,
  trackbars,
  progress_bars,
  list_controls,
  updowns,
  headers,
  statics,  // a skinned message box's own installer, run only when asked for
  toolbars,
};

// The installers in the order every caller runs them on one parent; `with_statics` puts
// the statics' installer between the headers and the toolbars.
std::vector<Installer> installer_order(bool with_statics);
// Whether the installer runs while child skinning is switched off: only the toolbars'.
bool runs_without_child_skinning(Installer installer);

// One skinned window's hover pair: the record index of the control that last saw a mouse
// move, and the (kind, index) of the control last painted hovered (index 0: none). An
// index alone names a record only within its class, so the kind belongs to the pair.
struct HoverPair {
  int current_index = 0;
  int painted_index = 0;
  int kind = 0;
  bool operator==(const HoverPair&) const = default;
};

// A mouse move over control (kind, index): true when the control has to repaint its hover
// look, which is when it is not the one painted hovered already.
bool hover_move(HoverPair& pair, int kind, int index);
// The mouse left a control: nothing is painted hovered any more.
void hover_leave(HoverPair& pair);

// A docked-child list counts as empty when no entry names a window (a new list holds one
// blank entry).
template <class Entry>
bool docked_list_empty(const std::vector<Entry>& list) {
  for (const Entry& entry : list)
    if (entry.hwnd) return false;
  return true;
}

}  // namespace bn::skin_controls
