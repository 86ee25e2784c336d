#include "shell/poem_browser.h"

#include <windows.h>

#include <string>
#include <vector>

#include "shell/globals.h"
#include "shell/held_drawing.h"
#include "shell/main_form.h"
#include "shell/main_window.h"
#include "shell/poem_layout.h"
#include "skin/properties.h"
#include "skin/window_record.h"
#include "skin_controls/services.h"

namespace bn::shell {
namespace {

using bn::forms::Component;
using bn::forms::Event;
using bn::forms::EventArgs;
using namespace poem_page;

constexpr const char* kTicked = "真";
constexpr const char* kUnticked = "假";
constexpr COLORREF kTickedColour = 255;  // red
constexpr COLORREF kUntickedColour = 0;

Component& part(const char* name) { return main_window().form[name]; }

// The end of a change to a list's rows. The rows leave the skinned frame as it was (the
// list view changes the frame itself when a scroll bar comes or goes, and that brings its
// repaint), so only the rows are repainted: the frame's repaint, with the native frame and
// bars drawn under it first, was most of the cost of showing a dynasty's poets. The list
// view drew its own bars over the scroll bar covers as it took its new range: they are
// painted again.
void end_row_change(HeldDrawing& held, Component& list) {
  held.release_keeping_frame();
  HeldDrawing::repaint_scroll_covers(list.hwnd());
}

// An empty list is left alone: clearing it changes nothing on screen.
void clear_rows(Component& list) {
  if (list.item_count() == 0) return;
  HeldDrawing held(list);
  list.clear_items();
  end_row_change(held, list);
}

// The list's rows replaced by one per result: column 0 the row's number from 1, column 1
// the field.
void replace_rows(Component& list, const PoemQueryResult& result) {
  HeldDrawing held(list);
  list.clear_items();
  for (std::size_t i = 0; i < result.rows.size(); ++i) {
    const int row = list.add_item(std::to_string(i + 1));
    list.set_cell(row, 1, result.rows[i].empty() ? std::string() : result.rows[i][0]);
  }
  end_row_change(held, list);
}

// Column 1 of the list's selected row; empty when none is selected.
std::string selected_field(Component& list) {
  const int row = list.selected();
  return row < 0 ? std::string() : list.cell(row, 1);
}

COLORREF colour_of(bool ticked) { return ticked ? kTickedColour : kUntickedColour; }

// The skinned box paints its caption in the colour of this property.
void set_caption_colour_property(HWND hwnd, COLORREF colour) {
  bn::win32::set_window_property(hwnd, bn::skin::kTextColourProperty,
                                 reinterpret_cast<HANDLE>(static_cast<UINT_PTR>(colour)));
}

void set_ticked(Component& box, bool ticked) {
  box.set_checked(ticked);
  box.set_tag(ticked ? kTicked : kUnticked);
  const COLORREF colour = colour_of(ticked);
  box.set_text_colour(colour);
  if (const HWND hwnd = box.hwnd()) {
    set_caption_colour_property(hwnd, colour);
    InvalidateRect(hwnd, nullptr, TRUE);
  }
}

// A new clone's looks. It came with the template's check state and text colour (given
// the template before the clones are made) and was never shown, so nothing is set twice
// and nothing is repainted: each request is a round trip to the window server under
// Wine, hundreds of boxes at a time. A box with no colour property paints its caption
// black, the unticked colour.
void set_new_box_looks(Component& box, bool checked) {
  box.set_tag(kUnticked);
  if (const HWND hwnd = box.hwnd(); hwnd && checked) set_caption_colour_property(hwnd, kTickedColour);
}

void set_all_ticked(bool ticked) {
  HeldDrawing held(part(kCharPicker));
  for (auto& [form, box] : globals().poem_char_boxes)
    if (box) set_ticked(*box, ticked);
}

// Shows the picker above the poem text and the result list it overlaps. The title list
// takes the focus first: a click that chose the title would otherwise focus the list after
// the choice, which hides the picker.
void show_picker() {
  Component& titles = part(kTitleList);
  if (titles.hwnd() && GetFocus() != titles.hwnd()) titles.set_focus();
  Component& picker = part(kCharPicker);
  picker.set_visible(true);
  if (picker.hwnd())
    SetWindowPos(picker.hwnd(), HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

}  // namespace

void bind_poem_browser(bn::forms::Form& form) {
  for (const DynastyLabel& label : kDynastyLabels)
    form.on(label.name, Event::Clicked, [query = label.query](EventArgs&) { dynasty_label_clicked(query); });
  form.on(kPoetList, Event::ItemChosen, [](EventArgs&) { list_poem_titles(); });
  form.on(kTitleList, Event::ItemChosen, [](EventArgs&) { show_poem_chars(); });
  form.on(kPoetList, Event::GotFocus, [](EventArgs&) { hide_char_picker(); });
  form.on(kTitleList, Event::GotFocus, [](EventArgs&) { hide_char_picker(); });
  form.on(kCharBoxTemplate, Event::Clicked, [](EventArgs& e) {
    if (e.component) toggle_poem_char(*e.component);
  });
  form.on(kTickAllButton, Event::Clicked, [](EventArgs&) { tick_all_poem_chars(); });
  form.on(kUntickAllButton, Event::Clicked, [](EventArgs&) { untick_all_poem_chars(); });
  form.on(kConfirmCharsButton, Event::Clicked, [](EventArgs&) { confirm_poem_chars(); });
}

PoemQueryResult query_poems(std::string_view dynasty, std::string_view poet, std::string_view title) {
  PoemQueryResult result = main_window().poems.query_poems(dynasty, poet, title);
  if (result.status == PoemQueryStatus::no_argument)
    bn::forms::message_box(main_window().form.hwnd(), "你没提供子程序的参数", "", MB_OK);
  return result;
}

void dynasty_label_clicked(std::string_view query_text) {
  clear_rows(part(kTitleList));
  replace_rows(part(kPoetList), query_poems(query_text, "", ""));
}

void fill_poet_list() { dynasty_label_clicked("唐"); }

void list_poem_titles() {
  // A row that reads empty (a damaged table) lists nothing.
  const std::string poet = selected_field(part(kPoetList));
  replace_rows(part(kTitleList), poet.empty() ? PoemQueryResult{} : query_poems("", poet, ""));
}

void show_poem_chars() {
  show_picker();
  // The picker's drawing is held while its boxes go and come: it repaints once.
  HeldDrawing held(part(kCharPicker));
  destroy_poem_char_boxes();
  const std::string poet = selected_field(part(kPoetList));
  const std::string title = selected_field(part(kTitleList));
  std::string text;
  if (!poet.empty() && !title.empty()) {
    const PoemQueryResult poem = query_poems("", poet, title);
    if (!poem.rows.empty()) text = poem.rows.front().at(kPoemText);
  }

  bn::forms::Form& form = main_window().form;
  Component& templ = part(kCharBoxTemplate);
  auto& boxes = globals().poem_char_boxes;
  const bool checked = templ.checked();
  // The hidden template carries the colour its clones start with.
  templ.set_text_colour(colour_of(checked));
  std::vector<HWND> made;
  for (const PoemBox& planned : plan_poem_boxes(text, templ.left(), templ.top())) {
    Component* box = form.clone(templ);
    if (!box) break;
    boxes.emplace_back(&form, box);
    box->set_text(planned.character);
    box->move(planned.left, planned.top);
    set_new_box_looks(*box, checked);
    box->set_visible(true);
    if (box->hwnd()) made.push_back(box->hwnd());
  }
  // The boxes came after the window was skinned: they take the skinned check-box look now.
  if (const int window = bn::skin::find_window_record(form.hwnd()))
    bn::skin_controls::install_check_and_radio_buttons(window, part(kCharPicker).hwnd(), made);
}

void toggle_poem_char(Component& box) { set_ticked(box, box.tag() != kTicked); }

void tick_all_poem_chars() { set_all_ticked(true); }

void untick_all_poem_chars() { set_all_ticked(false); }

void confirm_poem_chars() {
  std::string chosen;
  for (auto& [form, box] : globals().poem_char_boxes)
    if (box && box->checked()) chosen += box->text();
  if (!chosen.empty()) part(kPoemCharsEdit).append_text(chosen);
  part(kCharPicker).set_visible(false);
  untick_all_poem_chars();
}

void hide_char_picker() { part(kCharPicker).set_visible(false); }

void destroy_poem_char_boxes() {
  // The last made goes first: its skin record is the last of the window's.
  auto& boxes = globals().poem_char_boxes;
  for (auto it = boxes.rbegin(); it != boxes.rend(); ++it)
    if (it->first && it->second) it->first->destroy_clone(*it->second);
  boxes.clear();
}

}  // namespace bn::shell
