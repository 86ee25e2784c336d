// Skinning calls and the skinned window procedure on real windows under Wine: the record
// skin_window builds (and leaves alone the second time), the adjusting calls' refusals,
// a window without a custom frame, tracking sizes and the maximise fit beside a taskbar,
// control-colour answers and their release, generic controls skinned twice, skin
// changes repainting the open windows, and the screenshot of a skinned window.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "gdiplus/gdiplus.h"
#include "skin/frame.h"
#include "skin/properties.h"
#include "skin/skinning.h"
#include "skin/teardown.h"
#include "skin/theme.h"
#include "skin/window_proc.h"
#include "skin/window_record.h"
#include "skin_controls/services.h"
#include "tests/skin/support.h"

namespace bn::skin {
namespace {

using namespace bn::test;
using testing::create_form_window;

constexpr int kWidth = 600;
constexpr int kHeight = 400;
// Equal channels make this grey read the same in a Colorref (blue high, red low) and in an Argb
// (red high, blue low).
constexpr Colorref kBody = 0x404040;

Argb opaque(Colorref colour) { return argb(colour); }

// The result of the lookup is dereferenced unchecked, so the window must already be skinned.
SkinWindowRecord& record_of(HWND hwnd) { return *window_record(window_index_of(hwnd)); }

// Copies the client area from the record's own canvas, not from the screen. The window must have
// been painted first, because canvas_dc is null until then.
Image canvas_of(HWND hwnd) {
  const SkinWindowRecord& record = record_of(hwnd);
  return capture_dc(record.canvas_dc, 0, 0, record.client_width, record.client_height);
}

// Each test's windows are destroyed and its skin theme put back afterwards.
class WindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The icon doubles as the sign that the engine has started, so initialisation runs for the
    // first test and is skipped while the icon is set.
    if (!app_icon) init_skin_engine();
    theme_colour = kDefaultThemeColour;
    skin_background_colour = kBody;
    // With no picture the body is painted in the flat kBody, which the pixel checks below compare
    // against.
    skin_picture.clear();
    // The second argument 0 turns transparent controls on, as the control-colour test needs.
    // Leaving it out, as TearDown does, turns them off.
    set_engine_options(1, 0);
  }
  void TearDown() override {
    // Some tests destroy a window themselves, so handles that no longer name one are passed over.
    for (HWND hwnd : windows_)
      if (IsWindow(hwnd)) DestroyWindow(hwnd);
    // Messages still queued after the windows go are handled here, before the next test starts.
    pump_pending();
    set_engine_options(1);  // the start-up switches
  }

  // Makes a plain, unskinned window and notes it for TearDown. Tests call skin_window on it
  // themselves when they need to look at the state before or after.
  HWND form(DWORD style = WS_MINIMIZEBOX | WS_MAXIMIZEBOX, const char* caption = "", int width = kWidth,
            int height = kHeight) {
    const HWND hwnd = create_form_window(width, height, style, caption);
    windows_.push_back(hwnd);
    return hwnd;
  }
  // Skinned and shown: the first show renders the frame at once.
  HWND shown(const SkinWindowOptions& options = {}, DWORD style = WS_MINIMIZEBOX | WS_MAXIMIZEBOX,
             const char* caption = "") {
    const HWND hwnd = form(style, caption);
    skin_window(hwnd, 30, options);
    ShowWindow(hwnd, SW_SHOWNA);
    // GetUpdateRect returns FALSE once no area waits for painting, so callers can read the canvas
    // straight away.
    pump_until([&] { return GetUpdateRect(hwnd, nullptr, FALSE) == FALSE; });
    return hwnd;
  }
  // Child windows are destroyed with their parent and so are not noted in windows_. The caption is
  // two double-byte characters, four bytes, which the WM_GETTEXTLENGTH check relies on.
  static HWND child(HWND parent, const char* cls, DWORD style, int x = 40, int y = 60, int w = 120, int h = 24) {
    return CreateWindowExA(0, cls, "文字", WS_CHILD | WS_VISIBLE | style, x, y, w, h, parent, nullptr,
                           GetModuleHandleA(nullptr), nullptr);
  }

