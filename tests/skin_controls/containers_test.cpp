// Skinned containers, trackbars, progress bars and up-down controls under Wine, on a form
// of the run time: a group box holding a push button, a check box and an Edit, a page
// control with controls on two pages, a plain framed container of no colour and a picture
// box with children, registered as the program's windows register them. Records, looks
// read back from the screen and the control canvas, the repaint paths, the controls'
// own behaviour under the real mouse and keyboard, input that names nothing, and many
// rounds that leave nothing behind.
#include <gtest/gtest.h>
#include <windows.h>

#include <commctrl.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>

#include "gdiplus/object.h"
#include "platform/forms/forms.h"
#include "skin/frame.h"
#include "skin/memory_dc.h"
#include "skin/properties.h"
#include "skin/skinning.h"
#include "skin/teardown.h"
#include "skin/theme.h"
#include "skin/window_record.h"
#include "skin_controls/composition.h"
#include "skin_controls/containers.h"
#include "skin_controls/edits_lists.h"
#include "skin_controls/services.h"
#include "skin_controls/trackbar_logic.h"
#include "skin_controls/value_controls.h"
#include "tests/skin/support.h"
#include "tests/skin_controls/forms_fixture.h"

namespace bn::skin_controls {
namespace {

using namespace bn::test;
using bn::forms::Kind;
using bn::skin::SkinWindowRecord;
using testing::blend;

// The initializer runs at static initialization, so the environment is registered before the tests
// start. The framework owns the object from then on and nothing here deletes it. The flags load
// the trackbar, progress bar, up-down and tab classes that the form needs.
const auto* const environment =
    ::testing::AddGlobalTestEnvironment(new testing::FormsEnvironment(ICC_BAR_CLASSES | ICC_WIN95_CLASSES));

// A Colorref keeps red in its low byte and an Argb keeps blue there, so one colour is written in
// two orders: 0xA0C8E0 is red 0xE0, green 0xC8, blue 0xA0.
constexpr Colorref kBody = 0xA0C8E0;  // the skin: a light tan
constexpr Argb kBodyArgb = rgb(0xE0, 0xC8, 0xA0);
constexpr Colorref kGroupFill = 0x50B050;  // the group box's colour, at kGroupAlpha
constexpr int kGroupAlpha = 120;
constexpr Colorref kPageFill = 0xFFFFFF;  // the page control's, at kPageAlpha
constexpr int kPageAlpha = 120;
// Differs from the body colour by 200 in green, so finding it on screen shows that pixels were
// copied from the control canvas, and losing it from the canvas shows a fresh paint.
constexpr Argb kMarker = rgb(0xFF, 0x00, 0xFF);

// Shift 0 gives blue, 8 green and 16 red.
int channel(Argb c, int shift) { return static_cast<int>((c >> shift) & 0xFF); }
// The largest difference in one channel, alpha left out: between kBodyArgb and kMarker it is
// max(31, 200, 95) = 200.
int distance(Argb a, Argb b) {
  int d = 0;
  for (int shift : {0, 8, 16}) d = std::max(d, std::abs(channel(a, shift) - channel(b, shift)));
  return d;
}
// The plain sum of the three channels, 0 to 765; kBodyArgb gives 224 + 200 + 160 = 584.
int brightness(Argb c) { return channel(c, 0) + channel(c, 8) + channel(c, 16); }
::testing::AssertionResult close_to(Argb actual, Argb expected, int tolerance = 10) {
  return colour_near(actual, expected, tolerance, true);
}
int property(HWND hwnd, const char* name) { return bn::skin::position_property(hwnd, name); }

// The tests find components by these names, and the order matters too: the record test expects the
// horizontal slider before the vertical one and the vertical progress bar as the fourth of its
// kind. The form starts hidden and is shown once it is skinned.
const bn::forms::FormDef kForm{
    .name = "容器",
    .caption = "容器",
    .width = 640,
    .height = 420,
    .style = bn::forms::form_style::hidden,
    .x = 40,
    .y = 40,
    .components = {
        {.name = "分组", .kind = Kind::GroupBox, .x = 230, .y = 40, .w = 220, .h = 110, .text = "分组框"},
        {.name = "组按钮", .kind = Kind::Button, .parent = "分组", .x = 10, .y = 24, .w = 80, .h = 26, .text = "按钮"},
        {.name = "组复选", .kind = Kind::CheckBox, .parent = "分组", .x = 100, .y = 26, .w = 100, .h = 22,
         .text = "复选"},
        {.name = "组编辑", .kind = Kind::Edit, .parent = "分组", .x = 10, .y = 62, .w = 150, .h = 24, .text = "12"},
        {.name = "页面", .kind = Kind::PageControl, .x = 10, .y = 170, .w = 300, .h = 150, .items = "第一页\n第二页"},
        {.name = "页一编辑", .kind = Kind::Edit, .parent = "页面", .page = 0, .x = 10, .y = 40, .w = 140, .h = 24},
        {.name = "页二复选", .kind = Kind::CheckBox, .parent = "页面", .page = 1, .x = 10, .y = 40, .w = 120,
         .h = 22, .text = "第二页的"},
        {.name = "页二透明", .kind = Kind::TransparentLabel, .parent = "页面", .page = 1, .x = 10, .y = 80,
         .w = 100, .h = 20, .text = "透明"},
        {.name = "空框", .kind = Kind::Custom, .x = 470, .y = 40, .w = 120, .h = 60, .class_name = "BnPlainBox"},
        {.name = "图片框", .kind = Kind::PictureBox, .x = 330, .y = 170, .w = 200, .h = 120,
         .back_colour = 0x80C0E0},
        {.name = "框编辑", .kind = Kind::Edit, .parent = "图片框", .x = 10, .y = 10, .w = 120, .h = 24},
        {.name = "框标签", .kind = Kind::Label, .parent = "图片框", .x = 10, .y = 50, .w = 100, .h = 20,
         .text = "标签"},
        {.name = "横滑块", .kind = Kind::Slider, .x = 10, .y = 40, .w = 200, .h = 30, .value = 40},
        {.name = "竖滑块", .kind = Kind::Slider, .x = 560, .y = 120, .w = 30, .h = 160,
         .style = bn::forms::style::vertical, .value = 30},
        {.name = "进度零", .kind = Kind::ProgressBar, .x = 10, .y = 80, .w = 200, .h = 20, .value = 0},
        {.name = "进度半", .kind = Kind::ProgressBar, .x = 10, .y = 105, .w = 200, .h = 20, .value = 50},
        {.name = "进度满", .kind = Kind::ProgressBar, .x = 10, .y = 130, .w = 200, .h = 20, .value = 100},
        {.name = "竖进度", .kind = Kind::ProgressBar, .x = 214, .y = 40, .w = 12, .h = 110,
         .style = bn::forms::style::vertical, .value = 50},
        {.name = "数值", .kind = Kind::Edit, .x = 10, .y = 340, .w = 60, .h = 24, .text = "5"},
    }};

// A window that paints nothing itself and counts the notifications it is passed.
int plain_box_notifies = 0, plain_box_draw_items = 0;
// Counts before handing on to the default procedure, so a test can tell whether the skin's
// procedure, which sits in front of this one, passed a message through.
LRESULT CALLBACK plain_box_proc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
  if (message == WM_NOTIFY) ++plain_box_notifies;
  if (message == WM_DRAWITEM) ++plain_box_draw_items;
  return DefWindowProcA(hwnd, message, wparam, lparam);
}
// Called by several tests in one process: a second registration of the same name fails and leaves
// the first in force, so the result is not looked at. The class has no background brush, so the
// default procedure erases nothing and the skin's own painting stays visible.
void register_plain_box() {
  WNDCLASSA wc{};
  wc.lpfnWndProc = plain_box_proc;
  wc.hInstance = GetModuleHandleA(nullptr);
  wc.lpszClassName = "BnPlainBox";
  RegisterClassA(&wc);
}

// WM_PAINT counted on a window, through a subclass of the test's own.
struct PaintCounter {
  HWND hwnd = nullptr;
  WNDPROC previous = nullptr;
  int paints = 0;
};
// A global, because a window procedure gets no pointer of the test's; it serves one window at a
// time.
PaintCounter transparent_paints;
LRESULT CALLBACK counting_proc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
  if (message == WM_PAINT) ++transparent_paints.paints;
  // Every message goes on to the procedure found at installation, so the label still paints and
  // validates itself.
  return CallWindowProcA(transparent_paints.previous, hwnd, message, wparam, lparam);
}

