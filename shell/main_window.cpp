#include "shell/main_window.h"

#include <array>
#include <string>
#include <utility>

#include "custom_controls/controls.h"
#include "custom_controls/nav_bar.h"
#include "shell/actions.h"
#include "shell/contact_window.h"
#include "shell/data_install.h"
#include "shell/export.h"
#include "shell/globals.h"
#include "shell/main_form.h"
#include "shell/main_window_logic.h"
#include "shell/pictures.h"
#include "shell/poem_browser.h"
#include "shell/program_info.h"
#include "shell/settings.h"
#include "skin/menu.h"
#include "skin/message_box.h"
#include "skin/skinning.h"
#include "skin/theme.h"
#include "skin/window_record.h"
#include "skin_controls/services.h"

namespace bn::shell {
namespace {

using bn::forms::Component;
using bn::forms::Event;
using bn::forms::EventArgs;
using bn::forms::Form;
namespace cc = bn::custom_controls;

constexpr bn::skin::Colorref kMainThemeColour = 0x51AE51;
constexpr int kHeaderHeight = 120;
constexpr int kBottomBarHeight = 5;
constexpr int kNavItemWidth = 80, kNavItemHeight = 75;
constexpr int kHelpMenuWidth = 100;
// The caption's look, which the help label beside it shares.
constexpr bn::skin::Colorref kHeaderTextColour = 0xFFFFFF, kHeaderGlowColour = 0x000000;

// The containers skinned by hand, in this order.
constexpr std::array<const char*, 10> kSkinnedGroups = {"分组框1",  "分组框3",  "分组框5",  "分组框13", "分组框16",
                                                        "分组框18", "分组框23", "分组框24", "分组框25", "分组框26"};

Component& part(const char* name) { return main_window().form[name]; }
Component& pages() { return part("高级选择夹1"); }

// Runs the action after the current message, while the main window still exists.
void post(std::function<void()> action) {
  bn::forms::post_to_ui(main_window().form.token(), [action = std::move(action)](Form&) { run(action); });
}

void post_opening(NavOpens opens) {
  ShellActions& a = shell_actions();
  switch (opens) {
    case NavOpens::name_test: post([&a] { run(a.open_name_test_window); }); break;
    case NavOpens::birth_data: post([&a] { run(a.open_birth_data_window); }); break;
    case NavOpens::calendar: post([&a] { run(a.open_calendar_tool); }); break;
    case NavOpens::nothing: break;
  }
}

}  // namespace

// A group box's caption without alignment bits is painted at the right by the skinned
// group painter; these captions read from the left.
void left_align_group_captions(Form& form) {
  for (int n = 1; n <= form.component_count(); ++n) {
    Component* c = form.find(n);
    if (!c || c->kind() != bn::forms::Kind::GroupBox || !c->hwnd()) continue;
    const LONG_PTR style = GetWindowLongPtrA(c->hwnd(), GWL_STYLE);
    if (!(style & (BS_CENTER))) SetWindowLongPtrA(c->hwnd(), GWL_STYLE, style | BS_LEFT);
  }
}

namespace {

// The birth boxes show the date and time of the start; the user's changes stay.
void reset_birth_combos() {
  SYSTEMTIME now;
  GetLocalTime(&now);
  const auto texts = birth_texts(now.wYear, now.wMonth, now.wDay, now.wHour, now.wMinute);
  const char* const boxes[5] = {"组合框年1", "组合框月1", "组合框日1", "组合框时1", "组合框分1"};
  for (int i = 0; i < 5; ++i) part(boxes[i]).set_text(texts[static_cast<std::size_t>(i)]);
}

// Settings are written when they change: the text the file holds already is not written
// again.
void on_surname_changed(EventArgs& e) {
  if (!e.component) return;
  const std::string folder = bn::forms::program_folder();
  const std::string text = e.component->text();
  if (read_surname(folder) != text) save_surname(folder, text);
}

void bind_birth_box(Form& form, const char* box, BirthField field) {
  form.on(box, Event::TextChanged, [field](EventArgs& e) {
    if (e.component) save_birth(bn::forms::program_folder(), field, e.component->text());
  });
}

// The window the server link is to start for, while its timer runs.
HWND g_link_window = nullptr;

void CALLBACK start_server_link_when_idle(HWND, UINT, UINT_PTR id, DWORD) {
  KillTimer(nullptr, id);
  const HWND hwnd = std::exchange(g_link_window, nullptr);
  if (hwnd && main_window().form.hwnd() == hwnd && shell_actions().start_server_link)
    shell_actions().start_server_link(hwnd);
}

// The data files are checked (and installed where missing or damaged) at the first
// activation, each failure told once; the program runs on without a database that does
// not open.
void on_first_activation() {
  const HWND hwnd = main_window().form.hwnd();
  const InstallResult result = install_data_files(bn::forms::program_folder(), [hwnd](const std::string& text) {
    bn::skin::show_message_box(hwnd, text, MB_OK | MB_ICONWARNING);
  });
  if (result.database_ok) open_main_database();
  // The server link starts after the install, from a call of its own (its wait runs
  // events, and the install never runs inside it), once the window has painted: a timer's
  // message comes only when nothing is posted and no window waits for its paint, so the
  // link's first request takes nothing from the start.
  g_link_window = hwnd;
  SetTimer(nullptr, 0, USER_TIMER_MINIMUM, start_server_link_when_idle);
}

// The help label stays left of the title buttons, whatever the window's width.
void keep_help_label_clear_of_title_buttons() {
  const int i = bn::skin::window_index_of(main_window().form.hwnd());
  if (!i) return;
  bn::skin::layout_title_buttons(i);  // the strip for the window's size now
  Component& label = part("透明标签使用帮助");
  const int left = help_label_left(label.width(), bn::skin::window_record(i)->title_strip_x);
  if (left != label.left()) label.move(left, label.top(), label.width(), label.height());
}

void bind_handlers(Form& form) {
  form.on(Event::Created, [](EventArgs&) { init_main_window(); });
  form.on(Event::FirstActivated, [](EventArgs&) { on_first_activation(); });
  form.on(Event::SizeChanged, [](EventArgs&) { relayout_main_window(); });
  form.on(Event::WillDestroy, [](EventArgs&) { close_main_window(); });
  form.on("编辑框_姓1", Event::TextChanged, on_surname_changed);
  bind_birth_box(form, "组合框年1", BirthField::year);
  bind_birth_box(form, "组合框月1", BirthField::month);
  bind_birth_box(form, "组合框日1", BirthField::day);
  bind_birth_box(form, "组合框时1", BirthField::hour);
  bind_birth_box(form, "组合框分1", BirthField::minute);
  form.on("高级选择夹1", Event::PageChanged, [](EventArgs&) {
    main_tab_changed();
    select_nav_item_quietly();
  });
  form.on("透明标签使用帮助", Event::MouseDown, [](EventArgs& e) {
    if (e.button == 1) show_help_menu();
  });
  bind_export(form);
  bind_poem_browser(form);
}

}  // namespace

MainWindow::MainWindow() : form(main_form_def()) {}

MainWindow& main_window() {
  static MainWindow window;
  return window;
}

ShellActions& shell_actions() {
  static ShellActions actions;
  return actions;
}

bool load_main_window(bool quit_on_destroy) {
  MainWindow& m = main_window();
  if (!m.handlers_bound) {
    bind_handlers(m.form);
    m.handlers_bound = true;
  }
  m.form.set_quit_on_destroy(quit_on_destroy);
  return m.form.load();
}

void init_main_window() {
  Form& form = main_window().form;
  bn::forms::process_pending_events();
  setup_main_window_ui();
  const std::string surname = read_surname(bn::forms::program_folder());
  globals().current_surname = surname;
  part("编辑框_姓1").set_text(surname);
  reset_birth_combos();
  form.set_caption(main_window_caption());
  UpdateWindow(form.hwnd());
  pages().set_page(kPageNames);
  select_nav_item_quietly();
}

void setup_main_window_ui() {
  MainWindow& m = main_window();
  const HWND hwnd = m.form.hwnd();
  globals().skin_base_folder = bn::forms::program_folder() + "\\";
  globals().skin_settings_path = "Data\\config.ini";
  bn::skin::set_skin("", skin_picture_bytes(), std::nullopt, kMainThemeColour, bn::skin::kPictureRightAligned);
  bn::skin::set_engine_options(1, 0);
  left_align_group_captions(m.form);
  // The position and score boxes lie in the blanks of their check boxes' captions: the
  // check boxes leave them out when they paint.
  for (const char* box : {"选择框自定义名字", "选择框自定义分数"})
    if (const HWND h = m.form[box].hwnd())
      SetWindowLongPtrA(h, GWL_STYLE, GetWindowLongPtrA(h, GWL_STYLE) | WS_CLIPSIBLINGS);

  bn::skin::SkinWindowOptions options;
  options.custom_frame = 1;
  options.resizable = 1;
  options.help_button = 0;
  options.main_menu_button = 0;
  options.show_caption = 1;
  options.header_wash = 1;
  options.bar_height = kBottomBarHeight;  // no items given: one item spans the bar
  bn::skin::skin_window(hwnd, kHeaderHeight, options);
  bn::skin::add_title_button(hwnd, title_button_png(), "换皮肤", [](std::span<const std::int32_t>) {
    post([] { run(shell_actions().open_skin_window); });
    return 0;
  });
  bn::skin::set_close_animation(hwnd, bn::skin::CloseAnimationKind::shrink_and_fade);
  bn::skin::CaptionStyle caption;
  caption.colour = kHeaderTextColour;
  caption.glow_colour = kHeaderGlowColour;
  caption.blur_glow = 1;
  bn::skin::set_caption_style(hwnd, caption);
  bn::skin::set_status_bar_style(hwnd, 0, 1, 0xFFFFFF, 0xFF0090);

  // The help menu lives as long as the program; a window loaded again reuses it.
  if (!m.help_menu) {
    m.help_menu = bn::skin::create_popup_menu(kHelpMenuWidth);
    for (const char* item : {"联系我们", "软件升级", "软件主页"}) bn::skin::add_menu_item(m.help_menu, item);
    bn::skin::set_menu_callback(m.help_menu, [](std::span<const std::int32_t> args) {
      if (!args.empty()) title_menu_select(args[0]);
      return 0;
    });
  }

  cc::IconNavBar& bar = cc::nav_bar_object;
  bar.attach(part("图片框1").hwnd(), kNavItemWidth, kNavItemHeight, 0, 0, 255, 1);
  for (int item = 1; item <= kNavItemCount; ++item) {
    cc::NavItemOptions item_options;
    if (item == 1) {
      item_options.width = kNavItemWidth;
      item_options.height = kNavItemHeight;
    }
    bar.add_item(nav_item_png(item), kNavCaptions[static_cast<std::size_t>(item - 1)], cc::kStyleStacked, {},
                 item_options);
  }
  bar.set_click_handler([](std::span<const std::int32_t> args) {
    if (!args.empty()) nav_select(args[0]);
    // Back to the page shown: after an ignored click or a window opened, every item can
    // be clicked again.
    select_nav_item_quietly();
    return 0;
  });

  for (const char* group : kSkinnedGroups)
    bn::skin::skin_container(part(group).hwnd(), 1, bn::forms::default_back_colour(), 0, 1);
  bn::skin::skin_control(pages().hwnd());
  // The help label lies on the header beside the caption and reads like it: white with a
  // dark glow, drawn over the skin.
  bn::skin_controls::CustomLabelOptions help;
  help.text_colour = kHeaderTextColour;
  help.glow_colour = kHeaderGlowColour;
  help.text_align = 1;
  bn::skin_controls::add_custom_label(part("透明标签使用帮助").hwnd(), help);
  keep_help_label_clear_of_title_buttons();
}

void relayout_main_window() {
  Form& form = main_window().form;
  if (!form.exists()) return;
  keep_help_label_clear_of_title_buttons();
  RelayoutInput in;
  in.width = form.width();
  in.height = form.height();
  in.picture_box_height = part("图片框1").height();
  in.options_height = part("分组框18").height();
  in.side_group_width = part("分组框13").width();
  in.names_edit_width = part("编辑框名字").width();
  in.poem_text_height = part("编辑框诗内容").height();
  in.poem_titles_width = part("超级列表框诗词标题").width();
  const RelayoutPlan p = plan_relayout(in);

  const auto size = [](const char* name, int w, int h) {
    Component& c = part(name);
    c.move(c.left(), c.top(), w, h);
  };
  Component& options = part("分组框18");
  size("分组框18", p.options_width, options.height());
  size("高级选择夹1", p.pages.width, p.pages.height);
  size("超级列表框1", p.results.width, p.results.height);
  Component& side = part("分组框13");
  side.move(p.side_group_left, side.top(), side.width(), p.side_group_height);
  size("编辑框1", part("编辑框1").width(), p.side_box_height);
  size("超级列表框取小名", p.nicknames.width, p.nicknames.height);
  size("分组框5", p.english_group.width, p.english_group.height);
  size("超级列表框取英文名", p.english_list.width, p.english_list.height);
  size("超级列表框3", p.saved_list.width, p.saved_list.height);
  size("组合模式_超级列表框", p.combination_list.width, p.combination_list.height);
  size("超级列表框诗人", part("超级列表框诗人").width(), p.poet_lists_height);
  size("超级列表框诗词标题", part("超级列表框诗词标题").width(), p.poet_lists_height);
  size("超级列表框诗词模式", p.poem_results.width, p.poem_results.height);
}

void nav_select(int item) {
  const std::optional<NavStep> step = nav_step(item);
  if (!step) return;
  if (step->ignored_while_busy && !part("按钮生成").enabled()) return;
  ShellActions& a = shell_actions();
  // A page change by the program takes the route of the user's: main_tab_changed, which
  // fills the saved names itself.
  const bool turns = step->page >= 0 && step->page != pages().page();
  if (step->fill_saved_first && !turns) run(a.fill_saved_names_list);
  if (turns) {
    pages().set_page(step->page);
    main_tab_changed();
  }
  if (step->fill_poets_after) run(a.fill_poet_list);
  post_opening(step->opens);
}

void main_tab_changed() {
  run(shell_actions().stop_timer_generation);
  part("按钮生成").set_text("生成");
  run(shell_actions().fill_saved_names_list);
}

void select_nav_item_quietly() {
  cc::IconNavBar& bar = cc::nav_bar_object;
  const int item = nav_item_for_page(pages().page());
  if (item) {
    bar.select_item(item, 1, false);
    return;
  }
  // No item stands for the page: none is chosen, and none counts as the page's item, so a
  // click on any item acts.
  cc::NavBarRecord* record = cc::nav_bar_record(bar.window());
  if (!record) return;
  if (record->valid(record->page_item)) bar.select_item(record->page_item, 0, false);
  if ((record = cc::nav_bar_record(bar.window())) != nullptr) record->page_item = 0;
}

void show_help_menu() {
  POINT at;
  GetCursorPos(&at);
  bn::skin::popup_engine_menu(main_window().help_menu, main_window().form.hwnd(), at.x, at.y);
}

void title_menu_select(int item) {
  // Every choice acts; the items carry no check marks.
  switch (item) {
    case 1: post([] { open_contact_window(main_window().form); }); break;
    case 2: run(shell_actions().check_latest_version); break;
    default: break;
  }
}

std::string main_database_path() { return bn::forms::program_folder() + "\\data\\data.dll"; }

bool open_main_database() {
  MainWindow& m = main_window();
  return m.connection.open(main_database_path());
}

void close_main_window() {
  run(shell_actions().end_naming_runs);
  MainWindow& m = main_window();
  m.record_set1.close();
  m.talents.close();
  m.connection.close();
  destroy_poem_char_boxes();
  m.form.destroy();
}

}  // namespace bn::shell