 private:
  // As a member it is constructed before SetUp overwrites the theme and destroyed after TearDown
  // has removed the windows, so no window of the test sees the old theme come back.
  testing::SavedTheme saved_;
  std::vector<HWND> windows_;
};

TEST_F(WindowTest, SkinWindowBuildsTheRecordOnce) {
  // WS_CLIPCHILDREN is asked for here so that its removal by skin_window can be seen below.
  const HWND hwnd = form(WS_MINIMIZEBOX | WS_MAXIMIZEBOX | WS_CLIPCHILDREN);
  const LONG_PTR plain_proc = GetWindowLongPtrA(hwnd, GWLP_WNDPROC);
  const std::size_t before = skin_window_table().size();
  skin_window(hwnd, 10);
  ASSERT_EQ(skin_window_table().size(), before + 1);
  const int i = window_index_of(hwnd);
  // Window indexes count from 1: with an empty table the first window gets 1, not 0.
  ASSERT_EQ(i, static_cast<int>(before) + 1);
  SkinWindowRecord& record = record_of(hwnd);
  // The 10 passed to skin_window is raised to 25.
  EXPECT_EQ(record.header_height, 25);
  EXPECT_EQ(record.has_minimise_box, 1);
  EXPECT_EQ(record.has_maximise_box, 1);
  EXPECT_EQ(record.has_close_button, 1);
  EXPECT_EQ(record.needs_full_repaint, 1);
  EXPECT_EQ(record.min_track_width, 200);
  EXPECT_EQ(record.max_track_width, GetSystemMetrics(SM_CXSCREEN));
  ASSERT_EQ(record.title_buttons.size(), 3u);  // minimise, maximise, close
  EXPECT_EQ(record.title_buttons.back().kind, TitleButtonKind::close);
  EXPECT_EQ(record.title_strip_width, 26 + 26 + 38 + 2 + 3);
  EXPECT_EQ(record.tooltip.get_hwnd(), nullptr);  // custom frame left out: no tips
  EXPECT_EQ(record.canvas_dc, nullptr);           // nothing painted yet
  const LONG_PTR style = GetWindowLongPtrA(hwnd, GWL_STYLE);
  EXPECT_FALSE(style & WS_CLIPCHILDREN);
  EXPECT_TRUE(style & WS_SYSMENU);
  EXPECT_EQ(GetWindowLongPtrA(hwnd, GWLP_WNDPROC), reinterpret_cast<LONG_PTR>(skinned_form_wnd_proc));
  // The procedure that was replaced is kept as a window property, so it must equal the one read
  // before skinning.
  EXPECT_EQ(reinterpret_cast<LONG_PTR>(GetPropA(hwnd, kReplacedProcProperty)), plain_proc);

  // A second call, whatever it asks for, changes nothing.
  SkinWindowOptions other;
  // These options and the header height of 60 all differ from the first call, so any of them
  // taking effect would show in the checks that follow.
  other.custom_frame = 1;
  other.bar_height = 30;
  skin_window(hwnd, 60, other);
  EXPECT_EQ(skin_window_table().size(), before + 1);
  EXPECT_EQ(window_index_of(hwnd), i);
  EXPECT_EQ(record_of(hwnd).header_height, 25);
  EXPECT_EQ(record_of(hwnd).bar_height, 0);
  // Subclassing again would have stored skinned_form_wnd_proc here and lost the plain procedure.
  EXPECT_EQ(reinterpret_cast<LONG_PTR>(GetPropA(hwnd, kReplacedProcProperty)), plain_proc);

  // The custom frame asked for: a tip per button.
  const HWND tipped = form(WS_MINIMIZEBOX);
  skin_window(tipped, 30, other);
  EXPECT_NE(record_of(tipped).tooltip.get_hwnd(), nullptr);
  // This form has no WS_MAXIMIZEBOX, so only the minimise and close buttons are there to carry a
  // tip.
  EXPECT_EQ(record_of(tipped).tooltip.get_tool_count(), 2);
  EXPECT_EQ(record_of(tipped).bar_height, 30);
  // The options named no font, so this is the default.
  EXPECT_EQ(record_of(tipped).bar_font, "宋体");
}