// Event handlers capture this object by reference, so it is held on the heap at a fixed address
// for as long as the form lives.
struct TestForm {
  bn::forms::Form form{kForm};
  int clicks = 0, page_changes = 0, slider_moves = 0;
  HWND updown = nullptr;  // made beside the run time's components, with its buddy
  HWND hwnd() const { return form.hwnd(); }
  HWND operator[](const char* name) const { return form[name].hwnd(); }
  // Index and record are looked up on every call and not kept, so they follow the table when
  // windows come and go.
  int index() const { return bn::skin::find_window_record(hwnd()); }
  SkinWindowRecord& record() const { return *bn::skin::window_record(index()); }
};
// One form serves the whole fixture. It is made on first use by test_form and dropped in
// TearDownTestSuite; the teardown test then makes a second one. Tests that change a value
// therefore put it back.
std::unique_ptr<TestForm> shared;

// What the leak loop and the teardown check count; registered with the first form and
// kept until the teardown check.
bool counting = false;
// These counters must be registered once only, while test_form runs for two forms; the `counting`
// flag sees to that.
void count_everything() {
  add_census_counter("memory DCs", [] { return static_cast<long>(bn::skin::memory_dc_count()); });
  add_census_counter("engine GDI objects", [] { return bn::skin::engine_gdi_objects(); });
  add_census_counter("GDI handles", live_gdi_handles);
  add_census_counter("windows", thread_windows);
  add_census_counter("skinned windows", [] { return static_cast<long>(bn::skin::skin_window_table().size()); });
}

TestForm& test_form() {
  if (shared) return *shared;
  if (!counting) {
    count_everything();
    counting = true;
  }
  // The expected colours below rest on these globals, so they are set before the window is
  // skinned: the default theme, a flat body colour, and no picture behind it.
  bn::skin::theme_colour = bn::skin::kDefaultThemeColour;
  bn::skin::skin_background_colour = kBody;
  bn::skin::skin_picture.clear();
  bn::skin::set_engine_options(1, 0);
  register_plain_box();
  shared = std::make_unique<TestForm>();
  TestForm& t = *shared;
  t.form.on("组按钮", bn::forms::Event::Clicked, [&t](bn::forms::EventArgs&) { ++t.clicks; });
  t.form.on("页面", bn::forms::Event::PageChanged, [&t](bn::forms::EventArgs&) { ++t.page_changes; });
  t.form.on("横滑块", bn::forms::Event::SliderMoved, [&t](bn::forms::EventArgs&) { ++t.slider_moves; });
  t.form.on(bn::forms::Event::Created, [&t](bn::forms::EventArgs& e) {
    // Runs while the form loads. The selection style and the up-down are put in place before
    // skin_window, and the record test finds both in the window's records.
    const HWND hwnd = e.form.hwnd();
    // The vertical slider shows a selection; the up-down drives its buddy's number.
    const HWND slider = e.form["竖滑块"].hwnd();
    // The style comes first because a trackbar without TBS_ENABLESELRANGE ignores TBM_SETSEL.
    SetWindowLongPtrA(slider, GWL_STYLE, GetWindowLongPtrA(slider, GWL_STYLE) | TBS_ENABLESELRANGE);
    SendMessageA(slider, TBM_SETSEL, TRUE, MAKELPARAM(20, 60));
    // UDS_SETBUDDYINT makes the up-down write its position into the buddy's text. At 32 pixels
    // high, its halves meet at y 16, the figure that hover() relies on.
    const HWND updown = t.updown =
        CreateWindowExA(0, UPDOWN_CLASSA, "", WS_CHILD | WS_VISIBLE | UDS_SETBUDDYINT | UDS_ARROWKEYS, 72, 340, 18,
                        32, hwnd, nullptr, GetModuleHandleA(nullptr), nullptr);
    SendMessageA(updown, UDM_SETBUDDY, reinterpret_cast<WPARAM>(e.form["数值"].hwnd()), 0);
    // An up-down starts with its limits reversed, 100 as the lower and 0 as the upper. This gives
    // it a rising range wide enough for the 500 used in the repeat test.
    SendMessageA(updown, UDM_SETRANGE32, 0, 1000);
    SendMessageA(updown, UDM_SETPOS32, 0, 5);
    bn::skin::skin_window(hwnd, 30);
    // As the program's windows register theirs; the group box asks not to be painted,
    // which a group box cannot ask.
    bn::skin::skin_container(e.form["分组"].hwnd(), 0, kGroupFill, kGroupAlpha, 1);
    // The order of these calls is the order of the records: the group box 1, this page control 2,
    // the plain box 3, the picture box 4. The picture box goes through skin_control and its record
    // says that it paints itself.
    bn::skin::skin_container(e.form["页面"].hwnd(), 1, kPageFill, kPageAlpha, 1);
    bn::skin::skin_container(e.form["空框"].hwnd(), 1, 0, 255, 1);
    bn::skin::skin_control(e.form["图片框"].hwnd());
  });
  // If loading fails, the form is returned without a window, and the IsWindow assertion in SetUp
  // reports it.
  if (!t.form.load()) return t;
  // Done after loading, so the counter sits in front of the procedures installed by then.
  transparent_paints.hwnd = t["页二透明"];
  transparent_paints.previous = reinterpret_cast<WNDPROC>(
      SetWindowLongPtrA(transparent_paints.hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(counting_proc)));
  testing::show_skinned(t.hwnd());
  return t;
}


