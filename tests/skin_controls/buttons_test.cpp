// Skinned buttons under Wine, on a form of the run time: push buttons (a default one, a
// plain one, a disabled one and a BS_USERBUTTON), check boxes (one of odd height, checked),
// radio buttons, a BS_PUSHBOX, a group box, a BS_3STATE, a BS_RADIOBUTTON and an owner-drawn
// button. Records and procedures after installation, the looks read back from the screen
// and the control canvas in a distinctive theme, the native behaviour under the real mouse
// and keyboard, input that names nothing, and a thousand rounds that leave nothing behind.
#include <gtest/gtest.h>
#include <windows.h>

#include <commctrl.h>

#include <algorithm>
#include <memory>
#include <string>

#include "gdiplus/object.h"
#include "platform/forms/forms.h"
#include "skin/memory_dc.h"
#include "skin/properties.h"
#include "skin/skinning.h"
#include "skin/teardown.h"
#include "skin/theme.h"
#include "skin/window_record.h"
#include "skin_controls/buttons.h"
#include "skin_controls/composition.h"
#include "skin_controls/mechanics.h"
#include "skin_controls/services.h"
#include "tests/skin/support.h"
#include "tests/skin_controls/forms_fixture.h"

namespace bn::skin_controls {
namespace {

using namespace bn::test;
using bn::forms::Kind;
using bn::skin::SkinWindowRecord;
namespace fs = bn::forms::style;

const auto* const environment =
    ::testing::AddGlobalTestEnvironment(new testing::FormsEnvironment(ICC_STANDARD_CLASSES | ICC_WIN95_CLASSES));

constexpr Colorref kBody = 0xA0C8E0;  // the skin: a light tan (RGB E0 C8 A0)
constexpr Argb kBodyArgb = rgb(0xE0, 0xC8, 0xA0);
constexpr Colorref kTheme = 0xD04020;  // a deep blue (RGB 20 40 D0), far from the skin
constexpr int kPushW = 100, kPushH = 28;

const bn::forms::FormDef kForm{
    .name = "按钮",
    .caption = "按钮",
    .width = 440,
    .height = 260,
    .style = bn::forms::form_style::hidden,
    .x = 40,
    .y = 40,
    .components = {
        {.name = "确定", .kind = Kind::Button, .x = 20, .y = 40, .w = kPushW, .h = kPushH, .text = "确定",
         .style = fs::default_button},
        {.name = "普通", .kind = Kind::Button, .x = 20, .y = 80, .w = kPushW, .h = kPushH, .text = "普通"},
        {.name = "禁用", .kind = Kind::Button, .x = 20, .y = 120, .w = kPushW, .h = kPushH, .text = "禁用",
         .style = fs::disabled},
        {.name = "复选", .kind = Kind::CheckBox, .x = 150, .y = 40, .w = 120, .h = 20, .text = "复选框"},
        {.name = "已选", .kind = Kind::CheckBox, .x = 150, .y = 66, .w = 120, .h = 21, .text = "已选中",
         .style = fs::checked},
        {.name = "单选甲", .kind = Kind::RadioButton, .x = 150, .y = 94, .w = 120, .h = 20, .text = "甲",
         .style = fs::group | fs::checked},
        {.name = "单选乙", .kind = Kind::RadioButton, .x = 150, .y = 118, .w = 120, .h = 20, .text = "乙"},
        {.name = "分组", .kind = Kind::GroupBox, .x = 290, .y = 40, .w = 130, .h = 80, .text = "分组框"},
        {.name = "图片", .kind = Kind::PictureButton, .x = 290, .y = 130, .w = 60, .h = 28, .text = "图"},
    }};

// The form, built once for the suite and skinned in its creation handler, with the buttons
// the run time does not make created beside its components.
struct TestForm {
  bn::forms::Form form{kForm};
  HWND user = nullptr, pushbox = nullptr, three_state = nullptr, plain_radio = nullptr;
  int clicks = 0;
  HWND hwnd() const { return form.hwnd(); }
  HWND operator[](const char* name) const { return form[name].hwnd(); }
  SkinWindowRecord& record() const { return *bn::skin::window_record(bn::skin::find_window_record(hwnd())); }
};
std::unique_ptr<TestForm> shared;

HWND make_button(HWND parent, const char* text, DWORD type, int x, int y, int w, int h) {
  return CreateWindowExA(0, "BUTTON", text, WS_CHILD | WS_VISIBLE | WS_TABSTOP | type, x, y, w, h, parent, nullptr,
                         GetModuleHandleA(nullptr), nullptr);
}

TestForm& test_form() {
  if (shared) return *shared;
  bn::skin::theme_colour = kTheme;
  bn::skin::skin_background_colour = kBody;
  bn::skin::skin_picture.clear();
  bn::skin::set_engine_options(1, 0);
  shared = std::make_unique<TestForm>();
  TestForm& t = *shared;
  t.form.on("普通", bn::forms::Event::Clicked, [&t](bn::forms::EventArgs&) { ++t.clicks; });
  t.form.on(bn::forms::Event::Created, [&t](bn::forms::EventArgs& e) {
    const HWND hwnd = e.form.hwnd();
    t.user = make_button(hwnd, "用户", BS_USERBUTTON, 20, 160, kPushW, kPushH);
    t.pushbox = make_button(hwnd, "推框", BS_PUSHBOX, 150, 146, 120, 20);
    t.three_state = make_button(hwnd, "三态", BS_3STATE, 150, 172, 120, 20);
    t.plain_radio = make_button(hwnd, "单选", BS_RADIOBUTTON, 150, 198, 120, 20);
    bn::skin::skin_window(hwnd, 30);
  });
  if (!t.form.load()) return t;
  ShowWindow(t.hwnd(), SW_SHOWNA);
  SetForegroundWindow(t.hwnd());
  pump_until([&] { return t.record().control_canvas_dc && !GetUpdateRect(t.hwnd(), nullptr, FALSE); });
  return t;
}

bool pending(HWND hwnd) {
  if (GetUpdateRect(hwnd, nullptr, FALSE)) return true;
  for (HWND c = GetWindow(hwnd, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT))
    if (pending(c)) return true;
  return false;
}

int channel(Argb c, int shift) { return static_cast<int>((c >> shift) & 0xFF); }
int red(Argb c) { return channel(c, 16); }
int green(Argb c) { return channel(c, 8); }
int blue(Argb c) { return channel(c, 0); }
// How far the colour leans to the (blue) theme: blue minus red.
int tint(Argb c) { return blue(c) - red(c); }
int brightest(Argb c) { return std::max({red(c), green(c), blue(c)}); }

class ButtonsTest : public ::testing::Test {
 protected:
  static void TearDownTestSuite() {
    if (shared) shared->form.destroy();
    shared.reset();
    pump_pending();
  }
  void SetUp() override {
    t = &test_form();
    ASSERT_TRUE(IsWindow(t->hwnd()));
    bn::skin::theme_colour = kTheme;
    away();
  }
  void TearDown() override {
    if (GetCapture()) ReleaseCapture();
  }
  // The mouse away from the form, nothing focused in it, everything painted.
  void away() {
    move_mouse(1270, 1010);
    SetFocus(t->hwnd());
    settle();
  }
  void settle() {
    EXPECT_TRUE(pump_until([&] { return !pending(t->hwnd()); }));
    pump_pending();
  }
  void redraw(HWND control) {
    InvalidateRect(control, nullptr, TRUE);
    settle();
  }
  HWND operator[](const char* name) const { return (*t)[name]; }
  SkinWindowRecord& rec() const { return t->record(); }
  int index() const { return bn::skin::find_window_record(t->hwnd()); }