TEST_F(WindowTest, AdjustingCallsRefuseWindowsThatAreNotSkinned) {
  const HWND skinned = form();
  skin_window(skinned, 30);
  const HWND plain = form();
  const HWND control = child(skinned, "STATIC", 0);
  // The value 1 is also a valid window index. A call that trusted the property alone would take
  // this control for the first skinned window and change that window's record.
  bn::win32::set_window_property(control, kRecordIndexProperty,
                                 reinterpret_cast<HANDLE>(1));  // a per-class position, not a window's
  CaptionStyle red;
  red.colour = 0x0000FF;
  for (HWND hwnd : {plain, control}) {
    EXPECT_FALSE(add_title_button(hwnd, {}, "提示", {}));
    EXPECT_FALSE(set_close_animation(hwnd, CloseAnimationKind::pulse_and_fade));
    EXPECT_FALSE(set_caption_style(hwnd, red));
    EXPECT_FALSE(set_status_bar_style(hwnd));
  }
  // A FALSE result is not enough: the whole table is searched for traces of the refused calls. A
  // fourth button, an animation or the automatic text colour would show that one of them reached
  // some record.
  for (const SkinWindowRecord& record : skin_window_table()) {
    EXPECT_LE(record.title_buttons.size(), 3u);
    EXPECT_EQ(record.close_animation, CloseAnimationKind::none);
    EXPECT_EQ(record.bar_auto_text_colour, 0);
  }

  // The same calls on the skinned window.
  SkinWindowRecord& record = record_of(skinned);
  const int strip = record.title_strip_width;
  EXPECT_TRUE(add_title_button(skinned, {}, "皮肤", {}));
  // The strip grows by 27 for the added button, measured against the width noted just before the
  // call.
  EXPECT_EQ(record.title_strip_width, strip + 27);
  ASSERT_EQ(record.title_buttons.size(), 4u);
  // The new button goes in at the front of the list, ahead of the frame's own three.
  EXPECT_EQ(record.title_buttons.front().kind, TitleButtonKind::custom);
  EXPECT_EQ(record.title_buttons.front().tooltip_text, "皮肤");
  EXPECT_TRUE(set_close_animation(skinned, CloseAnimationKind::shrink_and_fade));
  EXPECT_EQ(record.close_animation, CloseAnimationKind::shrink_and_fade);
  EXPECT_TRUE(set_caption_style(skinned, red));
  // A Colorref keeps red in its low byte, so 0x0000FF is pure red. Only the colour was set in the
  // style; the font, weight and glow checked next are defaults.
  EXPECT_EQ(record.caption_colour, 0x0000FFu);
  EXPECT_EQ(record.caption_font, "宋体");
  EXPECT_EQ(record.caption_bold, 1);
  EXPECT_EQ(record.caption_glow_colour, 0x808080);
  // Changed before the call to show that set_status_bar_style, given no font, keeps the record's
  // font while it sets the text and glow colours.
  record.bar_font = "黑体";
  EXPECT_TRUE(set_status_bar_style(skinned));
  EXPECT_EQ(record.bar_auto_text_colour, 1);
  EXPECT_EQ(record.bar_glow_colour, 0xFFFFFFu);
  EXPECT_EQ(record.bar_font, "黑体");
}