class ContainersTest : public ::testing::Test {
 protected:
  // Destroys the window before the object that its handlers refer to, then pumps so that messages
  // left over are handled. The null check covers a run in which the form was never made.
  static void TearDownTestSuite() {
    if (shared) shared->form.destroy();
    shared.reset();
    pump_pending();
  }
  void SetUp() override {
    // Each test starts from the same state: the mouse is parked far outside the form, which ends
    // at about (680, 460), so that no hover is left from the test before, and pending paints are
    // done.
    t = &test_form();
    ASSERT_TRUE(IsWindow(t->hwnd()));
    move_mouse(1270, 1010);
    settle_paints();
  }

  SkinWindowRecord& rec() const { return t->record(); }
  ContainerSkinRecord& container(const char* name) const {
    // The property holds a one-based position, hence the - 1. The control must be a registered
    // container; the reference is good only until the list of records changes.
    return rec().container_records[static_cast<std::size_t>(property((*t)[name], bn::skin::kRecordIndexProperty)) - 1];
  }
  // Waits until no paint is pending, then handles what those paints posted. A timeout counts as a
  // failure, but the test goes on.
  void settle_paints() {
    EXPECT_TRUE(pump_until([&] { return !testing::paint_pending(t->hwnd()); }));
    pump_pending();
  }
  // A container painted afresh.
  void repaint(const char* name) {
    // The flag asks for a paint from scratch instead of a copy from the control canvas. The erase
    // that follows leaves a flag of 1 standing, so the request survives until the paint.
    container(name).needs_full_repaint = 1;
    InvalidateRect((*t)[name], nullptr, TRUE);
    settle_paints();
  }
  Argb canvas(int x, int y) const { return pixel_of(rec().control_canvas_dc, x, y); }
  Argb screen(int x, int y) const { return capture_window(t->hwnd()).at(x, y); }
  // Screen and control canvas both show `expected` flat around (x, y).
  ::testing::AssertionResult shows(int x, int y, Argb expected, int tolerance = 10) const {
    // The same point is read in both, since the window capture and the canvas share the form's
    // coordinates. The added text says which of the two was wrong.
    if (auto r = flat_near(capture_window(t->hwnd()), x, y, expected, tolerance); !r) return r << " (screen)";
    const Image drawn = capture_dc(rec().control_canvas_dc, 0, 0, rec().client_width, rec().client_height);
    if (auto r = flat_near(drawn, x, y, expected, tolerance); !r) return r << " (control canvas)";
    return ::testing::AssertionSuccess();
  }
  // Paints a marker into the control canvas over the rectangle (form coordinates).
  void mark_canvas(const RECT& r) const {
    const HBRUSH brush = CreateSolidBrush(RGB(0xFF, 0x00, 0xFF));
    FillRect(rec().control_canvas_dc, &r, brush);
    // Deleted at once, so the GDI handle count is not disturbed.
    DeleteObject(brush);
  }
  RECT place(const char* name) const { return rect_in_window((*t)[name]); }
  // The control answers in its own client coordinates; the offset turns them into form
  // coordinates, as the screen and canvas readers expect.
  RECT tab_item(int i) const {
    RECT r{};
    SendMessageA((*t)["页面"], TCM_GETITEMRECT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&r));
    const RECT at = place("页面");
    OffsetRect(&r, at.left, at.top);
    return r;
  }
  // Clicks a tab with the real mouse until the page control shows its page.
  void switch_page(int page) {
    const RECT item = tab_item(page), at = place("页面");
    // Aims 8 pixels into the tab at half its height, turned back into the control's client
    // coordinates. A click on the page already shown passes at once. The assertion after it ends
    // only this helper, and the calling test goes on.
    click((*t)["页面"], item.left + 8 - at.left, (item.top + item.bottom) / 2 - at.top);
    ASSERT_TRUE(pump_until([&] { return SendMessageA((*t)["页面"], TCM_GETCURSEL, 0, 0) == page; }));
    move_mouse(1270, 1010);
    settle_paints();
  }

  // The real mouse onto a control (client point) until its record shows the hover.
  void hover(HWND control, int x, int y) {
    move_mouse_to(control, x, y);
    pump_until([&] {
      // A control has one of the two kinds of record, and the lookup for the other gives null. For
      // the up-down the right half must be hot as well: y 16 still belongs to the first half, as
      // in the hit test. The wait is not asserted, so a missing hover shows up in the caller's
      // checks.
      const TrackbarSkinRecord* tr = record_of_control(&SkinWindowRecord::trackbar_records, control);
      const UpDownSkinRecord* ud = record_of_control(&SkinWindowRecord::updown_records, control);
      return (tr && tr->hovered) || (ud && ud->hovered && ud->hot_half == (y > 16 ? 1 : 0));
    }, 2000);
    settle_paints();
  }
  void leave() {
    move_mouse(1270, 1010);
    // Zero is the state in which no control is painted as hovered, so later shots start from the
    // plain look.
    pump_until([&] { return rec().hover_painted_index == 0; }, 2000);
    settle_paints();
  }
  // The pixels of a control's place on screen.
  Image shot_of(const char* name) const {
    const RECT r = place(name);
    const Image all = capture_window(t->hwnd());
    // Copies the whole capture for its other fields, then replaces size and pixels. Alpha is
    // masked off so that two shots can be compared exactly.
    Image part = all;
    part.width = r.right - r.left;
    part.height = r.bottom - r.top;
    part.pixels.clear();
    for (int y = r.top; y < r.bottom; ++y)
      for (int x = r.left; x < r.right; ++x) part.pixels.push_back(all.at(x, y) & 0xFFFFFF);
    return part;
  }

  TestForm* t = nullptr;
};

