// Controls that hold a value: sliders and progress bars (a position in a range), date
// boxes, month calendars and custom controls of classes registered by others (a date).
#include <windows.h>
#include <commctrl.h>

#include "platform/forms/kinds.h"
#include "platform/text/system_time_win32.h"

namespace bn::forms {

using namespace detail;

namespace detail {
namespace {

WindowSpec slider_window(const ComponentDef& d) {
  return {TRACKBAR_CLASSA, static_cast<DWORD>(((d.style & style::vertical) ? TBS_VERT : TBS_HORZ) | TBS_NOTICKS | WS_TABSTOP)};
}
WindowSpec progress_window(const ComponentDef& d) {
  return {PROGRESS_CLASSA, static_cast<DWORD>((d.style & style::vertical) ? PBS_VERTICAL : 0)};
}
WindowSpec date_box_window(const ComponentDef&) { return {DATETIMEPICK_CLASSA, DTS_SHORTDATEFORMAT | WS_TABSTOP}; }
WindowSpec month_window(const ComponentDef&) { return {MONTHCAL_CLASSA, WS_TABSTOP}; }
WindowSpec custom_window(const ComponentDef& d) { return {d.class_name ? d.class_name : "STATIC", 0}; }

int slider_position(const ComponentState& s) { return static_cast<int>(send(s, TBM_GETPOS)); }
void slider_set_position(ComponentState& s, int p) {
  send(s, TBM_SETPOS, TRUE, p);
  // The control clamps the position to its range, so it is read back: 15 in a range of 0 to 10 is
  // kept as 10. With last_position in step, slider_scrolled doesn't report the program's own move
  // as the user's.
  s.last_position = slider_position(s);
}
void slider_set_range(ComponentState& s, int min, int max) {
  // Only the second message redraws. A narrower range can push the position inward, so
  // last_position is read again afterwards.
  send(s, TBM_SETRANGEMIN, FALSE, min);
  send(s, TBM_SETRANGEMAX, TRUE, max);
  s.last_position = slider_position(s);
}
int progress_position(const ComponentState& s) { return static_cast<int>(send(s, PBM_GETPOS)); }
void progress_set_position(ComponentState& s, int p) { send(s, PBM_SETPOS, p); }
void progress_set_range(ComponentState& s, int min, int max) { send(s, PBM_SETRANGE32, min, max); }
constexpr RangeOps kSliderRange{slider_position, slider_set_position, slider_set_range};
constexpr RangeOps kProgressRange{progress_position, progress_set_position, progress_set_range};

void init_range(Component& c) {
  const ComponentDef& d = c.state().def;
  // The range must come first: both controls start with 0 to 100, so a value of 500 in a range up
  // to 1000 would be cut to 100.
  c.set_range(d.range_min, d.range_max);
  c.set_position(d.value);
}

// Reported only when the position really moved (the control sends several messages per move).
void slider_scrolled(Component& c) {
  auto& s = c.state();
  const int pos = c.position();
  if (pos == s.last_position) return;
  // Recorded before the event: a handler that calls set_position stores a newer last_position,
  // which a write after the event would overwrite.
  s.last_position = pos;
  raise(c.form(), &c, Event::SliderMoved, pos);
}

void progress_back_colour(ComponentState& s) { send(s, PBM_SETBKCOLOR, 0, s.back_colour); }

bool picker_date(const ComponentState& s, SYSTEMTIME& st) {
  // Anything but GDT_VALID, such as an unticked check box in the control, counts as no date, and
  // date() then gives 0.
  return send(s, DTM_GETSYSTEMTIME, 0, reinterpret_cast<LPARAM>(&st)) == GDT_VALID;
}
void picker_set_date(ComponentState& s, const SYSTEMTIME& st) {
  send(s, DTM_SETSYSTEMTIME, GDT_VALID, reinterpret_cast<LPARAM>(&st));
}
bool month_date(const ComponentState& s, SYSTEMTIME& st) {
  if (!send(s, MCM_GETCURSEL, 0, reinterpret_cast<LPARAM>(&st))) return false;
  // Only a day is chosen here, so hour, minute and second are zeroed instead of being left as the
  // control gave them.
  st.wHour = st.wMinute = st.wSecond = 0;
  return true;
}
void month_set_date(ComponentState& s, const SYSTEMTIME& st) { send(s, MCM_SETCURSEL, 0, reinterpret_cast<LPARAM>(&st)); }
constexpr DateOps kPickerDate{picker_date, picker_set_date};
constexpr DateOps kMonthDate{month_date, month_set_date};

// Date controls open on today.
void init_today(Component& c) {
  SYSTEMTIME now;
  GetLocalTime(&now);
  now.wHour = now.wMinute = now.wSecond = now.wMilliseconds = 0;
  // Needs a kind with date operations: the pointer is used unchecked, so only entries that fill
  // .date may name this as .init.
  kind_ops(c.kind()).date->set(c.state(), now);
}

void date_changed_on(Component& c, const NMHDR& nh, UINT code) {
  // Silent while suppress_change is not 0, so a change made in that time raises no DateChanged.
  if (nh.code == code && c.state().suppress_change == 0) raise(c.form(), &c, Event::DateChanged);
}
void date_box_notify(Component& c, const NMHDR& nh) { date_changed_on(c, nh, DTN_DATETIMECHANGE); }
void month_notify(Component& c, const NMHDR& nh) { date_changed_on(c, nh, MCN_SELCHANGE); }
// A custom date control reports the user's changes as either of the two.
void custom_notify(Component& c, const NMHDR& nh) {
  // A notification carries one code, so at most one of these calls raises the event.
  date_changed_on(c, nh, DTN_DATETIMECHANGE);
  date_changed_on(c, nh, MCN_SELCHANGE);
}

}  // namespace

const KindOps kSliderOps{.name = "slider",
                         .traits = trait::blends,
                         .window = slider_window,
                         .init = init_range,
                         .scrolled = slider_scrolled,
                         .range = &kSliderRange};
const KindOps kProgressBarOps{.name = "progress bar",
                              .window = progress_window,
                              .init = init_range,
                              .back_colour_changed = progress_back_colour,
                              .range = &kProgressRange};
const KindOps kDateBoxOps{
    .name = "date box", .window = date_box_window, .init = init_today, .notify = date_box_notify, .date = &kPickerDate};
const KindOps kMonthCalendarOps{
    .name = "month calendar", .window = month_window, .init = init_today, .notify = month_notify, .date = &kMonthDate};
// Dates go through the date picker's messages, so a registered class must answer DTM_GETSYSTEMTIME
// and DTM_SETSYSTEMTIME for date() and set_date() to work.
const KindOps kCustomOps{.name = "custom control",
                         .traits = trait::container,
                         .window = custom_window,
                         .notify = custom_notify,
                         .date = &kPickerDate};

}  // namespace detail

int Component::position() const {
  // Kinds without a range entry read as 0, and set_position and set_range do nothing on them.
  const RangeOps* r = kind_ops(s_->kind).range;
  return r ? r->position(*s_) : 0;
}
void Component::set_position(int p) {
  if (const RangeOps* r = kind_ops(s_->kind).range) r->set_position(*s_, p);
}
void Component::set_range(int min, int max) {
  if (const RangeOps* r = kind_ops(s_->kind).range) r->set_range(*s_, min, max);
}

DateTime Component::date() const {
  const DateOps* d = kind_ops(s_->kind).date;
  SYSTEMTIME st{};
  if (!d || !d->get(*s_, st)) return 0;
  return text::date_time_of(st);
}

void Component::set_date(DateTime d) {
  const DateOps* ops = kind_ops(s_->kind).date;
  SYSTEMTIME st{};
  // A value that doesn't convert leaves the control's date as it was.
  if (!ops || !text::system_time_of(d, st)) return;
  // Lives until the function returns, so it covers notifications sent during the set.
  ProgramWrite w(*s_);
  ops->set(*s_, st);
}

}  // namespace bn::forms