  // A pixel of the control at (x, y) of its client area, on screen and in the control
  // canvas; both must agree.
  Argb at(HWND control, int x, int y) const {
    const RECT place = rect_in_window(control);
    const Image shot = capture_window(t->hwnd());
    const Argb screen = shot.at(place.left + x, place.top + y) | 0xFF000000u;
    const Argb canvas = pixel_of(rec().control_canvas_dc, place.left + x, place.top + y);
    EXPECT_TRUE(colour_near(screen, canvas, 3, true)) << "screen and control canvas at " << x << ", " << y;
    return screen;
  }
  // The darkest pixel of a rectangle of the control on screen.
  Argb darkest(HWND control, const RECT& r) const {
    const RECT place = rect_in_window(control);
    const Image shot = capture_window(t->hwnd());
    Argb found = kWhite;
    for (int y = r.top; y < r.bottom; ++y)
      for (int x = r.left; x < r.right; ++x) {
        const Argb c = shot.at(place.left + x, place.top + y);
        if (brightest(c) < brightest(found)) found = c;
      }
    return found;
  }
  // Hovers the control with the real mouse until its hover look is painted and stays so
  // once every paint is done (Wine's leave tracking polls the cursor and may report a leave
  // of a window the cursor has just entered: the next move paints the hover look again).
  void hover(HWND control, int x = 10, int y = 10) {
    const auto hovered = [&] {
      return rec().hover_painted_index == record_position_of(control) &&
             rec().hovered_control_kind == ControlHoverKind::button;
    };
    bool held = false;
    for (int step = 0; step < 5 && !held; ++step) {
      move_mouse_to(control, x + step % 2, y);
      held = pump_until(hovered, 1000);
      settle();
      held = held && hovered();
    }
    ASSERT_TRUE(held) << "painted " << rec().hover_painted_index << " want " << record_position_of(control);
  }
  bool checked(HWND button) const { return SendMessageA(button, BM_GETCHECK, 0, 0) == BST_CHECKED; }

