// The table of component kinds, in the order of Kind, and what the families share.
#include "platform/forms/kinds.h"

#include "platform/win32/window.h"

namespace bn::forms::detail {
namespace {

// Turns a Kind into the operations of its family and reaches a component's window on behalf of all
// the families. kind_ops uses the enum value as an index, so the rows must follow the order of
// Kind; the assertion checks only their number. The helpers accept a component that has no window
// yet.
const KindOps* const kTable[] = {
    &kButtonOps,        &kPictureButtonOps, &kCheckBoxOps,       &kRadioButtonOps,   &kEditOps,
    &kComboBoxOps,      &kListBoxOps,       &kCheckListBoxOps,   &kListViewOps,      &kRichEditOps,
    &kLabelOps,         &kTransparentLabelOps, &kGroupBoxOps,    &kPageControlOps,   &kPictureBoxOps,
    &kHyperlinkOps,     &kSliderOps,        &kProgressBarOps,    &kDateBoxOps,       &kMonthCalendarOps,
    &kColourPickerOps,  &kDrawingBoardOps,  &kTimerOps,          &kSaveFileDialogOps, &kMenuOps,
    &kMenuItemOps,      &kCustomOps,
};
static_assert(std::size(kTable) == static_cast<std::size_t>(Kind::Custom) + 1, "one entry per kind");

}  // namespace

const KindOps& kind_ops(Kind k) {
  const auto i = static_cast<std::size_t>(k);
  // A value past the table gets the label's entry, so callers need no null check.
  return i < std::size(kTable) ? *kTable[i] : kLabelOps;
}

std::string window_text_of(const ComponentState& s) { return s.hwnd ? win32::window_text(s.hwnd) : s.text; }

void invalidate(const ComponentState& s) {
  if (s.hwnd) InvalidateRect(s.hwnd, nullptr, TRUE);
}

LRESULT send(const ComponentState& s, UINT m, WPARAM w, LPARAM l) {
  // No window gives 0, which for LB_GETCURSEL also reads as the first row.
  if (!s.hwnd) return 0;
  expect_ui_thread("a component operation");
  return SendMessageA(s.hwnd, m, w, l);
}

}  // namespace bn::forms::detail
