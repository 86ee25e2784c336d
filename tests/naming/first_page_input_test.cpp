// The first page's refused input: every bad family name and fixed character with its
// message box answered, the minimum that is no number, no database, and a settings file
// that cannot be written.
#include "tests/naming/first_page_fixture.h"

#include "platform/text/system.h"
#include "shell/globals.h"
#include "shell/main_window.h"
#include "tests/support/support.h"

namespace bn::naming::first_page_test {
namespace {

using namespace bn::test;

TEST_F(FirstPageTest, BadFamilyNamesAreRefused) {
  const char* const bad[] = {"", "a", "李李", "、", "Ａ", " 李", "李 ", "\xAA\xA1"};
  for (const char* surname : bad) {
    SCOPED_TRACE(surname);
    shell::globals().current_surname = "王";
    part(fp::kSurnameBox).set_text(surname);
    results().add_item("旧【 50分】");
    const int before = rows();
    BoxAnswerer boxes;
    press(fp::kGenerate);
    ASSERT_TRUE(pump_until([] { return !BoxAnswerer::seen.empty(); }));
    EXPECT_EQ(BoxAnswerer::seen.front().first, "请正确输入姓氏");
    EXPECT_EQ(BoxAnswerer::seen.front().second, "姓氏错误");
    EXPECT_TRUE(pump_until([] { return GetFocus() == part(fp::kSurnameBox).hwnd(); }));
    EXPECT_EQ(shell::globals().current_surname, "王");
    EXPECT_EQ(rows(), before);
    EXPECT_TRUE(all_timers_stopped());
    EXPECT_EQ(caption(), "生成");
  }
  // While running, 暂停 pauses whatever the box holds.
  part(fp::kSurnameBox).set_text("李");
  start_and_wait(1);
  part(fp::kSurnameBox).set_text("ab");
  press(fp::kGenerate);
  EXPECT_EQ(caption(), "继续");
  EXPECT_TRUE(all_timers_stopped());
}

TEST_F(FirstPageTest, BadFixedCharacterMinimumAndDatabase) {
  press(fp::kFixedChar);
  for (const char* fixed : {"", "玉玉", "a", "、"}) {
    SCOPED_TRACE(fixed);
    part(fp::kFixedText).set_text(fixed);
    BoxAnswerer boxes;
    press(fp::kGenerate);
    ASSERT_TRUE(pump_until([] { return !BoxAnswerer::seen.empty(); }));
    EXPECT_EQ(BoxAnswerer::seen.front().first, "请正确输入限定字");
    EXPECT_EQ(BoxAnswerer::seen.front().second, "限定字错误");
    EXPECT_TRUE(pump_until([] { return GetFocus() == part(fp::kFixedText).hwnd(); }));
    EXPECT_TRUE(all_timers_stopped());
    EXPECT_EQ(caption(), "生成");
  }
  // Two characters ask for no fixed character.
  part(fp::kLength).set_text("二字");
  start_and_wait(2);
  press(fp::kStop);
  part(fp::kLength).set_text("三字");
  // Edited mid-run: the ticks list nothing until it is one character again.
  part(fp::kFixedText).set_text("玉");
  start_and_wait(2);
  part(fp::kFixedText).set_text("玉a");
  pump_some();
  const int count = rows();
  int ticks = generation_ticks;
  ASSERT_TRUE(pump_until([&] { return generation_ticks > ticks + 20; }, 30000));
  EXPECT_EQ(rows(), count);
  press(fp::kStop);
  part(fp::kFixedText).set_text("玉");
  press(fp::kFixedChar);

  // A minimum that is not a number counts as 0; 100 lists nothing, quietly.
  press(fp::kMinimum);
  part(fp::kMinimumText).set_text("");
  start_and_wait(3);
  press(fp::kStop);
  part(fp::kMinimumText).set_text("100");
  BoxAnswerer boxes;
  press(fp::kGenerate);
  ticks = generation_ticks;
  ASSERT_TRUE(pump_until([&] { return generation_ticks > ticks + 20; }, 30000));
  EXPECT_EQ(rows(), 0);
  EXPECT_EQ(caption(), "暂停");
  press(fp::kStop);
  EXPECT_TRUE(BoxAnswerer::seen.empty());
  press(fp::kMinimum);

  // No database: the message names the file and nothing starts.
  shell::main_window().connection.close();
  press(fp::kGenerate);
  ASSERT_TRUE(pump_until([] { return !BoxAnswerer::seen.empty(); }));
  EXPECT_EQ(BoxAnswerer::seen.front().first,
            "数据库文件无法打开：" + bn::text::program_folder() + "\\data\\data.dll\n无法为名字评分。");
  EXPECT_TRUE(all_timers_stopped());
  EXPECT_EQ(caption(), "生成");
  ASSERT_TRUE(open_database());
}

// No settings file can be written here (see the environment): generation runs on, the box
// keeps the name, nothing is said.
TEST_F(FirstPageTest, ASettingsFileThatCannotBeWrittenChangesNothing) {
  BoxAnswerer boxes;
  start_and_wait(3);
  press(fp::kStop);
  EXPECT_TRUE(BoxAnswerer::seen.empty());
  EXPECT_EQ(part(fp::kSurnameBox).text(), "李");
  EXPECT_EQ(shell::globals().current_surname, "李");
}

}  // namespace
}  // namespace bn::naming::first_page_test