TEST_F(ContainersTest, RegistrationGivesRecordsInOrderAndSkinsTheChildren) {
  const int i = t->index();
  const char* order[] = {"分组", "页面", "空框", "图片框"};
  ASSERT_EQ(rec().container_records.size(), std::size(order));
  // Record p must belong to the container registered as number p + 1, the property must say the
  // same, and the replaced procedure must be kept both in the record and as a property of the
  // window.
  for (std::size_t p = 0; p < std::size(order); ++p) {
    const HWND c = (*t)[order[p]];
    EXPECT_EQ(rec().container_records[p].hwnd, c) << order[p];
    EXPECT_EQ(property(c, bn::skin::kRecordIndexProperty), static_cast<int>(p) + 1) << order[p];
    EXPECT_EQ(property(c, bn::skin::kOwnerIndexProperty), i);
    EXPECT_EQ(GetPropA(c, bn::skin::kPanelAncestorProperty), nullptr);
    EXPECT_EQ(GetWindowLongPtrA(c, GWLP_WNDPROC), reinterpret_cast<LONG_PTR>(container_proc)) << order[p];
    EXPECT_EQ(GetPropA(c, bn::skin::kReplacedProcProperty), reinterpret_cast<HANDLE>(rec().container_records[p].old_proc));
  }
  // The group box was registered with a painted flag of 0 and still has 1. Group box and page
  // control show captions and so carry a font; the plain box has none.
  const ContainerSkinRecord& group = container("分组");
  EXPECT_EQ(group.skin_painted, 1) << "a group box is always painted by the skin";
  EXPECT_EQ(group.kind, ContainerKind::group_box);
  EXPECT_FALSE(group.font_name.empty());
  EXPECT_GT(group.font_size, 0);
  EXPECT_EQ(group.background_colour, kGroupFill);
  EXPECT_EQ(group.background_alpha, kGroupAlpha);
  EXPECT_EQ(container("页面").kind, ContainerKind::tab_control);
  EXPECT_FALSE(container("页面").font_name.empty());
  EXPECT_EQ(container("空框").kind, ContainerKind::other);
  EXPECT_TRUE(container("空框").font_name.empty());
  EXPECT_EQ(container("图片框").skin_painted, 0);

  // The children of every container, on both pages, are skinned with the window's index.
  for (const char* edit : {"组编辑", "页一编辑", "框编辑"}) {
    EXPECT_EQ(property((*t)[edit], bn::skin::kOwnerIndexProperty), i) << edit;
    EXPECT_GT(find_edit_record(i, (*t)[edit]), 0) << edit;
  }
  EXPECT_EQ(GetPropA((*t)["框标签"], bn::skin::kOwnerIndexProperty), nullptr) << "a label is no class the installers take";

  // Registering again changes nothing.
  bn::skin::skin_container((*t)["分组"], 1, 0, 255, 0);
  // The second attempts pass other values, such as colour 0 and alpha 255 for the group box, and
  // must neither add a record nor change the one there is.
  install_container((*t)["页面"], 1, 0);
  EXPECT_EQ(rec().container_records.size(), std::size(order));
  EXPECT_EQ(container("分组").background_colour, kGroupFill);
}

TEST_F(ContainersTest, TrackbarsProgressBarsAndUpDownsHaveRecords) {
  const int i = t->index();
  // The records come in the order of the form's definition, so position tells which control is
  // which: bars[1] is the vertical slider with the selection style, and progress[3] the vertical
  // bar.
  const auto& bars = rec().trackbar_records;
  ASSERT_EQ(bars.size(), 2u);
  EXPECT_EQ(bars[0].hwnd, (*t)["横滑块"]);
  EXPECT_EQ(bars[0].vertical, 0);
  EXPECT_EQ(bars[0].selection_range, 0);
  EXPECT_EQ(bars[1].vertical, 1);
  EXPECT_EQ(bars[1].selection_range, 1);
  // The record keeps the placement worked out from the style, so it is checked against a fresh
  // reading of the live style instead of a fixed value.
  EXPECT_EQ(bars[0].tick_placement,
            static_cast<int>(tick_placement(static_cast<std::uint32_t>(GetWindowLongPtrA(bars[0].hwnd, GWL_STYLE)))));
  const auto& progress = rec().progress_records;
  ASSERT_EQ(progress.size(), 4u);
  EXPECT_EQ(progress[3].hwnd, (*t)["竖进度"]);
  EXPECT_EQ(progress[3].vertical, 1);
  EXPECT_EQ(progress[0].vertical, 0);
  ASSERT_EQ(rec().updown_records.size(), 1u);
  EXPECT_EQ(rec().updown_records[0].horizontal, 0);
  for (const HWND c : {(*t)["横滑块"], (*t)["竖滑块"], (*t)["进度零"], (*t)["竖进度"], t->updown}) {
    EXPECT_EQ(property(c, bn::skin::kOwnerIndexProperty), i);
    EXPECT_NE(GetPropA(c, bn::skin::kReplacedProcProperty), nullptr);
  }
  EXPECT_EQ(GetWindowLongPtrA((*t)["横滑块"], GWLP_WNDPROC), reinterpret_cast<LONG_PTR>(trackbar_proc));
  EXPECT_EQ(GetWindowLongPtrA(t->updown, GWLP_WNDPROC), reinterpret_cast<LONG_PTR>(updown_proc));
}

TEST_F(ContainersTest, TrackbarThumbGrowsUnderTheMouseAndFollowsADrag) {
  const HWND slider = (*t)["横滑块"];
  const RECT at = place("横滑块");
  RECT thumb{}, groove{};
  SendMessageA(slider, TBM_GETTHUMBRECT, 0, reinterpret_cast<LPARAM>(&thumb));
  SendMessageA(slider, TBM_GETCHANNELRECT, 0, reinterpret_cast<LPARAM>(&groove));
  // The small thumb's centre, and a point 4 pixels along from it that only the hovered
  // thumb covers.
  const int cx = at.left + thumb.left + 3, cy = at.top + groove.top + 1;
  // With the small thumb from thumb.left to thumb.left + 6, its centre is 3 along. The point 4
  // further on, at 7, lies outside it but inside the hovered thumb of 11.
  EXPECT_TRUE(close_to(screen(cx, cy), kWhite, 24)) << "the 6-pixel white thumb";
  EXPECT_TRUE(close_to(canvas(cx, cy), kWhite, 24));
  // Compares blue, which is 0xA0 = 160 in the body and 255 in the white thumb, so 195 separates
  // the two.
  EXPECT_LT(channel(screen(cx + 4, cy), 0), 195) << "not covered without the mouse";
  // The mouse goes near the slider's right end, far from the thumb at 40: hovering the control
  // anywhere makes the thumb grow.
  hover(slider, 190, 15);
  EXPECT_EQ(record_of_control(&SkinWindowRecord::trackbar_records, slider)->hovered, 1);
  EXPECT_TRUE(close_to(screen(cx + 4, cy), kWhite, 24)) << "the 11-pixel thumb under the mouse";
  leave();
  EXPECT_LT(channel(screen(cx + 4, cy), 0), 195);

  // Dragged with the real mouse, the thumb follows; the form hears of it.
  const int before = static_cast<int>(SendMessageA(slider, TBM_GETPOS, 0, 0));
  const int moves = t->slider_moves;
  move_mouse_to(slider, thumb.left + 5, (thumb.top + thumb.bottom) / 2);
  mouse_down();
  // Pulls 40 pixels along the 200-pixel slider, which is about 20 positions. The checks ask for
  // more than 10 positions and 20 pixels, so they do not depend on the exact length of the
  // channel.
  move_mouse_to(slider, thumb.left + 45, (thumb.top + thumb.bottom) / 2);
  EXPECT_TRUE(pump_until([&] { return SendMessageA(slider, TBM_GETPOS, 0, 0) > before + 10; }));
  mouse_up();
  settle_paints();
  EXPECT_GT(t->slider_moves, moves);
  RECT moved{};
  SendMessageA(slider, TBM_GETTHUMBRECT, 0, reinterpret_cast<LPARAM>(&moved));
  EXPECT_GT(moved.left, thumb.left + 20);
  EXPECT_TRUE(close_to(screen(at.left + moved.left + 5, cy), kWhite, 24)) << "drawn where the thumb went";

  // Arrow keys move it too.
  SetFocus(slider);
  const int keyed = static_cast<int>(SendMessageA(slider, TBM_GETPOS, 0, 0));
  // One arrow key moves by the line size, which is 1 for a trackbar unless changed.
  press_key(VK_RIGHT);
  EXPECT_TRUE(pump_until([&] { return SendMessageA(slider, TBM_GETPOS, 0, 0) == keyed + 1; }));
  leave();

  // Focused and disabled, it looks the same.
  const Image focused = shot_of("横滑块");
  SetFocus(nullptr);
  InvalidateRect(slider, nullptr, TRUE);
  settle_paints();
  EXPECT_EQ(shot_of("横滑块").pixels, focused.pixels) << "focus draws nothing of its own";
  EnableWindow(slider, FALSE);
  InvalidateRect(slider, nullptr, TRUE);
  settle_paints();
  EXPECT_EQ(shot_of("横滑块").pixels, focused.pixels) << "nor does being disabled";
  EnableWindow(slider, TRUE);
  // Back to the form's own value, since later tests share this slider.
  SendMessageA(slider, TBM_SETPOS, TRUE, 40);
  settle_paints();
}

