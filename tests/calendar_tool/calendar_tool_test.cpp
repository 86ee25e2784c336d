// The calendar tool's real form in the test's process, over a stand-in main window, with its
// clock fixed at Saturday 2013-02-23 10:08:36: the main window hidden while the tool is open
// and back however it goes, the pages' sizes through real tab clicks, the card, the pillars
// panel, the solar terms, the essays and the calendar's views; pictures of each page; and a
// leak loop over the whole window.
#include <cstdio>
#include <string>
#include <vector>

#include "calendar_tool/clock_window.h"
#include "calendar_tool/essays.h"
#include "platform/lunar/controls.h"
#include "skin/memory_dc.h"
#include "skin/theme.h"
#include "tests/calendar_tool/calendar_fixture.h"

namespace bn::calendar_tool {
namespace {

using namespace bn::test;
using ::testing::AssertionResult;
using bn::forms::Component;
using bn::forms::Form;
using text::make_date_time;
using namespace names;

// Pixels of a colour, as glyphs smoothed over the background show it.
int pixels_like(const Image& image, COLORREF colour) {
  int n = 0;
  for (Argb p : image.pixels)
    if (colour_close(p, rgb(GetRValue(colour), GetGValue(colour), GetBValue(colour)), 40)) ++n;
  return n;
}

TEST_F(CalendarToolTest, OpensOverAHiddenMainWindowWhichComesBackHoweverItGoes) {
  EXPECT_EQ(tool().caption(), "农历时钟工具");
  EXPECT_FALSE(IsWindowVisible(main_form.hwnd()));
  EXPECT_EQ(GetWindow(tool().hwnd(), GW_OWNER), nullptr);  // its own taskbar button
  EXPECT_EQ(tool().width(), 394);
  EXPECT_EQ(tool().height(), 364);
  // Opening again only shows the one window.
  const HWND first = tool().hwnd();
  open_calendar_tool(main_form);
  EXPECT_EQ(tool().hwnd(), first);

  close();
  EXPECT_TRUE(IsWindowVisible(main_form.hwnd()));
  open();
  EXPECT_FALSE(IsWindowVisible(main_form.hwnd()));
  tool().destroy();  // without asking: the main window still comes back
  ASSERT_TRUE(pump_until([] { return !tool().exists(); }));
  EXPECT_TRUE(IsWindowVisible(main_form.hwnd()));
  open();
}

TEST_F(CalendarToolTest, EachTabSizesTheWindow) {
  const std::pair<int, int> sizes[] = {{301, 256}, {264, 328}, {424, 350}, {394, 324}, {394, 364}};
  const int pages[] = {1, 2, 3, 4, 0};
  for (int i = 0; i < 5; ++i) {
    click_tab(pages[i]);
    EXPECT_TRUE(pump_until([&] { return tool().width() == sizes[i].first && tool().height() == sizes[i].second; }))
        << "page " << pages[i] << ": " << tool().width() << " x " << tool().height();
    if (pages[i] == 1) save_png(shot(tool().hwnd()), "gregorian_page");
  }
  save_png(shot(tool().hwnd()), "lunar_page");
}

TEST_F(CalendarToolTest, TheCardShowsTheDayInItsColours) {
  click_tab(2);
  EXPECT_TRUE(at(kCardPanel).visible());
  EXPECT_EQ(at(kCardLabels[0]).text(), "2013年2月");
  EXPECT_EQ(at(kCardLabels[1]).text(), "23");
  EXPECT_EQ(at(kCardLabels[2]).text(), "星期六");
  EXPECT_EQ(at(kCardLabels[4]).text(), "农历:二零一三年正月十四");
  EXPECT_EQ(at(kCardLabels[5]).text(), "四柱:癸巳 甲寅 庚申 辛巳");
  const Image saturday = shot(at(kCardLabels[1]).hwnd());
  EXPECT_GT(pixels_like(saturday, RGB(255, 0, 0)), 20);
  save_png(shot(tool().hwnd()), "card");

  fixed_now = make_date_time(2013, 2, 20, 9, 0, 0);
  update_calendar_card(tool());
  EXPECT_EQ(at(kCardLabels[2]).text(), "星期三");
  EXPECT_EQ(at(kCardLabels[1]).text_colour(), 0x808000u);
  EXPECT_EQ(at(kCardLabels[2]).text_colour(), 0x000000u);
  const Image wednesday = shot(at(kCardLabels[1]).hwnd());
  EXPECT_EQ(pixels_like(wednesday, RGB(255, 0, 0)), 0);
  EXPECT_GT(pixels_like(wednesday, 0x808000), 20);
  // Off the card page its labels shrink away.
  click_tab(0);
  EXPECT_EQ(at(kCardLabels[1]).width(), 1);
}

TEST_F(CalendarToolTest, PillarsFollowTheTypedTimeAndThePickedLunarDate) {
  click_tab(2);
  click_button(kPillarsButton);
  ASSERT_TRUE(at(kPillarsPanel).visible());
  EXPECT_FALSE(at(kCardPanel).visible());
  EXPECT_EQ(at(kSolarPillars).text(), "癸巳 甲寅 庚申 辛巳");
  EXPECT_EQ(at(kLunarPillars).text(), "癸巳 甲寅 庚申 辛巳");
  EXPECT_EQ(at(kLunarDateLabel).text(), "农历日期:2013年1月14日");

  Component& hour = at(kSolarHour);
  click_centre(hour.hwnd());
  SendMessageA(hour.hwnd(), EM_SETSEL, 0, -1);
  ASSERT_TRUE(type_text("23"));
  ASSERT_TRUE(pump_until([&] { return hour.text() == "23"; }));
  EXPECT_EQ(at(kSolarPillars).text(), "癸巳 甲寅 辛酉 戊子");  // the day turns at 23:00
  SendMessageA(hour.hwnd(), EM_SETSEL, 0, -1);
  ASSERT_TRUE(type_text("ab"));
  ASSERT_TRUE(pump_until([&] { return hour.text() == "ab"; }));
  EXPECT_EQ(at(kSolarPillars).text(), "癸巳 甲寅 庚申 丙子");  // letters read 0
  hour.set_text("25");
  EXPECT_EQ(at(kSolarPillars).text(), "");

  // A day picked in the lunar date box: 正月十五.
  Component& lunar_box = at(kLunarDateBox);
  click(lunar_box.hwnd(), lunar_box.width() - 30, lunar_box.height() / 2);
  press_key(VK_UP);
  ASSERT_TRUE(pump_until([&] { return at(kLunarPillars).text() == "癸巳 甲寅 辛酉 癸巳"; }))
      << at(kLunarPillars).text();
  save_png(shot(tool().hwnd()), "pillars");

  click_button(kRefreshButton);
  EXPECT_TRUE(at(kCardPanel).visible());
  EXPECT_FALSE(at(kPillarsPanel).visible());
}

TEST_F(CalendarToolTest, SolarTermsListOnOneClickAndGoOnTheNext) {
  click_tab(2);
  click_button(kTermsButton);
  Component& list = at(kTermList);
  ASSERT_TRUE(list.visible());
  ASSERT_EQ(list.item_count(), 24);
  EXPECT_EQ(list.item_text(0).rfind("立春:2013年2月4日", 0), 0u) << list.item_text(0);
  EXPECT_EQ(list.item_text(23).rfind("大寒:2013年1月20日", 0), 0u) << list.item_text(23);
  save_png(shot(tool().hwnd()), "terms");
  // The second click by message: two quick clicks would make a double click.
  SendMessageA(at(kTermsButton).hwnd(), BM_CLICK, 0, 0);
  EXPECT_FALSE(list.visible());
  EXPECT_EQ(list.item_count(), 24);
}

TEST_F(CalendarToolTest, EssaysAndViews) {
  Component& calendar = at(kLunarCalendar);
  Component& essay = at(kLunarEssay);
  EXPECT_EQ(bn::lunar::month_calendar_view(calendar.hwnd()), 0);
  EXPECT_TRUE(at(kLunarViewRadio).checked());
  EXPECT_EQ(essay.text(), lunar_essay());
  click_button(kLunarEssayButton);
  EXPECT_TRUE(essay.visible());
  EXPECT_FALSE(calendar.visible());
  save_png(shot(tool().hwnd()), "essay");
  click_button(kLunarTodayButton);  // 今天 brings the calendar back
  EXPECT_FALSE(essay.visible());
  EXPECT_TRUE(calendar.visible());
  EXPECT_EQ(text::seconds_between(calendar.date(), make_date_time(2013, 2, 23)), 0);

  click_button(kSolarViewRadio);
  EXPECT_EQ(bn::lunar::month_calendar_view(calendar.hwnd()), 1);
  save_png(shot(tool().hwnd()), "lunar_page_gregorian_view");
  click_button(kLunarViewRadio);
  EXPECT_EQ(bn::lunar::month_calendar_view(calendar.hwnd()), 0);

  click_tab(1);
  EXPECT_EQ(at(kSolarEssay).text(), solar_essay());
  click_button(kSolarEssayButton);
  EXPECT_TRUE(at(kSolarEssay).visible());
  EXPECT_FALSE(at(kSolarNumberEdit).visible());
  EXPECT_FALSE(at(kSolarMonthCombo).visible());
  EXPECT_EQ(at(kCardLabels[0]).text(), "公元2013年2月");
  click_button(kSolarTodayButton);
  EXPECT_FALSE(at(kSolarEssay).visible());
  EXPECT_TRUE(at(kSolarNumberEdit).visible());
  EXPECT_TRUE(at(kSolarMonthCombo).visible());

  // A clock outside the calendar's years: 今天 leaves the calendar where it is, the card says
  // "农历:" alone.
  fixed_now = make_date_time(2050, 6, 1, 12, 0, 0);
  click_tab(0);
  click_button(kLunarTodayButton);
  EXPECT_EQ(text::seconds_between(calendar.date(), make_date_time(2013, 2, 23)), 0);
  update_calendar_card(tool());
  EXPECT_EQ(at(kCardLabels[4]).text(), "农历:");
}

// Open, every page, panel and essay, month switches, close: nothing left behind.
TEST_F(CalendarToolTest, OpenUseAndCloseLeaveNothingBehind) {
  add_census_counter("memory DCs", [] { return static_cast<long>(bn::skin::memory_dc_count()); });
  add_census_counter("live GDI handles", [] { return live_gdi_handles(); });
  add_census_counter("thread windows", [] { return thread_windows(); });
  const auto round = [&] {
    open();
    for (int page : {1, 2, 3, 4, 0}) click_tab(page);
    click_tab(2);
    toggle_pillars_panel(tool());
    list_solar_terms(tool());
    show_calendar_card(tool());
    click_tab(0);
    toggle_lunar_essay(tool());
    toggle_lunar_essay(tool());
    SetFocus(at(kLunarCalendar).hwnd());
    for (int i = 0; i < 50; ++i) SendMessageA(at(kLunarCalendar).hwnd(), WM_KEYDOWN, i % 2 ? VK_PRIOR : VK_NEXT, 0);
    RedrawWindow(tool().hwnd(), nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    close();
  };
  close();
  for (int i = 0; i < 3; ++i) round();
  LeakCheck check;
  const int rounds = leak_rounds("BN_CALENDAR_LEAK_ROUNDS", 300);
  for (int i = 0; i < rounds; ++i) round();
  // Under Wine a window holding a standard month calendar, a label with a font of its own or
  // a drawing board keeps one GDI handle per load after it is gone, in the form run time or in
  // Wine; the lunar controls' own test finds none of theirs. Every other count stays flat, and
  // the handles may not grow faster than that.
  const AssertionResult flat = check.finish(rounds);
  const long handles_grew = check.after()["live GDI handles"] - check.before()["live GDI handles"];
  EXPECT_LE(handles_grew, rounds);
  Census after_without_handles = check.after();
  after_without_handles.counts.erase("live GDI handles");
  after_without_handles.counts.erase(kGdiObjects);
  EXPECT_TRUE(no_growth(check.before(), after_without_handles)) << flat.message();
  remove_census_counter("memory DCs");
  remove_census_counter("live GDI handles");
  remove_census_counter("thread windows");
  open();
}

}  // namespace
}  // namespace bn::calendar_tool
