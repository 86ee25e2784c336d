// Generically skinned controls, toolbars and custom-drawn labels under Wine, on a form of
// the run time: a text-below toolbar with coloured icons made here (plain, check,
// check-group, drop-down and whole drop-down buttons, separators, a disabled, an
// indeterminate and a hidden button) and a text-beside toolbar; labels of the run time
// given to skin_control in the default and in another back colour; a control with the
// drop-down face; a slider, a check box and a group box given to skin_control; custom
// labels plain and with glow. Looks are read back from the screen and the control
// canvas, the toolbar keeps its own behaviour under the mouse, input that names nothing
// is passed on, and a thousand rounds leave nothing behind.
#include <gtest/gtest.h>
#include <windows.h>

#include <commctrl.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "custom_controls/services.h"
#include "gdiplus/object.h"
#include "platform/forms/forms.h"
#include "skin/frame.h"
#include "skin/memory_dc.h"
#include "skin/properties.h"
#include "skin/services.h"
#include "skin/skinning.h"
#include "skin/teardown.h"
#include "skin/theme.h"
#include "skin/window_record.h"
#include "skin_controls/composition.h"
#include "skin_controls/generic_controls.h"
#include "skin_controls/services.h"
#include "skin_controls/toolbar_logic.h"
#include "tests/skin/support.h"
#include "tests/skin_controls/forms_fixture.h"