TEST_F(ContainersTest, ProgressBarIsThemeColouredAsFarAsItsValue) {
  const Argb theme = rgb(bn::skin::theme_colour & 0xFF, (bn::skin::theme_colour >> 8) & 0xFF,
                         (bn::skin::theme_colour >> 16) & 0xFF);
  // The bar is shaded, so an exact colour cannot be expected; a pixel counts as filled when it is
  // nearer to the theme colour than to the body.
  const auto theme_near = [&](Argb c) { return distance(c, theme) < distance(c, kBodyArgb); };
  for (const char* name : {"进度零", "进度半", "进度满"}) {
    const RECT r = place(name);
    // Three quarters along, only the full bar reaches the point: of 200 pixels, half a bar ends at
    // about 100 and the point is at 150.
    const int x = r.left + (r.right - r.left) * 3 / 4, y = r.bottom - 5;
    const bool full = std::string(name) == "进度满";
    EXPECT_EQ(theme_near(screen(x, y)), full) << name;
    EXPECT_EQ(theme_near(canvas(x, y)), full) << name;
    // Asks something of the full bar alone; for the other two the second half of the condition is
    // true.
    EXPECT_TRUE(theme_near(screen(r.left + 10, y)) || !full);
  }
  // The vertical bar at half fills from the bottom.
  const RECT v = place("竖进度");
  // At half value the fill covers the lower half, so a quarter up from the bottom is inside it and
  // a quarter down from the top is not.
  EXPECT_TRUE(theme_near(screen(v.right - 4, v.bottom - (v.bottom - v.top) / 4)));
  EXPECT_FALSE(theme_near(screen(v.right - 4, v.top + (v.bottom - v.top) / 4)));
  // The mouse over a progress bar changes nothing.
  const Image before = shot_of("进度满");
  move_mouse_to((*t)["进度满"], 100, 10);
  pump_pending();
  settle_paints();
  EXPECT_EQ(shot_of("进度满").pixels, before.pixels);
  leave();
}

TEST_F(ContainersTest, UpDownLightsTheHalfUnderTheMouseAndRepeatsWhileHeld) {
  const HWND updown = t->updown;
  const RECT u = rect_in_window(t->updown);
  const int W = u.right - u.left, bh = (u.bottom - u.top) / 2;
  // A point near the end of each button's gradient, clear of its arrow.
  const auto first = [&] { return screen(u.left + W / 2, u.top + bh - 3); };
  const auto second = [&] { return screen(u.left + W / 2, u.top + 2 * bh - 3); };
  // Reads red, which falls where the theme colour lights a button. The plain values are taken
  // first and the later checks are relative to them, so the test needs no exact shades.
  const int plain_first = channel(first(), 16), plain_second = channel(second(), 16);
  hover(updown, W / 2, 4);
  EXPECT_LT(channel(first(), 16), plain_first - 15) << "the first half lit in the theme colour";
  EXPECT_NEAR(channel(second(), 16), plain_second, 6);
  // 2 * 16 - 4 = 28, past the midline at 16, so the hover moves to the second half and the first
  // must go back to its plain look.
  hover(updown, W / 2, 2 * bh - 4);
  EXPECT_NEAR(channel(first(), 16), plain_first, 6);
  EXPECT_LT(channel(second(), 16), plain_second - 15) << "now the second half";
  const int lit_second = channel(second(), 16);

  // Held down on the second half: pressed look, and the buddy counts down by repeats.
  SetWindowTextA((*t)["数值"], "500");
  // Text and position are set alike, so the countdown starts from 500 whichever of them the
  // control reads.
  SendMessageA(updown, UDM_SETPOS32, 0, 500);
  mouse_down();
  // One press gives 499, so reaching 497 takes at least two repeats while the button is held.
  EXPECT_TRUE(pump_until([&] {
    char text[16] = {};
    GetWindowTextA((*t)["数值"], text, sizeof text);
    return std::atoi(text) <= 497;
  }));
  EXPECT_EQ(rec().updown_records[0].pressed, 1);
  settle_paints();
  // Pressing swaps the ends of the gradient, so the point near the button's end turns lighter than
  // it was under the hover.
  EXPECT_GT(channel(second(), 16), lit_second + 15) << "pressed: light at its end";
  mouse_up();
  settle_paints();
  EXPECT_EQ(rec().updown_records[0].pressed, 0);
  leave();
  EXPECT_NEAR(channel(second(), 16), plain_second, 6);
}

TEST_F(ContainersTest, EmptyRangesDrawWithoutAMark) {
  const HWND slider = (*t)["竖滑块"], bar = (*t)["进度零"];
  // The vertical slider has a selection, so with minimum and maximum both 0 the mark's place would
  // be a division by zero; the control must paint without a mark.
  SendMessageA(slider, TBM_SETRANGE, TRUE, MAKELPARAM(0, 0));
  SendMessageA(slider, TBM_SETSEL, TRUE, MAKELPARAM(0, 0));
  SendMessageA(bar, PBM_SETRANGE32, 5, 5);
  SendMessageA(bar, PBM_SETPOS, 5, 0);
  InvalidateRect(slider, nullptr, TRUE);
  InvalidateRect(bar, nullptr, TRUE);
  settle_paints();
  const RECT r = place("进度零");
  // At 100 pixels along, a bar would show the theme colour; a distance above 60 means that the
  // background is there instead.
  EXPECT_GT(distance(screen(r.left + 100, r.bottom - 5), rgb(0x22, 0xCA, 0xDD)), 60) << "no bar";
  EXPECT_TRUE(IsWindow(slider));
  // Puts back the ranges, the selection and the value, which other tests of the shared form look
  // at.
  SendMessageA(slider, TBM_SETRANGE, TRUE, MAKELPARAM(0, 100));
  SendMessageA(slider, TBM_SETSEL, TRUE, MAKELPARAM(20, 60));
  SendMessageA(bar, PBM_SETRANGE32, 0, 100);
  SendMessageA(bar, PBM_SETPOS, 0, 0);
  settle_paints();
}

