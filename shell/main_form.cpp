/*
 * Describes the main window as data: build() fills one FormDef with a flat list of components, and
 * main_form_def() builds it once and hands out the same object from then on. Components are tied
 * together by name: a parent is given as a string, and the constants in main_form.h repeat these
 * names, so a renamed component must be renamed there as well. Positions count from the parent's
 * corner. The order of the list matters too, since a component listed earlier lies above a later
 * one that it overlaps.
 */
#include "shell/main_form.h"

#include <string>

namespace bn::shell {
namespace {

using bn::forms::ComponentDef;
using bn::forms::FormDef;
using bn::forms::Kind;
namespace style = bn::forms::style;

// Dark red, for the note that says on which page the limits take effect.
constexpr COLORREF kNoticeColour = RGB(0xC0, 0x00, 0x00);
constexpr COLORREF kHeaderTextColour = RGB(0xFF, 0xFF, 0xFF);

// The birth boxes' lists: years around today's, and the months, days, hours and minutes
// two digits wide.
std::string numbers(int from, int to, bool two_digits) {
  // The separator goes in front of each item but the first, so the list has no empty entry at its
  // end. numbers(0, 23, true) gives "00", "01" and so on up to "23"; a range whose start is above
  // its end gives an empty string.
  std::string items;
  for (int v = from; v <= to; ++v) {
    if (!items.empty()) items += '\n';
    if (two_digits && v < 10) items += '0';
    items += std::to_string(v);
  }
  return items;
}

// One "title:width" entry per column, shared by the lists of the combination, saved and poem
// pages. report_openers counts on the order: the name is column 1 and the score column 7, counted
// from 0. The widths add up to 646.
const char* const kListColumns = "序号:46\n名字:80\n汉字拼音:120\n汉字五行:80\n汉字笔画:80\n康熙笔画:80\n五格:110\n评分:50";

// A birth combo box with its unit label after it; returns the next free x.
int add_birth_box(std::vector<ComponentDef>& out, const char* box, const char* unit_name, const char* unit, int x,
                  int w, const std::string& items) {
  // The definition gets the pointer from c_str(), so the string must outlive it; build() passes
  // strings that are static for this reason.
  out.push_back({.name = box, .kind = Kind::ComboBox, .parent = "分组框18", .x = x, .y = 19, .w = w, .h = 220,
                 .items = items.c_str()});
  out.push_back({.name = unit_name, .kind = Kind::TransparentLabel, .parent = "分组框18", .x = x + w + 2, .y = 23, .w = 14, .h = 16,
                 .text = unit});
  // The label starts 2 past the box and is 14 wide, and 2 more are left free: 2 + 14 + 2 = 18.
  return x + w + 18;
}

// A row of five element radio buttons ("金1" ... "土1"), the first checked; disabled, as
// the unticked check box before them says.
void add_element_row(std::vector<ComponentDef>& out, const char* const (&names)[5], int x) {
  static const char* const kElements[5] = {"金", "木", "水", "火", "土"};
  // Both rows have the same parent, so style::group on the first button is what separates them;
  // without it, a choice in the second row would clear the one in the first. The buttons are 36
  // wide and stand 38 apart, so a row started at 138 ends at 326.
  for (int i = 0; i < 5; ++i)
    out.push_back({.name = names[i], .kind = Kind::RadioButton, .parent = "分组框3", .x = x + 38 * i, .y = 16, .w = 36,
                   .h = 18, .text = kElements[i],
                   .style = style::disabled | (i == 0 ? style::group | style::checked : 0u)});
}

FormDef build() {
  static const std::string years = numbers(1950, 2050, false);
  static const std::string months = numbers(1, 12, true);
  static const std::string days = numbers(1, 31, true);
  static const std::string hours = numbers(0, 23, true);
  static const std::string minutes = numbers(0, 59, true);

  FormDef f{.name = "主窗口", .caption = "澜禾谷宝宝取名软件", .width = kMainFormWidth, .height = kMainFormHeight,
            .style = bn::forms::form_style::min_box | bn::forms::form_style::max_box, .components = {}};
  // A reference to the vector itself stays good while the vector grows. A reference to one of its
  // elements would not survive the next push_back.
  auto& c = f.components;

  // The header: the help label and the navigation bar's picture box.
  c.push_back({.name = "透明标签使用帮助", .kind = Kind::TransparentLabel, .x = 706, .y = 0, .w = 56, .h = 24,
               .text = "使用帮助", .style = style::centre, .text_colour = kHeaderTextColour});
  c.push_back({.name = "图片框1", .kind = Kind::PictureBox, .x = 8, .y = 37, .w = 864, .h = 77});

  // The baby's details and the naming options.
  c.push_back({.name = "分组框18", .kind = Kind::GroupBox, .x = 1, .y = 120, .w = 882, .h = 144,
               .text = "请设置宝宝相关信息："});
  c.push_back({.name = "标签姓氏", .kind = Kind::TransparentLabel, .parent = "分组框18", .x = 12, .y = 23, .w = 40, .h = 16,
               .text = "姓氏："});
  c.push_back({.name = "编辑框_姓1", .kind = Kind::Edit, .parent = "分组框18", .x = 52, .y = 19, .w = 50, .h = 22});
  // Starts the pair of gender buttons and is the checked one; the next button carries no group
  // style and so belongs to the same choice.
  c.push_back({.name = "单选框选择男", .kind = Kind::RadioButton, .parent = "分组框18", .x = 116, .y = 21, .w = 40,
               .h = 18, .text = "男", .style = style::group | style::checked});
  c.push_back({.name = "单选框选择女", .kind = Kind::RadioButton, .parent = "分组框18", .x = 158, .y = 21, .w = 40,
               .h = 18, .text = "女"});
  c.push_back({.name = "标签出生时间", .kind = Kind::TransparentLabel, .parent = "分组框18", .x = 212, .y = 23, .w = 64, .h = 16,
               .text = "出生时间："});
  // Each call returns the x for the next box: 276 + 58 + 18 = 352 after the year, then 62 more per
  // box, so 414, 476, 538 and 600 after the minutes. Widening one box moves those after it, and
  // the name length box as well.
  int x = 276;
  x = add_birth_box(c, "组合框年1", "标签年", "年", x, 58, years);
  x = add_birth_box(c, "组合框月1", "标签月", "月", x, 44, months);
  x = add_birth_box(c, "组合框日1", "标签日", "日", x, 44, days);
  x = add_birth_box(c, "组合框时1", "标签时", "时", x, 44, hours);
  x = add_birth_box(c, "组合框分1", "标签分", "分", x, 44, minutes);
  // The preset text is one of the two items, as a drop-down list without free typing needs it to
  // be.
  c.push_back({.name = "组合框设置名字个数", .kind = Kind::ComboBox, .parent = "分组框18", .x = x + 8, .y = 19,
               .w = 64, .h = 120, .text = "三字", .style = style::drop_list, .items = "二字\n三字"});

  // The limits, framed together.
  c.push_back({.name = "分组框3", .kind = Kind::GroupBox, .parent = "分组框18", .x = 8, .y = 46, .w = 744, .h = 68,
               .text = "取名限定"});
  // Starts unticked, which is why the element row that follows it is created disabled; the same
  // goes for the third character's check box and its row.
  c.push_back({.name = "选择框第二个字", .kind = Kind::CheckBox, .parent = "分组框3", .x = 8, .y = 16, .w = 128,
               .h = 18, .text = "第二个字五行限定"});
  add_element_row(c, {"单选框金1", "单选框木1", "单选框水1", "单选框火1", "单选框土1"}, 138);
  c.push_back({.name = "选择框第三个字", .kind = Kind::CheckBox, .parent = "分组框3", .x = 350, .y = 16, .w = 128,
               .h = 18, .text = "第三个字五行限定"});
  add_element_row(c, {"单选框金2", "单选框木2", "单选框水2", "单选框火2", "单选框土2"}, 480);
  // The position box sits in the blanks of the check box's caption, the score box in those
  // of the other one: each box comes before its check box, so it lies above it and takes
  // the clicks that land on it.
  c.push_back({.name = "组合框名字限定字位数", .kind = Kind::ComboBox, .parent = "分组框3", .x = 42, .y = 41, .w = 50,
               .h = 80, .text = "2", .style = style::drop_list | style::disabled, .items = "2\n3"});
  c.push_back({.name = "选择框自定义名字", .kind = Kind::CheckBox, .parent = "分组框3", .x = 8, .y = 42, .w = 134,
               .h = 20, .text = "第          限定为"});
  // Disabled from the start like the position box above, since the check box both belong to is
  // unticked.
  c.push_back({.name = "编辑框限定字", .kind = Kind::Edit, .parent = "分组框3", .x = 144, .y = 41, .w = 30, .h = 21,
               .text = "玉", .style = style::disabled});
  c.push_back({.name = "标签不建议勾选", .kind = Kind::TransparentLabel, .parent = "分组框3", .x = 180, .y = 45, .w = 90, .h = 16,
               .text = "一般不建议勾选"});
  // Unlike the boxes of the fixed character, this one is enabled from the start although its check
  // box is unticked. The number style keeps typed input to digits.
  c.push_back({.name = "编辑框分数", .kind = Kind::Edit, .parent = "分组框3", .x = 466, .y = 41, .w = 44, .h = 21,
               .text = "90", .style = style::number});
  c.push_back({.name = "选择框自定义分数", .kind = Kind::CheckBox, .parent = "分组框3", .x = 350, .y = 42, .w = 245,
               .h = 20, .text = "自动挑选评分为：         分以上的名字"});
  c.push_back({.name = "标签说明", .kind = Kind::TransparentLabel, .parent = "分组框18", .x = 12, .y = 120, .w = 600, .h = 16,
               .text = "说明：五行限定/自动挑选评分只能在《宝宝取名》下才生效！！！！！", .text_colour = kNoticeColour});
  c.push_back({.name = "按钮生成", .kind = Kind::Button, .parent = "分组框18", .x = 770, .y = 18, .w = 96, .h = 32,
               .text = "生成"});
  c.push_back({.name = "按钮停止", .kind = Kind::Button, .parent = "分组框18", .x = 770, .y = 56, .w = 96, .h = 32,
               .text = "停止"});
  c.push_back({.name = "按钮导出", .kind = Kind::Button, .parent = "分组框18", .x = 770, .y = 94, .w = 96, .h = 32,
               .text = "导出"});
  // Hidden edits that hold text without showing it, one per element. Their order is that of
  // first_page::kBuckets.
  for (const char* bucket : {"编辑框金", "编辑框木", "编辑框水", "编辑框火", "编辑框土"})
    c.push_back({.name = bucket, .kind = Kind::Edit, .parent = "分组框18", .w = 10, .h = 10,
                 .style = style::hidden | style::multi_line});
  // One timer for each pairing of gender and name length, in the order of first_page::kTimers.
  for (const char* timer : {"时钟取2个字男名字", "时钟取3个字男名字", "时钟取2个字女名字", "时钟取3个字女名字"})
    c.push_back({.name = timer, .kind = Kind::Timer, .value = 0});

  // The pages.
  c.push_back({.name = "高级选择夹1", .kind = Kind::PageControl, .x = 0, .y = 239, .w = 882, .h = 457,
               .items = "宝宝取名\n组合模式\n名字评分\n自选列表\n趣味工具\n取英文名\n诗词模式\n取小名"});
  // A component without a parent goes straight onto the page control; one inside a group box keeps
  // its parent and still gets the page number. The test reads the parent's first character, so a
  // parent left out has to be an empty string, not null.
  const auto on_page = [&c](int page, ComponentDef d) {
    if (!*d.parent) d.parent = "高级选择夹1";
    d.page = page;
    c.push_back(d);
  };

  // 0 宝宝取名: the results and the side box of collected names.
  on_page(0, {.name = "超级列表框1", .kind = Kind::ListView, .x = 5, .y = 26, .w = 634, .h = 412,
              .items = "名字（双击查看评分）:560"});
  on_page(0, {.name = "分组框13", .kind = Kind::GroupBox, .x = 650, .y = 22, .w = 220, .h = 417, .text = "自选列表"});
  on_page(0, {.name = "编辑框1", .kind = Kind::Edit, .parent = "分组框13", .x = 8, .y = 18, .w = 204, .h = 402,
              .style = style::multi_line | style::vscroll});

  // 1 组合模式.
  on_page(1, {.name = "分组框23", .kind = Kind::GroupBox, .x = 5, .y = 24, .w = 212, .h = 200, .text = "取名用字"});
  on_page(1, {.name = "编辑框名字", .kind = Kind::Edit, .parent = "分组框23", .x = 6, .y = 18, .w = 200, .h = 174,
              .text = "圣诚杰泽鹤轩辉皓君玮豪博鼎楷国益佑天南泰宇", .style = style::multi_line | style::vscroll});
  on_page(1, {.name = "分组框24", .kind = Kind::GroupBox, .x = 5, .y = 230, .w = 212, .h = 84, .text = "说明"});
  on_page(1, {.name = "标签组合模式说明", .kind = Kind::TransparentLabel, .parent = "分组框24", .x = 8, .y = 20, .w = 196,
              .h = 56, .text = "请输入要用于取名的汉字。格式随意，软件会智能提取汉字。"});
  on_page(1, {.name = "编辑框临时用", .kind = Kind::Edit, .w = 10, .h = 10, .style = style::hidden | style::multi_line});
  // The columns take 646 of the 652 available, so widening one makes them outgrow the list.
  on_page(1, {.name = "组合模式_超级列表框", .kind = Kind::ListView, .x = 222, .y = 26, .w = 652, .h = 407,
              .items = kListColumns});

  // 3 自选列表.
  on_page(3, {.name = "超级列表框3", .kind = Kind::ListView, .x = 5, .y = 26, .w = 872, .h = 407,
              .items = kListColumns});

  // 5 取英文名.
  on_page(5, {.name = "分组框5", .kind = Kind::GroupBox, .x = 5, .y = 22, .w = 872, .h = 407, .text = "英文名"});
  on_page(5, {.name = "超级列表框取英文名", .kind = Kind::ListView, .parent = "分组框5", .x = 5, .y = 16, .w = 862,
              .h = 387, .items = "英文名:820"});

  // 6 诗词模式: dynasties, poets, titles, the chosen characters and the results; the
  // character picker of one poem is hidden until a poem is shown.
  on_page(6, {.name = "分组框16", .kind = Kind::GroupBox, .x = 5, .y = 22, .w = 872, .h = 44, .text = "按朝代查找诗人"});
  // Names and captions come from the table in the header, so labels and lookups cannot drift
  // apart. The bound 14 must follow the table's size. The last label starts at 8 + 61 * 13 = 801
  // and ends at 861, inside the group's 872.
  for (int i = 0; i < 14; ++i)
    on_page(6, {.name = poem_page::kDynastyLabels[i].name, .kind = Kind::TransparentLabel, .parent = "分组框16",
                .x = 8 + 61 * i, .y = 20, .w = 60, .h = 16, .text = poem_page::kDynastyLabels[i].caption});
  on_page(6, {.name = "超级列表框诗人", .kind = Kind::ListView, .x = 5, .y = 70, .w = 150, .h = 379,
              .items = "编号:40\n诗人:90"});
  on_page(6, {.name = "超级列表框诗词标题", .kind = Kind::ListView, .x = 160, .y = 70, .w = 200, .h = 379,
              .items = "编号:40\n诗词标题:140"});
  // Two constants name this box, first_page::kPoemText and poem_page::kPoemCharsEdit; a new name
  // has to go into both.
  on_page(6, {.name = "编辑框诗内容", .kind = Kind::Edit, .x = 365, .y = 70, .w = 505, .h = 40,
              .style = style::multi_line | style::vscroll});
  on_page(6, {.name = "编辑框诗词模式临时用", .kind = Kind::Edit, .w = 10, .h = 10,
              .style = style::hidden | style::multi_line});
  // At 482 this list is narrower than the 646 its columns take, so the last ones start out of
  // view.
  on_page(6, {.name = "超级列表框诗词模式", .kind = Kind::ListView, .x = 365, .y = 114, .w = 482, .h = 337,
              .items = kListColumns});
  on_page(6, {.name = "分组框1", .kind = Kind::GroupBox, .x = 470, .y = 22, .w = 400, .h = 537,
              .text = "请选择下面诗词中的单字", .style = style::hidden});
  // Hidden in its own right, so that showing the group does not bring it up along with the
  // buttons.
  on_page(6, {.name = "选择框X", .kind = Kind::CheckBox, .parent = "分组框1", .x = 16, .y = 48, .w = 32, .h = 16,
              .text = "真", .style = style::hidden});
  // The numbers in the names of these three buttons do not follow their places: 按钮4 ticks all, 按钮2
  // unticks all and 按钮1 confirms, as the constants in poem_page say.
  on_page(6, {.name = "按钮4", .kind = Kind::Button, .parent = "分组框1", .x = 16, .y = 18, .w = 64, .h = 24,
              .text = "全选"});
  on_page(6, {.name = "按钮2", .kind = Kind::Button, .parent = "分组框1", .x = 86, .y = 18, .w = 64, .h = 24,
              .text = "全不选"});
  on_page(6, {.name = "按钮1", .kind = Kind::Button, .parent = "分组框1", .x = 156, .y = 18, .w = 80, .h = 24,
              .text = "确认选中"});

  // 7 取小名: the pattern with its examples under the buttons, the typed nickname, the list.
  on_page(7, {.name = "分组框25", .kind = Kind::GroupBox, .x = 5, .y = 24, .w = 560, .h = 66, .text = "小名类型"});
  on_page(7, {.name = "单选框AA型", .kind = Kind::RadioButton, .parent = "分组框25", .x = 10, .y = 18, .w = 110,
              .h = 20, .text = "【AA型】", .style = style::group | style::checked});
  on_page(7, {.name = "单选框小A型", .kind = Kind::RadioButton, .parent = "分组框25", .x = 214, .y = 18, .w = 110,
              .h = 20, .text = "【小A型】"});
  on_page(7, {.name = "单选框A儿型", .kind = Kind::RadioButton, .parent = "分组框25", .x = 418, .y = 18, .w = 110,
              .h = 20, .text = "【A儿型】"});
  // One label holds all three examples, and only the blanks in its text bring each under its
  // button. Moving a button or changing the font means spacing them anew.
  on_page(7, {.name = "标签小名举例", .kind = Kind::TransparentLabel, .parent = "分组框25", .x = 27, .y = 42, .w = 520, .h = 16,
              .text = "如(贝贝)                          如(小鱼)                          如(朵儿)          "});
  on_page(7, {.name = "分组框26", .kind = Kind::GroupBox, .x = 570, .y = 24, .w = 300, .h = 66, .text = "自定义测算"});
  on_page(7, {.name = "按钮自定义测算", .kind = Kind::Button, .parent = "分组框26", .x = 10, .y = 22, .w = 90, .h = 28,
              .text = "自定义测算"});
  // Hidden at first, while the button beside it is visible.
  on_page(7, {.name = "编辑框自定义测算", .kind = Kind::Edit, .parent = "分组框26", .x = 110, .y = 25, .w = 176,
              .h = 22, .style = style::hidden});
  // This list has seven columns of its own, so report_openers::kScoreColumn does not apply to it.
  on_page(7, {.name = "超级列表框取小名", .kind = Kind::ListView, .x = 5, .y = 96, .w = 867, .h = 337,
              .items = "序号:46\n小名:70\n读音:100\n五行:80\n康熙笔画:80\n评价(双击复制):330\n吉凶:60"});

  // The result lists' popup menus and the save dialogs.
  c.push_back({.name = "右键菜单", .kind = Kind::Menu});
  // std::pair turns the literals into plain pointers, which gives entries of different lengths one
  // type, as the braced list needs. The pointers stay valid after the loop because literals last
  // as long as the program.
  for (const auto& [name, caption] : {std::pair{"菜单名字评分", "名字评分"}, std::pair{"菜单复制此名", "复制此名"},
                                      std::pair{"菜单加入列表", "加入列表"}, std::pair{"菜单查看自选", "查看自选"},
                                      std::pair{"菜单全部加入", "全部加入"}})
    c.push_back({.name = name, .kind = Kind::MenuItem, .parent = "右键菜单", .text = caption});
  c.push_back({.name = "右键菜单1", .kind = Kind::Menu});
  // The report item here has another name than the one in the first menu, so each menu's item can
  // be told apart: kSavedReportItem here, kReportItem there.
  for (const auto& [name, caption] : {std::pair{"菜单查看评分", "查看评分"}, std::pair{"菜单删除此名", "删除此名"},
                                      std::pair{"菜单删除全部", "删除全部"}})
    c.push_back({.name = name, .kind = Kind::MenuItem, .parent = "右键菜单1", .text = caption});
  // For the dialogs, items holds the file pattern and text the caption.
  c.push_back({.name = "通用对话框1", .kind = Kind::SaveFileDialog, .text = "导出到Excel", .items = "*.xls"});
  c.push_back({.name = "通用对话框保存", .kind = Kind::SaveFileDialog, .text = "保存自选列表", .items = "*.txt"});
  return f;
}

}  // namespace

// The first call builds the definition and later calls return the same object, so the reference
// stays valid until the program ends. The static number lists are finished before it is and
// therefore outlive it.
const FormDef& main_form_def() {
  static const FormDef def = build();
  return def;
}

}  // namespace bn::shell