TEST_F(WindowTest, WithoutCustomFrameNoRegionSnapshotOrButtons) {
  SkinWindowOptions options;
  options.custom_frame = 0;
  const HWND hwnd = shown(options);
  const SkinWindowRecord& record = record_of(hwnd);
  EXPECT_EQ(record.has_close_button, 0);
  // The canvas is still built and painted without the custom frame; only the header snapshot is
  // left out.
  ASSERT_NE(record.canvas_dc, nullptr);
  EXPECT_EQ(record.header_snapshot_dc, nullptr);
  // GetWindowRgn copies into a region that must already exist, and it returns ERROR when the
  // window has none set.
  HRGN region = CreateRectRgn(0, 0, 0, 0);
  EXPECT_EQ(GetWindowRgn(hwnd, region), ERROR);
  DeleteObject(region);
  // Where the buttons would be, the body colour.
  const Image canvas = canvas_of(hwnd);
  EXPECT_TRUE(flat_near(canvas, kWidth - 20, 10, opaque(kBody)));
  EXPECT_TRUE(flat_near(canvas, kWidth - 80, 10, opaque(kBody)));
  EXPECT_TRUE(flat_near(canvas, 1, 1, opaque(kBody)));

  // GDI+ runs on when a window is sent WM_QUIT: the program stops it after its loop.
  SendMessageA(hwnd, WM_QUIT, 0, 0);
  // A token other than 0 means GDI+ is still started.
  EXPECT_NE(bn::gdiplus::gdiplus_token(), 0u);
}

// A stand-in taskbar on top of every other window, for FindWindowA to find.
class Taskbar {
 public:
  explicit Taskbar(const RECT& rect) {
    // A class name can be registered only once per process, so the static keeps the result for the
    // Taskbar objects of later cases.
    static const bool registered = [] {
      WNDCLASSEXA wc{};
      wc.cbSize = sizeof wc;
      wc.lpfnWndProc = DefWindowProcA;
      wc.hInstance = GetModuleHandleA(nullptr);
      wc.lpszClassName = "Shell_TrayWnd";
      return RegisterClassExA(&wc) != 0;
    }();
    // If registration failed, hwnd_ stays null and found() reports false, which stops the test at
    // its ASSERT.
    if (registered)
      hwnd_ = CreateWindowExA(WS_EX_TOPMOST | WS_EX_NOACTIVATE | WS_EX_TOOLWINDOW, "Shell_TrayWnd", "", WS_POPUP,
                              rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top, nullptr, nullptr,
                              GetModuleHandleA(nullptr), nullptr);
    ShowWindow(hwnd_, SW_SHOWNA);
  }
  // Each case's bar must be gone before the next is made, or FindWindowA could return the old one.
  ~Taskbar() { DestroyWindow(hwnd_); }
  // Compares handles because another window of the same class could be found first, and the fit
  // would then be measured against the wrong bar.
  bool found() const { return hwnd_ && FindWindowA("Shell_TrayWnd", nullptr) == hwnd_; }

 private:
  HWND hwnd_ = nullptr;
};