namespace bn::skin_controls {
namespace {

using namespace bn::test;
using bn::forms::Kind;
using bn::skin::SkinWindowRecord;

using testing::blend;
const auto* const environment =
    ::testing::AddGlobalTestEnvironment(new testing::FormsEnvironment(ICC_BAR_CLASSES | ICC_WIN95_CLASSES));

constexpr Colorref kBody = 0xA0C8E0;  // the skin: a light tan
constexpr Argb kBodyArgb = rgb(0xE0, 0xC8, 0xA0);
constexpr Colorref kLabelBack = 0x9060C0;  // a label's own back colour
constexpr Argb kLabelBackArgb = rgb(0xC0, 0x60, 0x90);
constexpr Colorref kWhiteRef = 0xFFFFFF, kBlackRef = 0x000000;
constexpr Argb kYellow = rgb(255, 255, 0);
constexpr int kIcon = 16, kIconInset = 2;  // the icons' opaque squares are 12 x 12

// colour_near without the alpha byte (GDI writes none, GDI+ premultiplied).
::testing::AssertionResult close_to(Argb actual, Argb expected, int tolerance) {
  return colour_near(actual, expected, tolerance, true);
}
int channel(Argb c, int shift) { return static_cast<int>((c >> shift) & 0xFF); }
int distance(Argb a, Argb b) {
  int d = 0;
  for (int shift : {0, 8, 16}) d = std::max(d, std::abs(channel(a, shift) - channel(b, shift)));
  return d;
}

// Four icons of 16 x 16: an opaque 12 x 12 square of red, green, blue and yellow in a
// transparent ring.
HIMAGELIST make_icons() {
  const Argb colours[] = {kRed, kGreen, kBlue, kYellow};
  const int count = static_cast<int>(std::size(colours));
  BITMAPINFO info{};
  info.bmiHeader = {sizeof info.bmiHeader, kIcon * count, -kIcon, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
  void* bits = nullptr;
  const HBITMAP colour = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  const HBITMAP mask = CreateBitmap(kIcon * count, kIcon, 1, 1, nullptr);
  auto* pixels = static_cast<std::uint32_t*>(bits);
  const HDC mask_dc = CreateCompatibleDC(nullptr);
  const HGDIOBJ old = SelectObject(mask_dc, mask);
  for (int y = 0; y < kIcon; ++y)
    for (int x = 0; x < kIcon * count; ++x) {
      const int ix = x % kIcon;
      const bool inside = ix >= kIconInset && ix < kIcon - kIconInset && y >= kIconInset && y < kIcon - kIconInset;
      pixels[y * kIcon * count + x] = inside ? colours[x / kIcon] : 0;
      SetPixel(mask_dc, x, y, inside ? RGB(0, 0, 0) : RGB(255, 255, 255));
    }
  SelectObject(mask_dc, old);
  DeleteDC(mask_dc);
  const HIMAGELIST list = ImageList_Create(kIcon, kIcon, ILC_COLOR32 | ILC_MASK, count, 0);
  ImageList_Add(list, colour, mask);
  DeleteObject(colour);
  DeleteObject(mask);
  return list;
}

// The buttons of the text-below toolbar, in order.
enum : int { kPlain, kBold, kSeparator, kLeft, kRight, kOpen, kMore, kSeparator2, kDisabled, kUndecided, kHidden };
struct ButtonDef {
  int image, id;
  BYTE state, style;
  const char* text;
};
const ButtonDef kButtons[] = {
    {0, 101, TBSTATE_ENABLED, BTNS_BUTTON, "新建"},
    {1, 102, TBSTATE_ENABLED, BTNS_CHECK, "加粗"},
    {0, 0, 0, BTNS_SEP, nullptr},
    {2, 103, TBSTATE_ENABLED, BTNS_CHECKGROUP, "左"},
    {3, 104, TBSTATE_ENABLED, BTNS_CHECKGROUP, "右"},
    {0, 105, TBSTATE_ENABLED, BTNS_DROPDOWN, "打开"},
    {1, 106, TBSTATE_ENABLED, BTNS_WHOLEDROPDOWN, "更多"},
    {0, 0, 0, BTNS_SEP, nullptr},
    {2, 107, 0, BTNS_BUTTON, "禁用"},
    {3, 108, TBSTATE_ENABLED | TBSTATE_INDETERMINATE, BTNS_BUTTON, "未定"},
    {0, 109, TBSTATE_ENABLED | TBSTATE_HIDDEN, BTNS_BUTTON, "隐藏"},
};
const ButtonDef kListButtons[] = {
    {0, 201, TBSTATE_ENABLED, BTNS_BUTTON, "剪切"},
    {1, 202, TBSTATE_ENABLED | TBSTATE_CHECKED, BTNS_CHECK, "粘贴"},
    {2, 203, TBSTATE_ENABLED, BTNS_DROPDOWN, "格式"},
};

// Where the toolbars' notifications go: WM_COMMAND ids and TBN_DROPDOWN counted.
struct Sink {
  HWND hwnd = nullptr;
  int commands = 0, last_command = 0, dropdowns = 0;
};
Sink sink;
LRESULT CALLBACK sink_proc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
  if (message == WM_COMMAND) {
    ++sink.commands;
    sink.last_command = LOWORD(wparam);
  }
  if (message == WM_NOTIFY && reinterpret_cast<const NMHDR*>(lparam)->code == TBN_DROPDOWN) {
    ++sink.dropdowns;
    return TBDDRET_DEFAULT;
  }
  return DefWindowProcA(hwnd, message, wparam, lparam);
}
HWND make_sink() {
  WNDCLASSA wc{};
  wc.lpfnWndProc = sink_proc;
  wc.hInstance = GetModuleHandleA(nullptr);
  wc.lpszClassName = "BnToolbarSink";
  RegisterClassA(&wc);
  return CreateWindowExA(0, wc.lpszClassName, "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, wc.hInstance, nullptr);
}

template <std::size_t N>
void set_up_toolbar(HWND toolbar, const ButtonDef (&defs)[N], bool list, HIMAGELIST icons, const RECT& place) {
  SetWindowLongPtrA(toolbar, GWL_STYLE,
                    GetWindowLongPtrA(toolbar, GWL_STYLE) | CCS_NODIVIDER | CCS_NORESIZE | CCS_NOPARENTALIGN |
                        TBSTYLE_FLAT | (list ? TBSTYLE_LIST : 0));
  SendMessageA(toolbar, TB_BUTTONSTRUCTSIZE, sizeof(TBBUTTON), 0);
  SendMessageA(toolbar, TB_SETEXTENDEDSTYLE, 0, TBSTYLE_EX_DRAWDDARROWS);
  if (icons) SendMessageA(toolbar, TB_SETIMAGELIST, 0, reinterpret_cast<LPARAM>(icons));
  TBBUTTON buttons[N] = {};
  for (std::size_t i = 0; i < N; ++i) {
    buttons[i].iBitmap = defs[i].image;
    buttons[i].idCommand = defs[i].id;
    buttons[i].fsState = defs[i].state;
    buttons[i].fsStyle = defs[i].style;
    buttons[i].iString = defs[i].text ? reinterpret_cast<INT_PTR>(defs[i].text) : -1;
  }
  SendMessageA(toolbar, TB_ADDBUTTONSA, N, reinterpret_cast<LPARAM>(buttons));
  SendMessageA(toolbar, TB_SETPARENT, reinterpret_cast<WPARAM>(sink.hwnd), 0);
  SetWindowPos(toolbar, nullptr, place.left, place.top, place.right - place.left, place.bottom - place.top,
               SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
}

// A control that paints into the DC it is given and never validates itself.
constexpr Colorref kUnvalidatedInk = 0x30A050;
int unvalidated_paints = 0;
LRESULT CALLBACK unvalidated_proc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
  if (message == WM_PAINT) {
    ++unvalidated_paints;
    if (const auto dc = reinterpret_cast<HDC>(wparam)) {
      RECT r{};
      GetClientRect(hwnd, &r);
      r.right /= 2;
      const HBRUSH brush = CreateSolidBrush(kUnvalidatedInk);
      FillRect(dc, &r, brush);
      DeleteObject(brush);
    }
    return 0;
  }
  return DefWindowProcA(hwnd, message, wparam, lparam);
}
HWND make_unvalidated(HWND parent, int x, int y) {
  WNDCLASSA wc{};
  wc.lpfnWndProc = unvalidated_proc;
  wc.hInstance = GetModuleHandleA(nullptr);
  wc.lpszClassName = "BnUnvalidated";
  RegisterClassA(&wc);
  return CreateWindowExA(0, wc.lpszClassName, "", WS_CHILD | WS_VISIBLE, x, y, 100, 24, parent, nullptr, wc.hInstance,
                         nullptr);
}

// A trackbar painted by a class painter of its own, through its own DC, as the skinned
// trackbar's procedure paints: it ignores the DC it is handed.
constexpr Colorref kOwnPainterInk = 0xC03020;
WNDPROC trackbar_own_proc = nullptr;
LRESULT CALLBACK own_painter_proc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
  if (message == WM_PAINT) {
    PAINTSTRUCT paint;
    BeginPaint(hwnd, &paint);
    EndPaint(hwnd, &paint);
    const HDC dc = GetDC(hwnd);
    RECT r{};
    GetClientRect(hwnd, &r);
    const HBRUSH brush = CreateSolidBrush(kOwnPainterInk);
    FillRect(dc, &r, brush);
    DeleteObject(brush);
    ReleaseDC(hwnd, dc);
    return 0;
  }
  if (message == WM_ERASEBKGND) return 1;
  return CallWindowProcA(trackbar_own_proc, hwnd, message, wparam, lparam);
}

const bn::forms::FormDef kForm{
    .name = "通用控件",
    .caption = "通用控件",
    .width = 640,
    .height = 300,
    .style = bn::forms::form_style::hidden,
    .x = 40,
    .y = 40,
    .components = {
        {.name = "工具栏", .kind = Kind::Custom, .x = 10, .y = 36, .w = 620, .h = 48, .class_name = TOOLBARCLASSNAMEA},
        {.name = "列表栏", .kind = Kind::Custom, .x = 10, .y = 90, .w = 400, .h = 28, .class_name = TOOLBARCLASSNAMEA},
        {.name = "底色标签", .kind = Kind::Label, .x = 440, .y = 92, .w = 180, .h = 22, .text = "底色"},
        {.name = "有色标签",
         .kind = Kind::Label,
         .x = 440,
         .y = 120,
         .w = 180,
         .h = 22,
         .text = "有色",
         .back_colour = kLabelBack},
        {.name = "滑块", .kind = Kind::Slider, .x = 10, .y = 128, .w = 200, .h = 32, .value = 40},
        {.name = "复选", .kind = Kind::CheckBox, .x = 230, .y = 132, .w = 120, .h = 22, .text = "复选框"},
        {.name = "分组", .kind = Kind::GroupBox, .x = 10, .y = 170, .w = 270, .h = 70, .text = "分组框"},
        {.name = "自绘", .kind = Kind::Label, .x = 300, .y = 176, .w = 150, .h = 24, .text = "自绘标签"},
        {.name = "发光", .kind = Kind::Label, .x = 300, .y = 206, .w = 150, .h = 28, .text = "发光标签"},
        {.name = "长文", .kind = Kind::Label, .x = 470, .y = 176, .w = 60, .h = 24, .text = "短"},
    }};

// The form, built once for the suite: the toolbars set up and the controls made beside the
// run time's components, skinned in the creation handler as the program's windows are.
struct TestForm {
  bn::forms::Form form{kForm};
  HIMAGELIST icons = nullptr;
  HWND face = nullptr, unvalidated = nullptr, painted = nullptr;
  HWND hwnd() const { return form.hwnd(); }
  HWND operator[](const char* name) const { return form[name].hwnd(); }
  SkinWindowRecord& record() const { return *bn::skin::window_record(bn::skin::find_window_record(hwnd())); }
};
std::unique_ptr<TestForm> shared;

TestForm& test_form() {
  if (shared) return *shared;
  bn::skin::theme_colour = bn::skin::kDefaultThemeColour;
  bn::skin::skin_background_colour = kBody;
  bn::skin::skin_picture.clear();
  bn::skin::set_engine_options(1, 0);
  if (!sink.hwnd) sink.hwnd = make_sink();
  shared = std::make_unique<TestForm>();
  TestForm& t = *shared;
  t.icons = make_icons();
  t.form.on(bn::forms::Event::Created, [&t](bn::forms::EventArgs& e) {
    const HWND hwnd = e.form.hwnd();
    set_up_toolbar(e.form["工具栏"].hwnd(), kButtons, false, t.icons, {10, 36, 630, 84});
    set_up_toolbar(e.form["列表栏"].hwnd(), kListButtons, true, t.icons, {10, 90, 410, 118});
    bn::skin::skin_window(hwnd, 30);
    bn::skin::skin_control(e.form["底色标签"].hwnd());
    bn::skin::skin_control(e.form["有色标签"].hwnd());
    bn::skin::skin_control(e.form["滑块"].hwnd());
    bn::skin::skin_control(e.form["复选"].hwnd());
    bn::skin::skin_container(e.form["分组"].hwnd(), 1, GetSysColor(COLOR_BTNFACE), 0, 1);
    bn::skin::skin_control(e.form["分组"].hwnd());
    EXPECT_EQ(add_custom_label(e.form["自绘"].hwnd()), 1);
    CustomLabelOptions glow;
    glow.glow_colour = kWhiteRef;
    EXPECT_EQ(add_custom_label(e.form["发光"].hwnd(), glow), 1);
    EXPECT_EQ(add_custom_label(e.form["长文"].hwnd()), 1);
    t.face = CreateWindowExA(0, "Button", "", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, 470, 210, 150, 28, hwnd, nullptr,
                             GetModuleHandleA(nullptr), nullptr);
    install_generic_control(t.face, std::nullopt, 0, 0, 1);
    t.unvalidated = make_unvalidated(hwnd, 300, 250);
    bn::skin::skin_control(t.unvalidated);
    // A trackbar whose own class painter is recorded, as the trackbar installer records one.
    t.painted = CreateWindowExA(0, TRACKBAR_CLASSA, "", WS_CHILD | WS_VISIBLE, 420, 250, 100, 24, hwnd, nullptr,
                                GetModuleHandleA(nullptr), nullptr);
    SkinWindowRecord& r = *bn::skin::window_record(bn::skin::find_window_record(hwnd));
    r.trackbar_records.push_back({t.painted});
    bn::win32::set_window_property(t.painted, bn::skin::kReplacedProcProperty,
                                   reinterpret_cast<HANDLE>(GetWindowLongPtrA(t.painted, GWLP_WNDPROC)));
    bn::skin::set_position_property(t.painted, bn::skin::kOwnerIndexProperty, bn::skin::find_window_record(hwnd));
    bn::skin::set_position_property(t.painted, bn::skin::kRecordIndexProperty, static_cast<int>(r.trackbar_records.size()));
    trackbar_own_proc = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrA(t.painted, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(own_painter_proc)));
    bn::skin::skin_control(t.painted);
  });
  if (!t.form.load()) return t;
  testing::show_skinned(t.hwnd());
  return t;
}

class GenericTest : public ::testing::Test {
 protected:
  static void TearDownTestSuite() {
    if (shared) {
      shared->form.destroy();
      ImageList_Destroy(shared->icons);
    }
    shared.reset();
    pump_pending();
  }
  void SetUp() override {
    t = &test_form();
    ASSERT_TRUE(IsWindow(t->hwnd()));
    away();
  }
  // The mouse away from the form, the toolbars painted afresh without a hot button.
  void away() {
    move_mouse(1270, 1010);
    pump_until([&] { return SendMessageA(toolbar(), TB_GETHOTITEM, 0, 0) < 0; }, 1000);
    repaint_toolbar(toolbar());
    repaint_toolbar(list_toolbar());
  }

