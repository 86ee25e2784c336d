// The skinned message box under Wine, answered from a timer on the calling thread: the
// answers, the widening of the box and its text, the fade to 240 of every box, the
// default caption, the close zone (hot look and click), caption drags, and the plain
// system box left alone afterwards.
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/win32/worker.h"
#include "skin/menu_logic.h"
#include "skin/message_box.h"
#include "skin/properties.h"
#include "skin/skinning.h"
#include "skin/window_record.h"
#include "skin_controls/records.h"
#include "tests/skin/support.h"

namespace bn::skin {
namespace {

using namespace bn::test;

constexpr const char* kText = "确定要删除这个名字吗？";

// The innermost call's step runs on a 20 ms timer while a box of this thread is open, with
// that box, until it returns true. A step still waiting after a generous cap ends the box
// itself, and the call fails.
using Step = std::function<bool(HWND)>;
struct RunningStep {
  Step step;
  int ticks = 0;
  bool gave_up = false;
};
constexpr int kStepCap = 1000;  // 20 s of ticks
std::vector<std::shared_ptr<RunningStep>> steps;

void CALLBACK run_step(HWND, UINT, UINT_PTR id, DWORD) {
  const HWND box = thread_message_box();
  if (!box || steps.empty()) return;
  KillTimer(nullptr, id);  // a step may open a modal loop of its own
  const std::shared_ptr<RunningStep> running = steps.back();
  if (++running->ticks > kStepCap) {
    running->gave_up = true;
    EndDialog(box, IDABORT);
    return;
  }
  if (!running->step(box)) SetTimer(nullptr, 0, 20, run_step);
}

template <class Show>
int with_steps(Step step, Show show) {
  steps.push_back(std::make_shared<RunningStep>(RunningStep{std::move(step)}));
  const UINT_PTR timer = SetTimer(nullptr, 0, 20, run_step);
  const int result = show();
  KillTimer(nullptr, timer);
  EXPECT_FALSE(steps.back()->gave_up) << "the box never reached the state its step waited for";
  steps.pop_back();
  return result;
}

BYTE alpha_of(HWND box) {
  BYTE alpha = 0;
  DWORD flags = 0;
  return GetLayeredWindowAttributes(box, nullptr, &alpha, &flags) ? alpha : 0;
}

bool faded_in(HWND box) { return alpha_of(box) == 240; }

// Mouse input sent without pumping, so that a modal loop it starts reads the rest.
void mouse_at(int x, int y, DWORD flags = 0) {
  INPUT in{};
  in.type = INPUT_MOUSE;
  in.mi.dx = MulDiv(x, 65535, GetSystemMetrics(SM_CXSCREEN) - 1);
  in.mi.dy = MulDiv(y, 65535, GetSystemMetrics(SM_CYSCREEN) - 1);
  in.mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE | flags;
  SendInput(1, &in, sizeof in);
}

void press(HWND box, int id) { PostMessageA(GetDlgItem(box, id), BM_CLICK, 0, 0); }

RECT rect_of(HWND hwnd) {
  RECT r{};
  GetWindowRect(hwnd, &r);
  return r;
}

// The text static: the static child that has text.
HWND text_static(HWND box) {
  for (HWND c = FindWindowExA(box, nullptr, "Static", nullptr); c; c = FindWindowExA(box, c, "Static", nullptr))
    if (GetWindowTextLengthA(c) > 0) return c;
  return nullptr;
}

// The sizes a window is moved to, seen through a hook on this thread while watched.
std::vector<SIZE>& shrink_sizes() {
  static std::vector<SIZE> sizes;
  return sizes;
}
HWND watched_window = nullptr;
HHOOK size_hook = nullptr;

LRESULT CALLBACK record_size(int code, WPARAM wparam, LPARAM lparam) {
  if (code >= 0) {
    const auto* call = reinterpret_cast<const CWPSTRUCT*>(lparam);
    if (call->hwnd == watched_window && call->message == WM_WINDOWPOSCHANGED) {
      const auto* pos = reinterpret_cast<const WINDOWPOS*>(call->lParam);
      shrink_sizes().push_back({pos->cx, pos->cy});
    }
  }
  return CallNextHookEx(nullptr, code, wparam, lparam);
}

void watch_sizes(HWND hwnd) {
  watched_window = hwnd;
  if (hwnd && !size_hook) size_hook = SetWindowsHookExA(WH_CALLWNDPROC, record_size, nullptr, GetCurrentThreadId());
  if (!hwnd && size_hook) UnhookWindowsHookEx(std::exchange(size_hook, nullptr));
}

class MessageBoxTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!app_icon) init_skin_engine();
    theme_colour = kDefaultThemeColour;
    skin_background_colour = 0xC08040;
    skin_picture.clear();
    set_engine_options(1, 0);
    owner_ = testing::create_form_window(520, 360, WS_MINIMIZEBOX, "主窗口", 40, 40);
    skin_window(owner_, 30);
    ShowWindow(owner_, SW_SHOW);
    SetForegroundWindow(owner_);
    pump_until([&] { return GetUpdateRect(owner_, nullptr, FALSE) == FALSE; });
    tables_ = skin_window_table().size();
  }
  void TearDown() override {
    EXPECT_EQ(skin_window_table().size(), tables_);
    if (IsWindow(owner_)) DestroyWindow(owner_);
    pump_pending();
    set_engine_options(1);
  }
  int show(UINT style, std::function<bool(HWND)> step, std::optional<std::string> caption = "提示") {
    return with_steps(std::move(step), [&] { return show_message_box(owner_, kText, style, caption); });
  }

  HWND owner_ = nullptr;
  std::size_t tables_ = 0;
  testing::SavedTheme saved_;
};

