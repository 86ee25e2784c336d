// The real program (babyname.exe from a scratch copy): a double click on a name of the first
// page shows its report, 姓名评测 scores a typed name, 生辰八字 analyses the birth boxes.
#include <gtest/gtest.h>
#include <windows.h>

#include <commctrl.h>
#include <richedit.h>

#include <set>

#include "custom_controls/nav_bar_logic.h"
#include "naming/birth_analysis.h"
#include "naming/db_sancai_source.h"
#include "naming/report.h"
#include "platform/db/database.h"
#include "platform/text/gbk.h"
#include "skin/layout.h"
#include "tests/support/support.h"

namespace bn::naming {
namespace {

using namespace bn::test;

void click_nav_item(HWND main, int item) {
  constexpr int kPitch = 80 + bn::custom_controls::kItemGap;
  click(main, 8 + (item - 1) * kPitch + 40, 37 + 37);
}

void click_close_button(HWND window) {
  RECT rc;
  GetClientRect(window, &rc);
  click(window, rc.right - bn::skin::kCloseButtonWidth / 2, 1 + bn::skin::kTitleButtonHeight / 2);
}

// The first visible list view under the main window: the first page's results.
HWND visible_list_view(HWND main) {
  HWND found = nullptr;
  EnumChildWindows(
      main,
      [](HWND w, LPARAM p) -> BOOL {
        char cls[32] = {};
        GetClassNameA(w, cls, sizeof cls);
        if (std::string(cls) == WC_LISTVIEWA && IsWindowVisible(w)) {
          *reinterpret_cast<HWND*>(p) = w;
          return FALSE;
        }
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&found));
  return found;
}

// A rich-edit box's text in another process (EM_GETTEXTEX, CRLF line ends, GBK): its
// structures and the text pass through a buffer of that process.
std::string rich_text_of(HWND box) {
  constexpr std::size_t kSize = 1 << 16, kOut = 64;
  RemoteBuffer buffer(box, kSize);
  if (!buffer.valid()) return {};
  GETTEXTEX get{static_cast<DWORD>(kSize - kOut), GT_USECRLF, 936, nullptr, nullptr};
  buffer.write(0, &get, sizeof get);
  const char zero = 0;
  buffer.write(kOut, &zero, 1);
  SendMessageA(box, EM_GETTEXTEX, reinterpret_cast<WPARAM>(buffer.at(0)), reinterpret_cast<LPARAM>(buffer.at(kOut)));
  return buffer.read_text(kOut, kSize - kOut);
}

TEST(NamingProgram, ReportTypedNameAndBirthDataWindows) {
  ScratchDir folder("naming-program");
  ProgramRun run(folder, BN_PROGRAM_EXE);
  const HWND main = run.main_window();
  ASSERT_NE(main, nullptr);
  std::set<HWND> boxes;
  answer_boxes(run.pid(), boxes);

  const HWND surname = control_at(main, "Edit", 1 + 52, 120 + 19);
  ASSERT_NE(surname, nullptr);
  SendMessageA(surname, WM_SETTEXT, 0, reinterpret_cast<LPARAM>("李"));
  const int xs[5] = {276, 352, 414, 476, 538};
  const char* birth[5] = {"2024", "02", "04", "16", "28"};
  for (int i = 0; i < 5; ++i) {
    const HWND box = control_at(main, "ComboBox", 1 + xs[i], 120 + 19);
    ASSERT_NE(box, nullptr);
    SendMessageA(box, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(birth[i]));
  }
  const BirthTexts texts{birth[0], birth[1], birth[2], birth[3], birth[4]};

  // A double click on the first page's row.
  const HWND list = visible_list_view(main);
  ASSERT_NE(list, nullptr);
  ASSERT_EQ(insert_list_view_row(list, 0, {"李浩宇【 70分】"}), 0);
  RECT header{};
  GetWindowRect(reinterpret_cast<HWND>(SendMessageA(list, LVM_GETHEADER, 0, 0)), &header);
  const int row_y = header.bottom - header.top + 8;
  click(list, 30, row_y);
  click(list, 30, row_y);
  const HWND report = run.window("BnForm", "名字评分");
  ASSERT_NE(report, nullptr);
  EXPECT_TRUE(pump_until([&] { return !IsWindowVisible(main); }));
  db::Connection image;
  ASSERT_TRUE(image.open(BN_TEST_DB_IMAGE));
  DbNumberSource numbers(image);
  DbSancaiSource sancai(image);
  const std::string expected = report_text(build_report({"李浩宇", " 70", texts}, numbers, sancai));
  const HWND box = control_at(report, "RichEdit20A", 1, 30);
  ASSERT_NE(box, nullptr);
  EXPECT_TRUE(pump_until([&] { return rich_text_of(box) == expected; })) << rich_text_of(box).substr(0, 120);
  EXPECT_NE(rich_text_of(box).find("四柱： 甲辰年"), std::string::npos);
  save_png(capture_window(report), "program_report");
  click_close_button(report);
  EXPECT_TRUE(pump_until([&] { return IsWindowVisible(main) && !IsWindow(report); }, 10000));

  // 姓名评测: 浩宇, 开始评分.
  click_nav_item(main, 2);
  const HWND typed = run.window("BnForm", "姓名评测");
  ASSERT_NE(typed, nullptr);
  const HWND given = control_at(typed, "Edit", 8 + 12, 30 + 24);
  ASSERT_NE(given, nullptr);
  SendMessageA(given, WM_SETTEXT, 0, reinterpret_cast<LPARAM>("浩宇"));
  click_centre(control_at(typed, "Button", 242, 48));
  const HWND report2 = run.window("BnForm", "名字评分");
  ASSERT_NE(report2, nullptr);
  const HWND box2 = control_at(report2, "RichEdit20A", 1, 30);
  EXPECT_TRUE(pump_until([&] { return rich_text_of(box2).starts_with("李浩宇     总分： 70"); }));
  EXPECT_TRUE(IsWindowVisible(typed));
  click_close_button(report2);
  EXPECT_TRUE(pump_until([&] { return !IsWindow(report2); }, 10000));
  click_close_button(typed);
  EXPECT_TRUE(pump_until([&] { return !IsWindow(typed); }, 10000));

  // 生辰八字: the analysis of the boxes, the main window visible.
  click_nav_item(main, 8);
  const HWND bazi = run.window("BnForm", "生辰八字");
  ASSERT_NE(bazi, nullptr);
  const HWND analysis = control_at(bazi, "Edit", 6 + 8, 32 + 20);
  ASSERT_NE(analysis, nullptr);
  EXPECT_TRUE(pump_until([&] { return text_of(analysis) == analyse_birth(texts).analysis; }));
  EXPECT_NE(text_of(analysis).find("八字四柱:甲辰 "), std::string::npos);
  EXPECT_TRUE(IsWindowVisible(main));
  click_close_button(bazi);
  EXPECT_TRUE(pump_until([&] { return !IsWindow(bazi); }, 10000));

  click_close_button(main);
  EXPECT_EQ(run.exit_code(), 0);
}

}  // namespace
}  // namespace bn::naming