  TestForm* t = nullptr;
};

int property(HWND hwnd, const char* name) { return bn::skin::position_property(hwnd, name); }
bool subclassed(HWND hwnd) {
  return GetWindowLongPtrA(hwnd, GWLP_WNDPROC) == reinterpret_cast<LONG_PTR>(button_wnd_proc);
}

// --- Records -----------------------------------------------------------------------------------
TEST_F(ButtonsTest, RecordsKindsAndProceduresAfterInstallation) {
  EXPECT_EQ(property((*this)["确定"], bn::skin::kRecordIndexProperty), 1);
  EXPECT_EQ(property((*this)["普通"], bn::skin::kRecordIndexProperty), 2);
  struct Case {
    HWND hwnd;
    ButtonKind kind;
  };
  const Case taken[] = {{(*this)["确定"], ButtonKind::push_style0}, {(*this)["普通"], ButtonKind::push_style0},
                        {(*this)["禁用"], ButtonKind::push_style0}, {t->user, ButtonKind::push_style0},
                        {(*this)["复选"], ButtonKind::check_box},   {(*this)["已选"], ButtonKind::check_box},
                        {t->pushbox, ButtonKind::check_box},        {(*this)["单选甲"], ButtonKind::auto_radio},
                        {(*this)["单选乙"], ButtonKind::auto_radio}};
  for (const Case& c : taken) {
    const ButtonSkinRecord* r = button_record(c.hwnd);
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->kind, c.kind);
    EXPECT_TRUE(subclassed(c.hwnd));
    EXPECT_EQ(property(c.hwnd, bn::skin::kOwnerIndexProperty), index());
    EXPECT_EQ(find_button_record(index(), c.hwnd), property(c.hwnd, bn::skin::kRecordIndexProperty));
    EXPECT_EQ(r->text_glow_colour, -1);
    EXPECT_FALSE(r->font_name.empty());
  }
  // Push buttons are owner-drawn now (a BS_USERBUTTON too); check boxes keep their style.
  for (const HWND push : {(*this)["确定"], t->user})
    EXPECT_EQ(GetWindowLongPtrA(push, GWL_STYLE) & 0xF, BS_OWNERDRAW);
  EXPECT_EQ(GetWindowLongPtrA((*this)["复选"], GWL_STYLE) & 0xF, BS_AUTOCHECKBOX);
  EXPECT_EQ(button_record((*this)["已选"])->initially_checked, 1);
  EXPECT_EQ(button_record((*this)["复选"])->initially_checked, 0);
  EXPECT_EQ(button_record((*this)["复选"])->parent, t->hwnd());
  EXPECT_EQ(button_record(t->user)->parent, nullptr);
  EXPECT_EQ(button_record((*this)["确定"])->text, "确定");
  // Left native: the group box, BS_3STATE, BS_RADIOBUTTON and the owner-drawn button.
  for (const HWND native : {(*this)["分组"], t->three_state, t->plain_radio, (*this)["图片"]}) {
    EXPECT_FALSE(subclassed(native));
    EXPECT_EQ(GetPropA(native, bn::skin::kRecordIndexProperty), nullptr);
    EXPECT_EQ(find_button_record(index(), native), 0);
  }