TEST_F(MessageBoxTest, AnswersAreTheButtonIdsLessOne) {
  struct Case {
    UINT style;
    int button;
    int answer;
  };
  for (const Case& c : {Case{MB_OK, IDOK, 0}, Case{MB_YESNO, IDYES, 5}, Case{MB_YESNO, IDNO, 6},
                        Case{MB_OKCANCEL, IDOK, 0}, Case{MB_OKCANCEL, IDCANCEL, 1}}) {
    const int answer = show(c.style, [&](HWND box) {
      if (!faded_in(box)) return false;  // every box fades in, the second as the first
      press(box, c.button);
      return true;
    });
    EXPECT_EQ(answer, c.answer) << c.style << "/" << c.button;
  }
}

TEST_F(MessageBoxTest, WiderThanThePlainBoxAndThePlainBoxLeftAlone) {
  int plain_width = 0, plain_text = 0;
  bool plain_skinned = true;
  with_steps(
      [&](HWND box) {
        plain_width = rect_of(box).right - rect_of(box).left;
        const RECT t = rect_of(text_static(box));
        plain_text = t.right - t.left;
        plain_skinned = GetPropA(box, bn::skin::kReplacedProcProperty) != nullptr || window_index_of(box) != 0;
        press(box, IDOK);
        return true;
      },
      [&] { return MessageBoxA(owner_, kText, "提示", MB_OK); });
  EXPECT_FALSE(plain_skinned);

  int width = 0, text = 0;
  bool skinned = false, hook_gone = false;
  show(MB_OK, [&](HWND box) {
    if (!faded_in(box)) return false;
    width = rect_of(box).right - rect_of(box).left;
    const RECT t = rect_of(text_static(box));
    text = t.right - t.left;
    skinned = window_index_of(box) != 0;
    press(box, IDOK);
    return true;
  });
  EXPECT_TRUE(skinned);
  EXPECT_EQ(width, plain_width + 6);
  EXPECT_EQ(text, plain_text + 6);

  // Afterwards a plain box is plain again: no hook is left behind.
  with_steps(
      [&](HWND box) {
        hook_gone = GetPropA(box, bn::skin::kReplacedProcProperty) == nullptr && window_index_of(box) == 0;
        press(box, IDOK);
        return true;
      },
      [&] { return MessageBoxA(owner_, kText, "提示", MB_OK); });
  EXPECT_TRUE(hook_gone);
}

