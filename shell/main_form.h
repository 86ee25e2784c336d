// The main window's form: the navigation picture box, the group of the baby's details and
// the naming options, and the page control with the pages of the naming modes, with the
// popup menus and save dialogs the pages use.
#pragma once

#include "platform/forms/forms.h"

namespace bn::shell {

const bn::forms::FormDef& main_form_def();

// Components of the first page's generation.
namespace first_page {
inline constexpr const char* kSurnameBox = "编辑框_姓1";
inline constexpr const char* kMale = "单选框选择男";
inline constexpr const char* kFemale = "单选框选择女";
inline constexpr const char* kLength = "组合框设置名字个数";
inline constexpr const char* kSecondLimit = "选择框第二个字";
inline constexpr const char* kSecondRow[5] = {"单选框金1", "单选框木1", "单选框水1", "单选框火1", "单选框土1"};
inline constexpr const char* kThirdLimit = "选择框第三个字";
inline constexpr const char* kThirdRow[5] = {"单选框金2", "单选框木2", "单选框水2", "单选框火2", "单选框土2"};
inline constexpr const char* kFixedChar = "选择框自定义名字";
inline constexpr const char* kFixedPosition = "组合框名字限定字位数";
inline constexpr const char* kFixedText = "编辑框限定字";
inline constexpr const char* kMinimum = "选择框自定义分数";
inline constexpr const char* kMinimumText = "编辑框分数";
inline constexpr const char* kGenerate = "按钮生成";
inline constexpr const char* kStop = "按钮停止";
inline constexpr const char* kResults = "超级列表框1";
inline constexpr const char* kPages = "高级选择夹1";
inline constexpr const char* kPoemText = "编辑框诗内容";
// The element buckets, in the order 金, 木, 水, 火, 土.
inline constexpr const char* kBuckets[5] = {"编辑框金", "编辑框木", "编辑框水", "编辑框火", "编辑框土"};
// The timers in the order 男二字, 男三字, 女二字, 女三字.
inline constexpr const char* kTimers[4] = {"时钟取2个字男名字", "时钟取3个字男名字", "时钟取2个字女名字",
                                           "时钟取3个字女名字"};
}  // namespace first_page

// Components the report's openers read.
namespace report_openers {
inline constexpr const char* kPages = "高级选择夹1";
inline constexpr const char* kResults = "超级列表框1";
inline constexpr const char* kPairList = "组合模式_超级列表框";
inline constexpr const char* kSavedList = "超级列表框3";
inline constexpr const char* kPoemList = "超级列表框诗词模式";
inline constexpr const char* kReportItem = "菜单名字评分";
inline constexpr const char* kSavedReportItem = "菜单查看评分";
// The eight-column lists: the name and the score.
inline constexpr int kNameColumn = 1;
inline constexpr int kScoreColumn = 7;
// The birth boxes: year, month, day, hour, minute.
inline constexpr const char* kBirthBoxes[5] = {"组合框年1", "组合框月1", "组合框日1", "组合框时1", "组合框分1"};
}  // namespace report_openers

// The result lists' popup menus, the side box and the export's dialogs.
namespace result_menus {
inline constexpr const char* kResultMenu = "右键菜单";
inline constexpr const char* kSavedMenu = "右键菜单1";
inline constexpr const char* kCopyItem = "菜单复制此名";
inline constexpr const char* kCollectItem = "菜单加入列表";
inline constexpr const char* kShowSavedItem = "菜单查看自选";
inline constexpr const char* kAddAllItem = "菜单全部加入";
inline constexpr const char* kDeleteItem = "菜单删除此名";
inline constexpr const char* kDeleteAllItem = "菜单删除全部";
inline constexpr const char* kSideBox = "编辑框1";
inline constexpr const char* kExportDialog = "通用对话框1";
inline constexpr const char* kSaveTextDialog = "通用对话框保存";
inline constexpr const char* kExportButton = "按钮导出";
// The title of the name column of the eight-column lists.
inline constexpr const char* kNameTitle = "名字";
}  // namespace result_menus

// Components of the poem page (诗词模式). The dynasty labels with their captions and the
// dynasty each looks up (the table says 先秦, found through "秦"; the label 随 stands for 隋).
namespace poem_page {
struct DynastyLabel {
  const char* name;
  const char* caption;
  const char* query;
};
inline constexpr DynastyLabel kDynastyLabels[14] = {
    {"透明标签_先秦", "1.先秦", "秦"},       {"透明标签_汉", "2.汉", "汉"},       {"透明标签_魏晋", "3.魏晋", "魏晋"},
    {"透明标签_南北朝", "4.南北朝", "南北朝"}, {"透明标签_随", "5.随", "隋"},       {"透明标签_唐", "6.唐", "唐"},
    {"透明标签_宋", "7.宋", "宋"},           {"透明标签_元", "8.元", "元"},       {"透明标签_辽", "9.辽", "辽"},
    {"透明标签_金", "10.金", "金"},          {"透明标签_明", "11.明", "明"},      {"透明标签_清", "12.清", "清"},
    {"透明标签_现当代", "13.现当代", "现当代"}, {"透明标签_不详", "14.不详", "不详"}};
inline constexpr const char* kPoetList = "超级列表框诗人";
inline constexpr const char* kTitleList = "超级列表框诗词标题";
inline constexpr const char* kPoemCharsEdit = "编辑框诗内容";
inline constexpr const char* kPoemResultList = "超级列表框诗词模式";
inline constexpr const char* kCharPicker = "分组框1";
inline constexpr const char* kCharBoxTemplate = "选择框X";
inline constexpr const char* kTickAllButton = "按钮4";
inline constexpr const char* kUntickAllButton = "按钮2";
inline constexpr const char* kConfirmCharsButton = "按钮1";
}  // namespace poem_page

inline constexpr int kMainFormWidth = 874;
inline constexpr int kMainFormHeight = 726;

}  // namespace bn::shell