TEST_F(ContainersTest, GroupBoxFillsOnlyInsideItsOutlineBrokenUnderTheCaption) {
  repaint("分组");
  const RECT g = place("分组");
  const ContainerSkinRecord& group = container("分组");
  // The group's colour laid over the body at alpha 120 of 255: red goes from 224 towards 80 and
  // ends near 156, green near 189, blue near 122.
  const Argb inside = blend(kBodyArgb, kGroupFill, kGroupAlpha);
  EXPECT_TRUE(shows(g.right - 12, g.top + 60, inside, 12)) << "filled inside";
  EXPECT_TRUE(shows(g.left + 20, g.top + 2, kBodyArgb)) << "not above the outline";
  // The outline's top edge runs through the caption line, and is rubbed out under it.
  const int tw = measure_text_width("分组框", group.font_name, group.font_size, group.font_style);
  // The same sum as in the caption's placement for a style without alignment bits: width less text
  // less 10. The text is measured with the font in the record.
  const int caption_x = g.left + (g.right - g.left) - tw - 10;
  // The row 5 below the top crosses both the outline and the caption. At x 30 it is clear of the
  // caption and shows the frame; one pixel into the caption box it must show the plain fill.
  const Argb line = screen(g.left + 30, g.top + 5);
  EXPECT_GT(distance(line, inside), 12) << "the frame away from the caption";
  EXPECT_LT(brightness(line), brightness(inside));
  EXPECT_TRUE(close_to(screen(caption_x + 1, g.top + 5), inside, 12)) << "no frame under the caption";
  EXPECT_TRUE(close_to(canvas(caption_x + 1, g.top + 5), inside, 12));
}

TEST_F(ContainersTest, TabControlFillsItsPageAndWipesTheSeamUnderTheSelectedTab) {
  switch_page(0);
  repaint("页面");
  const RECT p = place("页面");
  EXPECT_TRUE(shows(p.right - 30, p.bottom - 20, blend(kBodyArgb, kPageFill, kPageAlpha), 12)) << "page filled";
  EXPECT_TRUE(shows(p.right - 20, tab_item(0).top + 6, kBodyArgb)) << "no fill beside the tabs";

  // Without a colour the tabs show their own fills.
  container("页面").background_colour = 0;
  repaint("页面");
  const RECT sel = tab_item(0), other = tab_item(1);
  // The selected tab goes from white at alpha 150 at its top to alpha 0 at its bottom, so its
  // lower end shows the body, while an unselected tab has an even layer of alpha 80 under its
  // gradient.
  const Argb sel_top = screen(sel.left + 4, sel.top + 3), sel_bottom = screen(sel.left + 4, sel.bottom - 3);
  const Argb other_bottom = screen(other.left + 4, other.bottom - 3);
  EXPECT_GT(brightness(sel_top), brightness(sel_bottom) + 30) << "selected: bright at its outer side";
  EXPECT_TRUE(close_to(sel_bottom, kBodyArgb, 25)) << "and clear where it joins the body";
  EXPECT_GT(brightness(other_bottom), brightness(sel_bottom) + 20) << "an unselected tab keeps its pale fill";
  // The body's top edge is drawn under the other tab and wiped under the selected one.
  const int body_top = p.top + (sel.bottom - sel.top) + 1;
  // The body starts one pixel below a single row of tabs. Its border is drawn along the whole
  // edge, and the seam then removes it under the selected tab, so that tab and page join.
  EXPECT_TRUE(close_to(screen((sel.left + sel.right) / 2, body_top), kBodyArgb, 10)) << "seam wiped";
  EXPECT_GT(distance(screen((other.left + other.right) / 2, body_top), kBodyArgb), 20) << "border under the other";
  // Later tests expect the page's colour, so it is restored and painted.
  container("页面").background_colour = kPageFill;
  repaint("页面");
}

TEST_F(ContainersTest, ContainerOfNoColourAddsNoFill) {
  const RECT b = place("空框");
  // Registered with colour 0 at alpha 255: taken as a real colour, it would make the box solid
  // black, so seeing the body colour shows that zero means no fill.
  EXPECT_TRUE(shows((b.left + b.right) / 2, (b.top + b.bottom) / 2, kBodyArgb, 6));
  EXPECT_GT(distance(screen(b.left, (b.top + b.bottom) / 2), kBodyArgb), 8) << "its frame is drawn";
}

TEST_F(ContainersTest, PictureBoxPaintsItselfAndItsChildrenPaintOverIt) {
  const RECT e = place("框编辑"), b = place("图片框");
  InvalidateRect((*t)["图片框"], nullptr, TRUE);
  settle_paints();
  // The form's 0x80C0E0 in Colorref order is red 0xE0, green 0xC0, blue 0x80. Only the screen is
  // checked, since the box paints itself.
  EXPECT_TRUE(flat_near(capture_window(t->hwnd()), b.right - 20, b.bottom - 20, rgb(0xE0, 0xC0, 0x80), 10))
      << "its own colour";
  // The Edit shows what lies behind it on the window (the box adds no fill of the skin's).
  EXPECT_TRUE(shows(e.left + 8, e.top + 8, kBodyArgb, 6));
}

TEST_F(ContainersTest, PageSwitchRepaintsInFullAndReachesTransparentChildren) {
  switch_page(0);
  const RECT p = place("页面");
  const RECT spot{p.right - 40, p.bottom - 30, p.right - 20, p.bottom - 10};
  // A repaint that copied from the canvas would keep the marker; a full one paints over it.
  mark_canvas(spot);
  // Cleared just before the switch, so the count covers paints of the see-through label on the
  // second page caused by the switch alone.
  transparent_paints.paints = 0;
  switch_page(1);
  EXPECT_FALSE(close_to(canvas(spot.left + 5, spot.top + 5), kMarker, 30)) << "painted afresh, not copied";
  EXPECT_GT(transparent_paints.paints, 0);
  EXPECT_GE(t->page_changes, 1);

  // A repaint from the control canvas invalidates the see-through children as well.
  rec().moving = 1;
  // With the moving flag set by hand just above, the erase leads to a copy from the canvas. The
  // label has to be painted again even then, as it shows what lies behind it.
  transparent_paints.paints = 0;
  InvalidateRect((*t)["页面"], nullptr, TRUE);
  settle_paints();
  EXPECT_GT(transparent_paints.paints, 0);
  // The flag must be cleared before the next switch, or the containers would go on being copied
  // from the canvas.
  rec().moving = 0;
  switch_page(0);
}

