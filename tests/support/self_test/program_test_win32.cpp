// The helpers for driving another process, on a small program of our own (list_host):
// its window found, its list view read and written and its list box and Edit read across
// the process boundary, and its exit code after WM_CLOSE.
#include <windows.h>

#include <commctrl.h>

#include "tests/support/support.h"

namespace bn::test {
namespace {

TEST(ProgramRun, ListsOfAnotherProcessAreReadAndWrittenThroughItsOwnMemory) {
  ScratchDir folder("list-host");
  ProgramRun run(folder, BN_LIST_HOST_EXE);
  ASSERT_TRUE(run.started());
  const HWND host = run.window("BnListHost", "列表宿主");
  ASSERT_NE(host, nullptr);
  // The host's controls may come a moment after its window: wait for the last of them.
  ASSERT_TRUE(pump_until([&] {
    return control_at(host, WC_LISTVIEWA, 10, 10) && control_at(host, "ListBox", 10, 140) &&
           control_at(host, "Edit", 220, 140);
  }, 20000));
  const HWND list = control_at(host, WC_LISTVIEWA, 10, 10);
  ASSERT_NE(list, nullptr);
  using Rows = std::vector<std::vector<std::string>>;
  EXPECT_EQ(list_view_rows(list), (Rows{{"1", "李文浩", "99"}, {"2", "李宇轩", "87"}}));

  EXPECT_EQ(insert_list_view_row(list, 1, {"3", "王子涵", "90"}), 1);
  EXPECT_EQ(insert_list_view_row(list, 99, {"4", "赵一鸣"}), 3);
  EXPECT_EQ(list_view_rows(list),
            (Rows{{"1", "李文浩", "99"}, {"3", "王子涵", "90"}, {"2", "李宇轩", "87"}, {"4", "赵一鸣", ""}}));

  EXPECT_EQ(list_box_items(control_at(host, "ListBox", 10, 140)),
            (std::vector<std::string>{"春眠不觉晓", "处处闻啼鸟"}));
  EXPECT_EQ(text_of(control_at(host, "Edit", 220, 140)), "文浩宇【 99分】");

  PostMessageA(host, WM_CLOSE, 0, 0);
  EXPECT_EQ(run.exit_code(), 0);
}

}  // namespace
}  // namespace bn::test