TEST_F(MessageBoxTest, StaticsRecordedWithKindFontAndProcedure) {
  struct Seen {
    bn::skin_controls::StaticSkinRecord record;
    WNDPROC now = nullptr;
    HANDLE property = nullptr;
    int position = 0, owner = 0;
  };
  std::vector<Seen> seen;
  int window_index = 0;
  show(MB_OK | MB_ICONINFORMATION, [&](HWND box) {
    const SkinWindowRecord* record = window_record(window_index = window_index_of(box));
    if (!record) return false;
    for (const auto& r : record->static_records)
      seen.push_back({r, reinterpret_cast<WNDPROC>(GetWindowLongPtrA(r.hwnd, GWLP_WNDPROC)),
                      GetPropA(r.hwnd, bn::skin::kReplacedProcProperty),
                      static_cast<int>(reinterpret_cast<INT_PTR>(GetPropA(r.hwnd, bn::skin::kRecordIndexProperty))),
                      static_cast<int>(reinterpret_cast<INT_PTR>(GetPropA(r.hwnd, bn::skin::kOwnerIndexProperty)))});
    press(box, IDOK);
    return true;
  });
  ASSERT_EQ(seen.size(), 2u);  // the icon and the text
  int icons = 0, texts = 0;
  for (std::size_t n = 0; n < seen.size(); ++n) {
    const Seen& s = seen[n];
    icons += s.record.kind == StaticKind::icon;
    texts += s.record.kind == StaticKind::text;
    EXPECT_EQ(s.record.placement, StaticPlacement::top_left);
    EXPECT_FALSE(s.record.font_name.empty());
    EXPECT_GT(s.record.font_size, 0);
    EXPECT_EQ(s.now, static_proc);
    EXPECT_NE(s.record.old_proc, nullptr);
    EXPECT_EQ(reinterpret_cast<HANDLE>(s.record.old_proc), s.property);
    EXPECT_EQ(s.position, static_cast<int>(n + 1));
    EXPECT_EQ(s.owner, window_index);
  }
  EXPECT_EQ(icons, 1);
  EXPECT_EQ(texts, 1);
}

// Focus given to the open box's frame leaves it shown; the shrink plays as it ends.
// The push buttons are the skin's: owner-drawn (also once the dialog has made one its
// default, or moved the default to the other), painted over the box's own background.
TEST_F(MessageBoxTest, PushButtonsDrawnByTheSkin) {
  struct Seen {
    bool owner_drawn = false;
    int record = 0;
    Argb face = 0;
  };
  std::map<int, Seen> before, after;
  std::size_t records = 0;
  int stage = 0;
  const auto look = [](HWND box, std::map<int, Seen>& seen) {
    for (int id : {IDYES, IDNO}) {
      const HWND button = GetDlgItem(box, id);
      const RECT r = rect_of(button);
      const Image face = capture_screen({r.left + 3, (r.top + r.bottom) / 2, r.left + 4, (r.top + r.bottom) / 2 + 1});
      const SkinWindowRecord* record = window_record(window_index_of(box));
      int position = 0;
      for (std::size_t k = 0; record && k < record->button_records.size(); ++k)
        if (record->button_records[k].hwnd == button) position = static_cast<int>(k + 1);
      seen[id] = {(GetWindowLongPtrA(button, GWL_STYLE) & BS_TYPEMASK) == BS_OWNERDRAW, position,
                  face.pixels.empty() ? 0 : face.pixels[0]};
    }
  };
  const int answer = show(MB_YESNO, [&](HWND box) {
    if (!faded_in(box)) return false;
    if (stage == 0) {
      look(box, before);
      if (const SkinWindowRecord* record = window_record(window_index_of(box)))
        records = record->button_records.size();
      SendMessageA(box, WM_NEXTDLGCTL, 0, FALSE);  // the focus and the default move on to No
      ++stage;
      return false;
    }
    if (stage++ < 10) return false;  // let both repaint
    look(box, after);
    press(box, IDNO);
    return true;
  });
  EXPECT_EQ(answer, 6);
  EXPECT_EQ(records, 2u);
  for (const auto* seen : {&before, &after})
    for (int id : {IDYES, IDNO}) {
      const Seen& s = seen->at(id);
      EXPECT_TRUE(s.owner_drawn) << id;
      EXPECT_GT(s.record, 0) << id;
      // The skin's face shows the box's blue through it; the system's face is grey.
      const int red = (s.face >> 16) & 0xFF, blue = s.face & 0xFF;
      EXPECT_GT(blue - red, 8) << id << std::hex << " face " << s.face;
    }
}

