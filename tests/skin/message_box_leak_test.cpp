// Fifty skinned message boxes in a row leave the window table, the memory-DC registry,
// the engine's GDI objects, live GDI+ objects and the process's handles as they were.
#include <gtest/gtest.h>
#include <windows.h>

#include "gdiplus/object.h"
#include "skin/memory_dc.h"
#include "skin/message_box.h"
#include "skin/skinning.h"
#include "skin/window_record.h"
#include "tests/skin/support.h"

namespace bn::skin {
namespace {

using namespace bn::test;

struct Counts {
  std::size_t windows, dcs;
  long gdi, gdip;
  DWORD handles;
  bool operator==(const Counts&) const = default;
};

Counts counts() {
  DWORD handles = 0;
  GetProcessHandleCount(GetCurrentProcess(), &handles);
  return {skin_window_table().size(), memory_dc_count(), engine_gdi_objects(), bn::gdiplus::gdip_live_objects(),
          handles};
}

void CALLBACK answer_when_faded(HWND, UINT, UINT_PTR, DWORD) {
  const HWND box = thread_message_box();
  BYTE alpha = 0;
  DWORD flags = 0;
  if (box && GetLayeredWindowAttributes(box, nullptr, &alpha, &flags) && alpha == 240)
    PostMessageA(GetDlgItem(box, IDOK), BM_CLICK, 0, 0);
}

TEST(MessageBoxLeaks, FiftyBoxesInARow) {
  if (!app_icon) init_skin_engine();
  set_engine_options(1, 0);
  const HWND owner = testing::create_form_window(400, 300, WS_MINIMIZEBOX, "主窗口", 40, 40);
  skin_window(owner, 30);
  ShowWindow(owner, SW_SHOW);
  pump_until([&] { return GetUpdateRect(owner, nullptr, FALSE) == FALSE; });
  const UINT_PTR timer = SetTimer(nullptr, 0, 20, answer_when_faded);
  // One box first, so that what the system makes once is in place before counting.
  ASSERT_EQ(show_message_box(owner, "预热", MB_OK), 0);
  ASSERT_TRUE(pump_past_marker());  // the box's fade has ended with it
  const Counts start = counts();
  for (int n = 0; n < 50; ++n) ASSERT_EQ(show_message_box(owner, "第几个", MB_OK), 0) << n;
  const bool settled = pump_until([&] { return counts() == start; }, 10000);
  KillTimer(nullptr, timer);
  const Counts end = counts();
  EXPECT_TRUE(settled);
  EXPECT_EQ(end.windows, start.windows);
  EXPECT_EQ(end.dcs, start.dcs);
  EXPECT_EQ(end.gdi, start.gdi);
  EXPECT_EQ(end.gdip, start.gdip);
  EXPECT_EQ(end.handles, start.handles);
  DestroyWindow(owner);
  pump_pending();
  set_engine_options(1);
}

}  // namespace
}  // namespace bn::skin
