// The calendar tool's window "农历时钟工具": its form and the names of the components the code
// touches, each spelt once here. Windows build.
#pragma once

#include "platform/forms/forms.h"

namespace bn::calendar_tool {

namespace names {
// Also the parent name that on_page and at_given write into components, so both sides follow a
// change made here.
inline constexpr const char* kPages = "万年历选择夹";
// 农历
inline constexpr const char* kLunarCalendar = "农历月历1";
// The text inside the name says 公历, but this button stands on the lunar page and is captioned
// 农历说明.
inline constexpr const char* kLunarEssayButton = "按钮公历说明";
inline constexpr const char* kSolarViewRadio = "单选框1";
inline constexpr const char* kLunarViewRadio = "单选框2";
inline constexpr const char* kLunarEssay = "编辑框农历";
inline constexpr const char* kLunarTodayButton = "按钮2";
// 公历
inline constexpr const char* kSolarCalendar = "月历1";
inline constexpr const char* kSolarEssayButton = "按钮4";
inline constexpr const char* kSolarEssay = "编辑框公历";
inline constexpr const char* kSolarTodayButton = "按钮5";
inline constexpr const char* kSolarNumberEdit = "编辑框1";
inline constexpr const char* kSolarMonthCombo = "组合框2";
// 日历牌
inline constexpr const char* kCardPanel = "图片框4";
// The index ties each label to its place and to its font in card_page, so reordering the names
// changes how each label looks.
inline constexpr const char* kCardLabels[6] = {"透明标签1", "透明标签2", "透明标签3", "透明标签4", "透明标签5", "透明标签6"};
inline constexpr const char* kCardTimer = "时钟2";
inline constexpr const char* kRefreshButton = "按钮10";
inline constexpr const char* kPillarsButton = "按钮8";
inline constexpr const char* kTermsButton = "按钮7";
inline constexpr const char* kPillarsPanel = "图片框5";
inline constexpr const char* kSolarDateBox = "公历日期框";
inline constexpr const char* kSolarHour = "公历时编辑框";
inline constexpr const char* kSolarMinute = "公历分编辑框";
inline constexpr const char* kSolarSecond = "公历秒编辑框";
inline constexpr const char* kSolarPillars = "公历柱编辑框";
inline constexpr const char* kLunarDateLabel = "透明标签11";
inline constexpr const char* kLunarDateBox = "农历日期框1";
// This and the next two names say 公历, yet they are the time edits of the lunar half of the pillars
// panel.
inline constexpr const char* kLunarHour = "公历时1";
inline constexpr const char* kLunarMinute = "公历分1";
inline constexpr const char* kLunarSecond = "公历秒1";
inline constexpr const char* kLunarPillars = "立春编辑框3";
inline constexpr const char* kTermList = "选择列表框1";
// 时间
inline constexpr const char* kClockTimer = "时钟1";
inline constexpr const char* kClockBoard = "画板1";
inline constexpr const char* kEditTimeButton = "按钮11";
inline constexpr const char* kCancelTimeButton = "按钮1";
inline constexpr const char* kConfirmTimeButton = "按钮9";
// This and the three names after it differ from kSolarDateBox, kSolarHour, kSolarMinute and
// kSolarSecond only by the final 1. Those belong to the pillars panel, these to the clock page.
inline constexpr const char* kEditDateBox = "公历日期框1";
inline constexpr const char* kEditHour = "公历时编辑框1";
inline constexpr const char* kEditMinute = "公历分编辑框1";
inline constexpr const char* kEditSecond = "公历秒编辑框1";
inline constexpr const char* kWorldClockGroup = "分组框2";
inline constexpr const char* kBeijingClock = "标签5";
inline constexpr const char* kLondonClock = "标签6";
inline constexpr const char* kSeattleClock = "标签7";
// The numbering does not follow the screen: this label is in the third row, above kSeattleClock.
inline constexpr const char* kNewYorkClock = "标签10";
// 事务
inline constexpr const char* kRestStart = "编辑框2";
inline constexpr const char* kRestMinutes = "编辑框3";
inline constexpr const char* kEventTime = "编辑框4";
// The one task edit outside kGapEdits; it has a row of its own with a fixed place.
inline constexpr const char* kEventText = "编辑框5";
inline constexpr const char* kShutdownTime = "编辑框6";
inline constexpr const char* kFreezeTime = "编辑框7";
inline constexpr const char* kRestCheck = "选择框1";
inline constexpr const char* kEventCheck = "选择框2";
inline constexpr const char* kShutdownCheck = "选择框3";
inline constexpr const char* kFreezeCheck = "选择框4";
inline constexpr const char* kRestBar = "进度条1";
inline constexpr const char* kEventBar = "进度条2";
inline constexpr const char* kShutdownBar = "进度条3";
inline constexpr const char* kArmButton = "按钮3";
inline constexpr const char* kCancelTasksButton = "按钮6";
// The plain labels, skinned at creation in this order.
inline constexpr const char* kSkinnedLabels[12] = {"标签1", "标签2", "标签3", "标签4", "标签5", "标签6",
                                                   "标签7", "标签10", "标签11", "标签12", "标签13", "标签15"};
}  // namespace names

// An edit that sits in the gap of a caption label's text: after `prefix`, across `gap_blanks` blanks.
struct GapEdit {
  // Has to equal the name of an edit, as tasks_page creates one edit from each entry.
  const char* edit;
  const char* label;
  // Must repeat the caption from its first character up to the gap, including any earlier gap: the
  // second entry holds the 28 blanks of the first gap.
  const char* prefix;
  // Counts blank characters, not pixels.
  int gap_blanks;
};
// The first two entries share one label because its caption has two gaps, 28 blanks for the start
// and 5 for the minutes. Adding an entry also adds an edit to the tasks page.
inline constexpr GapEdit kGapEdits[] = {
    {"编辑框2", "标签11", "自", 28},
    {"编辑框3", "标签11", "自                            起，每隔", 5},
    {"编辑框4", "标签12", "在", 28},
    {"编辑框6", "标签13", "至", 28},
    {"编辑框7", "标签15", "将时间一直固定在:", 28},
};

// Returns one shared, constant definition, so callers need neither copy nor free it.
const bn::forms::FormDef& calendar_form_def();

}  // namespace bn::calendar_tool