  // A second run of both installers changes nothing.
  const std::size_t count = rec().button_records.size();
  const LONG_PTR style = GetWindowLongPtrA((*this)["普通"], GWL_STYLE);
  install_push_buttons(index(), t->hwnd());
  install_check_and_radio_buttons(index(), t->hwnd());
  EXPECT_EQ(rec().button_records.size(), count);
  EXPECT_EQ(property((*this)["普通"], bn::skin::kRecordIndexProperty), 2);
  EXPECT_EQ(GetWindowLongPtrA((*this)["普通"], GWL_STYLE), style);
  EXPECT_NE(reinterpret_cast<WNDPROC>(GetPropA((*this)["普通"], bn::skin::kReplacedProcProperty)), button_wnd_proc);
}

// Controls made later in a parent of many are installed by name: only those given, of the
// class and parent, in the order given; a window that goes takes its record with it.
TEST_F(ButtonsTest, InstallOnGivenChildrenTakesOnlyThoseAndTheirRecordsGoWithThem) {
  const std::size_t count = rec().button_records.size();
  const auto holder = [&] {
    return CreateWindowExA(0, "STATIC", "", WS_CHILD, 0, 0, 120, 40, t->hwnd(), nullptr, nullptr, nullptr);
  };
  const HWND parent = holder(), other = holder();
  const auto button = [](HWND in, DWORD style) {
    return CreateWindowExA(0, "BUTTON", "字", WS_CHILD | WS_VISIBLE | style, 0, 0, 40, 16, in, nullptr, nullptr,
                           nullptr);
  };
  const HWND first = button(parent, BS_AUTOCHECKBOX), unnamed = button(parent, BS_AUTOCHECKBOX);
  const HWND radio = button(parent, BS_AUTORADIOBUTTON), push = button(parent, BS_PUSHBUTTON);
  const HWND elsewhere = button(other, BS_AUTOCHECKBOX);

  install_check_and_radio_buttons(index(), parent, {radio, push, elsewhere, nullptr, first});
  EXPECT_EQ(rec().button_records.size(), count + 2);
  EXPECT_EQ(property(radio, bn::skin::kRecordIndexProperty), static_cast<int>(count) + 1);
  EXPECT_EQ(property(first, bn::skin::kRecordIndexProperty), static_cast<int>(count) + 2);
  for (const HWND taken : {radio, first}) {
    EXPECT_TRUE(subclassed(taken));
    EXPECT_EQ(button_record(taken)->parent, parent);
  }
  EXPECT_EQ(button_record(first)->kind, ButtonKind::check_box);
  EXPECT_EQ(button_record(radio)->kind, ButtonKind::auto_radio);
  for (const HWND left : {unnamed, push, elsewhere}) EXPECT_FALSE(subclassed(left));

  // Named again, nothing more is taken.
  install_check_and_radio_buttons(index(), parent, {first, radio});
  EXPECT_EQ(rec().button_records.size(), count + 2);

  DestroyWindow(parent);
  DestroyWindow(other);
  EXPECT_EQ(rec().button_records.size(), count);
}

// --- Looks ---------------------------------------------------------------------------------------
// Points inside a push button: on the outline's straight left edge, just inside it (where
// the focus glow shows) and a little further in (the same column for every state but the
// pressed face), in the lower half below the top highlight; and a point of the pressed
// face near its top, where it is most tinted.
constexpr int kRow = 20, kInside = 1, kMiddle = 50;
constexpr int kFaceX = 5, kFaceY = 8;

TEST_F(ButtonsTest, PushButtonNormalHotPressedAndDisabled) {
  const HWND b = (*this)["普通"];
  // Normal: the corner shows the window background, the straight edge a black-120 outline
  // over what lies just inside.
  EXPECT_TRUE(colour_near(at(b, 0, 0), kBodyArgb, 6, true));
  const Argb inside = at(b, 3, kRow);
  EXPECT_TRUE(colour_near(at(b, 0, kRow), testing::blend(inside, 0x000000, 120), 8, true));
  const Argb plain = at(b, kFaceX, kFaceY);
  const Argb ring = at(b, kInside, kFaceY);

  hover(b);
  EXPECT_GE(tint(at(b, kFaceX, kFaceY)), tint(plain) + 20) << "hot interior tinted towards the theme";
  EXPECT_TRUE(colour_near(at(b, 0, 0), kBodyArgb, 6, true));
  away();

  // Pressed (without the focus): the face inset from (2, 2) is tinted, the pixels outside it
  // are as before.
  SendMessageA(b, BM_SETSTATE, TRUE, 0);
  settle();
  EXPECT_GE(tint(at(b, kFaceX, kFaceY)), tint(plain) + 20) << "pressed face";
  EXPECT_TRUE(colour_near(at(b, kInside, kFaceY), ring, 4, true)) << "outside the face";
  SendMessageA(b, BM_SETSTATE, FALSE, 0);
  settle();
  EXPECT_TRUE(colour_near(at(b, kFaceX, kFaceY), plain, 4, true));

  // Disabled: a grey square to the very corner.
  const HWND off = (*this)["禁用"];
  redraw(off);
  EXPECT_TRUE(colour_near(at(off, 0, 0), rgb(0xC0, 0xC0, 0xC0), 2, true));
  EXPECT_TRUE(colour_near(at(off, kPushW - 1, kPushH - 1), rgb(0xC0, 0xC0, 0xC0), 2, true));
}

TEST_F(ButtonsTest, FocusGlowKeepsItsColourWhenTheThemeChanges) {
  const HWND b = (*this)["普通"];
  const Argb unfocused = at(b, kInside, kRow);
  SetFocus(b);
  settle();
  const Argb glow = at(b, kInside, kRow);
  // The glow 0xDDCA22 (RGB 22 CA DD) just inside the edge: red falls, blue rises.
  EXPECT_LE(red(glow), red(unfocused) - 40);
  EXPECT_GE(tint(glow), tint(unfocused) + 60);
  bn::skin::theme_colour = 0x20C040;  // a green theme
  redraw(b);
  EXPECT_TRUE(colour_near(at(b, kInside, kRow), glow, 4, true));
}

TEST_F(ButtonsTest, CheckBoxAndRadioLooks) {
  const HWND box = (*this)["复选"], ticked = (*this)["已选"];
  const RECT well{3, 6, 14, 16};  // inside the box's black outline
  // Unchecked: a light, untinted well, no dark pixel.
  const Argb empty = at(box, 8, 10), corner = at(box, 5, 7);
  EXPECT_GT(brightest(darkest(box, well)), 150);
  EXPECT_LT(std::abs(tint(empty)), 25);
  // Checked (odd height, half-pixel box): a dark tick tinted by the theme.
  const Argb tick = darkest(ticked, well);
  EXPECT_LT(brightest(tick), 140);
  EXPECT_GE(tint(tick), 10);
  EXPECT_GE(green(tick), red(tick) + 10);
  // Hot: the box and the ring round it in the theme.
  hover(box, 8, 10);
  EXPECT_GE(tint(at(box, 5, 7)), tint(corner) + 20) << "theme box";
  EXPECT_GE(tint(at(box, 1, 10)), tint(kBodyArgb) + 10) << "glow ring";
  away();
  redraw(box);
  // Disabled: the normal look, as the procedure draws it.
  EnableWindow(box, FALSE);
  redraw(box);
  EXPECT_TRUE(colour_near(at(box, 8, 10), empty, 4, true));
  EnableWindow(box, TRUE);
  redraw(box);

  // Radio buttons: the checked one shows the theme dot, the other a grey disc.
  const HWND on = (*this)["单选甲"], off = (*this)["单选乙"];
  const Argb disc = at(off, 6, 10);
  EXPECT_GE(tint(at(on, 6, 10)), tint(disc) + 20) << "dot";
  hover(off, 8, 10);
  EXPECT_GE(tint(at(off, 6, 8)), tint(disc) + 20) << "theme disc";
}

// --- Native behaviour ---------------------------------------------------------------------------
TEST_F(ButtonsTest, AClickRaisesOneClickAndDragOffKeepsThePressedLook) {
  const HWND b = (*this)["普通"];
  const Argb plain = at(b, kFaceX, kFaceY);
  const int before = t->clicks;
  click(b, kMiddle, 14);
  ASSERT_TRUE(pump_until([&] { return t->clicks > before; }));
  settle();
  EXPECT_EQ(t->clicks, before + 1);

  // Pressed, dragged off: the pressed look stays until the release, which gives no click.
  away();
  move_mouse_to(b, kMiddle + 30, 14);  // away from the click: no double click
  mouse_down();
  ASSERT_TRUE(pump_until([&] { return SendMessageA(b, BM_GETSTATE, 0, 0) & BST_PUSHED; }));
  move_mouse_to(b, kMiddle, 120);
  settle_input();
  settle();
  EXPECT_EQ(button_record(b)->pressed, 1);
  EXPECT_GE(tint(at(b, kFaceX, kFaceY)), tint(plain) + 20) << "still pressed";
  mouse_up();
  settle_input();
  settle();
  EXPECT_EQ(t->clicks, before + 1);
  EXPECT_EQ(button_record(b)->pressed, 0);
  EXPECT_TRUE(colour_near(at(b, kFaceX, kFaceY), plain, 6, true)) << "released";
}

TEST_F(ButtonsTest, CaptureLostMidPressLeavesNothingPressed) {
  const HWND b = (*this)["普通"];
  const Argb plain = at(b, kFaceX, kFaceY);
  const int before = t->clicks;
  move_mouse_to(b, kMiddle, 14);
  mouse_down();
  ASSERT_TRUE(pump_until([&] { return SendMessageA(b, BM_GETSTATE, 0, 0) & BST_PUSHED; }));
  ReleaseCapture();
  ASSERT_TRUE(pump_until([&] { return !(SendMessageA(b, BM_GETSTATE, 0, 0) & BST_PUSHED); }));
  settle();
  EXPECT_EQ(button_record(b)->pressed, 0);
  EXPECT_TRUE(colour_near(at(b, kFaceX, kFaceY), plain, 6, true)) << "not pressed";
  mouse_up();
  settle_input();
  EXPECT_EQ(t->clicks, before);
}

TEST_F(ButtonsTest, DoubleClickToggleOnceSpaceRepaintsAtOnceAndTabMovesTheFocusLook) {
  const HWND box = (*this)["复选"];
  const bool was = checked(box);
  click(box, 6, 10);
  click(box, 6, 10);  // within the double-click time: the second press is swallowed
  settle_input();
  settle();
  EXPECT_NE(checked(box), was);

  // Space on the focused check box: toggled and drawn at once, before any pending paint.
  SetFocus(box);
  settle();
  const bool now = checked(box);
  press_key(VK_SPACE);
  ASSERT_TRUE(pump_until([&] { return checked(box) != now; }));
  const Argb tick = darkest(box, {3, 6, 14, 16});
  if (checked(box))
    EXPECT_LT(brightest(tick), 140);
  else
    EXPECT_GT(brightest(tick), 150);
  if (checked(box)) SendMessageA(box, BM_SETCHECK, BST_UNCHECKED, 0);

  // Tab from the first push button to the second: the glow follows the focus.
  const HWND first = (*this)["确定"], second = (*this)["普通"];
  const Argb plain = at(second, kInside, kRow);
  SetFocus(first);
  settle();
  press_key(VK_TAB);
  ASSERT_TRUE(pump_until([&] { return GetFocus() == second; }));
  settle();
  // Still owner-drawn (the dialog manager's restyling of the new default button is refused),
  // with the glow 0xDDCA22 just inside the edge.
  EXPECT_EQ(GetWindowLongPtrA(second, GWL_STYLE) & 0xF, BS_OWNERDRAW);
  EXPECT_EQ(GetWindowLongPtrA(first, GWL_STYLE) & 0xF, BS_OWNERDRAW);
  const Argb glow = at(second, kInside, kRow);
  EXPECT_LE(red(glow), red(plain) - 40);
  EXPECT_GE(green(glow), red(glow) + 40);
  EXPECT_TRUE(colour_near(at(first, kInside, kRow), plain, 6, true));
}

TEST_F(ButtonsTest, CaptionsFromTheRecordInBlack) {
  const HWND b = (*this)["普通"];
  const RECT text{30, 6, 70, 24};
  // No "Kj_Ztys": the caption is black.
  EXPECT_LT(brightest(darkest(b, text)), 80);
  SetWindowTextA(b, "");
  settle();
  EXPECT_EQ(button_record(b)->text, "");
  EXPECT_GT(brightest(darkest(b, text)), 120);
  SetWindowTextA(b, "新标题");
  settle();
  EXPECT_EQ(button_record(b)->text, "新标题");
  EXPECT_LT(brightest(darkest(b, text)), 80);
  // No text at all (lParam 0): an empty caption.
  SendMessageA(b, WM_SETTEXT, 0, 0);
  settle();
  EXPECT_EQ(button_record(b)->text, "");
  SetWindowTextA(b, "普通");
  settle();
}

// --- Bad input -------------------------------------------------------------------------------------
TEST_F(ButtonsTest, DrawItemForButtonsWithoutARecordDrawsNothing) {
  constexpr int kW = 40, kH = 20;
  const HWND loose = make_button(t->hwnd(), "", BS_OWNERDRAW, 300, 200, kW, kH);
  const HDC dc = CreateCompatibleDC(nullptr);
  const HBITMAP bitmap = bn::skin::create_dib32(kW, kH);
  const HGDIOBJ old = SelectObject(dc, bitmap);
  struct Case {
    INT_PTR owner, position;  // 0: the property absent
  };
  const Case cases[] = {{0, 0}, {index(), 0}, {index(), 99}, {99, 1}, {index(), 1}};  // the last names another button
  for (const Case& c : cases) {
    bn::win32::remove_window_property(loose, bn::skin::kOwnerIndexProperty);
    bn::win32::remove_window_property(loose, bn::skin::kRecordIndexProperty);
    if (c.owner) bn::skin::set_position_property(loose, bn::skin::kOwnerIndexProperty, static_cast<int>(c.owner));
    if (c.position) bn::skin::set_position_property(loose, bn::skin::kRecordIndexProperty, static_cast<int>(c.position));
    const RECT fill{0, 0, kW, kH};
    const HBRUSH red_brush = CreateSolidBrush(RGB(255, 0, 0));
    FillRect(dc, &fill, red_brush);
    DeleteObject(red_brush);
    DRAWITEMSTRUCT item{};
    item.CtlType = ODT_BUTTON;
    item.hwndItem = loose;
    item.hDC = dc;
    item.rcItem = fill;
    item.itemAction = ODA_DRAWENTIRE;
    SendMessageA(t->hwnd(), WM_DRAWITEM, 0, reinterpret_cast<LPARAM>(&item));
    const Image drawn = capture_dc(dc, 0, 0, kW, kH);
    EXPECT_TRUE(flat_near(drawn, kW / 2, kH / 2, kRed, 0)) << c.owner << " " << c.position;
    EXPECT_TRUE(flat_near(drawn, 1, 1, kRed, 0)) << c.owner << " " << c.position;
  }
  SelectObject(dc, old);
  DeleteObject(bitmap);
  DeleteDC(dc);
  DestroyWindow(loose);
}

TEST_F(ButtonsTest, UndecodablePictureInAPictureLookIsSkipped) {
  const HWND b = t->user;
  ButtonSkinRecord* r = button_record(b);
  ASSERT_NE(r, nullptr);
  r->kind = ButtonKind::push_style3;
  r->image = {1, 2, 3, 4, 5};
  r->text.clear();
  redraw(b);
  paint_button(b, button_paint::hot, false);  // every state's choice: no own pictures
  paint_button(b, 0, false);
  EXPECT_TRUE(colour_near(at(b, 10, 10), kBodyArgb, 6, true)) << "nothing but the background";
  r = button_record(b);
  r->kind = ButtonKind::push_style0;
  r->image.clear();
  r->text = "用户";
  redraw(b);
}

TEST_F(ButtonsTest, ScreenshotOfTheWholeWindow) {
  SetFocus((*this)["普通"]);
  hover((*this)["复选"], 8, 10);
  EXPECT_FALSE(save_png(capture_window(t->hwnd()), "skin_buttons").empty());
}

// --- Leaks -------------------------------------------------------------------------------------------
TEST_F(ButtonsTest, AThousandRoundsOfHoverPressAndRepaintLeaveNothing) {
  add_census_counter("memory DCs", [] { return static_cast<long>(bn::skin::memory_dc_count()); });
  add_census_counter("GDI handles", live_gdi_handles);
  add_census_counter("windows", thread_windows);
  add_census_counter("records", [this] { return static_cast<long>(rec().button_records.size()); });
  EXPECT_TRUE(counter_sees_ten_brushes("GDI handles"));
  const HWND buttons[] = {(*this)["确定"], (*this)["普通"], (*this)["禁用"], t->user,        (*this)["复选"],
                          (*this)["已选"], (*this)["单选甲"], (*this)["单选乙"], t->pushbox};
  // A round: the mouse onto the next button, a press and release on the check boxes and radio
  // buttons (a check toggles), every button repainted.
  const auto round = [&](int i) {
    const HWND b = buttons[i % std::size(buttons)];
    move_mouse_to(b, 6, 8);
    const bool self_painting = button_record(b) && paints_itself(static_cast<int>(button_record(b)->kind));
    if (self_painting && IsWindowEnabled(b)) {
      mouse_down();
      mouse_up();
    }
    for (const HWND each : buttons) InvalidateRect(each, nullptr, TRUE);
    if (i % 50 == 0) InvalidateRect(t->hwnd(), nullptr, TRUE);
    settle_input(1000);
    pump_until([&] { return !pending(t->hwnd()); }, 1000);
  };
  for (int i = 0; i < 20; ++i) round(i);
  LeakCheck check;
  // 1,000 rounds by hand; the suite runs fewer (BN_BUTTONS_LEAK_ROUNDS): the counts are exact.
  const int rounds = leak_rounds("BN_BUTTONS_LEAK_ROUNDS");
  for (int i = 0; i < rounds; ++i) round(i);
  away();
  EXPECT_TRUE(check.finish(rounds));
  for (const char* name : {"memory DCs", "GDI handles", "windows", "records"}) remove_census_counter(name);
}

}  // namespace
}  // namespace bn::skin_controls
