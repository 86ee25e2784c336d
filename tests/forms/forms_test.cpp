// The form run time on a test form that holds every kind of component, driven by real
// input (SendInput) or by the messages a user's action produces.
#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>
#include <richedit.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <functional>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "platform/forms/forms.h"
#include "tests/support/support.h"

using namespace bn::forms;
using bn::test::Bytes;
using bn::test::chars;
using bn::test::click;
using bn::test::click_centre;
using bn::test::Image;
using bn::test::pump_until;
using bn::test::rgb;

namespace {

constexpr COLORREF kWhite = RGB(255, 255, 255);

bool close_to(COLORREF a, COLORREF b, int tol = 8) {
  return abs(GetRValue(a) - GetRValue(b)) <= tol && abs(GetGValue(a) - GetGValue(b)) <= tol &&
         abs(GetBValue(a) - GetBValue(b)) <= tol;
}

const FormDef& test_form_def() {
  static const FormDef def{
      .name = "测试窗口",
      .caption = "测试窗口：表单运行时",
      .width = 780,
      .height = 600,
      .x = 10,
      .y = 10,
      .components = {
          {.name = "按钮生成", .kind = Kind::Button, .x = 10, .y = 10, .w = 80, .h = 26, .text = "生成"},
          {.name = "图形按钮1", .kind = Kind::PictureButton, .x = 100, .y = 10, .w = 26, .h = 26},
          {.name = "选择框第二个字", .kind = Kind::CheckBox, .x = 140, .y = 12, .w = 140, .h = 20, .text = "第二个字五行限定"},
          {.name = "单选框选择男", .kind = Kind::RadioButton, .x = 290, .y = 12, .w = 50, .h = 20, .text = "男",
           .style = style::group | style::checked},
          {.name = "单选框选择女", .kind = Kind::RadioButton, .x = 345, .y = 12, .w = 50, .h = 20, .text = "女"},
          {.name = "编辑框_姓1", .kind = Kind::Edit, .x = 10, .y = 45, .w = 100, .h = 22, .text = "张"},
          {.name = "编辑框多行", .kind = Kind::Edit, .x = 120, .y = 45, .w = 200, .h = 60, .text = "第一行\r\n第二行",
           .style = style::multi_line | style::vscroll},
          {.name = "组合框设置名字个数", .kind = Kind::ComboBox, .x = 330, .y = 45, .w = 80, .h = 22, .text = "三字",
           .items = "二字\n三字"},
          {.name = "组合框颜色", .kind = Kind::ComboBox, .x = 420, .y = 45, .w = 80, .h = 22, .text = "绿",
           .style = style::drop_list, .items = "红\n绿\n蓝"},
          {.name = "列表框1", .kind = Kind::ListBox, .x = 510, .y = 45, .w = 100, .h = 60, .items = "甲\n乙\n丙"},
          {.name = "选择列表框1", .kind = Kind::CheckListBox, .x = 620, .y = 45, .w = 140, .h = 60, .items = "立春\n雨水\n惊蛰"},
          {.name = "超级列表框1", .kind = Kind::ListView, .x = 10, .y = 115, .w = 250, .h = 120, .style = style::grid_lines,
           .items = "名字:140\n评分:80"},
          {.name = "超级编辑框1", .kind = Kind::RichEdit, .x = 270, .y = 115, .w = 250, .h = 120, .style = style::vscroll},
          {.name = "标签1", .kind = Kind::Label, .x = 530, .y = 115, .w = 110, .h = 20, .text = "说明：五行限定",
           .back_colour = RGB(255, 255, 200)},
          {.name = "透明标签1", .kind = Kind::TransparentLabel, .x = 530, .y = 140, .w = 110, .h = 20, .text = "透明标签文字"},
          {.name = "分组框18", .kind = Kind::GroupBox, .x = 10, .y = 245, .w = 250, .h = 120, .text = "请设置宝宝相关信息："},
          {.name = "按钮停止", .kind = Kind::Button, .parent = "分组框18", .x = 10, .y = 25, .w = 90, .h = 26, .text = "停止"},
          {.name = "透明标签组内", .kind = Kind::TransparentLabel, .parent = "分组框18", .x = 110, .y = 30, .w = 130, .h = 20,
           .text = "一般不建议勾选"},
          {.name = "高级选择夹1", .kind = Kind::PageControl, .x = 270, .y = 245, .w = 250, .h = 120, .items = "宝宝取名\n组合模式"},
          {.name = "页一按钮", .kind = Kind::Button, .parent = "高级选择夹1", .page = 0, .x = 10, .y = 35, .w = 90, .h = 26,
           .text = "第一页"},
          {.name = "页二按钮", .kind = Kind::Button, .parent = "高级选择夹1", .page = 1, .x = 10, .y = 35, .w = 90, .h = 26,
           .text = "第二页"},
          {.name = "图片框1", .kind = Kind::PictureBox, .x = 530, .y = 170, .w = 100, .h = 80,
           .back_colour = RGB(200, 230, 255)},
          {.name = "图片框内标签", .kind = Kind::TransparentLabel, .parent = "图片框1", .x = 5, .y = 55, .w = 90, .h = 20,
           .text = "图片框内"},
          {.name = "超链接框1", .kind = Kind::Hyperlink, .x = 640, .y = 170, .w = 120, .h = 20, .text = "官方主页"},
          {.name = "滑块条1", .kind = Kind::Slider, .x = 10, .y = 375, .w = 200, .h = 30, .range_min = 0, .range_max = 255,
           .value = 10},
          {.name = "进度条1", .kind = Kind::ProgressBar, .x = 220, .y = 378, .w = 200, .h = 20, .value = 30},
          {.name = "公历日期框", .kind = Kind::DateBox, .x = 430, .y = 375, .w = 130, .h = 24},
          {.name = "颜色选择器1", .kind = Kind::ColourPicker, .x = 570, .y = 375, .w = 56, .h = 24},
          {.name = "月历1", .kind = Kind::MonthCalendar, .x = 10, .y = 415, .w = 230, .h = 170},
          {.name = "画板1", .kind = Kind::DrawingBoard, .x = 250, .y = 415, .w = 160, .h = 160, .back_colour = kWhite},
          {.name = "时钟1", .kind = Kind::Timer},
          {.name = "通用对话框1", .kind = Kind::SaveFileDialog, .text = "保存名字", .items = "文本文件|*.txt"},
          {.name = "通用对话框导出", .kind = Kind::SaveFileDialog, .items = "*.xls"},
          {.name = "右键菜单", .kind = Kind::Menu},
          {.name = "名字评分", .kind = Kind::MenuItem, .parent = "右键菜单", .text = "名字评分"},
          {.name = "分隔", .kind = Kind::MenuItem, .parent = "右键菜单", .text = "-"},
          {.name = "复制此名", .kind = Kind::MenuItem, .parent = "右键菜单", .text = "复制此名"},
          {.name = "导出", .kind = Kind::Menu, .parent = "右键菜单", .text = "导出"},
          {.name = "全部加入", .kind = Kind::MenuItem, .parent = "导出", .text = "全部加入"},
          {.name = "选择框X", .kind = Kind::CheckBox, .x = 640, .y = 200, .w = 40, .h = 16, .text = "真",
           .style = style::hidden},
      }};
  return def;
}

const FormDef kSmallDef{.name = "小窗口", .caption = "小窗口", .width = 300, .height = 200, .x = 200, .y = 150,
                        .components = {
                            {.name = "按钮1", .kind = Kind::Button, .x = 10, .y = 10, .w = 80, .h = 26, .text = "关闭"},
                            {.name = "时钟1", .kind = Kind::Timer},
                        }};

// The test's own message-only window. A message posted to it is a sentinel: once it has
// been handled, everything posted to this thread before it has been dispatched. Its timer
// is a clock of the test that counts its own ticks.
constexpr UINT kSentinel = WM_APP + 1;
constexpr UINT_PTR kClockTimer = 1;
long sentinels_handled = 0;
int clock_ticks = 0;

LRESULT CALLBACK probe_proc(HWND h, UINT m, WPARAM w, LPARAM l) {
  if (m == kSentinel) {
    sentinels_handled = static_cast<long>(w);
    return 0;
  }
  if (m == WM_TIMER && w == kClockTimer) {
    ++clock_ticks;
    return 0;
  }
  return DefWindowProcA(h, m, w, l);
}

HWND probe_window() {
  static const HWND hwnd = [] {
    WNDCLASSA wc{};
    wc.lpfnWndProc = probe_proc;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.lpszClassName = "BnFormsTestProbe";
    RegisterClassA(&wc);
    return CreateWindowExA(0, wc.lpszClassName, "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, wc.hInstance, nullptr);
  }();
  return hwnd;
}

// Posts a sentinel behind everything queued so far and pumps until it has been handled:
// for checks that nothing more happens after what was posted or sent before.
bool drain_posted() {
  static long posted = 0;
  const long mine = ++posted;
  if (!PostMessageA(probe_window(), kSentinel, static_cast<WPARAM>(mine), 0)) return false;
  return pump_until([mine] { return sentinels_handled >= mine; });
}

// Runs the test's clock at the given period and pumps until it has ticked `count` times:
// for checks that a timer did not fire while another one did.
bool clock_ticked(int count, UINT period_ms) {
  clock_ticks = 0;
  if (!SetTimer(probe_window(), kClockTimer, period_ms, nullptr)) return false;
  const bool ticked = pump_until([count] { return clock_ticks >= count; });
  KillTimer(probe_window(), kClockTimer);
  return ticked;
}

// Waits, dispatching nothing, until a timer message for the window is due in the queue.
bool timer_message_due(HWND hwnd) {
  const ULONGLONG start = GetTickCount64();
  MSG msg;
  while (!PeekMessageA(&msg, hwnd, WM_TIMER, WM_TIMER, PM_NOREMOVE)) {
    if (GetTickCount64() - start >= static_cast<ULONGLONG>(bn::test::kDefaultCapMs)) return false;
    MsgWaitForMultipleObjectsEx(0, nullptr, 10, QS_TIMER, 0);
  }
  return true;
}

// Whether the window and every visible window inside it have no update region left.
bool painted(HWND top) {
  if (IsWindowVisible(top) && GetUpdateRect(top, nullptr, FALSE)) return false;
  bool clean = true;
  EnumChildWindows(
      top,
      [](HWND h, LPARAM p) -> BOOL {
        if (!IsWindowVisible(h) || !GetUpdateRect(h, nullptr, FALSE)) return TRUE;
        *reinterpret_cast<bool*>(p) = false;
        return FALSE;
      },
      reinterpret_cast<LPARAM>(&clean));
  return clean;
}

// Lets what was posted run, then pumps until the top-level window around `hwnd` has
// painted everything it shows.
bool drain_and_paint(HWND hwnd) {
  const HWND top = GetAncestor(hwnd, GA_ROOT);
  return drain_posted() && pump_until([top] { return painted(top); });
}

// From a helper thread while the test's thread runs a common dialog's modal loop: polls
// (capped) until the condition holds.
bool poll_until(const std::function<bool()>& condition, int cap_ms = 6000) {
  const ULONGLONG start = GetTickCount64();
  for (;;) {
    if (condition()) return true;
    if (GetTickCount64() - start >= static_cast<ULONGLONG>(cap_ms)) return false;
    Sleep(10);
  }
}

// From a helper thread: the dialog owned by `owner` once it is shown and its modal loop
// answers a sent message (its initialisation has run); nullptr at the cap.
HWND wait_for_dialog(HWND owner) {
  HWND found = nullptr;
  poll_until([&] {
    HWND dlg = nullptr;
    while ((dlg = FindWindowExA(nullptr, dlg, "#32770", nullptr)) != nullptr) {
      if (GetWindow(dlg, GW_OWNER) != owner || !IsWindowVisible(dlg)) continue;
      DWORD_PTR answer = 0;
      if (!SendMessageTimeoutA(dlg, WM_NULL, 0, 0, SMTO_NORMAL, bn::test::kDefaultCapMs, &answer)) continue;
      found = dlg;
      return true;
    }
    return false;
  });
  return found;
}


struct Recorded {
  Event event;
  Component* component;
  int button, x, y, index;
};

class FormsTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { ASSERT_TRUE(init()); }
  static void TearDownTestSuite() { shutdown(); }

  void SetUp() override {
    form = std::make_unique<Form>(test_form_def());
  }
  void TearDown() override {
    form.reset();
    process_pending_events();
  }

  // Records every event of the given components.
  void record(std::initializer_list<const char*> names, std::initializer_list<Event> events) {
    for (const char* n : names)
      for (Event e : events)
        form->on(n, e, [this](EventArgs& a) {
          log.push_back({a.event, a.component, a.button, a.x, a.y, a.index});
        });
  }
  int count(Event e, Component* c = nullptr) const {
    int n = 0;
    for (auto& r : log)
      if (r.event == e && (!c || r.component == c)) ++n;
    return n;
  }

  void load() {
    ASSERT_TRUE(form->load());
    SetForegroundWindow(form->hwnd());
    // In front, what its showing posted has run, and everything it shows is painted.
    EXPECT_TRUE(pump_until([&] { return GetForegroundWindow() == form->hwnd(); }));
    EXPECT_TRUE(drain_and_paint(form->hwnd()));
  }

  Component& at(const char* name) { return (*form)[name]; }

  std::unique_ptr<Form> form;
  std::vector<Recorded> log;
};

TEST_F(FormsTest, CreatedRunsWithEveryComponentBeforeTheWindowShows) {
  bool ran = false;
  form->on(Event::Created, [&](EventArgs& a) {
    ran = true;
    EXPECT_FALSE(IsWindowVisible(a.form.hwnd()));
    for (int n = 1; n <= a.form.component_count(); ++n) {
      Component* c = a.form.find(n);
      ASSERT_NE(c, nullptr);
      const Kind k = c->kind();
      if (k == Kind::Timer || k == Kind::SaveFileDialog || k == Kind::Menu || k == Kind::MenuItem) continue;
      EXPECT_TRUE(IsWindow(c->hwnd())) << c->name();
    }
  });
  load();
  EXPECT_TRUE(ran);
  EXPECT_TRUE(IsWindowVisible(form->hwnd()));

  // What the skin engine relies on.
  const LONG fs = GetWindowLongA(form->hwnd(), GWL_STYLE);
  EXPECT_TRUE(fs & WS_POPUP);
  EXPECT_FALSE(fs & WS_CAPTION);
  EXPECT_FALSE(fs & WS_THICKFRAME);
  EXPECT_EQ(form->caption(), "测试窗口：表单运行时");
  EXPECT_TRUE(GetWindowLongA(at("编辑框_姓1").hwnd(), GWL_EXSTYLE) & WS_EX_CLIENTEDGE);
  EXPECT_FALSE(GetWindowLongA(at("超级列表框1").hwnd(), GWL_STYLE) & LVS_SORTASCENDING);
  char cls[64] = {};
  GetClassNameA(at("标签1").hwnd(), cls, sizeof cls);
  EXPECT_STREQ(cls, "BnLabel");
  for (int n = 1; n <= form->component_count(); ++n) {
    Component* c = form->find(n);
    if (c->hwnd()) {
      EXPECT_LT(GetDlgCtrlID(c->hwnd()), 1000) << c->name();
    }
    EXPECT_LT(c->command_id(), 1000);
  }
  EXPECT_LT(at("复制此名").command_id(), 1000);
  EXPECT_EQ(form->find("没有这个"), nullptr);
  at("没有这个").set_text("x");
  EXPECT_EQ(at("没有这个").text(), "");
}

TEST_F(FormsTest, FormEventsActivationSizeCloseAndDestroy) {
  int activated = 0, sized = 0, will_destroy = 0, asked = 0;
  int last_w = 0;
  bool keep_open = true;
  form->on(Event::FirstActivated, [&](EventArgs&) { ++activated; });
  form->on(Event::SizeChanged, [&](EventArgs& a) {
    ++sized;
    last_w = a.x;
  });
  form->on(Event::CanClose, [&](EventArgs& a) {
    ++asked;
    a.cancel = keep_open;
  });
  form->on(Event::WillDestroy, [&](EventArgs& a) {
    ++will_destroy;
    EXPECT_TRUE(IsWindow(a.form["按钮生成"].hwnd()));  // components still there
  });
  load();
  EXPECT_TRUE(pump_until([&] { return activated == 1; }));
  form->move(10, 10, 700, 580);
  EXPECT_GE(sized, 1);
  EXPECT_EQ(last_w, 700);

  PostMessageA(form->hwnd(), WM_CLOSE, 0, 0);  // the user closes: refused
  EXPECT_TRUE(drain_posted());
  EXPECT_EQ(asked, 1);
  EXPECT_TRUE(form->exists());
  keep_open = false;
  PostMessageA(form->hwnd(), WM_CLOSE, 0, 0);
  pump_until([&] { return !form->exists(); });
  EXPECT_FALSE(form->exists());
  EXPECT_EQ(will_destroy, 1);
  EXPECT_EQ(activated, 1);

  // A form loads again after it was destroyed, with fresh components.
  load();
  EXPECT_EQ(at("编辑框_姓1").text(), "张");
  EXPECT_TRUE(pump_until([&] { return activated == 2; }));
}

// A teardown handler may ask for the window's destruction whoever started it (a close
// animation destroys the window directly): the request is spent, the handler runs once.
TEST_F(FormsTest, DestroyAskedForDuringTeardownIsANoOp) {
  int will_destroy = 0;
  form->on(Event::WillDestroy, [&](EventArgs& a) {
    ++will_destroy;
    a.form.destroy();
  });
  load();
  DestroyWindow(form->hwnd());
  EXPECT_EQ(will_destroy, 1);
  EXPECT_FALSE(form->exists());
  load();
  form->destroy();
  EXPECT_EQ(will_destroy, 2);
  EXPECT_FALSE(form->exists());
}

// Working boxes collect thousands of lines: nothing is cut at the controls' own default
// limits (30000 characters for edits, 32767 for rich edits).
TEST_F(FormsTest, EditsKeepTextsOfAnyLength) {
  load();
  std::string lines;
  for (int i = 0; i < 6000; ++i) lines += "文圣诚\r\n";  // 30000 characters
  Component& multi = at("编辑框多行");
  multi.set_text(lines);
  multi.append_text(lines);
  EXPECT_EQ(multi.text().size(), 2 * lines.size());
  Component& single = at("编辑框_姓1");
  single.set_text(std::string(40000, 'a'));
  single.append_text("bcd");
  EXPECT_EQ(single.text().size(), 40003u);
  Component& rich = at("超级编辑框1");
  rich.append_run({.text = std::string(20000, 'x')});
  rich.append_run({.text = std::string(20000, 'y')});
  EXPECT_EQ(rich.text().size(), 40000u);
}

TEST_F(FormsTest, ClicksAndMouseEventsFromRealInput) {
  record({"按钮生成", "标签1", "超级列表框1", "选择框第二个字", "图片框1", "按钮停止"},
         {Event::Clicked, Event::MouseDown, Event::MouseUp, Event::DoubleClicked});
  load();
  Component& button = at("按钮生成");
  click(button.hwnd(), 20, 12);
  EXPECT_EQ(count(Event::Clicked, &button), 1);
  ASSERT_EQ(count(Event::MouseDown, &button), 1);
  for (auto& r : log)
    if (r.event == Event::MouseDown) {
      EXPECT_EQ(r.button, 1);
      EXPECT_EQ(r.x, 20);
      EXPECT_EQ(r.y, 12);
    }
  EXPECT_EQ(count(Event::MouseUp, &button), 1);

  // A check box ticks itself on the click.
  Component& check = at("选择框第二个字");
  click_centre(check.hwnd());
  EXPECT_EQ(count(Event::Clicked, &check), 1);
  EXPECT_TRUE(check.checked());

  // A label is one of our own windows: a click and a right press.
  Component& label = at("标签1");
  click_centre(label.hwnd());
  EXPECT_EQ(count(Event::Clicked, &label), 1);
  click(label.hwnd(), 3, 4, bn::test::Button::Right);
  bool right_seen = false;
  for (auto& r : log)
    if (r.event == Event::MouseDown && r.component == &label && r.button == 2 && r.x == 3 && r.y == 4) right_seen = true;
  EXPECT_TRUE(right_seen);

  // Inside a group box and a picture box.
  click_centre(at("按钮停止").hwnd());
  EXPECT_EQ(count(Event::Clicked, &at("按钮停止")), 1);
  click(at("图片框1").hwnd(), 10, 10);
  EXPECT_EQ(count(Event::Clicked, &at("图片框1")), 1);

  // A double click on a list view row, with the row chosen first.
  Component& list = at("超级列表框1");
  list.add_item("文浩宇【 99分】");
  list.add_item("文浩然【100分】");
  RECT row{LVIR_BOUNDS, 0, 0, 0};
  SendMessageA(list.hwnd(), LVM_GETITEMRECT, 1, reinterpret_cast<LPARAM>(&row));
  SendMessageA(list.hwnd(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(row.left + 5, row.top + 3));
  SendMessageA(list.hwnd(), WM_LBUTTONUP, 0, MAKELPARAM(row.left + 5, row.top + 3));
  SendMessageA(list.hwnd(), WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(row.left + 5, row.top + 3));
  SendMessageA(list.hwnd(), WM_LBUTTONUP, 0, MAKELPARAM(row.left + 5, row.top + 3));
  EXPECT_TRUE(drain_posted());
  EXPECT_EQ(count(Event::DoubleClicked, &list), 1);
  EXPECT_EQ(list.selected(), 1);
  EXPECT_EQ(list.item_text(list.selected()), "文浩然【100分】");
}

TEST_F(FormsTest, TextRoundTripsInGbk) {
  load();
  const char* texts[] = {"", "张", "文浩宇【 99分】", "ASCII 与 中文 混排", "第一行\r\n第二行", "踊"};
  for (const char* name : {"编辑框_姓1", "编辑框多行", "标签1", "透明标签1", "按钮生成", "超级编辑框1", "超链接框1"}) {
    for (const char* t : texts) {
      if (std::string(name) != "编辑框多行" && std::string(name) != "超级编辑框1" && strstr(t, "\r\n")) continue;
      at(name).set_text(t);
      std::string got = at(name).text();
      if (std::string(name) == "超级编辑框1") {
        // The rich edit keeps paragraph ends as it likes (CR or CRLF).
        std::string want = t;
        for (auto p = want.find("\r\n"); p != std::string::npos; p = want.find("\r\n")) want.erase(p + 1, 1);
        for (auto p = got.find("\r\n"); p != std::string::npos; p = got.find("\r\n")) got.erase(p + 1, 1);
        EXPECT_EQ(got, want) << name;
      } else {
        EXPECT_EQ(got, t) << name;
      }
    }
  }
  Component& edit = at("编辑框_姓1");
  edit.set_text("张");
  edit.append_text("三丰");
  EXPECT_EQ(edit.text(), "张三丰");
  edit.set_caret(1);
  EXPECT_EQ(edit.caret(), 1);

  form->set_caption("新标题 宝宝取名");
  EXPECT_EQ(form->caption(), "新标题 宝宝取名");

  Component& tagged = at("按钮生成");
  tagged.set_tag("真");
  EXPECT_EQ(tagged.tag(), "真");
}

TEST_F(FormsTest, ProgramWritesRaiseTextChangedOnceAndComboPicksDoNot) {
  record({"编辑框_姓1", "编辑框多行", "组合框设置名字个数", "超级编辑框1"}, {Event::TextChanged, Event::ItemChosen});
  load();
  Component& edit = at("编辑框_姓1");
  Component& multi = at("编辑框多行");
  Component& combo = at("组合框设置名字个数");
  for (Component* c : {&edit, &multi}) {
    log.clear();
    c->set_text("李");
    EXPECT_EQ(count(Event::TextChanged, c), 1) << c->name();
    c->set_text("李");  // the same text is still a write
    EXPECT_EQ(count(Event::TextChanged, c), 2) << c->name();
    c->append_text("四");
    EXPECT_EQ(count(Event::TextChanged, c), 3) << c->name();
  }
  log.clear();
  at("超级编辑框1").append_run({.text = "报告"});
  EXPECT_EQ(count(Event::TextChanged, &at("超级编辑框1")), 1);

  // Typing into an edit raises it per change.
  log.clear();
  SendMessageA(edit.hwnd(), WM_CHAR, 'a', 0);
  EXPECT_EQ(count(Event::TextChanged, &edit), 1);

  // Combo box: program writes and picks raise no text change; a pick is an item choice.
  log.clear();
  combo.set_text("二字");
  combo.set_selected(0);
  EXPECT_EQ(count(Event::TextChanged), 0);
  EXPECT_EQ(count(Event::ItemChosen), 0);
  SendMessageA(combo.hwnd(), CB_SETCURSEL, 1, 0);  // what a user's pick does, then its notification
  SendMessageA(GetParent(combo.hwnd()), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(combo.hwnd()), CBN_SELCHANGE),
               reinterpret_cast<LPARAM>(combo.hwnd()));
  EXPECT_EQ(count(Event::TextChanged, &combo), 0);
  ASSERT_EQ(count(Event::ItemChosen, &combo), 1);
  EXPECT_EQ(log.back().index, 1);
  EXPECT_EQ(combo.text(), "三字");

  // Typing into the combo's edit is the one text change it reports.
  HWND combo_edit = GetWindow(combo.hwnd(), GW_CHILD);
  ASSERT_NE(combo_edit, nullptr);
  SendMessageA(combo_edit, WM_CHAR, '2', 0);
  EXPECT_EQ(count(Event::TextChanged, &combo), 1);
}

TEST_F(FormsTest, ItemsCellsPagesPositionsAndDates) {
  record({"高级选择夹1", "滑块条1", "公历日期框", "列表框1", "超级列表框1"},
         {Event::PageChanged, Event::SliderMoved, Event::DateChanged, Event::ItemChosen});
  load();
  // Combo and list items.
  Component& combo = at("组合框设置名字个数");
  EXPECT_EQ(combo.item_count(), 2);
  EXPECT_EQ(combo.item_text(1), "三字");
  EXPECT_EQ(combo.text(), "三字");
  combo.add_item("四字");
  EXPECT_EQ(combo.item_text(2), "四字");
  EXPECT_TRUE(combo.remove_item(0));
  EXPECT_FALSE(combo.remove_item(5));
  EXPECT_EQ(combo.item_text(0), "三字");
  Component& pick = at("组合框颜色");
  EXPECT_EQ(pick.selected(), 1);
  EXPECT_EQ(pick.text(), "绿");
  Component& lb = at("列表框1");
  lb.set_selected(2);
  EXPECT_EQ(lb.selected(), 2);
  EXPECT_EQ(lb.item_text(2), "丙");
  EXPECT_EQ(count(Event::ItemChosen), 0);
  Component& checks = at("选择列表框1");
  checks.set_item_checked(1, true);
  EXPECT_TRUE(checks.item_checked(1));
  EXPECT_FALSE(checks.item_checked(0));
  SendMessageA(checks.hwnd(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 3));  // the box of row 0
  SendMessageA(checks.hwnd(), WM_LBUTTONUP, 0, MAKELPARAM(5, 3));
  EXPECT_TRUE(checks.item_checked(0));

  // List view rows and cells.
  Component& lv = at("超级列表框1");
  EXPECT_EQ(lv.column_count(), 2);
  EXPECT_EQ(lv.column_title(0), "名字");
  EXPECT_EQ(lv.column_title(1), "评分");
  EXPECT_EQ(lv.column_title(2), "");
  EXPECT_EQ(lv.add_column("汉字五行", 60), 2);
  EXPECT_EQ(lv.column_title(2), "汉字五行");
  struct Row {
    const char* name;
    const char* score;
  } rows[] = {{"王子轩", "95"}, {"李思涵", "88"}, {"欧阳娜娜", "100"}};
  for (auto& r : rows) {
    int i = lv.add_item(r.name);
    EXPECT_TRUE(lv.set_cell(i, 1, r.score));
  }
  EXPECT_EQ(lv.insert_item(0, "首行"), 0);
  ASSERT_EQ(lv.item_count(), 4);
  EXPECT_EQ(lv.cell(1, 0), "王子轩");
  EXPECT_EQ(lv.cell(3, 1), "100");
  EXPECT_EQ(lv.cell(0, 1), "");
  EXPECT_FALSE(lv.set_cell(9, 0, "x"));
  std::string long_text(1000, 'a');
  lv.set_cell(2, 0, long_text);
  EXPECT_EQ(lv.cell(2, 0), long_text);
  {
    // The bulk reader past the subclasses answers as cell() does, a long text after a
    // short one in its reused buffer included; nothing outside the rows or off a list view.
    const bn::forms::ListViewCells cells(lv);
    ASSERT_EQ(cells.rows(), 4);
    for (int r = -1; r <= 4; ++r)
      for (int c = 0; c < 3; ++c) EXPECT_EQ(cells.cell(r, c), lv.cell(r, c)) << r << "," << c;
    EXPECT_EQ(cells.cell(2, 0), long_text);
    EXPECT_EQ(cells.cell(1, 0), "王子轩");
    const bn::forms::ListViewCells none(combo);
    EXPECT_EQ(none.rows(), 0);
    EXPECT_EQ(none.cell(0, 0), "");
  }
  {
    // A fill's row goes in last with a text per column, past the subclasses; a text beyond
    // the columns is dropped; nothing off a list view.
    const std::vector<std::string> texts{"张伟", "90", "火", "多余"};
    EXPECT_EQ(lv.append_row(texts), 4);
    EXPECT_EQ(lv.cell(4, 0), "张伟");
    EXPECT_EQ(lv.cell(4, 1), "90");
    EXPECT_EQ(lv.cell(4, 2), "火");
    EXPECT_EQ(lv.cell(3, 1), "100");
    EXPECT_EQ(lv.append_row({}), 5);
    EXPECT_EQ(lv.cell(5, 0), "");
    EXPECT_EQ(combo.append_row(texts), -1);
    EXPECT_TRUE(lv.remove_item(5));
    EXPECT_TRUE(lv.remove_item(4));
  }
  lv.set_selected(3);
  EXPECT_EQ(lv.selected(), 3);
  EXPECT_EQ(count(Event::ItemChosen, &lv), 0);  // program selection raises nothing
  EXPECT_TRUE(lv.remove_item(0));
  EXPECT_EQ(lv.item_count(), 3);
  lv.clear_items();
  EXPECT_EQ(lv.item_count(), 0);
  EXPECT_EQ(lv.selected(), -1);

  // Page control: the program switches without an event; the user's click raises it.
  Component& pages = at("高级选择夹1");
  EXPECT_EQ(pages.page_count(), 2);
  EXPECT_TRUE(IsWindowVisible(at("页一按钮").hwnd()));
  EXPECT_FALSE(IsWindowVisible(at("页二按钮").hwnd()));
  pages.set_page(1);
  EXPECT_EQ(pages.page(), 1);
  EXPECT_FALSE(IsWindowVisible(at("页一按钮").hwnd()));
  EXPECT_TRUE(IsWindowVisible(at("页二按钮").hwnd()));
  EXPECT_EQ(count(Event::PageChanged), 0);
  at("页一按钮").set_visible(false);  // hidden by the program: stays hidden on its page
  RECT tab{};
  SendMessageA(pages.hwnd(), TCM_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&tab));
  click(pages.hwnd(), (tab.left + tab.right) / 2, (tab.top + tab.bottom) / 2);
  EXPECT_EQ(pages.page(), 0);
  ASSERT_EQ(count(Event::PageChanged), 1);
  EXPECT_EQ(log.back().index, 0);
  EXPECT_FALSE(IsWindowVisible(at("页二按钮").hwnd()));
  EXPECT_FALSE(IsWindowVisible(at("页一按钮").hwnd()));
  at("页一按钮").set_visible(true);
  EXPECT_TRUE(IsWindowVisible(at("页一按钮").hwnd()));

