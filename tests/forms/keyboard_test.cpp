// Keyboard navigation on a form built from a definition, driven by real key presses
// (SendInput) with the form in the foreground: Tab and Shift+Tab in creation order into
// containers, the arrow keys within a radio group, Enter on the default button, Esc on
// the cancel button.
#include <gtest/gtest.h>

#include <windows.h>

#include <string>
#include <vector>

#include "platform/forms/forms.h"
#include "tests/support/ui.h"

using namespace bn::forms;
using bn::test::press_key;
using bn::test::press_keys;
using bn::test::pump_until;

namespace {

const FormDef kKeysDef{
    .name = "键盘窗口", .caption = "键盘窗口", .width = 360, .height = 260, .x = 120, .y = 120,
    .components = {
        {.name = "编辑框姓", .kind = Kind::Edit, .x = 10, .y = 10, .w = 100, .h = 22, .text = "张"},
        {.name = "单选框男", .kind = Kind::RadioButton, .x = 120, .y = 10, .w = 50, .h = 20, .text = "男",
         .style = style::group | style::checked},
        {.name = "单选框女", .kind = Kind::RadioButton, .x = 175, .y = 10, .w = 50, .h = 20, .text = "女"},
        {.name = "分组框1", .kind = Kind::GroupBox, .x = 10, .y = 40, .w = 200, .h = 60, .text = "组"},
        {.name = "组内编辑框", .kind = Kind::Edit, .parent = "分组框1", .x = 10, .y = 25, .w = 100, .h = 22},
        {.name = "标签1", .kind = Kind::Label, .x = 220, .y = 45, .w = 100, .h = 20, .text = "不是停靠点"},
        {.name = "编辑框多行", .kind = Kind::Edit, .x = 10, .y = 110, .w = 200, .h = 60,
         .style = style::multi_line},
        {.name = "按钮确定", .kind = Kind::Button, .x = 10, .y = 190, .w = 80, .h = 26, .text = "确定",
         .style = style::default_button},
        {.name = "按钮取消", .kind = Kind::Button, .x = 100, .y = 190, .w = 80, .h = 26, .text = "取消",
         .style = style::cancel_button},
    }};

class KeyboardTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { ASSERT_TRUE(init()); }

  void SetUp() override {
    form = std::make_unique<Form>(kKeysDef);
    for (const char* b : {"按钮确定", "按钮取消", "单选框男", "单选框女"})
      form->on(b, Event::Clicked, [this](EventArgs& a) { clicks.push_back(a.component->name()); });
    ASSERT_TRUE(form->load());
    SetForegroundWindow(form->hwnd());
    ASSERT_TRUE(pump_until([&] { return GetForegroundWindow() == form->hwnd(); }));
  }
  void TearDown() override {
    form.reset();
    process_pending_events();
  }

  // Puts the focus on a component and waits until it has it.
  void focus(const char* name) {
    (*form)[name].set_focus();
    ASSERT_TRUE(pump_until([&] { return GetFocus() == (*form)[name].hwnd(); })) << name;
  }
  // The name of the component that has the focus ("" for none of the form's).
  std::string focused() const {
    Component* c = form->find(GetFocus());
    return c ? c->name() : std::string();
  }

  std::unique_ptr<Form> form;
  std::vector<std::string> clicks;
};

TEST_F(KeyboardTest, TabAndShiftTabFollowCreationOrderIntoContainers) {
  // Tab stops in creation order: the second radio button and the label are none, the
  // group box's edit is reached inside it, and the round goes on from the last to the first.
  const std::vector<std::string> order = {"编辑框姓", "单选框男", "组内编辑框", "编辑框多行", "按钮确定", "按钮取消"};
  focus("编辑框姓");
  for (size_t i = 1; i <= order.size(); ++i) {
    const std::string& want = order[i % order.size()];
    press_key(VK_TAB);
    EXPECT_TRUE(pump_until([&] { return focused() == want; })) << "Tab to " << want << ", focus on " << focused();
  }
  for (size_t i = order.size(); i-- > 0;) {
    const std::string& want = order[i];
    press_keys({VK_SHIFT, VK_TAB});
    EXPECT_TRUE(pump_until([&] { return focused() == want; })) << "Shift+Tab to " << want << ", focus on " << focused();
  }
  EXPECT_TRUE(clicks.empty());
}