  HWND toolbar() const { return (*t)["工具栏"]; }
  HWND list_toolbar() const { return (*t)["列表栏"]; }
  SkinWindowRecord& rec() const { return t->record(); }
  // Pixels of the control canvas and of the screen, in the form's client coordinates (the
  // form has no frame of its own).
  Argb canvas(int x, int y) const { return pixel_of(rec().control_canvas_dc, x, y); }
  static RECT place(HWND control) { return rect_in_window(control); }
  // A toolbar button's rectangle in the form.
  RECT button_place(HWND bar, int index) const {
    RECT item{};
    SendMessageA(bar, TB_GETITEMRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&item));
    const RECT at = place(bar);
    OffsetRect(&item, at.left, at.top);
    return item;
  }
  // Every pending paint done.
  void settle_paints() {
    EXPECT_TRUE(pump_until([&] { return !testing::paint_pending(t->hwnd()); }));
    pump_pending();
  }
  void repaint_toolbar(HWND bar) {
    if (GenericControlSkinRecord* r = generic_record(bar)) r->full_repaint = 1;
    InvalidateRect(bar, nullptr, FALSE);
    settle_paints();
  }
  void redraw(HWND control) {
    InvalidateRect(control, nullptr, TRUE);
    settle_paints();
  }
  // Screen and control canvas both show `expected` flat around (x, y).
  ::testing::AssertionResult shows(int x, int y, Argb expected, int tolerance = 10) const {
    const Image shot = capture_window(t->hwnd());
    if (auto r = flat_near(shot, x, y, expected, tolerance); !r) return r << " (screen)";
    const Image drawn = pixels(rec().control_canvas_dc, rec().client_width, rec().client_height);
    if (auto r = flat_near(drawn, x, y, expected, tolerance); !r) return r << " (control canvas)";
    return ::testing::AssertionSuccess();
  }
  static Image pixels(HDC dc, int w, int h) { return capture_dc(dc, 0, 0, w, h); }
  // Pixels of the rectangle (form coordinates) on screen further than `off` from `colour`.
  int ink(const RECT& r, Argb colour, int off = 40) const {
    const Image shot = capture_window(t->hwnd());
    int n = 0;
    for (int y = r.top; y < r.bottom; ++y)
      for (int x = r.left; x < r.right; ++x) n += distance(shot.at(x, y), colour) > off;
    return n;
  }
  // The darkest pixel of the rectangle on screen (by its brightest channel).
  Argb darkest(const RECT& r) const {
    const Image shot = capture_window(t->hwnd());
    Argb found = kWhite;
    for (int y = r.top; y < r.bottom; ++y)
      for (int x = r.left; x < r.right; ++x) {
        const Argb c = shot.at(x, y);
        const auto brightest = [](Argb v) { return std::max({channel(v, 0), channel(v, 8), channel(v, 16)}); };
        if (brightest(c) < brightest(found)) found = c;
      }
    return found;
  }
  // Hovers the button with the real mouse until the toolbar shows it hot.
  void hover(HWND bar, int index) {
    const RECT item = button_place(bar, index);
    const RECT at = place(bar);
    move_mouse_to(bar, (item.left + item.right) / 2 - at.left, item.top - at.top + 4);
    ASSERT_TRUE(pump_until([&] { return SendMessageA(bar, TB_GETHOTITEM, 0, 0) == index; }));
    settle_paints();
  }

  TestForm* t = nullptr;
};

int property(HWND hwnd, const char* name) { return bn::skin::position_property(hwnd, name); }
bool checked(HWND bar, int id) { return SendMessageA(bar, TB_ISBUTTONCHECKED, static_cast<WPARAM>(id), 0) != 0; }
int mid(const RECT& r) { return (r.top + r.bottom) / 2; }
// Further from the skin towards the theme colour: blue gains on red (the theme is 0x22CADD
// in RGB, the skin 0xE0C8A0).
bool tinted(Argb c) { return channel(c, 0) - channel(c, 16) >= channel(kBodyArgb, 0) - channel(kBodyArgb, 16) + 20; }
// The icon's centre in a text-below button.
POINT icon_centre(const RECT& b) {
  return {b.left + (b.right - b.left - kIcon) / 2 + kIcon / 2, b.top + 2 + kIcon / 2};
}
// The text box of a text-below button with an icon.
RECT text_box(const RECT& b) { return {b.left + 2, b.top + 2 + kIcon, b.right - 2, b.bottom - 1}; }