  // Slider and progress bar.
  Component& slider = at("滑块条1");
  EXPECT_EQ(slider.position(), 10);
  slider.set_position(128);
  EXPECT_EQ(slider.position(), 128);
  slider.set_position(999);  // clamped to the range
  EXPECT_EQ(slider.position(), 255);
  EXPECT_EQ(count(Event::SliderMoved), 0);
  slider.set_position(100);
  SendMessageA(slider.hwnd(), WM_KEYDOWN, VK_RIGHT, 0);  // the user moves it
  SendMessageA(slider.hwnd(), WM_KEYUP, VK_RIGHT, 0);
  ASSERT_EQ(count(Event::SliderMoved), 1);
  EXPECT_EQ(log.back().index, 101);
  Component& progress = at("进度条1");
  EXPECT_EQ(progress.position(), 30);
  progress.set_range(0, 1000);
  progress.set_position(750);
  EXPECT_EQ(progress.position(), 750);

  // Dates as OLE date-times: 2024-02-29 is 45351.
  Component& date = at("公历日期框");
  date.set_date(45351.0);
  EXPECT_DOUBLE_EQ(date.date(), 45351.0);
  Component& month = at("月历1");
  month.set_date(45351.75);  // the calendar keeps the day
  EXPECT_DOUBLE_EQ(month.date(), 45351.0);
  EXPECT_EQ(count(Event::DateChanged), 0);
  click(date.hwnd(), 12, 12);  // the user picks the first field and steps it
  SendMessageA(date.hwnd(), WM_KEYDOWN, VK_UP, 0);  // the user steps the focused field
  SendMessageA(date.hwnd(), WM_KEYUP, VK_UP, 0);
  EXPECT_EQ(count(Event::DateChanged, &date), 1);
  EXPECT_NE(date.date(), 45351.0);
}