TEST_F(WindowTest, TrackingSizesAndTheMaximiseFitBesideTheTaskbar) {
  const int sw = GetSystemMetrics(SM_CXSCREEN);
  const int sh = GetSystemMetrics(SM_CYSCREEN);
  const HWND hwnd = form();
  skin_window(hwnd, 30);
  // Starts zeroed, so the sizes checked below must have been filled in while the message was
  // handled.
  MINMAXINFO info{};
  SendMessageA(hwnd, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&info));
  EXPECT_EQ(info.ptMinTrackSize.x, 200);
  EXPECT_EQ(info.ptMinTrackSize.y, 150);
  EXPECT_EQ(info.ptMaxTrackSize.x, sw);
  EXPECT_EQ(info.ptMaxTrackSize.y, sh);

  struct Case {
    const char* name;
    RECT taskbar;
    RECT fitted;
  };
  // On a 1024 by 768 screen, "bottom 40" puts the bar at y 728 to 768 and the window should end at
  // 728. "hidden below" leaves 2 pixels of the bar on screen, at 766 and 767, and these take
  // nothing from the fit: the window keeps all 768.
  const Case cases[] = {
      {"bottom 40", {0, sh - 40, sw, sh}, {0, 0, sw, sh - 40}},
      {"top 40", {0, 0, sw, 40}, {0, 40, sw, sh}},
      {"left 60", {0, 0, 60, sh}, {60, 0, sw, sh}},
      {"hidden below", {0, sh - 2, sw, sh + 38}, {0, 0, sw, sh}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Taskbar taskbar(c.taskbar);
    ASSERT_TRUE(taskbar.found());
    // A new window for each case, so no maximised state or fitted size carries over from the one
    // before.
    const HWND fitted = form();
    skin_window(fitted, 30);
    // The system's maximise of a borderless window: the whole screen.
    SetWindowPos(fitted, nullptr, 0, 0, sw, sh, SWP_NOZORDER | SWP_NOACTIVATE);
    RECT rect{};
    GetWindowRect(fitted, &rect);
    EXPECT_TRUE(EqualRect(&rect, &c.fitted)) << rect.left << "," << rect.top << "," << rect.right << ","
                                             << rect.bottom;
    // No maximise command was sent: the flag is set from a plain SetWindowPos to the size of the
    // screen.
    EXPECT_EQ(record_of(fitted).maximised, 1);
    // While maximised the tracking size is the work area's.
    info = {};
    SendMessageA(fitted, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&info));
    // For "left 60" this is the screen width less 60, where the same message gave the full width
    // before maximising.
    EXPECT_EQ(info.ptMaxTrackSize.x, c.fitted.right - c.fitted.left);
    EXPECT_EQ(info.ptMaxTrackSize.y, c.fitted.bottom - c.fitted.top);
    DestroyWindow(fitted);
  }
}

TEST_F(WindowTest, ControlColourAnswersHoldOnePairAndGoAtDestroy) {
  const HWND hwnd = shown();
  const HWND label = child(hwnd, "STATIC", 0);
  const HWND button = child(hwnd, "BUTTON", BS_PUSHBUTTON, 40, 100);
  const HWND owner_drawn = child(hwnd, "LISTBOX", LBS_OWNERDRAWFIXED, 40, 140, 120, 60);
  const HWND combo = child(hwnd, "COMBOBOX", CBS_DROPDOWN, 200, 60, 120, 200);
  // The edit field of a CBS_DROPDOWN combo box is its child window, and that is the control which
  // asks for edit colours.
  const HWND combo_edit = GetWindow(combo, GW_CHILD);
  ASSERT_TRUE(label && button && owner_drawn && combo_edit);
  bn::win32::set_window_property(label, bn::skin::kTextColourProperty, reinterpret_cast<HANDLE>(0x0000FF));
  // Plays the part of a control about to paint: sends the colour message with the control's own
  // DC, then returns the brush and the text colour. The colour is read before the release because
  // it was set on that DC.
  const auto answer = [&](UINT message, HWND control) {
    const HDC dc = GetDC(control);
    const auto brush = reinterpret_cast<HGDIOBJ>(SendMessageA(hwnd, message, reinterpret_cast<WPARAM>(dc),
                                                               reinterpret_cast<LPARAM>(control)));
    const COLORREF text = GetTextColor(dc);
    ReleaseDC(control, dc);
    return std::pair{brush, text};
  };

  std::vector<std::pair<HGDIOBJ, HGDIOBJ>> pairs;
  for (int n = 0; n < 100; ++n) {
    const auto [brush, text] = answer(WM_CTLCOLORSTATIC, label);
    // The brush handed out must be the one stored on the control, since the property is how it is
    // found again to be freed.
    ASSERT_EQ(brush, GetPropA(label, kColourBrushProperty));
    ASSERT_EQ(text, 0x0000FFu);
    pairs.emplace_back(brush, GetPropA(label, kColourBitmapProperty));
  }
  // GetObjectType gives 0 for a handle that no longer exists. Of the 100 pairs the first 99 must
  // be gone, each freed when a later answer replaced it. Writing n + 1 < size() also avoids
  // wrapping below zero on an empty list.
  for (std::size_t n = 0; n + 1 < pairs.size(); ++n) {
    ASSERT_EQ(GetObjectType(pairs[n].first), 0u) << n;
    ASSERT_EQ(GetObjectType(pairs[n].second), 0u) << n;
  }
  const auto [last_brush, last_bitmap] = pairs.back();
  EXPECT_EQ(GetObjectType(last_brush), static_cast<DWORD>(OBJ_BRUSH));
  EXPECT_EQ(GetObjectType(last_bitmap), static_cast<DWORD>(OBJ_BITMAP));

  const HGDIOBJ hollow = GetStockObject(NULL_BRUSH);
  EXPECT_EQ(answer(WM_CTLCOLORBTN, button).first, hollow);
  // The hollow brush is stored like a made one although it belongs to the system, so the release
  // at destroy meets it too; the last check of this test shows it survives.
  EXPECT_EQ(GetPropA(button, kColourBrushProperty), hollow);
  // Owner-drawn lists, and below them the edit field inside a combo box, get no brush of their own
  // and so nothing is stored on them.
  answer(WM_CTLCOLORLISTBOX, owner_drawn);
  EXPECT_EQ(GetPropA(owner_drawn, kColourBrushProperty), nullptr);
  answer(WM_CTLCOLOREDIT, combo_edit);
  EXPECT_EQ(GetPropA(combo_edit, kColourBrushProperty), nullptr);
  set_engine_options(1);  // transparent controls off: everything forwarded
  // A new control, because the label already holds a pair from the loop and could not show that
  // none was made.
  const HWND other = child(hwnd, "STATIC", 0, 200, 300);
  answer(WM_CTLCOLORSTATIC, other);
  EXPECT_EQ(GetPropA(other, kColourBrushProperty), nullptr);

  // Destroying the window frees the pair of every control that got one, not only Edits.
  DestroyWindow(hwnd);
  EXPECT_EQ(GetObjectType(last_brush), 0u);
  EXPECT_EQ(GetObjectType(last_bitmap), 0u);
  EXPECT_EQ(GetObjectType(hollow), static_cast<DWORD>(OBJ_BRUSH));
}