TEST_F(MessageBoxTest, ShrinksOnlyAsItEnds) {
  int stage = 0;
  BYTE alpha_after_focus = 0;
  RECT before{}, after{};
  const int answer = show(MB_OKCANCEL, [&](HWND box) {
    if (stage == 0) {
      if (!faded_in(box)) return false;
      before = rect_of(box);
      SetFocus(box);  // the frame itself, not a button
      ++stage;
      return false;
    }
    alpha_after_focus = alpha_of(box);
    after = rect_of(box);
    shrink_sizes().clear();
    watch_sizes(box);
    press(box, IDOK);
    return true;
  });
  watch_sizes(nullptr);
  EXPECT_EQ(answer, 0);
  EXPECT_EQ(alpha_after_focus, 240);
  EXPECT_TRUE(EqualRect(&before, &after));
  // The frames of the shrink move the ending box to smaller sizes.
  const int width = before.right - before.left;
  EXPECT_TRUE(std::any_of(shrink_sizes().begin(), shrink_sizes().end(), [&](SIZE s) { return s.cx < width / 2; }));
}

TEST_F(MessageBoxTest, CloseZoneHotOnceAndClickedCancels) {
  int hot_after_move = 0, hot_after_second = 0, hot_after_leave = 1;
  int reddish = 0, white = 0, outline = 0;
  int stage = 0;
  const int answer = show(MB_OKCANCEL, [&](HWND box) {
    const RECT r = rect_of(box);
    const SkinWindowRecord* record = window_record(window_index_of(box));
    if (!record) return false;
    switch (stage) {
      case 0: {
        if (!faded_in(box)) return false;
        // The close picture: a white cross ringed in dark grey.
        const Image zone = capture_screen({r.right - 30, r.top + 4, r.right - 8, r.top + 20});
        for (Argb p : zone.pixels) {
          const int red = (p >> 16) & 0xFF, green = (p >> 8) & 0xFF, blue = p & 0xFF;
          white += red > 0xE0 && green > 0xE0 && blue > 0xE0;
          outline += red < 0x60 && green < 0x60 && blue < 0x60;
        }
        mouse_at(r.right - 18, r.top + 12);
        ++stage;
        return false;
      }
      case 1: {
        if (!record->close_button_hot) return false;
        hot_after_move = 1;
        // The hot picture is drawn as the record turns hot, but the screen shows it only once
        // the window's surface is next flushed (under Wine, when the box's loop goes idle):
        // read again until it shows.
        const Image zone = capture_screen({r.right - 30, r.top + 4, r.right - 8, r.top + 20});
        reddish = 0;
        for (Argb p : zone.pixels) reddish += ((p & 0xFF) < 0xA0 && ((p >> 16) & 0xFF) > 0xC0);
        if (reddish <= 10) return false;
        mouse_at(r.right - 16, r.top + 13);
        ++stage;
        return false;
      }
      case 2:
        hot_after_second = record->close_button_hot;
        mouse_at(r.left + 40, r.top + 10);
        ++stage;
        return false;
      case 3:
        if (record->close_button_hot) return false;
        hot_after_leave = 0;
        mouse_at(r.right - 18, r.top + 12);
        mouse_at(r.right - 18, r.top + 12, MOUSEEVENTF_LEFTDOWN);
        mouse_at(r.right - 18, r.top + 12, MOUSEEVENTF_LEFTUP);
        return true;
    }
    return true;
  });
  EXPECT_EQ(answer, 1);
  EXPECT_EQ(hot_after_move, 1);
  EXPECT_EQ(hot_after_second, 1);
  EXPECT_EQ(hot_after_leave, 0);
  EXPECT_GT(reddish, 10);
  EXPECT_GT(white, 20);
  EXPECT_GT(outline, 10);
}