TEST_F(FormsTest, CheckedRadiosGeometryVisibilityAndFocus) {
  record({"编辑框_姓1"}, {Event::GotFocus});
  load();
  Component& boy = at("单选框选择男");
  Component& girl = at("单选框选择女");
  EXPECT_TRUE(boy.checked());
  girl.set_checked(true);
  EXPECT_TRUE(girl.checked());
  EXPECT_FALSE(boy.checked());

  Component& edit = at("编辑框_姓1");
  EXPECT_EQ(edit.left(), 10);
  EXPECT_EQ(edit.top(), 45);
  EXPECT_EQ(edit.width(), 100);
  edit.move(20, 50, 120, 24);
  EXPECT_EQ(edit.left(), 20);
  EXPECT_EQ(edit.width(), 120);
  EXPECT_EQ(edit.height(), 24);
  Component& combo = at("组合框设置名字个数");
  combo.move(330, 45, 90, 22);
  EXPECT_EQ(combo.width(), 90);
  EXPECT_LT(combo.height(), 40);  // the closed height, not the list's

  edit.set_visible(false);
  EXPECT_FALSE(edit.visible());
  EXPECT_FALSE(IsWindowVisible(edit.hwnd()));
  edit.set_visible(true);
  edit.set_enabled(false);
  EXPECT_FALSE(IsWindowEnabled(edit.hwnd()));
  edit.set_enabled(true);
  edit.set_focus();
  EXPECT_EQ(count(Event::GotFocus, &edit), 1);

  // Read-only at run time: typing is refused, and taken again once the box is editable.
  edit.set_text("时");
  edit.set_read_only(true);
  EXPECT_TRUE(edit.read_only());
  SendMessageA(edit.hwnd(), WM_CHAR, '5', 0);
  EXPECT_EQ(edit.text(), "时");
  edit.set_read_only(false);
  EXPECT_FALSE(edit.read_only());
  SendMessageA(edit.hwnd(), WM_CHAR, '5', 0);
  EXPECT_NE(edit.text().find('5'), std::string::npos);
}

