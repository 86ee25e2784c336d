#include "naming/nicknames_ui.h"

#include <windows.h>

#include <commctrl.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "naming/english_names.h"
#include "naming/first_page.h"
#include "naming/name_entry.h"
#include "naming/naming_ui.h"
#include "naming/nicknames.h"
#include "platform/win32/worker.h"
#include "shell/actions.h"
#include "shell/globals.h"
#include "shell/held_drawing.h"
#include "shell/main_form.h"
#include "shell/main_window.h"
#include "skin/message_box.h"

namespace bn::naming {
namespace {

using bn::forms::Component;
using bn::forms::Event;
using bn::forms::EventArgs;
namespace fp = bn::shell::first_page;

constexpr const char* kDoubled = "单选框AA型";
constexpr const char* kXiao = "单选框小A型";
constexpr const char* kEr = "单选框A儿型";
constexpr const char* kEvaluate = "按钮自定义测算";
constexpr const char* kTyped = "编辑框自定义测算";
constexpr const char* kNicknames = "超级列表框取小名";
constexpr const char* kEnglishList = "超级列表框取英文名";

// Rows handed over at a time: the interface stays free between batches.
constexpr std::size_t kBatchRows = 60;
// The list's drawing is held from the start of a fill and let go at least this far apart,
// and three times what the last repaint took: a repaint of the skinned list costs several
// batches, so a quick fill shows all its rows at once and a slow one (a busy machine) a few
// times a second.
constexpr ULONGLONG kRepaintMs = 250;

struct NicknameRun {
  bn::win32::Worker worker;
  unsigned id = 0;       // the fill whose batches are applied; older ones are dropped
  bool filling = false;  // from the start to the last batch
  std::unique_ptr<shell::HeldDrawing> held;
  ULONGLONG shown_at = 0, gap = kRepaintMs;  // the last time the rows were shown
};
NicknameRun& run_state() {
  static NicknameRun state;
  return state;
}

Component& part(const char* name) { return shell::main_window().form[name]; }

void set_buttons_enabled(bool on) {
  part(fp::kGenerate).set_enabled(on);
  part(kEvaluate).set_enabled(on);
}

// One batch into the list on the user-interface thread; the rows so far shown once the gap
// since the last repaint has passed, and all of them after the last batch.
void take_batch(const std::vector<NicknameRow>& rows, bool last) {
  NicknameRun& s = run_state();
  Component& list = part(kNicknames);
  if (!s.held) s.held = std::make_unique<shell::HeldDrawing>(list);
  for (const NicknameRow& row : rows) list.append_row(row);
  const ULONGLONG now = GetTickCount64();
  if (last) {
    s.held.reset();
  } else if (now - s.shown_at >= s.gap) {
    s.held.reset();
    UpdateWindow(list.hwnd());
    s.shown_at = GetTickCount64();
    s.gap = std::max(kRepaintMs, 3 * (s.shown_at - now));
  }
}

std::optional<NicknamePattern> selected_pattern() {
  if (part(kDoubled).checked()) return NicknamePattern::doubled;
  if (part(kXiao).checked()) return NicknamePattern::xiao;
  if (part(kEr).checked()) return NicknamePattern::er;
  return std::nullopt;
}

// The worker's body: every row computed here, handed over batch by batch; the last batch
// ends the fill. It touches no control and no program-wide object.
void fill_nicknames(const bn::win32::StopSignal& stop, bn::forms::FormToken token, unsigned id,
                    NicknamePattern pattern, const std::string& surname) {
  auto rows = nickname_rows(pattern, surname, clock_draw);
  for (std::size_t from = 0; from < rows.size() && !stop.requested(); from += kBatchRows) {
    const std::size_t to = std::min(rows.size(), from + kBatchRows);
    auto batch = std::make_shared<std::vector<NicknameRow>>(std::make_move_iterator(rows.begin() + from),
                                                             std::make_move_iterator(rows.begin() + to));
    const bool last = to == rows.size();
    bn::forms::post_to_ui(token, [batch, id, last](bn::forms::Form&) {
      NicknameRun& s = run_state();
      if (s.id != id) return;
      take_batch(*batch, last);
      if (last) {
        s.filling = false;
        set_buttons_enabled(true);
      }
    });
  }
}

}  // namespace

bool nickname_fill_running() { return run_state().filling; }

void end_nickname_run() {
  NicknameRun& s = run_state();
  s.worker.stop_and_join();
  ++s.id;  // batches still queued belong to no fill now
  s.held.reset();
  if (s.filling) {
    s.filling = false;
    set_buttons_enabled(true);
  }
}

void start_nicknames() {
  const std::optional<NicknamePattern> pattern = selected_pattern();
  if (!pattern) return;
  end_nickname_run();
  NicknameRun& s = run_state();
  // The drawing is held from the clear on: the list's scroll bar stays as it is until the
  // new rows are shown, instead of going with the old rows and coming back with the new
  // ones (each a repaint of the skinned frame).
  Component& list = part(kNicknames);
  s.held = std::make_unique<shell::HeldDrawing>(list);
  list.clear_items();
  set_buttons_enabled(false);
  s.filling = true;
  s.shown_at = GetTickCount64();
  s.gap = kRepaintMs;
  const unsigned id = ++s.id;
  const bn::forms::FormToken token = shell::main_window().form.token();
  const std::string surname = shell::globals().current_surname;
  const NicknamePattern p = *pattern;
  const bool started = s.worker.start("nicknames", [token, id, p, surname](const bn::win32::StopSignal& stop) {
    fill_nicknames(stop, token, id, p, surname);
  });
  if (!started) {
    s.filling = false;
    s.held.reset();
    set_buttons_enabled(true);
  }
}

void evaluate_nickname() {
  Component& typed = part(kTyped);
  typed.set_visible(true);
  typed.set_focus();
  const std::string text = typed.text();
  Component& list = part(kNicknames);
  if (text.empty()) {
    list.clear_items();
    return;
  }
  const std::string surname = part(fp::kSurnameBox).text();
  if (!is_single_hanzi(surname)) {
    refuse_family_name();
    return;
  }
  list.clear_items();
  shell::globals().current_surname = surname;
  if (const std::optional<NicknameRow> row = rate_typed_nickname(text, surname)) {
    shell::HeldDrawing held(list);
    list.append_row(*row);
  }
}

void copy_nickname_row() {
  Component& list = part(kNicknames);
  const int row = list.selected();
  if (row < 0) return;
  NicknameRow cells;
  for (int c = 0; c < kNicknameColumns; ++c) cells.push_back(list.cell(row, c));
  bn::forms::set_clipboard_text(nickname_copy_text(cells));
}

void list_english_names() {
  Component& surname_box = part(fp::kSurnameBox);
  const std::string surname = surname_box.text();
  if (surname.empty()) {
    // The focus goes to the box before the message, and back to it after: closing the
    // message gives it to the window's last active control.
    surname_box.set_focus();
    bn::skin::show_message_box(shell::main_window().form.hwnd(), "请输入姓名", MB_OK);
    surname_box.set_focus();
    return;
  }
  std::string_view names;
  if (part(fp::kMale).checked())
    names = english_male_names();
  else if (part(fp::kFemale).checked())
    names = english_female_names();
  else
    return;
  Component& list = part(kEnglishList);
  const std::vector<std::string> lines = filter_english_names(names, english_name_key(surname));
  shell::HeldDrawing held(list);
  list.clear_items();
  for (const std::string& line : lines) list.add_item(line);
}

void install_nicknames_ui() {
  bn::forms::Form& form = shell::main_window().form;
  form.on(kEvaluate, Event::Clicked, [](EventArgs&) { evaluate_nickname(); });
  form.on(kNicknames, Event::DoubleClicked, [](EventArgs&) { copy_nickname_row(); });
  page_modes().start_nicknames = start_nicknames;
  page_modes().list_english_names = list_english_names;
  shell::shell_actions().end_naming_runs = end_nickname_run;
}

}  // namespace bn::naming
