// Text boxes: edits and rich edit boxes, with their caret, read-only state, appended text
// and formatted runs.
#include <windows.h>
#include <richedit.h>

#include <climits>

#include "platform/forms/kinds.h"

namespace bn::forms {

using namespace detail;

namespace detail {
namespace {

// Builds the windows of plain and rich edit boxes and carries out the Component operations on
// their text, caret and formatting. Both kinds share one command and one key handler, while the
// caret code branches because rich edits take positions through CHARRANGE messages. User typing
// reaches TextChanged through edit_command; appends made by the program write inside a
// ProgramWrite scope and then call raise_text_changed. Appending works by moving the selection to
// the end and replacing it, so select_end has to come before each append.
DWORD scroll_bars(unsigned st) { return ((st & style::vscroll) ? WS_VSCROLL : 0) | ((st & style::hscroll) ? WS_HSCROLL : 0); }
DWORD bordered(unsigned st) { return (st & style::no_border) ? 0 : WS_EX_CLIENTEDGE; }

WindowSpec edit_window(const ComponentDef& d) {
  const unsigned st = d.style;
  DWORD es = WS_TABSTOP | scroll_bars(st);
  // A single line scrolls sideways as text is typed. ES_WANTRETURN lets Enter start a new line
  // instead of pressing the dialog's default button.
  es |= (st & style::multi_line) ? (ES_MULTILINE | ES_AUTOVSCROLL | ES_WANTRETURN) : ES_AUTOHSCROLL;
  if (st & style::read_only) es |= ES_READONLY;
  if (st & style::password) es |= ES_PASSWORD;
  if (st & style::number) es |= ES_NUMBER;
  if (st & style::centre) es |= ES_CENTER;
  if (st & style::right) es |= ES_RIGHT;
  return {"EDIT", es, bordered(st)};
}

WindowSpec rich_edit_window(const ComponentDef& d) {
  const unsigned st = d.style;
  return {"RichEdit20A",
          static_cast<DWORD>(ES_MULTILINE | ES_AUTOVSCROLL | ES_WANTRETURN | WS_TABSTOP | scroll_bars(st) |
                             ((st & style::read_only) ? ES_READONLY : 0)),
          bordered(st)};
}

// The controls' own limits (30000 characters for edits, 32767 for rich edits) would cut
// appended texts short.
void init_edit(Component& c) { send(c.state(), EM_SETLIMITTEXT, 0, 0); }
void init_rich_edit(Component& c) {
  // A rich edit sends no EN_CHANGE until its event mask asks for it, and edit_command depends on
  // that notice.
  send(c.state(), EM_SETEVENTMASK, 0, ENM_CHANGE);
  send(c.state(), EM_EXLIMITTEXT, 0, 0x7FFFFFFE);
}

void edit_command(Component& c, int code) {
  if (code == EN_CHANGE && c.state().suppress_change == 0) raise(*c.state().form, &c, Event::TextChanged);
}

// Esc in a box that keeps every key (a multi-line edit, a rich edit) presses the form's
// cancel button like anywhere else on the form; the box would otherwise close its parent.
bool edit_key(Component& c, WPARAM vk) {
  if (vk != VK_ESCAPE) return false;
  auto& s = c.state();
  // A single-line edit lets Esc pass on as an ordinary key. The live window style is read here,
  // not the definition.
  if (s.kind == Kind::Edit && !(GetWindowLongA(s.hwnd, GWL_STYLE) & ES_MULTILINE)) return false;
  if (Component* cancel = marked_button(*s.form, style::cancel_button)) press_button(*cancel);
  // Esc counts as taken even when the form has no cancel button, so the box never acts on it.
  return true;
}

void select_end(const ComponentState& s) {
  if (s.kind == Kind::RichEdit) {
    // Character positions: a paragraph end counts once, as the control counts it.
    GETTEXTLENGTHEX gtl{GTL_DEFAULT, 1200};
    LONG len = static_cast<LONG>(send(s, EM_GETTEXTLENGTHEX, reinterpret_cast<WPARAM>(&gtl)));
    CHARRANGE cr{len, len};
    send(s, EM_EXSETSEL, 0, reinterpret_cast<LPARAM>(&cr));
  } else {
    // The edit control clamps both ends to the text length, which leaves an empty selection at the
    // end.
    send(s, EM_SETSEL, INT_MAX, INT_MAX);
  }
}

}  // namespace

void raise_text_changed(Component& c) {
  auto& s = c.state();
  // Kinds without the edit trait, the combo box among them, raise nothing here.
  if (has_trait(s.kind, trait::edit) && s.form) raise(*s.form, &c, Event::TextChanged);
}

const KindOps kEditOps{.name = "edit",
                       .traits = trait::edit | trait::window_back,
                       .window = edit_window,
                       .init = init_edit,
                       .command = edit_command,
                       .key = edit_key};
const KindOps kRichEditOps{.name = "rich edit",
                           .traits = trait::edit | trait::window_back,
                           .window = rich_edit_window,
                           .init = init_rich_edit,
                           .command = edit_command,
                           .key = edit_key};

}  // namespace detail

void Component::append_text(std::string_view t) {
  auto& s = *s_;
  if (!has_trait(s.kind, trait::edit)) {
    // Other kinds have no insertion point, so the whole text is read, extended and set again.
    set_text(text() + std::string(t));
    return;
  }
  {
    // The block ends w before the event goes out, so a TextChanged handler runs outside the
    // program write.
    ProgramWrite w(s);
    select_end(s);
    send(s, EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>(std::string(t).c_str()));
  }
  raise_text_changed(*this);
}

int Component::caret() const {
  if (s_->kind == Kind::RichEdit) {
    CHARRANGE cr{};
    send(*s_, EM_EXGETSEL, 0, reinterpret_cast<LPARAM>(&cr));
    // Positions are counted from 1: a caret before the first character gives 0 + 1 = 1. With a
    // selection, its end counts.
    return cr.cpMax + 1;
  }
  DWORD start = 0, end = 0;
  // The pointers return full 32-bit positions; the message's own result packs them into 16 bits
  // each.
  send(*s_, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
  return static_cast<int>(end) + 1;
}

void Component::set_caret(int pos) {
  auto& s = *s_;
  if (!has_trait(s.kind, trait::edit)) return;
  // Zero or less means the end of the text. Otherwise 6 becomes offset 5, the inverse of caret().
  if (pos <= 0) {
    select_end(s);
  } else if (s.kind == Kind::RichEdit) {
    CHARRANGE cr{pos - 1, pos - 1};
    send(s, EM_EXSETSEL, 0, reinterpret_cast<LPARAM>(&cr));
  } else {
    send(s, EM_SETSEL, pos - 1, pos - 1);
  }
  send(s, EM_SCROLLCARET);
}

bool Component::read_only() const { return has_trait(s_->kind, trait::edit) && (s_->def.style & style::read_only); }

void Component::set_read_only(bool r) {
  auto& s = *s_;
  if (!has_trait(s.kind, trait::edit)) return;
  // read_only() answers from this bit, so it must change together with the control.
  s.def.style = r ? (s.def.style | style::read_only) : (s.def.style & ~style::read_only);  // clones follow
  send(s, EM_SETREADONLY, r);
}

void Component::append_run(const TextRun& run) {
  auto& s = *s_;
  if (s.kind != Kind::RichEdit || !s.hwnd) return;
  {
    ProgramWrite w(s);
    // No change notices while the program writes: the write raises TextChanged itself, and
    // each notice (two a run) is a trip through every parent's procedure for nothing.
    const LPARAM mask = static_cast<LPARAM>(send(s, EM_SETEVENTMASK, 0, 0));
    // Must be read before the line break goes in, as that would make an empty box look filled.
    const bool was_empty = GetWindowTextLengthA(s.hwnd) == 0;
    select_end(s);
    if (run.new_line) send(s, EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>("\r\n"));
    CHARFORMAT2A cf{};
    cf.cbSize = sizeof cf;
    // Starts from the format at the insertion point. The mask set next limits what is changed, so
    // face, size and effects that the run does not give carry on from the text before.
    send(s, EM_GETCHARFORMAT, SCF_SELECTION, reinterpret_cast<LPARAM>(&cf));
    cf.dwMask = CFM_COLOR | CFM_OFFSET;
    // With CFE_AUTOCOLOR left on, the control would ignore crTextColor.
    cf.dwEffects &= ~CFE_AUTOCOLOR;
    cf.crTextColor = run.colour;
    cf.yOffset = run.offset;
    if (!run.font.empty()) {
      cf.dwMask |= CFM_FACE;
      lstrcpynA(cf.szFaceName, run.font.c_str(), LF_FACESIZE);
    }
    if (run.size > 0) {
      cf.dwMask |= CFM_SIZE;
      // yHeight is in twentieths of a point: size 10 gives 200.
      cf.yHeight = run.size * 20;
    }
    // Effects are four bits, so 5 means bold and underline. A value of 16 or more keeps the
    // inherited effects.
    if (run.effects < 16) {
      cf.dwMask |= CFM_BOLD | CFM_ITALIC | CFM_UNDERLINE | CFM_STRIKEOUT | CFM_PROTECTED;
      cf.dwEffects &= ~(CFE_BOLD | CFE_ITALIC | CFE_UNDERLINE | CFE_STRIKEOUT | CFE_PROTECTED);
      if (run.effects & 1) cf.dwEffects |= CFE_BOLD;
      if (run.effects & 2) cf.dwEffects |= CFE_ITALIC;
      if (run.effects & 4) cf.dwEffects |= CFE_UNDERLINE;
      if (run.effects & 8) cf.dwEffects |= CFE_STRIKEOUT;
    }
    // Only a run that starts a paragraph sets its layout; a run continuing a line would otherwise
    // reformat what is already there.
    if (run.new_line || was_empty) {
      PARAFORMAT2 pf{};
      pf.cbSize = sizeof pf;
      pf.dwMask = PFM_NUMBERING | PFM_STARTINDENT | PFM_RIGHTINDENT | PFM_OFFSET | PFM_ALIGNMENT;
      pf.wNumbering = static_cast<WORD>(run.numbering);
      pf.dxStartIndent = run.start_indent;
      pf.dxRightIndent = run.right_indent;
      pf.dxOffset = run.paragraph_offset;
      // The PFA_ values start at 1, so 0 is left, 1 right and 2 centred.
      pf.wAlignment = static_cast<WORD>(run.alignment + 1);
      send(s, EM_SETPARAFORMAT, 0, reinterpret_cast<LPARAM>(&pf));
    }
    // On an empty selection this sets the format of the next text inserted, so it must precede the
    // replacement.
    send(s, EM_SETCHARFORMAT, SCF_SELECTION, reinterpret_cast<LPARAM>(&cf));
    send(s, EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>(run.text.c_str()));
    // Without the old mask back, later typing would send no EN_CHANGE and raise no TextChanged.
    send(s, EM_SETEVENTMASK, 0, mask);
  }
  raise_text_changed(*this);
}

}  // namespace bn::forms
