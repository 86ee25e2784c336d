// The run time's boundaries: handlers and posted tasks that throw, subclasses stacked on
// the run time's own, GDI+ left to the program, and the trace of what would otherwise
// fail silently.
#include <gtest/gtest.h>

#include <windows.h>

#include <atomic>
#include <stdexcept>
#include <string>
#include <thread>

#include "gdiplus/object.h"
#include "platform/forms/forms.h"
#include "tests/support/support.h"

using namespace bn::forms;
using bn::test::pump_until;
using bn::test::trace_of;

namespace {

const FormDef kDef{.name = "边界窗口", .caption = "边界窗口", .width = 300, .height = 200, .x = 160, .y = 160,
                   .components = {
                       {.name = "按钮1", .kind = Kind::Button, .x = 10, .y = 10, .w = 80, .h = 26, .text = "按钮"},
                       {.name = "选择框X", .kind = Kind::CheckBox, .x = 10, .y = 50, .w = 60, .h = 20, .text = "字",
                        .style = style::hidden},
                       {.name = "标签1", .kind = Kind::Label, .x = 100, .y = 10, .w = 80, .h = 20, .text = "标签"},
                       {.name = "列表框1", .kind = Kind::ListBox, .x = 10, .y = 80, .w = 100, .h = 60, .items = "甲"},
                       {.name = "编辑框1", .kind = Kind::Edit, .x = 120, .y = 80, .w = 100, .h = 22},
                       {.name = "图片框1", .kind = Kind::PictureBox, .x = 200, .y = 100, .w = 40, .h = 40},
                   }};

class BoundaryTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { ASSERT_TRUE(init()); }
  void SetUp() override {
    form = std::make_unique<Form>(kDef);
    ASSERT_TRUE(form->load());
  }
  void TearDown() override {
    form.reset();
    process_pending_events();
  }
  Component& at(const char* name) { return (*form)[name]; }

  // One click of a button through its window procedure chain: press, release, BN_CLICKED.
  static void click(HWND h) { SendMessageA(h, BM_CLICK, 0, 0); }

  std::unique_ptr<Form> form;
};

TEST_F(BoundaryTest, ThrowingHandlersAndTasksLeaveTheFormWorkingAndFreeDestroyedClones) {
  Component& templ = at("选择框X");
  templ.set_font("宋体", 12);  // a clone makes a font of its own, deleted when the clone is freed
  Component* clone = form->clone(templ);
  ASSERT_NE(clone, nullptr);
  clone->set_visible(true);
  const HFONT clone_font = reinterpret_cast<HFONT>(SendMessageA(clone->hwnd(), WM_GETFONT, 0, 0));
  ASSERT_NE(GetObjectType(clone_font), 0u);

  form->on("选择框X", Event::Clicked, [](EventArgs& a) {
    a.form.destroy_clone(*a.component);
    throw std::runtime_error("点击处理失败");
  });
  int clicks = 0;
  form->on("按钮1", Event::Clicked, [&](EventArgs&) {
    ++clicks;
    throw 42;  // not even a standard exception
  });
  const HWND clone_window = clone->hwnd();
  const std::string trace = trace_of("forms", [&] {
    click(clone_window);
    click(at("按钮1").hwnd());
  });
  EXPECT_NE(trace.find("点击处理失败"), std::string::npos) << trace;
  EXPECT_NE(trace.find("Clicked"), std::string::npos) << trace;
  EXPECT_FALSE(IsWindow(clone_window));
  EXPECT_TRUE(pump_until([&] { return GetObjectType(clone_font) == 0; })) << "the destroyed clone was never freed";

  // The form goes on: its handlers run again, and the same goes for a throwing task.
  click(at("按钮1").hwnd());
  EXPECT_EQ(clicks, 2);
  bool later = false;
  ASSERT_TRUE(post_to_ui(form->token(), [](Form&) { throw std::runtime_error("任务失败"); }));
  ASSERT_TRUE(post_to_ui(form->token(), [&](Form&) { later = true; }));
  EXPECT_TRUE(pump_until([&] { return later; }));

  // A handler raised straight from a program write throws nothing at the writer.
  form->on("编辑框1", Event::TextChanged, [](EventArgs&) { throw std::runtime_error("文本"); });
  at("编辑框1").set_text("李");
  EXPECT_EQ(at("编辑框1").text(), "李");
  EXPECT_TRUE(form->exists());
}