TEST_F(KeyboardTest, ArrowsMoveWithinTheRadioGroupAndCheck) {
  Component& boy = (*form)["单选框男"];
  Component& girl = (*form)["单选框女"];
  focus("单选框男");
  press_key(VK_RIGHT);
  ASSERT_TRUE(pump_until([&] { return focused() == "单选框女" && girl.checked(); })) << focused();
  EXPECT_FALSE(boy.checked());
  EXPECT_EQ(clicks, std::vector<std::string>{"单选框女"});
  // The group ends before the group box: the arrows go round the two radio buttons.
  press_key(VK_DOWN);
  ASSERT_TRUE(pump_until([&] { return focused() == "单选框男" && boy.checked(); })) << focused();
  EXPECT_FALSE(girl.checked());
  press_key(VK_UP);
  EXPECT_TRUE(pump_until([&] { return focused() == "单选框女" && girl.checked(); })) << focused();
}

TEST_F(KeyboardTest, EnterPressesTheDefaultButtonAndEscTheCancelButton) {
  EXPECT_EQ(GetWindowLongA((*form)["按钮确定"].hwnd(), GWL_STYLE) & BS_TYPEMASK, BS_DEFPUSHBUTTON);
  focus("编辑框姓");
  press_key(VK_RETURN);
  ASSERT_TRUE(pump_until([&] { return clicks.size() == 1; }));
  EXPECT_EQ(clicks[0], "按钮确定");
  press_key(VK_ESCAPE);
  ASSERT_TRUE(pump_until([&] { return clicks.size() == 2; }));
  EXPECT_EQ(clicks[1], "按钮取消");
  EXPECT_TRUE(form->exists());

  // A multi-line box keeps Enter for a new line; Esc still cancels and closes nothing.
  focus("编辑框多行");
  press_key(VK_RETURN);
  ASSERT_TRUE(pump_until([&] { return (*form)["编辑框多行"].text() == "\r\n"; })) << (*form)["编辑框多行"].text();
  press_key(VK_ESCAPE);
  ASSERT_TRUE(pump_until([&] { return clicks.size() == 3; }));
  EXPECT_EQ(clicks[2], "按钮取消");
  EXPECT_TRUE(form->exists());

  // Enter on a focused push button presses that button.
  focus("按钮取消");
  press_key(VK_RETURN);
  ASSERT_TRUE(pump_until([&] { return clicks.size() == 4; }));
  EXPECT_EQ(clicks[3], "按钮取消");

  // A disabled default button is not pressed.
  (*form)["按钮确定"].set_enabled(false);
  focus("编辑框姓");
  press_key(VK_RETURN);
  press_key(VK_TAB);  // a later key, so the Enter has surely been handled
  ASSERT_TRUE(pump_until([&] { return focused() == "单选框男"; }));
  EXPECT_EQ(clicks.size(), 4u);
}

TEST_F(KeyboardTest, FormsWithoutMarkedButtonsIgnoreEnterAndEsc) {
  const FormDef plain{.name = "无按钮", .caption = "无按钮", .width = 200, .height = 100, .x = 150, .y = 150,
                      .components = {
                          {.name = "编辑框1", .kind = Kind::Edit, .x = 10, .y = 10, .w = 100, .h = 22},
                          {.name = "按钮1", .kind = Kind::Button, .x = 10, .y = 40, .w = 80, .h = 26, .text = "按钮"},
                      }};
  Form other(plain);
  int clicked = 0;
  other.on("按钮1", Event::Clicked, [&](EventArgs&) { ++clicked; });
  ASSERT_TRUE(other.load());
  SetForegroundWindow(other.hwnd());
  other["编辑框1"].set_focus();
  ASSERT_TRUE(pump_until([&] { return GetFocus() == other["编辑框1"].hwnd(); }));
  press_key(VK_RETURN);
  press_key(VK_ESCAPE);
  press_key(VK_TAB);
  ASSERT_TRUE(pump_until([&] { return GetFocus() == other["按钮1"].hwnd(); }));
  EXPECT_EQ(clicked, 0);
  EXPECT_TRUE(other.exists());
}

}  // namespace