TEST_F(GenericTest, InstallersRecordEachControlOnce) {
  SkinWindowRecord& r = rec();
  const int i = bn::skin::find_window_record(t->hwnd());
  // The toolbars by the window's installers, then the controls given to skin_control.
  const HWND order[] = {toolbar(),    list_toolbar(), (*t)["底色标签"], (*t)["有色标签"], (*t)["滑块"],
                        (*t)["复选"], (*t)["分组"],   t->face,          t->unvalidated,   t->painted};
  ASSERT_EQ(r.generic_records.size(), std::size(order));
  for (std::size_t p = 0; p < std::size(order); ++p) {
    EXPECT_EQ(r.generic_records[p].hwnd, order[p]) << p;
    EXPECT_EQ(property(order[p], bn::skin::kGenericIndexProperty), static_cast<int>(p) + 1);
    EXPECT_EQ(property(order[p], bn::skin::kGenericOwnerProperty), i);
    EXPECT_EQ(GetWindowLongPtrA(order[p], GWLP_WNDPROC), reinterpret_cast<LONG_PTR>(generic_control_proc)) << p;
    EXPECT_EQ(GetPropA(order[p], bn::skin::kGenericProcProperty), reinterpret_cast<HANDLE>(r.generic_records[p].replaced_proc));
    EXPECT_NE(r.generic_records[p].replaced_proc, generic_control_proc);
  }
  EXPECT_EQ(r.generic_records[0].background_colour, GetSysColor(COLOR_BTNFACE));
  EXPECT_FALSE(r.generic_records[0].font_name.empty());
  EXPECT_EQ(GetPropA(toolbar(), kImageListProperty), t->icons);
  EXPECT_EQ(r.generic_records[7].dropdown_face, 1);
  EXPECT_EQ(r.generic_records[2].dropdown_face + r.generic_records[2].full_repaint, 0);  // skin_control sets neither

  // Custom labels in the order added.
  const HWND labels[] = {(*t)["自绘"], (*t)["发光"], (*t)["长文"]};
  ASSERT_EQ(r.label_records.size(), std::size(labels));
  for (std::size_t p = 0; p < std::size(labels); ++p) {
    EXPECT_EQ(property(labels[p], bn::skin::kRecordIndexProperty), static_cast<int>(p) + 1);
    EXPECT_EQ(property(labels[p], bn::skin::kOwnerIndexProperty), i);
    EXPECT_EQ(GetWindowLongPtrA(labels[p], GWLP_WNDPROC), reinterpret_cast<LONG_PTR>(custom_label_proc));
  }
  EXPECT_EQ(r.label_records[1].glow, 1);
  EXPECT_EQ(r.label_records[1].glow_colour, 0xFFFFFF);
  EXPECT_EQ(r.label_records[0].glow_colour, -1);
  EXPECT_EQ(r.label_records[0].font_name, "宋体");
  EXPECT_EQ(r.label_records[0].line_align, 1);

  // Installing again keeps one record and one subclass, and the controls still reach their
  // own procedures.
  install_toolbars(i, t->hwnd());
  bn::skin::skin_control((*t)["底色标签"], 0x00FF00);
  bn::skin::skin_control((*t)["底色标签"]);
  install_generic_control(t->face, std::nullopt, 0, 0, 1);
  EXPECT_EQ(add_custom_label(labels[0]), 1);
  EXPECT_EQ(rec().generic_records.size(), std::size(order));
  EXPECT_EQ(rec().label_records.size(), std::size(labels));
  EXPECT_EQ(rec().generic_records[2].background_colour, GetSysColor(COLOR_BTNFACE));
  EXPECT_NE(GetPropA(labels[0], bn::skin::kReplacedProcProperty), reinterpret_cast<HANDLE>(custom_label_proc));
  EXPECT_NE(GetPropA(toolbar(), bn::skin::kGenericProcProperty), reinterpret_cast<HANDLE>(generic_control_proc));
  EXPECT_EQ(SendMessageA((*t)["底色标签"], WM_GETTEXTLENGTH, 0, 0), 4);
  EXPECT_EQ(SendMessageA(labels[0], WM_GETTEXTLENGTH, 0, 0), 8);
  EXPECT_EQ(SendMessageA(toolbar(), TB_BUTTONCOUNT, 0, 0), static_cast<LRESULT>(std::size(kButtons)));
  settle_paints();
}

TEST_F(GenericTest, NormalButtonShowsItsIconAndTextOverTheBareSkin) {
  const RECT b = button_place(toolbar(), kPlain);
  EXPECT_TRUE(shows(b.left + 4, mid(b), kBodyArgb));
  const POINT icon = icon_centre(b);
  EXPECT_TRUE(shows(icon.x, icon.y, kRed));
  EXPECT_GT(ink(text_box(b), kBodyArgb), 10);
  EXPECT_LT(distance(darkest(text_box(b)), kBlack), 40);
}

TEST_F(GenericTest, HotButtonIsTintedWithTheTheme) {
  hover(toolbar(), kPlain);
  const RECT b = button_place(toolbar(), kPlain);
  const Argb screen = capture_window(t->hwnd()).at(b.left + 5, mid(b));
  EXPECT_TRUE(tinted(screen)) << colour_text(screen);
  EXPECT_TRUE(close_to(canvas(b.left + 5, mid(b)), screen, 2));
  EXPECT_EQ(generic_record(toolbar())->hovered, 1);
  const POINT icon = icon_centre(b);
  EXPECT_TRUE(shows(icon.x, icon.y, kRed));
  // The button next to it is not lit.
  const RECT next = button_place(toolbar(), kBold);
  EXPECT_TRUE(shows(next.left + 4, mid(next), kBodyArgb));
}

TEST_F(GenericTest, PressedWhileTheMouseIsHeldThenOneCommand) {
  hover(toolbar(), kPlain);
  sink.commands = 0;
  mouse_down();
  ASSERT_TRUE(pump_until([&] { return SendMessageA(toolbar(), TB_GETSTATE, 101, 0) & TBSTATE_PRESSED; }));
  settle_paints();
  const RECT b = button_place(toolbar(), kPlain);
  const int h = b.bottom - b.top;
  for (const int y : {static_cast<int>(b.top) + h / 3, mid(b), static_cast<int>(b.top) + 2 * h / 3}) {
    // Black at alpha 60 at the top to white at alpha 100 at the bottom.
    const double f = (y + 0.5 - b.top) / h;
    const int grey = static_cast<int>(255 * f + 0.5);
    const Argb expected = blend(kBodyArgb, RGB(grey, grey, grey), static_cast<int>(60 + 40 * f + 0.5));
    EXPECT_TRUE(close_to(capture_window(t->hwnd()).at(b.left + 5, y), expected, 12)) << y;
    EXPECT_TRUE(close_to(canvas(b.left + 5, y), expected, 12)) << y;
  }
  mouse_up();
  ASSERT_TRUE(pump_until([] { return sink.commands > 0; }));
  pump_until([] { return sink.commands > 1; }, 300);
  EXPECT_EQ(sink.commands, 1);
  EXPECT_EQ(sink.last_command, 101);
}

