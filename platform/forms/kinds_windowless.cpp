// Components without a window of their own: timers (ticking on the form's window with
// small ids), the save-file dialog, popup menus and their items.
#include <windows.h>
#include <commdlg.h>

#include "platform/forms/kinds.h"
#include "platform/forms/logic/definitions.h"

namespace bn::forms {

using namespace detail;

namespace detail {
namespace {

// Null unless the parent is a menu; the item functions then only keep their state and leave the
// menu call out.
HMENU parent_menu(const ComponentState& s) {
  return s.parent && s.parent->kind() == Kind::Menu ? s.parent->state().menu : nullptr;
}

// Timer ids are small numbers, never a window handle.
void create_timer(Component& c) {
  auto& s = c.state();
  auto& fs = c.form().state();
  s.timer_id = fs.next_timer_id <= kLastCommandId ? fs.next_timer_id++ : kLastCommandId;
  // A tick brings only the id to the form's window; this map leads back to the component. It is
  // filled before set_period may start the timer.
  fs.by_timer[s.timer_id] = &c;
  c.set_period(s.def.value);
}

void create_nothing(Component&) {}

void create_menu(Component& c) {
  auto& s = c.state();
  s.menu = CreatePopupMenu();
  // The parent's popup must exist already, as this one is hung into it by handle. DestroyMenu on
  // the owner destroys attached popups too, and submenu records that this one is attached.
  if (HMENU owner = parent_menu(s)) {
    s.submenu = true;
    AppendMenuA(owner, MF_POPUP | MF_STRING, reinterpret_cast<UINT_PTR>(s.menu), s.text.c_str());
  }
}

void create_menu_item(Component& c) {
  auto& s = c.state();
  auto& fs = c.form().state();
  s.command_id = allocate_command(fs);
  fs.by_command[s.command_id] = &c;
  s.item_checked = (s.def.style & style::checked) != 0;
  s.item_enabled = s.own_enabled;
  HMENU owner = parent_menu(s);
  if (!owner) return;
  // A separator goes in with id 0, so later calls by command_id don't find it.
  if (s.text == "-")
    AppendMenuA(owner, MF_SEPARATOR, 0, nullptr);
  else
    AppendMenuA(owner, MF_STRING | (s.item_checked ? MF_CHECKED : 0) | (s.item_enabled ? 0 : MF_GRAYED), s.command_id,
                s.text.c_str());
}

bool menu_item_set_text(Component& c, const std::string& t) {
  auto& s = c.state();
  if (HMENU m = parent_menu(s)) ModifyMenuA(m, s.command_id, MF_BYCOMMAND | MF_STRING, s.command_id, t.c_str());
  return true;
}

void menu_item_set_enabled(ComponentState& s, bool on) {
  s.item_enabled = on;
  if (HMENU m = parent_menu(s)) EnableMenuItem(m, s.command_id, MF_BYCOMMAND | (on ? MF_ENABLED : MF_GRAYED));
}

bool menu_item_checked(const ComponentState& s) { return s.item_checked; }
void menu_item_set_checked(Component& c, bool on) {
  auto& s = c.state();
  // menu_item_checked reads this field and not the menu, so an item outside a menu keeps its mark
  // too.
  s.item_checked = on;
  if (HMENU m = parent_menu(s)) CheckMenuItem(m, s.command_id, MF_BYCOMMAND | (on ? MF_CHECKED : MF_UNCHECKED));
}
constexpr CheckOps kMenuItemCheck{menu_item_checked, menu_item_set_checked};

}  // namespace

const KindOps kTimerOps{.name = "timer", .create_windowless = create_timer};
const KindOps kSaveFileDialogOps{.name = "save dialog", .create_windowless = create_nothing};
const KindOps kMenuOps{.name = "menu", .create_windowless = create_menu};
const KindOps kMenuItemOps{.name = "menu item",
                           .create_windowless = create_menu_item,
                           .set_text = menu_item_set_text,
                           .set_enabled = menu_item_set_enabled,
                           .check = &kMenuItemCheck};

}  // namespace detail

int Component::period() const { return s_->kind == Kind::Timer ? s_->timer_period : 0; }

void Component::set_period(int ms) {
  auto& s = *s_;
  if (s.kind != Kind::Timer) return;
  // 0 or less stops the timer and is read back as 0.
  s.timer_period = ms > 0 ? ms : 0;
  HWND h = s.form ? s.form->hwnd() : nullptr;
  // Without a window, or while the component is dying, only the period is kept and no timer is
  // touched.
  if (!h || s.dying) return;
  expect_ui_thread("Component::set_period");
  // SetTimer with an id already running on this window replaces that timer, so a new period starts
  // counting from now.
  if (s.timer_period > 0)
    SetTimer(h, s.timer_id, s.timer_period, nullptr);
  else
    KillTimer(h, s.timer_id);
}

bool Component::open_dialog() {
  auto& s = *s_;
  if (s.kind != Kind::SaveFileDialog) return false;
  expect_ui_thread("Component::open_dialog");
  const std::string_view items = s.def.items ? s.def.items : "";
  const std::string filter = logic::save_dialog_filter(items);
  const std::string ext = logic::default_extension(items);
  const std::string title = s.text;
  char buf[MAX_PATH * 2] = {};
  // Copies at most 519 characters and the closing zero; a longer name is cut.
  lstrcpynA(buf, s.file_name.c_str(), sizeof buf);
  OPENFILENAMEA ofn{};
  ofn.lStructSize = sizeof ofn;
  ofn.hwndOwner = s.form ? s.form->hwnd() : nullptr;
  // An empty item list comes back as just two zero characters, and the dialog then gets no filter
  // at all.
  ofn.lpstrFilter = filter.size() > 2 ? filter.c_str() : nullptr;
  ofn.lpstrFile = buf;
  ofn.nMaxFile = sizeof buf;
  ofn.lpstrTitle = title.empty() ? nullptr : title.c_str();
  ofn.lpstrDefExt = ext.empty() ? nullptr : ext.c_str();
  ofn.Flags = OFN_OVERWRITEPROMPT | OFN_PATHMUSTEXIST | OFN_HIDEREADONLY | OFN_NOCHANGEDIR;
  // Cancel and failure look the same here, and both leave file_name unchanged.
  if (!GetSaveFileNameA(&ofn)) return false;
  s.file_name = buf;
  return true;
}

std::string Component::file_name() const { return s_->file_name; }
void Component::set_file_name(std::string_view f) { s_->file_name = std::string(f); }

bool Component::popup() {
  POINT pt{};
  GetCursorPos(&pt);
  return popup_at(pt.x, pt.y);
}

bool Component::popup_at(int screen_x, int screen_y) {
  auto& s = *s_;
  HWND owner = s.form ? s.form->hwnd() : nullptr;
  if (s.kind != Kind::Menu || !s.menu || !owner) return false;
  expect_ui_thread("Component::popup_at");
  // Unless the owner is in the foreground, a click outside the menu may not close it; the WM_NULL
  // posted afterwards serves the same end.
  SetForegroundWindow(owner);
  BOOL ok = TrackPopupMenu(s.menu, TPM_LEFTALIGN | TPM_TOPALIGN | TPM_RIGHTBUTTON, screen_x, screen_y, 0, owner, nullptr);
  PostMessageA(owner, WM_NULL, 0, 0);
  // Nonzero means that the menu was shown, not that an item was chosen: a choice reaches the owner
  // as WM_COMMAND with the item's command id.
  return ok != 0;
}

HMENU Component::menu_handle() const { return s_->menu; }
int Component::command_id() const { return s_->command_id; }

}  // namespace bn::forms