TEST_F(FormsTest, TimersTickThroughPendingEventsWithSmallIds) {
  int ticks = 0;
  form->on("时钟1", Event::TimerTick, [&](EventArgs& a) {
    ++ticks;
    EXPECT_EQ(a.component, a.form.find("时钟1"));
  });
  load();
  Component& timer = at("时钟1");
  EXPECT_EQ(timer.period(), 0);
  EXPECT_TRUE(clock_ticked(4, 15));  // the test's clock ticks; the timer without a period does not
  EXPECT_EQ(ticks, 0);
  timer.set_period(15);
  EXPECT_TRUE(timer_message_due(form->hwnd()));
  process_pending_events();  // one round lets the due tick run
  EXPECT_GE(ticks, 1);
  EXPECT_TRUE(pump_until([&] { return ticks >= 3; }));
  timer.set_period(0);
  EXPECT_TRUE(drain_posted());
  int stopped_at = ticks;
  EXPECT_TRUE(clock_ticked(6, 15));  // the test's clock ticks on; the stopped timer does not
  EXPECT_EQ(ticks, stopped_at);
  // The timer ids are small numbers, never a window handle.
  MSG msg;
  timer.set_period(10);
  EXPECT_TRUE(timer_message_due(form->hwnd()));
  ASSERT_TRUE(PeekMessageA(&msg, form->hwnd(), WM_TIMER, WM_TIMER, PM_NOREMOVE));
  EXPECT_LT(msg.wParam, 1000u);
  timer.set_period(0);
}