TEST_F(GenericTest, CheckButtonsToggleAndShowChecked) {
  const RECT b = button_place(toolbar(), kBold);
  const RECT at = place(toolbar());
  click(toolbar(), (b.left + b.right) / 2 - at.left, b.top - at.top + 6);
  ASSERT_TRUE(pump_until([&] { return checked(toolbar(), 102); }));
  away();
  EXPECT_TRUE(tinted(capture_window(t->hwnd()).at(b.left + 5, mid(b))));
  EXPECT_TRUE(tinted(canvas(b.left + 5, mid(b))));
  click(toolbar(), (b.left + b.right) / 2 - at.left, b.top - at.top + 6);
  ASSERT_TRUE(pump_until([&] { return !checked(toolbar(), 102); }));
  away();
  EXPECT_TRUE(shows(b.left + 4, mid(b), kBodyArgb));

  // A check group keeps one button checked.
  for (const int index : {kLeft, kRight}) {
    const RECT g = button_place(toolbar(), index);
    click(toolbar(), (g.left + g.right) / 2 - at.left, g.top - at.top + 6);
  }
  ASSERT_TRUE(pump_until([&] { return checked(toolbar(), 104); }));
  EXPECT_FALSE(checked(toolbar(), 103));
  SendMessageA(toolbar(), TB_CHECKBUTTON, 104, FALSE);
  away();
}

TEST_F(GenericTest, DisabledAndIndeterminateButtonsAreGrey) {
  const RECT d = button_place(toolbar(), kDisabled);
  const POINT icon = icon_centre(d);
  EXPECT_TRUE(shows(icon.x, icon.y, rgb(85, 85, 85)));  // blue: the mean of its channels
  EXPECT_TRUE(shows(d.left + 4, mid(d), kBodyArgb));
  EXPECT_LT(distance(darkest(text_box(d)), rgb(0x80, 0x80, 0x80)), 24);

  const RECT u = button_place(toolbar(), kUndecided);
  const POINT tint = icon_centre(u);
  EXPECT_TRUE(shows(tint.x, tint.y, rgb(190, 170, 170)));  // yellow: the mean, red tinted by 20
  EXPECT_LT(distance(darkest(text_box(u)), rgb(0x80, 0x80, 0x80)), 24);
}

TEST_F(GenericTest, HiddenButtonLeavesTheBackgroundAndFreesItsIcon) {
  RECT client{};
  GetClientRect(toolbar(), &client);
  const HDC dc = bn::skin::new_registered_dc(client.right, client.bottom);
  ASSERT_TRUE(dc);
  const HBRUSH marker = CreateSolidBrush(0x5A1E6B);
  FillRect(dc, &client, marker);
  DeleteObject(marker);
  const Image before = capture_dc(dc, 0, 0, client.right, client.bottom);
  const long handles = live_gdi_handles();
  paint_toolbar_button(toolbar(), kHidden, dc, true);
  EXPECT_EQ(live_gdi_handles(), handles);  // the icon taken from the image list is gone again
  const Image after = capture_dc(dc, 0, 0, client.right, client.bottom);
  EXPECT_EQ(before.pixels, after.pixels);
  paint_toolbar_button(toolbar(), 99, dc, true);  // no such button
  EXPECT_EQ(capture_dc(dc, 0, 0, client.right, client.bottom).pixels, before.pixels);
  bn::skin::delete_memory_dc(dc);
  // Nothing of it shows right of the last visible button either.
  const RECT last = button_place(toolbar(), kUndecided);
  EXPECT_TRUE(shows(last.right + 12, mid(last), kBodyArgb));
}

TEST_F(GenericTest, SeparatorLinesDropDownDividerAndArrows) {
  const RECT s = button_place(toolbar(), kSeparator);
  const int x = s.left + (s.right - s.left - 2) / 2, y = mid(s);
  const Image shot = capture_window(t->hwnd());
  int line = -1;
  for (int c = x - 1; c <= x + 1 && line < 0; ++c)
    if (colour_close(shot.at(c, y), blend(kBodyArgb, kBlackRef, 100), 10)) line = c;
  ASSERT_GE(line, 0) << colour_text(shot.at(x, y));
  EXPECT_TRUE(close_to(shot.at(line + 1, y), blend(kBodyArgb, kWhiteRef, 150), 10));
  EXPECT_TRUE(close_to(canvas(line, y), blend(kBodyArgb, kBlackRef, 100), 10));

  // The whole drop-down at rest: its arrow, no divider.
  const RECT m = button_place(toolbar(), kMore);
  const int mw = m.right - m.left, mh = m.bottom - m.top;
  const int ax = m.left + mw - 8, ay = m.top + (mh - 4) / 2;
  EXPECT_TRUE(close_to(shot.at(ax + 3, ay), kBlack, 16));      // the arrow's top row of 7
  EXPECT_TRUE(close_to(shot.at(ax + 3, ay + 3), kBlack, 16));  // its tip
  EXPECT_TRUE(close_to(shot.at(ax, ay + 3), kBodyArgb, 10));   // beside the tip: the skin
  EXPECT_TRUE(shows(m.left + mw - 12, ay - 4, kBodyArgb));

  // The drop-down lit: the divider, dark then light, 12 pixels from the right.
  hover(toolbar(), kOpen);
  const RECT o = button_place(toolbar(), kOpen);
  const int dx = o.right - 12, dy = mid(o) - 5;
  const Image lit = capture_window(t->hwnd());
  const Argb fill = lit.at(dx - 2, dy), dark = lit.at(dx, dy), light = lit.at(dx + 1, dy);
  for (const int shift : {0, 8, 16}) {
    EXPECT_LT(channel(dark, shift), channel(fill, shift) - 25) << colour_text(dark) << " " << colour_text(fill);
    EXPECT_GT(channel(light, shift), channel(fill, shift) + 10) << colour_text(light) << " " << colour_text(fill);
  }
  EXPECT_TRUE(close_to(lit.at(o.right - 8 + 3, o.top + (o.bottom - o.top - 4) / 2), kBlack, 16));
}

TEST_F(GenericTest, ToolbarPaintWithoutFullRepaintCopiesFromTheCanvas) {
  const RECT r = place(toolbar());
  const HBRUSH marker = CreateSolidBrush(0x5A1E6B);
  FillRect(rec().control_canvas_dc, &r, marker);
  DeleteObject(marker);
  generic_record(toolbar())->full_repaint = 0;
  InvalidateRect(toolbar(), nullptr, FALSE);
  settle_paints();
  EXPECT_EQ(generic_record(toolbar())->full_repaint, 0);  // the painter did not run
  EXPECT_TRUE(flat_near(capture_window(t->hwnd()), r.left + 3, r.bottom - 3, rgb(0x6B, 0x1E, 0x5A)));
  repaint_toolbar(toolbar());
  EXPECT_TRUE(shows(r.left + 3, r.bottom - 3, kBodyArgb));
}

TEST_F(GenericTest, ListToolbarLaysTextBesideTheIcon) {
  const RECT b = button_place(list_toolbar(), 0);
  const int h = b.bottom - b.top;
  EXPECT_TRUE(shows(b.left + 2 + kIcon / 2, b.top + (h - kIcon) / 2 + kIcon / 2, kRed));
  EXPECT_GT(ink({b.left + 2 + kIcon, b.top + 2, b.right - 1, b.bottom - 1}, kBodyArgb), 10);
  const RECT c = button_place(list_toolbar(), 1);  // checked
  EXPECT_TRUE(tinted(capture_window(t->hwnd()).at(c.right - 5, mid(c))));
}