TEST_F(WindowTest, GenericControlSkinnedTwiceKeepsOneRecordAndOneSubclass) {
  const HWND hwnd = form();
  skin_window(hwnd, 30);
  const HWND control = child(hwnd, "STATIC", 0);
  // Read before the first skin_control call, as the control's procedure is replaced from then on.
  const LONG_PTR own_proc = GetWindowLongPtrA(control, GWLP_WNDPROC);
  skin_control(control);
  // The second call finds the existing record and updates its colour instead of adding another.
  skin_control(control, 0x00FF00);
  const SkinWindowRecord& record = record_of(hwnd);
  ASSERT_EQ(record.generic_records.size(), 1u);
  EXPECT_EQ(record.generic_records[0].background_colour, 0x00FF00u);
  // Had the second call stored the current procedure, this would be generic_control_proc, with no
  // way back to the control's own.
  EXPECT_EQ(record.generic_records[0].replaced_proc, reinterpret_cast<WNDPROC>(own_proc));
  // The stored position counts from 1, so 1 stands for generic_records[0].
  EXPECT_EQ(position_property(control, bn::skin::kGenericIndexProperty), 1);
  EXPECT_EQ(position_property(control, kGenericOwnerProperty), window_index_of(hwnd));
  EXPECT_EQ(GetWindowLongPtrA(control, GWLP_WNDPROC), reinterpret_cast<LONG_PTR>(skin_controls::generic_control_proc));
  EXPECT_EQ(reinterpret_cast<LONG_PTR>(GetPropA(control, bn::skin::kGenericProcProperty)), own_proc);
  EXPECT_EQ(SendMessageA(control, WM_GETTEXTLENGTH, 0, 0), 4);  // reaches the control's own procedure

  // A control in no skinned window is left alone.
  const HWND loose = child(form(), "STATIC", 0);
  skin_control(loose);
  EXPECT_EQ(GetPropA(loose, kGenericOwnerProperty), nullptr);
}