TEST_F(FormsTest, MenuChoiceComesOnTheItem) {
  record({"名字评分", "复制此名", "全部加入"}, {Event::MenuChosen});
  load();
  Component& item = at("复制此名");
  ASSERT_NE(at("右键菜单").menu_handle(), nullptr);
  EXPECT_EQ(GetMenuItemCount(at("右键菜单").menu_handle()), 4);
  EXPECT_EQ(GetSubMenu(at("右键菜单").menu_handle(), 3), at("导出").menu_handle());
  SendMessageA(form->hwnd(), WM_COMMAND, MAKEWPARAM(at("全部加入").command_id(), 0), 0);
  ASSERT_EQ(count(Event::MenuChosen), 1);
  EXPECT_EQ(log[0].component, &at("全部加入"));
  log.clear();
  // A choice from the popup menu is a WM_COMMAND with the item's id and no control.
  SendMessageA(form->hwnd(), WM_COMMAND, MAKEWPARAM(item.command_id(), 0), 0);
  ASSERT_EQ(count(Event::MenuChosen), 1);
  EXPECT_EQ(log[0].component, &item);
  item.set_enabled(false);
  EXPECT_TRUE(GetMenuState(at("右键菜单").menu_handle(), item.command_id(), MF_BYCOMMAND) & MF_GRAYED);
  item.set_checked(true);
  EXPECT_TRUE(GetMenuState(at("右键菜单").menu_handle(), item.command_id(), MF_BYCOMMAND) & MF_CHECKED);
}

TEST_F(FormsTest, ClonesAnswerAsThemselvesAndCanBeDestroyed) {
  record({"选择框X"}, {Event::Clicked});
  load();
  Component& templ = at("选择框X");
  templ.set_tag("假");
  std::vector<Component*> clones;
  const char* chars[] = {"床", "前", "明", "月", "光"};
  for (int i = 0; i < 5; ++i) {
    Component* c = form->clone(templ);
    ASSERT_NE(c, nullptr);
    EXPECT_TRUE(c->is_clone());
    EXPECT_FALSE(c->visible());
    EXPECT_EQ(c->text(), "真");
    EXPECT_EQ(c->tag(), "假");
    EXPECT_EQ(GetParent(c->hwnd()), GetParent(templ.hwnd()));
    c->set_text(chars[i]);
    c->move(530 + 36 * i, 260, 34, 16);
    c->set_visible(true);
    clones.push_back(c);
  }
  EXPECT_EQ(form->find("选择框X"), &templ);  // the name still finds the template
  click(clones[2]->hwnd(), 5, 8);
  ASSERT_EQ(count(Event::Clicked), 1);
  EXPECT_EQ(log[0].component, clones[2]);
  EXPECT_EQ(log[0].component->text(), "明");
  EXPECT_TRUE(clones[2]->checked());

  // A clone destroyed from its own click handler.
  form->on("选择框X", Event::Clicked, [&](EventArgs& a) { a.form.destroy_clone(*a.component); });
  HWND gone = clones[4]->hwnd();
  int number = clones[4]->number();
  click(gone, 5, 8);
  EXPECT_FALSE(IsWindow(gone));
  EXPECT_EQ(form->find(number), nullptr);
  EXPECT_FALSE(form->destroy_clone(templ));  // only clones go
  for (int i = 0; i < 4; ++i) EXPECT_TRUE(form->destroy_clone(*clones[i]));
  EXPECT_TRUE(drain_posted());
  EXPECT_TRUE(IsWindow(templ.hwnd()));
}