TEST_F(GenericTest, GenericLabelsKeyTheDefaultBackColourOnlyAndPaintOnce) {
  const RECT plain = place((*t)["底色标签"]), coloured = place((*t)["有色标签"]);
  redraw((*t)["底色标签"]);
  redraw((*t)["有色标签"]);
  EXPECT_TRUE(shows(plain.right - 8, mid(plain), kBodyArgb));  // COLOR_BTNFACE lets the skin through
  EXPECT_TRUE(shows(coloured.right - 8, mid(coloured), kLabelBackArgb));
  EXPECT_GT(ink(plain, kBodyArgb), 10);  // the text

  // A control that paints into the DC it is given without validating gets one WM_PAINT.
  unvalidated_paints = 0;
  InvalidateRect(t->unvalidated, nullptr, TRUE);
  ASSERT_TRUE(pump_until([] { return unvalidated_paints > 0; }));
  pump_until([] { return unvalidated_paints > 1; }, 500);
  EXPECT_EQ(unvalidated_paints, 1);
  EXPECT_FALSE(GetUpdateRect(t->unvalidated, nullptr, FALSE));
  // What it drew into the DC it was given shows, over what lies behind it.
  const RECT u = place(t->unvalidated);
  EXPECT_TRUE(shows(u.left + 10, mid(u), rgb(0x50, 0xA0, 0x30)));
  EXPECT_TRUE(shows(u.right - 10, mid(u), kBodyArgb));
}

TEST_F(GenericTest, DropDownFaceRingShowsWhatLiesBehindWithBoxAndArrow) {
  redraw(t->face);
  const RECT f = place(t->face);
  RECT client{};
  GetClientRect(t->face, &client);
  const int w = client.right, h = client.bottom;
  const Image shot = capture_window(t->hwnd());
  for (const POINT p :
       {POINT{f.left + 2, f.top + h / 2}, POINT{f.left + w / 2, f.top + 2}, POINT{f.left + w / 2, f.top + h - 3}}) {
    EXPECT_TRUE(close_to(shot.at(p.x, p.y), kBodyArgb, 8)) << p.x << ", " << p.y;
    EXPECT_TRUE(close_to(canvas(p.x, p.y), kBodyArgb, 8)) << p.x << ", " << p.y;
  }
  EXPECT_GT(distance(shot.at(f.left, f.top + h / 2), kBodyArgb), 20);  // the dark outline
  const Argb face = shot.at(f.left + w / 2 - 30, f.top + h / 2);       // the button's own face
  EXPECT_TRUE(close_to(shot.at(f.left + w - 18, f.top + 6), blend(face, 0xFF8800, 80), 10));
  EXPECT_TRUE(close_to(shot.at(f.left + w - 15 + 3, f.top + (h - 11) / 2 + 3), kBlack, 16));
}

TEST_F(GenericTest, ChainedPaintersKeepTheirOwnLooks) {
  // A trackbar with a class painter of its own: its WM_PAINT reaches that painter.
  redraw(t->painted);
  const RECT p = place(t->painted);
  EXPECT_TRUE(flat_near(capture_window(t->hwnd()), (p.left + p.right) / 2, mid(p), rgb(0x20, 0x30, 0xC0)));

  // The slider's thumb, the check box's box and the group box's frame stay over the skin.
  const HWND slider = (*t)["滑块"], check = (*t)["复选"], group = (*t)["分组"];
  for (const HWND c : {slider, check, group}) redraw(c);
  RECT thumb{};
  SendMessageA(slider, TBM_GETTHUMBRECT, 0, reinterpret_cast<LPARAM>(&thumb));
  const RECT s = place(slider);
  OffsetRect(&thumb, s.left, s.top);
  EXPECT_GE(ink(thumb, kBodyArgb, 24), 6);
  const RECT c = place(check);
  EXPECT_GE(ink({c.left, c.top, c.left + 16, c.bottom}, kBodyArgb, 24), 10);
  const RECT g = place(group);
  EXPECT_GE(ink({g.left, g.top + 14, g.left + 5, g.bottom - 10}, kBodyArgb, 24), 8);
}

TEST_F(GenericTest, CustomLabelsDrawPlainAndGlowingText) {
  const HWND plain = (*t)["自绘"], glowing = (*t)["发光"];
  redraw(plain);
  redraw(glowing);
  const RECT a = place(plain), g = place(glowing);
  EXPECT_GT(ink(a, kBodyArgb), 20);
  EXPECT_LT(distance(darkest(a), kBlack), 40);
  // The glow lightens the skin around the text; plain text only darkens it.
  const auto lighter = [&](const RECT& r) {
    const Image shot = capture_window(t->hwnd());
    int n = 0;
    for (int y = r.top; y < r.bottom; ++y)
      for (int x = r.left; x < r.right; ++x)
        n += channel(shot.at(x, y), 8) > channel(kBodyArgb, 8) + 12 &&
             channel(shot.at(x, y), 0) > channel(kBodyArgb, 0) + 12;
    return n;
  };
  EXPECT_GT(lighter(g), 10);
  EXPECT_EQ(lighter(a), 0);
  EXPECT_EQ(label_record(plain)->dirty, 0);
}

TEST_F(GenericTest, SetTextDrawsAtOnceAndTheNextPaintCopiesFromTheCanvas) {
  const HWND label = (*t)["自绘"];
  redraw(label);
  const RECT r = place(label);
  // What the window shows (its DC, before the display is brought up to date) and its
  // control canvas, before and after the text is set, nothing pumped between.
  const auto window_now = [&] {
    const HDC dc = GetDC(t->hwnd());
    Image image = capture_dc(dc, 0, 0, rec().client_width, rec().client_height);
    ReleaseDC(t->hwnd(), dc);
    return image;
  };
  const auto changed = [&](const Image& before, const Image& now) {
    int n = 0;
    for (int y = r.top; y < r.bottom; ++y)
      for (int x = r.left; x < r.right; ++x) n += distance(before.at(x, y), now.at(x, y)) > 40;
    return n;
  };
  const Image shown = window_now(), cached = pixels(rec().control_canvas_dc, rec().client_width, rec().client_height);
  SendMessageA(label, WM_SETTEXT, 0, reinterpret_cast<LPARAM>("新的文字"));
  EXPECT_GT(changed(shown, window_now()), 10);
  EXPECT_GT(changed(cached, pixels(rec().control_canvas_dc, rec().client_width, rec().client_height)), 10);
  EXPECT_EQ(label_record(label)->dirty, 0);
  // The label's own procedure asked for a repaint: it copies the control canvas.
  const HBRUSH marker = CreateSolidBrush(0x5A1E6B);
  FillRect(rec().control_canvas_dc, &r, marker);
  DeleteObject(marker);
  settle_paints();
  EXPECT_TRUE(flat_near(capture_window(t->hwnd()), r.left + 4, mid(r), rgb(0x6B, 0x1E, 0x5A)));
  SetWindowTextA(label, "自绘标签");
  settle_paints();
}

