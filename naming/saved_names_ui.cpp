/*
 * Carries out the popup-menu commands on the name lists and keeps the saved list on screen in step
 * with its model and the database table. Handlers bound by install_saved_names_ui look at the page
 * shown, read the selected row of that page's list and then copy, insert or delete. View and model
 * are matched purely by row index, so code that adds or removes a row has to do it on both sides.
 * Results are told through one replaceable function, and the fill is also handed to the shell's
 * actions.
 */
#include "naming/saved_names_ui.h"

#include <windows.h>

#include "naming/naming_ui.h"
#include "naming/pair_modes_ui.h"
#include "naming/report_window.h"
#include "shell/actions.h"
#include "shell/globals.h"
#include "shell/held_drawing.h"
#include "shell/main_form.h"
#include "shell/main_window.h"
#include "shell/main_window_logic.h"
#include "skin/message_box.h"

namespace bn::naming {
namespace {

using bn::forms::Component;
using bn::forms::Event;
using bn::forms::EventArgs;
namespace ro = bn::shell::report_openers;
namespace rm = bn::shell::result_menus;

Component& part(const char* name) { return shell::main_window().form[name]; }

// Returns a reference to the one static teller, so set_saved_names_tell replaces it for later
// messages by assigning through it.
TellUser& tell_user() {
  static TellUser tell = [](const std::string& text, const std::optional<std::string>& caption) {
    bn::skin::show_message_box(shell::main_window().form.hwnd(), text, MB_OK, caption);
  };
  return tell;
}

// An empty teller is allowed and means silence; calling an empty std::function would throw.
void tell(const std::string& text, const std::optional<std::string>& caption = std::nullopt) {
  if (tell_user()) tell_user()(text, caption);
}

// The 名字 cell of the list's selected row; "" with no row selected.
std::string selected_name(const char* list_name) {
  Component& list = part(list_name);
  const int row = list.selected();
  if (row < 0) return {};
  // The column is looked up by its title, so the lists sharing this helper need not have it at the
  // same position. A list without that title gives "", which callers treat like no selection.
  for (int c = 0; c < list.column_count(); ++c)
    if (list.column_title(c) == rm::kNameTitle) return list.cell(row, c);
  return {};
}

// The name of the selected row on the clipboard, told without a caption.
void copy_name_of(const char* list_name) {
  const std::string name = selected_name(list_name);
  if (name.empty()) return;
  if (bn::forms::set_clipboard_text(name)) tell("复制成功");
}

// Writes to the table only. The new record gets its row in the saved list at the next fill.
void save_name_of(const char* list_name) {
  const std::string name = selected_name(list_name);
  if (name.empty()) return;
  tell(add_name_to_saved_table(name) ? "增加成功" : "增加失败");
}

int page_shown() { return part(ro::kPages).page(); }

}  // namespace

SavedNamesList& saved_names_list() {
  static SavedNamesList list;
  return list;
}

SavedNamesStore& saved_names_store() {
  // main_window() is made before the store, so the store is destroyed first.
  static SavedNamesStore store(shell::main_window().connection);
  return store;
}

void set_saved_names_tell(TellUser t) { tell_user() = std::move(t); }

void fill_saved_names_list() {
  if (!shell::main_window().connection.is_open()) return;
  Component& list = part(ro::kSavedList);
  SavedNamesList& model = saved_names_list();
  // A list view made anew (a main window loaded again) starts the model again.
  if (static_cast<std::size_t>(list.item_count()) != model.size()) {
    // Both sides are emptied together. A new view with 0 rows against a model of 12 would
    // otherwise get none of the names back, since their IDs count as met.
    model.clear();
    list.clear_items();
  }
  // The model takes in the new rows here, before the view has them; the loop below has to append
  // in the same order to keep the indexes equal.
  const std::vector<std::string> names = model.take(saved_names_store().records());
  if (names.empty()) return;
  // One repaint for the whole fill: a skinned list repaints its frame at every row otherwise.
  shell::HeldDrawing held(list);
  PassSancaiSource source(sancai_source());
  // The index text follows the row position: with 3 rows present the first new name is built with
  // index 3, lands in row 3, and next becomes 4.
  int next = list.item_count();
  for (const std::string& name : names) {
    // Offered to the program's set too, so a generator never lists a saved name.
    shell::globals().seen_names.add(name);
    const int row = append_name_row(list, saved_name_columns(static_cast<std::size_t>(next), name, source));
    // A failed append leaves the view shorter than the model. The count check at the top of the
    // next fill then rebuilds both, and until then delete_saved_name refuses to act.
    if (row < 0) continue;
    shell::globals().list_row_counter = row;
    next = row + 1;
  }
}

bool add_name_to_saved_table(const std::string& name) { return saved_names_store().add(name).has_value(); }

void show_result_menu() { part(rm::kResultMenu).popup(); }

void show_saved_list_menu() { part(rm::kSavedMenu).popup(); }

void copy_selected_name() {
  switch (page_shown()) {
    // This page copies the row's item text directly and gives the message a caption; the other
    // pages go through the 名字 column and the default caption.
    case shell::kPageNames: {
      Component& list = part(ro::kResults);
      const int row = list.selected();
      if (row < 0) return;
      if (bn::forms::set_clipboard_text(list.item_text(row))) tell("复制成功", std::string("复制"));
      break;
    }
    case shell::kPageCombination: copy_name_of(ro::kPairList); break;
    case shell::kPagePoems: copy_poem_name(); break;
    default: break;
  }
}

void copy_poem_name() { copy_name_of(ro::kPoemList); }

void add_to_saved_list() {
  switch (page_shown()) {
    // Entries of this page go to the program's set and the side box, not to the database table;
    // the other two pages insert a record.
    case shell::kPageNames: {
      Component& list = part(ro::kResults);
      const int row = list.selected();
      if (row < 0) return;
      const std::string entry = list.item_text(row);
      if (shell::globals().seen_names.add(entry)) part(rm::kSideBox).append_text(entry + "\r\n");
      break;
    }
    case shell::kPageCombination: save_combination_name(); break;
    case shell::kPagePoems: save_poem_name(); break;
    default: break;
  }
}

void save_combination_name() { save_name_of(ro::kPairList); }

void save_poem_name() { save_name_of(ro::kPoemList); }

void show_saved_names() {
  Component& pages = part(ro::kPages);
  if (pages.page() != shell::kPageSaved) {
    pages.set_page(shell::kPageSaved);
    shell::main_tab_changed();  // the route of the user's page change: it fills the list
  } else {
    // With the page already in front there is no page change to trigger the fill, so it is called
    // directly.
    fill_saved_names_list();
  }
  shell::select_nav_item_quietly();
}

void delete_saved_name() {
  Component& list = part(ro::kSavedList);
  SavedNamesList& model = saved_names_list();
  const int row = list.selected();
  // The selected view row is used as a model index, which is valid only while both have the same
  // number of rows.
  if (row < 0 || static_cast<std::size_t>(list.item_count()) != model.size()) return;
  const auto ids = model.ids_of(static_cast<std::size_t>(row));
  // The table comes first: if its delete fails, model and view are still untouched and still
  // agree.
  if (ids.empty() || !saved_names_store().remove(ids)) return;
  model.remove_row(static_cast<std::size_t>(row));
  list.remove_item(row);
  // Column 0 holds the row index, so the rows that moved up are renumbered. Deleting row 2 of 5
  // rewrites the cells of rows 2 and 3, which read 3 and 4.
  for (int r = row; r < list.item_count(); ++r) list.set_cell(r, 0, std::to_string(r));
  // Also brings in records inserted since the last fill, which the model has not met yet.
  fill_saved_names_list();
}

void delete_all_saved_names() {
  if (saved_names_store().remove_all()) {
    part(ro::kSavedList).clear_items();
    saved_names_list().clear();
  }
  // Runs after a failed delete too; the rows shown then stay, and only names not yet listed are
  // appended.
  fill_saved_names_list();
}

void install_saved_names_ui() {
  // The returned reference is dropped; the call makes sure the store exists before a handler can
  // run.
  saved_names_store();
  bn::forms::Form& main = shell::main_window().form;
  // The three lists share one menu, and the handler does not pass on which list was pressed. The
  // chosen command works it out from the page shown.
  for (const char* list : {ro::kResults, ro::kPairList, ro::kPoemList})
    main.on(list, Event::MouseDown, [](EventArgs& e) {
      if (e.button == 2) show_result_menu();
    });
  main.on(ro::kSavedList, Event::MouseDown, [](EventArgs& e) {
    if (e.button == 2) show_saved_list_menu();
  });
  main.on(rm::kCopyItem, Event::MenuChosen, [](EventArgs&) { copy_selected_name(); });
  main.on(rm::kCollectItem, Event::MenuChosen, [](EventArgs&) { add_to_saved_list(); });
  main.on(rm::kShowSavedItem, Event::MenuChosen, [](EventArgs&) { show_saved_names(); });
  main.on(rm::kDeleteItem, Event::MenuChosen, [](EventArgs&) { delete_saved_name(); });
  main.on(rm::kDeleteAllItem, Event::MenuChosen, [](EventArgs&) { delete_all_saved_names(); });
  shell::shell_actions().fill_saved_names_list = fill_saved_names_list;
}

}  // namespace bn::naming
