/*
 * Builds the description of a tabbed calendar window as one flat list of components, where nesting
 * is given by a parent's name and the tab by a page number. Small helpers take a partly filled
 * component by value, add its parent, page or place and return it for appending, and one function
 * per tab appends to the same list. A parent goes into the list before its children, starting with
 * the page control. The list is built on the first request and then shared as constant data.
 */
#include "calendar_tool/calendar_form.h"

#include <string_view>

#include "calendar_tool/clock_window.h"
#include "calendar_tool/tab_layout.h"
#include "platform/lunar/controls.h"

namespace bn::calendar_tool {
namespace {

using bn::forms::ComponentDef;
using bn::forms::FormDef;
using bn::forms::Kind;
namespace style = bn::forms::style;
using namespace names;

// RGB puts red in the low byte, so this value is 0x00F0FAFF, not 0x00FFFAF0.
constexpr COLORREF kCardBack = RGB(255, 250, 240);
// Used for the pillars panel and for both halves inside it, so the strip left between the halves
// does not stand out.
constexpr COLORREF kPanelBack = RGB(240, 244, 250);

// The page control's children are placed in its own coordinates: below the tab row.
constexpr int kTabRowHeight = 24;

// Takes y as measured from below the tab row and turns it into the page control's coordinates: y =
// 4 becomes 28, while x stays as it is. Use it once, and for direct children of the page control;
// a second pass would add the 24 again.
ComponentDef on_page(int page, ComponentDef c) {
  c.parent = kPages;
  c.page = page;
  c.y += kTabRowHeight;
  return c;
}

// A child at a place given in the page control's coordinates (the tab row included).
ComponentDef at_given(int page, const Place& p, ComponentDef c) {
  // Adds no kTabRowHeight, because the place already counts the tab row; sending the result
  // through on_page would push it 24 too low. Any position or size set by the caller is
  // overwritten.
  c.parent = kPages;
  c.page = page;
  c.x = p.left;
  c.y = p.top;
  c.w = p.width;
  c.h = p.height;
  return c;
}

// For components nested deeper than the page control. x and y are kept as given, relative to the
// parent, and page keeps its default, since the tab is already settled by the ancestor that
// on_page or at_given placed.
ComponentDef in(const char* parent, ComponentDef c) {
  c.parent = parent;
  return c;
}

// Sets the geometry and leaves parent and page alone, so it can be combined with `in` for the
// card's labels or used by itself for the page control, which has no parent.
ComponentDef at(const Place& p, ComponentDef c) {
  c.x = p.left;
  c.y = p.top;
  c.w = p.width;
  c.h = p.height;
  return c;
}

// The calendar and the essay share one rectangle, and the essay starts hidden, so the calendar
// shows first. Change the place or size of both together, or one will no longer cover the other's
// area.
void lunar_page(std::vector<ComponentDef>& c) {
  c.push_back(on_page(kLunarPage, {.name = kLunarCalendar, .kind = Kind::Custom, .x = 4, .y = 4, .w = 364, .h = 256,
                                   .class_name = bn::lunar::kLunarMonthCalendarClass}));
  c.push_back(on_page(kLunarPage, {.name = kLunarEssay, .kind = Kind::Edit, .x = 4, .y = 4, .w = 364, .h = 256,
                                   .style = style::hidden | style::multi_line | style::read_only | style::vscroll}));
  c.push_back(on_page(kLunarPage, {.name = kLunarEssayButton, .kind = Kind::Button, .x = 4, .y = 266, .w = 76,
                                   .h = 26, .text = "农历说明"}));
  // As with WS_GROUP in Win32, the group style on the first radio button alone ties the two
  // together, so keep them next to each other and in this order. The lunar view is the one checked
  // at the start.
  c.push_back(on_page(kLunarPage, {.name = kSolarViewRadio, .kind = Kind::RadioButton, .x = 96, .y = 270, .w = 80,
                                   .h = 18, .text = "公历视图", .style = style::group}));
  c.push_back(on_page(kLunarPage, {.name = kLunarViewRadio, .kind = Kind::RadioButton, .x = 184, .y = 270, .w = 80,
                                   .h = 18, .text = "农历视图", .style = style::checked}));
  c.push_back(on_page(kLunarPage, {.name = kLunarTodayButton, .kind = Kind::Button, .x = 292, .y = 266, .w = 76,
                                   .h = 26, .text = "今天"}));
}

// Uses the same overlay of calendar and hidden essay as the lunar page. The column of controls at
// x = 200 starts 6 past their right edge, 4 + 190 = 194, so widening them means moving the column.
void solar_page(std::vector<ComponentDef>& c) {
  c.push_back(on_page(kSolarPage, {.name = kSolarCalendar, .kind = Kind::MonthCalendar, .x = 4, .y = 4, .w = 190,
                                   .h = 182}));
  c.push_back(on_page(kSolarPage, {.name = kSolarEssay, .kind = Kind::Edit, .x = 4, .y = 4, .w = 190, .h = 182,
                                   .style = style::hidden | style::multi_line | style::read_only | style::vscroll}));
  c.push_back(on_page(kSolarPage, {.name = kSolarEssayButton, .kind = Kind::Button, .x = 200, .y = 4, .w = 76,
                                   .h = 26, .text = "公历说明"}));
  c.push_back(on_page(kSolarPage, {.name = kSolarTodayButton, .kind = Kind::Button, .x = 200, .y = 36, .w = 76,
                                   .h = 26, .text = "今天"}));
  c.push_back(on_page(kSolarPage, {.name = kSolarNumberEdit, .kind = Kind::Edit, .x = 200, .y = 72, .w = 76, .h = 20,
                                   .text = "N"}));
  // Items are separated by newlines, and the initial text repeats the first of them. As with a
  // Win32 combo box, the height of 120 takes in the dropped list, not just the closed box.
  c.push_back(on_page(kSolarPage, {.name = kSolarMonthCombo, .kind = Kind::ComboBox, .x = 200, .y = 100, .w = 76,
                                   .h = 120, .text = "一月", .items = "一月\n二月\n三月\n四月"}));
}

// A caption, a box and the pillars line of one half of the pillars panel.
void pillars_half(std::vector<ComponentDef>& c, const char* panel, const char* names_[7], const char* date_caption,
                  const char* time_caption, const char* pillars_caption, ComponentDef date_box) {
  // The order of names_ is fixed: 0 the date caption, 1 the time caption, 2 to 4 the hour, minute
  // and second edits, 5 the pillars caption, 6 the pillars edit. A name in the wrong slot still
  // compiles but labels the wrong control.
  c.push_back(in(panel, {.name = names_[0], .kind = Kind::TransparentLabel, .x = 4, .y = 6, .w = 62, .h = 16,
                         .text = date_caption}));
  // The caller supplies the name, kind and class, which is how one half gets a plain date box and
  // the other a custom one. Parent and place are set here on the local copy, replacing whatever
  // was passed.
  date_box.parent = panel;
  date_box.x = 66, date_box.y = 3, date_box.w = 112, date_box.h = 21;
  c.push_back(date_box);
  c.push_back(in(panel, {.name = names_[1], .kind = Kind::TransparentLabel, .x = 4, .y = 32, .w = 62, .h = 16,
                         .text = time_caption}));
  // The edits start at x = 66, 104 and 142; the last ends at 176, just inside the 181-wide half.
  for (int i = 0; i < 3; ++i)
    c.push_back(in(panel, {.name = names_[2 + i], .kind = Kind::Edit, .x = 66 + i * 38, .y = 29, .w = 34, .h = 20}));
  c.push_back(in(panel, {.name = names_[5], .kind = Kind::TransparentLabel, .x = 4, .y = 56, .w = 170, .h = 16,
                         .text = pillars_caption}));
  c.push_back(in(panel, {.name = names_[6], .kind = Kind::Edit, .x = 4, .y = 76, .w = 174, .h = 20,
                         .style = style::read_only}));
}

// Three areas take their places from the layout header: the card, the pillars panel and the term
// list. Only the card starts visible; the other two carry the hidden style.
void card_page(std::vector<ComponentDef>& c) {
  c.push_back(on_page(kCardPage, {.name = kRefreshButton, .kind = Kind::Button, .x = 36, .y = 240, .w = 56, .h = 22,
                                  .text = "刷新 "}));
  c.push_back(on_page(kCardPage, {.name = kPillarsButton, .kind = Kind::Button, .x = 100, .y = 240, .w = 56, .h = 22,
                                  .text = "四柱 "}));
  c.push_back(on_page(kCardPage, {.name = kTermsButton, .kind = Kind::Button, .x = 164, .y = 240, .w = 56, .h = 22,
                                  .text = "节气 "}));
  c.push_back(at_given(kCardPage, kCardPanelPlace, {.name = kCardPanel, .kind = Kind::PictureBox,
                                                      .style = style::border, .back_colour = kCardBack}));
  // The card's labels, at their places (the layout shrinks them off the card page).
  struct Look {
    int size;
    unsigned style;
  };
  // Entry i goes with kCardLabels[i] and card_label_places()[i], so all three must keep the same
  // order and have at least the six entries the loop reads.
  constexpr Look kLooks[6] = {{14, style::centre | style::bold}, {40, style::centre | style::bold},
                              {14, style::centre},               {12, style::centre},
                              {10, style::centre},               {9, style::centre}};
  for (std::size_t i = 0; i < 6; ++i)
    c.push_back(in(kCardPanel, at(card_label_places()[i], {.name = kCardLabels[i], .kind = Kind::TransparentLabel,
                                                           .style = kLooks[i].style, .font_size = kLooks[i].size})));
  c.push_back(in(kCardPanel, {.name = kCardTimer, .kind = Kind::Timer, .value = 60'000}));

  // The hidden style is needed on this panel alone: child windows do not show while their parent
  // is hidden, so the halves and their controls carry no such style.
  c.push_back(at_given(kCardPage, kPillarsPanelPlace, {.name = kPillarsPanel, .kind = Kind::PictureBox,
                                                       .style = style::hidden | style::border,
                                                       .back_colour = kPanelBack}));
  c.push_back(in(kPillarsPanel, {.name = "图片框7", .kind = Kind::PictureBox, .x = 0, .y = 0, .w = 181, .h = 104,
                                 .back_colour = kPanelBack}));
  // The first half ends at y = 104 and this one starts at 106, which leaves a strip of 2. Its
  // bottom, 106 + 104 = 210, is the height the panel must hold.
  c.push_back(in(kPillarsPanel, {.name = "图片框8", .kind = Kind::PictureBox, .x = 0, .y = 106, .w = 181, .h = 104,
                                 .back_colour = kPanelBack}));
  // Listed in the slot order pillars_half reads. The literal names are captions, while the
  // controls meant to be reached from code use constants.
  const char* solar[7] = {"透明标签7", "透明标签8", kSolarHour, kSolarMinute, kSolarSecond, "透明标签9", kSolarPillars};
  pillars_half(c, "图片框7", solar, "公历日期:", "公历时间:", "公历换算四柱为:",
               {.name = kSolarDateBox, .kind = Kind::DateBox});
  // Here the date caption has a constant too, unlike its counterpart in the solar half.
  const char* lunar[7] = {kLunarDateLabel, "透明标签12", kLunarHour, kLunarMinute, kLunarSecond, "透明标签13",
                          kLunarPillars};
  pillars_half(c, "图片框8", lunar, "农历日期:", "农历时间:", "农历换算四柱为:",
               {.name = kLunarDateBox, .kind = Kind::Custom, .class_name = bn::lunar::kLunarDateBoxClass});
  c.push_back(at_given(kCardPage, kTermListPlace, {.name = kTermList, .kind = Kind::CheckListBox,
                                                   .style = style::hidden | style::vscroll}));
}

// Mixes two coordinate origins: the controls passed through on_page count from below the tab row,
// while the clock labels count from the corner of their group box.
void clock_page(std::vector<ComponentDef>& c) {
  c.push_back(on_page(kClockPage, {.name = kClockBoard, .kind = Kind::DrawingBoard, .x = 8, .y = 8, .w = 160,
                                   .h = 160, .back_colour = RGB(255, 255, 255), .picture = clock_face_jpeg()}));
  c.push_back(on_page(kClockPage, {.name = kWorldClockGroup, .kind = Kind::GroupBox, .x = 178, .y = 2, .w = 222, .h = 150}));
  struct Row {
    const char *caption_name, *caption, *value_name;
  };
  // The value names repeat kBeijingClock, kLondonClock, kNewYorkClock and kSeattleClock as
  // literals, in that order, so renaming one means changing both places. All eight names also
  // stand in kSkinnedLabels.
  constexpr Row kRows[4] = {{"标签1", "中国北京标准时间:", "标签5"},
                            {"标签2", "英国伦敦标准时间:", "标签6"},
                            {"标签4", "美国纽约标准时间:", "标签10"},
                            {"标签3", "西雅图标准时间:", "标签7"}};
  // Each row is 32 high, with the value directly under its caption: for i = 3 the caption is at y
  // = 114 and the value at 129, ending at 144 inside the group's 150. A fifth row would need a
  // taller group.
  for (int i = 0; i < 4; ++i) {
    c.push_back(in(kWorldClockGroup, {.name = kRows[i].caption_name, .kind = Kind::Label, .x = 8, .y = 18 + i * 32, .w = 206,
                               .h = 15, .text = kRows[i].caption}));
    c.push_back(in(kWorldClockGroup, {.name = kRows[i].value_name, .kind = Kind::Label, .x = 8, .y = 33 + i * 32, .w = 206,
                               .h = 15}));
  }
  // With the drop_list style the text cannot be typed, so the initial text has to match one of the
  // items exactly; it repeats the first.
  c.push_back(on_page(kClockPage, {.name = "组合框1", .kind = Kind::ComboBox, .x = 178, .y = 158, .w = 222, .h = 120,
                                   .text = "(GMT+08:00)北京，重庆，香港特别行政区，乌鲁木齐",
                                   .style = style::drop_list,
                                   .items = "(GMT+08:00)北京，重庆，香港特别行政区，乌鲁木齐\n(GMT-12:00) 日界线西\n"
                                            "(GMT-11:00) 中途岛，萨摩亚群岛\n(GMT-10:00) 夏威夷"}));
  c.push_back(on_page(kClockPage, {.name = "透明标签14", .kind = Kind::TransparentLabel, .x = 8, .y = 184, .w = 92,
                                   .h = 16, .text = "修改公历日期:"}));
  // The date box starts disabled, the three time edits below read-only, and the cancel and confirm
  // buttons disabled, so the edit button is the one way in at the start. Keep these initial states
  // in step.
  c.push_back(on_page(kClockPage, {.name = kEditDateBox, .kind = Kind::DateBox, .x = 100, .y = 181, .w = 130, .h = 21,
                                   .style = style::disabled}));
  c.push_back(on_page(kClockPage, {.name = "透明标签15", .kind = Kind::TransparentLabel, .x = 8, .y = 210, .w = 92,
                                   .h = 16, .text = "公历时间:"}));
  const char* edits[3] = {kEditHour, kEditMinute, kEditSecond};
  for (int i = 0; i < 3; ++i)
    c.push_back(on_page(kClockPage, {.name = edits[i], .kind = Kind::Edit, .x = 100 + i * 44, .y = 207, .w = 40,
                                     .h = 20, .style = style::read_only}));
  c.push_back(on_page(kClockPage, {.name = "透明标签16", .kind = Kind::TransparentLabel, .x = 8, .y = 234, .w = 392,
                                   .h = 16, .text = "注意:本项修改为立即修改系统日期和时间!"}));
  c.push_back(on_page(kClockPage, {.name = kEditTimeButton, .kind = Kind::Button, .x = 8, .y = 256, .w = 100, .h = 26,
                                   .text = "修改时间"}));
  c.push_back(on_page(kClockPage, {.name = kCancelTimeButton, .kind = Kind::Button, .x = 116, .y = 256, .w = 110,
                                   .h = 26, .text = "取消时间修改", .style = style::disabled}));
  c.push_back(on_page(kClockPage, {.name = kConfirmTimeButton, .kind = Kind::Button, .x = 234, .y = 256, .w = 110,
                                   .h = 26, .text = "确认时间修改", .style = style::disabled}));
}

// The gap edits are added without x or y, and only kRestMinutes gets a starting text, "50". It is
// found through a string_view so that the characters are compared; comparing the two pointers
// would not be reliable for equal literals.
void tasks_page(std::vector<ComponentDef>& c) {
  struct Task {
    const char *check, *check_text, *label, *caption;
    int y;
  };
  // The runs of blanks in the captions are room for edits, and kGapEdits repeats the same prefixes
  // and counts. Change a caption and its entry there together.
  constexpr Task kTasks[4] = {
      {kRestCheck, "定时提醒保护视力", "标签11", "自                            起，每隔     分钟提醒一次。", 4},
      {kEventCheck, "定时提醒事务处理", "标签12", "在                            时间到时，提醒内容为：", 60},
      {kShutdownCheck, "定时关机", "标签13", "至                            时，立即关闭计算机。", 140},
      {kFreezeCheck, "时间定身法", "标签15", "将时间一直固定在:                            不变!", 196},
  };
  // The label sits 22 below its check box, so y = 60 gives a label from 82 to 98. The event text
  // at 102 and the bars are placed by hand below the labels and do not follow a changed y.
  for (const Task& t : kTasks) {
    c.push_back(on_page(kTasksPage, {.name = t.check, .kind = Kind::CheckBox, .x = 8, .y = t.y, .w = 200, .h = 18,
                                     .text = t.check_text}));
    c.push_back(on_page(kTasksPage, {.name = t.label, .kind = Kind::Label, .x = 8, .y = t.y + 22, .w = 364, .h = 16,
                                     .text = t.caption}));
  }
  // The edits on the captions' gaps are placed when the window is made (see kGapEdits).
  for (const GapEdit& g : kGapEdits)
    c.push_back(on_page(kTasksPage, {.name = g.edit, .kind = Kind::Edit, .w = 100, .h = 20,
                                     .text = std::string_view(g.edit) == kRestMinutes ? "50" : ""}));
  c.push_back(on_page(kTasksPage, {.name = kRestBar, .kind = Kind::ProgressBar, .x = 8, .y = 44, .w = 364, .h = 10}));
  c.push_back(on_page(kTasksPage, {.name = kEventText, .kind = Kind::Edit, .x = 8, .y = 102, .w = 364, .h = 20,
                                   .text = "现在有一件重要的事情要办!"}));
  c.push_back(on_page(kTasksPage, {.name = kEventBar, .kind = Kind::ProgressBar, .x = 8, .y = 126, .w = 364, .h = 10}));
  c.push_back(on_page(kTasksPage, {.name = kShutdownBar, .kind = Kind::ProgressBar, .x = 8, .y = 182, .w = 364, .h = 10}));
  c.push_back(on_page(kTasksPage, {.name = kArmButton, .kind = Kind::Button, .x = 40, .y = 238, .w = 140, .h = 22,
                                   .text = "开始执行设定事务"}));
  c.push_back(on_page(kTasksPage, {.name = kCancelTasksButton, .kind = Kind::Button, .x = 200, .y = 238, .w = 140, .h = 22,
                                   .text = "取消所有执行事务"}));
}

FormDef build() {
  FormDef f{.name = "农历时钟工具", .caption = "农历时钟工具", .width = 433, .height = 393, .components = {}};
  auto& c = f.components;
  // The page control starts with the place that the layout gives for the lunar page.
  const Place pages = tab_layout(kLunarPage).page_control;
  // Must come first, since the pages' components name it as their parent. The tab titles follow
  // the same order as the five page functions called below.
  c.push_back(at(pages, {.name = kPages, .kind = Kind::PageControl, .items = "农历\n公历\n日历牌\n时间\n事务"}));
  lunar_page(c);
  solar_page(c);
  card_page(c);
  clock_page(c);
  tasks_page(c);
  // Has no parent or page, so it belongs to the form itself rather than to a tab, unlike the
  // card's timer.
  c.push_back({.name = kClockTimer, .kind = Kind::Timer, .value = 1'000});
  return f;
}

}  // namespace

// Builds the form on the first call and returns the same object afterwards. The language makes
// that first build safe against concurrent callers, and the reference stays valid until static
// objects are destroyed at exit.
const FormDef& calendar_form_def() {
  static const FormDef def = build();
  return def;
}

}  // namespace bn::calendar_tool
