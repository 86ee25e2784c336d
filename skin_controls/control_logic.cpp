/*
 * Picks list slots as 1-based positions, fixes the order of the installers, and keeps the hover
 * pair, through which a control repaints on entry and not again until hover_leave or another
 * control changes the pair.
 */
#include "skin_controls/control_logic.h"

namespace bn::skin_controls {

std::size_t record_slot(std::size_t list_size, bool only_record_is_blank) {
  return list_size == 1 && only_record_is_blank ? 1 : list_size + 1;
}

std::vector<Installer> installer_order(bool with_statics) {
  std::vector<Installer> order{Installer::push_buttons, Installer::check_and_radio_buttons,
                               Installer::edits_and_combos, Installer::trackbars,
                               Installer::progress_bars, Installer::list_controls,
                               Installer::updowns,       Installer::headers};
  if (with_statics) order.push_back(Installer::statics);
  order.push_back(Installer::toolbars);
  return order;
}

bool runs_without_child_skinning(Installer installer) { return installer == Installer::toolbars; }

bool hover_move(HoverPair& pair, int kind, int index) {
  pair.current_index = index;
  // With kind 3, index 2 painted, a move over kind 1, index 2 returns true: the equal index
  // belongs to another class.
  const bool repaint = pair.painted_index != index || pair.kind != kind;
  pair.painted_index = index;
  pair.kind = kind;
  return repaint;
}

void hover_leave(HoverPair& pair) { pair.painted_index = 0; }

}  // namespace bn::skin_controls
