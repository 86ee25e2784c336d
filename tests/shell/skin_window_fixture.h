// What the skin window's in-process tests share: the program's environment, the main
// window loaded once, a scratch copy of the real skins per test (every skin path pointed
// there), steps run inside the window's modal loop, message boxes answered, and the
// fixture's readers. Included by one source of each test program.
#pragma once
#include <gtest/gtest.h>
#include <windows.h>

#include <array>
#include <cstring>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "custom_controls/controls.h"
#include "custom_controls/services.h"
#include "gdiplus/object.h"
#include "platform/forms/forms.h"
#include "platform/text/ini.h"
#include "shell/actions.h"
#include "shell/change_skin_window.h"
#include "shell/globals.h"
#include "shell/main_window.h"
#include "shell/pictures.h"
#include "skin/memory_dc.h"
#include "skin/services.h"
#include "skin/skinning.h"
#include "skin/theme.h"
#include "skin/window_record.h"
#include "tests/shell/shell_environment.h"
#include "tests/support/support.h"

namespace bn::shell {
namespace {

using namespace bn::test;
using namespace skin_form;
using bn::forms::Component;
using bn::forms::Form;
namespace fs = std::filesystem;

constexpr const char* kRealSkins = BN_TEST_SKIN_FOLDER;  // holds Dskin\, as the archive unpacks
constexpr bn::skin::Colorref kMainTheme = 0x51AE51;
constexpr int kCap = 20000;

const auto* const environment = ::testing::AddGlobalTestEnvironment(new ShellEnvironment);

inline Form& main_form() { return main_window().form; }
inline Form& skin() { return change_skin_form(); }
inline Component& at(const char* name) { return skin()[name]; }

// Runs `steps` inside the skin window's modal loop once the window shows and has painted,
// then closes the window; returns when the loop has ended.
inline std::function<void()> pending_steps;
inline void CALLBACK run_pending_steps(HWND, UINT, UINT_PTR timer, DWORD) {
  Form& w = skin();
  if (!w.exists() || !IsWindowVisible(w.hwnd()) || GetUpdateRect(w.hwnd(), nullptr, FALSE)) return;
  KillTimer(nullptr, timer);
  const std::function<void()> steps = std::move(pending_steps);
  pending_steps = nullptr;
  if (steps) steps();
  if (w.exists()) w.close();
}
inline void with_skin_window(std::function<void()> steps) {
  pending_steps = std::move(steps);
  SetTimer(nullptr, 0, 10, run_pending_steps);
  open_skin_window(main_form());
  pump_pending();
}

// Answers every message box of this thread with OK, keeping its text.
struct BoxAnswers {
  static inline std::vector<std::string> texts;
  static inline std::set<HWND> answered;
  static BOOL CALLBACK answer(HWND hwnd, LPARAM) {
    char cls[16] = {};
    GetClassNameA(hwnd, cls, sizeof cls);
    if (std::strcmp(cls, "#32770") != 0 || !IsWindowVisible(hwnd) || answered.count(hwnd)) return TRUE;
    answered.insert(hwnd);
    char text[512] = {};
    GetDlgItemTextA(hwnd, 0xFFFF, text, sizeof text);
    texts.emplace_back(text);
    PostMessageA(hwnd, WM_COMMAND, IDOK, 0);
    return TRUE;
  }
  static void CALLBACK tick(HWND, UINT, UINT_PTR, DWORD) { EnumThreadWindows(GetCurrentThreadId(), answer, 0); }
};

// The control's rectangle in the skin window's client coordinates.
inline RECT rect_in_window(HWND control) {
  RECT r{};
  GetWindowRect(control, &r);
  MapWindowPoints(nullptr, skin().hwnd(), reinterpret_cast<POINT*>(&r), 2);
  return r;
}

inline Image painted(HWND hwnd) {
  RedrawWindow(hwnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN | RDW_UPDATENOW);
  pump_until([hwnd] { return !GetUpdateRect(hwnd, nullptr, FALSE); });
  return capture_window(hwnd);
}

class SkinWindowTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    shell_actions().open_skin_window = [] { open_skin_window(main_form()); };
    ASSERT_TRUE(load_main_window(false));
    main_form().on(bn::forms::Event::FirstActivated, [](bn::forms::EventArgs&) {});
    ASSERT_TRUE(pump_until([] { return IsWindowVisible(main_form().hwnd()) && !GetUpdateRect(main_form().hwnd(), nullptr, 0); }));
  }

  void SetUp() override {
    dir_ = std::make_unique<ScratchDir>("skin-window");
    std::error_code ec;
    fs::copy(fs_path(kRealSkins) / "Dskin", dir_->path() / "Dskin", fs::copy_options::recursive, ec);
    ASSERT_FALSE(ec) << ec.message();
    fs::create_directories(dir_->path() / "Data");
    globals().skin_base_folder = dir_->text() + "\\";
    globals().skin_settings_path = "Data\\config.ini";
    // The main window's own skin, as at the start.
    bn::skin::set_skin("", skin_picture_bytes(), std::nullopt, kMainTheme, bn::skin::kPictureRightAligned);
    BoxAnswers::texts.clear();
  }
  void TearDown() override {
    if (skin().exists()) skin().destroy();
    pump_pending();
    // Nothing was written outside Dskin and the data folder.
    for (const auto& entry : fs::directory_iterator(dir_->path())) {
      const std::string name = entry.path().filename().string();
      EXPECT_TRUE(name == "Dskin" || name == "Data") << name;
    }
    // The lists never name a closed window's clones.
    EXPECT_TRUE(globals().skin_thumb_boxes.empty());
    EXPECT_TRUE(globals().skin_name_labels.empty());
    EXPECT_TRUE(globals().palette_cells.empty());
  }

  std::string settings(const char* key) const { return text::ini_read(dir_->file("Data\\config.ini"), "Software", key); }
  std::string file(const std::string& name) const { return dir_->read(name); }
  bool write(const std::string& name, const std::string& bytes) const { return dir_->write(name, bytes); }
  std::vector<std::string> ids() const { return read_skin_list(dir_->text() + "\\Dskin\\Dskin.xml"); }

  static std::vector<Component*> thumbs() {
    std::vector<Component*> out;
    for (const auto& [form, c] : globals().skin_thumb_boxes) out.push_back(c);
    return out;
  }
  static std::vector<Component*> captions() {
    std::vector<Component*> out;
    for (const auto& [form, c] : globals().skin_name_labels) out.push_back(c);
    return out;
  }
  static bool tick_shown() { return IsWindowVisible(at(kTick).hwnd()) != FALSE; }
  // A real press on the thumbnail (or caption) of a cell, and the skin's change waited for.
  static void press(Component& c) {
    click(c.hwnd(), c.width() / 2, c.height() / 2);
    settle_input();
    pump_pending();
  }
  static void click_label(const char* name) {
    click_centre(at(name).hwnd());
    settle_input();
    pump_pending();
  }

  std::unique_ptr<ScratchDir> dir_;
};
}  // namespace
}  // namespace bn::shell
