/*
 * Runs a tabbed tool window that takes the main window's place while it is open.
 * open_calendar_tool binds the handlers and loads the form; the Created event then runs
 * init_calendar_tool, which skins the controls and fills them from one clock reading. After that
 * the handlers answer events: a page change lays the window out again, the card timer rewrites the
 * card, and buttons swap the panel, the list and the essays. The handlers here read their state
 * back from the controls (visibility, dates, texts), while the clock page's state lives behind
 * start_clock_page.
 */
#include "calendar_tool/calendar_window.h"

#include <string>

#include "calendar_tool/calendar_form.h"
#include "calendar_tool/card.h"
#include "calendar_tool/clock_window.h"
#include "calendar_tool/essays.h"
#include "calendar_tool/services.h"
#include "calendar_tool/tab_layout.h"
#include "platform/lunar/controls.h"
#include "platform/lunar/lunar.h"
#include "platform/win32/gdi.h"
#include "shell/actions.h"
#include "shell/contact_window.h"
#include "shell/main_window.h"
#include "skin/skinning.h"

namespace bn::calendar_tool {
namespace {

using bn::forms::Component;
using bn::forms::Event;
using bn::forms::EventArgs;
using bn::forms::Form;
using namespace names;

constexpr bn::skin::Colorref kWhite = 0xFFFFFF;

text::DateTime now() { return calendar_services().local_now(); }

void place(Component& c, const Place& p) { c.move(p.left, p.top, p.width, p.height); }

// Puts each task edit over the blanks of its caption, measured in the caption's own font (fonts
// measure differently from one system to another).
void place_gap_edits(Form& tool) {
  win32::WindowDc screen;
  for (const GapEdit& g : kGapEdits) {
    Component& label = tool[g.label];
    Component& edit = tool[g.edit];
    // WM_GETFONT gives null for a control that was never handed a font; a 12-pixel one is then
    // made to measure with.
    HFONT font = reinterpret_cast<HFONT>(SendMessageA(label.hwnd(), WM_GETFONT, 0, 0));
    // Declared ahead of the selection, so it is destroyed after it: GDI must not delete a font
    // that is still selected into a device context.
    win32::GdiObject<HFONT> fallback;
    if (font == nullptr) {
      fallback.reset(CreateFontA(-12, 0, 0, 0, FW_NORMAL, 0, 0, 0, GB2312_CHARSET, OUT_DEFAULT_PRECIS,
                                 CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH, "宋体"));
      font = fallback.get();
    }
    win32::Selection keep(screen, font);
    const std::string prefix = g.prefix;
    const std::string gap(static_cast<std::size_t>(g.gap_blanks), ' ');
    SIZE before{}, blanks{};
    GetTextExtentPoint32A(screen, prefix.c_str(), static_cast<int>(prefix.size()), &before);
    GetTextExtentPoint32A(screen, gap.c_str(), static_cast<int>(gap.size()), &blanks);
    // Two pixels stay free at either end of the blanks and the edit reaches two pixels above and
    // below its label. With a prefix 60 pixels wide and blanks of 40, it starts at label.left() +
    // 62 and is 36 wide; very narrow blanks still give 16.
    edit.move(label.left() + before.cx + 2, label.top() - 2, std::max<int>(blanks.cx - 4, 16), label.height() + 4);
  }
}

// The numbers are written without padding: 9:05:03 fills the boxes with "9", "5" and "3".
void set_time_boxes(Form& tool, text::DateTime t, const char* hour, const char* minute, const char* second) {
  const text::DateTimeParts p = text::date_time_parts(t);
  tool[hour].set_text(std::to_string(p.hour));
  tool[minute].set_text(std::to_string(p.minute));
  tool[second].set_text(std::to_string(p.second));
}

// The lambdas hold `main` by reference, so it must outlive the tool's form. The tool itself comes
// from the event's arguments.
void bind(Form& tool, Form& main) {
  // Initialising from Created means the controls have their window handles by the time the
  // skinning asks for them.
  tool.on(Event::Created, [&main](EventArgs& e) { init_calendar_tool(e.form, main); });
  tool.on(Event::CanClose, [&main](EventArgs& e) { close_calendar_tool(e.form, main); });
  // However the tool goes (closed, destroyed with the program), the main window comes back.
  tool.on(Event::WillDestroy, [&main](EventArgs&) {
    if (main.exists()) main.show();
  });
  // The pointer is captured by value, as the parameter is gone when an event arrives. Its type
  // also picks the Form overload of begin_time_edit and cancel_time_edit, which exist for the time
  // editor too.
  auto on = [&tool](const char* name, Event e, void (*handler)(Form&)) {
    tool.on(name, e, [handler](EventArgs& a) { handler(a.form); });
  };
  on(kPages, Event::PageChanged, layout_calendar_tab);
  on(kCardTimer, Event::TimerTick, update_calendar_card);
  on(kPillarsButton, Event::Clicked, toggle_pillars_panel);
  on(kRefreshButton, Event::Clicked, show_calendar_card);
  on(kTermsButton, Event::Clicked, list_solar_terms);
  // The pillars are worked out again at every change of a box, so a half-typed time is evaluated
  // as it stands: an hour of 24 blanks the line until it is corrected.
  for (const char* box : {kSolarHour, kSolarMinute, kSolarSecond}) on(box, Event::TextChanged, show_four_pillars);
  on(kSolarDateBox, Event::DateChanged, show_four_pillars);
  for (const char* box : {kLunarHour, kLunarMinute, kLunarSecond}) on(box, Event::TextChanged, show_lunar_pillars);
  on(kLunarDateBox, Event::DateChanged, show_lunar_pillars);
  on(kLunarEssayButton, Event::Clicked, toggle_lunar_essay);
  on(kSolarEssayButton, Event::Clicked, toggle_solar_essay);
  on(kLunarTodayButton, Event::Clicked, show_today_lunar);
  on(kSolarTodayButton, Event::Clicked, show_today_solar);
  on(kLunarViewRadio, Event::Clicked, set_lunar_view);
  on(kSolarViewRadio, Event::Clicked, set_solar_view);
  on(kClockTimer, Event::TimerTick, clock_tick);
  on(kEditTimeButton, Event::Clicked, begin_time_edit);
  on(kCancelTimeButton, Event::Clicked, cancel_time_edit);
  on(kConfirmTimeButton, Event::Clicked, set_system_time_from_tool);
  on(kArmButton, Event::Clicked, arm_timed_tasks);
  on(kCancelTasksButton, Event::Clicked, cancel_timed_tasks);
  // These three need their own lambdas because the handler takes the time part as well. The clock
  // tick writes the same boxes in live mode; store_edited_time_part returns early then, so those
  // writes are not taken for edits.
  tool.on(kEditHour, Event::TextChanged, [](EventArgs& a) { store_edited_time_part(a.form, TimePart::hour); });
  tool.on(kEditMinute, Event::TextChanged, [](EventArgs& a) { store_edited_time_part(a.form, TimePart::minute); });
  tool.on(kEditSecond, Event::TextChanged, [](EventArgs& a) { store_edited_time_part(a.form, TimePart::second); });
}

}  // namespace

Form& calendar_form() {
  // Built at the first call and kept until the program ends; windows come and go on this one
  // object.
  static Form form(calendar_form_def());
  return form;
}

void open_calendar_tool(Form& main) {
  // A control cannot be created before its window class is registered, so this comes ahead of
  // load().
  bn::lunar::register_lunar_controls();
  Form& tool = calendar_form();
  // An open tool keeps its page, texts and armed tasks, because init_calendar_tool is not run
  // again for it.
  if (tool.exists()) {
    tool.show();
    return;
  }
  // The form object survives its window, and its handlers with it, so they are bound at the first
  // opening alone. The `main` of that call is the one they keep; a different one passed later
  // would have no effect on them.
  static bool bound = false;
  if (!bound) {
    bound = true;
    bind(tool, main);
  }
  tool.load();  // unowned: the tool keeps a taskbar button of its own
}

void install_calendar_tool_ui() {
  // The main form is looked up when the action runs, not when it is installed.
  shell::shell_actions().open_calendar_tool = [] { open_calendar_tool(shell::main_window().form); };
}

void init_calendar_tool(Form& tool, Form& main) {
  // Done here rather than in open_calendar_tool, so the main window stays visible if the tool's
  // window never comes into being.
  main.hide();
  shell::skin_tool_window(tool.hwnd());
  bn::skin::skin_control(tool[kPages].hwnd());
  // The world clocks' group is a white panel in the skin's frame: its labels, skinned next,
  // lie on that white (a group the skin does not know shows them on the window's frame).
  bn::skin::skin_container(tool[kWorldClockGroup].hwnd(), 1, kWhite);
  for (const char* label : kSkinnedLabels) bn::skin::skin_control(tool[label].hwnd());
  place_gap_edits(tool);

  // Read once for all the fields below, so they agree even if a second or midnight passes
  // meanwhile.
  const text::DateTime t = now();
  const text::DateTime today = text::date_only(t);
  tool[kLunarCalendar].set_date(today);
  tool[kSolarDateBox].set_date(today);
  tool[kLunarDateBox].set_date(today);
  set_time_boxes(tool, t, kSolarHour, kSolarMinute, kSolarSecond);
  set_time_boxes(tool, t, kLunarHour, kLunarMinute, kLunarSecond);

  // Starting values for the tasks; nothing is armed by them. A tool opened at 14:30 proposes 15:30
  // for the event and 14:40 for the shutdown.
  tool[kRestStart].set_text(text::format_date_time(t));
  tool[kFreezeTime].set_text(text::format_date_time(t));
  tool[kEventTime].set_text(text::format_date_time(text::add_minutes(t, 60)));
  tool[kShutdownTime].set_text(text::format_date_time(text::add_minutes(t, 10)));
  tool[kEditDateBox].set_date(today);

  fill_lunar_essay(tool);
  fill_solar_essay(tool);
  layout_calendar_tab(tool);
  update_calendar_card(tool);
  start_clock_page(tool);  // live mode on
}

void close_calendar_tool(Form& tool, Form& main) {
  // Shown before the tool is hidden, so one of the program's windows stays on screen throughout.
  if (main.exists()) main.show();
  tool.hide();
}

// Starts by clearing away the card whatever the page, then lets the chosen page bring back what it
// needs. A page added later therefore begins without the card's panel and labels.
void layout_calendar_tab(Form& tool) {
  tool[kCardPanel].set_visible(false);
  // The labels are removed by shrinking, not by hiding, so whoever wants them back must place them
  // again.
  for (const char* label : kCardLabels) place(tool[label], kShrunkLabel);
  Component& pages = tool[kPages];
  const int page = pages.page();
  switch (page) {
    case kLunarPage:
      // Coming back to this page shows the calendar, even if its essay was open when the page was
      // left; the next page does likewise.
      tool[kLunarEssay].set_visible(false);
      tool[kLunarCalendar].set_visible(true);
      break;
    case kSolarPage:
      tool[kSolarEssay].set_visible(false);
      tool[kSolarNumberEdit].set_visible(true);
      tool[kSolarMonthCombo].set_visible(true);
      break;
    case kCardPage:
      tool[kCardPanel].set_visible(true);
      for (std::size_t i = 0; i < 6; ++i) place(tool[kCardLabels[i]], card_label_places()[i]);
      break;
    case kClockPage:  // an unfinished edit ends here as 取消时间修改 ends it
      cancel_time_edit(tool);
      break;
    default:
      break;
  }
  const TabLayout layout = tab_layout(page);
  place(pages, layout.page_control);
  // Only the size changes; the window stays where the user has put it.
  tool.move(tool.left(), tool.top(), layout.window_width, layout.window_height);
}

// Index 3, the time of day, is left out because clock_tick writes it.
void update_calendar_card(Form& tool) {
  const CalendarCard card = calendar_card(now());
  tool[kCardLabels[0]].set_text(card.year_month);
  tool[kCardLabels[1]].set_text(card.day);
  tool[kCardLabels[2]].set_text(card.weekday);
  tool[kCardLabels[4]].set_text(card.lunar);
  tool[kCardLabels[5]].set_text(card.pillars);
  tool[kCardLabels[1]].set_text_colour(card.day_colour);
  tool[kCardLabels[2]].set_text_colour(card.weekday_colour);
}

// Panel and card exclude each other, and the time label goes with the card. The lines at the end
// are refreshed in both directions, so the texts are current whichever view is shown.
void toggle_pillars_panel(Form& tool) {
  Component& panel = tool[kPillarsPanel];
  if (panel.visible()) {
    panel.set_visible(false);
    tool[kCardPanel].set_visible(true);
    place(tool[kCardLabels[3]], card_label_places()[3]);
  } else {
    panel.set_visible(true);
    tool[kCardPanel].set_visible(false);
    place(tool[kCardLabels[3]], kShrunkLabel);
    tool[kTermList].set_visible(false);
  }
  place(panel, kPillarsPanelPlace);
  // This line follows the day selected in the lunar calendar, whereas the two pillar lines below
  // use their own date and time boxes.
  tool[kLunarDateLabel].set_text(lunar_date_line(tool[kLunarCalendar].date()));
  show_four_pillars(tool);
  show_lunar_pillars(tool);
}

void show_calendar_card(Form& tool) {
  place(tool[kCardPanel], kCardPanelPlace);
  tool[kCardPanel].set_visible(true);
  place(tool[kCardLabels[3]], card_label_places()[3]);
  tool[kPillarsPanel].set_visible(false);
  tool[kTermList].set_visible(false);
}

// Each click flips the list's visibility and rebuilds its rows, clearing them first so they do not
// pile up. The year is the Gregorian one of the day selected in the lunar calendar, not the
// current year.
void list_solar_terms(Form& tool) {
  Component& list = tool[kTermList];
  place(list, kTermListPlace);
  list.clear_items();
  tool[kPillarsPanel].set_visible(false);
  list.set_visible(!list.visible());
  for (const std::string& row : solar_term_rows(text::year_of(tool[kLunarCalendar].date()))) list.add_item(row);
}

void show_four_pillars(Form& tool) {
  tool[kSolarPillars].set_text(pillars_text(tool[kSolarDateBox].date(), tool[kSolarHour].text(),
                                            tool[kSolarMinute].text(), tool[kSolarSecond].text()));
}

void show_lunar_pillars(Form& tool) {
  tool[kLunarPillars].set_text(pillars_text(tool[kLunarDateBox].date(), tool[kLunarHour].text(),
                                            tool[kLunarMinute].text(), tool[kLunarSecond].text()));
}

void toggle_lunar_essay(Form& tool) {
  Component& calendar = tool[kLunarCalendar];
  Component& essay = tool[kLunarEssay];
  essay.move(calendar.left(), calendar.top(), calendar.width(), calendar.height());
  // Read once before anything changes; asking again after set_visible would give the new state and
  // leave both controls shown or both hidden.
  const bool show_essay = !essay.visible();
  essay.set_visible(show_essay);
  calendar.set_visible(!show_essay);
}

void toggle_solar_essay(Form& tool) {
  // Lasts until the next tick of the card timer, when update_calendar_card writes the year and
  // month without the 公元 prefix.
  tool[kCardLabels[0]].set_text(era_year_month(now()));
  Component& calendar = tool[kSolarCalendar];
  Component& essay = tool[kSolarEssay];
  essay.move(calendar.left(), calendar.top(), calendar.width(), calendar.height());
  const bool show_essay = !essay.visible();
  essay.set_visible(show_essay);
  // The number edit and the month combo give way to the essay; the calendar itself stays visible
  // beneath it.
  tool[kSolarNumberEdit].set_visible(!show_essay);
  tool[kSolarMonthCombo].set_visible(!show_essay);
}

void show_today_lunar(Form& tool) {
  // The calendar comes back from under its essay, as 公历's 今天 does.
  tool[kLunarEssay].set_visible(false);
  tool[kLunarCalendar].set_visible(true);
  tool[kLunarCalendar].set_date(text::date_only(now()));
}

void show_today_solar(Form& tool) {
  tool[kSolarEssay].set_visible(false);
  tool[kSolarNumberEdit].set_visible(true);
  tool[kSolarMonthCombo].set_visible(true);
  tool[kSolarCalendar].set_date(text::date_only(now()));
}

void set_lunar_view(Form& tool) {
  bn::lunar::set_month_calendar_view(tool[kLunarCalendar].hwnd(), 0);
  InvalidateRect(tool[kLunarCalendar].hwnd(), nullptr, FALSE);
}

// Acts on the lunar calendar too: both radios switch the view of that one control, 0 for the lunar
// view and 1 for this one. InvalidateRect asks for a repaint without erasing the background first.
void set_solar_view(Form& tool) {
  bn::lunar::set_month_calendar_view(tool[kLunarCalendar].hwnd(), 1);
  InvalidateRect(tool[kLunarCalendar].hwnd(), nullptr, FALSE);
}

void fill_lunar_essay(Form& tool) {
  Component& essay = tool[kLunarEssay];
  // Emptied first because append_text adds to what is there; a second fill would otherwise double
  // the essay.
  essay.set_text("");
  essay.append_text(lunar_essay());
  essay.set_caret(1);
}

void fill_solar_essay(Form& tool) {
  Component& essay = tool[kSolarEssay];
  essay.set_text("");
  essay.append_text(solar_essay());
  essay.set_caret(1);
}

}  // namespace bn::calendar_tool