// Clones made and destroyed again and again (a picker's boxes, poem after poem) take the
// same command ids each time: a destroyed clone's id is free again, and past the last id
// the clones share it.
TEST_F(FormsTest, DestroyedClonesGiveTheirCommandIdsBack) {
  load();
  Component& templ = at("选择框X");
  int first_id = 0;
  for (int round = 0; round < 3; ++round) {
    std::vector<Component*> clones;
    std::set<int> ids;
    int sharing_last = 0;
    for (int i = 0; i < 1000; ++i) {
      Component* c = form->clone(templ);
      ASSERT_NE(c, nullptr);
      clones.push_back(c);
      const int id = c->command_id();
      ASSERT_GT(id, 0);
      ASSERT_LT(id, 1000);
      if (id == 999)
        ++sharing_last;
      else
        EXPECT_TRUE(ids.insert(id).second) << "id " << id << " given twice";
    }
    EXPECT_GT(sharing_last, 1) << "the ids ran out";
    if (round == 0) first_id = clones.front()->command_id();
    EXPECT_EQ(clones.front()->command_id(), first_id) << "round " << round;
    for (Component* c : clones) EXPECT_TRUE(form->destroy_clone(*c));
    EXPECT_TRUE(drain_posted());
  }
}

TEST_F(FormsTest, ModalWindowBlocksItsOwnerAndReturns) {
  record({"按钮生成"}, {Event::Clicked});
  load();
  Form dialog(kSmallDef);
  bool owner_was_disabled = false;
  dialog.on(Event::Created, [&](EventArgs& a) {
    owner_was_disabled = !IsWindowEnabled(form->hwnd());
    a.form.hide();  // a modal window is shown all the same
    a.form["时钟1"].set_period(30);
  });
  int ticks = 0;
  dialog.on("时钟1", Event::TimerTick, [&](EventArgs& a) {
    if (++ticks == 1) {
      EXPECT_TRUE(IsWindowVisible(a.form.hwnd()));
      EXPECT_FALSE(IsWindowEnabled(form->hwnd()));
      a.form["时钟1"].set_period(0);  // no tick while the click is pumped

      // The user clicks the owner's button: nothing happens.
      click_centre((*form)["按钮生成"].hwnd());
      a.form["时钟1"].set_period(30);
    } else if (ticks == 2) {
      a.form["时钟1"].set_period(0);
      a.form.close(7);
    }
  });
  EXPECT_EQ(dialog.show_modal(form.get()), 7);
  EXPECT_TRUE(owner_was_disabled);
  EXPECT_EQ(count(Event::Clicked), 0);
  EXPECT_TRUE(IsWindowEnabled(form->hwnd()));
  EXPECT_FALSE(dialog.exists());
  click_centre(at("按钮生成").hwnd());
  EXPECT_EQ(count(Event::Clicked), 1);

  // A non-modal window hidden by its creation handler stays hidden.
  Form hidden(kSmallDef);
  hidden.on(Event::Created, [](EventArgs& a) { a.form.hide(); });
  ASSERT_TRUE(hidden.load(form.get()));
  EXPECT_FALSE(hidden.visible());
  hidden.destroy();
}

TEST_F(FormsTest, WorkerWritesLandOnTheUiThreadAndAreDroppedOnceTheWindowIsGone) {
  load();
  const DWORD ui = GetCurrentThreadId();
  std::atomic<int> ran{0};
  DWORD ran_on = 0;
  FormToken token = form->token();
  std::thread worker([&] {
    for (int i = 0; i < 20; ++i)
      EXPECT_TRUE(post_to_ui(token, [&, i](Form& f) {
        ran_on = GetCurrentThreadId();
        f["超级列表框1"].add_item("第" + std::to_string(i) + "行");
        ++ran;
      }));
  });
  worker.join();
  EXPECT_TRUE(pump_until([&] { return ran == 20; }));
  EXPECT_EQ(ran_on, ui);
  EXPECT_EQ(at("超级列表框1").item_count(), 20);
  EXPECT_EQ(at("超级列表框1").item_text(19), "第19行");

  // Requests made while the window lives but handled after it went are dropped, and so are
  // requests for a destroyed window; a new instance of the form is not the old one.
  bool late = false;
  post_to_ui(token, [&](Form&) { late = true; });
  form->destroy();
  std::thread([&] { post_to_ui(token, [&](Form&) { late = true; }); }).join();
  EXPECT_TRUE(drain_posted());
  EXPECT_FALSE(late);
  load();
  post_to_ui(token, [&](Form&) { late = true; });
  EXPECT_TRUE(drain_posted());
  EXPECT_FALSE(late);
}

TEST_F(FormsTest, RichEditHoldsAppendedRunsWithTheirFormats) {
  load();
  Component& rich = at("超级编辑框1");
  rich.append_run({.text = "姓名：", .colour = RGB(0, 0, 255), .size = 12, .effects = 1, .font = "宋体"});
  rich.append_run({.text = "文浩宇", .colour = RGB(255, 0, 0), .size = 16});
  rich.append_run({.text = "吉", .new_line = true, .colour = RGB(0, 128, 0), .size = 9, .effects = 4, .alignment = 2});
  std::string t = rich.text();
  EXPECT_NE(t.find("姓名：文浩宇"), std::string::npos);
  EXPECT_NE(t.find("吉"), std::string::npos);

  auto format_at = [&](int cp) {
    CHARRANGE cr{cp, cp + 1};
    SendMessageA(rich.hwnd(), EM_EXSETSEL, 0, reinterpret_cast<LPARAM>(&cr));
    CHARFORMAT2A cf{};
    cf.cbSize = sizeof cf;
    SendMessageA(rich.hwnd(), EM_GETCHARFORMAT, SCF_SELECTION, reinterpret_cast<LPARAM>(&cf));
    return cf;
  };
  struct Want {
    int cp;
    COLORREF colour;
    int twips;
    bool bold, underline;
  } wants[] = {{0, RGB(0, 0, 255), 240, true, false},
               {3, RGB(255, 0, 0), 320, false, false},
               {5, RGB(255, 0, 0), 320, false, false},
               {7, RGB(0, 128, 0), 180, false, true}};  // after the paragraph break
  for (auto& w : wants) {
    CHARFORMAT2A cf = format_at(w.cp);
    EXPECT_EQ(cf.crTextColor, w.colour) << w.cp;
    EXPECT_EQ(cf.yHeight, w.twips) << w.cp;
    EXPECT_EQ((cf.dwEffects & CFE_BOLD) != 0, w.bold) << w.cp;
    EXPECT_EQ((cf.dwEffects & CFE_UNDERLINE) != 0, w.underline) << w.cp;
  }
  PARAFORMAT2 pf{};
  pf.cbSize = sizeof pf;
  SendMessageA(rich.hwnd(), EM_GETPARAFORMAT, 0, reinterpret_cast<LPARAM>(&pf));
  EXPECT_EQ(pf.wAlignment, PFA_CENTER);
}