TEST_F(MessageBoxTest, DefaultCaptionPaintedAndCaptionDrags) {
  int dark = 0;
  RECT before{}, after{};
  int stage = 0;
  const int answer = show(
      MB_OK,
      [&](HWND box) {
        const RECT r = rect_of(box);
        if (stage == 0) {
          if (!faded_in(box)) return false;
          const Image caption = capture_screen({r.left + 8, r.top + 2, r.left + 120, r.top + 24});
          for (Argb p : caption.pixels) dark += (p & 0xFF) < 0x50 && ((p >> 8) & 0xFF) < 0x50;
          before = r;
          mouse_at(r.left + 60, r.top + 12);
          mouse_at(r.left + 60, r.top + 12, MOUSEEVENTF_LEFTDOWN);
          mouse_at(r.left + 80, r.top + 22);
          mouse_at(r.left + 100, r.top + 32);
          mouse_at(r.left + 100, r.top + 32, MOUSEEVENTF_LEFTUP);
          ++stage;
          return false;
        }
        if (r.left == before.left && ++stage < 50) return false;
        after = r;
        press(box, IDOK);
        return true;
      },
      std::nullopt);
  EXPECT_EQ(answer, 0);
  EXPECT_GT(dark, 10);  // the system's default caption, in black glowing text
  EXPECT_EQ(after.left - before.left, 40);
  EXPECT_EQ(after.top - before.top, 20);
}

TEST_F(MessageBoxTest, NestedBoxLeavesTheOuterFadeAlone) {
  int inner = -2;
  bool outer_faded = false;
  const int outer = show(MB_OK, [&](HWND box) {
    if (inner == -2) {
      // Opened at once, while the outer box is still fading in.
      inner = with_steps(
          [&](HWND nested) {
            if (nested == box || !faded_in(nested)) return false;
            press(nested, IDNO);
            return true;
          },
          [&] { return show_message_box(box, "内层", MB_YESNO); });
      return false;
    }
    if (!faded_in(box)) return false;
    outer_faded = true;
    press(box, IDOK);
    return true;
  });
  EXPECT_EQ(inner, 6);
  EXPECT_TRUE(outer_faded);
  EXPECT_EQ(outer, 0);
}

// A box answered while it fades: its fade worker ends with the box, before the call returns.
TEST_F(MessageBoxTest, FadeWorkerEndsWithTheBox) {
  const int before = bn::win32::live_workers();
  show(MB_OK, [&](HWND box) {
    if (alpha_of(box) == 0) return false;  // the fade has begun
    press(box, IDOK);
    return true;
  });
  EXPECT_EQ(bn::win32::live_workers(), before);
  const std::vector<std::string> hooks = bn::win32::closing_hook_names();
  EXPECT_EQ(std::count(hooks.begin(), hooks.end(), "message box fade"), 0);
}

TEST_F(MessageBoxTest, FailedBoxGivesMinusOne) {
  const HWND dead = testing::create_form_window(100, 100);
  DestroyWindow(dead);
  EXPECT_EQ(show_message_box(dead, kText, MB_OK), -1);
  // No hook is left: a plain box afterwards is not skinned.
  bool plain = false;
  with_steps(
      [&](HWND box) {
        plain = window_index_of(box) == 0;
        press(box, IDOK);
        return true;
      },
      [&] { return MessageBoxA(owner_, kText, "提示", MB_OK); });
  EXPECT_TRUE(plain);
}

TEST_F(MessageBoxTest, Screenshot) {
  std::string saved;
  bool placed = false;
  show(MB_YESNO | MB_ICONQUESTION, [&](HWND box) {
    if (!faded_in(box)) return false;
    if (!placed) {  // over the skinned window
      SetWindowPos(box, nullptr, 140, 160, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
      placed = true;
      return false;
    }
    const RECT o = rect_of(owner_), b = rect_of(box);
    const RECT all{std::min(o.left, b.left), std::min(o.top, b.top), std::max(o.right, b.right),
                   std::max(o.bottom, b.bottom)};
    saved = save_png(capture_screen(all), "message_box");
    press(box, IDYES);
    return true;
  });
  EXPECT_FALSE(saved.empty());
}

}  // namespace
}  // namespace bn::skin