TEST_F(WindowTest, SkinChangeRepaintsTheVisibleWindows) {
  const HWND visible = shown();
  const HWND hidden = form();
  skin_window(hidden, 30);
  // Set to something other than the default so that the reset by set_skin can be seen.
  theme_colour = 0x123456;
  set_skin("", {}, 0x2040C0);
  EXPECT_EQ(theme_colour, kDefaultThemeColour);
  EXPECT_TRUE(skin_picture.empty());
  // Read without pumping messages, so set_skin must have repainted before it returned. As a
  // Colorref, 0x2040C0 is red C0, green 40, blue 20.
  EXPECT_TRUE(flat_near(canvas_of(visible), kWidth / 2, kHeight / 2, opaque(0x2040C0)));
  // A hidden window is not painted on a skin change; its full-repaint flag stays set instead.
  EXPECT_EQ(record_of(hidden).canvas_dc, nullptr);
  EXPECT_EQ(record_of(hidden).needs_full_repaint, 1);

  // A picture file without a mode: mode 4 and PNG bytes; the theme follows its colour.
  ScratchDir dir("skin");
  // One flat colour throughout, so the colour taken from the picture is the same wherever it is
  // sampled.
  const Bytes png = png_bytes(Image(64, 48, rgb(0x20, 0x80, 0x40)));
  ASSERT_TRUE(dir.write("bk.png", std::string(png.begin(), png.end())));
  set_skin(dir.file("bk.png"), {}, std::nullopt, -1);
  EXPECT_EQ(skin_picture_mode, kPictureRepeated);
  // A PNG starts with an 8-byte signature whose second byte is 'P', so these two checks tell that
  // the file's bytes were loaded.
  ASSERT_GT(skin_picture.size(), 8u);
  EXPECT_EQ(skin_picture[1], 'P');
  // The picture's red 20, green 80, blue 40 turn round in a Colorref to 0x408020, with FF left in
  // the top byte.
  EXPECT_EQ(theme_colour, 0xFF408020u);
  EXPECT_EQ(skin_background_colour, 0xFF408020u);
  EXPECT_TRUE(flat_near(canvas_of(visible), 30, 30, rgb(0x20, 0x80, 0x40)));
}

TEST_F(WindowTest, ScreenshotOfASkinnedWindow) {
  Image picture(1024, 768);
  for (int y = 0; y < picture.height; ++y)
    for (int x = 0; x < picture.width; ++x)
      picture.set(x, y, rgb(0x30 + x * 0x60 / 1024, 0x70 + y * 0x50 / 768, 0xA0 - x * 0x40 / 1024));
  set_skin("", png_bytes(picture), std::nullopt, 0x51AE51, kPictureRightAligned);
  SkinWindowOptions options;
  options.custom_frame = 1;
  options.bar_height = 24;
  options.bar_items = std::vector<StatusBarItem>{{160, "当前用户：访客", {}, 0}, {-1, "澜禾谷宝宝取名", {}, 0}};
  const HWND hwnd = shown(options, WS_MINIMIZEBOX | WS_MAXIMIZEBOX, "澜禾谷宝宝取名软件");
  set_status_bar_style(hwnd, 0, 1, 0xFFFFFF, 0x303030);
  // The bar style changed after shown() had painted, so the window is drawn again before the
  // capture.
  repaint_skinned_window(window_index_of(hwnd), nullptr, true);
  const Image shot = capture_window(hwnd);
  ASSERT_EQ(shot.width, kWidth);
  // An empty result from save_png counts as a failure to write the picture.
  EXPECT_FALSE(save_png(shot, "skinned_window").empty());
  // What is on screen is the canvas.
  EXPECT_TRUE(colour_near(shot.at(kWidth / 2, kHeight / 2), canvas_of(hwnd).at(kWidth / 2, kHeight / 2), 8, true));
}

}  // namespace
}  // namespace bn::skin