TEST_F(FormsTest, DrawingBoardLinesAndEllipsesAreInItsPixels) {
  load();
  Component& board = at("画板1");
  board.clear();
  EXPECT_EQ(board.pixel(5, 5), kWhite);
  board.set_pen(RGB(255, 0, 0), 3);
  board.draw_line(10, 20, 150, 20);
  EXPECT_EQ(board.pixel(80, 20), RGB(255, 0, 0));
  EXPECT_EQ(board.pixel(80, 21), RGB(255, 0, 0));  // 3 pixels wide
  EXPECT_EQ(board.pixel(80, 30), kWhite);
  board.set_pen(RGB(0xC0, 0xC0, 0xC0), 1);
  board.set_brush(RGB(0x60, 0x60, 0x60));
  board.draw_ellipse(60, 60, 100, 100);
  EXPECT_EQ(board.pixel(80, 80), RGB(0x60, 0x60, 0x60));
  EXPECT_EQ(board.pixel(61, 61), kWhite);  // outside the ellipse, inside its box
  EXPECT_EQ(board.pixel(200, 5), CLR_INVALID);

  // Clearing shows the background picture again, centred.
  ASSERT_TRUE(board.set_picture(chars(bn::test::jpeg_bytes(Image(140, 140, rgb(40, 90, 200))))));
  board.draw_line(0, 80, 159, 80);
  board.clear();
  EXPECT_TRUE(close_to(board.pixel(80, 80), RGB(40, 90, 200)));
  EXPECT_EQ(board.pixel(3, 3), kWhite);  // the 10-pixel margin around the 140-pixel face
  // A clear after drawing, after a new picture and after a new back colour: each shows
  // only the colour and picture of that moment.
  board.draw_line(0, 80, 159, 80);
  board.clear();
  EXPECT_TRUE(close_to(board.pixel(80, 80), RGB(40, 90, 200)));
  ASSERT_TRUE(board.set_picture(chars(bn::test::jpeg_bytes(Image(140, 140, rgb(200, 60, 30))))));
  board.clear();
  EXPECT_TRUE(close_to(board.pixel(80, 80), RGB(200, 60, 30)));
  board.set_back_colour(RGB(0, 128, 0));
  board.clear();
  EXPECT_EQ(board.pixel(3, 3), RGB(0, 128, 0));
  EXPECT_TRUE(close_to(board.pixel(80, 80), RGB(200, 60, 30)));

  // What the window shows is the board, also after drawing held to one repaint.
  EXPECT_TRUE(drain_and_paint(board.hwnd()));
  {
    bn::forms::BoardRepaint one_repaint(board);
    board.clear();
    board.set_pen(RGB(255, 255, 0), 3);
    board.draw_line(0, 80, 159, 80);
  }
  EXPECT_TRUE(drain_and_paint(board.hwnd()));
  HDC dc = GetDC(board.hwnd());
  EXPECT_EQ(GetPixel(dc, 120, 80), RGB(255, 255, 0));
  EXPECT_TRUE(close_to(GetPixel(dc, 80, 40), RGB(200, 60, 30)));
  ReleaseDC(board.hwnd(), dc);
}

TEST_F(FormsTest, PicturesDecodeJpegPngAndBmp) {
  load();
  Component& box = at("图片框1");
  struct Case {
    const char* what;
    Bytes bytes;
    COLORREF expect;
  } cases[] = {{"jpeg", bn::test::jpeg_bytes(Image(40, 30, rgb(250, 20, 20))), RGB(250, 20, 20)},
               {"png", bn::test::png_bytes(Image(40, 30, rgb(20, 200, 20))), RGB(20, 200, 20)},
               {"bmp", bn::test::bmp_bytes(Image(40, 30, rgb(20, 20, 220))), RGB(20, 20, 220)},
               // a half-transparent picture (black at alpha 128) lies over the box's colour
               {"png alpha", bn::test::png_bytes(Image(40, 30, 0x80000000u)), RGB(100, 115, 128)}};
  for (auto& c : cases) {
    ASSERT_TRUE(box.set_picture(chars(c.bytes))) << c.what;
    EXPECT_TRUE(box.has_picture());
    HDC screen = GetDC(nullptr);
    HDC mem = CreateCompatibleDC(screen);
    HBITMAP bmp = CreateCompatibleBitmap(screen, 100, 80);
    ReleaseDC(nullptr, screen);
    HGDIOBJ old = SelectObject(mem, bmp);
    SendMessageA(box.hwnd(), WM_PRINTCLIENT, reinterpret_cast<WPARAM>(mem), PRF_CLIENT);
    EXPECT_TRUE(close_to(GetPixel(mem, 20, 15), c.expect, 10)) << c.what << " " << std::hex << GetPixel(mem, 20, 15);
    EXPECT_TRUE(close_to(GetPixel(mem, 80, 70), RGB(200, 230, 255))) << c.what;  // the box's own colour outside
    SelectObject(mem, old);
    DeleteObject(bmp);
    DeleteDC(mem);
  }
  EXPECT_FALSE(box.set_picture("not a picture at all"));
  EXPECT_TRUE(box.has_picture());  // the old picture stays
  EXPECT_TRUE(box.set_picture(""));
  EXPECT_FALSE(box.has_picture());
  // The picture button draws its picture.
  EXPECT_TRUE(at("图形按钮1").set_picture(chars(bn::test::png_bytes(Image(22, 22, rgb(0, 160, 0))))));
}

TEST_F(FormsTest, ColourPickerReportsTheChosenColour) {
  record({"颜色选择器1"}, {Event::ColourChosen});
  load();
  Component& picker = at("颜色选择器1");
  picker.set_colour(RGB(1, 2, 3));
  EXPECT_EQ(picker.colour(), RGB(1, 2, 3));
  // The user picks 0x0080FF in the colour dialog: a helper answers the dialog.
  std::atomic<bool> answered{false};
  const HWND owner = form->hwnd();
  std::thread helper([&] {
    const HWND dlg = wait_for_dialog(owner);
    if (!dlg) return;
    // The dialog's red, green and blue fields.
    SetDlgItemInt(dlg, 706, 255, FALSE);
    SetDlgItemInt(dlg, 707, 128, FALSE);
    SetDlgItemInt(dlg, 708, 0, FALSE);
    PostMessageA(dlg, WM_COMMAND, IDOK, 0);
    answered = true;
  });
  click_centre(picker.hwnd());
  helper.join();
  EXPECT_TRUE(pump_until([&] { return count(Event::ColourChosen) >= 1; }));
  EXPECT_TRUE(drain_posted());
  ASSERT_TRUE(answered);
  ASSERT_EQ(count(Event::ColourChosen), 1);
  EXPECT_EQ(picker.colour(), static_cast<COLORREF>(log[0].index));
  EXPECT_EQ(picker.colour(), RGB(255, 128, 0));
}

TEST_F(FormsTest, SaveDialogGivesTheChosenFileAndNothingOnCancel) {
  load();
  Component& dialog = at("通用对话框1");
  const std::string target = temp_folder() + "名字列表.txt";
  const HWND owner = form->hwnd();
  auto answer = [&](bool ok) {
    return std::thread([owner, ok, target] {
      const HWND dlg = wait_for_dialog(owner);
      if (!dlg) return;
      char title[64] = {};
      GetWindowTextA(dlg, title, sizeof title);
      EXPECT_STREQ(title, "保存名字");
      SetDlgItemTextA(dlg, 0x47C, target.c_str());  // the file name box
      SetDlgItemTextA(dlg, 0x480, target.c_str());
      PostMessageA(dlg, WM_COMMAND, ok ? IDOK : IDCANCEL, 0);
    });
  };
  std::thread helper = answer(true);
  EXPECT_TRUE(dialog.open_dialog());
  helper.join();
  EXPECT_EQ(dialog.file_name(), target);
  helper = answer(false);
  EXPECT_FALSE(dialog.open_dialog());
  helper.join();
  EXPECT_EQ(dialog.file_name(), target);

  // A filter of a lone pattern offers that type and gives its extension to a bare name.
  const std::string bare = temp_folder() + "导出名单";
  std::string offered;
  std::thread export_helper([&] {
    const HWND dlg = wait_for_dialog(owner);
    if (!dlg) return;
    HWND types = nullptr;  // the file type list, once the dialog has filled it
    poll_until([&] {
      types = GetDlgItem(dlg, 0x470);
      return types && SendMessageA(types, CB_GETCOUNT, 0, 0) > 0;
    });
    char first[64] = {};
    if (types) SendMessageA(types, CB_GETLBTEXT, 0, reinterpret_cast<LPARAM>(first));
    offered = first;
    SetDlgItemTextA(dlg, 0x47C, bare.c_str());
    SetDlgItemTextA(dlg, 0x480, bare.c_str());
    PostMessageA(dlg, WM_COMMAND, IDOK, 0);
  });
  Component& exporter = at("通用对话框导出");
  EXPECT_TRUE(exporter.open_dialog());
  export_helper.join();
  EXPECT_EQ(offered, "*.xls");
  EXPECT_EQ(exporter.file_name(), bare + ".xls");
}

