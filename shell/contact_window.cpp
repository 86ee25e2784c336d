/*
 * Shows one modal window of labels, two links and a close button while the main window is hidden.
 * open_contact_window attaches the handlers on its first run and then waits in show_modal;
 * creation hides the main window and skins this one, and destruction brings the main window back.
 * The form and its definition are static locals, so later openings reuse the same object and its
 * handlers.
 */
#include "shell/contact_window.h"

#include "shell/actions.h"
#include "shell/program_info.h"
#include "skin/skinning.h"
#include "skin/theme.h"

namespace bn::shell {
namespace {

using bn::forms::ComponentDef;
using bn::forms::Event;
using bn::forms::EventArgs;
using bn::forms::FormDef;
using bn::forms::Kind;

// Captions span x 48 to 124 and each link starts at 48 + 76 = 124, so the two read as one line.
constexpr int kLeft = 48, kCaptionWidth = 76;

FormDef build() {
  FormDef f{.name = "联系我们", .caption = "联系我们", .width = 585, .height = 394, .components = {}};
  auto& c = f.components;
  c.push_back({.name = "透明标签制作", .kind = Kind::TransparentLabel, .x = kLeft, .y = 124, .w = 490, .h = 20,
               .text = kMakerLine});
  c.push_back({.name = "透明标签电话", .kind = Kind::TransparentLabel, .x = kLeft, .y = 156, .w = 490, .h = 20,
               .text = kServicePhoneLine});
  c.push_back({.name = "透明标签QQ", .kind = Kind::TransparentLabel, .x = kLeft, .y = 188, .w = 490, .h = 20,
               .text = kServiceChatLine});
  c.push_back({.name = "透明标签主页", .kind = Kind::TransparentLabel, .x = kLeft, .y = 228, .w = kCaptionWidth,
               .h = 20, .text = "官方主页："});
  c.push_back({.name = "超链接框主页", .kind = Kind::Hyperlink, .x = kLeft + kCaptionWidth, .y = 228, .w = 400,
               .h = 20, .text = kHomePageAddress, .items = kHomePageAddress});
  c.push_back({.name = "透明标签下载", .kind = Kind::TransparentLabel, .x = kLeft, .y = 260, .w = kCaptionWidth,
               .h = 20, .text = "下载地址："});
  c.push_back({.name = "超链接框下载", .kind = Kind::Hyperlink, .x = kLeft + kCaptionWidth, .y = 260, .w = 400,
               .h = 20, .text = kDownloadAddress, .items = kDownloadAddress});
  c.push_back({.name = "按钮1", .kind = Kind::Button, .x = 250, .y = 330, .w = 86, .h = 30, .text = "关闭",
               .style = bn::forms::style::cancel_button});
  return f;
}

}  // namespace

const FormDef& contact_form_def() {
  static const FormDef def = build();
  return def;
}

bn::forms::Form& contact_form() {
  static bn::forms::Form form(contact_form_def());
  return form;
}

void skin_tool_window(HWND hwnd) {
  bn::skin::SkinWindowOptions options;
  options.header_wash = 1;
  options.window_colour = 0xECECEC;
  options.window_alpha = 150;
  bn::skin::skin_window(hwnd, 100, options);
  bn::skin::set_close_animation(hwnd, bn::skin::CloseAnimationKind::shrink_and_fade);
  bn::skin::set_engine_options(1, 0);
}

void init_contact_window(bn::forms::Form& contact, bn::forms::Form& main) {
  main.hide();
  skin_tool_window(contact.hwnd());
}

void open_download_page() {
  if (shell_actions().open_web_page) shell_actions().open_web_page(kDownloadAddress);
}

void open_contact_window(bn::forms::Form& main) {
  bn::forms::Form& contact = contact_form();
  // A second request while the window is up returns at once, so no modal loop is nested inside the
  // first.
  if (contact.exists()) return;
  static bool bound = false;
  // The form outlives each showing, so binding happens once. The handlers keep a reference to the
  // main form of that first call: it must outlive them, and later calls must pass the same one.
  if (!bound) {
    bound = true;
    contact.on(Event::Created, [&main](EventArgs& e) { init_contact_window(e.form, main); });
    contact.on(Event::WillDestroy, [&main](EventArgs&) {
      // Showing needs a live window, and main may have been destroyed while this one was open.
      if (main.exists()) main.show();
    });
    contact.on("按钮1", Event::Clicked, [](EventArgs& e) { e.form.close(); });
    contact.on("透明标签下载", Event::MouseDown, [](EventArgs& e) {
      if (e.button == 1) open_download_page();
    });
  }
  contact.show_modal(&main);
}

}  // namespace bn::shell