// A later subclass (the skin engine's) stacks on the run time's, which stays; taken off
// in reverse order, every event still comes.
TEST_F(BoundaryTest, SubclassesStackAboveTheRunTimesAndComeOffInReverse) {
  static int seen_a = 0, seen_b = 0;
  static WNDPROC below_a = nullptr, below_b = nullptr;
  seen_a = seen_b = 0;
  int events = 0;
  for (Event e : {Event::MouseDown, Event::MouseUp, Event::Clicked})
    form->on("按钮1", e, [&](EventArgs&) { ++events; });
  const HWND h = at("按钮1").hwnd();
  const LONG_PTR run_time_proc = GetWindowLongPtrA(h, GWLP_WNDPROC);

  below_a = reinterpret_cast<WNDPROC>(SetWindowLongPtrA(
      h, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(+[](HWND w, UINT m, WPARAM wp, LPARAM lp) -> LRESULT {
        if (m == WM_LBUTTONUP) ++seen_a;
        return CallWindowProcA(below_a, w, m, wp, lp);
      })));
  below_b = reinterpret_cast<WNDPROC>(SetWindowLongPtrA(
      h, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(+[](HWND w, UINT m, WPARAM wp, LPARAM lp) -> LRESULT {
        if (m == WM_LBUTTONUP) ++seen_b;
        return CallWindowProcA(below_b, w, m, wp, lp);
      })));
  click(h);
  EXPECT_EQ(events, 3);
  EXPECT_EQ(seen_a, 1);
  EXPECT_EQ(seen_b, 1);

  SetWindowLongPtrA(h, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(below_b));  // the last one on comes off first
  click(h);
  EXPECT_EQ(events, 6);
  EXPECT_EQ(seen_a, 2);
  EXPECT_EQ(seen_b, 1);

  SetWindowLongPtrA(h, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(below_a));
  EXPECT_EQ(GetWindowLongPtrA(h, GWLP_WNDPROC), run_time_proc);  // the run time's own is what stays
  click(h);
  EXPECT_EQ(events, 9);
  EXPECT_EQ(seen_a, 2);
  EXPECT_TRUE(at("按钮1").enabled());
}

TEST_F(BoundaryTest, PicturesWithoutGdiplusRunningFailCleanly) {
  Component& box = at("图片框1");
  const auto png = bn::test::png_bytes(bn::test::Image(8, 8, bn::test::kRed));
  const auto jpeg = bn::test::jpeg_bytes(bn::test::Image(8, 8, bn::test::kBlue));
  bn::gdiplus::gdiplus_shutdown();
  ASSERT_EQ(bn::gdiplus::gdiplus_token(), 0u);
  bool loaded = true;
  const std::string trace = trace_of("forms", [&] { loaded = box.set_picture(bn::test::chars(png)); });
  EXPECT_FALSE(loaded);
  EXPECT_FALSE(box.has_picture());
  EXPECT_NE(trace.find("GDI+"), std::string::npos) << trace;
  EXPECT_EQ(bn::gdiplus::gdiplus_token(), 0u);      // the run time did not start it
  EXPECT_TRUE(box.set_picture(bn::test::chars(jpeg)));  // JPEG needs no GDI+
  ASSERT_NE(bn::gdiplus::gdiplus_startup(), 0u);
  EXPECT_TRUE(box.set_picture(bn::test::chars(png)));
}

TEST_F(BoundaryTest, UnknownNamesAndCallsOffTheUiThreadAreTraced) {
  std::atomic<bool> done{false};
  int count = -1;
  const std::string trace = trace_of("forms", [&] {
    at("没有这个").set_text("x");
    std::thread worker([&] {
      count = at("列表框1").item_count();  // should have gone through post_to_ui
      done = true;
    });
    pump_until([&] { return done.load(); });
    worker.join();
  });
  EXPECT_NE(trace.find("没有这个"), std::string::npos) << trace;
  EXPECT_NE(trace.find("off the user-interface thread"), std::string::npos) << trace;
  EXPECT_EQ(count, 1);  // it still answers
  EXPECT_EQ(at("没有这个").text(), "");
}

}  // namespace