TEST_F(GenericTest, TooWideTextIsCutAtTheLabel) {
  const HWND label = (*t)["长文"];
  const RECT r = place(label);
  SetWindowTextA(label, "很长很长很长很长很长的文字");
  settle_paints();
  EXPECT_GT(ink({r.right - 8, r.top, r.right, r.bottom}, kBodyArgb), 0);      // the text runs to the edge
  EXPECT_EQ(ink({r.right, r.top, r.right + 12, r.bottom}, kBodyArgb, 8), 0);  // and no further
  SetWindowTextA(label, "短");
  settle_paints();
}

TEST_F(GenericTest, HidingALabelLeavesItsDirtyFlagShowingSetsIt) {
  const HWND label = (*t)["自绘"];
  redraw(label);
  ASSERT_EQ(label_record(label)->dirty, 0);
  ShowWindow(label, SW_HIDE);
  EXPECT_EQ(label_record(label)->dirty, 0);
  ShowWindow(label, SW_SHOWNA);
  EXPECT_EQ(label_record(label)->dirty, 1);
  settle_paints();
  EXPECT_EQ(label_record(label)->dirty, 0);
}

TEST_F(GenericTest, DropDownButtonsNotifyTheirOwner) {
  sink.dropdowns = 0;
  const RECT at = place(toolbar());
  const RECT m = button_place(toolbar(), kMore);
  click(toolbar(), (m.left + m.right) / 2 - at.left, mid(m) - at.top);
  ASSERT_TRUE(pump_until([] { return sink.dropdowns == 1; }));
  const RECT o = button_place(toolbar(), kOpen);
  click(toolbar(), o.right - 5 - at.left, mid(o) - at.top);  // the arrow part
  ASSERT_TRUE(pump_until([] { return sink.dropdowns == 2; }));
  away();
}

TEST_F(GenericTest, InputThatNamesNothingIsPassedOn) {
  // WM_SETTEXT without a text draws the empty text.
  const HWND label = (*t)["自绘"];
  SendMessageA(label, WM_SETTEXT, 0, 0);
  settle_paints();
  EXPECT_EQ(ink(place(label), kBodyArgb, 24), 0);
  SetWindowTextA(label, "自绘标签");
  settle_paints();

  // A record index past the array: the label paints itself, its own back colour unkeyed.
  const HWND plain = (*t)["底色标签"];
  const RECT p = place(plain);
  bn::skin::set_position_property(plain, bn::skin::kGenericIndexProperty, 99);
  EXPECT_EQ(generic_record(plain), nullptr);
  redraw(plain);
  const Argb face = rgb(GetRValue(GetSysColor(COLOR_BTNFACE)), GetGValue(GetSysColor(COLOR_BTNFACE)),
                        GetBValue(GetSysColor(COLOR_BTNFACE)));
  EXPECT_TRUE(flat_near(capture_window(t->hwnd()), p.right - 8, mid(p), face));
  EXPECT_EQ(SendMessageA(plain, WM_GETTEXTLENGTH, 0, 0), 4);
  bn::skin::set_position_property(plain, bn::skin::kGenericIndexProperty, 3);
  redraw(plain);
  EXPECT_TRUE(shows(p.right - 8, mid(p), kBodyArgb));

  // A failing text query: the buttons are drawn without text.
  static WNDPROC below = nullptr;
  static int queries = 0;
  queries = 0;
  below = reinterpret_cast<WNDPROC>(SetWindowLongPtrA(
      toolbar(), GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(+[](HWND h, UINT m, WPARAM w, LPARAM l) -> LRESULT {
        if (m == TB_GETBUTTONTEXTA) return ++queries, l ? -1 : 500;
        return CallWindowProcA(below, h, m, w, l);
      })));
  repaint_toolbar(toolbar());
  SetWindowLongPtrA(toolbar(), GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(below));
  EXPECT_GT(queries, 0);
  const RECT b = button_place(toolbar(), kPlain);
  EXPECT_EQ(ink(text_box(b), kBodyArgb), 0);
  EXPECT_TRUE(shows(icon_centre(b).x, icon_centre(b).y, kRed));
  repaint_toolbar(toolbar());
  EXPECT_GT(ink(text_box(b), kBodyArgb), 10);
}

TEST_F(GenericTest, ScreenshotOfTheWholeWindow) {
  InvalidateRect(t->hwnd(), nullptr, TRUE);
  settle_paints();
  repaint_toolbar(toolbar());
  repaint_toolbar(list_toolbar());
  EXPECT_FALSE(save_png(capture_window(t->hwnd()), "skin_generic").empty());
}

TEST_F(GenericTest, AThousandRoundsOfHoverRepaintAndTextLeaveNothing) {
  const HWND label = (*t)["自绘"], glowing = (*t)["发光"], plain = (*t)["底色标签"];
  add_census_counter("memory DCs", [] { return static_cast<long>(bn::skin::memory_dc_count()); });
  add_census_counter("engine GDI objects", [] { return bn::skin::engine_gdi_objects(); });
  add_census_counter("GDI handles", live_gdi_handles);
  add_census_counter("windows", thread_windows);
  add_census_counter("records",
                     [this] { return static_cast<long>(rec().generic_records.size() + rec().label_records.size()); });
  EXPECT_TRUE(counter_sees_ten_brushes("GDI handles"));
  const RECT at = place(toolbar());
  const int hovered[] = {kPlain, kOpen, kDisabled, kUndecided};
  // A round: the mouse onto the next button (the toolbar paints every button afresh, its
  // icons taken and destroyed), both kinds of label given a new text, and the other
  // controls repainted in full.
  const auto round = [&](int i) {
    const RECT b = button_place(toolbar(), hovered[i % 4]);
    move_mouse_to(toolbar(), (b.left + b.right) / 2 - at.left, b.top - at.top + 4);
    SetWindowTextA(label, i % 2 ? "甲乙" : "丙丁");
    SetWindowTextA(plain, i % 2 ? "底色" : "底");
    for (const HWND c : {list_toolbar(), label, glowing, t->face}) {
      if (GenericControlSkinRecord* r = generic_record(c)) r->full_repaint = 1;
      if (LabelSkinRecord* r = label_record(c)) r->dirty = 1;
      InvalidateRect(c, nullptr, TRUE);
    }
    if (i % 50 == 0) InvalidateRect(t->hwnd(), nullptr, TRUE);
    pump_until([&] { return !testing::paint_pending(t->hwnd()); }, 1000);
  };
  for (int i = 0; i < 20; ++i) round(i);  // settle caches and heaps
  LeakCheck check;
  // 1,000 rounds by hand; the suite may run fewer (BN_GENERIC_LEAK_ROUNDS), which still
  // shows any object left per round in the exact counts.
  const int rounds = leak_rounds("BN_GENERIC_LEAK_ROUNDS");
  for (int i = 0; i < rounds; ++i) round(i);
  away();
  SetWindowTextA(label, "自绘标签");
  SetWindowTextA(plain, "底色");
  settle_paints();
  EXPECT_TRUE(check.finish(rounds));
  for (const char* name : {"memory DCs", "engine GDI objects", "GDI handles", "windows", "records"})
    remove_census_counter(name);
}