TEST_F(FormsTest, ControlTickIsSentForQueuedMessagesAndNotifications) {
  load();
  static int ticks = 0;
  static WNDPROC previous = nullptr;
  ticks = 0;
  HWND lv = at("超级列表框1").hwnd();
  previous = reinterpret_cast<WNDPROC>(SetWindowLongPtrA(
      lv, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(+[](HWND h, UINT m, WPARAM w, LPARAM l) -> LRESULT {
        if (m == kControlTickMessage) ++ticks;
        return CallWindowProcA(previous, h, m, w, l);
      })));
  PostMessageA(lv, WM_NULL, 0, 0);
  process_pending_events();
  EXPECT_GE(ticks, 1);
  ticks = 0;
  NMHDR nh{lv, static_cast<UINT_PTR>(GetDlgCtrlID(lv)), static_cast<UINT>(NM_CLICK)};
  SendMessageA(form->hwnd(), WM_NOTIFY, nh.idFrom, reinterpret_cast<LPARAM>(&nh));
  EXPECT_EQ(ticks, 1);
  SetWindowLongPtrA(lv, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(previous));
}

// A date control of a class of its own that speaks the date-time picker's messages, and
// notifies its parent of every change, the program's included.
LRESULT CALLBACK test_date_proc(HWND h, UINT m, WPARAM w, LPARAM l) {
  static SYSTEMTIME kept{2013, 2, 4, 21, 10, 0, 0, 0};
  auto notify = [h] {
    NMDATETIMECHANGE n{};
    n.nmhdr = {h, static_cast<UINT_PTR>(GetDlgCtrlID(h)), static_cast<UINT>(DTN_DATETIMECHANGE)};
    n.dwFlags = GDT_VALID;
    n.st = kept;
    SendMessageA(GetParent(h), WM_NOTIFY, n.nmhdr.idFrom, reinterpret_cast<LPARAM>(&n));
  };
  switch (m) {
    case DTM_GETSYSTEMTIME:
      *reinterpret_cast<SYSTEMTIME*>(l) = kept;
      return GDT_VALID;
    case DTM_SETSYSTEMTIME:
      kept = *reinterpret_cast<SYSTEMTIME*>(l);
      notify();
      return TRUE;
    case WM_LBUTTONUP:  // the user picks the 22nd
      kept.wDay = 22;
      notify();
      return 0;
    default:
      return DefWindowProcA(h, m, w, l);
  }
}

TEST_F(FormsTest, CustomDateControlsReadWriteAndReportTheUsersChanges) {
  WNDCLASSA wc{};
  wc.lpfnWndProc = test_date_proc;
  wc.hInstance = GetModuleHandleA(nullptr);
  wc.lpszClassName = "BnTestLunarDate";
  RegisterClassA(&wc);
  const FormDef def{.name = "农历时钟工具", .caption = "农历时钟工具", .width = 300, .height = 200, .x = 200, .y = 150,
                    .components = {
                        {.name = "图片框8", .kind = Kind::PictureBox, .x = 0, .y = 0, .w = 300, .h = 200},
                        {.name = "农历日期框1", .kind = Kind::Custom, .parent = "图片框8", .x = 10, .y = 10, .w = 120,
                         .h = 24, .class_name = "BnTestLunarDate"},
                    }};
  Form tool(def);
  std::vector<Component*> changes;
  tool.on("农历日期框1", Event::DateChanged, [&](EventArgs& a) { changes.push_back(a.component); });
  ASSERT_TRUE(tool.load());
  SetForegroundWindow(tool.hwnd());
  Component& box = tool["农历日期框1"];
  box.set_date(45351.0);  // 2024-02-29
  EXPECT_DOUBLE_EQ(box.date(), 45351.0);
  EXPECT_TRUE(changes.empty());  // the program's own write
  click_centre(box.hwnd());
  ASSERT_EQ(changes.size(), 1u);
  EXPECT_EQ(changes[0], &box);
  EXPECT_DOUBLE_EQ(box.date(), 45344.0);  // 2024-02-22
}

// The picker's clones turn red when ticked and black again; the card's labels change
// colour by weekday. What the screen shows follows the text colour.
TEST_F(FormsTest, TextColoursReachTheScreen) {
  load();
  Component* clone = form->clone(at("选择框X"));
  ASSERT_NE(clone, nullptr);
  clone->set_text("白日");
  clone->move(640, 220, 60, 16);
  clone->set_visible(true);
  auto red_pixels = [](HWND h) {
    RedrawWindow(h, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    EXPECT_TRUE(drain_and_paint(h));
    RECT r;
    GetClientRect(h, &r);
    HDC dc = GetDC(h);
    int n = 0;
    for (int y = 0; y < r.bottom; ++y)
      for (int x = 0; x < r.right; ++x) {
        COLORREF p = GetPixel(dc, x, y);
        // Glyphs are smoothed: their pixels are red blended with the background.
        if (GetRValue(p) > 200 && GetRValue(p) - std::max(GetGValue(p), GetBValue(p)) > 80) ++n;
      }
    ReleaseDC(h, dc);
    return n;
  };
  for (Component* c : {clone, &at("标签1"), &at("透明标签1")}) {
    c->set_text_colour(RGB(255, 0, 0));
    EXPECT_GT(red_pixels(c->hwnd()), 5) << c->name();
    c->set_text_colour(RGB(0, 0, 0));
    EXPECT_EQ(red_pixels(c->hwnd()), 0) << c->name();
  }
}

TEST_F(FormsTest, ClipboardAndFolders) {
  ASSERT_TRUE(set_clipboard_text("文浩宇【 99分】"));
  EXPECT_EQ(clipboard_text(), "文浩宇【 99分】");
  // The Unicode form is put too, never derived from the keyboard layout's code page.
  ASSERT_TRUE(OpenClipboard(nullptr));
  HANDLE unicode = GetClipboardData(CF_UNICODETEXT);
  const wchar_t* wide = unicode ? static_cast<const wchar_t*>(GlobalLock(unicode)) : nullptr;
  EXPECT_EQ(std::wstring(wide ? wide : L""), L"\u6587\u6d69\u5b87\u3010 99\u5206\u3011");
  if (wide) GlobalUnlock(unicode);
  CloseClipboard();
  EXPECT_FALSE(program_folder().empty());
  EXPECT_NE(program_folder().back(), '\\');
  EXPECT_EQ(temp_folder().back(), '\\');
}

// The test form with Chinese captions, captured from the screen into a bitmap file next
// to the test (a test artefact, never part of the sources).
TEST_F(FormsTest, ScreenshotOfTheTestForm) {
  load();
  at("超级列表框1").add_item("文浩宇【 99分】");
  at("超级列表框1").set_cell(0, 1, "99");
  at("超级编辑框1").append_run({.text = "五格剖象：", .colour = RGB(200, 0, 0), .size = 12, .effects = 1});
  at("超级编辑框1").append_run({.text = "天格 地格 人格", .colour = RGB(0, 0, 160), .size = 10});
  at("画板1").set_pen(RGB(255, 128, 0), 2);
  at("画板1").draw_line(80, 80, 140, 40);
  at("画板1").set_brush(RGB(96, 96, 96));
  at("画板1").draw_ellipse(75, 75, 85, 85);
  at("进度条1").set_position(60);
  EXPECT_TRUE(drain_and_paint(form->hwnd()));
  RedrawWindow(form->hwnd(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
  EXPECT_TRUE(drain_and_paint(form->hwnd()));
  const Image shot = bn::test::capture_window(form->hwnd());
  // The label's own colour is on the screen where the label is.
  EXPECT_TRUE(bn::test::flat_near(shot, 530 + 105, 115 + 17, rgb(255, 255, 200)));
  EXPECT_FALSE(bn::test::save_png(shot, "forms_screenshot").empty());
}

}  // namespace