TEST_F(ContainersTest, DraggingTheWindowRepaintsContainersFromTheControlCanvas) {
  const RECT g = place("分组");
  const RECT spot{g.right - 20, g.top + 50, g.right - 8, g.top + 70};
  repaint("分组");
  // The marker goes into the canvas after the full repaint, so the screen does not have it yet and
  // can get it only by a copy.
  mark_canvas(spot);
  RECT window{};
  GetWindowRect(t->hwnd(), &window);
  // Stands in for the system's drag loop: the message makes the window's record count as moving,
  // without a sizing flag.
  SendMessageA(t->hwnd(), WM_MOVING, 0, reinterpret_cast<LPARAM>(&window));
  ASSERT_EQ(rec().moving, 1);
  InvalidateRect((*t)["分组"], nullptr, TRUE);
  settle_paints();
  EXPECT_EQ(container("分组").needs_full_repaint, 0) << "an erase while dragged asks for no full repaint";
  EXPECT_TRUE(close_to(screen(spot.left + 4, spot.top + 4), kMarker, 10)) << "copied from the control canvas";
  // Its own move still asks for one.
  SetWindowPos((*t)["分组"], nullptr, 231, 40, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  // The flag is read before pumping, while it is still set; the next paint is free to clear it.
  EXPECT_EQ(container("分组").needs_full_repaint, 1);
  SetWindowPos((*t)["分组"], nullptr, 230, 40, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  // The message that ends a drag. With moving back at 0, the full repaint below can clear the
  // marker from the screen.
  SendMessageA(t->hwnd(), WM_EXITSIZEMOVE, 0, 0);
  EXPECT_EQ(rec().moving, 0);
  settle_paints();
  repaint("分组");
  EXPECT_FALSE(close_to(screen(spot.left + 4, spot.top + 4), kMarker, 30));
}

TEST_F(ContainersTest, ContainerAlphaShowsAtTheNextPaint) {
  const RECT g = place("分组");
  // No invalidation from the test: the call itself has to lead to a repaint. At 230 of 255 the
  // group's colour nearly covers the body.
  bn::skin::set_container_alpha((*t)["分组"], 230);
  settle_paints();
  EXPECT_TRUE(shows(g.right - 12, g.top + 60, blend(kBodyArgb, kGroupFill, 230), 12));
  bn::skin::set_container_alpha((*t)["分组"], kGroupAlpha);
  settle_paints();
  EXPECT_TRUE(shows(g.right - 12, g.top + 60, blend(kBodyArgb, kGroupFill, kGroupAlpha), 12));
}

TEST_F(ContainersTest, ChildrenKeepTheirOwnBehaviour) {
  // The group box's push button and check box are skinned buttons of the window; the push
  // button, owner-drawn, is drawn through the group box into the control canvas.
  const HWND button = (*t)["组按钮"];
  int found = 0;
  // Adds up true comparisons, so 2 means one record for each of the two buttons.
  for (const ButtonSkinRecord& b : rec().button_records) found += b.hwnd == button || b.hwnd == (*t)["组复选"];
  EXPECT_EQ(found, 2);
  // Skinning changes the button type to owner-drawn, which makes the button ask its parent, the
  // group box, to draw it by WM_DRAWITEM.
  EXPECT_EQ(GetWindowLongPtrA(button, GWL_STYLE) & BS_TYPEMASK, BS_OWNERDRAW);
  InvalidateRect(button, nullptr, TRUE);
  settle_paints();
  const RECT b = place("组按钮");
  const Argb group_fill = blend(kBodyArgb, kGroupFill, kGroupAlpha);
  // First the canvas must differ from the group's fill, so the button's image is really there;
  // then the screen must match the canvas.
  EXPECT_GT(distance(canvas(b.left + 6, b.bottom - 6), group_fill), 20) << "the button's image in the canvas";
  EXPECT_TRUE(close_to(screen(b.left + 6, b.bottom - 6), canvas(b.left + 6, b.bottom - 6), 8)) << "and on screen";
  // A click on it reaches the form.
  const int clicks = t->clicks;
  click_centre((*t)["组按钮"]);
  EXPECT_TRUE(pump_until([&] { return t->clicks == clicks + 1; }));
  // Tab from the check box reaches the Edit, which shows its focus frame.
  const HWND edit = (*t)["组编辑"];
  const RECT e = place("组编辑");
  const Argb unfocused = screen(e.left, (e.top + e.bottom) / 2);
  // The check box comes just before the Edit among the group's children, so one Tab leads from it
  // to the Edit. The left edge is compared with a reading taken before the focus arrived.
  SetFocus((*t)["组复选"]);
  press_key(VK_TAB);
  ASSERT_TRUE(pump_until([&] { return GetFocus() == edit; }));
  settle_paints();
  EXPECT_GT(distance(screen(e.left, (e.top + e.bottom) / 2), unfocused), 20) << "the focus frame";
  SetFocus(nullptr);
  settle_paints();
}

TEST_F(ContainersTest, InputThatNamesNothingChangesNothing) {
  const HWND box = (*t)["空框"];
  plain_box_notifies = plain_box_draw_items = 0;
  // A null pointer in either message must not be read by the skin's procedure. Both messages still
  // have to reach the box's own procedure, which the counters prove.
  EXPECT_EQ(SendMessageA(box, WM_NOTIFY, 0, 0), 0);
  SendMessageA(box, WM_DRAWITEM, 0, 0);
  EXPECT_EQ(plain_box_notifies, 1) << "passed on";
  EXPECT_EQ(plain_box_draw_items, 1);

  // A page change from a tab control that is no registered container, or that names a
  // record past the list or another container's record.
  const HWND stray = CreateWindowExA(0, WC_TABCONTROLA, "", WS_CHILD, 0, 0, 50, 20, box, nullptr,
                                     GetModuleHandleA(nullptr), nullptr);
  // notify() adds up the flags of the records, so they start at 0 and a result of 0 means that no
  // container was asked to repaint.
  for (auto& c : rec().container_records) c.needs_full_repaint = 0;
  // Sends what a tab control's parent gets before a page change, naming the stray tab as the
  // sender.
  const auto notify = [&] {
    NMHDR header{stray, 0, static_cast<UINT>(TCN_SELCHANGING)};
    SendMessageA(box, WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&header));
    int flagged = 0;
    for (const auto& c : rec().container_records) flagged += c.needs_full_repaint;
    return flagged;
  };
  EXPECT_EQ(notify(), 0) << "unregistered";
  bn::skin::set_position_property(stray, bn::skin::kOwnerIndexProperty, t->index());
  // The owner is now valid but position 99 lies past the four records, so the position must be
  // checked against the list before it is used.
  bn::skin::set_position_property(stray, bn::skin::kRecordIndexProperty, 99);
  EXPECT_EQ(notify(), 0) << "past the list";
  // Position 1 exists and belongs to the group box, so the sender must also be compared with the
  // window in the record.
  bn::skin::set_position_property(stray, bn::skin::kRecordIndexProperty, 1);
  EXPECT_EQ(notify(), 0) << "another container's record";
  DestroyWindow(stray);
  // Undoes the cleared flags with a full repaint for every container, so that later tests see
  // proper images.
  for (auto& c : rec().container_records) c.needs_full_repaint = 1;
  InvalidateRect(t->hwnd(), nullptr, FALSE);
  settle_paints();
}

TEST_F(ContainersTest, Screenshot) {
  settle_paints();
  EXPECT_FALSE(save_png(capture_window(t->hwnd()), "skin_containers").empty());
}

TEST_F(ContainersTest, ManyRoundsOfRepaintAndPageSwitchLeaveNothing) {
  // The counter captures the fixture, so it has to be removed before this test ends.
  add_census_counter("records", [this] {
    return static_cast<long>(rec().container_records.size() + rec().trackbar_records.size() +
                             rec().progress_records.size() + rec().updown_records.size());
  });
  // First makes sure that the counter notices handles at all, as a blind one would let any leak
  // through.
  EXPECT_TRUE(counter_sees_ten_brushes("GDI handles"));
  const HWND slider = (*t)["横滑块"], updown = t->updown;
  const auto round = [&](int i) {
    // The mouse over the slider, the up-down's halves and away; the pages switched.
    if (i % 3 == 0) hover(slider, 180, 15);
    // Of the rounds that take this branch, the even ones aim at y 4, the first half, and the odd
    // ones at 24, the second.
    if (i % 3 == 1) hover(updown, 9, 4 + 20 * (i % 2));
    if (i % 3 == 2) leave();
    switch_page(i % 2);
    for (const char* name : {"分组", "空框"}) {
      // Alternates between a record that asks for a full repaint and one that does not, so both
      // ways of painting can take part.
      container(name).needs_full_repaint = i % 2;
      InvalidateRect((*t)[name], nullptr, TRUE);
    }
    InvalidateRect((*t)["组编辑"], nullptr, TRUE);
    InvalidateRect((*t)["框编辑"], nullptr, TRUE);
    settle_paints();
  };
  // The pattern repeats after 6 rounds, so ten go through every combination once and fill the
  // caches before the baseline is taken.
  for (int i = 0; i < 10; ++i) round(i);
  LeakCheck check;
  // 1,000 rounds by hand; the suite runs fewer (BN_CONTAINERS_LEAK_ROUNDS).
  const int rounds = leak_rounds("BN_CONTAINERS_LEAK_ROUNDS");
  for (int i = 0; i < rounds; ++i) round(i);
  EXPECT_TRUE(check.finish(rounds));
  // Must come before the fixture goes, since the counter reads the records through it.
  remove_census_counter("records");
}

// --- Windows of their own ------------------------------------------------------------------
HWND make_skinned_window() {
  // The plain box class has to be registered first. The popup stays hidden, which is enough for
  // tests that look at records and positions.
  const HWND hwnd = CreateWindowExA(0, "BnPlainBox", "", WS_POPUP, 700, 40, 300, 200, nullptr, nullptr,
                                    GetModuleHandleA(nullptr), nullptr);
  bn::skin::skin_window(hwnd, 30);
  return hwnd;
}

// The suite above ended with the form's teardown (the system's and the run time's caches
// were filled by then); a second form made, used and torn down leaves the counts where the
// first one's teardown left them.
TEST(ContainerTeardown, EverythingGoesWithTheWindow) {
  // Needs the suite above to have run in the same process: its first form registered the counters,
  // and its teardown left `shared` empty. Run by itself, this test stops here.
  ASSERT_TRUE(counting);
  ASSERT_FALSE(shared);
  pump_pending();
  // Taken after the first form's teardown and the pump, so what the system caches on first use is
  // in the baseline already.
  const Census before = take_census();
  TestForm& t = test_form();
  for (int page : {1, 0}) {
    // TCM_SETCURSEL sends the parent no notification of a page change, so the controls are marked
    // dirty and invalidated by hand. Visiting both pages lets the controls of each be painted.
    SendMessageA(t["页面"], TCM_SETCURSEL, static_cast<WPARAM>(page), 0);
    bn::skin::mark_window_controls_dirty(t.hwnd());
    bn::skin::invalidate_with_children(t.hwnd(), true);
    pump_until([&] { return !testing::paint_pending(t.hwnd()); });
  }
  // From here on `t` refers to nothing and must not be used. The pump lets the last messages run
  // before the second count.
  shared->form.destroy();
  shared.reset();
  pump_pending();
  EXPECT_TRUE(no_growth(before, take_census()));
  for (const char* name : {"memory DCs", "engine GDI objects", "GDI handles", "windows", "skinned windows"})
    remove_census_counter(name);
}

TEST(ContainerRecords, DestroyingTheFirstOfThreeRenumbersTheOthers) {
  register_plain_box();
  const HWND hwnd = make_skinned_window();
  const int i = bn::skin::find_window_record(hwnd);
  ASSERT_GT(i, 0);
  HWND boxes[3] = {};
  for (int k = 0; k < 3; ++k) {
    boxes[k] = CreateWindowExA(0, "BnPlainBox", "", WS_CHILD | WS_VISIBLE, 10 + 60 * k, 40, 50, 50, hwnd, nullptr,
                               GetModuleHandleA(nullptr), nullptr);
    // Registered left to right, so the boxes get positions 1, 2 and 3.
    bn::skin::skin_container(boxes[k], 1, 0, 255, 0);
    EXPECT_EQ(property(boxes[k], bn::skin::kRecordIndexProperty), k + 1);
  }
  SkinWindowRecord* r = bn::skin::window_record(i);
  ASSERT_EQ(r->container_records.size(), 3u);
  DestroyWindow(boxes[0]);
  // Fetched again after the window is destroyed, so that no pointer from before the change is
  // relied on. The properties of the remaining boxes must have followed their records down by one.
  r = bn::skin::window_record(i);
  ASSERT_EQ(r->container_records.size(), 2u);
  EXPECT_EQ(r->container_records[0].hwnd, boxes[1]);
  EXPECT_EQ(property(boxes[1], bn::skin::kRecordIndexProperty), 1);
  EXPECT_EQ(property(boxes[2], bn::skin::kRecordIndexProperty), 2);

  // Docked children follow the container's size; the blank entry is skipped.
  const HWND page = CreateWindowExA(0, "BnPlainBox", "", WS_CHILD | WS_VISIBLE, 0, 0, 10, 10, boxes[2], nullptr,
                                    GetModuleHandleA(nullptr), nullptr);
  // The entry gives the child's window, its top 5, its left 0 and the flag that it fills the
  // width. Record [1] is the third box, which moved up when the first one went.
  r->container_records[1].docked_children.push_back({page, 5, 0, 1});
  // The new size sets off the layout: with 2 pixels free at each side the page is 80 - 4 = 76
  // wide, and from top 5 it reaches the bottom, 60 - 5 = 55 high.
  MoveWindow(boxes[2], 130, 40, 80, 60, TRUE);
  RECT placed{};
  GetWindowRect(page, &placed);
  // The rectangle comes in screen coordinates; its two corners are mapped as two points into the
  // box's own.
  MapWindowPoints(nullptr, boxes[2], reinterpret_cast<POINT*>(&placed), 2);
  EXPECT_EQ(placed.left, 2);
  EXPECT_EQ(placed.top, 5);
  EXPECT_EQ(placed.right, 80 - 2);
  EXPECT_EQ(placed.bottom, 60);
  DestroyWindow(hwnd);
  pump_pending();
}

}  // namespace
}  // namespace bn::skin_controls