// --- Edge cases on windows of their own -----------------------------------------------------
class EdgeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    bn::skin::skin_background_colour = kBody;
    bn::skin::set_engine_options(1, 0);
    if (!sink.hwnd) sink.hwnd = make_sink();
  }
  void TearDown() override {
    bn::skin::skin_children_enabled = 1;
    bn::custom_controls::register_control_services();
    if (IsWindow(hwnd_)) DestroyWindow(hwnd_);
    if (icons_) ImageList_Destroy(icons_);
    pump_pending();
  }
  // A 400 x 200 form window with a toolbar (with the icons or without an image list),
  // skinned and shown.
  HWND window(bool with_icons) {
    hwnd_ = bn::skin::testing::create_form_window(400, 200, WS_MINIMIZEBOX, "", 700, 40);
    toolbar_ = CreateWindowExA(0, TOOLBARCLASSNAMEA, "", WS_CHILD | WS_VISIBLE, 10, 40, 380, 48, hwnd_, nullptr,
                               GetModuleHandleA(nullptr), nullptr);
    if (with_icons) icons_ = make_icons();
    set_up_toolbar(toolbar_, kListButtons, false, icons_, {10, 40, 390, 88});
    bn::skin::skin_window(hwnd_, 30);
    ShowWindow(hwnd_, SW_SHOWNA);
    pump_until([&] { return !testing::paint_pending(hwnd_); });
    return hwnd_;
  }
  HWND hwnd_ = nullptr, toolbar_ = nullptr;
  HIMAGELIST icons_ = nullptr;
};

TEST_F(EdgeTest, ToolbarWithoutImageListDrawsTextOnly) {
  window(false);
  EXPECT_EQ(GetPropA(toolbar_, kImageListProperty), nullptr);
  RECT item{};
  SendMessageA(toolbar_, TB_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&item));
  const RECT at = rect_in_window(toolbar_);
  OffsetRect(&item, at.left, at.top);
  const Image shot = capture_window(hwnd_);
  int ink = 0, red = 0;
  for (int y = item.top; y < item.bottom; ++y)
    for (int x = item.left; x < item.right; ++x) {
      ink += distance(shot.at(x, y), kBodyArgb) > 40;
      red += colour_close(shot.at(x, y), kRed, 30);
    }
  EXPECT_GT(ink, 10);  // the text, over the whole height (cx = cy = 0)
  EXPECT_EQ(red, 0);
}

TEST_F(EdgeTest, TheToolbarsImageListIsNeverFreedOrReplaced) {
  window(true);
  ASSERT_EQ(GetPropA(toolbar_, kImageListProperty), icons_);
  bn::skin::free_control_colours(toolbar_);
  EXPECT_EQ(GetPropA(toolbar_, kImageListProperty), icons_);
  const HDC dc = GetDC(toolbar_);
  SendMessageA(hwnd_, WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(toolbar_));
  ReleaseDC(toolbar_, dc);
  EXPECT_EQ(GetPropA(toolbar_, kImageListProperty), icons_);
  DestroyWindow(hwnd_);
  pump_pending();
  EXPECT_EQ(ImageList_GetImageCount(icons_), 4);
  const HICON icon = ImageList_GetIcon(icons_, 2, ILD_TRANSPARENT);
  EXPECT_TRUE(icon);
  if (icon) DestroyIcon(icon);
}

TEST_F(EdgeTest, ToolbarsAreTakenWithChildSkinningOffAndThenPaintThemselves) {
  bn::skin::skin_children_enabled = 0;
  window(true);
  const GenericControlSkinRecord* record = generic_record(toolbar_);
  ASSERT_TRUE(record);
  EXPECT_EQ(GetWindowLongPtrA(toolbar_, GWLP_WNDPROC), reinterpret_cast<LONG_PTR>(generic_control_proc));
  EXPECT_EQ(record->full_repaint, 1);  // its paints went to the toolbar itself
  bn::skin::skin_children_enabled = 1;
  InvalidateRect(toolbar_, nullptr, FALSE);
  EXPECT_TRUE(pump_until([&] { return generic_record(toolbar_)->full_repaint == 0; }));
}

// The container registrations asked of the engine, then made.
struct ContainerCall {
  HWND container;
  int skin_painted;
  Colorref colour;
  int alpha, draw_frame;
  bool operator==(const ContainerCall&) const = default;
};
std::vector<ContainerCall> container_calls;
void spy_install_container(HWND container, int painted, Colorref colour, int alpha, int frame) {
  container_calls.push_back({container, painted, colour, alpha, frame});
  install_container(container, painted, colour, alpha, frame);
}

TEST_F(EdgeTest, ControlsWithChildrenAreAlsoContainersTheSkinDoesNotPaint) {
  bn::skin::ControlServices spied = control_services();
  spied.install_container = spy_install_container;
  bn::skin::set_control_services(spied);
  container_calls.clear();
  hwnd_ = bn::skin::testing::create_form_window(400, 200, WS_MINIMIZEBOX, "", 700, 40);
  const auto make = [](HWND parent, const char* cls, int x, int y) {
    return CreateWindowExA(0, cls, "", WS_CHILD | WS_VISIBLE, x, y, 150, 40, parent, nullptr, GetModuleHandleA(nullptr),
                           nullptr);
  };
  const HWND bar = make(hwnd_, TOOLBARCLASSNAMEA, 10, 40);
  make(bar, "Edit", 60, 4);
  const HWND holder = make(hwnd_, "Static", 10, 100), other = make(hwnd_, "Static", 200, 100);
  const HWND lone = make(hwnd_, "Static", 200, 150);
  make(holder, "Static", 4, 4);
  make(other, "Static", 4, 4);
  bn::skin::skin_window(hwnd_, 30);
  install_generic_control(holder, std::nullopt, 0x00FF00, 77);
  bn::skin::skin_control(other, 0x123456, 0x0000FF, 5);
  bn::skin::skin_control(lone, std::nullopt, 0x0000FF, 5);
  bn::custom_controls::register_control_services();
  EXPECT_EQ(container_calls,
            (std::vector<ContainerCall>{{bar, 0, 0, 0, 0}, {holder, 0, 0x00FF00, 77, 0}, {other, 0, 0x0000FF, 5, 0}}));
  EXPECT_TRUE(generic_record(lone));
}

TEST_F(EdgeTest, NothingIsSkinnedOutsideASkinnedWindow) {
  const HWND plain = bn::skin::testing::create_form_window(200, 100, 0, "", 700, 300);
  const HWND label = CreateWindowExA(0, "Static", "字", WS_CHILD | WS_VISIBLE, 10, 10, 80, 20, plain, nullptr,
                                     GetModuleHandleA(nullptr), nullptr);
  const LONG_PTR own = GetWindowLongPtrA(label, GWLP_WNDPROC);
  EXPECT_EQ(add_custom_label(label), 0);
  install_generic_control(label);
  install_toolbars(0, plain);
  EXPECT_EQ(GetWindowLongPtrA(label, GWLP_WNDPROC), own);
  EXPECT_EQ(GetPropA(label, bn::skin::kGenericIndexProperty), nullptr);
  EXPECT_EQ(GetPropA(label, bn::skin::kRecordIndexProperty), nullptr);
  EXPECT_FALSE(window_background_flag(label, true));
  EXPECT_EQ(add_custom_label(nullptr), 0);
  DestroyWindow(plain);
}

}  // namespace
}  // namespace bn::skin_controls
